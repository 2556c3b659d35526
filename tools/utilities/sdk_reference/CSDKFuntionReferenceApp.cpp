/*
 * Holds the SDK interface reference's menu command and its event sink. The app object gives the
 * host the menu definition, class id and universal name, and creates the sink. The sink's
 * OnExecute lets the user choose a header, starting in the SDK interface folder. It analyses the
 * header into a definition on its own stack, so the definition outlives the analyser and the
 * dialog that borrow it, then runs the dialog on the first class.
 */
#include "tools/utilities/sdk_reference/CSDKFuntionReferenceApp.h"

#include <new>

#include "foundation/ui/KVAlerts.h"
#include "korvane/IFolderLocation.h"
#include "sdk/KCOM.h"
#include "tools/utilities/sdk_reference/CSDKDefinition.h"
#include "tools/utilities/sdk_reference/CSDKFileAnalyser.h"
#include "tools/utilities/sdk_reference/HostFileChoice.h"
#include "tools/utilities/sdk_reference/SDKClassDlg.h"

namespace SDKFR {

namespace {
// Title and category: string list 11004, entries 1 and 3; help: TEXT 11004; created in 15.
const KVFC::PluginSupport::SMenuDefinitionByID kDefinition = {0, 0, 11004, 1, 11004, 3, 11004, 15, 0, 0, nullptr};

constexpr int32_t kApplicationFolder = 1;
}  // namespace

const KVIID* CSDKFuntionReferenceApp::GetClassID() {
    // Static, so the pointer handed out stays valid after the call returns.
    static constexpr KVIID kClassID = "{7588B94A-732A-4FFA-B929-23E3C937872F}"_kviid;
    return &kClassID;
}

CSDKFuntionReferenceApp::CSDKFuntionReferenceApp(HostCallbackPtr callback) : KVExtensionMenu(callback, kDefinition, nullptr, 0) {}

CSDKFuntionReferenceApp::~CSDKFuntionReferenceApp() = default;

TXString& CSDKFuntionReferenceApp::GetUniversalName() {
    // Set on each call into the member, so the returned reference stays valid while the object
    // lives.
    fUniversalName = "SDKFuntionReferenceMenu";
    return fUniversalName;
}

int32_t CSDKFuntionReferenceApp::QueryExtensionValue() { return 1; }

Korvane::Extension::IMenuEventSink* CSDKFuntionReferenceApp::CreateMenuEventSink(IKVUnknown* parent) {
    // With nothrow, a failed allocation returns null instead of throwing.
    return new (std::nothrow) CSDKFuntionReference_EventSink(parent);
}

void CSDKFuntionReference_EventSink::OnExecute() {
    KCOMPtr<Korvane::IFolderLocation> folder;
    // A host without the folder location interface makes the command do nothing.
    if (folder.Query(Korvane::IID_FolderLocation) != kKCOMOk) return;
    folder->SetInBaseFolder(kApplicationFolder, false, "../../../Source/SDKLib/Include/Interfaces/Korvane");
    KCOMPtr<Korvane::IFileIdentifier> file;
    // An open run (save is false) with "ISDK.h" as default name; a cancelled run or no file ends
    // the command quietly.
    if (!ChooseHostFile({"Choose KCOM interface .h file", "ISDK.h", "h", "C++ definition file", false, folder.Get()}, file))
        return;

    Data::CSDKDefinition definition;
    Data::CSDKFileAnalyser analyser(file.Get(), &definition);
    // Analyse has already shown any parse error; classes read before that error are not shown.
    if (!analyser.Analyse()) return;
    // A header that parsed but declared no class gets a notice instead of an empty dialog.
    if (definition.GetClassCount() == 0) {
        KVFC::KVUI::AlertInform("There are no classes defined in the header file.", TXString(), false);
        return;
    }
    UI::SDKClassDlg dialog(&definition, 0);
    dialog.RunLayoutDialog("SDKFunctionReference");
}

}  // namespace SDKFR
