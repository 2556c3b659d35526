// The generic side of a module's entry: the row type of a registration table (one row per
// extension class, made from the class alone), the developer menu list handed to the host on
// registration, and the entry run over them. A module keeps its own table beside the library it
// builds and passes it here, so the SDK knows no tool.
#pragma once

#include <cstdint>
#include <new>
#include <span>

#include "sdk/HostBoundary.h"
#include "sdk/HostCallback.h"
#include "sdk/IKVUnknown.h"
#include "sdk/KVIID.h"

// What the entry needs of one extension class: its static id, a way to make an object of it and
// a way to delete an object handed back, after checking that it really is one.
struct ExtensionRow {
    const KVIID* (*classID)();
    const KVIID* kind;
    IKVUnknown* (*create)(HostCallbackPtr callback);
    bool (*destroy)(IKVUnknown* object);
    bool gated;  // exists only while the internal-tools gate is on
};

// One developer menu command handed to the host's menu list on registration.
struct MenuListEntry {
    const KVIID* (*classID)();
    bool gated;
};

// A module's registration: its rows, processed in this order for every action (the ungated rows
// first), and its menu list, in this order.
struct ModuleRegistration {
    std::span<const ExtensionRow> rows;
    std::span<const MenuListEntry> menuList;
};

// The entry over a module's registration, guarded as every entry the host calls: register,
// create and release as the rows answer them, 32 for the version query; 12 when an object could
// not be made or taken back.
int32_t RunModuleEntry(const ModuleRegistration& registration, int32_t action, void* moduleInfo, const KVIID* classID,
                       IKVUnknown** iface, HostCallbackPtr callback);

namespace ModuleRegistrationDetail {

template <class T>
const KVIID* ClassIDOf() {
    if constexpr (requires { T::GetClassID(); })
        return T::GetClassID();
    else
        return &T::kClassID;  // a class without a getter
}

// Null when the object could not be made, whatever stopped its constructor.
template <class T>
IKVUnknown* CreateExtension(HostCallbackPtr callback) {
    return CallFromHost(HostEntry::kModuleEntry, static_cast<IKVUnknown*>(nullptr),
                        [callback]() -> IKVUnknown* { return new (std::nothrow) T(callback); });
}

template <class T>
bool DestroyExtension(IKVUnknown* object) {
    T* extension = dynamic_cast<T*>(object);
    if (!extension) return false;
    delete extension;
    return true;
}

}  // namespace ModuleRegistrationDetail

// The gated flag of a row or menu list entry.
inline constexpr bool kGatedExtension = true;

// The row of extension class T of that kind.
template <class T>
constexpr ExtensionRow ExtensionRowOf(const KVIID& kind, bool gated = false) {
    using namespace ModuleRegistrationDetail;
    return ExtensionRow{&ClassIDOf<T>, &kind, &CreateExtension<T>, &DestroyExtension<T>, gated};
}

// The menu list's entry of menu command T.
template <class T>
constexpr MenuListEntry MenuListEntryOf(bool gated = false) {
    return MenuListEntry{&ModuleRegistrationDetail::ClassIDOf<T>, gated};
}
