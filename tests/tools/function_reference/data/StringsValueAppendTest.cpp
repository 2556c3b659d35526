// The strings-file value appended onto a line's buffer: at every cut it holds what an escape of
// the text's own units followed by a cut into whole pieces holds (a model written here, apart
// from the quoting layer), for texts held as UTF-16 and narrow texts of a single- and a
// double-byte code page, and the text forms answer the same units.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ReferenceTestSupport.h"
#include "tools/function_reference/data/TextQuoting.h"
#include "win/TextCodec.h"

namespace {

using namespace DVFR::Data;
using namespace ReferenceTesting;

class StringsValueAppendTest : public ReferenceFixture {
protected:
    void TearDown() override {
        Win::SetAnsiCodePage(fCodePage);
        ReferenceFixture::TearDown();
    }
    const uint32_t fCodePage = Win::GetACP();
};

bool IsShiftJISLead(uint32_t unit) { return (unit >= 0x81 && unit <= 0x9F) || (unit >= 0xE0 && unit <= 0xFC); }

// The model: units escaped one by one (a double-byte character of code page 932 as it stands),
// then whole pieces from the start while they fit.
template <class Unit>
std::basic_string<Unit> ModelValue(const std::basic_string<Unit>& text, size_t maxUnits, bool lineFeedAsReturn,
                                   bool shiftJIS) {
    auto lead = [&](const std::basic_string<Unit>& s, size_t i) {
        return shiftJIS && IsShiftJISLead(static_cast<std::make_unsigned_t<Unit>>(s[i])) && i + 1 < s.size();
    };
    std::basic_string<Unit> escaped;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto unit = static_cast<uint32_t>(static_cast<std::make_unsigned_t<Unit>>(text[i]));
        std::string escape;
        if (lead(text, i)) {
            escaped += text[i];
            escaped += text[++i];
            continue;
        }
        if (unit == '\\') escape = "\\\\";
        else if (unit == '"') escape = "\\\"";
        else if (unit == '\n') escape = lineFeedAsReturn ? "\\r" : "\\n";
        else if (unit == '\r') escape = "\\r";
        else if (unit == '\t') escape = "\\t";
        else if ((unit >= 1 && unit < 0x20) || unit == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04X", unit);
            escape = hex;
        }
        if (escape.empty()) escaped += text[i];
        else
            for (char c : escape) escaped += static_cast<Unit>(c);
    }
    size_t end = 0;
    while (end < escaped.size()) {
        size_t size = 1;
        if (escaped[end] == '\\') size = end + 1 < escaped.size() && escaped[end + 1] == 'u' ? 6 : 2;
        else if (sizeof(Unit) == 2 && escaped[end] >= 0xD800 && escaped[end] <= 0xDBFF) size = 2;
        else if (lead(escaped, end)) size = 2;
        if (end + size > maxUnits || end + size > escaped.size()) break;
        end += size;
    }
    return escaped.substr(0, end);
}

// Quotes, backslashes, line ends, controls, an escape's own text, a pair at every cut (an empty
// text holds no UTF-16 form: it is among the narrow ones).
const std::vector<std::string> kHostileUTF8 = {
    "plain",    "a\"b\\c",        "\\u0041\\n", "line\r\nbreak\nlf", "\x01\x02\x1f\x7f tab\t",
    "Zürich € Привет", "𠮷𠮷𠮷𠮷", "ab𠮷\"\\𠮷\x01", "\\\\\\\\\\",  "\"\"\"\"\"\"\"",    "日本語\\\"表",
    // Long ones, with what an escape concerns on either side of every 8th unit.
    "Zürich 1\"Привет \\日本語表 ab\x7f𠮷 tab\tand\n€ \x1f end", "abcdefghijklmno\"qrstuvwxyzABCDEF\\"};

