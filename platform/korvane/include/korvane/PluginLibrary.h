// The argument block of the host's plug-in library call (selector 667): eleven typed argument
// records and a result record, 264 bytes each. A record holds its kind (0: not set) and a value
// whose form the kind gives; text of any length travels as a host block (kind 22) or a host
// text handle (kind 23) with its length beside it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Korvane {

struct PluginLibraryArgRecord {
    int16_t kind;
    uint8_t reserved[6];
    // 16-bit, 32-bit or 64-bit values, doubles, points, a byte, a length-prefixed text, or a
    // pointer or handle. Kind 22 keeps its block pointer at record offset 16 and kinds 22 and 23
    // their text length (16-bit) at offset 24, inside this field.
    uint8_t value[256];
};

constexpr int kPluginLibraryArguments = 11;

struct PluginLibraryArgBlock {
    PluginLibraryArgRecord arguments[kPluginLibraryArguments];
    PluginLibraryArgRecord result;
};

// Record offsets of the text fields of kinds 22 and 23.
constexpr size_t kPluginLibraryTextBlockOffset = 16;
constexpr size_t kPluginLibraryTextLengthOffset = 24;

static_assert(offsetof(PluginLibraryArgRecord, value) == 8 && sizeof(PluginLibraryArgRecord) == 264);
static_assert(sizeof(PluginLibraryArgBlock) == 3168 && offsetof(PluginLibraryArgBlock, result) == 2904);

}  // namespace Korvane
