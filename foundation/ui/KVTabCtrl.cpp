/*
 * Forwards each tab control call to the host using the dialog's host id and this control's id.
 * Every call after creation asks HostDialogID for the dialog id, and skips the host when it gives
 * none.
 */
#include "foundation/ui/KVTabCtrl.h"

#include "foundation/ui/KVControlsContainer.h"
#include "foundation/ui/KVDialog.h"
#include "sdk/HXDialogs.h"

namespace KVFC::KVUI {

bool KVTabCtrl::CreateControl(KVDialog* dialog) {
    // The control id is narrowed to 16 bits for the host. The dialog is attached even when it is
    // null, and AttachDialog's answer is returned.
    if (dialog) HX_CreateTabControl(gCurrentHostCallback, dialog->GetControlID(), static_cast<int16_t>(fControlID));
    return AttachDialog(dialog);
}

void KVTabCtrl::AddPane(KVControlsContainer* pane) {
    int32_t dialog = 0;
    // A null pane is skipped without a host call.
    if (pane && HostDialogID(dialog))
        HX_AddTabPane(gCurrentHostCallback, dialog, static_cast<int16_t>(fControlID),
                      static_cast<int16_t>(pane->GetControlID()));
}

int32_t KVTabCtrl::GetSelectedPaneID() const {
    int32_t dialog = 0;
    // Answers -1 without asking the host when no dialog id is available.
    return HostDialogID(dialog) ? HX_GetSelectedPane(gCurrentHostCallback, dialog, fControlID) : -1;
}

void KVTabCtrl::ShowPane(int32_t pane) {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_ShowTabPane(gCurrentHostCallback, dialog, fControlID, pane);
}

}  // namespace KVFC::KVUI
