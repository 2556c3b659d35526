// The HTML reference: every page byte for byte against golden files, checked by tidy (with an
// allow-list for the category pages' old tag quirks), by a link checker and the hide script by
// node; the Pages folder is replaced only when an earlier export made it; one page per category
// whatever its spelling; cancels leave each page whole or absent.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <filesystem>
#include <string>
#include <vector>

#include "GeneratorTestSupport.h"
#include "SimProgress.h"
#include "korvane/IProgressDialog.h"

namespace {

using namespace GeneratorTesting;
using KorvaneSim::SimDialogScript;

class HTMLExportTest : public GeneratorFixture {
protected:
    void SetUp() override {
        GeneratorFixture::SetUp();
        std::filesystem::create_directories(InFolder("help/Graphics"));
        std::filesystem::copy_file(ReferenceTesting::FixturePath("Graphics/figure.gif"), InFolder("help/Graphics/figure.gif"));
    }
    std::string Pages() { return InFolder("help/Pages"); }
    std::vector<std::string> PageNames() {
        std::vector<std::string> names;
        if (!std::filesystem::exists(Pages())) return names;
        for (const auto& item : std::filesystem::directory_iterator(Pages())) names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Runs the export with the help folder chosen and the page dialogs closed.
    std::unique_ptr<CDVExport> Export(CItemsProvider& provider, Korvane::IProgressDialog* progress = nullptr,
                                      int dialogs = 1) {
        KorvaneSim::QueueChooserPath(InFolder("help"));
        for (int i = 0; i < dialogs; ++i) KorvaneSim::GetDialogs().QueueScript(SimDialogScript().Ok());
        auto hub = std::make_unique<CDVExport>(SPerforceConnection("p", "u", "c"));
        hub->ExportHTML(provider, progress);
        return hub;
    }
    // tidy's findings on a page that are not on the allow-list.
    std::vector<std::string> TidyFindings(const std::string& page) {
        const ChildProcessResult result = RunChildProcess({"tidy", "-q", "-e", "-win1252", page});
        EXPECT_LT(result.exitCode, 2) << page << "\n" << result.output;
        // The pages' old mark-up as the help has always had it: the font face list, anchors named
        // with blanks, tables without summaries, the category pages' tags opened in one cell and
        // closed in another, the Python part's cells outside a table.
        static const char* const kAllowed[] = {"Warning: <a> cannot copy name attribute to id",
                                               "Warning: <font> attribute with missing trailing quote mark",
                                               "Warning: <font> isn't allowed in <tr> elements",
                                               "Warning: <img> lacks \"alt\" attribute",
                                               "Warning: <table> lacks \"summary\" attribute",
                                               "Warning: discarding unexpected </a>",
                                               "Warning: discarding unexpected </font>",
                                               "Warning: discarding unexpected </table>",
                                               "Warning: discarding unexpected </td>",
                                               "Warning: discarding unexpected </tr>",
                                               "Warning: inserting implicit <font>",
                                               "Warning: inserting implicit <table>",
                                               "Warning: missing </a> before <table>",
                                               "Warning: missing </div> before <tr>",
                                               "Warning: missing </font> before <div>",
                                               "Warning: missing </font> before <h3>",
                                               "Warning: missing </font> before <hr>",
                                               "Warning: missing </font> before <p>",
                                               "Warning: plain text isn't allowed in <tr> elements",
                                               "Warning: trimming empty <font>",
                                               "Warning: trimming empty <p>"};
        std::vector<std::string> findings;
        size_t start = 0;
        while (start < result.output.size()) {
            size_t end = result.output.find('\n', start);
            if (end == std::string::npos) end = result.output.size();
            std::string line = result.output.substr(start, end - start);
            start = end + 1;
            const size_t dash = line.find(" - ");
            if (dash != std::string::npos) line = line.substr(dash + 3);
            if (line.empty()) continue;
            bool allowed = false;
            for (const char* prefix : kAllowed) allowed = allowed || line.rfind(prefix, 0) == 0;
            if (!allowed) findings.push_back(line);
        }
        return findings;
    }
    // The link checker: every href into Pages names a page that holds its anchor.
    ChildProcessResult CheckLinks() {
        return RunChildProcess({Python3Interpreter(), SourcePath("tests/tools/function_reference/data/check_page_links.py"),
                                Pages()});
    }
};

TEST_F(HTMLExportTest, FixturePagesMatchGoldenFilesAndPassTheirChecks) {
    auto provider = LoadReference("reference.xml");
    auto hub = Export(*provider);
    const std::vector<std::string> names = PageNames();
    // "Objects - Creation" and "objects - creation" share one page; "Objects/Creation" would take
    // the same file name and gets a number.
    EXPECT_EQ(names, (std::vector<std::string>{"DVAdditional.html", "DVByClass.html", "DVByName.html",
                                               "DVByObsolete.html", "DVByVersion.html", "DVScriptHideObsoleteCheck.js",
                                               "DVViewBy.html", "Files.html", "ObjectsCreation.html",
                                               "ObjectsCreation2.html"}));
    for (const std::string& name : names) {
        EXPECT_TRUE(MatchesGolden("function_reference/html/" + name, ReadFileBytes(Pages() + "/" + name))) << name;
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".html") == 0) {
            EXPECT_EQ(TidyFindings(Pages() + "/" + name), std::vector<std::string>{}) << name;
        }
    }
    std::string messages;
    for (const std::string& line : Messages(*hub)) messages += line + "\n";
    EXPECT_TRUE(MatchesGolden("function_reference/html/messages.txt", messages));
    const ChildProcessResult links = CheckLinks();
    EXPECT_EQ(links.exitCode, 0) << links.output;
    const ChildProcessResult script = RunChildProcess({"node", "--check", Pages() + "/DVScriptHideObsoleteCheck.js"});
    EXPECT_EQ(script.exitCode, 0) << script.output;
}

