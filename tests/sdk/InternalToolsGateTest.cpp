// The internal-tools gate against a marker file in a private TMPDIR and a loopback HTTP server of
// the test's own; no request leaves the machine.

#include "sdk/InternalToolsGate.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "GateSandbox.h"
#include "HostFixture.h"
#include "LoopbackHttpServer.h"
#include "sdk/InternalToolsGateTesting.h"

namespace {

using InternalToolsGate::kDisableToken;
using InternalToolsGate::kEnableToken;

constexpr uid_t kOtherUser = 65534;

class InternalToolsGateTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        fSandbox = std::make_unique<GateSandbox>();
        InternalToolsGateTesting::ResetDecision();
    }
    void TearDown() override {
        InternalToolsGateTesting::UseModuleEndpoint();
        InternalToolsGateTesting::ResetDecision();
        fServer.reset();
        fSandbox.reset();
        HostFixture::TearDown();
    }
    // The probe asks a server of ours answering `status` (0: never).
    void Serve(int status, int32_t timeoutMs = 3000) {
        fServer = std::make_unique<LoopbackHttpServer>(status);
        ASSERT_NE(fServer->Port(), 0);
        InternalToolsGateTesting::UseLoopbackEndpoint(fServer->Port(), "/probe", timeoutMs);
    }
    int Requests() const { return fServer ? fServer->Requests() : 0; }

    std::unique_ptr<GateSandbox> fSandbox;
    std::unique_ptr<LoopbackHttpServer> fServer;
};

// Without a marker the network decides once, and the answer is recorded for later processes in a
// marker only the user can read, inside a folder only the user can enter.
TEST_F(InternalToolsGateTest, WithoutAMarkerTheProbeDecidesAndIsRecorded) {
    struct Case {
        int status;
        bool enabled;
        const char* token;
    };
    for (const Case c : {Case{200, true, kEnableToken}, Case{404, false, kDisableToken}, Case{500, false, kDisableToken}}) {
        SCOPED_TRACE(c.status);
        fSandbox.reset();
        fSandbox = std::make_unique<GateSandbox>();
        InternalToolsGateTesting::ResetDecision();
        Serve(c.status);
        EXPECT_EQ(IsInternalToolsEnabled(), c.enabled);
        EXPECT_EQ(Requests(), 1);
        EXPECT_EQ(fSandbox->ReadMarker(), std::string(c.token));

        struct stat folder, marker;
        ASSERT_EQ(lstat(fSandbox->Folder().c_str(), &folder), 0);
        EXPECT_TRUE(S_ISDIR(folder.st_mode));
        EXPECT_EQ(folder.st_mode & 0777, 0700u);
        ASSERT_EQ(lstat(fSandbox->Marker().c_str(), &marker), 0);
        EXPECT_EQ(marker.st_mode & 0777, 0600u);
        EXPECT_EQ(marker.st_uid, geteuid());

        // The next process reads the marker and asks nobody.
        InternalToolsGateTesting::ResetDecision();
        EXPECT_EQ(IsInternalToolsEnabled(), c.enabled);
        EXPECT_EQ(Requests(), 1);
    }
}

// Only a marker of exactly the enable token turns the gate on; none of them asks the network.
TEST_F(InternalToolsGateTest, MarkerContentDecidesWithoutTheNetwork) {
    struct Case {
        std::string content;
        bool enabled;
    };
    const Case cases[] = {
        {kEnableToken, true},
        {kDisableToken, false},
        {std::string(kEnableToken) + "\n", false},
        {std::string(kEnableToken) + "\r\n", false},
        {std::string(kEnableToken).substr(0, 18), false},
        {"qbxtools:enabled:01", false},
        {"", false},
        {std::string(2000, 'x'), false},
    };
    Serve(200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.substr(0, 30));
        InternalToolsGateTesting::ResetDecision();
        fSandbox->WriteMarker(c.content);
        EXPECT_EQ(IsInternalToolsEnabled(), c.enabled);
        EXPECT_EQ(fSandbox->ReadMarker(), c.content) << "the marker is left as it is";
    }
    EXPECT_EQ(Requests(), 0);
}

