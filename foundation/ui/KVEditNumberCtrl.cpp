/*
 * Thin wrappers over host dialog calls for integer and real edit fields. CreateControl asks the
 * host for the field only when a dialog is given, then attaches the control either way and returns
 * AttachDialog's answer. Every later call first resolves the host dialog ID through HostDialogID,
 * and does nothing or answers false when that fails. The one-argument getters wrap the bool
 * getters and return their preset 0 when those fail.
 */
#include "foundation/ui/KVEditNumberCtrl.h"

#include "foundation/ui/KVDialog.h"
#include "sdk/HXDialogs.h"

namespace KVFC::KVUI {

bool KVEditIntegerCtrl::CreateControl(KVDialog* dialog, int32_t value, int16_t width) {
    if (dialog) HX_CreateEditInteger(gCurrentHostCallback, dialog->GetDialogID(), fControlID, value, width);
    return AttachDialog(dialog);
}

int32_t KVEditIntegerCtrl::GetValue() const {
    int32_t value = 0;
    GetValue(value);
    return value;
}

bool KVEditIntegerCtrl::GetValue(int32_t& value) const {
    int32_t dialog = 0;
    // Short-circuits: the host is not asked when no dialog ID resolves, and a zero host answer
    // counts as failure.
    return HostDialogID(dialog) && HX_GetEditInteger(gCurrentHostCallback, dialog, fControlID, &value) != 0;
}

void KVEditIntegerCtrl::SetValue(int32_t value) {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_SetEditInteger(gCurrentHostCallback, dialog, fControlID, value);
}

void KVEditIntegerCtrl::SelectText() {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_SelectEditText(gCurrentHostCallback, dialog, fControlID);
}

bool KVEditRealCtrl::CreateControl(KVDialog* dialog, double value, int16_t width, int16_t kind) {
    if (dialog) HX_CreateEditReal(gCurrentHostCallback, dialog->GetDialogID(), fControlID, kind, value, width);
    return AttachDialog(dialog);
}

double KVEditRealCtrl::GetValue(int16_t kind) const {
    double value = 0.0;
    GetValue(kind, value);
    return value;
}

bool KVEditRealCtrl::GetValue(int16_t kind, double& value) const {
    int32_t dialog = 0;
    return HostDialogID(dialog) && HX_GetEditReal(gCurrentHostCallback, dialog, fControlID, kind, &value) != 0;
}

void KVEditRealCtrl::SetValue(double value, int16_t kind) {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_SetEditReal(gCurrentHostCallback, dialog, fControlID, kind, value);
}

void KVEditRealCtrl::SelectText() {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_SelectEditText(gCurrentHostCallback, dialog, fControlID);
}

}  // namespace KVFC::KVUI
