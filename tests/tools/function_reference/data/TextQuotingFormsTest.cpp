// The quoting layer's forms for generated sources and pages, each fed hostile texts and read back
// by the tool that reads that form: C++ literals compiled and run, comments compiled, strings-file
// values through the host's reader, docstring lines through Python, identifiers, links and UTF-8.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "ReferenceTestSupport.h"
#include "SimResources.h"
#include "tools/function_reference/data/TextQuoting.h"
#include "win/TextCodec.h"

namespace {

using namespace DVFR::Data;
using namespace ReferenceTesting;

// Texts that end literals, comments, docstrings and lines, or that start escapes and trigraphs.
const std::vector<std::string> kHostile = {
    "plain", "a\"b", "back\\slash", "ends in \\", "line\r\nbreak", "lf\nonly", "cr\ronly", "tab\there",
    "''' triple", "'single'", "?\?/ trigraph ?\?= ?\?'", "\x01\x02\x1f\x7f controls", "\\x41 not an escape", "%d %s",
    "Zürich € Привет 日本語", "*/ /* // comment", "\\u0041\\n", "", "??", "???", "trailing blank \\ ",
    // Bidirectional controls, which a compiler refuses raw and which make code read otherwise.
    "a\u202Eb\u202A\u202B\u202C\u202D \u2066i\u2067\u2068\u2069 \u200E\u200F\u061C end"};

class TextQuotingFormsTest : public ReferenceFixture {};

TEST_F(TextQuotingFormsTest, CppLiteralsCompileAndReadBackAsTheText) {
    std::string program = "#include <cstdio>\nconst char* const kTexts[] = {\n";
    // The generated files are narrow: the literal's bytes in the text's code page.
    auto narrow = [](const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); };
    for (const std::string& text : kHostile) program += "    \"" + narrow(QuoteCppString(FromUTF8(text))) + "\",\n";
    program += "};\nint main() {\n    for (const char* text : kTexts) {\n        for (const char* p = text; *p; ++p) "
               "std::printf(\"%02x\", static_cast<unsigned char>(*p));\n        std::printf(\"\\n\");\n    }\n}\n";
    // Comments: a line that continued would swallow the declaration after it.
    for (size_t i = 0; i < kHostile.size(); ++i)
        program += "// " + narrow(CleanCommentText(FromUTF8(kHostile[i]))) + "\nint declared" + std::to_string(i) + " = 0;\n";
    // Bidirectional controls in a UTF-8 text, whose bytes can hold them: escaped in the literal,
    // left out of the comment (g++ refuses them raw).
    const TXString bidi(u"a\u202Eb\u2066c\u2069\u200E\u200F\u061C\u202A\u202Dd", kEncodingUTF8);
    program += "const char* const kBidi = \"" + narrow(QuoteCppString(bidi)) + "\";\n// " +
               narrow(CleanCommentText(bidi)) + "\nint declaredBidi = 0;\n";
    program += "int sum() { return declaredBidi + (kBidi[0] == 'a')";
    for (size_t i = 0; i < kHostile.size(); ++i) program += " + declared" + std::to_string(i);
    program += "; }\n";
    WriteFileBytes(InFolder("literals.cpp"), program);
    const ChildProcessResult built = RunChildProcess(
        {CxxCompiler(), "-std=c++20", "-Wall", "-Wextra", "-Werror", InFolder("literals.cpp"), "-o", InFolder("literals")});
    ASSERT_EQ(built.exitCode, 0) << built.output;
    const ChildProcessResult run = RunChildProcess({InFolder("literals")});
    std::string expected;
    for (const std::string& text : kHostile) {
        // The literal holds the text's bytes in its own code page.
        const TXString narrow = FromUTF8(text);
        for (size_t i = 0; i < narrow.GetLength(); ++i) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(narrow.GetCharPtr()[i]));
            expected += hex;
        }
        expected += "\n";
    }
    EXPECT_EQ(run.output, expected);
}

