// KVRecordFormatObj: the wrapper of a host record format (type 47): its name, flags, field list
// and field defaults, read and changed through one short-lived format handler per operation. Built
// with the parameter-list option on an IFC format, it presents the parameters instead of the raw
// fields (KVFieldListObj). Adding or deleting a field through the wrapper forgets the cached
// name lookups, whose indexes would otherwise go stale.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/objects/KVFieldListObj.h"

namespace KVFC::KVObjects {

class KVRecordFormatObj : public KVFieldListObj<TFormatHandler> {
public:
    KVRecordFormatObj() = default;
    // Wraps a format; with `useParameterList` on an IFC format, the parameters stand for the fields.
    explicit KVRecordFormatObj(QNObjectHandle format, bool useParameterList = false);
    // Makes a new format of that name. The wrapper keeps the handle of that name only when it is a
    // record format: a name held by another kind gives a null wrapper.
    explicit KVRecordFormatObj(const TXString& name);
    KVRecordFormatObj(const KVRecordFormatObj& other) = default;
    KVRecordFormatObj& operator=(const KVRecordFormatObj& other) = default;
    ~KVRecordFormatObj() override = default;

    TXString GetFormatName() const { return GetOwnName(); }
    // The definition's localized name of a field of a plug-in object's format, else its name.
    TXString GetLocalizedFieldName(size_t index) const;
    // Object variable 900.
    bool IsVisible() const;
    void SetVisible(bool visible);

    // The adders: a field of the type with its default; the new field's 0-based index, -1 when the
    // host refuses it or the parameter list is in use. The flag goes to the host as it is.
    int64_t AddFieldLong(const TXString& name, int32_t value, bool flag = false);
    int64_t AddFieldBool(const TXString& name, bool value, bool flag = false);
    int64_t AddFieldReal(const TXString& name, double value, bool flag = false);
    int64_t AddFieldCoordDisp(const TXString& name, double value, bool flag = false);
    int64_t AddFieldAngle(const TXString& name, double value, bool flag = false);
    int64_t AddFieldArea(const TXString& name, double value, bool flag = false);
    int64_t AddFieldVolume(const TXString& name, double value, bool flag = false);
    int64_t AddFieldText(const TXString& name, const TXString& value, bool flag = false);
    int64_t AddFieldPopUp(const TXString& name, const TXString& value, bool flag = false);
    int64_t AddFieldClassesPopup(const TXString& name, const TXString& value, bool flag = false);
    bool DeleteField(const TXString& name);
    void DeleteField(size_t index);

    static bool IsRecordFormatObject(QNObjectHandle handle);
    // At least 9 characters beginning "ZRT_Ifc" or "ZRT_4Ifc" (exact case). For such long texts
    // the prefix length goes out: 8 after "ZRT_4", else 7.
    static bool IsIfcName(const TXString& name, size_t* prefixLength = nullptr);
    static bool IsIfcFormat(QNObjectHandle handle);
    static bool IsIfcFormatOf(QNObjectHandle handle, const TXString& name);
    static bool IsFormatNamed(QNObjectHandle handle, const char* name);
    static QNObjectHandle GetFormatHandle(const char* name);
    static void InvokeFormatOperation(QNObjectHandle handle);

private:
    template <class SetDefault>
    int64_t AddField(const TXString& name, int32_t fieldType, bool flag, SetDefault&& setDefault);
};

}  // namespace KVFC::KVObjects
