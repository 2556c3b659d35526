/*
 * Checks the colour model helpers and TMultiModelColor, a record holding one colour in the model
 * it was last set or converted to, kept as fractions, 16-bit words or bytes depending on that
 * model. Two tests run a Python reference as a child process and compare RGB/HSV conversions over
 * thousands of colours. The rest pin edge cases: clamping, hue wrapping, rounding and low-bit
 * truncation on store, conversion between models, blending, tinting, ordering, distances and
 * grey-ramp detection. Getters are called on const records and read any stored model, while
 * ConvertTo, ConvertFrom and Blend change the stored model, so the tests check the model as well
 * as the values.
 */
#include "foundation/tools/ColorModels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "SimSourceTree.h"

using namespace KVFC::Tools;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The lines that tests/foundation/tools/colorsys_reference.py prints for `mode`, each split
// into its numbers.
std::vector<std::vector<double>> ColorsysReference(const char* mode) {
    // The script is found from the source tree root, so the test does not depend on the working
    // directory.
    const std::string script =
        std::string(KorvaneSim::SourceTreeRoot()) + "/tests/foundation/tools/colorsys_reference.py";
    std::vector<std::vector<double>> rows;
    const ChildProcessResult run = RunChildProcess({"python3", script, mode}, {}, false);
    // A failed run is recorded but its output is still parsed; both callers then ASSERT a minimum
    // row count, which an empty or failed run cannot meet.
    EXPECT_TRUE(run.started && run.exitCode == 0) << script << " " << mode;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::vector<double> row;
        // Reads numbers up to the first token that is not one; both callers check that each row
        // has exactly six.
        for (double x; in >> x;) row.push_back(x);
        rows.push_back(row);
    }
    return rows;
}

// Distance of x * scale from the nearest rounding boundary (k + 0.5).
double DistanceFromHalf(double x, double scale) {
    // For example, x = 0.5 at scale 255 gives 127.5, exactly on a boundary, so the distance is 0;
    // x = 0.6 gives 153.0, a distance of 0.5.
    const double scaled = x * scale;
    return std::fabs(scaled - (std::floor(scaled) + 0.5));
}

struct Floats {
    // Four floats to serve as reference outputs for the getters; d is only used by CMYK.
    float a = 0, b = 0, c = 0, d = 0;
};

// RGB to HSV against colorsys, through both the 8-bit and the 16-bit channels: hue in degrees
// (-1 where colorsys gives saturation 0), saturation and value, within single precision.
TEST(ColorModelsTest, RGBToHSVAgreesWithColorsys) {
    const auto rows = ColorsysReference("rgb");
    ASSERT_GT(rows.size(), 10000u);
    int failures = 0;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 6u);
        // Row fields: r, g and b as bytes, then the reference hue, saturation and value.
        const auto r = static_cast<uint8_t>(row[0]), g = static_cast<uint8_t>(row[1]), b = static_cast<uint8_t>(row[2]);
        TMultiModelColor bytes, words;
        bytes.SetRGB8(r, g, b);
        // Multiplying by 257 gives the same colour in 16 bits, so both storage paths must match
        // the same reference row.
        words.SetRGB16(static_cast<uint16_t>(r * 257), static_cast<uint16_t>(g * 257), static_cast<uint16_t>(b * 257));
        for (const TMultiModelColor* color : {&bytes, &words}) {
            Floats hsv;
            color->GetHSV(hsv.a, hsv.b, hsv.c);
            const double expectedHue = row[4] == 0.0 ? -1.0 : row[3];
            const double hueError = std::fabs(hsv.a - expectedHue);
            // Hue error is taken around the circle: 359.9999 against 0 is an error of 359.9999,
            // which counts as 0.0001.
            const bool ok = std::min(hueError, 360.0 - hueError) < 1e-3 && std::fabs(hsv.b - row[4]) < 1e-6 &&
                            std::fabs(hsv.c - row[5]) < 1e-6;
            // Only the first ten failures are printed, but the count covers them all.
            if (!ok && ++failures <= 10)
                ADD_FAILURE() << int(r) << "," << int(g) << "," << int(b) << ": " << hsv.a << " " << hsv.b << " "
                              << hsv.c << " expected " << expectedHue << " " << row[4] << " " << row[5];
        }
    }
    EXPECT_EQ(failures, 0);
}

