/*
 * Exercises the serializer tree's binary file, XML and saved-settings forms in a temporary folder
 * that each test gets fresh and that is removed afterwards. Trees are built in memory, written
 * through host file identifiers or strings, and read back into other trees. The results are then
 * compared with the originals by content or by byte image. Failure paths are driven by forcing
 * file writes or the host's XML buffer to fail, by a block-size limit, and by refused XML
 * documents. Each one checks that the old file or the caller's tree and text stay as they were,
 * and that no temporary file is left in the folder. A Python block walker, xmllint and golden
 * files check the written forms.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "GoldenFile.h"
#include "HostFaults.h"
#include "TestFiles.h"
#include "HostFixture.h"
#include "SerializerTestSupport.h"
#include "SimFiles.h"
#include "SimSavedSettings.h"
#include "foundation/tools/CDataSerializerString.h"
#include "foundation/tools/KVDataSerializer.h"
#include "korvane/IFileIdentifier.h"

using KVFC::Tools::KVDataSerializer;
using CValue = KVDataSerializer::CValue;
using CGroup = KVDataSerializer::CGroup;

namespace {

// Fixture with a fresh temporary folder per test, removed again in TearDown.
class KVDataSerializerFormsTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        fFolder = MakeTemporaryFolder("serializer");
        ASSERT_FALSE(fFolder.empty());
    }
    void TearDown() override {
        // Skipped when creation failed and the folder path is empty.
        if (!fFolder.empty()) std::filesystem::remove_all(fFolder);
        HostFixture::TearDown();
    }

    std::string PathTo(const std::string& name) const { return (fFolder / name).string(); }

    // A host file identifier of the path, with the reference the module's calls take over.
    Korvane::IFileIdentifier* FileOf(const std::string& path) {
        void* out = nullptr;
        EXPECT_EQ(KCOMQueryInterface(Korvane::IID_FileIdentifier, &out), 0);
        auto* file = static_cast<Korvane::IFileIdentifier*>(out);
        EXPECT_EQ(file->SetFromFullPath(TXString(path.c_str())), 0);
        return file;
    }

    // Only the named files are in the folder: no temporary file was left behind.
    void ExpectFolderHolds(std::initializer_list<std::string> names) {
        // Counts every entry and checks each one against the names; with distinct names, a
        // matching count rules out both extra and missing files.
        size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(fFolder)) {
            ++count;
            bool expected = false;
            for (const auto& name : names) expected = expected || entry.path().filename() == name;
            EXPECT_TRUE(expected) << entry.path();
        }
        EXPECT_EQ(count, names.size());
    }

    std::filesystem::path fFolder;
};

// Layout tree used across the tests: a named group with a text and an integer, a subgroup with a
// real and two raw bytes, and an empty subgroup.
void BuildLayout(KVDataSerializer& tree) {
    CGroup* layout = tree.AddGroup(4352, "CLayoutData");
    layout->SetValue(CValue(tree.GetContext(), TXString("My Dialog")), -1, "kNameID");
    layout->SetValue(CValue(tree.GetContext(), Sint32(1200)), -1, "kTitleID");
    CGroup* controls = layout->AddGroup(1, "Controls");
    controls->SetValue(CValue(tree.GetContext(), 0.5), -1, "Scale");
    const uint8_t raw[2] = {0x0F, 0xA0};
    controls->SetValue(CValue(tree.GetContext(), raw, 2), -1, "Flags");
    // A group with no values, which the XML round trip turns into a value.
    layout->AddGroup(2, "Empty");
}

// XML text of the tree through the string form; a failed save fails the expectation.
std::string XMLOf(const KVDataSerializer& tree) {
    TXString text;
    EXPECT_TRUE(tree.SaveToXMLString(text));
    return text.GetCharPtr();
}

// ---- binary files -----------------------------------------------------------------------------

TEST_F(KVDataSerializerFormsTest, BinaryFileRoundTripsAndIsAWellFormedBlock) {
    KVDataSerializer tree;
    BuildLayout(tree);
    const std::string path = PathTo("tree.bin");
    ASSERT_TRUE(tree.SaveToFile(FileOf(path)));
    ExpectFolderHolds({"tree.bin"});
    // The walker script checks that the file is a well-formed block; status 0 means it accepted
    // the file.
    EXPECT_EQ(RunTool({"python3", SourcePath("tests/foundation/tools/serializer_walker.py"), path}), 0);

    KVDataSerializer back;
    ASSERT_TRUE(back.LoadFromFile(FileOf(path)));
    // The byte images of both trees are compared, so the loaded tree must match down to the block.
    std::string saved(tree.GetDataSize(), '\0'), loaded(back.GetDataSize(), '\0');
    tree.SaveToMemory(saved.data());
    back.SaveToMemory(loaded.data());
    EXPECT_EQ(saved, loaded);
    // A missing file and a null identifier both fail the load.
    EXPECT_FALSE(back.LoadFromFile(FileOf(PathTo("missing.bin"))));
    EXPECT_FALSE(back.LoadFromFile(nullptr));
}

TEST_F(KVDataSerializerFormsTest, FailedSaveLeavesTheOldFileAndNoTemporary) {
    const std::string path = PathTo("kept.bin");
    ASSERT_TRUE(WriteFileBytes(path, "old contents"));
    KVDataSerializer tree;
    BuildLayout(tree);
    // The very first write fails, so not even a partial file may replace the old one.
    KorvaneSim::FailNthFileWrite(1);
    EXPECT_FALSE(tree.SaveToFile(FileOf(path)));
    EXPECT_EQ(ReadFileBytes(path), "old contents");
    ExpectFolderHolds({"kept.bin"});

    // A tree that cannot be saved writes nothing either.
    KVDataSerializer deep;
    CGroup* group = deep.GetRoot();
    // The root plus 128 nested groups (IDs 2 to 129) makes 129 levels, one more than the 128 that
    // the XML test below loads.
    for (int level = 2; level <= 129; ++level) group = group->AddGroup(level);
    EXPECT_FALSE(deep.SaveToFile(FileOf(path)));
    EXPECT_EQ(ReadFileBytes(path), "old contents");
    ExpectFolderHolds({"kept.bin"});
}

// A file load reads no more than the largest block: a block at the limit loads whatever follows
// it, one past the limit is cut short there and refused; a tree past the limit writes no file.
TEST_F(KVDataSerializerFormsTest, FileLoadReadsNoMoreThanTheBlockLimit) {
    KVDataSerializer tree;
    BuildLayout(tree);
    // The tree's own block size, used as the limit so that the block sits exactly at it.
    const uint64_t size = tree.GetDataSize();
    const std::string block = SaveToBytes(tree);
    const std::string path = PathTo("limit.bin");
    // Extra bytes after the block show whether a load reads past it.
    ASSERT_TRUE(WriteFileBytes(path, block + "bytes after the block"));

    LimitedSerializer atLimit(size);
    // At the limit the block loads and the trailing bytes are ignored.
    ASSERT_TRUE(atLimit.LoadFromFile(FileOf(path)));
    EXPECT_EQ(SaveToBytes(atLimit), block);

    LimitedSerializer below(size - 1);
    // Content is added first, so the refused load is seen to clear the tree.
    below.AddGroup(3);
    EXPECT_FALSE(below.LoadFromFile(FileOf(path)));
    EXPECT_EQ(below.GetGroupCount(), 0u);

    // A limit of 10 is far below this tree's block, so both loading and saving are refused.
    LimitedSerializer small(10);
    EXPECT_FALSE(small.LoadFromFile(FileOf(path)));
    BuildLayout(small);
    EXPECT_FALSE(small.SaveToFile(FileOf(path)));
    // The refused save left the file as written above, trailing bytes included.
    EXPECT_EQ(ReadFileBytes(path), block + "bytes after the block");
    ExpectFolderHolds({"limit.bin"});
}

// ---- XML --------------------------------------------------------------------------------------

TEST_F(KVDataSerializerFormsTest, LayoutXMLMatchesGoldenPassesXmllintAndReadsBack) {
    KVDataSerializer tree;
    BuildLayout(tree);
    const std::string path = PathTo("layout.xml");
    // Written to a file, then compared with the golden copy and with the string form, so both XML
    // paths give the same text.
    ASSERT_TRUE(tree.SaveToXMLFile(FileOf(path)));
    const std::string written = ReadFileBytes(path);
    EXPECT_TRUE(MatchesGolden("serializer/layout.xml", written));
    EXPECT_EQ(written, XMLOf(tree));
    // xmllint with --noout only parses; status 0 means the document is well-formed.
    EXPECT_EQ(RunTool({"xmllint", "--noout", path}), 0);

    KVDataSerializer back;
    // A stale group that a successful XML load must replace; only the loaded group remains.
    back.AddGroup(9, "Stale");
    ASSERT_TRUE(back.LoadFromXMLFile(FileOf(path)));
    ASSERT_EQ(back.GetGroupCount(), 1u);
    // Found by a lower-case name, so group names are looked up regardless of case.
    CGroup* layout = back.FindGroup(-1, "clayoutdata");
    ASSERT_NE(layout, nullptr);
    // The XML form carries names, not IDs: the group saved with ID 4352 comes back with 0.
    EXPECT_EQ(layout->GetID(), 0);
    EXPECT_EQ(std::string(layout->GetValue(-1, "kNameID").GetString().GetCharPtr()), "My Dialog");
    EXPECT_EQ(layout->GetValue(-1, "kTitleID").GetSint32(), 1200);
    // The number read back from XML text answers as an integer and carries the text flag.
    EXPECT_TRUE(layout->GetValue(-1, "kTitleID").HasTextFlag());
    CGroup* controls = layout->FindGroup(-1, "Controls");
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->GetValue(-1, "Scale").GetDouble(), 0.5);
    const CValue flags = controls->GetValue(-1, "Flags");
    EXPECT_EQ(flags.GetKind(), KVDataSerializer::kRaw);  // "0x0FA0" comes back as raw bytes
    ASSERT_EQ(flags.GetSize(), 2u);
    EXPECT_EQ(flags.GetData()[0], 0x0F);
    EXPECT_EQ(flags.GetData()[1], 0xA0);
    // An empty group reads back as a value with an empty text.
    EXPECT_EQ(layout->FindGroup(-1, "Empty"), nullptr);
    EXPECT_TRUE(layout->HasValue(-1, "Empty"));
    EXPECT_EQ(std::string(layout->GetValue(-1, "Empty").GetString().GetCharPtr()), "");
}

TEST_F(KVDataSerializerFormsTest, SpecialTextsRoundTripThroughXML) {
    // Texts needing escapes, leading and trailing blanks, blanks only, bytes outside ASCII, and a
    // tab and a newline; each must survive the round trip byte for byte.
    const char* const texts[] = {"< & > \"", "  edge blanks  ", "   ", "Z\xFCrich \x80", "tab\tand\nline"};
    KVDataSerializer tree;
    CGroup* group = tree.AddGroup(1, "Texts");
    for (int i = 0; i < 5; ++i)
        group->SetValue(CValue(tree.GetContext(), TXString(texts[i])), -1, ("t" + std::to_string(i)).c_str());
    // Saved to a string, checked for its encoding, and written to a file only so that xmllint can
    // parse it.
    const std::string xml = XMLOf(tree);
    EXPECT_NE(xml.find("Z\xC3\xBCrich \xE2\x82\xAC"), std::string::npos);  // UTF-8 in the document
    const std::string path = PathTo("texts.xml");
    ASSERT_TRUE(WriteFileBytes(path, xml));
    EXPECT_EQ(RunTool({"xmllint", "--noout", path}), 0);

    KVDataSerializer back;
    ASSERT_TRUE(back.LoadFromXMLString(TXString(xml.c_str())));
    for (int i = 0; i < 5; ++i) {
        // Each value is read back by its generated key, t0 to t4.
        const CValue value = back.FindGroup(-1, "Texts")->GetValue(-1, ("t" + std::to_string(i)).c_str());
        EXPECT_EQ(std::string(value.GetString().GetCharPtr()), texts[i]) << i;
    }
}

// The host's document writes into the module's text buffer; a failure inside that write answers
// the host its failure, leaves the buffer's text as before the write and fails the save, which
// leaves the caller's text alone; the next save writes the whole document.
TEST_F(KVDataSerializerFormsTest, AFailureInTheWriteBufferFailsTheSaveAndKeepsTheTexts) {
    KVDataSerializer tree;
    BuildLayout(tree);
    const std::string whole = XMLOf(tree);
    // Every kind of host fault is tried in turn, each with a fresh buffer and text.
    for (FaultKind kind : kAllFaults) {
        SCOPED_TRACE(FaultName(kind));
        KVFC::Tools::CDataSerializerString buffer;
        // Text already in the buffer, which the failed append must not lose.
        ASSERT_EQ(buffer.AppendData("<kept/>", 7), 0);
        TXString text("stale");
        {
            // The fault fires inside the buffer's append; its scope ends before the buffer is used
            // again.
            ScopedHostFault fault(HostEntry::kXMLBuffer, kind);
            int32_t answer = 0;
            EXPECT_NO_THROW(answer = buffer.AppendData("<lost/>", 7));
            // 1 is the failure answer given back to the host; the buffer keeps only its earlier
            // text.
            EXPECT_EQ(answer, 1);
            EXPECT_EQ(std::string(buffer.GetString().GetCharPtr()), "<kept/>");
            // The fault was raised exactly once, so the failure really came from the injected
            // fault.
            EXPECT_EQ(fault.Thrown(), 1);
        }
        {
            ScopedHostFault fault(HostEntry::kXMLBuffer, kind);
            bool saved = true;
            // The same fault inside a whole save: the save reports failure instead of throwing.
            EXPECT_NO_THROW(saved = tree.SaveToXMLString(text));
            EXPECT_FALSE(saved);
            EXPECT_EQ(fault.Thrown(), 1);
            // The caller's text is not overwritten by a partial document.
            EXPECT_EQ(std::string(text.GetCharPtr()), "stale");
        }
        // With the fault gone, the same buffer appends again, right after its kept text.
        EXPECT_EQ(buffer.AppendData("<more/>", 7), 0);
        EXPECT_EQ(std::string(buffer.GetString().GetCharPtr()), "<kept/><more/>");
        // A later save of the tree writes the whole document.
        EXPECT_EQ(XMLOf(tree), whole);
    }
}

TEST_F(KVDataSerializerFormsTest, HostileOrTooDeepDocumentsAreRefusedAndTheTreeKept) {
    // 300 nested groups, far past the nesting limit.
    std::string deep = "<?xml version=\"1.0\"?>\n<MainGroup>";
    for (int i = 0; i < 300; ++i) deep += "<g>";
    deep += "x";
    for (int i = 0; i < 300; ++i) deep += "</g>";
    deep += "</MainGroup>";
    // The root plus 128 groups makes 129 levels, one past the limit.
    std::string deep129 = "<MainGroup>";
    for (int i = 0; i < 128; ++i) deep129 += "<g>";
    deep129 += "<v>1</v>";
    for (int i = 0; i < 128; ++i) deep129 += "</g>";
    deep129 += "</MainGroup>";
    const std::string secret = PathTo("secret.txt");
    ASSERT_TRUE(WriteFileBytes(secret, "secret"));
    // Refused in turn: an internal entity; nested entities that grow from 10 characters to 100,
    // 1,000 and 10,000, used ten times over for 100,000; an external entity; a parameter entity;
    // the two deep documents; a wrong root; an unclosed root; and an empty text.
    const std::string documents[] = {
        "<!DOCTYPE MainGroup [<!ENTITY e \"expanded\">]><MainGroup><v>&e;</v></MainGroup>",
        "<?xml version=\"1.0\"?><!DOCTYPE MainGroup [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
        "<MainGroup><v>&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;</v></MainGroup>",
        "<!DOCTYPE MainGroup [<!ENTITY file SYSTEM \"file://" + secret + "\">]><MainGroup><v>&file;</v></MainGroup>",
        "<!DOCTYPE MainGroup [<!ENTITY % p SYSTEM \"file://" + secret + "\"> %p;]><MainGroup/>",
        deep,
        deep129,
        "<Other><v>1</v></Other>",
        "<MainGroup><v>1</v>",
        "",
    };
    for (const std::string& document : documents) {
        SCOPED_TRACE(document.substr(0, 60));
        KVDataSerializer tree;
        // Old contents that every refused load must leave as they were.
        tree.AddGroup(3, "Kept")->SetValue(CValue(tree.GetContext(), Sint32(5)), -1, "k");
        EXPECT_FALSE(tree.LoadFromXMLString(TXString(document.c_str())));
        ASSERT_EQ(tree.GetGroupCount(), 1u);
        EXPECT_EQ(tree.FindGroup(3)->GetValue(-1, "k").GetSint32(), 5);
    }
    // 128 levels of groups load.
    std::string deep128 = "<MainGroup>";
    // The root plus 127 groups makes exactly 128 levels.
    for (int i = 0; i < 127; ++i) deep128 += "<g>";
    deep128 += "<v>1</v>";
    for (int i = 0; i < 127; ++i) deep128 += "</g>";
    deep128 += "</MainGroup>";
    KVDataSerializer tree;
    EXPECT_TRUE(tree.LoadFromXMLString(TXString(deep128.c_str())));
    // A DOCTYPE without entities is an ordinary document.
    EXPECT_TRUE(tree.LoadFromXMLString("<!DOCTYPE MainGroup><mainGROUP><v>2</v></mainGROUP>"));
    EXPECT_EQ(tree.GetRoot()->GetValue(-1, "v").GetSint32(), 2);
}

TEST_F(KVDataSerializerFormsTest, RefusedNamesOrTextsFailTheSaveAndWriteNoFile) {
    const std::string path = PathTo("kept.xml");
    ASSERT_TRUE(WriteFileBytes(path, "<MainGroup/>"));
    // Each case sets either a key with a text or a subgroup name; the other fields stay null.
    struct Case {
        const char* name;
        const char* key;
        const char* text;
        const char* group;
    } cases[] = {
        {"empty key", "", "1", nullptr},
        {"key starting with a digit", "1abc", "1", nullptr},
        {"key with a blank", "a b", "1", nullptr},
        {"control character", "k", "bell\x07", nullptr},
        {"group name", nullptr, nullptr, "bad name"},
    };
    // Every case gets a new tree with one valid group plus its one refused name or text.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        KVDataSerializer tree;
        CGroup* group = tree.AddGroup(1, "Fine");
        if (test.key) group->SetValue(CValue(tree.GetContext(), TXString(test.text)), -1, test.key);
        if (test.group) group->AddGroup(2, test.group);
        // Refused both as a file and as a string, before anything is written.
        EXPECT_FALSE(tree.SaveToXMLFile(FileOf(path)));
        TXString text("unchanged");
        EXPECT_FALSE(tree.SaveToXMLString(text));
        EXPECT_EQ(std::string(text.GetCharPtr()), "unchanged");
    }
    // None of the refused saves reached the file.
    EXPECT_EQ(ReadFileBytes(path), "<MainGroup/>");
    ExpectFolderHolds({"kept.xml"});
    // After a binary load every key is empty: such a tree has no XML form.
    KVDataSerializer loaded;
    loaded.GetRoot()->SetValue(CValue(loaded.GetContext(), Sint32(1)), -1, "k");
    std::string block(loaded.GetDataSize(), '\0');
    loaded.SaveToMemory(block.data());
    // The round trip through memory succeeds; only the XML save afterwards fails.
    ASSERT_TRUE(loaded.LoadFromMemory(block.data(), block.size()));
    EXPECT_FALSE(loaded.SaveToXMLFile(FileOf(path)));
    // A failed write of the document leaves the old file too.
    KVDataSerializer tree;
    BuildLayout(tree);
    // With a valid tree, the first file write is failed instead.
    KorvaneSim::FailNthFileWrite(1);
    EXPECT_FALSE(tree.SaveToXMLFile(FileOf(path)));
    EXPECT_EQ(ReadFileBytes(path), "<MainGroup/>");
    ExpectFolderHolds({"kept.xml"});
}

// ---- saved settings ----------------------------------------------------------------------------

TEST_F(KVDataSerializerFormsTest, SavedSettingsNameClashingSiblingsAndEmptyKeys) {
    // Saved-settings categories follow the group path: an unnamed group takes a name from its ID,
    // and a name already taken by a sibling is replaced by another.
    KVDataSerializer tree;
    KVFC::Tools::KVDataSerializerContext* c = tree.GetContext();
    tree.AddGroup(1)->SetValue(CValue(c, Sint32(1)), -1, "v");       // Gr1
    tree.AddGroup(1)->SetValue(CValue(c, Sint32(2)), -1, "v");       // Gr11
    tree.AddGroup(0x11)->SetValue(CValue(c, Sint32(3)), -1, "v");    // Gr11 taken: Gr111
    tree.AddGroup(5, "gr1")->SetValue(CValue(c, Sint32(4)), -1, "v");  // third of the name: gr12
    CGroup* plain = tree.AddGroup(7, "Plain");
    // Values without a key are stored under their position, "0" and "1".
    plain->SetValue(CValue(c, TXString("a")));
    plain->SetValue(CValue(c, TXString("b")));
    plain->SetValue(CValue(c, 1.5), -1, "Real");
    tree.SaveToSavedSettings();

    auto& settings = KorvaneSim::GetSavedSettings();
    auto value = [&](const char* category, const char* key) {
        const std::string* found = settings.Find(category, key);
        return found ? *found : std::string("(none)");
    };
    EXPECT_EQ(value("MainGroup/Gr1", "v"), "1");
    EXPECT_EQ(value("MainGroup/Gr11", "v"), "2");
    EXPECT_EQ(value("MainGroup/Gr111", "v"), "3");
    EXPECT_EQ(value("MainGroup/gr12", "v"), "4");
    EXPECT_EQ(value("MainGroup/Plain", "0"), "a");
    EXPECT_EQ(value("MainGroup/Plain", "1"), "b");
    // Reals are stored with six decimals.
    EXPECT_EQ(value("MainGroup/Plain", "Real"), "1.500000");
    // Four group values plus three in Plain: nothing else was written.
    EXPECT_EQ(settings.Count(), 7u);

    // The same shape reads every value back from its own place.
    KVDataSerializer again;
    KVFC::Tools::KVDataSerializerContext* a = again.GetContext();
    again.AddGroup(1)->SetValue(CValue(a, Sint32(0)), -1, "v");
    again.AddGroup(1)->SetValue(CValue(a, Sint32(0)), -1, "v");
    again.AddGroup(0x11)->SetValue(CValue(a, Sint32(0)), -1, "v");
    again.AddGroup(5, "gr1")->SetValue(CValue(a, Sint32(0)), -1, "v");
    CGroup* plainAgain = again.AddGroup(7, "Plain");
    plainAgain->SetValue(CValue(a, TXString("")));
    plainAgain->SetValue(CValue(a, TXString("")));
    // This slot holds an integer, but the setting was saved from a real; after loading it reads
    // 1.5.
    plainAgain->SetValue(CValue(a, Sint32(0)), -1, "Real");
    // A key with no saved setting keeps its value.
    plainAgain->SetValue(CValue(a, Sint32(77)), -1, "NotSaved");
    EXPECT_TRUE(again.LoadFromSavedSettings());
    // Groups 0 to 3 read 1 to 4, each from its own renamed category.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(again.GetGroupAt(i)->GetValue(0).GetSint32(), int32_t(i + 1));
    EXPECT_EQ(std::string(plainAgain->GetValue(1).GetString().GetCharPtr()), "b");
    EXPECT_EQ(plainAgain->GetValue(-1, "Real").GetDouble(), 1.5);
    // The key "Real" keeps its 4 characters after loading.
    EXPECT_EQ(plainAgain->GetValue(-1, "Real").GetKey().GetLength(), 4u);
    EXPECT_EQ(plainAgain->GetValue(-1, "NotSaved").GetSint32(), 77);

    KVDataSerializer fresh;
    // With no groups there is nothing to read, yet the load still succeeds and adds no groups.
    EXPECT_TRUE(fresh.LoadFromSavedSettings());
    EXPECT_EQ(fresh.GetGroupCount(), 0u);
}

}  // namespace
