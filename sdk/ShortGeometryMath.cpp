/*
 * Implements the saturating conversions, clamps, rounding and truncation used by the
 * short-coordinate geometry. Most functions are thin wrappers over <algorithm> and <cmath>; the
 * rounding pair is the one with logic of its own.
 */
#include "sdk/ShortGeometryMath.h"

#include <algorithm>
#include <cmath>

int16_t SaturateToShort(int32_t x) {
    return static_cast<int16_t>(std::clamp<int32_t>(x, MinShortValue(), MaxShortValue()));
}

// A NaN fails both comparisons and comes back unchanged. Both limits convert to double exactly.
double SaturateToIntRange(double x) {
    if (x < MinIntValue()) return MinIntValue();
    if (x > MaxIntValue()) return MaxIntValue();
    return x;
}

// The sum is formed in 32 bits, where two 16-bit values cannot overflow, and only then clamped:
// 30000 + 10000 = 40000 gives 32767.
int16_t SaturatingAddShort(int16_t a, int16_t b) { return SaturateToShort(int32_t{a} + int32_t{b}); }

uint16_t ClampUInt16(const uint16_t& value, const uint16_t& low, const uint16_t& high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

float ClampFloat(const float& value, const float& low, const float& high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

// The answer differs from the stored value exactly when clamping happened: value 50 with range
// 0..10 stores 10 and answers 50.
int32_t ClampInt(int32_t& value, int32_t low, int32_t high) {
    const int32_t before = value;
    if (value < low)
        value = low;
    else if (value > high)
        value = high;
    return before;
}

// x - floor(x) is exact wherever it decides the result, while x + 0.5 may round up to the next
// whole number. Adding +0.0 turns floor(-0.0) into the +0.0 that floor(-0.0 + 0.5) gives.
float RoundFloat(float x) {
    const float down = std::floor(x);
    // Example: for -2.5, floor gives -3 and the fraction 0.5 reaches the threshold, so the result
    // is -2.
    return x - down >= 0.5f ? down + 1.0f : down + 0.0f;
}

double RoundDouble(double x) {
    const double down = std::floor(x);
    return x - down >= 0.5 ? down + 1.0 : down + 0.0;
}

// modf keeps the sign of x in the whole part, so -1.7 gives -1.0 and -0.3 gives -0.0.
float TruncateFloat(float x) {
    float whole = 0;
    std::modf(x, &whole);
    return whole;
}

double TruncateDouble(double x) {
    double whole = 0;
    std::modf(x, &whole);
    return whole;
}

float SplitFloat(float x, float& whole) { return std::modf(x, &whole); }

float FloorFloat(float x) { return std::floor(x); }

float AbsFloat(float x) { return std::fabs(x); }

double SquaredDifference(double a, double b) {
    const double d = a - b;
    return d * d;
}

int16_t MaxShort(int16_t a, int16_t b) { return std::max(a, b); }

int16_t MinShort(int16_t a, int16_t b) { return std::min(a, b); }

// When either argument is NaN the comparison fails and a is answered. So MaxFloat(NaN, 1) is NaN,
// while MaxFloat(1, NaN) is 1.
float MaxFloat(float a, float b) { return b > a ? b : a; }

float MinFloat(float a, float b) { return b < a ? b : a; }
