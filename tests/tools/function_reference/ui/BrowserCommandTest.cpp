// The tool's menu command through the module's entry: reading the reference and its locales,
// the browser, and what OK and Cancel leave on disk.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "BrowserTestSupport.h"
#include "SimChoosers.h"
#include "SimDialogs.h"
#include "tools/function_reference/ui/CDVFRDlg.h"
#include "win/WallClock.h"

namespace {

using namespace ReferenceTesting;
using DVFR::UI::CDVFRDlg;
using KorvaneSim::GetDialogs;
using KorvaneSim::SimDialogScript;

class BrowserCommandTest : public BrowserFixture {
protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        Win::UseFixedWallClock(1400679900, 0);
    }
    void TearDown() override {
        Win::UseSystemWallClock();
        BrowserFixture::TearDown();
    }
};

// Every entry of the fixture shown in turn and nothing edited: OK writes the reference as it was
// read, byte for byte, and every locale file stays as it was (Japanese included).
TEST_F(BrowserCommandTest, SteppingThroughEveryEntryThenOKRewritesNothing) {
    EnableInternalTools();
    const auto before = Snapshot();
    SimDialogScript script;
    script.Context("DVFunctionReference").Expect(CDVFRDlg::kPosition, "text", "0 of 12");
    for (int i = 0; i < 11; ++i) script.Click(CDVFRDlg::kNext);
    script.Expect(CDVFRDlg::kPosition, "text", "11 of 12").Ok();
    GetDialogs().QueueScript(script);
    RunCommand();
    EXPECT_EQ(Differences(before, Snapshot()), "");
    EXPECT_TRUE(GetDialogs().Alerts().empty()) << GetDialogs().AlertLog();
}

// The same in the Japanese locale: the locale is seeded with the entries it lacks, and every
// text it had comes back byte for byte (never as "?"); the reference is untouched.
TEST_F(BrowserCommandTest, SteppingThroughAJapaneseLocaleKeepsItsTexts) {
    EnableInternalTools();
    const auto before = Snapshot();
    SimDialogScript script;
    script.Context("DVFunctionReference").Select(CDVFRDlg::kLocaleMenu, 2).Expect(CDVFRDlg::kLocaleMenu, "selected", "2");
    for (int i = 0; i < 11; ++i) script.Click(CDVFRDlg::kNext);
    script.Select(CDVFRDlg::kLocaleMenu, 0).Ok();
    GetDialogs().QueueScript(script);
    RunCommand();
    const auto after = Snapshot();
    const std::string japanese = "locales/Dravel Reference.ja.xml";
    EXPECT_EQ(after.at(fReferenceInFolder), before.at(fReferenceInFolder));
    std::istringstream lines(before.at(japanese));
    for (std::string line; std::getline(lines, line);) {
        if (line.find("<Item>") == std::string::npos && line.find("</Item>") == std::string::npos) {
            EXPECT_NE(after.at(japanese).find(line), std::string::npos) << line;
        }
    }
    EXPECT_EQ(after.at(japanese).find('?'), before.at(japanese).find('?'));
}

// Cancel discards every edit: no file of the sandbox changes.
TEST_F(BrowserCommandTest, CancelLeavesEveryFileAsItWas) {
    EnableInternalTools();
    const auto before = Snapshot();
    GetDialogs().QueueAnswer(2);  // the first Cancel is taken back
    GetDialogs().QueueAnswer(1);
    GetDialogs().QueueScript(SimDialogScript()
                                 .Context("DVFunctionReference")
                                 .Type(CDVFRDlg::kShortDesc, "Edited")
                                 .Click(CDVFRDlg::kNext)
                                 .Select(CDVFRDlg::kLocaleMenu, 1)
                                 .Type(CDVFRDlg::kDescription, "Bearbeitet")
                                 .Click(CDVFRDlg::kNext)
                                 .Cancel()
                                 .Expect(CDVFRDlg::kShortDesc, "enabled", "false")
                                 .Cancel());
    RunCommand();
    EXPECT_EQ(Differences(before, Snapshot()), "");
    ASSERT_EQ(GetDialogs().Alerts().size(), 2u);
    EXPECT_EQ(GetDialogs().Alerts()[0].text, "Discard every change made in this session?");
}

