#include "tools/utilities/module_inspector/CExtMenuShowModules.h"

#include <new>

#include "foundation/plugin_support/KVMenu_EventSink.h"

namespace ShowModules {

namespace {
// The command's texts and versions; completed when the tool is built.
const KVFC::PluginSupport::SMenuDefinitionByName kDefinition = {
    0, 0, "CExtMenuShowModules", "menu_title", "CExtMenuShowModules", "menu_category", "CExtMenuShowModules", "menu_helptext", 16, 0, 0, nullptr};
}  // namespace

const KVIID* CExtMenuShowModules::GetClassID() {
    static constexpr KVIID kClassID = "{C63BAE8A-71EE-4FE3-B269-32BE86021732}"_kviid;
    return &kClassID;
}

CExtMenuShowModules::CExtMenuShowModules(HostCallbackPtr callback) : KVExtensionMenu(callback, kDefinition, nullptr, 0) {}

CExtMenuShowModules::~CExtMenuShowModules() = default;

TXString& CExtMenuShowModules::GetUniversalName() {
    fUniversalName = "ShowModulesMenu";
    return fUniversalName;
}

int32_t CExtMenuShowModules::QueryExtensionValue() { return 1; }

// The base sink: executing does nothing yet.
Korvane::Extension::IMenuEventSink* CExtMenuShowModules::CreateMenuEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVMenu_EventSink(parent);
}

}  // namespace ShowModules
