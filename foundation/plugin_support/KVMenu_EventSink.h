// KVMenu_EventSink: the base of every menu command's event sink. The host sends it one message
// per menu event; the dispatch turns the message kind into one virtual operation (execute, ask
// whether the command is enabled, notifications) and answers the host's integer code. The sink
// holds a reference on its extension until its own count first reaches zero.
#pragma once

#include <cstdint>

#include "korvane/Extension.h"
#include "korvane/ExtensionMessages.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace KVFC::PluginSupport {

class KVMenu_EventSink : public KCOMImpl<Korvane::Extension::IMenuEventSink> {
public:
    // What Event answers when the command failed (out of memory or any other exception): the
    // module's code for an extension that could not be made.
    static constexpr int32_t kEventFailed = 12;
    static constexpr int32_t kEventOutOfMemory = kEventFailed;

    explicit KVMenu_EventSink(IKVUnknown* parent);
    ~KVMenu_EventSink() override;

    // Kind 3: execute; 4 and 5: notifications; 7: enabled (3) or not (4) unless a result is set;
    // 9: nothing; other kinds: OnOtherEvent. An exception in any of them stops there.
    int32_t Event(Korvane::Extension::MenuMessage* message) override;
    // Lets go of the extension before clearing the parent, so it may end this object.
    void OnRefCountZero() override;

    virtual void OnExecute();
    virtual bool QueryEnabled();
    virtual void OnNotification(Korvane::Extension::MenuMessage* message);
    virtual int32_t ReservedQuery();
    virtual void ReservedNotify();
    virtual int32_t OnOtherEvent(Korvane::Extension::MenuMessage* message);

    void SetUniversalName(const TXString& name) { fUniversalName = name; }
    const TXString& GetUniversalName() const { return fUniversalName; }
    int32_t GetResult() const { return fResult; }
    void SetResult(int32_t result) { fResult = result; }
    void SetChunkInfo(Korvane::Extension::MenuChunkInfo* info) { fChunkInfo = info; }
    // The message of the last execute or enable query; null when it was not a chunk message.
    Korvane::Extension::MenuChunkInfo* GetChunkInfo() const { return fChunkInfo; }

private:
    int32_t Dispatch(Korvane::Extension::MenuMessage* message);

    TXString fUniversalName;
    Korvane::Extension::MenuChunkInfo* fChunkInfo = nullptr;
    int32_t fResult = 0;
};

}  // namespace KVFC::PluginSupport
