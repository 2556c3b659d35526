/*
 * Checks the library's conversions between code-page bytes and UTF-16 units, and its code-page
 * queries, against fixed expected strings and against glibc's iconv and ICU as outside references.
 * Most checks go through ToWide and ToNarrow, which ask for the size first and then convert into
 * exactly that room. The ANSI code page is process-wide state: one test asserts it starts as 1252,
 * and every test that changes it sets it back to 1252 so later tests see the same mapping. The
 * oracle comparisons run over every byte, every lead/trail pair or every single unit, plus seeded
 * random texts, so failures reproduce.
 */
#include <gtest/gtest.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "win/TextCodec.h"

namespace {

using Win::MultiByteToWideChar;
using Win::WideCharToMultiByte;

// Uses the two-call pattern: a null destination with size 0 returns the units needed, and the
// second call fills a string of exactly that length. When the query returns 0, because the input
// is empty or refused, the result is empty and the second call is skipped.
std::u16string ToWide(uint32_t codePage, const std::string& bytes, uint32_t flags = 0) {
    const int32_t units = MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int32_t>(bytes.size()), nullptr, 0);
    std::u16string out(static_cast<size_t>(units), u'\0');
    if (units > 0) {
        // The fill must report the same count as the query. A mismatch is a nonfatal failure, and
        // the string is still returned so the caller's own comparison also reports.
        EXPECT_EQ(MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int32_t>(bytes.size()), out.data(), units),
                  units);
    }
    return out;
}

// The default character goes to both calls, so the size query already counts the bytes of each
// substitution.
std::string ToNarrow(uint32_t codePage, const std::u16string& wide, const char* defaultChar = nullptr) {
    const auto count = static_cast<int32_t>(wide.size());
    const int32_t bytes = WideCharToMultiByte(codePage, 0, wide.data(), count, nullptr, 0, defaultChar);
    std::string out(static_cast<size_t>(bytes), '\0');
    if (bytes > 0) {
        EXPECT_EQ(WideCharToMultiByte(codePage, 0, wide.data(), count, out.data(), bytes, defaultChar), bytes);
    }
    return out;
}

// Each case must hold in both directions: the bytes decode to the units, and the units encode back
// to the same bytes.
struct RoundTrip {
    uint32_t codePage;
    std::string bytes;
    std::u16string wide;
};

TEST(TextCodecTest, ConvertsBothWaysInEachCodePage) {
    const RoundTrip cases[] = {
        {1252, "caf\xE9 \x80\x9F\x81", u"caf\u00E9 \u20AC\u0178\u0081"},
        {Win::kCodePageAnsi, "\xC0\xFF", u"\u00C0\u00FF"},
        {Win::kCodePageMac, "caf\x8E \xDB\xF0\xBD", u"caf\u00E9 \u20AC\uF8FF\u03A9"},
        {10000, "\xA5\xD0", u"\u2022\u2013"},
        {Win::kCodePageUTF8, "caf\xC3\xA9 \xE2\x82\xAC\xF0\x9F\x98\x80", u"caf\u00E9 \u20AC\U0001F600"},
    };
    for (const auto& c : cases) {
        // UTF-8 refuses every flag, as RefusesWhatWindowsRefuses checks, so only the other code
        // pages get the precomposed flag.
        const uint32_t flags = c.codePage == Win::kCodePageUTF8 ? 0 : Win::kMultiBytePrecomposed;
        EXPECT_EQ(ToWide(c.codePage, c.bytes, flags), c.wide) << c.codePage;
        EXPECT_EQ(ToNarrow(c.codePage, c.wide), c.bytes) << c.codePage;
    }
}

// Byte 0 is left out of the run. Each remaining byte must decode to exactly one unit, so the sizes
// match and the whole run encodes back unchanged.
TEST(TextCodecTest, EveryByteOfTheSingleByteCodePagesRoundTrips) {
    for (uint32_t codePage : {1252u, 10000u}) {
        std::string all;
        for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
        const std::u16string wide = ToWide(codePage, all);
        ASSERT_EQ(wide.size(), all.size());
        EXPECT_EQ(ToNarrow(codePage, wide), all) << codePage;
        // Texts of every length to 40 from every start convert as their bytes one by one, in
        // steps of eight bytes and the rest.
        for (size_t start = 0; start < 8; ++start)
            for (size_t length = 1; length <= 40; ++length) {
                // The starts run from 0 to 203 in steps of 29, and 203 + 40 = 243, so every window
                // stays inside the 255 bytes. Comparing each window with its bytes converted one
                // at a time catches any block-wise path that drifts from the single-byte result.
                const std::string text = all.substr(start * 29, length);
                std::u16string byteByByte;
                for (char c : text) byteByByte += ToWide(codePage, std::string(1, c));
                EXPECT_EQ(ToWide(codePage, text), byteByByte) << codePage << " " << start << " " << length;
            }
    }
}

