// The browser's export commands around their exports: the connection first, the progress window,
// the choice of documentation, the rows selected for it and the message list at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "BrowserTestSupport.h"
#include "SimChoosers.h"
#include "SimDialogs.h"
#include "SimListBrowserModel.h"
#include "SimProgress.h"
#include "SimScriptRunner.h"
#include "tools/function_reference/ui/CDVFRDlg.h"

namespace {

using namespace ReferenceTesting;
using DVFR::UI::CDVFRDlg;
using KorvaneSim::GetDialogs;
using KorvaneSim::SimDialogScript;

class ExportCommandsTest : public BrowserFixture {
protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        if (const char* home = std::getenv("HOME")) fOldHome = home;
        setenv("HOME", fFolder.c_str(), 1);
        EnableInternalTools();
    }
    void TearDown() override {
        if (fOldHome) setenv("HOME", fOldHome->c_str(), 1);
        else unsetenv("HOME");
        BrowserFixture::TearDown();
    }
    // The connection confirmed with three values.
    static SimDialogScript Connection() {
        return SimDialogScript().Context("PerforceConnectionInfo").Type(5, "perforce:1666").Type(7, "jo").Type(9, "ws").Ok();
    }
    // The synonyms export with the first two rows selected and the question answered.
    void ExportSynonymsOfTwoRows(int16_t answer, const char* present, const char* absent) {
        const std::string target = InFolder("synonyms.xml");
        KorvaneSim::QueueChooserPath(target);
        GetDialogs().QueueScript(SimDialogScript()
                                     .Context("DVFunctionReference")
                                     .LbSelect(CDVFRDlg::kEntryList, {0, 1})
                                     .Click(CDVFRDlg::kExportDocumentation)
                                     .Cancel());
        GetDialogs().QueueAnswer(answer);
        GetDialogs().QueueAnswer(1);
        GetDialogs().QueueScript(SimDialogScript().Context("").Click(7));
        GetDialogs().QueueScript(Connection());
        RunCommand();
        const std::string written = ReadFileBytes(target);
        EXPECT_NE(written.find(present), std::string::npos) << written;
        EXPECT_EQ(written.find(absent), std::string::npos) << written;
        EXPECT_EQ(RunTool({"xmllint", "--noout", target}), 0);
        ASSERT_EQ(GetDialogs().Alerts().size(), 2u);
        EXPECT_EQ(GetDialogs().Alerts()[0].text, "Process only selected items?");
        EXPECT_EQ(GetDialogs().Alerts()[0].buttons[0], "yes");
        EXPECT_EQ(GetDialogs().Alerts()[0].buttons[1], "no");
    }
    std::optional<std::string> fOldHome;
};

// The synonyms of the selected rows' entries, or, after "no", of the entries of version 1900.
TEST_F(ExportCommandsTest, DocumentationOfTheSelectedRows) { ExportSynonymsOfTwoRows(1, "GetBBoxRect", "AcquireExportPDFSettingsAndLocation"); }

TEST_F(ExportCommandsTest, DocumentationOfVersion1900AfterNo) { ExportSynonymsOfTwoRows(2, "AcquireExportPDFSettingsAndLocation", "GetBBoxRect"); }

