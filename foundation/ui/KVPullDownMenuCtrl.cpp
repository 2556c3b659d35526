/*
 * Builds a pull-down menu on the host and keeps a vector of per-item values beside it, indexed
 * like the items. AddItemPair records each value at the item's index, and SelectByValue searches
 * the vector and selects by that index. Creation clears the vector, so values from an earlier menu
 * never carry over. Host calls are skipped when gSDK is missing or HostDialogID finds no dialog,
 * and the method then answers 0, false or empty text.
 */
#include "foundation/ui/KVPullDownMenuCtrl.h"

#include "foundation/ui/KVDialog.h"
#include "korvane/ISDK.h"
#include "sdk/HXDialogs.h"
#include "sdk/KCOM.h"

namespace KVFC::KVUI {

bool KVPullDownMenuCtrl::CreateControl(KVDialog* dialog, int16_t width, bool enhanced, bool flag) {
    fItemValues.clear();
    if (dialog && gSDK) {
        if (enhanced) gSDK->CreateEnhancedPullDownMenu(dialog->GetDialogID(), fControlID, width, flag);
        else gSDK->CreatePullDownMenu(dialog->GetDialogID(), fControlID, width);
    }
    return AttachDialog(dialog);
}

int32_t KVPullDownMenuCtrl::SetIndexFlag(int16_t value, bool flag) {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->SetPullDownMenuIndexFlag(dialog, fControlID, value, flag) : 0;
}

void KVPullDownMenuCtrl::AddItem(const TXString& text, int32_t index, int32_t value) { AddChoice(text, index, value); }

// Linear scan: with items [apple, Cherry] and text "banana", the first negative compare is against
// "Cherry", so the text goes in at index 1. If no item sorts after it, index -1 appends it. An
// equal text compares 0, so a duplicate lands after the existing ones.
void KVPullDownMenuCtrl::AddItemSorted(const TXString& text, int32_t value) {
    const int32_t count = CountItems();
    for (int32_t index = 0; index < count; ++index) {
        TXString existing;
        GetItemText(index, existing);
        if (text.CompareNoCase(existing.GetCharPtr()) < 0) {
            AddItem(text, index, value);
            return;
        }
    }
    AddItem(text, -1, value);
}

void KVPullDownMenuCtrl::AddItemPair(int64_t first, int64_t second, int32_t value) {
    // The count is read before the host adds the item, so it is the new item's index. For example,
    // with 3 items the value lands at fItemValues[3], and the vector grows with zeros if needed. A
    // negative count records no value.
    const int32_t count = CountItems();
    int32_t dialog = 0;
    if (HostDialogID(dialog) && gSDK) gSDK->AddPullDownMenuItem(dialog, fControlID, first, second);
    if (count < 0) return;
    if (fItemValues.size() <= static_cast<size_t>(count)) fItemValues.resize(static_cast<size_t>(count) + 1, 0);
    fItemValues[static_cast<size_t>(count)] = value;
}

void KVPullDownMenuCtrl::RemoveAllItemsByRange() {
    const int32_t count = CountItems();
    int32_t dialog = 0;
    // An empty menu sends nothing; otherwise the range runs from 0 to count - 1.
    if (count != 0 && HostDialogID(dialog) && gSDK) gSDK->RemovePullDownMenuItemRange(dialog, fControlID, 0, count - 1);
}

bool KVPullDownMenuCtrl::RemoveItemRange(int32_t first, int32_t last) {
    if (last == -1) last = first + 1;
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK && gSDK->RemovePullDownMenuItemRange(dialog, fControlID, first, last);
}

void KVPullDownMenuCtrl::SelectIndex(int32_t index) { SetChoiceSelected(index, true); }

TXString KVPullDownMenuCtrl::GetSelectedText() const {
    TXString text;
    const int32_t index = GetSelectedIndex();
    // Only the low 16 bits are compared, so both -1 and 0xFFFF mean no selection and leave the
    // text empty.
    if (static_cast<uint16_t>(index) != 0xFFFF) GetItemText(index, text);
    return text;
}

void KVPullDownMenuCtrl::SelectItemByText(const TXString& text) { SetChoiceSelected(FindItem(text), true); }

bool KVPullDownMenuCtrl::SelectByValue(int32_t value) {
    for (size_t i = 0; i < fItemValues.size(); ++i)
        if (fItemValues[i] == value) {
            SelectIndex(static_cast<int32_t>(i));
            return true;
        }
    return false;
}

bool KVPullDownMenuCtrl::QueryMenu() {
    int32_t dialog = 0;
    return HostDialogID(dialog) && HX_QueryPullDownMenu(gCurrentHostCallback, dialog, fControlID) != 0;
}

bool KVPullDownMenuCtrl::SetMenuFlag(bool flag) {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK && gSDK->SetPullDownMenuFlag(dialog, fControlID, flag);
}

int32_t KVPullDownMenuCtrl::SetDataValue(int64_t value) {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->SetControlDataValue(dialog, fControlID, value) : 0;
}

void KVPullDownMenuCtrl::SetDataText(const TXString& text) {
    int32_t dialog = 0;
    if (HostDialogID(dialog) && gSDK) gSDK->SetControlDataText(dialog, fControlID, text);
}

TXString KVPullDownMenuCtrl::GetDataText() const {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->GetControlDataText(dialog, fControlID, 0) : TXString();
}

}  // namespace KVFC::KVUI
