// The built module with the internal-tools gate on. The gate decides once per process, so the
// gated case runs in a process of its own: this program starts itself again with a private
// TMPDIR whose marker holds the enable token, and the child does the work.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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

// Runs in the child only.
TEST(GatedModuleE2E, ChildMakesEveryClassAndItsSinkAndLetsGo) {
    if (!std::getenv("QB_E2E_GATED")) GTEST_SKIP() << "runs in the child of GatedModuleE2E.GateOnInItsOwnProcess";
    SimHost& host = SimHost::Get();
    host.Reset();
    const size_t blocks = host.MainPartition()->LiveBlocks();
    std::string error;
    KorvaneSim::SimModule* module = host.LoadModule(QB_MODULE_PATH, &error);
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
    host.ReleaseDefinitions();
    EXPECT_EQ(host.LiveObjects(), 0u) << "objects the host made are still alive";
    EXPECT_EQ(host.UnknownReleases(), 0u);
    EXPECT_EQ(host.MainPartition()->LiveBlocks(), blocks) << "host partition blocks leaked";
}

TEST(GatedModuleE2E, GateOnInItsOwnProcess) {
    if (std::getenv("QB_E2E_GATED")) GTEST_SKIP() << "this is the child";
    GateSandbox sandbox;
    sandbox.WriteMarker(InternalToolsGate::kEnableToken);
    // /proc/self/exe in the shell's command would be the shell: resolve ours first.
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = '\0';
    const std::string resolved = "QB_E2E_GATED=1 TMPDIR='" + sandbox.Root() + "' '" + self +
                                 "' --gtest_filter=GatedModuleE2E.ChildMakesEveryClassAndItsSinkAndLetsGo 2>&1";
    FILE* pipe = popen(resolved.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    EXPECT_EQ(sandbox.ReadMarker(), std::string(InternalToolsGate::kEnableToken)) << "the marker is left as it is";
}

}  // namespace