TEST(TextCodecTest, TerminatedSourceCountsItsTerminator) {
    // A length of -1 makes the terminator part of the source: "abc" needs 4 units. Likewise, é in
    // UTF-8 is two bytes plus the terminator, which gives 3.
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, nullptr, 0), 4);
    // The buffer is prefilled with 'x' so the comparison below can only pass if the terminating
    // zero was really written.
    char16_t wide[4] = {u'x', u'x', u'x', u'x'};
    ASSERT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, wide, 4), 4);
    EXPECT_EQ(std::u16string(wide), u"abc");
    EXPECT_EQ(WideCharToMultiByte(Win::kCodePageUTF8, 0, u"\u00E9", -1, nullptr, 0), 3);
}

TEST(TextCodecTest, UnrepresentableCharactersBecomeTheDefault) {
    // A surrogate pair is one character and gets one default character.
    EXPECT_EQ(ToNarrow(1252, u"a\u0100b\U0001F600c"), "a?b?c");
    // é exists in the Mac code page, as 0x8E in the first test's cases, so only the first
    // character is replaced.
    EXPECT_EQ(ToNarrow(Win::kCodePageMac, u"\u0100\u00E9"), "?\x8E");
    // A caller-supplied default replaces '?' for each character that can't be represented.
    EXPECT_EQ(ToNarrow(1252, u"\u0100", "*"), "*");
    // Default-ignorable characters the code page lacks are no different, in the double-byte code
    // pages as in the others, also at the end of the text.
    for (uint32_t codePage : {1252u, 932u, 936u, 949u, 950u}) {
        EXPECT_EQ(ToNarrow(codePage, u"a\u2060b\uFFF0"), "a?b?") << codePage;
        EXPECT_EQ(ToNarrow(codePage, u"\uFFF0", "*"), "*") << codePage;
    }
    // UTF-8 represents everything: a lone surrogate becomes U+FFFD, and a default is refused.
    EXPECT_EQ(ToNarrow(Win::kCodePageUTF8, u"a\xD800z"), "a\xEF\xBF\xBDz");
    // Passing a default character with UTF-8 fails even as a size query.
    EXPECT_EQ(WideCharToMultiByte(Win::kCodePageUTF8, 0, u"a", 1, nullptr, 0, "?"), 0);
    // Malformed UTF-8 decodes to U+FFFD.
    EXPECT_EQ(ToWide(Win::kCodePageUTF8, "a\xC3z"), u"a\uFFFDz");
}

// Each call returns 0. The cases are: a zero-length source, a null source, three units into room
// for two, an unknown code page, a flag with UTF-8, and the unused flag bit 0x80.
TEST(TextCodecTest, RefusesWhatWindowsRefuses) {
    char16_t wide[8];
    char narrow[8];
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", 0, wide, 8), 0) << "empty source";
    EXPECT_EQ(MultiByteToWideChar(1252, 0, nullptr, 3, wide, 8), 0) << "null source";
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", 3, wide, 2), 0) << "destination too small";
    EXPECT_EQ(MultiByteToWideChar(12345, 0, "abc", 3, wide, 8), 0) << "unknown code page";
    EXPECT_EQ(MultiByteToWideChar(Win::kCodePageUTF8, Win::kMultiBytePrecomposed, "abc", 3, wide, 8), 0)
        << "UTF-8 takes no flags";
    EXPECT_EQ(MultiByteToWideChar(1252, 0x80, "abc", 3, wide, 8), 0) << "unknown flag";
    EXPECT_EQ(WideCharToMultiByte(1252, 0, u"abc", 3, narrow, 2), 0);
    // The euro sign takes three bytes in UTF-8, as the first test's cases show, so room for two
    // fails instead of writing part of it.
    EXPECT_EQ(WideCharToMultiByte(Win::kCodePageUTF8, 0, u"\u20AC", 1, narrow, 2), 0);
    EXPECT_EQ(WideCharToMultiByte(12345, 0, u"abc", 3, narrow, 8), 0);
}

// Later tests rely on the process starting at 1252. Setting an unknown page fails, and so does
// setting the ANSI alias itself.
TEST(TextCodecTest, AnsiCodePageIsSettable) {
    ASSERT_EQ(Win::GetACP(), 1252u);
    EXPECT_FALSE(Win::SetAnsiCodePage(12345));
    EXPECT_FALSE(Win::SetAnsiCodePage(Win::kCodePageAnsi));
    ASSERT_TRUE(Win::SetAnsiCodePage(10000));
    // With the ANSI page at 10000, byte 0x8E decodes as é, matching the Mac case. After the switch
    // back, the same byte decodes as U+017D, which shows the setting takes effect at once.
    EXPECT_EQ(ToWide(Win::kCodePageAnsi, "\x8E"), u"\u00E9");
    ASSERT_TRUE(Win::SetAnsiCodePage(1252));
    EXPECT_EQ(ToWide(Win::kCodePageAnsi, "\x8E"), u"\u017D");
    // The Mac code page stays 10000 whatever the ANSI setting is.
    EXPECT_EQ(Win::GetMacCodePage(), 10000u);
    EXPECT_TRUE(Win::IsValidCodePage(Win::kCodePageMac));
    EXPECT_FALSE(Win::IsDBCSLeadByteEx(1252, 0x82));
}

