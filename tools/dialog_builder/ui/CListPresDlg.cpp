/*
 * Implements the choice editor. The constructor parses the record's value into fChoices,
 * OnSetUpEvent fills the list box from it, and each button handler changes fChoices and the
 * matching list row together, so row i always shows fChoices[i]. OnUpdateUI enables the buttons
 * from the current selection and the number of choices. ApplyTo formats fChoices back into the
 * record's value, and it is the only method that writes to the record.
 */
#include "tools/dialog_builder/ui/CListPresDlg.h"

#include <utility>

#include "foundation/ui/CStandardEditTextBoxDlg.h"
#include "foundation/ui/KVAlerts.h"
#include "foundation/ui/KVListBoxCtrl.h"
#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/ui/BuilderDialogs.h"
#include "tools/dialog_builder/ui/PresentationValues.h"

namespace RavidiDorodur::UI {

using KVFC::KVUI::CStandardEditTextBoxDlg;

// The value is parsed only here. Later edits touch only fChoices, so the record changes only when
// ApplyTo is called.
CListPresDlg::CListPresDlg(const Controls::CControlData& data) : fChoices(ParseListText(data.value)) {}

CListPresDlg::~CListPresDlg() = default;

void CListPresDlg::ApplyTo(Controls::CControlData& data) const {
    data.value.Clear();
    data.value = FormatListText(fChoices);
}

bool CListPresDlg::CreateDialogLayout() { return CreateDialogLayoutFromRsrc(kLayoutID); }

void CListPresDlg::OnSetUpEvent() {
    KVDialog::OnSetUpEvent();
    KVFC::KVUI::KVListBoxCtrl* list = GetListBoxCtrlByID(kChoicesList);
    // Rows are added in vector order. Every handler relies on this to use one index for both the
    // row and the choice.
    for (const TXString& choice : fChoices) list->AddItem(choice);
}

// Returns -1 when no row is selected, which is what the tests in OnUpdateUI assume.
int32_t CListPresDlg::SelectedChoice() { return GetListBoxCtrlByID(kChoicesList)->GetSelectedIndex(); }

void CListPresDlg::OnUpdateUI() {
    KVDialog::OnUpdateUI();
    const int32_t selected = SelectedChoice();
    const int32_t count = static_cast<int32_t>(fChoices.size());
    EnableControl(kRenameButton, selected != -1);
    EnableControl(kDeleteButton, selected != -1);
    // Up needs a row above the selection and Down needs one below. With 3 choices, count - 1 is 2,
    // so Down is enabled only for rows 0 and 1.
    EnableControl(kUpButton, selected > 0);
    EnableControl(kDownButton, selected != -1 && selected < count - 1);
}

void CListPresDlg::DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs&) {
    // The selection is read before the handler runs, so Up and Down move the row that was selected
    // at the click. With no selection they pass -1, and OnMoveChoice rejects it.
    const int32_t selected = SelectedChoice();
    switch (controlID) {
        case kAddButton:
            OnAddChoice();
            break;
        case kRenameButton:
            OnRenameChoice();
            break;
        case kDeleteButton:
            OnDeleteChoice();
            break;
        case kUpButton:
            OnMoveChoice(selected, selected - 1);
            break;
        case kDownButton:
            OnMoveChoice(selected, selected + 1);
            break;
        default:
            break;
    }
}

void CListPresDlg::OnAddChoice() {
    CStandardEditTextBoxDlg entry(BuilderString(kStrings, 1), BuilderString(kStrings, 2), TXString(),
                                  BuilderString(kStrings, 4), BuilderString(kStrings, 5));
    // Only result 1 adds a choice; any other result leaves both the vector and the list unchanged.
    // The new choice goes to the end of both, which keeps their indexes aligned.
    if (RunBuilderDialog(entry, "ListPresAddItem") != 1) return;
    fChoices.push_back(entry.GetText());
    GetListBoxCtrlByID(kChoicesList)->AddItem(entry.GetText());
}

void CListPresDlg::OnRenameChoice() {
    const int32_t selected = SelectedChoice();
    // Rejects a selection that is negative or beyond the vector before fChoices is indexed.
    if (selected < 0 || static_cast<size_t>(selected) >= fChoices.size()) return;
    CStandardEditTextBoxDlg entry(BuilderString(kStrings, 1), BuilderString(kStrings, 3), fChoices[selected],
                                  BuilderString(kStrings, 4), BuilderString(kStrings, 5));
    if (RunBuilderDialog(entry, "ListPresEdit") != 1) return;
    fChoices[selected] = entry.GetText();
    GetListBoxCtrlByID(kChoicesList)->SetItemText(selected, entry.GetText());
}

void CListPresDlg::OnDeleteChoice() {
    const int16_t answer = KVFC::KVUI::AlertQuestion(BuilderString(kStrings, 6), TXString(), 0, TXString(), TXString(),
                                                     TXString(), TXString());
    // The selection is read after the question closes. The delete happens only when the answer is
    // OK and the index is inside the choices.
    const int32_t selected = SelectedChoice();
    if (answer != KVFC::KVUI::kAlertOK || selected < 0 || static_cast<size_t>(selected) >= fChoices.size()) return;
    // The vector entry and the row are erased at the same index, so the later rows shift alike in
    // both.
    fChoices.erase(fChoices.begin() + selected);
    GetListBoxCtrlByID(kChoicesList)->DeleteItem(selected);
}

void CListPresDlg::OnMoveChoice(int32_t from, int32_t to) {
    const int32_t count = static_cast<int32_t>(fChoices.size());
    // Both ends must be inside the choices. Up on row 0 gives to = -1, and Down on the last row
    // gives to = count; either one returns with no change.
    if (from < 0 || from >= count || to < 0 || to >= count) return;
    std::swap(fChoices[from], fChoices[to]);
    KVFC::KVUI::KVListBoxCtrl* list = GetListBoxCtrlByID(kChoicesList);
    // Only the two swapped rows are rewritten in place. SelectOnly is then given the new row `to`
    // of the moved choice.
    list->SetItemText(from, fChoices[from]);
    list->SetItemText(to, fChoices[to]);
    SelectOnly(list, to);
}

}  // namespace RavidiDorodur::UI
