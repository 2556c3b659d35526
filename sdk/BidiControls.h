// BidiControls: the Unicode bidirectional control characters (U+061C, U+200E/F, U+202A-E,
// U+2066-9). Raw, one can make a line read otherwise than it runs or than it is meant: compilers
// refuse them in code, and texts shown to users spell them out.
#pragma once

namespace BidiControls {

// True for a UTF-16 unit that is a bidirectional control.
inline constexpr bool IsBidiControl(char16_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

}  // namespace BidiControls
