#include "foundation/plugin_support/KVExtensionParametric.h"

namespace KVFC::PluginSupport {

KVExtensionParametric::KVExtensionParametric(HostCallbackPtr callback) : fHostCallback(callback) {}

KVExtensionParametric::~KVExtensionParametric() = default;

// The extension offers no sink of its own: every interface id answers null.
Korvane::Extension::IEventSink* KVExtensionParametric::GetEventSink(const KVIID&) { return nullptr; }

}  // namespace KVFC::PluginSupport
