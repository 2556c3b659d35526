/*
 * Wraps the host's thumbnail popup calls and converts between the module's 0-based indexes and the
 * host's 1-based positions. Every call first asks HostDialogID for the dialog. Without one, item
 * calls answer 0, bool calls false and index calls -1, and the host is never reached.
 */
#include "foundation/ui/KVThumbnailPopupCtrl.h"

#include "foundation/ui/KVDialog.h"
#include "korvane/ISDK.h"
#include "sdk/HXDialogs.h"
#include "sdk/KCOM.h"

namespace KVFC::KVUI {
namespace {

// Index 0 becomes host position 1, narrowed to the 16 bits the host takes.
int16_t HostPosition(int32_t index) { return static_cast<int16_t>(index + 1); }

}  // namespace

bool KVThumbnailPopupCtrl::CreateControl(KVDialog* dialog, int16_t value) {
    if (dialog && gSDK) gSDK->CreateThumbnailPopup(dialog->GetDialogID(), fControlID, value);
    return AttachDialog(dialog);
}

int64_t KVThumbnailPopupCtrl::AddItem(int32_t value) {
    int32_t dialog = 0;
    return HostDialogID(dialog) ? HX_AddThumbnailPopupItem(gCurrentHostCallback, dialog, fControlID, value) : 0;
}

int64_t KVThumbnailPopupCtrl::InsertItem(int32_t value, int32_t index) {
    int32_t dialog = 0;
    // The index is shifted by one here directly rather than through HostPosition, so it stays
    // 32-bit.
    return HostDialogID(dialog) ? HX_InsertThumbnailPopupItem(gCurrentHostCallback, dialog, fControlID, value, index + 1) : 0;
}

bool KVThumbnailPopupCtrl::RemoveItem(int32_t index) {
    int32_t dialog = 0;
    return HostDialogID(dialog) && HX_RemoveThumbnailPopupItem(gCurrentHostCallback, dialog, fControlID, HostPosition(index));
}

bool KVThumbnailPopupCtrl::RemoveAllItems() {
    int32_t dialog = 0;
    return HostDialogID(dialog) && HX_RemoveAllThumbnailPopupItems(gCurrentHostCallback, dialog, fControlID);
}

bool KVThumbnailPopupCtrl::SelectIndex(int32_t index) {
    int32_t dialog = 0;
    return HostDialogID(dialog) && HX_SelectThumbnailPopupItem(gCurrentHostCallback, dialog, fControlID, HostPosition(index));
}

bool KVThumbnailPopupCtrl::SelectByValue(int32_t value) {
    int32_t dialog = 0;
    if (!HostDialogID(dialog)) return false;
    // The host answers 0 for a value it does not hold.
    const int16_t position = HX_GetThumbnailPopupItemIndex(gCurrentHostCallback, dialog, fControlID, value);
    if (position == 0) return false;
    // Only positions 1 through the count are selected. For example, with 3 items, position 4 gives
    // 3 >= 3 and is refused.
    if (position - 1 >= HX_GetThumbnailPopupItemCount(gCurrentHostCallback, dialog, fControlID)) return false;
    return HX_SelectThumbnailPopupItem(gCurrentHostCallback, dialog, fControlID, position) != 0;
}

int32_t KVThumbnailPopupCtrl::FindValue(int32_t value) const {
    int32_t dialog = 0;
    // Host position 0 (absent) becomes -1, and position 1 becomes index 0.
    return HostDialogID(dialog) ? HX_GetThumbnailPopupItemIndex(gCurrentHostCallback, dialog, fControlID, value) - 1 : -1;
}

int32_t KVThumbnailPopupCtrl::GetSelectedIndex() const {
    int32_t dialog = 0;
    // No selection (host 0) becomes -1.
    return HostDialogID(dialog) ? HX_GetThumbnailPopupSelection(gCurrentHostCallback, dialog, fControlID) - 1 : -1;
}

int64_t KVThumbnailPopupCtrl::GetItem(int32_t index) const {
    int32_t dialog = 0;
    return HostDialogID(dialog) ? HX_GetThumbnailPopupItem(gCurrentHostCallback, dialog, fControlID, HostPosition(index)) : 0;
}

int64_t KVThumbnailPopupCtrl::GetSelectedItem() const {
    int32_t dialog = 0;
    if (!HostDialogID(dialog)) return 0;
    // The host's selection is already a host position, so it is passed back unchanged with no
    // 1-based shift.
    const int16_t selection = HX_GetThumbnailPopupSelection(gCurrentHostCallback, dialog, fControlID);
    return HX_GetThumbnailPopupItem(gCurrentHostCallback, dialog, fControlID, selection);
}

int16_t KVThumbnailPopupCtrl::GetItemCount() const {
    int32_t dialog = 0;
    return HostDialogID(dialog) ? HX_GetThumbnailPopupItemCount(gCurrentHostCallback, dialog, fControlID) : 0;
}

}  // namespace KVFC::KVUI
