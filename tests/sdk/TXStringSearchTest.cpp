// TXString's searching, comparison, case, formatting, number and encoding operations, with the
// simulated host's text conversion (request 5678) behind ConvertToMac and ConvertToWindows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimResources.h"
#include "SimTextConversion.h"
#include "kvmm/KVMM.h"
#include "sdk/HXTraversal.h"
#include "sdk/HostTextConversion.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"
#include "win/TextCodec.h"

namespace {

// Reads through the stored length, so embedded zero bytes survive the comparison.
std::string Text(const TXString& s) { return std::string(s.GetCharPtr(), s.GetLength()); }

// Returns the given bytes carrying the given encoding tag without converting them. The empty wide
// assignment only sets the tag, and the narrow assignment replaces the text.
TXString Tagged(const char* bytes, int32_t encoding) {
    TXString s(bytes);
    s.AssignWide(u"", encoding);  // sets the tag
    s = bytes;                    // bytes keep it
    return s;
}

// The simulated host with its text conversion; the ANSI code page goes back to 1252 after each
// test.
class TXStringSearchTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // Every test starts with the simulated host conversion handler. Tests that need other
        // answers install their own SendHostRequest over it.
        KorvaneSim::InstallTextConversion(Host());
    }
    void TearDown() override {
        // Several tests switch to code page 932 or 65001. Resetting here keeps a failed ASSERT
        // from carrying that page into the next test.
        Win::SetAnsiCodePage(1252);
        HostFixture::TearDown();
    }
    static KVMM::Partition* Partition() { return KVMM::Partition::GetPartitionByIdentifier("KVMainPartition", true); }
};

// ---- replacing ----

TEST_F(TXStringSearchTest, ReplaceNeverSearchesWhatItInserted) {
    // Scanning resumes after each inserted replacement, so "aaa" with a→aa gives six a's rather
    // than looping. Matches do not overlap, so "aaaa" with aa→b gives "bb". An empty pattern
    // changes nothing, and a null replacement deletes each match.
    const struct {
        const char* text;
        const char* pattern;
        const char* replacement;
        bool ignoreCase;
        const char* expected;
    } cases[] = {
        {"aaa", "a", "aa", false, "aaaaaa"},
        {"aaaa", "aa", "b", false, "bb"},
        {"aAa", "a", "b", true, "bbb"},
        {"aAa", "a", "b", false, "bAb"},
        {"abcabc", "bc", "", false, "aa"},
        {"abc", "", "x", false, "abc"},
        {"abc", "z", "x", false, "abc"},
        {"", "a", "x", false, ""},
        {"abc", "abc", nullptr, false, ""},
    };
    for (const auto& c : cases) {
        TXString s(c.text);
        EXPECT_EQ(Text(s.Replace(c.pattern, c.replacement, c.ignoreCase)), c.expected)
            << c.text << ": " << c.pattern << " -> " << (c.replacement ? c.replacement : "(null)");
    }

    TXString s("a-b-c");
    EXPECT_EQ(Text(s.ReplaceWithChar("-", '+')), "a+b+c");
    // A replacement character of zero removes the matches instead of inserting zero bytes.
    EXPECT_EQ(Text(s.ReplaceWithChar("+", '\0')), "abc") << "a zero character deletes";

    TXString embedded("ab");
    embedded.AppendChar('x');
    // The text is now the three bytes a, zero, x.
    embedded.SetAt(1, '\0');
    embedded.Replace("x", "y");
    EXPECT_EQ(Text(embedded), std::string("a\0x", 3)) << "the text is searched up to its first zero";
}

TEST_F(TXStringSearchTest, LineEnds) {
    // ConvertCRLFToLF turns only CR LF pairs into LF, leaving lone CRs. ConvertCRToCRLF gives each
    // lone CR an LF.
    const struct {
        const char* text;
        const char* toLF;
        const char* toCRLF;
    } cases[] = {
        {"a\r\nb\r\n", "a\nb\n", "a\r\nb\r\n"},
        {"a\rb\r", "a\rb\r", "a\r\nb\r\n"},
        {"a\r\nb\r", "a\nb\r", "a\r\nb\r"},  // a CR LF already there: CRs stay
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(TXString(c.text).ConvertCRLFToLF()), c.toLF) << c.text;
        EXPECT_EQ(Text(TXString(c.text).ConvertCRToCRLF()), c.toCRLF) << c.text;
    }
}

