// CExtMenuCreateTextures: the texture command "Create Textures", an internal tool offered only
// while the internal-tools gate is on. Its sink asks for JPEG or PNG files and makes one texture
// resource of the active document per chosen file, named after the file. The module entry creates
// the command for its class id and deletes it when the host hands it back.
#pragma once

#include "foundation/plugin_support/KVExtensionMenu.h"
#include "foundation/plugin_support/KVMenu_EventSink.h"
#include "sdk/TXString.h"

namespace CreateTextures {

class CExtMenuCreateTextures : public KVFC::PluginSupport::KVExtensionMenu {
public:
    static const KVIID* GetClassID();

    explicit CExtMenuCreateTextures(HostCallbackPtr callback);
    ~CExtMenuCreateTextures() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IMenuEventSink* CreateMenuEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

class CMenuCreateTextures_EventSink : public KVFC::PluginSupport::KVMenu_EventSink {
public:
    using KVMenu_EventSink::KVMenu_EventSink;
    void OnExecute() override;
};

}  // namespace CreateTextures
