// The fuzz targets the replay program holds: each target's entry point, renamed after it when the
// program is built (tests/CMakeLists.txt writes the table), found by the target's name.
#pragma once

#include <cstddef>
#include <cstdint>

struct ReplayTarget {
    const char* name;
    int (*testOneInput)(const uint8_t* data, size_t size);
};

extern const ReplayTarget kReplayTargets[];
extern const size_t kReplayTargetCount;
