// KVExtensionMenu: the base of every menu-command extension of the module. The module entry
// creates a subclass object per host request and deletes it when the host hands it back; the
// host holds it as an IKVUnknown through KCOMImmediateImpl. The base keeps the host callback it
// was made with and the sinks it has handed out, and ends those sinks when the host lets go of
// the extension. Each subclass answers its universal name and extension value.
#pragma once

#include "korvane/Extension.h"
#include "sdk/HostCallback.h"
#include "sdk/KCOM.h"

namespace KVFC::PluginSupport {

class KVExtensionMenu : public KCOMImmediateImpl<Korvane::Extension::IExtensionMenu> {
public:
    explicit KVExtensionMenu(HostCallbackPtr callback);
    // The cached sinks are already gone (OnRefCountZero) when the host hands the object back.
    ~KVExtensionMenu() override;

    // GetUniversalName and QueryExtensionValue stay pure: every subclass answers its own.
    Korvane::Extension::IEventSink* GetEventSink(const KVIID& iid) override;

    // Runs when the host's last reference goes, just before the base hands the object back:
    // ends the cached menu event sink, the chunk provider and the extra sink, in that order.
    void OnRefCountZero() override;

    HostCallbackPtr GetHostCallback() const { return fHostCallback; }

private:
    HostCallbackPtr fHostCallback;
    Korvane::Extension::IMenuEventSink* fMenuEventSink = nullptr;
    Korvane::Extension::IEventSink* fChunkProvider = nullptr;
    Korvane::Extension::IEventSink* fExtraSink = nullptr;
};

}  // namespace KVFC::PluginSupport
