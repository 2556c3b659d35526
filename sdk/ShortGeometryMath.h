// The small numeric functions that the short-coordinate point, rectangle and polygon records are
// computed with: saturating conversions, clamps, rounding, truncation and the limits of the
// coordinate types. Every conversion to an integer saturates to the target range (a NaN gives
// the most negative value, as the x86 conversions do) rather than wrapping or leaving the
// result undefined.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>

int16_t SaturateToShort(int32_t x);
// Clamped to -2147483648 to 2147483647 and still a double; a NaN stays a NaN.
double SaturateToIntRange(double x);
int16_t SaturatingAddShort(int16_t a, int16_t b);

// low when value is below low, high when above high, else value.
uint16_t ClampUInt16(const uint16_t& value, const uint16_t& low, const uint16_t& high);
float ClampFloat(const float& value, const float& low, const float& high);
// Stores the value clamped to low..high and answers the value it had before.
int32_t ClampInt(int32_t& value, int32_t low, int32_t high);

// floor(x + 0.5), computed so that x + 0.5 is never rounded first (0.49999999999999994 gives
// 0, 2^52 + 1 stays itself).
float RoundFloat(float x);
double RoundDouble(double x);
// The whole part, towards zero.
float TruncateFloat(float x);
double TruncateDouble(double x);
// Answers the fraction of x and stores its whole part; both carry the sign of x.
float SplitFloat(float x, float& whole);
float FloorFloat(float x);
float AbsFloat(float x);
double SquaredDifference(double a, double b);

int16_t MaxShort(int16_t a, int16_t b);
int16_t MinShort(int16_t a, int16_t b);
// b when it is larger (resp. smaller) than a, else a.
float MaxFloat(float a, float b);
float MinFloat(float a, float b);

constexpr int16_t MaxShortValue() { return std::numeric_limits<int16_t>::max(); }
constexpr int16_t MinShortValue() { return std::numeric_limits<int16_t>::min(); }
constexpr int32_t MaxIntValue() { return std::numeric_limits<int32_t>::max(); }
constexpr int32_t MinIntValue() { return std::numeric_limits<int32_t>::min(); }

// The low 8 bits of an integer.
template <std::integral Int>
constexpr uint8_t NarrowToByte(Int x) {
    return static_cast<uint8_t>(x);
}

// x towards zero as a 32- or 64-bit integer, saturated; a NaN gives the most negative value.
template <class Int, std::floating_point Real>
    requires std::same_as<Int, int32_t> || std::same_as<Int, int64_t>
constexpr Int TruncateToInteger(Real x) {
    // Both limits are powers of two, exact in float and double.
    constexpr Real lowest = static_cast<Real>(std::numeric_limits<Int>::min());
    if (!(x > lowest)) return std::numeric_limits<Int>::min();  // also NaN
    if (x >= -lowest) return std::numeric_limits<Int>::max();
    return static_cast<Int>(x);
}

constexpr bool AlwaysFalse() { return false; }