// A reference of more entries than the host's list holds: choosing every row exports every entry,
// those the list could not show too; a part of the rows exports only those rows' entries.
TEST_F(ExportCommandsTest, DocumentationOfEveryRowReachesTheEntriesPastTheList) {
    constexpr int32_t kEntries = 32767 + 3;
    std::string items;
    for (int32_t i = 0; i < kEntries; ++i)
        items += "<Item><Name>E" + std::to_string(i) + "</Name><Type>Procedure</Type><ID>" + std::to_string(i + 1) +
                 "</ID><Category>Walls</Category><Implemented>True</Implemented></Item>\n";
    WriteFileBytes(fReference, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n" + items + "</DravelReference>\n");
    struct Case {
        int32_t first, last;  // the rows selected
        int32_t lines;
        bool lastEntry;
    } cases[] = {{0, 32766, kEntries, true}, {1, 32766, 32766, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rows " << c.first << " to " << c.last);
        GetDialogs().Reset();
        const int32_t first = c.first, last = c.last;
        GetDialogs().QueueScript(SimDialogScript()
                                     .Context("DVFunctionReference")
                                     .Inspect([first, last](KorvaneSim::SimDialog& d) {
                                         auto& list = *d.Find(CDVFRDlg::kEntryList)->listBrowser;
                                         list.SetSelection(0, list.RowCount() - 1, false);
                                         list.SetSelection(first, last, true);
                                     })
                                     .Click(CDVFRDlg::kExportDocumentation)
                                     .Cancel());
        GetDialogs().QueueAnswer(1);  // only the selected items
        GetDialogs().QueueAnswer(1);
        GetDialogs().QueueScript(SimDialogScript().Context("").Click(5));  // the category table
        GetDialogs().QueueScript(Connection());
        std::string messages;
        GetDialogs().QueueScript(SimDialogScript()
                                     .Context("DVFRExportHTMLRef")
                                     .Inspect([&](KorvaneSim::SimDialog& d) { messages = d.Find(4)->text; })
                                     .Ok());
        RunCommand();
        size_t lines = 0;
        for (size_t at = messages.find("|DV:E"); at != std::string::npos; at = messages.find("|DV:E", at + 1)) ++lines;
        EXPECT_EQ(lines, static_cast<size_t>(c.lines));
        EXPECT_EQ(messages.find("|DV:E" + std::to_string(kEntries - 1) + "|") != std::string::npos, c.lastEntry);
    }
}

// With no row selected the exports by names run nothing: no question, no chooser.
TEST_F(ExportCommandsTest, DocumentationByNamesWithoutASelectedRowDoesNothing) {
    size_t runs = 0;
    for (int32_t button : {4, 5, 7}) {
        SCOPED_TRACE(button);
        ++runs;
        GetDialogs().QueueScript(SimDialogScript()
                                     .Context("DVFunctionReference")
                                     .Select(CDVFRDlg::kCategoryMenu, 2)
                                     .Expect(CDVFRDlg::kPosition, "text", "- of 1")
                                     .Click(CDVFRDlg::kExportDocumentation)
                                     .Cancel());
        GetDialogs().QueueAnswer(1);
        GetDialogs().QueueScript(SimDialogScript().Context("").Click(button));
        GetDialogs().QueueScript(Connection());
        RunCommand();
        EXPECT_TRUE(KorvaneSim::GetChoosers().runs.empty());
        ASSERT_EQ(GetDialogs().Alerts().size(), runs);  // the questions of the Cancels only
        ASSERT_EQ(KorvaneSim::GetProgress().windows.size(), runs);
        const auto& window = *KorvaneSim::GetProgress().windows.back();
        EXPECT_TRUE(window.canCancel);
        EXPECT_EQ(window.ranges, (std::vector<uint16_t>{10}));
        EXPECT_EQ(window.title, "Exporting documentation");
        EXPECT_EQ(window.textLine1, "Preparing the export...");
        EXPECT_TRUE(window.closed);
        EXPECT_TRUE(window.released);
    }
}

// The code export asks for the connection with its progress window up; a cancel there ends it
// before anything is written or run. The interface and method definition exports ask first.
TEST_F(ExportCommandsTest, ACancelledConnectionEndsTheSourceExports) {
    const auto before = Snapshot();
    GetDialogs().QueueScript(SimDialogScript()
                                 .Context("DVFunctionReference")
                                 .Click(CDVFRDlg::kExportCode)
                                 .Click(CDVFRDlg::kExportInterface)
                                 .Click(CDVFRDlg::kExportMethodDefs)
                                 .Cancel());
    GetDialogs().QueueAnswer(1);
    for (int i = 0; i < 3; ++i) GetDialogs().QueueScript(SimDialogScript().Context("PerforceConnectionInfo").Cancel());
    RunCommand();
    EXPECT_EQ(Differences(before, Snapshot()), "");
    EXPECT_TRUE(KorvaneSim::GetScripts().runs.empty());
    EXPECT_TRUE(KorvaneSim::GetChoosers().runs.empty());
    ASSERT_EQ(KorvaneSim::GetProgress().windows.size(), 1u);
    EXPECT_TRUE(KorvaneSim::GetProgress().windows[0]->released);
    EXPECT_EQ(KorvaneSim::GetProgress().windows[0]->title, "Exporting source files");
}

// A failed category check skips the export and shows its lines; an export without messages
// shows no dialog.
TEST_F(ExportCommandsTest, MessagesAreShownOnlyWhenThereAreAny) {
    const std::string target = InFolder("StandardMethodDefs.def");
    KorvaneSim::QueueChooserPath(target);
    GetDialogs().QueueScript(SimDialogScript()
                                 .Context("DVFunctionReference")
                                 .Click(CDVFRDlg::kExportMethodDefs)
                                 .Click(CDVFRDlg::kNext)
                                 .Click(CDVFRDlg::kChooseCategory)
                                 .Click(CDVFRDlg::kExportMethodDefs)
                                 .Cancel());
    GetDialogs().QueueAnswer(1);
    GetDialogs().QueueScript(Connection());
    // The placeholder: no category.
    GetDialogs().QueueScript(SimDialogScript().Context("DVFRCategorySet").Select(4, 0).Ok());
    GetDialogs().QueueScript(Connection());
    std::string messages;
    GetDialogs().QueueScript(SimDialogScript()
                                 .Context("DVFRExportDEFFile")
                                 .Inspect([&](KorvaneSim::SimDialog& d) { messages = d.Find(4)->text; })
                                 .Ok());
    RunCommand();
    EXPECT_NE(ReadFileBytes(target).find("#CreatePolygon"), std::string::npos);
    EXPECT_NE(messages.find("GetBBoxRect"), std::string::npos) << messages;
    EXPECT_EQ(KorvaneSim::GetChoosers().runs.size(), 1u);
}

}  // namespace
