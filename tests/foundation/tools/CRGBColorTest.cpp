/*
 * Checks CRGBColor against a simulated host that supplies a colour table and program variables;
 * the class stores each channel as a 16-bit value and exposes it as bytes. The tests cover byte
 * storage and text round trips, comma-separated parsing, blending by a percentage, and CMYK
 * through the shared colour models. They also cover mapping to and from the document's colour
 * indexes, and the black/white swap that program variable 16 turns on. SetUp installs the
 * simulated colours after the base host setup, and SetSwap writes the variable through the host
 * callback. Individual tests remove host entries to see what each call falls back to.
 */
#include "foundation/tools/CRGBColor.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimColors.h"
#include "foundation/tools/ColorModels.h"
#include "sdk/HXClassAttributes.h"
#include "sdk/HXColorsClassesLayers.h"
#include "sdk/TXString.h"

using KVFC::Tools::CRGBColor;

namespace {

// Copies by explicit length instead of relying on a terminator.
std::string Text(const TXString& s) { return std::string(s.GetCharPtr(), s.GetLength()); }
// Reads the three channels as bytes, which are the high bytes of the stored 16-bit values.
std::vector<int> Bytes(const CRGBColor& c) { return {c.GetRed(), c.GetGreen(), c.GetBlue()}; }

// Black and white are given as 16-bit channels, so comparisons with them do not go through the
// byte setters.
const CRGBColor kBlack(RGBColor{0, 0, 0});
const CRGBColor kWhite(RGBColor{65535, 65535, 65535});

// Indexes of the simulated host's starting colour table.
constexpr int16_t kBlackIndex = 0;
constexpr int16_t kBlueIndex = 5;
constexpr int16_t kRedIndex = 180;
constexpr int16_t kWhiteIndex = 215;

class CRGBColorTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        KorvaneSim::InstallColors(Host());
    }
    void SetSwap(bool on) {
        const uint8_t value = on ? 1 : 0;
        // The host call returns 1 when the variable was written; the test stops otherwise, since
        // the later expectations depend on the swap setting.
        ASSERT_EQ(HX_SetProgramVariable(Callback(), 16, &value), 1);
    }
};

TEST_F(CRGBColorTest, BytesAreStoredTimes257AndReadAsTheHighByte) {
    const CRGBColor orange(255, 128, 0);
    // 255 x 257 = 65535 and 128 x 257 = 32896, so a byte spans the full 16-bit range and reads
    // back unchanged.
    EXPECT_TRUE(orange.Equals(CRGBColor(RGBColor{65535, 32896, 0})));
    EXPECT_EQ(Text(orange.ToString()), "255,128,0");
    EXPECT_TRUE(CRGBColor(orange.ToString()).Equals(orange));
    // Reading takes only the high byte, with no rounding: 0x12FF gives 0x12 and 0xFFFE gives 0xFF.
    EXPECT_EQ(Bytes(CRGBColor(RGBColor{0x12FF, 0x3400, 0xFFFE})), (std::vector<int>{0x12, 0x34, 0xFF}));
    EXPECT_TRUE(CRGBColor().Equals(kBlack));

    CRGBColor c;
    c.SetRed(1);
    c.SetGreen(2);
    c.SetBlue(255);
    // Each setter scales its byte by 257, so 1 becomes 257 and 2 becomes 514.
    EXPECT_TRUE(c.Equals(CRGBColor(RGBColor{257, 514, 65535})));
    c.SetRGB(9, 8, 7);
    uint8_t r = 0, g = 0, b = 0;
    c.GetRGB(r, g, b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{9, 8, 7}));
    CRGBColor copy(c);
    EXPECT_TRUE(copy.Equals(c));
    copy.AssignRGBColor(RGBColor{1, 2, 3});
    EXPECT_TRUE(copy.NotEquals(c));
    copy = c;
    EXPECT_FALSE(copy.NotEquals(c));
    copy.Assign(orange);
    EXPECT_TRUE(copy.Equals(orange));
}

// One parse case: the input text, whether FromString reports success, and the bytes expected
// afterwards.
struct Parsed {
    const char* text;
    bool parsed;
    std::vector<int> bytes;  // starting from (1, 2, 3)
};

