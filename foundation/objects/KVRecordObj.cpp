/*
 * Wraps a record attached to an object and makes one either through a format handler or by
 * duplicating the record stored with its format. NextRecord walks an aux list record by record.
 * The lookups use it to find a record by name or to gather an IFC record's "ZRT_" sub-records. The
 * IFC identifier getters suspend the parameter list so that their field lookups see the raw
 * fields.
 */
#include "foundation/objects/KVRecordObj.h"

#include "foundation/objects/HostObjectType.h"
#include "foundation/objects/KVRecordFormatObj.h"
#include "foundation/objects/TFormatHandlers.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXTraversal.h"
#include "sdk/KCOM.h"

namespace KVFC::KVObjects {

namespace {
// The next record on an aux list after `from`.
QNObjectHandle NextRecord(QNObjectHandle from) {
    QNObjectHandle next = HX_NextObject(gCurrentHostCallback, from);
    // A null next object ends the walk. Otherwise the search for a record starts at that next
    // object.
    return next ? HX_FindAuxObjectFrom(gCurrentHostCallback, next, kHostRecord) : nullptr;
}
}  // namespace

KVRecordObj::KVRecordObj(QNObjectHandle record, bool useParameterList) : KVFieldListObj(record) {
    if (useParameterList && IsIfcRecord(record)) BuildParamList();
}

KVRecordObj::KVRecordObj(QNObjectHandle format, QNObjectHandle owner, bool throughInterface) {
    if (!format) return;
    if (throughInterface) {
        TFormatHandler handler(format);
        fHandle = handler.AttachRecord(owner);
        return;
    }
    QNObjectHandle stored = HX_FindAuxObject(gCurrentHostCallback, format, kHostRecord);
    // If no record is stored or the duplicate fails, the wrapper stays null and nothing is
    // attached.
    QNObjectHandle copy = stored ? HX_DuplicateObject(gCurrentHostCallback, stored) : nullptr;
    if (!copy) return;
    HX_AttachAuxObject(gCurrentHostCallback, copy, owner);
    QNObjectHandle last = nullptr;
    // Walks every record after the copy to find the last one. When there is one, it and the copy
    // are passed to HX_AddObjectToGroup.
    for (QNObjectHandle r = NextRecord(copy); r; r = NextRecord(r)) last = r;
    if (last) HX_AddObjectToGroup(gCurrentHostCallback, copy, last);
    fHandle = copy;
}

TXString KVRecordObj::GetIfcUUID() {
    // While suspend lives, the parameter list is suspended, so FindFieldIndex searches the raw
    // field names.
    CParamListSuspend suspend(*this);
    const int64_t index = FindFieldIndex("IFC_UUID");
    return index < 0 ? TXString() : GetFieldValueString(AsIndex(index));
}

int32_t KVRecordObj::GetInstanceID() {
    CParamListSuspend suspend(*this);
    const int64_t index = FindFieldIndex("InstanceID");
    return index < 0 ? 0 : GetFieldValueLong(AsIndex(index));
}

bool KVRecordObj::IsRecordObject(QNObjectHandle handle) { return TypeOf(handle) == kHostRecord; }

bool KVRecordObj::IsIfcRecord(QNObjectHandle handle) {
    return IsRecordObject(handle) && KVRecordFormatObj::IsIfcName(KVRecordObj(handle).GetRecordName());
}

bool KVRecordObj::IsIfcRecordOf(QNObjectHandle handle, const TXString& name) {
    if (!IsRecordObject(handle)) return false;
    const TXString recordName = KVRecordObj(handle).GetRecordName();
    size_t prefix = 0;
    return KVRecordFormatObj::IsIfcName(recordName, &prefix) && recordName.Mid(prefix).EqualNoCase(name);
}

bool KVRecordObj::IsRecordNamed(QNObjectHandle handle, const TXString& name) {
    if (!IsRecordObject(handle)) return false;
    unsigned char recordName[256] = {0};
    {
        TRecordHandler handler(handle);
        handler.GetName(recordName);
    }
    return name.ComparePascalStringNoCase(recordName) == 0;
}

QNObjectHandle KVRecordObj::FindRecordByName(QNObjectHandle object, const TXString& name) {
    for (QNObjectHandle r = HX_FindAuxObject(gCurrentHostCallback, object, kHostRecord); r; r = NextRecord(r)) {
        // A handle that is not a record ends the search with null instead of being skipped.
        if (!IsRecordObject(r)) return nullptr;
        if (IsRecordNamed(r, name)) return r;
    }
    return nullptr;
}

void KVRecordObj::ListIfcSubRecords(QNObjectHandle record, std::vector<QNObjectHandle>& out) {
    // The list is cleared first, so a handle that is not an IFC record yields an empty list.
    out.clear();
    if (!IsIfcRecord(record)) return;
    for (QNObjectHandle r = HX_FindAuxObject(gCurrentHostCallback, record, kHostRecord); r; r = NextRecord(r)) {
        // This prefix test ignores case, unlike IsIfcName.
        if (KVRecordObj(r).GetRecordName().Left(4).CompareNoCase("ZRT_") == 0) out.push_back(r);
    }
}

}  // namespace KVFC::KVObjects
