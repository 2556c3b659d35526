/*
 * Holds the module inspector's menu extension: a fixed class id, a menu definition taken from
 * string list 14000 and TEXT 14000, the universal name "ShowModulesMenu", and a sink whose execute
 * handler runs the inspector's dialog. The dialog is a local of that handler, so it exists only
 * while it is shown.
 */
#include "tools/utilities/module_inspector/CExtMenuShowModules.h"

#include <new>

#include "tools/utilities/module_inspector/CShowModulesDlg.h"

namespace ShowModules {

namespace {
// Title and category: string list 14000, entries 1 and 2; help: TEXT 14000; created in 16; an
// empty contextual help.
const KVFC::PluginSupport::SMenuDefinitionByID kDefinition = {0, 0, 14000, 1, 14000, 2, 14000, 16, 0, 0, ""};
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

Korvane::Extension::IMenuEventSink* CExtMenuShowModules::CreateMenuEventSink(IKVUnknown* parent) {
    // Allocated without throwing: when memory runs out the host gets null instead of an exception.
    return new (std::nothrow) CMenuShowModules_EventSink(parent);
}

void CMenuShowModules_EventSink::OnExecute() {
    CShowModulesDlg dialog;
    dialog.RunLayoutDialog("MenuShowModules");
}

}  // namespace ShowModules
