/*
 * Tests TXUniString, a UTF-16 string whose capacity is rounded to multiples of 16, and
 * TXUniStringArray, all under HostFixture. The cases check construction from UTF-16, narrow,
 * code-page, Pascal and TXString text. They check that edits taking an index move it to a
 * grapheme-cluster boundary, and that editing still works when a string is its own source. They
 * also cover partial growth when memory cannot be had, and finding, comparing and case mapping.
 * The array cases cover its growth step and how removed slots are reused. ClusterText is the
 * reference that each index-taking method is measured against.
 */
#include "sdk/TXUniString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "sdk/TXString.h"

namespace {

// Copies exactly GetLength units, so anything past the length cannot affect a comparison; the
// tests check the terminator separately where it matters.
std::u16string U(const TXUniString& s) { return std::u16string(s.GetData(), s.GetLength()); }

using TXUniStringTest = HostFixture;

// ---- construction and storage ----

TEST_F(TXUniStringTest, CapacityIsTheSmallestMultipleOf16AboveTheRoom) {
    // Even an empty default string has room for 15 units and the terminator.
    EXPECT_EQ(TXUniString().GetCapacity(), 16u);
    const struct {
        size_t room;
        size_t capacity;
    } cases[] = {{0, 16}, {15, 16}, {16, 32}, {31, 32}, {100, 112}};
    // Room r gives the smallest multiple of 16 above r, because the terminator needs one more
    // unit: 15 gives 16, but 16 needs 17 units and so gives 32, and 100 gives 112.
    for (const auto& c : cases) {
        TXUniString s(c.room);
        EXPECT_EQ(s.GetCapacity(), c.capacity) << c.room;
        EXPECT_EQ(s.GetLength(), 0u);
        EXPECT_EQ(s.GetData()[0], u'\0');
    }
    TXUniString s(u"hello");
    // A plain Clear releases the buffer down to one unit for the terminator; Clear(true) below
    // leaves capacity 16 instead.
    s.Clear();
    EXPECT_EQ(s.GetCapacity(), 1u) << "clear shrinks to the terminator";
    s.Assign(u"hello");
    s.Clear(true);
    EXPECT_EQ(s.GetCapacity(), 16u);
    s.Assign(u"hello");
    // ShrinkToFit leaves exactly length plus terminator, 5 + 1 = 6 for "hello", with no rounding
    // to 16.
    ASSERT_TRUE(s.ShrinkToFit());
    EXPECT_EQ(s.GetCapacity(), 6u);
    // Reserve(40) needs 41 units, which rounds up to 48; Reserve(47) needs 48, which already fits,
    // so nothing changes.
    ASSERT_TRUE(s.Reserve(40));
    EXPECT_EQ(s.GetCapacity(), 48u);
    ASSERT_TRUE(s.Reserve(47));
    EXPECT_EQ(s.GetCapacity(), 48u) << "47 units and the terminator already fit";
    EXPECT_EQ(U(s), u"hello");
}

TEST_F(TXUniStringTest, ConstructsFromEveryTextForm) {
    // The leading byte 3 is the length, so the trailing 'x' is never read; 0xE9 is read as ANSI
    // like the plain narrow case.
    const unsigned char pascal[] = {3, 'c', 'a', 0xE9, 'x'};
    TXString narrow;
    narrow.AssignWide(u"\u00E9t\u00E9", kEncodingUTF8);  // the tag is ignored: the bytes are read as ANSI
    // The TXString case expects each two-byte UTF-8 sequence to come back as two separate
    // characters, since the bytes are read as ANSI. An unknown code page gives an empty string, as
    // does a null UTF-16 pointer.
    const struct {
        const char* name;
        TXUniString made;
        std::u16string expected;
    } cases[] = {
        {"UTF-16", TXUniString(u"a\U0001F600"), u"a\U0001F600"},
        {"null UTF-16", TXUniString(static_cast<const char16_t*>(nullptr)), u""},
        {"counted", TXUniString(u"abcdef", 3), u"abc"},
        {"copies", TXUniString(u'z', 4), u"zzzz"},
        {"ANSI", TXUniString("caf\xE9"), u"caf\u00E9"},
        {"UTF-8", TXUniString(65001u, "caf\xC3\xA9"), u"caf\u00E9"},
        {"Mac", TXUniString(2u, "caf\x8E"), u"caf\u00E9"},
        {"Pascal", TXUniString(pascal), u"ca\u00E9"},
        {"TXString", TXUniString(narrow), u"\u00C3\u00A9t\u00C3\u00A9"},
        {"unknown code page", TXUniString(12345u, "abc"), u""},
        {"copy", TXUniString(TXUniString(u"copied")), u"copied"},
    };
    for (const auto& c : cases) {
        // Every form must also leave a terminator at GetLength.
        EXPECT_EQ(U(c.made), c.expected) << c.name;
        EXPECT_EQ(c.made.GetData()[c.made.GetLength()], u'\0') << c.name;
    }
    // A narrow conversion keeps only the room of its result.
    EXPECT_EQ(TXUniString(std::string(40, 'n').c_str()).GetCapacity(), 48u);
    // Text of fewer units than bytes, whole, in the room of its result.
    const TXUniString wide(65001u, "\xF0\x9F\x98\x80\xE6\x9D\xB1\xC3\xA9 plain words of ASCII after them");
    // The 9 leading bytes become 4 units: the four-byte sequence becomes a surrogate pair, and
    // each of the other two sequences becomes one unit. With the 32 ASCII units that is 36 in all,
    // and capacity is the multiple of 16 above 36.
    EXPECT_EQ(U(wide), u"\U0001F600\u6771\u00E9 plain words of ASCII after them");
    EXPECT_EQ(wide.GetCapacity(), 48u);
    // Code page 1252 is expected to map each 0x80 byte to one unit, U+20AC. That makes 100000
    // units and a capacity of 100016, the next multiple of 16, with no slack left over from
    // conversion.
    const std::string code(100000, '\x80');
    const TXUniString euros(1252u, code.c_str());
    EXPECT_EQ(euros.GetLength(), code.size());
    EXPECT_EQ(euros.GetCapacity(), 100016u);
    EXPECT_EQ(euros[99999], u'\u20AC');
}

// ---- cluster-safe indexes ----

// A text of known clusters: surrogate pairs, a base letter with one and with two combining
// marks, and precomposed and plain letters.
struct ClusterText {
    std::u16string text;
    std::vector<size_t> boundaries;  // 0, every cluster end

