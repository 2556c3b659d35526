// Writes, for every control of a layout in relation order, the one script statement that creates
// it in the dialog (chosen by the control's type through the visitor), plus the style and colour
// statements of a plain static text. The same object writes the Dravel or the Python form.
#pragma once

#include <cstdarg>

#include "sdk/TXString.h"
#include "tools/dialog_builder/controls/IControlVisitor.h"
#include "tools/dialog_builder/library/ILayoutListeners.h"

namespace RavidiDorodur::Library::DVExporter {

class CScriptLineWriter;
struct SExportContext;

class CCreationExporter : public IElementsListener, public Controls::IControlVisitor {
public:
    CCreationExporter(CScriptLineWriter& writer, SExportContext* context, bool python);
    void OnElement(Controls::CDBControl* control) override;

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

    // The name of a control in a creation line: with `asID` a left control is item 12605; with
    // `asString` (and keyed strings) the name is quoted as a string key.
    TXString FormatControlID(const Controls::CControlData* data, bool asID, bool asString) const;

private:
    // Ends a template of four blanks and a call: ";" in Dravel, "dv." in front in Python (at the
    // template's own indent), and the left control's name as a comment at the end in Python.
    void EmitLine(const Controls::CControlData* data, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void WriteDirect(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The label argument: the variable of a "$name(text)" label, else GetStr of the STRID.
    TXString LabelArg(const Controls::CControlData* data, bool paneName = false) const;
    TXString ID(const Controls::CControlData* data) const { return FormatControlID(data, true, false); }
    TXString Value(const TXString& text) const;
    TXString Literal(const TXString& text);
    const char* Truth(bool on) const;
    const char* Nil() const;
    void WriteStaticTextStyle(const Controls::CControlData* data);

    bool fPython;
    CScriptLineWriter& fWriter;
    SExportContext* fContext;
};

}  // namespace RavidiDorodur::Library::DVExporter
