/*
 * Implements the "Create Textures" menu command: the command object supplies its class id, a menu
 * definition read from the strings file by name and a universal name, and builds a new event sink
 * on each request. When executed, the sink opens a multi-select open dialog filtered to jpg, jpeg
 * and png files. It then passes each selected file's full path and base name to
 * CreateTextureFromImage, so each file that can be read becomes one texture, in selection order.
 */
#include "tools/utilities/textures/CExtMenuCreateTextures.h"

#include <new>

#include "korvane/IFileChooser.h"
#include "sdk/KCOM.h"
#include "sdk/TXResStr.h"
#include "tools/utilities/textures/TextureFromImage.h"

namespace CreateTextures {

namespace {

constexpr const char* kStringsFile = "CExtMenuCreateTextures";

// Texts from the strings file of the command's name; created in 22.
const KVFC::PluginSupport::SMenuDefinitionByName kCreateTexturesMenuDefinition = {
    0, 0, "CExtMenuCreateTextures", "menu_title", "CExtMenuCreateTextures", "menu_category",
    "CExtMenuCreateTextures", "menu_helptext", 22, 0, 0, nullptr};
}  // namespace

const KVIID* CExtMenuCreateTextures::GetClassID() {
    static constexpr KVIID kClassID = "{7E4C56FE-393D-4475-AB37-4CD6A768340F}"_kviid;
    return &kClassID;
}

CExtMenuCreateTextures::CExtMenuCreateTextures(HostCallbackPtr callback)
    : KVExtensionMenu(callback, kCreateTexturesMenuDefinition, nullptr, 0) {}

CExtMenuCreateTextures::~CExtMenuCreateTextures() = default;

TXString& CExtMenuCreateTextures::GetUniversalName() {
    // The name is assigned on each call and returned by reference to the member, so the reference
    // stays valid as long as the command object lives.
    fUniversalName = "Create Textures";
    return fUniversalName;
}

int32_t CExtMenuCreateTextures::QueryExtensionValue() { return 1; }

Korvane::Extension::IMenuEventSink* CExtMenuCreateTextures::CreateMenuEventSink(IKVUnknown* parent) {
    // With nothrow new, a failed allocation gives the host null instead of throwing.
    return new (std::nothrow) CMenuCreateTextures_EventSink(parent);
}

void CMenuCreateTextures_EventSink::OnExecute() {
    KCOMPtr<Korvane::IFileChooser> chooser(Korvane::IID_FileChooser);
    if (!chooser) return;
    chooser->SetTitle(TXResStr(kStringsFile, "dialog_name", 2));
    chooser->AddFilter("jpg;jpeg;png", TXResStr(kStringsFile, "image_filter", 2));
    chooser->EndFilters();
    chooser->SetMultipleSelection(true);
    // Any non-zero result from the dialog ends the command before any file is read.
    if (chooser->RunOpenDialog() != 0) return;
    int32_t count = 0;
    // count starts at 0, so if the chooser sets no count the loop does not run.
    chooser->GetSelectedFileCount(&count);
    for (int32_t i = 0; i < count; ++i) {
        Korvane::IFileIdentifier* chosen = nullptr;
        // A file the chooser cannot return is skipped, and the remaining selections are still
        // processed.
        if (chooser->GetSelectedFile(i, &chosen) != 0 || !chosen) continue;
        KCOMPtr<Korvane::IFileIdentifier> file;
        file.Adopt(chosen);
        TXString path;
        TXString name;
        file->GetFullPath(path);
        file->GetFileBaseName(name);
        // Each file is named after its base name; CreateTextureFromImage numbers the name when it
        // is already taken.
        CreateTextureFromImage(path, name);
    }
}

}  // namespace CreateTextures
