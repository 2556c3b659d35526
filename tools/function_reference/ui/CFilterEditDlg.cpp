/*
 * The constructor copies the filter's criteria into members. Version bounds become decimal text,
 * and months are shifted from the filter's 0-based form to the 1-based numbers shown. DDX binds
 * these members to the controls, and OnUpdateUI enables each group's fields only while its check
 * box is on. A click on a version field runs the version dialog for that bound. After OK, ApplyTo
 * converts everything back, forcing each upper version bound to be at least its lower one.
 */
#include "tools/function_reference/ui/CFilterEditDlg.h"

#include <algorithm>

#include "tools/function_reference/data/CFunctionFilter.h"
#include "tools/function_reference/data/SChangeDate.h"
#include "tools/function_reference/ui/CVersionDlg.h"

namespace DVFR::UI {
namespace {

// For example, 1200 gives "1200".
TXString DecimalText(int32_t value) {
    TXString text;
    text.Format("%d", value);
    return text;
}

// SetNow first, so every part other than year, month and day keeps the current time. The shown
// month is turned back to 0-based; for example, 3 is stored as 2.
Data::SChangeDate DayOfToday(int32_t year, int32_t month, int32_t day) {
    Data::SChangeDate date;
    date.SetNow();
    date.year = year;
    date.month = month - 1;
    date.day = day;
    return date;
}

}  // namespace

CFilterEditDlg::CFilterEditDlg(const Data::CFunctionFilter& filter) {
    int32_t min = 0, max = 0;
    fVersionOn = filter.GetVersionOn();
    filter.GetVersionRange(min, max);
    fVersionFrom = DecimalText(min);
    fVersionTo = DecimalText(max);
    fOldVersionOn = filter.GetOldVersionOn();
    filter.GetOldVersionRange(min, max);
    fOldVersionFrom = DecimalText(min);
    fOldVersionTo = DecimalText(max);
    fNamesOn = filter.GetNameOn();
    fNames = filter.GetNamePattern();
    fIDOn = filter.GetIDOn();
    fIDValue = filter.GetID();
    fSinceOn = filter.GetDateFromOn();
    fSinceYear = filter.GetDateFrom().year;
    // The stored month is 0-based and the shown one 1-based: a stored 0 shows as 1.
    fSinceMonth = filter.GetDateFrom().month + 1;
    fSinceDay = filter.GetDateFrom().day;
    fUntilOn = filter.GetDateToOn();
    fUntilYear = filter.GetDateTo().year;
    fUntilMonth = filter.GetDateTo().month + 1;
    fUntilDay = filter.GetDateTo().day;
}

CFilterEditDlg::~CFilterEditDlg() = default;

bool CFilterEditDlg::CreateDialogLayout() { return CreateDialogLayoutFromRsrc(kLayoutID); }

void CFilterEditDlg::OnDDXInitialize() {
    AddDDX_CheckButton(4, &fVersionOn);
    AddDDX_EditText(6, &fVersionFrom, false);
    AddDDX_EditText(8, &fVersionTo, false);
    AddDDX_CheckButton(9, &fOldVersionOn);
    AddDDX_EditText(11, &fOldVersionFrom, false);
    AddDDX_EditText(13, &fOldVersionTo, false);
    AddDDX_CheckButton(14, &fNamesOn);
    AddDDX_EditText(15, &fNames, true);
    AddDDX_CheckButton(16, &fIDOn);
    AddDDX_EditInteger(17, &fIDValue);
    AddDDX_CheckButton(18, &fSinceOn);
    AddDDX_EditInteger(21, &fSinceYear);
    AddDDX_EditInteger(23, &fSinceMonth);
    AddDDX_EditInteger(25, &fSinceDay);
    AddDDX_CheckButton(26, &fUntilOn);
    AddDDX_EditInteger(29, &fUntilYear);
    AddDDX_EditInteger(31, &fUntilMonth);
    AddDDX_EditInteger(33, &fUntilDay);
}

void CFilterEditDlg::OnUpdateUI() {
    KVDialog::OnUpdateUI();
    EnableControl(6, fVersionOn);
    EnableControl(8, fVersionOn);
    EnableControl(11, fOldVersionOn);
    EnableControl(13, fOldVersionOn);
    EnableControl(15, fNamesOn);
    EnableControl(17, fIDOn);
    // Enables every control from id 20 to 25, not only the three bound by DDX, so the whole day
    // group follows its check box.
    for (int32_t id = 20; id <= 25; ++id) EnableControl(id, fSinceOn);
    for (int32_t id = 28; id <= 33; ++id) EnableControl(id, fUntilOn);
}

void CFilterEditDlg::DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs&) {
    switch (controlID) {
        // Each version field has its own run name, passed to RunLayoutDialog; the first argument
        // picks which member the chosen text goes to.
        case 6: ChooseBound(fVersionFrom, fVersionFrom, fVersionTo, true, "FilterEditFromVersion"); break;
        case 8: ChooseBound(fVersionTo, fVersionFrom, fVersionTo, false, "FilterEditToVersion"); break;
        case 11: ChooseBound(fOldVersionFrom, fOldVersionFrom, fOldVersionTo, true, "FilterEditFromOldVer"); break;
        case 13: ChooseBound(fOldVersionTo, fOldVersionFrom, fOldVersionTo, false, "FilterEditToOldVer"); break;
        default: break;
    }
}

void CFilterEditDlg::ChooseBound(TXString& bound, TXString& lower, TXString& upper, bool isLower,
                                 const char* runName) {
    CVersionDlg dialog(bound, false);
    if (dialog.RunLayoutDialog(runName) != 1) return;
    bound = dialog.GetVersionText();
    const int32_t low = lower.ToInt();
    const int32_t high = upper.ToInt();
    // For example, setting the lower bound to 1500 while the upper is 1200 raises the upper to
    // "1500". Lowering the upper to 1000 under a lower of 1200 lowers the lower to "1000".
    if (isLower && low > high) upper = DecimalText(low);
    if (!isLower && high < low) lower = DecimalText(high);
    // Both bounds may have changed, so the fields are refreshed from the members.
    ExchangeDDX(true);
}

void CFilterEditDlg::ApplyTo(Data::CFunctionFilter& filter) const {
    const int32_t versionFrom = fVersionFrom.ToInt();
    filter.SetVersionOn(fVersionOn);
    // Guards against bounds typed by hand out of order: a from of "1300" and a to of "1200" give
    // the range 1300 to 1300.
    filter.SetVersionRange(versionFrom, std::max(versionFrom, fVersionTo.ToInt()));
    const int32_t oldFrom = fOldVersionFrom.ToInt();
    filter.SetOldVersionOn(fOldVersionOn);
    filter.SetOldVersionRange(oldFrom, std::max(oldFrom, fOldVersionTo.ToInt()));
    filter.SetNameOn(fNamesOn);
    filter.SetNamePattern(fNames);
    filter.SetIDOn(fIDOn);
    filter.SetID(fIDValue);
    // Both dates are written even when their check box is off; only the on flags decide whether
    // they count.
    filter.SetDateFrom(DayOfToday(fSinceYear, fSinceMonth, fSinceDay));
    filter.SetDateTo(DayOfToday(fUntilYear, fUntilMonth, fUntilDay));
    filter.SetDateFromOn(fSinceOn);
    filter.SetDateToOn(fUntilOn);
}

}  // namespace DVFR::UI
