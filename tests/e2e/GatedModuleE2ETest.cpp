// The built module with the internal-tools gate on. The gate decides once per process, so the
// gated case runs in a process of its own: this program starts itself again, with its own flag
// and a private TMPDIR whose marker holds the enable token, and the child does the work.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "ChildProcess.h"
#include "E2EProgram.h"
#include "GateSandbox.h"
#include "SimExtensions.h"
#include "SimHost.h"
#include "korvane/Extension.h"
#include "korvane/ModuleEntry.h"

namespace {

using KorvaneSim::SimHost;
using namespace Korvane::Extension;

// The sink each kind answers; the update support has none.
const KVIID* SinkOf(const KVIID& kind) {
    if (kind == Korvane::kKindMenuCommand) return &IID_MenuEventSink;
    if (kind == Korvane::kKindTool) return &IID_ToolEventSink;
    if (kind == Korvane::kKindParametric) return &IID_ParametricEventSink;
    return nullptr;
}

// The child's one case, registered in the child only.
class GatedChildCase : public ::testing::Test {
public:
    void TestBody() override;
};

void GatedChildCase::TestBody() {
    SimHost& host = SimHost::Get();
    host.Reset();
    const size_t blocks = host.MainPartition()->LiveBlocks();
    std::string error;
    KorvaneSim::SimModule* module = host.LoadModule(BuiltModulePath(), &error);
    ASSERT_NE(module, nullptr) << error;
    ASSERT_EQ(host.RegisterModule(module), Korvane::kEntryOk);
    ASSERT_EQ(host.Registrations().size(), 29u);
    EXPECT_EQ(host.MenuClassIDs().size(), 7u);

    for (const KorvaneSim::SimRegistration& registration : host.Registrations()) {
        SCOPED_TRACE(registration.classID.ToString());
        const KVIID* sinkID = SinkOf(registration.kindID);
        if (!sinkID) {
            IKVUnknown* object = host.CreateObject(registration.classID);
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->Release(), 0);
            continue;
        }
        KorvaneSim::SimExtension extension(host, registration.classID);
        ASSERT_TRUE(extension.Valid());
        EXPECT_NE(extension.AskSink(*sinkID), nullptr);
    }
    EXPECT_EQ(host.LiveObjects(), 0u) << "objects the host made are still alive";
    EXPECT_EQ(host.UnknownReleases(), 0u);
    EXPECT_EQ(host.MainPartition()->LiveBlocks(), blocks) << "host partition blocks leaked";
}

TEST(GatedModuleE2E, GateOnInItsOwnProcess) {
    GateSandbox sandbox;
    sandbox.WriteMarker(InternalToolsGate::kEnableToken);
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = '\0';
    const ChildProcessResult child = RunChildProcess({self, kGatedChildFlag}, {{"TMPDIR", sandbox.Root()}});
    ASSERT_TRUE(child.started);
    EXPECT_EQ(child.exitCode, 0) << child.output;
    EXPECT_NE(child.output.find("[  PASSED  ] 1 test"), std::string::npos) << child.output;
    EXPECT_EQ(sandbox.ReadMarker(), std::string(InternalToolsGate::kEnableToken)) << "the marker is left as it is";
}

}  // namespace

void RegisterGatedChildCase() {
    ::testing::RegisterTest("GatedModuleE2EChild", "MakesEveryClassAndItsSinkAndLetsGo", nullptr, nullptr, __FILE__,
                            __LINE__, []() -> GatedChildCase* { return new GatedChildCase; });
}
