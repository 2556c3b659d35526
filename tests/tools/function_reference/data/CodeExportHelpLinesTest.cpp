// The scripting help strings of the code export as the host reads them back, for entries whose
// texts hold no UTF-16 form (made in memory rather than read from a file) beside entries read from
// the reference file, and the short descriptions' warnings in the order they are posted.
#include <gtest/gtest.h>

#include <algorithm>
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

TEST_F(CodeExportHelpLinesTest, LongDeclarationsAreCutBeforeTheirDynamicArraysLoseTheBrackets) {
    // One entry of ASCII texts, whose declaration is joined as bytes, and one whose parameter name
    // is not ASCII, joined as a text: the value is the declaration cut at 255 units, and only then
    // "DYNARRAY[]" becomes "DYNARRAY", so a pair of brackets the cut split stays half.
    auto item = [](const std::string& name, const std::string& paramName) {
        auto param = [](const std::string& n, const char* type) {
            return "      <Param>\n        <Name>" + n + "</Name>\n        <Type>" + type + "</Type>\n      </Param>\n";
        };
        return "  <Item>\n    <Name>" + name + "</Name>\n    <Category>C</Category>\n    <Type>Procedure</Type>\n" +
               "    <ShortDesc>d</ShortDesc>\n    <Params>\n" + param("s", "anyCharDynarray") +
               param(paramName, "intMode") + param("t", "anyCharDynarray") + "    </Params>\n    <ID>" +
               std::to_string(name.size()) + "</ID>\n    <IDName>proc" + name + "</IDName>\n" +
               "    <InternalFunctionName>MP_" + name + "</InternalFunctionName>\n    <Implemented>True</Implemented>\n" +
               "    <LowLevel>True</LowLevel>\n  </Item>\n";
    };
    // "Cuts(" and the first group take 42 units, the name and the next group's head 29 more: the
    // second "DYNARRAY[" ends at unit 255.
    const std::string plainName(175, 'n');
    const std::string wideName = "\xC3\xBC" + std::string(174, 'n');  // U+00FC, one unit
    auto provider = LoadReferenceText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n" +
                                      item("Cuts", plainName) + item("Cutz", wideName) + "</DravelReference>\n");
    // Low-level entries get no C function, which the dynamic array has no type for.
    auto hub = Export(*provider);
    ASSERT_EQ(Messages(*hub), std::vector<std::string>{});
    const auto parsed = KorvaneSim::ParseStringsFile(Output(kCodeFiles[4]));
    ASSERT_TRUE(parsed.has_value());
    auto model = [](const std::u16string& name, const std::u16string& paramName) {
        const std::u16string group = u"str1,..., strN : DYNARRAY[] of CHAR";
        std::u16string text = name + u"(" + group + u"; " + paramName + u" : INTEGER; " + group + u");";
        text.resize(255);
        for (size_t at = text.find(u"DYNARRAY[]"); at != std::u16string::npos; at = text.find(u"DYNARRAY[]", at))
            text.erase(at + 8, 2);
        return text;
    };
    std::vector<std::u16string> values;
    for (const auto& [key, text] : parsed->entries)
        if (key.rfind(u"FunctionDV ", 0) == 0) values.push_back(text);
    std::sort(values.begin(), values.end());
    const std::u16string plain = model(u"Cuts", std::u16string(175, u'n'));
    const std::u16string wide = model(u"Cutz", u"\u00FC" + std::u16string(174, u'n'));
    EXPECT_EQ(plain.substr(plain.size() - 9), u"DYNARRAY[");
    EXPECT_EQ(values, (std::vector<std::u16string>{plain, wide}));
}

}  // namespace
