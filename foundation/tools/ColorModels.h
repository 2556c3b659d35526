// The multi-model colour record TMultiModelColor and the free functions of its colour models:
// a colour held as CMYK fractions, RGB fractions, HSV (hue in degrees, -1 for no hue), 16-bit
// RGB channels or 8-bit RGB channels, converted between them in single precision, compared,
// measured, blended and tinted; also the grey-ramp test over tables of host colours. Fractions
// are clamped to 0..1 on the way in (a NaN counts as 0), so no conversion ever leaves the range
// of the integer channels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "korvane/HostRecords.h"

namespace KVFC::Tools {

constexpr int32_t kColorModelCMYK = 0;
constexpr int32_t kColorModelRGBFraction = 1;
constexpr int32_t kColorModelHSV = 2;
constexpr int32_t kColorModelRGB16 = 3;
constexpr int32_t kColorModelRGB8 = 4;

// The hue of a colour without one (a grey).
constexpr float kNoHue = -1.0f;

float ClampUnit(float value);   // to 0..1; NaN gives 0
double ClampUnit(double value);
float ClampSignedUnit(float value);  // to -1..1; NaN gives 0
uint16_t ClampToByte(uint16_t value);  // above 255 gives 255
// A hue of -1 or of 0 to below 360 is kept; any other gives 0 (so 360 gives 0).
float ValidateHue(float hue);
// `value` clamped to 0..1, moved towards 1 (amount > 0) or 0 (amount < 0) by that fraction of
// the way; the result is not clamped.
float TintComponent(float value, float amount);
void SetRGBColorBytes(RGBColor& color, uint8_t red, uint8_t green, uint8_t blue);  // each byte * 257

void CMYKToRGB(float cyan, float magenta, float yellow, float black, float& red, float& green, float& blue);
// Black is the smallest of 1 - red, 1 - green, 1 - blue, taken from each of them (no division).
void RGBToCMYK(float red, float green, float blue, float& cyan, float& magenta, float& yellow, float& black);
void HSVToRGB(float hue, float saturation, float value, float& red, float& green, float& blue);
// A grey gives saturation 0 and hue -1.
void RGBToHSV(float red, float green, float blue, float& hue, float& saturation, float& value);

// True when the `count` entries (1 to 256) are greys evenly spread from black to white, rising
// when the first entry is black, else falling.
bool IsGreyRamp(const RGBColor* table, size_t count);

// A colour in one of the five models. Only the components of the current model are meaningful;
// they share one storage area.
struct TMultiModelColor {
    int32_t model = kColorModelRGBFraction;
    union {
        float fractions[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // cyan, magenta, yellow, black; red, green, blue; hue, saturation, value
        uint16_t words[3];                               // 16-bit red, green, blue
        uint8_t bytes[3];                                // 8-bit red, green, blue
    };

    TMultiModelColor() = default;  // black RGB fractions

    void SetCMYK(float cyan, float magenta, float yellow, float black);  // each clamped to 0..1
    void SetRGBFraction(float red, float green, float blue);          // each clamped to 0..1
    void SetHSV(float hue, float saturation, float value);            // ValidateHue; the others clamped
    void SetRGB16(uint16_t red, uint16_t green, uint16_t blue);
    void SetRGB8(uint8_t red, uint8_t green, uint8_t blue);
    void SetRGB8FromWords(const RGBColor& words);  // each word above 255 gives 255
    // Models 0 to 2 through their setters; 3 and 4 round each of the first three values (floor
    // of x + 0.5) and keep its low 16 or 8 bits; other models change nothing.
    void Set(int32_t newModel, float first, float second, float third, float fourth);
    void Assign(const TMultiModelColor& other) { *this = other; }

    // The colour in each model whatever the stored one; for an unknown model the outputs are
    // left as they were.
    void GetCMYK(float& cyan, float& magenta, float& yellow, float& black) const;
    void GetRGBFraction(float& red, float& green, float& blue) const;
    void GetHSV(float& hue, float& saturation, float& value) const;
    void GetRGB16(uint16_t& red, uint16_t& green, uint16_t& blue) const;
    void GetRGB8(uint8_t& red, uint8_t& green, uint8_t& blue) const;
    void GetRGB8Words(RGBColor& words) const;  // 0 to 255 in each word

    // This record becomes `source` expressed in `target` (source may be this record); an
    // unknown target sets the model number only.
    void ConvertFrom(int32_t target, const TMultiModelColor& source);
    void ConvertTo(int32_t target);
    // Both records become 16-bit RGB; each channel becomes other * (1 - h) + own * h with
    // h = percent / 100, rounded. Above 100 the blend extrapolates, clamped to the channel range.
    void Blend(uint8_t percent, TMultiModelColor& other);

    // a - b of the first component (in the model's order) that differs, else 0. Models 0 to 2
    // count a difference not below a non-zero tolerance, or any difference for tolerance 0;
    // models 3 and 4 compare exactly. Unknown models give 0.
    static float Compare(const TMultiModelColor& a, const TMultiModelColor& b, int32_t model, float tolerance);
    static bool IsLess(const TMultiModelColor& a, const TMultiModelColor& b, int32_t model, float tolerance);
    static bool IsEqual(const TMultiModelColor& a, const TMultiModelColor& b, int32_t model, float tolerance);
    // Sum of the squared component differences in the model; for HSV the hue term (in degrees,
    // without wrapping) counts only when both colours have a hue.
    static double SquaredDistance(const TMultiModelColor& a, const TMultiModelColor& b, int32_t model);
    // `out` becomes `color` tinted towards white (amount > 0) or black (amount < 0), as RGB fractions.
    static void Tint(const TMultiModelColor& color, float amount, TMultiModelColor& out);
    // `out` becomes 8-bit channels second * (1 - fraction) + first * fraction, truncated.
    static void BlendRGB8(const TMultiModelColor& first, const TMultiModelColor& second, float fraction,
                          TMultiModelColor& out);
};
static_assert(sizeof(TMultiModelColor) == 20, "a model number and four float slots");

// Compare in the first record's model with tolerance 0.
bool operator<(const TMultiModelColor& a, const TMultiModelColor& b);
bool operator==(const TMultiModelColor& a, const TMultiModelColor& b);

}  // namespace KVFC::Tools

// Host colour records are equal when their three components are.
inline bool operator==(const RGBColor& a, const RGBColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
inline bool operator!=(const RGBColor& a, const RGBColor& b) { return !(a == b); }
