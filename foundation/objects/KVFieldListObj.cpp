/*
 * Gives access to the fields of a format or a record, by index or by name, for either handler
 * type. In host mode each call builds a Handler over fHandle and resolves the FieldRef to the
 * host's 1-based field number, with names going through FieldIndexCache and checked against the
 * host before use. It then reads a TRecordItem of that field's type, and a change is written back
 * only after both the read and the change succeed. After BuildParamList the object is in parameter
 * mode, where parameter i stands for three host fields found from prmN_name and is read and
 * written as the text of its value field.
 */
#include "foundation/objects/KVFieldListObj.h"

#include <cstdint>
#include <optional>

#include "foundation/objects/TFormatHandlers.h"
#include "foundation/objects/TRecordItem.h"
#include "korvane/ISDK.h"
#include "sdk/HXValueBlock.h"
#include "sdk/KCOM.h"

namespace KVFC::KVObjects {

namespace {

// Fields of this type are read with GetText directly; every other type goes through GetAsText.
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
    // Checked last, so any other ZRT_ name simply loses the prefix. ZRT_4Ifc names are caught
    // above first, because this branch would turn them into 4Ifc names.
    if (name.GetLength() >= 4 && name.Left(4).CompareNoCase("ZRT_") == 0) return name.Mid(4);
    return name;
}

bool IsTrueText(const TXString& text) {
    // True for "true" or "yes" in any case, or for any text whose ToInt is nonzero.
    return text.CompareNoCase("true") == 0 || text.CompareNoCase("yes") == 0 || text.ToInt() != 0;
}

}  // namespace

// The field-index cache is not copied, so the copy starts empty and asks the host afresh.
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
    // The remembered indexes belong to the old handle's field list, so they are dropped.
    fFieldIndexCache.Clear();
    return *this;
}

template <class Handler>
int16_t KVFieldListObj<Handler>::HostField(size_t index) {
    // Host fields count from 1 in an int16: index 0 is field 1 and 32766 is 32767, while 32767 or
    // more gives 0, which every caller takes as no field.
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
    // In parameter mode the name is the IFC display form of the object's own name.
    if (fUseParamList) return IfcDisplayName(GetOwnName());
    if (IsParametric() && gSDK) {
        HXValueBlock block{};
        block.tag = kValueBlockReadPreset;
        // A parametric object may carry a localized name as an object variable. When it comes back
        // as a string it is used; otherwise the object's own name is.
        gSDK->GetObjectVariableBlock(fHandle, kVariableLocalizedName, &block);
        unsigned char text[256];
        if (GetValueBlockString(block, text)) return TXString(text);
    }
    return GetOwnName();
}

template <class Handler>
bool KVFieldListObj<Handler>::IsParametric() const {
    // Parameter mode reports not parametric without asking the host.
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
    // Parameter mode counts parameters, not host fields.
    if (fUseParamList) return static_cast<int64_t>(fParams.size());
    Handler handler(fHandle);
    return handler.GetFieldCount();
}

template <class Handler>
TXString KVFieldListObj<Handler>::GetFieldName(size_t index) const {
    // In parameter mode this is the parameter's name, or empty when the index is out of range.
    if (fUseParamList) return ParamAt(index) ? ParamAt(index)->fName : TXString();
    TXString name;
    const int16_t field = HostField(index);
    // An index with no host field number gives an empty name without building a handler.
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
    // The host's 1-based answer becomes 0-based, so a host answer of 0 becomes -1. This path asks
    // the host every time, unlike FindFieldIndex.
    return static_cast<int64_t>(handler.GetFieldIndex(name)) - 1;
}

template <class Handler>
int64_t KVFieldListObj<Handler>::FindFieldIndex(const TXString& name) const {
    if (fUseParamList) return GetFieldIndex(name);
    std::optional<Handler> handler;
    // Goes through Resolve and its cache, and Resolve's 0 for no field becomes -1.
    return static_cast<int64_t>(Resolve(FieldRef::Name(name), handler)) - 1;
}

