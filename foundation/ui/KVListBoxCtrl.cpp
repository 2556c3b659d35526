/*
 * List box built on the choice control. Item text and selection go through the KVChoiceCtrl calls,
 * while fItemValues holds module-side values by index and is emptied whenever the control is
 * created again.
 */
#include "foundation/ui/KVListBoxCtrl.h"

#include "foundation/ui/KVDialog.h"
#include "sdk/HXDialogs.h"

namespace KVFC::KVUI {

bool KVListBoxCtrl::CreateControl(KVDialog* dialog, int16_t width, int16_t height) {
    fItemValues.clear();
    if (dialog) HX_CreateListBox(gCurrentHostCallback, dialog->GetDialogID(), fControlID, width, height);
    return AttachDialog(dialog);
}

void KVListBoxCtrl::AddItem(const TXString& text, int32_t index, int32_t value) { AddChoice(text, index, value); }

// The selection is read before the delete, since deleting can move or drop it. The item comes back
// at the same index with value 0, and is reselected only if it was the selected one.
void KVListBoxCtrl::SetItemText(int32_t index, const TXString& text) {
    const int32_t selected = GetSelectedIndex();
    DeleteItem(index);
    AddItem(text, index, 0);
    if (index == selected) SetChoiceSelected(index, true);
}

void KVListBoxCtrl::SelectIndex(int32_t index) {
    if (index < 0) DeselectAll();
    else SetChoiceSelected(index, true);
}

void KVListBoxCtrl::DeselectAll() { SetChoiceSelected(0xFFFF, false); }

// Matches by position in fItemValues: the index of each matching value is taken as a host item
// index, which holds only while that vector stays aligned with the host's items.
bool KVListBoxCtrl::SelectByValue(int32_t value) {
    bool matched = false;
    for (size_t i = 0; i < fItemValues.size(); ++i)
        if (fItemValues[i] == value) {
            SetChoiceSelected(static_cast<int32_t>(i), true);
            matched = true;
        }
    return matched;
}

void KVListBoxCtrl::SelectChoice(int32_t index) {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_SelectChoice(gCurrentHostCallback, dialog, fControlID, static_cast<int16_t>(index));
}

void KVListBoxCtrl::SendCommand() {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_SendListBoxCommand(gCurrentHostCallback, dialog, fControlID);
}

}  // namespace KVFC::KVUI
