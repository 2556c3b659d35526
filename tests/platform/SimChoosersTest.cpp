/*
 * Checks that the simulated file and folder choosers take their answers, in order, from one shared
 * queue and record each run's settings. It also checks that progress calls are logged as text,
 * that cancel is reported from a chosen query on, and that each progress interface can be
 * withdrawn from the host. The choosers test queues three answers and consumes them with an open
 * run, a save run and a folder run. It then makes a fourth run with the queue empty. The recorded
 * runs are read back afterwards in the order the dialogs ran.
 */
#include "SimChoosers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimFolders.h"
#include "SimProgress.h"
#include "korvane/IFileChooser.h"
#include "korvane/IFolderChooser.h"
#include "korvane/IProgressDialog.h"
#include "korvane/IProgressIndicator.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace {

using SimChoosersTest = HostFixture;

std::string PathOf(Korvane::IFileIdentifier* file) {
    TXString path;
    return file && file->GetFullPath(path) == 0 ? path.GetCharPtr() : "<none>";
}

TEST_F(SimChoosersTest, ChoosersAnswerFromOneQueueAndRecordWhatWasSet) {
    // The backslashes count as separators and "out\..\" cancels out, so the open run selects
    // "/work/Dravel Reference.xml".
    KorvaneSim::QueueChooserPath("/work/out\\..\\Dravel Reference.xml");
    // Second answer in the queue, consumed by RunSaveDialog below.
    KorvaneSim::QueueChooserCancel();
    // Third answer; the trailing slash still gives a folder whose name is "folder".
    KorvaneSim::QueueChooserPath("/work/folder/");

    KCOMPtr<Korvane::IFolderLocation> initial(Korvane::IID_FolderLocation);
    ASSERT_EQ(initial->SetFromFullPath("/work/start"), 0);
    KCOMPtr<Korvane::IFileChooser> chooser(Korvane::IID_FileChooser);
    chooser->SetTitle("Choose the reference");
    chooser->SetInitialFolder(initial.Get());
    chooser->SetDefaultFileName("Dravel Reference.xml");
    chooser->SetDefaultExtension("xml");
    chooser->AddFilter("xml", "XML file");
    chooser->AddFilterText("dvo;dvm;dvt", "Script Files (dvo;dvm;dvt)");
    chooser->EndFilters();
    chooser->SetFlag(false);
    ASSERT_EQ(chooser->RunOpenDialog(), 0);
    // Each selected file is a new identifier.
    Korvane::IFileIdentifier* first = nullptr;
    Korvane::IFileIdentifier* second = nullptr;
    ASSERT_EQ(chooser->GetSelectedFile(0, &first), 0);
    ASSERT_EQ(chooser->GetSelectedFile(0, &second), 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(PathOf(first), "/work/Dravel Reference.xml");
    first->Release();
    second->Release();
    // A non-null sentinel, so the next check proves the failing call writes nullptr. Index 1 is
    // past the single selected file.
    Korvane::IFileIdentifier* none = reinterpret_cast<Korvane::IFileIdentifier*>(1);
    EXPECT_NE(chooser->GetSelectedFile(1, &none), 0);
    EXPECT_EQ(none, nullptr);

    EXPECT_NE(chooser->RunSaveDialog(), 0);  // the queued cancel
    // A cancelled run leaves no selection, so even index 0 fails.
    EXPECT_NE(chooser->GetSelectedFile(0, &none), 0);

    KCOMPtr<Korvane::IFolderChooser> folders(Korvane::IID_FolderChooser);
    folders->SetTitle("Export tool icon images");
    folders->SetPrompt("Select output folder");
    folders->SetPresetFolder(initial.Get());
    ASSERT_EQ(folders->Run(), 0);
    Korvane::IFolderLocation* chosen = nullptr;
    ASSERT_EQ(folders->GetSelectedFolder(&chosen), 0);
    TXString name;
    chosen->GetName(name);
    EXPECT_STREQ(name.GetCharPtr(), "folder");
    chosen->Release();

    // One record per run, cancelled or not, in run order: open, save, folder.
    const auto& runs = KorvaneSim::GetChoosers().runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].kind, "open");
    EXPECT_EQ(runs[0].title, "Choose the reference");
    EXPECT_EQ(runs[0].folder, "/work/start");
    EXPECT_EQ(runs[0].defaultName, "Dravel Reference.xml");
    EXPECT_EQ(runs[0].defaultExtension, "xml");
    ASSERT_EQ(runs[0].filters.size(), 2u);
    EXPECT_EQ(runs[0].filters[1].extensions, "dvo;dvm;dvt");
    EXPECT_TRUE(runs[0].filters[1].asText);
    EXPECT_EQ(runs[0].setUpCalls, 1);
    EXPECT_EQ(runs[0].flag, std::optional<bool>(false));
    EXPECT_EQ(runs[1].kind, "save");
    EXPECT_FALSE(runs[1].answer.has_value());
    EXPECT_FALSE(runs[1].unexpected);
    EXPECT_EQ(runs[2].kind, "folder");
    EXPECT_EQ(runs[2].prompt, "Select output folder");

    // An empty queue answers cancel and records the run as unexpected (the fixture fails such a
    // test; this one takes the record back).
    EXPECT_NE(folders->Run(), 0);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_TRUE(runs[3].unexpected);
    KorvaneSim::GetChoosers().runs.clear();
}

TEST_F(SimChoosersTest, ProgressIsRecordedCancelledFromTheNthQueryAndEitherInterfaceMayBeWithdrawn) {
    {
        KCOMPtr<Korvane::IProgressIndicator> indicator(Korvane::IID_ProgressIndicator);
        ASSERT_TRUE(indicator);
        indicator->Start("Reading", 12);
        indicator->Step(1);
        indicator->Step(1);
        indicator->End();
    }
    EXPECT_EQ(KorvaneSim::GetProgress().indicatorCalls,
              (std::vector<std::string>{"start Reading 12", "step 1", "step 1", "end"}));

    // With 3, the first two queries answer false and the third and every later one answer true,
    // giving false, false, true, true over four queries.
    KorvaneSim::GetProgress().cancelFromQuery = 3;
    {
        KCOMPtr<Korvane::IProgressDialog> window(Korvane::IID_ProgressDialog);
        std::vector<bool> answers;
        for (int i = 0; i < 4; ++i) {
            bool cancelled = false;
            window->GetCancelState(&cancelled);
            answers.push_back(cancelled);
        }
        EXPECT_EQ(answers, (std::vector<bool>{false, false, true, true}));
    }

    // After withdrawal, a query for either interface fails and leaves the out pointer null.
    for (const KVIID& id : {Korvane::IID_ProgressIndicator, Korvane::IID_ProgressDialog}) {
        Host().WithdrawInterface(id);
        void* out = nullptr;
        EXPECT_NE(KCOMQueryInterface(id, &out), 0);
        EXPECT_EQ(out, nullptr);
    }
}

}  // namespace
