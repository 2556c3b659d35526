/*
 * Keeps the simulated host's auxiliary records as one ordered list of owner, tag and handle
 * entries in a single process-wide store, and serves the ISDK slots that find, create and remove
 * them. Each record's block is a partition handle whose first kAuxHostBytes bytes carry a host
 * pattern. First, New, Remove and DisposeAll rerun the pattern check before acting, so a module
 * that overwrote those bytes shows up as a misuse at its next such call. Notes of slots 961 and
 * 963 are collected for the test fixture to read.
 */
#include "SimAuxRecords.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "SimHost.h"
#include "SimMeshes.h"
#include "SimSDK.h"

namespace KorvaneSim {
namespace {

// A record handle is the very HXHandle that New obtained, cast back, so its block is reached by
// dereferencing it.
HXHandle AsHandle(QNObjectHandle record) { return reinterpret_cast<HXHandle>(record); }

// The host's own bytes at the head of a record: a pattern of its own.
uint8_t HostByte(uint64_t i) { return static_cast<uint8_t>(0xA5 ^ (i * 7)); }

}  // namespace

// One store per process, built on first use; the SDK slots below all go through it.
SimAuxRecords& GetAuxRecords() {
    static SimAuxRecords records;
    return records;
}

// Reports at most one misuse per record per check, at the first changed byte; a record left
// changed is reported again on every later check.
void SimAuxRecords::CheckHostBytes() {
    for (const Record& record : fRecords) {
        const char* bytes = *AsHandle(record.handle);
        for (uint64_t i = 0; i < kAuxHostBytes; ++i)
            if (static_cast<uint8_t>(bytes[i]) != HostByte(i)) {
                fMisuses.push_back("the module changed byte " + std::to_string(i) + " of an auxiliary record");
                break;
            }
    }
}

// New records go to the end, so this answers the oldest record of that owner with that tag.
QNObjectHandle SimAuxRecords::First(QNObjectHandle owner, uint32_t tag) {
    CheckHostBytes();
    for (const Record& record : fRecords)
        if (record.owner == owner && record.tag == tag) return record.handle;
    return nullptr;
}

QNObjectHandle SimAuxRecords::New(QNObjectHandle owner, uint32_t tag, uint64_t size) {
    CheckHostBytes();
    // For size 100 the block gets 76 pattern bytes and 24 zero bytes for the module.
    if (!owner || size < kAuxHostBytes) return nullptr;
    HXHandle handle = SimHost::Get().NewPartitionHandle(size);
    if (!handle) return nullptr;
    for (uint64_t i = 0; i < kAuxHostBytes; ++i) (*handle)[i] = static_cast<char>(HostByte(i));
    std::memset(*handle + kAuxHostBytes, 0, size - kAuxHostBytes);
    auto record = reinterpret_cast<QNObjectHandle>(handle);
    // If the list cannot grow, the fresh block is disposed so no handle is left outside the list.
    try {
        fRecords.push_back({owner, tag, record});
    } catch (const std::bad_alloc&) {
        SimHost::Get().DisposeHandle(handle);
        return nullptr;
    }
    return record;
}

bool SimAuxRecords::Remove(QNObjectHandle record, QNObjectHandle owner) {
    CheckHostBytes();
    auto it = std::find_if(fRecords.begin(), fRecords.end(),
                           [&](const Record& r) { return r.handle == record && r.owner == owner; });
    // Both handle and owner must match, so removal through the wrong owner is a misuse and leaves
    // the record in place.
    if (it == fRecords.end()) {
        fMisuses.push_back("removal of an auxiliary record that its owner does not hold");
        return false;
    }
    fRecords.erase(it);
    SimHost::Get().DisposeHandle(AsHandle(record));
    return true;
}

// Finds the owner itself and defers to Remove; an unknown record gives false with no misuse and no
// host-byte check, because Remove is never reached.
bool SimAuxRecords::Delete(QNObjectHandle record) {
    auto it = std::find_if(fRecords.begin(), fRecords.end(), [&](const Record& r) { return r.handle == record; });
    return it != fRecords.end() && Remove(record, it->owner);
}

bool SimAuxRecords::IsRecord(QNObjectHandle record) const {
    return std::any_of(fRecords.begin(), fRecords.end(), [&](const Record& r) { return r.handle == record; });
}

std::vector<QNObjectHandle> SimAuxRecords::ListOf(QNObjectHandle owner) const {
    std::vector<QNObjectHandle> list;
    for (const Record& record : fRecords)
        if (record.owner == owner) list.push_back(record.handle);
    return list;
}

std::string SimAuxRecords::ModuleBytes(QNObjectHandle record) const {
    uint64_t size = 0;
    SimHost::Get().SDK()->GetHandleSize(AsHandle(record), &size);
    // A block no larger than the host bytes leaves nothing for the module, so the answer is empty.
    if (size <= kAuxHostBytes) return {};
    return std::string(*AsHandle(record) + kAuxHostBytes, size - kAuxHostBytes);
}

void SimAuxRecords::DisposeAll() {
    CheckHostBytes();
    for (const Record& record : fRecords) SimHost::Get().DisposeHandle(AsHandle(record.handle));
    fRecords.clear();
}

// Unlike DisposeAll, this disposes and checks nothing, and it also drops the notes and misuses.
void SimAuxRecords::Forget() {
    fRecords.clear();
    fNotes.clear();
    fMisuses.clear();
}

// ---- the ISDK slots --------------------------------------------------------------------------

void SimSDK::RemoveAuxRecord(QNObject* record, QNObject* owner) { GetAuxRecords().Remove(record, owner); }

QNObject* SimSDK::FindAuxRecord(QNObject* owner, uint32_t tag) { return GetAuxRecords().First(owner, tag); }

QNObject* SimSDK::NewAuxRecord(QNObject* owner, uint32_t tag, uint64_t size) {
    return GetAuxRecords().New(owner, tag, size);
}

// Counts slot 961 and notes the object both here and with the meshes.
void SimSDK::PrepareNewObject(QNObject* object) {
    Count(961);
    GetAuxRecords().Note(961, object);
    GetMeshes().NoteObjectCall(961, object, 0);
}

void SimSDK::PrepareAuxRecordRemoval(QNObject* record) { GetAuxRecords().Note(963, record); }

}  // namespace KorvaneSim
