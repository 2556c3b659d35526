/*
 * Check boxes and radio buttons share one host boolean get and set; the three-state value of a
 * check box goes through gSDK instead. Reads fall back to unchecked, or to 0, when no host dialog
 * ID or SDK is available.
 */
#include "foundation/ui/KVCheckButtonCtrl.h"

#include "foundation/ui/KVDialog.h"
#include "korvane/ISDK.h"
#include "sdk/HXDialogs.h"
#include "sdk/KCOM.h"

namespace KVFC::KVUI {
namespace {

bool ReadChecked(int32_t dialog, int32_t control) {
    // Preset to 0 so that a host that writes nothing reads as unchecked; any nonzero byte counts
    // as checked.
    uint8_t on = 0;
    HX_GetBooleanItem(gCurrentHostCallback, dialog, control, &on);
    return on != 0;
}

}  // namespace

bool KVCheckButtonCtrl::CreateControl(KVDialog* dialog, const TXString& text) {
    if (dialog) HX_CreateCheckBox(gCurrentHostCallback, dialog->GetDialogID(), fControlID, &text);
    return AttachDialog(dialog);
}

bool KVCheckButtonCtrl::IsChecked() const {
    int32_t dialog = 0;
    // Short-circuits: without a dialog ID the host is not asked and the answer is false.
    return HostDialogID(dialog) && ReadChecked(dialog, fControlID);
}

void KVCheckButtonCtrl::SetChecked(bool on) {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_SetBooleanItem(gCurrentHostCallback, dialog, fControlID, on);
}

int32_t KVCheckButtonCtrl::GetThreeState() const {
    int32_t dialog = 0, state = 0;
    if (HostDialogID(dialog) && gSDK) gSDK->GetThreeStateCheckBoxState(dialog, fControlID, &state);
    return state;
}

void KVCheckButtonCtrl::SetThreeState(int32_t state) {
    int32_t dialog = 0;
    // Needs both a host dialog ID and gSDK; otherwise nothing is sent.
    if (HostDialogID(dialog) && gSDK) gSDK->SetThreeStateCheckBoxState(dialog, fControlID, state);
}

bool KVRadioButtonCtrl::CreateControl(KVDialog* dialog, const TXString& text) {
    if (dialog) HX_CreateRadioButton(gCurrentHostCallback, dialog->GetDialogID(), fControlID, &text);
    return AttachDialog(dialog);
}

// Reads through the same host boolean call as the check box.
bool KVRadioButtonCtrl::IsChecked() const {
    int32_t dialog = 0;
    return HostDialogID(dialog) && ReadChecked(dialog, fControlID);
}

void KVRadioButtonCtrl::SetChecked(bool on) {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_SetBooleanItem(gCurrentHostCallback, dialog, fControlID, on);
}

}  // namespace KVFC::KVUI
