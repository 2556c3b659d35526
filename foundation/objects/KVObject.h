// KVObject: the base of the document object wrappers, a small value around one host object
// handle. A wrapper never owns its object: making, copying and ending wrappers costs nothing on
// the host side, and only the explicit delete removes the object from the document.
#pragma once

#include <cstdint>

#include "korvane/HostRecords.h"

namespace KVFC::KVObjects {

// Host object types the wrappers tell apart.
constexpr int16_t kHostLine = 2;
constexpr int16_t kHostRectangle = 3;
constexpr int16_t kHostPolygon = 5;
constexpr int16_t kHostPolyline = 21;

class KVObject {
public:
    KVObject() = default;
    explicit KVObject(QNObjectHandle handle) : fHandle(handle) {}
    KVObject(const KVObject& other) = default;
    KVObject& operator=(const KVObject& other) = default;
    virtual ~KVObject() = default;  // the host object stays in the document

    QNObjectHandle GetHandle() const { return fHandle; }
    // The host type of the object; 0 without an object or a host.
    int16_t GetObjectType() const;
    // Deletes the object from the document (HX_DeleteObject with the flag); the handle becomes null.
    void DeleteObject(bool flag);

protected:
    QNObjectHandle fHandle = nullptr;
};

}  // namespace KVFC::KVObjects
