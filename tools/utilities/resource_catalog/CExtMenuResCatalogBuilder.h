// CExtMenuResCatalogBuilder: the menu command of the resource catalog builder, offered whatever the
// internal-tools gate says. Its sink hands the host the localized texts of the host's catalog
// dialog with request 5621, and shows the message of the host's result. The module entry creates
// the command for its class id and deletes it when the host hands it back.
#pragma once

#include "foundation/plugin_support/KVExtensionMenu.h"
#include "foundation/plugin_support/KVMenu_EventSink.h"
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

class CMenuResCatalogBuilder_EventSink : public KVFC::PluginSupport::KVMenu_EventSink {
public:
    using KVMenu_EventSink::KVMenu_EventSink;
    void OnExecute() override;
    // The strings-file key of a result's message; null for 0, which shows none.
    static const char* MessageKeyOf(int32_t result);
};

}  // namespace ResourcesCatalogBuilder
