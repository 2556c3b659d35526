/*
 * Keeps a serializer tree in a tagged auxiliary record of a host object, and reads or writes
 * single values in it through a short address of group IDs. Lookups use the whole tree once Load
 * has succeeded. Before that, each lookup streams the record's bytes through CLocalReader, which
 * stops the parse at the wanted value. Writes go through Store into fTree, which creates the
 * addressed groups, and they reach the record only when Save replaces it with the tree's block
 * form. The typed getters and setters all pass through Find and Store, and on the streaming path
 * each getter checks a fixed byte size.
 */
#include "foundation/tools/KVDataSerializerSimple.h"

#include "korvane/ISDK.h"
#include "sdk/KCOM.h"

namespace KVFC::Tools {
namespace {

using CValue = KVDataSerializer::CValue;

// The first entry of an address is the top group's ID, and the second is a subgroup ID or -1 for
// the top group itself: {3, -1} names group 3, and {3, 7} names its subgroup 7.
uint16_t GroupID(const int16_t* address) { return static_cast<uint16_t>(address[0]); }

// A null address or one starting with -1 reaches no group, so lookups return nothing and Store
// adds nothing.
bool AddressesNothing(const int16_t* address) { return !address || address[0] == -1; }

}  // namespace

KVDataSerializerSimple::KVDataSerializerSimple(QNObjectHandle owner, uint32_t tag) : fOwner(owner), fTag(tag) {}

// Only the owner and tag are taken, so the copy starts with a tree of its own and reads the same
// record afresh.
KVDataSerializerSimple::KVDataSerializerSimple(const KVDataSerializerSimple& other)
    : fOwner(other.fOwner), fTag(other.fTag) {}

// True whenever the record exists, even when it holds no more than the host's leading kHostBytes;
// then data is null and size 0, which every caller here treats as failure.
bool KVDataSerializerSimple::RecordBlock(const uint8_t** data, uint64_t* size) const {
    QNObject* record = gSDK ? gSDK->FindAuxRecord(fOwner, fTag) : nullptr;
    if (!record) return false;
    uint64_t recordSize = 0;
    // The record is a handle: its size counts the host's bytes too, and dereferencing it gives the
    // start of its block.
    gSDK->GetHandleSize(reinterpret_cast<HXHandle>(record), &recordSize);
    const auto* bytes = *reinterpret_cast<uint8_t* const*>(record);
    *data = recordSize > kHostBytes && bytes ? bytes + kHostBytes : nullptr;
    *size = recordSize > kHostBytes && bytes ? recordSize - kHostBytes : 0;
    return true;
}

bool KVDataSerializerSimple::Load() {
    // Cleared first, so a failed load sends later lookups to the streaming path instead of the
    // tree.
    fLoaded = false;
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    if (!RecordBlock(&data, &size) || !data) return false;
    fLoaded = fTree.LoadFromMemory(data, size);
    return fLoaded;
}

bool KVDataSerializerSimple::Save(bool alternate) {
    if (!gSDK) return false;
    const uint64_t size = fTree.GetDataSize();
    if (size == 0) return false;  // a tree with no block form: the old records stay
    // The new record first, filled; the old ones go only once it is there.
    QNObject* created = gSDK->NewAuxRecord(fOwner, fTag, size + kHostBytes);
    if (!created) return false;
    fTree.SaveToMemory(*reinterpret_cast<uint8_t**>(created) + kHostBytes);
    if (alternate) gSDK->PrepareNewObject(created);
    // With alternate set, old records are prepared for removal and deleted with their members;
    // otherwise the host removes them from the owner.
    const auto remove = [&](QNObject* record) {
        if (alternate) {
            gSDK->PrepareAuxRecordRemoval(record);
            gSDK->DeleteObjectAndMembers(record, true);
        } else {
            gSDK->RemoveAuxRecord(record, fOwner);
        }
    };
    // Each pass removes whichever record of this tag the host finds first, until that is the new
    // one. With old records A and B, A and then B are removed, and the third lookup finds the new
    // record.
    QNObject* first = gSDK->FindAuxRecord(fOwner, fTag);
    for (QNObject* previous = nullptr; first && first != created && first != previous;
         first = gSDK->FindAuxRecord(fOwner, fTag)) {
        remove(first);
        previous = first;  // a host that keeps the record would be asked forever
    }
    if (first == created) return true;
    // The host kept an older record, which loads would go on reading first: the new one goes again.
    if (first) remove(created);
    // Also reached when the host finds no record at all, the new one included; then nothing is
    // removed.
    return false;
}

// Only a loaded tree is emptied, so values stored through Store before any successful Load are
// kept.
void KVDataSerializerSimple::Clear() {
    if (fLoaded) fTree.Clear();
}

// Streams the record's block to the caller's receiver; fLoaded is left as it was.
bool KVDataSerializerSimple::Read(KVDataSerializer::IReadContext* receiver) {
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    if (!RecordBlock(&data, &size) || !data) return false;
    return fTree.Load(data, size, receiver);
}

KVDataSerializer::CGroup* KVDataSerializerSimple::FindGroup(const int16_t* address) const {
    if (AddressesNothing(address)) return nullptr;
    KVDataSerializer::CGroup* group = fTree.FindGroup(GroupID(address));
    // An address with -1 in its second entry stops at the top group.
    if (!group || address[1] == -1) return group;
    return group->FindGroup(static_cast<uint16_t>(address[1]));
}

// Creates each missing level: Store on {3, 7} in an empty tree adds group 3 and then its subgroup
// 7.
KVDataSerializer::CGroup* KVDataSerializerSimple::MakeGroup(const int16_t* address) {
    if (AddressesNothing(address)) return nullptr;
    KVDataSerializer::CGroup* group = fTree.FindGroup(GroupID(address));
    if (!group) group = fTree.AddGroup(GroupID(address));
    if (address[1] == -1) return group;
    KVDataSerializer::CGroup* sub = group->FindGroup(static_cast<uint16_t>(address[1]));
    return sub ? sub : group->AddGroup(static_cast<uint16_t>(address[1]));
}

// streamSize, when nonzero, is the byte size a streamed value must have; 0 accepts any size.
std::unique_ptr<CValue> KVDataSerializerSimple::Find(const int16_t* address, int32_t index, uint64_t streamSize) {
    if (AddressesNothing(address) || index < 0) return nullptr;
    // After a successful Load the tree answers directly, and the result is a copy that the caller
    // owns.
    if (fLoaded) {
        KVDataSerializer::CGroup* group = FindGroup(address);
        if (!group || !group->HasValue(index)) return nullptr;
        return std::make_unique<CValue>(group->GetValue(index));
    }
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    if (!RecordBlock(&data, &size) || !data) return nullptr;
    CLocalReader reader(address, index);
    fTree.Load(data, size, &reader);  // ends early, reporting failure, once the value is found
    // A streamed value of the wrong size counts as missing: GetSint16 on a 4-byte value yields the
    // default.
    if (!reader.HasValue() || (streamSize && !reader.HasSize(streamSize))) return nullptr;
    return std::make_unique<CValue>(*reader.GetValue());
}

bool KVDataSerializerSimple::HasValue(const int16_t* address, int32_t index) {
    return static_cast<bool>(Find(address, index, 0));
}

// Negative indexes are ignored, as in Find.
void KVDataSerializerSimple::Store(const int16_t* address, int32_t index, const CValue& value) {
    if (index < 0) return;
    if (KVDataSerializer::CGroup* group = MakeGroup(address)) group->SetValue(value, index);
}

// ---- the typed family ------------------------------------------------------------------------

#define QB_SIMPLE_GETTERS(Name, Type, Size, Reading)                                                   \
    Type KVDataSerializerSimple::Get##Name(const int16_t* address, int32_t index, Type defaultValue) { \
        Type value = defaultValue;                                                                     \
        Get##Name(address, index, &value);                                                             \
        return value;                                                                                  \
    }                                                                                                  \
    bool KVDataSerializerSimple::Get##Name(const int16_t* address, int32_t index, Type* out) {        \
        std::unique_ptr<CValue> found = Find(address, index, Size);                                    \
        if (!found) return false;                                                                      \
        const CValue& v = *found;                                                                      \
        if (out) *out = (Reading);                                                                     \
        return true;                                                                                   \
    }

