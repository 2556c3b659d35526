// HashFNV1a: the module's one small hash for keys and digests that must read the same in every
// run and on every machine (hash tables keyed by names, digests written into page titles):
// 64-bit FNV-1a, mixed one value at a time so callers choose what they feed it.
#pragma once

#include <cstdint>

namespace HashFNV1a {

inline constexpr uint64_t kBasis = 14695981039346656037ull;

// The hash after one more value.
inline constexpr uint64_t Mix(uint64_t hash, uint32_t value) { return (hash ^ value) * 1099511628211ull; }

}  // namespace HashFNV1a