TEST_F(CRGBColorTest, FromStringReadsThreeCommaSeparatedBytes) {
    // From the expectations: a field keeps its low 8 bits (300 gives 44, -1 gives 255). A field
    // past the 32-bit signed range acts as that range's end (2147483647 gives 255, -2147483648
    // gives 0). An empty or non-numeric field counts 0, and text after a number or a fourth field
    // is ignored. Fewer than three fields leave the colour unchanged.
    const std::vector<Parsed> cases = {
        {"300,-1,7", true, {44, 255, 7}},
        {"1,2", false, {1, 2, 3}},
        {"10,20,", false, {1, 2, 3}},
        {"", false, {1, 2, 3}},
        {"10,,30", true, {10, 0, 30}},
        {",20,30", true, {0, 20, 30}},
        {" 10, 20x,30,99", true, {10, 20, 30}},
        {"a,b,c", true, {0, 0, 0}},
        {"99999999999,4294967296,-99999999999", true, {255, 255, 0}},
    };
    for (const Parsed& c : cases) {
        // Each case starts from (1, 2, 3), so a failed parse can be told apart from one that wrote
        // zeros.
        CRGBColor color(1, 2, 3);
        EXPECT_EQ(color.FromString(c.text), c.parsed) << c.text;
        EXPECT_EQ(Bytes(color), c.bytes) << c.text;
    }
    // The text constructor starts from black, so text it cannot read leaves black.
    EXPECT_TRUE(CRGBColor(TXString("1,2")).Equals(kBlack));
    EXPECT_EQ(Bytes(CRGBColor(TXString("4,5,6"))), (std::vector<int>{4, 5, 6}));
}

TEST_F(CRGBColorTest, BlendConstructorMovesEachByteByThePercentage) {
    struct Case {
        int first, second;
        double percent;
        int expected;
    };
    // The result moves from first toward second by percent / 100 and is truncated, and results
    // outside 0..255 keep their low 8 bits. 50% of 0..255 is 127.5, giving 127. 200% gives 510,
    // whose low byte is 254. 150% from 100 to 0 gives -50, which becomes 206. NaN gives 0 and
    // 1e300 gives 255.
    for (const Case c : {Case{0, 255, 50, 127}, Case{255, 0, 50, 127}, Case{10, 20, 0, 10}, Case{10, 20, 100, 20},
                         Case{0, 100, 150, 150}, Case{0, 255, 200, 254}, Case{100, 0, 150, 206},
                         Case{0, 255, std::numeric_limits<double>::quiet_NaN(), 0}, Case{0, 255, 1e300, 255}}) {
        const auto f = static_cast<uint8_t>(c.first), s = static_cast<uint8_t>(c.second);
        // Green is 0 on both sides, so it must stay 0 after blending.
        const CRGBColor blended(CRGBColor(f, 0, f), CRGBColor(s, 0, s), c.percent);
        EXPECT_EQ(blended.GetRed(), c.expected) << c.first << " " << c.second << " " << c.percent;
        EXPECT_EQ(blended.GetBlue(), c.expected);
        EXPECT_EQ(blended.GetGreen(), 0);
    }
}

TEST_F(CRGBColorTest, CMYKThroughTheColourModels) {
    EXPECT_TRUE(CRGBColor(0.0f, 1.0f, 1.0f, 0.0f).Equals(CRGBColor(255, 0, 0)));
    // Inputs are clamped to 0..1 first, so (-1, 2, 0.5, 0) acts as (0, 1, 0.5, 0). Blue comes out
    // as 32768 from 0.5 x 65535 = 32767.5, so the 16-bit channel is rounded.
    EXPECT_TRUE(CRGBColor(-1.0f, 2.0f, 0.5f, 0.0f).Equals(CRGBColor(RGBColor{65535, 0, 32768}))) << "clamped";
    EXPECT_TRUE(CRGBColor(0.0f, 0.0f, 0.0f, 1.0f).Equals(kBlack));
    float c = 9, m = 9, y = 9, k = 9;
    CRGBColor(255, 128, 0).GetCMYK(c, m, y, k);
    EXPECT_FLOAT_EQ(c, 0.0f);
    // Green 128 gives magenta 1 - 128/255 = 127/255; black is 0 because red is already full.
    EXPECT_FLOAT_EQ(m, 127.0f / 255);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_FLOAT_EQ(k, 0.0f);
    CRGBColor color;
    color.SetCMYK(c, m, y, k);
    // Setting back the values GetCMYK returned gives the same bytes.
    EXPECT_TRUE(color.Equals(CRGBColor(255, 128, 0)));
}

