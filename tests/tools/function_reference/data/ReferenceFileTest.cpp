// The reference XML file: the index pass, full entry reads, the writer and the file choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReferenceGenerator.h"
#include "ReferenceTestSupport.h"
#include "SimChoosers.h"
#include "SimProgress.h"
#include "SimXML.h"
#include "korvane/IProgressIndicator.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/ParamModes.h"

namespace {

using namespace DVFR::Data;
using namespace ReferenceTesting;

class ReferenceFileTest : public ReferenceFixture {
protected:
    // A provider on the file at `path`.
    void PointAt(CItemsProvider& provider, const std::string& path) {
        provider.SetFileIdentifier(FileAt(path).Detach());
    }
    // A reference file of the given root children; answers its path.
    std::string WriteReference(const std::string& children, const std::string& name = "reference.xml") {
        const std::string path = InFolder(name);
        // Every test file shares this frame: the XML declaration, then the root wrapped around the
        // given children.
        WriteFileBytes(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n" + children +
                                 "</DravelReference>\n");
        return path;
    }
    // The body supplies its own indentation inside the two-space Item lines.
    static std::string Item(const std::string& body) { return "  <Item>\n" + body + "  </Item>\n"; }
};

TEST_F(ReferenceFileTest, FixtureWrittenUnreadComesBackByteForByte) {
    // No entry is read before the write: each is read in full on the way out, not written with
    // its name alone.
    const std::string path = CopyFixture("reference.xml");
    CItemsProvider provider;
    PointAt(provider, path);
    // The read counts 12 entries and 2 notes before any entry is fetched.
    ASSERT_TRUE(provider.Read(nullptr));
    EXPECT_EQ(provider.GetCount(), 12u);
    EXPECT_EQ(provider.GetNotes().size(), 2u);
    ASSERT_TRUE(provider.Write(nullptr));
    // The comparison is against the untouched fixture, so any change in escaping, order or line
    // ends would show.
    EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(FixturePath("reference.xml")));
    EXPECT_TRUE(ValidatesAgainst("DravelReference.xsd", path));
}

TEST_F(ReferenceFileTest, FixtureEntriesReadInFull) {
    CItemsProvider provider;
    PointAt(provider, CopyFixture("reference.xml"));
    ASSERT_TRUE(provider.Read(nullptr));

    // The first GetItem on an index reads that entry in full; entry 0 has one parameter of each
    // code from 0 to 15, in order.
    const CItemData& polygon = provider.GetItem(0);
    EXPECT_EQ(UTF8(polygon.GetName()), "CreatePolygon");
    EXPECT_EQ(polygon.GetType(), kFunction);
    EXPECT_EQ(UTF8(polygon.GetChangedDate().Format()), "2014:05:21T13:45:00");
    EXPECT_TRUE(polygon.GetImplemented());
    ASSERT_EQ(polygon.GetParamCount(), 16u);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(polygon.GetParamAt(i).Type, static_cast<int32_t>(i));
    // Parameter descriptions keep LF alone in memory; other texts keep what the file holds.
    EXPECT_EQ(UTF8(polygon.GetParamAt(0).Desc), "Parameter 0, first line\nsecond line");
    // Apart from parameter descriptions, the CRLF and the [[...]] markup come back exactly as the
    // file holds them.
    EXPECT_EQ(UTF8(polygon.GetDescription()),
              "Creates a polygon; see [[name]] with [[p:2]].\r\nA figure: [[fig:figure.gif]][[BR]]Done.");

    const CItemData& box = provider.GetItem(1);
    EXPECT_EQ(box.GetObsoleteMode(), kObsoleteAsWarning);
    EXPECT_EQ(UTF8(box.GetOldVersion()), "2015");
    EXPECT_EQ(UTF8(box.GetModernName()), "GetBoundingBox");
    const CItemData& style = provider.GetItem(2);
    EXPECT_EQ(style.GetObsoleteMode(), kObsoleteAsError);
    EXPECT_EQ(style.GetImplementationDetails(), kImplCriteria);
    EXPECT_EQ(style.GetParamAt(14).Type, 46);
    const CItemData& acquire = provider.GetItem(3);
    EXPECT_EQ(acquire.GetImplementationDetails(), kImplSpecial);
    EXPECT_TRUE(acquire.GetLowLevel() && acquire.GetExcessiveAbbreviation() && acquire.GetPlacement3D() &&
                acquire.GetDocumentationNeedsAttention());
    EXPECT_EQ(provider.GetItem(5).GetType(), kConstant);

    const CItemData& japanese = provider.GetItem(6);
    // Text from the UTF-8 file must arrive as exact UTF-16, for description, short description and
    // parameter name alike.
    EXPECT_EQ(std::u16string(japanese.GetDescription().GetWideString()), u"図形を作成します。\r\n二行目です。");
    EXPECT_EQ(UTF8(japanese.GetShortDesc()), "Zürich € and Привет, мир");
    EXPECT_EQ(UTF8(japanese.GetParamAt(0).Name), "文字");
    EXPECT_EQ(UTF8(japanese.GetParamAt(0).Desc), "日本語の説明\nзначение");
    // Quote marks, backslashes and shell-like text come back just as written, with no unescaping
    // beyond the XML itself.
    EXPECT_EQ(UTF8(provider.GetItem(7).GetDescription()),
              "He said \"hi\" and ''' then C:\\dir\\file.txt; touch x $(rm -rf /) < & >\r\nend");

    // A parameter with an empty name still counts and keeps its type.
    const CItemData& unnamed = provider.GetItem(10);
    ASSERT_EQ(unnamed.GetParamCount(), 1u);
    EXPECT_EQ(unnamed.GetParamAt(0).Name.GetLength(), 0u);
    EXPECT_EQ(unnamed.GetParamAt(0).Type, kRealMode);
    EXPECT_FALSE(provider.GetItem(11).GetImplemented());
    EXPECT_EQ(UTF8(provider.GetNotes().begin()->second.Comment), "Shown by FigureLinks");
}

