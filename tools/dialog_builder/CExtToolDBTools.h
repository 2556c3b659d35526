// CExtToolDBTools: the tool "DBTools" whose mode-bar buttons run the layout commands on the active
// layer; a click selects the object under it. The module entry creates it for its class id and
// deletes it when the host hands it back.
#pragma once

#include "foundation/plugin_support/KVExtensionTool.h"
#include "foundation/plugin_support/KVTool_EventSink.h"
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

class CToolDBTools_EventSink : public KVFC::PluginSupport::KVTool_EventSink {
public:
    explicit CToolDBTools_EventSink(IKVUnknown* parent);
    ~CToolDBTools_EventSink() override;

    // Five button groups with their help texts.
    bool OnSetUp(bool restore, KVFC::PluginSupport::IToolModeBarInitProvider& modeBar) override;
    int32_t OnStatus(KVFC::PluginSupport::IToolStatusProvider& status) override;
    void OnDraw(KVFC::PluginSupport::IToolDrawProvider& draw) override;
    // Selects the object under the click, answering 2; empty space leaves nothing selected.
    void OnComplete() override;
    // Group 0 resets the controls, 1 shows the layout properties, 2 arranges, 3 imports and
    // 4 exports the layout; each inside one change bracket.
    void OnModeBarEvent(int32_t group, int32_t value, int32_t secondValue) override;
};

}  // namespace RavidiDorodur
