// CDVFuntionReferenceApp: the menu command of the script function reference tool, from which the
// reference of the host's script functions is browsed, edited, localised and turned into generated
// sources and documentation. The module entry creates it for its class id and deletes it when the
// host hands it back.
#pragma once

#include "foundation/plugin_support/KVExtensionMenu.h"
#include "sdk/TXString.h"

namespace DVFR {

class CDVFuntionReferenceApp : public KVFC::PluginSupport::KVExtensionMenu {
public:
    static const KVIID* GetClassID();

    explicit CDVFuntionReferenceApp(HostCallbackPtr callback);
    ~CDVFuntionReferenceApp() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IMenuEventSink* CreateMenuEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

}  // namespace DVFR
