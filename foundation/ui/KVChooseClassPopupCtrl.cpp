/*
 * Drives the host's class pull-down menu of a dialog. CreateControl builds it and attaches the
 * dialog; after that each call is one host request keyed by the owning dialog's host id and this
 * control's id. Without a dialog, or without gSDK for the gSDK calls, nothing reaches the host and
 * the fallback is returned: -1, 0 or an unchanged name. SelectClass checks the name against the
 * document and against the popup's own entries, then selects, adds and selects, or does nothing.
 */
#include "foundation/ui/KVChooseClassPopupCtrl.h"

#include "foundation/ui/KVDialog.h"
#include "korvane/ISDK.h"
#include "sdk/HXDialogs.h"
#include "sdk/KCOM.h"

namespace KVFC::KVUI {
namespace {

constexpr int16_t kClassDefinitionType = 94;

}  // namespace

bool KVChooseClassPopupCtrl::CreateControl(KVDialog* dialog, int16_t width) {
    // The dialog is attached even when no menu was made, so the result is always true.
    if (dialog && gSDK) gSDK->CreateClassPullDownMenu(dialog->GetDialogID(), fControlID, width);
    return AttachDialog(dialog);
}

int32_t KVChooseClassPopupCtrl::GetSelectedIndex() const {
    int32_t dialog = 0;
    int16_t index = -1;
    if (HostDialogID(dialog)) HX_GetSelectedChoiceIndex(gCurrentHostCallback, dialog, fControlID, &index);
    return index;
}

void KVChooseClassPopupCtrl::SelectIndex(int32_t index) {
    int32_t dialog = 0;
    if (HostDialogID(dialog) && gSDK) gSDK->SelectClassPopupItem(dialog, fControlID, static_cast<int16_t>(index), true);
}

void KVChooseClassPopupCtrl::GetSelectedClassName(TXString& name) const {
    int32_t dialog = 0;
    if (!HostDialogID(dialog) || !gSDK) return;
    int16_t choice = -1;
    gSDK->GetClassPopupChoice(dialog, fControlID, &choice);
    gSDK->GetClassPopupItemText(dialog, fControlID, choice, name);
}

void KVChooseClassPopupCtrl::AddEntry(const TXString& name) {
    int32_t dialog = 0;
    if (HostDialogID(dialog) && gSDK) gSDK->AddClassPopupItem(dialog, fControlID, name, TXString());
}

void KVChooseClassPopupCtrl::SelectClass(const TXString& name) {
    int32_t dialog = 0;
    if (!HostDialogID(dialog) || !gSDK) return;
    // The name is cut to 255 characters once, so the document lookup, the search and any added
    // entry all use the same text.
    const TXString cut = CountedText(name);
    QNObject* object = gSDK->GetObjectByName(cut);
    const bool isClass = object && gSDK->GetObjectType(object) == kClassDefinitionType;
    int16_t index = -1;
    gSDK->FindClassPopupItem(dialog, fControlID, cut, &index);
    // A document class is selected only if the popup already lists it. Any other name reported as
    // -1 is added and searched for again.
    if (isClass) {
        if (index < 0) return;
    } else if (index == -1) {
        AddEntry(cut);
        gSDK->FindClassPopupItem(dialog, fControlID, cut, &index);
        if (index < 0) return;
    } else if (index < 0) {
        return;
    }
    gSDK->SelectClassPopupItem(dialog, fControlID, index, true);
}

int32_t KVChooseClassPopupCtrl::SendRequest() {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK ? gSDK->SendClassPopupRequest(dialog, fControlID) : 0;
}

}  // namespace KVFC::KVUI
