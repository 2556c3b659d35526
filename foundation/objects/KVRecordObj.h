// KVRecordObj: the wrapper of a record (type 48), one format's instance attached to an object,
// read and written through one short-lived record handler per operation. It shares the field
// model and the IFC parameter list with KVRecordFormatObj (KVFieldListObj) and adds the IFC
// identifiers and the lookups of records attached to objects.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/objects/KVFieldListObj.h"

namespace KVFC::KVObjects {

class KVRecordObj : public KVFieldListObj<TRecordHandler> {
public:
    KVRecordObj() = default;
    explicit KVRecordObj(QNObjectHandle record, bool useParameterList = false);
    // A record of the format on the owner: made by the host (format slot 29) when `throughInterface`,
    // else a copy of the first record stored with the format, attached to the owner. A null format
    // gives a null wrapper without a host call.
    KVRecordObj(QNObjectHandle format, QNObjectHandle owner, bool throughInterface);
    KVRecordObj(const KVRecordObj& other) = default;
    KVRecordObj& operator=(const KVRecordObj& other) = default;
    ~KVRecordObj() override = default;

    TXString GetRecordName() const { return GetOwnName(); }

    // The raw fields "IFC_UUID" and "InstanceID" (the parameter list suspended): empty text, 0.
    TXString GetIfcUUID();
    int32_t GetInstanceID();
    void GetIfcSubRecords(std::vector<QNObjectHandle>& out) const { ListIfcSubRecords(fHandle, out); }

    static bool IsRecordObject(QNObjectHandle handle);
    static bool IsIfcRecord(QNObjectHandle handle);
    static bool IsIfcRecordOf(QNObjectHandle handle, const TXString& name);
    // Type 48 and the record's name equal to the text, ignoring case.
    static bool IsRecordNamed(QNObjectHandle handle, const TXString& name);
    // The first record attached to the object with that name; null when none.
    static QNObjectHandle FindRecordByName(QNObjectHandle object, const TXString& name);
    // The records on an IFC record's own list whose names begin with "ZRT_".
    static void ListIfcSubRecords(QNObjectHandle record, std::vector<QNObjectHandle>& out);
};

}  // namespace KVFC::KVObjects
