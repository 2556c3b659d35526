/*
 * Colour-model arithmetic: clamps and the conversions CMYK↔RGB and HSV↔RGB on fractions 0..1, plus
 * TMultiModelColor, a record tagged with its model. The record keeps its values in fractions,
 * words or bytes according to that model. Conversions pass through RGB fractions from
 * GetRGBFraction, except between RGB16 and RGB8, which use × 257 and the high byte directly.
 * ConvertFrom and ConvertTo rewrite a record into a target model, while Compare, SquaredDistance,
 * Blend, Tint and BlendRGB8 read both colours in a chosen model. Getters leave their outputs
 * unwritten for a model tag they do not handle.
 */
#include "foundation/tools/ColorModels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace KVFC::Tools {
namespace {

constexpr float kScale16 = 65535.0f;
constexpr float kScale8 = 255.0f;

// floor(x + 0.5) as a 64-bit integer; NaN gives 0 and values beyond the range saturate, so a
// caller can keep the low bits without an undefined conversion.
int64_t RoundToInteger(float x) {
    // Rounds half up. Example: 2.5 gives 3 and -0.5 gives 0.
    const float rounded = std::floor(x + 0.5f);
    if (std::isnan(rounded)) return 0;
    if (rounded <= -9.2e18f) return std::numeric_limits<int64_t>::min();
    if (rounded >= 9.2e18f) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(rounded);
}

// A fraction of 0..1 on a channel scale: floor(fraction * scale + 0.5) in single precision.
uint16_t ScaleFraction(float fraction, float scale) {
    // Example: 0.5 on the 16-bit scale gives 32767.5, rounded to 32768; on the 8-bit scale 127.5
    // gives 128.
    return static_cast<uint16_t>(RoundToInteger(ClampUnit(fraction) * scale));
}

}  // namespace

// NaN fails the comparison and gives 0.
float ClampUnit(float value) { return value > 0.0f ? std::min(value, 1.0f) : 0.0f; }
double ClampUnit(double value) { return value > 0.0 ? std::min(value, 1.0) : 0.0; }

float ClampSignedUnit(float value) {
    // Checked first because std::clamp would pass a NaN through unchanged.
    if (std::isnan(value)) return 0.0f;
    return std::clamp(value, -1.0f, 1.0f);
}

uint16_t ClampToByte(uint16_t value) { return value > 255 ? 255 : value; }

// kNoHue passes unchanged. A hue of 360, a negative hue or NaN becomes 0.
float ValidateHue(float hue) { return hue == kNoHue || (hue >= 0.0f && hue < 360.0f) ? hue : 0.0f; }

float TintComponent(float value, float amount) {
    value = ClampUnit(value);
    // A positive amount moves the value towards 1 and a negative one towards 0. Example: 0.4 with
    // 0.5 gives 0.7, and with -0.5 gives 0.2.
    return value + (amount > 0.0f ? 1.0f - value : value) * amount;
}

void SetRGBColorBytes(RGBColor& color, uint8_t red, uint8_t green, uint8_t blue) {
    // 255 * 257 = 65535, so the high byte of each word reads back the byte exactly.
    color.red = static_cast<uint16_t>(red * 257);
    color.green = static_cast<uint16_t>(green * 257);
    color.blue = static_cast<uint16_t>(blue * 257);
}

void CMYKToRGB(float cyan, float magenta, float yellow, float black, float& red, float& green, float& blue) {
    black = ClampUnit(black);
    // Example: cyan 0.7 with black 0.5 sums past 1, is clamped to 1, and gives red 0.
    red = 1.0f - ClampUnit(ClampUnit(cyan) + black);
    green = 1.0f - ClampUnit(ClampUnit(magenta) + black);
    blue = 1.0f - ClampUnit(ClampUnit(yellow) + black);
}

