/*
 * Wraps the host's colour button and colour popups. The button exchanges RGB colours directly. The
 * popups hold a host colour index: KVColorPopupCtrl converts it through HostColorIndex and
 * ColorOfHostIndex, while KVColorPopupCustomCtrl passes it on unchanged. Each call needs an
 * attached dialog; without one, the getters return their starting value.
 */
#include "foundation/ui/KVColorCtrls.h"

#include "foundation/ui/KVDialog.h"
#include "sdk/HXColorsClassesLayers.h"
#include "sdk/HXDialogs.h"

namespace KVFC::KVUI {
namespace {

// The 16-bit pattern of -1, passed as the width when the caller gives none.
constexpr int16_t kDefaultPopupWidth = static_cast<int16_t>(0xFFFF);

}  // namespace

int16_t HostColorIndex(const Tools::CRGBColor& color) {
    const RGBColor rgb = color.GetRGBColor();
    // Stays 0 when the host writes nothing back.
    int16_t index = 0;
    HX_RGBToColorIndex(gCurrentHostCallback, &rgb, &index);
    return index;
}

Tools::CRGBColor ColorOfHostIndex(int16_t index) {
    // Starts black, so a result the host never writes converts to black.
    RGBColor rgb{0, 0, 0};
    HX_ColorIndexToRGB(gCurrentHostCallback, index, &rgb);
    return Tools::CRGBColor(rgb);
}

bool KVColorButtonCtrl::CreateControl(KVDialog* dialog) {
    const TXString empty;
    // Kind 2 with an empty label. AttachDialog is reached even for a null dialog and always
    // returns true.
    if (dialog) HX_CreateControl(gCurrentHostCallback, dialog->GetDialogID(), fControlID, 2, &empty, 0);
    return AttachDialog(dialog);
}

RGBColor KVColorButtonCtrl::GetColor() const {
    RGBColor color{0, 0, 0};
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_GetColorButton(gCurrentHostCallback, dialog, fControlID, &color);
    return color;
}

void KVColorButtonCtrl::SetColor(const RGBColor& color) {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_SetColorButton(gCurrentHostCallback, dialog, fControlID, &color);
}

bool KVColorPopupCtrl::CreateControl(KVDialog* dialog) { return CreateControl(dialog, kDefaultPopupWidth); }

bool KVColorPopupCtrl::CreateControl(KVDialog* dialog, int16_t width) {
    if (dialog) HX_CreateColorPopup(gCurrentHostCallback, dialog->GetDialogID(), fControlID, width);
    return AttachDialog(dialog);
}

void KVColorPopupCtrl::GetColor(Tools::CRGBColor& color) const {
    int32_t dialog = 0;
    int16_t index = 0;
    // Reset before the dialog check, so a control without a dialog hands back a
    // default-constructed colour, not the caller's old value.
    color = Tools::CRGBColor();
    if (!HostDialogID(dialog)) return;
    HX_GetColorChoice(gCurrentHostCallback, dialog, fControlID, &index);
    color = ColorOfHostIndex(index);
}

void KVColorPopupCtrl::SetColor(const Tools::CRGBColor& color) {
    int32_t dialog = 0;
    if (!HostDialogID(dialog)) return;
    // Two host calls: the RGB colour is turned into an index first, then that index is set.
    const int16_t index = HostColorIndex(color);
    HX_SetColorChoice(gCurrentHostCallback, dialog, fControlID, index);
}

bool KVColorPopupCustomCtrl::CreateControl(KVDialog* dialog) {
    if (dialog) HX_CreateColorPopup(gCurrentHostCallback, dialog->GetDialogID(), fControlID, kDefaultPopupWidth);
    return AttachDialog(dialog);
}

int16_t KVColorPopupCustomCtrl::GetColorIndex() const {
    int32_t dialog = 0;
    int16_t index = 0;
    if (HostDialogID(dialog)) HX_GetColorChoice(gCurrentHostCallback, dialog, fControlID, &index);
    return index;
}

void KVColorPopupCustomCtrl::SetColorIndex(int16_t index) {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_SetColorChoice(gCurrentHostCallback, dialog, fControlID, index);
}

}  // namespace KVFC::KVUI
