#include "tools/utilities/textures/CExtMenuCreateTextures.h"

#include <new>

#include "foundation/plugin_support/KVMenu_EventSink.h"

namespace CreateTextures {

namespace {
// The command's texts and versions; completed when the tool is built.
const KVFC::PluginSupport::SMenuDefinitionByName kDefinition = {
    0, 0, "CExtMenuCreateTextures", "menu_title", "CExtMenuCreateTextures", "menu_category", "CExtMenuCreateTextures", "menu_helptext", 22, 0, 0, nullptr};
}  // namespace

const KVIID* CExtMenuCreateTextures::GetClassID() {
    static constexpr KVIID kClassID = "{7E4C56FE-393D-4475-AB37-4CD6A768340F}"_kviid;
    return &kClassID;
}

CExtMenuCreateTextures::CExtMenuCreateTextures(HostCallbackPtr callback) : KVExtensionMenu(callback, kDefinition, nullptr, 0) {}

CExtMenuCreateTextures::~CExtMenuCreateTextures() = default;

TXString& CExtMenuCreateTextures::GetUniversalName() {
    fUniversalName = "Create Textures";
    return fUniversalName;
}

int32_t CExtMenuCreateTextures::QueryExtensionValue() { return 1; }

// The base sink: executing does nothing yet.
Korvane::Extension::IMenuEventSink* CExtMenuCreateTextures::CreateMenuEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVMenu_EventSink(parent);
}

}  // namespace CreateTextures
