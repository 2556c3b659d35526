// The host numbers a polygon's vertices from 1; the wrappers count them from 0.
#pragma once

#include <cstddef>
#include <cstdint>

namespace KVFC::KVObjects {

inline int16_t HostVertexIndex(size_t index) { return static_cast<int16_t>(index + 1); }

}  // namespace KVFC::KVObjects
