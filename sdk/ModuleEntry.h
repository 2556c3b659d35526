// The module's one export: the entry the host calls to have the module register its extension
// classes, create an extension object for a class id, or take an object back. Declared here for
// programs that link the module's code directly (the unit tests attach it to the simulated host).
#pragma once

#include <cstdint>

#include "sdk/HostCallback.h"
#include "sdk/IKVUnknown.h"
#include "sdk/KVIID.h"

// action: -3 register, -4 create, -5 release, -1 answered 32, anything else 0. classID and
// iface are read (and iface written) by create and release only. Answers 0, or 12 when an object
// could not be made or taken back.
extern "C" __attribute__((visibility("default"))) int32_t plugin_module_main(int32_t action, void* moduleInfo,
                                                                             const KVIID* classID, IKVUnknown** iface,
                                                                             HostCallbackPtr callback);
