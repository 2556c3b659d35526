#include "sdk/NumberFormats.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {

constexpr uint64_t kSignBit = uint64_t{1} << 63;
constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
constexpr uint64_t kDoubleFractionMask = (uint64_t{1} << 52) - 1;
constexpr uint64_t kDoubleQuietBit = uint64_t{1} << 51;
constexpr uint16_t kExtendedMaxExponent = 0x7FFF;
constexpr int32_t kExtendedBias = 16383;

// Exact powers of ten; 1e22 is the last one a double holds exactly.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kExactPowers = sizeof kPowersOfTen / sizeof kPowersOfTen[0];

// Assembled byte by byte so the stored order does not depend on the machine's.
uint64_t SignificandOf(const Extended80& x) {
    uint64_t significand = 0;
    for (int i = 7; i >= 0; --i) significand = (significand << 8) | x.bytes[i];
    return significand;
}

uint16_t WordOf(const Extended80& x) { return static_cast<uint16_t>(x.bytes[8] | (x.bytes[9] << 8)); }

void Store(Extended80& out, uint64_t significand, uint16_t word) {
    for (int i = 0; i < 8; ++i) out.bytes[i] = static_cast<uint8_t>(significand >> (8 * i));
    out.bytes[8] = static_cast<uint8_t>(word);
    out.bytes[9] = static_cast<uint8_t>(word >> 8);
}

double WithSign(double magnitude, bool negative) { return negative ? -magnitude : magnitude; }

// floor(x * scale) for x already known to lie in [-2^31 / scale, (2^31 - 1) / scale]. Scaling by a
// power of two is exact, so this equals floor(x) in the high bits plus the truncated scaled
// fraction in the low bits, without the rounding of x - floor(x) for small negative x, which
// would push the fraction up to a whole one.
int32_t ScaledFloor(double x, double scale) { return static_cast<int32_t>(std::floor(x * scale)); }

}  // namespace

double Extended80ToDouble(const Extended80& x) {
    const uint64_t significand = SignificandOf(x);
    const uint16_t word = WordOf(x);
    const bool negative = (word & 0x8000) != 0;
    const int32_t exponent = word & kExtendedMaxExponent;
    const bool integerBit = (significand & kIntegerBit) != 0;
    const uint64_t fraction = significand & ~kIntegerBit;
    const uint64_t sign = negative ? kSignBit : 0;

    if (significand == 0 && exponent < kExtendedMaxExponent) return WithSign(0.0, negative);
    if (exponent == kExtendedMaxExponent) {
        if (fraction == 0) return WithSign(std::numeric_limits<double>::infinity(), negative);
        uint64_t top = fraction >> 11;
        // A payload only in the low 11 bits must not turn the NaN into an infinity.
        if (top == 0) top = kDoubleQuietBit;
        return std::bit_cast<double>(sign | (uint64_t{0x7FF} << 52) | top);
    }
    const int32_t unbiased = exponent - kExtendedBias;
    // Exponent field 0 with the integer bit set (a pseudo-denormal) has the value of field 1.
    if ((exponent >= 1 && unbiased <= -1023) || (exponent == 0 && integerBit)) return WithSign(DBL_MIN, negative);
    if (unbiased > 1023) return WithSign(DBL_MAX, negative);
    if (!integerBit) return 0.0;
    return std::bit_cast<double>(sign | (static_cast<uint64_t>(unbiased + 1023) << 52) | (fraction >> 11));
}

void DoubleToExtended80(double x, Extended80& out) {
    const uint64_t bits = std::bit_cast<uint64_t>(x);
    uint16_t word = (bits & kSignBit) ? 0x8000 : 0;
    const uint32_t biased = static_cast<uint32_t>(bits >> 52) & 0x7FF;
    const uint64_t fraction = (bits & kDoubleFractionMask) << 11;
    uint64_t significand = 0;
    if (biased == 0x7FF) {
        word |= kExtendedMaxExponent;
        significand = fraction | kIntegerBit;
    } else if (biased != 0) {
        word |= static_cast<uint16_t>(biased + 15360);
        significand = fraction | kIntegerBit;
    } else if (fraction != 0) {
        // The x87 unit reads a significand without its integer bit under a non-zero exponent as
        // an invalid operand, so a denormal double is stored normalised.
        const int shift = std::countl_zero(fraction);
        word |= static_cast<uint16_t>(15361 - shift);
        significand = fraction << shift;
    }
    Store(out, significand, word);
}

void MakeExtended80(Extended80& out, bool negative, uint16_t exponent, bool integerBit, uint64_t significand) {
    const uint16_t word = static_cast<uint16_t>((exponent & kExtendedMaxExponent) | (negative ? 0x8000 : 0));
    Store(out, integerBit ? significand | kIntegerBit : significand, word);
}

