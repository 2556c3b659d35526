/*
 * Creates static text and forwards its style, colour and flag to the host. Each setter answers 0
 * without calling the host when HostDialogID or gSDK fails, and otherwise answers the host's own
 * result.
 */
#include "foundation/ui/KVStaticTextCtrl.h"

#include "foundation/ui/KVDialog.h"
#include "korvane/ISDK.h"
#include "sdk/HXDialogs.h"
#include "sdk/KCOM.h"

namespace KVFC::KVUI {

bool KVStaticTextCtrl::CreateControl(KVDialog* dialog, const TXString& text, int16_t width) {
    if (dialog) HX_CreateStaticText(gCurrentHostCallback, dialog->GetDialogID(), fControlID, &text, width);
    return AttachDialog(dialog);
}

int32_t KVStaticTextCtrl::SetTextStyle(int16_t style) {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->SetStaticTextStyle(dialog, fControlID, style) : 0;
}

int32_t KVStaticTextCtrl::SetTextColor(const Tools::CRGBColor& color, bool direct) {
    int32_t dialog = 0;
    if (!HostDialogID(dialog) || !gSDK) return 0;
    // The colour reaches the host either as three separate components or packed into a static-text
    // record sent through the generic control-data call; `direct` picks which.
    if (direct) return gSDK->SetStaticTextColor(dialog, fControlID, color.GetRed(), color.GetGreen(), color.GetBlue());
    const SControlData_StaticText record(color.GetRed(), color.GetGreen(), color.GetBlue());
    return gSDK->SetControlData(dialog, fControlID, record);
}

int32_t KVStaticTextCtrl::SetTextFlag(bool on) {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->SetStaticTextFlag(dialog, fControlID, on) : 0;
}

}  // namespace KVFC::KVUI
