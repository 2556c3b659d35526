// The order of names that ignores case, as the host compares them, for the supports' name-keyed
// tables.
#pragma once

#include "sdk/TXString.h"

namespace KVFC::Tools {

inline bool LessNoCase(const TXString& a, const TXString& b) { return a.CompareNoCase(b.GetCharPtr()) < 0; }

}  // namespace KVFC::Tools