// An edit of the reference's own texts is written with the entry's new date; the locale's text
// goes to its file.
TEST_F(BrowserCommandTest, OKWritesTheEditsOfTheReferenceAndTheLocale) {
    EnableInternalTools();
    GetDialogs().QueueScript(SimDialogScript()
                                 .Context("DVFunctionReference")
                                 .Type(CDVFRDlg::kShortDesc, "Creates a Polygon.")
                                 .Select(CDVFRDlg::kLocaleMenu, 1)
                                 .Type(CDVFRDlg::kResult, "Das neue Polygon")
                                 .Select(CDVFRDlg::kLocaleMenu, 0)
                                 .Ok());
    RunCommand();
    const std::string reference = ReadFileBytes(fReference);
    EXPECT_NE(reference.find("<ShortDesc>Creates a Polygon.</ShortDesc>"), std::string::npos);
    EXPECT_NE(reference.find("<ChangedDate>2014:05:21T13:45:00</ChangedDate>"), std::string::npos);
    EXPECT_TRUE(ValidatesAgainst("DravelReference.xsd", fReference));
    const std::string german = ReadFileBytes(InFolder("locales/Dravel Reference.de-de.xml"));
    EXPECT_NE(german.find("<Result>Das neue Polygon</Result>"), std::string::npos) << german;
    EXPECT_EQ(ReadFileBytes(InFolder("locales/Dravel Reference.ja.xml")),
              ReadFileBytes(FixturePath("Dravel Reference.ja.xml")));
}

TEST_F(BrowserCommandTest, AnUnparsableReferenceIsReportedAndLeftAlone) {
    EnableInternalTools();
    WriteFileBytes(fReference, "<DravelReference><Item><Name>broken");
    const auto before = Snapshot();
    RunCommand();
    EXPECT_EQ(Differences(before, Snapshot()), "");
    ASSERT_EQ(GetDialogs().Alerts().size(), 1u);
    EXPECT_EQ(GetDialogs().Alerts()[0].kind, KorvaneSim::SimAlert::Kind::Critical);
    EXPECT_EQ(GetDialogs().Alerts()[0].text, "The function reference file could not be read.");
}

// With the source tree's file missing, the user chooses one; without the internal tools OK saves
// the locale files beside the chosen reference and leaves the reference itself alone.
TEST_F(BrowserCommandTest, WithoutTheInternalToolsOnlyTheLocalesAreSaved) {
    const std::string chosen = CopyFixture("reference.xml", "mine/reference.xml");
    CopyFixture("Dravel Reference.de-de.xml", "mine/Dravel Reference.de-de.xml");
    KorvaneSim::QueueChooserPath(chosen);
    GetDialogs().QueueScript(SimDialogScript()
                                 .Context("DVFunctionReference")
                                 .Expect(CDVFRDlg::kShortDesc, "enabled", "false")
                                 .Expect(CDVFRDlg::kExportInterface, "visible", "false")
                                 .Select(CDVFRDlg::kLocaleMenu, 1)
                                 .Type(CDVFRDlg::kDescription, "Neu")
                                 .Ok());
    RunCommand();
    ASSERT_EQ(KorvaneSim::GetChoosers().runs.size(), 1u);
    EXPECT_EQ(KorvaneSim::GetChoosers().runs[0].defaultName, "Dravel Reference.xml");
    EXPECT_EQ(ReadFileBytes(chosen), ReadFileBytes(FixturePath("reference.xml")));
    const std::string german = ReadFileBytes(InFolder("mine/Dravel Reference.de-de.xml"));
    EXPECT_NE(german.find("<Description>Neu</Description>"), std::string::npos) << german;
}

}  // namespace
