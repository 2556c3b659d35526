// A test fixture that connects the host's main partition as the first entry call does, and fails
// a test that leaves partition blocks behind: for tests of SDK classes that take their blocks there.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "kvmm/KVMM.h"
#include "sdk/KCOM.h"

class MainPartitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        fSaved = gMainPartition;
        gMainPartition = Partition();
        Partition()->ResetCounters();
        fBlocks = Partition()->LiveBlocks();
    }
    void TearDown() override {
        Partition()->ResetCounters();
        gMainPartition = fSaved;
        EXPECT_EQ(Partition()->LiveBlocks(), fBlocks) << "partition blocks leaked";
    }
    static KVMM::Partition* Partition() { return KVMM::Partition::GetPartitionByIdentifier("KVMainPartition", true); }
    size_t NewBlocks() const { return Partition()->LiveBlocks() - fBlocks; }

private:
    KVMM::Partition* fSaved = nullptr;
    size_t fBlocks = 0;
};
