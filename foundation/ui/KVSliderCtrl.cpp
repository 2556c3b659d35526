/*
 * Creates a slider through the generic host control call, then reads or writes its value through a
 * slider record; host calls are skipped when HostDialogID or gSDK fails.
 */
#include "foundation/ui/KVSliderCtrl.h"

#include "foundation/ui/KVDialog.h"
#include "korvane/ISDK.h"
#include "sdk/HXDialogs.h"
#include "sdk/KCOM.h"

namespace KVFC::KVUI {

bool KVSliderCtrl::CreateControl(KVDialog* dialog, int32_t value) {
    const TXString empty;
    if (dialog)
        HX_CreateControl(gCurrentHostCallback, dialog->GetDialogID(), fControlID, 3, &empty,
                         static_cast<uint64_t>(static_cast<int64_t>(value)));
    return AttachDialog(dialog);
}

int32_t KVSliderCtrl::GetValue() const {
    // The record starts at 0, which is what comes back when the host is not reached.
    SControlData_Slider record(0);
    int32_t dialog = 0;
    if (HostDialogID(dialog) && gSDK) gSDK->GetControlData(dialog, fControlID, &record);
    return record.value;
}

void KVSliderCtrl::SetValue(int32_t value) {
    const SControlData_Slider record(value);
    int32_t dialog = 0;
    if (HostDialogID(dialog) && gSDK) gSDK->SetControlData(dialog, fControlID, record);
}

int32_t KVSliderCtrl::SetSliderFlag(bool on) {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->SetSliderFlag(dialog, fControlID, on) : 0;
}

}  // namespace KVFC::KVUI
