#include "foundation/plugin_support/KVExtensionMenu.h"

namespace KVFC::PluginSupport {

KVExtensionMenu::KVExtensionMenu(HostCallbackPtr callback) : fHostCallback(callback) {}

KVExtensionMenu::~KVExtensionMenu() = default;

// The extension offers no sink of its own: every interface id answers null.
Korvane::Extension::IEventSink* KVExtensionMenu::GetEventSink(const KVIID&) { return nullptr; }

void KVExtensionMenu::OnRefCountZero() {
    delete fMenuEventSink;
    fMenuEventSink = nullptr;
    delete fChunkProvider;
    fChunkProvider = nullptr;
    delete fExtraSink;
    fExtraSink = nullptr;
}

}  // namespace KVFC::PluginSupport
