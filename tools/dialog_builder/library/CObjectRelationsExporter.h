// Writes the statements that place the controls of a layout relative to each other (the first
// item of a group, the right and the below neighbour, the panes of tab and swap controls), fed
// relation by relation by the layout traversal. A control with a creation condition is attached
// only under its condition, and a group's first item that may be missing hands its place to the
// next neighbour.
#pragma once

#include <cstdint>

#include "tools/dialog_builder/controls/IControlVisitor.h"
#include "tools/dialog_builder/library/ILayoutListeners.h"
#include "sdk/TXString.h"

namespace RavidiDorodur::Library::DVExporter {

class CScriptLineWriter;
struct SExportContext;

// Serves two interfaces at once. The layout traversal reports relations through the three On
// callbacks, and the visit methods answer one control kind each. The four private fields below
// have room for one relation's kind and its three controls.
class CObjectRelationsExporter : public IElementRelationsListener, public Controls::IControlVisitor {
public:
    // The writer is kept as a reference, so it must outlive this exporter. The context is kept as
    // a pointer and the python flag as given.
    CObjectRelationsExporter(CScriptLineWriter& writer, SExportContext* context, bool python);

    // Each callback names a parent and two controls, the same three pointers that Relate takes
    // after its kind.
    void OnFirstGroupItem(Controls::CDBControl* parent, Controls::CDBControl* group, Controls::CDBControl* item) override;
    void OnRightItem(Controls::CDBControl* parent, Controls::CDBControl* control, Controls::CDBControl* right) override;
    void OnBelowItem(Controls::CDBControl* parent, Controls::CDBControl* control, Controls::CDBControl* below) override;

    // There is one override for each control kind the visitor interface declares, and the kind of
    // the visited control chooses which body runs.
    void VisitSeparator(Controls::CControlData* data) override;
    void VisitStaticText(Controls::CControlData* data) override;
    void VisitCenteredStaticText(Controls::CControlData* data) override;
    void VisitStyledStaticText(Controls::CControlData* data) override;
    void VisitPushButton(Controls::CControlData* data) override;
    void VisitColorButton(Controls::CControlData* data) override;
    void VisitCheckBox(Controls::CControlData* data) override;
    void VisitThreeStateCheckBox(Controls::CControlData* data) override;
    void VisitRadioButton(Controls::CControlData* data) override;
    void VisitEditIntegerBox(Controls::CControlData* data) override;
    void VisitEditRealBox(Controls::CControlData* data) override;
    void VisitEditTextBox(Controls::CControlData* data) override;
    void VisitListBox(Controls::CControlData* data) override;
    void VisitListBrowser(Controls::CControlData* data) override;
    void VisitTextPopup(Controls::CControlData* data) override;
    void VisitTextEnhancedPopup(Controls::CControlData* data) override;
    void VisitMarkerPopup(Controls::CControlData* data) override;
    void VisitPatternPopup(Controls::CControlData* data) override;
    void VisitLWPopup(Controls::CControlData* data) override;
    void VisitLSPopup(Controls::CControlData* data) override;
    void VisitLineAttrPopup(Controls::CControlData* data) override;
    void VisitColorPopup(Controls::CControlData* data) override;
    void VisitImagePopup(Controls::CControlData* data) override;
    void VisitSlider(Controls::CControlData* data) override;
    void VisitGradientSlider(Controls::CControlData* data) override;
    void VisitStaticTextGroup(Controls::CControlData* data) override;
    void VisitCheckGroup(Controls::CControlData* data) override;
    void VisitRadioGroup(Controls::CControlData* data) override;
    void VisitPullDownMenuGroup(Controls::CControlData* data) override;
    // Tab and swap controls and their panes have a visit each, and WritePaneRelation's two flags
    // allow exactly these four combinations.
    void VisitTabControl(Controls::CControlData* data) override;
    void VisitTabPane(Controls::CControlData* data) override;
    void VisitSwapControl(Controls::CControlData* data) override;
    void VisitSwapPane(Controls::CControlData* data) override;
    void VisitStandardIconControl(Controls::CControlData* data) override;
    void VisitImagePanel(Controls::CControlData* data) override;
    void VisitSymbolDisplayControl(Controls::CControlData* data) override;
    void VisitCustomControl(Controls::CControlData* data) override;
    void VisitTreeControl(Controls::CControlData* data) override;
    void VisitPushButtonIcon(Controls::CControlData* data) override;
    void VisitClassPopup(Controls::CControlData* data) override;
    void VisitDesignLayerPopup(Controls::CControlData* data) override;
    void VisitSheetLayerPopup(Controls::CControlData* data) override;
    void VisitImageControlPath(Controls::CControlData* data) override;

private:
    // The kind argument and the three controls mirror fKind, fParent, fElement and fRelated, one
    // field each.
    void Relate(int32_t kind, Controls::CDBControl* parent, Controls::CDBControl* element, Controls::CDBControl* related);
    void WriteRelation();
    void WritePaneRelation(bool tab, bool isPane);
    // Prefix + identifier of the control's name; a left control is item 12605.
    TXString Name(const Controls::CControlData* data) const;

    // Declared before the writer and the context, so it is initialized first whatever order the
    // constructor's list uses.
    bool fPython;
    CScriptLineWriter& fWriter;
    SExportContext* fContext;
    // These are zero and null until a relation is stored, and each relation stored replaces the
    // previous values, since only one fits.
    int32_t fKind = 0;
    Controls::CControlData* fParent = nullptr;
    Controls::CControlData* fElement = nullptr;
    Controls::CControlData* fRelated = nullptr;
};

}  // namespace RavidiDorodur::Library::DVExporter
