// The host callback record and the dispatcher behind it. The host hands the module an opaque
// pointer whose first field is the dispatcher: given a selector it answers the host function
// that serves it, or null. The module reads nothing else of the record.
#pragma once

#include <cstdint>

using HostFunction = void (*)();
using HostDispatcher = HostFunction (*)(int32_t selector);

struct HostCallbackRecord {
    HostDispatcher dispatcher;
};

// Opaque to the module; only its first field is read.
using HostCallbackPtr = void*;

// The dispatcher of a callback pointer (null pointer: null).
inline HostDispatcher GetHostDispatcher(HostCallbackPtr callback) {
    return callback ? static_cast<const HostCallbackRecord*>(callback)->dispatcher : nullptr;
}
