// KVGroupObj: the wrapper of a group and the base of every wrapper whose object has members
// (layers, plug-in objects, symbol definitions): it walks, adds, finds, moves and transforms
// members.
#pragma once

#include <cstdint>

#include "foundation/objects/KVObject.h"
#include "foundation/objects/KVObjectIterator.h"

namespace KVFC::KVObjects {

class KVGroupObj : public KVObject {
public:
    // A new empty group in the document.
    KVGroupObj();
    // Wraps an existing object of any type.
    explicit KVGroupObj(QNObjectHandle handle) : KVObject(handle) {}
    KVGroupObj(const KVGroupObj& other) = default;
    KVGroupObj& operator=(const KVGroupObj& other) = default;
    ~KVGroupObj() override = default;

    QNObjectHandle GetFirstMember() const;
    KVObjectIterator GetMemberIterator() const;
    QNObjectHandle GetLastMember() const;
    KVObjectIterator GetLastMemberIterator() const;
    // Iterators at the first and the last member as the host's list slots give them.
    KVObjectIterator GetFirstMemberIterator(int64_t first, int64_t second) const;
    KVObjectIterator GetEndMemberIterator(int64_t first, int64_t second) const;
    void AddObject(QNObjectHandle object);
    void DeleteMembers();
    // From the first member (or the one after `after`), the first of the type; null at the end
    // or at an object of type 0.
    QNObjectHandle FindMemberOfType(int16_t type, QNObjectHandle after, int64_t passed) const;
    void MoveMembers(const Math::KVPoint2D& offset);
    void MoveMembers3D(const Math::KVPoint3D& offset);
    void TransformMembers(const Math::KVTransformMatrix& matrix);
    bool QueryGroup(uint64_t value, double (&out)[4]) const;

    static bool IsGroupObject(QNObjectHandle handle);
    static bool IsContainerType(QNObjectHandle handle);
    static QNObjectHandle GetCurrentGroup();

protected:
    // For derived wrappers: a null handle, no host call.
    struct NoObject {};
    explicit KVGroupObj(NoObject) {}
};

}  // namespace KVFC::KVObjects