void RGBToCMYK(float red, float green, float blue, float& cyan, float& magenta, float& yellow, float& black) {
    const float c = 1.0f - ClampUnit(red);
    const float m = 1.0f - ClampUnit(green);
    const float y = 1.0f - ClampUnit(blue);
    // Black takes the common part of the three complements. Example: red 0.2, green 0.4, blue 0.6
    // gives c 0.8, m 0.6, y 0.4, so black 0.4, cyan 0.4, magenta 0.2 and yellow 0.
    black = std::min({c, m, y});
    cyan = c - black;
    magenta = m - black;
    yellow = y - black;
}

void HSVToRGB(float hue, float saturation, float value, float& red, float& green, float& blue) {
    hue = ValidateHue(hue);
    saturation = ClampUnit(saturation);
    value = ClampUnit(value);
    // With no hue or no saturation the colour is the grey of its value.
    if (hue == kNoHue || saturation == 0.0f) {
        red = green = blue = value;
        return;
    }
    // Each 60° sector picks one arrangement below. Example: hue 90, saturation 1, value 1 gives
    // sector 1.5, f 0.5, p 0, q 0.5, so red 0.5, green 1, blue 0.
    const float sector = hue / 60.0f;
    const float whole = std::floor(sector);
    const float f = sector - whole;
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    switch (static_cast<int>(whole)) {
    case 0: red = value, green = t, blue = p; break;
    case 1: red = q, green = value, blue = p; break;
    case 2: red = p, green = value, blue = t; break;
    case 3: red = p, green = q, blue = value; break;
    case 4: red = t, green = p, blue = value; break;
    case 5: red = value, green = p, blue = q; break;
    default: break;  // a valid hue never gets here
    }
}

void RGBToHSV(float red, float green, float blue, float& hue, float& saturation, float& value) {
    red = ClampUnit(red);
    green = ClampUnit(green);
    blue = ClampUnit(blue);
    const float largest = std::max({red, green, blue});
    const float delta = largest - std::min({red, green, blue});
    value = largest;
    // A grey has no hue, which is reported as kNoHue with saturation 0.
    if (delta == 0.0f) {
        saturation = 0.0f;
        hue = kNoHue;
        return;
    }
    saturation = delta / largest;
    float sector;
    // Example: red 1, green 0.5, blue 0 gives delta 1, sector 0.5 and hue 30.
    if (red == largest) sector = (green - blue) / delta;
    else if (green == largest) sector = (blue - red) / delta + 2.0f;
    else sector = (red - green) / delta + 4.0f;
    hue = sector * 60.0f;
    // A negative sector comes from red being largest with blue above green. Example: red 1, green
    // 0, blue 0.5 gives -30, moved to 330.
    if (hue < 0.0f) hue += 360.0f;
    // A hue a hair below 0 rounds up to 360 on the way back; keep the range below 360.
    if (hue >= 360.0f) hue = 0.0f;
}

bool IsGreyRamp(const RGBColor* table, size_t count) {
    // A null table, an empty one, or one with more than 256 entries is never a ramp.
    if (!table || count == 0 || count > 256) return false;
    // The ramp counts as rising when the first entry is black and as falling otherwise; a single
    // entry must be black either way.
    const bool rising = table[0].red == 0 && table[0].green == 0 && table[0].blue == 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t k = rising ? i : count - 1 - i;
        // Entry k of the ramp is floor(k * 255 / (count - 1) + 0.5). Example: count 3 gives greys
        // 0, 128 and 255, stored as words grey * 257.
        const double grey = count == 1 ? 0.0 : std::floor(static_cast<double>(k) * 255.0 / static_cast<double>(count - 1) + 0.5);
        const auto word = static_cast<uint16_t>(static_cast<int>(grey) * 257);
        if (table[i].red != word || table[i].green != word || table[i].blue != word) return false;
    }
    return true;
}

// ---- TMultiModelColor ------------------------------------------------------------------------

void TMultiModelColor::SetCMYK(float cyan, float magenta, float yellow, float black) {
    model = kColorModelCMYK;
    fractions[0] = ClampUnit(cyan);
    fractions[1] = ClampUnit(magenta);
    fractions[2] = ClampUnit(yellow);
    fractions[3] = ClampUnit(black);
}

