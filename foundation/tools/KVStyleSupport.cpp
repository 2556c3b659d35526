/*
 * Keeps the style parameters of a symbol definition as name-to-mode entries ordered by LessNoCase.
 * It stores them in the definition's record under kTag through KVDataSerializerSimple, where group
 * n (counted from 1) holds the name at index 0 and the mode at index 1. SetStyle accepts a
 * definition whose members are one plug-in object plus companion objects. It then reads the
 * entries from the record or, when the record has no groups, seeds them from the plug-in's
 * parameters and writes them. AddStyleParam appends one group to the loaded record, while the
 * other edits rewrite the record through Save.
 */
#include "foundation/tools/KVStyleSupport.h"

#include "foundation/objects/KVObjectIterator.h"
#include "foundation/objects/KVParametricObj.h"
#include "foundation/objects/KVSymbolDefObj.h"
#include "foundation/tools/KVDataSerializerSimple.h"
#include "foundation/tools/NoCaseOrder.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"

namespace KVFC::Tools {
namespace {

using KVObjects::KVParametricObj;
using KVObjects::KVSymbolDefObj;

constexpr int16_t kPluginObjectType = 86;
constexpr int16_t kStyleCompanionType = 90;

// The address of group n's own values.
struct GroupAddress {
    // Sub-group -1 addresses the group's own values rather than a sub-group.
    explicit GroupAddress(int16_t group) : ids{group, -1} {}
    int16_t ids[2];
};

}  // namespace

KVStyleSupport::KVStyleSupport() : fEntries(&LessNoCase) {}

int16_t KVStyleSupport::ReadMode(KVDataSerializerSimple& record, int16_t group, const int16_t* defaultMode) {
    // A missing value reads as the given default, or as 0 when none is given.
    return record.GetSint16(GroupAddress(group).ids, 1, defaultMode ? *defaultMode : int16_t{0});
}

void KVStyleSupport::WriteMode(KVDataSerializerSimple& record, int16_t group, const int16_t* mode) {
    record.SetSint16(GroupAddress(group).ids, 1, mode ? *mode : int16_t{0});
}

void KVStyleSupport::AddEntry(const TXString& name, int64_t index, int16_t mode) {
    // Names that differ only in case make one entry, and the first keeps its index and mode.
    if (fEntries.count(name)) return;
    fEntries.emplace(name, SStyleParam{name, index, mode});
}

bool KVStyleSupport::FindStyleObject() {
    fStyleObject = nullptr;
    if (!KVSymbolDefObj::IsSymbolDefObject(fStyle)) return false;
    bool invalid = false;
    int found = 0;
    // Example: members plug-in and companion give a style object; two plug-ins, or a plug-in and
    // any other type, give none.
    for (KVObjects::KVObjectIterator it = KVSymbolDefObj(fStyle).GetMemberIterator(); *it; ++it) {
        const int16_t type = it.GetObjectType();
        if (type == kPluginObjectType) {
            if (++found == 1) {
                fStyleObject = *it;
            } else {
                fStyleObject = nullptr;
                invalid = true;
            }
        } else if (type != kStyleCompanionType) {
            invalid = true;
        }
    }
    // A refused style has no style object either.
    if (invalid) fStyleObject = nullptr;
    return fStyleObject != nullptr;
}

bool KVStyleSupport::SetStyle(QNObjectHandle symbolDefinition) {
    fEntries.clear();
    if (!KVSymbolDefObj::IsSymbolDefObject(symbolDefinition)) return false;
    fStyle = symbolDefinition;
    // A definition without exactly one plug-in object, whose other members are all companions,
    // ends here with no entries.
    if (!FindStyleObject()) return false;
    const KVParametricObj object(fStyleObject);
    KVDataSerializerSimple record(fStyle, kTag);
    const size_t groups = record.Load() ? record.GetGroupCount() : 0;
    if (groups > 0) {
        for (size_t i = 1; i <= groups; ++i) {
            const int16_t group = static_cast<int16_t>(i);
            TXString name;
            // A group without a name string at index 0 is skipped; the stored index is the name's
            // place in the plug-in object.
            if (!record.GetString(GroupAddress(group).ids, 0, &name)) continue;
            AddEntry(name, object.GetParamIndex(name), ReadMode(record, group, nullptr));
        }
        return true;
    }
    const int16_t count = object.GetParamCount();
    for (int16_t index = 0; index < count; ++index) AddEntry(object.GetParamName(index), index, 0);
    // An empty or missing record is seeded with every parameter at mode 0, and true is answered
    // whatever Save returns.
    Save();
    return true;
}

bool KVStyleSupport::SetParameters(QNObjectHandle object) {
    fEntries.clear();
    fStyle = nullptr;
    fStyleObject = nullptr;
    if (!object) return false;
    const KVParametricObj parametric(object);
    const int16_t count = parametric.GetParamCount();
    for (int16_t index = 0; index < count; ++index) AddEntry(parametric.GetParamName(index), index, 0);
    return true;
}

bool KVStyleSupport::Save() {
    if (!fStyle) return false;
    KVDataSerializerSimple record(fStyle, kTag);
    record.Load();
    // Loaded and then cleared, so every old group is dropped and all entries are written afresh.
    record.Clear();
    int16_t group = 0;
    for (const auto& [name, entry] : fEntries) {
        // Groups are numbered in the map's name order, so after a rewrite the group numbers follow
        // the names, not the order they were added in.
        ++group;
        record.SetString(GroupAddress(group).ids, 0, entry.name);
        WriteMode(record, group, &entry.mode);
    }
    return record.Save();
}

bool KVStyleSupport::AddStyleParam(const TXString& name, int16_t mode) {
    if (!fStyle || fEntries.count(name)) return false;
    // The entry is made first, so that a rebuild writes it with the others, and goes again
    // unless the record was written.
    AddEntry(name, 0, mode);
    bool written = false;
    try {
        KVDataSerializerSimple record(fStyle, kTag);
        if (record.Load()) {
            // Appends after the last group: with 3 groups stored, the new one is group 4.
            const int16_t group = static_cast<int16_t>(record.GetGroupCount() + 1);
            record.SetString(GroupAddress(group).ids, 0, name);
            WriteMode(record, group, &mode);
            written = record.Save();
        } else {
            // A record that is gone or cannot be read holds none of the other entries either.
            written = Save();
        }
    } catch (...) {
        fEntries.erase(name);
        throw;
    }
    if (!written) fEntries.erase(name);
    return written;
}

bool KVStyleSupport::RemoveStyleParam(const TXString& name) {
    if (!fStyle || !fEntries.erase(name)) return false;
    return Save();
}

bool KVStyleSupport::HasStyleParam(const TXString& name) const { return fEntries.count(name) != 0; }

bool KVStyleSupport::GetParamStyleMode(const TXString& name, int16_t& mode) const {
    mode = 0;
    if (name.GetLength() == 0) return false;
    auto found = fEntries.find(name);
    if (found == fEntries.end()) return false;
    mode = found->second.mode;
    return true;
}

bool KVStyleSupport::GetParamStyleModeByIndex(int16_t index, int16_t& mode) const {
    mode = 0;
    if (index == 0) return false;
    // The index is 1-based: index 1 names parameter 0 of the style object.
    return GetParamStyleMode(KVParametricObj(fStyleObject).GetParamName(static_cast<int16_t>(index - 1)), mode);
}

bool KVStyleSupport::SetParamStyleMode(const TXString& name, int16_t mode) {
    auto found = fEntries.find(name);
    // This changes memory only, until Save writes it, and answers true even for an unknown name.
    if (found != fEntries.end()) found->second.mode = mode;
    return true;
}

bool KVStyleSupport::SetAllStyleModes(int16_t mode) {
    if (!fStyle) return false;
    for (auto& [name, entry] : fEntries) entry.mode = mode;
    return true;
}

void KVStyleSupport::Reset() {
    fStyle = nullptr;
    fStyleObject = nullptr;
    // Names stay; only the style, its object and the modes are cleared.
    for (auto& [name, entry] : fEntries) entry.mode = 0;
}

TXString KVStyleSupport::GetStyleName() const {
    TXString name;
    if (fStyle && gSDK) gSDK->GetObjectName(fStyle, name);
    return name;
}

int32_t KVStyleSupport::LookupStyleName() const {
    int32_t number = 0;
    // The number stays 0 when there is no style or no SDK.
    if (fStyle && gSDK) gSDK->LookupNameNumber(GetStyleName(), &number);
    return number;
}

int64_t KVStyleSupport::StyleCall(int64_t argument) const { return gSDK ? gSDK->PluginStyleRequest(fStyle, argument) : 0; }

}  // namespace KVFC::Tools
