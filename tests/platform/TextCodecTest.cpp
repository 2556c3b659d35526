#include <gtest/gtest.h>

#include <string>

#include "win/TextCodec.h"

namespace {

using Win::MultiByteToWideChar;
using Win::WideCharToMultiByte;

std::u16string ToWide(uint32_t codePage, const std::string& bytes, uint32_t flags = 0) {
    const int32_t units = MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int32_t>(bytes.size()), nullptr, 0);
    std::u16string out(static_cast<size_t>(units), u'\0');
    if (units > 0) {
        EXPECT_EQ(MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int32_t>(bytes.size()), out.data(), units),
                  units);
    }
    return out;
}

std::string ToNarrow(uint32_t codePage, const std::u16string& wide, const char* defaultChar = nullptr) {
    const auto count = static_cast<int32_t>(wide.size());
    const int32_t bytes = WideCharToMultiByte(codePage, 0, wide.data(), count, nullptr, 0, defaultChar);
    std::string out(static_cast<size_t>(bytes), '\0');
    if (bytes > 0) {
        EXPECT_EQ(WideCharToMultiByte(codePage, 0, wide.data(), count, out.data(), bytes, defaultChar), bytes);
    }
    return out;
}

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
        const uint32_t flags = c.codePage == Win::kCodePageUTF8 ? 0 : Win::kMultiBytePrecomposed;
        EXPECT_EQ(ToWide(c.codePage, c.bytes, flags), c.wide) << c.codePage;
        EXPECT_EQ(ToNarrow(c.codePage, c.wide), c.bytes) << c.codePage;
    }
}

TEST(TextCodecTest, EveryByteOfTheSingleByteCodePagesRoundTrips) {
    for (uint32_t codePage : {1252u, 10000u}) {
        std::string all;
        for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
        const std::u16string wide = ToWide(codePage, all);
        ASSERT_EQ(wide.size(), all.size());
        EXPECT_EQ(ToNarrow(codePage, wide), all) << codePage;
    }
}

TEST(TextCodecTest, TerminatedSourceCountsItsTerminator) {
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, nullptr, 0), 4);
    char16_t wide[4] = {u'x', u'x', u'x', u'x'};
    ASSERT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, wide, 4), 4);
    EXPECT_EQ(std::u16string(wide), u"abc");
    EXPECT_EQ(WideCharToMultiByte(Win::kCodePageUTF8, 0, u"\u00E9", -1, nullptr, 0), 3);
}

TEST(TextCodecTest, UnrepresentableCharactersBecomeTheDefault) {
    // A surrogate pair is one character and gets one default character.
    EXPECT_EQ(ToNarrow(1252, u"a\u0100b\U0001F600c"), "a?b?c");
    EXPECT_EQ(ToNarrow(Win::kCodePageMac, u"\u0100\u00E9"), "?\x8E");
    EXPECT_EQ(ToNarrow(1252, u"\u0100", "*"), "*");
    // UTF-8 represents everything: a lone surrogate becomes U+FFFD, and a default is refused.
    EXPECT_EQ(ToNarrow(Win::kCodePageUTF8, u"a\xD800z"), "a\xEF\xBF\xBDz");
    EXPECT_EQ(WideCharToMultiByte(Win::kCodePageUTF8, 0, u"a", 1, nullptr, 0, "?"), 0);
    // Malformed UTF-8 decodes to U+FFFD.
    EXPECT_EQ(ToWide(Win::kCodePageUTF8, "a\xC3z"), u"a\uFFFDz");
}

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
    EXPECT_EQ(WideCharToMultiByte(Win::kCodePageUTF8, 0, u"\u20AC", 1, narrow, 2), 0);
    EXPECT_EQ(WideCharToMultiByte(12345, 0, u"abc", 3, narrow, 8), 0);
}

TEST(TextCodecTest, AnsiCodePageIsSettable) {
    ASSERT_EQ(Win::GetACP(), 1252u);
    EXPECT_FALSE(Win::SetAnsiCodePage(12345));
    EXPECT_FALSE(Win::SetAnsiCodePage(Win::kCodePageAnsi));
    ASSERT_TRUE(Win::SetAnsiCodePage(10000));
    EXPECT_EQ(ToWide(Win::kCodePageAnsi, "\x8E"), u"\u00E9");
    ASSERT_TRUE(Win::SetAnsiCodePage(1252));
    EXPECT_EQ(ToWide(Win::kCodePageAnsi, "\x8E"), u"\u017D");
    EXPECT_EQ(Win::GetMacCodePage(), 10000u);
    EXPECT_TRUE(Win::IsValidCodePage(Win::kCodePageMac));
    EXPECT_FALSE(Win::IsDBCSLeadByteEx(1252, 0x82));
}

}  // namespace
