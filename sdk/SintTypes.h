// The SDK's fixed-width integer names, as generated dialog classes and plug-in code spell them
// (Sint32 for a signed 32-bit value, Uint16 for an unsigned 16-bit one, ...).
#pragma once

#include <cstdint>

using Sint8 = int8_t;
using Sint16 = int16_t;
using Sint32 = int32_t;
using Sint64 = int64_t;
using Uint8 = uint8_t;
using Uint16 = uint16_t;
using Uint32 = uint32_t;
using Uint64 = uint64_t;
// The host's one-byte truth value: any byte other than 0 counts as true.
using Boolean = uint8_t;