// HSV to RGB against colorsys: the fractions within single precision, and the 8-bit and 16-bit
// channels equal to colorsys's value rounded (floor of x * scale + 0.5), except where that value
// lies within single-precision error of a rounding boundary, where one step either way is right.
TEST(ColorModelsTest, HSVToRGBAgreesWithColorsys) {
    const auto rows = ColorsysReference("hsv");
    ASSERT_GT(rows.size(), 2000u);
    int failures = 0;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 6u);
        TMultiModelColor color;
        // Each reference row gives h, s and v as inputs, followed by the expected r, g and b
        // fractions.
        color.SetHSV(static_cast<float>(row[0]), static_cast<float>(row[1]), static_cast<float>(row[2]));
        Floats rgb;
        color.GetRGBFraction(rgb.a, rgb.b, rgb.c);
        uint8_t bytes[3];
        color.GetRGB8(bytes[0], bytes[1], bytes[2]);
        uint16_t words[3];
        color.GetRGB16(words[0], words[1], words[2]);
        const float fractions[3] = {rgb.a, rgb.b, rgb.c};
        for (int i = 0; i < 3; ++i) {
            const double expected = row[3 + i];
            bool ok = std::fabs(fractions[i] - expected) < 2e-6;
            for (const auto& [scale, got] : {std::pair{255.0, double(bytes[i])}, std::pair{65535.0, double(words[i])}}) {
                const double rounded = std::floor(expected * scale + 0.5);
                // The tolerance is in scaled units: 2e-6 x 255 = 0.00051, so at scale 255 a value
                // within 0.00051 of k + 0.5 may round either way.
                const bool nearBoundary = DistanceFromHalf(expected, scale) < 2e-6 * scale;
                ok = ok && (got == rounded || (nearBoundary && std::fabs(got - rounded) == 1.0));
            }
            if (!ok && ++failures <= 10)
                ADD_FAILURE() << "hsv " << row[0] << " " << row[1] << " " << row[2] << " channel " << i << ": "
                              << fractions[i] << " / " << int(bytes[i]) << " / " << words[i] << " expected " << expected;
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(ColorModelsTest, CMYKConversions) {
    Floats cmyk;
    RGBToCMYK(1, 0, 0, cmyk.a, cmyk.b, cmyk.c, cmyk.d);
    EXPECT_EQ((std::vector<float>{cmyk.a, cmyk.b, cmyk.c, cmyk.d}), (std::vector<float>{0, 1, 1, 0}));
    // A grey goes entirely into black: the largest channel, 0.2, gives k = 1 - 0.2 = 0.8, and c, m
    // and y are 0.
    RGBToCMYK(0.2f, 0.2f, 0.2f, cmyk.a, cmyk.b, cmyk.c, cmyk.d);
    EXPECT_EQ((std::vector<float>{cmyk.a, cmyk.b, cmyk.c}), (std::vector<float>{0, 0, 0}));
    EXPECT_FLOAT_EQ(cmyk.d, 0.8f);
    // (0.5, 2, -1) is clamped to (0.5, 1, 0) first, so k is 0 and yellow is full.
    RGBToCMYK(0.5f, 2, -1, cmyk.a, cmyk.b, cmyk.c, cmyk.d);
    EXPECT_EQ((std::vector<float>{cmyk.a, cmyk.b, cmyk.c, cmyk.d}), (std::vector<float>{0.5f, 0, 1, 0})) << "clamped";

    Floats rgb;
    CMYKToRGB(0, 1, 1, 0, rgb.a, rgb.b, rgb.c);
    EXPECT_EQ((std::vector<float>{rgb.a, rgb.b, rgb.c}), (std::vector<float>{1, 0, 0}));
    CMYKToRGB(0.5f, 0.25f, 2, 0.75f, rgb.a, rgb.b, rgb.c);
    EXPECT_EQ((std::vector<float>{rgb.a, rgb.b, rgb.c}), (std::vector<float>{0, 0, 0})) << "sums clamp at 1";
    // Each channel is 1 - clamp(ink + k): -1 clamps to 0, giving 1, and NaN is read as 0, also
    // giving 1.
    CMYKToRGB(0.25f, -1, kNaN, 0, rgb.a, rgb.b, rgb.c);
    EXPECT_EQ((std::vector<float>{rgb.a, rgb.b, rgb.c}), (std::vector<float>{0.75f, 1, 1}));
}

TEST(ColorModelsTest, HSVEdges) {
    Floats hsv;
    RGBToHSV(0.4f, 0.4f, 0.4f, hsv.a, hsv.b, hsv.c);
    // Equal channels have no hue; saturation is 0 and value equals the channel.
    EXPECT_EQ(hsv.a, kNoHue);
    EXPECT_EQ(hsv.b, 0.0f);
    EXPECT_FLOAT_EQ(hsv.c, 0.4f);
    // A hue a hair below zero would round up to 360.
    RGBToHSV(1, 0.0f, 1e-7f, hsv.a, hsv.b, hsv.c);
    EXPECT_GE(hsv.a, 0.0f);
    EXPECT_LT(hsv.a, 360.0f);

    Floats rgb;
    // Without a hue, the result is grey at the given value whatever the saturation.
    HSVToRGB(kNoHue, 1, 0.3f, rgb.a, rgb.b, rgb.c);
    EXPECT_EQ((std::vector<float>{rgb.a, rgb.b, rgb.c}), (std::vector<float>{0.3f, 0.3f, 0.3f}));
    HSVToRGB(360, 1, 1, rgb.a, rgb.b, rgb.c);
    EXPECT_EQ((std::vector<float>{rgb.a, rgb.b, rgb.c}), (std::vector<float>{1, 0, 0})) << "360 is hue 0";
    HSVToRGB(kNaN, 1, 1, rgb.a, rgb.b, rgb.c);
    // A NaN hue is read as 0, which is red.
    EXPECT_EQ((std::vector<float>{rgb.a, rgb.b, rgb.c}), (std::vector<float>{1, 0, 0}));

    struct Hue {
        float in, stored;
    };
    // ValidateHue keeps -1 and hues from 0 up to below 360, and turns 360, other negatives, NaN
    // and huge values into 0; SetHSV stores the hue by the same rule.
    for (const Hue h : {Hue{360, 0}, Hue{-1, -1}, Hue{-5, 0}, Hue{359.5f, 359.5f}, Hue{0, 0}, Hue{kNaN, 0}, Hue{1e9f, 0}}) {
        TMultiModelColor color;
        // Saturation 2 and value -1 are clamped to 1 and 0.
        color.SetHSV(h.in, 2, -1);
        EXPECT_EQ(color.model, kColorModelHSV);
        EXPECT_EQ(color.fractions[0], h.stored) << h.in;
        EXPECT_EQ(color.fractions[1], 1.0f);
        EXPECT_EQ(color.fractions[2], 0.0f);
        EXPECT_EQ(ValidateHue(h.in), h.stored);
    }
}

TEST(ColorModelsTest, SetStoresByModel) {
    TMultiModelColor color;
    // A fresh record holds RGB fractions, all zero.
    EXPECT_EQ(color.model, kColorModelRGBFraction);
    EXPECT_EQ((std::vector<float>{color.fractions[0], color.fractions[1], color.fractions[2], color.fractions[3]}),
              (std::vector<float>{0, 0, 0, 0}));

    // 70000 keeps its low 16 bits, 70000 - 65536 = 4464; 1.5 rounds to 2, and -1 wraps to 65535.
    color.Set(kColorModelRGB16, 70000, 1.5f, -1, 0);
    EXPECT_EQ(color.model, kColorModelRGB16);
    EXPECT_EQ((std::vector<int>{color.words[0], color.words[1], color.words[2]}), (std::vector<int>{4464, 2, 65535}))
        << "rounded, low 16 bits";
    // 300.4 rounds to 300, whose low byte is 44; 0.49 rounds to 0, and NaN gives 0.
    color.Set(kColorModelRGB8, 300.4f, 0.49f, kNaN, 0);
    EXPECT_EQ((std::vector<int>{color.bytes[0], color.bytes[1], color.bytes[2]}), (std::vector<int>{44, 0, 0}));
    color.Set(kColorModelRGB8, 1e30f, -1e30f, 255.5f, 0);
    EXPECT_EQ(color.bytes[2], 0) << "256 keeps its low 8 bits";
    // The CMYK and fraction models clamp to 0..1 instead of wrapping, and the fraction model
    // ignores the fourth argument.
    color.Set(kColorModelCMYK, 0.5f, 2, -1, 0.25f);
    EXPECT_EQ((std::vector<float>{color.fractions[0], color.fractions[1], color.fractions[2], color.fractions[3]}),
              (std::vector<float>{0.5f, 1, 0, 0.25f}));
    color.Set(kColorModelRGBFraction, 0.5f, 2, -1, 9);
    EXPECT_EQ((std::vector<float>{color.fractions[0], color.fractions[1], color.fractions[2]}), (std::vector<float>{0.5f, 1, 0}));
    // Hue 400 goes through the hue rule and becomes 0.
    color.Set(kColorModelHSV, 400, 0.5f, 0.5f, 0);
    EXPECT_EQ(color.fractions[0], 0.0f);
    color.Set(7, 1, 1, 1, 1);
    EXPECT_EQ(color.model, kColorModelHSV) << "an unknown model changes nothing";

    // The words are taken as byte values and clamped, so 300 becomes 255; GetRGB8Words then
    // returns the bytes without scaling them.
    color.SetRGB8FromWords(RGBColor{300, 255, 12});
    EXPECT_EQ((std::vector<int>{color.bytes[0], color.bytes[1], color.bytes[2]}), (std::vector<int>{255, 255, 12}));
    RGBColor words{1, 1, 1};
    color.GetRGB8Words(words);
    EXPECT_TRUE(words == (RGBColor{255, 255, 12}));
    TMultiModelColor copy;
    copy.Assign(color);
    EXPECT_EQ(copy.model, kColorModelRGB8);
    // Assign copies the model along with the values.
    EXPECT_TRUE(copy == color);
}

// One colour, stored in each model, read in every model.
TEST(ColorModelsTest, EveryGetterReadsEveryModel) {
    // The array is indexed by the model constants, so the loop relies on them being 0 to 4; each
    // entry is the orange (255, 128, 0) set in its own model.
    TMultiModelColor stored[5];
    stored[kColorModelCMYK].SetCMYK(0, 127.0f / 255, 1, 0);
    stored[kColorModelRGBFraction].SetRGBFraction(1, 128.0f / 255, 0);
    // Hue 60 x 128/255 = 30.12 degrees, because green lies 128/255 of the way from the lowest
    // channel to the highest.
    stored[kColorModelHSV].SetHSV(60.0f * 128 / 255, 1, 1);
    stored[kColorModelRGB16].SetRGB16(65535, 32896, 0);
    stored[kColorModelRGB8].SetRGB8(255, 128, 0);
    for (int model = 0; model < 5; ++model) {
        SCOPED_TRACE(model);
        const TMultiModelColor& c = stored[model];
        Floats cmyk, rgb, hsv;
        c.GetCMYK(cmyk.a, cmyk.b, cmyk.c, cmyk.d);
        EXPECT_NEAR(cmyk.a, 0, 1e-6);
        EXPECT_NEAR(cmyk.b, 127.0 / 255, 1e-6);
        EXPECT_NEAR(cmyk.c, 1, 1e-6);
        EXPECT_NEAR(cmyk.d, 0, 1e-6);
        c.GetRGBFraction(rgb.a, rgb.b, rgb.c);
        EXPECT_NEAR(rgb.a, 1, 1e-6);
        EXPECT_NEAR(rgb.b, 128.0 / 255, 1e-6);
        EXPECT_NEAR(rgb.c, 0, 1e-6);
        c.GetHSV(hsv.a, hsv.b, hsv.c);
        EXPECT_NEAR(hsv.a, 60.0 * 128 / 255, 1e-4);
        EXPECT_NEAR(hsv.b, 1, 1e-6);
        EXPECT_NEAR(hsv.c, 1, 1e-6);
        uint16_t w[3];
        c.GetRGB16(w[0], w[1], w[2]);
        // Every model reads back the same words and bytes, so rounding on output gives exactly
        // 32896 and 128.
        EXPECT_EQ((std::vector<int>{w[0], w[1], w[2]}), (std::vector<int>{65535, 32896, 0}));
        uint8_t b[3];
        c.GetRGB8(b[0], b[1], b[2]);
        EXPECT_EQ((std::vector<int>{b[0], b[1], b[2]}), (std::vector<int>{255, 128, 0}));
    }
    TMultiModelColor unknown;
    // Model 9 is none of the five, so each getter leaves its outputs untouched.
    unknown.model = 9;
    Floats untouched{5, 6, 7, 8};
    unknown.GetCMYK(untouched.a, untouched.b, untouched.c, untouched.d);
    unknown.GetHSV(untouched.a, untouched.b, untouched.c);
    unknown.GetRGBFraction(untouched.a, untouched.b, untouched.c);
    uint16_t w[3] = {1, 2, 3};
    unknown.GetRGB16(w[0], w[1], w[2]);
    EXPECT_EQ((std::vector<float>{untouched.a, untouched.b, untouched.c, untouched.d}), (std::vector<float>{5, 6, 7, 8}));
    EXPECT_EQ((std::vector<int>{w[0], w[1], w[2]}), (std::vector<int>{1, 2, 3}));
}

TEST(ColorModelsTest, ConvertFromAndTo) {
    TMultiModelColor color;
    color.SetRGB8(255, 0, 0);
    // ConvertTo rewrites the record in the new model: pure red is hue 0, saturation 1, value 1.
    color.ConvertTo(kColorModelHSV);
    EXPECT_EQ(color.model, kColorModelHSV);
    EXPECT_EQ((std::vector<float>{color.fractions[0], color.fractions[1], color.fractions[2]}), (std::vector<float>{0, 1, 1}));
    color.ConvertTo(kColorModelCMYK);
    EXPECT_EQ((std::vector<float>{color.fractions[0], color.fractions[1], color.fractions[2], color.fractions[3]}),
              (std::vector<float>{0, 1, 1, 0}));
    // The record is its own source here and still comes out correctly as words.
    color.ConvertFrom(kColorModelRGB16, color);
    EXPECT_EQ((std::vector<int>{color.words[0], color.words[1], color.words[2]}), (std::vector<int>{65535, 0, 0}));
    TMultiModelColor other;
    other.ConvertFrom(kColorModelRGB8, color);
    EXPECT_EQ((std::vector<int>{other.bytes[0], other.bytes[1], other.bytes[2]}), (std::vector<int>{255, 0, 0}));
    other.ConvertFrom(kColorModelRGBFraction, other);
    EXPECT_EQ((std::vector<float>{other.fractions[0], other.fractions[1], other.fractions[2]}), (std::vector<float>{1, 0, 0}));
    // fractions[0] still holds the 1 written by the previous conversion.
    other.ConvertFrom(12, color);
    EXPECT_EQ(other.model, 12) << "only the model number";
    EXPECT_EQ(other.fractions[0], 1.0f);
}

TEST(ColorModelsTest, BlendWeighsOwnColourByThePercentage) {
    struct Case {
        uint8_t percent;
        uint16_t own, other, expected;
    };
    // The result is own x p/100 + other x (1 - p/100), rounded and clamped to 0..65535. At 50%,
    // 65535 gives 32767.5, which rounds to 32768. At 25%, 0.75 x 65535 = 49151.25 gives 49151. At
    // 200%, 80000 - 20000 = 60000. At 255%, the results 153000 and -93000 are clamped to 65535 and
    // 0.
    for (const Case c : {Case{50, 65535, 0, 32768}, Case{0, 65535, 1000, 1000}, Case{100, 1234, 0, 1234},
                         Case{25, 0, 65535, 49151}, Case{200, 40000, 20000, 60000}, Case{255, 60000, 0, 65535},
                         Case{255, 0, 60000, 0}}) {
        TMultiModelColor own, other;
        own.SetRGB16(c.own, c.own, 0);
        // The other colour is set as fractions, so Blend has to convert it, which the model check
        // below shows.
        other.SetRGBFraction(c.other / 65535.0f, c.other / 65535.0f, 0);
        own.Blend(c.percent, other);
        EXPECT_EQ(own.model, kColorModelRGB16);
        EXPECT_EQ(other.model, kColorModelRGB16) << "the other record is converted too";
        EXPECT_EQ(own.words[0], c.expected) << int(c.percent) << " " << c.own << " " << c.other;
        EXPECT_EQ(own.words[2], 0);
    }
}

TEST(ColorModelsTest, CompareOrdersByTheFirstDifferingComponent) {
    TMultiModelColor a, b;
    a.SetCMYK(0.5f, 0.2f, 0, 0);
    b.SetCMYK(0.5f, 0.7f, 0, 1);
    // Cyan is equal, so magenta decides: 0.2 - 0.7 = -0.5.
    EXPECT_FLOAT_EQ(TMultiModelColor::Compare(a, b, kColorModelCMYK, 0), -0.5f);
    EXPECT_FLOAT_EQ(TMultiModelColor::Compare(b, a, kColorModelCMYK, 0), 0.5f);
    EXPECT_FLOAT_EQ(TMultiModelColor::Compare(a, b, kColorModelCMYK, 0.6f), -1.0f) << "magenta within tolerance";
    EXPECT_FLOAT_EQ(TMultiModelColor::Compare(a, b, kColorModelCMYK, 0.5f), -0.5f) << "a difference equal to it counts";
    EXPECT_TRUE(TMultiModelColor::IsLess(a, b, kColorModelCMYK, 0));
    EXPECT_TRUE(TMultiModelColor::IsEqual(a, a, kColorModelHSV, 0));
    // 5 is not a model, so Compare gives 0.
    EXPECT_EQ(TMultiModelColor::Compare(a, b, 5, 0), 0.0f);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_FALSE(a == b);

    TMultiModelColor c, d;
    c.SetRGB8(10, 20, 30);
    d.SetRGB8(10, 25, 0);
    EXPECT_EQ(TMultiModelColor::Compare(c, d, kColorModelRGB8, 100), -5.0f) << "integer models ignore the tolerance";
    // In 16 bits the bytes are read scaled by 257, so the green difference of -5 becomes -1285.
    EXPECT_EQ(TMultiModelColor::Compare(c, d, kColorModelRGB16, 0), -5.0f * 257);
    EXPECT_EQ(TMultiModelColor::Compare(c, c, kColorModelRGB16, 0), 0.0f);
    TMultiModelColor e;
    // 2570, 5140 and 7710 are 10, 20 and 30 times 257, which is c in 16 bits.
    e.SetRGB16(2570, 5140, 7710);
    EXPECT_TRUE(e == c) << "compared in e's model";
}

TEST(ColorModelsTest, SquaredDistance) {
    TMultiModelColor a, b;
    a.SetHSV(359, 0.5f, 0.5f);
    b.SetHSV(1, 0.25f, 1);
    // The hue difference 359 - 1 = 358 is used as it stands, plus 0.25 squared for saturation and
    // 0.5 squared for value.
    EXPECT_DOUBLE_EQ(TMultiModelColor::SquaredDistance(a, b, kColorModelHSV), 358.0 * 358 + 0.0625 + 0.25) << "no wrap";
    b.SetHSV(kNoHue, 0.25f, 1);
    // When one side has no hue, the hue term is left out.
    EXPECT_DOUBLE_EQ(TMultiModelColor::SquaredDistance(a, b, kColorModelHSV), 0.0625 + 0.25);
    a.SetCMYK(1, 0, 0, 0.5f);
    b.SetCMYK(0, 0, 0, 0);
    // Cyan 1 and black 0.5 give 1 + 0.25.
    EXPECT_DOUBLE_EQ(TMultiModelColor::SquaredDistance(a, b, kColorModelCMYK), 1.25);
    a.SetRGB8(255, 0, 0);
    b.SetRGB8(0, 0, 0);
    EXPECT_DOUBLE_EQ(TMultiModelColor::SquaredDistance(a, b, kColorModelRGB8), 255.0 * 255);
    // Each model measures in its own units: red is 255 as a byte, 65535 as a word and 1 as a
    // fraction.
    EXPECT_DOUBLE_EQ(TMultiModelColor::SquaredDistance(a, b, kColorModelRGB16), 65535.0 * 65535);
    EXPECT_DOUBLE_EQ(TMultiModelColor::SquaredDistance(a, b, kColorModelRGBFraction), 1.0);
    // An unknown model gives a distance of 0.
    EXPECT_EQ(TMultiModelColor::SquaredDistance(a, b, -1), 0.0);
}

TEST(ColorModelsTest, TintAndBlendRGB8) {
    TMultiModelColor color, out;
    color.SetRGBFraction(0.2f, 0.4f, 1);
    // A positive amount moves each channel toward 1, so 0.2 + (1 - 0.2) x 0.5 = 0.6; a negative
    // amount scales toward 0, so 0.2 x (1 - 0.5) = 0.1.
    TMultiModelColor::Tint(color, 0.5f, out);
    EXPECT_EQ(out.model, kColorModelRGBFraction);
    EXPECT_FLOAT_EQ(out.fractions[0], 0.6f);
    EXPECT_FLOAT_EQ(out.fractions[1], 0.7f);
    EXPECT_FLOAT_EQ(out.fractions[2], 1.0f);
    TMultiModelColor::Tint(color, -0.5f, out);
    EXPECT_FLOAT_EQ(out.fractions[0], 0.1f);
    EXPECT_FLOAT_EQ(out.fractions[1], 0.2f);
    EXPECT_FLOAT_EQ(out.fractions[2], 0.5f);
    // Amounts beyond 1 in either direction end at white or black.
    TMultiModelColor::Tint(color, 5, out);
    EXPECT_EQ((std::vector<float>{out.fractions[0], out.fractions[1], out.fractions[2]}), (std::vector<float>{1, 1, 1}));
    TMultiModelColor::Tint(color, -5, out);
    EXPECT_EQ((std::vector<float>{out.fractions[0], out.fractions[1], out.fractions[2]}), (std::vector<float>{0, 0, 0}));

    TMultiModelColor first, second;
    first.SetRGB8(200, 0, 255);
    second.SetRGB16(100 * 257, 255 * 257, 255 * 257);
    // The weight applies to first: 200 x 0.25 + 100 x 0.75 = 125, and 255 x 0.75 = 191.25 is
    // truncated to 191. Second is read as bytes from its 16-bit values.
    TMultiModelColor::BlendRGB8(first, second, 0.25f, out);
    EXPECT_EQ(out.model, kColorModelRGB8);
    EXPECT_EQ((std::vector<int>{out.bytes[0], out.bytes[1], out.bytes[2]}), (std::vector<int>{125, 191, 255})) << "truncated";
    // A weight above 1 acts as 1 and NaN acts as 0, giving first and second exactly.
    TMultiModelColor::BlendRGB8(first, second, 3, out);
    EXPECT_EQ((std::vector<int>{out.bytes[0], out.bytes[1], out.bytes[2]}), (std::vector<int>{200, 0, 255}));
    TMultiModelColor::BlendRGB8(first, second, kNaN, out);
    EXPECT_EQ((std::vector<int>{out.bytes[0], out.bytes[1], out.bytes[2]}), (std::vector<int>{100, 255, 255}));
}

TEST(ColorModelsTest, SmallHelpers) {
    EXPECT_EQ(ClampUnit(-0.5f), 0.0f);
    EXPECT_EQ(ClampUnit(kNaN), 0.0f);
    EXPECT_EQ(ClampUnit(1.5), 1.0);
    EXPECT_EQ(ClampUnit(0.25), 0.25);
    EXPECT_EQ(ClampSignedUnit(-3), -1.0f);
    EXPECT_EQ(ClampSignedUnit(kNaN), 0.0f);
    EXPECT_EQ(ClampToByte(256), 255);
    EXPECT_EQ(ClampToByte(255), 255);
    EXPECT_EQ(ClampToByte(7), 7);
    EXPECT_FLOAT_EQ(TintComponent(0.5f, 1), 1.0f);
    EXPECT_FLOAT_EQ(TintComponent(2, -0.5f), 0.5f) << "the value is clamped first";
    EXPECT_FLOAT_EQ(TintComponent(0.5f, 3), 2.0f) << "the result is not";
    RGBColor color{};
    SetRGBColorBytes(color, 255, 128, 1);
    EXPECT_TRUE(color == (RGBColor{65535, 32896, 257}));
    // 1 x 257 = 257, not 256, so the byte fills both halves of the word.
    EXPECT_TRUE(color != (RGBColor{65535, 32896, 256}));
}

TEST(ColorModelsTest, IsGreyRamp) {
    std::vector<RGBColor> ramp;
    for (int i = 0; i < 256; ++i) ramp.push_back(RGBColor{uint16_t(i * 257), uint16_t(i * 257), uint16_t(i * 257)});
    // A full 256-step ramp, each step 257 apart, counts as grey whether it rises or falls.
    EXPECT_TRUE(IsGreyRamp(ramp.data(), 256));
    const std::vector<RGBColor> falling(ramp.rbegin(), ramp.rend());
    EXPECT_TRUE(IsGreyRamp(falling.data(), 256));
    const RGBColor black{0, 0, 0}, white{65535, 65535, 65535};
    EXPECT_TRUE(IsGreyRamp(&black, 1));
    // A single entry passes only when it is black.
    EXPECT_FALSE(IsGreyRamp(&white, 1));
    const RGBColor blackWhite[] = {black, white}, whiteBlack[] = {white, black};
    EXPECT_TRUE(IsGreyRamp(blackWhite, 2));
    EXPECT_TRUE(IsGreyRamp(whiteBlack, 2));
    const RGBColor fourGreys[] = {black, {21845, 21845, 21845}, {43690, 43690, 43690}, white};
    // Four greys spaced 65535 / 3 = 21845 apart form a ramp, and one channel off by one breaks it.
    EXPECT_TRUE(IsGreyRamp(fourGreys, 4));
    const RGBColor tinted[] = {black, {21845, 21845, 21846}, {43690, 43690, 43690}, white};
    EXPECT_FALSE(IsGreyRamp(tinted, 4));
    // An empty list, 257 entries and a null pointer are all rejected.
    EXPECT_FALSE(IsGreyRamp(ramp.data(), 0));
    ramp.push_back(white);
    EXPECT_FALSE(IsGreyRamp(ramp.data(), 257));
    EXPECT_FALSE(IsGreyRamp(nullptr, 3));
}

}  // namespace