std::string OneEntryReference(const std::string& category, const std::string& name) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n  <Item>\n    <Name>" + name +
           "</Name>\n    <Version>1900</Version>\n    <Category>" + category +
           "</Category>\n    <Type>Procedure</Type>\n    <SeeAlso>" + name +
           "</SeeAlso>\n    <ID>1</ID>\n    <Implemented>True</Implemented>\n  </Item>\n</DravelReference>\n";
}

TEST_F(HTMLExportTest, HostileTextsAreEscapedAndEveryLinkHolds) {
    auto provider = LoadReference("codegen_reference.xml");
    Export(*provider);
    for (const std::string& name : PageNames())
        if (name.find(".html") != std::string::npos) {
            EXPECT_EQ(TidyFindings(Pages() + "/" + name), std::vector<std::string>{}) << name;
        }
    const ChildProcessResult links = CheckLinks();
    EXPECT_EQ(links.exitCode, 0) << links.output;
    const std::string page = ReadFileBytes(Pages() + "/TextHostile.html");
    // Parameter names and the return type as text, never as mark-up.
    EXPECT_NE(page.find("<strong>a&quot;b\\</strong>"), std::string::npos);
    EXPECT_NE(page.find("&lt;b&gt;"), std::string::npos);
    EXPECT_EQ(page.find("<b>&amp;amp;"), std::string::npos);
}

TEST_F(HTMLExportTest, DescriptionsRestoreTheirThreeTagsInAnyCaseAndNoOther) {
    // One entry a description, each with one form of tag, as it stands in the file and on the page.
    const std::pair<const char*, const char*> cases[] = {
        {"&lt;I&gt;it&lt;/i&gt;", "<I>it</I>"},
        {"a&lt;p&gt;", "a<P>"},
        {"&lt;/I&gt; b", "</I> b"},
        {"c &lt;i&gt;", "c <I>"},
        {"&lt;B&gt;b&lt;/B&gt; &lt;I &gt; &lt;/P&gt; &lt;/ I&gt;", "&lt;B&gt;b&lt;/B&gt; &lt;I &gt; &lt;/P&gt; &lt;/ I&gt;"},
        {"&amp;lt;P&amp;gt; &lt;", "&amp;lt;P&amp;gt; &lt;"}};
    std::string reference = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        reference += "  <Item>\n    <Name>Tagged" + std::to_string(i) +
                     "</Name>\n    <Version>1900</Version>\n    <Category>Text</Category>\n"
                     "    <Type>Procedure</Type>\n    <Description>" + cases[i].first + "</Description>\n"
                     "    <ID>" + std::to_string(i + 1) + "</ID>\n    <Implemented>True</Implemented>\n  </Item>\n";
    auto provider = LoadReferenceText(reference + "</DravelReference>\n");
    Export(*provider);
    const std::string page = ReadFileBytes(Pages() + "/Text.html");
    for (const auto& [text, shown] : cases)
        EXPECT_NE(page.find(std::string("<BLOCKQUOTE>\r\n") + shown + "</BLOCKQUOTE>"), std::string::npos) << text;
}