TEST_F(CRGBColorTest, ColourIndexesComeFromTheDocumentTable) {
    EXPECT_TRUE(CRGBColor(kWhiteIndex).Equals(kWhite));
    EXPECT_TRUE(CRGBColor(kBlueIndex).Equals(CRGBColor(0, 0, 255)));
    CRGBColor color(255, 1, 2);
    color.SetColorIndex(kBlackIndex);
    EXPECT_TRUE(color.Equals(kBlack));
    color.SetRGB(1, 2, 3);
    color.SetColorIndex(999);
    EXPECT_TRUE(color.Equals(kBlack)) << "an index outside the table";

    // (250, 10, 10) is not exactly in the table; the lookup returns the closest entry, the red at
    // 180.
    EXPECT_EQ(CRGBColor(250, 10, 10).GetColorIndex(false), kRedIndex) << "the nearest entry";
    // With the swap variable off, passing true changes nothing and white maps to its own index.
    EXPECT_EQ(kWhite.GetColorIndex(true), kWhiteIndex) << "variable 16 off: no swap";

    // Once entry 322 is removed from the simulated host, SetColorIndex and the index constructor
    // both give black.
    Host().Remove(322);
    color.SetRGB(1, 2, 3);
    color.SetColorIndex(kWhiteIndex);
    EXPECT_TRUE(color.Equals(kBlack)) << "no host: black";
    EXPECT_TRUE(CRGBColor(kWhiteIndex).Equals(kBlack));
    // With 323 also removed, GetColorIndex gives -1.
    Host().Remove(323);
    EXPECT_EQ(kWhite.GetColorIndex(false), -1) << "no host: no index";
}

TEST_F(CRGBColorTest, ProgramVariable16SwapsBlackAndWhite) {
    SetSwap(true);
    std::vector<RGBColor> asked;
    // Replaces the host's RGB-to-index row with one that records each colour it is asked for and
    // answers from the document table, so the test can see what was looked up.
    Host().Install<hx::rows::RGBToColorIndex>([&](const RGBColor* color, int16_t* out) {
        asked.push_back(*color);
        *out = KorvaneSim::GetDocumentColors().NearestIndex(*color);
    });
    // With the swap on and true passed, white is looked up as black and black as white; red is
    // looked up unchanged.
    EXPECT_EQ(kWhite.GetColorIndex(true), kBlackIndex);
    EXPECT_EQ(kBlack.GetColorIndex(true), kWhiteIndex);
    EXPECT_EQ(CRGBColor(255, 0, 0).GetColorIndex(true), kRedIndex);
    EXPECT_EQ(kWhite.GetColorIndex(false), kWhiteIndex);
    // All four GetColorIndex calls reach the host, including the one passed false.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_TRUE(asked[0] == (RGBColor{0, 0, 0})) << "white is looked up as black";
    EXPECT_TRUE(asked[1] == (RGBColor{65535, 65535, 65535}));

    CRGBColor color(1, 2, 3);
    // With the swap on, SetWhiteIfPreference gives white and SetBlackIfPreference gives black;
    // once the swap is turned off below, each gives the other colour.
    color.SetWhiteIfPreference();
    EXPECT_TRUE(color.Equals(kWhite));
    color.SetBlackIfPreference();
    EXPECT_TRUE(color.Equals(kBlack));
    SetSwap(false);
    color.SetWhiteIfPreference();
    EXPECT_TRUE(color.Equals(kBlack));
    color.SetBlackIfPreference();
    EXPECT_TRUE(color.Equals(kWhite));

    SetSwap(true);
    // After entry 290 is removed, the preference setter and the index lookup both act as if the
    // swap were off, although it was set on.
    Host().Remove(290);
    color.SetWhiteIfPreference();
    EXPECT_TRUE(color.Equals(kBlack)) << "no host: the variable reads as off";
    EXPECT_EQ(kWhite.GetColorIndex(true), kWhiteIndex);
}

}  // namespace
