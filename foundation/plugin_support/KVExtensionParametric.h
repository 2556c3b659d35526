// KVExtensionParametric: the base of every plug-in object extension of the module. The module
// entry creates a subclass object per host request and deletes it when the host hands it back;
// the host holds it as an IKVUnknown through KCOMImmediateImpl. The base keeps the host callback
// it was made with; each subclass answers its universal name and extension value.
#pragma once

#include "korvane/Extension.h"
#include "sdk/HostCallback.h"
#include "sdk/KCOM.h"

namespace KVFC::PluginSupport {

class KVExtensionParametric : public KCOMImmediateImpl<Korvane::Extension::IExtensionParametric> {
public:
    explicit KVExtensionParametric(HostCallbackPtr callback);
    ~KVExtensionParametric() override;

    // GetUniversalName and QueryExtensionValue stay pure: every subclass answers its own.
    Korvane::Extension::IEventSink* GetEventSink(const KVIID& iid) override;

    HostCallbackPtr GetHostCallback() const { return fHostCallback; }

private:
    HostCallbackPtr fHostCallback;
};

}  // namespace KVFC::PluginSupport
