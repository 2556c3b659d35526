// What the browser's tests share: a sandbox laid out as the tool finds it with the internal tools
// on (the application folder three levels below the source tree that holds the reference, the
// shipped and the user's locale folders), the tool's menu command run through the module's
// entry, and the sandbox's files as bytes to compare before and after a run.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "../data/ReferenceTestSupport.h"
#include "SimDialogs.h"
#include "SimExtensions.h"
#include "SimFolders.h"
#include "korvane/ModuleEntry.h"
#include "sdk/ModuleEntry.h"
#include "tools/function_reference/CDVFuntionReferenceApp.h"

namespace ReferenceTesting {

class BrowserFixture : public ReferenceFixture {
protected:
    void SetUp() override {
        ReferenceFixture::SetUp();
        std::filesystem::create_directories(InFolder("a/b/c"));
        KorvaneSim::SetBaseFolder(1, false, InFolder("a/b/c"));
        fReference = CopyFixture("reference.xml", "Source/CoreDravel/Source/Pascal.ProcCalls.Defs.xml");
        for (const char* code : {"de-de", "ja"})
            CopyFixture(std::string("Dravel Reference.") + code + ".xml",
                        std::string("locales/Dravel Reference.") + code + ".xml");
        std::filesystem::create_directories(InFolder("userlocales"));
        KorvaneSim::SetBaseFolder(3, false, InFolder("locales"));
        KorvaneSim::SetBaseFolder(3, true, InFolder("userlocales"));
        fModule = Host().AttachModule(&plugin_module_main);
        ASSERT_EQ(Host().RegisterModule(fModule), 0);
    }
    void TearDown() override {
        Host().ReleaseDefinitions();
        ReferenceFixture::TearDown();
    }

    // Runs the tool's menu command as the host does when the user chooses it.
    void RunCommand() {
        KorvaneSim::SimExtension extension(Host(), *DVFR::CDVFuntionReferenceApp::GetClassID());
        ASSERT_TRUE(extension.Valid());
        ASSERT_TRUE(extension.RunMenuCommand(0).has_value());
    }

    // Every file of the sandbox by its path inside it, with its bytes.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(fFolder))
            if (entry.is_regular_file())
                files[std::filesystem::relative(entry.path(), fFolder).string()] = ReadFileBytes(entry.path().string());
        return files;
    }

    // The files whose bytes differ between two snapshots, each with the first differing offset;
    // empty when they agree.
    static std::string Differences(const std::map<std::string, std::string>& before,
                                   const std::map<std::string, std::string>& after) {
        std::string out;
        for (const auto& [path, bytes] : after) {
            auto was = before.find(path);
            if (was == before.end()) {
                out += "new " + path + "\n";
                continue;
            }
            if (was->second == bytes) continue;
            size_t at = 0;
            while (at < bytes.size() && at < was->second.size() && bytes[at] == was->second[at]) ++at;
            out += "changed " + path + " at " + std::to_string(at) + ": " +
                   bytes.substr(at > 40 ? at - 40 : 0, 100) + "\n";
        }
        for (const auto& [path, bytes] : before)
            if (!after.count(path)) out += "gone " + path + "\n";
        return out;
    }

    std::string fReference;
    const std::string fReferenceInFolder = "Source/CoreDravel/Source/Pascal.ProcCalls.Defs.xml";
    KorvaneSim::SimModule* fModule = nullptr;
};

}  // namespace ReferenceTesting
