// CExtToolDBRenumber: the tool "DBTool" that gives the controls of the active layer their id
// numbers, all at once or one click at a time. The module entry creates it for its class id and
// deletes it when the host hands it back.
#pragma once

#include "foundation/plugin_support/KVExtensionTool.h"
#include "sdk/TXString.h"

namespace RavidiDorodur {

class CExtToolDBRenumber : public KVFC::PluginSupport::KVExtensionTool {
public:
    static const KVIID* GetClassID();

    explicit CExtToolDBRenumber(HostCallbackPtr callback);
    ~CExtToolDBRenumber() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

}  // namespace RavidiDorodur
