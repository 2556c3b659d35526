// The UTF-16 copy of a TXString follows its text whatever path changed it: every member that
// writes, writes through the pointers the string hands out, copies and swaps. Reads through a
// const reference may answer the copy without comparing it with the text, so each case first
// reads it that way, then changes the text, then reads both the peek and the refreshed copy.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "MainPartitionTest.h"
#include "kvmm/KVMM.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"
#include "win/TextCodec.h"

namespace {

// The text up to its first zero, all the wide copy depends on.
std::string Text(const TXString& s) { return s.GetCharPtr(); }

// The UTF-16 of UTF-8 bytes up to their first zero, converted without TXString.
std::u16string Utf16Of(const std::string& bytes) {
    const std::string text = bytes.c_str();
    const int32_t count = static_cast<int32_t>(text.size() + 1);
    const int32_t units = Win::MultiByteToWideChar(Win::kCodePageUTF8, 0, text.c_str(), count, nullptr, 0);
    std::u16string wide(static_cast<size_t>(units > 0 ? units : 1), u'\0');
    if (units > 0) Win::MultiByteToWideChar(Win::kCodePageUTF8, 0, text.c_str(), count, wide.data(), units);
    return std::u16string(wide.c_str());
}

std::u16string Peeked(const TXString& s) {
    const char16_t* wide = s.PeekWideString();
    return wide ? std::u16string(wide) : u"(none)";
}

const char16_t kStartWide[] = u"Caf\u00E9 x";
const char kStartBytes[] = "Caf\xC3\xA9 x";

// Reads the wide copy through a const reference, as the texts a program only reads are.
void Reread(const TXString& s) { s.GetWideString(); }

// A text with a current wide copy that a const reference has read once.
void MakeStart(TXString& s) {
    s.AssignWide(kStartWide, kEncodingUTF8);
    const TXString& reader = s;
    ASSERT_NE(reader.PeekWideString(), nullptr);
    ASSERT_EQ(std::u16string(reader.GetWideString()), kStartWide);
}

class TXStringWideCopyTest : public MainPartitionTest {
protected:
    // After a change the peek answers nothing or the UTF-16 of the new text, and the refreshed copy
    // is that UTF-16; the refreshed copy is then also what the peek answers.
    static void ExpectWideFollows(const TXString& s, const std::string& bytes, const std::string& label) {
        EXPECT_EQ(Text(s), bytes) << label;
        const std::u16string expected = Utf16Of(bytes);
        if (s.PeekWideString()) {
            EXPECT_EQ(Peeked(s), expected) << label << ": stale peek";
        }
        EXPECT_EQ(std::u16string(s.GetWideString()), expected) << label << ": stale wide copy";
        EXPECT_EQ(Peeked(s), expected) << label;
    }
};

TEST_F(TXStringWideCopyTest, EveryChangeOfTheTextReachesTheWideCopy) {
    const struct {
        const char* name;
        void (*change)(TXString&);
        const char* bytes;
    } cases[] = {
        {"operator=", [](TXString& s) { s = "new"; }, "new"},
        {"AssignChars", [](TXString& s) { s.AssignChars("Zed", 3); }, "Zed"},
        {"AssignFill", [](TXString& s) { s.AssignFill('z', 2); }, "zz"},
        {"AssignPascalString", [](TXString& s) { s.AssignPascalString(reinterpret_cast<const unsigned char*>("\2pq")); },
         "pq"},
        {"AssignInt64", [](TXString& s) { s.AssignInt64(-42); }, "-42"},
        {"Assign plain", [](TXString& s) { s.Assign(TXString("plain")); }, "plain"},
        {"Clear", [](TXString& s) { s.Clear(); }, ""},
        {"Clear keeping the buffer", [](TXString& s) { s.Clear(true); }, ""},
        {"Truncate", [](TXString& s) { s.Truncate(3); }, "Caf"},
        {"Resize shorter", [](TXString& s) { s.Resize(2, '-'); }, "Ca"},
        {"Resize longer", [](TXString& s) { s.Resize(9, '-'); }, "Caf\xC3\xA9 x--"},
        {"TruncateAtCharBoundary", [](TXString& s) { s.TruncateAtCharBoundary(3); }, "Caf"},
        {"Reallocate below the text", [](TXString& s) { s.Reallocate(4); }, "Ca"},
        {"SetLength", [](TXString& s) { s.SetLength(1); }, "C"},
        {"RecalcLength", [](TXString& s) { s.GetCharPtr()[2] = '\0'; s.RecalcLength(); }, "Ca"},
        {"GetPascalBuffer", [](TXString& s) { s.GetPascalBuffer(3)[1] = 'B'; }, "Baf"},
        {"GetBufferPtr of a const reference",
         [](TXString& s) { static_cast<const TXString&>(s).GetBufferPtr()[1] = 'V'; }, "Vaf\xC3\xA9 x"},
        {"GetCharPtr", [](TXString& s) { s.GetCharPtr()[0] = 'W'; }, "Waf\xC3\xA9 x"},
        {"GetCharPtr, a zero", [](TXString& s) { s.GetCharPtr()[3] = '\0'; }, "Caf"},
        {"CharAt", [](TXString& s) { *s.CharAt(0) = 'Y'; }, "Yaf\xC3\xA9 x"},
        {"SetAt", [](TXString& s) { s.SetAt(0, 'X'); }, "Xaf\xC3\xA9 x"},
        {"SetAt at the end", [](TXString& s) { s.SetAt(s.GetLength(), '!'); }, "Caf\xC3\xA9 x!"},
        {"AppendChar", [](TXString& s) { s.AppendChar('!'); }, "Caf\xC3\xA9 x!"},
        {"AppendCString", [](TXString& s) { s.AppendCString("yz"); }, "Caf\xC3\xA9 xyz"},
        {"AppendCString to the partition", [](TXString& s) { s.AppendCString(std::string(200, 'p').c_str()); },
         nullptr},
        {"operator+=", [](TXString& s) { s += "+"; }, "Caf\xC3\xA9 x+"},
        {"AppendPascalString", [](TXString& s) { s.AppendPascalString(reinterpret_cast<const unsigned char*>("\1P")); },
         "Caf\xC3\xA9 xP"},
        {"AppendWideChar", [](TXString& s) { s.AppendWideChar(u'w'); }, "Caf\xC3\xA9 xw"},
        {"AppendInt", [](TXString& s) { s.AppendInt(7); }, "Caf\xC3\xA9 x7"},
        {"AppendInt64", [](TXString& s) { s.AppendInt64(8); }, "Caf\xC3\xA9 x8"},
        {"AppendBackslash", [](TXString& s) { s.AppendBackslash(); }, "Caf\xC3\xA9 x\\"},
        {"Insert", [](TXString& s) { s.Insert(0, "<"); }, "<Caf\xC3\xA9 x"},
        {"InsertPascalString", [](TXString& s) { s.InsertPascalString(1, reinterpret_cast<const unsigned char*>("\1I")); },
         "CIaf\xC3\xA9 x"},
        {"InsertChars", [](TXString& s) { s.InsertChars(0, '-', 2); }, "--Caf\xC3\xA9 x"},
        {"Delete", [](TXString& s) { s.Delete(0, 1); }, "af\xC3\xA9 x"},
        {"Replace", [](TXString& s) { s.Replace("Caf", "Tea"); }, "Tea\xC3\xA9 x"},
        {"ReplaceWithChar", [](TXString& s) { s.ReplaceWithChar("x", 'y'); }, "Caf\xC3\xA9 y"},
        {"MakeUpper", [](TXString& s) { s.MakeUpper(); }, "CAF\xC3\x89 X"},
        {"MakeLower", [](TXString& s) { s.MakeLower(); }, "caf\xC3\xA9 x"},
        {"MakeReverse", [](TXString& s) { s.MakeReverse(); }, "x \xA9\xC3" "faC"},
        {"TrimLeft", [](TXString& s) { s.Insert(0, "  "); Reread(s); s.TrimLeft(); }, "Caf\xC3\xA9 x"},
        {"TrimRight", [](TXString& s) { s.Delete(6, 1); Reread(s); s.TrimRight(); }, "Caf\xC3\xA9"},
        {"Format", [](TXString& s) { s.Format("%d-%s", 5, "f"); }, "5-f"},
        {"ConvertMacToUTF8", [](TXString& s) { s = "\x8E"; Reread(s); s.ConvertMacToUTF8(); }, "\xC3\xA9"},
        {"ConvertUTF8ToMac", [](TXString& s) { s.ConvertUTF8ToMac(); }, "Caf\x8E x"},
        {"copy assignment", [](TXString& s) { TXString other; other.AssignWide(u"\u00E8re", kEncodingUTF8); s = other; },
         "\xC3\xA8re"},
        {"assignment from a temporary", [](TXString& s) { s = TXString("temp"); }, "temp"},
        {"move assignment", [](TXString& s) { TXString other("moved"); s = std::move(other); }, "moved"},
        {"swap", [](TXString& s) { TXString other("swapped"); std::swap(s, other); }, "swapped"},
        {"AssignWide", [](TXString& s) { s.AssignWide(u"\u00FCber", kEncodingUTF8); }, "\xC3\xBC" "ber"},
    };
    for (const auto& c : cases) {
        TXString s;
        MakeStart(s);
        c.change(s);
        const std::string bytes = c.bytes ? std::string(c.bytes) : std::string(kStartBytes) + std::string(200, 'p');
        ExpectWideFollows(s, bytes, c.name);

        // The copy that follows is read fast again, and a second change still reaches it.
        s.SetAt(0, '#');
        ExpectWideFollows(s, "#" + bytes.substr(bytes.empty() ? 0 : 1), std::string(c.name) + ", then SetAt");
    }
}

// A writable pointer stays usable after the copy was made afresh or the text was assigned anew,
// as long as the text stays in the object: writes through it must still be seen.
TEST_F(TXStringWideCopyTest, WritesThroughALentPointerAreSeenAfterLaterRefreshes) {
    const struct {
        const char* name;
        void (*between)(TXString&);
        const char* bytes;  // after the write of 'Q' at the start
    } cases[] = {
        {"GetWideString", [](TXString& s) { s.GetWideString(); }, "Qaf\xC3\xA9 x"},
        {"PeekWideString", [](TXString& s) { static_cast<const TXString&>(s).PeekWideString(); }, "Qaf\xC3\xA9 x"},
        {"AssignWide", [](TXString& s) { s.AssignWide(u"\u00E9t\u00E9", kEncodingUTF8); }, "Q\xA9t\xC3\xA9"},
        {"copy assignment of a read text",
         [](TXString& s) {
             TXString other;
             other.AssignWide(u"abc", kEncodingUTF8);
             static_cast<const TXString&>(other).PeekWideString();
             s = other;
         },
         "Qbc"},
        {"change then refresh", [](TXString& s) { s.AppendChar('!'); s.GetWideString(); }, "Qaf\xC3\xA9 x!"},
    };
    for (const auto& c : cases) {
        for (auto lend : {+[](TXString& s) { return s.GetCharPtr(); }, +[](TXString& s) { return s.CharAt(0); },
                          +[](TXString& s) { return reinterpret_cast<char*>(s.GetPascalBuffer(s.GetLength()) + 1); },
                          +[](TXString& s) { return reinterpret_cast<char*>(static_cast<const TXString&>(s).GetBufferPtr() + 1); }}) {
            TXString s;
            MakeStart(s);
            char* chars = lend(s);
            c.between(s);
            ASSERT_EQ(chars, static_cast<const TXString&>(s).GetCharPtr()) << c.name << ": the text must stay in the object";
            chars[0] = 'Q';
            ExpectWideFollows(s, c.bytes, c.name);
        }
    }
}

// A copy of a text carries its wide copy; the copy's own writable pointers count for it alone.
TEST_F(TXStringWideCopyTest, CopiesFollowTheirOwnTexts) {
    TXString source;
    MakeStart(source);
    char* sourceChars = source.GetCharPtr();
    TXString copy(source);
    EXPECT_EQ(Peeked(copy), kStartWide);
    sourceChars[0] = 'S';
    ExpectWideFollows(source, "Saf\xC3\xA9 x", "source written after the copy");
    ExpectWideFollows(copy, kStartBytes, "copy untouched");

    TXString second(source);  // made from a text whose pointer is out
    sourceChars[1] = 'T';
    ExpectWideFollows(second, "Saf\xC3\xA9 x", "second copy untouched");
    ExpectWideFollows(source, "STf\xC3\xA9 x", "source written again");
    second.SetAt(0, 'Z');
    ExpectWideFollows(second, "Zaf\xC3\xA9 x", "second copy changed");
}

// With the buffer freed there is no text, so no UTF-16 of an earlier one may stay.
TEST_F(TXStringWideCopyTest, FreeBufferDropsTheWideCopy) {
    TXString s;
    MakeStart(s);
    s.FreeBuffer();
    EXPECT_FALSE(s.HasBuffer());
    EXPECT_EQ(s.PeekWideString(), nullptr);
    EXPECT_EQ(std::u16string(s.GetWideString()), u"");
    s.AppendCString("back");
    ExpectWideFollows(s, "back", "after FreeBuffer");
}

// Whichever block is refused, a change is seen and the copy is never an earlier text's.
TEST_F(TXStringWideCopyTest, RefusedBlocksNeverLeaveAStaleCopy) {
    const std::string longText(200, 'L');
    for (uint64_t n = 1; n <= 4; ++n) {
        TXString s;
        MakeStart(s);
        Partition()->FailNthAllocation(n);
        s.AppendCString(longText.c_str());
        const std::u16string refreshed = s.GetWideString();
        const char16_t* peeked = static_cast<const TXString&>(s).PeekWideString();
        Partition()->FailNthAllocation(0);
        const std::u16string expected = Utf16Of(Text(s));
        EXPECT_TRUE(refreshed == expected || refreshed.empty()) << n;
        if (peeked) {
            EXPECT_EQ(std::u16string(peeked), expected) << n;
        }
        ExpectWideFollows(s, Text(s), "block " + std::to_string(n) + " refused");
    }
}

}  // namespace