TEST_F(TXStringSearchTest, AReplacementThatCannotGrowChangesNothing) {
    // Doubling 100 characters to 200 needs a bigger buffer. The first attempt's partition
    // allocation fails and leaves the text whole; the second attempt succeeds.
    TXString s(std::string(100, 'a').c_str());
    Partition()->FailNthAllocation(1);
    s.Replace("a", "bb");
    Partition()->FailNthAllocation(0);
    EXPECT_EQ(Text(s), std::string(100, 'a'));
    s.Replace("a", "bb");
    EXPECT_EQ(Text(s), std::string(200, 'b'));
}

// ---- searching ----

TEST_F(TXStringSearchTest, FindFromAStartIndex) {
    const unsigned char ab[] = {2, 'a', 'b'};
    // From index 2 the second "ab" is found; from 3 no full match remains.
    EXPECT_EQ(TXString("abab").FindPascalString(ab, 2), 2);
    EXPECT_EQ(TXString("abab").FindPascalString(ab, 3), -1);
    EXPECT_EQ(TXString("abab").Find("ab", 4), -1) << "a start at the length";
    // An empty pattern starting at the length still answers -1.
    EXPECT_EQ(TXString("abab").Find("", 4), -1);
    // The third argument true ignores ASCII case, so "AB" at index 1 matches; with false the first
    // exact match is at 3.
    EXPECT_EQ(TXString("xABab").Find("ab", 0, true), 1);
    EXPECT_EQ(TXString("xABab").Find(TXString("AB"), 2, true), 3);
    EXPECT_EQ(TXString("xABab").Find("ab", 0, false), 3);
    const unsigned char upper[] = {2, 'A', 'B'};
    EXPECT_EQ(TXString("xab").FindPascalString(upper, 0, true), 1);

    // Case is folded alike on both sides whether or not a wide copy exists.
    TXString accented;
    // A wide copy exists here, and the narrow text has nine characters with the accented letters
    // at 3 and 8.
    accented.AssignWide(u"CAF\u00C9 caf\u00E9", kEncodingWindows);
    EXPECT_EQ(accented.Find("caf\xC9", 0, true), 0);
    // The accented byte is matched only as itself, found in the lowercase word at index 8.
    EXPECT_EQ(accented.Find("\xE9", 0, true), 8);
    // The only byte equal to the pattern sits at index 3, before the start.
    EXPECT_EQ(accented.Find("\xC9", 4, true), -1) << "letters beyond ASCII keep their case";
}

TEST_F(TXStringSearchTest, CharacterAndSetSearches) {
    const TXString s("a,b;c,d");
    const unsigned char pascalSet[] = {2, ';', ','};
    EXPECT_EQ(s.FindChar(','), 1);
    // Searching from index 2 skips the comma at 1 and finds the one at 5.
    EXPECT_EQ(s.FindChar(',', 2), 5);
    EXPECT_EQ(s.FindChar(',', 7), -1);
    EXPECT_EQ(s.FindByte(';', 0), 3);
    EXPECT_EQ(s.FindByte(';', 4), -1);
    EXPECT_EQ(s.FindOneOf(";,"), 1);
    EXPECT_EQ(s.FindOneOf(TXString(";")), 3);
    EXPECT_EQ(s.FindOneOf(pascalSet), 1);
    EXPECT_EQ(s.FindOneOf("xyz"), -1);
    // The first byte that is neither a, b, c nor a comma is the semicolon at 3. An empty set
    // rejects nothing, so FindNotOneOf answers 0.
    EXPECT_EQ(s.FindNotOneOf("abc,"), 3);
    EXPECT_EQ(s.FindNotOneOf(TXString("")), 0);
    EXPECT_EQ(s.FindNotOneOf(pascalSet), 0);
    EXPECT_EQ(s.ReverseFindChar(','), 5);
    EXPECT_EQ(s.ReverseFindChar(',', false), 5);
    EXPECT_EQ(s.ReverseFindChar('x'), -1);
    EXPECT_EQ(TXString().ReverseFindChar('a'), -1);
    EXPECT_EQ(s.ReverseFindOneOf(";,"), 5);
    EXPECT_EQ(s.ReverseFindOneOf(TXString(";")), 3);
    EXPECT_EQ(s.ReverseFindOneOf(pascalSet), 5);
    // Walking back from the end, 'd' at 6 and ',' at 5 are in the set, so 'c' at 4 is the answer.
    // With every byte in the set the answer is -1.
    EXPECT_EQ(s.ReverseFindNotOneOf("d,"), 4);
    EXPECT_EQ(s.ReverseFindNotOneOf(TXString("abcd,;")), -1);
    // The Pascal set holds only ';' and ',', so the last byte 'd' is already outside it.
    EXPECT_EQ(s.ReverseFindNotOneOf(pascalSet), 6);
}

