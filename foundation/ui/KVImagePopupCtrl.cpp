/*
 * Wraps the host SDK's image popup calls. Every method resolves the host dialog ID and needs gSDK;
 * without either it answers -1 for an index, 0 for a count or answer, false, or empty text.
 * Indexes leave the module with 1 added and come back through ModuleIndex, so a host answer of 3
 * becomes index 2 and 0 becomes -1.
 */
#include "foundation/ui/KVImagePopupCtrl.h"

#include "foundation/tools/KVResourceList.h"
#include "foundation/ui/KVDialog.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"

namespace KVFC::KVUI {
namespace {

// A 1-based host position as a 0-based index, -1 when not positive.
int32_t ModuleIndex(int32_t position) { return position > 0 ? position - 1 : -1; }

}  // namespace

// Returns false without attaching the dialog.
bool KVImagePopupCtrl::CreateControl(KVDialog*) { return false; }

// Index 0 goes to the host as position 1, and the host's answer comes back as a 0-based index.
int32_t KVImagePopupCtrl::InsertResource(Tools::KVResourceList& list, int32_t index) {
    int32_t dialog = 0;
    if (!HostDialogID(dialog) || !gSDK) return -1;
    return ModuleIndex(gSDK->InsertImagePopupResource(dialog, fControlID, list.GetListID(), index + 1));
}

// Inserts positions 1 through GetCount in order. Unlike InsertResource, the answer is not
// converted, and an empty list answers 0, just like a missing dialog.
int32_t KVImagePopupCtrl::InsertResourceList(Tools::KVResourceList& list) {
    int32_t dialog = 0;
    if (!HostDialogID(dialog) || !gSDK) return 0;
    int32_t answer = 0;
    const int32_t count = list.GetCount();
    for (int32_t index = 0; index < count; ++index)
        answer = gSDK->InsertImagePopupResource(dialog, fControlID, list.GetListID(), index + 1);
    return answer;
}

int32_t KVImagePopupCtrl::InsertItem(int32_t value) {
    int32_t dialog = 0;
    // Item and selection queries convert the host's 1-based answer; GetItemCount returns the
    // host's count as it is.
    return HostDialogID(dialog) && gSDK ? ModuleIndex(gSDK->InsertImagePopupItem(dialog, fControlID, value)) : -1;
}

int32_t KVImagePopupCtrl::FindItem(int32_t value) const {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? ModuleIndex(gSDK->FindImagePopupItem(dialog, fControlID, value)) : -1;
}

int32_t KVImagePopupCtrl::GetSelectedIndex() const {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? ModuleIndex(gSDK->GetImagePopupSelection(dialog, fControlID)) : -1;
}

int32_t KVImagePopupCtrl::GetItemCount() const {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->GetImagePopupCount(dialog, fControlID) : 0;
}

// The index goes out 1-based and cut to 16 bits, as it does in ApplyIndexB and ApplyIndexC.
bool KVImagePopupCtrl::ApplyIndexA(int32_t index) {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK && gSDK->ApplyImagePopupIndexA(dialog, fControlID, static_cast<int16_t>(index + 1));
}

int32_t KVImagePopupCtrl::ApplyIndexB(int32_t index) {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->ApplyImagePopupIndexB(dialog, fControlID, static_cast<int16_t>(index + 1)) : 0;
}

bool KVImagePopupCtrl::ApplyIndexC(int32_t index) {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK && gSDK->ApplyImagePopupIndexC(dialog, fControlID, static_cast<int16_t>(index + 1));
}

int32_t KVImagePopupCtrl::ApplyValue(int32_t value) {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->ApplyImagePopupValue(dialog, fControlID, value) : 0;
}

int32_t KVImagePopupCtrl::ApplyValues(int64_t first, int64_t second, int64_t third) {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->ApplyImagePopupValues(dialog, fControlID, first, second, third) : 0;
}

int32_t KVImagePopupCtrl::SendRequestA() {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->SendImagePopupRequestA(dialog, fControlID) : 0;
}

int32_t KVImagePopupCtrl::SendRequestB() {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->SendImagePopupRequestB(dialog, fControlID) : 0;
}

bool KVImagePopupCtrl::TestFlag() const {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK && gSDK->TestImagePopupFlag(dialog, fControlID);
}

int32_t KVImagePopupCtrl::SetDataValue(int64_t value) {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->SetControlDataValue(dialog, fControlID, value) : 0;
}

TXString KVImagePopupCtrl::GetDataText() const {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->GetControlDataText(dialog, fControlID, 0) : TXString();
}

void KVImagePopupCtrl::SetDataText(const TXString& text) {
    int32_t dialog = 0;
    if (!HostDialogID(dialog) || !gSDK) return;
    gSDK->SetControlDataText(dialog, fControlID, text.GetLength() ? text : GetDataText());
}

}  // namespace KVFC::KVUI
