// The resource catalog builder through its sink: the host receives the ten texts of its dialog in
// the record's order with request 5621, and each result shows the message of its key, or none.
#include <array>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimHostRequests.h"
#include "UtilityTestSupport.h"

namespace {

using KorvaneSim::GetDialogs;
using KorvaneSim::GetHostRequests;

class ResourceCatalogTest : public UtilityTesting::UtilityFixture {};

TEST_F(ResourceCatalogTest, TheHostGetsTheTenTextsInTheRecordsOrder) {
    // The queued value is what the host answers to the catalog request; the last test shows that a
    // run with nothing queued gets 0.
    GetHostRequests().QueueCatalogResult(1);
    ASSERT_EQ(RunMenu("ResourcesCatalogBuilder"), 0);
    const auto& requests = GetHostRequests().Requests();
    // The command makes exactly one recorded host request, so any other recorded call made by the
    // command would fail this check.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, 5621);
    // Vector equality compares element by element, so these ten texts must arrive in exactly this
    // order, not merely as a set.
    const std::vector<std::string> expected = {"Resource Catalog Builder",
                                               "Build",
                                               "Cancel",
                                               "Root folder:",
                                               "Choose...",
                                               "Library type:",
                                               "Choose the root folder of the libraries",
                                               "Default Content",
                                               "KSS",
                                               "Package Library"};
    EXPECT_EQ(requests[0].texts, expected);
}

TEST_F(ResourceCatalogTest, EachResultShowsTheTextOfItsKey) {
    struct Case {
        int32_t result;
        const char* message;  // null: no alert
    };
    // Results 1, -1, -2 and -3 each have their own message and 0 shows none; any other value, as 7
    // and -4 show, falls to the general failure message.
    const Case cases[] = {{1, "The resource catalog was built."},
                          {0, nullptr},
                          {-1, "The root folder could not be found."},
                          {-2, "No resource library was found below the root folder."},
                          {-3, "The catalog could not be written."},
                          {7, "The resource catalog could not be built."},
                          {-4, "The resource catalog could not be built."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Alerts pile up across runs, so without this reset the second case with a message would
        // see two alerts and fail the size check.
        GetDialogs().Reset();
        GetHostRequests().QueueCatalogResult(c.result);
        ASSERT_EQ(RunMenu("ResourcesCatalogBuilder"), 0);
        const auto& alerts = GetDialogs().Alerts();
        if (!c.message) {
            EXPECT_TRUE(alerts.empty());
            continue;
        }
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].kind, KorvaneSim::SimAlert::Kind::Inform);
        EXPECT_EQ(alerts[0].text, c.message);
        EXPECT_EQ(alerts[0].advice, "");
        EXPECT_FALSE(alerts[0].minor);
        EXPECT_EQ(alerts[0].optionalTexts, (std::array<std::string, 3>{}));
    }
    // Seven results are queued and seven runs are made; none left over proves that each run took
    // exactly one.
    EXPECT_EQ(GetHostRequests().QueuedCatalogResults(), 0u);
}

// The command needs no internal tools: with the gate off it is there all the same.
TEST_F(ResourceCatalogTest, IsRegisteredWithTheInternalToolsOff) {
    // Switching the gate off needs every step up to the reattachment: the marker alone does
    // nothing while the decision stays cached and the module stays registered under the old one.
    fGate->WriteMarker(InternalToolsGate::kDisableToken);
    InternalToolsGateTesting::ResetDecision();
    Host().Reset();
    ConnectModuleGlobals(Host().Callback(), Host().SDK());
    AttachModule();
    EXPECT_EQ(RunMenu("ResourcesCatalogBuilder"), 0);
    // The gated command is not registered at all now, so RunMenu finds no registration and gives
    // no value.
    EXPECT_FALSE(RunMenu("UnitTestManager").has_value());
    EXPECT_EQ(GetHostRequests().Requests().size(), 1u);
    EXPECT_TRUE(GetDialogs().Alerts().empty()) << "an unserved result stays 0";
}

}  // namespace
