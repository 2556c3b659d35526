#include "HostFixture.h"

#include "SimDocument.h"
#include "SimResources.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"

void HostFixture::SetUp() {
    Host().Reset();
    Host().MainPartition()->ResetCounters();
    InitializeHostSDK(Host().Callback());
    SetCurrentHostCallback(Host().Callback());
    gSDK = Host().SDK();  // as the entry connects it
    fPartitionBlocks = Host().MainPartition()->LiveBlocks();
}

void HostFixture::TearDown() {
    Host().MainPartition()->ResetCounters();
    EXPECT_EQ(Host().MainPartition()->LiveBlocks(), fPartitionBlocks) << "host partition blocks leaked";
    EXPECT_EQ(KorvaneSim::GetResources().LiveHandles(), 0u) << "resource handles not released";
    if (!fAllowTombstones) {
        EXPECT_EQ(KorvaneSim::GetDocument().TombstoneUses(), 0u) << "a host call named a deleted object";
    }
    EXPECT_EQ(KorvaneSim::GetDocument().CheckTree(), "");
    SetCurrentHostCallback(nullptr);
}