TEST_F(ReferenceFileTest, FileFormEdgeCases) {
    const std::string path = WriteReference(
        Item("    <Name>setFoo bar</Name>\n    <Type>Function</Type>\n") +
        Item("    <Type>Procedure</Type>\n    <Description>no name</Description>\n") +
        Item("    <Name>Params</Name>\n    <Type>Procedure</Type>\n    <Params>\n"
             "      <Param>\n        <Name>a</Name>\n        <Desc>one\ntwo</Desc>\n      </Param>\n"
             "      <Param>\n        <Name>b</Name>\n        <Type>no such mode</Type>\n      </Param>\n"
             "    </Params>\n") +
        "  <Note>\n    <Tag>a</Tag>\n    <Text>first</Text>\n  </Note>\n"
        "  <Note>\n    <Tag>A</Tag>\n    <Text>second</Text>\n  </Note>\n");
    CItemsProvider provider;
    PointAt(provider, path);
    ASSERT_TRUE(provider.Read(nullptr));
    // The entry without a name is not taken; names of the file are capitalised.
    ASSERT_EQ(provider.GetCount(), 2u);
    // "setFoo bar" becomes "SetFooBar": the space is dropped and the letter after it is
    // capitalised along with the first.
    EXPECT_EQ(UTF8(provider.GetItem(0).GetName()), "SetFooBar");
    // Tags "a" and "A" clash, and only the first note is kept.
    ASSERT_EQ(provider.GetNotes().size(), 1u);
    EXPECT_EQ(UTF8(provider.GetNotes().begin()->second.Text), "first");
    // A parameter without a type, or of an unknown one, is an integer.
    const CItemData& params = provider.GetItem(1);
    EXPECT_EQ(params.GetParamAt(0).Type, kIntMode);
    EXPECT_EQ(params.GetParamAt(1).Type, kIntMode);
    EXPECT_EQ(UTF8(params.GetParamAt(0).Desc), "one\ntwo");

    // An entry with OldVersion empty writes no Mode even when a mode is set; false flags and no
    // implementation details write nothing.
    CItemData& entry = provider.GetItem(0);
    entry.SetObsoleteMode(kObsoleteAsError);
    entry.SetImplemented(false);
    ASSERT_TRUE(provider.Write(nullptr));
    const std::string written = ReadFileBytes(path);
    EXPECT_NE(written.find("<Name>SetFooBar</Name>"), std::string::npos);
    EXPECT_EQ(written.find("no name"), std::string::npos);
    EXPECT_EQ(written.find("OldVersion"), std::string::npos);
    EXPECT_EQ(written.find("Implemented"), std::string::npos);
    EXPECT_EQ(written.find("ImplementationDetails"), std::string::npos);
    // The LF inside the description is written as "&#13;\n", and reading it back gives LF alone
    // again, as the second read checks.
    EXPECT_NE(written.find("<Desc>one&#13;\ntwo</Desc>"), std::string::npos);
    // The parameter whose mode was unknown is written as intMode, the mode it was read as.
    EXPECT_NE(written.find("<Type>intMode</Type>"), std::string::npos);
    EXPECT_TRUE(ValidatesAgainst("DravelReference.xsd", path));

    CItemsProvider again;
    PointAt(again, path);
    ASSERT_TRUE(again.Read(nullptr));
    EXPECT_EQ(UTF8(again.GetItem(1).GetParamAt(0).Desc), "one\ntwo");
}

