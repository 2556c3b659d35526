// Writes the set-up branch of a test script's dialog handler: for every control in id order the
// statements that put it into its designed initial state (disabled, hidden, checked, the choices
// of lists and popups, the columns and rows of list browsers, the pane a swap control shows).
// Only the phase-1 walk writes; the other phases write nothing.
#pragma once

#include <cstdint>

#include "sdk/TXString.h"
#include "tools/dialog_builder/controls/IControlVisitor.h"
#include "tools/dialog_builder/library/ILayoutListeners.h"

namespace RavidiDorodur::Library::DVExporter {

// Only declared here, because the header holds them only through a reference and a pointer.
class CScriptLineWriter;
struct SExportContext;

// Receives the layout walk as an elements listener and each control's type-specific call as a
// visitor. Every Visit below must be declared, because IControlVisitor makes each one pure and a
// missing override leaves the class abstract.
class CDVHandlerExporter : public IElementsListener, public Controls::IControlVisitor {
public:
    // The writer is held by reference and so must outlive the exporter; the context pointer is
    // stored as given.
    CDVHandlerExporter(CScriptLineWriter& writer, SExportContext* context);
    // fPhase starts at 0, so a walk before SetPhase(1) writes nothing; the phase must be set
    // before each walk it should govern.
    void SetPhase(int32_t phase) { fPhase = phase; }
    void OnBegin() override;
    void OnEnd() override;
    void OnElement(Controls::CDBControl* control) override;

    // One override per kind in QB_FOR_EACH_CONTROL_KIND; adding a kind there means adding its
    // override here.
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

    TXString FormatControlID(const Controls::CControlData* data) const;

private:
    // The enable and show statements; false outside phase 1.
    bool WriteItemState(const Controls::CControlData* data);
    void WriteBoolean(const Controls::CControlData* data);
    void WriteChoices(const Controls::CControlData* data);
    void WriteListBrowser(const Controls::CControlData* data);
    void WriteSwapPane(const Controls::CControlData* data);
    TXString Quoted(const TXString& text);

    // The reference member makes the class neither copy-assignable nor move-assignable.
    CScriptLineWriter& fWriter;
    SExportContext* fContext;
    int32_t fPhase = 0;
};

}  // namespace RavidiDorodur::Library::DVExporter
