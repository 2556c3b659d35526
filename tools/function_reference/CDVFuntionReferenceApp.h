// CDVFuntionReferenceApp: the menu command of the script function reference tool, from which the
// reference of the host's script functions is browsed, edited, localised and turned into generated
// sources and documentation. The module entry creates it for its class id and deletes it when the
// host hands it back. Its sink, CDVFuntionReference_EventSink, runs the tool: it reads the
// reference and its locales, runs the browser and, after OK, saves them.
#pragma once

#include "foundation/plugin_support/KVExtensionMenu.h"
#include "foundation/plugin_support/KVMenu_EventSink.h"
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

class CDVFuntionReference_EventSink : public KVFC::PluginSupport::KVMenu_EventSink {
public:
    explicit CDVFuntionReference_EventSink(IKVUnknown* parent);
    ~CDVFuntionReference_EventSink() override;

    void OnExecute() override;
};

}  // namespace DVFR
