/*
 * Moves a cursor over the host's object list. Each step asks the host for the neighbour of the
 * current handle and stores the answer in fCurrent, so a null answer ends the walk. The
 * selected-only steps repeat the plain step until the host reports a selected object or the list
 * runs out.
 */
#include "foundation/objects/KVObjectIterator.h"

#include "korvane/ISDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXTraversal.h"
#include "sdk/KCOM.h"

namespace KVFC::KVObjects {

QNObjectHandle KVObjectIterator::operator++() { return fCurrent = HX_NextObject(gCurrentHostCallback, fCurrent); }
// The postfix form answers the new object too.
QNObjectHandle KVObjectIterator::operator++(int) { return operator++(); }
QNObjectHandle KVObjectIterator::Next() { return operator++(); }
QNObjectHandle KVObjectIterator::operator--() { return fCurrent = HX_PrevObject(gCurrentHostCallback, fCurrent); }
QNObjectHandle KVObjectIterator::operator--(int) { return operator--(); }
QNObjectHandle KVObjectIterator::Prev() { return operator--(); }

QNObjectHandle KVObjectIterator::NextSelected() { return fCurrent = NextSelected(fCurrent); }
QNObjectHandle KVObjectIterator::PrevSelected() { return fCurrent = PrevSelected(fCurrent); }

// Answers 0 when there is no SDK or the walk is over, so it can be called past the end without a
// host call.
int16_t KVObjectIterator::GetObjectType() const { return gSDK && fCurrent ? gSDK->GetObjectType(fCurrent) : 0; }

QNObjectHandle KVObjectIterator::Next(QNObjectHandle handle) { return HX_NextObject(gCurrentHostCallback, handle); }
QNObjectHandle KVObjectIterator::Prev(QNObjectHandle handle) { return HX_PrevObject(gCurrentHostCallback, handle); }

QNObjectHandle KVObjectIterator::NextSelected(QNObjectHandle handle) {
    // The do-while steps before it tests, so the starting handle itself is never returned, even
    // when it is selected; a null answer stops the loop at once.
    do handle = HX_NextObject(gCurrentHostCallback, handle);
    while (handle && !HX_IsObjectSelected(gCurrentHostCallback, handle));
    return handle;
}

QNObjectHandle KVObjectIterator::PrevSelected(QNObjectHandle handle) {
    do handle = HX_PrevObject(gCurrentHostCallback, handle);
    while (handle && !HX_IsObjectSelected(gCurrentHostCallback, handle));
    return handle;
}

}  // namespace KVFC::KVObjects
