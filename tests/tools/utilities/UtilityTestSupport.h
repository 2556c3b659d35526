// What the tests of the developer utilities share: the host with the module attached through its
// entry and the internal-tools gate on (decided from a marker in a private TMPDIR), a way to run
// a menu command by universal name as the host does, and the texts of the dialog engine's items.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "GateSandbox.h"
#include "HostFixture.h"
#include "SimDialogs.h"
#include "SimExtensions.h"
#include "SimHost.h"
#include "SimListBrowserModel.h"
#include "TestFiles.h"
#include "sdk/InternalToolsGateTesting.h"
#include "sdk/ModuleEntry.h"

namespace UtilityTesting {

inline constexpr const char* kModulePath = "/opt/Korvane/Plug-ins/Quillbox.kvx";

class UtilityFixture : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        fGate = std::make_unique<GateSandbox>();
        fGate->WriteMarker(InternalToolsGate::kEnableToken);
        InternalToolsGateTesting::ResetDecision();
        fFolder = MakeTemporaryFolder("utilities");
        ASSERT_FALSE(fFolder.empty());
        AttachModule();
    }
    void TearDown() override {
        Host().ReleaseDefinitions();
        EXPECT_EQ(Host().LiveObjects(), 0u) << "objects the host made are still alive";
        std::error_code ignored;
        std::filesystem::remove_all(fFolder, ignored);
        fGate.reset();
        InternalToolsGateTesting::ResetDecision();
        HostFixture::TearDown();
    }
    // Attaches the module's entry and registers it, as the host loads it.
    void AttachModule() {
        KorvaneSim::SimModule* module = Host().AttachModule(&plugin_module_main, kModulePath);
        ASSERT_EQ(Host().RegisterModule(module), Korvane::kEntryOk);
    }
    // Runs the menu command of that universal name through its sink: its answer to the execute
    // message, none when there is no such command or it gives no sink.
    std::optional<int32_t> RunMenu(const std::string& name) {
        const KorvaneSim::SimRegistration* registration = KorvaneSim::FindMenuCommand(Host(), name);
        if (!registration) return std::nullopt;
        KorvaneSim::SimExtension extension(Host(), registration->classID);
        auto run = extension.RunMenuCommand(0);
        if (!run) return std::nullopt;
        return run->executeAnswer;
    }
    std::string InFolder(const std::string& name) const { return fFolder + "/" + name; }

    std::unique_ptr<GateSandbox> fGate;
    std::string fFolder;
};

// The text of an item of a dialog the engine shows; empty when there is none.
inline std::string ItemText(KorvaneSim::SimDialog& dialog, int32_t item) {
    const KorvaneSim::SimDialogItem* entry = dialog.Find(item);
    return entry ? entry->text : std::string();
}

inline bool ItemEnabled(KorvaneSim::SimDialog& dialog, int32_t item) {
    const KorvaneSim::SimDialogItem* entry = dialog.Find(item);
    return entry && entry->enabled;
}

inline KorvaneSim::SimListBrowser* ListOf(KorvaneSim::SimDialog& dialog, int32_t item) {
    KorvaneSim::SimDialogItem* entry = dialog.Find(item);
    return entry ? entry->listBrowser.get() : nullptr;
}

}  // namespace UtilityTesting
