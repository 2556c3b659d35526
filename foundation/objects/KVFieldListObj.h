// KVFieldListObj: what record formats and records share, written once over the handler that
// reaches them (TFormatHandler for a format's defaults, TRecordHandler for a record's values):
// field names, types, flags and values by 0-based index or by name, the cache of name lookups,
// the text conversions, and the parameter list that stands in for the raw fields of IFC data
// (names beginning "ZRT_Ifc" or "ZRT_4Ifc", parameter N described by the field "prm<N>_name" and
// the two fields after it). One handler and at most one record item live per operation.
//
// An index that names no field (-1, or past the host's 16-bit range) makes no host call: getters
// answer their defaults and setters write nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "foundation/objects/FieldIndexCache.h"
#include "foundation/objects/KVObject.h"
#include "sdk/TXString.h"

class TRecordItem;
class TFormatHandler;
class TRecordHandler;

namespace KVFC::KVObjects {

// Orders names ignoring case, as the host compares them.
struct NoCaseLess {
    bool operator()(const TXString& a, const TXString& b) const { return a.CompareNoCase(b.GetCharPtr()) < 0; }
};

template <class Handler>
class KVFieldListObj : public KVObject {
public:
    struct SParamEntry {
        int64_t fNameField = -1;
        int64_t fTypeField = -1;
        int64_t fValueField = -1;
        TXString fName;
    };

    // Turns the parameter list off for the scope, so that the raw fields answer.
    class CParamListSuspend {
    public:
        explicit CParamListSuspend(KVFieldListObj& object) : fObject(object), fSaved(object.fUseParamList) {
            object.fUseParamList = false;
        }
        ~CParamListSuspend() { fObject.fUseParamList = fSaved; }
        CParamListSuspend(const CParamListSuspend&) = delete;
        CParamListSuspend& operator=(const CParamListSuspend&) = delete;

    private:
        KVFieldListObj& fObject;
        bool fSaved;
    };

    bool IsParameterListInUse() const { return fUseParamList; }
    // The parameters found at construction, in order (empty without the list).
    const std::vector<SParamEntry>& GetParamEntries() const { return fParams; }
    // The display name: without "ZRT_" for IFC data, the definition's localized name for a
    // plug-in object's parameters, else the name itself.
    TXString GetLocalizedName() const;
    bool IsParametric() const;
    void SetFormatOption(bool option);

    int64_t GetFieldCount() const;
    TXString GetFieldName(size_t index) const;
    // The host's answer (uncached); -1 when there is no such field.
    int64_t GetFieldIndex(const TXString& name) const;
    // As GetFieldIndex, remembered per name (also -1) for the wrapper's life, or until a field
    // list changes (see FieldIndexCache).
    int64_t FindFieldIndex(const TXString& name) const;
    int32_t GetFieldType(size_t index) const { return TypeAt(index); }
    int32_t GetFieldType(const TXString& name) const { return TypeAt(Named(name)); }

    bool GetFieldFirstFlag(size_t index) const { return GetFlag(index, true); }
    bool GetFieldSecondFlag(size_t index) const { return GetFlag(index, false); }
    void SetFieldFirstFlag(size_t index, bool value) { SetFlag(index, true, value); }
    void SetFieldSecondFlag(size_t index, bool value) { SetFlag(index, false, value); }
    bool GetFieldFirstFlag(const TXString& name) const { return GetFlag(Named(name), true); }
    bool GetFieldSecondFlag(const TXString& name) const { return GetFlag(Named(name), false); }
    void SetFieldFirstFlag(const TXString& name, bool v) { SetFlag(Named(name), true, v); }
    void SetFieldSecondFlag(const TXString& name, bool v) { SetFlag(Named(name), false, v); }

