// A dialog class in the layout builder's generated form, run on the dialog engine: its dispatch
// map routes the button's events to its handler and nothing else.
#include <gtest/gtest.h>

#include "TestFiles.h"

#include "HostFixture.h"
#include "SimDialogs.h"
#include "SimResources.h"
#include "StdAfx.h"
#include "Sample.h"

int gSampleButtonClicks = 0;

namespace {

class GeneratedDialogTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        auto roots = KorvaneSim::GetResources().Roots();
        roots.insert(roots.begin(), std::filesystem::path(SourcePath("tests/data/dialogs")));
        KorvaneSim::GetResources().SetRoots(roots);
        gSampleButtonClicks = 0;
    }
};

TEST_F(GeneratedDialogTest, DispatchMapRoutesEventsToHandlers) {
    CSample dialog;
    KorvaneSim::GetDialogs().QueueScript(KorvaneSim::SimDialogScript().Click(3).Type(4, "x").Click(3).Ok());
    EXPECT_EQ(dialog.RunLayoutDialog("Sample"), 1);
    EXPECT_EQ(gSampleButtonClicks, 2);
    EXPECT_EQ(std::string(dialog.GetSavedSettingsCategory().GetCharPtr()), "Sample/Sample");
}

}  // namespace
