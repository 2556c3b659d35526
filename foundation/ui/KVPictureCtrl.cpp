/*
 * Creates picture controls from two integers or from an image argument, and later replaces their
 * image. Each call reaches the host only when gSDK is set and, after creation, only when
 * HostDialogID yields the dialog.
 */
#include "foundation/ui/KVPictureCtrl.h"

#include "foundation/ui/KVDialog.h"
#include "korvane/ISDK.h"

namespace KVFC::KVUI {

bool KVPictureCtrl::CreateControl(KVDialog* dialog, int32_t first, int32_t second) {
    if (dialog && gSDK) gSDK->CreateImageControl(dialog->GetDialogID(), fControlID, first, second, 0);
    return AttachDialog(dialog);
}

bool KVPictureCtrl::CreateControl(KVDialog* dialog, int64_t image) {
    if (dialog && gSDK) gSDK->CreateImageControl2(dialog->GetDialogID(), fControlID, 0, 0, image);
    return AttachDialog(dialog);
}

int32_t KVPictureCtrl::SetImage(int64_t image) {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->SetControlImage(dialog, fControlID, image) : 0;
}

int32_t KVPictureCtrl::SetImageObject(KCOMPtr<Korvane::IImage> holder) {
    int32_t dialog = 0;
    int32_t result = 0;
    if (HostDialogID(dialog) && gSDK) result = gSDK->SetControlImageObject(dialog, fControlID, holder.Get());
    // The holder was taken by value, so its reference is dropped whether or not the host was
    // reached; a result of 0 also covers the case where no host was reached.
    holder.Release();
    return result;
}

}  // namespace KVFC::KVUI
