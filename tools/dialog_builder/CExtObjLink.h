// CExtObjLink: the plug-in object "Ravidi Dorodur Link" that joins a parent control to a related
// control standing to its right (mode 0) or below it (any other mode). On every recalculation its
// sink, CObjLink_EventSink, moves the parent's connection point onto the related control's facing
// edge and draws the connector between them as up to three straight lines at right angles. The
// module entry creates it for its class id and deletes it when the host hands it back.
#pragma once

#include <cstdint>

#include "foundation/plugin_support/KVExtensionParametric.h"
#include "foundation/plugin_support/KVParametric_EventSink.h"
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

class CObjLink_EventSink : public KVFC::PluginSupport::KVParametric_EventSink {
public:
    explicit CObjLink_EventSink(IKVUnknown* parent);
    ~CObjLink_EventSink() override;

    // Answers 0 in every case; draws nothing when either end is missing or no plug-in object.
    int32_t OnRecalculate() override;                      // 3
    int32_t OnInitXProperties(int32_t objectId) override;  // 5
};

}  // namespace RavidiDorodur
