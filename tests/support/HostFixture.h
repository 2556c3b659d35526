// Test fixture over the simulated host: resets it before each test, connects the module's
// globals to it as an entry call would, and fails the test when the host partition holds more
// blocks at the end than at the start, a host block (selector 503), a resource handle, a mesh-data
// object or a file, XML or progress object was not released, a chooser ran with no answer queued
// or left one unused, a resource list was misused, the
// dialog engine logged misuse or a failed step or holds a queued script or alert answer, a host
// call named a deleted object (unless the test said it would), or the document's tree came apart.
#pragma once

#include <gtest/gtest.h>

#include "SimHost.h"

class HostFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    KorvaneSim::SimHost& Host() { return KorvaneSim::SimHost::Get(); }
    HostCallbackPtr Callback() { return Host().Callback(); }
    // Selector dispatches plus Korvane::ISDK slot calls so far.
    uint64_t HostCalls() { return Host().TotalHostCalls(); }
    // From now on no selector is served: the host of "missing host" cases.
    void WithdrawAllSelectors() {
        for (int32_t selector = 0; selector <= KorvaneSim::kMaxSelector; ++selector) Host().Remove(selector);
    }
    // The test names deleted objects on purpose.
    void AllowTombstoneUses() { fAllowTombstones = true; }

private:
    size_t fPartitionBlocks = 0;
    bool fAllowTombstones = false;
    int64_t fLiveHostObjects = 0;
    int64_t fLiveMeshData = 0;
};
