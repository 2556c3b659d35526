// CSDKFuntionReferenceApp: the menu command of the SDK interface reference exporter, an internal
// tool offered only while the internal-tools gate is on. The module entry creates it for its class
// id and deletes it when the host hands it back.
#pragma once

#include "foundation/plugin_support/KVExtensionMenu.h"
#include "sdk/TXString.h"

namespace SDKFR {

class CSDKFuntionReferenceApp : public KVFC::PluginSupport::KVExtensionMenu {
public:
    static const KVIID* GetClassID();

    explicit CSDKFuntionReferenceApp(HostCallbackPtr callback);
    ~CSDKFuntionReferenceApp() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IMenuEventSink* CreateMenuEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

}  // namespace SDKFR
