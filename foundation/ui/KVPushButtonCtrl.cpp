/*
 * Creates a push button with its title, then passes image and pressed-state calls to the host once
 * HostDialogID yields the dialog and gSDK is set.
 */
#include "foundation/ui/KVPushButtonCtrl.h"

#include "foundation/ui/KVDialog.h"
#include "korvane/ISDK.h"
#include "sdk/HXDialogs.h"
#include "sdk/KCOM.h"

namespace KVFC::KVUI {

bool KVPushButtonCtrl::CreateControl(KVDialog* dialog, const TXString& text) {
    if (dialog) HX_CreatePushButton(gCurrentHostCallback, dialog->GetDialogID(), fControlID, &text);
    return AttachDialog(dialog);
}

int32_t KVPushButtonCtrl::SetImage(int64_t image) {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->SetControlImage(dialog, fControlID, image) : 0;
}

void KVPushButtonCtrl::SetState(bool pressed) {
    int32_t dialog = 0;
    if (HostDialogID(dialog) && gSDK) gSDK->SetPushButtonState(dialog, fControlID, pressed);
}

bool KVPushButtonCtrl::GetState() const {
    int32_t dialog = 0;
    // Starts at 0 so an unreached host reads as not pressed; any nonzero byte the host writes
    // counts as pressed.
    uint8_t pressed = 0;
    if (HostDialogID(dialog) && gSDK) gSDK->GetPushButtonState(dialog, fControlID, &pressed);
    return pressed != 0;
}

}  // namespace KVFC::KVUI
