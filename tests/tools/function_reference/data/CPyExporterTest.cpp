// The Python binding generator on single entries: the bodies of the glue routines and the help
// stubs, line by line where their form matters most.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ReferenceTestSupport.h"
#include "tools/function_reference/data/CPyExporter.h"
#include "tools/function_reference/data/CStdFileWrapper.h"
#include "tools/function_reference/data/ParamModes.h"
#include "tools/function_reference/data/TextQuoting.h"

namespace {

using namespace DVFR::Data;
using namespace std::string_literals;
using namespace ReferenceTesting;

// The help's cleaning, byte by byte: 9 and 32 to 125 stay, 126 and 176 become blanks, 147 and 148
// double quotes, every other byte "_".
std::string HelpTextOf(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += b == 9 || (b >= 32 && b <= 125) ? c : b == 126 || b == 176 ? ' ' : b == 147 || b == 148 ? '"' : '_';
    }
    return out;
}

class CPyExporterTest : public ReferenceFixture {
protected:
    static CItemData Entry(const char* name, EItemType type, std::vector<std::pair<const char*, int32_t>> params,
                           const char* returnType = "") {
        CItemData entry(nullptr);
        entry.SetNameAndType(name, type);
        entry.SetReturnType(returnType);
        for (const auto& [param, code] : params) entry.AddParam({FromUTF8(param), code, {}});
        return entry;
    }
    static std::vector<std::string> Body(const CItemData& entry) {
        CStdFileWrapper file;
        CPyExporter(entry).ExportFunctionBody(file);
        return UTF8(file.GetLines());
    }
    // The stub of the description's bytes, each line as its bytes.
    static std::vector<std::string> StubBytes(const CItemData& entry, const std::string& description) {
        CStdFileWrapper file;
        CPyExporter(entry).ExportHelpStub(file, description.data(), description.size());
        std::vector<std::string> lines;
        for (const TXString& line : file.GetLines()) lines.emplace_back(line.GetCharPtr(), line.GetLength());
        return lines;
    }
    static std::vector<std::string> Stub(const CItemData& entry, const std::vector<TXString>& lines = {}) {
        CStdFileWrapper file;
        CPyExporter(entry).ExportHelpStub(file, lines);
        return UTF8(file.GetLines());
    }
};

TEST_F(CPyExporterTest, StandardBodies) {
    EXPECT_EQ(Body(Entry("Foo", kProcedure, {})),
              (std::vector<std::string>{"\tMP_Foo(  );", "", "\tPy_INCREF(Py_None);", "\treturn Py_None;"}));
    EXPECT_EQ(Body(Entry("Foo", kProcedure, {{"n", 30}})),
              (std::vector<std::string>{"\tshort\t\tparam_1\t\t= 0;", "", "\tMP_Foo( param_1 );", "",
                                        "\tPyObject*\tparam_1_py_out\t= PyLong_FromLong(param_1);", "", "",
                                        "\treturn param_1_py_out;"}));
    const std::vector<std::string> tuple = Body(Entry("Foo", kFunction, {{"n", 29}, {"r", 36}}, "BOOLEAN"));
    EXPECT_EQ(tuple[0], "\tPy_ssize_t\targIndex\t= 0;");
    EXPECT_EQ(tuple[1], "\tshort\t\tparam_1\t\t= dv_py_AsShort( args, argIndex++, \"n\" );");
    EXPECT_EQ(tuple[2], "\tdouble\t\tparam_2\t\t= 0;");
    EXPECT_EQ(tuple[4], "\tBoolean\tfuncRetValue = MP_Foo( param_1, param_2 );");
    EXPECT_EQ(tuple[6], "\tPyObject*\tpyResult = PyTuple_New( 2 );");
    EXPECT_NE(std::find(tuple.begin(), tuple.end(), "\tPyTuple_SetItem( pyResult, 1, param_2_py_out );"), tuple.end());
    // A name that would end the literal stays inside it.
    EXPECT_EQ(Body(Entry("Foo", kProcedure, {{"a\"b\\", 29}}))[1],
              "\tshort\t\tparam_1\t\t= dv_py_AsShort( args, argIndex++, \"a\\\"b\\\\\" );");
}

