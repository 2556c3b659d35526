// CExtToolTestRun: the builder's workbench tool "DBTestRun": its mode bar test-runs the layout as
// a dialog and offers the layout commands and the source exports. The module entry creates it for
// its class id and deletes it when the host hands it back.
#pragma once

#include "foundation/plugin_support/KVExtensionTool.h"
#include "sdk/TXString.h"

namespace RavidiDorodur {

class CExtToolTestRun : public KVFC::PluginSupport::KVExtensionTool {
public:
    static const KVIID* GetClassID();

    explicit CExtToolTestRun(HostCallbackPtr callback);
    ~CExtToolTestRun() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

}  // namespace RavidiDorodur
