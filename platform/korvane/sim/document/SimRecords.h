// The simulated host's records and record formats, kept as objects of its document (SimDocument):
// a format (type 47) sits on the drawing header's auxiliary list, named in the document's one name
// index, and defines fields (SimFormatFields.h): a name unique ignoring case, a field type (1 to
// 22), a typed default and two flags; it also keeps an option, a parametric flag and a
// visibility. A record (type 48) is one format's instance on its owner's auxiliary list: its values
// follow the format's fields, so a field added to the format brings its default to every record
// and a removed field takes its value away. This is the host's service over them; it keeps no
// record or format of its own. Values and defaults keep their text exactly, in UTF-8: the item's
// strings carry it as UTF-16, and only its code-page entry (slot 13) and the object variable 1166
// convert, with the ANSI code page in force.
//
// The host's record interfaces (IRecordItem, IRecord, IRecordFormat) are served from here: every
// query makes a fresh counted object, which ends at its last release; tests can make the queries
// fail (SimHost::WithdrawInterface) and see how many objects are still alive, how often a record
// was asked for a field index, and what the pass-through slots received.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "korvane/HostRecords.h"
#include "korvane/IRecord.h"
#include "SimDocument.h"
#include "SimFormatFields.h"
#include "sdk/HXValueBlock.h"

namespace KorvaneSim {

class SimHost;
struct SimDrawObject;

// One call received on a pass-through slot.
struct SimPassThroughCall {
    std::string interfaceName;  // "item", "record" or "format"
    int slot = 0;
    int64_t a = 0, b = 0, c = 0;
};

class SimRecords {
public:
    // ---- formats and records --------------------------------------------------------------
    // A new empty format on the drawing header's auxiliary list; null when the name is empty,
    // longer than an object name may be, or held by any named object of the document.
    QNObjectHandle CreateFormat(const std::string& name);
    // The format of that name (ignoring case); null when the name is another kind's or nobody's.
    QNObjectHandle FindFormat(const std::string& name);
    // The fields of a live format, the format object and a live record; null for anything else
    // (naming a deleted one counts as a use of a tombstone).
    SimFormat* Format(QNObjectHandle handle);
    SimDrawObject* FormatObject(QNObjectHandle handle);
    SimDrawObject* Record(QNObjectHandle handle);
    // Appends a field; its 1-based index, 0 when the name is taken or the type unknown.
    int16_t AddField(QNObjectHandle format, const std::string& name, const SimFieldValue& value, bool flag);
    void DeleteField(QNObjectHandle format, int16_t index);
    // Renames a field as the user does in the host; false when the name is empty or taken by
    // another field, or there is no such field.
    bool RenameField(QNObjectHandle format, int16_t index, const std::string& name);
    // A new record of the format at the end of the owner's auxiliary list, with the format's
    // defaults; null for no live format or owner.
    QNObjectHandle CreateRecord(QNObjectHandle format, QNObjectHandle owner);
    // The records on an owner's auxiliary list, in list order.
    std::vector<QNObjectHandle> RecordsOf(QNObjectHandle owner);

    // Object variables of formats and records: 900 the format's visibility (a boolean, tag 0),
    // 1166 the localized name of a parametric format or record (a Pascal string, tag 8). True when
    // the variable is one of these and the block was filled or taken; any other is the document's.
    bool ReadObjectVariable(const SimDrawObject* object, int16_t variable, HXValueBlock& block);
    bool WriteObjectVariable(SimDrawObject* object, int16_t variable, const HXValueBlock& block);

    // ---- what the interfaces saw ----------------------------------------------------------
    int LiveInterfaces() const { return fLiveInterfaces; }
    // Field-index requests (common slot 6) made through IRecord.
    uint64_t RecordNameLookups() const { return fRecordNameLookups; }
    // Reads of one field (1-based) of one record through IRecord.
    uint64_t FieldReads(QNObjectHandle record, int16_t field) const {
        auto it = fFieldReads.find(record);
        if (it == fFieldReads.end() || field < 1 || static_cast<size_t>(field) > it->second.size()) return 0;
        return it->second[static_cast<size_t>(field) - 1];
    }
    const std::vector<SimPassThroughCall>& PassThroughCalls() const { return fPassThroughCalls; }

    void Clear();

    // Used by the interface objects.
    void InterfaceMade() { ++fLiveInterfaces; }
    void InterfaceEnded() { --fLiveInterfaces; }
    void CountRecordNameLookup() { ++fRecordNameLookups; }
    // A field index is 1-based and checked by the caller against the record's values.
    void CountFieldRead(QNObjectHandle record, int16_t field) {
        std::vector<uint64_t>& reads = fFieldReads[record];
        if (reads.size() < static_cast<size_t>(field)) reads.resize(static_cast<size_t>(field));
        ++reads[static_cast<size_t>(field) - 1];
    }
    void RecordPassThrough(const char* interfaceName, int slot, int64_t a, int64_t b, int64_t c) {
        fPassThroughCalls.push_back({interfaceName, slot, a, b, c});
    }

private:
    int fLiveInterfaces = 0;
    uint64_t fRecordNameLookups = 0;
    // Counted on every field read: one search for the record, then its fields by index.
    std::unordered_map<QNObjectHandle, std::vector<uint64_t>> fFieldReads;
    std::vector<SimPassThroughCall> fPassThroughCalls;
};

SimRecords& GetRecords();

// Offers the three record interfaces on `host`.
void InstallRecords(SimHost& host);
void ResetRecords();

}  // namespace KorvaneSim
