// CExtMenuResetTextures: the texture command "Reset Textures", an internal tool offered only while
// the internal-tools gate is on. Its sink sets the values 510 and 512 back on every texture resource
// of the active document. The module entry creates the command for its class id and deletes it
// when the host hands it back.
#pragma once

#include "foundation/plugin_support/KVExtensionMenu.h"
#include "foundation/plugin_support/KVMenu_EventSink.h"
#include "sdk/TXString.h"

namespace CreateTextures {

class CExtMenuResetTextures : public KVFC::PluginSupport::KVExtensionMenu {
public:
    static const KVIID* GetClassID();

    explicit CExtMenuResetTextures(HostCallbackPtr callback);
    ~CExtMenuResetTextures() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IMenuEventSink* CreateMenuEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

class CMenuResetTextures_EventSink : public KVFC::PluginSupport::KVMenu_EventSink {
public:
    using KVMenu_EventSink::KVMenu_EventSink;
    void OnExecute() override;
};

}  // namespace CreateTextures
