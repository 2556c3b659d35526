/*
 * Tests the narrow-text helpers in TextSplitting.h on TXString. They cover splitting at delimiter
 * sets and at line breaks, ASCII-only character classes and case changes, number detection,
 * percent escaping and its inverse, formatting without a size limit, word capitalization and
 * backward search. Texts and Text copy exactly GetLength bytes into std::string for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "sdk/TextSplitting.h"

namespace {

class TextSplittingTest : public HostFixture {};

std::vector<std::string> Texts(const std::vector<TXString>& strings) {
    std::vector<std::string> texts;
    for (const TXString& s : strings) texts.emplace_back(s.GetCharPtr(), s.GetLength());
    return texts;
}

std::string Text(const TXString& s) { return std::string(s.GetCharPtr(), s.GetLength()); }

TEST_F(TextSplittingTest, SplitsAtDelimiters) {
    struct Case {
        std::string text, delimiters;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {"a,b,", ",", {"a", "b"}},
        {",a", ",", {"", "a"}},
        {"", ",", {}},
        {"a;b,x", ",;", {"a", "b", "x"}},
        {"a,b", "", {"a,b"}},
        {",,", ",", {"", ""}},
    };
    for (const Case& c : cases) {
        // The stale element shows that splitting replaces the vector's contents rather than
        // appending to them.
        std::vector<TXString> pieces{TXString("stale")};
        // A trailing delimiter adds no empty last piece, but a leading one gives an empty first
        // piece. An empty text gives no pieces, and an empty delimiter set keeps the whole text as
        // one piece.
        SplitStringAtChars(TXString(c.text.c_str()), pieces, c.delimiters.data(), c.delimiters.size());
        EXPECT_EQ(Texts(pieces), c.pieces) << c.text;
    }
}

TEST_F(TextSplittingTest, SplitsIntoLines) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"a\r\nb\n\rx\n\nd", {"a", "b", "x", "", "d"}},
        {"one\rtwo\r\r", {"one", "two", ""}},
        {"last", {"last"}},
        {"\n", {""}},
        {"", {}},
    };
    // "\r\n" and "\n\r" each count as one break, two "\n" in a row leave an empty line, and a
    // final break adds no line after it.
    for (const auto& [text, lines] : cases) {
        std::vector<TXString> out;
        SplitStringIntoLines(TXString(text.c_str()), out);
        EXPECT_EQ(Texts(out), lines) << text;
    }
}

TEST_F(TextSplittingTest, CharacterClassesKnowOnlyASCII) {
    // Every byte value is tried; none at 128 or above is a letter, digit or white space, and none
    // changes case.
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        EXPECT_EQ(IsLetter(ch), letter) << c;
        EXPECT_EQ(IsDigit(ch), digit) << c;
        EXPECT_EQ(IsIdentifierChar(ch), letter || digit || c == '_') << c;
        EXPECT_EQ(IsWhiteSpace(ch), c == ' ' || c == '\t' || c == '\n' || c == '\r') << c;
        if (!letter) {
            EXPECT_EQ(ToUpperASCII(ch), ch);
            EXPECT_EQ(ToLowerASCII(ch), ch);
            EXPECT_EQ(ToggleCaseASCII(ch), ch);
        }
    }
    EXPECT_EQ(ToUpperASCII('q'), 'Q');
    EXPECT_EQ(ToLowerASCII('Q'), 'q');
    EXPECT_EQ(ToggleCaseASCII('q'), 'Q');
    EXPECT_EQ(ToggleCaseASCII('Q'), 'q');
}

TEST_F(TextSplittingTest, StartsWithNumber) {
    const std::pair<const char*, bool> cases[] = {
        {"5", true}, {"-5", true}, {"+5", true}, {".5", true}, {"-", false}, {"-.5", false}, {"", false}, {"a1", false},
    };
    // A sign or a dot must be followed by a digit, so "-.5" is refused.
    for (auto [text, expected] : cases) EXPECT_EQ(StartsWithNumber(TXString(text)), expected) << text;
}

TEST_F(TextSplittingTest, EscapesReadBack) {
    // Anything outside letters, digits and '_' becomes '%' and two upper-case hex digits, such as
    // a space becoming %20.
    EXPECT_EQ(Text(EscapeNonIdentifierChars(TXString("a b\t\xE9_9"))), "a%20b%09%E9_9");
    std::string all;
    // Starts at 1 because a zero byte would end the C string.
    for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
    const TXString escaped = EscapeNonIdentifierChars(TXString(all.c_str()));
    EXPECT_EQ(Text(UnescapeHexChars(escaped)), all) << "every byte, codes below 16 included";

    // A decoded zero byte is dropped. An incomplete escape at the end stays as literal text.
    const std::pair<const char*, std::string> cases[] = {
        {"a%41b", "aAb"}, {"%00x", "x"}, {"%e9", "\xE9"}, {"ab%4", "ab%4"}, {"ab%", "ab%"}, {"%", "%"},
        {"%g1", "\x01"},  // g counts 16: (16 * 16 + 1) modulo 256
    };
    for (const auto& [text, plain] : cases) EXPECT_EQ(Text(UnescapeHexChars(TXString(text))), plain) << text;
}

TEST_F(TextSplittingTest, FormatsWithoutALimit) {
    EXPECT_EQ(Text(FormatToString("%d-%s", 7, "x")), "7-x");
    // The %I64d form is accepted, and a 64-bit value is printed in full.
    EXPECT_EQ(Text(FormatToString("%I64d", int64_t{-1} << 40)), "-1099511627776");
    EXPECT_EQ(Text(FormatToString(nullptr)), "");
    EXPECT_EQ(Text(FormatToString("")), "");
    // A null or empty format, or one the formatter refuses, gives an empty string.
    EXPECT_EQ(Text(FormatToString("%n", nullptr)), "") << "a refused format";
    const std::string big(20000, 'w');
    EXPECT_EQ(Text(FormatToString("<%s>", big.c_str())), "<" + big + ">");
}

TEST_F(TextSplittingTest, CapitalizesAndFindsTheLast) {
    // Only the letter after the start or after white space is raised, and the rest of each word is
    // lowered. A letter after '(' or an apostrophe stays lower, and non-ASCII bytes are left as
    // they are.
    EXPECT_EQ(Text(CapitalizeWords(TXString("hello WORLD (x)"))), "Hello World (x)");
    EXPECT_EQ(Text(CapitalizeWords(TXString("mcDonald's\tbig\nday"))), "Mcdonald's\tBig\nDay");
    EXPECT_EQ(Text(CapitalizeWords(TXString("\xE9t\xC9"))), "\xE9t\xC9");

    const std::tuple<const char*, const char*, int64_t> cases[] = {
        {"aaa", "aa", 0}, {"abcabc", "bc", 4}, {"abc", "x", -1}, {"", "a", -1}, {"abc", "abc", 0}, {"abc", "", 2},
    };
    // The index comes back as int64_t, -1 when the pattern does not occur.
    for (auto [text, pattern, index] : cases)
        EXPECT_EQ(ReverseFindString(TXString(text), TXString(pattern)), index) << text << "/" << pattern;
}

}  // namespace