TEST_F(StringsValueAppendTest, UTF16TextsAppendTheModelValueAtEveryCut) {
    for (const std::string& utf8 : kHostileUTF8) {
        const TXString text = FromUTF8(utf8);
        ASSERT_NE(text.PeekWideString(), nullptr) << utf8;
        const std::u16string units = text.PeekWideString();
        for (bool lineFeedAsReturn : {false, true}) {
            const std::u16string whole = ModelValue(units, SIZE_MAX, lineFeedAsReturn, false);
            for (size_t maxUnits = 0; maxUnits <= whole.size() + 1; ++maxUnits) {
                const std::u16string expected = ModelValue(units, maxUnits, lineFeedAsReturn, false);
                std::string narrow = "ab";
                std::u16string wide = u"xy";
                EXPECT_TRUE(AppendStringsValue(text, maxUnits, narrow, wide, lineFeedAsReturn));
                EXPECT_EQ(narrow, "ab");
                EXPECT_EQ(wide, u"xy" + expected) << utf8 << " cut " << maxUnits;
                TXString quoted;
                ASSERT_TRUE(QuoteStringsValue(text, maxUnits, quoted, lineFeedAsReturn));
                EXPECT_EQ(std::u16string(quoted.GetWideString()), expected) << utf8 << " cut " << maxUnits;
                // The cut alone, of the whole value, at the same place.
                TXString escaped;
                ASSERT_TRUE(QuoteStringsValue(text, SIZE_MAX, escaped, lineFeedAsReturn));
                wide.clear();
                EXPECT_TRUE(AppendCutStringsValue(escaped, maxUnits, narrow, wide));
                EXPECT_EQ(wide, expected) << utf8 << " cut " << maxUnits;
                EXPECT_EQ(std::u16string(CutStringsValue(escaped, maxUnits).GetWideString()), expected);
            }
        }
    }
}

TEST_F(StringsValueAppendTest, NarrowTextsAppendTheModelValueInTheirCodePage) {
    // Single-byte, then Shift-JIS, whose trail bytes include the backslash and the letters; long
    // ones with what an escape concerns on either side of every 16th byte.
    const std::string x15(15, 'x'), y16(16, 'y'), z17(17, 'z');
    const std::vector<std::pair<uint32_t, std::vector<std::string>>> pages = {
        {1252,
         {"", "plain", "a\"b\\c", "caf\xE9 \x01\x7f\r\n\t", "\\u0041", "\xFF\\\xFF\"",
          x15 + "\"" + y16 + "\\" + "\x01" + z17 + "\xE9\x7f" + y16 + "\n", y16 + y16 + "\t" + x15 + "\x1f" + y16}},
        {932,
         {"\x95\x5C\x95\x5C\"", "a\x82\xA0\\\x82\xA0\x01", "\x83\x75\x83\x5C\x83\x75", "ab\x81", "\x81\x5C\x5C",
          x15 + "\x95\x5C" + y16 + "\x83\x5C\"" + z17 + "\x81"}}};
    for (const auto& [codePage, texts] : pages) {
        ASSERT_TRUE(Win::SetAnsiCodePage(codePage));
        for (const std::string& bytes : texts) {
            const TXString text(bytes.c_str());
            ASSERT_EQ(text.PeekWideString(), nullptr);
            for (bool lineFeedAsReturn : {false, true}) {
                const std::string whole = ModelValue(bytes, SIZE_MAX, lineFeedAsReturn, codePage == 932);
                for (size_t maxUnits = 0; maxUnits <= whole.size() + 1; ++maxUnits) {
                    const std::string expected = ModelValue(bytes, maxUnits, lineFeedAsReturn, codePage == 932);
                    std::string narrow = "ab";
                    std::u16string wide = u"xy";
                    EXPECT_FALSE(AppendStringsValue(text, maxUnits, narrow, wide, lineFeedAsReturn));
                    EXPECT_EQ(wide, u"xy");
                    EXPECT_EQ(narrow, "ab" + expected) << codePage << " " << bytes << " cut " << maxUnits;
                    TXString quoted;
                    ASSERT_TRUE(QuoteStringsValue(text, maxUnits, quoted, lineFeedAsReturn));
                    EXPECT_EQ(std::string(quoted.GetCharPtr(), quoted.GetLength()), expected);
                    narrow.clear();
                    EXPECT_FALSE(AppendCutStringsValue(TXString(whole.c_str()), maxUnits, narrow, wide));
                    EXPECT_EQ(narrow, expected) << codePage << " " << bytes << " cut " << maxUnits;
                }
            }
        }
    }
}

}  // namespace

