// KVSelectionSupport: lets one dialog edit the parameters of several selected plug-in objects at
// once. Per parameter name (ignoring case) it records the first object's value text, whether every
// further object holds the same value, and whether the user changed it, so that only edited
// parameters are written back. Integer parameters used as bit fields are tracked per group of
// bits: a group reads as the same until one further object differs in it, as the whole value does.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "korvane/HostRecords.h"
#include "sdk/TXString.h"

namespace KVFC::Tools {

class KVSelectionSupport {
public:
    struct SParamEntry {
        TXString name;
        bool same = true;
        bool changed = false;
        TXString value;
        bool bitField = false;
        int32_t referenceBits = 0;
        uint32_t sameMask = 0;
        uint32_t changedMask = 0;
        std::vector<uint32_t> masks;
    };

    KVSelectionSupport();
    virtual ~KVSelectionSupport() = default;

    // ---- entries from objects ----
    bool SetFirstObject(QNObjectHandle object);
    bool SetBitField(QNObjectHandle object, const TXString& name, const std::vector<uint32_t>& masks);
    bool AddObject(QNObjectHandle object);
    bool ReadValues(QNObjectHandle object);
    bool WriteChangedValues(QNObjectHandle object);
    QNObjectHandle GetFirstObject() const { return fFirstObject; }

    // ---- entries without objects ----
    void AddParamValue(const TXString& name, const TXString& text);
    void AddParamValue(const TXString& name, int32_t value);
    void AddParamValue(const TXString& name, uint32_t value);
    void AddParamValue(const TXString& name, double value);
    void AddParam(const TXString& name, bool same);
    bool AddParam(const TXString& name, const TXString& value, bool same, bool changed);
    bool GetParamValue(const TXString& name, TXString& out) const;
    bool SetParamValue(const TXString& name, const TXString& text);
    size_t GetParamCount() const { return fEntries.size(); }

    // ---- queries and marks of the dialog bindings ----
    bool HasParam(const TXString& name) const;
    bool IsParamSame(const TXString& name, bool& same, uint32_t bits) const;
    bool IsParamChanged(const TXString& name, bool& changed, uint32_t bits) const;
    bool GetParamChanged(const TXString& name) const;
    bool SetParamSame(const TXString& name, bool same, uint32_t bits);
    bool SetParamChanged(const TXString& name, bool changed, uint32_t bits);

private:
    using Less = bool (*)(const TXString&, const TXString&);
    SParamEntry* Find(const TXString& name);
    const SParamEntry* Find(const TXString& name) const;
    // The flag, or for a bit-field entry with bits, whether the bits meet the mask.
    static bool QueryFlag(const SParamEntry& entry, bool flag, uint32_t mask, uint32_t bits);
    static void MarkFlag(SParamEntry& entry, bool& flag, uint32_t& mask, bool on, uint32_t bits);

    std::map<TXString, SParamEntry, Less> fEntries;
    QNObjectHandle fFirstObject = nullptr;
};

}  // namespace KVFC::Tools
