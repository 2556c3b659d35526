// The SDK interface reference's dialog and its wiki export: the function and type lists, the
// enabling rules, the pages in the wiki's export form (golden), checked by xmllint against the
// page frame as a schema and read back by python3, the time stamp in UTC, and an output that
// cannot be opened.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "GoldenFile.h"
#include "SDKReferenceTestSupport.h"
#include "SimChoosers.h"
#include "SimDialogScript.h"
#include "SimListBrowserModel.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/WikiMarkup.h"
#include "tools/utilities/sdk_reference/SDKClassDlg.h"
#include "win/WallClock.h"

namespace {

using KorvaneSim::GetDialogs;
using KorvaneSim::SimDialog;
using KorvaneSim::SimDialogScript;
using SDKFR::Data::CSDKDefinition;
using SDKFR::UI::SDKClassDlg;

// 2026-03-04 05:06:07 UTC; local time two hours ahead.
constexpr int64_t kInstant = 1772600767;

constexpr const char* kISDKHeader =
    "class ISDK : public IKVUnknown {\n"
    "public:\n"
    "  virtual void KCOM_CALLTYPE Beep() = 0;\n"
    "  virtual Sint32 KCOM_CALLTYPE Ask(const TXString& question = \"quote\\\"d\", WorldPt& at) = 0;\n"
    "  virtual bool KCOM_CALLTYPE Third(WorldPt3 p) = 0;\n"
    "};\n";

// In the host's code page (1252), as a header written on its system is: "Z\xFCrich".
constexpr const char* kFolderHeader =
    "namespace Korvane { namespace Filing {\n"
    "class IFolderThing : public IKVUnknown {\n"
    "  virtual void KCOM_CALLTYPE Clear() = 0;\n"
    "  virtual TXString& KCOM_CALLTYPE Label(unsigned char* bytes, const TXString& city = \"Z\xFCrich\", short n = (short)-1) = 0;\n"
    "  virtual Sint32 KCOM_CALLTYPE Count(TransformMatrix& m) = 0;\n"
    "};\n"
    "} }\n";

class SDKClassDlgTest : public SDKReferenceFixture {
protected:
    void SetUp() override {
        SDKReferenceFixture::SetUp();
        Win::UseFixedWallClock(kInstant, 120);
    }
    void TearDown() override {
        Win::UseSystemWallClock();
        SDKReferenceFixture::TearDown();
    }
    // Runs the dialog on class 0 of the header with the steps, then cancels it; the dump as the
    // last step left it.
    std::string Run(const std::string& header, SimDialogScript script, CSDKDefinition& definition,
                    bool interfacePage = false) {
        EXPECT_TRUE(Analyse(header, definition));
        std::string dump;
        script.Inspect([&dump](SimDialog& d) { dump = GetDialogs().Dump(d); }).Cancel();
        GetDialogs().QueueScript(std::move(script.Context("SDKFunctionReference")));
        SDKClassDlg dialog(&definition, 0);
        dialog.fExportInterfacePage = interfacePage;
        EXPECT_EQ(dialog.RunLayoutDialog("SDKFunctionReference"), 2);
        return dump;
    }
    static void SelectRows(SimDialog& d, int32_t first, int32_t last) {
        d.Find(SDKClassDlg::kFunctionList)->listBrowser->SetSelection(first, last, true);
    }
    std::string Wiki(const std::string& name) const { return ReadFileBytes(Path(name)); }
    void CheckWithTools(const std::string& file) {
        EXPECT_EQ(RunTool({"xmllint", "--noout", Path(file)}), 0);
        EXPECT_EQ(RunTool({"xmllint", "--noout", "--schema",
                           SourcePath("tests/tools/utilities/sdk_reference/wiki-export.xsd"), Path(file)}),
                  0);
    }
    std::string ReadBack(const std::string& file) {
        const ChildProcessResult read = RunChildProcess(
            {Python3Interpreter(), SourcePath("tests/tools/utilities/sdk_reference/read_wiki_pages.py"), Path(file)});
        EXPECT_EQ(read.exitCode, 0) << read.output;
        return read.output;
    }
};

TEST_F(SDKClassDlgTest, ListsShowTheFirstClassAndEveryTypeOfTheHeader) {
    CSDKDefinition definition;
    std::string longList = "class IA { virtual void KCOM_CALLTYPE Long(";
    for (int i = 0; i < 12; ++i) longList += std::string(i ? ", " : "") + "const TXString& parameter" + std::to_string(i);
    longList += ") = 0; virtual unsigned KCOM_CALLTYPE U(unsigned char c) = 0; };\n"
                "class IB { virtual WorldPt3* KCOM_CALLTYPE Other(const unsigned short& s) = 0; };";
    const std::string dump = Run(longList, SimDialogScript(), definition);
    EXPECT_TRUE(MatchesGolden("sdk_reference/class_dialog.txt", dump));
    // The cell is cut; the definition keeps every parameter.
    EXPECT_EQ(definition.GetClass(0).functions[0].parameters.size(), 12u);
}

// A class of more functions, or a header of more types, than the host's list holds: each list
// shows its first 32,767 rows and one alert says how many it could not show.
TEST_F(SDKClassDlgTest, ListsStopAtTheHostsLimit) {
    struct Case {
        int32_t functions, types;
        std::vector<std::string> alerts;
    } cases[] = {
        {32767, 1, {}},
        {32768, 1, {"The list holds at most 32,767 rows: 1 could not be shown."}},
        {100000, 1, {"The list holds at most 32,767 rows: 67,233 could not be shown."}},
        // The type table is filled by a linear search per type: one case past the limit only,
        // its types spread over every qualifier and indirection so that the search stays short.
        {1, 32768, {"The list holds at most 32,767 rows: 1 could not be shown."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.functions << " functions, " << c.types << " types");
        CSDKDefinition definition;
        SDKFR::Data::SSDKClass record;
        record.name = "IHuge";
        for (int32_t i = static_cast<int32_t>(definition.GetTypeCount()); i < c.types; ++i)
            definition.GetTypeIndex(TXString((std::string(i % 2 ? "const " : "") + (i / 2 % 2 ? "unsigned " : "") + "T" +
                                              std::to_string(i) + (i / 4 % 3 == 1 ? "&" : i / 4 % 3 == 2 ? "*" : ""))
                                                 .c_str()));
        for (int32_t i = 0; i < c.functions; ++i)
            record.functions.push_back({TXString(("F" + std::to_string(i)).c_str()), 0, {}});
        definition.AddClass(std::move(record));
        const size_t alertsBefore = GetDialogs().Alerts().size();
        int32_t functionRows = -1, typeRows = -1;
        std::string lastFunction;
        GetDialogs().QueueScript(SimDialogScript()
                                     .Context("SDKFunctionReference")
                                     .Inspect([&](SimDialog& d) {
                                         auto& functions = *d.Find(SDKClassDlg::kFunctionList)->listBrowser;
                                         functionRows = functions.RowCount();
                                         lastFunction = functions.RowCount() ? functions.Row(functions.RowCount() - 1)->cells[0].text : "";
                                         typeRows = d.Find(SDKClassDlg::kTypeList)->listBrowser->RowCount();
                                     })
                                     .Cancel());
        SDKClassDlg dialog(&definition, 0);
        EXPECT_EQ(dialog.RunLayoutDialog("SDKFunctionReference"), 2);
        EXPECT_EQ(functionRows, std::min(c.functions, 32767));
        EXPECT_EQ(lastFunction, "F" + std::to_string(std::min(c.functions, 32767) - 1));
        EXPECT_EQ(typeRows, std::min(c.types, 32767));
        std::vector<std::string> alerts;
        for (size_t i = alertsBefore; i < GetDialogs().Alerts().size(); ++i) alerts.push_back(GetDialogs().Alerts()[i].text);
        EXPECT_EQ(alerts, c.alerts);
    }
}

// A class of more functions than the host's list holds: choosing every row writes the pages of
// every function, those the list could not show too; a part of the rows writes only those.
TEST_F(SDKClassDlgTest, FunctionPagesOfAClassPastTheListsLimit) {
    constexpr int32_t kFunctions = 32767 + 3;
    struct Case {
        int32_t first, last;  // the rows selected
        int32_t pages;
        bool lastFunction;
    } cases[] = {
        {0, 32766, kFunctions, true},
        {1, 32766, 32766, false},
        {0, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rows " << c.first << " to " << c.last);
        CSDKDefinition definition;
        SDKFR::Data::SSDKClass record;
        record.name = "IHuge";
        for (int32_t i = 0; i < kFunctions; ++i) record.functions.push_back({TXString(("F" + std::to_string(i)).c_str()), 0, {}});
        definition.AddClass(std::move(record));
        Choose(Path("huge.wiki.xml"));
        const int32_t first = c.first, last = c.last;
        GetDialogs().QueueScript(SimDialogScript()
                                     .Context("SDKFunctionReference")
                                     .Lb(6, 0, 0)
                                     .Inspect([first, last](SimDialog& d) {
                                         auto& list = *d.Find(SDKClassDlg::kFunctionList)->listBrowser;
                                         list.SetSelection(0, list.RowCount() - 1, false);
                                         list.SetSelection(first, last, true);
                                     })
                                     .Raw(6, {0})
                                     .Click(12)
                                     .Cancel());
        SDKClassDlg dialog(&definition, 0);
        EXPECT_EQ(dialog.RunLayoutDialog("SDKFunctionReference"), 2);
        const std::string wiki = Wiki("huge.wiki.xml");
        size_t pages = 0;
        for (size_t at = wiki.find("  <page>"); at != std::string::npos; at = wiki.find("  <page>", at + 1)) ++pages;
        EXPECT_EQ(pages, static_cast<size_t>(c.pages));
        EXPECT_EQ(wiki.find("<title>KCOM:IHuge::F" + std::to_string(kFunctions - 1) + "</title>") != std::string::npos,
                  c.lastFunction);
        // The list still says once what it could not show.
        EXPECT_NE(AlertTexts().find("The list holds at most 32,767 rows: 3 could not be shown."), std::string::npos);
        GetDialogs().Reset();
    }
}

TEST_F(SDKClassDlgTest, EnablingFollowsTheClassTheSelectionAndTheFlags) {
    CSDKDefinition isdk;
    Run(kISDKHeader,
        SimDialogScript()
            .Expect(10, "enabled", "false")
            .Expect(11, "enabled", "false")
            .Expect(12, "enabled", "false")
            .Lb(6, 1, 0)
            .Expect(11, "enabled", "true")
            .Expect(12, "enabled", "true")
            .Click(11)
            .Expect(12, "enabled", "false"),
        isdk);
    CSDKDefinition folder;
    Run(kFolderHeader,
        SimDialogScript()
            .Expect(10, "enabled", "true")
            .Expect(12, "enabled", "false")
            .Click(10)
            .Expect(12, "enabled", "true"),
        folder);
}

TEST_F(SDKClassDlgTest, ISDKPagesOfTwoSelectedFunctions) {
    Choose(Path("isdk.wiki.xml"));
    CSDKDefinition definition;
    // Both flags on: ISDK has no interface page.
    Run(kISDKHeader, SimDialogScript().Lb(6, 0, 0).Inspect([](SimDialog& d) { SelectRows(d, 0, 1); }).Click(12),
        definition, true);
    EXPECT_TRUE(MatchesGolden("sdk_reference/isdk.wiki.xml", Wiki("isdk.wiki.xml")));
    CheckWithTools("isdk.wiki.xml");
    const auto& run = KorvaneSim::GetChoosers().runs.at(0);
    EXPECT_EQ(run.title, "Export WIKI pages");
    EXPECT_EQ(run.defaultName, "sdk.wiki.xml");
    ASSERT_EQ(run.filters.size(), 1u);
    EXPECT_EQ(run.filters[0].extensions, "xml");
    EXPECT_EQ(AlertTexts(),
              "Make sure the export XML contains correct version information, links and so on before submitting in "
              "the Korvane developer wiki | \n");
}

TEST_F(SDKClassDlgTest, InterfaceAndFunctionPagesReadBackToTheirText) {
    Choose(Path("folder.wiki.xml"));
    CSDKDefinition definition;
    Run(kFolderHeader,
        SimDialogScript().Click(10).Lb(6, 0, 0).Inspect([](SimDialog& d) { SelectRows(d, 0, 2); }).Click(12),
        definition);
    EXPECT_TRUE(MatchesGolden("sdk_reference/folder.wiki.xml", Wiki("folder.wiki.xml")));
    CheckWithTools("folder.wiki.xml");
    const std::string text = ReadBack("folder.wiki.xml");
    EXPECT_TRUE(MatchesGolden("sdk_reference/folder.wiki.txt", text));
    // The stamp is the instant in UTC, not the local time.
    EXPECT_NE(text.find("timestamp: 2026-03-04T05:06:07Z\n"), std::string::npos) << text;
    EXPECT_NE(text.find("<lineList ident=1>\n</lineList>\n"), std::string::npos) << "Clear has no parameters";
    EXPECT_NE(text.find("virtual TXString& KCOM_CALLTYPE Label(unsigned char* bytes, const TXString& city = "
                        "\"Zürich\", short n = (short)-1) = 0;\n"),
              std::string::npos)
        << text;
}

TEST_F(SDKClassDlgTest, OnlyTheInterfacePageListsEveryMember) {
    Choose(Path("interface.wiki.xml"));
    CSDKDefinition definition;
    Run(kFolderHeader, SimDialogScript().Click(10).Click(12), definition);
    const std::string text = ReadBack("interface.wiki.xml");
    EXPECT_EQ(text.find("title: KCOM:Korvane:Filing:IFolderThing::"), std::string::npos) << text;
    for (const char* member : {"Clear", "Label", "Count"})
        EXPECT_NE(text.find(std::string("[[KCOM:Korvane:Filing:IFolderThing::") + member + "|" + member + "]]"),
                  std::string::npos)
            << member;
    EXPECT_NE(text.find("[[Category:KCOM:Korvane:Filing|IFolderThing]]"), std::string::npos) << text;
}

TEST_F(SDKClassDlgTest, AnOutputThatCannotBeOpenedIsOneCriticalAlert) {
    ASSERT_TRUE(WriteFileBytes(Path("locked.xml"), "old"));
    chmod(Path("locked.xml").c_str(), 0444);
    Choose(Path("locked.xml"));
    CSDKDefinition definition;
    Run(kISDKHeader, SimDialogScript().Lb(6, 0, 0).Click(12), definition);
    EXPECT_EQ(Wiki("locked.xml"), "old");
    EXPECT_EQ(AlertTexts(), "Cannot open the file for writing | \n");
    // A cancelled chooser: nothing at all.
    KorvaneSim::GetChoosers().queue.push_back(std::nullopt);
    KorvaneSim::GetDialogs().Reset();
    CSDKDefinition again;
    Run(kISDKHeader, SimDialogScript().Lb(6, 0, 0).Click(12), again);
    EXPECT_EQ(AlertTexts(), "");
}

TEST_F(SDKClassDlgTest, TitlesAreEscapedLikeTheText) {
    Choose(Path("odd.wiki.xml"));
    CSDKDefinition definition;
    Run("class IOdd<\"T\"> { virtual void KCOM_CALLTYPE Get<a>() = 0; };",
        SimDialogScript().Click(10).Lb(6, 0, 0).Click(12), definition);
    const std::string wiki = Wiki("odd.wiki.xml");
    // "<" and ">" cannot stand in a wiki title: they become "_", and a digest keeps the title apart.
    EXPECT_NE(wiki.find("    <title>KCOM:IOdd_&quot;T&quot;_~"), std::string::npos) << wiki;
    EXPECT_NE(wiki.find("    <title>KCOM:IOdd_&quot;T&quot;_::Get_a_~"), std::string::npos);
    CheckWithTools("odd.wiki.xml");
}

// A header's bytes are text in the host's code page: "Gr\xF6\xDFe" is written as the UTF-8 of
// "Größe", and a control byte, which XML 1.0 cannot hold, is left out; xmllint takes the file.
TEST_F(SDKClassDlgTest, HeaderTextsAreWrittenAsUTF8WithoutControls) {
    Choose(Path("latin.wiki.xml"));
    CSDKDefinition definition;
    Run("class IGr\xF6\xDF" "e\x01X { virtual void KCOM_CALLTYPE Set(double Gr\xF6\xDF" "e\x1F = 1) = 0; };",
        SimDialogScript().Click(10).Lb(6, 0, 0).Click(12), definition);
    const std::string wiki = Wiki("latin.wiki.xml");
    // A title cannot hold the control byte: kept as "_" with a digest, the title stays apart from
    // that of "IGr\xF6\xDF" "eX".
    EXPECT_NE(wiki.find("    <title>KCOM:IGr\xC3\xB6\xC3\x9F" "e_X~"), std::string::npos) << wiki;
    EXPECT_NE(wiki.find("virtual void KCOM_CALLTYPE Set(double Gr\xC3\xB6\xC3\x9F" "e = 1) = 0;\r\n"), std::string::npos)
        << wiki;
    CheckWithTools("latin.wiki.xml");
    EXPECT_EQ(AlertTexts().rfind("Make sure the export XML", 0), 0u) << AlertTexts();
    EXPECT_EQ(std::string(SDKClassDlg::EscapeXML("a\x01\x7F<\xE9").GetCharPtr()), "a\x7F&lt;\xC3\xA9");
}

// A long namespace path and class name are written in full once, on the interface page; every
// title and link of the function pages stays bounded, so the file grows with the header, not with
// the name times the methods.
TEST_F(SDKClassDlgTest, OutputGrowsWithTheHeaderNotWithNameTimesMethods) {
    const std::string longName(64 * 1024, 'N');
    std::string header = "namespace " + longName + " { class I" + longName + " {\n";
    for (int i = 0; i < 100; ++i) header += "  virtual void KCOM_CALLTYPE F" + std::to_string(i) + "() = 0;\n";
    header += "}; }\n";
    Choose(Path("long.wiki.xml"));
    CSDKDefinition definition;
    Run(header, SimDialogScript().Click(10).Lb(6, 0, 0).Inspect([](SimDialog& d) { SelectRows(d, 0, 99); }).Click(12),
        definition);
    const std::string wiki = Wiki("long.wiki.xml");
    EXPECT_LT(wiki.size(), 8 * header.size() + 100 * 4096) << "output of " << wiki.size() << " bytes";
    // The interface page keeps the whole path and name.
    EXPECT_NE(wiki.find("namespace &lt;code&gt;" + longName + "&lt;/code&gt;"), std::string::npos);
    EXPECT_NE(wiki.find("typedef KCOMPtr&lt;I" + longName + "&gt;"), std::string::npos);
    // Every title is one the wiki takes.
    for (size_t at = wiki.find("<title>"); at != std::string::npos; at = wiki.find("<title>", at + 1))
        EXPECT_LE(wiki.find("</title>", at) - at - 7, DVFR::Data::kMaxWikiTitleBytes);
    CheckWithTools("long.wiki.xml");
}

// Overloads get titles of their parameter types, and equal signatures a number; the interface
// page links each member to its own page.
TEST_F(SDKClassDlgTest, OverloadsGetDistinctTitlesThatTheLinksName) {
    Choose(Path("over.wiki.xml"));
    CSDKDefinition definition;
    Run("class IOver {\n"
        "  virtual void KCOM_CALLTYPE Get(Sint32 a) = 0;\n"
        "  virtual void KCOM_CALLTYPE Get(const TXString& s) = 0;\n"
        "  virtual void KCOM_CALLTYPE Get(Sint32 b) = 0;\n"
        "  virtual void KCOM_CALLTYPE Other() = 0;\n"
        "};\n",
        SimDialogScript().Click(10).Lb(6, 0, 0).Inspect([](SimDialog& d) { SelectRows(d, 0, 3); }).Click(12),
        definition);
    const std::string text = ReadBack("over.wiki.xml");
    for (const char* title : {"KCOM:IOver::Get(Sint32)", "KCOM:IOver::Get(const TXString&)",
                              "KCOM:IOver::Get(Sint32) (2)", "KCOM:IOver::Other"}) {
        EXPECT_NE(text.find(std::string("title: ") + title + "\n"), std::string::npos) << title << "\n" << text;
        EXPECT_NE(text.find(std::string("[[") + title + "|"), std::string::npos) << title;
    }
    CheckWithTools("over.wiki.xml");
}

// Wiki mark-up in a header's names stays text: no link, template or magic word breaks out, and
// every link of the pages names a page of the export or one of the fixed targets.
TEST_F(SDKClassDlgTest, MarkupInNamesStaysText) {
    Choose(Path("markup.wiki.xml"));
    CSDKDefinition definition;
    Run("namespace N]]{{X}} { class I]]|[[Evil]]{{T}} {\n"
        "  virtual Evil]]Type KCOM_CALLTYPE F[[x]]|y(Sint32 p|q]]{{ = '__NOTOC__', #W) = 0;\n"
        "}; }\n",
        SimDialogScript().Click(10).Lb(6, 0, 0).Click(12), definition);
    const std::string text = ReadBack("markup.wiki.xml");
    std::vector<std::string> titles;
    for (size_t at = text.find("title: "); at != std::string::npos; at = text.find("title: ", at + 1))
        titles.push_back(text.substr(at + 7, text.find('\n', at) - at - 7));
    ASSERT_EQ(titles.size(), 2u) << text;
    for (const std::string& title : titles)
        EXPECT_EQ(title.find_first_of("[]{}|<>#"), std::string::npos) << title;
    EXPECT_EQ(text.find("{{"), std::string::npos) << text;
    EXPECT_EQ(text.find("__NOTOC__"), std::string::npos) << text;
    EXPECT_EQ(text.find("\n#"), std::string::npos) << text;
    for (size_t at = text.find("[["); at != std::string::npos; at = text.find("[[", at + 2)) {
        const size_t end = text.find_first_of("|]", at + 2);
        ASSERT_NE(end, std::string::npos);
        std::string target = text.substr(at + 2, end - at - 2);
        if (target.rfind("Category:", 0) == 0) target.erase(0, 9);
        const bool known = target == "KCOM:KCOMPtr" || target == "KCOM:KCOMError" || target == "KCOM" ||
                           target == titles[0] || target == titles[1] ||
                           target == titles[0] + "(Unspecified)" || target.rfind("KCOM:N", 0) == 0;
        EXPECT_TRUE(known) << target;
        EXPECT_EQ(text.compare(end, 2, "]]") == 0 || text[end] == '|', true);
        if (text[end] == '|') {
            const size_t close = text.find("]]", end);
            EXPECT_EQ(text.substr(end + 1, close - end - 1).find_first_of("[]{}|"), std::string::npos)
                << text.substr(at, close - at + 2);
        }
    }
    CheckWithTools("markup.wiki.xml");
}

TEST_F(SDKClassDlgTest, EscapingAndTheTimestampLine) {
    EXPECT_EQ(std::string(SDKClassDlg::EscapeXML("<a href=\"x\">&'</a>").GetCharPtr()),
              "&lt;a href=&quot;x&quot;&gt;&amp;'&lt;/a&gt;");
    EXPECT_EQ(std::string(DVFR::Data::CDVExport::GetWikiTimestamp().GetCharPtr()), "<timestamp>2026-03-04T05:06:07Z</timestamp>");
    // Just before midnight UTC with local time past it: the date is the UTC one.
    Win::UseFixedWallClock(1772668799, 600);
    EXPECT_EQ(std::string(DVFR::Data::CDVExport::GetWikiTimestamp().GetCharPtr()), "<timestamp>2026-03-04T23:59:59Z</timestamp>");
}

}  // namespace
