// CAlrtDlgsTestDlg: the alert tester. A plug-in writer types texts and options for the host's three
// alerts (critical, information, question) and shows each with its button; the dialog stays open
// and changes no data. The alerts go to the host's main interface directly, so every argument
// reaches the host as typed.
#pragma once

#include <cstdint>

#include "foundation/ui/KVDialog.h"
#include "sdk/TXString.h"

namespace RavidiDorodur::UI {

class CAlrtDlgsTestDlg : public KVFC::KVUI::KVDialog {
public:
    static constexpr short kLayoutID = 13020;
    static constexpr short kStrings = 13020;
    static constexpr int32_t kCriticalText = 7;
    static constexpr int32_t kCriticalAdvice = 9;
    static constexpr int32_t kShowCritical = 10;
    static constexpr int32_t kInformText = 13;
    static constexpr int32_t kInformAdvice = 15;
    static constexpr int32_t kInformMinor = 16;
    static constexpr int32_t kInformOptional = 17;
    static constexpr int32_t kInformThirdText = 18;
    static constexpr int32_t kShowInform = 19;
    static constexpr int32_t kQuestionText = 22;
    static constexpr int32_t kQuestionAdvice = 24;
    static constexpr int32_t kQuestionOptional = 25;
    static constexpr int32_t kQuestionThirdText = 26;
    static constexpr int32_t kOKText = 28;
    static constexpr int32_t kCancelText = 30;
    static constexpr int32_t kFirstCustomText = 32;
    static constexpr int32_t kSecondCustomText = 34;
    static constexpr int32_t kDefaultButton = 36;
    static constexpr int32_t kShowQuestion = 37;

    CAlrtDlgsTestDlg();
    ~CAlrtDlgsTestDlg() override;

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) override;

private:
    void ShowCritical();
    void ShowInform();
    void ShowQuestion();

    TXString fCriticalText, fCriticalAdvice;
    TXString fInformText, fInformAdvice;
    TXString fQuestionText, fQuestionAdvice;
    bool fInformMinor = false;
    bool fInformOptional = true;
    TXString fInformThirdText;
    bool fQuestionOptional = true;
    TXString fQuestionThirdText;
    TXString fOKText, fCancelText, fFirstCustomText, fSecondCustomText;
    int16_t fDefaultButton = 0;
};

}  // namespace RavidiDorodur::UI
