// What the reference tool's tests share: a host fixture with a folder of the test's own, the
// fixture files, host file identifiers from paths, whole files as bytes, and texts as UTF-8.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <memory>

#include "GateSandbox.h"
#include "HostFixture.h"
#include "SimFiles.h"
#include "SimFolders.h"
#include "TestFiles.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/IFolderLocation.h"
#include "sdk/InternalToolsGateTesting.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace ReferenceTesting {

inline std::string FixturePath(const std::string& name) {
    return SourcePath("tests/tools/function_reference/data/fixtures/" + name);
}

inline std::string SchemaPath(const std::string& name) {
    return SourcePath("tests/tools/function_reference/data/" + name);
}

// The text as UTF-8, from its exact UTF-16 where it has one.
inline std::string UTF8(const TXString& text) { return KorvaneSim::ToUTF8(text); }

inline std::vector<std::string> UTF8(const std::vector<TXString>& texts) {
    std::vector<std::string> out;
    for (const TXString& text : texts) out.push_back(UTF8(text));
    return out;
}

inline TXString FromUTF8(const std::string& text) {
    TXString out;
    KorvaneSim::AssignUTF8(out, text);
    return out;
}

inline KCOMPtr<Korvane::IFileIdentifier> FileAt(const std::string& path) {
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    if (file) file->SetFromFullPath(FromUTF8(path));
    return file;
}

inline KCOMPtr<Korvane::IFolderLocation> FolderAt(const std::string& path) {
    KCOMPtr<Korvane::IFolderLocation> folder(Korvane::IID_FolderLocation);
    if (folder) folder->SetFromFullPath(FromUTF8(path));
    return folder;
}

// True when xmllint finds the file valid against the schema beside the tests.
inline bool ValidatesAgainst(const std::string& schema, const std::string& file) {
    return RunTool({"xmllint", "--noout", "--schema", SchemaPath(schema), file}) == 0;
}

class ReferenceFixture : public HostFixture {
protected:
    // The internal tools start off, decided from a marker in a temporary folder of the test's own.
    void SetUp() override {
        HostFixture::SetUp();
        fGate = std::make_unique<GateSandbox>();
        fGate->WriteMarker(InternalToolsGate::kDisableToken);
        InternalToolsGateTesting::ResetDecision();
        fFolder = MakeTemporaryFolder("reference");
        ASSERT_FALSE(fFolder.empty());
    }
    void TearDown() override {
        std::filesystem::remove_all(fFolder);
        fGate.reset();
        InternalToolsGateTesting::ResetDecision();
        HostFixture::TearDown();
    }
    void EnableInternalTools() {
        fGate->WriteMarker(InternalToolsGate::kEnableToken);
        InternalToolsGateTesting::ResetDecision();
    }
    std::string InFolder(const std::string& name) const { return fFolder + "/" + name; }
    // A fixture file copied into the test's folder; answers its path there.
    std::string CopyFixture(const std::string& name, const std::string& as = "") {
        const std::string target = InFolder(as.empty() ? name : as);
        std::filesystem::create_directories(std::filesystem::path(target).parent_path());
        std::filesystem::copy_file(FixturePath(name), target, std::filesystem::copy_options::overwrite_existing);
        return target;
    }
    std::unique_ptr<GateSandbox> fGate;
    std::string fFolder;
};

}  // namespace ReferenceTesting
