// CExportOptionsDlg: the small dialog in which the reference browser's documentation command asks
// which publisher to run. Six buttons, one per publisher, each ends the dialog at once as OK with
// its choice; OK alone leaves the choice at -1, which runs nothing.
#pragma once

#include <cstdint>

#include "foundation/ui/KVDialog.h"
#include "foundation/ui/KVPushButtonCtrl.h"

namespace DVFR::UI {

class CExportOptionsDlg : public KVFC::KVUI::KVDialog {
public:
    // The choices, in button order (control ids 3 to 8).
    enum EChoice : int32_t {
        kChoiceNone = -1,
        kChoiceHTML = 0,
        kChoiceWikiPages = 1,
        kChoiceWikiCategories = 2,
        kChoicePythonOut = 3,
        kChoiceSynonyms = 4,
        kChoiceWikiObsoleteTable = 5,
    };

    CExportOptionsDlg();
    ~CExportOptionsDlg() override;

    int32_t GetChoice() const { return fChoice; }

    // Each sets its choice and closes the dialog as OK.
    void ChooseHTML() { Choose(kChoiceHTML); }
    void ChooseWikiPages() { Choose(kChoiceWikiPages); }
    void ChooseWikiCategories() { Choose(kChoiceWikiCategories); }
    void ChoosePythonOut() { Choose(kChoicePythonOut); }
    void ChooseSynonyms() { Choose(kChoiceSynonyms); }
    void ChooseWikiObsoleteTable() { Choose(kChoiceWikiObsoleteTable); }

protected:
    bool CreateDialogLayout() override;
    void OnDDXInitialize() override {}
    void OnUpdateUI() override {}
    void OnSetUpEvent() override { KVDialog::OnSetUpEvent(); }
    void DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) override;

private:
    static constexpr int32_t kFirstButtonID = 3;
    static constexpr int32_t kButtonCount = 6;
    void Choose(int32_t choice);

    KVFC::KVUI::KVPushButtonCtrl fButtons[kButtonCount] = {KVFC::KVUI::KVPushButtonCtrl(3), KVFC::KVUI::KVPushButtonCtrl(4),
                                                           KVFC::KVUI::KVPushButtonCtrl(5), KVFC::KVUI::KVPushButtonCtrl(6),
                                                           KVFC::KVUI::KVPushButtonCtrl(7), KVFC::KVUI::KVPushButtonCtrl(8)};
    int32_t fChoice = kChoiceNone;
};

}  // namespace DVFR::UI