namespace {

// Plain ASCII pieces as bytes beside the text a join of them makes, and that text's strings value,
// in code pages that keep ASCII and one that does not: bytes are taken exactly where the joined
// text holds them, one unit a byte, and refused (nothing appended) everywhere else.
TEST_F(StringsValueAppendTest, PlainASCIIPiecesHoldWhatTheirJoinedTextHolds) {
    TXString withNul;
    withNul.AssignChars("IN\0TEGER", 8);
    const std::vector<TXString> pieces = {TXString("GetName"),
                                          TXString(u"INTEGER", kEncodingUTF8),
                                          TXString(u"x \"q\" \\ \t\n", kEncodingFromWide),
                                          TXString("caf\xE9"),
                                          TXString(u"\u03A9", kEncodingFromWide),
                                          TXString(u"VECTOR", kEncodingMac),
                                          withNul,
                                          TXString()};
    const std::vector<std::vector<size_t>> runs = {{0},    {1},       {0, 1},    {0, 2, 1}, {6, 1},
                                                   {0, 3}, {1, 4, 0}, {5, 0, 2}, {7, 1},    {0, 6, 5}};
    const char* const kCString = "(x, y : INTEGER)";
    for (const uint32_t ansi : {1252u, 932u, Win::kCodePageSymbol}) {
        ASSERT_TRUE(Win::SetAnsiCodePage(ansi));
        for (const auto& run : runs) {
            const std::string label = std::to_string(ansi) + " run from " + std::to_string(run[0]) + " of " +
                                      std::to_string(run.size());
            std::string bytes = "kept:";
            bool plain = AppendPlainASCII(pieces[run[0]], bytes);
            CTextJoin join(pieces[run[0]]);
            for (size_t i = 1; i < run.size(); ++i) {
                const size_t before = bytes.size();
                if (plain) plain = AppendPlainASCII(kCString, std::strlen(kCString), bytes);
                if (plain) plain = AppendPlainASCII(pieces[run[i]], bytes);
                if (!plain) bytes.resize(before);
                join.Add(kCString).Add(pieces[run[i]]);
            }
            TXString joined;
            ASSERT_TRUE(join.Take(joined)) << label;
            const std::string held(joined.GetCharPtr(), CopiedLength(joined));
            bool ascii = true;
            for (const char c : held) ascii = ascii && c > 0 && static_cast<unsigned char>(c) < 0x80;
            if (const char16_t* wide = joined.PeekWideString())
                for (const char16_t* unit = wide; *unit; ++unit) ascii = ascii && *unit < 0x80;
            // Only the symbol code page, which reads ASCII bytes as other characters, and pieces
            // that are not ASCII are refused.
            EXPECT_EQ(plain, ansi != Win::kCodePageSymbol && ascii) << label;
            if (!plain) continue;
            bytes.erase(0, 5);
            EXPECT_EQ(bytes, held) << label;
            EXPECT_EQ(bytes.size(), CountTextUnits(joined)) << label;
            if (const char16_t* wide = joined.PeekWideString()) {
                EXPECT_EQ(std::u16string(bytes.begin(), bytes.end()), std::u16string(wide)) << label;
            }
            // The value of the strings file, cut inside an escape, as the text's forms make it.
            for (const size_t cut : {size_t{4}, size_t{13}, size_t{255}}) {
                TXString quoted;
                ASSERT_TRUE(QuoteStringsValue(joined, cut, quoted, true)) << label;
                std::string value = "kept:";
                AppendStringsValue(bytes.data(), bytes.size(), kEncodingUnstated, cut, value, true);
                EXPECT_EQ(value, "kept:" + std::string(quoted.GetCharPtr(), quoted.GetLength())) << label << " cut " << cut;
            }
        }
    }
    // A refused piece leaves the bytes as they were.
    ASSERT_TRUE(Win::SetAnsiCodePage(1252));
    std::string bytes = "kept";
    EXPECT_FALSE(AppendPlainASCII(pieces[3], bytes));
    EXPECT_FALSE(AppendPlainASCII(pieces[4], bytes));
    EXPECT_FALSE(AppendPlainASCII("a\x80", 2, bytes));
    EXPECT_EQ(bytes, "kept");
    // A narrow text goes in up to its first NUL, as a join holds it; bytes given as such hold none.
    ASSERT_EQ(withNul.GetLength(), 8u);
    EXPECT_TRUE(AppendPlainASCII(withNul, bytes));
    EXPECT_EQ(bytes, "keptIN");
    EXPECT_FALSE(AppendPlainASCII("IN\0T", 4, bytes));
    EXPECT_EQ(bytes, "keptIN");
}

}  // namespace
