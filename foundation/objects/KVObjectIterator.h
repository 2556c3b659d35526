// KVObjectIterator: a walker over one host object list (the members of a container, the layers
// under the drawing header, an object's auxiliary list), forwards or backwards, optionally over
// selected objects only. Every step is one host call; the walk is over when the current handle
// is null.
#pragma once

#include <cstdint>

#include "korvane/HostRecords.h"

namespace KVFC::KVObjects {

class KVObjectIterator {
public:
    // A null handle gives a walk that is already over.
    explicit KVObjectIterator(QNObjectHandle start = nullptr) : fCurrent(start) {}
    KVObjectIterator(const KVObjectIterator& other) = default;
    KVObjectIterator& operator=(const KVObjectIterator& other) = default;
    virtual ~KVObjectIterator() = default;

    QNObjectHandle operator*() const { return fCurrent; }
    QNObjectHandle GetHandle() const { return fCurrent; }
    QNObjectHandle GetCurrent() const { return fCurrent; }
    bool operator==(const KVObjectIterator& other) const { return fCurrent == other.fCurrent; }
    bool operator!=(const KVObjectIterator& other) const { return fCurrent != other.fCurrent; }

    // Each advance answers the new current handle, the postfix forms too.
    QNObjectHandle operator++();
    QNObjectHandle operator++(int);
    QNObjectHandle Next();
    QNObjectHandle operator--();
    QNObjectHandle operator--(int);
    QNObjectHandle Prev();
    // At least one step, then on over unselected objects.
    QNObjectHandle NextSelected();
    QNObjectHandle PrevSelected();
    int16_t GetObjectType() const;

    static QNObjectHandle Next(QNObjectHandle handle);
    static QNObjectHandle Prev(QNObjectHandle handle);
    // The selected-only walks from a handle, the handle itself excluded.
    static QNObjectHandle NextSelected(QNObjectHandle handle);
    static QNObjectHandle PrevSelected(QNObjectHandle handle);

private:
    QNObjectHandle fCurrent;
};

}  // namespace KVFC::KVObjects
