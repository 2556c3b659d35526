// The script function names that keep more than 20 characters: names that existed when the limit
// was introduced. Sorted ascending ignoring case and ended by a null pointer, so a name is looked
// up by bisection.
#pragma once

#include <cstddef>

#include "sdk/TXString.h"

namespace DVFR::Data {

extern const char* const kLongNameExemptions[];
// Entries before the null pointer.
size_t GetLongNameExemptionCount();
// True when the name is in the list, ignoring case.
bool IsLongNameExempt(const TXString& name);

}  // namespace DVFR::Data
