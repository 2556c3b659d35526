// The value of a hexadecimal digit, as the host reads the escapes and byte runs of its own files.
#pragma once

namespace KorvaneSim {

// A digit's value in either case; -1 for any other character.
inline int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace KorvaneSim
