/*
 * Wrappers over host calls for single-line and multi-line text fields. Single-line texts pass
 * through CutTo255 before they reach the host. Multi-line texts are copied into a host memory
 * handle ending in a zero byte, and each method disposes of its own handle. Each call resolves the
 * host dialog ID first and does nothing when that fails.
 */
#include "foundation/ui/KVEditTextCtrl.h"

#include <cstring>

#include "foundation/ui/KVDialog.h"
#include "korvane/ISDK.h"
#include "sdk/HXDialogs.h"
#include "sdk/HXMemory.h"
#include "sdk/KCOM.h"

namespace KVFC::KVUI {

// CopyToPascalString writes a length byte followed by the bytes, and the result is rebuilt from
// those. A 300-byte text therefore comes back as its first 255 bytes.
TXString CutTo255(const TXString& text) {
    unsigned char pascal[256];
    text.CopyToPascalString(pascal);
    return TXString(reinterpret_cast<const char*>(pascal + 1), pascal[0]);
}

bool KVEditTextCtrl::CreateControl(KVDialog* dialog, const TXString& text, int16_t width, int16_t height) {
    if (dialog) HX_CreateEditText(gCurrentHostCallback, dialog->GetControlID(), fControlID, &text, width, height);
    return AttachDialog(dialog);
}

void KVEditTextCtrl::GetEditText(TXString& out) const {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_GetItemText(gCurrentHostCallback, dialog, fControlID, &out);
}

void KVEditTextCtrl::SetEditText(const TXString& text) {
    int32_t dialog = 0;
    if (!HostDialogID(dialog)) return;
    const TXString cut = CutTo255(text);
    HX_SetItemText(gCurrentHostCallback, dialog, fControlID, &cut);
}

void KVEditTextCtrl::GetMultilineEditText(TXString& out) const {
    int32_t dialog = 0;
    if (!HostDialogID(dialog)) return;
    HostCallbackPtr cb = gCurrentHostCallback;
    HXHandle handle = HX_GetMultilineText(cb, dialog, fControlID);
    if (!handle) return;
    uint64_t size = 0;
    HX_GetHandleSize(cb, handle, &size);
    // One byte is added so the text can end in a zero byte. If the resize fails, out stays as it
    // was, but the handle is still disposed.
    if (HX_SetHandleSize(cb, handle, size + 1)) {
        (*handle)[size] = '\0';
        out = TXString(*handle, size);
    }
    HX_DisposeHandle(cb, handle);
}

void KVEditTextCtrl::SetMultilineEditText(const TXString& text) {
    int32_t dialog = 0;
    if (!HostDialogID(dialog)) return;
    HostCallbackPtr cb = gCurrentHostCallback;
    const uint64_t length = text.GetLength();
    HXHandle handle = HX_NewHandle(cb, length + 1);
    if (!handle) return;
    HX_LockHandle(cb, handle);
    std::memcpy(*handle, text.GetCharPtr(), length);
    (*handle)[length] = '\0';
    HX_UnlockHandle(cb, handle);
    HX_SetMultilineText(cb, dialog, fControlID, handle);
    HX_DisposeHandle(cb, handle);
}

void KVEditTextCtrl::SelectEditText() {
    int32_t dialog = 0;
    if (HostDialogID(dialog)) HX_SelectEditText(gCurrentHostCallback, dialog, fControlID);
}

int32_t KVEditTextCtrl::QueryItem() const {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->QueryEditItem(dialog, fControlID) : 0;
}

}  // namespace KVFC::KVUI
