// Every row of every wrapper group through the same check.
#include <gtest/gtest.h>

#include "HXRowCheck.h"
#include "HostFixture.h"
#include "sdk/HXMemory.h"
#include "sdk/HXTraversal.h"

namespace {

class HXRowTablesTest : public HostFixture {};

TEST_F(HXRowTablesTest, Memory) { hxcheck::CheckRows(hx::rows::MemoryRows{}); }
TEST_F(HXRowTablesTest, Traversal) { hxcheck::CheckRows(hx::rows::TraversalRows{}); }

}  // namespace
