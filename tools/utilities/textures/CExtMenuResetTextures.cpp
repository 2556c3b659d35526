/*
 * Implements the "Reset Textures" menu command, built the same way as the create command: class
 * id, a menu definition read by name, a universal name, and a new sink on each request. When
 * executed, the sink notifies the host that textures are changing and lists every resource of the
 * texture type. For each one it requests part (8, 2) and then sets values 510 and 512 through
 * SetTextureValues. Without gSDK the command does nothing.
 */
#include "tools/utilities/textures/CExtMenuResetTextures.h"

#include <new>

#include "foundation/tools/KVResourceList.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"
#include "tools/utilities/textures/TextureFromImage.h"

namespace CreateTextures {

namespace {

// Textures are the document's resources of this type.
constexpr int16_t kTextureResourceType = 97;

// Texts from the strings file of the command's name; created in 22.
const KVFC::PluginSupport::SMenuDefinitionByName kResetTexturesMenuDefinition = {
    0, 0, "CExtMenuResetTextures", "menu_title", "CExtMenuResetTextures", "menu_category",
    "CExtMenuResetTextures", "menu_helptext", 22, 0, 0, nullptr};
}  // namespace

const KVIID* CExtMenuResetTextures::GetClassID() {
    static constexpr KVIID kClassID = "{6E9C496B-A92A-4AB2-9B48-51E01898A0EB}"_kviid;
    return &kClassID;
}

CExtMenuResetTextures::CExtMenuResetTextures(HostCallbackPtr callback)
    : KVExtensionMenu(callback, kResetTexturesMenuDefinition, nullptr, 0) {}

CExtMenuResetTextures::~CExtMenuResetTextures() = default;

TXString& CExtMenuResetTextures::GetUniversalName() {
    fUniversalName = "Reset Textures";
    return fUniversalName;
}

int32_t CExtMenuResetTextures::QueryExtensionValue() { return 1; }

Korvane::Extension::IMenuEventSink* CExtMenuResetTextures::CreateMenuEventSink(IKVUnknown* parent) {
    // With nothrow new, a failed allocation gives the host null instead of throwing.
    return new (std::nothrow) CMenuResetTextures_EventSink(parent);
}

void CMenuResetTextures_EventSink::OnExecute() {
    if (!gSDK) return;
    // The changing notice goes out before any texture is touched, in the same order
    // CreateTextureFromImage uses.
    gSDK->SendHostRequest(Korvane::kRequestTexturesChanging, nullptr, nullptr);
    KVFC::Tools::KVResourceList textures;
    // The count bounds the loop; with no textures, only the notice is sent.
    const int32_t count = textures.BuildResourceList(kTextureResourceType);
    for (int32_t i = 0; i < count; ++i) {
        const QNObjectHandle texture = textures.GetResourceHandle(i);
        // The part is requested before the values are set, matching CreateTextureFromImage; the
        // returned handle is not used here.
        gSDK->GetTexturePart(texture, 8, 2);
        SetTextureValues(texture);
    }
}

}  // namespace CreateTextures
