// The scripting help strings of the code export as the host reads them back, for entries whose
// texts hold no UTF-16 form (made in memory rather than read from a file) beside entries read from
// the reference file, and the short descriptions' warnings in the order they are posted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeneratorTestSupport.h"
#include "SimResources.h"

namespace {

using namespace GeneratorTesting;

class CodeExportHelpLinesTest : public GeneratorFixture {
protected:
    void SetUp() override {
        GeneratorFixture::SetUp();
        MakeSourceTree();
    }
    std::unique_ptr<CDVExport> Export(CItemsProvider& provider) {
        auto hub = std::make_unique<CDVExport>(SPerforceConnection("p", "u", "c"));
        hub->ExportCodeFiles(provider, nullptr);
        return hub;
    }
};

TEST_F(CodeExportHelpLinesTest, NarrowTextsReadBackBesideTextsReadFromTheFile) {
    auto provider = LoadReference("codegen_reference.xml");
    CItemData& entry = provider->GetItem(static_cast<size_t>(provider->FindItem("GetName")));
    // Narrow texts: the quotes, backslashes and tab of these must come back as they were.
    const TXString category("Zz \"quoted\" \\ cat\tegory");
    const TXString description("Says \"hi\" \\ there\t.");
    ASSERT_EQ(category.PeekWideString(), nullptr);
    entry.SetCategory(category);
    entry.SetShortDesc(description);
    auto hub = Export(*provider);
    ASSERT_EQ(Messages(*hub), std::vector<std::string>{});
    const auto parsed = KorvaneSim::ParseStringsFile(Output(kCodeFiles[4]));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->badLines, std::vector<size_t>{});
    auto value = [&](const std::u16string& key) {
        const auto found = parsed->entries.find(key);
        return found == parsed->entries.end() ? std::string("<missing>") : UTF8(TXString(found->second.c_str()));
    };
    // The category sorts last: its chapter is the last, and the entry its only function.
    auto number = [](size_t n) { return std::u16string(TXString(std::to_string(n).c_str()).GetWideString()); };
    size_t chapters = 0;
    while (parsed->entries.count(u"Chapter " + number(chapters + 1))) ++chapters;
    ASSERT_GT(chapters, 1u);
    const std::u16string last = number(chapters);
    EXPECT_EQ(value(u"Chapter " + last), "Zz \"quoted\" \\ cat\tegory");
    EXPECT_EQ(value(u"FunctionDesc " + last + u":1"), "Says \"hi\" \\ there\t.");
    EXPECT_EQ(value(u"FunctionDV " + last + u":1").rfind("GetName", 0), 0u);
    // Texts read from the file, non-ASCII ones included, beside them.
    EXPECT_EQ(value(u"Chapter 1"), "Criteria");
    bool nonASCII = false;
    for (const auto& [key, text] : parsed->entries) nonASCII = nonASCII || UTF8(TXString(text.c_str())).find("Zürich") != std::string::npos;
    EXPECT_TRUE(nonASCII);
}

TEST_F(CodeExportHelpLinesTest, ShortDescriptionWarningsComeInOrder) {
    std::string longText(300, 'x');
    auto provider = LoadReferenceText(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n  <Item>\n    <Name>Breaks</Name>\n"
        "    <Category>C</Category>\n    <Type>Procedure</Type>\n    <ShortDesc>one&#10;two&#10;" + longText +
        "</ShortDesc>\n    <ID>1</ID>\n    <IDName>procBreaks</IDName>\n    <InternalFunctionName>MP_Breaks</InternalFunctionName>\n"
        "    <Implemented>True</Implemented>\n  </Item>\n  <Item>\n    <Name>Silent</Name>\n"
        "    <Category>C</Category>\n    <Type>Procedure</Type>\n    <ID>2</ID>\n    <IDName>procSilent</IDName>\n"
        "    <InternalFunctionName>MP_Silent</InternalFunctionName>\n    <Implemented>True</Implemented>\n  </Item>\n"
        "</DravelReference>\n");
    auto hub = Export(*provider);
    // Too long first, then each line feed of what is left, then the empty one of the next entry.
    EXPECT_EQ(Messages(*hub),
              (std::vector<std::string>{
                  "WARNING (Breaks) -- Short description too long by 53 characters. Needs to be up to 255 characters.",
                  "WARNING (Breaks) -- OnLine description contains CR.",
                  "WARNING (Breaks) -- OnLine description contains CR.",
                  "WARNING (Silent) -- OnLine description empty. Silent"}));
}

}  // namespace