TEST_F(CPyExporterTest, PointsTranslateByTheirFlags) {
    const std::vector<std::string> td = Body(Entry("Foo", kProcedure, {{"p", 42}}));
    EXPECT_EQ(td[3], "\tdv_py_Point_TranslateToKV( param_1, false, false );");
    const std::vector<std::string> ePoint = Body(Entry("Foo", kProcedure, {{"p", 21}}));
    EXPECT_EQ(ePoint[3], "\tdv_py_Point_TranslateToKV( param_1, true, true );");
    const std::vector<std::string> vec = Body(Entry("Foo", kProcedure, {{"v", 44}}));
    EXPECT_EQ(vec[3], "");
}

TEST_F(CPyExporterTest, HelpStubNamesAndTexts) {
    CItemData entry = Entry("Foo", kFunction, {{"class", 29}, {"my value", 29}, {"H", 29}, {"h", 29}, {"x~y", 29}},
                            "INTEGER");
    const std::vector<std::string> stub =
        Stub(entry, {FromUTF8("a~b"), TXString(std::string(1, static_cast<char>(150)).c_str()), "   "});
    EXPECT_EQ(stub[0], "def Foo(");
    EXPECT_EQ(stub[1].substr(0, 10), "\t\tclas    ");
    EXPECT_EQ(stub[2].substr(0, 11), "\t\tmyvalue ,");
    EXPECT_EQ(stub[3].substr(0, 4), "\t\tH ");
    EXPECT_EQ(stub[4].substr(0, 5), "\t\th1 ");
    EXPECT_EQ(stub[5].substr(0, 6), "\t\tx_y ");
    EXPECT_EQ(std::count(stub.begin(), stub.end(), "\t\ta b"), 1);
    EXPECT_NE(std::find(stub.begin(), stub.end(), "\treturn 'INTEGER' # "), stub.end());
}

TEST_F(CPyExporterTest, ReturnLiteralsAreNeverCut) {
    // "STRING" is narrower than its literal 'string': the literal keeps every character.
    const std::vector<std::string> stub = Stub(Entry("Foo", kFunction, {{"n", 30}}, "STRING"));
    EXPECT_NE(std::find(stub.begin(), stub.end(), "\treturn ( 'string', # "), stub.end());
    EXPECT_NE(std::find(stub.begin(), stub.end(), "\t         0        )"), stub.end());
}

