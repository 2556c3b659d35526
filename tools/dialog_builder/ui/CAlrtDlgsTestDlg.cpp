/*
 * Tests the host's three alert kinds from typed input. The edit fields, check boxes and the
 * default-button menu are bound to members through DDX, and each Show button reads those members
 * and passes them to gSDK. Whether an alert gets its optional texts depends only on its optional
 * flag, and OnUpdateUI enables each third-text field only while that flag is on.
 */
#include "tools/dialog_builder/ui/CAlrtDlgsTestDlg.h"

#include "foundation/ui/KVPullDownMenuCtrl.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"
#include "tools/dialog_builder/ui/BuilderDialogs.h"

namespace RavidiDorodur::UI {

namespace {
// The two optional texts an alert gets when its optional-texts flag is on.
const char kFirstOptional[] = "XXX";
const char kSecondOptional[] = "YYY";
}  // namespace

// These starting texts are what the alerts show before anything is typed.
CAlrtDlgsTestDlg::CAlrtDlgsTestDlg()
    : fCriticalText("Critical Text"),
      fCriticalAdvice("<advice>"),
      fInformText("Information Text"),
      fInformAdvice("<advice>"),
      fQuestionText("Quesiton Text"),
      fQuestionAdvice("<advice>"),
      fOKText("OK"),
      fCancelText("Cancel") {}

CAlrtDlgsTestDlg::~CAlrtDlgsTestDlg() = default;

bool CAlrtDlgsTestDlg::CreateDialogLayout() { return CreateDialogLayoutFromRsrc(kLayoutID); }

void CAlrtDlgsTestDlg::OnInitializeContent() {
    KVDialog::OnInitializeContent();
    KVFC::KVUI::KVPullDownMenuCtrl* defaults = GetPullDownMenuCtrlByID(kDefaultButton);
    // The default-button menu gets strings 75 to 78, four entries. The chosen index is what
    // AlertQuestion receives as fDefaultButton.
    for (short index = 75; index <= 78; ++index) defaults->AddItem(BuilderString(kStrings, index));
}

// Each field is bound to its member, so after an exchange the Show methods read the typed values.
void CAlrtDlgsTestDlg::OnDDXInitialize() {
    AddDDX_EditText(kCriticalText, &fCriticalText, true);
    AddDDX_EditText(kCriticalAdvice, &fCriticalAdvice, true);
    AddDDX_EditText(kInformText, &fInformText, true);
    AddDDX_EditText(kInformAdvice, &fInformAdvice, true);
    AddDDX_CheckButton(kInformMinor, &fInformMinor);
    AddDDX_CheckButton(kInformOptional, &fInformOptional);
    AddDDX_EditText(kInformThirdText, &fInformThirdText, false);
    AddDDX_EditText(kQuestionText, &fQuestionText, true);
    AddDDX_EditText(kQuestionAdvice, &fQuestionAdvice, true);
    AddDDX_CheckButton(kQuestionOptional, &fQuestionOptional);
    AddDDX_EditText(kQuestionThirdText, &fQuestionThirdText, false);
    AddDDX_EditText(kOKText, &fOKText, false);
    AddDDX_EditText(kCancelText, &fCancelText, false);
    AddDDX_EditText(kFirstCustomText, &fFirstCustomText, false);
    AddDDX_EditText(kSecondCustomText, &fSecondCustomText, false);
    AddDDX_PulldownMenu(kDefaultButton, &fDefaultButton);
}

// A third text can be typed only while its optional flag is on.
void CAlrtDlgsTestDlg::OnUpdateUI() {
    KVDialog::OnUpdateUI();
    EnableControl(kInformThirdText, fInformOptional);
    EnableControl(kQuestionThirdText, fQuestionOptional);
}

// Only the three Show buttons act; every other control event is left to DDX.
void CAlrtDlgsTestDlg::DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs&) {
    switch (controlID) {
        case kShowCritical: ShowCritical(); break;
        case kShowInform: ShowInform(); break;
        case kShowQuestion: ShowQuestion(); break;
        default: break;
    }
}

void CAlrtDlgsTestDlg::ShowCritical() {
    // With no gSDK, nothing is shown and nothing is reported.
    if (gSDK) gSDK->AlertCritical(fCriticalText, fCriticalAdvice);
}

// With its flag off an alert gets three empty optional texts, whatever the third field holds.
void CAlrtDlgsTestDlg::ShowInform() {
    const TXString first(fInformOptional ? kFirstOptional : ""), second(fInformOptional ? kSecondOptional : "");
    const TXString third = fInformOptional ? fInformThirdText : TXString();
    if (gSDK) gSDK->AlertInform(fInformText, fInformAdvice, fInformMinor, first, second, third);
}

// The two custom texts are passed whatever the optional flag says; only the three optional texts
// depend on it.
void CAlrtDlgsTestDlg::ShowQuestion() {
    const TXString first(fQuestionOptional ? kFirstOptional : ""), second(fQuestionOptional ? kSecondOptional : "");
    const TXString third = fQuestionOptional ? fQuestionThirdText : TXString();
    if (gSDK)
        gSDK->AlertQuestion(fQuestionText, fQuestionAdvice, fDefaultButton, fOKText, fCancelText, fFirstCustomText,
                            fSecondCustomText, first, second, third);
}

}  // namespace RavidiDorodur::UI
