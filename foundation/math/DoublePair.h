// Two doubles worked on side by side (GCC vector extensions, baseline SSE2): each lane is the
// same correctly rounded operation as on one double, so code written with pairs answers what
// the scalar code answers, in fewer instructions. Shared by the matrix and polygon hot paths.
#pragma once

#include <cstring>

namespace KVFC::Math {

using Pair = double __attribute__((vector_size(16)));
using PairMask = long long __attribute__((vector_size(16)));

// (a[0], b[0]) and (a[1], b[1]). Clang spells GCC's shuffle with constant indexes.
#if defined(__clang__)
inline Pair Firsts(Pair a, Pair b) { return __builtin_shufflevector(a, b, 0, 2); }
inline Pair Seconds(Pair a, Pair b) { return __builtin_shufflevector(a, b, 1, 3); }
#else
inline Pair Firsts(Pair a, Pair b) { return __builtin_shuffle(a, b, PairMask{0, 2}); }
inline Pair Seconds(Pair a, Pair b) { return __builtin_shuffle(a, b, PairMask{1, 3}); }
#endif

// Two doubles read from anywhere, aligned or not.
inline Pair LoadPair(const void* from) {
    Pair pair;
    std::memcpy(&pair, from, sizeof(pair));
    return pair;
}

}  // namespace KVFC::Math
