/*
 * Tests the host's XML document and text file interfaces against fixed inputs: attribute order and
 * escaping, first-match child lookups, path queries, UTF-16 round trips under two ANSI code pages,
 * refusal of lone surrogates, name rules judged against the host's own parser, and quiet failure
 * on bad encodings. Every test runs under HostFixture: SetUp makes a temporary folder, FileAt
 * turns names in it into file identifiers, and TearDown deletes it. TearDown also sets the ANSI
 * code page back to 1252, because one test switches it to 932. Written files are compared byte for
 * byte through ReadFileBytes, and some are also checked with xmllint.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimXML.h"
#include "TestFiles.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/ITextFile.h"
#include "korvane/IXMLDocumentFile.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"
#include "win/TextCodec.h"

#include <libxml/globals.h>

namespace {

class SimXMLQueriesTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        fFolder = MakeTemporaryFolder("simxmlqueries");
        // A fatal failure here stops the test before its body runs, so no test ever writes into an
        // empty folder path.
        ASSERT_FALSE(fFolder.empty());
    }
    void TearDown() override {
        // The code page is global state, so it is reset before anything else in case a test
        // changed it and then failed partway through.
        Win::SetAnsiCodePage(1252);
        std::filesystem::remove_all(fFolder);
        HostFixture::TearDown();
    }
    KCOMPtr<Korvane::IFileIdentifier> FileAt(const std::string& name) {
        // The identifier only holds a path, so the file need not exist yet; tests use it both for
        // files they are about to write and for files they read.
        KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
        file->SetFromFullPath(TXString((fFolder + "/" + name).c_str()));
        return file;
    }
    std::string fFolder;
};

// The child of that name through one of the two lookups, released at once; "" when none.
std::string ChildValue(Korvane::IXMLNode* node, const char* name, bool second) {
    Korvane::IXMLNode* child = reinterpret_cast<Korvane::IXMLNode*>(1);
    const int32_t answer = second ? node->GetChildNode(name, &child) : node->FindChildNode(name, &child);
    if (answer != 0) return child == nullptr ? "<none>" : "<none, but a child>";
    TXString value;
    child->GetNodeValue(value);
    // A found child comes with a reference the caller owns, so it is released once its value has
    // been copied.
    child->Release();
    return value.GetCharPtr();
}

TEST_F(SimXMLQueriesTest, AttributesKeepTheirOrderAndLookupsFindTheFirstChildOfAName) {
    KCOMPtr<Korvane::IXMLDocumentFile> document(Korvane::IID_XMLDocumentFile);
    ASSERT_EQ(document->CreateNewDocument("DravelReference"), 0);
    EXPECT_EQ(document->SetDocumentSettings(1, 1), 0);
    // The simulated host records every settings call, and exactly one call with (1, 1) must
    // appear.
    EXPECT_EQ(KorvaneSim::GetXMLState().settingsCalls, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}}));
    Korvane::IXMLNode* root = nullptr;
    ASSERT_EQ(document->GetRootNode(&root), 0);
    ASSERT_EQ(root->SetNodeAttributeValue("locale", "de-de"), 0);
    // The value holds all four characters that need escaping. It must read back raw and be written
    // as &lt;&amp;&quot;&gt;.
    ASSERT_EQ(root->SetNodeAttributeValue("b", "<&\">"), 0);
    ASSERT_EQ(root->SetNodeAttributeValue("locale", "ja"), 0);  // keeps its place
    // A name containing a space is refused, and no attribute appears in the written file.
    EXPECT_NE(root->SetNodeAttributeValue("not a name", "x"), 0);
    // Two children share the name Item, so both lookups must return the first one, "one".
    for (const char* text : {"one", "two"}) {
        Korvane::IXMLNode* item = nullptr;
        ASSERT_EQ(root->AddChildNode("Item", &item), 0);
        item->SetNodeValue(text);
        item->Release();
    }
    TXString value;
    ASSERT_EQ(root->GetNodeAttributeValue("b", value), 0);
    EXPECT_STREQ(value.GetCharPtr(), "<&\">");
    EXPECT_NE(root->GetNodeAttributeValue("missing", value), 0);
    for (bool second : {false, true}) {
        EXPECT_EQ(ChildValue(root, "Item", second), "one");
        EXPECT_EQ(ChildValue(root, "item", second), "<none>");  // names are exact
    }
    root->Release();

    // The written bytes show that setting locale a second time kept its first position, ahead of
    // b, and that children are indented by two spaces.
    auto file = FileAt("reference.xml");
    ASSERT_EQ(document->WriteToFile(file.Get(), 0), 0);
    EXPECT_EQ(ReadFileBytes(fFolder + "/reference.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<DravelReference locale=\"ja\" b=\"&lt;&amp;&quot;&gt;\">\n"
              "  <Item>one</Item>\n  <Item>two</Item>\n</DravelReference>\n");
    EXPECT_EQ(RunTool({"xmllint", "--noout", fFolder + "/reference.xml"}), 0);
}

TEST_F(SimXMLQueriesTest, PathQueriesNameTheRootCountSameNamedChildrenAndReadAttributes) {
    // The file has no declaration and no line breaks, so every path answer comes from elements and
    // attributes alone.
    ASSERT_TRUE(WriteFileBytes(fFolder + "/settings.xml",
                               "<PropertyList varName=\"top\">"
                               "<PropertyList varName=\"Connection\"><String>skip</String>"
                               "<StringList varName=\"Port\"><String>perforce:1666</String></StringList>"
                               "<StringList varName=\"User\"><String>jo</String><String>second</String></StringList>"
                               "</PropertyList>"
                               "<Other/><PropertyList varName=\"Recent\"/>"
                               "</PropertyList>"));
    KCOMPtr<Korvane::IXMLDocumentFile> document(Korvane::IID_XMLDocumentFile);
    auto file = FileAt("settings.xml");
    ASSERT_EQ(document->ReadFromFile(file.Get()), 0);
    struct Case {
        const char* path;
        const char* expected;
    };
    // The first step must name the root, [n] is a zero-based count among children of that name
    // only, a missing index means [0], and a last step of $name reads an attribute. For example,
    // PropertyList[1] skips Other and lands on Recent. An index past the end, a non-number index,
    // a step after an attribute step and an empty path all answer "".
    const Case cases[] = {
        {"PropertyList/$varName", "top"},
        {"PropertyList/PropertyList[0]/$varName", "Connection"},
        {"PropertyList/PropertyList[1]/$varName", "Recent"},
        {"PropertyList/PropertyList[2]/$varName", ""},
        {"PropertyList/PropertyList[0]/StringList[1]/$varName", "User"},
        {"PropertyList/PropertyList[0]/StringList[0]/String", "perforce:1666"},
        {"PropertyList/PropertyList[0]/StringList[1]/String[1]", "second"},
        {"PropertyList/PropertyList/StringList/String", "perforce:1666"},
        {"PropertyList/PropertyList[0]/$missing", ""},
        {"Other/PropertyList[0]/$varName", ""},     // the first step names the root
        {"PropertyList/PropertyList[x]/$varName", ""},
        {"PropertyList/$varName/String", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // The value starts as "stale", so a query that finds nothing must still clear it rather
        // than leave it as it was.
        TXString value("stale");
        ASSERT_EQ(document->GetValueAtPath(c.path, value), 0) << c.path;
        EXPECT_STREQ(value.GetCharPtr(), c.expected) << c.path;
    }
}

// Text outside the ANSI code page keeps its exact UTF-16 through the host's XML and files, and a
// file written, read and written again is the same file.
TEST_F(SimXMLQueriesTest, TextKeepsItsExactUTF16UnderEitherCodePage) {
    const std::u16string texts[] = {
        u"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8",  // Japanese
        u"\uD55C\uAD6D\uC5B4",                                 // Korean
        u"\u0420\u0443\u0441\u0441\u043A\u0438\u0439",         // Russian
        u"Za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105",    // Polish
        u"emoji \U0001F600",
        u"Z\u00FCrich \u20AC",
        u"line one\r\nline two",
    };
    // Both passes run the same steps, so the UTF-16 must not depend on which ANSI code page is
    // active.
    for (uint32_t codePage : {1252u, 932u}) {
        SCOPED_TRACE(codePage);
        ASSERT_TRUE(Win::SetAnsiCodePage(codePage));
        KCOMPtr<Korvane::IXMLDocumentFile> document(Korvane::IID_XMLDocumentFile);
        ASSERT_EQ(document->CreateNewDocument("Texts"), 0);
        Korvane::IXMLNode* root = nullptr;
        ASSERT_EQ(document->GetRootNode(&root), 0);
        KCOMPtr<Korvane::ITextFile> items(Korvane::IID_TextFile);
        auto itemsFile = FileAt("items.txt");
        ASSERT_EQ(items->Open(itemsFile.Get()), 0);
        for (const std::u16string& text : texts) {
            Korvane::IXMLNode* child = nullptr;
            ASSERT_EQ(root->AddChildNode("Text", &child), 0);
            ASSERT_EQ(child->SetNodeValue(TXString(text.c_str())), 0);
            ASSERT_EQ(child->SetNodeAttributeValue("same", TXString(text.c_str())), 0);
            child->Release();
            // Each text is also written as one entry of a plain text file, so ITextFile is checked
            // with the same texts.
            ASSERT_EQ(items->WriteText(TXString(text.c_str()), 1), 0);
        }
        root->Release();
        // The text file is closed before it is opened again for reading below.
        ASSERT_EQ(items->Close(), 0);
        auto first = FileAt("first.xml");
        ASSERT_EQ(document->WriteToFile(first.Get(), 0), 0);

        KCOMPtr<Korvane::IXMLDocumentFile> again(Korvane::IID_XMLDocumentFile);
        ASSERT_EQ(again->ReadFromFile(first.Get()), 0);
        ASSERT_EQ(again->GetRootNode(&root), 0);
        ASSERT_EQ(items->OpenRead(itemsFile.Get(), 0), 0);
        Korvane::IXMLNode* child = nullptr;
        // Children are visited in the order they were added, which matches the order of the texts
        // array.
        ASSERT_EQ(root->GetFirstChildNode(&child), 0);
        for (const std::u16string& text : texts) {
            ASSERT_NE(child, nullptr);
            TXString value, attribute, item;
            ASSERT_EQ(child->GetNodeValue(value), 0);
            ASSERT_EQ(child->GetNodeAttributeValue("same", attribute), 0);
            ASSERT_EQ(items->ReadText(item), 0);
            EXPECT_EQ(std::u16string(value.GetWideString()), text);
            EXPECT_EQ(std::u16string(attribute.GetWideString()), text);
            EXPECT_EQ(std::u16string(item.GetWideString()), text);
            // What was read is written again as it came.
            ASSERT_EQ(child->SetNodeValue(value), 0);
            ASSERT_EQ(child->SetNodeAttributeValue("same", attribute), 0);
            Korvane::IXMLNode* next = nullptr;
            // The next sibling is fetched before the current child is released.
            child->GetNextSiblingNode(&next);
            child->Release();
            child = next;
        }
        // After the last text there must be no further child, so reading created no extra nodes.
        EXPECT_EQ(child, nullptr);
        root->Release();
        items->Close();
        auto second = FileAt("second.xml");
        ASSERT_EQ(again->WriteToFile(second.Get(), 0), 0);
        // The values were read back and set again, so identical bytes show that nothing was lost
        // or altered, not even the \r\n line.
        EXPECT_EQ(ReadFileBytes(fFolder + "/second.xml"), ReadFileBytes(fFolder + "/first.xml"));
    }
}

// A surrogate without its partner is no character: writing one as a value, an attribute or a
// name fails and changes nothing, rather than writing U+FFFD in its place.
TEST_F(SimXMLQueriesTest, LoneSurrogatesAreRefusedAndNothingIsWritten) {
    KCOMPtr<Korvane::IXMLDocumentFile> document(Korvane::IID_XMLDocumentFile);
    // A root name holding a lone surrogate is refused before any document exists.
    EXPECT_NE(document->CreateNewDocument(TXString(u"R\xD800")), 0);
    ASSERT_EQ(document->CreateNewDocument("Root"), 0);
    Korvane::IXMLNode* root = nullptr;
    ASSERT_EQ(document->GetRootNode(&root), 0);
    // These values are set before the loop, so the final bytes show that every refused call below
    // left them unchanged.
    ASSERT_EQ(root->SetNodeValue("kept"), 0);
    ASSERT_EQ(root->SetNodeAttributeValue("a", "kept"), 0);
    const std::u16string lone[] = {
        u"\xD800",           // a high surrogate alone
        u"\xDC00x",          // a low surrogate first
        u"x\xDBFF\xDBFF",    // two high ones
        u"\xD83D\xDE00\xDE00",  // a pair, then a low one alone
        u"a\xDFFFz",
    };
    for (const std::u16string& text : lone) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(text.begin(), text.end())));
        const TXString value(text.c_str());
        EXPECT_NE(root->SetNodeValue(value), 0);
        EXPECT_NE(root->SetNodeAttributeValue("a", value), 0);
        EXPECT_NE(root->SetNodeAttributeValue("b", value), 0);
        // Names are built by putting "n" in front, so the only thing wrong with each name is the
        // surrogate.
        EXPECT_NE(root->SetNodeAttributeValue(TXString((u"n" + text).c_str()), "v"), 0);
        Korvane::IXMLNode* child = nullptr;
        EXPECT_NE(root->AddChildNode(TXString((u"n" + text).c_str()), &child), 0);
        // When a child is refused, its out pointer stays null.
        EXPECT_EQ(child, nullptr);
    }
    // A whole pair is a character and is written.
    Korvane::IXMLNode* pair = nullptr;
    ASSERT_EQ(root->AddChildNode("Pair", &pair), 0);
    EXPECT_EQ(pair->SetNodeValue(TXString(u"\xD83D\xDE00")), 0);
    pair->Release();
    root->Release();
    auto file = FileAt("lone.xml");
    ASSERT_EQ(document->WriteToFile(file.Get(), 0), 0);
    // U+1F600 is written as its four UTF-8 bytes. Because the root holds text beside an element,
    // its content is written on one line with no indentation.
    EXPECT_EQ(ReadFileBytes(fFolder + "/lone.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<Root a=\"kept\">kept<Pair>\xF0\x9F\x98\x80</Pair></Root>\n");
}

// What the host's parser reads as an element or attribute name the host also writes, characters
// outside the BMP among them; what the parser refuses the host refuses to write.
TEST_F(SimXMLQueriesTest, NamesAreTakenAsTheParserTakesThem) {
    struct Case {
        std::u16string name;
        bool isName;
    };
    const Case cases[] = {
        {u"Item", true},
        {u"\U00010000", true},           // a name starting outside the BMP
        {u"x\U000EFFFF", true},          // the last character a name may hold
        {u"\U0001F600", true},
        {u"a\u00B7-1.b", true},
        {u"ns:Item", true},
        {u"\U000F0000", false},          // past the characters names may hold
        {u"1st", false},
        {u"\u00B7a", false},             // a name character that cannot start one
        {u"a\u037E", false},
        {u"a b", false},
    };
    for (const Case& c : cases) {
        // Three bytes per UTF-16 unit is always enough: a unit in the BMP takes at most three
        // UTF-8 bytes, and a surrogate pair (two units) takes four.
        std::string utf8(c.name.size() * 3, '\0');
        utf8.resize(static_cast<size_t>(Win::WideCharToMultiByte(Win::kCodePageUTF8, 0, c.name.data(),
                                                                 static_cast<int32_t>(c.name.size()), utf8.data(),
                                                                 static_cast<int32_t>(utf8.size()))));
        SCOPED_TRACE(utf8);
        // The parser's verdict: a file holding the name as an element and as an attribute.
        ASSERT_TRUE(WriteFileBytes(fFolder + "/name.xml", "<R><" + utf8 + " " + utf8 + "=\"v\">t</" + utf8 + "></R>"));
        KCOMPtr<Korvane::IXMLDocumentFile> read(Korvane::IID_XMLDocumentFile);
        auto file = FileAt("name.xml");
        EXPECT_EQ(read->ReadFromFile(file.Get()) == 0, c.isName);
        Korvane::IXMLNode* raw = nullptr;
        KCOMPtr<Korvane::IXMLNode> root, child;
        if (c.isName) {
            ASSERT_EQ(read->GetRootNode(&raw), 0);
            // Adopt takes over the reference GetRootNode handed out, so KCOMPtr releases it.
            root.Adopt(raw);
            ASSERT_EQ(root->GetFirstChildNode(&raw), 0);
            child.Adopt(raw);
            TXString name, value;
            ASSERT_EQ(child->GetNodeName(name), 0);
            EXPECT_EQ(std::u16string(name.GetWideString()), c.name);
            EXPECT_EQ(child->GetNodeAttributeValue(TXString(c.name.c_str()), value), 0);
            EXPECT_STREQ(value.GetCharPtr(), "v");
        }
        // The host's verdict when it writes the name.
        KCOMPtr<Korvane::IXMLDocumentFile> written(Korvane::IID_XMLDocumentFile);
        // Creating a document with the name as its root must succeed exactly when the parser
        // accepted the name.
        EXPECT_EQ(written->CreateNewDocument(TXString(c.name.c_str())) == 0, c.isName);
        // The document is then created again with an ordinary root, so the child and attribute
        // checks below do not depend on the first call.
        ASSERT_EQ(written->CreateNewDocument("R"), 0);
        ASSERT_EQ(written->GetRootNode(&raw), 0);
        root.Adopt(raw);
        // raw is reset, so a refused AddChildNode leaves child empty and the value step below is
        // skipped.
        raw = nullptr;
        EXPECT_EQ(root->AddChildNode(TXString(c.name.c_str()), &raw) == 0, c.isName);
        child.Adopt(raw);
        EXPECT_EQ(root->SetNodeAttributeValue(TXString(c.name.c_str()), "v") == 0, c.isName);
        if (child) child->SetNodeValue("t");
        if (c.isName) {
            auto out = FileAt("written.xml");
            ASSERT_EQ(written->WriteToFile(out.Get(), 0), 0);
            // Only accepted names are written, and xmllint and the host must both read the result
            // back.
            EXPECT_EQ(RunTool({"xmllint", "--noout", fFolder + "/written.xml"}), 0);
            KCOMPtr<Korvane::IXMLDocumentFile> again(Korvane::IID_XMLDocumentFile);
            EXPECT_EQ(again->ReadFromFile(out.Get()), 0);
        }
    }
}

// A file that does not decode in the encoding it declares fails to read as any other unreadable
// file does, the document keeping what it held, and libxml2 prints nothing of it.
TEST_F(SimXMLQueriesTest, EncodingErrorsFailTheReadSilently) {
    const char* header = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n";
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"in the root", std::string(header) + "<A>\x81\x20</A>\n"},
        {"after the root", std::string(header) + "<A>x</A>\n\x81\x20"},
        {"not well-formed", "<A>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileBytes(fFolder + "/bad.xml", c.bytes));
        KCOMPtr<Korvane::IXMLDocumentFile> document(Korvane::IID_XMLDocumentFile);
        // The document holds a root named Kept before the read, so a failed read is seen to leave
        // it in place.
        ASSERT_EQ(document->CreateNewDocument("Kept"), 0);
        auto file = FileAt("bad.xml");
        // Only the read itself is captured, so any libxml2 message it printed would show up in
        // printed.
        testing::internal::CaptureStderr();
        const int32_t answer = document->ReadFromFile(file.Get());
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_NE(answer, 0);
        EXPECT_EQ(printed, "");
        Korvane::IXMLNode* root = nullptr;
        ASSERT_EQ(document->GetRootNode(&root), 0);
        TXString name;
        root->GetNodeName(name);
        EXPECT_STREQ(name.GetCharPtr(), "Kept");
        root->Release();
    }
    // The same file without the bad bytes reads, and errors print as before once the read is over.
    ASSERT_TRUE(WriteFileBytes(fFolder + "/good.xml", std::string(header) + "<A>x</A>\n"));
    KCOMPtr<Korvane::IXMLDocumentFile> document(Korvane::IID_XMLDocumentFile);
    auto good = FileAt("good.xml");
    EXPECT_EQ(document->ReadFromFile(good.Get()), 0);
    // Whatever structured error handler the read installs must be gone afterwards, on success as
    // well as on failure.
    EXPECT_EQ(xmlStructuredError, nullptr);
}

}  // namespace
