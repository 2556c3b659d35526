// The host's object type of a handle as the wrappers ask it: 0 (no type) for no handle or when no
// SDK is reached, without asking the host.
#pragma once

#include <cstdint>

#include "korvane/HostRecords.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"

namespace KVFC::KVObjects {

inline int16_t TypeOf(QNObjectHandle handle) { return gSDK && handle ? gSDK->GetObjectType(handle) : 0; }

}  // namespace KVFC::KVObjects
