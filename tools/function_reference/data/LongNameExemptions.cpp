#include "tools/function_reference/data/LongNameExemptions.h"

namespace DVFR::Data {

// The host's full list holds every procedure and function name over 20 characters of its own
// reference when the limit came in; these are the ones this tree knows. A name added here keeps
// the list's order.
const char* const kLongNameExemptions[] = {
    "AcquireExportPDFSettingsAndLocation",
    "AddTileGeometryObject",
    "UpdateThumbnailPreview",
    "UseDefaultFileErrorHandling",
    nullptr,
};

size_t GetLongNameExemptionCount() {
    size_t count = 0;
    while (kLongNameExemptions[count]) ++count;
    return count;
}

bool IsLongNameExempt(const TXString& name) {
    size_t low = 0, high = GetLongNameExemptionCount();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        const int32_t order = name.CompareNoCase(kLongNameExemptions[middle]);
        if (order == 0) return true;
        if (order < 0) high = middle;
        else low = middle + 1;
    }
    return false;
}

}  // namespace DVFR::Data