uint64_t MakeDoubleBits(double& out, bool negative, uint16_t exponent, uint64_t fractionBits) {
    // Masked so that neither field spills into the sign or the exponent.
    const uint64_t bits = (fractionBits & kDoubleFractionMask) | (static_cast<uint64_t>(exponent & 0x7FF) << 52) |
                          (negative ? kSignBit : 0);
    out = std::bit_cast<double>(bits);
    return bits;
}

void ReverseExtended80Bytes(uint8_t* bytes) {
    if (bytes) std::reverse(bytes, bytes + 10);
}

int ClassifyDouble(double x) {
    const uint64_t bits = std::bit_cast<uint64_t>(x);
    const uint32_t biased = static_cast<uint32_t>(bits >> 52) & 0x7FF;
    const uint64_t fraction = bits & kDoubleFractionMask;
    if (biased == 0x7FF) {
        if (fraction == 0) return kDoubleInfinite;
        return (fraction & kDoubleQuietBit) ? kDoubleQuietNaN : kDoubleSignalingNaN;
    }
    if (biased == 0) return fraction == 0 ? kDoubleZero : kDoubleDenormal;
    return kDoubleNormal;
}

double FixedToDouble(Fixed x) { return (x & 0xFFFF) / 65536.0 + (x >> 16); }

double FractToDouble(Fract x) { return (x & 0x3FFFFFFF) / 1073741824.0 + (x >> 30); }

Fixed DoubleToFixed(double x) {
    if (std::isnan(x)) return 0;  // not a number has no fixed-point value
    if (x > 65535.0 / 65536.0 + 32767.0) return std::numeric_limits<Fixed>::max();
    if (x < -32768.0) return std::numeric_limits<Fixed>::min();
    return ScaledFloor(x, 65536.0);
}

Fract DoubleToFract(double x) {
    if (std::isnan(x)) return 0;
    if (x > 1073741823.0 / 1073741824.0 + 1.0) return std::numeric_limits<Fract>::max();
    if (x < -2.0) return std::numeric_limits<Fract>::min();
    return ScaledFloor(x, 1073741824.0);
}

Fixed IntToFixed(int32_t x) {
    if (x > 32767) return std::numeric_limits<Fixed>::max();
    if (x < -32768) return std::numeric_limits<Fixed>::min();
    return x * 65536;
}

Fract FractMultiply(Fract a, Fract b) { return DoubleToFract(FractToDouble(a) * FractToDouble(b)); }

int16_t DecimalDigitCount(double x) {
    const double magnitude = std::fabs(x);
    for (int16_t count = 0; count < 16; ++count)
        if (magnitude < kPowersOfTen[count]) return count;
    return 16;
}

int16_t DigitCount(double x) {
    const double magnitude = std::fabs(x);
    if (!(magnitude >= 1e15)) return DecimalDigitCount(x);
    if (std::isinf(magnitude)) return std::numeric_limits<int16_t>::max();
    int count = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    // log10 rounds to the whole number next to it just below a power of ten (9999999999999998
    // would count 17); check against the powers themselves while they are exact.
    if (count - 1 < kExactPowers && magnitude < kPowersOfTen[count - 1])
        --count;
    else if (count < kExactPowers && magnitude >= kPowersOfTen[count])
        ++count;
    return static_cast<int16_t>(count);
}

double PowerOfTenAbove(double x) {
    const double magnitude = std::fabs(x);
    for (int i = 0; i < 16; ++i)
        if (magnitude < kPowersOfTen[i]) return kPowersOfTen[i];
    return 1e16;
}

double RoundFraction(double x, double& whole, double tolerance) {
    const double power = PowerOfTenAbove(x);
    const double fraction = std::modf(x, &whole);
    if (power == 1e16) return 0.0;
    const double reach = power * tolerance;
    if (std::fabs(fraction) <= reach) return 0.0;
    if (std::fabs(fraction - 1.0) <= reach) {
        whole += 1.0;
        return 0.0;
    }
    return fraction;
}

namespace {

double PowerUnsigned(double x, uint32_t n) {
    double result = 1.0;
    for (double base = x; n != 0; n >>= 1) {
        if (n & 1) result *= base;
        if (n > 1) base *= base;
    }
    return result;
}

}  // namespace

double PowerInt(double x, int32_t n) {
    // |n| taken unsigned: the most negative exponent has no positive 32-bit counterpart.
    const uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    const double power = PowerUnsigned(x, magnitude);
    if (n >= 0) return power;
    // When x^|n| overflows, its reciprocal would be 0 even where the result is a denormal or
    // small normal double (2^-1074); power up the reciprocal instead.
    if (std::isinf(power) && std::isfinite(x)) return PowerUnsigned(1.0 / x, magnitude);
    return 1.0 / power;
}
