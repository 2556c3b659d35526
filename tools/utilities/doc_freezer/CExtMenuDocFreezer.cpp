/*
 * Two menu commands that write the active document to a frozen file and check the document against
 * one. Each extension class supplies a class ID, a universal name and an event-sink factory; its
 * sink's OnExecute runs a file chooser set up by PrepareFrozenFileChooser and hands the chosen
 * file to CDocumentFreezer. The assert sink also acts as the freezer's asserter, so differences
 * come back to it through ReportFailure while AssertDocument runs.
 */
#include "tools/utilities/doc_freezer/CExtMenuDocFreezer.h"

#include <new>
#include <string>

#include "foundation/tools/CDocumentFreezer.h"
#include "korvane/IFileChooser.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/IFolderLocation.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"

namespace TesterFreezer {

namespace {
// Texts from the strings files; created in 16.
const KVFC::PluginSupport::SMenuDefinitionByName kFreezeDefinition = {
    0, 0, "ExtMenuDocFreezer", "menu_title", "ExtMenuDocFreezer", "menu_category", "ExtMenuDocFreezer", "menu_helptext", 16, 0, 0, nullptr};
const KVFC::PluginSupport::SMenuDefinitionByName kAssertDefinition = {
    0,  0, "ExtMenuDocFreezeAssert", "menu_title", "ExtMenuDocFreezeAssert", "menu_category", "ExtMenuDocFreezeAssert",
    "menu_helptext", 16, 0, 0, nullptr};

// The level handed to FreezeDocument; the assert command starts its own level at 0.
constexpr int32_t kFreezeLevel = 1;

// The chosen file of a confirmed chooser; null when it gave none.
Korvane::IFileIdentifier* ChosenFile(Korvane::IFileChooser* chooser) {
    // A nonzero status from the chooser means no file; on success the caller adopts the returned
    // reference.
    Korvane::IFileIdentifier* file = nullptr;
    if (chooser->GetSelectedFile(0, &file) != 0) return nullptr;
    return file;
}
}  // namespace

void PrepareFrozenFileChooser(Korvane::IFileChooser* chooser, const TXString& title) {
    chooser->SetTitle(title);
    TXString defaultName = "fileName";
    KCOMPtr<Korvane::IFileIdentifier> document;
    Korvane::IFileIdentifier* documentFile = nullptr;
    int32_t reserved = 0;
    // Without an active document file, the default name stays "fileName" and the chooser keeps its
    // own folder; when there is one, Adopt makes sure its reference is released when the function
    // ends.
    if (gSDK && gSDK->GetActiveDocumentFile(&documentFile, &reserved) && documentFile) {
        document.Adopt(documentFile);
        TXString baseName;
        // A document named "Plan" gives "Plan.bin"; if the base name cannot be read, "fileName"
        // stays.
        if (document->GetFileBaseName(baseName) == 0) defaultName = baseName + ".bin";
        bool exists = false;
        // A document that was never saved has no folder on disk, so only an existing file sets the
        // initial folder.
        if (document->ExistsOnDisk(&exists) == 0 && exists) {
            Korvane::IFolderLocation* parent = nullptr;
            if (document->GetParentFolder(&parent) == 0 && parent) {
                KCOMPtr<Korvane::IFolderLocation> folder;
                folder.Adopt(parent);
                chooser->SetInitialFolder(folder.Get());
            }
        }
    }
    chooser->SetDefaultFileName(defaultName);
    chooser->AddFilter("bin", "Frozed Document");
    chooser->EndFilters();
}

// ---- "DocumentFreezer" ----

const KVIID* CExtMenuDocFreezer::GetClassID() {
    static constexpr KVIID kClassID = "{A18A3AF1-308A-4D37-90B7-74E1662E3329}"_kviid;
    return &kClassID;
}

CExtMenuDocFreezer::CExtMenuDocFreezer(HostCallbackPtr callback) : KVExtensionMenu(callback, kFreezeDefinition, nullptr, 0), fUniversalName(size_t{30}) {}

CExtMenuDocFreezer::~CExtMenuDocFreezer() = default;

// Sets the member on every call and returns a reference to it, valid while the menu object lives.
TXString& CExtMenuDocFreezer::GetUniversalName() {
    fUniversalName = "DocumentFreezer";
    return fUniversalName;
}

int32_t CExtMenuDocFreezer::QueryExtensionValue() { return 1; }

Korvane::Extension::IMenuEventSink* CExtMenuDocFreezer::CreateMenuEventSink(IKVUnknown* parent) {
    // The nothrow form hands the host null instead of an exception when memory runs out.
    return new (std::nothrow) CMenuDocFreezer_EventSink(parent);
}

void CMenuDocFreezer_EventSink::OnExecute() {
    KCOMPtr<Korvane::IFileChooser> chooser(Korvane::IID_FileChooser);
    if (!chooser) return;
    PrepareFrozenFileChooser(chooser.Get(), "Freeze the current document into file:");
    // Any nonzero answer ends the command before a file is written.
    if (chooser->RunSaveDialog() != 0) return;
    KCOMPtr<Korvane::IFileIdentifier> chosen;
    Korvane::IFileIdentifier* file = ChosenFile(chooser.Get());
    if (!file) return;
    chosen.Adopt(file);
    KVFC::Tools::CDocumentFreezer freezer;
    // The frozen file goes where the user chose; the result of the freeze is neither checked nor
    // shown.
    freezer.FreezeDocument(chosen.Get(), kFreezeLevel);
}

// ---- "DocumentFreezerAssert" ----

const KVIID* CExtMenuDocFreezeAssert::GetClassID() {
    static constexpr KVIID kClassID = "{F98615E5-B1AF-4553-8754-31E8CD5741CB}"_kviid;
    return &kClassID;
}

CExtMenuDocFreezeAssert::CExtMenuDocFreezeAssert(HostCallbackPtr callback)
    : KVExtensionMenu(callback, kAssertDefinition, nullptr, 0), fUniversalName(size_t{30}) {}

CExtMenuDocFreezeAssert::~CExtMenuDocFreezeAssert() = default;

TXString& CExtMenuDocFreezeAssert::GetUniversalName() {
    fUniversalName = "DocumentFreezerAssert";
    return fUniversalName;
}

int32_t CExtMenuDocFreezeAssert::QueryExtensionValue() { return 1; }

Korvane::Extension::IMenuEventSink* CExtMenuDocFreezeAssert::CreateMenuEventSink(IKVUnknown* parent) {
    return new (std::nothrow) CMenuDocFreezeAssert_EventSink(parent);
}

void CMenuDocFreezeAssert_EventSink::OnExecute() {
    KCOMPtr<Korvane::IFileChooser> chooser(Korvane::IID_FileChooser);
    if (!chooser) return;
    PrepareFrozenFileChooser(chooser.Get(), "Assert Current Document against Frozen Document:");
    // An open dialog, since the frozen file to compare against must already exist.
    if (chooser->RunOpenDialog() != 0) return;
    KCOMPtr<Korvane::IFileIdentifier> chosen;
    Korvane::IFileIdentifier* file = ChosenFile(chooser.Get());
    if (!file) return;
    chosen.Adopt(file);
    KVFC::Tools::CDocumentFreezer freezer;
    int32_t level = 0;
    // Passing this as asserter routes each difference to ReportFailure during the call; the
    // success alert follows only a true answer.
    if (!freezer.AssertDocument(chosen.Get(), level, this)) return;
    const TXString empty;
    if (gSDK) gSDK->AlertInform("Assert Passed!", empty, false, empty, empty, empty);
}

void CMenuDocFreezeAssert_EventSink::ReportFailure(const TXString& message, const char* sourceFile, int32_t line) {
    // "%s (%d)"; a difference without a source file names an empty one.
    const std::string advice = std::string(sourceFile ? sourceFile : "") + " (" + std::to_string(line) + ")";
    const TXString empty;
    if (gSDK) gSDK->AlertInform(message, advice.c_str(), false, empty, empty, empty);
}

// Messages are dropped here; only failures reach the user.
void CMenuDocFreezeAssert_EventSink::ReportMessage(const TXString&, const char*, int32_t) {}

}  // namespace TesterFreezer
