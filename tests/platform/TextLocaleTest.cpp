/*
 * Checks the locale-aware text functions: wide case mapping, string comparison in the locale's
 * order, the user and system default locales with their ANSI code pages, and byte-string mapping
 * that follows a locale's code page. The fixture's TearDown sets the user locale back to English
 * (US) and the ANSI code page back to 1252 after every test. This is needed because the tests
 * change both, and later tests assume the defaults.
 */
#include <gtest/gtest.h>

#include <string>

#include "win/LocaleText.h"
#include "win/TextCodec.h"

namespace {

// Restores the default locales whatever a test set.
class TextLocaleTest : public ::testing::Test {
protected:
    void TearDown() override {
        Win::SetUserDefaultLocale(Win::kLocaleEnglishUS);
        Win::SetAnsiCodePage(1252);
    }
};

// Mapping is expected to go one unit for one unit. The return value equals the input length, and a
// character with no single-unit counterpart stays as it is. A lone high surrogate passes through
// unchanged.
TEST_F(TextLocaleTest, CaseMappingIsOneToOne) {
    struct Case {
        std::u16string text, upper, lower;
    };
    const Case cases[] = {
        {u"abc XYZ 09", u"ABC XYZ 09", u"abc xyz 09"},
        {u"\u00E9\u00C9\u00FF\u0178", u"\u00C9\u00C9\u0178\u0178", u"\u00E9\u00E9\u00FF\u00FF"},
        // No change of length: sharp s has no one-character upper case; dz digraphs map to their partner.
        {u"\u00DF\u01C6\u01C4", u"\u00DF\u01C4\u01C4", u"\u00DF\u01C6\u01C6"},
        // Supplementary characters (Deseret) keep their surrogate pairs.
        {u"\U00010428\U00010400", u"\U00010400\U00010400", u"\U00010428\U00010428"},
        {u"\xD801", u"\xD801", u"\xD801"},
    };
    for (const Case& c : cases) {
        std::u16string upper = c.text, lower = c.text;
        EXPECT_EQ(Win::CharUpperBuffW(upper.data(), static_cast<uint32_t>(upper.size())), upper.size());
        EXPECT_EQ(Win::CharLowerBuffW(lower.data(), static_cast<uint32_t>(lower.size())), lower.size());
        EXPECT_EQ(upper, c.upper);
        EXPECT_EQ(lower, c.lower);
    }
    std::u16string partial = u"abc";
    // Only the first two units are counted, so the third keeps its lower case.
    Win::CharUpperBuffW(partial.data(), 2);
    EXPECT_EQ(partial, u"ABc") << "only the counted units";
}

TEST_F(TextLocaleTest, CompareStringOrdersByTheLocale) {
    using Win::kCompareEqual, Win::kCompareGreater, Win::kCompareLess;
    constexpr uint32_t kCase = Win::kNormIgnoreCase, kWidth = Win::kNormIgnoreWidth, kString = Win::kSortStringSort;
    struct Case {
        std::u16string a, b;
        uint32_t flags;
        int32_t expected;
    };
    const Case cases[] = {
        {u"a", u"B", 0, kCompareLess},
        {u"\u00E9", u"f", 0, kCompareLess},  // the locale's order, not the code points'
        {u"a", u"A", 0, kCompareLess},
        {u"a", u"A", kCase, kCompareEqual},
        {u"\u00E9", u"e", kCase, kCompareGreater},  // accents still count
        {u"\uFF21", u"A", kWidth, kCompareEqual},   // full-width A
        {u"\uFF21", u"A", 0, kCompareGreater},
        {u"\uFF76\uFF9E", u"\u30AC", kWidth, kCompareEqual},  // half-width katakana and voiced mark
        {u"\uFF41", u"A", kWidth | kCase, kCompareEqual},
        {u"e\u0301", u"\u00E9", 0, kCompareEqual},  // canonically equivalent
        {u"co-op", u"coop", kString, kCompareLess},
        {u"", u"a", kString, kCompareLess},
    };
    for (const Case& c : cases) {
        // kString is added to every case, so a hyphen counts as a character. That is why "co-op"
        // sorts before "coop", and an empty string sorts before any text.
        EXPECT_EQ(Win::CompareStringW(Win::kLocaleUserDefault, c.flags | kString, c.a.c_str(), -1, c.b.c_str(), -1),
                  c.expected)
            << "flags " << c.flags << " case " << (&c - cases);
    }
    // A length of 2 limits both strings to "ab", so the differing third characters are never
    // compared.
    EXPECT_EQ(Win::CompareStringW(Win::kLocaleUserDefault, 0, u"abX", 2, u"abY", 2), kCompareEqual) << "counted";
    // Each of the next four calls is expected to answer 0, which is the failure result, distinct
    // from the three comparison results: an unknown flag bit, an unsupported locale, a null
    // string, and a length below -1.
    EXPECT_EQ(Win::CompareStringW(Win::kLocaleUserDefault, 0x10, u"a", -1, u"a", -1), 0) << "unknown flag";
    EXPECT_EQ(Win::CompareStringW(0x0419, 0, u"a", -1, u"a", -1), 0) << "unknown locale";
    EXPECT_EQ(Win::CompareStringW(Win::kLocaleUserDefault, 0, nullptr, -1, u"a", -1), 0);
    EXPECT_EQ(Win::CompareStringW(Win::kLocaleUserDefault, 0, u"a", -2, u"a", -1), 0);
}

// The user and system defaults are separate. Setting the user locale to Japanese gives it code
// page 932 while the system default stays at 1252. Setting the ANSI code page to 949 moves the
// system default locale to Korean.
TEST_F(TextLocaleTest, DefaultLocalesAndTheirCodePages) {
    EXPECT_EQ(Win::GetUserDefaultLCID(), Win::kLocaleEnglishUS);
    EXPECT_EQ(Win::GetSystemDefaultLCID(), Win::kLocaleEnglishUS);
    EXPECT_FALSE(Win::SetUserDefaultLocale(0x0419));
    ASSERT_TRUE(Win::SetUserDefaultLocale(Win::kLocaleJapanese));
    EXPECT_EQ(Win::GetLocaleAnsiCodePage(Win::kLocaleUserDefault), 932u);
    EXPECT_EQ(Win::GetLocaleAnsiCodePage(Win::kLocaleSystemDefault), 1252u);
    ASSERT_TRUE(Win::SetAnsiCodePage(949));
    EXPECT_EQ(Win::GetSystemDefaultLCID(), Win::kLocaleKorean);
    EXPECT_EQ(Win::GetLocaleAnsiCodePage(Win::kLocaleSystemDefault), 949u);
}

TEST_F(TextLocaleTest, MapStringWorksInTheLocalesCodePage) {
    // Full-width "a" in code page 932 is 0x82 0x81; its upper case is 0x82 0x60. Read in 1252 the
    // same bytes are two characters without case.
    ASSERT_TRUE(Win::SetUserDefaultLocale(Win::kLocaleJapanese));
    const char text[] = "\x82\x81" "a\xE9";
    // Maps the four bytes to upper case into a zeroed 8-byte buffer and returns the n bytes
    // written. A failure answer of 0 gives an empty string.
    auto map = [&](uint32_t locale) {
        char out[8] = {};
        const int32_t n = Win::LCMapStringA(locale, Win::kMapUpperCase, text, 4, out, sizeof out);
        return std::string(out, static_cast<size_t>(n > 0 ? n : 0));
    };
    // Only the first three bytes are compared: the full-width letter and the "a".
    EXPECT_EQ(map(Win::kLocaleUserDefault).substr(0, 3), "\x82\x60" "A");
    // Under the system locale's 1252, the two leading bytes are left alone and 0xE9 becomes 0xC9.
    EXPECT_EQ(map(Win::kLocaleSystemDefault), "\x82\x81" "A\xC9");

    char buffer[8] = "abc";
    EXPECT_EQ(Win::LCMapStringA(Win::kLocaleSystemDefault, Win::kMapUpperCase, buffer, 3, buffer, 3), 3);
    EXPECT_STREQ(buffer, "ABC") << "in place";
    // A length of -1 counts the terminator, so "ABC" needs 3 + 1 = 4 bytes.
    EXPECT_EQ(Win::LCMapStringA(Win::kLocaleSystemDefault, Win::kMapLowerCase, "ABC", -1, nullptr, 0), 4)
        << "size query, terminator included";
    // Three bytes do not fit in 2, so the answer is 0 and nothing counts as written.
    EXPECT_EQ(Win::LCMapStringA(Win::kLocaleSystemDefault, Win::kMapUpperCase, "abc", 3, buffer, 2), 0) << "no room";
    EXPECT_EQ(Win::LCMapStringA(Win::kLocaleSystemDefault, 0x400, "abc", 3, buffer, 8), 0) << "other flags";
}

}  // namespace
