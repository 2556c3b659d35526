// CExtMenuResCatalogBuilder: the menu command of the resource catalog builder. The module entry
// creates it for its class id and deletes it when the host hands it back.
#pragma once

#include "foundation/plugin_support/KVExtensionMenu.h"
#include "sdk/TXString.h"

namespace ResourcesCatalogBuilder {

class CExtMenuResCatalogBuilder : public KVFC::PluginSupport::KVExtensionMenu {
public:
    static const KVIID* GetClassID();

    explicit CExtMenuResCatalogBuilder(HostCallbackPtr callback);
    ~CExtMenuResCatalogBuilder() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IMenuEventSink* CreateMenuEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

}  // namespace ResourcesCatalogBuilder