// With inSet false, Span takes the bytes before the first byte of the set; with true, the leading
// run of bytes that are in the set.
TEST_F(TXStringSearchTest, SpanTakesTheLeadingRun) {
    const struct {
        const char* text;
        const char* set;
        bool inSet;
        const char* expected;
    } cases[] = {
        {"abc;def", ";", false, "abc"}, {"abc;def", "cba", true, "abc"}, {"abc", "a", false, ""},
        {"abc", "xyz", false, "abc"},  // no character ends the run: the whole text
        {"abc", "abc", true, "abc"},     {"abc", "", false, "abc"},        {"", ";", false, ""},
    };
    for (const auto& c : cases) {
        const TXString span = TXString(c.text).Span(c.set, c.inSet);
        EXPECT_EQ(Text(span), c.expected) << c.text << " / " << c.set;
        // Every result, the empty ones included, comes back with a capacity of 32.
        EXPECT_EQ(span.GetCapacity(), 32u);
    }
    const unsigned char pascalSet[] = {1, ';'};
    EXPECT_EQ(Text(TXString("ab;c").Span(pascalSet)), "ab");
}

// In a double-byte code page a trail byte can look like an ASCII letter: Shift-JIS 0x83 0x41 is
// one katakana character whose second byte is "A".
TEST_F(TXStringSearchTest, DoubleByteCharactersNeverMatchByTheirBytes) {
    ASSERT_TRUE(Win::SetAnsiCodePage(932));
    const TXString trailLast("\x83\x41" "A");
    const TXString trailFirst("A\x83\x41");
    // FindChar steps over the two-byte character as one unit, so the standalone 'A' at 2 is the
    // first match.
    EXPECT_EQ(trailLast.FindChar('A'), 2);
    EXPECT_EQ(trailLast.FindByte('A'), 1) << "FindByte reads plain bytes";
    EXPECT_EQ(trailLast.Find("A"), 2);
    // Case-blind search also skips the trail byte and matches only the standalone letter.
    EXPECT_EQ(trailLast.Find("a", 0, true), 2);
    EXPECT_EQ(trailLast.FindOneOf("A"), 2);
    EXPECT_EQ(trailLast.ReverseFindNotOneOf("A"), 0) << "a double-byte character is not in the set";
    EXPECT_EQ(trailFirst.ReverseFindChar('A'), 0);
    // With false the reverse search reads plain bytes and stops at the trail byte at index 2; the
    // default matches only the standalone 'A' at 0.
    EXPECT_EQ(trailFirst.ReverseFindChar('A', false), 2);
    EXPECT_EQ(trailFirst.ReverseFindOneOf("A"), 0);
    // Index 1 starts a double-byte character, which is not in the set.
    EXPECT_EQ(trailFirst.FindNotOneOf("A"), 1);

    TXString upper("\x83\x61" "a");
    // Only the standalone letter changes case; the trail byte of the double-byte character is left
    // as it is.
    EXPECT_EQ(Text(upper.MakeUpper()), "\x83\x61" "A");
    TXString lower("\x83\x41" "A");
    EXPECT_EQ(Text(lower.MakeLower()), "\x83\x41" "a");
    TXString replaced("\x83\x41" "A");
    // The replacement touches only the standalone 'A', not the trail byte.
    EXPECT_EQ(Text(replaced.Replace("A", "b")), "\x83\x41" "b");
    TXString cut("A\x83\x41");
    // Length 2 falls between the lead byte at 1 and its trail byte at 2.
    cut.TruncateAtCharBoundary(2);
    EXPECT_EQ(Text(cut), "A") << "a cut after a lead byte takes the whole character off";
}

