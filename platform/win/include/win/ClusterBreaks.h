// Character-cluster boundaries of UTF-16 text, in place of the Windows script functions
// (ScriptItemize and ScriptBreak): a position where text may be cut without separating a
// surrogate pair, a base character from its combining marks, or the parts of any other extended
// grapheme cluster. ICU's character break iterator finds them.
#pragma once

#include <cstddef>

namespace Win {

// The cluster boundary nearest to `position` (clamped to `length`) in the direction asked: the
// first boundary at or after it (forward) or the last at or before it (backward). 0 and `length`
// are always boundaries. Writes it to `boundary` and answers true; false when the break iterator
// cannot be had, or for a null text with a length above 0.
bool FindClusterBoundary(const char16_t* text, size_t length, size_t position, bool forward, size_t* boundary);

}  // namespace Win
