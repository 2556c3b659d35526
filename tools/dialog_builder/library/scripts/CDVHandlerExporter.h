// Writes the set-up branch of a test script's dialog handler: for every control in id order the
// statements that put it into its designed initial state (disabled, hidden, checked, the choices
// of lists and popups, the columns and rows of list browsers, the pane a swap control shows).
// Only the phase-1 walk writes; the other phases write nothing.
#pragma once

#include <cstdint>

#include "sdk/TXString.h"
#include "tools/dialog_builder/controls/IControlVisitor.h"
#include "tools/dialog_builder/library/walks/ILayoutListeners.h"

namespace RavidiDorodur::Library::DVExporter {

class CScriptLineWriter;
struct SExportContext;

class CDVHandlerExporter : public IElementsListener, public Controls::IControlVisitor {
public:
    CDVHandlerExporter(CScriptLineWriter& writer, SExportContext* context);
    void SetPhase(int32_t phase) { fPhase = phase; }
    void OnBegin() override;
    void OnEnd() override;
    void OnElement(Controls::CDBControl* control) override;

    QB_CONTROL_VISITS_DECLARED

    TXString FormatControlID(const Controls::CControlData* data) const;

private:
    // The enable and show statements; false outside phase 1.
    bool WriteItemState(const Controls::CControlData* data);
    void WriteBoolean(const Controls::CControlData* data);
    void WriteChoices(const Controls::CControlData* data);
    void WriteListBrowser(const Controls::CControlData* data);
    void WriteSwapPane(const Controls::CControlData* data);
    TXString Quoted(const TXString& text);

    CScriptLineWriter& fWriter;
    SExportContext* fContext;
    int32_t fPhase = 0;
};

}  // namespace RavidiDorodur::Library::DVExporter
