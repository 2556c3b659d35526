// CExtMenuShowModules: the menu command of the module inspector, which lists every loaded
// extension of every module and exports the lists and tool icons; an internal tool offered only
// while the internal-tools gate is on. Its sink runs the inspector's dialog. The module entry
// creates it for its class id and deletes it when the host hands it back.
#pragma once

#include "foundation/plugin_support/KVExtensionMenu.h"
#include "foundation/plugin_support/KVMenu_EventSink.h"
#include "sdk/TXString.h"

namespace ShowModules {

class CExtMenuShowModules : public KVFC::PluginSupport::KVExtensionMenu {
public:
    static const KVIID* GetClassID();

    explicit CExtMenuShowModules(HostCallbackPtr callback);
    ~CExtMenuShowModules() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IMenuEventSink* CreateMenuEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

class CMenuShowModules_EventSink : public KVFC::PluginSupport::KVMenu_EventSink {
public:
    explicit CMenuShowModules_EventSink(IKVUnknown* parent) : KVMenu_EventSink(parent) {}
    // Runs the inspector's dialog under the name "MenuShowModules".
    void OnExecute() override;
};

}  // namespace ShowModules