TEST_F(CPyExporterTest, PlainDeclarationsAndSignaturesHoldTheJoinedTextsBytes) {
    // The bytes made without the texts are those of the joined texts, and a join leaves the
    // entry's texts as the texts' own join leaves them; texts whose UTF-16 could change the bytes
    // are joined as texts.
    TXString staleWindows(u"REALX", kEncodingWindows);
    staleWindows.Truncate(4);  // "REAL" in a stated encoding, its UTF-16 form out of date
    const TXString unrepresentable(u"\u56F3", kEncodingWindows);
    struct SCase {
        const char* label;
        CItemData entry;
        bool plainDeclaration, plainSignature;
    };
    auto with = [](CItemData entry, std::vector<std::pair<TXString, int32_t>> params, const TXString& returnType) {
        for (const auto& [name, code] : params) entry.AddParam({name, code, {}});
        entry.SetReturnType(returnType);
        return entry;
    };
    const CItemData function = Entry("Foo", kFunction, {});
    std::vector<SCase> cases = {
        {"ASCII", Entry("Foo", kFunction, {{"n", 29}, {"s", 18}, {"p", 23}}, "DYNARRAY[] of CHAR"), true, true},
        {"results", Entry("Foo", kFunction, {{"a", 30}, {"b", 19}, {"c", 4}}, "REAL"), true, true},
        {"procedure", Entry("Foo", kProcedure, {{"v", 0}, {"q", 45}}), true, true},
        {"wide ASCII", with(function, {{TXString(u"x", kEncodingMac), 29}}, TXString(u"REAL", kEncodingUTF8)), true,
         true},
        {"wide replaced", with(function, {{TXString(u"x", kEncodingUTF8), 18}}, TXString(u"DYNARRAY[] of CHAR", kEncodingUTF8)),
         true, true},
        {"stated after wide", with(function, {{TXString(u"x", kEncodingUTF8), 29}}, staleWindows), true, true},
        {"unrepresentable", with(function, {{TXString(u"a", kEncodingUTF8), 29}, {unrepresentable, 29}}, "REAL"), false,
         true},
        {"past ASCII", with(function, {{TXString("caf\xE9"), 12}}, "REAL"), false, false},
        {"hostile", with(function, {{"a\"b\\", 29}, {"c\r\nd??", 21}, {TXString("ab\0cd", 5), 30}}, "DYNARRAY[]"),
         true, true},
    };
    ASSERT_LT(static_cast<unsigned char>(unrepresentable.GetCharPtr()[0]), 0x80);
    for (SCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The texts' own join on one copy, the plain join on another.
        CItemData copy = c.entry;
        CPyExporter text(c.entry);
        const TXString& signature = text.GetPythonSignature();
        const TXString& declaration = text.GetScriptDeclaration();
        CPyExporter plain(copy);
        bool wide = false;
        int32_t encoding = 0;
        const std::string* plainSignature = plain.GetPlainPythonSignature(wide, encoding);
        const std::string* plainDeclaration = plain.GetPlainScriptDeclaration();
        EXPECT_EQ(plainSignature != nullptr, c.plainSignature);
        EXPECT_EQ(plainDeclaration != nullptr, c.plainDeclaration);
        EXPECT_EQ(plain.GetPythonSignatureBytes(), std::string(signature.GetCharPtr(), signature.GetLength()));
        EXPECT_EQ(plain.GetScriptDeclarationBytes(), std::string(declaration.GetCharPtr(), declaration.GetLength()));
        if (plainSignature) {
            EXPECT_EQ(wide, signature.PeekWideString() != nullptr);
            if (wide) {
                EXPECT_EQ(encoding, signature.GetEncoding());
            }
        }
        EXPECT_TRUE(IsSameText(copy.GetReturnType(), c.entry.GetReturnType()));
        EXPECT_EQ(copy.GetReturnType().PeekWideString() != nullptr, c.entry.GetReturnType().PeekWideString() != nullptr);
    }
}

TEST_F(CPyExporterTest, StubColumnNamesAreTheTextsReplacements) {
    // The column's name drops blanks and writes "class" as "clas", as the text's own replacements
    // do: from the left, never in what a replacement wrote, never inside a double-byte character.
    auto identifierOf = [](const std::string& name) {
        TXString shown(name.c_str());
        shown.Replace(" ", "");
        shown.Replace("class", "clas");
        std::string cleaned = HelpTextOf(std::string(shown.GetCharPtr(), shown.GetLength()).substr(0, std::max<size_t>(name.size(), 1)));
        while (!cleaned.empty() && (cleaned.back() == ' ' || cleaned.back() == '\t')) cleaned.pop_back();
        std::string identifier;
        AppendPythonIdentifier(cleaned.data(), cleaned.size(), identifier);
        return identifier;
    };
    const std::vector<std::string> names = {"cl ass", "classclass", "classs", "  class  ", "CLASS", "c\tlass",
                                            "x class y", "\x95" "class", "\x95\x63lass", "\xE9 cl ass",
                                            "a~", "x\xB0", "b\t~", "~class~", "\x93" "class\x94"};
    for (const uint32_t codePage : {1252u, 932u}) {
        ASSERT_TRUE(Win::SetAnsiCodePage(codePage));
        for (const std::string& name : names) {
            CItemData entry = Entry("Foo", kProcedure, {});
            entry.AddParam({TXString(name.c_str()), 29, {}});
            const std::string line = Stub(entry)[1];
            EXPECT_EQ(line.substr(2, line.find(' ', 2) - 2), identifierOf(name)) << name << " in " << codePage;
        }
    }
    ASSERT_TRUE(Win::SetAnsiCodePage(1252));
}