template <class Handler>
int16_t KVFieldListObj<Handler>::Resolve(const FieldRef& field, std::optional<Handler>& handler) const {
    const TXString* name = field.NameOrNull();
    // A reference by index needs no lookup and no handler.
    if (!name) return HostField(field.Index());
    // Empties the cache first if any field list in the module has changed since the last clear.
    fFieldIndexCache.DropIfStale();
    FieldIndexCache::Key key;
    // On a miss, Find leaves in `key` what Add below needs to file the name.
    if (const int64_t* cached = fFieldIndexCache.Find(*name, key)) {
        const int64_t index = *cached;
        // A remembered miss answers no field without asking the host again.
        if (index < 0) return 0;
        // The handler is built only when needed and is handed back through `handler`, so the
        // caller can reuse it.
        if (!handler) handler.emplace(fHandle);
        if (!handler->IsValid()) return 0;
        // The host may have changed the list since (a field renamed, removed or moved): the field
        // must still bear the name, else everything remembered is asked again.
        const int16_t hostField = HostField(AsIndex(index));
        fFieldNameThere.Clear(true);
        // The name is read into a member buffer that is kept between calls.
        handler->GetFieldName(hostField, fFieldNameThere);
        if (FieldIndexCache::SameName(fFieldNameThere.GetCharPtr(), name->GetCharPtr())) return hostField;
        // On a mismatch every entry is dropped, and the host is asked below.
        fFieldIndexCache.Clear();
    }
    if (!handler) handler.emplace(fHandle);
    // A handler the host refused answers nothing worth remembering.
    if (!handler->IsValid()) return 0;
    const int64_t index = static_cast<int64_t>(handler->GetFieldIndex(*name)) - 1;
    // Misses are remembered too: a host answer of 0 files -1 here, and the next lookup of that
    // name returns 0 at once.
    fFieldIndexCache.Add(*name, key, index);
    return index < 0 ? 0 : HostField(AsIndex(index));
}

template <class Handler>
int32_t KVFieldListObj<Handler>::TypeAt(const FieldRef& field) const {
    if (fUseParamList) {
        const SParamEntry* entry = ParamAt(field.Index());
        if (!entry) return 0;
        // The type field is a host field index, so it is read while the list is suspended. The
        // const_cast lets this const reader suspend it.
        CParamListSuspend suspend(const_cast<KVFieldListObj&>(*this));
        return GetFieldValueLong(AsIndex(entry->fTypeField));
    }
    std::optional<Handler> handler;
    const int16_t hostField = Resolve(field, handler);
    if (hostField == 0) return 0;
    // Resolve builds no handler for a reference by index, so one may still be needed here.
    if (!handler) handler.emplace(fHandle);
    return handler->GetFieldType(hostField);
}

template <class Handler>
bool KVFieldListObj<Handler>::GetFlag(const FieldRef& field, bool first) const {
    if (fUseParamList) return false;
    std::optional<Handler> handler;
    const int16_t hostField = Resolve(field, handler);
    if (hostField == 0) return false;
    if (!handler) handler.emplace(fHandle);
    bool flags[2] = {false, false};
    handler->GetFieldFlags(hostField, &flags[0], &flags[1]);
    // Both flags come back in one call, and `first` picks which of them is returned.
    return first ? flags[0] : flags[1];
}

template <class Handler>
void KVFieldListObj<Handler>::SetFlag(const FieldRef& field, bool first, bool value) {
    if (fUseParamList) return;
    std::optional<Handler> handler;
    const int16_t hostField = Resolve(field, handler);
    if (hostField == 0) return;
    if (!handler) handler.emplace(fHandle);
    bool flags[2] = {false, false};
    handler->GetFieldFlags(hostField, &flags[0], &flags[1]);
    // Both flags are read first, so the flag not named keeps its value when the pair is written
    // back.
    flags[first ? 0 : 1] = value;
    handler->SetFieldFlags(hostField, flags[0], flags[1]);
}

template <class Handler>
template <class Use>
bool KVFieldListObj<Handler>::ReadItem(const FieldRef& field, Use&& use) const {
    std::optional<Handler> handler;
    const int16_t hostField = Resolve(field, handler);
    if (hostField == 0) return false;
    if (!handler) handler.emplace(fHandle);
    if (!handler->IsValid()) return false;
    const int32_t type = handler->GetFieldType(hostField);
    // The item is made for the field's own type. An invalid item or a failed read gives false
    // without calling `use`.
    TRecordItem item(type);
    if (!item.IsValid() || !ReadValue(*handler, hostField, item)) return false;
    use(item, type);
    return true;
}

template <class Handler>
template <class Change>
bool KVFieldListObj<Handler>::ChangeItem(const FieldRef& field, Change&& change) {
    std::optional<Handler> handler;
    const int16_t hostField = Resolve(field, handler);
    if (hostField == 0) return false;
    if (!handler) handler.emplace(fHandle);
    if (!handler->IsValid()) return false;
    const int32_t type = handler->GetFieldType(hostField);
    TRecordItem item(type);
    if (!item.IsValid() || !ReadValue(*handler, hostField, item)) return false;
    // Nothing is written when the change refuses the item, so the field keeps its value.
    if (!change(item, type)) return false;
    WriteValue(*handler, hostField, item);
    return true;
}