// ---- comparing ----

TEST_F(TXStringSearchTest, PascalComparisonsCountThePascalLength) {
    // P builds a Pascal string: a length byte followed by the text.
    const auto P = [](const char* text) { return static_cast<char>(std::strlen(text)) + std::string(text); };
    const struct {
        const char* text;
        const char* pascal;
        int32_t expected;
        int32_t expectedNoCase;
    } cases[] = {
        {"abc", "ab", 1, 1}, {"ab", "abc", -1, -1}, {"abc", "abc", 0, 0}, {"abc", "ABC", 1, 0},
        {"", "", 0, 0},      {"a", "", 1, 1},       {"abd", "abc", 1, 1}, {"ABD", "abc", -1, 1},
    };
    for (const auto& c : cases) {
        const std::string bytes = P(c.pascal);
        const auto* pascal = reinterpret_cast<ConstStr255Param>(bytes.data());
        EXPECT_EQ(TXString(c.text).ComparePascalString(pascal), c.expected) << c.text << " vs " << c.pascal;
        EXPECT_EQ(TXString(c.text).ComparePascalStringNoCase(pascal), c.expectedNoCase)
            << c.text << " vs " << c.pascal;
    }
}

TEST_F(TXStringSearchTest, CaseBlindComparisonsFoldASCIIToLowerCase) {
    const struct {
        const char* a;
        const char* b;
        int32_t expected;
    } cases[] = {
        {"Hello", "hELLO", 0}, {"a", "B", -1}, {"B", "a", 1}, {"_", "A", -1},  // "_" sorts before "a"
        {"\xC9", "\xE9", -1},  {"ab", "AB ", -1}, {"", "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TXString(c.a).CompareNoCase(c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(TXString(c.a).EqualNoCase(TXString(c.b)), c.expected == 0) << c.a << " vs " << c.b;
    }
    // A null argument compares equal to an empty text.
    EXPECT_EQ(TXString("").CompareNoCase(nullptr), 0);
}

// ---- case, order and blanks ----

TEST_F(TXStringSearchTest, MakeUpperGoesThroughTheWideCopyWhenThereIsOne) {
    TXString plain("caf\xE9");
    EXPECT_EQ(Text(plain.MakeUpper()), "CAF\xE9") << "without a wide copy: ASCII letters";
    TXString widened("caf\xE9");
    // GetWideString is called only for its side effect of building the wide copy that MakeUpper
    // then works through.
    widened.GetWideString();
    // Working through the wide copy upper-cases the accented letter too, and the tag stays
    // unstated.
    EXPECT_EQ(Text(widened.MakeUpper()), "CAF\xC9");
    EXPECT_EQ(widened.GetEncoding(), kEncodingUnstated);

    // Characters that the ANSI code page lacks keep their letters.
    TXString polish;
    polish.AssignWide(u"\u0142\u00F3d\u017A", kEncodingUTF8);
    polish.MakeUpper();
    // The upper-cased letters are checked on the wide copy, which keeps characters the narrow text
    // cannot hold. The UTF-8 tag is kept.
    EXPECT_EQ(std::u16string(polish.GetWideString()), u"\u0141\u00D3D\u0179");
    EXPECT_EQ(polish.GetEncoding(), kEncodingUTF8);
    TXString mac;
    mac.AssignWide(u"\u0131\u2202", kEncodingMac);  // dotless i and a partial sign
    mac.MakeUpper();
    // The dotless i upper-cases to I; the sign has no case and is unchanged.
    EXPECT_EQ(std::u16string(mac.GetWideString()), u"I\u2202");

    TXString lower("CAF\xC9 1");
    // Without a wide copy MakeLower changes only ASCII letters, leaving the accented byte and the
    // digit.
    EXPECT_EQ(Text(lower.MakeLower()), "caf\xC9 1");
    TXString empty;
    empty.GetWideString();
    EXPECT_EQ(Text(empty.MakeUpper()), "");
}

TEST_F(TXStringSearchTest, ReverseAndTrim) {
    const struct {
        const char* text;
        const char* reversed;
        const char* left;
        const char* right;
    } cases[] = {
        {" \t ", " \t ", "", ""},
        {"  a b\t", "\tb a  ", "a b\t", "  a b"},
        {"x", "x", "x", "x"},
        {"", "", "", ""},
        {"\nx ", " x\n", "\nx ", "\nx"},  // only blanks and tabs
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(TXString(c.text).MakeReverse()), c.reversed) << c.text;
        EXPECT_EQ(Text(TXString(c.text).TrimLeft()), c.left) << c.text;
        EXPECT_EQ(Text(TXString(c.text).TrimRight()), c.right) << c.text;
    }
}

