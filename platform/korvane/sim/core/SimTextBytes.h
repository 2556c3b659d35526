// The bytes of the module's strings as the host takes them over and hands them back: a string's
// characters as they stand, in its own encoding, with no conversion.
#pragma once

#include <string>

#include "sdk/TXString.h"

namespace KorvaneSim {

inline std::string TextOf(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }
// Empty for a null string.
inline std::string TextOf(const TXString* text) { return text ? TextOf(*text) : std::string(); }
// Nothing for a null string.
inline void AssignText(TXString* out, const std::string& text) {
    if (out) *out = TXString(text.data(), text.size());
}

}  // namespace KorvaneSim