TEST_F(TextQuotingFormsTest, StringsValuesReadBackThroughTheHostReaderAndCutWhole) {
    std::string file;
    for (size_t i = 0; i < kHostile.size(); ++i) {
        TXString value;
        ASSERT_TRUE(QuoteStringsValue(FromUTF8(kHostile[i]), 255, value));
        file += "\"k" + std::to_string(i) + "\" = \"" + UTF8(value) + "\";\n";
    }
    const auto parsed = KorvaneSim::ParseStringsFile(file);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->badLines, std::vector<size_t>{});
    for (size_t i = 0; i < kHostile.size(); ++i) {
        const std::u16string key = TXString(("k" + std::to_string(i)).c_str()).GetWideString();
        ASSERT_TRUE(parsed->entries.count(key)) << i;
        EXPECT_EQ(UTF8(TXString(parsed->entries.at(key).c_str())), kHostile[i]) << i;
    }
    // Cut at 5: never inside an escape, never inside a character.
    const std::vector<std::pair<std::string, std::string>> cuts = {
        {"abc\"de", "abc\\\""}, {"abcd\"e", "abcd"}, {"ab\x01" "cd", "ab"}, {"abc\\", "abc\\\\"},
        {"abcd€", "abcd€"}, {"abcde𠮷", "abcde"}, {"abc𠮷d", "abc𠮷"}};
    for (const auto& [text, expected] : cuts) {
        TXString value;
        ASSERT_TRUE(QuoteStringsValue(FromUTF8(text), 5, value));
        EXPECT_EQ(UTF8(value), expected) << text;
    }
}

