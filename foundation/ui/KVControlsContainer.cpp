/*
 * Creates the group box controls, forwards their checked state, and lets a container name its
 * first inner control. The create calls use the dialog's GetControlID as the host dialog id and
 * always attach the dialog. The other calls need that attachment, and the state queries read false
 * without it.
 */
#include "foundation/ui/KVControlsContainer.h"

#include "foundation/ui/KVDialog.h"
#include "sdk/HXDialogs.h"

namespace KVFC::KVUI {
namespace {

bool IsCheckedItem(HostCallbackPtr cb, int32_t dialog, int32_t item) {
    // Stays 0, meaning unchecked, when the host writes nothing.
    uint8_t state = 0;
    HX_GetBooleanItem(cb, dialog, item, &state);
    return state != 0;
}

}  // namespace

void KVControlsContainer::SetFirstControl(KVControl* control) {
    int32_t dialog = 0;
    // A null control, or a container without a dialog, does nothing, so nothing is registered
    // either.
    if (!control || !HostDialogID(dialog)) return;
    HX_SetFirstGroupItem(gCurrentHostCallback, dialog, fControlID, control->GetControlID());
    fDialog->RegisterControl(control, false);
}

bool KVGroupBoxCtrl::CreateControl(KVDialog* dialog, const TXString& text, bool flag) {
    if (dialog) HX_CreateGroupBox(gCurrentHostCallback, dialog->GetControlID(), fControlID, &text, flag);
    return AttachDialog(dialog);
}

bool KVRadioGroupBoxCtrl::CreateControl(KVDialog* dialog, const TXString& text, bool flag) {
    // The radio and check group boxes pass the id as 16 bits, so an id such as 70000 reaches the
    // host as 4464.
    if (dialog)
        HX_CreateRadioButtonGroupBox(gCurrentHostCallback, dialog->GetControlID(), static_cast<int16_t>(fControlID),
                                     &text, flag);
    return AttachDialog(dialog);
}

bool KVRadioGroupBoxCtrl::IsChecked() const {
    int32_t dialog = 0;
    return HostDialogID(dialog) && IsCheckedItem(gCurrentHostCallback, dialog, fControlID);
}

void KVRadioGroupBoxCtrl::SetChecked(bool on) {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_SetBooleanItem(gCurrentHostCallback, dialog, fControlID, on);
}

bool KVCheckGroupBoxCtrl::CreateControl(KVDialog* dialog, const TXString& text, bool flag) {
    if (dialog)
        HX_CreateCheckBoxGroupBox(gCurrentHostCallback, dialog->GetControlID(), static_cast<int16_t>(fControlID),
                                  &text, flag);
    return AttachDialog(dialog);
}

bool KVCheckGroupBoxCtrl::IsChecked() const {
    int32_t dialog = 0;
    return HostDialogID(dialog) && IsCheckedItem(gCurrentHostCallback, dialog, fControlID);
}

void KVCheckGroupBoxCtrl::SetChecked(bool on) {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_SetBooleanItem(gCurrentHostCallback, dialog, fControlID, on);
}

}  // namespace KVFC::KVUI
