// CUnitTestMenuApp: the menu command of the unit-test runner for the host's registered tests, an
// internal tool offered only while the internal-tools gate is on. The module entry creates it for
// its class id and deletes it when the host hands it back; its sink runs the runner's dialog.
#pragma once

#include "foundation/plugin_support/KVExtensionMenu.h"
#include "foundation/plugin_support/KVMenu_EventSink.h"
#include "sdk/TXString.h"

namespace UnitTestManager {

class CUnitTestMenuApp : public KVFC::PluginSupport::KVExtensionMenu {
public:
    static const KVIID* GetClassID();

    explicit CUnitTestMenuApp(HostCallbackPtr callback);
    ~CUnitTestMenuApp() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IMenuEventSink* CreateMenuEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

class CUnitTestMenu_EventSink : public KVFC::PluginSupport::KVMenu_EventSink {
public:
    using KVMenu_EventSink::KVMenu_EventSink;
    // Lists the tests and runs the dialog until it closes without Run.
    void OnExecute() override;
};

}  // namespace UnitTestManager