TEST_F(HTMLExportTest, LinksPercentEncodePageNamesAndAnchors) {
    auto provider = LoadReferenceText(OneEntryReference("A&amp;B #1? 100%", "Odd"));
    Export(*provider);
    EXPECT_TRUE(std::filesystem::exists(Pages() + "/A&B#1?100%.html"));
    EXPECT_NE(ReadFileBytes(Pages() + "/DVByName.html").find("<A href = \"A%26B%231%3F100%25.html#Odd\""),
              std::string::npos);
    EXPECT_NE(ReadFileBytes(Pages() + "/DVByClass.html").find("<li><a href=\"#A%26B%20%231%3F%20100%25\">A&amp;B #1? 100%</a></li>"),
              std::string::npos);
    const ChildProcessResult links = CheckLinks();
    EXPECT_EQ(links.exitCode, 0) << links.output;
}

TEST_F(HTMLExportTest, ExamplesLinkNamesButNeverInsideAnEntity) {
    CDVExport::LinkMap links;
    links["LT"] = "Page.html#Lt";
    links["H"] = "Page.html#H";
    EXPECT_EQ(UTF8(CDVExport::FormatExample(links, "SetName(h, &lt;Lt&gt;);[[BR]]end", {"SetName", ""})),
              "<B>SetName</B>(<A HREF = \"Page.html#H\">h</A>, &lt;<A HREF = \"Page.html#Lt\">Lt</A>&gt;);\r\nend");
}

TEST_F(HTMLExportTest, AForeignPagesFolderIsLeftAlone) {
    std::filesystem::create_directories(Pages());
    WriteFileBytes(Pages() + "/notes.txt", "mine");
    auto provider = LoadReference("reference.xml");
    KorvaneSim::QueueChooserPath(InFolder("help"));
    CDVExport hub(SPerforceConnection("p", "u", "c"));
    hub.ExportHTML(*provider, nullptr);
    EXPECT_EQ(PageNames(), std::vector<std::string>{"notes.txt"});
    const auto& alerts = KorvaneSim::GetDialogs().Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "The old help pages could not be deleted.");
    EXPECT_EQ(alerts[0].advice, "Close every program that uses the help folder, then export again.");
}

TEST_F(HTMLExportTest, ASecondRunReplacesAnEarlierExportAndListsNoPages) {
    auto provider = LoadReference("reference.xml");
    auto first = Export(*provider);
    EXPECT_EQ(first->GetNewPages().size(), 9u);
    const std::string before = ReadFileBytes(Pages() + "/Files.html");
    auto second = Export(*provider, nullptr, 0);
    EXPECT_TRUE(second->GetNewPages().empty());
    EXPECT_TRUE(second->GetExistingPages().empty());
    EXPECT_EQ(ReadFileBytes(Pages() + "/Files.html"), before);
    // A category gone between the runs leaves its former page listed.
    const int64_t index = provider->FindItem("SetTextStyleValue");
    ASSERT_GE(index, 0);
    provider->GetItem(static_cast<size_t>(index)).SetImplemented(false);
    KorvaneSim::GetDialogs().QueueScript(SimDialogScript().Context("DVExportHTMLExistingPage").Ok());
    auto third = Export(*provider, nullptr, 0);
    ASSERT_EQ(third->GetExistingPages().size(), 1u);
    EXPECT_EQ(UTF8(third->GetExistingPages()[0]), Pages() + "/ObjectsCreation2.html");
}

TEST_F(HTMLExportTest, CancelAtEveryCheckLeavesEachPageWholeOrAbsent) {
    auto provider = LoadReference("reference.xml");
    std::map<std::string, std::string> whole;
    int32_t questions = 0;
    {
        KCOMPtr<Korvane::IProgressDialog> progress(Korvane::IID_ProgressDialog);
        Export(*provider, progress.Detach());
        questions = KorvaneSim::GetProgress().cancelQueries;
        for (const std::string& name : PageNames()) whole[name] = ReadFileBytes(Pages() + "/" + name);
    }
    EXPECT_GE(questions, 8);
    for (int32_t query = 1; query <= questions; ++query) {
        std::filesystem::remove_all(Pages());
        KorvaneSim::GetProgress().cancelQueries = 0;
        KorvaneSim::GetProgress().cancelFromQuery = query;
        KorvaneSim::QueueChooserPath(InFolder("help"));
        KCOMPtr<Korvane::IProgressDialog> progress(Korvane::IID_ProgressDialog);
        CDVExport hub(SPerforceConnection("p", "u", "c"));
        hub.ExportHTML(*provider, progress.Detach());
        for (const std::string& name : PageNames())
            EXPECT_EQ(ReadFileBytes(Pages() + "/" + name), whole[name]) << query << " " << name;
        EXPECT_LT(PageNames().size(), whole.size()) << query;
    }
    KorvaneSim::GetProgress().cancelFromQuery = -1;
}

}  // namespace
