// CUnitTestMenuApp: the menu command of the unit-test runner for the host's registered tests, an
// internal tool offered only while the internal-tools gate is on. The module entry creates it for
// its class id and deletes it when the host hands it back.
#pragma once

#include "foundation/plugin_support/KVExtensionMenu.h"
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

}  // namespace UnitTestManager