void TMultiModelColor::SetRGBFraction(float red, float green, float blue) {
    model = kColorModelRGBFraction;
    fractions[0] = ClampUnit(red);
    fractions[1] = ClampUnit(green);
    fractions[2] = ClampUnit(blue);
}

void TMultiModelColor::SetHSV(float hue, float saturation, float value) {
    model = kColorModelHSV;
    fractions[0] = ValidateHue(hue);
    fractions[1] = ClampUnit(saturation);
    fractions[2] = ClampUnit(value);
}

void TMultiModelColor::SetRGB16(uint16_t red, uint16_t green, uint16_t blue) {
    model = kColorModelRGB16;
    words[0] = red;
    words[1] = green;
    words[2] = blue;
}

void TMultiModelColor::SetRGB8(uint8_t red, uint8_t green, uint8_t blue) {
    model = kColorModelRGB8;
    bytes[0] = red;
    bytes[1] = green;
    bytes[2] = blue;
}

void TMultiModelColor::SetRGB8FromWords(const RGBColor& source) {
    // Takes each word as a byte value and saturates it at 255 rather than taking its high byte.
    // Example: word 100 gives 100, and word 257 gives 255.
    SetRGB8(static_cast<uint8_t>(ClampToByte(source.red)), static_cast<uint8_t>(ClampToByte(source.green)),
            static_cast<uint8_t>(ClampToByte(source.blue)));
}

void TMultiModelColor::Set(int32_t newModel, float first, float second, float third, float fourth) {
    switch (newModel) {
    case kColorModelCMYK: SetCMYK(first, second, third, fourth); break;
    case kColorModelRGBFraction: SetRGBFraction(first, second, third); break;
    case kColorModelHSV: SetHSV(first, second, third); break;
    case kColorModelRGB16:
        // Floats are rounded and then cut to the channel's width. Example: 300.4 gives 300 for
        // RGB16, but 44 for RGB8.
        SetRGB16(static_cast<uint16_t>(RoundToInteger(first)), static_cast<uint16_t>(RoundToInteger(second)),
                 static_cast<uint16_t>(RoundToInteger(third)));
        break;
    case kColorModelRGB8:
        SetRGB8(static_cast<uint8_t>(RoundToInteger(first)), static_cast<uint8_t>(RoundToInteger(second)),
                static_cast<uint8_t>(RoundToInteger(third)));
        break;
    // An unknown model leaves the record unchanged.
    default: break;
    }
}

void TMultiModelColor::GetRGBFraction(float& red, float& green, float& blue) const {
    switch (model) {
    case kColorModelCMYK: CMYKToRGB(fractions[0], fractions[1], fractions[2], fractions[3], red, green, blue); break;
    case kColorModelRGBFraction:
        red = fractions[0];
        green = fractions[1];
        blue = fractions[2];
        break;
    case kColorModelHSV: HSVToRGB(fractions[0], fractions[1], fractions[2], red, green, blue); break;
    case kColorModelRGB16:
        // Example: word 32768 gives about 0.500008.
        red = words[0] / kScale16;
        green = words[1] / kScale16;
        blue = words[2] / kScale16;
        break;
    case kColorModelRGB8:
        red = bytes[0] / kScale8;
        green = bytes[1] / kScale8;
        blue = bytes[2] / kScale8;
        break;
    default: break;
    }
}

void TMultiModelColor::GetCMYK(float& cyan, float& magenta, float& yellow, float& black) const {
    if (model == kColorModelCMYK) {
        cyan = fractions[0];
        magenta = fractions[1];
        yellow = fractions[2];
        black = fractions[3];
    } else if (model >= kColorModelRGBFraction && model <= kColorModelRGB8) {
        float red = 0.0f, green = 0.0f, blue = 0.0f;
        GetRGBFraction(red, green, blue);
        RGBToCMYK(red, green, blue, cyan, magenta, yellow, black);
    }
}

