// The editors of presentation values: list boxes, popups and pull-down menu groups edit their
// choices, list browsers their columns, swap controls the index of the visible pane.
#include "foundation/ui/CStandardEditTextBoxDlg.h"
#include "tools/dialog_builder/controls/ControlDefinitions.h"
#include "tools/dialog_builder/ui/BuilderDialogs.h"
#include "tools/dialog_builder/ui/CListBrowserPresDlg.h"
#include "tools/dialog_builder/ui/CListPresDlg.h"

namespace RavidiDorodur::Controls::Definition {

namespace {

void EditChoices(CControlData& data, const char* tag) {
    UI::CListPresDlg dialog(data);
    if (UI::RunBuilderDialog(dialog, tag) == 1) dialog.ApplyTo(data);
}

TXString DecimalText(int32_t value) {
    TXString text;
    text.Format("%d", value);
    return text;
}

}  // namespace

void CListControl::EditPresentationValues() {
    if (IsType("kListBox")) {
        EditChoices(fData, "ListBoxShowPresentationValues");
    } else if (IsType("kListBrowser")) {
        UI::CListBrowserPresDlg dialog(fData);
        if (UI::RunBuilderDialog(dialog, "ListBrowserShowPresentationValues") == 1) dialog.ApplyTo(fData);
    }
}

void CPopupControl::EditPresentationValues() { EditChoices(fData, "PopupShowPresentation"); }

void CGroupControl::EditPresentationValues() {
    if (IsType("kPullDownMenuGroup")) {
        EditChoices(fData, "ShowPresentationValuesPullDown");
    } else if (IsType("kSwapControl")) {
        // The index of the visible swap pane, as a whole number from the start.
        fData.value = DecimalText(fData.value.ToInt());
        KVFC::KVUI::CStandardEditTextBoxDlg entry(TXString("Enter"),
                                                  TXString("Enter visible swap pane index. Note the first pane has index 0:"),
                                                  fData.value, TXString("OK"), TXString("Cancel"));
        if (UI::RunBuilderDialog(entry, "ShowPresentationValuesSwap") == 1) fData.value = DecimalText(entry.GetText().ToInt());
    }
}

}  // namespace RavidiDorodur::Controls::Definition
