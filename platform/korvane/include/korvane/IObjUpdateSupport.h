// IObjUpdateSupport: the host's update-support extension, an object the host hands document
// notifications to, and IObjUpdateSupportContext, the host's side of it: the update support
// registers for notification codes with it and reads the current notification from it. After
// IKVUnknown's destructor, AddRef and Release (slots 1 to 3) come the operations below; every one
// but Init has a default. Slot 13 is the implementation's end of life, which releases what it holds.
#pragma once

#include <cstdint>

#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

namespace Korvane::Extension {

inline constexpr KVIID IID_ObjUpdateSupportContext = "{6D1F0C52-8B44-4E7A-9F3B-2C5E7A1D9B60}"_kviid;

// The four-character code of a selection change.
inline constexpr uint32_t kNotificationSelectionChanged = 0x53454C43;  // 'SELC'

class IObjUpdateSupportContext : public IKVUnknown {
public:
    // Asks for the notifications of a code; true when the host will send them.
    virtual bool AcceptNotification(uint32_t code) = 0;
    // The code and data of the notification being delivered.
    virtual void GetNotification(uint32_t* code, intptr_t* data) = 0;
};

class IObjUpdateSupport : public IKVUnknown {
public:
    virtual bool Init(IObjUpdateSupportContext* context) = 0;         // slot 4
    virtual void OnEvent5(IObjUpdateSupportContext*) {}              // slot 5
    virtual void OnEvent6(IObjUpdateSupportContext*) {}              // slot 6
    virtual int32_t QueryValue7(IObjUpdateSupportContext*) { return 0; }  // slot 7
    virtual void OnNotification(IObjUpdateSupportContext*) {}        // slot 8
    virtual int32_t QueryValue9(IObjUpdateSupportContext*) { return 0; }  // slot 9
    virtual bool QueryFlag10(IObjUpdateSupportContext*) { return false; }  // slot 10
    virtual bool QueryFlag11(IObjUpdateSupportContext*) { return false; }  // slot 11
    virtual bool QueryFlag12(IObjUpdateSupportContext*) { return false; }  // slot 12
};

}  // namespace Korvane::Extension
