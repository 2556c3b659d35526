/*
 * Image buttons that show whether settings apply by instance or by style. The single button maps
 * states 0 and 1 to an image, and UpdateControls enables its listed controls only while the state
 * is 0. The group button adds a mixed state, a help string for each state and an optional label
 * item that gets the same help. Both buttons create their host item through one shared helper.
 */
#include "foundation/ui/KVStyleButtonCtrl.h"

#include "foundation/ui/KVDialog.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"
#include "sdk/TXResStr.h"

namespace KVFC::KVUI {
namespace {

constexpr const char* kImageFolder = "KVMiscSmallImages/";
constexpr const char* kStylesStrings = "Korvane/Strings/PluginStyles.kvstrings";

bool CreateImageButton(KVControl& button, KVDialog* dialog, int64_t argument) {
    if (dialog && gSDK) gSDK->CreateImageButton(dialog->GetDialogID(), button.GetControlID(), argument);
    return button.AttachDialog(dialog);
}

}  // namespace

bool KVStyleButtonCtrl::CreateControl(KVDialog* dialog, int64_t argument) { return CreateImageButton(*this, dialog, argument); }

void KVStyleButtonCtrl::SetState(int32_t state) {
    fState = state;
    TXString path(kImageFolder);
    // A state other than 0 or 1 leaves the path as the bare folder, which is still sent to the
    // host, while fState keeps the value.
    if (state == 0) path = path + "ByInst.png";
    else if (state == 1) path = path + "ByStyle.png";
    SetImage(path);
}

void KVStyleButtonCtrl::SetImage(const TXString& path) {
    int32_t dialog = 0;
    if (HostDialogID(dialog) && gSDK) gSDK->SetButtonImage(dialog, fControlID, path);
}

void KVStyleButtonCtrl::UpdateControls() {
    int32_t dialog = 0;
    if (fControls.empty() || !HostDialogID(dialog) || !gSDK) return;
    for (int32_t id : fControls) gSDK->SetItemEnabled(dialog, id, fState == 0);
}

TXString KVStyleButtonCtrl::GetExtraName(int32_t index) const {
    // A negative or out-of-range index answers an empty string without touching the vector.
    return index >= 0 && static_cast<size_t>(index) < fExtraNames.size() ? fExtraNames[static_cast<size_t>(index)]
                                                                         : TXString();
}

bool KVStyleGroupButtonCtrl::CreateControl(KVDialog* dialog, int64_t argument) {
    return CreateImageButton(*this, dialog, argument);
}

void KVStyleGroupButtonCtrl::SetLabelItem(int32_t itemID) {
    // Ids of 0 or less are ignored, so any earlier label stays.
    if (itemID > 0) fLabelItem = itemID;
}

void KVStyleGroupButtonCtrl::SetGroupState(int16_t state) {
    fGroupState = state;
    static const struct {
        const char* image;
        const char* key;
    } kLooks[] = {{"ByInst.png", "StyleGroupAllByInstance"}, {"ByStyle.png", "StyleGroupAllByStyle"},
                  {"ByMixed.png", "StyleGroupMixed"}};
    TXString path(kImageFolder);
    TXString help;
    // States outside 0..2 send the bare folder path and an empty help text.
    if (state >= 0 && state <= 2) {
        path = path + kLooks[state].image;
        help = TXPathResStr(kStylesStrings, kLooks[state].key, 2);
    }
    int32_t dialog = 0;
    if (!HostDialogID(dialog) || !gSDK) return;
    gSDK->SetButtonImage(dialog, fControlID, path);
    // The help goes to the button through SetHelpText and, when a label item was set, to that item
    // as well.
    SetHelpText(help);
    if (fLabelItem > 0) gSDK->SetItemHelpText(dialog, fLabelItem, help);
}

}  // namespace KVFC::KVUI
