// IKVUnknown: the root interface of the host component model. Every host interface and every
// object the module hands to the host derives from it. Slot order is part of the contract with
// the host: the deleting destructor, AddRef, Release.
#pragma once

#include <cstdint>

class IKVUnknown {
public:
    virtual ~IKVUnknown() = default;           // slot 0
    virtual int32_t AddRef() = 0;              // slot 1: the new count
    virtual int32_t Release() = 0;             // slot 2: the remaining count
};
