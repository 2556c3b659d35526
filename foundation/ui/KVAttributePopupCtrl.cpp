/*
 * Forwards the popup request and flag calls for this control to the host SDK. When no host dialog
 * ID can be had or gSDK is null, requests answer 0 and the flag test answers false.
 */
#include "foundation/ui/KVAttributePopupCtrl.h"

#include "foundation/ui/KVDialog.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"

namespace KVFC::KVUI {

int32_t KVAttributePopupCtrl::SendPopupRequest() {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->SendAttributePopupRequest(dialog, fControlID) : 0;
}

bool KVAttributePopupCtrl::TestPopupFlag() const {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK && gSDK->TestAttributePopupFlag(dialog, fControlID);
}

int32_t KVAttributePopupCtrl::SetPopupFlag(bool on) {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->SetAttributePopupFlag(dialog, fControlID, on) : 0;
}

}  // namespace KVFC::KVUI
