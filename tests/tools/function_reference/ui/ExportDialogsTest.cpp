// The export choice and the message dialog in scripted runs: the six buttons one below the other,
// a button that ends the dialog with its choice, OK alone choosing nothing, and the message lines
// each ended by a line break under the given title, in layout 22001.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimDialogs.h"
#include "TestFiles.h"
#include "tools/function_reference/ui/CExportOptionsDlg.h"
#include "tools/function_reference/ui/CInfoDialog.h"

namespace {

using DVFR::UI::CExportOptionsDlg;
using DVFR::UI::CInfoDialog;
using KorvaneSim::GetDialogs;
using KorvaneSim::SimDialog;
using KorvaneSim::SimDialogItem;
using KorvaneSim::SimDialogScript;

// Adds nothing to HostFixture, so each test runs against the simulated host that fixture prepares.
class ExportDialogsTest : public HostFixture {};

TEST_F(ExportDialogsTest, AButtonEndsTheChoiceAtOnce) {
    // The script is queued before the dialog exists, because RunLayoutDialog takes the next queued
    // script: Inspect checks the built layout, then Click(6) presses the fourth choice button.
    GetDialogs().QueueScript(SimDialogScript()
                                 .Inspect([](SimDialog& dialog) {
                                     EXPECT_EQ(dialog.title, "Documentation Export");
                                     EXPECT_TRUE(dialog.hasHelp);
                                     EXPECT_EQ(dialog.Find(1)->text, "Close");
                                     // The texts are indexed by id - 3, so button 3 shows
                                     // texts[0], and button 6 shows texts[3], the Python help
                                     // output that Click(6) picks.
                                     const char* texts[6] = {"Export HTML reference pages", "Export WIKI pages",
                                                             "Export WIKI category pages",
                                                             "Export Python help output (python.out)",
                                                             "Export a xml synonym file for Google Custom Search Engine",
                                                             "Export WIKI Obsolete Function Table"};
                                     for (int32_t id = 3; id <= 8; ++id) {
                                         const SimDialogItem* button = dialog.Find(id);
                                         ASSERT_NE(button, nullptr) << id;
                                         EXPECT_EQ(button->kind, "pushButton");
                                         EXPECT_EQ(button->text, texts[id - 3]);
                                         // Only button 3 starts the layout; each later button sits
                                         // below the one before it, e.g. button 5 is anchored to
                                         // 4.
                                         EXPECT_EQ(button->relation, id == 3 ? SimDialogItem::Relation::FirstLayoutItem
                                                                              : SimDialogItem::Relation::Below);
                                         if (id > 3) {
                                             EXPECT_EQ(button->anchor, id - 1);
                                         }
                                         ASSERT_TRUE(button->alignment.has_value());
                                         EXPECT_EQ((*button->alignment)[1], 1);
                                         EXPECT_EQ((*button->alignment)[2], 0);
                                     }
                                 })
                                 .Click(6));
    CExportOptionsDlg dialog;
    // A choice button ends the dialog with the same result 1 that OK gives, so only GetChoice
    // tells the two apart.
    EXPECT_EQ(dialog.RunLayoutDialog(""), 1);
    EXPECT_EQ(dialog.GetChoice(), CExportOptionsDlg::kChoicePythonOut);
}

TEST_F(ExportDialogsTest, OKAloneChoosesNothing) {
    GetDialogs().QueueScript(SimDialogScript().Ok());
    CExportOptionsDlg dialog;
    EXPECT_EQ(dialog.RunLayoutDialog(""), 1);
    // -1 stands for no choice, since OK ends the dialog without pressing any of buttons 3 to 8.
    EXPECT_EQ(dialog.GetChoice(), -1);
}

TEST_F(ExportDialogsTest, MessagesShowOneALineUnderTheTitle) {
    GetDialogs().QueueScript(SimDialogScript()
                                 .Context("DVExportMessages")
                                 .Expect(0, "title", "Export messages")
                                 .Expect(4, "text", "one\r\ntwo\r\nthree\r\n")
                                 .Ok());
    CInfoDialog dialog("Export messages", {"one", "two", "three"});
    dialog.RunLayoutDialog("DVExportMessages");
    EXPECT_EQ(std::string(dialog.GetText().GetCharPtr()), "one\r\ntwo\r\nthree\r\n");
    // Last gives the most recently shown dialog, so item 4's kind can be checked after the run has
    // ended.
    const SimDialog* shown = GetDialogs().Last();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Find(4)->kind, "editText");
}

TEST_F(ExportDialogsTest, LayoutResourcePassesTheLayoutSchema) {
    // RunTool returns xmllint's exit status, which is 0 only when the layout file validates
    // against the RELAX NG schema; --noout keeps the document itself out of the output.
    EXPECT_EQ(RunTool({"xmllint", "--noout", "--relaxng", SourcePath("platform/korvane/sim/dialogs/DialogLayout.rng"),
                       SourcePath("resources/Quillbox/DialogLayout/22001 Info Dialog.xml")}),
              0);
}

}  // namespace