void TMultiModelColor::GetHSV(float& hue, float& saturation, float& value) const {
    if (model == kColorModelHSV) {
        hue = fractions[0];
        saturation = fractions[1];
        value = fractions[2];
    } else if (model >= kColorModelCMYK && model <= kColorModelRGB8) {
        float red = 0.0f, green = 0.0f, blue = 0.0f;
        GetRGBFraction(red, green, blue);
        RGBToHSV(red, green, blue, hue, saturation, value);
    }
}

void TMultiModelColor::GetRGB16(uint16_t& red, uint16_t& green, uint16_t& blue) const {
    if (model == kColorModelRGB16) {
        red = words[0];
        green = words[1];
        blue = words[2];
    } else if (model == kColorModelRGB8) {
        // Widened by 257 so that the high byte gives the stored byte back.
        red = static_cast<uint16_t>(bytes[0] * 257);
        green = static_cast<uint16_t>(bytes[1] * 257);
        blue = static_cast<uint16_t>(bytes[2] * 257);
    } else if (model >= kColorModelCMYK && model <= kColorModelHSV) {
        float r = 0.0f, g = 0.0f, b = 0.0f;
        GetRGBFraction(r, g, b);
        red = ScaleFraction(r, kScale16);
        green = ScaleFraction(g, kScale16);
        blue = ScaleFraction(b, kScale16);
    }
}

void TMultiModelColor::GetRGB8(uint8_t& red, uint8_t& green, uint8_t& blue) const {
    if (model == kColorModelRGB8) {
        red = bytes[0];
        green = bytes[1];
        blue = bytes[2];
    } else if (model == kColorModelRGB16) {
        // Keeps the high byte. Example: word 32768 gives 128.
        red = static_cast<uint8_t>(words[0] >> 8);
        green = static_cast<uint8_t>(words[1] >> 8);
        blue = static_cast<uint8_t>(words[2] >> 8);
    } else if (model >= kColorModelCMYK && model <= kColorModelHSV) {
        float r = 0.0f, g = 0.0f, b = 0.0f;
        GetRGBFraction(r, g, b);
        red = static_cast<uint8_t>(ScaleFraction(r, kScale8));
        green = static_cast<uint8_t>(ScaleFraction(g, kScale8));
        blue = static_cast<uint8_t>(ScaleFraction(b, kScale8));
    }
}

void TMultiModelColor::GetRGB8Words(RGBColor& out) const {
    uint8_t red = 0, green = 0, blue = 0;
    GetRGB8(red, green, blue);
    // Puts the bytes into the words as they are, without × 257, so GetRGB8Words and
    // SetRGB8FromWords undo each other for byte values.
    out = RGBColor{red, green, blue};
}

