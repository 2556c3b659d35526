// CExtToolTestRun: the builder's workbench tool "DBTestRun": its mode bar test-runs the layout as
// a dialog with its own texts or random ones, and offers reset, arrange, layout properties, the
// import of a layout, the three source exports and the C++ control-ID listing. A click selects
// the object under it. The module entry creates the extension for its class id and deletes it
// when the host hands it back.
#pragma once

#include <cstdint>

#include "foundation/plugin_support/KVExtensionTool.h"
#include "foundation/plugin_support/KVTool_EventSink.h"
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

class CToolTestRun_EventSink : public KVFC::PluginSupport::KVTool_EventSink {
public:
    // 0 normal texts, 1 new random texts, 2 the texts of the last randomized run.
    enum RandomizerMode : int64_t { kNormalTexts = 0, kNewRandomTexts = 1, kLastRandomTexts = 2 };

    explicit CToolTestRun_EventSink(IKVUnknown* parent);
    ~CToolTestRun_EventSink() override;

    bool OnSetUp(bool restore, KVFC::PluginSupport::IToolModeBarInitProvider& modeBar) override;
    int32_t OnStatus(KVFC::PluginSupport::IToolStatusProvider& status) override;
    void OnDraw(KVFC::PluginSupport::IToolDrawProvider& draw) override;
    void OnComplete() override;
    void OnModeBarEvent(int32_t group, int32_t value, int32_t secondValue) override;

    void ShowModeMessage();
    int64_t GetRandomizerMode() const { return fRandomizerMode; }

private:
    void RunModeBarAction(int32_t group, int32_t value);

    int64_t fRandomizerMode = kNormalTexts;
};

}  // namespace RavidiDorodur
