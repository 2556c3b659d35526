// The host's extension interfaces (Korvane::Extension): the shared extension interface, the
// three extension kinds the module implements (menu command, tool, plug-in object) and the event
// sinks the host sends its messages to. The module implements them; the host calls them by slot,
// so each operation stands in slot order with its slot number beside it. Each kind's own
// operations follow those of IExtension; only the operations the module implements are declared.
#pragma once

#include <cstdint>

#include "sdk/IKVUnknown.h"
#include "sdk/KVIID.h"

class TXString;

namespace Korvane::Extension {

struct MenuMessage;

// Base of every sink and provider the host obtains from an extension. Adds nothing.
class IEventSink : public IKVUnknown {};

// What every extension kind answers to the host.
class IExtension : public IKVUnknown {
public:
    virtual TXString& GetUniversalName() = 0;                  // slot 3
    virtual int32_t QueryExtensionValue() = 0;                 // slot 4
    // The sink or provider for an interface id, or null. The host gets one reference per
    // request unless the sink's own rules say otherwise.
    virtual IEventSink* GetEventSink(const KVIID& iid) = 0;    // slot 5
};

class IExtensionMenu : public IExtension {};
class IExtensionTool : public IExtension {};
class IExtensionParametric : public IExtension {};

inline constexpr KVIID IID_MenuEventSink = "{07ECFCEE-F6FF-4B66-8834-9DEB295F3605}"_kviid;

// The menu command's event sink: one message per menu event.
class IMenuEventSink : public IEventSink {
public:
    virtual int32_t Event(MenuMessage* message) = 0;           // slot 3
};

}  // namespace Korvane::Extension
