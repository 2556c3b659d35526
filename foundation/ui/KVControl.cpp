/*
 * Implements the item operations shared by all dialog control wrappers. Each method asks
 * HostDialogID for the owning dialog's host id and, only if there is one, makes a single host call
 * for that id and fControlID. When the dialog or gSDK is missing, boolean queries answer false and
 * the gSDK-based ones answer 0 or empty text. AttachDialog is the only place in this file that
 * sets fDialog, so every operation here does nothing until it has run.
 */
#include "foundation/ui/KVControl.h"

#include "foundation/ui/KVDialog.h"
#include "korvane/ISDK.h"
#include "sdk/HXDialogs.h"
#include "sdk/KCOM.h"
#include "sdk/TXResStr.h"

namespace KVFC::KVUI {

KVControl::KVControl(int32_t controlID) : fControlID(controlID) {}

KVControl::~KVControl() = default;

int32_t KVControl::GetControlID() const { return fControlID; }

bool KVControl::AttachDialog(KVDialog* dialog) {
    // Only stores the pointer: there is no host call, and a null dialog detaches the control.
    // Always returns true, which every CreateControl passes on.
    fDialog = dialog;
    return true;
}

TXString KVControl::CountedText(const TXString& text) {
    unsigned char counted[256];
    // CopyToPascalString fills a length byte plus at most 255 characters, so a 300-character text
    // comes back as its first 255.
    text.CopyToPascalString(counted);
    return TXString(reinterpret_cast<const char*>(counted + 1), counted[0]);
}

void KVControl::Enable(bool on) {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_EnableItem(gCurrentHostCallback, dialog, fControlID, on);
}

bool KVControl::IsEnabled() const {
    int32_t dialog = 0;
    return HostDialogID(dialog) && HX_IsItemEnabled(gCurrentHostCallback, dialog, fControlID) != 0;
}

void KVControl::Show(bool on) {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_ShowItem(gCurrentHostCallback, dialog, fControlID, on);
}

bool KVControl::IsVisible() const {
    int32_t dialog = 0;
    return HostDialogID(dialog) && HX_IsItemVisible(gCurrentHostCallback, dialog, fControlID) != 0;
}

void KVControl::SetItemState(bool on) {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_SetItemState(gCurrentHostCallback, dialog, fControlID, on);
}

void KVControl::SetText(const TXString& text) {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_SetItemText(gCurrentHostCallback, dialog, fControlID, &text);
}

void KVControl::SetText(short stringListID, short index) {
    // fDialog is checked before the resource string is loaded, so a detached control does not
    // fetch it at all.
    if (fDialog) SetText(TXIndexedResStr(stringListID, index, 2));
}

TXString KVControl::GetText() const {
    TXString text;
    int32_t dialog = 0;
    if (HostDialogID(dialog) && gSDK) gSDK->GetItemText(dialog, fControlID, text);
    return text;
}

void KVControl::SetHelpText(const TXString& text) {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_SetHelpText(gCurrentHostCallback, dialog, fControlID, &text);
}

void KVControl::SetHelpText(short stringListID, short index) {
    if (fDialog) SetHelpText(TXIndexedResStr(stringListID, index, 2));
}

void KVControl::SetEdgeBinding(bool left, bool right, bool top, bool bottom) {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_SetEdgeBinding(gCurrentHostCallback, dialog, fControlID, left, right, top, bottom);
}

bool KVControl::AlignControl(int16_t group, int16_t mode) {
    int32_t dialog = 0;
    return HostDialogID(dialog) && HX_AlignControl(gCurrentHostCallback, dialog, fControlID, group, mode) != 0;
}

bool KVControl::AlignControlB(int16_t group, int16_t mode) {
    int32_t dialog = 0;
    // Same shape as AlignControl, using selectors 595 and 596; a zero host answer becomes false.
    return HostDialogID(dialog) && HX_Selector595(gCurrentHostCallback, dialog, fControlID, group, mode) != 0;
}

bool KVControl::AlignControlC(int16_t group, int16_t mode) {
    int32_t dialog = 0;
    return HostDialogID(dialog) && HX_Selector596(gCurrentHostCallback, dialog, fControlID, group, mode) != 0;
}

int32_t KVControl::AlignControlD(int16_t group, int16_t mode) {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->AlignControlD(dialog, fControlID, group, mode) : 0;
}

int32_t KVControl::QueryItem() const {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->QueryItem(dialog, fControlID) : 0;
}

}  // namespace KVFC::KVUI