// ---- formatting and numbers ----

TEST_F(TXStringSearchTest, FormatTranslatesWindowsModifiersAndLimitsTheResult) {
    TXString s("old");
    // %I64d is accepted for a 64-bit value. The result has 30 characters: 20 for the number,
    // "|x|", " 3.14" (five wide, two decimals) and "|7".
    EXPECT_EQ(s.Format("%I64d|%s|%5.2f|%d", INT64_MIN, "x", 3.14159, 7), 30);
    EXPECT_EQ(Text(s), "-9223372036854775808|x| 3.14|7");

    const std::string fits(10239, 'f');
    // The limit is 10,240 bytes including the terminator, so 10,239 characters is the longest text
    // that fits.
    EXPECT_EQ(s.Format("%s", fits.c_str()), 10239);
    EXPECT_EQ(Text(s), fits);
    s = "kept";
    const std::string tooLong(10240, 't');
    // A negative result leaves the previous text untouched.
    EXPECT_LT(s.Format("%s", tooLong.c_str()), 0) << "no room for the terminator";
    EXPECT_EQ(Text(s), "kept");
    EXPECT_LT(s.Format("%s%s", fits.c_str(), fits.c_str()), 0);
    EXPECT_EQ(Text(s), "kept");

    const unsigned char format[] = {5, '<', '%', 'd', '>', '!'};
    // The Pascal format has five bytes, "<%d>!", and gives five characters.
    EXPECT_EQ(s.FormatPascal(format, 12), 5);
    EXPECT_EQ(Text(s), "<12>!");
}

TEST_F(TXStringSearchTest, FormatResourceReadsTheModulesStringList) {
    KorvaneSim::GetResources().SetRoots(KorvaneSim::SimResources::DefaultRoots());
    TXString s("old");
    // Entry 2 of list 10000 is "Second", and the answer is its length, 6.
    EXPECT_EQ(s.FormatResource(10000, 2), 6);
    EXPECT_EQ(Text(s), "Second");
    // The simulated resources keep a log of string requests, which lets the test read the request
    // made by FormatResource.
    const auto& request = KorvaneSim::GetResources().StringRequests().back();
    EXPECT_EQ(request.mode, 2);
    s.FormatResource(9999, 1);
    EXPECT_EQ(KorvaneSim::GetResources().StringRequests().back().path, "Quillbox/Strings/9999 *")
        << "the module's folder whatever the id";
}

TEST_F(TXStringSearchTest, NumbersParseAsTheRunTimeLibraryDoes) {
    const struct {
        const char* text;
        int32_t asInt;
        uint64_t asUInt64;
        double asReal;
    } cases[] = {
        {"42", 42, 42, 42.0},
        {"  -17xyz", -17, static_cast<uint64_t>(-17), -17.0},
        {"99999999999", INT32_MAX, 99999999999u, 99999999999.0},
        {"-99999999999", INT32_MIN, static_cast<uint64_t>(-99999999999LL), -99999999999.0},
        {"99999999999999999999", INT32_MAX, UINT64_MAX, 1e20},
        {"2.5e3", 2, 2, 2500.0},
        {"abc", 0, 0, 0.0},
        {"", 0, 0, 0.0},
    };
    for (const auto& c : cases) {
        const TXString s(c.text);
        EXPECT_EQ(s.ToInt(), c.asInt) << c.text;
        EXPECT_EQ(s.ToUInt64(), c.asUInt64) << c.text;
        EXPECT_EQ(s.ToReal(), c.asReal) << c.text;
    }
}