void TMultiModelColor::ConvertFrom(int32_t target, const TMultiModelColor& source) {
    const TMultiModelColor from = source;  // source may be this record
    float f[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    switch (target) {
    case kColorModelCMYK:
        from.GetCMYK(f[0], f[1], f[2], f[3]);
        SetCMYK(f[0], f[1], f[2], f[3]);
        break;
    case kColorModelRGBFraction:
        from.GetRGBFraction(f[0], f[1], f[2]);
        SetRGBFraction(f[0], f[1], f[2]);
        break;
    case kColorModelHSV:
        from.GetHSV(f[0], f[1], f[2]);
        SetHSV(f[0], f[1], f[2]);
        break;
    case kColorModelRGB16: {
        uint16_t w[3] = {0, 0, 0};
        from.GetRGB16(w[0], w[1], w[2]);
        SetRGB16(w[0], w[1], w[2]);
        break;
    }
    case kColorModelRGB8: {
        uint8_t b[3] = {0, 0, 0};
        from.GetRGB8(b[0], b[1], b[2]);
        SetRGB8(b[0], b[1], b[2]);
        break;
    }
    // An unknown target only retags the record; the stored values stay as they were.
    default: model = target; break;
    }
}

void TMultiModelColor::ConvertTo(int32_t target) {
    // A record already in the target model is left as it is and is not clamped again.
    if (model != target) ConvertFrom(target, *this);
}

void TMultiModelColor::Blend(uint8_t percent, TMultiModelColor& other) {
    // The other colour is converted in place as well, which is why it is taken by non-const
    // reference.
    ConvertTo(kColorModelRGB16);
    other.ConvertTo(kColorModelRGB16);
    // Percent weights this colour: 100 keeps it and 0 gives the other's. Example: this 65535,
    // other 0 and percent 25 gives 16383.75, rounded to 16384. Percents above 100 extrapolate, and
    // the result is clamped to 0..65535.
    const double h = percent / 100.0;
    for (int i = 0; i < 3; ++i) {
        const double mixed = std::floor((other.words[i] / 65535.0 * (1.0 - h) + words[i] / 65535.0 * h) * 65535.0 + 0.5);
        words[i] = static_cast<uint16_t>(std::clamp(mixed, 0.0, 65535.0));
    }
}

float TMultiModelColor::Compare(const TMultiModelColor& a, const TMultiModelColor& b, int32_t model, float tolerance) {
    float x[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float y[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Returns a minus b at the first component that differs in the chosen model, so the sign
    // orders the colours.
    int count = 3;
    switch (model) {
    case kColorModelCMYK:
        a.GetCMYK(x[0], x[1], x[2], x[3]);
        b.GetCMYK(y[0], y[1], y[2], y[3]);
        count = 4;
        break;
    case kColorModelRGBFraction:
        a.GetRGBFraction(x[0], x[1], x[2]);
        b.GetRGBFraction(y[0], y[1], y[2]);
        break;
    case kColorModelHSV:
        a.GetHSV(x[0], x[1], x[2]);
        b.GetHSV(y[0], y[1], y[2]);
        break;
    case kColorModelRGB16: {
        uint16_t p[3] = {0, 0, 0}, q[3] = {0, 0, 0};
        a.GetRGB16(p[0], p[1], p[2]);
        b.GetRGB16(q[0], q[1], q[2]);
        // Integer models compare exactly and ignore the tolerance; the difference is taken in int,
        // so it can be negative. Example: RGB8 (10, 20, 30) against (10, 25, 0) gives -5.
        for (int i = 0; i < 3; ++i)
            if (p[i] != q[i]) return static_cast<float>(p[i] - q[i]);
        return 0.0f;
    }
    case kColorModelRGB8: {
        uint8_t p[3] = {0, 0, 0}, q[3] = {0, 0, 0};
        a.GetRGB8(p[0], p[1], p[2]);
        b.GetRGB8(q[0], q[1], q[2]);
        for (int i = 0; i < 3; ++i)
            if (p[i] != q[i]) return static_cast<float>(p[i] - q[i]);
        return 0.0f;
    }
    // An unknown model compares as equal.
    default: return 0.0f;
    }
    for (int i = 0; i < count; ++i) {
        const float difference = x[i] - y[i];
        // Zero tolerance means exact equality. Otherwise a difference counts when its size is not
        // below the tolerance, and a NaN difference always counts.
        const bool differs = tolerance == 0.0f ? x[i] != y[i] : !(std::fabs(difference) < tolerance);
        if (differs) return difference;
    }
    return 0.0f;
}

bool TMultiModelColor::IsLess(const TMultiModelColor& a, const TMultiModelColor& b, int32_t model, float tolerance) {
    return Compare(a, b, model, tolerance) < 0.0f;
}

bool TMultiModelColor::IsEqual(const TMultiModelColor& a, const TMultiModelColor& b, int32_t model, float tolerance) {
    return Compare(a, b, model, tolerance) == 0.0f;
}

double TMultiModelColor::SquaredDistance(const TMultiModelColor& a, const TMultiModelColor& b, int32_t model) {
    double x[4] = {0, 0, 0, 0};
    double y[4] = {0, 0, 0, 0};
    int count = 3;
    switch (model) {
    case kColorModelCMYK: {
        float p[4] = {0, 0, 0, 0}, q[4] = {0, 0, 0, 0};
        a.GetCMYK(p[0], p[1], p[2], p[3]);
        b.GetCMYK(q[0], q[1], q[2], q[3]);
        std::copy(p, p + 4, x);
        std::copy(q, q + 4, y);
        count = 4;
        break;
    }
    case kColorModelRGBFraction: {
        float p[3] = {0, 0, 0}, q[3] = {0, 0, 0};
        a.GetRGBFraction(p[0], p[1], p[2]);
        b.GetRGBFraction(q[0], q[1], q[2]);
        std::copy(p, p + 3, x);
        std::copy(q, q + 3, y);
        break;
    }
    case kColorModelHSV: {
        float p[3] = {0, 0, 0}, q[3] = {0, 0, 0};
        a.GetHSV(p[0], p[1], p[2]);
        b.GetHSV(q[0], q[1], q[2]);
        // The hue term is added only when both colours have a hue. It is in degrees as they are,
        // so hues 350 and 10 differ by 340, and that term outweighs the fractions.
        double sum = (double(p[1]) - q[1]) * (double(p[1]) - q[1]) + (double(p[2]) - q[2]) * (double(p[2]) - q[2]);
        if (p[0] != kNoHue && q[0] != kNoHue) sum += (double(p[0]) - q[0]) * (double(p[0]) - q[0]);
        return sum;
    }
    case kColorModelRGB16: {
        uint16_t p[3] = {0, 0, 0}, q[3] = {0, 0, 0};
        a.GetRGB16(p[0], p[1], p[2]);
        b.GetRGB16(q[0], q[1], q[2]);
        std::copy(p, p + 3, x);
        std::copy(q, q + 3, y);
        break;
    }
    case kColorModelRGB8: {
        uint8_t p[3] = {0, 0, 0}, q[3] = {0, 0, 0};
        a.GetRGB8(p[0], p[1], p[2]);
        b.GetRGB8(q[0], q[1], q[2]);
        std::copy(p, p + 3, x);
        std::copy(q, q + 3, y);
        break;
    }
    default: return 0.0;
    }
    double sum = 0.0;
    // The sum is in the model's own units. Example: one RGB16 channel apart by 65535 gives about
    // 4.29e9.
    for (int i = 0; i < count; ++i) sum += (x[i] - y[i]) * (x[i] - y[i]);
    return sum;
}

void TMultiModelColor::Tint(const TMultiModelColor& color, float amount, TMultiModelColor& out) {
    // The amount is limited to -1..1, and a NaN amount becomes 0, which leaves the colour
    // unchanged.
    amount = ClampSignedUnit(amount);
    float rgb[3] = {0.0f, 0.0f, 0.0f};
    color.GetRGBFraction(rgb[0], rgb[1], rgb[2]);
    for (float& channel : rgb) channel = ClampUnit(TintComponent(channel, amount));
    // The result is always stored in the RGB-fraction model, whatever model the input had.
    out.SetRGBFraction(rgb[0], rgb[1], rgb[2]);
}

void TMultiModelColor::BlendRGB8(const TMultiModelColor& first, const TMultiModelColor& second, float fraction,
                                 TMultiModelColor& out) {
    fraction = ClampUnit(fraction);
    uint8_t p[3] = {0, 0, 0}, q[3] = {0, 0, 0};
    first.GetRGB8(p[0], p[1], p[2]);
    second.GetRGB8(q[0], q[1], q[2]);
    uint8_t mixed[3];
    for (int i = 0; i < 3; ++i) {
        // Fraction weights the first colour, and the mix is truncated. Example: 255 against 0 at
        // fraction 0.5 gives 127.5, stored as 127.
        const float value = q[i] * (1.0f - fraction) + p[i] * fraction;
        mixed[i] = static_cast<uint8_t>(std::min(value, 255.0f));
    }
    out.SetRGB8(mixed[0], mixed[1], mixed[2]);
}

bool operator<(const TMultiModelColor& a, const TMultiModelColor& b) {
    // Both operators compare in the left operand's model with zero tolerance.
    return TMultiModelColor::Compare(a, b, a.model, 0.0f) < 0.0f;
}

bool operator==(const TMultiModelColor& a, const TMultiModelColor& b) {
    return TMultiModelColor::Compare(a, b, a.model, 0.0f) == 0.0f;
}

}  // namespace KVFC::Tools
