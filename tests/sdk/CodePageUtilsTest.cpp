/*
 * Tests the narrow and wide text converters and the Pascal and upper-case helpers. Narrow-to-wide
 * and UTF-8 work never reach the host. Other wide-to-narrow work goes to the host as text
 * conversion requests. ServeConversion replaces that host row with a fake that records each
 * request's direction and input size in fPieces and reports the input size plus fExtraBytes as its
 * output count. That lets a test check how the text was split and how an oversized reply is
 * handled. TearDown puts the user locale back to English US because one test switches it to
 * Japanese.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "sdk/CodePageUtils.h"
#include "sdk/HXTraversal.h"
#include "sdk/HostTextConversion.h"
#include "win/LocaleText.h"
#include "win/TextCodec.h"

namespace {

// Serves request 5678 as a host that records every piece and "converts" by copying the piece with
// "e" turned into "E", so a test sees which bytes went where.
class CodePageUtilsTest : public HostFixture {
protected:
    // One recorded request: its conversion direction and the number of input bytes the host was
    // given.
    struct Piece {
        int32_t direction;
        size_t bytes;
    };
    // Must run before the conversion it observes, since it replaces the SendHostRequest row for
    // the rest of the test; requests with any other code get 0.
    void ServeConversion() {
        Host().Install<hx::rows::SendHostRequest>([this](uint16_t code, uint64_t in, uint64_t out, uint8_t) -> uint8_t {
            if (static_cast<int16_t>(code) != kRequestTextConversion) return 0;
            // The wrapper passes the record's address as a 64-bit integer, so it is cast back
            // here.
            const auto* record = reinterpret_cast<const TextConversionRecord*>(in);
            fPieces.push_back({record->direction, record->inputBytes});
            for (size_t i = 0; i < record->inputBytes; ++i)
                record->toMacOutput[i] = record->toMacInput[i] == 'e' ? 'E' : record->toMacInput[i];
            *reinterpret_cast<int16_t*>(out) = static_cast<int16_t>(record->inputBytes + fExtraBytes);
            // A result of 1 tells the wrapper that the request was served.
            return 1;
        });
    }
    void TearDown() override {
        // Restores the locale that UpperCaseInPlaceChoosesTheLocale changes, so later tests do not
        // run with the Japanese user locale.
        Win::SetUserDefaultLocale(Win::kLocaleEnglishUS);
        HostFixture::TearDown();
    }
    std::vector<Piece> fPieces;
    int fExtraBytes = 0;
};

TEST_F(CodePageUtilsTest, NarrowToWideTerminatesOrFailsWhole) {
    struct Case {
        uint32_t codePage;
        const char* text;
        size_t room;
        bool ok;
        std::u16string wide;
    };
    // Room counts char16_t units including the terminator. "abcd" needs 5 units, so it fails with
    // room 4 instead of being cut. A failure leaves an empty, terminated string and a count of 0;
    // a null text and an empty text both succeed.
    const Case cases[] = {
        {1252, "caf\xE9", 8, true, u"caf\u00E9"},
        {1252, "abc", 4, true, u"abc"},
        {1252, "abcd", 4, false, u""},  // needs more than room - 1: not cut, fails
        {1252, "a", 1, false, u""},
        {1252, "", 1, true, u""},
        {1252, nullptr, 4, true, u""},
        {Win::kCodePageUTF8, "caf\xC3\xA9", 8, true, u"caf\u00E9"},  // UTF-8 converts (with no flags)
        {Win::kCodePageSymbol, "\x41", 4, true, u"\uF041"},
        {Win::kCodePageMac, "\x8E", 4, true, u"\u00E9"},
        {12345, "abc", 8, false, u""},
    };
    for (const Case& c : cases) {
        // Eight units is the largest room in the table; the '#' fill makes a missing terminator
        // show up instead of passing by chance on zeros.
        char16_t wide[8];
        std::fill(std::begin(wide), std::end(wide), u'#');
        // Preset to 99 so every case, failures included, proves the count is written.
        size_t count = 99;
        EXPECT_EQ(NarrowToWide(c.codePage, c.text, wide, c.room, &count), c.ok) << c.codePage << " " << (c.text ? c.text : "null");
        EXPECT_EQ(std::u16string(wide), c.wide);
        EXPECT_EQ(count, c.wide.size());
    }
    size_t count = 5;
    // A null destination fails and still zeroes the count.
    EXPECT_FALSE(NarrowToWide(1252, "a", nullptr, 4, &count));
    EXPECT_EQ(count, 0u);
}

TEST_F(CodePageUtilsTest, CountedAndPascalForms) {
    char16_t wide[8];
    std::fill(std::begin(wide), std::end(wide), u'#');
    size_t count = 0;
    // Only the first 3 of the 6 input bytes are converted, and the counted form leaves wide[3] as
    // '#', with no terminator after them.
    ASSERT_TRUE(NarrowToWideCounted(1252, "abcdef", 3, wide, 8, &count));
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(std::u16string(wide, 4), u"abc#") << "not terminated";
    EXPECT_FALSE(NarrowToWideCounted(1252, "abcdef", 6, wide, 5, &count)) << "no room for all";
    EXPECT_FALSE(NarrowToWideCounted(1252, "abc", 3, wide, 0, &count));
    // A zero input length still succeeds and writes a terminator at wide[0].
    ASSERT_TRUE(NarrowToWideCounted(1252, "abc", 0, wide, 8, &count));
    EXPECT_EQ(wide[0], u'\0');

    // The literal is split so that 'a' is not read as part of the hex escape, which would make the
    // length byte 0x3A; the length byte is 3, followed by three bytes.
    const unsigned char pascal[] = "\x03" "a\xE9z";
    ASSERT_TRUE(PascalToWide(1252, pascal, wide, 8, &count));
    EXPECT_EQ(std::u16string(wide), u"a\u00E9z");
    // A null Pascal string gives an empty result rather than a failure.
    ASSERT_TRUE(PascalToWide(1252, nullptr, wide, 8, &count));
    EXPECT_EQ(std::u16string(wide), u"");
}

// Pieces are sized by the output room (3 bytes per input byte), so no piece's 16-bit count can
// wrap: at most 10,922 input bytes each.
TEST_F(CodePageUtilsTest, WideToNarrowGoesToTheHostInPiecesItsCountCanReport) {
    // Each piece's output count must fit in 16 bits: 10,922 × 3 = 32,766 fits, while 10,923 × 3 =
    // 32,769 would not.
    ServeConversion();
    const std::u16string wide(40000, u'e');
    // One byte more than the text needs; narrow[40000] staying '#' shows the counted form writes
    // no terminator.
    std::vector<char> narrow(40001, '#');
    size_t count = 0;
    ASSERT_TRUE(WideToNarrowCounted(1252, wide.data(), wide.size(), narrow.data(), narrow.size(), &count));
    ASSERT_EQ(fPieces.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(fPieces[i].direction, kConvertToMac);
    EXPECT_EQ(fPieces[0].bytes, 10922u);
    EXPECT_EQ(fPieces[1].bytes, 10922u);
    EXPECT_EQ(fPieces[2].bytes, 10922u);
    // 40,000 − 3 × 10,922 = 7,234 bytes are left for the last piece.
    EXPECT_EQ(fPieces[3].bytes, 7234u);
    EXPECT_EQ(count, 40000u);
    EXPECT_EQ(std::string(narrow.data(), 40000), std::string(40000, 'E')) << "each piece's output follows the last";
    EXPECT_EQ(narrow[40000], '#');

    // Exactly two pieces' worth is two requests.
    fPieces.clear();
    // 21,844 = 2 × 10,922, so the text ends exactly on a piece boundary and must not cause an
    // empty third request.
    const std::u16string twoPieces(21844, u'x');
    ASSERT_TRUE(WideToNarrowCounted(1252, twoPieces.data(), twoPieces.size(), narrow.data(), narrow.size(), &count));
    EXPECT_EQ(fPieces.size(), 2u);
}

// Double-byte text through the simulated host's own conversion: 16,384 characters of two bytes
// each reach the Mac encoding whole.
TEST_F(CodePageUtilsTest, WideToNarrowOfDoubleByteTextPassesThroughTheHostWhole) {
    // No ServeConversion here, so the simulated host's own conversion does the work under code
    // page 932.
    ASSERT_TRUE(Win::SetAnsiCodePage(932));
    const std::u16string wide(16384, u'\u00B0');
    std::vector<char> narrow(40000, '#');
    size_t count = 0;
    const bool converted = WideToNarrowCounted(932, wide.data(), wide.size(), narrow.data(), narrow.size(), &count);
    // The code page is restored before any ASSERT, because a failed ASSERT returns early and would
    // leave 932 in force.
    Win::SetAnsiCodePage(1252);
    ASSERT_TRUE(converted);
    EXPECT_EQ(count, 16384u);
    EXPECT_EQ(std::string(narrow.data(), count), std::string(16384, '\xA1')) << "the degree sign in the Mac encoding";
}

TEST_F(CodePageUtilsTest, WideToNarrowKeepsTheHostInsideTheRoom) {
    ServeConversion();
    char narrow[8];
    std::memset(narrow, '#', sizeof narrow);
    size_t count = 0;
    // The fake host copies bytes and turns 'e' into 'E', so "see é" comes back with two capitals
    // and é unchanged, 5 bytes plus a terminator.
    ASSERT_TRUE(WideToNarrow(1252, u"see \u00E9", narrow, sizeof narrow, &count));
    EXPECT_STREQ(narrow, "sEE \xE9");
    EXPECT_EQ(count, 5u);

    // A host that produces more than the caller's room writes nothing there.
    fExtraBytes = 3;
    std::memset(narrow, '#', sizeof narrow);
    // With fExtraBytes at 3, the 5-byte input reports 8 bytes, more than the room of 7. The call
    // fails, the count is 0, narrow[0] is a terminator, and narrow[6] is untouched.
    EXPECT_FALSE(WideToNarrow(1252, u"abcde", narrow, 7, &count));
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(narrow[0], '\0');
    EXPECT_EQ(narrow[6], '#');

    // UTF-8 skips the host.
    fPieces.clear();
    // UTF-8 is converted locally, so fPieces stays empty.
    ASSERT_TRUE(WideToNarrow(Win::kCodePageUTF8, u"\u00E9", narrow, sizeof narrow, &count));
    EXPECT_STREQ(narrow, "\xC3\xA9");
    EXPECT_TRUE(fPieces.empty());
}

TEST_F(CodePageUtilsTest, WideToNarrowWithoutAHostConversionGivesNothing) {
    // Removing SendHostRequest is not a failure for WideToNarrow: it returns true with an empty
    // string and a count of 0.
    Host().Remove(hx::rows::SendHostRequest::kSelector);
    char narrow[8] = "zzzzzzz";
    size_t count = 9;
    EXPECT_TRUE(WideToNarrow(1252, u"abc", narrow, sizeof narrow, &count));
    EXPECT_EQ(count, 0u);
    EXPECT_STREQ(narrow, "");

    count = 9;
    // A room of 0 fails without touching the count, while the null destination below fails and
    // zeroes it.
    EXPECT_FALSE(WideToNarrowCounted(1252, u"abc", 3, narrow, 0, &count));
    EXPECT_EQ(count, 9u) << "a room of 0 leaves the count";
    EXPECT_FALSE(WideToNarrowCounted(1252, u"abc", 3, nullptr, 8, &count));
    EXPECT_EQ(count, 0u);
    // A zero length succeeds and terminates the destination.
    EXPECT_TRUE(WideToNarrowCounted(1252, u"abc", 0, narrow, 8, &count));
    EXPECT_EQ(narrow[0], '\0');
}

TEST_F(CodePageUtilsTest, WideToPascalCutsToTheDestination) {
    Str255 pascal;
    size_t count = 0;
    const std::u16string twenty(20, u'k');
    // A room of 11 is one length byte plus 10 text bytes; the 20 characters are cut to 10, which
    // are kept, but the call reports false.
    EXPECT_FALSE(WideToPascal(Win::kCodePageUTF8, twenty.c_str(), pascal, 11, &count));
    EXPECT_EQ(count, 10u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(pascal + 1), pascal[0]), std::string(10, 'k'));

    // Each é is two bytes of UTF-8, so "été" takes 5 bytes.
    EXPECT_TRUE(WideToPascal(Win::kCodePageUTF8, u"\u00E9t\u00E9", pascal, sizeof pascal, &count));
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(pascal + 1), pascal[0]), "\xC3\xA9t\xC3\xA9");

    // 128 × 2 = 256 bytes is more than a length byte can count. Unlike the cut above, this fails
    // with length 0 and a count of 0.
    const std::u16string tooLong(128, u'\u00E9');  // 256 bytes of UTF-8
    EXPECT_FALSE(WideToPascal(Win::kCodePageUTF8, tooLong.c_str(), pascal, sizeof pascal, &count));
    EXPECT_EQ(pascal[0], 0);
    EXPECT_EQ(count, 0u);

    ServeConversion();
    // Code page 1252 goes through the host, so the fake's 'e'-to-'E' change shows in the result.
    EXPECT_TRUE(WideToPascal(1252, u"tree", pascal, sizeof pascal, &count));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(pascal + 1), pascal[0]), "trEE") << "through the host";
}

TEST_F(CodePageUtilsTest, UpperCaseInPlaceChoosesTheLocale) {
    // The user locale reads the bytes in 932 (full-width "a" upper-cased), the system locale in 1252.
    ASSERT_TRUE(Win::SetUserDefaultLocale(Win::kLocaleJapanese));
    // Both buffers start with identical bytes; the third argument, -2 or 0, is the only difference
    // between the two calls.
    char user[] = "\x82\x81" "a";
    char system[] = "\x82\x81" "a";
    EXPECT_EQ(UpperCaseInPlace(user, 3, -2), 3);
    EXPECT_EQ(UpperCaseInPlace(system, 3, 0), 3);
    EXPECT_STREQ(user, "\x82\x60" "A");
    EXPECT_STREQ(system, "\x82\x81" "A");
    // Upper-casing under the Japanese user locale leaves the process's ANSI code page at 1252.
    EXPECT_EQ(GetAnsiCodePage(), 1252u);
}

}  // namespace