// ---- values ------------------------------------------------------------------------------------
// While the parameter list is in use, parameter i is read and written as the text of its value
// field, with the list suspended.

template <class Handler>
bool KVFieldListObj<Handler>::ReadValueAt(const FieldRef& field, TXString& value) const {
    // Parameter mode reads the value directly as text.
    if (fUseParamList) return ReadStringAt(field, value);
    bool read = false;
    ReadItem(field, [&](TRecordItem& item, int32_t type) {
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
TXString KVFieldListObj<Handler>::ValueAt(const FieldRef& field) const {
    TXString result;
    // The result is empty when the read fails.
    ReadValueAt(field, result);
    return result;
}

template <class Handler>
bool KVFieldListObj<Handler>::SetValueAt(const FieldRef& field, const TXString& text) {
    if (fUseParamList) {
        const SParamEntry* entry = ParamAt(field.Index());
        if (!entry) return false;
        CParamListSuspend suspend(*this);
        // Parameter i maps to its value field's host index. With the list suspended, this call
        // lands in the host branch.
        return SetValueAt(AsIndex(entry->fValueField), text);
    }
    // Text fields too go in as the module's string (item slot 19), whose exact UTF-16 the host
    // reads: the raw bytes of slot 13 hold only what the code page holds, the rest as "?".
    return ChangeItem(field, [&](TRecordItem& item, int32_t) { return item.SetFromText(text); });
}

template <class Handler>
bool KVFieldListObj<Handler>::ReadStringAt(const FieldRef& field, TXString& value) const {
    if (fUseParamList) {
        const SParamEntry* entry = ParamAt(field.Index());
        if (!entry) return false;
        CParamListSuspend suspend(const_cast<KVFieldListObj&>(*this));
        return ReadStringAt(AsIndex(entry->fValueField), value);
    }
    bool read = false;
    ReadItem(field, [&](TRecordItem& item, int32_t) { read = item.GetText(value); });
    return read;
}

template <class Handler>
TXString KVFieldListObj<Handler>::StringAt(const FieldRef& field) const {
    TXString result;
    ReadStringAt(field, result);
    return result;
}

template <class Handler>
bool KVFieldListObj<Handler>::SetStringAt(const FieldRef& field, const TXString& text) {
    if (fUseParamList) {
        const SParamEntry* entry = ParamAt(field.Index());
        if (!entry) return false;
        CParamListSuspend suspend(*this);
        return SetStringAt(AsIndex(entry->fValueField), text);
    }
    return ChangeItem(field, [&](TRecordItem& item, int32_t) {
        // The raw bytes and their length go in as the text.
        return item.SetText(text.GetCharPtr(), static_cast<int64_t>(text.GetLength()));
    });
}

template <class Handler>
int32_t KVFieldListObj<Handler>::LongAt(const FieldRef& field) const {
    // An out-of-range parameter gives 0; otherwise the parameter's text is parsed as an integer.
    if (fUseParamList) return ParamAt(field.Index()) ? StringAt(field).ToInt() : 0;
    int32_t value = 0;
    ReadItem(field, [&](TRecordItem& item, int32_t) {
        int32_t read = 0;
        if (item.GetLong(&read)) value = read;
    });
    return value;
}

template <class Handler>
void KVFieldListObj<Handler>::SetLongAt(const FieldRef& field, int32_t value) {
    if (fUseParamList) {
        TXString text;
        // Integers are stored as decimal text, so -5 is stored as "-5".
        text.AppendInt(value);
        SetStringAt(field, text);
        return;
    }
    ChangeItem(field, [&](TRecordItem& item, int32_t) { return item.SetLong(value); });
}

template <class Handler>
bool KVFieldListObj<Handler>::BoolAt(const FieldRef& field) const {
    // True only for an existing parameter whose text reads as true, yes or a nonzero integer.
    if (fUseParamList) return ParamAt(field.Index()) && IsTrueText(StringAt(field));
    bool value = false;
    ReadItem(field, [&](TRecordItem& item, int32_t) {
        bool read = false;
        if (item.GetBool(&read)) value = read;
    });
    return value;
}

template <class Handler>
void KVFieldListObj<Handler>::SetBoolAt(const FieldRef& field, bool value) {
    if (fUseParamList) {
        SetStringAt(field, value ? "true" : "false");
        return;
    }
    ChangeItem(field, [&](TRecordItem& item, int32_t) { return item.SetBool(value); });
}

template <class Handler>
double KVFieldListObj<Handler>::RealAt(const FieldRef& field) const {
    if (fUseParamList) return ParamAt(field.Index()) ? StringAt(field).ToReal() : 0.0;
    double value = 0.0;
    ReadItem(field, [&](TRecordItem& item, int32_t) {
        double read = 0.0;
        if (item.GetReal(&read)) value = read;
    });
    return value;
}

template <class Handler>
void KVFieldListObj<Handler>::SetRealAt(const FieldRef& field, double value) {
    if (fUseParamList) {
        TXString text;
        // %f writes six decimals, so 1.5 becomes 1.500000. If formatting fails, nothing is
        // written.
        if (text.Format("%f", value) < 0) return;
        SetStringAt(field, text);
        return;
    }
    ChangeItem(field, [&](TRecordItem& item, int32_t) { return item.SetReal(value); });
}

template <class Handler>
TXString KVFieldListObj<Handler>::FormattedAt(const FieldRef& field) const {
    TXString result;
    // Parameter mode gives an empty text.
    if (!fUseParamList) ReadItem(field, [&](TRecordItem& item, int32_t) { item.GetAsText(result); });
    return result;
}

template <class Handler>
void KVFieldListObj<Handler>::SetFormattedAt(const FieldRef& field, const TXString& text) {
    if (!fUseParamList) ChangeItem(field, [&](TRecordItem& item, int32_t) { return item.SetFromText(text); });
}

// ---- pass-through accessors ----------------------------------------------------------------------

template <class Handler>
int64_t KVFieldListObj<Handler>::PointerValueAt(const FieldRef& field) const {
    // In parameter mode these pass-through accessors give 0 or leave their outputs untouched.
    if (fUseParamList) return 0;
    int64_t value = 0;
    ReadItem(field, [&](TRecordItem& item, int32_t) { value = item.GetPointerValue(); });
    return value;
}

template <class Handler>
void KVFieldListObj<Handler>::ThreeValuesAt(const FieldRef& field, int64_t* first, int64_t* second, int64_t* third) const {
    if (fUseParamList) return;
    ReadItem(field, [&](TRecordItem& item, int32_t) { item.GetThreeValues(first, second, third); });
}

template <class Handler>
bool KVFieldListObj<Handler>::ChangeValueAt(const FieldRef& field) {
    bool changed = false;
    // The item's own answer is both the result and the condition for writing the item back.
    if (!fUseParamList) ChangeItem(field, [&](TRecordItem& item, int32_t) { return changed = item.ChangeValue(); });
    return changed;
}

template <class Handler>
bool KVFieldListObj<Handler>::ChangeValueFromAt(const FieldRef& field, void* data, bool flag) {
    bool changed = false;
    if (!fUseParamList)
        ChangeItem(field, [&](TRecordItem& item, int32_t) { return changed = item.ChangeValueFrom(data, flag); });
    return changed;
}

// ---- parameter list ----------------------------------------------------------------------------

template <class Handler>
void KVFieldListObj<Handler>::BuildParamList() {
    // Host mode is set first, so that GetFieldIndex and GetFieldValueString in the loop ask the
    // host rather than the half-built list.
    fUseParamList = false;
    fParams.clear();
    fParamIndex.clear();
    // Stops at the first missing prmN_name: with prm0 and prm1 present but no prm2, a prm3 is
    // never reached.
    for (int32_t n = 0;; ++n) {
        TXString fieldName;
        fieldName.Format("prm%d_name", n);
        const int64_t nameField = GetFieldIndex(fieldName);
        if (nameField < 0) break;
        SParamEntry entry;
        entry.fNameField = nameField;
        // The type and value fields are taken as the two fields after the name field, so a name at
        // 10 gives type 11 and value 12.
        entry.fTypeField = nameField + 1;
        entry.fValueField = nameField + 2;
        entry.fName = GetFieldValueString(AsIndex(nameField));
        // A name given twice keeps both entries; the index points at the later one.
        fParamIndex[entry.fName] = fParams.size();
        fParams.push_back(entry);
    }
    // Parameter mode is switched on even when no parameters were found, leaving an empty list.
    fUseParamList = true;
}

// The template bodies live in this file, so both handler types are instantiated here for other
// files to link against.
template class KVFieldListObj<TFormatHandler>;
template class KVFieldListObj<TRecordHandler>;

}  // namespace KVFC::KVObjects
