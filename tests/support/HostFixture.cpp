/*
 * Brackets every test with the simulated host's bookkeeping. SetUp resets the host, connects the
 * module's globals to its callback and SDK, and records baselines of partition blocks, of file and
 * progress objects and of mesh-data interfaces. TearDown closes the document's auxiliary data,
 * compares each counter with its baseline or with zero, and turns every logged misuse or failure
 * into a test failure of its own. The baselines let objects already alive at setup pass, so only
 * what the test itself leaves behind fails.
 */
#include "HostFixture.h"

#include "SimChoosers.h"
#include "SimDialogs.h"
#include "SimDocument.h"
#include "SimFiles.h"
#include "SimMeshes.h"
#include "SimPluginObjects.h"
#include "SimProgress.h"
#include "SimResourceLists.h"
#include "SimRecords.h"
#include "SimResources.h"
#include "SimScriptRunner.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"

void HostFixture::SetUp() {
    Host().Reset();
    Host().MainPartition()->ResetCounters();
    ConnectModuleGlobals(Host().Callback(), Host().SDK());
    // Taken after the reset and the connection, so blocks those steps hold are not charged to the
    // test.
    fPartitionBlocks = Host().MainPartition()->LiveBlocks();
    fLiveHostObjects = KorvaneSim::GetFileState().liveObjects + KorvaneSim::GetProgress().liveObjects;
    fLiveMeshData = KorvaneSim::GetMeshes().LiveInterfaces();
}

void HostFixture::TearDown() {
    // The document's records are the host's: closing it gives their blocks back.
    KorvaneSim::GetDocument().CloseAuxData();
    Host().MainPartition()->ResetCounters();
    EXPECT_EQ(Host().MainPartition()->LiveBlocks(), fPartitionBlocks) << "host partition blocks leaked";
    EXPECT_EQ(KorvaneSim::GetResources().LiveHandles(), 0u) << "resource handles not released";
    // Counted against zero rather than a baseline, so a test must give back every such block.
    EXPECT_EQ(Host().LiveBlocks(), 0u) << "host blocks (selector 503) not given back";
    if (!fAllowTombstones) {
        EXPECT_EQ(KorvaneSim::GetDocument().TombstoneUses(), 0u) << "a host call named a deleted object";
    }
    // CheckTree answers a description of what is broken, or an empty string when the tree holds
    // together, so that text appears in the failure.
    EXPECT_EQ(KorvaneSim::GetDocument().CheckTree(), "");
    // The dialog engine: misuse, failed steps, and scripts or alert answers nobody used.
    KorvaneSim::SimDialogs& dialogs = KorvaneSim::GetDialogs();
    for (const std::string& entry : dialogs.TakeMisuse()) ADD_FAILURE() << "dialog misuse: " << entry;
    for (const auto& failure : dialogs.TakeFailures()) ADD_FAILURE() << failure.ToString();
    EXPECT_EQ(dialogs.QueuedScripts(), 0u) << "dialog scripts left in the queue";
    EXPECT_EQ(dialogs.QueuedAnswers(), 0u) << "alert answers left in the queue";
    // Choosers: runs nobody queued an answer for, answers nobody used, choosers kept.
    KorvaneSim::SimChooserState& choosers = KorvaneSim::GetChoosers();
    for (const auto& run : choosers.runs)
        if (run.unexpected) ADD_FAILURE() << "a " << run.kind << " chooser ran with no answer queued: " << run.title;
    EXPECT_EQ(choosers.queue.size(), 0u) << "chooser answers left in the queue";
    EXPECT_EQ(choosers.liveObjects, 0) << "choosers not released";
    EXPECT_EQ(KorvaneSim::GetScripts().liveObjects, 0) << "script runners not released";
    EXPECT_EQ(KorvaneSim::GetFileState().liveObjects + KorvaneSim::GetProgress().liveObjects, fLiveHostObjects)
        << "file, XML or progress objects not released";
    for (const std::string& misuse : KorvaneSim::GetResourceLists().Misuses()) ADD_FAILURE() << misuse;
    for (const std::string& misuse : KorvaneSim::GetDocument().TakeAuxMisuses()) ADD_FAILURE() << misuse;
    for (const std::string& failure : KorvaneSim::GetPluginObjects().TakeFailures()) ADD_FAILURE() << failure;
    EXPECT_EQ(KorvaneSim::GetRecords().LiveInterfaces(), 0) << "record interfaces not released";
    EXPECT_EQ(KorvaneSim::GetMeshes().LiveInterfaces(), fLiveMeshData) << "mesh-data objects not released";
    SetCurrentHostCallback(nullptr);
}
