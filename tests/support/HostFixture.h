// Test fixture over the simulated host: resets it before each test, connects the module's
// globals to it as an entry call would, and fails the test when the host partition holds more
// blocks at the end than at the start or a resource handle,
// a file, XML or progress object was not released, or a resource list was misused.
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
