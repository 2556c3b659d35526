/*
 * Orders the two bounds given to each range setter, then tests an entry against the criteria in a
 * fixed order: versions, old versions, name, id, then dates. It returns false at the first
 * criterion the entry fails.
 */
#include "tools/function_reference/data/CFunctionFilter.h"

#include <algorithm>
#include <vector>

#include "sdk/TextSplitting.h"
#include "tools/function_reference/data/CItemData.h"

namespace DVFR::Data {

CFunctionFilter::CFunctionFilter() = default;

CFunctionFilter::~CFunctionFilter() = default;

void CFunctionFilter::SetVersionRange(int32_t a, int32_t b) {
    fVersionMin = std::min(a, b);
    fVersionMax = std::max(a, b);
}

void CFunctionFilter::SetOldVersionRange(int32_t a, int32_t b) {
    fOldVersionMin = std::min(a, b);
    fOldVersionMax = std::max(a, b);
}

// Only the on flags are cleared. The ranges, pattern, id and dates keep their values, so turning a
// criterion back on restores its last setting.
void CFunctionFilter::DisableAll() { fVersionOn = fOldVersionOn = fNameOn = fIDOn = fDateToOn = fDateFromOn = false; }

bool CFunctionFilter::Match(const CItemData& entry) const {
    if (fVersionOn) {
        const int32_t version = entry.GetVersion().ToInt();
        // Both bounds are inclusive: with the range 1900..2010, version 2010 passes and 2011
        // fails.
        if (version < fVersionMin || version > fVersionMax) return false;
    }
    if (fOldVersionOn) {
        const int32_t version = entry.GetOldVersion().ToInt();
        if (version < fOldVersionMin || version > fOldVersionMax) return false;
    }
    if (fNameOn) {
        std::vector<TXString> alternatives;
        SplitStringAtChars(fNamePattern, alternatives, "|", 1);
        const TXString name = entry.GetName();
        const bool any = std::any_of(alternatives.begin(), alternatives.end(), [&](const TXString& alternative) {
            // Each alternative is searched for inside the name, and one hit is enough. An empty
            // alternative accepts any name, and with no alternatives at all the entry fails.
            return alternative.GetLength() == 0 || name.Find(alternative, 0, true) >= 0;
        });
        if (!any) return false;
    }
    if (fIDOn) {
        const TXString id = entry.GetID();
        // An entry without an id passes this criterion whatever fID holds.
        if (id.GetLength() > 0 && id.ToInt() != fID) return false;
    }
    const SChangeDate& date = entry.GetChangedDate();
    if ((fDateToOn || fDateFromOn) && !date.IsEmpty()) {
        // The dialog edits days only, so each bound holds its whole day.
        if (fDateFromOn && date.IsBefore(fDateFrom)) return false;
        if (fDateToOn && fDateTo.IsBefore(date)) return false;
    }
    return true;
}

}  // namespace DVFR::Data
