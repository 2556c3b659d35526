// CExtObjLink: the plug-in object "Ravidi Dorodur Link" that joins a parent control to a related
// control of the layout and draws the connector between them. The module entry creates it for its
// class id and deletes it when the host hands it back.
#pragma once

#include "foundation/plugin_support/KVExtensionParametric.h"
#include "sdk/TXString.h"

namespace RavidiDorodur {

class CExtObjLink : public KVFC::PluginSupport::KVExtensionParametric {
public:
    static const KVIID* GetClassID();

    explicit CExtObjLink(HostCallbackPtr callback);
    ~CExtObjLink() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IParametricEventSink* CreateParametricEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

}  // namespace RavidiDorodur
