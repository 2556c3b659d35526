// What the module inspector tests share: a host with this module (gate on) and the foreign
// fixture module attached under their own paths, the script plug-in files as the host's folder
// of kind 2, an output folder of the test's own, and the choosers' answers.
#pragma once

#include <memory>
#include <string>

#include "ForeignModuleHost.h"
#include "GateSandbox.h"
#include "HostFixture.h"
#include "SimChoosers.h"
#include "SimDialogs.h"
#include "SimFolders.h"
#include "TestFiles.h"
#include "korvane/ModuleEntry.h"
#include "sdk/InternalToolsGateTesting.h"

extern "C" int32_t plugin_module_main(int32_t action, void* moduleInfo, const KVIID* classID, IKVUnknown** iface,
                                      HostCallbackPtr callback);

inline constexpr const char* kQuillboxPath = "/opt/Korvane/Plug-ins/Quillbox.kvx";

class ModuleInspectorFixture : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        fGate = std::make_unique<GateSandbox>();
        fGate->WriteMarker(InternalToolsGate::kEnableToken);
        InternalToolsGateTesting::ResetDecision();
        fOutput = MakeTemporaryFolder("inspector");
        ASSERT_FALSE(fOutput.empty());
        KorvaneSim::SetBaseFolder(2, false, SourcePath("tests/fixtures/plugin_files"));
    }
    void TearDown() override {
        Host().ReleaseDefinitions();
        HostFixture::TearDown();
        InternalToolsGateTesting::ResetDecision();
        fGate.reset();
    }
    // This module and, unless told otherwise, the foreign fixture module.
    void AttachModules(bool foreign = true) {
        Host().RegisterModule(Host().AttachModule(&plugin_module_main, kQuillboxPath));
        if (foreign) ForeignFixture::AttachForeignModule(Host());
    }
    std::string Out(const std::string& name) const { return fOutput + "/" + name; }
    static void Choose(const std::string& path) { KorvaneSim::GetChoosers().queue.push_back(path); }
    static void Cancel() { KorvaneSim::GetChoosers().queue.push_back(std::nullopt); }
    static std::string AlertTexts() {
        std::string texts;
        for (const auto& alert : KorvaneSim::GetDialogs().Alerts()) texts += alert.text + " | " + alert.advice + "\n";
        return texts;
    }

    std::unique_ptr<GateSandbox> fGate;
    std::string fOutput;
};
