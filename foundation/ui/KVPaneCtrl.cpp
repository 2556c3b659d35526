/*
 * Creates the host items for tab panes, swap panes and the swap control, adds panes to the swap
 * control and picks the shown pane. After creation, every call first asks HostDialogID for the
 * owning dialog's id and does nothing when it yields none.
 */
#include "foundation/ui/KVPaneCtrl.h"

#include "foundation/ui/KVDialog.h"
#include "sdk/HXDialogs.h"

namespace KVFC::KVUI {

bool KVTabPaneCtrl::CreateControl(KVDialog* dialog, const TXString& text, bool flag) {
    if (dialog) HX_CreateGroupBox(gCurrentHostCallback, dialog->GetControlID(), fControlID, &text, flag);
    return AttachDialog(dialog);
}

bool KVSwapPaneCtrl::CreateControl(KVDialog* dialog, bool flag) {
    const TXString empty;
    // A swap pane is a group box with an empty title; the flag is passed through unchanged.
    if (dialog) HX_CreateGroupBox(gCurrentHostCallback, dialog->GetControlID(), fControlID, &empty, flag);
    return AttachDialog(dialog);
}

bool KVSwapCtrl::CreateControl(KVDialog* dialog) {
    if (dialog) HX_CreateSwapControl(gCurrentHostCallback, dialog->GetControlID(), fControlID);
    return AttachDialog(dialog);
}

void KVSwapCtrl::AddPane(KVControlsContainer* pane) {
    int32_t dialog = 0;
    if (pane && HostDialogID(dialog)) HX_AddSwapPane(gCurrentHostCallback, dialog, fControlID, pane->GetControlID());
}

int32_t KVSwapCtrl::GetSelectedPane() const {
    int32_t dialog = 0;
    // Answers -1 when no host dialog id is available; otherwise it answers the index the host
    // reports.
    return HostDialogID(dialog) ? HX_GetSelectedPane(gCurrentHostCallback, dialog, fControlID) : -1;
}

void KVSwapCtrl::ShowPane(int32_t index) {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_ShowSwapPane(gCurrentHostCallback, dialog, fControlID, index);
}

}  // namespace KVFC::KVUI
