// A module entry of the test's own over extension classes defined in the tests: it registers
// each class under its kind, makes an object for its class id and deletes one handed back, as
// the module's entry does for the tools. Each class names its id (kClassID) and kind (kKind)
// and is made from the host callback.
#pragma once

#include <cstdint>
#include <new>

#include "korvane/ModuleEntry.h"
#include "sdk/KCOM.h"

template <class... Extensions>
struct TestExtensionEntry {
    static int32_t Entry(int32_t action, void* moduleInfo, const KVIID* classID, IKVUnknown** iface,
                         HostCallbackPtr callback) {
        InitializeHostSDK(callback);
        SetCurrentHostCallback(callback);
        int32_t result = Korvane::kEntryOk;
        (Handle<Extensions>(action, moduleInfo, classID, iface, callback, result), ...);
        return result;
    }

private:
    template <class T>
    static void Handle(int32_t action, void* moduleInfo, const KVIID* classID, IKVUnknown** iface,
                       HostCallbackPtr callback, int32_t& result) {
        if (action == Korvane::kActionRegister) {
            KCOMRegisterClass(T::kClassID, T::kKind, moduleInfo, 1);
        } else if (action == Korvane::kActionCreate && *classID == T::kClassID) {
            *iface = new (std::nothrow) T(callback);
            if (!*iface) result = Korvane::kEntryFailed;
        } else if (action == Korvane::kActionRelease && *classID == T::kClassID) {
            if (T* object = dynamic_cast<T*>(*iface))
                delete object;
            else
                result = Korvane::kEntryFailed;
        }
    }
};
