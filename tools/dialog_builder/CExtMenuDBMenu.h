// CExtMenuDBMenu: the dialog layout builder's menu command; its items run the builder's layout
// commands on the active layer (test run, layout properties, reset, arrange, XML import and
// export, ...). The module entry creates it for its class id and deletes it when the host hands it
// back.
#pragma once

#include "foundation/plugin_support/KVExtensionMenu.h"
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

}  // namespace RavidiDorodur
