/*
 * Equality and truncating copies of UTF-16 text, built on the platform's locale comparison and
 * cluster-boundary search. The terminated form of equality measures both strings and passes them
 * to the counted form. The truncating copy measures the source, and when it does not fit it pulls
 * the cut back to a cluster boundary before copying and terminating.
 */
#include "sdk/WideStringUtils.h"

#include <climits>
#include <cstring>
#include <string>

#include "win/ClusterBreaks.h"
#include "win/LocaleText.h"

namespace {

// Width is ignored on every comparison; case is ignored only when the caller asks for it.
constexpr uint32_t kEqualityFlags = Win::kNormIgnoreWidth | Win::kSortStringSort;

}  // namespace

size_t WideStringLength(const char16_t* text) { return text ? std::char_traits<char16_t>::length(text) : 0; }

bool WideStringsEqual(const char16_t* a, const char16_t* b, bool ignoreCase) {
    return WideStringsEqualCounted(a, WideStringLength(a), b, WideStringLength(b), ignoreCase);
}

bool WideStringsEqualCounted(const char16_t* a, size_t countA, const char16_t* b, size_t countB, bool ignoreCase) {
    // Null strings arrive here with a count of 0, so two empty or null strings are equal, and one
    // empty string never equals a non-empty one.
    if (countA == 0 || countB == 0) return countA == 0 && countB == 0;
    // The platform call takes 32-bit signed counts, so longer strings compare unequal rather than
    // being measured in part.
    if (countA > INT32_MAX || countB > INT32_MAX) return false;
    const uint32_t flags = kEqualityFlags | (ignoreCase ? Win::kNormIgnoreCase : 0);
    return Win::CompareStringW(Win::kLocaleUserDefault, flags, a, static_cast<int32_t>(countA), b,
                               static_cast<int32_t>(countB)) == Win::kCompareEqual;
}

bool CutWideStringAtBoundary(const char16_t* text, size_t length, size_t limit, bool forward, size_t* position) {
    const size_t at = limit < length ? limit : length;
    if (position) *position = at;
    // The start and the end are always boundaries, so no search is needed.
    if (at == 0 || at == length) return true;
    size_t boundary = at;
    // On failure, *position keeps the clamped limit written above.
    if (!Win::FindClusterBoundary(text, length, at, forward, &boundary)) return false;
    if (position) *position = boundary;
    return true;
}

void CopyWideStringTruncated(const char16_t* source, char16_t* destination, size_t size) {
    // A terminator needs two bytes; a smaller buffer gets nothing.
    if (!destination || size < 2) return;
    size_t n = WideStringLength(source);
    const size_t units = size / 2;
    // Example: size 10 gives 5 units; a 7-unit source does not fit, so the cut starts at 4 and
    // moves back to the last boundary at or before 4. If that search fails, the cut stays at 4.
    if (n >= units) {
        size_t cut = units - 1;
        CutWideStringAtBoundary(source, n, cut, false, &cut);
        n = cut;
    }
    // memmove tolerates overlapping source and destination.
    if (n) std::memmove(destination, source, n * sizeof(char16_t));
    destination[n] = u'\0';
}
