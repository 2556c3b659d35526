/*
 * Exercises the Str255 helpers: bounded copies, appends, inserts and deletes between Pascal
 * strings (length byte first) and zero-terminated strings, plus comparisons, byte types under an
 * ANSI code page, bounded formatting and integer parsing. Each destination sits in the Pascal
 * helper, whose two guard bytes after the first 256 reveal any write past a Str255. In every
 * bounded call the size counts the whole buffer: a Pascal size of 4 holds three characters plus
 * the length byte, and a C size of 4 holds three plus the terminator.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "sdk/PascalString.h"
#include "win/TextCodec.h"

namespace {

// A Str255 in a buffer with guard bytes after its 256, so writes past the end show.
struct Pascal {
    explicit Pascal(const std::string& text = "") {
        std::memset(bytes, '#', sizeof bytes);
        bytes[0] = static_cast<unsigned char>(text.size());
        std::memcpy(bytes + 1, text.data(), text.size());
    }
    std::string Text() const { return std::string(reinterpret_cast<const char*>(bytes + 1), bytes[0]); }
    bool GuardIntact() const { return bytes[256] == '#' && bytes[257] == '#'; }
    unsigned char bytes[258];
};

TEST(PascalStringTest, CopiesAreBoundedBySize) {
    Pascal destination;
    CopyPascalString(Pascal("abcdef").bytes, destination.bytes, 4);
    EXPECT_EQ(destination.Text(), "abc");
    CopyPascalString(nullptr, destination.bytes, 4);
    EXPECT_EQ(destination.Text(), "") << "null counts as empty";

    // The return value is the number of characters copied; 300 characters with size 256 stop at
    // 255 and leave the guards untouched.
    EXPECT_EQ(CStringToPascal("hello", destination.bytes, 4), 3u);
    EXPECT_EQ(destination.Text(), "hel");
    const std::string long300(300, 'x');
    EXPECT_EQ(CStringToPascal(long300.c_str(), destination.bytes, 256), 255u);
    EXPECT_TRUE(destination.GuardIntact());
    CountedToPascal("abcdef", 4, destination.bytes, 256);
    EXPECT_EQ(destination.Text(), "abcd");
    CountedToPascal("abcdef", 6, destination.bytes, 3);
    EXPECT_EQ(destination.Text(), "ab");

    char text[8];
    std::memset(text, '#', sizeof text);
    // The copy takes min(4, 6 - 1) = 4 bytes, so it stops at the embedded zero, zero-fills up to 4
    // and puts the terminator at index 4; index 5 keeps its guard.
    PascalToCString(Pascal(std::string("ab\0d", 4)).bytes, text, 6);
    EXPECT_EQ(std::string(text, 6), std::string("ab\0\0\0#", 6)) << "strncpy fills the copied part after a zero";
    PascalToCString(Pascal("abcdef").bytes, text, 4);
    EXPECT_STREQ(text, "abc");
    // The assign form returns its destination, and null when the destination is null.
    EXPECT_STREQ(PascalToCStringAssign(text, Pascal("xyz").bytes), "xyz");
    EXPECT_EQ(PascalToCStringAssign(nullptr, Pascal("xyz").bytes), nullptr);
    CopyCString("abcdef", text, 3);
    EXPECT_STREQ(text, "ab");
    CopyCounted("abcdef", 4, text, 8);
    EXPECT_STREQ(text, "abcd");
    CopyCString(nullptr, text, 8);
    EXPECT_STREQ(text, "");
}

// Each case runs through all three Pascal and all three C-string append forms, which must agree.
// With size 5, ab + cde keeps abcd in both, because a Pascal buffer gives one byte to the length
// and a C buffer gives one to the terminator.
TEST(PascalStringTest, AppendsFillUpToSize) {
    struct Case {
        std::string destination, source;
        size_t size;
        std::string pascal, cString;
    };
    const Case cases[] = {
        {"ab", "cde", 256, "abcde", "abcde"},
        {"ab", "cde", 5, "abcd", "abcd"},
        {"abcd", "x", 5, "abcd", "abcd"},  // already full
        {"", "xyz", 2, "x", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination + "+" + c.source + " in " + std::to_string(c.size));
        Pascal p(c.destination);
        AppendPascalToPascal(p.bytes, Pascal(c.source).bytes, c.size);
        EXPECT_EQ(p.Text(), c.pascal);
        Pascal q(c.destination);
        AppendCStringToPascal(q.bytes, c.source.c_str(), c.size);
        EXPECT_EQ(q.Text(), c.pascal);
        Pascal r(c.destination);
        AppendCountedToPascal(r.bytes, c.source.data(), c.source.size(), c.size);
        EXPECT_EQ(r.Text(), c.pascal);

        char text[300] = {};
        std::strcpy(text, c.destination.c_str());
        AppendPascalToCString(text, Pascal(c.source).bytes, c.size);
        EXPECT_STREQ(text, c.cString.c_str());
        std::strcpy(text, c.destination.c_str());
        AppendCStringToCString(text, c.source.c_str(), c.size);
        EXPECT_STREQ(text, c.cString.c_str());
        std::strcpy(text, c.destination.c_str());
        AppendCountedToCString(text, c.source.data(), c.source.size(), c.size);
        EXPECT_STREQ(text, c.cString.c_str());
    }
    // A Str255 never grows past 255 characters, whatever size is claimed.
    Pascal full(std::string(250, 'a'));
    AppendCStringToPascal(full.bytes, "0123456789", 256);
    EXPECT_EQ(full.bytes[0], 255);
    EXPECT_TRUE(full.GuardIntact());
    // A text that already fills its size gets nothing.
    char unterminated[4] = {'a', 'b', 'c', 'd'};
    // The buffer has no terminator within its 4 bytes, so each form appends nothing and writes no
    // terminator either.
    AppendCStringToCString(unterminated, "x", 4);
    AppendPascalToCString(unterminated, Pascal("x").bytes, 4);
    AppendCountedToCString(unterminated, "x", 1, 4);
    EXPECT_EQ(std::string(unterminated, 4), "abcd");
}

// Pascal positions are 1-based: 1 inserts before the first character, length + 1 or anything
// larger appends, and 0 leaves the text unchanged. When the result would pass 255 characters, only
// as much of the source as fits goes in (5 of 10 next to 250), and the destination keeps every
// character.
TEST(PascalStringTest, InsertsAndDeletes) {
    struct Insert {
        std::string destination, source;
        size_t position;
        std::string result;
    };
    const Insert inserts[] = {
        {"abc", "XY", 1, "XYabc"},
        {"abc", "XY", 2, "aXYbc"},
        {"abc", "XY", 4, "abcXY"},
        {"abc", "XY", 200, "abcXY"},  // past the end appends
        {"abc", "XY", 0, "abc"},
        {std::string(250, 'd'), std::string(10, 's'), 1, std::string(5, 's') + std::string(250, 'd')},
    };
    for (const Insert& c : inserts) {
        Pascal p(c.destination);
        InsertIntoPascalString(Pascal(c.source).bytes, p.bytes, c.position);
        EXPECT_EQ(p.Text(), c.result) << c.position;
        EXPECT_TRUE(p.GuardIntact());
    }
    // With source and destination the same buffer, the inserted text is the original ab, not
    // partly shifted bytes.
    Pascal self("ab");
    InsertIntoPascalString(self.bytes, self.bytes, 2);
    EXPECT_EQ(self.Text(), "aabb") << "into itself";

    struct Delete {
        size_t position, count;
        std::string result;
    };
    // On abcde, a count past the end is cut at the end (position 2, count 10 leaves a), and a
    // position of 0 or past the length deletes nothing.
    const Delete deletes[] = {{2, 10, "a"}, {2, 2, "ade"}, {1, 5, ""}, {5, 1, "abcd"}, {6, 1, "abcde"}, {0, 1, "abcde"}};
    for (const Delete& c : deletes) {
        Pascal p("abcde");
        DeleteFromPascalString(p.bytes, c.position, c.count);
        EXPECT_EQ(p.Text(), c.result) << c.position << "," << c.count;
    }
    char text[] = "abcdef";
    // C-string positions are 0-based: position 1 of abcdef is b, so b and c go. A position past
    // the length changes nothing.
    DeleteFromCString(text, 1, 2);
    EXPECT_STREQ(text, "adef");
    DeleteFromCString(text, 2, 100);
    EXPECT_STREQ(text, "ad");
    DeleteFromCString(text, 3, 1);
    EXPECT_STREQ(text, "ad");
}

// A null Pascal or C string compares as empty. The Pascal side is compared over its whole length,
// so a followed by a zero byte is not equal to a. C strings compare case-sensitively.
TEST(PascalStringTest, Equality) {
    EXPECT_TRUE(PascalStringsEqual(Pascal("ab").bytes, Pascal("ab").bytes));
    EXPECT_FALSE(PascalStringsEqual(Pascal("ab").bytes, Pascal("abc").bytes));
    EXPECT_TRUE(PascalStringsEqual(nullptr, Pascal("").bytes));
    EXPECT_TRUE(PascalEqualsCString(Pascal("ab").bytes, "ab"));
    EXPECT_FALSE(PascalEqualsCString(Pascal("ab").bytes, "abc"));
    EXPECT_FALSE(PascalEqualsCString(Pascal("abc").bytes, "ab"));
    EXPECT_FALSE(PascalEqualsCString(Pascal(std::string("a\0", 2)).bytes, "a"));
    EXPECT_TRUE(PascalEqualsCString(nullptr, ""));
    EXPECT_TRUE(PascalEqualsCString(Pascal("").bytes, nullptr));
    EXPECT_TRUE(CStringsEqual(nullptr, ""));
    EXPECT_FALSE(CStringsEqual("a", "A"));
}

TEST(PascalStringTest, SmallHelpers) {
    char buffer[300];
    std::memset(buffer, 'z', 280);
    buffer[280] = '\0';
    // 280 characters convert to a length byte of 255, and the text moves up one byte to make room
    // for it.
    CStringToPascalInPlace(buffer);
    EXPECT_EQ(static_cast<unsigned char>(buffer[0]), 255);
    std::strcpy(buffer, "hi");
    CStringToPascalInPlace(buffer);
    EXPECT_EQ(std::string(buffer, 3), "\x02hi");

    EXPECT_TRUE(IsEmptyCString(nullptr));
    EXPECT_TRUE(IsEmptyCString(""));
    EXPECT_FALSE(IsEmptyCString("a"));
    // Only the low byte of 0x141, which is 0x41, is tested against the range.
    EXPECT_TRUE(ByteInRange(0x141, 0x40, 0x42)) << "the low byte counts";
    EXPECT_FALSE(ByteInRange('C', 'a', 'z'));
    const int64_t one = 1, alsoOne = 1, two = 2;
    // The by-reference forms return one of their own arguments, the first one when the two are
    // equal.
    EXPECT_EQ(&MaxByRef(one, alsoOne), &one) << "the first on a tie";
    EXPECT_EQ(&MinByRef(one, alsoOne), &one);
    EXPECT_EQ(&MaxByRef(one, two), &two);
    EXPECT_EQ(MinSize(3, 2), 2u);
    uint8_t byte = 0;
    // Only the low byte of 0x1FF is stored, and a null target is ignored.
    SetByteIfPresent(&byte, 0x1FF);
    EXPECT_EQ(byte, 0xFF);
    SetByteIfPresent(nullptr, 1);
    EXPECT_EQ(PassThrough(7), 7);
}

TEST(PascalStringTest, ByteTypesFollowTheAnsiCodePage) {
    const char text[] = "\x82\xA0" "a\x82";
    // Before the switch, 0x82 at index 0 has type 0. After switching to code page 932, the test
    // expects a lead byte (1), its trail byte (2), a single byte (0), and the final 0x82 typed as
    // a lead byte though nothing follows it. The page is set to 1252 at the end so that later
    // tests do not run under 932.
    EXPECT_EQ(GetByteTypeAt(text, 0), 0);
    ASSERT_TRUE(Win::SetAnsiCodePage(932));
    const int expected[] = {1, 2, 0, 1};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(GetByteTypeAt(text, i), expected[i]) << i;
    EXPECT_EQ(GetByteTypeAt("\x82\x7F", 1), 0) << "not a trail byte: illegal, counts as 0";
    ASSERT_TRUE(Win::SetAnsiCodePage(1252));
}

TEST(PascalStringTest, FormattingIsBounded) {
    char buffer[12];
    std::memset(buffer, '#', sizeof buffer);
    // FormatCString returns the length written, or -1 when the output and its terminator do not
    // fit. On -1 it writes size - 1 characters and a terminator and touches nothing past size;
    // abcd fits in 5 but not in 4.
    EXPECT_EQ(FormatCString(buffer, 8, "%s", "0123456789"), -1);
    EXPECT_STREQ(buffer, "0123456") << "cut and terminated";
    EXPECT_EQ(buffer[8], '#');
    EXPECT_EQ(FormatCString(buffer, 8, "%I64d|%s", int64_t{-5}, "ab"), 5);
    EXPECT_STREQ(buffer, "-5|ab");
    EXPECT_EQ(FormatCString(buffer, 5, "%s", "abcd"), 4);
    EXPECT_EQ(FormatCString(buffer, 4, "%s", "abcd"), -1) << "no room for the terminator";
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(FormatCString(nullptr, 8, "x"), -1);

    Pascal p;
    const std::string long300(300, 'y');
    // The Pascal forms hold at most 255 characters: 300 are cut to 255 and the call returns -1.
    EXPECT_EQ(FormatPascalString(p.bytes, "%s", long300.c_str()), -1);
    EXPECT_EQ(p.Text(), std::string(255, 'y'));
    EXPECT_TRUE(p.GuardIntact()) << "at most 256 bytes";
    EXPECT_EQ(FormatPascalString(p.bytes, "%d-%s", 7, "x"), 3);
    EXPECT_EQ(p.Text(), "7-x");
    // 22 counts the 20 digits of the largest uint64_t plus the two brackets; here the format
    // itself is passed as a Pascal string.
    EXPECT_EQ(FormatPascalFromPascal(p.bytes, Pascal("<%I64u>").bytes, uint64_t{18446744073709551615u}), 22);
    EXPECT_EQ(p.Text(), "<18446744073709551615>");
    EXPECT_EQ(FormatPascalFromPascal(p.bytes, Pascal("%s").bytes, long300.c_str()), -1);
    EXPECT_TRUE(p.GuardIntact());
}

TEST(PascalStringTest, Numbers) {
    Pascal p;
    FormatInt64ToPascal(-42, p.bytes);
    EXPECT_EQ(p.Text(), "-42");
    FormatInt64ToPascal(INT32_MIN, p.bytes);
    EXPECT_EQ(p.Text(), "-2147483648");
    // Parsing skips leading spaces, stops at the first non-digit, saturates to the int32_t range
    // and gives 0 for empty text; every case overwrites the 77 it starts with. A null output
    // pointer is ignored.
    const std::pair<std::string, int32_t> cases[] = {
        {"123", 123}, {" -8x", -8}, {"2147483648", INT32_MAX}, {"-99999999999", INT32_MIN}, {"", 0}};
    for (const auto& [text, value] : cases) {
        int32_t out = 77;
        PascalStringToInt(Pascal(text).bytes, &out);
        EXPECT_EQ(out, value) << text;
    }
    PascalStringToInt(Pascal("5").bytes, nullptr);
}

}  // namespace