// ---- glibc's iconv as the outside oracle -------------------------------------------------------

// One iconv(3) conversion; nullopt when iconv refuses the input.
class Iconv {
public:
    // iconv_open returns (iconv_t)-1 on failure, so the destructor and IsOpen both test for that
    // value before using the descriptor.
    Iconv(const char* to, const char* from) : fDescriptor(iconv_open(to, from)) {}
    ~Iconv() {
        if (fDescriptor != reinterpret_cast<iconv_t>(-1)) iconv_close(fDescriptor);
    }
    bool IsOpen() const { return fDescriptor != reinterpret_cast<iconv_t>(-1); }
    std::optional<std::string> Convert(const std::string& in) {
        // A call with null buffers resets the descriptor's conversion state, so a refused earlier
        // input can't affect this one.
        iconv(fDescriptor, nullptr, nullptr, nullptr, nullptr);
        // If the output filled up, iconv would also return -1, and that would read here as a
        // refusal. The room is therefore generous: four bytes per input byte plus 16.
        std::string out(in.size() * 4 + 16, '\0');
        // iconv takes a non-const char**. It advances the pointer but doesn't write through it.
        char* inPtr = const_cast<char*>(in.data());
        size_t inLeft = in.size();
        char* outPtr = out.data();
        size_t outLeft = out.size();
        // A return of -1 covers invalid and incomplete input, and both become nullopt. On success,
        // outLeft holds the unused room, and the string is trimmed by that amount.
        if (iconv(fDescriptor, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return std::nullopt;
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t fDescriptor;
};

// Builds each unit from its low byte followed by its high byte. A trailing odd byte is dropped.
std::u16string FromUTF16LE(const std::string& bytes) {
    std::u16string units;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              static_cast<unsigned char>(bytes[i + 1]) << 8));
    return units;
}

// Writes each unit as its low byte and then its high byte, the inverse of FromUTF16LE.
std::string ToUTF16LE(const std::u16string& units) {
    std::string bytes;
    for (char16_t u : units) {
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    return bytes;
}

// Where the oracle and Windows part ways, the stand-in follows Windows:
// - 1252 leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D undefined; iconv refuses them, Windows maps each to
//   the C1 control of the same number and back, so every byte survives a round trip.
// - Mac Roman 0xC6 is U+2206 INCREMENT in Apple's and Windows' tables (iconv: U+0394), and 0xF0,
//   the Apple logo, is U+F8FF (iconv: U+E01E).
struct KnownDifference {
    uint32_t codePage;
    unsigned char byte;
    // The unit the library must produce for this byte; the test also checks that it encodes back
    // to the same byte.
    char16_t windows;
};
// There are five 1252 entries and two 10000 entries. The count check at the end of the next test
// expects exactly those numbers, so every entry must actually be reached.
constexpr KnownDifference kKnownDifferences[] = {
    {1252, 0x81, 0x0081}, {1252, 0x8D, 0x008D}, {1252, 0x8F, 0x008F}, {1252, 0x90, 0x0090},
    {1252, 0x9D, 0x009D}, {10000, 0xC6, 0x2206}, {10000, 0xF0, 0xF8FF},
};

TEST(TextCodecTest, EveryByteOf1252AndMacRomanAgreesWithIconvBothWays) {
    // Each iteration pairs a code page with the name iconv uses for it.
    for (auto [codePage, iconvName] : {std::pair{1252u, "CP1252"}, std::pair{10000u, "MACINTOSH"}}) {
        Iconv decode("UTF-16LE", iconvName), encode(iconvName, "UTF-16LE");
        ASSERT_TRUE(decode.IsOpen() && encode.IsOpen()) << iconvName;
        int differences = 0;
        // Unlike the earlier round-trip test, this loop includes byte 0, and every byte must
        // decode to exactly one unit.
        for (int b = 0; b < 256; ++b) {
            SCOPED_TRACE(testing::Message() << codePage << " byte " << b);
            const std::string byte(1, static_cast<char>(b));
            const std::u16string ours = ToWide(codePage, byte);
            ASSERT_EQ(ours.size(), 1u);
            const KnownDifference* known = nullptr;
            for (const auto& d : kKnownDifferences)
                if (d.codePage == codePage && d.byte == b) known = &d;
            if (known) {
                ++differences;
                EXPECT_EQ(ours[0], known->windows);
                EXPECT_EQ(ToNarrow(codePage, ours), byte) << "the Windows mapping round-trips";
                continue;
            }
            const auto oracle = decode.Convert(byte);
            ASSERT_TRUE(oracle.has_value());
            EXPECT_EQ(ours, FromUTF16LE(*oracle));
            // Back: from the oracle's character to ours and to the oracle's byte.
            EXPECT_EQ(ToNarrow(codePage, ours), byte);
            // Convert returns an optional. The comparison holds only when iconv accepts the unit
            // and gives back the original byte.
            EXPECT_EQ(encode.Convert(ToUTF16LE(ours)), byte);
        }
        // This count confirms that every table entry was hit, and that no listed byte was skipped
        // without failing.
        EXPECT_EQ(differences, codePage == 1252 ? 5 : 2);
    }
    // iconv indeed refuses the undefined 1252 bytes that Windows maps.
    Iconv decode1252("UTF-16LE", "CP1252");
    // Confirms that the table is needed: the oracle really refuses a byte that the library maps.
    EXPECT_FALSE(decode1252.Convert("\x81").has_value());
}

// Only pairs that the library itself calls a lead byte and a trail byte are tried. Pairs that
// iconv refuses are skipped.
TEST(TextCodecTest, CodePage932AgreesWithIconvOnEveryDoubleByteCharacter) {
    Iconv decode("UTF-16LE", "CP932"), encode("CP932", "UTF-16LE");
    ASSERT_TRUE(decode.IsOpen() && encode.IsOpen());
    int compared = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!Win::IsDBCSLeadByteEx(932, static_cast<unsigned char>(lead))) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (!Win::IsDBCSTrailByteEx(932, static_cast<unsigned char>(trail))) continue;
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const auto oracle = decode.Convert(bytes);
            if (!oracle) continue;  // unassigned: left to the converter's substitution
            SCOPED_TRACE(testing::Message() << std::hex << lead << trail);
            const std::u16string ours = ToWide(932, bytes, Win::kMultiBytePrecomposed);
            // A fatal assertion, so the first mismatch stops the test and one bad row doesn't
            // flood the output.
            ASSERT_EQ(ours, FromUTF16LE(*oracle));
            // Duplicates (NEC and IBM rows) narrow to one preferred form: compare with the oracle's.
            EXPECT_EQ(ToNarrow(932, ours), encode.Convert(ToUTF16LE(ours)).value_or("(refused)"));
            ++compared;
        }
    }
    // Guards against the loop running empty: if the lead/trail predicates rejected everything, no
    // comparison would fail.
    EXPECT_GT(compared, 7000);
    // ASCII and half-width katakana in a run with double-byte text.
    const std::string mixed = "A\x82\xA0\xB1\x5C~\x88\x9F";
    // Decoding the whole run at once checks that the library moves correctly between single-byte
    // and double-byte characters.
    EXPECT_EQ(ToWide(932, mixed), FromUTF16LE(decode.Convert(mixed).value()));
}

