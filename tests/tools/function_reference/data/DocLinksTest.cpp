// Documentation link mark-up of the export hub.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CpuTime.h"
#include "ReferenceTestSupport.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/TextQuoting.h"

namespace {

using namespace DVFR::Data;
using namespace ReferenceTesting;

class DocLinksTest : public ReferenceFixture {
protected:
    void SetUp() override {
        ReferenceFixture::SetUp();
        fHubHolder = std::make_unique<CDVExport>(SPerforceConnection("p", "u", "c"));
        fProviderHolder = std::make_unique<CItemsProvider>();
        CopyFixture("Graphics/figure.gif");
        CopyFixture("Graphics/figure.png");
        // A GIF outside the graphics folder, reachable by a relative name.
        CopyFixture("Graphics/figure.gif", "secret.gif");
        fHub().GetGraphicsFolder()->SetFromFullPath(FromUTF8(InFolder("Graphics")));
        fEntry.SetNameAndType("Foo", kFunction);
        fEntry.AddParam({"h", 26, ""});
        fEntry.AddParam({"x", 35, ""});
        fProvider().GetNotes()[FromUTF8("intro")] = SNote{"intro", "Intro text[[BR]]line two with [[name]]", ""};
        fProvider().GetNotes()[FromUTF8("self")] = SNote{"self", "see [[note:self]] again", ""};
    }
    std::string Convert(const std::string& text, bool figures = true, bool notes = true) {
        return UTF8(fHub().ConvertDocLinks(fProvider(), fEntry, FromUTF8(text), figures, notes));
    }
    // A text held as bytes alone, as UTF-16 from UTF-8, and as bytes with a UTF-16 form made of them.
    static TXString BytesOnly(const char* ascii) { return TXString(ascii); }
    static TXString WithUTF16(const char* utf8) { return FromUTF8(utf8); }
    static TXString MadeUTF16(const char* bytes) {
        TXString text(bytes);
        text.GetWideString();
        return text;
    }
    static std::string Image(const std::string& file, const std::string& size) {
        return "<DIV ALIGN = \"CENTER\"><IMG SRC = \"../Graphics/" + file + "\" border = \"0\" " + size + "></DIV>";
    }
    void TearDown() override {
        fProviderHolder.reset();
        fHubHolder.reset();
        fEntryHolder.reset();
        ReferenceFixture::TearDown();
    }
    // Made once the host is connected.
    std::unique_ptr<CDVExport> fHubHolder;
    std::unique_ptr<CItemsProvider> fProviderHolder;
    CDVExport& fHub() { return *fHubHolder; }
    CItemsProvider& fProvider() { return *fProviderHolder; }
    std::unique_ptr<CItemData> fEntryHolder = std::make_unique<CItemData>(nullptr);
    CItemData& fEntry = *fEntryHolder;
};

TEST_F(DocLinksTest, NamesParametersAndBreaks) {
    EXPECT_EQ(Convert("See [[NAME]] with [[p:2]]"), "See Foo with x");
    EXPECT_EQ(Convert("[[p:3]] stays"), "[[p:3]] stays");
    EXPECT_EQ(Convert("x[[BR]]y"), "x<BR>\r\ny");
    EXPECT_EQ(Convert("  text ends[[br]] "), "text ends<BR>\r\n");  // blanks and tabs are trimmed
    EXPECT_TRUE(fHub().GetMessages().empty());
}

TEST_F(DocLinksTest, Figures) {
    EXPECT_EQ(Convert("a[[fig:figure.gif]]b", false), "ab");
    EXPECT_EQ(Convert("[[fig:figure.gif]] and [[FIG:Figure.GIF]]"),
              Image("figure.gif", "width = \"120\" height = \"40\"") + " and " +
                  Image("figure.gif", "width = \"120\" height = \"40\""));
    EXPECT_TRUE(fHub().GetMessages().empty());
    // A PNG is found but its header holds no GIF size: no size text.
    EXPECT_EQ(Convert("[[fig:figure.png]]"), Image("figure.png", ""));
    EXPECT_TRUE(fHub().GetMessages().empty());
    EXPECT_EQ(Convert("[[fig:missing.gif]]"), Image("missing.gif", ""));
    EXPECT_EQ(Convert("[[fig:]] [[fig:figure.gif]]"), "[[fig:]] [[fig:figure.gif]]");
    EXPECT_EQ(UTF8(fHub().GetMessages()),
              (std::vector<std::string>{"WARNING (Foo) -- Illegal Doc Link [[fig:]] - could not find file \"missing.gif\"",
                                        "WARNING (Foo) -- Illegal Doc Link [[fig:]] - Bad image name specified."}));
}

TEST_F(DocLinksTest, FigureNamesThatLeaveTheFolderAreNotRead) {
    ASSERT_TRUE(std::filesystem::exists(InFolder("Graphics/../secret.gif")));
    for (const char* name : {"../secret.gif", "..\\secret.gif", "sub/../../secret.gif", "/etc/passwd", "a..b.gif"}) {
        fHub().ClearMessages();
        EXPECT_EQ(Convert(std::string("[[fig:") + name + "]]"), Image(name, "")) << name;
        EXPECT_EQ(fHub().GetMessages().size(), 1u) << name;
    }
}

TEST_F(DocLinksTest, Notes) {
    EXPECT_EQ(Convert("A [[note:intro]]."), "A Intro text\r\nline two with [[name]].");
    EXPECT_EQ(Convert("A [[note:intro]] B", true, false), "A  B");
    EXPECT_TRUE(fHub().GetMessages().empty());
    EXPECT_EQ(Convert("x[[note:nothing]]y"), "xy");
    EXPECT_EQ(Convert("[[note:]] [[note:intro]]"), "[[note:]] [[note:intro]]");
    EXPECT_EQ(UTF8(fHub().GetMessages()),
              (std::vector<std::string>{"WARNING (Foo) -- Illegal Doc Link [[name:]] - could not find note \"nothing\"",
                                        "WARNING (Foo) -- Illegal Doc Link [[note:]] - Bad image name specified."}));
    // With a locale selected only its notes count.
    ASSERT_TRUE(fProvider().SetLocale(59));
    fHub().ClearMessages();
    EXPECT_EQ(Convert("[[note:intro]]"), "");
    EXPECT_EQ(fHub().GetMessages().size(), 1u);
    fProvider().GetLocalesManager().GetNotes(59)[FromUTF8("intro")] = SNote{"intro", FromUTF8("Einführung"), ""};
    EXPECT_EQ(Convert("[[note:intro]]"), "Einführung");
}

TEST_F(DocLinksTest, OnlyATextWithALineBreakIsTrimmed) {
    // The last step trims the text only where it replaced a line break link.
    const struct {
        const char* text;
        const char* converted;
    } kCases[] = {
        {" [[name]] keeps its blanks\t", " Foo keeps its blanks\t"},
        {" no link at all ", " no link at all "},
        {"\t[[BR]]loses the blank at its end ", "<BR>\r\nloses the blank at its end"},
        {" [[p:1]] [[br]] ", "h <BR>\r\n"},
    };
    for (const auto& c : kCases) {
        for (const auto make : {&BytesOnly, &WithUTF16}) {
            EXPECT_EQ(UTF8(fHub().ConvertDocLinks(fProvider(), fEntry, make(c.text), true, true)), c.converted) << c.text;
            std::string appended;
            fHub().AppendDocLinks(fProvider(), fEntry, make(c.text), true, true, appended);
            EXPECT_EQ(appended, c.converted) << c.text;
        }
    }
}

TEST_F(DocLinksTest, LinksThatInsertsMakeAreFoundByTheLaterSteps) {
    // A parameter name that is a line break link, and an empty one that joins the brackets
    // around it into one: the line break step finds both.
    fEntry.AddParam({"[[br]]", 1, ""});
    fEntry.AddParam({"", 1, ""});
    const struct {
        const char* text;
        const char* converted;
    } kCases[] = {
        {"x [[p:3]] y", "x <BR>\r\n y"},
        {"a[[[[p:4]]BR]]b", "a<BR>\r\nb"},
        {"[[[name]]BR]] [[p:1]]", "[FooBR]] h"},
    };
    for (const auto& c : kCases) {
        for (const auto make : {&BytesOnly, &WithUTF16}) {
            EXPECT_EQ(UTF8(fHub().ConvertDocLinks(fProvider(), fEntry, make(c.text), true, true)), c.converted) << c.text;
            std::string appended;
            fHub().AppendDocLinks(fProvider(), fEntry, make(c.text), true, true, appended);
            EXPECT_EQ(appended, c.converted) << c.text;
        }
    }
}

TEST_F(DocLinksTest, EveryLinkSearchEnds) {
    // Links closed by a single "]", a note quoting itself, and the same links again: each search
    // goes on after the link it handled.
    EXPECT_EQ(Convert("[[fig:figure.gif] tail"), "[[fig:figure.gif] tail");
    EXPECT_EQ(Convert("[[note:intro] and [[note:intro]]"),
              "[[note:intro] and Intro text\r\nline two with [[name]]");
    EXPECT_EQ(Convert("[[note:self]]|[[note:self]]"), "see [[note:self]] again|see [[note:self]] again");
    EXPECT_EQ(Convert("[[fig:[[fig:figure.gif]]"), Image("[[fig:figure.gif", ""));
    EXPECT_EQ(Convert("[[Note:intro]]"), "Intro text\r\nline two with [[name]]");
}

TEST_F(DocLinksTest, TextsOfEveryLinkKindGiveTheStepsTextAndMessages) {
    // Figures found and missing, notes found and missing, names, parameters and line breaks
    // mixed: the text the steps make, and their messages with the figures' before the notes'
    // whatever their order in the text.
    fProvider().GetNotes()[FromUTF8("tip")] = SNote{"tip", "Tip one[[BR]]two", ""};
    const std::string image = Image("figure.gif", "width = \"120\" height = \"40\"");
    EXPECT_EQ(Convert("[[note:gone]] [[fig:none.gif]] [[NAME]] [[fig:figure.gif]] [[p:2]] [[FIG:Figure.GIF]] "
                      "[[Note:tip]] [[br]] [[fig:none.gif]] "),
              Image("none.gif", "") + " Foo " + image + " x " + image + " Tip one\r\ntwo <BR>\r\n " +
                  Image("none.gif", ""));
    EXPECT_EQ(UTF8(fHub().GetMessages()),
              (std::vector<std::string>{"WARNING (Foo) -- Illegal Doc Link [[fig:]] - could not find file \"none.gif\"",
                                        "WARNING (Foo) -- Illegal Doc Link [[name:]] - could not find note \"gone\""}));
    fHub().ClearMessages();
    EXPECT_EQ(Convert("a [[fig:figure.gif]] [[note:gone]] [[p:1]]", false, false), "a   h");
    EXPECT_TRUE(fHub().GetMessages().empty());
}

// Every link of a long text is handled where the conversion passes it: a text of 100,000 figure
// and note links (2 MB) converts in about the time of a copy, not one copy of the text a link.
TEST_F(DocLinksTest, ManyLinksOfEveryKindConvertInOnePass) {
    fProvider().GetNotes()[FromUTF8("tip")] = SNote{"tip", "Tip", ""};
    std::string text;
    for (int i = 0; i < 50000; ++i) text += "[[fig:a.gif]] [[note:tip]] [[name]] [[BR]]";
    for (const bool resolve : {true, false}) {
        std::string expected;
        for (int i = 0; i < 50000; ++i) expected += (resolve ? Image("a.gif", "") + " Tip" : " ") + " Foo <BR>\r\n";
        if (!resolve) expected.erase(0, 2);  // the blanks a text with a line break loses at its start
        fHub().ClearMessages();
        const double start = ThreadCpuSeconds();
        const std::string converted = Convert(text, resolve, resolve);
        const double seconds = ThreadCpuSeconds() - start;
        EXPECT_EQ(converted, expected) << resolve;
        EXPECT_EQ(fHub().GetMessages().size(), resolve ? 1u : 0u) << "one message for the missing figure";
        // A pass over 2 MB takes milliseconds of CPU even under the sanitizers; a copy per link takes minutes.
        EXPECT_LT(seconds, 5.0) << resolve;
    }
}

TEST_F(DocLinksTest, TranslatedTextsKeepEveryCharacter) {
    const TXString text = FromUTF8("図形 [[name]] — Привет [[BR]] Zürich € [[p:1]]");
    const TXString converted = fHub().ConvertDocLinks(fProvider(), fEntry, text, true, true);
    EXPECT_EQ(std::u16string(converted.GetWideString()), u"図形 Foo — Привет <BR>\r\n Zürich € h");
}

// A text without a link comes back as the text its UTF-16 form makes in its encoding, not as a
// copy of it: bytes that do not survive the way through UTF-16 come back as that way makes them.
TEST_F(DocLinksTest, TextsWithoutLinksComeBackThroughTheirUTF16) {
    std::vector<TXString> texts;
    for (const char* text : {"", "plain", "one [ bracket", "[ [split]", "ends in [", "] [[", "[x[y", "\xE9 \x80 \x81 [",
                             "\xE5\x9B\xB3 Zürich [[p:9]] [[Nam]] [[fig"}) {
        for (const auto make : {&BytesOnly, &WithUTF16, &MadeUTF16}) texts.push_back(make(text));
    }
    // Bytes that are no UTF-8 in a text marked UTF-8, and a text that lost characters on its way
    // from UTF-16.
    TXString marked(u"x", kEncodingUTF8);
    marked.AssignChars("\xFF\xC3 [ \xE9", 6);
    texts.push_back(marked);
    texts.push_back(TXString(u"\u56F3 [\u5F62] \U00020BB7", kEncodingFromWide));
    texts.push_back(TXString(u"\u00E9\xD800 [\xDC00", kEncodingUTF8));
    fEntry.AddParam({"later", 1, ""});
    for (const TXString& text : texts) {
        const std::string label = std::string(text.GetCharPtr()) + (text.PeekWideString() ? " (UTF-16)" : " (narrow)");
        TXString expected;
        expected.AssignWide(TXString(text).GetWideString(), text.GetEncoding());
        const TXString converted = fHub().ConvertDocLinks(fProvider(), fEntry, text, true, true);
        EXPECT_TRUE(IsSameText(converted, expected)) << label;
        EXPECT_EQ(converted.GetEncoding(), text.GetEncoding()) << label;
    }
    EXPECT_TRUE(fHub().GetMessages().empty());
    // Links found after a name or parameter went in.
    EXPECT_EQ(Convert("[[p:1]] [[P:3]] [[name]][[p:2]]"), "h later Foox");
}

TEST_F(DocLinksTest, EscapedConversionIsTheConversionOfTheEscapedText) {
    // Texts held as bytes alone and texts held as UTF-16, with and without links.
    for (const char* text :
         {"a<b> & \"c\" [[p:1]] [[name]]", "no links <i>", "[[note:intro]] & [[BR]] ", "", "&amp;[[fig:figure.gif]]"}) {
        for (const auto make : {&BytesOnly, &WithUTF16}) {
            const TXString escaped = fHub().ConvertEscapedDocLinks(fProvider(), fEntry, make(text), true, true);
            const TXString expected =
                fHub().ConvertDocLinks(fProvider(), fEntry, CDVExport::EscapeHTML(make(text)), true, true);
            EXPECT_EQ(std::string(escaped.GetCharPtr()), std::string(expected.GetCharPtr())) << text;
        }
    }
    const TXString text = FromUTF8("図形 <[[name]]> & € \"[[p:2]]\"");
    const TXString converted = fHub().ConvertEscapedDocLinks(fProvider(), fEntry, text, true, true);
    EXPECT_EQ(std::u16string(converted.GetWideString()), u"図形 &lt;Foo&gt; &amp; € &quot;x&quot;");
}

TEST_F(DocLinksTest, AppendedConversionIsTheConvertedTextsBytes) {
    // The bytes an HTML line gets, and the UTF-16 a wiki page gets, in place of the converted
    // text, and the same messages.
    for (const char* text : {"a<b> & \"c\" [[p:1]] [[name]]", "no links <i>", "[[note:intro]] & [[BR]] ", "",
                             "&amp;[[fig:figure.gif]] [[fig:none.gif]] [[note:gone]]", "\xE9 & \x80 [[p:2]]",
                             "\xE5\x9B\xB3\xE5\xBD\xA2 <[[name]]> & \xE2\x82\xAC", "[[fig:]] [[note:self"}) {
        for (const auto make : {&BytesOnly, &WithUTF16, &MadeUTF16}) {
            for (const bool resolve : {false, true}) {
                fHub().ClearMessages();
                const TXString converted = fHub().ConvertEscapedDocLinks(fProvider(), fEntry, make(text), resolve, resolve);
                const std::vector<TXString> messages = fHub().GetMessages();
                fHub().ClearMessages();
                std::string appended = "kept:";
                fHub().AppendEscapedDocLinks(fProvider(), fEntry, make(text), resolve, resolve, appended);
                EXPECT_EQ(appended, "kept:" + std::string(converted.GetCharPtr(), converted.GetLength())) << text;
                EXPECT_EQ(UTF8(fHub().GetMessages()), UTF8(messages)) << text;
                // The UTF-16 form a wiki page takes in place of the converted text.
                fHub().ClearMessages();
                const std::u16string units = fHub().ConvertEscapedDocLinksUnits(fProvider(), fEntry, make(text), resolve, resolve);
                EXPECT_EQ(units, std::u16string(converted.GetWideString())) << text;
                EXPECT_EQ(UTF8(fHub().GetMessages()), UTF8(messages)) << text;
            }
        }
    }
}

TEST_F(DocLinksTest, AppendedLinksAreTheConvertedTextsBytes) {
    // The bytes a code line gets in place of the converted text, and the same messages, for texts
    // held as bytes alone, as UTF-16 and as both.
    std::vector<TXString> texts;
    for (const char* text : {"", "plain words", "quotes \" ' \\ back\\slash\r\nCR LF\ttab", "one [ bracket [x[y",
                             "ends in [", "[[", "a [[p:1]] [[name]][[p:2]] [[P:9]]", "[[BR]] [[br]]  ",
                             "[[fig:figure.gif]] [[fig:none.gif]] [[fig:]]", "[[note:intro]] [[note:gone]] [[note:self",
                             "\xE9 \x80 [[name]]", "\xE5\x9B\xB3\xE5\xBD\xA2 [[p:1]] \xE2\x82\xAC", "\x7F\x01 ctrl"}) {
        for (const auto make : {&BytesOnly, &WithUTF16, &MadeUTF16}) texts.push_back(make(text));
    }
    // UTF-16 the code page cannot hold, lone surrogates, bytes that are no UTF-8 in a text marked
    // UTF-8, and zeros inside the bytes, before links and before bytes no code page reads.
    texts.push_back(TXString(u"\u56F3 [[name]] \U00020BB7", kEncodingFromWide));
    texts.push_back(TXString(u"plain \u56F3", kEncodingFromWide));
    texts.push_back(TXString(u"\u00E9\xD800 [[p:1]] \xDC00", kEncodingUTF8));
    texts.push_back(TXString(u"\u00E9\xD800 \xDC00", kEncodingUTF8));
    for (const char* bytes : {"\xFF\xC3 [[name]] \xE9", "\xFF\xC3 no link \xE9"}) {
        TXString marked(u"x", kEncodingUTF8);
        marked.AssignChars(bytes, std::strlen(bytes));
        texts.push_back(marked);
    }
    for (const char* bytes : {"ab [[name]]", "ab cd", "ab \xFF\xC3"}) {
        TXString zero(u"x", kEncodingUTF8);
        zero.AssignChars(bytes, std::strlen(bytes));
        zero.SetAt(2, '\0');
        texts.push_back(zero);
        TXString made = zero;
        made.GetWideString();
        texts.push_back(made);
    }
    for (const TXString& text : texts) {
        const std::string label = std::string(text.GetCharPtr(), text.GetLength()) +
                                  (text.PeekWideString() ? " (UTF-16)" : " (narrow)");
        for (const bool resolve : {false, true}) {
            fHub().ClearMessages();
            const TXString converted = fHub().ConvertDocLinks(fProvider(), fEntry, text, resolve, resolve);
            const std::vector<TXString> messages = fHub().GetMessages();
            fHub().ClearMessages();
            std::string appended = "kept:";
            fHub().AppendDocLinks(fProvider(), fEntry, text, resolve, resolve, appended);
            EXPECT_EQ(appended, "kept:" + std::string(converted.GetCharPtr(), converted.GetLength())) << label;
            EXPECT_EQ(UTF8(fHub().GetMessages()), UTF8(messages)) << label;
        }
    }
}

}  // namespace