TEST_F(CPyExporterTest, HelpTextCleansEveryByteAtEveryPlace) {
    // Runs of bytes the cleaning keeps pass eight at a time: every byte, at every place of such a
    // run and at its ends, is still cleaned; the column cuts and pads the cleaned bytes.
    for (int b = 0; b < 256; ++b) {
        for (size_t at = 0; at < 18; ++at) {
            const std::string text = std::string(at, 'a') + static_cast<char>(b) + std::string(17 - at, '}');
            std::string cleaned = "head";
            CPyExporter::AppendHelpText(text.data(), text.size(), cleaned);
            EXPECT_EQ(cleaned, "head" + HelpTextOf(text)) << b << " at " << at;
            for (const size_t width : {at, at + 1, text.size() + 3}) {
                std::string column;
                CPyExporter::AppendHelpColumn(text.data(), text.size(), width, column);
                const std::string kept = HelpTextOf(text.substr(0, width));
                EXPECT_EQ(column, kept + std::string(width - kept.size(), ' ')) << b << " at " << at;
            }
        }
    }
}

TEST_F(CPyExporterTest, StubDocstringLinesAreCleanedThenQuoted) {
    // Each docstring line is its text cleaned for the help and then quoted for the docstring, also
    // where the line skips the quoting because nothing in it needs any.
    std::vector<std::string> texts = {"plain text", "a\\b", "it's", "x'''y", "''''", "end\\",
                                      "'", "tab\there", "cr\rlf", "\x93quoted\x94", "\x92'\x92''",
                                      "caf\xC3\xA9 \xE2\x80\x99'''", "~\xB0\x01\x7F\x7E", "\\'''\\",
                                      "''", "\\", "'''''''", "a''\\'b", "\x82\\\x82'''", "\x7E'\x7E''",
                                      std::string(300, 'x') + "'''" + std::string(300, '\\'),
                                      std::string(500, '\xE9') + "\\"};
    // Each byte that cleaning or quoting changes, at every place of a run of eight.
    for (const char c : {'\t', '\x01', '\x1F', '}', '~', '\x7F', '\x80', '\x93', '\xB0', '\xFF', '\\', '\'', '"'})
        for (size_t at = 0; at < 10; ++at) texts.push_back("x" + std::string(at, 'a') + c + std::string(20 - at, 'b') + "y");
    for (const std::string& text : texts) {
        CItemData entry = Entry("Foo", kProcedure, {});
        entry.SetCategory(TXString(text.c_str()));
        const std::vector<std::string> stub = Stub(entry, {TXString(("  " + text + "\t").c_str())});
        const auto category = std::find_if(stub.begin(), stub.end(),
                                           [](const std::string& line) { return line.rfind("\t\tCategory: ", 0) == 0; });
        ASSERT_NE(category, stub.end()) << text;
        ASSERT_NE(category + 1, stub.end()) << text;
        std::string cleaned = HelpTextOf(text), expected = "\t\tCategory: ";
        AppendQuotedDocstringLine(cleaned.data(), cleaned.size(), expected);
        EXPECT_EQ(*category, expected) << text;
        // A description line loses its blanks at both ends, every byte past ASCII a blank first.
        std::string blanked = text;
        for (char& c : blanked)
            if (static_cast<unsigned char>(c) >= 128) c = ' ';
        const size_t first = blanked.find_first_not_of(" \t");
        blanked = blanked.substr(first, blanked.find_last_not_of(" \t") + 1 - first);
        cleaned = HelpTextOf(blanked);
        expected = "\t\t";
        AppendQuotedDocstringLine(cleaned.data(), cleaned.size(), expected);
        EXPECT_EQ(*(category + 1), expected) << text;
    }
}

