#include "tools/utilities/textures/CExtMenuResetTextures.h"

#include <new>

#include "foundation/plugin_support/KVMenu_EventSink.h"

namespace CreateTextures {

namespace {
// The command's texts and versions; completed when the tool is built.
const KVFC::PluginSupport::SMenuDefinitionByName kDefinition = {
    0, 0, "CExtMenuResetTextures", "menu_title", "CExtMenuResetTextures", "menu_category", "CExtMenuResetTextures", "menu_helptext", 16, 0, 0, nullptr};
}  // namespace

const KVIID* CExtMenuResetTextures::GetClassID() {
    static constexpr KVIID kClassID = "{6E9C496B-A92A-4AB2-9B48-51E01898A0EB}"_kviid;
    return &kClassID;
}

CExtMenuResetTextures::CExtMenuResetTextures(HostCallbackPtr callback) : KVExtensionMenu(callback, kDefinition, nullptr, 0) {}

CExtMenuResetTextures::~CExtMenuResetTextures() = default;

TXString& CExtMenuResetTextures::GetUniversalName() {
    fUniversalName = "Reset Textures";
    return fUniversalName;
}

int32_t CExtMenuResetTextures::QueryExtensionValue() { return 1; }

// The base sink: executing does nothing yet.
Korvane::Extension::IMenuEventSink* CExtMenuResetTextures::CreateMenuEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVMenu_EventSink(parent);
}

}  // namespace CreateTextures
