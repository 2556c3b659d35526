/*
 * Tests TXString, a byte string whose small texts sit in an inline buffer and larger ones in
 * blocks from the main partition that MainPartitionTest sets up. The checks cover capacity
 * rounding, the storage tag before the buffer, clipping of edits and substrings, the cached UTF-16
 * copy, and behaviour when the partition refuses a block or is absent. Allocation counts come from
 * the fixture's NewBlocks and the partition's AllocationCount, and FailNthAllocation(n) makes the
 * nth later request fail; each test that sets it resets it to 0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MainPartitionTest.h"
#include "kvmm/KVMM.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace {

// Values of the byte just before the character buffer: inline storage is tagged 2 and a partition
// block is tagged 0.
constexpr unsigned char kTagInline = 2;
constexpr unsigned char kTagPartition = 0;

// Builds the text from GetLength rather than the terminator, so embedded zeros show up in
// comparisons.
std::string Text(const TXString& s) { return std::string(s.GetCharPtr(), s.GetLength()); }
// Reads the storage tag one byte before the buffer pointer that GetBufferPtr returns.
unsigned char StorageTag(const TXString& s) { return s.GetBufferPtr()[-1]; }

class TXStringTest : public MainPartitionTest {};

// ---- storage ----

TEST_F(TXStringTest, SmallTextsLiveInlineAndLargerOnesMoveToThePartitionForGood) {
    // 110 characters need 110 + 2 = 112 bytes, which is already a multiple of 16, so the text
    // still fits the inline buffer.
    TXString s(std::string(110, 'a').c_str());
    EXPECT_EQ(s.GetCapacity(), 112u);
    EXPECT_EQ(StorageTag(s), kTagInline);
    EXPECT_EQ(NewBlocks(), 0u);

    // One more character needs 113 bytes, which rounds up to 128, so exactly one partition block
    // is taken.
    s.AppendChar('b');
    EXPECT_EQ(s.GetLength(), 111u);
    EXPECT_EQ(s.GetCapacity(), 128u);
    EXPECT_EQ(StorageTag(s), kTagPartition);
    EXPECT_EQ(NewBlocks(), 1u);
    EXPECT_EQ(Text(s), std::string(110, 'a') + "b");

    // After a plain Clear the block shrinks to a capacity of 2 but keeps its partition tag.
    s.Clear();
    EXPECT_EQ(s.GetLength(), 0u);
    EXPECT_EQ(s.GetCapacity(), 2u);
    EXPECT_EQ(StorageTag(s), kTagPartition) << "a string never goes back inline";
    EXPECT_EQ(NewBlocks(), 1u);
    EXPECT_STREQ(s.GetCharPtr(), "");
}

// A text that does not get its block comes out short; the count of such requests tells.
TEST_F(TXStringTest, BlocksNotGotAreCounted) {
    // The counter is global and read as a difference, so other tests touching it do not matter.
    const uint64_t before = TXString::FailedBlockRequests();
    TXString shortText("fits inline");
    EXPECT_EQ(TXString::FailedBlockRequests(), before);
    // Only the first later allocation fails, so the 300-character text loses its block and the
    // next one gets its block.
    Partition()->FailNthAllocation(1);
    TXString longText(std::string(300, 'x').c_str());
    Partition()->FailNthAllocation(0);
    EXPECT_LT(longText.GetLength(), 300u);
    EXPECT_EQ(TXString::FailedBlockRequests(), before + 1);
    TXString again(std::string(300, 'x').c_str());
    EXPECT_EQ(again.GetLength(), 300u);
    EXPECT_EQ(TXString::FailedBlockRequests(), before + 1);
}

// Capacity is length + 2 rounded up to 16. For example 14 + 2 = 16 stays 16, while 15 + 2 = 17
// becomes 32. Reserve never gives less than 32, the capacity of a default-constructed string.
TEST_F(TXStringTest, CapacityRoundsLengthPlusTwoUpToSixteen) {
    const struct {
        size_t length;
        size_t capacity;
    } cases[] = {{0, 16}, {14, 16}, {15, 32}, {30, 32}, {110, 112}, {111, 128}, {126, 128}, {127, 144}};
    for (const auto& c : cases) {
        TXString s(std::string(c.length, 'x').c_str());
        EXPECT_EQ(s.GetCapacity(), c.capacity) << c.length;
        TXString r;
        ASSERT_TRUE(r.Reserve(c.length));
        EXPECT_EQ(r.GetCapacity(), std::max<size_t>(c.capacity, 32)) << "Reserve " << c.length;
    }
    TXString fresh;
    EXPECT_EQ(fresh.GetCapacity(), 32u);
    EXPECT_EQ(fresh.GetEncoding(), kEncodingUnstated);
    EXPECT_TRUE(fresh.HasBuffer());

    TXString s("hello");
    // Passing true keeps the existing block, so "hello" keeps 5 + 2 rounded up to 16.
    s.Clear(true);
    EXPECT_EQ(s.GetCapacity(), 16u) << "keep-buffer clear keeps the block";
    s = "hello";
    // ShrinkToFit skips the 16 rounding and leaves exactly length + 2, which is 7 for "hello".
    ASSERT_TRUE(s.ShrinkToFit());
    EXPECT_EQ(s.GetCapacity(), 7u);
    EXPECT_EQ(Text(s), "hello");
}

// The text cycles through the alphabet so that the 255-character prefix check fails if the wrong
// bytes are copied.
TEST_F(TXStringTest, PascalViewShowsTheFirst255Characters) {
    std::string text;
    for (int i = 0; i < 300; ++i) text.push_back(static_cast<char>('a' + i % 26));
    TXString s(text.c_str());
    EXPECT_EQ(s.GetLength(), 300u);
    // The length byte is capped at 255 although the text holds 300.
    EXPECT_EQ(s.GetPascalString()[0], 255);
    unsigned char pascal[256];
    s.CopyToPascalString(pascal);
    EXPECT_EQ(pascal[0], 255);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(pascal + 1), 255), text.substr(0, 255));
    // Deleting 100 of 300 leaves 200, which is below the cap, so the length byte reads the real
    // length.
    s.Delete(10, 100);
    EXPECT_EQ(s.GetPascalString()[0], 200) << "the length byte follows every change";
}

// ---- construction and assignment ----

TEST_F(TXStringTest, ConstructsFromEveryTextForm) {
    EXPECT_EQ(Text(TXString("abc")), "abc");
    EXPECT_EQ(Text(TXString(static_cast<const char*>(nullptr))), "");
    // The five source bytes are copied up to the zero, then padded with zeros, so the length stays
    // 5.
    EXPECT_EQ(Text(TXString("ab\0cd", 5)), std::string("ab\0\0\0", 5)) << "strncpy-like: zeros after a zero";
    const unsigned char pascal[] = {3, 'x', 'y', 'z', 'w'};
    EXPECT_EQ(Text(TXString(pascal)), "xyz");
    EXPECT_EQ(Text(TXString('-', 4)), "----");
    // Each é converts to a single byte \xE9 in the ANSI code page, and the string is tagged as
    // coming from wide text.
    TXString wide(u"\u00E9t\u00E9");
    EXPECT_EQ(Text(wide), "\xE9t\xE9");
    EXPECT_EQ(wide.GetEncoding(), kEncodingFromWide);
    // A size_t argument reserves room rather than filling it: 200 + 2 rounds up to 208.
    TXString reserved(static_cast<size_t>(200));
    EXPECT_EQ(reserved.GetLength(), 0u);
    EXPECT_EQ(reserved.GetCapacity(), 208u);
}

// AssignWide with UTF-8 stores é as two bytes, and SetAt(1) then puts a zero after "c".
TEST_F(TXStringTest, AssignCopiesTextUpToZeroTagWideCopyAndSnapshot) {
    TXString source;
    source.AssignWide(u"caf\u00E9", kEncodingUTF8);
    source.SetAt(1, '\0');  // an embedded zero: assignment stops there
    // Forces a wide copy to exist on the source, so that assignment has one to duplicate.
    source.GetWideString();
    const size_t before = NewBlocks();

    TXString copy("old text");
    // Copy assignment copies bytes only up to the first zero, takes the encoding tag, and
    // allocates its own wide copy and snapshot instead of sharing the source's.
    copy = source;
    EXPECT_EQ(Text(copy), "c");
    EXPECT_EQ(copy.GetEncoding(), kEncodingUTF8);
    EXPECT_EQ(NewBlocks(), before + 2) << "fresh copies of the wide copy and the snapshot";
    EXPECT_NE(copy.GetWideString(), source.GetWideString());
    EXPECT_EQ(std::u16string(copy.GetWideString()), u"c");

    TXString constructed(source);
    EXPECT_EQ(Text(constructed), "c");
    // Self-assignment must leave the text intact even though source and destination share one
    // buffer.
    copy = copy;
    EXPECT_EQ(Text(copy), "c");

    copy = "plain";
    EXPECT_EQ(copy.GetEncoding(), kEncodingUTF8) << "assigning bytes keeps the tag";
}

TEST_F(TXStringTest, AssignStopsAtTheFirstZeroWhateverTheLength) {
    // Lengths and zero positions around the block sizes the copy works in.
    for (size_t length : {1u, 7u, 8u, 9u, 15u, 16u, 17u, 31u, 63u, 64u, 65u, 100u, 127u, 128u, 255u, 256u, 300u}) {
        // For length 1 the cases length / 2 and length - 1 both put the zero at 0, and each case
        // is still checked.
        for (size_t zeroAt : {length, size_t{0}, length / 2, length - 1}) {
            TXString source;
            source.AssignFill('s', length);
            source.SetAt(zeroAt, '\0');  // at the length it appends nothing
            const std::string expected(zeroAt, 's');
            // The roomy target reuses its 400-byte reservation, while the tight one must grow, so
            // both branches of the copy are exercised.
            TXString roomy(static_cast<size_t>(400));
            roomy = source;
            EXPECT_EQ(Text(roomy), expected) << length << " zero at " << zeroAt;
            // A one-character text starts inline with a capacity of 16, so most of the longer
            // sources make it grow first.
            TXString tight("t");
            tight = source;
            EXPECT_EQ(Text(tight), expected) << length << " zero at " << zeroAt;
        }
    }
}

TEST_F(TXStringTest, AssignFormsReplaceTheText) {
    TXString s("something long enough");
    const unsigned char pascal[] = {2, 'p', 'q'};
    EXPECT_EQ(Text(s.AssignPascalString(pascal)), "pq");
    EXPECT_EQ(Text(s.AssignFill('z', 3)), "zzz");
    EXPECT_EQ(Text(s.AssignChars("abcdef", 2)), "ab");
    EXPECT_EQ(Text(s.AssignInt64(INT64_MIN)), "-9223372036854775808");
    EXPECT_EQ(Text(s.AssignInt64(INT64_MAX)), "9223372036854775807");
    s = "0123456789";
    // The source points into the string's own buffer, four bytes in, so the copy must cope with
    // overlap.
    s = s.GetCharPtr() + 4;  // from its own text
    EXPECT_EQ(Text(s), "456789");
}

// ---- appending, inserting, deleting ----

TEST_F(TXStringTest, AppendForms) {
    TXString s("a");
    // A zero character appending nothing holds for AppendChar, SetAt at the end, operator+ and
    // AppendWideChar(0) alike.
    s.AppendChar('\0');
    EXPECT_EQ(Text(s), "a") << "a zero character appends nothing";
    s.AppendCString(nullptr).AppendPascalString(nullptr);
    EXPECT_EQ(Text(s), "a");
    const unsigned char pascal[] = {2, 'b', 'c'};
    s.AppendPascalString(pascal);
    s += "d";
    s.AppendInt(INT32_MIN).AppendChar(' ').AppendInt64(-5000000000LL);
    EXPECT_EQ(Text(s), "abcd-2147483648 -5000000000");

    TXString w("x");
    // é maps to \xE9, Ā has no byte in the code page and becomes '?', and the zero unit appends
    // nothing. The tag is not changed to wide.
    w.AppendWideChar(u'\u00E9').AppendWideChar(u'\u0100').AppendWideChar(u'\0');
    EXPECT_EQ(Text(w), "x\xE9?") << "ANSI code page, '?' for what it lacks";
    EXPECT_EQ(w.GetEncoding(), kEncodingUnstated);

    // AppendBackslash adds one only when the text does not already end in a backslash, and an
    // empty text gets one.
    const struct {
        const char* before;
        const char* after;
    } backslash[] = {{"", "\\"}, {"a", "a\\"}, {"a\\", "a\\"}};
    for (const auto& c : backslash) EXPECT_EQ(Text(TXString(c.before).AppendBackslash()), c.after) << c.before;
}

// 100 characters sit inline with a capacity of 112, and appending them again needs 202 bytes, so
// the string moves to the partition while the argument still points at the old inline buffer.
TEST_F(TXStringTest, AppendingItsOwnTextSurvivesTheMoveToThePartition) {
    TXString s(std::string(100, 'q').c_str());
    s.AppendCString(s.GetCharPtr());
    EXPECT_EQ(Text(s), std::string(200, 'q'));
    // The pointer at offset 190 names the last 10 characters of the string's own buffer, which the
    // insert then shifts.
    s.Insert(0, s.GetCharPtr() + 190);
    EXPECT_EQ(Text(s), std::string(210, 'q'));
}

TEST_F(TXStringTest, InsertAndDelete) {
    const unsigned char pascal[] = {2, 'P', 'Q'};
    const struct {
        const char* name;
        TXString& (*edit)(TXString&);
        const char* expected;
    } cases[] = {
        {"insert inside", [](TXString& s) -> TXString& { return s.Insert(1, "XY"); }, "aXYbc"},
        {"insert at end", [](TXString& s) -> TXString& { return s.Insert(3, "XY"); }, "abcXY"},
        {"insert past end clamps", [](TXString& s) -> TXString& { return s.Insert(10, "XY"); }, "abcXY"},
        {"insert empty", [](TXString& s) -> TXString& { return s.Insert(1, ""); }, "abc"},
        {"insert null", [](TXString& s) -> TXString& { return s.Insert(1, nullptr); }, "abc"},
        {"insert chars", [](TXString& s) -> TXString& { return s.InsertChars(0, '-', 2); }, "--abc"},
        {"insert chars past end", [](TXString& s) -> TXString& { return s.InsertChars(9, '-', 2); }, "abc--"},
        {"insert no chars", [](TXString& s) -> TXString& { return s.InsertChars(1, '-', 0); }, "abc"},
        {"delete inside", [](TXString& s) -> TXString& { return s.Delete(1, 1); }, "ac"},
        {"delete clipped", [](TXString& s) -> TXString& { return s.Delete(1, 10); }, "a"},
        {"delete at end", [](TXString& s) -> TXString& { return s.Delete(3, 1); }, "abc"},
    };
    for (const auto& c : cases) {
        TXString s("abc");
        EXPECT_EQ(Text(c.edit(s)), c.expected) << c.name;
    }
    // A Pascal-string insert past the end clamps to the end, like Insert and InsertChars.
    TXString s("abc");
    EXPECT_EQ(Text(s.InsertPascalString(99, pascal)), "abcPQ");
}

// ---- substrings and access ----

TEST_F(TXStringTest, SubstringsClipToTheText) {
    // The UTF-8 tag on the source lets each case check that substrings carry it over.
    TXString s;
    s.AssignWide(u"abcde", kEncodingUTF8);
    const struct {
        TXString result;
        const char* expected;
    } cases[] = {
        {s.Mid(1, 2), "bc"}, {s.Mid(3, 99), "de"}, {s.Mid(5, 1), ""}, {s.Mid(9, 1), ""}, {s.Mid(2), "cde"},
        {s.Left(2), "ab"},   {s.Left(10), "abcde"}, {s.Right(2), "de"}, {s.Right(10), "abcde"}, {s.Right(0), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(c.result), c.expected);
        // Every substring here is short, so each result gets the default capacity of 32 whatever
        // its length.
        EXPECT_EQ(c.result.GetCapacity(), 32u);
        EXPECT_EQ(c.result.GetEncoding(), kEncodingUTF8) << "a substring keeps the code page of its bytes";
    }
}

TEST_F(TXStringTest, CharAtAndSetAt) {
    TXString s("abc");
    EXPECT_EQ(*s.CharAt(1), 'b');
    // Any index at or past the length yields the same pointer to a zero, not a pointer into the
    // buffer.
    EXPECT_EQ(s.CharAt(3), s.CharAt(99)) << "outside the text: one shared zero";
    EXPECT_EQ(*s.CharAt(99), '\0');
    EXPECT_EQ(s.CharAt(3, true), s.GetCharPtr() + 3) << "allow-end reaches the terminator";
    s.SetAt(0, 'A');
    // SetAt at the length appends, and SetAt past it changes nothing, so 'z' never appears.
    s.SetAt(3, 'd');
    s.SetAt(9, 'z');
    EXPECT_EQ(Text(s), "Abcd");

    std::string forward, backward;
    for (TXStringIterator it(s); it.IsValid(); ++it) forward.push_back(*it);
    for (TXStringReverseIterator it(s); it.IsValid(); ++it) backward.push_back(*it);
    EXPECT_EQ(forward, "Abcd");
    EXPECT_EQ(backward, "dcbA");
    // An iterator built at the length dereferences to the terminator.
    EXPECT_EQ(*TXStringIterator(s, 4), '\0');
    EXPECT_FALSE(TXStringReverseIterator(TXString()).IsValid());
}

TEST_F(TXStringTest, LengthEditing) {
    TXString s("abcdef");
    EXPECT_TRUE(s.Truncate(3));
    EXPECT_EQ(Text(s), "abc");
    // Truncate to more than the length keeps the text but grows the buffer: 50 + 2 rounds up to
    // 64.
    EXPECT_TRUE(s.Truncate(50));
    EXPECT_EQ(Text(s), "abc");
    EXPECT_EQ(s.GetCapacity(), 64u);
    EXPECT_TRUE(s.Resize(5, '.'));
    EXPECT_EQ(Text(s), "abc..");
    EXPECT_TRUE(s.Resize(2, '.'));
    EXPECT_EQ(Text(s), "ab");

    // Writing through GetCharPtr bypasses the stored length, so RecalcLength has to rescan up to
    // the zero.
    std::strcpy(s.GetCharPtr(), "written");
    s.RecalcLength();
    EXPECT_EQ(Text(s), "written");
    s.SetLength(3);
    EXPECT_EQ(Text(s), "wri");

    // GetPascalBuffer hands out the byte before the characters as a length byte, and SetLength
    // then makes the text agree with it.
    StringPtr pascal = s.GetPascalBuffer(10);
    ASSERT_NE(pascal, nullptr);
    pascal[0] = 2;
    pascal[1] = 'o';
    pascal[2] = 'k';
    s.SetLength(pascal[0]);
    EXPECT_EQ(Text(s), "ok");

    // In the ANSI code page no byte is a lead byte, so the cut lands exactly at 1.
    s.TruncateAtCharBoundary(1);
    EXPECT_EQ(Text(s), "o") << "no lead bytes in the ANSI code page";
    EXPECT_TRUE(s.Truncate(0));
    // Truncating to zero shrinks the block to a capacity of 2, as Clear does.
    EXPECT_EQ(s.GetCapacity(), 2u);

    // After FreeBuffer the string has no block, yet reads give an empty C string and an append
    // allocates anew.
    s.FreeBuffer();
    EXPECT_FALSE(s.HasBuffer());
    EXPECT_STREQ(s.GetCharPtr(), "");
    s.AppendCString("back");
    EXPECT_EQ(Text(s), "back");
}

TEST_F(TXStringTest, BoundedCopiesStopAtTheCallersBuffer) {
    TXString s("abcdef");
    char narrow[4] = {'x', 'x', 'x', 'x'};
    // A 4-byte buffer takes 3 characters plus the terminator, and the return value counts the
    // characters without the terminator.
    EXPECT_EQ(s.CopyToCString(narrow, sizeof narrow), 3u);
    EXPECT_STREQ(narrow, "abc");
    // With size 0 nothing is written, not even a terminator, so the earlier "abc" stays.
    EXPECT_EQ(s.CopyToCString(narrow, 0), 0u);
    EXPECT_STREQ(narrow, "abc") << "a zero-sized buffer is not written";
    char whole[8];
    EXPECT_EQ(s.CopyToCString(whole, sizeof whole), 6u);
    EXPECT_STREQ(whole, "abcdef");
    s.CopyToCString(whole);
    EXPECT_STREQ(whole, "abcdef");
    s.CopyToCString(nullptr);

    char16_t wide[4];
    // The wide copy follows the same rule: 4 units hold 3 characters and a terminator.
    EXPECT_EQ(s.CopyToWideString(wide, 4), 3u);
    EXPECT_EQ(std::u16string(wide), u"abc");
    char16_t wideWhole[8];
    s.CopyToWideString(wideWhole);
    EXPECT_EQ(std::u16string(wideWhole), u"abcdef");
    EXPECT_EQ(s.CopyToWideString(nullptr, 4), 0u);
}

// ---- the wide copy ----

TEST_F(TXStringTest, AssignWideKeepsItsInputAsTheWideCopy) {
    const char16_t input[] = u"caf\u00E9 \u20AC";
    TXString s;
    s.AssignWide(input, kEncodingUTF8);
    EXPECT_EQ(Text(s), "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(s.GetEncoding(), kEncodingUTF8);

    // The count is taken after AssignWide, so it only sees work done by GetWideString.
    const uint64_t allocations = Partition()->AllocationCount();
    const char16_t* wide = s.GetWideString();
    EXPECT_EQ(std::u16string(wide), input);
    EXPECT_EQ(s.GetWideString(), wide);
    EXPECT_EQ(Partition()->AllocationCount(), allocations) << "no conversion while the text is unchanged";

    // Changing the bytes makes the cached wide copy out of date, and the next read converts again.
    s.AppendChar('!');
    EXPECT_EQ(std::u16string(s.GetWideString()), u"caf\u00E9 \u20AC!");
    EXPECT_GT(Partition()->AllocationCount(), allocations);
}

TEST_F(TXStringTest, WideCopyFollowsTheEncodingTag) {
    // Each encoding tag picks the code page used both to encode the input and to decode it back.
    // Encoding 7 has no named constant and gives the same byte as kEncodingMac.
    const struct {
        int32_t encoding;
        const char* bytes;
    } cases[] = {{kEncodingUTF8, "\xC3\xA9"}, {kEncodingMac, "\x8E"}, {kEncodingWindows, "\xE9"},
                 {kEncodingUnstated, "\xE9"}, {7, "\x8E"}};
    for (const auto& c : cases) {
        TXString s;
        s.AssignWide(u"\u00E9", c.encoding);
        EXPECT_EQ(Text(s), c.bytes) << c.encoding;
        s.AppendChar('x');  // forces the refresh to convert back from the bytes
        EXPECT_EQ(std::u16string(s.GetWideString()), u"\u00E9x") << c.encoding;
    }
    TXString lossy;
    // Ā has no byte in that code page, so the stored bytes read "?", yet the wide copy still holds
    // the original input.
    lossy.AssignWide(u"\u0100", kEncodingWindows);
    EXPECT_EQ(Text(lossy), "?");
    EXPECT_EQ(std::u16string(lossy.GetWideString()), u"\u0100") << "the input stays the wide copy";
}

TEST_F(TXStringTest, WideCharCountMatchesWhatCopyToWideStringWrites) {
    for (int32_t encoding : {kEncodingUTF8, kEncodingMac, kEncodingUnstated}) {
        TXString s;
        s.AssignWide(u"\u00E9t\u00E9 \u20AC", encoding);
        char16_t wide[32];
        s.CopyToWideString(wide);
        // GetWideCharCount includes the terminator, hence the + 1 over what char_traits counts.
        EXPECT_EQ(s.GetWideCharCount(), std::char_traits<char16_t>::length(wide) + 1) << encoding;
    }
    TXString utf8;
    utf8.AssignWide(u"\u00E9", kEncodingUTF8);
    // Worked case: é is 2 UTF-8 bytes but 1 UTF-16 unit, and with the terminator the count is 2.
    EXPECT_EQ(utf8.GetWideCharCount(), 2u) << "two bytes, one unit, and the terminator";
}

// ---- failure ----

TEST_F(TXStringTest, FailedAllocationLeavesTheTextUnchanged) {
    const std::string longText(200, 'L');
    TXString s("keep");
    const struct {
        const char* name;
        bool (*edit)(TXString&, const char*);
    } growths[] = {
        {"Reserve", [](TXString& t, const char*) { return t.Reserve(200); }},
        {"Truncate", [](TXString& t, const char*) { return t.Truncate(200); }},
        {"Resize", [](TXString& t, const char*) { return t.Resize(200, 'x'); }},
        {"Reallocate", [](TXString& t, const char*) { return t.Reallocate(300); }},
        {"AppendCString", [](TXString& t, const char* l) { t.AppendCString(l); return false; }},
        {"operator=", [](TXString& t, const char* l) { t = l; return false; }},
        {"Insert", [](TXString& t, const char* l) { t.Insert(1, l); return false; }},
        {"InsertChars", [](TXString& t, const char*) { t.InsertChars(1, 'i', 200); return false; }},
        {"AssignFill", [](TXString& t, const char*) { t.AssignFill('f', 200); return false; }},
    };
    for (const auto& g : growths) {
        // Each growth past the inline capacity of 16 needs one block, and refusing it must leave
        // the text and the capacity alone. Reserve, Truncate, Resize and Reallocate report that
        // with false.
        Partition()->FailNthAllocation(1);
        EXPECT_FALSE(g.edit(s, longText.c_str())) << g.name;
        EXPECT_EQ(Text(s), "keep") << g.name;
        EXPECT_EQ(s.GetCapacity(), 16u) << g.name;
    }
    Partition()->FailNthAllocation(0);

    // Assignment takes the wide copy, then the snapshot: failing either changes nothing.
    TXString source;
    source.AssignWide(u"wide", kEncodingUTF8);
    // n = 1 refuses the wide-copy block and n = 2 refuses the snapshot. Either way the assignment
    // is dropped and the old encoding tag is kept.
    for (uint64_t n : {1u, 2u}) {
        const int32_t encoding = s.GetEncoding();
        Partition()->FailNthAllocation(n);
        s = source;
        EXPECT_EQ(Text(s), "keep") << n;
        EXPECT_EQ(s.GetEncoding(), encoding) << n;
        Partition()->FailNthAllocation(0);
        // The text is reset to "x" with the Mac tag so the following AssignWide can be shown to
        // leave both unchanged.
        s.AssignWide(u"x", kEncodingMac);  // the same two blocks in AssignWide
        Partition()->FailNthAllocation(n);
        s.AssignWide(u"other", kEncodingUTF8);
        EXPECT_EQ(Text(s), "x") << n;
        EXPECT_EQ(s.GetEncoding(), kEncodingMac) << n;
        Partition()->FailNthAllocation(0);
        s = "keep";
    }
}

TEST_F(TXStringTest, WithoutThePartitionGrowthFailsCleanly) {
    TXString onHeap(std::string(150, 'h').c_str());
    // Clears the global partition pointer, which makes every later block request fail.
    gMainPartition = nullptr;

    TXString small("fits inline");
    EXPECT_EQ(Text(small), "fits inline");
    // Without a block the large text ends up empty, but it still has an inline buffer and the
    // inline tag.
    TXString large(std::string(300, 'x').c_str());
    EXPECT_EQ(large.GetLength(), 0u) << "the text needs the partition";
    EXPECT_TRUE(large.HasBuffer());
    EXPECT_EQ(StorageTag(large), kTagInline);
    EXPECT_FALSE(small.Reserve(200));
    small.AppendCString(std::string(200, 'y').c_str());
    EXPECT_EQ(Text(small), "fits inline");
    EXPECT_EQ(std::u16string(small.GetWideString()), u"") << "no wide copy without the partition";

    // onHeap already owns a partition block, which cannot grow now, yet Clear still empties it.
    EXPECT_FALSE(onHeap.Reserve(1000));
    onHeap.Clear();
    EXPECT_EQ(onHeap.GetLength(), 0u) << "clearing works even when the shrink cannot";
    // onHeap's block goes back to the host partition at destruction, connected or not.
}

// ---- searching and comparing ----

TEST_F(TXStringTest, FindAnswersTheFirstMatchAtOrAfterTheStart) {
    const struct {
        const char* text;
        const char* pattern;
        size_t start;
        int64_t expected;
    } cases[] = {{"abcabc", "bc", 0, 1},  {"abcabc", "bc", 2, 4},      {"abcabc", "abc", 1, 3},
                 {"abcabc", "x", 0, -1},  {"abcabc", "", 2, 2},        {"abcabc", "c", 6, -1},
                 {"abcabc", "c", 9, -1},  {"abcabc", "abcabcd", 0, -1}, {"abcabc", "bcx", 4, -1},
                 {"aaab", "aab", 0, 1},   {"xyxyz", "xyz", 0, 2}};
    for (const auto& c : cases) {
        const TXString text(c.text);
        EXPECT_EQ(text.Find(c.pattern, c.start), c.expected) << c.text << ": " << c.pattern << " from " << c.start;
        EXPECT_EQ(text.Find(TXString(c.pattern), c.start), c.expected) << c.text << ": " << c.pattern;
    }
    // An empty text yields -1 even for an empty pattern, while a nonempty text yields the start
    // for one.
    EXPECT_EQ(TXString().Find(""), -1) << "an empty text has nothing to find";
    EXPECT_EQ(TXString("abc").Find(static_cast<const char*>(nullptr)), -1);
    TXString zero("ab");
    zero.AppendChar('x');
    zero.SetAt(1, '\0');
    // The zero at index 1 hides the 'x' after it from Find.
    EXPECT_EQ(zero.Find("x"), -1) << "the text is searched as a C string";
}

TEST_F(TXStringTest, CompareIsByteWiseOnUnsignedBytes) {
    // Results are exactly -1, 0 or 1. The bytes are compared as unsigned, so \xE9 sorts after 'z',
    // and 'Z' comes before 'a' because there is no case folding.
    const struct {
        const char* a;
        const char* b;
        int32_t expected;
    } cases[] = {{"abc", "abc", 0}, {"abc", "abd", -1}, {"abd", "abc", 1}, {"ab", "abc", -1},
                 {"abc", "ab", 1},  {"", "", 0},        {"\xE9", "z", 1},  {"Z", "a", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(TXString(c.a).Compare(TXString(c.b)), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(TXString(c.a).CompareCString(c.b), c.expected) << c.a << " vs " << c.b;
    }
    // A null C string compares like an empty one.
    EXPECT_EQ(TXString("").CompareCString(nullptr), 0);
}

// ---- concatenation and helpers ----

TEST_F(TXStringTest, ConcatenationCopiesTheLeftOperand) {
    TXString left;
    left.AssignWide(u"L", kEncodingUTF8);
    const TXString right("R");
    const unsigned char pascal[] = {1, 'P'};
    EXPECT_EQ(Text(left + right), "LR");
    // The result takes the left operand's encoding tag.
    EXPECT_EQ((left + right).GetEncoding(), kEncodingUTF8);
    EXPECT_EQ(Text(left + 'c'), "Lc");
    // Adding a zero character appends nothing, as AppendChar does.
    EXPECT_EQ(Text(left + '\0'), "L");
    EXPECT_EQ(Text(left + "cs"), "Lcs");
    EXPECT_EQ(Text(left + pascal), "LP");
    EXPECT_EQ(Text('c' + right), "cR");
    EXPECT_EQ(Text("cs" + right), "csR");
    EXPECT_EQ(Text(pascal + right), "PR");
    // 120 + 20 characters need 142 bytes, so the result grows past the inline buffer while
    // concatenating.
    EXPECT_EQ(Text(TXString(std::string(120, 'a').c_str()) + TXString(std::string(20, 'b').c_str())),
              std::string(120, 'a') + std::string(20, 'b'));
}

TEST_F(TXStringTest, SmallHelpers) {
    char buffer[16] = "id";
    AppendIntToCString(buffer, -42);
    EXPECT_STREQ(buffer, "id-42");
    std::strcpy(buffer, "0123456789ab");
    // 12 characters, 3 digits and a terminator fill 16 bytes, so the digits "45" are dropped.
    AppendIntToCString(buffer, 12345);
    EXPECT_STREQ(buffer, "0123456789ab123") << "cut to the 16-byte buffer";

    EXPECT_TRUE(TextEndsWith("file.txt", 8, ".txt"));
    EXPECT_FALSE(TextEndsWith("file.txt", 8, ".doc"));
    // A text shorter than the suffix never matches.
    EXPECT_FALSE(TextEndsWith("txt", 3, ".txt"));
    // The ANSI code page has no lead bytes, so even \x82 does not count as one.
    EXPECT_FALSE(IsLeadByteAt("\x82\x60", 0));
    EXPECT_EQ(FirstChar(nullptr), '\0');
    EXPECT_EQ(FirstChar("q"), 'q');
    EXPECT_STREQ(EmptyCString(), "");

    char16_t wide[4];
    WideStrCopy(wide, u"abc");
    EXPECT_EQ(std::u16string(wide), u"abc");
    EXPECT_EQ(WideStrLength(wide), 3u);
    EXPECT_EQ(WideStrLength(nullptr), 0u);

    // Encodings 0, 5 and -1 map to the same page; the table shows how each tag selects a page.
    const struct {
        int32_t encoding;
        uint32_t codePage;
    } pages[] = {{0, 2}, {1, 0}, {2, 65001}, {3, 0}, {4, 0}, {5, 2}, {-1, 2}};
    for (const auto& p : pages) EXPECT_EQ(GetCodePageForEncoding(p.encoding), p.codePage) << p.encoding;
}

}  // namespace
