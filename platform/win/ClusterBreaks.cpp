#include "win/ClusterBreaks.h"

#include <unicode/ubrk.h>
#include <unicode/utf16.h>

#include <cstdint>

namespace Win {
namespace {

// Opening a break iterator loads its rules; each thread keeps one and only changes its text.
class CharacterBreaks {
public:
    CharacterBreaks() {
        UErrorCode error = U_ZERO_ERROR;
        fIterator = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &error);
        if (U_FAILURE(error)) fIterator = nullptr;
    }
    ~CharacterBreaks() {
        if (fIterator) ubrk_close(fIterator);
    }
    UBreakIterator* Get() const { return fIterator; }

private:
    UBreakIterator* fIterator;
};

}  // namespace

bool FindClusterBoundary(const char16_t* text, size_t length, size_t position, bool forward, size_t* boundary) {
    if (!text && length > 0) return false;
    if (position > length) position = length;
    if (position == 0 || position == length) {
        if (boundary) *boundary = position;
        return true;
    }
    if (length > INT32_MAX) return false;
    thread_local CharacterBreaks breaks;
    UBreakIterator* iterator = breaks.Get();
    if (!iterator) return false;
    UErrorCode error = U_ZERO_ERROR;
    ubrk_setText(iterator, reinterpret_cast<const UChar*>(text), static_cast<int32_t>(length), &error);
    if (U_FAILURE(error)) return false;
    auto at = static_cast<int32_t>(position);
    // ICU moves an offset inside a surrogate pair to the pair's start before it looks back, so
    // preceding() would skip the boundary there; start from the pair's start ourselves.
    if (!forward && U16_IS_TRAIL(text[at]) && U16_IS_LEAD(text[at - 1])) --at;
    int32_t found;
    if (ubrk_isBoundary(iterator, at))
        found = at;
    else
        found = forward ? ubrk_following(iterator, at) : ubrk_preceding(iterator, at);
    if (found == UBRK_DONE) found = forward ? static_cast<int32_t>(length) : 0;
    if (boundary) *boundary = static_cast<size_t>(found);
    return true;
}

}  // namespace Win
