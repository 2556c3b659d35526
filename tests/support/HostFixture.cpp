#include "HostFixture.h"

#include "sdk/KCOM.h"

void HostFixture::SetUp() {
    Host().Reset();
    Host().MainPartition()->ResetCounters();
    InitializeHostSDK(Host().Callback());
    SetCurrentHostCallback(Host().Callback());
    fPartitionBlocks = Host().MainPartition()->LiveBlocks();
}

void HostFixture::TearDown() {
    Host().MainPartition()->ResetCounters();
    EXPECT_EQ(Host().MainPartition()->LiveBlocks(), fPartitionBlocks) << "host partition blocks leaked";
    SetCurrentHostCallback(nullptr);
}
