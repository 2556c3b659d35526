// CExtObjDBControl: the plug-in object "RavidiDorodurControl", one control of a dialog laid out in
// the drawing; its parameters describe the control and its recalculation draws the control's
// preview. The module entry creates it for its class id and deletes it when the host hands it
// back.
#pragma once

#include "foundation/plugin_support/KVExtensionParametric.h"
#include "sdk/TXString.h"

namespace RavidiDorodur {

class CExtObjDBControl : public KVFC::PluginSupport::KVExtensionParametric {
public:
    static const KVIID* GetClassID();

    explicit CExtObjDBControl(HostCallbackPtr callback);
    ~CExtObjDBControl() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IParametricEventSink* CreateParametricEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

}  // namespace RavidiDorodur
