// Every program of this folder runs the module with the internal-tools gate decided by a marker
// in a private TMPDIR, so neither the module loaded here nor a kvhost started from here ever asks
// the network. The marker holds the disable token unless this is the gated child, started with a
// TMPDIR of its own.

#include <gtest/gtest.h>

#include <memory>

#include "E2EProgram.h"
#include "GateSandbox.h"

namespace {

class GateEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (RunsAsGatedChild()) return;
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
