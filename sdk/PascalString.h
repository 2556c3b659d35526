// Operations on the length-prefixed string of the host interfaces (Str255): a length byte 0 to
// 255 followed by that many characters in a 256-byte buffer.
#pragma once

#include <cstddef>

using Str255 = unsigned char[256];
using ConstStr255Param = const unsigned char*;
using StringPtr = unsigned char*;

// Copies min(length, size - 1) characters of `source` into `destination` and sets its length
// byte. Overlapping buffers are allowed.
void CopyPascalString(ConstStr255Param source, StringPtr destination, size_t size);