TEST_F(CPyExporterTest, StubDescriptionBytesSplitAtLineFeedsThenCleanAndQuote) {
    // The description's bytes make a docstring line of each text between line feeds: up to its
    // first zero byte, without blanks, tabs and bytes past ASCII at its ends, cleaned for the help
    // with bytes past ASCII as blanks, then quoted; a line left empty is no line.
    auto lineOf = [](std::string text) {
        text.resize(strnlen(text.data(), text.size()));
        auto blank = [](char c) { return c == ' ' || c == '\t' || static_cast<unsigned char>(c) >= 128; };
        while (!text.empty() && blank(text.back())) text.pop_back();
        size_t start = 0;
        while (start < text.size() && blank(text[start])) ++start;
        std::string blanked = text.substr(start);
        for (char& c : blanked)
            if (static_cast<unsigned char>(c) >= 128) c = ' ';
        const std::string cleaned = HelpTextOf(blanked);
        std::string line = "\t\t";
        AppendQuotedDocstringLine(cleaned.data(), cleaned.size(), line);
        return cleaned.empty() ? std::string() : line;
    };
    const std::vector<std::string> descriptions = {
        "", "\n", "\n\n", "one", "one\n", "\none", "a\nb\n\nc", "a\r\nb\r\n", "x\0y\nz'''"s, "\0\n\\"s,
        "  '''  \n\t\\\t", "\xE9'''\xE9\n\x93\\\x94", "a\rb\rc", std::string(4000, '\'') + "\n" + std::string(4000, 'y'),
        "\x82\n\x82'''\x82", "~~\n~\xB0'\xB0''"};
    for (const std::string& description : descriptions) {
        std::vector<std::string> expected;
        for (size_t start = 0; start <= description.size();) {
            size_t stop = description.find('\n', start);
            if (stop == std::string::npos) stop = description.size();
            if (std::string line = lineOf(description.substr(start, stop - start)); !line.empty()) expected.push_back(line);
            start = stop + 1;
        }
        const std::vector<std::string> stub = StubBytes(Entry("Foo", kProcedure, {}), description);
        const auto first = std::find_if(stub.begin(), stub.end(),
                                        [](const std::string& line) { return line.rfind("\t\tCategory: ", 0) == 0; });
        ASSERT_NE(first, stub.end());
        const auto end = std::find(first, stub.end(), "\t'''");
        EXPECT_EQ(std::vector<std::string>(first + 1, end), expected) << description;
    }
}

TEST_F(CPyExporterTest, StubFirstLinesAreTheTextsSearches) {
    // A parameter's column and the result's comment take the text's first line as the text's own
    // search finds the breaks (never a byte inside a double-byte character), up to a zero byte.
    auto firstLine = [](const TXString& text, bool toAnyBreak) {
        std::string bytes(text.GetCharPtr(), strnlen(text.GetCharPtr(), text.GetLength()));
        const int64_t lineFeed = text.FindChar('\n'), carriageReturn = text.FindChar('\r');
        int64_t end = lineFeed >= 0 ? lineFeed : carriageReturn;
        if (toAnyBreak && carriageReturn >= 0 && carriageReturn < end) end = carriageReturn;
        if (end >= 0 && static_cast<size_t>(end) < bytes.size()) bytes.resize(static_cast<size_t>(end));
        return HelpTextOf(bytes);
    };
    std::vector<std::string> texts = {"", "plain", "a\nb", "a\rb", "a\r\nb", "a\rb\nc", "\n", "\r", "x\0y\nz"s,
                                      "x\ry\0z\nw"s, "x\ry\0z"s, "\0\r"s, "caf\xE9\nx", "caf\xE9\rx\ny",
                                      "\x82\nab\nc", "\x82\rab\rc\nd", "ab\x82", "\x82\n", "\xE2\x80\x99\r\n",
                                      std::string(300, 'z') + "\r" + std::string(300, 'w') + "\n"};
    // Each byte that stops the look for a break, at every place of a run of eight.
    for (const char c : {'\n', '\r', '\0', '\x82', '\xE9'})
        for (size_t at = 0; at < 10; ++at) {
            texts.push_back(std::string(at, 'a') + c + std::string(20 - at, 'b') + (c == '\n' ? "\r" : "\n") + "c");
            texts.push_back(std::string(at, 'a') + c + "\n" + std::string(10, 'b') + "\r\nc");
        }
    for (const uint32_t codePage : {1252u, 932u}) {
        ASSERT_TRUE(Win::SetAnsiCodePage(codePage));
        for (const std::string& text : texts) {
            const TXString desc(text.data(), text.size());
            CItemData entry = Entry("Foo", kFunction, {}, "INTEGER");
            entry.AddParam({"p", 29, desc});
            entry.SetResult(desc);
            const std::vector<std::string> stub = StubBytes(entry, "");
            const std::string column = firstLine(desc, false);
            EXPECT_EQ(stub[1], "\t\tp  # INTEGER - " + column + std::string(column.empty() ? 1 : 0, ' '))
                << text << " in " << codePage;
            EXPECT_NE(std::find(stub.begin(), stub.end(), "\treturn 'INTEGER' # " + firstLine(desc, true)), stub.end())
                << text << " in " << codePage;
        }
    }
    ASSERT_TRUE(Win::SetAnsiCodePage(1252));
}

}  // namespace