// ---- conversions between encodings ----

TEST_F(TXStringSearchTest, HostConvertsBetweenTheWindowsAndTheMacEncoding) {
    TXString s("caf\xE9 \xD7");
    // The answer is the converted length, and the tag becomes Mac.
    EXPECT_EQ(s.ConvertToMac(), 6);
    EXPECT_EQ(Text(s), "caf\x8E ?") << "what Mac Roman lacks becomes ?";
    EXPECT_EQ(s.GetEncoding(), kEncodingMac);
    EXPECT_EQ(s.ConvertToWindows(), 6);
    EXPECT_EQ(Text(s), "caf\xE9 ?");
    EXPECT_EQ(s.GetEncoding(), kEncodingWindows);

    // Nothing to do: each answers the length.
    TXString mac = Tagged("\x8E", kEncodingMac);
    EXPECT_EQ(mac.ConvertToMac(), 1);
    EXPECT_EQ(Text(mac), "\x8E");
    // Texts tagged Windows, UTF-8 or from-wide are left unconverted by ConvertToWindows, and their
    // tags are kept.
    for (int32_t tag : {kEncodingWindows, kEncodingUTF8, kEncodingFromWide}) {
        TXString other = Tagged("\x8E\x8E", tag);
        EXPECT_EQ(other.ConvertToWindows(), 2) << tag;
        EXPECT_EQ(Text(other), "\x8E\x8E") << tag;
        EXPECT_EQ(other.GetEncoding(), tag);
    }
    TXString unstated("\x8E");
    EXPECT_EQ(unstated.ConvertToWindows(), 1);
    EXPECT_EQ(Text(unstated), "\xE9") << "an unstated text is taken as Mac";
    TXString empty;
    // An empty text answers 0 and gets no tag.
    EXPECT_EQ(empty.ConvertToMac(), 0);
    EXPECT_EQ(empty.GetEncoding(), kEncodingUnstated);

    // The same handler still hands over the component-model table.
    gKCOMTable = nullptr;
    InitializeHostSDK(Callback());
    EXPECT_EQ(gKCOMTable, Host().Table());
}

// A stand-in host that records every piece and answers with one byte per input byte.
struct RecordedPiece {
    int32_t direction;
    ptrdiff_t inputOffset;
    ptrdiff_t outputOffset;
    size_t bytes;
    uint8_t flag;
    bool otherSlotsEmpty;
};

