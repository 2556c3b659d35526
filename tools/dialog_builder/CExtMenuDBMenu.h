// CExtMenuDBMenu: the dialog layout builder's menu command; its items run the builder's layout
// commands on the active layer (test run, layout properties, reset, arrange, XML import and
// export, ...). The module entry creates it for its class id and deletes it when the host hands it
// back.
#pragma once

#include "foundation/plugin_support/KVExtensionMenu.h"
#include "foundation/plugin_support/KVMenu_EventSink.h"
#include "sdk/TXString.h"

namespace RavidiDorodur {

class CExtMenuDBMenu : public KVFC::PluginSupport::KVExtensionMenu {
public:
    static const KVIID* GetClassID();

    explicit CExtMenuDBMenu(HostCallbackPtr callback);
    ~CExtMenuDBMenu() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IMenuEventSink* CreateMenuEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

// Runs the command of the chosen item (1 to 9); other item numbers do nothing.
class CMenuDBMenu_EventSink : public KVFC::PluginSupport::KVMenu_EventSink {
public:
    explicit CMenuDBMenu_EventSink(IKVUnknown* parent);
    ~CMenuDBMenu_EventSink() override;
    void OnExecute() override;
};

}  // namespace RavidiDorodur
