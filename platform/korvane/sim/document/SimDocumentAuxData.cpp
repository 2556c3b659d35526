// Auxiliary data records on their owners' auxiliary lists, and the Korvane::ISDK slots that serve
// them. A record's handle is a handle of the host's one handle store whose block comes from the
// host partition; the record object in the tree is only its place in the list and its tag.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

#include "SimDocument.h"
#include "SimHost.h"
#include "SimMeshes.h"
#include "SimSDK.h"

namespace KorvaneSim {
namespace {

// The host's own bytes at the head of a record: a pattern of its own.
uint8_t HostByte(uint64_t i) { return static_cast<uint8_t>(0xA5 ^ (i * 7)); }

}  // namespace

void SimDocument::CheckAuxHostBytes(const SimDrawObject* record) {
    const char* bytes = *record->block;
    for (uint64_t i = 0; i < kAuxHostBytes; ++i)
        if (static_cast<uint8_t>(bytes[i]) != HostByte(i)) {
            fAuxMisuses.push_back("the module changed byte " + std::to_string(i) + " of an auxiliary record");
            return;
        }
}

// The host looks at the records of the object it is asked about, not at every record it holds.
void SimDocument::CheckAuxHostBytesOf(const SimDrawObject* owner) {
    for (const SimDrawObject* a = owner ? owner->auxFirst : nullptr; a; a = a->next)
        if (a->block) CheckAuxHostBytes(a);
}

SimDrawObject* SimDocument::MakeAuxData(uint32_t tag, uint64_t size) {
    // The host answers null when it has no memory; nothing it does throws into the module.
    try {
        if (fAuxData.capacity() == fAuxData.size()) fAuxData.reserve(2 * fAuxData.size() + 1);
        ReserveSlot();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    HXHandle block = SimHost::Get().NewPartitionHandle(size);
    if (!block) return nullptr;
    for (uint64_t i = 0; i < kAuxHostBytes; ++i) (*block)[i] = static_cast<char>(HostByte(i));
    std::memset(*block + kAuxHostBytes, 0, size - kAuxHostBytes);
    SimDrawObject* record = nullptr;
    try {
        record = NewObject(SimType::kAuxDataRecord, block);
    } catch (const std::bad_alloc&) {
        SimHost::Get().DisposeHandle(block);
        return nullptr;
    }
    record->auxTag = tag;
    record->record.clear();
    record->master = nullptr;
    fAuxData.push_back(record);
    return record;
}

void SimDocument::DropAuxData(SimDrawObject* record, std::vector<QNObjectHandle>& definitions) {
    CheckAuxHostBytes(record);
    Unlink(record);
    for (SimDrawObject* a = record->auxFirst; a;) {
        SimDrawObject* next = a->next;
        Tombstone(a, definitions);
        a = next;
    }
    if (!record->name.empty()) {
        auto it = fNames.find(record->name);
        if (it != fNames.end() && it->second == record) fNames.erase(it);
    }
    fIndexes.erase(record->internalIndex);
    if (record == fEnteredGroup) fEnteredGroup = nullptr;
    // Records go newest first when a document or an owner is emptied: looked for from the end.
    if (auto held = std::find(fAuxData.rbegin(), fAuxData.rend(), record); held != fAuxData.rend())
        fAuxData.erase(std::next(held).base());
    const HXHandle block = record->block;
    UnindexHandle(reinterpret_cast<QNObjectHandle>(block));
    ReleaseSlot(record);
    SimHost::Get().DisposeHandle(block);
}

QNObjectHandle SimDocument::FindAuxData(QNObjectHandle owner, uint32_t tag) {
    SimDrawObject* object = Find(owner);
    CheckAuxHostBytesOf(object);
    for (SimDrawObject* a = object ? object->auxFirst : nullptr; a; a = a->next)
        if (a->block && a->auxTag == tag) return a->Handle();
    return nullptr;
}

QNObjectHandle SimDocument::NewAuxData(QNObjectHandle owner, uint32_t tag, uint64_t size) {
    SimDrawObject* object = Find(owner);
    CheckAuxHostBytesOf(object);
    if (!object || size < kAuxHostBytes) return nullptr;
    if (fRefuseNextAuxData) {
        fRefuseNextAuxData = false;
        return nullptr;
    }
    SimDrawObject* record = MakeAuxData(tag, size);
    if (!record) return nullptr;
    AppendAux(object, record);
    return record->Handle();
}

bool SimDocument::RemoveAuxData(QNObjectHandle record, QNObjectHandle owner) {
    SimDrawObject* object = IsAuxData(record) ? Find(record) : nullptr;
    CheckAuxHostBytesOf(Find(owner));
    if (!object || !object->inAux || object->owner != Find(owner)) {
        fAuxMisuses.push_back("removal of an auxiliary record that its owner does not hold");
        return false;
    }
    return Delete(record);
}

bool SimDocument::IsAuxData(QNObjectHandle handle) const {
    const SimDrawObject* object = Lookup(handle);
    return object && !object->deleted && object->block;
}

std::vector<QNObjectHandle> SimDocument::AuxDataOf(QNObjectHandle owner) {
    std::vector<QNObjectHandle> list;
    SimDrawObject* object = Find(owner);
    for (SimDrawObject* a = object ? object->auxFirst : nullptr; a; a = a->next)
        if (a->block) list.push_back(a->Handle());
    return list;
}

std::string SimDocument::AuxDataBytes(QNObjectHandle record) const {
    if (!IsAuxData(record)) return {};
    const auto block = reinterpret_cast<HXHandle>(record);
    const uint64_t size = SimHost::Get().HandleSize(block);
    if (size <= kAuxHostBytes) return {};
    return std::string(*block + kAuxHostBytes, size - kAuxHostBytes);
}

void SimDocument::CloseAuxData() {
    std::vector<QNObjectHandle> definitions;
    while (!fAuxData.empty()) DropAuxData(fAuxData.back(), definitions);
    DeleteDependents(std::move(definitions));
}

// ---- the ISDK slots --------------------------------------------------------------------------

void SimSDK::RemoveAuxRecord(QNObject* record, QNObject* owner) {
    Count(252);
    GetDocument().RemoveAuxData(record, owner);
}

QNObject* SimSDK::FindAuxRecord(QNObject* owner, uint32_t tag) {
    Count(254);
    return GetDocument().FindAuxData(owner, tag);
}

QNObject* SimSDK::NewAuxRecord(QNObject* owner, uint32_t tag, uint64_t size) {
    Count(259);
    return GetDocument().NewAuxData(owner, tag, size);
}

void SimSDK::PrepareNewObject(QNObject* object) {
    Count(961);
    GetDocument().NoteAuxCall(961, object);
    GetMeshes().NoteObjectCall(961, object, 0);
}

void SimSDK::PrepareAuxRecordRemoval(QNObject* record) {
    Count(963);
    GetDocument().NoteAuxCall(963, record);
}

}  // namespace KorvaneSim