TEST(TextCodecTest, CodePage932SingleBytesAreWindows) {
    // ICU's table rotates 0x1A, 0x1C and 0x7F and leaves five bytes unmapped; Windows maps them all.
    const std::pair<char, char16_t> cases[] = {
        {'\x1A', 0x001A}, {'\x1C', 0x001C}, {'\x7F', 0x007F}, {'\x80', 0x0080},
        {'\xA0', 0xF8F0}, {'\xFD', 0xF8F1}, {'\xFE', 0xF8F2}, {'\xFF', 0xF8F3},
    };
    for (auto [byte, unit] : cases) {
        // The byte sits between two copies of a double-byte character, U+3042 per the wide form.
        // Decoding must take it as a single byte and resume at the next lead byte.
        const std::string text = std::string("\x82\xA0") + byte + "\x82\xA0";
        const std::u16string wide = std::u16string(u"\u3042") + unit + u"\u3042";
        // The unary plus prints the byte as a number, not as a character.
        EXPECT_EQ(ToWide(932, text), wide) << std::hex << +static_cast<unsigned char>(byte);
        EXPECT_EQ(ToNarrow(932, wide), text) << std::hex << +static_cast<unsigned char>(byte);
    }
    // 0x80 after a lead byte is a trail byte, not the single byte.
    EXPECT_EQ(ToWide(932, "\x81\x80"), u"\u00F7");
}

