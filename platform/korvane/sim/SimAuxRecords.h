// The simulated host's auxiliary data records. Each record is a handle of the host's one handle
// store whose block comes from the host partition (so slot 673 and selector 383 give its size,
// selector 379 resizes it, and the partition's failure switch makes slot 259 answer null); it
// sits in its owner's auxiliary list, a new one at the end. The host fills the record's first 76
// bytes with its own pattern and checks, whenever it touches a record, that the module left
// them alone; any change, or a call naming a record that is not there, is a misuse the test
// fixture reports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "korvane/HostRecords.h"

namespace KorvaneSim {

constexpr uint64_t kAuxHostBytes = 76;

class SimAuxRecords {
public:
    QNObjectHandle First(QNObjectHandle owner, uint32_t tag);
    QNObjectHandle New(QNObjectHandle owner, uint32_t tag, uint64_t size);
    // Takes the record out of its owner's list and disposes of its block.
    bool Remove(QNObjectHandle record, QNObjectHandle owner);
    bool Delete(QNObjectHandle record);
    bool IsRecord(QNObjectHandle record) const;

    // The owner's records of every tag, in list order.
    std::vector<QNObjectHandle> ListOf(QNObjectHandle owner) const;
    // The records' blocks after the host's bytes.
    std::string ModuleBytes(QNObjectHandle record) const;
    void Note(int32_t slot, QNObjectHandle record) { fNotes.push_back({slot, record}); }
    const std::vector<std::pair<int32_t, QNObjectHandle>>& Notes() const { return fNotes; }
    const std::vector<std::string>& Misuses() const { return fMisuses; }
    // Checks the host bytes and disposes of every record, as closing the document would.
    void DisposeAll();
    // Forgets every record whose blocks went with the handle store (a host reset).
    void Forget();

private:
    struct Record {
        QNObjectHandle owner;
        uint32_t tag;
        QNObjectHandle handle;
    };
    void CheckHostBytes();
    std::vector<Record> fRecords;  // every owner's list, in order
    std::vector<std::pair<int32_t, QNObjectHandle>> fNotes;
    std::vector<std::string> fMisuses;
};

SimAuxRecords& GetAuxRecords();

}  // namespace KorvaneSim