// A name read, saved and read again is the name first read: the first character kept is the
// one capitalised, whatever stood before it.
TEST_F(ReferenceFileTest, NamesReadBackAsTheyWereSaved) {
    const struct {
        const char* file;  // as the file holds it
        const char* name;  // as it reads
    } cases[] = {{"_foo", "Foo"},     {"]otImplemented", "OtImplemented"}, {"__a_b", "A_b"}, {"_1x", "X"},
                 {"2nd pass", "NdPass"}, {"9", ""},                        {"] _z9", "Z9"},  {"_ab cd", "AbCd"},
                 {"[]x", "X"},       {"_", ""}};
    // In the cases, the characters before the first letter are dropped: "_1x" gives "X" and "9"
    // gives nothing. Underscores after the first letter stay, so "__a_b" gives "A_b".
    std::string items;
    for (const auto& c : cases) items += Item(std::string("    <Name>") + c.file + "</Name>\n    <Type>Procedure</Type>\n");
    const std::string path = WriteReference(items);
    std::vector<std::string> first;
    {
        CItemsProvider provider;
        PointAt(provider, path);
        ASSERT_TRUE(provider.Read(nullptr));
        // An entry whose name filters to nothing is not written.
        for (size_t i = 0; i < provider.GetCount(); ++i)
            if (provider.GetItem(i).GetName().GetLength() > 0) first.push_back(UTF8(provider.GetItem(i).GetName()));
        ASSERT_TRUE(provider.Write(nullptr));
    }
    // Only names that filter to something are expected, in file order.
    std::vector<std::string> expected;
    for (const auto& c : cases)
        if (*c.name) expected.push_back(c.name);
    EXPECT_EQ(first, expected);
    CItemsProvider again;
    PointAt(again, path);
    ASSERT_TRUE(again.Read(nullptr));
    std::vector<std::string> second;
    for (size_t i = 0; i < again.GetCount(); ++i) second.push_back(UTF8(again.GetItem(i).GetName()));
    // The second read must give the same list: a name already capitalised stays as it is, and the
    // dropped entries stay gone.
    EXPECT_EQ(second, first);
}

// A missing file is not a failure. Read makes the file with an empty root and makes exactly one
// settings call, with arguments 1 and 1.
TEST_F(ReferenceFileTest, MissingFileIsMadeAsAnEmptyReference) {
    const std::string path = InFolder("new.xml");
    CItemsProvider provider;
    PointAt(provider, path);
    EXPECT_TRUE(provider.Read(nullptr));
    EXPECT_EQ(provider.GetCount(), 0u);
    EXPECT_EQ(ReadFileBytes(path), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference/>\n");
    ASSERT_EQ(KorvaneSim::GetXMLState().settingsCalls.size(), 1u);
    EXPECT_EQ(KorvaneSim::GetXMLState().settingsCalls[0], std::make_pair(1, 1));
}

// Truncated, non-XML and empty files all fail the read, give no entries and keep their bytes; an
// empty file is thus not handled as a missing one.
TEST_F(ReferenceFileTest, UnparsableExistingFileIsLeftAlone) {
    for (const std::string& bytes : {std::string("<DravelReference><Item><Name>Cut"), std::string("not xml at all"),
                                    std::string()}) {
        const std::string path = InFolder("broken.xml");
        WriteFileBytes(path, bytes);
        CItemsProvider provider;
        PointAt(provider, path);
        EXPECT_FALSE(provider.Read(nullptr)) << bytes;
        EXPECT_EQ(provider.GetCount(), 0u);
        EXPECT_EQ(ReadFileBytes(path), bytes) << "an existing file is never replaced by an empty reference";
    }
}

TEST_F(ReferenceFileTest, ProgressIndicatorFollowsTheRootsChildren) {
    CItemsProvider provider;
    PointAt(provider, CopyFixture("reference.xml"));
    KCOMPtr<Korvane::IProgressIndicator> progress(Korvane::IID_ProgressIndicator);
    ASSERT_TRUE(provider.Read(progress.Get()));
    // Fourteen children: a quarter of them as the range, a step before every fourth.
    EXPECT_EQ(KorvaneSim::GetProgress().indicatorCalls,
              (std::vector<std::string>{"start Reading the function reference 3", "step 1", "step 1", "step 1",
                                        "step 1", "end"}));
    KorvaneSim::GetProgress().indicatorCalls.clear();
    ASSERT_TRUE(provider.Write(progress.Get()));
    // Write starts with the same range of 3 and ends with "end".
    EXPECT_EQ(KorvaneSim::GetProgress().indicatorCalls.front(), "start Writing the function reference 3");
    EXPECT_EQ(KorvaneSim::GetProgress().indicatorCalls.back(), "end");
}

TEST_F(ReferenceFileTest, FailedWriteLeavesTheFileAsItWas) {
    const std::string path = CopyFixture("reference.xml");
    CItemsProvider provider;
    PointAt(provider, path);
    ASSERT_TRUE(provider.Read(nullptr));
    provider.GetItem(0).SetDescription("changed");
    // The first file write is refused, so Write answers false; the file keeps the fixture's bytes
    // although entry 0 was changed.
    KorvaneSim::FailNthFileWrite(1);
    EXPECT_FALSE(provider.Write(nullptr));
    // 0 clears the refusal so later writes in the run are not affected.
    KorvaneSim::FailNthFileWrite(0);
    EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(FixturePath("reference.xml")));
}

