#include "foundation/plugin_support/KVExtensionTool.h"

namespace KVFC::PluginSupport {

KVExtensionTool::KVExtensionTool(HostCallbackPtr callback) : fHostCallback(callback) {}

KVExtensionTool::~KVExtensionTool() = default;

// The extension offers no sink of its own: every interface id answers null.
Korvane::Extension::IEventSink* KVExtensionTool::GetEventSink(const KVIID&) { return nullptr; }

}  // namespace KVFC::PluginSupport
