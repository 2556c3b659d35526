// Every program of this folder runs the module with the internal-tools gate decided by a marker
// in a private TMPDIR, so neither the module loaded here nor a kvhost started from here ever asks
// the network. The marker holds the disable token unless the run was started for a gated case
// with a TMPDIR of its own (QB_E2E_GATED set).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "GateSandbox.h"

namespace {

class GateEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (std::getenv("QB_E2E_GATED")) return;
        fSandbox = std::make_unique<GateSandbox>();
        fSandbox->WriteMarker(InternalToolsGate::kDisableToken);
    }
    void TearDown() override { fSandbox.reset(); }

private:
    std::unique_ptr<GateSandbox> fSandbox;
};

[[maybe_unused]] ::testing::Environment* const gGateEnvironment =
    ::testing::AddGlobalTestEnvironment(new GateEnvironment);

}  // namespace
