// The exporters' shared line builder, quoting layer and name form.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostFixture.h"
#include "SimHost.h"
#include "TestFiles.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/ITextFile.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"
#include "tools/dialog_builder/library/walks/CScriptLineWriter.h"
#include "tools/dialog_builder/library/walks/ScriptLiterals.h"

using namespace RavidiDorodur::Library::DVExporter;

namespace {

// Copies exactly GetLength bytes from GetCharPtr, so an embedded zero byte stays in the result
// instead of ending it.
std::string S(const TXString& t) { return std::string(t.GetCharPtr(), t.GetLength()); }

// Each test gets its own temporary folder with out.txt opened as a text file; the tests compare
// the bytes on disk after Close.
class ScriptLinesTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        fFolder = MakeTemporaryFolder("scriptlines");
        fPath = fFolder + "/out.txt";
        // The file identifier gets its path before the text file opens it, because Open takes that
        // identifier.
        fFile.Query(Korvane::IID_FileIdentifier);
        ASSERT_EQ(fFile->SetFromFullPath(TXString(fPath.c_str())), 0);
        fText.Query(Korvane::IID_TextFile);
        ASSERT_TRUE(fText);
        ASSERT_EQ(fText->Open(fFile.Get()), 0);
    }
    void TearDown() override {
        // The text file is released before the identifier it was opened with; only then is the
        // folder removed.
        fText.Release();
        fFile.Release();
        std::filesystem::remove_all(fFolder);
        HostFixture::TearDown();
    }
    std::string fFolder, fPath;
    KCOMPtr<Korvane::IFileIdentifier> fFile;
    KCOMPtr<Korvane::ITextFile> fText;
};

TEST_F(ScriptLinesTest, LinesLongerThanTheFormatBufferComeOutWholeAndOnce) {
    // 20000 characters, far longer than one formatted line fits in the writer's buffer, so the
    // whole line must still come out once, not cut or repeated.
    const std::string help(20000, 'h');
    {
        // The writer lives in its own scope so it is destroyed before Close; each line ends in CR
        // LF.
        CScriptLineWriter writer(fText.Get());
        writer.Line("    IF ndx = %d THEN GetPlugInString := '%s'", 2004, help.c_str());
        writer.Line("next %s", "line");
        EXPECT_FALSE(writer.Failed());
    }
    ASSERT_EQ(fText->Close(), 0);
    EXPECT_EQ(ReadFileBytes(fPath),
              "    IF ndx = 2004 THEN GetPlugInString := '" + help + "'\r\nnext line\r\n");
}

TEST_F(ScriptLinesTest, AFailedAllocationStopsEveryLaterLineAndIsKept) {
    KVMM::Partition* partition = Host().MainPartition();
    CScriptLineWriter writer(fText.Get());
    writer.Line("before");
    // Allocations fail only around the 300-character line; Failed stays true after they work
    // again, and the later Line and Text calls add nothing.
    partition->FailAllAllocations(true);
    writer.Line("%s", std::string(300, 'x').c_str());
    partition->FailAllAllocations(false);
    EXPECT_TRUE(writer.Failed());
    writer.Line("after");
    writer.Text("after too");
    EXPECT_TRUE(writer.Failed());
    fText.Release();  // released unclosed: the target was never written
    EXPECT_FALSE(std::filesystem::exists(fPath));
}

TEST_F(ScriptLinesTest, Utf8LinesCarryTheCharactersOfTheTextsCodePage) {
    {
        CScriptLineWriter writer(fText.Get(), ELineEncoding::kUTF8);
        // The two single bytes above ASCII come out as two- and three-byte UTF-8 sequences, and
        // the writer adds CR LF.
        TXString text("    x = 'Z\xFCrich \x80'");  // Windows 1252
        writer.Text(text);
    }
    ASSERT_EQ(fText->Close(), 0);
    EXPECT_EQ(ReadFileBytes(fPath), "    x = 'Z\xC3\xBCrich \xE2\x82\xAC'\r\n");
}

struct QuoteCase {
    ELiteralForm form;
    std::string text;
    std::string body;
};

