#include "foundation/plugin_support/KVMenu_EventSink.h"

#include <utility>

#include "sdk/HostBoundary.h"

namespace KVFC::PluginSupport {

using Korvane::Extension::MenuChunkInfo;
using Korvane::Extension::MenuMessage;
using Korvane::Extension::kMenuExecute;
using Korvane::Extension::kMenuIgnored;
using Korvane::Extension::kMenuItemDisabled;
using Korvane::Extension::kMenuItemEnabled;
using Korvane::Extension::kMenuNotifyA;
using Korvane::Extension::kMenuNotifyB;
using Korvane::Extension::kMenuQueryEnabled;

KVMenu_EventSink::KVMenu_EventSink(IKVUnknown* parent) : KCOMImpl(parent) {}

KVMenu_EventSink::~KVMenu_EventSink() = default;

void KVMenu_EventSink::OnRefCountZero() {
    IKVUnknown* parent = std::exchange(fParent, nullptr);
    if (parent) parent->Release();
}

// The result field is not reset: a command that sets it keeps answering it. No exception leaves
// for the host: a command that fails, for want of memory or anything else, has unwound what it
// made and answers kEventFailed (an enable query: disabled).
int32_t KVMenu_EventSink::Event(MenuMessage* message) {
    if (!message) return kEventFailed;
    const int32_t failed = message->kind == kMenuQueryEnabled ? kMenuItemDisabled : kEventFailed;
    return CallFromHost(HostEntry::kMenuSink, failed, [this, message] { return Dispatch(message); });
}

int32_t KVMenu_EventSink::Dispatch(MenuMessage* message) {
    switch (message->kind) {
        case kMenuExecute:
            fChunkInfo = dynamic_cast<MenuChunkInfo*>(message);
            OnExecute();
            return fResult;
        case kMenuNotifyA:
        case kMenuNotifyB:
            OnNotification(message);
            return 0;
        case kMenuQueryEnabled: {
            fChunkInfo = dynamic_cast<MenuChunkInfo*>(message);
            const bool enabled = QueryEnabled();
            if (fResult != 0) return fResult;
            return enabled ? kMenuItemEnabled : kMenuItemDisabled;
        }
        case kMenuIgnored:
            return 0;
        default:
            return OnOtherEvent(message);
    }
}

void KVMenu_EventSink::OnExecute() {}
bool KVMenu_EventSink::QueryEnabled() { return true; }
void KVMenu_EventSink::OnNotification(MenuMessage*) {}
int32_t KVMenu_EventSink::ReservedQuery() { return 0; }
void KVMenu_EventSink::ReservedNotify() {}
int32_t KVMenu_EventSink::OnOtherEvent(MenuMessage*) { return 0; }

}  // namespace KVFC::PluginSupport