    // Values: the raw text of a text field, the host's display text of any other. The text setters
    // answer whether the host took the text (false for one it refused, or no such field).
    TXString GetFieldValue(size_t index) const { return ValueAt(index); }
    bool SetFieldValue(size_t index, const TXString& text) { return SetValueAt(index, text); }
    int32_t GetFieldValueLong(size_t index) const { return LongAt(index); }
    void SetFieldValueLong(size_t index, int32_t value) { SetLongAt(index, value); }
    bool GetFieldValueBool(size_t index) const { return BoolAt(index); }
    void SetFieldValueBool(size_t index, bool value) { SetBoolAt(index, value); }
    double GetFieldValueReal(size_t index) const { return RealAt(index); }
    void SetFieldValueReal(size_t index, double value) { SetRealAt(index, value); }
    TXString GetFieldValueString(size_t index) const { return StringAt(index); }
    bool SetFieldValueString(size_t index, const TXString& text) { return SetStringAt(index, text); }
    // GetFieldValue and GetFieldValueString that tell whether the value was read: false when the
    // index names no field or the host could not deliver the value (a text it could not copy).
    bool ReadFieldValue(size_t index, TXString& value) const { return ReadValueAt(index, value); }
    bool ReadFieldValueString(size_t index, TXString& value) const { return ReadStringAt(index, value); }

    TXString GetFieldValue(const TXString& name) const { return ValueAt(Named(name)); }
    bool SetFieldValue(const TXString& name, const TXString& text) { return SetValueAt(Named(name), text); }
    int32_t GetFieldValueLong(const TXString& name) const { return LongAt(Named(name)); }
    void SetFieldValueLong(const TXString& name, int32_t v) { SetLongAt(Named(name), v); }
    bool GetFieldValueBool(const TXString& name) const { return BoolAt(Named(name)); }
    void SetFieldValueBool(const TXString& name, bool v) { SetBoolAt(Named(name), v); }
    double GetFieldValueReal(const TXString& name) const { return RealAt(Named(name)); }
    void SetFieldValueReal(const TXString& name, double v) { SetRealAt(Named(name), v); }
    TXString GetFieldValueString(const TXString& name) const { return StringAt(Named(name)); }
    bool SetFieldValueString(const TXString& name, const TXString& text) { return SetStringAt(Named(name), text); }

    // The host's display text of any type, and parsing from it (raw fields only).
    TXString GetFieldFormatted(size_t index) const { return FormattedAt(index); }
    void SetFieldFormatted(size_t index, const TXString& text) { SetFormattedAt(index, text); }
    TXString GetFieldFormatted(const TXString& name) const { return FormattedAt(Named(name)); }
    void SetFieldFormatted(const TXString& name, const TXString& text) { SetFormattedAt(Named(name), text); }

    // Pass-through accessors over item slots 21 to 24 of a field's value; 0 or false, and no
    // host call, while the parameter list is in use.
    int64_t GetFieldPointerValue(size_t index) const { return PointerValueAt(index); }
    void GetFieldThreeValues(size_t index, int64_t* first, int64_t* second, int64_t* third) const {
        ThreeValuesAt(index, first, second, third);
    }
    bool ChangeFieldValue(size_t index) { return ChangeValueAt(index); }
    bool ChangeFieldValueFrom(size_t index, void* data, bool flag) { return ChangeValueFromAt(index, data, flag); }
    int64_t GetFieldPointerValue(const TXString& name) const { return PointerValueAt(Named(name)); }
    void GetFieldThreeValues(const TXString& name, int64_t* first, int64_t* second, int64_t* third) const {
        ThreeValuesAt(Named(name), first, second, third);
    }
    bool ChangeFieldValue(const TXString& name) { return ChangeValueAt(Named(name)); }
    bool ChangeFieldValueFrom(const TXString& name, void* data, bool flag) {
        return ChangeValueFromAt(Named(name), data, flag);
    }

protected:
    KVFieldListObj() = default;
    explicit KVFieldListObj(QNObjectHandle handle) : KVObject(handle) {}
    // The cache starts empty in a copy and is emptied by assignment.
    KVFieldListObj(const KVFieldListObj& other);
    KVFieldListObj& operator=(const KVFieldListObj& other);
    ~KVFieldListObj() override = default;