// The third argument is the byte size each getter requires on the streaming path; GetBool reads
// one byte and takes any nonzero value as true.
QB_SIMPLE_GETTERS(Bool, bool, 1, v.GetUnsignedValue() != 0)
QB_SIMPLE_GETTERS(Sint8, Sint8, 1, v.GetSint8())
QB_SIMPLE_GETTERS(Uint8, Uint8, 1, v.GetUint8())
QB_SIMPLE_GETTERS(Sint16, Sint16, 2, v.GetSint16())
QB_SIMPLE_GETTERS(Uint16, Uint16, 2, v.GetUint16())
QB_SIMPLE_GETTERS(Sint32, Sint32, 4, v.GetSint32())
QB_SIMPLE_GETTERS(Uint32, Uint32, 4, v.GetUint32())
QB_SIMPLE_GETTERS(Double, double, 8, v.GetDouble())
#undef QB_SIMPLE_GETTERS

uint64_t KVDataSerializerSimple::GetUint64(const int16_t* address, int32_t index, uint64_t defaultValue) {
    uint64_t value = defaultValue;
    GetUint64(address, index, &value);
    return value;
}

bool KVDataSerializerSimple::GetUint64(const int16_t* address, int32_t index, uint64_t* out) {
    std::unique_ptr<CValue> found = Find(address, index, 8);
    if (!found) return false;
    uint64_t value = 0;
    // The eight bytes are copied raw, matching SetUint64, which stores them as a byte block rather
    // than a typed value.
    found->CopyData(&value, sizeof value);
    if (out) *out = value;
    return true;
}