class QuoteLiteralTest : public HostFixture, public ::testing::WithParamInterface<QuoteCase> {};

// out starts non-empty, so a QuoteLiteral that appended to it or left it alone would fail the
// comparison.
TEST_P(QuoteLiteralTest, EachTargetGetsItsOwnLiteralBody) {
    TXString out("unchanged");
    ASSERT_TRUE(QuoteLiteral(TXString(GetParam().text.c_str()), GetParam().form, out));
    EXPECT_EQ(S(out), GetParam().body);
}

// Dravel only doubles the single quote and keeps backslashes and control characters raw; Python
// escapes them, with \x01 in hex; kCpp writes octal, \001 and \177; an empty text gives an empty
// body.
INSTANTIATE_TEST_SUITE_P(
    Forms, QuoteLiteralTest,
    ::testing::Values(
        QuoteCase{ELiteralForm::kDravel, "It's", "It''s"},
        QuoteCase{ELiteralForm::kDravel, "a\\b \"q\"\r\nc\t", "a\\b \"q\"\r\nc\t"},
        QuoteCase{ELiteralForm::kPython, "It's", "It\\'s"},
        QuoteCase{ELiteralForm::kPython, "C:\\dir\\n \"q\"\r\n\tx\x01", "C:\\\\dir\\\\n \"q\"\\r\\n\\tx\\x01"},
        QuoteCase{ELiteralForm::kStrings, "say \"hi\" It's C:\\x\r\n\t", "say \\\"hi\\\" It's C:\\\\x\\r\\n\\t"},
        QuoteCase{ELiteralForm::kRez, "\"a\"\\", "\\\"a\\\"\\\\"},
        QuoteCase{ELiteralForm::kCpp, "\"a\"\\ It's\x01\x7f", "\\\"a\\\"\\\\ It's\\001\\177"},
        QuoteCase{ELiteralForm::kPython, "", ""}));

// The bidirectional controls, which a compiler refuses raw: escaped in a C++ literal, left out of
// a comment; the characters around them stay as they are.
TEST_F(ScriptLinesTest, BidirectionalControlsNeverReachCppRaw) {
    // Four bidirectional controls around a quote and the two-byte character ü.
    const TXString text(u"a\u202E\"b\u2066\u00FC\u2069\u200F", kEncodingUTF8);
    TXString literal, comment;
    ASSERT_TRUE(QuoteLiteral(text, ELiteralForm::kCpp, literal));
    EXPECT_EQ(S(literal), "a\\u202E\\\"b\\u2066\xC3\xBC\\u2069\\u200F");
    ASSERT_TRUE(QuoteLiteral(text, ELiteralForm::kCppComment, comment));
    // The comment form drops the controls and keeps the double quote unescaped.
    EXPECT_EQ(S(comment), "a\"b\xC3\xBC");
}

// The name keeps letters, digits and underscores and drops everything from "(" on, so "My Name(2)"
// gives "kMyName" and "(x)" gives nothing, then "_". An empty or digit-led result such as "2x"
// gets a leading underscore.
TEST(ScriptNamesTest, ControlNamesAreIdentifiersBehindThePrefix) {
    const struct {
        const char* prefix;
        const char* constName;
        const char* name;
    } cases[] = {
        {"k", "OkBtn", "kOkBtn"},
        {"k", "My Name(2)", "kMyName"},
        {"k", "a-b.c", "kabc"},
        {"", "1st", "_1st"},
        {"", "", "_"},
        {"", "_x", "_x"},
        {"", "(x)", "_"},
        {"2", "x", "_2x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(S(MakeControlName(c.prefix, c.constName)), c.name) << c.prefix << "|" << c.constName;
    }
    EXPECT_EQ(S(MakeIdentifier("9 lives")), "_9lives");
    // DisplayedText takes the text in parentheses after a $-name; a bare "$" or plain text stays
    // as it is.
    EXPECT_EQ(S(DisplayedText("$okButton(OK)")), "OK");
    EXPECT_EQ(S(DisplayedText("$")), "$");
    EXPECT_EQ(S(DisplayedText("plain")), "plain");
}

}  // namespace