TEST(TextCodecTest, DoubleByteCodePagesKnowTheirLeadAndTrailBytes) {
    struct Case {
        uint32_t codePage;
        unsigned char byte;
        bool lead, trail;
    };
    // The last two cases use code pages without double-byte characters, and both queries must be
    // false for them.
    const Case cases[] = {
        {932, 0x81, true, true},  {932, 0x9F, true, true},   {932, 0xA0, false, true}, {932, 0xE0, true, true},
        {932, 0xFC, true, true},  {932, 0xFD, false, false}, {932, 0x40, false, true}, {932, 0x7F, false, false},
        {936, 0x80, false, true}, {936, 0xFE, true, true},   {936, 0xFF, false, false},
        {949, 0x41, false, true}, {949, 0x5B, false, false}, {949, 0x61, false, true}, {949, 0x81, true, true},
        {950, 0x7E, false, true}, {950, 0x80, false, false}, {950, 0xA1, true, true},  {950, 0xFE, true, true},
        {1252, 0x82, false, false}, {Win::kCodePageUTF8, 0xE3, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Win::IsDBCSLeadByteEx(c.codePage, c.byte), c.lead) << c.codePage << " " << +c.byte;
        EXPECT_EQ(Win::IsDBCSTrailByteEx(c.codePage, c.byte), c.trail) << c.codePage << " " << +c.byte;
    }
    // A lead byte and its trail byte make one character in each of them.
    const std::pair<uint32_t, std::u16string> samples[] = {
        {932, u"\u4E9C"}, {936, u"\u554A"}, {949, u"\uAC00"}, {950, u"\u4E00"}};
    // These strings line up by index with samples, and the loop below runs over both of these
    // four-entry arrays.
    const char* bytes[] = {"\x88\x9F", "\xB0\xA1", "\xB0\xA1", "\xA4\x40"};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(Win::IsValidCodePage(samples[i].first));
        EXPECT_EQ(ToWide(samples[i].first, bytes[i]), samples[i].second) << samples[i].first;
        EXPECT_EQ(ToNarrow(samples[i].first, samples[i].second), bytes[i]) << samples[i].first;
    }
}

// The ANSI alias then follows page 932 for decoding and for lead-byte queries. It is set back to
// 1252 for later tests.
TEST(TextCodecTest, AnsiCodePageCanBeDoubleByte) {
    ASSERT_TRUE(Win::SetAnsiCodePage(932));
    EXPECT_EQ(ToWide(Win::kCodePageAnsi, "a\x82\xA0"), u"a\u3042");
    EXPECT_TRUE(Win::IsDBCSLeadByteEx(Win::kCodePageAnsi, 0x82));
    ASSERT_TRUE(Win::SetAnsiCodePage(1252));
    EXPECT_FALSE(Win::IsDBCSLeadByteEx(Win::kCodePageAnsi, 0x82));
}

TEST(TextCodecTest, SymbolCodePageUsesThePrivateUseBlock) {
    // In this example, bytes 0x20, 0x41 and 0xFF decode to U+F000 plus the byte, while 0x0D keeps
    // its value. Encoding reverses that.
    EXPECT_EQ(ToWide(Win::kCodePageSymbol, "\x0D\x20\x41\xFF"), u"\r\uF020\uF041\uF0FF");
    EXPECT_EQ(ToNarrow(Win::kCodePageSymbol, u"\r\uF020\uF041\uF0FF"), "\x0D\x20\x41\xFF");
    EXPECT_EQ(ToNarrow(Win::kCodePageSymbol, u"A"), "?") << "only the private-use form maps";
    char16_t wide[4];
    char narrow[4];
    // The Symbol page refuses the precomposed flag on decoding and the composite-check flag on
    // encoding.
    EXPECT_EQ(MultiByteToWideChar(Win::kCodePageSymbol, Win::kMultiBytePrecomposed, "A", 1, wide, 4), 0);
    EXPECT_EQ(WideCharToMultiByte(Win::kCodePageSymbol, Win::kWideCompositeCheck, u"A", 1, narrow, 4), 0);
}

TEST(TextCodecTest, CompositeCheckComposesWhereTheCodePageHasTheComposedCharacter) {
    const std::u16string decomposed = u"e\u0301 q\u0301 \u00E9";
    auto narrow = [&](uint32_t flags) {
        char out[16];
        const int32_t n = WideCharToMultiByte(1252, flags, decomposed.data(), static_cast<int32_t>(decomposed.size()),
                                              out, sizeof out);
        // A refusal returns 0, and any non-positive count is clamped to 0, so a refusal gives an
        // empty string and never a negative length.
        return std::string(out, static_cast<size_t>(n > 0 ? n : 0));
    };
    // With the flag, e plus the acute accent becomes the single byte 0xE9. The page has no
    // composed q with acute, so q stays and the mark becomes '?'. Without the flag, each mark
    // becomes '?'.
    EXPECT_EQ(narrow(Win::kWideCompositeCheck), "\xE9 q? \xE9");
    EXPECT_EQ(narrow(0), "e? q? \xE9");
    char out[8];
    EXPECT_EQ(WideCharToMultiByte(Win::kCodePageUTF8, Win::kWideCompositeCheck, u"a", 1, out, 8), 0)
        << "UTF-8 refuses the flag";
}

