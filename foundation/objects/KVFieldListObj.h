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
    // As GetFieldIndex, remembered per name (also -1) for the wrapper's life.
    int64_t FindFieldIndex(const TXString& name) const;
    int32_t GetFieldType(size_t index) const;
    int32_t GetFieldType(const TXString& name) const { return GetFieldType(AsIndex(FindFieldIndex(name))); }

    bool GetFieldFirstFlag(size_t index) const { return GetFlag(index, true); }
    bool GetFieldSecondFlag(size_t index) const { return GetFlag(index, false); }
    void SetFieldFirstFlag(size_t index, bool value) { SetFlag(index, true, value); }
    void SetFieldSecondFlag(size_t index, bool value) { SetFlag(index, false, value); }
    bool GetFieldFirstFlag(const TXString& name) const { return GetFieldFirstFlag(AsIndex(FindFieldIndex(name))); }
    bool GetFieldSecondFlag(const TXString& name) const { return GetFieldSecondFlag(AsIndex(FindFieldIndex(name))); }
    void SetFieldFirstFlag(const TXString& name, bool v) { SetFieldFirstFlag(AsIndex(FindFieldIndex(name)), v); }
    void SetFieldSecondFlag(const TXString& name, bool v) { SetFieldSecondFlag(AsIndex(FindFieldIndex(name)), v); }

    // Values: the raw text of a text field, the host's display text of any other.
    TXString GetFieldValue(size_t index) const;
    void SetFieldValue(size_t index, const TXString& text);
    int32_t GetFieldValueLong(size_t index) const;
    void SetFieldValueLong(size_t index, int32_t value);
    bool GetFieldValueBool(size_t index) const;
    void SetFieldValueBool(size_t index, bool value);
    double GetFieldValueReal(size_t index) const;
    void SetFieldValueReal(size_t index, double value);
    TXString GetFieldValueString(size_t index) const;
    void SetFieldValueString(size_t index, const TXString& text);
    // GetFieldValue and GetFieldValueString that tell whether the value was read: false when the
    // index names no field or the host could not deliver the value (a text it could not copy).
    bool ReadFieldValue(size_t index, TXString& value) const;
    bool ReadFieldValueString(size_t index, TXString& value) const;

    TXString GetFieldValue(const TXString& name) const { return GetFieldValue(AsIndex(FindFieldIndex(name))); }
    void SetFieldValue(const TXString& name, const TXString& text) { SetFieldValue(AsIndex(FindFieldIndex(name)), text); }
    int32_t GetFieldValueLong(const TXString& name) const { return GetFieldValueLong(AsIndex(FindFieldIndex(name))); }
    void SetFieldValueLong(const TXString& name, int32_t v) { SetFieldValueLong(AsIndex(FindFieldIndex(name)), v); }
    bool GetFieldValueBool(const TXString& name) const { return GetFieldValueBool(AsIndex(FindFieldIndex(name))); }
    void SetFieldValueBool(const TXString& name, bool v) { SetFieldValueBool(AsIndex(FindFieldIndex(name)), v); }
    double GetFieldValueReal(const TXString& name) const { return GetFieldValueReal(AsIndex(FindFieldIndex(name))); }
    void SetFieldValueReal(const TXString& name, double v) { SetFieldValueReal(AsIndex(FindFieldIndex(name)), v); }
    TXString GetFieldValueString(const TXString& name) const { return GetFieldValueString(AsIndex(FindFieldIndex(name))); }
    void SetFieldValueString(const TXString& name, const TXString& text) {
        SetFieldValueString(AsIndex(FindFieldIndex(name)), text);
    }

    // The host's display text of any type, and parsing from it (raw fields only).
    TXString GetFieldFormatted(size_t index) const;
    void SetFieldFormatted(size_t index, const TXString& text);

    // Pass-through accessors over item slots 21 to 24 of a field's value; 0 or false, and no
    // host call, while the parameter list is in use.
    int64_t GetFieldPointerValue(size_t index) const;
    void GetFieldThreeValues(size_t index, int64_t* first, int64_t* second, int64_t* third) const;
    bool ChangeFieldValue(size_t index);
    bool ChangeFieldValueFrom(size_t index, void* data, bool flag);
    int64_t GetFieldPointerValue(const TXString& name) const { return GetFieldPointerValue(AsIndex(FindFieldIndex(name))); }
    void GetFieldThreeValues(const TXString& name, int64_t* first, int64_t* second, int64_t* third) const {
        GetFieldThreeValues(AsIndex(FindFieldIndex(name)), first, second, third);
    }
    bool ChangeFieldValue(const TXString& name) { return ChangeFieldValue(AsIndex(FindFieldIndex(name))); }
    bool ChangeFieldValueFrom(const TXString& name, void* data, bool flag) {
        return ChangeFieldValueFrom(AsIndex(FindFieldIndex(name)), data, flag);
    }

protected:
    KVFieldListObj() = default;
    explicit KVFieldListObj(QNObjectHandle handle) : KVObject(handle) {}
    // The cache starts empty in a copy and is emptied by assignment.
    KVFieldListObj(const KVFieldListObj& other);
    KVFieldListObj& operator=(const KVFieldListObj& other);
    ~KVFieldListObj() override = default;

    static size_t AsIndex(int64_t index) { return static_cast<size_t>(index); }
    // The host's 1-based field number of a 0-based index; 0 when the index names no field.
    static int16_t HostField(size_t index);
    // The format's name (common slot 3) in both modes.
    TXString GetOwnName() const;
    // Reads the parameters from the raw fields and turns the list on.
    void BuildParamList();
    void ForgetCachedIndexes() { fFieldIndexCache.Clear(); }
    const SParamEntry* ParamAt(size_t index) const { return index < fParams.size() ? &fParams[index] : nullptr; }

    // The value of a field into an item of its type; `use` sees the item, and for a write answers
    // whether to write it back.
    template <class Use>
    bool ReadItem(size_t index, Use&& use) const;
    template <class Change>
    void ChangeItem(size_t index, Change&& change);

    mutable FieldIndexCache fFieldIndexCache;
    bool fUseParamList = false;
    std::vector<SParamEntry> fParams;
    std::map<TXString, size_t, NoCaseLess> fParamIndex;

private:
    bool GetFlag(size_t index, bool first) const;
    void SetFlag(size_t index, bool first, bool value);
};

}  // namespace KVFC::KVObjects
