/*
 * Implements the five attribute popups over the host dialog calls. Each CreateControl asks the
 * host to build the popup only when it is given a dialog, yet returns AttachDialog's result in
 * every case. Each getter and setter acts only when HostDialogID yields a host dialog ID, and the
 * getters preset their outputs first. Only the pattern popup converts colours, between RGB on this
 * side and host colour indexes.
 */
#include "foundation/ui/KVAttributePopups.h"

#include "foundation/ui/KVColorCtrls.h"
#include "foundation/ui/KVDialog.h"
#include "sdk/HXDialogs.h"

namespace KVFC::KVUI {

bool KVPatternPopupCtrl::CreateControl(KVDialog* dialog) {
    if (dialog) HX_CreatePatternPopup(gCurrentHostCallback, dialog->GetDialogID(), fControlID);
    return AttachDialog(dialog);
}

void KVPatternPopupCtrl::GetPattern(int16_t& pattern, Tools::CRGBColor& fore, Tools::CRGBColor& back) const {
    // The indexes start at 0, so without a host dialog both colours come from ColorOfHostIndex(0).
    int16_t foreIndex = 0, backIndex = 0;
    pattern = 0;
    int32_t dialog = 0;
    // The host writes the pattern and both colour indexes in one call.
    if (HostDialogID(dialog)) HX_GetPatternData(gCurrentHostCallback, dialog, fControlID, &pattern, &foreIndex, &backIndex);
    fore = ColorOfHostIndex(foreIndex);
    back = ColorOfHostIndex(backIndex);
}

void KVPatternPopupCtrl::SetPattern(int16_t pattern, const Tools::CRGBColor& fore, const Tools::CRGBColor& back) {
    int32_t dialog = 0;
    if (!HostDialogID(dialog)) return;
    // Colours are turned into host indexes only once a host dialog is known.
    const int16_t foreIndex = HostColorIndex(fore), backIndex = HostColorIndex(back);
    HX_SetPatternData(gCurrentHostCallback, dialog, fControlID, pattern, foreIndex, backIndex);
}

bool KVLineAttributePopupCtrl::CreateControl(KVDialog* dialog) {
    if (dialog) HX_CreateLineAttributePopup(gCurrentHostCallback, dialog->GetDialogID(), fControlID);
    return AttachDialog(dialog);
}

void KVLineAttributePopupCtrl::GetLineAttributes(int16_t& style, int16_t& weight) const {
    // Preset before the dialog check, so a missing dialog returns style 0 and weight 0.
    style = 0;
    weight = 0;
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_GetLineAttributeData(gCurrentHostCallback, dialog, fControlID, &style, &weight);
}

void KVLineAttributePopupCtrl::SetLineAttributes(int16_t style, int16_t weight) {
    int32_t dialog = 0;
    // A missing dialog makes the setter do nothing.
    if (HostDialogID(dialog)) HX_SetLineAttributeData(gCurrentHostCallback, dialog, fControlID, style, weight);
}

bool KVLineStylePopupCtrl::CreateControl(KVDialog* dialog) {
    if (dialog) HX_CreateLineStylePopup(gCurrentHostCallback, dialog->GetDialogID(), fControlID);
    return AttachDialog(dialog);
}

int16_t KVLineStylePopupCtrl::GetLineStyle() const {
    int16_t style = 0;
    int32_t dialog = 0;
    // The style stays 0 unless the host writes it.
    if (HostDialogID(dialog)) HX_GetLineStyleChoice(gCurrentHostCallback, dialog, fControlID, &style);
    return style;
}

void KVLineStylePopupCtrl::SetLineStyle(int16_t style) {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_SetLineStyleChoice(gCurrentHostCallback, dialog, fControlID, style);
}

bool KVLineWeightPopupCtrl::CreateControl(KVDialog* dialog) {
    if (dialog) HX_CreateLineWeightPopup(gCurrentHostCallback, dialog->GetDialogID(), fControlID);
    return AttachDialog(dialog);
}

int16_t KVLineWeightPopupCtrl::GetLineWeight() const {
    int16_t weight = 0;
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_GetLineWeightChoice(gCurrentHostCallback, dialog, fControlID, &weight);
    return weight;
}

void KVLineWeightPopupCtrl::SetLineWeight(int16_t weight) {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_SetLineWeightChoice(gCurrentHostCallback, dialog, fControlID, weight);
}

bool KVMarkerPopupCtrl::CreateControl(KVDialog* dialog) {
    const TXString empty;
    // The marker popup is made through the generic control creation, with kind 8 and an empty
    // text.
    if (dialog) HX_CreateControl(gCurrentHostCallback, dialog->GetDialogID(), fControlID, 8, &empty, 0);
    return AttachDialog(dialog);
}

void KVMarkerPopupCtrl::GetMarker(SMarkerPopupValue& value) const {
    // Reset to the default-constructed value first, so every field is zero when no host dialog
    // exists.
    value = SMarkerPopupValue{};
    int32_t dialog = 0;
    if (HostDialogID(dialog))
        HX_GetMarkerChoice(gCurrentHostCallback, dialog, fControlID, &value.style, &value.flag, &value.firstValue,
                           &value.secondValue, &value.secondFlag, &value.thirdValue);
}

void KVMarkerPopupCtrl::SetMarker(const SMarkerPopupValue& value) {
    int32_t dialog = 0;
    if (HostDialogID(dialog))
        HX_SetMarkerChoice(gCurrentHostCallback, dialog, fControlID, value.style, value.flag, value.firstValue,
                           value.secondValue, value.secondFlag, value.thirdValue);
}

}  // namespace KVFC::KVUI
