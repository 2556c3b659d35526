/*
 * Wraps a host list of text choices and keeps fItemValues beside it, one integer per item, matched
 * by index. Adding, deleting and clearing update both the host list and the values, so indexes
 * line up only while every change goes through these methods. Counts, texts and the selection come
 * from the host.
 */
#include "foundation/ui/KVChoiceCtrl.h"

#include "foundation/ui/KVDialog.h"
#include "sdk/HXDialogs.h"

namespace KVFC::KVUI {

void KVChoiceCtrl::DeleteAllItems() {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_DeleteAllChoices(gCurrentHostCallback, dialog, fControlID);
    // The values are cleared even when no host dialog exists.
    fItemValues.clear();
}

void KVChoiceCtrl::RemoveValue(int32_t index) {
    if (index >= 0 && static_cast<size_t>(index) < fItemValues.size()) fItemValues.erase(fItemValues.begin() + index);
}

void KVChoiceCtrl::DeleteItem(int32_t index) {
    // The value is removed before the host call, whether or not a dialog exists; an index outside
    // the list leaves the values untouched.
    RemoveValue(index);
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_DeleteChoice(gCurrentHostCallback, dialog, fControlID, static_cast<int16_t>(index));
}

int32_t KVChoiceCtrl::CountItems() const {
    int32_t dialog = 0;
    // Without a host dialog the answer is fCountPreset.
    int16_t count = fCountPreset;
    if (HostDialogID(dialog)) HX_GetChoiceCount(gCurrentHostCallback, dialog, fControlID, &count);
    return count;
}

int32_t KVChoiceCtrl::FindItem(const TXString& text) const {
    int32_t dialog = 0;
    int16_t index = -1;
    const TXString cut = CountedText(text);
    // The index stays -1 when there is no host dialog or the host writes nothing.
    if (HostDialogID(dialog)) HX_GetChoiceIndex(gCurrentHostCallback, dialog, fControlID, &cut, &index);
    return index;
}

void KVChoiceCtrl::GetItemText(int32_t index, TXString& text) const {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_GetChoiceText(gCurrentHostCallback, dialog, fControlID, static_cast<int16_t>(index), &text);
}

int32_t KVChoiceCtrl::GetItemValue(int32_t index) const {
    // Out-of-range indexes, including the -1 of no selection, give 0.
    return index >= 0 && static_cast<size_t>(index) < fItemValues.size() ? fItemValues[static_cast<size_t>(index)] : 0;
}

void KVChoiceCtrl::SetItemValue(int32_t index, int32_t value) {
    if (index >= 0 && static_cast<size_t>(index) < fItemValues.size()) fItemValues[static_cast<size_t>(index)] = value;
}

int32_t KVChoiceCtrl::GetSelectedIndex() const {
    int32_t dialog = 0;
    int16_t index = -1;
    if (HostDialogID(dialog)) HX_GetSelectedChoiceIndex(gCurrentHostCallback, dialog, fControlID, &index);
    return index;
}

int32_t KVChoiceCtrl::GetSelectedValue() const { return GetItemValue(GetSelectedIndex()); }

void KVChoiceCtrl::AddChoice(const TXString& text, int32_t index, int32_t value) {
    // An index of -1 appends: the count is taken before the host adds the item, so it equals the
    // new item's index.
    if (index == -1) index = CountItems();
    const TXString cut = CountedText(text);
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_AddChoice(gCurrentHostCallback, dialog, fControlID, &cut, static_cast<int16_t>(index));
    // Negative indexes other than -1 still reach the host but store no value.
    if (index < 0) return;
    // Gaps are padded with zeros: with 2 values and index 5, the list grows to 5, then the insert
    // puts the value at position 5 of 6.
    if (fItemValues.size() < static_cast<size_t>(index)) fItemValues.resize(static_cast<size_t>(index), 0);
    fItemValues.insert(fItemValues.begin() + index, value);
}

void KVChoiceCtrl::SetChoiceSelected(int32_t index, bool select) {
    int32_t dialog = 0;
    if (HostDialogID(dialog))
        HX_SetChoiceSelected(gCurrentHostCallback, dialog, fControlID, static_cast<int16_t>(index), select);
}

}  // namespace KVFC::KVUI
