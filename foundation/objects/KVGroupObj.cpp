/*
 * Wraps a host group, or any object with members, and works on those members through host
 * traversal calls and the SDK's list calls. WalkMembers carries moves and transforms down through
 * nested containers and applies them to each leaf object through the base KVObject methods.
 * FindMemberOfType scans the member list and stops early at an object of type 0. The static
 * helpers classify a handle only by the type the host reports for it.
 */
#include "foundation/objects/KVGroupObj.h"

#include "foundation/objects/HostObjectType.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXTraversal.h"
#include "sdk/KCOM.h"

namespace KVFC::KVObjects {

using Math::KVPoint2D;
using Math::KVPoint3D;
using Math::KVTransformMatrix;

namespace {

// Chooses the single operation that WalkMembers applies to each leaf. The offset and matrix
// arguments are read only by the matching kind.
enum class EMemberWalk { kMove, kMove3D, kTransform };

// Starts at the object itself: containers it descends into are walked member by member, every
// other object of a non-zero type gets the operation.
void WalkMembers(QNObjectHandle handle, EMemberWalk walk, const KVPoint3D& offset, const KVTransformMatrix& matrix) {
    const int16_t type = TypeOf(handle);
    // Groups are always descended into. A plug-in object is descended into only for a 2D move, so
    // a 3D move or a transform reaches the plug-in object as a whole rather than its members.
    const bool descend = type == kHostGroup || (walk == EMemberWalk::kMove && type == kHostPlugin);
    if (descend) {
        for (QNObjectHandle m = HX_FirstMemberObject(gCurrentHostCallback, handle); m;
             m = HX_NextObject(gCurrentHostCallback, m))
            WalkMembers(m, walk, offset, matrix);
        return;
    }
    if (type == kHostNone) return;
    KVObject object(handle);
    switch (walk) {
        // The qualified calls bind to KVObject's own versions without virtual dispatch.
        case EMemberWalk::kMove: object.KVObject::MoveObject(KVPoint2D(offset.x, offset.y)); break;
        case EMemberWalk::kMove3D: object.KVObject::MoveObject3D(offset); break;
        // The member's current matrix is the left operand. Swapping the order would give a
        // different result for matrices that do not commute.
        case EMemberWalk::kTransform: object.KVObject::SetTransformMatrix(object.KVObject::GetTransformMatrix() * matrix); break;
    }
}

}  // namespace

// Constructing a group creates a new one in the document through the host.
KVGroupObj::KVGroupObj() : KVObject(HX_CreateGroup(gCurrentHostCallback)) {}

QNObjectHandle KVGroupObj::GetFirstMember() const { return HX_FirstMemberObject(gCurrentHostCallback, fHandle); }
KVObjectIterator KVGroupObj::GetMemberIterator() const { return KVObjectIterator(GetFirstMember()); }
QNObjectHandle KVGroupObj::GetLastMember() const { return HX_LastMemberObject(gCurrentHostCallback, fHandle); }
KVObjectIterator KVGroupObj::GetLastMemberIterator() const { return KVObjectIterator(GetLastMember()); }
KVObjectIterator KVGroupObj::GetFirstMemberIterator(int64_t first, int64_t second) const {
    // The trailing 0 is passed to the SDK unchanged for every call.
    return KVObjectIterator(gSDK->GetFirstMember(fHandle, first, second, 0));
}
KVObjectIterator KVGroupObj::GetEndMemberIterator(int64_t first, int64_t second) const {
    return KVObjectIterator(gSDK->GetLastMember(fHandle, first, second, 0));
}
void KVGroupObj::AddObject(QNObjectHandle object) { HX_InsertObjectInContainer(gCurrentHostCallback, object, fHandle); }

void KVGroupObj::DeleteMembers() {
    KVObjectIterator it = GetMemberIterator();
    // The iterator is advanced before the deletion, so the step to the next member is taken from
    // an object that still exists. The loop ends when the iterator yields null.
    while (QNObjectHandle taken = *it) {
        ++it;
        HX_DeleteObject(gCurrentHostCallback, taken, 1);
    }
}

QNObjectHandle KVGroupObj::FindMemberOfType(int16_t type, QNObjectHandle after, int64_t passed) const {
    // With `after` set, the search starts at its successor; otherwise it starts at the SDK's first
    // member for `passed`.
    QNObjectHandle current = after ? gSDK->GetNextInList(after) : gSDK->GetFirstMember(fHandle, passed, 0, 0);
    for (; current; current = gSDK->GetNextInList(current)) {
        const int16_t currentType = TypeOf(current);
        // A type-0 object ends the search with null, even if later members would match.
        if (currentType == kHostNone) return nullptr;
        if (currentType == type) return current;
    }
    return nullptr;
}

void KVGroupObj::MoveMembers(const KVPoint2D& offset) {
    // The 2D offset travels as a 3D point with z 0. The matrix argument is not read by kMove.
    WalkMembers(fHandle, EMemberWalk::kMove, KVPoint3D(offset.x, offset.y, 0), KVTransformMatrix());
}
void KVGroupObj::MoveMembers3D(const KVPoint3D& offset) { WalkMembers(fHandle, EMemberWalk::kMove3D, offset, KVTransformMatrix()); }
void KVGroupObj::TransformMembers(const KVTransformMatrix& matrix) {
    WalkMembers(fHandle, EMemberWalk::kTransform, KVPoint3D(), matrix);
}

bool KVGroupObj::QueryGroup(uint64_t value, double (&out)[4]) const {
    // Any non-zero host result counts as success; `out` is filled by the host.
    return HX_QueryGroupObject(gCurrentHostCallback, value, fHandle, out) != 0;
}

bool KVGroupObj::IsGroupObject(QNObjectHandle handle) { return TypeOf(handle) == kHostGroup; }

bool KVGroupObj::IsContainerType(QNObjectHandle handle) {
    switch (TypeOf(handle)) {
        case kHostGroup: case kHostSymbol: case kHostSymbolDef: case kHostExtrude: case kHostLayer: case kHostSweep:
        case kHostSolid: case kHostPlugin:
            return true;
        default:
            return false;
    }
}

QNObjectHandle KVGroupObj::GetCurrentGroup() { return HX_GetCurrentGroup(gCurrentHostCallback); }

}  // namespace KVFC::KVObjects
