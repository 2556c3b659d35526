// CExtToolDBTools: the tool "DBTools" whose mode-bar buttons run the layout commands on the active
// layer; a click selects the object under it. The module entry creates it for its class id and
// deletes it when the host hands it back.
#pragma once

#include "foundation/plugin_support/KVExtensionTool.h"
#include "sdk/TXString.h"

namespace RavidiDorodur {

class CExtToolDBTools : public KVFC::PluginSupport::KVExtensionTool {
public:
    static const KVIID* GetClassID();

    explicit CExtToolDBTools(HostCallbackPtr callback);
    ~CExtToolDBTools() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

}  // namespace RavidiDorodur