TEST_F(TextQuotingFormsTest, DocstringLinesStayInsideTheDocstring) {
    std::string module = "texts = []\n";
    for (const std::string& text : kHostile) {
        std::string ascii;
        for (char c : text) ascii += static_cast<unsigned char>(c) < 128 && (c == '\t' || c >= 32) && c != 127 ? c : '_';
        module += "def f():\n\t'''\n\t\t" + UTF8(QuoteDocstringLine(FromUTF8(ascii))) + "\n\t'''\ntexts.append(f.__doc__)\n";
    }
    module += "import sys\nfor t in texts: sys.stdout.write(t.split('\\n')[1].strip('\\t') + '|')\n";
    WriteFileBytes(InFolder("doc.py"), module);
    const ChildProcessResult run = RunChildProcess({Python3Interpreter(), InFolder("doc.py")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string expected;
    for (const std::string& text : kHostile) {
        std::string ascii;
        for (char c : text) ascii += static_cast<unsigned char>(c) < 128 && (c == '\t' || c >= 32) && c != 127 ? c : '_';
        while (!ascii.empty() && ascii.front() == '\t') ascii.erase(0, 1);
        while (!ascii.empty() && ascii.back() == '\t') ascii.pop_back();
        expected += ascii + "|";
    }
    EXPECT_EQ(run.output, expected);
}

TEST_F(TextQuotingFormsTest, IdentifiersLinksAndUTF8) {
    const std::vector<std::pair<const char*, const char*>> cpp = {
        {"class", "classparam"}, {"Class", "Classparam"}, {"DEFAULT", "DEFAULTparam"}, {"delete", "deleteparam"},
        {"my value", "my_value"}, {"2nd", "_2nd"}, {"", "param"}, {"a\"b\\", "a_b_"}, {"x", "x"}};
    for (const auto& [name, expected] : cpp) EXPECT_EQ(UTF8(MakeCppParamName(name)), expected) << name;
    EXPECT_EQ(UTF8(MakeCppIdentifierBase("class")), "class");
    const std::vector<std::pair<const char*, const char*>> python = {
        {"lambda", "lambda_"}, {"None", "None_"}, {"match", "match"}, {"9lives", "_9lives"}, {"", "_"}, {"a-b", "a_b"}};
    for (const auto& [name, expected] : python) EXPECT_EQ(UTF8(MakePythonIdentifier(name)), expected) << name;
    EXPECT_EQ(UTF8(EncodeHref("A&B #1? \"100%\"")), "A%26B%20%231%3F%20%22100%25%22");
    EXPECT_EQ(UTF8(CleanCommentText("a\r\nb \\ \\\t")), "a  b");
    EXPECT_EQ(UTF8(CleanCommentText("x ?\?/")), "x ? /");
    // XML 1.0 carries tab, LF, CR and every other character but controls, lone halves and U+FFFE/F.
    TXString wide;
    const char16_t units[] = {u'a', 0x01, u'\t', 0xD800, u'b', 0xD842, 0xDFB7, 0xFFFE, 0xDC00, u'\n', 0};
    wide.AssignWide(units, kEncodingFromWide);
    const TXString utf8 = ToXMLUTF8(wide);
    EXPECT_EQ(std::string(utf8.GetCharPtr(), utf8.GetLength()), "a\tb\xF0\xA0\xAE\xB7\n");
    EXPECT_EQ(utf8.GetEncoding(), kEncodingUTF8);
}

TEST_F(TextQuotingFormsTest, JoinMatchesAppendingPieceByPiece) {
    // Narrow and UTF-16 texts in several encodings, some not representable in the ANSI code page:
    // the join converts once, yet must leave the bytes, the encoding and the UTF-16 form that a
    // run of appends leaves.
    const std::vector<TXString> pieces = {TXString("FUNCTION "),          TXString("caf\xE9 "),
                                          TXString(u"\u03A9\u2248x", kEncodingUTF8), TXString(u"na\u00EFve", kEncodingFromWide),
                                          TXString(u"\U00020BB7!", kEncodingUTF8),     TXString(u"\u4E2D", kEncodingFromWide),
                                          TXString()};
    const std::vector<std::vector<size_t>> runs = {{0}, {2}, {0, 1}, {0, 2, 1}, {1, 3, 0, 4}, {6, 5, 0},
                                                   {3, 2, 5}, {6, 6}, {0, 1, 0, 6}, {4, 4, 1, 3}};
    for (const auto& run : runs) {
        TXString appended = pieces[run[0]];
        for (size_t i = 1; i < run.size(); ++i) ASSERT_TRUE(AppendText(appended, pieces[run[i]]));
        CTextJoin join(pieces[run[0]]);
        for (size_t i = 1; i < run.size(); ++i) join.Add(pieces[run[i]]);
        TXString joined;
        ASSERT_TRUE(join.Take(joined));
        const std::string label = "run starting " + std::to_string(run[0]) + " of " + std::to_string(run.size());
        EXPECT_EQ(std::string(joined.GetCharPtr(), joined.GetLength()),
                  std::string(appended.GetCharPtr(), appended.GetLength()))
            << label;
        EXPECT_EQ(joined.GetEncoding(), appended.GetEncoding()) << label;
        EXPECT_TRUE(IsSameText(joined, appended)) << label;
        EXPECT_EQ(joined.PeekWideString() != nullptr, appended.PeekWideString() != nullptr) << label;
    }
}

TEST_F(TextQuotingFormsTest, JoinedCStringsReadAsTextsOfThem) {
    // A C string added to a narrow or a UTF-16 join, ASCII or not, leaves what adding a text made
    // of it leaves.
    const TXString narrow("dv.");
    const TXString wide(u"\u03A9(", kEncodingFromWide);
    const char* const cStrings[] = {"x, ", "caf\xE9", "", nullptr, "\\"};
    for (const TXString* first : {&narrow, &wide}) {
        for (const char* piece : cStrings) {
            CTextJoin byText(*first), byCString(*first);
            byText.Add(TXString(piece)).Add(*first).Add(TXString(piece));
            byCString.Add(piece).Add(*first).Add(piece);
            TXString expected, joined;
            ASSERT_TRUE(byText.Take(expected));
            ASSERT_TRUE(byCString.Take(joined));
            EXPECT_TRUE(IsSameText(joined, expected)) << (piece ? piece : "null");
            EXPECT_EQ(joined.GetEncoding(), expected.GetEncoding());
        }
    }
}

TEST_F(TextQuotingFormsTest, XMLUTF8OfUnitsMatchesTheTextForm) {
    // Straight from UTF-16 units, quoted or not: the bytes ToXMLUTF8 makes of the text (quoted
    // by QuoteHTML first), with what XML cannot carry dropped after the quoting.
    const std::u16string cases[] = {u"",
                                    u"plain",
                                    u"a & b < c > d \"e\" 'f'",
                                    std::u16string(u"\x01<\t\xD800&\xD842\xDFB7\xFFFE\xDC00\n\xFFFF\"", 13),
                                    u"\u56F3\u5F62 &amp; \U00020BB7",
                                    std::u16string(1, char16_t(0xD842)),
                                    u"\u00E9\u07FF\u0800\uFFFD\uFFFC\u007F\u0080",
                                    std::u16string(u"a\0<b", 4),
                                    std::u16string(u"\xDBFF\xDFFF&\xD800", 4)};
    for (const std::u16string& units : cases) {
        TXString text;
        text.AssignWide(units.c_str(), kEncodingFromWide);
        for (bool quote : {false, true}) {
            const TXString form = ToXMLUTF8(quote ? QuoteHTML(text) : text);
            std::string bytes = "kept:";
            ASSERT_TRUE(AppendXMLUTF8(units.data(), units.size(), quote, bytes));
            EXPECT_EQ(bytes, "kept:" + std::string(form.GetCharPtr(), form.GetLength())) << quote;
        }
    }
}

// The escapes as tables of the general rewrite, the form they had before each got a one-pass scan
// of its own: the scans, and the append forms of lines built as bytes, must answer what these do.
std::vector<STextRewrite> WithControls(std::vector<STextRewrite> rules, const char* format, const char* skip) {
    static std::deque<std::string> texts;  // the rules point into it
    for (int c = 1; c <= 0x7f; ++c) {
        if ((c >= 0x20 && c != 0x7f) || std::strchr(skip, c)) continue;
        char replacement[8];
        std::snprintf(replacement, sizeof replacement, format, c);
        const char* find = texts.emplace_back(1, static_cast<char>(c)).c_str();
        rules.push_back({find, texts.emplace_back(replacement).c_str()});
    }
    return rules;
}

TXString ByTable(const TXString& text, const std::vector<STextRewrite>& rules) {
    TXString out;
    EXPECT_TRUE(RewriteText(text, rules.data(), rules.size(), false, out));
    return out;
}

std::string Bytes(const TXString& text) { return std::string(text.GetCharPtr(), strnlen(text.GetCharPtr(), text.GetLength())); }

// Narrow texts (bytes of the ANSI code page, a zero inside), UTF-16 texts in two encodings.
std::vector<TXString> HostileTexts() {
    std::vector<TXString> texts;
    for (const std::string& text : kHostile) {
        texts.push_back(TXString(text.c_str()));
        texts.push_back(FromUTF8(text));
    }
    texts.push_back(TXString(u"''''''\\\u00FC\r??? \\\t", kEncodingUTF8));
    texts.push_back(TXString(u"\u65E5\u672C?\"\x01 \\ ", kEncodingFromWide));
    texts.push_back(TXString("\xFC\x81\x8D??\\", 6));
    texts.push_back(TXString("a\"b\0c\\", 6));
    return texts;
}

void ExpectAppendFormsMatchTables(const std::vector<TXString>& texts) {
    const auto cpp = WithControls({{"\\", "\\\\"}, {"\"", "\\\""}, {"\r", "\\r"}, {"\n", "\\n"}, {"\t", "\\t"}, {"?", "\\?"}},
                                  "\\%03o", "\r\n\t");
    const auto python = WithControls({{"\\", "\\\\"}, {"'", "\\'"}, {"\n", "\\n"}, {"\r", "\\r"}, {"\t", "\\t"}}, "\\x%02x",
                                     "\n\r\t");
    const std::vector<STextRewrite> comment = {{"\r", " "}, {"\n", " "}, {"??", "? "}};
    const std::vector<STextRewrite> docstring = {{"\\", "\\\\"}, {"'''", "''\\'"}};
    for (const TXString& text : texts) {
        const std::string label = Bytes(text) + (text.PeekWideString() ? " (UTF-16)" : " (narrow)");
        // The text forms against the tables, UTF-16 form and all.
        TXString quoted;
        ASSERT_TRUE(QuoteCppString(text, quoted));
        EXPECT_TRUE(IsSameText(quoted, ByTable(text, cpp))) << label;
        EXPECT_TRUE(IsSameText(QuoteDocstringLine(text), ByTable(text, docstring))) << label;
        TXString literal;
        ASSERT_TRUE(QuotePythonString(text, literal));
        EXPECT_EQ(Bytes(literal), "'" + Bytes(ByTable(text, python)) + "'") << label;
        EXPECT_EQ(literal.PeekWideString() != nullptr, text.PeekWideString() != nullptr) << label;
        // The comment: the table's text with no blank, tab or backslash at its end.
        std::string cleaned = Bytes(ByTable(text, comment));
        while (!cleaned.empty() && std::strchr(" \t\\", cleaned.back())) cleaned.pop_back();
        EXPECT_EQ(Bytes(CleanCommentText(text)), cleaned) << label;

        // The append forms: the text form's bytes after what the line held.
        auto appended = [&](bool (*append)(const TXString&, std::string&)) {
            std::string line = "head ";
            EXPECT_TRUE(append(text, line)) << label;
            return line;
        };
        EXPECT_EQ(appended(AppendQuotedCpp), "head " + Bytes(quoted)) << label;
        EXPECT_EQ(appended(AppendCleanComment), "head " + cleaned) << label;
        EXPECT_EQ(appended(AppendQuotedDocstringLine), "head " + Bytes(QuoteDocstringLine(text))) << label;
        EXPECT_EQ(appended(AppendPythonStringBody), "head " + Bytes(QuotePythonStringBody(text))) << label;
        // The byte forms read a narrow text's bytes.
        if (text.PeekWideString()) continue;
        const std::string bytes = Bytes(text);
        std::string line = "head ";
        AppendQuotedDocstringLine(bytes.data(), bytes.size(), line);
        EXPECT_EQ(line, "head " + Bytes(QuoteDocstringLine(text))) << label;
        line = "head ";
        AppendPythonStringBody(bytes.data(), bytes.size(), line);
        EXPECT_EQ(line, "head " + Bytes(QuotePythonStringBody(text))) << label;
        line = "head ";
        AppendQuotedCpp(bytes.data(), bytes.size(), line);
        EXPECT_EQ(line, "head " + Bytes(quoted)) << label;
        line = "head ";
        AppendCleanComment(bytes.data(), bytes.size(), line);
        EXPECT_EQ(line, "head " + cleaned) << label;
    }
}

TEST_F(TextQuotingFormsTest, AppendFormsAndScansMatchTheRuleTables) {
    ExpectAppendFormsMatchTables(HostileTexts());
    // A double-byte code page: a character whose second byte is a backslash, a quote or "?" stays
    // whole; a lead byte at the end is a byte of its own.
    ASSERT_TRUE(Win::SetAnsiCodePage(932));
    ExpectAppendFormsMatchTables({TXString("\x95\x5C\\\x83\x3F?\x81\x27''"), TXString("\x95\x5C\x95"),
                                  TXString("a\x95\x5C\x5C"), FromUTF8("\xE8\xA1\xA8\\\"")});
    std::string line;
    EXPECT_TRUE(AppendQuotedCpp(TXString("\x95\x5C\""), line));
    EXPECT_EQ(line, "\x95\x5C\\\"");
    ASSERT_TRUE(Win::SetAnsiCodePage(1252));
}

// Lowered runs order as CompareNoCase orders the texts, bytes beside the letters and above ASCII,
// a zero inside and double-byte characters whose second byte is a letter included.
void ExpectLoweredRunsOrderAsCompareNoCase(const std::vector<TXString>& texts) {
    std::vector<std::string> runs;
    for (const TXString& text : texts) {
        std::string run = "@";
        AppendLoweredBytes(text, run);
        runs.push_back(run.substr(1));
    }
    const auto sign = [](int value) { return (value > 0) - (value < 0); };
    for (size_t a = 0; a < texts.size(); ++a)
        for (size_t b = 0; b < texts.size(); ++b)
            EXPECT_EQ(sign(runs[a].compare(runs[b])), texts[a].CompareNoCase(texts[b].GetCharPtr()))
                << Bytes(texts[a]) << " / " << Bytes(texts[b]);
}

TEST_F(TextQuotingFormsTest, LoweredBytesOrderAsCompareNoCase) {
    std::vector<TXString> texts = HostileTexts();
    for (const char* text : {"@", "A", "a", "Z", "z", "[", "`", "{", "_", "AZ", "az", "aZ[", "Az`", "\x80", "\xC1",
                             "\xE1", "\xFF", "a\xC9" "b", "A\xE9" "B", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefXYZ"})
        texts.push_back(TXString(text));
    texts.push_back(TXString(u"\u00C9T\u00C9", kEncodingUTF8));
    texts.push_back(TXString(u"\u00E9t\u00E9", kEncodingFromWide));
    texts.push_back(TXString("AB\0CD", 5));
    ExpectLoweredRunsOrderAsCompareNoCase(texts);
    // Second bytes of double-byte characters in the letters' range are lowered as bytes too.
    ASSERT_TRUE(Win::SetAnsiCodePage(932));
    ExpectLoweredRunsOrderAsCompareNoCase({TXString("\x83\x41"), TXString("\x83\x61"), TXString("\x83\x5A"),
                                           TXString("\x83\x7A"), TXString(u"\u30A2\u30D0", kEncodingFromWide),
                                           TXString("\x83\x41\x83\x6F"), TXString("a")});
    ASSERT_TRUE(Win::SetAnsiCodePage(1252));
}

TEST_F(TextQuotingFormsTest, PythonIdentifiersOfBytes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "_"},          {"class", "class_"}, {"None", "None_"}, {"none", "none"}, {"2nd", "_2nd"},
        {"my value", "my_value"}, {"Z\xFCrich", "Z_rich"}, {"a\"b\\", "a_b_"}, {"lambda", "lambda_"}, {"x1", "x1"}};
    for (const auto& [text, expected] : cases) {
        std::string out = "def ";
        AppendPythonIdentifier(text.data(), text.size(), out);
        EXPECT_EQ(out, "def " + expected) << text;
        EXPECT_EQ(Bytes(MakePythonIdentifier(TXString(text.c_str()))), expected) << text;
    }
    // A zero byte is a byte like any other that is no letter.
    std::string out;
    AppendPythonIdentifier("a\0b", 3, out);
    EXPECT_EQ(out, "a_b");
}

TEST_F(TextQuotingFormsTest, XMLUTF8OfBytesReadsEachByteAsItsUnit) {
    // Bytes, ASCII or Latin-1, go out as the units of their values: the bytes ToXMLUTF8 makes of
    // the text of those units (quoted by QuoteHTML first). Long runs that go out as they stand,
    // with a mark or a dropped character at their ends, as the pages have them.
    const std::string cases[] = {"",
                                 "plain words",
                                 "<desc>\r\n\t&\"q\" 'f'",
                                 std::string("a\0<b", 4),
                                 "\x01\x1f\x7f\x80\xE9\xFF",
                                 std::string(300, '-') + "&" + std::string(70, 'x') + "\x0b<",
                                 "&" + std::string(255, 'y') + "\xE9" + std::string(256, 'z') + "\"",
                                 "caf\xE9 > \x1b"};
    for (const std::string& bytes : cases) {
        std::u16string units;
        for (unsigned char b : bytes) units += static_cast<char16_t>(b);
        TXString text;
        text.AssignWide(units.c_str(), kEncodingFromWide);
        for (bool quote : {false, true}) {
            const TXString form = ToXMLUTF8(quote ? QuoteHTML(text) : text);
            std::string fromBytes = "kept:", fromUnits = "kept:";
            AppendXMLUTF8(bytes.data(), bytes.size(), quote, fromBytes);
            ASSERT_TRUE(AppendXMLUTF8(units.data(), units.size(), quote, fromUnits));
            EXPECT_EQ(fromBytes, "kept:" + std::string(form.GetCharPtr(), form.GetLength())) << bytes << quote;
            EXPECT_EQ(fromUnits, fromBytes) << bytes << quote;
        }
    }
}

}  // namespace