// The decision is cached: a later change of the marker is not seen and nothing is asked again.
TEST_F(InternalToolsGateTest, TheFirstCallDecidesForTheProcess) {
    Serve(200);
    fSandbox->WriteMarker(kEnableToken);
    EXPECT_TRUE(IsInternalToolsEnabled());
    fSandbox->WriteMarker(kDisableToken);
    EXPECT_TRUE(IsInternalToolsEnabled());
    std::remove(fSandbox->Marker().c_str());
    EXPECT_TRUE(IsInternalToolsEnabled());
    EXPECT_EQ(Requests(), 0);
    EXPECT_FALSE(fSandbox->ReadMarker()) << "nothing was written";
}

// A server that never answers turns the gate off after the time-out, and that is recorded.
TEST_F(InternalToolsGateTest, AServerThatNeverAnswersTimesOut) {
    Serve(0, 300);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(IsInternalToolsEnabled());
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(elapsed, std::chrono::seconds(3));
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(fSandbox->ReadMarker(), std::string(kDisableToken));
}

// Nobody listening: the request fails at once and the gate is off.
TEST_F(InternalToolsGateTest, NoServerMeansOff) {
    uint16_t port;
    {
        LoopbackHttpServer closed(200);
        port = closed.Port();
    }
    InternalToolsGateTesting::UseLoopbackEndpoint(port, "/probe", 2000);
    EXPECT_FALSE(IsInternalToolsEnabled());
    EXPECT_EQ(fSandbox->ReadMarker(), std::string(kDisableToken));
}

// A marker somebody else could have planted keeps the gate off, and the network is not asked:
// one owned by another user, one reached through a symbolic link, a folder that is not the
// user's own or that others may enter.
TEST_F(InternalToolsGateTest, MarkersAndFoldersOfOthersKeepTheGateOff) {
    if (geteuid() != 0) GTEST_SKIP() << "giving files away needs root";
    Serve(200);
    struct Case {
        const char* what;
        void (*prepare)(const GateSandbox&);
    };
    const Case cases[] = {
        {"marker of another user",
         [](const GateSandbox& box) {
             box.WriteMarker(kEnableToken);
             ASSERT_EQ(chown(box.Marker().c_str(), kOtherUser, kOtherUser), 0);
         }},
        {"marker is a symbolic link",
         [](const GateSandbox& box) {
             const std::string target = box.Root() + "/elsewhere.txt";
             FILE* f = std::fopen(target.c_str(), "w");
             std::fputs(kEnableToken, f);
             std::fclose(f);
             mkdir(box.Folder().c_str(), 0700);
             ASSERT_EQ(symlink(target.c_str(), box.Marker().c_str()), 0);
         }},
        {"folder of another user",
         [](const GateSandbox& box) {
             box.WriteMarker(kEnableToken);
             ASSERT_EQ(chown(box.Folder().c_str(), kOtherUser, kOtherUser), 0);
         }},
        {"folder others may enter",
         [](const GateSandbox& box) {
             box.WriteMarker(kEnableToken);
             ASSERT_EQ(chmod(box.Folder().c_str(), 0755), 0);
         }},
        {"folder is a symbolic link",
         [](const GateSandbox& box) {
             const std::string real = box.Root() + "/real";
             mkdir(real.c_str(), 0700);
             ASSERT_EQ(symlink(real.c_str(), box.Folder().c_str()), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fSandbox.reset();
        fSandbox = std::make_unique<GateSandbox>();
        InternalToolsGateTesting::ResetDecision();
        c.prepare(*fSandbox);
        EXPECT_FALSE(IsInternalToolsEnabled());
    }
    EXPECT_EQ(Requests(), 0);
}

// The probe alone: 200 is true, anything else false.
TEST_F(InternalToolsGateTest, ProbeAnswersTrueOnlyFor200) {
    for (int status : {200, 204, 301, 403}) {
        SCOPED_TRACE(status);
        Serve(status);
        EXPECT_EQ(ProbeInternalNetwork(), status == 200);
        EXPECT_EQ(Requests(), 1);
    }
}

TEST(InternalToolsGateConstants, TokensAreDistinct19CharacterTexts) {
    EXPECT_EQ(std::strlen(kEnableToken), InternalToolsGate::kTokenLength);
    EXPECT_EQ(std::strlen(kDisableToken), InternalToolsGate::kTokenLength);
    EXPECT_STRNE(kEnableToken, kDisableToken);
    EXPECT_EQ(std::string(InternalToolsGate::kProbeEndpoint).rfind("https://", 0), 0u);
    EXPECT_EQ(InternalToolsGate::kProbeTimeoutMs, 15000);
}

}  // namespace