TEST(TextCodecTest, InvalidCharsFlagRefusesMalformedInput) {
    char16_t wide[8];
    const uint32_t strict = Win::kMultiByteErrorInvalidChars;
    // "a\xC3z" ends a two-byte sequence early, so strict mode refuses the whole text. "a\xC3\xA9"
    // is well formed and gives 2 units.
    EXPECT_EQ(MultiByteToWideChar(Win::kCodePageUTF8, strict, "a\xC3z", 3, wide, 8), 0);
    EXPECT_EQ(MultiByteToWideChar(Win::kCodePageUTF8, strict, "a\xC3\xA9", 3, wide, 8), 2);
    // A 932 lead byte at the very end has no trail byte. Strict mode fails, while the default mode
    // substitutes it and still gives 2 units.
    EXPECT_EQ(MultiByteToWideChar(932, strict, "a\x82", 2, wide, 8), 0) << "a lead byte without its trail";
    EXPECT_EQ(MultiByteToWideChar(932, 0, "a\x82", 2, wide, 8), 2) << "substituted without the flag";
}

// A UTF-8 size query answers the units the conversion writes, and a destination of exactly that
// many (fewer than one a byte) converts; one unit less fails rather than cutting.
TEST(TextCodecTest, UTF8SizeQueryFitsTheConversionExactly) {
    const struct {
        const char* name;
        std::string bytes;
        std::u16string expected;
    } cases[] = {
        {"ASCII", "plain text, longer than a word", u"plain text, longer than a word"},
        {"two-byte", "caf\xC3\xA9 na\xC3\xAFve", u"caf\u00E9 na\u00EFve"},
        {"three-byte", "\xE6\x9D\xB1\xE4\xBA\xAC \xE2\x80\x94 ok", u"\u6771\u4EAC \u2014 ok"},
        {"four-byte", "a\xF0\x9F\x98\x80z\xF0\x90\x90\xB7", u"a\U0001F600z\U00010437"},
        {"ill-formed", "a\xC3z\xE2\x80", u"a\uFFFDz\uFFFD"},
    };
    for (const auto& c : cases) {
        const auto length = static_cast<int32_t>(c.bytes.size());
        const int32_t units = MultiByteToWideChar(Win::kCodePageUTF8, 0, c.bytes.data(), length, nullptr, 0);
        // The query must give the exact count even for ill-formed input. For example, the five
        // bytes "a\xC3z\xE2\x80" give 4 units, because each broken sequence becomes one U+FFFD.
        ASSERT_EQ(units, static_cast<int32_t>(c.expected.size())) << c.name;
        std::u16string exact(static_cast<size_t>(units), u'\0');
        EXPECT_EQ(MultiByteToWideChar(Win::kCodePageUTF8, 0, c.bytes.data(), length, exact.data(), units), units)
            << c.name;
        EXPECT_EQ(exact, c.expected) << c.name;
        std::u16string shorter(static_cast<size_t>(units), u'\0');
        // One unit short must return 0 rather than a partly filled buffer.
        EXPECT_EQ(MultiByteToWideChar(Win::kCodePageUTF8, 0, c.bytes.data(), length, shorter.data(), units - 1), 0)
            << c.name;
    }
}

}  // namespace

