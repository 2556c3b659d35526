/*
 * Shows a layout's control-ID constants in two prepared forms, both converted to host line breaks
 * once in the constructor. The radio buttons set which form is chosen, and ShowChosenForm copies
 * that form into fShownText and exchanges it back into the field. An edit in the field also
 * triggers ShowChosenForm, which is how typed changes get undone.
 */
#include "tools/dialog_builder/ui/CCPPCtrlConstantsDlg.h"

#include "foundation/ui/KVEditTextCtrl.h"
#include "sdk/TXStringBuilder.h"

namespace RavidiDorodur::Library::UI {

namespace {

// Line feeds become the host field's line breaks.
TXString WithHostLineBreaks(const TXString& text) {
    // For example, "a\nb" becomes "a\r\nb": each line feed gets a carriage return put before it.
    TXStringBuilder out;
    const char* chars = text.GetCharPtr();
    for (size_t i = 0; i < text.GetLength(); ++i) {
        if (chars[i] == '\n') out.Add('\r');
        out.Add(chars[i]);
    }
    return out.Make();
}

}  // namespace

CCPPCtrlConstantsDlg::CCPPCtrlConstantsDlg(const TXString& defineText, const TXString& enumText)
    : fDefineText(WithHostLineBreaks(defineText)), fEnumText(WithHostLineBreaks(enumText)) {
    fShownText = fDefineText;
}

CCPPCtrlConstantsDlg::~CCPPCtrlConstantsDlg() = default;

bool CCPPCtrlConstantsDlg::CreateDialogLayout() { return CreateDialogLayoutFromRsrc(kLayoutID); }

void CCPPCtrlConstantsDlg::OnDDXInitialize() {
    AddDDX_RadioButton(kDefineRadio, &fDefineSelected);
    AddDDX_RadioButton(kEnumRadio, &fEnumSelected);
    AddDDX_EditText(kTextField, &fShownText, true);
}

// Selecting the whole text at open lets it be copied at once.
void CCPPCtrlConstantsDlg::OnSetUpEvent() {
    KVDialog::OnSetUpEvent();
    GetEditTextCtrlByID(kTextField)->SelectEditText();
}

void CCPPCtrlConstantsDlg::ShowChosenForm(bool selectText) {
    fShownText = fDefineSelected ? fDefineText : fEnumText;
    // Pushes the reset fShownText back into the field.
    ExchangeDDX(true);
    if (selectText) GetEditTextCtrlByID(kTextField)->SelectEditText();
}

void CCPPCtrlConstantsDlg::DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs&) {
    switch (controlID) {
        // Both radio flags are set here, so exactly one form is chosen at any time.
        case kDefineRadio:
            fDefineSelected = true;
            fEnumSelected = false;
            ShowChosenForm(true);
            break;
        case kEnumRadio:
            fDefineSelected = false;
            fEnumSelected = true;
            ShowChosenForm(true);
            break;
        // An edit in the field puts the chosen form back and leaves the caret where it is.
        case kTextField:
            ShowChosenForm(false);
            break;
        default:
            break;
    }
}

}  // namespace RavidiDorodur::Library::UI
