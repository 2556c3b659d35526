/*
 * Converts between a version text such as "1900" and the dialog's two fields, the major-menu index
 * and the minor number, and fills the major menu from the running host's major version. The
 * constructor parses the text, DDX moves both fields to and from the controls, and GetVersionText
 * rebuilds the text. The index is offset by one unless the empty item takes index 0.
 */
#include "tools/function_reference/ui/CVersionDlg.h"

#include "foundation/ui/KVPullDownMenuCtrl.h"
#include "sdk/HXTraversal.h"
#include "sdk/HostCallback.h"
#include "sdk/TXResStr.h"

namespace DVFR::UI {
namespace {

constexpr short kVersionStrings = 22005;

}  // namespace

CVersionDlg::CVersionDlg(const TXString& versionText, bool allowEmpty)
    : fMajorIndex(allowEmpty ? 0 : -1), fAllowEmpty(allowEmpty) {
    const size_t n = versionText.GetLength();
    if (n == 0) return;
    // The last character is the maintenance digit, the one before it the minor version.
    const TXString major = n == 1 ? versionText : versionText.Left(n - 2);
    const TXString minor = n == 1 ? TXString() : versionText.Mid(n - 2, 1);
    // Without the empty item, major 1 sits at index 0, so "1900" gives index 18; with it, the same
    // text gives index 19. The trailing maintenance digit is dropped.
    fMajorIndex = static_cast<int16_t>(major.ToInt() - (allowEmpty ? 0 : 1));
    fMinor = minor.ToInt();
}

CVersionDlg::~CVersionDlg() = default;

TXString CVersionDlg::GetVersionText() const {
    // The empty item names no version: "000" would read as a real (and very old) one.
    if (fAllowEmpty && fMajorIndex == 0) return TXString();
    TXString text;
    // This reverses the constructor's offset and always ends the text in 0. Index 18 with minor 3
    // and no empty item gives "1930".
    text.Format("%d%.1d0", fAllowEmpty ? fMajorIndex : fMajorIndex + 1, fMinor);
    return text;
}

bool CVersionDlg::CreateDialogLayout() { return CreateDialogLayoutFromRsrc(kLayoutID); }

void CVersionDlg::OnInitializeContent() {
    KVDialog::OnInitializeContent();
    KVFC::KVUI::KVPullDownMenuCtrl* menu = GetPullDownMenuCtrlByID(kMajorMenuID);
    if (!menu) return;
    if (fAllowEmpty) menu->AddItem("");
    void* first = nullptr;
    uint8_t hostMajor = 0, minor = 0, maintenance = 0;
    TXString hostText1, hostText2;
    HX_GetHostVersion(gCurrentHostCallback, &first, &hostMajor, &minor, &maintenance, &hostText1, &hostText2);
    // Items follow the empty item, if any, in major order, so an item's position matches the index
    // the constructor computes. Majors from 8 up show the major plus 1995, so major 8 shows 2003.
    for (int32_t i = 1; i <= hostMajor; ++i) {
        TXString name;
        if (i == 1) name = TXIndexedResStr(kVersionStrings, 15, 2);
        else if (i <= 7) name.Format("%s %d", TXIndexedResStr(kVersionStrings, 16, 2).GetCharPtr(), i);
        else if (i <= 13) name.Format("%s %d", TXIndexedResStr(kVersionStrings, 17, 2).GetCharPtr(), i + 1995);
        else name.Format("%s %d", TXIndexedResStr(kVersionStrings, 18, 2).GetCharPtr(), i + 1995);
        menu->AddItem(name);
    }
}

void CVersionDlg::OnDDXInitialize() {
    AddDDX_PulldownMenu(kMajorMenuID, &fMajorIndex);
    AddDDX_EditInteger(kMinorID, &fMinor);
}

void CVersionDlg::OnUpdateUI() {
    KVDialog::OnUpdateUI();
    // Only the minor is checked; a major index of -1 still allows OK.
    EnableDefaultButton(fMinor >= 0);
}

}  // namespace DVFR::UI