TEST_F(TXStringSearchTest, LongTextsGoToTheHostInPiecesItsCountCanReport) {
    std::vector<RecordedPiece> pieces;
    const char* input = nullptr;
    const char* output = nullptr;
    // Other request codes are refused with 0. Each piece's output is filled one byte per input
    // byte, its count is written to the 16-bit slot at second, and 1 is returned.
    Host().Install<hx::rows::SendHostRequest>([&](uint16_t code, uint64_t first, uint64_t second, uint8_t) -> uint8_t {
        if (code != kRequestTextConversion) return 0;
        const auto* record = reinterpret_cast<const TextConversionRecord*>(first);
        const bool toMac = record->direction == kConvertToMac;
        const char* in = toMac ? record->toMacInput : record->fromMacInput;
        char* out = toMac ? record->toMacOutput : record->fromMacOutput;
        // The first piece's output pointer becomes the base, so later output offsets are measured
        // from it.
        if (pieces.empty()) output = out;
        pieces.push_back({record->direction, in - input, out - output, record->inputBytes, record->fromMacFlag,
                          toMac ? !record->fromMacInput && !record->fromMacOutput
                                : !record->toMacInput && !record->toMacOutput});
        std::memset(out, toMac ? 'm' : 'w', record->inputBytes);
        *reinterpret_cast<int16_t*>(second) = static_cast<int16_t>(record->inputBytes);
        return 1;
    });

    // Pieces are sized by the output room, so no 16-bit count can wrap: 3 bytes per input byte to
    // the Mac encoding (10,922-byte pieces), 4 from it (8,191-byte pieces).
    const struct {
        size_t length;
        std::vector<size_t> toMac;
        std::vector<size_t> fromMac;
    } cases[] = {
        {40000, {10922, 10922, 10922, 7234}, {8191, 8191, 8191, 8191, 7236}},
        {21844, {10922, 10922}, {8191, 8191, 5462}},
        {10923, {10922, 1}, {8191, 2732}},
        {5, {5}, {5}},
    };
    for (const auto& c : cases) {
        for (int32_t direction : {kConvertToMac, kConvertFromMac}) {
            const std::vector<size_t>& expected = direction == kConvertToMac ? c.toMac : c.fromMac;
            TXString s(std::string(c.length, 'x').c_str());
            input = s.GetCharPtr();
            pieces.clear();
            // The answer is a 16-bit total, so it is compared with the length cast to uint16_t.
            const uint16_t answer = direction == kConvertToMac ? s.ConvertToMac() : s.ConvertToWindows(false);
            EXPECT_EQ(answer, static_cast<uint16_t>(c.length)) << c.length;
            EXPECT_EQ(Text(s), std::string(c.length, direction == kConvertToMac ? 'm' : 'w')) << c.length;
            ASSERT_EQ(pieces.size(), expected.size()) << c.length;
            size_t offset = 0;
            for (size_t i = 0; i < pieces.size(); ++i) {
                EXPECT_EQ(pieces[i].direction, direction);
                EXPECT_EQ(pieces[i].bytes, expected[i]) << c.length << " piece " << i;
                EXPECT_EQ(pieces[i].inputOffset, static_cast<ptrdiff_t>(offset));
                // Output advances one byte per input byte here because the handler answers with
                // one byte per input byte.
                EXPECT_EQ(pieces[i].outputOffset, static_cast<ptrdiff_t>(offset)) << "output advances by the count";
                EXPECT_TRUE(pieces[i].otherSlotsEmpty);
                if (direction == kConvertFromMac) {
                    EXPECT_EQ(pieces[i].flag, 1) << "the caller's false, negated";
                }
                offset += expected[i];
            }
        }
    }
}

// Text that grows from the Mac encoding: 16,384 degree signs (one Mac byte each) become 32,768
// bytes in UTF-8 and in code page 932, more than one signed 16-bit count can report; through the
// simulated host's own conversion they arrive whole.
TEST_F(TXStringSearchTest, TextGrowingFromTheMacEncodingArrivesWhole) {
    const struct {
        uint32_t codePage;
        const char* degree;
    } cases[] = {{65001, "\xC2\xB0"}, {932, "\x81\x8B"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Win::SetAnsiCodePage(c.codePage));
        // 16,384 single-byte input characters each become two bytes, giving 32,768, one more than
        // int16_t can hold.
        TXString s(std::string(16384, '\xA1').c_str());
        const uint16_t answer = s.ConvertToWindows(true);
        // The default page is restored right after the call, so the next case and the checks start
        // from code page 1252.
        Win::SetAnsiCodePage(1252);
        std::string expected;
        for (int i = 0; i < 16384; ++i) expected += c.degree;
        // The 16-bit unsigned answer holds 32,768 without wrapping.
        EXPECT_EQ(answer, 32768u) << c.codePage;
        EXPECT_EQ(Text(s), expected) << c.codePage;
        EXPECT_EQ(s.GetEncoding(), kEncodingWindows) << c.codePage;
    }
}

// A host whose output fills the whole room (4 bytes per input byte) would report 65,536 bytes for
// a 16,384-byte piece as 0; the pieces are small enough that no count wraps.
TEST_F(TXStringSearchTest, NoPieceCountWrapsToZero) {
    // Whatever the direction, the handler writes four bytes per input byte into the from-Mac
    // output and reports the count through a uint16_t cast to 16 bits.
    Host().Install<hx::rows::SendHostRequest>([](uint16_t code, uint64_t first, uint64_t second, uint8_t) -> uint8_t {
        if (code != kRequestTextConversion) return 0;
        const auto* record = reinterpret_cast<const TextConversionRecord*>(first);
        const size_t produced = 4 * size_t(record->inputBytes);
        std::memset(record->fromMacOutput, 'w', produced);
        *reinterpret_cast<int16_t*>(second) = static_cast<int16_t>(static_cast<uint16_t>(produced));
        return 1;
    });
    TXString s(std::string(16384, 'x').c_str());
    s.ConvertToWindows(true);
    // All 65,536 bytes arrive, so no piece reported a wrapped count.
    EXPECT_EQ(Text(s), std::string(65536, 'w'));
    EXPECT_EQ(s.GetEncoding(), kEncodingWindows);
}