// Size 0, so a string value of any length is accepted.
TXString KVDataSerializerSimple::GetString(const int16_t* address, int32_t index, const TXString& defaultValue) {
    std::unique_ptr<CValue> found = Find(address, index, 0);
    return found ? found->GetBytesAsString() : TXString(defaultValue);
}

bool KVDataSerializerSimple::GetString(const int16_t* address, int32_t index, TXString* out) {
    std::unique_ptr<CValue> found = Find(address, index, 0);
    if (!found) return false;
    if (out) *out = found->GetBytesAsString();
    return true;
}

void KVDataSerializerSimple::SetBool(const int16_t* address, int32_t index, bool value) {
    // Stored as one byte, 0 or 1, so the 1-byte size GetBool asks for matches it.
    Store(address, index, CValue(fTree.GetContext(), Uint8(value ? 1 : 0)));
}
void KVDataSerializerSimple::SetSint8(const int16_t* address, int32_t index, Sint8 value) {
    Store(address, index, CValue(fTree.GetContext(), value));
}
void KVDataSerializerSimple::SetUint8(const int16_t* address, int32_t index, Uint8 value) {
    Store(address, index, CValue(fTree.GetContext(), value));
}
void KVDataSerializerSimple::SetSint16(const int16_t* address, int32_t index, Sint16 value) {
    Store(address, index, CValue(fTree.GetContext(), value));
}
void KVDataSerializerSimple::SetUint16(const int16_t* address, int32_t index, Uint16 value) {
    Store(address, index, CValue(fTree.GetContext(), value));
}
void KVDataSerializerSimple::SetSint32(const int16_t* address, int32_t index, Sint32 value) {
    Store(address, index, CValue(fTree.GetContext(), value));
}
void KVDataSerializerSimple::SetUint32(const int16_t* address, int32_t index, Uint32 value) {
    Store(address, index, CValue(fTree.GetContext(), value));
}
void KVDataSerializerSimple::SetUint64(const int16_t* address, int32_t index, uint64_t value) {
    Store(address, index, CValue(fTree.GetContext(), static_cast<const void*>(&value), sizeof value));
}
void KVDataSerializerSimple::SetDouble(const int16_t* address, int32_t index, double value) {
    Store(address, index, CValue(fTree.GetContext(), value));
}
void KVDataSerializerSimple::SetString(const int16_t* address, int32_t index, const TXString& value) {
    Store(address, index, CValue(fTree.GetContext(), value));
}

// ---- the streaming reader ----------------------------------------------------------------------

void KVDataSerializerSimple::CLocalReader::BeginGroup(uint16_t id, const char*) {
    // Only the first five IDs are kept, but the depth still counts, so EndGroup stays balanced;
    // values deeper than 3 never match anyway.
    if (fDepth < 5) fIDs[fDepth] = id;
    ++fDepth;
}

void KVDataSerializerSimple::CLocalReader::EndGroup() {
    if (fDepth > 0) --fDepth;
}

bool KVDataSerializerSimple::CLocalReader::AddValue(KVDataSerializerContext* context, const void* data, uint64_t size,
                                                    int32_t index, const char*) {
    // An address that reaches nothing lets the whole block be read without a match.
    if (AddressesNothing(fAddress)) return true;
    // The outermost group must have ID 0 and the next one the address's group. Depth 2 is a value
    // directly in that group, and depth 3 is a value in the subgroup named by the address's second
    // entry.
    const bool inGroup = fDepth >= 2 && fIDs[0] == 0 && fIDs[1] == GroupID(fAddress);
    const bool addressed = inGroup && ((fDepth == 2 && fAddress[1] == -1) ||
                                       (fDepth == 3 && fIDs[2] == static_cast<uint16_t>(fAddress[1])));
    // True lets the parse go on.
    if (!addressed || index != fIndex) return true;
    // Only the first matching value is kept, and returning false ends the load early.
    if (!fValue) fValue = std::make_unique<KVDataSerializer::CValue>(context, data, size);
    return false;
}

}  // namespace KVFC::Tools
