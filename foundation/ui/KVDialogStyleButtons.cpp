// The dialog's plug-in style buttons: one button beside each control bound to a plug-in object
// parameter, showing whether the value comes from the style (1) or the instance (0), and group
// buttons that show and set a whole group. In style mode the buttons toggle and the states are
// stored into the style support; in instance mode they only show, and govern their controls.
#include "foundation/tools/KVStyleSupport.h"
#include "foundation/ui/KVDialog.h"
#include "foundation/ui/KVStyleButtonCtrl.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"
#include "sdk/TXResStr.h"

namespace KVFC::KVUI {

// Must run before AddStyleButton and AddStyleGroupButton, because those read fStyleSupport,
// fStyleMode and the help texts set here. The texts are loaded again on every call.
void KVDialog::SetPluginStyleContext(Tools::KVStyleSupport* support, bool styleMode) {
    fStyleSupport = support;
    fStyleMode = styleMode;
    LoadStyleButtonTexts();
}

void KVDialog::LoadStyleButtonTexts() {
    const char* path = "Korvane/Strings/PluginStyles.kvstrings";
    fStyleButtonHelp = TXPathResStr(path, "StyleButtonHelp", 2);
    fStyleButtonByStyle = TXPathResStr(path, "StyleButtonByStyle", 2);
    fStyleButtonByInstance = TXPathResStr(path, "StyleButtonByInstance", 2);
}

// A parameter the style support does not know yet is added with state 0, and the button shows 0.
// With no style support every button starts at 0. Control IDs of 0 or below are skipped, so unused
// slots can pass 0. Adding a button does not recompute its group button's state.
void KVDialog::AddStyleButton(int32_t buttonID, int32_t groupID, const TXString& paramName, int32_t control1,
                              int32_t control2, int32_t control3) {
    KVStyleButtonCtrl* button = GetStyleButtonCtrlByID(buttonID);
    if (!button) return;
    int16_t state = 0;
    if (fStyleSupport && !fStyleSupport->GetParamStyleMode(paramName, state)) {
        fStyleSupport->AddStyleParam(paramName, 0);
        state = 0;
    }
    button->SetParamName(paramName);
    button->SetState(state);
    if (fStyleMode) button->SetHelpText(fStyleButtonHelp);
    else button->SetHelpText(state == 1 ? fStyleButtonByStyle : fStyleButtonByInstance);
    for (int32_t control : {control1, control2, control3})
        if (control > 0) button->AddControl(control);
    fStyleButtons.emplace(buttonID, KVStyleButtonRecord{buttonID, paramName, state, button, groupID});
}

// The group state is computed at once from the style buttons added so far. When the dialog has no
// such control, this returns null and registers nothing.
KVStyleGroupButtonCtrl* KVDialog::AddStyleGroupButton(int32_t buttonID, int32_t groupID, int32_t labelID) {
    KVStyleGroupButtonCtrl* button = GetStyleGroupButtonCtrlByID(buttonID);
    if (!button) return nullptr;
    button->SetGroupID(groupID);
    if (labelID > 0) button->SetLabelItem(labelID);
    fStyleGroupButtons.push_back(button);
    UpdateStyleGroupButton(groupID);
    return button;
}

// Unknown button IDs are ignored, so the button must already have been added through
// AddStyleButton.
void KVDialog::AddStyleButtonControl(int32_t buttonID, int32_t controlID) {
    auto found = fStyleButtons.find(buttonID);
    if (found != fStyleButtons.end() && found->second.button) found->second.button->AddControl(controlID);
}

// When the states are stored, extra names get the same state as the button's own parameter.
void KVDialog::AddStyleButtonParamName(int32_t buttonID, const TXString& paramName) {
    auto found = fStyleButtons.find(buttonID);
    if (found != fStyleButtons.end() && found->second.button) found->second.button->AddExtraName(paramName);
}

// Writes only in style mode. Each record's state goes under its parameter name and under every
// non-empty extra name of its button.
void KVDialog::StoreStyleButtonStates() {
    if (!fStyleMode || !fStyleSupport) return;
    for (const auto& [id, record] : fStyleButtons) {
        fStyleSupport->SetParamStyleMode(record.paramName, record.state);
        if (!record.button) continue;
        for (int32_t i = 0; i < record.button->GetNumExtraNames(); ++i) {
            const TXString name = record.button->GetExtraName(i);
            if (name.GetLength() != 0) fStyleSupport->SetParamStyleMode(name, record.state);
        }
    }
}

// In instance mode every button is disabled, since the buttons only show states there.
// UpdateControls then runs only for a button whose first control is active.
void KVDialog::RefreshStyleButtonStates() {
    if (fStyleMode) return;
    for (const auto& [id, record] : fStyleButtons) {
        if (!record.button) continue;
        record.button->Enable(false);
        if (!fStyleSupport || !gSDK) continue;
        const int32_t first = record.button->GetFirstControlID();
        if (first > 0 && gSDK->IsItemActive(GetDialogID(), first)) record.button->UpdateControls();
    }
}

// Toggles 1 to 0 and anything else to 1, then recomputes the group button so it follows the
// member's change. Clicks are ignored in instance mode and on buttons without a parameter name.
void KVDialog::OnStyleButtonClicked(int32_t buttonID) {
    if (!fStyleMode) return;
    auto found = fStyleButtons.find(buttonID);
    if (found == fStyleButtons.end() || found->second.paramName.GetLength() == 0) return;
    KVStyleButtonRecord& record = found->second;
    record.state = record.state == 1 ? 0 : 1;
    if (record.button) record.button->SetState(record.state);
    UpdateStyleGroupButton(record.groupID);
}

// Unlike single buttons, this runs in either mode. A group showing 1 turns every member to 0; one
// showing 0 or 2 turns every member to 1. Only the first group button with the clicked control ID
// acts.
void KVDialog::OnStyleGroupButtonClicked(int32_t buttonID) {
    for (KVStyleGroupButtonCtrl* group : fStyleGroupButtons) {
        if (group->GetControlID() != buttonID) continue;
        const int16_t state = group->GetGroupState() == 1 ? 0 : 1;
        for (auto& [id, record] : fStyleButtons) {
            if (record.groupID != group->GetGroupID()) continue;
            record.state = state;
            if (record.button) record.button->SetState(state);
        }
        group->SetGroupState(state);
        return;
    }
}

// The state is 2 when the group mixes state 1 with other states, 1 when all members are 1, and 0
// when none is 1 or the group is empty. For example, states 1, 0, 1 give 2. The scan stops once
// both kinds have been seen.
void KVDialog::UpdateStyleGroupButton(int32_t groupID) {
    for (KVStyleGroupButtonCtrl* group : fStyleGroupButtons) {
        if (group->GetGroupID() != groupID) continue;
        bool byStyle = false, other = false;
        for (const auto& [id, record] : fStyleButtons) {
            if (record.groupID != groupID) continue;
            (record.state == 1 ? byStyle : other) = true;
            if (byStyle && other) break;
        }
        group->SetGroupState(static_cast<int16_t>(byStyle && other ? 2 : byStyle ? 1 : 0));
        return;
    }
}

}  // namespace KVFC::KVUI
