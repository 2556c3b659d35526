// CCPPCtrlConstantsDlg: shows a layout's C++ control-ID constants in one multi-line field, as
// #define lines or as an enum by two radio buttons, with the text selected for copying. The field
// cannot keep an edit: whatever is typed is replaced by the chosen form again.
#pragma once

#include <cstdint>

#include "foundation/ui/KVDialog.h"
#include "sdk/TXString.h"

namespace RavidiDorodur::Library::UI {

class CCPPCtrlConstantsDlg : public KVFC::KVUI::KVDialog {
public:
    static constexpr short kLayoutID = 13021;
    static constexpr int32_t kDefineRadio = 4;
    static constexpr int32_t kEnumRadio = 5;
    static constexpr int32_t kTextField = 6;

    // Both texts with every "\n" turned into "\r\n"; the define text is shown.
    CCPPCtrlConstantsDlg(const TXString& defineText, const TXString& enumText);
    ~CCPPCtrlConstantsDlg() override;

    const TXString& GetShownText() const { return fShownText; }

protected:
    bool CreateDialogLayout() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override {}
    void OnSetUpEvent() override;
    void DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) override;

private:
    void ShowChosenForm(bool selectText);

    bool fDefineSelected = true;
    bool fEnumSelected = false;
    TXString fShownText;
    TXString fDefineText;
    TXString fEnumText;
};

}  // namespace RavidiDorodur::Library::UI
