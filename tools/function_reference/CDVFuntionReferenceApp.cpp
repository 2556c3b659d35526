/*
 * Implements the menu command and its event sink. The app supplies the fixed menu definition, the
 * class id and the universal name. CreateMenuEventSink makes a sink with nothrow new, so it
 * returns null when allocation fails. OnExecute finds the reference file, reads it, loads the
 * locales from the file's folder and runs the browser; only after OK does it write the results
 * back.
 */
#include "tools/function_reference/CDVFuntionReferenceApp.h"

#include <new>

#include "foundation/ui/KVAlerts.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/IFolderLocation.h"
#include "korvane/IProgressIndicator.h"
#include "sdk/InternalToolsGate.h"
#include "sdk/KCOM.h"
#include "sdk/TXResStr.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/ui/CDVFRDlg.h"

namespace DVFR {

namespace {
// Title and category from string list 11000, the help text from TEXT 11000, created in version 15.
const KVFC::PluginSupport::SMenuDefinitionByID kDefinition = {0, 0, 11000, 1, 11000, 3, 11000, 15, 0, 0, nullptr};
}  // namespace

const KVIID* CDVFuntionReferenceApp::GetClassID() {
    static constexpr KVIID kClassID = "{99C9413D-CF83-4CD6-BC88-B5A14E25686A}"_kviid;
    return &kClassID;
}

CDVFuntionReferenceApp::CDVFuntionReferenceApp(HostCallbackPtr callback) : KVExtensionMenu(callback, kDefinition, nullptr, 0) {}

CDVFuntionReferenceApp::~CDVFuntionReferenceApp() = default;

TXString& CDVFuntionReferenceApp::GetUniversalName() {
    // The name is assigned on each call and returned as a reference to the member, so the
    // reference stays valid as long as the app object exists.
    fUniversalName = "DVFuntionReferenceMenu";
    return fUniversalName;
}

int32_t CDVFuntionReferenceApp::QueryExtensionValue() { return 1; }

Korvane::Extension::IMenuEventSink* CDVFuntionReferenceApp::CreateMenuEventSink(IKVUnknown* parent) {
    return new (std::nothrow) CDVFuntionReference_EventSink(parent);
}

CDVFuntionReference_EventSink::CDVFuntionReference_EventSink(IKVUnknown* parent) : KVMenu_EventSink(parent) {}

CDVFuntionReference_EventSink::~CDVFuntionReference_EventSink() = default;

void CDVFuntionReference_EventSink::OnExecute() {
    KCOMPtr<Korvane::IProgressIndicator> progress(Korvane::IID_ProgressIndicator);
    Data::CItemsProvider provider;
    const bool gate = IsInternalToolsEnabled();
    // With the internal tools off, the user must always pick the file. With them on, the
    // provider's own file is used unless it is known to be missing.
    bool chooseFile = !gate;
    if (gate) {
        KCOMPtr<Korvane::IFileIdentifier> file;
        file.Adopt(provider.GetFileIdentifier());
        bool exists = true;
        // Only a successful ExistsOnDisk (result 0) that reports false forces the user to choose.
        // A null identifier or a failed query keeps the provider's file.
        if (file && file->ExistsOnDisk(&exists) == 0 && !exists) chooseFile = true;
    }
    // If the user cancels the file choice, the command ends silently. A failed read shows an alert
    // and then ends the command.
    if (chooseFile && !Data::ChooseReferenceFile(provider)) return;
    if (!provider.Read(progress.Get())) {
        KVFC::KVUI::AlertCritical(TXIndexedResStr(Data::kReferenceStrings, 52, 2), "");
        return;
    }
    KCOMPtr<Korvane::IFileIdentifier> file;
    file.Adopt(provider.GetFileIdentifier());
    KCOMPtr<Korvane::IFolderLocation> folder;
    if (file) {
        Korvane::IFolderLocation* parent = nullptr;
        // The parent is adopted only on success; on failure, any parent handed back is released
        // here. The folder then stays null, and both Load and Save receive null.
        if (file->GetParentFolder(&parent) == 0) folder.Adopt(parent);
        else if (parent) parent->Release();
    }
    provider.GetLocalesManager().Load(folder.Get());
    int32_t result = 0;
    {
        // The browser lives in its own scope, so it is destroyed after RunLayoutDialog returns and
        // before anything is written.
        UI::CDVFRDlg browser(&provider);
        result = browser.RunLayoutDialog("DVFunctionReference");
    }
    // Any result other than 1 discards the edits, and nothing is written.
    if (result != 1) return;
    // Without the internal tools the reference is read-only; its locales are saved all the same.
    if (gate) provider.Write(progress.Get());
    provider.GetLocalesManager().Save(folder.Get());
}

}  // namespace DVFR