    // The cluster lengths are 1, 2, 2, 3, 1, 1 and 2, so the boundaries are 0, 1, 3, 5, 8, 9, 10
    // and 12, and the text has 12 units.
    ClusterText() {
        const std::u16string clusters[] = {u"a", u"e\u0301", u"\U0001F600", u"o\u0308\u0323", u"b", u"\u00E9",
                                           u"\U00010437"};
        boundaries.push_back(0);
        for (const auto& cluster : clusters) {
            text += cluster;
            boundaries.push_back(text.size());
        }
    }
    // Returns the first boundary not before i, for example 4 gives 5. The last boundary equals the
    // length, so the fallback is reached only for i past the end.
    size_t AtOrAfter(size_t i) const {
        for (size_t b : boundaries)
            if (b >= i) return b;
        return text.size();
    }
    // Returns the last boundary not after i, for example 7 gives 5 and 12 gives 12.
    size_t AtOrBefore(size_t i) const {
        size_t found = 0;
        for (size_t b : boundaries)
            if (b <= i) found = b;
        return found;
    }
};

TEST_F(TXUniStringTest, IndexesNeverSplitASurrogatePairOrABaseFromItsMarks) {
    const ClusterText c;
    const size_t length = c.text.size();
    // Runs to length + 1 so that an index past the end is tested too; std::min clamps the
    // reference index, which matches Insert appending there.
    for (size_t i = 0; i <= length + 1; ++i) {
        const size_t after = c.AtOrAfter(std::min(i, length));
        {
            TXUniString s(c.text.c_str());
            // An index inside a cluster moves forward to the cluster's end: at 4, inside the pair
            // at 3..5, the bar goes in at 5.
            EXPECT_TRUE(s.Insert(i, u"|", 1));
            std::u16string expected = c.text;
            expected.insert(after, u"|");
            EXPECT_EQ(U(s), expected) << "Insert at " << i;
        }
        {
            TXUniString s(c.text.c_str());
            EXPECT_TRUE(s.InsertChars(i, u'|', 2));
            std::u16string expected = c.text;
            expected.insert(after, u"||");
            EXPECT_EQ(U(s), expected) << "InsertChars at " << i;
        }
        if (i < length) {
            TXUniString s(c.text.c_str());
            // Both ends move forward. At i = 2 the start becomes 3 and i + 2 = 4 becomes 5, so
            // exactly the surrogate pair goes. At i = 6 both ends land on 8, and nothing is
            // removed.
            s.Delete(i, 2);
            const size_t end = c.AtOrAfter(i + 2);
            std::u16string expected = c.text;
            expected.erase(after, end - after);
            EXPECT_EQ(U(s), expected) << "Delete at " << i;

            const size_t midEnd = c.AtOrAfter(i + 3);
            EXPECT_EQ(U(TXUniString(c.text.c_str()).Mid(i, 3)), c.text.substr(after, midEnd - after)) << "Mid " << i;

            TXUniString cut(c.text.c_str());
            // Unlike the editing methods, the cut moves backward: cutting at 7 keeps the first 5
            // units.
            cut.CutAtBoundary(i);
            EXPECT_EQ(U(cut), c.text.substr(0, c.AtOrBefore(i))) << "CutAtBoundary " << i;
        }
        // A buffer of i + 1 units holds the text before the boundary at or before i.
        std::vector<char16_t> buffer(i + 1, u'#');
        const size_t copied = TXUniString(c.text.c_str()).CopyTo(buffer.data(), buffer.size());
        // If the whole text fits with its terminator, all of it is copied. Otherwise the copy
        // stops at the boundary at or before i, leaving the last unit for the terminator: with i =
        // 4 and 5 units of room, 3 units are copied.
        const size_t expected = length < buffer.size() ? length : c.AtOrBefore(i);
        EXPECT_EQ(copied, expected) << "CopyTo " << i + 1;
        EXPECT_EQ(std::u16string(buffer.data()), c.text.substr(0, expected)) << "CopyTo " << i + 1;
    }
    EXPECT_EQ(U(TXUniString(c.text.c_str()).Mid(1, 0)), u"") << "a count of 0 gives an empty string";
}

TEST_F(TXUniStringTest, CopyToRespectsTheBuffer) {
    // Ten units of room would take 9 units plus the terminator, but 9 splits the e from its mark
    // at 8..10, so only 8 are copied.
    const TXUniString s(u"abcdefghe\u0301");  // 10 units, the last two one cluster
    char16_t buffer[10];
    EXPECT_EQ(s.CopyTo(buffer, 10), 8u);
    EXPECT_EQ(std::u16string(buffer), u"abcdefgh");

    char16_t untouched[2] = {u'#', u'#'};
    EXPECT_EQ(s.CopyTo(untouched + 1, 0), 0u);
    EXPECT_EQ(untouched[0], u'#') << "a buffer of 0 units is not written, nor the unit before it";
    EXPECT_EQ(untouched[1], u'#');
    // A null buffer, like a zero size, copies nothing; a one-unit buffer gets only the terminator.
    EXPECT_EQ(s.CopyTo(nullptr, 10), 0u);
    EXPECT_EQ(s.CopyTo(buffer, 1), 0u);
    EXPECT_EQ(buffer[0], u'\0');
}

// ---- editing ----

TEST_F(TXUniStringTest, AppendAssignAndPad) {
    TXUniString s(u"a");
    EXPECT_TRUE(s.Append(TXUniString(u"b")));
    EXPECT_TRUE(s.Append(u"cd", 1));
    EXPECT_TRUE(s.Append(static_cast<const char16_t*>(nullptr)));
    EXPECT_TRUE(s.AppendChars(u'-', 2));
    // INT32_MIN is written in decimal with its sign, 11 characters.
    EXPECT_TRUE(s.AppendInt(INT32_MIN));
    EXPECT_EQ(U(s), u"abc---2147483648");
    // The source is the string's own buffer, and at 16 units plus 16 more it must grow past
    // capacity 32 during the append.
    EXPECT_TRUE(s.Append(s));
    EXPECT_EQ(U(s), u"abc---2147483648abc---2147483648") << "appending itself across a growth";
    // Units 3 and 4 of the string being replaced are "--".
    EXPECT_TRUE(s.Assign(s.GetData() + 3, 2));
    EXPECT_EQ(U(s), u"--") << "assigning a part of itself";
    // PadTo only lengthens; a target below the length changes nothing.
    EXPECT_TRUE(s.PadTo(5, u'.'));
    EXPECT_EQ(U(s), u"--...");
    EXPECT_TRUE(s.PadTo(2, u'.'));
    EXPECT_EQ(U(s), u"--...") << "a longer text stays";
    EXPECT_TRUE(s.AssignChars(u'q', 3));
    EXPECT_EQ(U(s), u"qqq");
    s = TXUniString(u"assigned");
    EXPECT_EQ(U(s), u"assigned");
}

TEST_F(TXUniStringTest, AGrowthThatCannotBeHadTakesOnlyWhatFits) {
    TXUniString s(u"abc");
    ASSERT_EQ(s.GetCapacity(), 16u);
    // The append fails but still fills the buffer it has: 16 - 3 - 1 = 12 units, with the
    // terminator kept.
    EXPECT_FALSE(s.AppendChars(u'x', SIZE_MAX / 2));
    EXPECT_EQ(U(s), u"abc" + std::u16string(12, u'x')) << "capacity - length - 1 units";
    EXPECT_EQ(s.GetLength(), s.GetCapacity() - 1);
    EXPECT_EQ(s.GetData()[s.GetLength()], u'\0');

    TXUniStringArray array(1, 1);
    // For the array, a text cut short by a failed growth is not counted in, so the next Append
    // takes slot 0.
    EXPECT_FALSE(array.AppendChars(u'y', SIZE_MAX / 2));
    EXPECT_EQ(array.GetCount(), 0u) << "a cut text is not counted in";
    EXPECT_TRUE(array.Append(u"ok"));
    EXPECT_EQ(U(array[0]), u"ok");
}

TEST_F(TXUniStringTest, DeleteInsertAndMidClipToTheText) {
    TXUniString s(u"abcdef");
    // Counts and indexes are clipped: deleting past the end or from beyond the length changes
    // nothing else.
    s.Delete(4, 100);
    EXPECT_EQ(U(s), u"abcd");
    s.Delete(9, 1);
    s.Delete(1, 0);
    EXPECT_EQ(U(s), u"abcd");
    EXPECT_TRUE(s.Insert(99, u"XY", 2));
    EXPECT_EQ(U(s), u"abcdXY") << "an index past the end appends";
    EXPECT_TRUE(s.Insert(0, u"", 0));
    EXPECT_EQ(U(s.Mid(4, 99)), u"XY");
    EXPECT_EQ(U(s.Mid(6, 1)), u"");
    EXPECT_EQ(U(s.Mid(99, 1)), u"");
}

TEST_F(TXUniStringTest, ReplaceEveryOccurrence) {
    const struct {
        const char16_t* text;
        const char16_t* pattern;
        const char16_t* replacement;
        bool ignoreCase;
        const char16_t* expected;
    } cases[] = {
        {u"aaa", u"a", u"aa", false, u"aaaaaa"},
        {u"aAa", u"a", u"b", true, u"bbb"},
        {u"aAa", u"a", u"b", false, u"bAb"},
        {u"abcabc", u"bc", u"", false, u"aa"},
        {u"aaaa", u"aa", u"b", false, u"bb"},
        {u"abc", u"", u"x", false, u"abc"},
        {u"abc", u"z", u"x", false, u"abc"},
        // A mark inside a cluster cannot be taken out alone; the run still ends.
        {u"e\u0301x", u"\u0301", u"", false, u"e\u0301x"},
        {u"xe\u0301", u"xe", u"y", false, u"y"},
    };
    for (const auto& c : cases) {
        TXUniString s(c.text);
        EXPECT_TRUE(s.Replace(c.pattern, c.replacement, c.ignoreCase));
        EXPECT_EQ(U(s), c.expected) << std::u16string(c.text).size() << " units, pattern of "
                                    << std::u16string(c.pattern).size();
    }
    TXUniString self(u"abab");
    // GetData() + 2 points at the "ab" that ends the text, so the pattern lives in the buffer
    // being rewritten.
    EXPECT_TRUE(self.Replace(self.GetData() + 2, u"x"));  // the pattern "ab" lies in the text itself
    EXPECT_EQ(U(self), u"xx");
}

// ---- searching, comparing, case ----

TEST_F(TXUniStringTest, FindAnswersTheMatchAndItsEnd) {
    // There are 11 units, with 'h' at 6, the accented e at 7 and 'l' at 8 and 9. A failed search
    // answers start 11, the length, and end 0.
    const TXUniString s(u"Hello h\u00E9llo");
    const struct {
        const char16_t* pattern;
        size_t start;
        bool ignoreCase;
        bool found;
        size_t matchStart;
        size_t matchEnd;
    } cases[] = {
        {u"llo", 0, false, true, 2, 5},    {u"llo", 3, false, true, 8, 11},    {u"HELLO", 0, true, true, 0, 5},
        {u"H\u00C9", 1, true, true, 6, 8}, {u"HELLO", 0, false, false, 11, 0}, {u"", 4, false, true, 4, 4},
        {u"o", 11, false, false, 11, 0},   {u"", 11, false, true, 11, 11},     {u"", 12, false, false, 11, 0},
    };
    for (const auto& c : cases) {
        const TXUniString::Match m = s.Find(c.pattern, c.start, c.ignoreCase);
        EXPECT_EQ(m.found, c.found) << std::u16string(c.pattern).size() << " from " << c.start;
        EXPECT_EQ(m.start, c.matchStart);
        EXPECT_EQ(m.end, c.matchEnd);
        EXPECT_EQ(s.Find(TXUniString(c.pattern), c.start, c.ignoreCase).start, c.matchStart);
    }

    EXPECT_EQ(s.FindChar(u'l', 4).start, 8u);
    // Match converts to bool through found.
    EXPECT_FALSE(s.FindChar(u'l', 11));
    EXPECT_EQ(s.FindChar(u'h', 0, true).start, 0u);
    // The backward search starts below the given index: from 9 it finds the 'l' at 8, not the one
    // at 9. From 0 there is nothing to find, and a start of 12, past the length, fails.
    const TXUniString::Match last = s.ReverseFindChar(u'l', 9);
    EXPECT_TRUE(last);
    EXPECT_EQ(last.start, 8u);
    EXPECT_EQ(last.end, 9u);
    EXPECT_EQ(s.ReverseFindChar(u'h', 11, true).start, 6u);
    EXPECT_EQ(s.ReverseFindChar(u'H', 11).start, 0u);
    EXPECT_FALSE(s.ReverseFindChar(u'H', 0));
    EXPECT_FALSE(s.ReverseFindChar(u'H', 12));
}

TEST_F(TXUniStringTest, CompareInTheUsersLocale) {
    const struct {
        const char16_t* a;
        const char16_t* b;
        bool ignoreCase;
        int32_t expected;
    } cases[] = {
        {u"", u"", false, 0},          {u"a", u"", false, 1},      {u"", u"a", false, -1},
        {u"a", u"B", false, -1},       {u"B", u"a", false, 1},     {u"abc", u"ABC", true, 0},
        {u"abc", u"ABC", false, -1},   {u"\uFF21", u"A", false, 0},  // width is ignored
        {u"co-op", u"coop", false, -1},
    };
    for (const auto& c : cases) {
        const TXUniString a(c.a);
        EXPECT_EQ(a.Compare(TXUniString(c.b), c.ignoreCase), c.expected) << std::u16string(c.a).size();
        EXPECT_EQ(a.Compare(c.b, c.ignoreCase), c.expected);
        EXPECT_EQ(a.Equal(c.b, c.ignoreCase), c.expected == 0);
    }
    // This overload compares only the first 2 units of the argument.
    EXPECT_EQ(TXUniString(u"ab").Compare(u"abc", 2, false), 0);
    EXPECT_TRUE(TXUniString(u"ab").Equal(u"abc", 2, false));
}

TEST_F(TXUniStringTest, CaseMapsEveryUnit) {
    // Each unit or surrogate pair maps to exactly one, so the sharp s, which has no one-unit
    // capital, is left alone, and the supplementary letter changes case as a pair.
    TXUniString s(u"Stra\u00DFe \u00E9\U00010437");
    s.MakeUpper();
    EXPECT_EQ(U(s), u"STRA\u00DFE \u00C9\U0001040F") << "one to one: the sharp s stays";
    s.MakeLower();
    EXPECT_EQ(U(s), u"stra\u00DFe \u00E9\U00010437");
    TXUniString empty;
    empty.MakeUpper();
    EXPECT_EQ(U(empty), u"");
}

TEST_F(TXUniStringTest, ConcatenationCopiesTheLeftOperand) {
    const TXUniString a(u"ab");
    EXPECT_EQ(U(a + TXUniString(u"cd")), u"abcd");
    EXPECT_EQ(U(a + u"cd"), u"abcd");
    EXPECT_EQ(U(u"cd" + a), u"cdab");
    EXPECT_EQ(U(a + u'c'), u"abc");
    EXPECT_EQ(U(u'c' + a), u"cab");
    // None of the operators changed a.
    EXPECT_EQ(U(a), u"ab");
}

// ---- TXUniStringArray ----

TEST_F(TXUniStringTest, ArrayGrowsByItsStep) {
    // A zero step becomes 10, and a zero initial capacity takes one step.
    TXUniStringArray array(0, 0);
    EXPECT_EQ(array.GetGrowthStep(), 10u);
    EXPECT_EQ(array.GetCapacity(), 10u);
    // The eleventh append overflows 10 slots and adds one step.
    for (int i = 0; i < 11; ++i) ASSERT_TRUE(array.AppendChars(static_cast<char16_t>(u'a' + i), 1));
    EXPECT_EQ(array.GetCount(), 11u);
    EXPECT_EQ(array.GetCapacity(), 20u) << "one step more when full";
    EXPECT_EQ(U(array[10]), u"k");

    array.Clear();
    EXPECT_EQ(array.GetCount(), 0u);
    EXPECT_EQ(array.GetCapacity(), 10u) << "back to one step";
    // SetCount grows to the multiple of the step that holds the count: 25 gives 30. Clear(true)
    // below keeps that capacity, while a plain Clear goes back to one step.
    ASSERT_TRUE(array.SetCount(25));
    EXPECT_EQ(array.GetCapacity(), 30u);
    EXPECT_EQ(U(array[24]), u"") << "counted-in slots are empty";
    array.Clear(true);
    EXPECT_EQ(array.GetCapacity(), 30u);

    // An initial capacity of 11 with step 4 rounds up to 12.
    EXPECT_EQ(TXUniStringArray(11, 4).GetCapacity(), 12u);
    TXUniStringArray compact(5, 4);
    compact.Append(u"x");
    // Compact trims to the count, 1, ignoring the step; Reserve(5) then rounds up to the step
    // again, giving 8.
    ASSERT_TRUE(compact.Compact());
    EXPECT_EQ(compact.GetCapacity(), 1u);
    ASSERT_TRUE(compact.Reserve(5));
    EXPECT_EQ(compact.GetCapacity(), 8u);
}

TEST_F(TXUniStringTest, ArrayEditing) {
    TXUniStringArray array(1, 2);
    const char16_t* texts[] = {u"zero", u"one", u"two", u"three", u"four"};
    for (const char16_t* text : texts) ASSERT_TRUE(array.Append(text));
    EXPECT_TRUE(array.SetAt(1, u"ONE"));
    EXPECT_FALSE(array.SetAt(5, u"five")) << "only existing elements";
    EXPECT_TRUE(array.SetCharsAt(4, u'4', 2));

    TXUniString& removed = array[1];
    // Removes "ONE" and "two"; the remaining elements shift down.
    array.Remove(1, 2);
    ASSERT_EQ(array.GetCount(), 3u);
    EXPECT_EQ(U(array[0]), u"zero");
    EXPECT_EQ(U(array[1]), u"three");
    EXPECT_EQ(U(array[2]), u"44");
    EXPECT_EQ(&array[3], &removed) << "a removed slot moves behind the count, its string kept";
    EXPECT_EQ(U(removed), u"");
    // The count is clipped to what exists, and a start past the count removes nothing.
    array.Remove(2, 99);
    EXPECT_EQ(array.GetCount(), 2u);
    array.Remove(5, 1);
    EXPECT_EQ(array.GetCount(), 2u);

    size_t index = 99;
    // Find reports the index of the first match at or after the start, or the count when there is
    // none or the start is past the count.
    EXPECT_TRUE(array.Find(u"THREE", 0, true, index));
    EXPECT_EQ(index, 1u);
    EXPECT_FALSE(array.Find(u"THREE", 0, false, index));
    EXPECT_EQ(index, 2u) << "the count when there is none";
    EXPECT_FALSE(array.Find(u"zero", 5, false, index));
    EXPECT_EQ(index, 2u);
    // This overload compares only the first 4 units, so "zero!" matches "zero".
    EXPECT_TRUE(array.Find(u"zero!", 4, 0, false, index));
    EXPECT_EQ(index, 0u);

    // Appending the array to itself copies its two elements once, giving 4.
    ASSERT_TRUE(array.AppendArray(array));
    ASSERT_EQ(array.GetCount(), 4u);
    EXPECT_EQ(U(array[3]), u"three");
    const TXUniStringArray copy(array);
    EXPECT_EQ(copy.GetCount(), 4u);
    // The copy keeps the source's growth step as well as its elements.
    EXPECT_EQ(copy.GetGrowthStep(), 2u);
    EXPECT_EQ(U(copy[2]), u"zero");

    ASSERT_TRUE(array.SetCount(1));
    EXPECT_EQ(U(array[1]), u"") << "trailing elements are emptied";
    // SetCapacity below the count is not tested here; at the count it keeps the remaining element.
    ASSERT_TRUE(array.SetCapacity(1));
    EXPECT_EQ(array.GetCount(), 1u);
    EXPECT_EQ(U(array[0]), u"zero");
}

}  // namespace