namespace {

// ICU's own UTF-8 converter on the whole text: substituting, or refusing at the first ill-formed
// sequence. The units, or nothing when it refuses.
std::optional<std::u16string> ICUFromUTF8(const std::string& bytes, bool stop) {
    // One converter of each kind for the whole test, reset by every conversion.
    static UConverter* const converters[2] = {[] {
                                                  // Both converters are opened once and kept for the
                                                  // whole run. ucnv_toUChars resets a converter on
                                                  // each call, so they can be reused.
                                                  UErrorCode error = U_ZERO_ERROR;
                                                  return ucnv_open("UTF-8", &error);
                                              }(),
                                              [] {
                                                  UErrorCode error = U_ZERO_ERROR;
                                                  UConverter* c = ucnv_open("UTF-8", &error);
                                                  // With the stop callback, the first ill-formed
                                                  // sequence makes ucnv_toUChars fail, and the caller
                                                  // gets nullopt.
                                                  ucnv_setToUCallBack(c, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr,
                                                                      nullptr, &error);
                                                  return c;
                                              }()};
    UErrorCode error = U_ZERO_ERROR;
    // UTF-8 never gives more units than bytes: four bytes make a pair, and a broken byte makes one
    // U+FFFD. The extra unit leaves room for the terminator that ICU writes when space allows.
    std::u16string wide(bytes.size() + 1, u'\0');
    const int32_t units = ucnv_toUChars(converters[stop ? 1 : 0], reinterpret_cast<UChar*>(wide.data()),
                                        static_cast<int32_t>(wide.size()), bytes.data(),
                                        static_cast<int32_t>(bytes.size()), &error);
    if (U_FAILURE(error)) return std::nullopt;
    wide.resize(static_cast<size_t>(units));
    return wide;
}

// Ours with room for a unit a byte (where well-formed text takes its own path), beside ICU's.
void ExpectUTF8AsICU(const std::string& bytes) {
    for (bool stop : {false, true}) {
        // The room is exactly one unit per byte. That is enough for any UTF-8 input but often more
        // than needed, which sends well-formed text down the library's own fast path.
        std::u16string wide(bytes.size(), u'\0');
        const int32_t units =
            MultiByteToWideChar(Win::kCodePageUTF8, stop ? Win::kMultiByteErrorInvalidChars : 0, bytes.data(),
                                static_cast<int32_t>(bytes.size()), wide.data(), static_cast<int32_t>(wide.size()));
        const std::optional<std::u16string> expected = ICUFromUTF8(bytes, stop);
        // When ICU refuses, ours must return 0. When ICU accepts, ours must return the same count.
        ASSERT_EQ(units, expected ? static_cast<int32_t>(expected->size()) : 0) << testing::PrintToString(bytes);
        wide.resize(static_cast<size_t>(units));
        if (expected) {
            ASSERT_EQ(wide, *expected) << testing::PrintToString(bytes);
        }
    }
}

}  // namespace

// Well-formed UTF-8 is decoded by the module's own loop: every one- and two-byte text, every
// lead byte with every second byte and chosen later ones, long texts with ASCII runs, and random
// byte soup give what ICU's converter gives.
TEST(TextCodecTest, UTF8AgreesWithICUOnShortSequencesAndLongTexts) {
    // The later bytes sit at the edges of the byte ranges that UTF-8 treats differently, so one
    // value is tried from each side of every edge.
    const unsigned char later[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC2, 0xF4, 0xFF};
    for (unsigned a = 0; a < 256; ++a) {
        ASSERT_NO_FATAL_FAILURE(ExpectUTF8AsICU(std::string(1, static_cast<char>(a))));
        for (unsigned b = 0; b < 256; ++b) {
            const std::string two{static_cast<char>(a), static_cast<char>(b)};
            ASSERT_NO_FATAL_FAILURE(ExpectUTF8AsICU(two));
            // Only lead bytes from 0xE0 get a third byte, and only those from 0xF0 get a fourth,
            // which keeps the loop small.
            if (a < 0xE0) continue;
            for (unsigned char c : later) {
                ASSERT_NO_FATAL_FAILURE(ExpectUTF8AsICU(two + static_cast<char>(c)));
                if (a < 0xF0) continue;
                for (unsigned char d : {0x41, 0x80, 0xBF, 0xC0})
                    ASSERT_NO_FATAL_FAILURE(ExpectUTF8AsICU(two + static_cast<char>(c) + static_cast<char>(d)));
            }
        }
    }
    // The first eight pieces are used in most rounds. Indices 8 to 11 add a NUL byte, a lone 0xC3
    // without its second byte, and two more sequences.
    const std::string pieces[] = {"plain ASCII words ", "caf\xC3\xA9", "\xE2\x80\x94", "\xF0\x9F\x98\x80",
                                  "\xEF\xBF\xBF", "\xF4\x8F\xBF\xBF", "\xED\x9F\xBF", "\xEE\x80\x80",
                                  std::string(1, '\0'), "\xC3", "\xED\xA0\x80", "\xF8\x88\x80\x80\x80"};
    std::mt19937 engine(5);
    for (int i = 0; i < 2000; ++i) {
        std::string text;
        const size_t count = std::uniform_int_distribution<size_t>(1, 40)(engine);
        // Every tenth text is random bytes instead of pieces. Of the rest, every third round draws
        // from all twelve pieces, and the others only from the first eight.
        const bool soup = i % 10 == 0;
        for (size_t k = 0; k < count; ++k) {
            if (soup) text += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(engine));
            else text += pieces[std::uniform_int_distribution<size_t>(0, i % 3 == 0 ? 11 : 7)(engine)];
        }
        ASSERT_NO_FATAL_FAILURE(ExpectUTF8AsICU(text));
    }
}

