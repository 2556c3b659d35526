// Test fixture over the simulated host: resets it before each test, connects the module's
// globals to it as an entry call would, and fails the test when the host partition holds more
// blocks at the end than at the start, a resource handle or a file, XML or progress object was
// not released, a resource list was misused, or the dialog engine logged misuse or a failed step,
// or holds a queued script or alert answer.
#pragma once

#include <gtest/gtest.h>

#include "SimHost.h"

class HostFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    KorvaneSim::SimHost& Host() { return KorvaneSim::SimHost::Get(); }
    HostCallbackPtr Callback() { return Host().Callback(); }

private:
    size_t fPartitionBlocks = 0;
    int64_t fLiveHostObjects = 0;
};
