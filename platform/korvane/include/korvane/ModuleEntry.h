// The module-level protocol between the host and a plug-in module: the one exported entry and
// its action and result codes.
#pragma once

#include <cstdint>

#include "korvane/HostCallback.h"
#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

namespace Korvane {

constexpr int32_t kActionRegister = -3;
constexpr int32_t kActionCreate = -4;
constexpr int32_t kActionRelease = -5;
constexpr int32_t kActionQueryVersion = -1;  // answered 32

constexpr int32_t kEntryOk = 0;
constexpr int32_t kEntryFailed = 12;

// plugin_module_main(action, module information, class id, in/out interface pointer, callback)
using ModuleEntryFn = int32_t (*)(int32_t action, void* moduleInfo, const KVIID* classID, IKVUnknown** iface,
                                  HostCallbackPtr callback);

constexpr const char* kModuleEntryName = "plugin_module_main";

// Extension kinds, the kind ids of the registrations.
inline constexpr KVIID kKindMenuCommand = "{74253F0F-AC9A-4411-9BC1-D388D4AD97D0}"_kviid;
inline constexpr KVIID kKindParametric = "{E522A21B-4351-4E67-8858-3689F443A92F}"_kviid;
inline constexpr KVIID kKindTool = "{A90DECBC-4893-48EE-A1B2-CE20E371972C}"_kviid;
inline constexpr KVIID kKindUpdateSupport = "{6340A3C4-F7A7-4A42-9050-E4964F41E6F9}"_kviid;

}  // namespace Korvane
