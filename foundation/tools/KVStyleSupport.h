// KVStyleSupport: the per-parameter style modes of a plug-in object style, a symbol definition
// holding exactly one plug-in object (and otherwise only objects of host type 90). Each parameter
// name (ignoring case) has a 16-bit mode; the list is kept with the style in an auxiliary record
// of tag 'PSMP' through the simple serializer: group n (n = 1, 2, ... in name order) holds value 0,
// the name, and value 1, the mode. A failed record write leaves the old record as it was; a
// parameter added is kept only once its record was written.
#pragma once

#include <cstdint>
#include <map>

#include "korvane/HostRecords.h"
#include "sdk/TXString.h"

namespace KVFC::Tools {

class KVDataSerializerSimple;

class KVStyleSupport {
public:
    static constexpr uint32_t kTag = 0x50534D50;  // 'PSMP'

    struct SStyleParam {
        TXString name;
        int64_t index = 0;
        int16_t mode = 0;
    };

    KVStyleSupport();
    virtual ~KVStyleSupport() = default;

    bool SetStyle(QNObjectHandle symbolDefinition);
    bool SetParameters(QNObjectHandle object);
    bool Save();
    bool AddStyleParam(const TXString& name, int16_t mode);
    bool RemoveStyleParam(const TXString& name);
    bool HasStyleParam(const TXString& name) const;
    bool GetParamStyleMode(const TXString& name, int16_t& mode) const;
    bool GetParamStyleModeByIndex(int16_t index, int16_t& mode) const;
    bool SetParamStyleMode(const TXString& name, int16_t mode);
    bool SetAllStyleModes(int16_t mode);
    void Reset();
    QNObjectHandle GetStyleObject() const { return fStyleObject; }
    QNObjectHandle GetStyle() const { return fStyle; }
    TXString GetStyleName() const;
    int32_t LookupStyleName() const;
    int64_t StyleCall(int64_t argument) const;
    size_t GetParamCount() const { return fEntries.size(); }

private:
    using Less = bool (*)(const TXString&, const TXString&);
    // Finds the one plug-in object of a valid style; false (and no style object) otherwise.
    bool FindStyleObject();
    void AddEntry(const TXString& name, int64_t index, int16_t mode);
    // The forwarders of a 16-bit mode through the serializer.
    static int16_t ReadMode(KVDataSerializerSimple& record, int16_t group, const int16_t* defaultMode);
    static void WriteMode(KVDataSerializerSimple& record, int16_t group, const int16_t* mode);

    std::map<TXString, SStyleParam, Less> fEntries;
    QNObjectHandle fStyle = nullptr;
    QNObjectHandle fStyleObject = nullptr;
};

}  // namespace KVFC::Tools