    static size_t AsIndex(int64_t index) { return static_cast<size_t>(index); }

    // A field given by 0-based index or by name. A name is looked up on the handler of the
    // operation that uses it (answered by the cache after the first time), so a by-name access
    // costs one hash lookup more than the same access by index.
    class FieldRef {
    public:
        FieldRef(size_t index) : fIndex(index) {}  // NOLINT: an index is a field reference
        static FieldRef Name(const TXString& name) {
            FieldRef field(static_cast<size_t>(-1));
            field.fName = &name;
            return field;
        }
        size_t Index() const { return fIndex; }
        const TXString* NameOrNull() const { return fName; }

    private:
        size_t fIndex;
        const TXString* fName = nullptr;
    };
    // A name as a field reference: through the parameter list while it is in use.
    FieldRef Named(const TXString& name) const {
        return fUseParamList ? FieldRef(AsIndex(GetFieldIndex(name))) : FieldRef::Name(name);
    }
    // The host's 1-based field number of a 0-based index; 0 when the index names no field.
    static int16_t HostField(size_t index);
    // The format's name (common slot 3) in both modes.
    TXString GetOwnName() const;
    // Reads the parameters from the raw fields and turns the list on.
    void BuildParamList();
    void ForgetCachedIndexes() { fFieldIndexCache.Clear(); }
    const SParamEntry* ParamAt(size_t index) const { return index < fParams.size() ? &fParams[index] : nullptr; }

    // The host's 1-based field number of a raw field, 0 when it names none. A name is answered by
    // the cache or, the first time, asked of the handler. A remembered index is confirmed on the
    // handler (the field must still bear the name: the host may have changed the list since, and
    // then everything remembered is dropped); a remembered absence holds until a field list
    // changes through the module. The handler is made here when one is needed and not yet made.
    int16_t Resolve(const FieldRef& field, std::optional<Handler>& handler) const;
    // The value of a field into an item of its type; `use` sees the item, and for a write answers
    // whether to write it back.
    template <class Use>
    bool ReadItem(const FieldRef& field, Use&& use) const;
    template <class Change>
    bool ChangeItem(const FieldRef& field, Change&& change);

    mutable FieldIndexCache fFieldIndexCache;
    // The name the host gives a remembered index, kept so that confirming one allocates nothing.
    mutable TXString fFieldNameThere;
    bool fUseParamList = false;
    std::vector<SParamEntry> fParams;
    std::map<TXString, size_t, NoCaseLess> fParamIndex;

private:
    int32_t TypeAt(const FieldRef& field) const;
    bool GetFlag(const FieldRef& field, bool first) const;
    void SetFlag(const FieldRef& field, bool first, bool value);
    bool ReadValueAt(const FieldRef& field, TXString& value) const;
    bool ReadStringAt(const FieldRef& field, TXString& value) const;
    TXString ValueAt(const FieldRef& field) const;
    bool SetValueAt(const FieldRef& field, const TXString& text);
    int32_t LongAt(const FieldRef& field) const;
    void SetLongAt(const FieldRef& field, int32_t value);
    bool BoolAt(const FieldRef& field) const;
    void SetBoolAt(const FieldRef& field, bool value);
    double RealAt(const FieldRef& field) const;
    void SetRealAt(const FieldRef& field, double value);
    TXString StringAt(const FieldRef& field) const;
    bool SetStringAt(const FieldRef& field, const TXString& text);
    TXString FormattedAt(const FieldRef& field) const;
    void SetFormattedAt(const FieldRef& field, const TXString& text);
    int64_t PointerValueAt(const FieldRef& field) const;
    void ThreeValuesAt(const FieldRef& field, int64_t* first, int64_t* second, int64_t* third) const;
    bool ChangeValueAt(const FieldRef& field);
    bool ChangeValueFromAt(const FieldRef& field, void* data, bool flag);
};

}  // namespace KVFC::KVObjects
