#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <random>
#include <string>

#include "win/ClusterBreaks.h"

namespace {

size_t Boundary(const std::u16string& text, size_t position, bool forward) {
    size_t out = 999;
    EXPECT_TRUE(Win::FindClusterBoundary(text.data(), text.size(), position, forward, &out));
    return out;
}

TEST(TextClusterTest, MovesToTheNearestBoundaryInEachDirection) {
    struct Case {
        std::u16string text;
        size_t position, backward, forward;
    };
    std::u16string longCluster = u"a";
    for (int i = 0; i < 20; ++i) longCluster += u"\u0301";
    longCluster += u"b";
    const Case cases[] = {
        {u"ae\u0301b", 2, 1, 3},                        // between a letter and its accent
        {u"ae\u0301b", 1, 1, 1},                        // already a boundary
        {u"a\U0001F600b", 2, 1, 3},                     // inside a surrogate pair
        {u"\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", 2, 0, 4},  // inside a flag (two regional indicators)
        {u"\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", 4, 4, 4},
        {u"\U0001F469\u200D\U0001F4BBx", 3, 0, 5},       // inside a joined emoji sequence
        {u"\u1100\u1161\u11A8!", 1, 0, 3},               // Hangul syllable from jamo
        {u"a\r\nb", 2, 1, 3},                            // CR LF stays together
        {longCluster, 12, 0, 21},                         // longer than any small window
        {u"abc", 7, 3, 3},                               // clamped to the length
        {u"abc", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(Boundary(c.text, c.position, false), c.backward);
        EXPECT_EQ(Boundary(c.text, c.position, true), c.forward);
    }
    size_t out = 5;
    EXPECT_FALSE(Win::FindClusterBoundary(nullptr, 3, 1, true, &out));
    EXPECT_TRUE(Win::FindClusterBoundary(nullptr, 0, 0, true, &out));
    EXPECT_EQ(out, 0u);
}

// A cut never separates a surrogate pair or a base character from its marks, in either direction,
// at any position of texts mixing such pieces.
TEST(TextClusterTest, CutsNeverSplitPairsOrMarks) {
    const std::u16string pieces[] = {u"a", u"Z", u" ", u"\u0301", u"\u0308\u0323", u"\U0001F600", u"\U00010400",
                                     u"\u05D0\u05B8", u"\u0915\u094D\u0937", u"\u200D", u"\U0001F3FD", u"\u00E9"};
    std::mt19937 random(12345);
    for (int round = 0; round < 200; ++round) {
        std::u16string text;
        const int count = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
        for (size_t position = 0; position <= text.size(); ++position) {
            for (bool forward : {false, true}) {
                const size_t cut = Boundary(text, position, forward);
                SCOPED_TRACE(testing::Message() << "round " << round << " position " << position << " forward " << forward);
                ASSERT_TRUE(forward ? cut >= position : cut <= position);
                ASSERT_LE(cut, text.size());
                if (cut == 0 || cut == text.size()) continue;
                ASSERT_FALSE(U16_IS_LEAD(text[cut - 1]) && U16_IS_TRAIL(text[cut])) << "splits a surrogate pair";
                UChar32 next;
                size_t at = cut;
                U16_NEXT(text.data(), at, text.size(), next);
                const int8_t type = u_charType(next);
                ASSERT_FALSE(type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK) << "separates a mark";
                // A boundary found is a boundary: asking again from it stays there.
                ASSERT_EQ(Boundary(text, cut, !forward), cut);
            }
        }
    }
}

}  // namespace
