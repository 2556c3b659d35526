/*
 * Checks the wide-string helpers against tables of cases: equality that ignores character width
 * and, when asked, case; counted comparison and length; cutting at cluster boundaries; and
 * truncated copies into a buffer sized in bytes. Each table row goes through the same assertion
 * and prints its index or limit, so a failure names its row.
 */
#include <gtest/gtest.h>

#include <string>

#include "sdk/WideStringUtils.h"

namespace {

// The rows show that null compares equal to empty, that full-width A equals A, and that e with a
// combining mark equals precomposed é. Ignoring case still keeps accents (é is not e) and keeps
// punctuation (co-op is not coop).
TEST(WideStringUtilsTest, EqualityIgnoresWidthAndOptionallyCase) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        bool ignoreCase, equal;
    };
    const Case cases[] = {
        {u"", u"", false, true},          {u"", u"a", false, false},        {nullptr, u"", false, true},
        {u"abc", u"abc", false, true},    {u"abc", u"ABC", false, false},   {u"abc", u"ABC", true, true},
        {u"\uFF21", u"A", false, true},   {u"e\u0301", u"\u00E9", false, true}, {u"\u00E9", u"e", true, false},
        {u"co-op", u"coop", true, false},
    };
    // &c - cases is the row's index in the table, printed when that row fails.
    for (const Case& c : cases) EXPECT_EQ(WideStringsEqual(c.a, c.b, c.ignoreCase), c.equal) << (&c - cases);
    // Only the first count units are compared: "ab" against "ab" is equal, two zero counts are
    // always equal, and different counts are unequal even with the same text.
    EXPECT_TRUE(WideStringsEqualCounted(u"abX", 2, u"abY", 2, false));
    EXPECT_TRUE(WideStringsEqualCounted(u"x", 0, u"y", 0, false));
    EXPECT_FALSE(WideStringsEqualCounted(u"x", 0, u"x", 1, false));
    EXPECT_EQ(WideStringLength(u"abc"), 3u);
    EXPECT_EQ(WideStringLength(nullptr), 0u);
}

TEST(WideStringUtilsTest, CutsAtClusterBoundaries) {
    // Units are x(0), e(1), mark(2), y(3), and a surrogate pair(4, 5), so the length is 6 and the
    // cluster boundaries are 0, 1, 3, 4 and 6.
    const std::u16string text = u"xe\u0301y\U0001F600";
    struct Case {
        size_t limit;
        bool forward;
        size_t position;
    };
    const Case cases[] = {
        {2, false, 1}, {2, true, 3},   // between a letter and its mark
        {5, false, 4}, {5, true, 6},   // inside a surrogate pair
        {3, false, 3}, {6, true, 6},   // already a boundary; the length at once
        {40, false, 6}, {0, true, 0},
    };
    for (const Case& c : cases) {
        // Set to 99 so a call that never writes the position fails the check.
        size_t position = 99;
        // Backward rounds the limit down to a boundary and forward rounds it up, so 2 gives 1 or
        // 3; a limit past the end gives the length, 6.
        EXPECT_TRUE(CutWideStringAtBoundary(text.data(), text.size(), c.limit, c.forward, &position));
        EXPECT_EQ(position, c.position) << c.limit << (c.forward ? " forward" : " backward");
    }
}

// The size is in bytes, so it gives size / 2 units including the terminator: 8 bytes hold three
// characters and a terminator, which cuts "abcd" to "abc".
TEST(WideStringUtilsTest, CopyTruncatedKeepsClustersAndTheBuffer) {
    struct Case {
        std::u16string source;
        size_t size;  // bytes
        std::u16string copied;
    };
    const Case cases[] = {
        {u"abc", 8, u"abc"},
        {u"abcd", 8, u"abc"},
        {u"ae\u0301x", 8, u"ae\u0301"},
        {u"ae\u0301x", 6, u"a"},       // the limit falls between e and its mark
        {u"a\U0001F600", 6, u"a"},     // or inside a surrogate pair
        {u"abc", 7, u"ab"},            // an odd size holds whole units only
        {u"abc", 2, u""},
    };
    for (const Case& c : cases) {
        char16_t buffer[8];
        // The filler shows which units the copy left untouched.
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        CopyWideStringTruncated(c.source.c_str(), buffer, c.size);
        EXPECT_EQ(std::u16string(buffer), c.copied) << c.size;
        // Unit size / 2 is the first unit outside the allowed bytes (3 for size 7), so it must
        // still hold the filler.
        EXPECT_EQ(buffer[c.size / 2], u'#') << "nothing past the buffer";
    }
    // Below two bytes there is no room for a terminator: nothing is written.
    for (size_t size : {0u, 1u}) {
        // Aligned for char16_t so the cast below points at a properly aligned unit.
        alignas(char16_t) unsigned char bytes[4] = {0x23, 0x23, 0x23, 0x23};
        CopyWideStringTruncated(u"abc", reinterpret_cast<char16_t*>(bytes), size);
        EXPECT_EQ(bytes[0], 0x23);
        EXPECT_EQ(bytes[1], 0x23);
    }
    // A null destination must not be written through; the check is only that the call returns.
    CopyWideStringTruncated(u"abc", nullptr, 8);
}

}  // namespace
