// Terminated and counted UTF-16 text: length, locale-aware equality, and copying or cutting that
// never separates a character cluster (a surrogate pair, a base character and its marks).
#pragma once

#include <cstddef>

// Units before the terminator; 0 for null.
size_t WideStringLength(const char16_t* text);

// Equality under the user default locale, ignoring width and, when asked, case. An empty (or null)
// string equals only an empty one.
bool WideStringsEqual(const char16_t* a, const char16_t* b, bool ignoreCase);
bool WideStringsEqualCounted(const char16_t* a, size_t countA, const char16_t* b, size_t countB, bool ignoreCase);

// The position where `text` may be cut near `limit` (clamped to `length`) without splitting a
// cluster: the first boundary at or after it (forward) or the last at or before it (backward).
// Answers false when the boundaries cannot be found.
bool CutWideStringAtBoundary(const char16_t* text, size_t length, size_t limit, bool forward, size_t* position);

// Copies `source` into `destination` of `size` bytes, cut at the last cluster boundary that leaves
// room for the terminator, and terminates. Writes nothing when the destination is null or has no
// room for a terminator (size below 2).
void CopyWideStringTruncated(const char16_t* source, char16_t* destination, size_t size);