TEST_F(TXStringSearchTest, AConversionTheHostDoesNotCompleteChangesNothing) {
    // Answers for the first and the second piece of a two-piece text.
    const struct {
        const char* name;
        bool served[2];
        int16_t count[2];
    } cases[] = {
        {"first piece refused", {false, true}, {16384, 1}},
        {"second piece refused", {true, false}, {16384, 1}},
        {"negative count", {true, true}, {16384, -5}},
        {"count past the work area", {true, true}, {32767, 32767}},
    };
    // 16,385 bytes split into two pieces toward the Mac encoding. The piece index chooses each
    // answer and advances after every call.
    for (const auto& c : cases) {
        size_t piece = 0;
        Host().Install<hx::rows::SendHostRequest>([&](uint16_t, uint64_t first, uint64_t second, uint8_t) -> uint8_t {
            const auto* record = reinterpret_cast<const TextConversionRecord*>(first);
            std::memset(record->toMacOutput, 'm', record->inputBytes);
            *reinterpret_cast<int16_t*>(second) = c.count[piece];
            return c.served[piece++] ? 1 : 0;
        });
        TXString s(std::string(16385, 'x').c_str());
        // Even when the first piece was already converted, a later failure makes ConvertToMac
        // answer 0 and keeps the original text and its unstated tag.
        EXPECT_EQ(s.ConvertToMac(), 0) << c.name;
        EXPECT_EQ(Text(s), std::string(16385, 'x')) << c.name;
        EXPECT_EQ(s.GetEncoding(), kEncodingUnstated) << c.name;
    }

    // Without a SendHostRequest handler the host cannot convert, so both directions answer 0.
    Host().Remove(hx::rows::SendHostRequest::kSelector);
    TXString s("caf\xE9");
    EXPECT_EQ(s.ConvertToMac(), 0);
    EXPECT_EQ(s.ConvertToWindows(), 0);
    EXPECT_EQ(Text(s), "caf\xE9") << "without the host the text and its tag stay";
    EXPECT_EQ(s.GetEncoding(), kEncodingUnstated);
}

TEST_F(TXStringSearchTest, UTF8AndMacReEncodeThroughUTF16) {
    TXString s = Tagged("caf\xC3\xA9 \xC3\x97", kEncodingUTF8);
    // UTF-8 is decoded to UTF-16 and then encoded in the Mac encoding; a character with no Mac
    // form becomes '?'.
    EXPECT_TRUE(s.ConvertUTF8ToMac());
    EXPECT_EQ(Text(s), "caf\x8E ?");
    EXPECT_EQ(s.GetEncoding(), kEncodingUTF8) << "the tag is not changed";
    // The reverse path keeps the '?' that the previous step produced.
    EXPECT_TRUE(s.ConvertMacToUTF8());
    EXPECT_EQ(Text(s), "caf\xC3\xA9 ?");

    TXString mac("\x8E\xA5");  // e acute, bullet
    EXPECT_TRUE(mac.ConvertMacToUTF8());
    EXPECT_EQ(Text(mac), "\xC3\xA9\xE2\x80\xA2");

    TXString invalid("ab\xC3(");
    // Invalid UTF-8 makes the call fail and leaves the bytes as they were.
    EXPECT_FALSE(invalid.ConvertUTF8ToMac());
    EXPECT_EQ(Text(invalid), "ab\xC3(");
    TXString empty;
    // An empty text converts successfully in both directions and stays empty.
    EXPECT_TRUE(empty.ConvertUTF8ToMac());
    EXPECT_TRUE(empty.ConvertMacToUTF8());
    EXPECT_EQ(Text(empty), "");
}

}  // namespace
