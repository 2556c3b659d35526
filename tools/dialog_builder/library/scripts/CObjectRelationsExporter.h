// Writes the statements that place the controls of a layout relative to each other (the first
// item of a group, the right and the below neighbour, the panes of tab and swap controls), fed
// relation by relation by the layout traversal. A control with a creation condition is attached
// only under its condition, and a group's first item that may be missing hands its place to the
// next neighbour.
#pragma once

#include <cstdint>

#include "tools/dialog_builder/controls/IControlVisitor.h"
#include "tools/dialog_builder/library/walks/ILayoutListeners.h"
#include "sdk/TXString.h"

namespace RavidiDorodur::Library::DVExporter {

class CScriptLineWriter;
struct SExportContext;

class CObjectRelationsExporter : public IElementRelationsListener, public Controls::IControlVisitor {
public:
    CObjectRelationsExporter(CScriptLineWriter& writer, SExportContext* context, bool python);

    void OnFirstGroupItem(Controls::CDBControl* parent, Controls::CDBControl* group, Controls::CDBControl* item) override;
    void OnRightItem(Controls::CDBControl* parent, Controls::CDBControl* control, Controls::CDBControl* right) override;
    void OnBelowItem(Controls::CDBControl* parent, Controls::CDBControl* control, Controls::CDBControl* below) override;

    QB_CONTROL_VISITS_DECLARED

private:
    void Relate(int32_t kind, Controls::CDBControl* parent, Controls::CDBControl* element, Controls::CDBControl* related);
    void WriteRelation();
    void WritePaneRelation(bool tab, bool isPane);
    // Prefix + identifier of the control's name; a left control is item 12605.
    TXString Name(const Controls::CControlData* data) const;

    bool fPython;
    CScriptLineWriter& fWriter;
    SExportContext* fContext;
    int32_t fKind = 0;
    Controls::CControlData* fParent = nullptr;
    Controls::CControlData* fElement = nullptr;
    Controls::CControlData* fRelated = nullptr;
};

}  // namespace RavidiDorodur::Library::DVExporter