// Entry 1 was fetched in the source before the copy, while entries 0 and 6 were not, so the copy
// must read them from the file itself.
TEST_F(ReferenceFileTest, CopyReadsEntriesTheSourceNeverRead) {
    CItemsProvider provider;
    PointAt(provider, CopyFixture("reference.xml"));
    ASSERT_TRUE(provider.Read(nullptr));
    provider.GetItem(1);  // read in the source before the copy
    CItemsProvider copy(provider);
    const CItemData& polygon = copy.GetItem(0);
    EXPECT_EQ(UTF8(polygon.GetShortDesc()), "Creates a polygon.");
    EXPECT_EQ(polygon.GetParamCount(), 16u);
    EXPECT_EQ(UTF8(copy.GetItem(1).GetModernName()), "GetBoundingBox");
    EXPECT_EQ(UTF8(copy.GetItem(6).GetResult()), "結果");
    // The copy's entries are its own.
    copy.GetItem(0).SetShortDesc("copy only");
    EXPECT_EQ(UTF8(provider.GetItem(0).GetShortDesc()), "Creates a polygon.");
}

TEST_F(ReferenceFileTest, ChooseReferenceFileAsksTheOpenDialog) {
    CItemsProvider provider;
    // The first chooser run is cancelled, and a cancelled chooser gives false.
    KorvaneSim::QueueChooserCancel();
    EXPECT_FALSE(ChooseReferenceFile(provider));
    const std::string path = CopyFixture("reference.xml");
    KorvaneSim::QueueChooserPath(path);
    ASSERT_TRUE(ChooseReferenceFile(provider));

    const auto& runs = KorvaneSim::GetChoosers().runs;
    ASSERT_EQ(runs.size(), 2u);
    // runs[1] records the second, successful dialog: its kind, title, default name, single xml
    // filter and one set-up call.
    EXPECT_EQ(runs[1].kind, "open");
    EXPECT_EQ(runs[1].title, "Choose the function reference file");
    EXPECT_EQ(runs[1].defaultName, "Dravel Reference.xml");
    ASSERT_EQ(runs[1].filters.size(), 1u);
    EXPECT_EQ(runs[1].filters[0].extensions, "xml");
    EXPECT_EQ(runs[1].filters[0].description, "Function reference (*.xml)");
    EXPECT_EQ(runs[1].setUpCalls, 1);
    KCOMPtr<Korvane::IFileIdentifier> chosen;
    // The identifier the chooser left on the provider points at the chosen path, and reading
    // through it gives the fixture's 12 entries.
    chosen.Adopt(provider.GetFileIdentifier());
    TXString chosenPath;
    ASSERT_EQ(chosen->GetFullPath(chosenPath), 0);
    EXPECT_EQ(UTF8(chosenPath), path);
    EXPECT_TRUE(provider.Read(nullptr));
    EXPECT_EQ(provider.GetCount(), 12u);
}

}  // namespace

namespace {

using namespace DVFR::Data;
using namespace ReferenceTesting;

// A fixture that adds nothing, for round trips of generated files.
class GeneratedReferenceTest : public ReferenceFixture {};

TEST_F(GeneratedReferenceTest, GeneratedReferencesComeBackByteForByte) {
    // Seeds 1, 2 and 3 give 0, 1 and 300 entries. Each seed must generate the same bytes twice,
    // and a read must count exactly the generated entries. A write must then reproduce the bytes
    // and validate, even for the reference with no entries.
    for (const auto& [seed, count] : {std::pair{1u, 0u}, {2u, 1u}, {3u, 300u}}) {
        const std::string bytes = ReferenceGenerator::Generate(seed, count);
        EXPECT_EQ(bytes, ReferenceGenerator::Generate(seed, count)) << "one seed, one file";
        const std::string path = InFolder("generated.xml");
        WriteFileBytes(path, bytes);
        CItemsProvider provider;
        provider.SetFileIdentifier(FileAt(path).Detach());
        ASSERT_TRUE(provider.Read(nullptr));
        EXPECT_EQ(provider.GetCount(), count);
        ASSERT_TRUE(provider.Write(nullptr));
        EXPECT_EQ(ReadFileBytes(path), bytes) << seed;
        EXPECT_TRUE(ValidatesAgainst("DravelReference.xsd", path)) << seed;
    }
}

}  // namespace
