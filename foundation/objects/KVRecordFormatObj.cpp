/*
 * Wraps a host record format: it adds and deletes fields and classifies formats by their IFC name
 * prefixes. Each field change opens a TFormatHandler in its own scope, so the handler is gone
 * before ForgetCachedIndexes clears the name lookups inherited from KVFieldListObj. While the
 * parameter list is in use, the adders, the deleters and the visibility accessors do nothing or
 * report failure.
 */
#include "foundation/objects/KVRecordFormatObj.h"

#include "foundation/objects/HostObjectType.h"
#include "foundation/objects/ParametricDefinitionLookup.h"
#include "foundation/objects/TFormatHandlers.h"
#include "foundation/objects/TRecordItem.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXValueBlock.h"
#include "sdk/KCOM.h"

namespace KVFC::KVObjects {

namespace {
constexpr int16_t kVariableVisible = 900;
// This value-block tag marks a boolean payload. IsVisible requires it when reading, and SetVisible
// writes it.
constexpr int32_t kValueBlockBoolean = 0;
}  // namespace

KVRecordFormatObj::KVRecordFormatObj(QNObjectHandle format, bool useParameterList) : KVFieldListObj(format) {
    // The parameter list is built only when it is asked for and the format's name passes
    // IsIfcName.
    if (useParameterList && IsIfcFormat(format)) BuildParamList();
}

KVRecordFormatObj::KVRecordFormatObj(const TXString& name) {
    unsigned char pascal[256];
    name.CopyToPascalString(pascal);
    { TFormatHandler handler(pascal); }
    QNObjectHandle found = HX_GetObjectByName(gCurrentHostCallback, pascal);
    fHandle = IsRecordFormatObject(found) ? found : nullptr;
}

TXString KVRecordFormatObj::GetLocalizedFieldName(size_t index) const {
    if (fUseParamList) return GetFieldName(index);
    // Without the parameter list, a provider found through the format's parametric definition
    // supplies the localized name. When there is no provider, the plain field name is used.
    ParametricDefinitionLookup lookup(fHandle);
    if (lookup.Provider()) return lookup.Provider()->GetParamLocalizedName(index);
    return GetFieldName(index);
}

bool KVRecordFormatObj::IsVisible() const {
    if (fUseParamList) return false;
    HXValueBlock block{};
    // The tag is preset before the read. Unless the host replaces it with the boolean tag, the
    // result is false.
    block.tag = kValueBlockReadPreset;
    HX_GetObjectVariable(gCurrentHostCallback, fHandle, kVariableVisible, &block);
    return block.tag == kValueBlockBoolean && block.payload[0] != 0;
}

void KVRecordFormatObj::SetVisible(bool visible) {
    if (fUseParamList) return;
    HXValueBlock block{};
    block.tag = kValueBlockBoolean;
    block.payload[0] = visible ? 1 : 0;
    HX_SetObjectVariable(gCurrentHostCallback, fHandle, kVariableVisible, &block);
}

template <class SetDefault>
int64_t KVRecordFormatObj::AddField(const TXString& name, int32_t fieldType, bool flag, SetDefault&& setDefault) {
    if (fUseParamList) return -1;
    int64_t index = -1;
    {
        TFormatHandler handler(fHandle);
        TRecordItem item(fieldType);
        // An invalid handler or item, or a default the item rejects, returns -1 without touching
        // the cached indexes.
        if (!handler.IsValid() || !item.IsValid() || !setDefault(item)) return -1;
        // The host's returned field number is made 0-based: 4 gives index 3, and 0 gives -1.
        index = static_cast<int64_t>(handler.AddField(name, item, flag)) - 1;
    }
    // Runs after the handler scope closes, because the cached name lookups no longer match the
    // field list.
    ForgetCachedIndexes();
    return index;
}

int64_t KVRecordFormatObj::AddFieldLong(const TXString& name, int32_t value, bool flag) {
    return AddField(name, 1, flag, [&](TRecordItem& item) { return item.SetLong(value); });
}
int64_t KVRecordFormatObj::AddFieldBool(const TXString& name, bool value, bool flag) {
    return AddField(name, 2, flag, [&](TRecordItem& item) { return item.SetBool(value); });
}
int64_t KVRecordFormatObj::AddFieldReal(const TXString& name, double value, bool flag) {
    return AddField(name, 3, flag, [&](TRecordItem& item) { return item.SetReal(value); });
}
// Real, CoordDisp, Angle, Area and Volume all set a real default and differ only in the type code
// they pass.
int64_t KVRecordFormatObj::AddFieldCoordDisp(const TXString& name, double value, bool flag) {
    return AddField(name, 7, flag, [&](TRecordItem& item) { return item.SetReal(value); });
}
int64_t KVRecordFormatObj::AddFieldAngle(const TXString& name, double value, bool flag) {
    return AddField(name, 20, flag, [&](TRecordItem& item) { return item.SetReal(value); });
}
int64_t KVRecordFormatObj::AddFieldArea(const TXString& name, double value, bool flag) {
    return AddField(name, 21, flag, [&](TRecordItem& item) { return item.SetReal(value); });
}
int64_t KVRecordFormatObj::AddFieldVolume(const TXString& name, double value, bool flag) {
    return AddField(name, 22, flag, [&](TRecordItem& item) { return item.SetReal(value); });
}
int64_t KVRecordFormatObj::AddFieldText(const TXString& name, const TXString& value, bool flag) {
    return AddField(name, 4, flag, [&](TRecordItem& item) {
        return item.SetText(value.GetCharPtr(), static_cast<int64_t>(value.GetLength()));
    });
}
int64_t KVRecordFormatObj::AddFieldPopUp(const TXString& name, const TXString& value, bool flag) {
    return AddField(name, 8, flag, [&](TRecordItem& item) {
        return item.SetText(value.GetCharPtr(), static_cast<int64_t>(value.GetLength()));
    });
}
int64_t KVRecordFormatObj::AddFieldClassesPopup(const TXString& name, const TXString& value, bool flag) {
    return AddField(name, 18, flag, [&](TRecordItem& item) {
        return item.SetText(value.GetCharPtr(), static_cast<int64_t>(value.GetLength()));
    });
}

bool KVRecordFormatObj::DeleteField(const TXString& name) {
    if (fUseParamList) return false;
    const int64_t index = FindFieldIndex(name);
    if (index < 0) return false;
    // Returns true as soon as the name is found, whatever the index overload then does.
    DeleteField(AsIndex(index));
    return true;
}

void KVRecordFormatObj::DeleteField(size_t index) {
    // A host field number of 0 deletes nothing, and neither does an active parameter list.
    const int16_t field = HostField(index);
    if (fUseParamList || field == 0) return;
    {
        TFormatHandler handler(fHandle);
        handler.DeleteField(field);
    }
    ForgetCachedIndexes();
}

bool KVRecordFormatObj::IsRecordFormatObject(QNObjectHandle handle) {
    return TypeOf(handle) == kHostRecordFormat;
}

bool KVRecordFormatObj::IsIfcName(const TXString& name, size_t* prefixLength) {
    if (name.GetLength() < 9) return false;
    const bool ifc4 = name.Left(5).Compare("ZRT_4") == 0;
    // The prefix length is written even when the name then fails. "ZRT_4IfcWall" gives 8 and
    // "ZRT_IfcWall" gives 7, and in both cases Mid leaves "Wall".
    if (prefixLength) *prefixLength = ifc4 ? 8 : 7;
    return name.Left(7).Compare("ZRT_Ifc") == 0 || name.Left(8).Compare("ZRT_4Ifc") == 0;
}

bool KVRecordFormatObj::IsIfcFormat(QNObjectHandle handle) {
    return IsRecordFormatObject(handle) && IsIfcName(KVRecordFormatObj(handle).GetFormatName());
}

bool KVRecordFormatObj::IsIfcFormatOf(QNObjectHandle handle, const TXString& name) {
    if (!IsRecordFormatObject(handle)) return false;
    const TXString formatName = KVRecordFormatObj(handle).GetFormatName();
    size_t prefix = 0;
    // The text after the prefix must equal name, ignoring case: "ZRT_IfcWall" matches "wall".
    return IsIfcName(formatName, &prefix) && formatName.Mid(prefix).EqualNoCase(name);
}

bool KVRecordFormatObj::IsFormatNamed(QNObjectHandle handle, const char* name) {
    return IsRecordFormatObject(handle) && name && KVRecordFormatObj(handle).GetFormatName().CompareNoCase(name) == 0;
}

QNObjectHandle KVRecordFormatObj::GetFormatHandle(const char* name) {
    unsigned char pascal[256];
    // A null name becomes empty text. The returned handle is not checked to be a record format.
    TXString(name ? name : "").CopyToPascalString(pascal);
    return HX_GetObjectByName(gCurrentHostCallback, pascal);
}

void KVRecordFormatObj::InvokeFormatOperation(QNObjectHandle handle) {
    if (!IsRecordFormatObject(handle)) return;
    TFormatHandler handler(handle);
    handler.InvokeOperation();
}

}  // namespace KVFC::KVObjects
