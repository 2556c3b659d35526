// Numbers in the formats of older host data and interfaces: the 80-bit extended real (x87
// double-extended), the 16.16 fixed-point number and the 2.30 fraction with their conversions
// to and from double, decimal magnitude helpers, integer powers and the class of a double.
// Conversions into narrower forms saturate instead of wrapping; a NaN turned into a fixed-point
// or fraction value becomes 0.
#pragma once

#include <cstdint>

// 80-bit extended real as stored, little-endian: the 64-bit significand with its explicit
// integer bit (bit 63), then the word of sign (bit 15) and 15-bit exponent (bias 16383).
struct Extended80 {
    uint8_t bytes[10];
};
static_assert(sizeof(Extended80) == 10);

// Signed 16.16 fixed-point number.
using Fixed = int32_t;
// Signed 2.30 fraction, -2 to just below 2.
using Fract = int32_t;

// Classes answered by ClassifyDouble.
inline constexpr int kDoubleSignalingNaN = 0;
inline constexpr int kDoubleQuietNaN = 1;
inline constexpr int kDoubleInfinite = 2;
inline constexpr int kDoubleZero = 3;
inline constexpr int kDoubleNormal = 4;
inline constexpr int kDoubleDenormal = 5;

// Finite values outside the double's normal range saturate to the largest double or the
// smallest normal one, with the sign; fraction bits beyond the double's 52 are cut off, not
// rounded. Extended denormals, and unnormals (no integer bit) with an exponent in the double's
// normal range, give +0.0.
double Extended80ToDouble(const Extended80& x);
// Exact; a denormal double is stored normalised, as the x87 unit stores it.
void DoubleToExtended80(double x, Extended80& out);
// The word is the exponent (15 bits) with the sign bit when negative; bit 63 of the
// significand is set when integerBit is set, else the significand is stored as given.
void MakeExtended80(Extended80& out, bool negative, uint16_t exponent, bool integerBit, uint64_t significand);
// Stores and answers the double of the given sign, 11-bit exponent field and 52 fraction bits.
uint64_t MakeDoubleBits(double& out, bool negative, uint16_t exponent, uint64_t fractionBits);
// Reverses the 10 bytes at `bytes` in place (big-endian to little-endian and back).
void ReverseExtended80Bytes(uint8_t* bytes);

int ClassifyDouble(double x);

double FixedToDouble(Fixed x);
double FractToDouble(Fract x);
Fixed DoubleToFixed(double x);
Fract DoubleToFract(double x);
Fixed IntToFixed(int32_t x);
Fract FractMultiply(Fract a, Fract b);

// Digits of the whole part of |x|: 0 below 1, 1 below 10, ... 15 below 1e15, 16 beyond
// (and for NaN).
int16_t DecimalDigitCount(double x);
// DecimalDigitCount, counted exactly from 1e15 on; infinity saturates to 32767.
int16_t DigitCount(double x);
// The first of 1, 10, ..., 1e15 greater than |x|, else 1e16.
double PowerOfTenAbove(double x);
// Answers the fraction of x with `whole` set to its whole part, or 0 when the fraction lies
// within PowerOfTenAbove(x) * tolerance of 0, or upwards of 1 (then `whole` grows by 1).
double RoundFraction(double x, double& whole, double tolerance);
// x to the power n by repeated squaring; the reciprocal for negative n.
double PowerInt(double x, int32_t n);
