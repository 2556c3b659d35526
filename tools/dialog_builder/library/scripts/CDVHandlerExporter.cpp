/*
 * Writes the Dravel lines that set each control's starting state in the dialog's setup block, one
 * control at a time in traversal order. Lines are written only while fPhase is 1. OnBegin opens
 * the SetupDialogC block, and each Visit method first goes through WriteItemState, which writes
 * the disabled and hidden states and tells the caller whether to go on. OnEnd closes the block and
 * drops fPhase back to 0. After the state lines, boolean controls write their value, lists and
 * popups their choices, a list browser its columns and rows, and a swap control its shown pane.
 */
#include "tools/dialog_builder/library/scripts/CDVHandlerExporter.h"

#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/controls/CDBControl.h"
#include "tools/dialog_builder/library/walks/CScriptLineWriter.h"
#include "tools/dialog_builder/library/walks/SExportContext.h"
#include "tools/dialog_builder/library/walks/ScriptLiterals.h"
#include "tools/dialog_builder/ui/PresentationValues.h"

namespace RavidiDorodur::Library::DVExporter {

CDVHandlerExporter::CDVHandlerExporter(CScriptLineWriter& writer, SExportContext* context)
    : fWriter(writer), fContext(context) {}

void CDVHandlerExporter::OnBegin() {
    // In any other phase the traversal writes nothing: neither the block nor any control line.
    if (fPhase == 1) fWriter.Text("      SetupDialogC: BEGIN");
}

void CDVHandlerExporter::OnEnd() {
    if (fPhase == 1) fWriter.Text("      END;");
    // After this reset, a later traversal of the same object writes nothing until fPhase is 1
    // again.
    fPhase = 0;
}

void CDVHandlerExporter::OnElement(Controls::CDBControl* control) {
    if (control) control->Accept(this);
}

// A left control is the bare item 12605, with no name after it, unlike the Dravel creation lines.
TXString CDVHandlerExporter::FormatControlID(const Controls::CControlData* data) const {
    if (data->isLeftCtrl) return TXString("12605");
    return fContext->names.Control(*data);
}

// The text is first turned into its displayed form, then quoted for Dravel. A failure marks the
// writer failed, and the line is still written with whatever out holds.
TXString CDVHandlerExporter::Quoted(const TXString& text) {
    TXString out;
    if (!QuoteLiteral(DisplayedText(text), ELiteralForm::kDravel, out)) fWriter.MarkFailed();
    return out;
}

// Returns false outside phase 1, which stops each Visit method before any line. In phase 1 it
// writes a line only for a disabled or a hidden control, so a control that is both gets two lines
// and a plain one gets none; it then returns true.
bool CDVHandlerExporter::WriteItemState(const Controls::CControlData* d) {
    if (fPhase != 1) return false;
    const TXString ref = FormatControlID(d);
    if (!d->enabled) fWriter.Line("            EnableItem( dialog, %s, FALSE );", ref.GetCharPtr());
    if (!d->visible) fWriter.Line("            ShowItem( dialog, %s, FALSE );", ref.GetCharPtr());
    return true;
}

// Writes TRUE or FALSE from bValue; used by check boxes, radio buttons, and check and radio
// groups.
void CDVHandlerExporter::WriteBoolean(const Controls::CControlData* d) {
    fWriter.Line("            SetBooleanItem( dialog, %s, %s );", FormatControlID(d).GetCharPtr(), d->bValue ? "TRUE" : "FALSE");
}

// Each choice parsed from the list text becomes one AddChoice at its 0-based position, e.g. three
// choices get 0, 1 and 2; an empty list writes nothing.
void CDVHandlerExporter::WriteChoices(const Controls::CControlData* d) {
    const TXString ref = FormatControlID(d);
    const std::vector<TXString> choices = RavidiDorodur::UI::ParseListText(d->value);
    for (size_t i = 0; i < choices.size(); ++i)
        fWriter.Line("            AddChoice( dialog, %s, '%s', %d );", ref.GetCharPtr(), Quoted(choices[i]).GetCharPtr(),
                     static_cast<int32_t>(i));
}

// An empty value writes nothing. Every column is inserted first, with its name and width. Column 0
// then creates the rows, so they exist before the later columns set their cells.
void CDVHandlerExporter::WriteListBrowser(const Controls::CControlData* d) {
    if (d->value.GetLength() == 0) return;
    const TXString ref = FormatControlID(d);
    const RavidiDorodur::UI::SListBrowserValues values = RavidiDorodur::UI::ParseListBrowserText(d->value);
    for (size_t i = 0; i < values.columns.size(); ++i)
        fWriter.Line("            tmp := InsertLBColumn( dialog, %s, %d, '%s', %d );", ref.GetCharPtr(), static_cast<int32_t>(i),
                     Quoted(values.columns[i].name).GetCharPtr(), values.columns[i].width);
    for (size_t i = 0; i < values.columns.size(); ++i) {
        const auto& items = values.columns[i].items;
        // E.g. rows A, B, C are inserted as C, then B, then A, each at position 0.
        if (i == 0) {
            // Each row inserted at the top, last first, leaves the rows in their stored order.
            for (size_t k = items.size(); k-- > 0;)
                fWriter.Line("            tmp := InsertLBItem( dialog, %s, 0, '%s' );", ref.GetCharPtr(), Quoted(items[k].name).GetCharPtr());
        } else {
            // Column i sets the cell of row k, where k is the item's position in that column's
            // list.
            for (size_t k = 0; k < items.size(); ++k)
                fWriter.Line("            boo := SetLBItemInfo( dialog, %s, %d, %d, '%s', 0 );", ref.GetCharPtr(),
                             static_cast<int32_t>(k), static_cast<int32_t>(i), Quoted(items[k].name).GetCharPtr());
        }
    }
}

// An empty value shows pane 1; otherwise the stored value plus one is shown, e.g. "2" shows pane
// 3.
void CDVHandlerExporter::WriteSwapPane(const Controls::CControlData* d) {
    const int32_t pane = d->value.GetLength() ? d->value.ToInt() + 1 : 1;
    fWriter.Line("            DisplayTabPane( dialog, %s, %d );", FormatControlID(d).GetCharPtr(), pane);
}

// Controls with no value to set write only their disabled and hidden state.
void CDVHandlerExporter::VisitSeparator(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitStaticText(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitCenteredStaticText(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitStyledStaticText(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitPushButton(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitColorButton(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitCheckBox(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
    WriteBoolean(d);
}

void CDVHandlerExporter::VisitThreeStateCheckBox(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
    WriteBoolean(d);
}

void CDVHandlerExporter::VisitRadioButton(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
    WriteBoolean(d);
}

void CDVHandlerExporter::VisitEditIntegerBox(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitEditRealBox(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitEditTextBox(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

// List boxes, text popups and pull-down groups write their choices after the state lines.
void CDVHandlerExporter::VisitListBox(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
    WriteChoices(d);
}

void CDVHandlerExporter::VisitListBrowser(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
    WriteListBrowser(d);
}

void CDVHandlerExporter::VisitTextPopup(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
    WriteChoices(d);
}

void CDVHandlerExporter::VisitTextEnhancedPopup(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitMarkerPopup(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitPatternPopup(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitLWPopup(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitLSPopup(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitLineAttrPopup(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitColorPopup(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitImagePopup(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitSlider(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitGradientSlider(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitStaticTextGroup(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitCheckGroup(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
    WriteBoolean(d);
}

void CDVHandlerExporter::VisitRadioGroup(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
    WriteBoolean(d);
}

void CDVHandlerExporter::VisitPullDownMenuGroup(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
    WriteChoices(d);
}

void CDVHandlerExporter::VisitTabControl(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitTabPane(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

// A swap control also selects its shown pane; its panes write only their state.
void CDVHandlerExporter::VisitSwapControl(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
    WriteSwapPane(d);
}

void CDVHandlerExporter::VisitSwapPane(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitStandardIconControl(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitImagePanel(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitSymbolDisplayControl(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitCustomControl(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitTreeControl(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitPushButtonIcon(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitClassPopup(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitDesignLayerPopup(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitSheetLayerPopup(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

void CDVHandlerExporter::VisitImageControlPath(Controls::CControlData* d) {
    if (!WriteItemState(d)) return;
}

}  // namespace RavidiDorodur::Library::DVExporter
