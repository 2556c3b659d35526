// The SDK's names of the fixed-width integers, used where a value's width is part of its meaning
// (serialized values, host records).
#pragma once

#include <cstdint>

using Sint8 = int8_t;
using Uint8 = uint8_t;
using Sint16 = int16_t;
using Uint16 = uint16_t;
using Sint32 = int32_t;
using Uint32 = uint32_t;
