/*
 * Builds a text-based dialog with six push buttons, ids 3 to 8, stacked in one column. A click on
 * any of them stores its choice (0 to 5) and closes the dialog as OK. Button texts come from
 * string list 11103: entries 3 to 6 go to the first four buttons and the last two texts are fixed.
 * Entries 1 and 2 feed the dialog's own texts.
 */
#include "tools/function_reference/ui/CExportOptionsDlg.h"

#include "sdk/TXResStr.h"

namespace DVFR::UI {
namespace {

constexpr short kChoiceStrings = 11103;

}  // namespace

CExportOptionsDlg::CExportOptionsDlg() = default;

// The buttons are members: the registry holds them as not owned.
CExportOptionsDlg::~CExportOptionsDlg() = default;

bool CExportOptionsDlg::CreateDialogLayout() {
    // If the base layout cannot be made, no buttons are created.
    if (!CreateDialogLayoutFromTexts(TXIndexedResStr(kChoiceStrings, 1, 2), TXIndexedResStr(kChoiceStrings, 2, 2), "",
                                     true, false, false))
        return false;
    const TXString texts[kButtonCount] = {TXIndexedResStr(kChoiceStrings, 3, 2),
                                          TXIndexedResStr(kChoiceStrings, 4, 2),
                                          TXIndexedResStr(kChoiceStrings, 5, 2),
                                          TXIndexedResStr(kChoiceStrings, 6, 2),
                                          "Export a xml synonym file for Google Custom Search Engine",
                                          "Export WIKI Obsolete Function Table"};
    // If any button fails to create, the whole layout fails.
    for (int32_t i = 0; i < kButtonCount; ++i)
        if (!fButtons[i].CreateControl(this, texts[i])) return false;
    SetFirstControl(&fButtons[0]);
    // Each button goes under the one before it, so the column follows the array order and
    // therefore the choice order.
    for (int32_t i = 1; i < kButtonCount; ++i) SetBelowItem(&fButtons[i - 1], &fButtons[i], 0, 0);
    for (KVFC::KVUI::KVPushButtonCtrl& button : fButtons) button.AlignControl(1, 0);
    return true;
}

void CExportOptionsDlg::DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs&) {
    // Maps ids 3 to 8 onto choices 0 to 5; for example, id 7 gives 4, kChoiceSynonyms. Other ids,
    // such as OK and Cancel, are ignored here.
    if (controlID >= kFirstButtonID && controlID < kFirstButtonID + kButtonCount) Choose(controlID - kFirstButtonID);
}

void CExportOptionsDlg::Choose(int32_t choice) {
    // Set before closing so GetChoice holds it once RunLayoutDialog returns.
    fChoice = choice;
    CloseDialog(true);
}

}  // namespace DVFR::UI
