// A dialog class in the layout builder's generated form, run on the dialog engine: its dispatch
// map routes the button's events to its handler and nothing else.
#include <gtest/gtest.h>

#include "TestFiles.h"

#include "HostFixture.h"
#include "SimDialogs.h"
#include "SimResources.h"
#include "StdAfx.h"
#include "Bindings.h"
#include "Sample.h"
#include "SimControlModels.h"

// Global and outside the anonymous namespace, so other files can reach it by name. The test below
// expects it to count the clicks on item 3.
int gSampleButtonClicks = 0;

namespace {

class GeneratedDialogTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        auto roots = KorvaneSim::GetResources().Roots();
        // Inserted at the front of the existing resource roots, so the test's dialog files sit
        // ahead of the host's own.
        roots.insert(roots.begin(), std::filesystem::path(SourcePath("tests/data/dialogs")));
        KorvaneSim::GetResources().SetRoots(roots);
        // Reset in every SetUp, because a global keeps its value from one test to the next.
        gSampleButtonClicks = 0;
    }
};

TEST_F(GeneratedDialogTest, DispatchMapRoutesEventsToHandlers) {
    CSample dialog;
    // Two clicks with typing into item 4 between them must give exactly 2. The edit of item 4
    // therefore reaches no click handler.
    KorvaneSim::GetDialogs().QueueScript(KorvaneSim::SimDialogScript().Click(3).Type(4, "x").Click(3).Ok());
    EXPECT_EQ(dialog.RunLayoutDialog("Sample"), 1);
    EXPECT_EQ(gSampleButtonClicks, 2);
    // Here the run name "Sample" yields the category "Sample/Sample", unlike the text-entry
    // dialog, which leaves it empty.
    EXPECT_EQ(std::string(dialog.GetSavedSettingsCategory().GetCharPtr()), "Sample/Sample");
}

}  // namespace

namespace {

// A class in the generated form binding one control of every value-carrying kind: each value
// reaches its control at set-up and comes back from it at OK.
TEST_F(GeneratedDialogTest, EveryGeneratedBindingExchangesItsValue) {
    CBindings dialog;
    dialog.fCheck = true;
    dialog.fRadio = true;
    dialog.fCount = 12;
    dialog.fLength = 2.5;
    dialog.fNote = "first line";
    dialog.fChoice = -1;
    dialog.fMarker = SMarkerPopupValue{3, 1, 0.5, 1.5, 0, 2};
    dialog.fFillIndex = 4;
    dialog.fFillColor = KVFC::Tools::CRGBColor(RGBColor{65535, 0, 0});
    dialog.fWeight = 6;
    dialog.fDash = 2;
    dialog.fPenLineStyle = 3;
    dialog.fPenLineWeight = 8;
    dialog.fTint = KVFC::Tools::CRGBColor(RGBColor{0, 0, 65535});
    dialog.fLevel = 40;
    dialog.fExtras = true;
    dialog.fMode = false;
    dialog.fLayerClassValue = "None";
    dialog.fLayerClassSelection = -1;
    KorvaneSim::GetDialogs().QueueScript(
        KorvaneSim::SimDialogScript()
            .Expect(3, "checked", "true")
            .Expect(4, "checked", "true")
            .Expect(5, "text", "12")
            .Expect(7, "text", "first line")
            .Expect(16, "checked", "true")
            .Expect(17, "checked", "false")
            .Inspect([](KorvaneSim::SimDialog& shown) {
                auto& models = KorvaneSim::GetControlModels();
                EXPECT_EQ(models.Model(shown.id, 9).marker.style, 3);
                EXPECT_EQ(models.Model(shown.id, 10).pattern, 4);
                EXPECT_EQ(models.Model(shown.id, 10).foreIndex, 180);
                EXPECT_EQ(models.Model(shown.id, 11).lineWeight, 6);
                EXPECT_EQ(models.Model(shown.id, 12).lineStyle, 2);
                EXPECT_EQ(models.Model(shown.id, 13).lineStyle, 3);
                EXPECT_EQ(models.Model(shown.id, 13).lineWeight, 8);
                EXPECT_EQ(models.Model(shown.id, 14).colorIndex, 5);
                EXPECT_EQ(models.Model(shown.id, 15).sliderValue, 40);
                // The user's edits, made in the host's models.
                models.Model(shown.id, 9).marker.style = 7;
                models.Model(shown.id, 10).pattern = 9;
                models.Model(shown.id, 11).lineWeight = 1;
                models.Model(shown.id, 12).lineStyle = 5;
                models.Model(shown.id, 13).lineWeight = 2;
                models.Model(shown.id, 14).colorIndex = 0;
                models.Model(shown.id, 15).sliderValue = 55;
                shown.Find(6)->text = "0.75";
            })
            .Click(3)
            .Type(5, "99")
            .Type(7, "second")
            .Click(16)
            .Ok());
    // ASSERT because every check below only means something after an OK run.
    ASSERT_EQ(dialog.RunLayoutDialog("Bindings"), 1);
    EXPECT_FALSE(dialog.fCheck);
    EXPECT_TRUE(dialog.fRadio);
    EXPECT_EQ(dialog.fCount, 99);
    EXPECT_DOUBLE_EQ(dialog.fLength, 0.75);
    EXPECT_EQ(std::string(dialog.fNote.GetCharPtr()), "second");
    EXPECT_EQ(dialog.fMarker.style, 7);
    EXPECT_EQ(dialog.fFillIndex, 9);
    // Only the pattern index was edited, so the red fore colour set before the run is read back
    // unchanged.
    EXPECT_EQ(dialog.fFillColor.GetRGBColor().red, 65535) << "the fore colour comes back";
    EXPECT_EQ(dialog.fWeight, 1);
    EXPECT_EQ(dialog.fDash, 5);
    // Only item 13's weight was edited, so the line style stays at its starting 3 while the weight
    // becomes 2.
    EXPECT_EQ(dialog.fPenLineStyle, 3);
    EXPECT_EQ(dialog.fPenLineWeight, 2);
    EXPECT_EQ(dialog.fTint.GetRGBColor().blue, 0) << "black chosen";
    EXPECT_EQ(dialog.fLevel, 55);
    EXPECT_FALSE(dialog.fExtras);
    EXPECT_FALSE(dialog.fMode);
    EXPECT_EQ(std::string(dialog.fLayerClassValue.GetCharPtr()), "None");
    // Set to -1 before the run, the selection comes back as 0 while the value text stays "None".
    EXPECT_EQ(dialog.fLayerClassSelection, 0) << "the standard name of None selected";
}

}  // namespace
