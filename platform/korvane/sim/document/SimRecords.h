// The simulated host's records and record formats. A format (type 47) is named and defines
// fields: a name unique ignoring case, a field type (1 to 22), a typed default and two flags; it
// also keeps an option, a parametric flag and a visibility. A record (type 48) is one format's
// instance on an owner: its values follow the format's fields, so a field added to the format
// brings its default to every record and a removed field takes its value away.
//
// The host's record interfaces (IRecordItem, IRecord, IRecordFormat) are served from here: every
// query makes a fresh counted object, which ends at its last release; tests can make the queries
// fail (SimHost::WithdrawInterface) and see how many objects are still alive, how often a record
// was asked for a field index, and what the pass-through slots received.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "korvane/HostRecords.h"
#include "korvane/IRecord.h"
#include "sdk/HXValueBlock.h"

namespace KorvaneSim {

class SimHost;

// One field value, kept in the kind its field type calls for (SimRecordTextForms.h).
struct SimFieldValue {
    int32_t fieldType = 0;
    int32_t longValue = 0;
    bool boolValue = false;
    double realValue = 0.0;
    std::string text;

    static SimFieldValue Empty(int32_t fieldType);
    // The display text of the value (text kinds as they stand).
    std::string DisplayText() const;
    // The value of a field type parsed from display text; nullopt when the text does not fit.
    static std::optional<SimFieldValue> FromText(int32_t fieldType, const std::string& text);
    // The same value as another field type, through its display text.
    std::optional<SimFieldValue> ConvertTo(int32_t fieldType) const;
};

struct SimField {
    std::string name;
    int32_t fieldType = 0;
    SimFieldValue defaultValue;
    bool firstFlag = false;
    bool secondFlag = false;
    bool addFlag = false;  // the adder's flag, kept as given
};

struct SimFormat {
    std::string name;
    std::vector<SimField> fields;
    // The host's index of field names, rebuilt after a change: the names in lower case (ASCII),
    // each in whole eight-byte words (zero after its end) in one buffer, and open addressing over
    // their hashes.
    struct NameSlot {
        uint64_t hash = 0;
        uint32_t offset = 0;  // of the lower-case name in lowerNames, in words
        uint32_t length = 0;  // in bytes
        int16_t field = 0;    // 1-based; 0 for an empty slot
    };
    std::vector<uint64_t> lowerNames;
    std::vector<NameSlot> nameSlots;
    bool nameIndexValid = false;
    int16_t FindField(const char* fieldName, size_t length);
    bool option = false;
    bool parametric = false;
    bool visible = true;
    std::string localizedName;  // of a parametric format: the definition's localized name
};

struct SimRecord {
    QNObjectHandle format = nullptr;
    QNObjectHandle owner = nullptr;
    std::vector<SimFieldValue> values;
};

// One call received on a pass-through slot.
struct SimPassThroughCall {
    std::string interfaceName;  // "item", "record" or "format"
    int slot = 0;
    int64_t a = 0, b = 0, c = 0;
};

class SimRecords {
public:
    // ---- formats and records --------------------------------------------------------------
    // A new empty format; null when the name is empty or already names a format or worksheet.
    QNObjectHandle CreateFormat(const std::string& name);
    QNObjectHandle FindFormat(const std::string& name) const;  // ignoring case
    SimFormat* Format(QNObjectHandle handle);
    // Appends a field; its 1-based index, 0 when the name is taken or the type unknown.
    int16_t AddField(QNObjectHandle format, const std::string& name, const SimFieldValue& value, bool flag);
    void DeleteField(QNObjectHandle format, int16_t index);
    // Renames a field as the user does in the host; false when the name is empty or taken by
    // another field, or there is no such field.
    bool RenameField(QNObjectHandle format, int16_t index, const std::string& name);
    // A new record of the format on the owner, with the format's defaults; null for no format.
    QNObjectHandle CreateRecord(QNObjectHandle format, QNObjectHandle owner);
    SimRecord* Record(QNObjectHandle handle);
    // The records made on an owner, in order.
    const std::vector<QNObjectHandle>& RecordsOf(QNObjectHandle owner) const;

    // Object variables of formats and records: 900 the format's visibility (a boolean, tag 0),
    // 1166 the localized name of a parametric format or record (a Pascal string, tag 8). Any
    // other leaves the block as it is.
    void ReadObjectVariable(QNObjectHandle handle, int16_t variable, HXValueBlock& block);
    bool WriteObjectVariable(QNObjectHandle handle, int16_t variable, const HXValueBlock& block);

    // ---- what the interfaces saw ----------------------------------------------------------
    int LiveInterfaces() const { return fLiveInterfaces; }
    // Field-index requests (common slot 6) made through IRecord.
    uint64_t RecordNameLookups() const { return fRecordNameLookups; }
    const std::vector<SimPassThroughCall>& PassThroughCalls() const { return fPassThroughCalls; }

    void Clear();
    // Changes whenever the store is emptied: until then its formats and records stay in place.
    uint64_t Epoch() const { return fEpoch; }

    // Used by the interface objects.
    void InterfaceMade() { ++fLiveInterfaces; }
    void InterfaceEnded() { --fLiveInterfaces; }
    void CountRecordNameLookup() { ++fRecordNameLookups; }
    void RecordPassThrough(const char* interfaceName, int slot, int64_t a, int64_t b, int64_t c) {
        fPassThroughCalls.push_back({interfaceName, slot, a, b, c});
    }

private:
    std::unordered_map<QNObjectHandle, SimFormat> fFormats;
    std::unordered_map<QNObjectHandle, SimRecord> fRecords;
    std::map<QNObjectHandle, std::vector<QNObjectHandle>> fRecordsByOwner;  // in the order made
    uint64_t fEpoch = 0;
    int fLiveInterfaces = 0;
    uint64_t fRecordNameLookups = 0;
    std::vector<SimPassThroughCall> fPassThroughCalls;
};

SimRecords& GetRecords();

// Offers the three record interfaces on `host`.
void InstallRecords(SimHost& host);
void ResetRecords();

}  // namespace KorvaneSim