namespace {

// ICU's own converter from UTF-16 to UTF-8 on the whole text, substituting unpaired surrogates.
std::string ICUToUTF8(const std::u16string& wide) {
    static UConverter* const converter = [] {
        UErrorCode error = U_ZERO_ERROR;
        return ucnv_open("UTF-8", &error);
    }();
    UErrorCode error = U_ZERO_ERROR;
    // No unit gives more than three bytes: a surrogate pair gives four bytes for two units, and a
    // lone surrogate becomes U+FFFD in three. The extra byte leaves room for a terminator.
    std::string bytes(wide.size() * 3 + 1, '\0');
    const int32_t count = ucnv_fromUChars(converter, bytes.data(), static_cast<int32_t>(bytes.size()),
                                          reinterpret_cast<const UChar*>(wide.data()),
                                          static_cast<int32_t>(wide.size()), &error);
    // A nonfatal check: the bytes are still returned, so the caller's comparison also reports.
    EXPECT_TRUE(U_SUCCESS(error));
    bytes.resize(static_cast<size_t>(count));
    return bytes;
}

// Ours beside ICU's: the size asked first, then the conversion into exactly that room, and one
// byte less refused.
void ExpectWideToUTF8AsICU(const std::u16string& wide) {
    const std::string expected = ICUToUTF8(wide);
    const auto units = static_cast<int32_t>(wide.size());
    const int32_t size = WideCharToMultiByte(Win::kCodePageUTF8, 0, wide.data(), units, nullptr, 0);
    ASSERT_EQ(size, static_cast<int32_t>(expected.size())) << testing::PrintToString(wide);
    std::string bytes(expected.size(), '\0');
    ASSERT_EQ(WideCharToMultiByte(Win::kCodePageUTF8, 0, wide.data(), units, bytes.data(), size), size);
    ASSERT_EQ(bytes, expected) << testing::PrintToString(wide);
    // The check needs size above 1 because a size of 0 would turn the call into a size query and
    // return the full count, not 0.
    if (size > 1) {
        ASSERT_EQ(WideCharToMultiByte(Win::kCodePageUTF8, 0, wide.data(), units, bytes.data(), size - 1), 0)
            << testing::PrintToString(wide);
    }
}

}  // namespace

// Well-formed UTF-16 is encoded by the module's own loop: every single unit, every pair of chosen
// units (surrogates paired, unpaired and reversed among them), ASCII runs of every length up to a
// few words and random texts give what ICU's converter gives.
TEST(TextCodecTest, WideToUTF8AgreesWithICUOnEveryUnitAndMixedTexts) {
    // All 65536 units, lone surrogates included, each go through the query, the exact-fit
    // conversion and the one-byte-short refusal.
    for (uint32_t u = 0; u <= 0xFFFF; ++u) ASSERT_NO_FATAL_FAILURE(ExpectWideToUTF8AsICU(std::u16string(1, char16_t(u))));
    const char16_t chosen[] = {0x0000, 0x0041, 0x007F, 0x0080, 0x07FF, 0x0800, 0xD7FF, 0xD800,
                               0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFD, 0xFFFF};
    for (char16_t a : chosen)
        for (char16_t b : chosen) {
            ASSERT_NO_FATAL_FAILURE(ExpectWideToUTF8AsICU({a, b}));
            // The third unit adds an ASCII letter, a trail surrogate or a lead surrogate, so a
            // pair can be completed, broken or left open at the end.
            for (char16_t c : {char16_t(0x41), char16_t(0xDC00), char16_t(0xD800)})
                ASSERT_NO_FATAL_FAILURE(ExpectWideToUTF8AsICU({a, b, c}));
        }
    // Runs of 1 to 20 ASCII letters, with a non-ASCII character after or before them, test every
    // length at which a bulk ASCII loop could stop.
    for (size_t n = 1; n <= 20; ++n) {
        ASSERT_NO_FATAL_FAILURE(ExpectWideToUTF8AsICU(std::u16string(n, u'a')));
        ASSERT_NO_FATAL_FAILURE(ExpectWideToUTF8AsICU(std::u16string(n, u'a') + u"\u00E9"));
        ASSERT_NO_FATAL_FAILURE(ExpectWideToUTF8AsICU(u"\U0001F600" + std::u16string(n, u'b')));
    }
    // Indices 8 and 9 are lone surrogates. They are drawn only in every third round, because the
    // other rounds use the range 0 to 7.
    const std::u16string pieces[] = {u"plain ASCII words ", u"caf\u00E9", u"\u2014", u"\U0001F600", u"\uFFFF",
                                     u"\U0010FFFF", u"\u4F5C\u6210", std::u16string(1, u'\0'),
                                     std::u16string(1, char16_t(0xD800)), std::u16string(1, char16_t(0xDC00))};
    std::mt19937 engine(7);
    for (int i = 0; i < 2000; ++i) {
        std::u16string text;
        const size_t count = std::uniform_int_distribution<size_t>(1, 40)(engine);
        for (size_t k = 0; k < count; ++k)
            text += pieces[std::uniform_int_distribution<size_t>(0, i % 3 == 0 ? 9 : 7)(engine)];
        ASSERT_NO_FATAL_FAILURE(ExpectWideToUTF8AsICU(text));
    }
}
