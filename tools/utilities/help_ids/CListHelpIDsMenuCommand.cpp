#include "tools/utilities/help_ids/CListHelpIDsMenuCommand.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "foundation/tools/SerializerText.h"
#include "foundation/ui/KVAlerts.h"
#include "korvane/ExtensionMessages.h"
#include "korvane/IFileChooser.h"
#include "korvane/IFolderLocation.h"
#include "korvane/ISDK.h"
#include "sdk/HostBoundary.h"
#include "tools/utilities/help_ids/CDialogUniversalNameLocator.h"
#include "tools/utilities/help_ids/StdioPath.h"

namespace {

using KVFC::Tools::SerializerText::FromCString;

// Title and category: string list 11005, entries 1 and 2; needs 1; no help text; created in 1; an
// empty contextual help.
const KVFC::PluginSupport::SMenuDefinitionByID kListHelpIDsMenuDefinition = {1, 0, 11005, 1, 11005, 2, 0, 1, 0, 0, ""};

constexpr int32_t kApplicationFolder = 1;
constexpr const char* kSourceTree = "../../../Source";
constexpr const char* kIPSourceTree = "../../../../IP Source";

// A folder location below a base folder; null when the host gives none.
Korvane::IFolderLocation* FolderBelowBase(const char* relativePath) {
    KCOMPtr<Korvane::IFolderLocation> folder(Korvane::IID_FolderLocation);
    if (!folder) return nullptr;
    folder->SetInBaseFolder(kApplicationFolder, false, FromCString(relativePath));
    return folder.Detach();
}

// The output file: written whole, or removed. Closing reports whether every byte reached it.
class OutputFile {
public:
    explicit OutputFile(std::string path) : fPath(std::move(path)), fFile(std::fopen(fPath.c_str(), "w")) {}
    ~OutputFile() {
        // Not closed on purpose: the list is incomplete and goes.
        if (fFile) {
            std::fclose(fFile);
            std::remove(fPath.c_str());
        }
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool IsOpen() const { return fFile != nullptr; }
    void Write(const std::string& bytes) {
        if (fFile && std::fwrite(bytes.data(), 1, bytes.size(), fFile) != bytes.size()) fFailed = true;
    }
    // False, with the file removed, when a write or the close failed.
    bool Close() {
        FILE* file = std::exchange(fFile, nullptr);
        const bool closed = std::fclose(file) == 0;
        if (fFailed || !closed) {
            std::remove(fPath.c_str());
            return false;
        }
        return true;
    }

private:
    std::string fPath;
    FILE* fFile;
    bool fFailed = false;
};

}  // namespace

const KVIID* CListHelpIDsMenuCommand::GetClassID() {
    static constexpr KVIID kClassID = "{52298608-BD2E-44A6-9A6B-F25ACF1BB0E8}"_kviid;
    return &kClassID;
}

CListHelpIDsMenuCommand::CListHelpIDsMenuCommand(HostCallbackPtr callback)
    : KVExtensionMenu(callback, kListHelpIDsMenuDefinition, nullptr, 0) {}

CListHelpIDsMenuCommand::~CListHelpIDsMenuCommand() = default;

TXString& CListHelpIDsMenuCommand::GetUniversalName() {
    fUniversalName = "ListHelpIDs";
    return fUniversalName;
}

int32_t CListHelpIDsMenuCommand::QueryExtensionValue() { return 1; }

Korvane::Extension::IMenuEventSink* CListHelpIDsMenuCommand::CreateMenuEventSink(IKVUnknown* parent) {
    return new (std::nothrow) CListHelpIDsMenuCommand_EventSink(parent);
}

// No exception leaves for the host: a command that fails (without memory or otherwise) ends
// where it stands, its partial list file removed.
int32_t CListHelpIDsMenuCommand_EventSink::Event(Korvane::Extension::MenuMessage* message) {
    if (!message || message->kind != Korvane::Extension::kMenuExecute) return 0;
    CallFromHostVoid(HostEntry::kMenuSink, [this] { ListHelpIDs(); });
    return 0;
}

void CListHelpIDsMenuCommand_EventSink::ListHelpIDs() {
    KCOMPtr<Korvane::IFolderLocation> sources;
    sources.Adopt(FolderBelowBase(kSourceTree));
    KCOMPtr<Korvane::IFileChooser> chooser(Korvane::IID_FileChooser);
    if (!chooser) return;
    chooser->SetInitialFolder(sources.Get());
    chooser->SetTitle(FromCString("Select output file"));
    chooser->SetDefaultFileName(FromCString("HelpIDs.txt"));
    chooser->AddFilter(FromCString("txt"), FromCString("Text Files"));
    if (chooser->RunSaveDialog() != 0) return;
    KCOMPtr<Korvane::IFileIdentifier> chosen;
    Korvane::IFileIdentifier* file = nullptr;
    if (chooser->GetSelectedFile(0, &file) != 0 || !file) return;
    chosen.Adopt(file);
    TXString path;
    if (chosen->GetFullPath(path) != 0) return;
    const std::string stdioPath = StdioPath(path);
    if (stdioPath.empty()) return;
    OutputFile output(stdioPath);
    if (!output.IsOpen()) return;

    // Collect lets go of each folder it walks; the second is made once the first is done.
    CDialogUniversalNameLocator locator;
    for (int tree = 0; tree < 2; ++tree) {
        Korvane::IFolderLocation* folder = tree == 0 ? sources.Detach() : FolderBelowBase(kIPSourceTree);
        if (!locator.Collect(folder)) throw std::bad_alloc();
        for (const SDialogReference& reference : locator.GetReferences())
            output.Write(CDialogUniversalNameLocator::FormatRecord(reference));
    }
    if (!output.Close()) return;
    const TXString scanning = FromCString("Scanning plug-ins");
    const TXString done = FromCString("Done");
    KVFC::KVUI::AlertInform(scanning, "", true);
    if (gSDK) gSDK->SendHostRequest(Korvane::kRequestHelpIDList, stdioPath.c_str(), nullptr);
    KVFC::KVUI::AlertInform(done, "", true);
}
