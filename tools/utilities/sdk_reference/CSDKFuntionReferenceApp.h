// CSDKFuntionReferenceApp: the menu command of the SDK interface reference, an internal tool
// offered only while the internal-tools gate is on. Its sink lets the user choose an SDK
// interface header, analyses it and shows its first class in the reference dialog, from which
// the wiki and C# exports run. The module entry creates it for its class id and deletes it when
// the host hands it back.
#pragma once

#include "foundation/plugin_support/KVExtensionMenu.h"
#include "foundation/plugin_support/KVMenu_EventSink.h"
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

class CSDKFuntionReference_EventSink : public KVFC::PluginSupport::KVMenu_EventSink {
public:
    explicit CSDKFuntionReference_EventSink(IKVUnknown* parent) : KVMenu_EventSink(parent) {}
    // Chooses a header, analyses it and runs the dialog on its first class.
    void OnExecute() override;
};

}  // namespace SDKFR
