#include "foundation/objects/KVFieldListObj.h"

#include <cstdint>

#include "foundation/objects/TFormatHandlers.h"
#include "foundation/objects/TRecordItem.h"
#include "korvane/ISDK.h"
#include "sdk/HXValueBlock.h"
#include "sdk/KCOM.h"

namespace KVFC::KVObjects {

namespace {

constexpr int32_t kFieldText = 4;
constexpr int16_t kVariableLocalizedName = 1166;

// A format's defaults and a record's values are read and written through different slots.
bool ReadValue(TFormatHandler& handler, int16_t field, TRecordItem& item) { return handler.GetFieldDefault(field, item); }
bool ReadValue(TRecordHandler& handler, int16_t field, TRecordItem& item) { return handler.GetFieldValue(field, item, 0); }
void WriteValue(TFormatHandler& handler, int16_t field, TRecordItem& item) { handler.SetFieldDefault(field, item); }
void WriteValue(TRecordHandler& handler, int16_t field, TRecordItem& item) { handler.SetFieldValue(field, item, 0); }

// The IFC display name of a format name: ZRT_IfcWall -> IfcWall, ZRT_4IfcWall -> Ifc4Wall.
TXString IfcDisplayName(const TXString& name) {
    if (name.GetLength() >= 7 && name.Left(7).CompareNoCase("ZRT_Ifc") == 0) return name.Mid(4);
    if (name.GetLength() >= 8 && name.Left(8).CompareNoCase("ZRT_4Ifc") == 0) {
        TXString result("Ifc4");
        TXString rest = name.Mid(8);
        result.AppendCString(rest.GetCharPtr());
        return result;
    }
    if (name.GetLength() >= 4 && name.Left(4).CompareNoCase("ZRT_") == 0) return name.Mid(4);
    return name;
}

bool IsTrueText(const TXString& text) {
    return text.CompareNoCase("true") == 0 || text.CompareNoCase("yes") == 0 || text.ToInt() != 0;
}

}  // namespace

template <class Handler>
KVFieldListObj<Handler>::KVFieldListObj(const KVFieldListObj& other)
    : KVObject(other), fUseParamList(other.fUseParamList), fParams(other.fParams), fParamIndex(other.fParamIndex) {}

template <class Handler>
KVFieldListObj<Handler>& KVFieldListObj<Handler>::operator=(const KVFieldListObj& other) {
    if (this == &other) return *this;
    KVObject::operator=(other);
    fUseParamList = other.fUseParamList;
    fParams = other.fParams;
    fParamIndex = other.fParamIndex;
    fFieldIndexCache.Clear();
    return *this;
}

template <class Handler>
int16_t KVFieldListObj<Handler>::HostField(size_t index) {
    return index < static_cast<size_t>(INT16_MAX) ? static_cast<int16_t>(index + 1) : 0;
}

template <class Handler>
TXString KVFieldListObj<Handler>::GetOwnName() const {
    unsigned char name[256] = {0};
    Handler handler(fHandle);
    handler.GetName(name);
    return TXString(name);
}

template <class Handler>
TXString KVFieldListObj<Handler>::GetLocalizedName() const {
    if (fUseParamList) return IfcDisplayName(GetOwnName());
    if (IsParametric() && gSDK) {
        HXValueBlock block{};
        block.tag = kValueBlockReadPreset;
        gSDK->GetObjectVariableBlock(fHandle, kVariableLocalizedName, &block);
        unsigned char text[256];
        if (GetValueBlockString(block, text)) return TXString(text);
    }
    return GetOwnName();
}

template <class Handler>
bool KVFieldListObj<Handler>::IsParametric() const {
    if (fUseParamList) return false;
    Handler handler(fHandle);
    return handler.IsParametric();
}

template <class Handler>
void KVFieldListObj<Handler>::SetFormatOption(bool option) {
    if (fUseParamList) return;
    Handler handler(fHandle);
    handler.SetFormatOption(option);
}

template <class Handler>
int64_t KVFieldListObj<Handler>::GetFieldCount() const {
    if (fUseParamList) return static_cast<int64_t>(fParams.size());
    Handler handler(fHandle);
    return handler.GetFieldCount();
}

template <class Handler>
TXString KVFieldListObj<Handler>::GetFieldName(size_t index) const {
    if (fUseParamList) return ParamAt(index) ? ParamAt(index)->fName : TXString();
    TXString name;
    const int16_t field = HostField(index);
    if (field == 0) return name;
    Handler handler(fHandle);
    handler.GetFieldName(field, name);
    return name;
}

template <class Handler>
int64_t KVFieldListObj<Handler>::GetFieldIndex(const TXString& name) const {
    if (fUseParamList) {
        auto it = fParamIndex.find(name);
        return it == fParamIndex.end() ? -1 : static_cast<int64_t>(it->second);
    }
    Handler handler(fHandle);
    return static_cast<int64_t>(handler.GetFieldIndex(name)) - 1;
}

template <class Handler>
int64_t KVFieldListObj<Handler>::FindFieldIndex(const TXString& name) const {
    if (fUseParamList) return GetFieldIndex(name);
    FieldIndexCache::Key key;
    if (const int64_t* cached = fFieldIndexCache.Find(name, key)) return *cached;
    const int64_t index = GetFieldIndex(name);
    fFieldIndexCache.Add(name, key, index);
    return index;
}

template <class Handler>
int32_t KVFieldListObj<Handler>::GetFieldType(size_t index) const {
    if (fUseParamList) {
        const SParamEntry* entry = ParamAt(index);
        if (!entry) return 0;
        CParamListSuspend suspend(const_cast<KVFieldListObj&>(*this));
        return GetFieldValueLong(AsIndex(entry->fTypeField));
    }
    const int16_t field = HostField(index);
    if (field == 0) return 0;
    Handler handler(fHandle);
    return handler.GetFieldType(field);
}

template <class Handler>
bool KVFieldListObj<Handler>::GetFlag(size_t index, bool first) const {
    const int16_t field = HostField(index);
    if (fUseParamList || field == 0) return false;
    bool flags[2] = {false, false};
    Handler handler(fHandle);
    handler.GetFieldFlags(field, &flags[0], &flags[1]);
    return first ? flags[0] : flags[1];
}

template <class Handler>
void KVFieldListObj<Handler>::SetFlag(size_t index, bool first, bool value) {
    const int16_t field = HostField(index);
    if (fUseParamList || field == 0) return;
    bool flags[2] = {false, false};
    Handler handler(fHandle);
    handler.GetFieldFlags(field, &flags[0], &flags[1]);
    flags[first ? 0 : 1] = value;
    handler.SetFieldFlags(field, flags[0], flags[1]);
}

template <class Handler>
template <class Use>
bool KVFieldListObj<Handler>::ReadItem(size_t index, Use&& use) const {
    const int16_t field = HostField(index);
    if (field == 0) return false;
    Handler handler(fHandle);
    if (!handler.IsValid()) return false;
    const int32_t type = handler.GetFieldType(field);
    TRecordItem item(type);
    if (!item.IsValid() || !ReadValue(handler, field, item)) return false;
    use(item, type);
    return true;
}

template <class Handler>
template <class Change>
void KVFieldListObj<Handler>::ChangeItem(size_t index, Change&& change) {
    const int16_t field = HostField(index);
    if (field == 0) return;
    Handler handler(fHandle);
    if (!handler.IsValid()) return;
    const int32_t type = handler.GetFieldType(field);
    TRecordItem item(type);
    if (!item.IsValid() || !ReadValue(handler, field, item)) return;
    if (change(item, type)) WriteValue(handler, field, item);
}

// ---- values ------------------------------------------------------------------------------------
// While the parameter list is in use, parameter i is read and written as the text of its value
// field, with the list suspended.

template <class Handler>
bool KVFieldListObj<Handler>::ReadFieldValue(size_t index, TXString& value) const {
    if (fUseParamList) return ReadFieldValueString(index, value);
    bool read = false;
    ReadItem(index, [&](TRecordItem& item, int32_t type) {
        if (type == kFieldText) {
            read = item.GetText(value);
        } else {
            // A fresh text, so that a failed conversion leaves `value` as it was.
            TXString text;
            read = item.GetAsText(text) && (value = text).GetLength() == text.GetLength();
        }
    });
    return read;
}

template <class Handler>
TXString KVFieldListObj<Handler>::GetFieldValue(size_t index) const {
    TXString result;
    ReadFieldValue(index, result);
    return result;
}

template <class Handler>
void KVFieldListObj<Handler>::SetFieldValue(size_t index, const TXString& text) {
    if (fUseParamList) return SetFieldValueString(index, text);
    ChangeItem(index, [&](TRecordItem& item, int32_t type) {
        return type == kFieldText ? item.SetText(text.GetCharPtr(), static_cast<int64_t>(text.GetLength()))
                                  : item.SetFromText(text);
    });
}

template <class Handler>
bool KVFieldListObj<Handler>::ReadFieldValueString(size_t index, TXString& value) const {
    if (fUseParamList) {
        const SParamEntry* entry = ParamAt(index);
        if (!entry) return false;
        CParamListSuspend suspend(const_cast<KVFieldListObj&>(*this));
        return ReadFieldValueString(AsIndex(entry->fValueField), value);
    }
    bool read = false;
    ReadItem(index, [&](TRecordItem& item, int32_t) { read = item.GetText(value); });
    return read;
}

template <class Handler>
TXString KVFieldListObj<Handler>::GetFieldValueString(size_t index) const {
    TXString result;
    ReadFieldValueString(index, result);
    return result;
}

template <class Handler>
void KVFieldListObj<Handler>::SetFieldValueString(size_t index, const TXString& text) {
    if (fUseParamList) {
        const SParamEntry* entry = ParamAt(index);
        if (!entry) return;
        CParamListSuspend suspend(*this);
        return SetFieldValueString(AsIndex(entry->fValueField), text);
    }
    ChangeItem(index, [&](TRecordItem& item, int32_t) {
        return item.SetText(text.GetCharPtr(), static_cast<int64_t>(text.GetLength()));
    });
}

template <class Handler>
int32_t KVFieldListObj<Handler>::GetFieldValueLong(size_t index) const {
    if (fUseParamList) return ParamAt(index) ? GetFieldValueString(index).ToInt() : 0;
    int32_t value = 0;
    ReadItem(index, [&](TRecordItem& item, int32_t) {
        int32_t read = 0;
        if (item.GetLong(&read)) value = read;
    });
    return value;
}

template <class Handler>
void KVFieldListObj<Handler>::SetFieldValueLong(size_t index, int32_t value) {
    if (fUseParamList) {
        TXString text;
        text.AppendInt(value);
        return SetFieldValueString(index, text);
    }
    ChangeItem(index, [&](TRecordItem& item, int32_t) { return item.SetLong(value); });
}

template <class Handler>
bool KVFieldListObj<Handler>::GetFieldValueBool(size_t index) const {
    if (fUseParamList) return ParamAt(index) && IsTrueText(GetFieldValueString(index));
    bool value = false;
    ReadItem(index, [&](TRecordItem& item, int32_t) {
        bool read = false;
        if (item.GetBool(&read)) value = read;
    });
    return value;
}

template <class Handler>
void KVFieldListObj<Handler>::SetFieldValueBool(size_t index, bool value) {
    if (fUseParamList) return SetFieldValueString(index, value ? "true" : "false");
    ChangeItem(index, [&](TRecordItem& item, int32_t) { return item.SetBool(value); });
}

template <class Handler>
double KVFieldListObj<Handler>::GetFieldValueReal(size_t index) const {
    if (fUseParamList) return ParamAt(index) ? GetFieldValueString(index).ToReal() : 0.0;
    double value = 0.0;
    ReadItem(index, [&](TRecordItem& item, int32_t) {
        double read = 0.0;
        if (item.GetReal(&read)) value = read;
    });
    return value;
}

template <class Handler>
void KVFieldListObj<Handler>::SetFieldValueReal(size_t index, double value) {
    if (fUseParamList) {
        TXString text;
        if (text.Format("%f", value) < 0) return;
        return SetFieldValueString(index, text);
    }
    ChangeItem(index, [&](TRecordItem& item, int32_t) { return item.SetReal(value); });
}

template <class Handler>
TXString KVFieldListObj<Handler>::GetFieldFormatted(size_t index) const {
    TXString result;
    if (!fUseParamList) ReadItem(index, [&](TRecordItem& item, int32_t) { item.GetAsText(result); });
    return result;
}

template <class Handler>
void KVFieldListObj<Handler>::SetFieldFormatted(size_t index, const TXString& text) {
    if (!fUseParamList) ChangeItem(index, [&](TRecordItem& item, int32_t) { return item.SetFromText(text); });
}

// ---- pass-through accessors ----------------------------------------------------------------------

template <class Handler>
int64_t KVFieldListObj<Handler>::GetFieldPointerValue(size_t index) const {
    if (fUseParamList) return 0;
    int64_t value = 0;
    ReadItem(index, [&](TRecordItem& item, int32_t) { value = item.GetPointerValue(); });
    return value;
}

template <class Handler>
void KVFieldListObj<Handler>::GetFieldThreeValues(size_t index, int64_t* first, int64_t* second, int64_t* third) const {
    if (fUseParamList) return;
    ReadItem(index, [&](TRecordItem& item, int32_t) { item.GetThreeValues(first, second, third); });
}

template <class Handler>
bool KVFieldListObj<Handler>::ChangeFieldValue(size_t index) {
    bool changed = false;
    if (!fUseParamList) ChangeItem(index, [&](TRecordItem& item, int32_t) { return changed = item.ChangeValue(); });
    return changed;
}

template <class Handler>
bool KVFieldListObj<Handler>::ChangeFieldValueFrom(size_t index, void* data, bool flag) {
    bool changed = false;
    if (!fUseParamList)
        ChangeItem(index, [&](TRecordItem& item, int32_t) { return changed = item.ChangeValueFrom(data, flag); });
    return changed;
}

// ---- parameter list ----------------------------------------------------------------------------

template <class Handler>
void KVFieldListObj<Handler>::BuildParamList() {
    fUseParamList = false;
    fParams.clear();
    fParamIndex.clear();
    for (int32_t n = 0;; ++n) {
        TXString fieldName;
        fieldName.Format("prm%d_name", n);
        const int64_t nameField = GetFieldIndex(fieldName);
        if (nameField < 0) break;
        SParamEntry entry;
        entry.fNameField = nameField;
        entry.fTypeField = nameField + 1;
        entry.fValueField = nameField + 2;
        entry.fName = GetFieldValueString(AsIndex(nameField));
        // A name given twice keeps both entries; the index points at the later one.
        fParamIndex[entry.fName] = fParams.size();
        fParams.push_back(entry);
    }
    fUseParamList = true;
}

template class KVFieldListObj<TFormatHandler>;
template class KVFieldListObj<TRecordHandler>;

}  // namespace KVFC::KVObjects
