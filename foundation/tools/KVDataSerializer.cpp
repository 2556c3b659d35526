/*
 * Holds a tree of groups with values and turns it into a binary block and back. A block is a
 * 2-byte id, a 4-byte total size, a list of length-prefixed values ended by a zero length, then
 * the child blocks. The parser reads integers through a shared context whose byte order starts
 * undetermined and is settled by the first value whose two readings differ; the writer measures
 * first, then writes in native order. CValue keeps small data inline and larger data on the heap
 * or in the context's pool; CGroup owns its values and child groups. LoadFromMemory rebuilds the
 * tree through CReadFromMemoryContext.
 */
#include "foundation/tools/KVDataSerializer.h"

#include <cmath>
#include <cstring>
#include <new>

#include "foundation/math/MathUtils.h"
#include "foundation/tools/SerializerText.h"

namespace KVFC::Tools {
namespace {

// The byte-order rule for a 2- or 4-byte integer; T's signedness decides the comparison.
template <class T, class U>
T ApplyByteOrder(T stored, KVDataSerializerContext* context, int32_t override, U (*swap)(U)) {
    // Override 1 or a settled order 1 keeps the stored bytes, order 0 reverses them, and -1 means
    // undetermined.
    if (override == 1 || !context || context->fByteOrder == 1) return stored;
    const T reversed = static_cast<T>(swap(static_cast<U>(stored)));
    // Bytes that read the same both ways, such as 0xFFFF, leave the order undetermined.
    if (reversed == stored) return stored;
    // The smaller reading is taken as the right one: a uint16 loaded as 256 reverses to 1, so the
    // order becomes 0 and 1 is returned.
    if (context->fByteOrder == -1) context->fByteOrder = stored <= reversed ? 1 : 0;
    return context->fByteOrder == 1 ? stored : reversed;
}

template <class T>
T LoadRaw(const void* bytes) {
    // Copying the bytes allows reads at any alignment.
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

template <class T>
void StoreRaw(uint8_t* out, T value) {
    std::memcpy(out, &value, sizeof value);
}

// ---- the block parser ----------------------------------------------------------------------

// The number of values a group's list announces, for a receiver that makes room ahead; read only
// once the byte order is settled, as reading lengths may settle it. Stops at the first irregular
// length: the parse proper decides what is wrong.
uint64_t CountValues(const uint8_t* data, uint64_t n, KVDataSerializerContext* context) {
    // Returns 0 while the byte order is undetermined, since lengths read then could settle it
    // wrongly.
    if (!context || context->fByteOrder == -1) return 0;
    uint64_t count = 0;
    // Starts past the 6-byte header and counts lengths until a zero or one that runs past the
    // data; the caller has already checked n is at least 6.
    for (uint64_t offset = 6; n - offset >= 4; ++count) {
        const uint32_t length = ReadUnsigned32(data + offset, context);
        offset += 4;
        if (length == 0 || length > n - offset) break;
        offset += length;
    }
    return count;
}

// Templated on the receiver so that the tree builder's calls are direct; every receiver sees the
// same calls in the same order.
template <class Receiver>
bool ParseBlock(const uint8_t* data, uint64_t n, KVDataSerializerContext* context, Receiver* receiver,
                int32_t level) {
    if (n < 2) return false;
    // The id is read before the size, so it is the first value that can settle the byte order.
    const uint16_t id = ReadUnsigned16(data, context);
    if (n < 6) return false;
    const uint32_t blockSize = ReadUnsigned32(data + 2, context);
    // The top call passes level 1, so a tree can be at most kMaxGroupLevels deep.
    if (level > KVDataSerializer::kMaxGroupLevels) return false;
    receiver->BeginGroup(id, nullptr);
    // Only receivers that define ExpectValues get the count; others are called the same way
    // otherwise.
    if constexpr (requires { receiver->ExpectValues(uint64_t(0)); })
        receiver->ExpectValues(CountValues(data, n, context));
    uint64_t offset = 6;
    for (int32_t index = 0;; ++index) {
        if (n - offset < 4) return false;
        const uint32_t length = ReadUnsigned32(data + offset, context);
        offset += 4;
        // A zero length ends the value list; the writer stores empty values as one byte so none
        // can end it early.
        if (length == 0) break;
        if (length > n - offset) return false;
        if (!receiver->AddValue(context, data + offset, length, index, nullptr)) return false;
        offset += length;
    }
    // The announced size must cover the header and the list: an empty block with no children is 6
    // + 4 = 10 bytes. Bytes past the size in a top-level buffer are ignored.
    if (offset > blockSize) return false;
    uint64_t remaining = blockSize - offset;
    while (remaining > 0) {
        // Each child needs its 6-byte header inside the data before its size can be read.
        if (offset > n || n - offset < 6) return false;
        const uint32_t childSize = ReadUnsigned32(data + offset + 2, context);
        if (childSize > remaining || childSize > n - offset) return false;
        // The child's size becomes its n, so the child cannot read past itself.
        if (!ParseBlock(data + offset, childSize, context, receiver, level + 1)) return false;
        offset += childSize;
        remaining -= childSize;
    }
    // A failing parse returns without EndGroup; LoadFromMemory clears the tree in that case.
    receiver->EndGroup();
    return true;
}

// ---- the block writer ----------------------------------------------------------------------

// An empty slot and a value without data both go as one zero byte: length 0 would end the list.
constexpr uint8_t kEmptySlotByte = 0;

// A null or empty value still takes one byte.
uint64_t SlotLength(const KVDataSerializer::CValue* value) {
    return value && value->GetSize() > 0 ? value->GetSize() : 1;
}

// Bytes of the block, or 0 past the level limit or above `limit`.
uint64_t Measure(const KVDataSerializer::CGroup& group, uint64_t limit, int32_t level) {
    // Levels count from 1 as in the parser, so a tree the parser would refuse measures as 0.
    if (level > KVDataSerializer::kMaxGroupLevels) return 0;
    // Header and list terminator: a group with values of 3 and 0 bytes and no children measures 10
    // + (4 + 3) + (4 + 1) = 22.
    uint64_t size = 6 + 4;
    for (size_t i = 0; i < group.GetSlotCount(); ++i) {
        size += 4 + SlotLength(group.SlotAt(i));
        if (size > limit) return 0;
    }
    for (size_t i = 0; i < group.GetGroupCount(); ++i) {
        const uint64_t child = Measure(*group.GetGroupAt(i), limit, level + 1);
        if (child == 0) return 0;
        size += child;
        if (size > limit) return 0;
    }
    return size;
}

// Writes into a buffer of at least the measured size; the header goes last, once the total is
// known.
uint64_t WriteBlock(const KVDataSerializer::CGroup& group, uint8_t* out) {
    uint64_t offset = 6;
    for (size_t i = 0; i < group.GetSlotCount(); ++i) {
        const KVDataSerializer::CValue* value = group.SlotAt(i);
        const uint64_t length = SlotLength(value);
        // Lengths and header are stored in native order; a reader on another order settles it
        // through the context.
        StoreRaw(out + offset, static_cast<uint32_t>(length));
        offset += 4;
        if (value && value->GetSize() > 0)
            std::memcpy(out + offset, value->GetData(), length);
        else
            out[offset] = kEmptySlotByte;
        offset += length;
    }
    StoreRaw(out + offset, uint32_t(0));
    offset += 4;
    for (size_t i = 0; i < group.GetGroupCount(); ++i) offset += WriteBlock(*group.GetGroupAt(i), out + offset);
    StoreRaw(out, group.GetID());
    StoreRaw(out + 2, static_cast<uint32_t>(offset));
    return offset;
}

}  // namespace

// ---- byte-order readers ------------------------------------------------------------------------

uint16_t SwapBytes16(uint16_t value) { return static_cast<uint16_t>((value >> 8) | (value << 8)); }

uint32_t SwapBytes32(uint32_t value) { return __builtin_bswap32(value); }

// Reverses all eight bytes of the double's bit pattern.
double SwapReal(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    bits = __builtin_bswap64(bits);
    std::memcpy(&value, &bits, 8);
    return value;
}

int16_t ReadSigned16(const void* bytes, KVDataSerializerContext* context, int32_t override) {
    return ApplyByteOrder<int16_t, uint16_t>(LoadRaw<int16_t>(bytes), context, override, &SwapBytes16);
}

uint16_t ReadUnsigned16(const void* bytes, KVDataSerializerContext* context, int32_t override) {
    return ApplyByteOrder<uint16_t, uint16_t>(LoadRaw<uint16_t>(bytes), context, override, &SwapBytes16);
}

int32_t ReadSigned32(const void* bytes, KVDataSerializerContext* context, int32_t override) {
    return ApplyByteOrder<int32_t, uint32_t>(LoadRaw<int32_t>(bytes), context, override, &SwapBytes32);
}

uint32_t ReadUnsigned32(const void* bytes, KVDataSerializerContext* context, int32_t override) {
    return ApplyByteOrder<uint32_t, uint32_t>(LoadRaw<uint32_t>(bytes), context, override, &SwapBytes32);
}

double ReadReal(const void* bytes, KVDataSerializerContext* context, int32_t override) {
    const double stored = LoadRaw<double>(bytes);
    // Same rule as integers, except that the undetermined case below never settles the order.
    if (override == 1 || !context || context->fByteOrder == 1) return stored;
    const double reversed = SwapReal(stored);
    if (context->fByteOrder == 0) return reversed;
    // Undetermined: the smaller magnitude is the likelier reading; the state stays open.
    return std::fabs(reversed) < std::fabs(stored) ? reversed : stored;
}

// Starts at level 1 to match the parser's top level.
uint64_t MeasureSerializerBlock(const KVDataSerializer::CGroup& group, uint64_t limit) {
    return Measure(group, limit, 1);
}

// ---- CValue ------------------------------------------------------------------------------------

// A slot of a large tree is one value in place: keep it small.
static_assert(sizeof(void*) != 8 || sizeof(KVDataSerializer::CValue) == 40);

KVDataSerializer::CValue::CValue(KVDataSerializerContext* context) : fContext(context) {}

// The integer is cached in fNumber so ToText can format it without reading the bytes.
void KVDataSerializer::CValue::AssignInteger(const void* bytes, uint64_t count, int32_t number) {
    AssignData(bytes, count);
    fKind = kInteger;
    fNumber.integer = number;
}

// Stores the eight native bytes of the double.
KVDataSerializer::CValue::CValue(KVDataSerializerContext* context, double value) : fContext(context) {
    AssignData(&value, 8);
    fKind = kReal;
    fNumber.real = value;
}

KVDataSerializer::CValue::CValue(KVDataSerializerContext* context, const void* bytes, size_t count)
    : fContext(context) {
    AssignData(bytes, count);
}

KVDataSerializer::CValue::CValue(KVDataSerializerContext* context, const TXString& text) : fContext(context) {
    // The terminating zero is stored too: "ab" becomes 3 bytes.
    AssignData(text.GetCharPtr(), text.GetLength() + 1);
    fKind = kText;
}

// With choices {"A","B"}, index 1 stores the text "B" and index 5 stores the 4-byte integer 5.
KVDataSerializer::CValue::CValue(KVDataSerializerContext* context, Uint32 index, const char* const* choices)
    : fContext(context) {
    AddChoices(choices);
    if (index < GetChoiceCount()) {
        const TXString& text = fExtras->choices[index];
        AssignData(text.GetCharPtr(), text.GetLength() + 1);
        fKind = kText;
    } else {
        AssignData(&index, 4);
        fKind = kInteger;
        fNumber.integer = static_cast<int32_t>(index);
    }
}

// Data are copied into this value's own storage, never the pool; a key is copied only when not
// empty, so a keyless copy allocates no extras. Choices and flags are not carried over.
KVDataSerializer::CValue::CValue(const CValue& other)
    : fContext(other.fContext), fNumber(other.fNumber), fKind(other.fKind), fTextFlag(other.fTextFlag) {
    AssignData(other.GetData(), other.GetSize());
    if (other.GetKey().GetLength() > 0) SetKey(other.GetKey());
}

// Takes over the other's storage; zeroing its size and flags leaves its destructor nothing to
// free.
KVDataSerializer::CValue::CValue(CValue&& other) noexcept
    : fContext(other.fContext), fExtras(std::move(other.fExtras)), fStore(other.fStore), fNumber(other.fNumber),
      fSize(other.fSize), fKind(other.fKind), fTextFlag(other.fTextFlag), fFlags(other.fFlags) {
    other.fSize = 0;
    other.fFlags = 0;
}

// Copies data, kind and number only; this value keeps its own context, key, choices and text flag.
KVDataSerializer::CValue& KVDataSerializer::CValue::operator=(const CValue& other) {
    if (this == &other) return *this;
    AssignData(other.GetData(), other.GetSize());
    fKind = other.fKind;
    fNumber = other.fNumber;
    return *this;
}

KVDataSerializer::CValue::~CValue() { FreeData(); }

// A large block starts with the 8-byte real size; fSize then holds only the kLargeSize marker.
uint64_t KVDataSerializer::CValue::LargeSize() const { return LoadRaw<uint64_t>(fStore.block); }

// A size above the inline room means fStore holds a block, given back to the pool with the same
// size it was taken with, or deleted.
void KVDataSerializer::CValue::FreeData() noexcept {
    if (fSize > sizeof fStore.bytes) {
        if (fFlags & kPoolData)
            fContext->GetPool()->Deallocate(fStore.block, fSize);
        else
            delete[] fStore.block;
    }
    fSize = 0;
    fFlags &= static_cast<uint8_t>(~kPoolData);
}

void KVDataSerializer::CValue::AssignData(const void* bytes, uint64_t count) {
    // The new data are copied before the old go: they may be the old ones, and the copy may throw.
    decltype(fStore) store{};
    // Truncated here; the large case replaces it with the kLargeSize marker.
    uint32_t size = static_cast<uint32_t>(count);
    if (count <= sizeof store.bytes) {
        if (count) std::memcpy(store.bytes, bytes, count);
    } else if (count < kLargeSize) {
        store.block = new uint8_t[count];
        std::memcpy(store.block, bytes, count);
    } else {
        // Sizes of kLargeSize or more get a header holding the full 64-bit count before the data.
        store.block = new uint8_t[count + kLargeHeader];
        StoreRaw(store.block, count);
        std::memcpy(store.block + kLargeHeader, bytes, count);
        size = kLargeSize;
    }
    FreeData();
    fStore = store;
    fSize = size;
}

void KVDataSerializer::CValue::AssignPooledData(const void* bytes, uint32_t count) {
    // Small data, the marker size, or no context fall back to the ordinary storage forms.
    if (count <= sizeof fStore.bytes || count == kLargeSize || !fContext) return AssignData(bytes, count);
    auto* block = static_cast<uint8_t*>(fContext->GetPool()->Allocate(count));
    std::memcpy(block, bytes, count);
    FreeData();
    fStore.block = block;
    // fSize keeps the exact pooled size, which FreeData passes back to the pool.
    fSize = count;
    fFlags |= kPoolData;
}

KVDataSerializer::CValue::Extras& KVDataSerializer::CValue::MakeExtras() {
    if (!fExtras) fExtras = std::make_unique<Extras>();
    return *fExtras;
}

const TXString& KVDataSerializer::CValue::GetKey() const {
    static const TXString kNoKey;  // empty and inline: it holds no block
    return fExtras ? fExtras->key : kNoKey;
}

// An empty key on a value without extras creates nothing; otherwise the extras are made and the
// key assigned.
void KVDataSerializer::CValue::SetKey(const TXString& key) {
    if (!fExtras && key.GetLength() == 0) return;
    SerializerText::Assign(MakeExtras().key, key);
}

// Copies nothing when the buffer is null or too small or the value is empty, and returns the
// buffer in each case.
void* KVDataSerializer::CValue::CopyData(void* buffer, uint64_t capacity) const {
    const uint64_t size = GetSize();
    if (buffer && capacity >= size && size) std::memcpy(buffer, GetData(), size);
    return buffer;
}

void KVDataSerializer::CValue::AddChoices(const char* const* choices) {
    // The list ends at its first null entry; a null list adds nothing.
    for (; choices && *choices; ++choices) MakeExtras().choices.push_back(SerializerText::FromCString(*choices));
}

void KVDataSerializer::CValue::SetRawData(const void* bytes, uint64_t count) { AssignData(bytes, count); }

// The context is shared by the whole tree, so this makes every later read detect the order anew.
void KVDataSerializer::CValue::ResetByteOrder() {
    if (fContext) fContext->fByteOrder = -1;
}

// Text-flagged values parse their text; data of 1, 2 or 4 bytes are read as integers, so a
// one-letter text with its terminator reads as a 16-bit number.
int32_t KVDataSerializer::CValue::GetSignedValue() const {
    if (fTextFlag) return ToText().ToInt();
    switch (GetSize()) {
        case 1: return ReadSigned8(GetData());
        case 2: return ReadSigned16(GetData(), fContext);
        case 4: return ReadSigned32(GetData(), fContext);
        default: break;
    }
    // With choices, the data are matched case-insensitively against them and the matching index is
    // returned, or 0 when none match.
    if (GetChoiceCount() > 0) {
        const TXString text = SerializerText::FromBytes(GetData(), GetSize());
        for (size_t i = 0; i < fExtras->choices.size(); ++i)
            if (fExtras->choices[i].EqualNoCase(text)) return static_cast<int32_t>(i);
        return 0;
    }
    return ToText().ToInt();
}

uint32_t KVDataSerializer::CValue::GetUnsignedValue() const {
    if (fTextFlag) return static_cast<uint32_t>(ToText().ToInt());
    switch (GetSize()) {
        case 1: return ReadUnsigned8(GetData());
        case 2: return ReadUnsigned16(GetData(), fContext);
        case 4: return ReadUnsigned32(GetData(), fContext);
        default: break;
    }
    if (GetChoiceCount() > 0) {
        const TXString text = SerializerText::FromBytes(GetData(), GetSize());
        for (size_t i = 0; i < fExtras->choices.size(); ++i)
            if (fExtras->choices[i].EqualNoCase(text)) return static_cast<uint32_t>(i);
        return 0;
    }
    return static_cast<uint32_t>(ToText().ToInt());
}

double KVDataSerializer::CValue::GetDouble() const {
    // Only 8 bytes of non-text data are read as a real; anything else goes through the text form.
    if (!fTextFlag && GetSize() == 8) return ReadReal(GetData(), fContext);
    return ToText().ToReal();
}

TXString KVDataSerializer::CValue::GetString() const {
    if (fTextFlag) return ToText();
    // The last byte is taken to be the terminator; empty data or a leading zero give an empty
    // string.
    if (GetSize() == 0 || GetData()[0] == 0) return TXString();
    return SerializerText::FromBytes(GetData(), GetSize() - 1);
}

TXString KVDataSerializer::CValue::GetBytesAsString() const {
    if (fTextFlag) return ToText();
    // Unlike GetString, a leading zero byte is kept when the value is longer than one byte.
    if (GetSize() <= 1) return TXString();
    return SerializerText::FromBytes(GetData(), GetSize() - 1);
}

TXString KVDataSerializer::CValue::ToText() const {
    switch (fKind) {
        case kInteger: return SerializerText::Formatted("%d", fNumber.integer);
        case kReal:
            // Reals near zero print as "0.0", so a tiny negative value does not appear as
            // "-0.000000".
            if (KVFC::Math::IsNearlyZero(fNumber.real)) return SerializerText::FromCString("0.0");
            return SerializerText::Formatted("%f", fNumber.real);
        case kText: return GetSize() ? SerializerText::FromBytes(GetData(), GetSize() - 1) : TXString();
        default: break;
    }
    // Values without a kind print as hexadecimal of their bytes, or "0" when empty.
    if (GetSize() == 0) return SerializerText::FromCString("0");
    return SerializerText::HexFromBytes(GetData(), GetSize());
}

void KVDataSerializer::CValue::SetFromText(const TXString& text) {
    FreeData();
    const char* chars = text.GetCharPtr();
    const size_t length = text.GetLength();
    // A number starts with a digit or sign, and every later character must be a digit or point:
    // "-12" is an integer, "3.5" a real, "1e5" text.
    bool number = length > 0 && ((chars[0] >= '0' && chars[0] <= '9') || chars[0] == '+' || chars[0] == '-');
    bool point = false;
    for (size_t i = 0; i < length; ++i) {
        if (chars[i] == '.') point = true;
        if (i > 0 && !((chars[i] >= '0' && chars[i] <= '9') || chars[i] == '.')) number = false;
    }
    // The hex prefix is tested first, so "0x1F" becomes raw bytes although it starts with a digit.
    if (length >= 2 && chars[0] == '0' && chars[1] == 'x') {
        const std::vector<uint8_t> bytes = SerializerText::BytesFromHex(chars + 2, length - 2);
        AssignData(bytes.data(), bytes.size());
        fKind = kRaw;
    } else if (number && point) {
        const double real = text.ToReal();
        AssignData(&real, 8);
        fKind = kReal;
        fNumber.real = real;
    } else if (number) {
        const int32_t integer = text.ToInt();
        AssignData(&integer, 4);
        fKind = kInteger;
        fNumber.integer = integer;
    } else {
        // Text keeps its terminating zero.
        AssignData(chars, length + 1);
        fKind = kText;
    }
}

void KVDataSerializer::CValue::SetFromTextKeepText(const TXString& text) {
    SetFromText(text);
    // Set after SetFromText, which leaves the flag as it was; getters then parse the text form.
    fTextFlag = true;
}

// ---- CGroup ------------------------------------------------------------------------------------

namespace {

KVDataSerializerPool* PoolOf(KVDataSerializerContext* context) { return context ? context->GetPool() : nullptr; }


// "Gr" and the id in upper-case hexadecimal: the name of a group that has none, as every group
// read from a block; built by hand, as a load names thousands of groups.
TXString DefaultGroupName(uint16_t id) {
    // Leading zero digits are skipped: id 0 gives "Gr0", id 0x123 gives "Gr123".
    static const char kDigits[] = "0123456789ABCDEF";
    char text[8] = {'G', 'r'};
    size_t length = 2;
    for (int shift = 12; shift >= 0; shift -= 4)
        if ((id >> shift) != 0 || shift == 0) text[length++] = kDigits[(id >> shift) & 0xF];
    return SerializerText::FromBytes(text, length);
}

}  // namespace

// The value and child lists take their memory from the context's pool when there is one.
KVDataSerializer::CGroup::CGroup(KVDataSerializerContext* context, uint16_t id, const char* name)
    : fContext(context), fID(id), fName(name ? SerializerText::FromCString(name) : DefaultGroupName(id)),
      fValues(KVDataSerializerPoolAllocator<CValue>(PoolOf(context))),
      fGroups(KVDataSerializerPoolAllocator<CGroup*>(PoolOf(context))) {}

KVDataSerializer::CGroup::~CGroup() { Clear(); }

void KVDataSerializer::CGroup::DeleteGroup(CGroup* group) noexcept {
    // The pool is fetched before the destructor runs, since it comes from the group's own context.
    KVDataSerializerPool* pool = PoolOf(group->fContext);
    group->~CGroup();
    if (pool)
        pool->Deallocate(group, sizeof(CGroup));
    else
        ::operator delete(group);
}

KVDataSerializer::CGroup* KVDataSerializer::CGroup::AddGroup(int32_t id, const char* name) {
    Touched();
    // Room first, so that nothing made is lost when the list cannot grow.
    if (fGroups.size() == fGroups.capacity()) fGroups.reserve(fGroups.empty() ? 4 : 2 * fGroups.size());
    KVDataSerializerPool* pool = PoolOf(fContext);
    // Memory comes from the same source DeleteGroup gives it back to.
    void* block = pool ? pool->Allocate(sizeof(CGroup)) : ::operator new(sizeof(CGroup));
    CGroup* group;
    try {
        // The id is narrowed to 16 bits: 0x12345 becomes 0x2345.
        group = new (block) CGroup(fContext, static_cast<uint16_t>(id), name);
    } catch (...) {
        if (pool)
            pool->Deallocate(block, sizeof(CGroup));
        else
            ::operator delete(block);
        throw;
    }
    // Room was reserved above, so this push does not reallocate and the new group cannot be lost.
    fGroups.push_back(group);
    return group;
}

KVDataSerializer::CGroup* KVDataSerializer::CGroup::FindGroup(int32_t id, const char* name) const {
    for (CGroup* group : fGroups)
        if (group->IsID(id) || (name && group->fName.CompareNoCase(name) == 0)) return group;
    return nullptr;
}

void KVDataSerializer::CGroup::FindGroups(std::vector<CGroup*>& found, int32_t id, const char* name) const {
    found.clear();
    for (CGroup* group : fGroups)
        if (group->IsID(id) || (name && group->fName.CompareNoCase(name) == 0)) found.push_back(group);
}

void KVDataSerializer::CGroup::SetValue(const CValue& value, int32_t index, const char* key) {
    CValue copy(value);
    // A null key gives an empty key, which drops the copy's key.
    copy.SetKey(key ? SerializerText::FromCString(key) : TXString());
    StoreValue(std::move(copy), index);
}

void KVDataSerializer::CGroup::ReserveValues(uint64_t count) {
    // A hint only: a count the memory cannot hold is left to the slots' own growth.
    if (count > fValues.capacity() && count <= fValues.max_size()) {
        try {
            fValues.reserve(static_cast<size_t>(count));
        } catch (const std::bad_alloc&) {
        }
    }
}

void KVDataSerializer::CGroup::StoreValue(CValue&& value, int32_t index) {
    Touched();
    // A negative index appends.
    if (index < 0) {
        fValues.emplace_back(std::move(value));
        return;
    }
    const size_t at = static_cast<size_t>(index);
    // A group read from a block grows one slot at a time: start with room for a few.
    if (fValues.capacity() == 0) fValues.reserve(at < 8 ? 8 : at + 1);
    if (at >= fValues.size()) {
        if (at >= fValues.capacity()) fValues.reserve(at + 1);
        // Gaps are filled with empty-slot values: with 2 values, index 5 adds empty slots 2, 3 and
        // 4 before the value.
        while (fValues.size() < at) {
            fValues.emplace_back(fContext);
            fValues.back().fFlags = CValue::kEmptySlot;
        }
        fValues.emplace_back(std::move(value));
        return;
    }
    // Moving allocates nothing and cannot fail.
    CValue& slot = fValues[at];
    slot.~CValue();
    new (&slot) CValue(std::move(value));
}

const KVDataSerializer::CValue* KVDataSerializer::CGroup::FindKeyed(const char* key) const {
    // Keyless values are skipped; the first case-insensitive match wins.
    for (const CValue& value : fValues)
        if (value.GetKey().GetLength() > 0 && value.GetKey().CompareNoCase(key) == 0) return &value;
    return nullptr;
}

KVDataSerializer::CValue KVDataSerializer::CGroup::GetValue(int32_t index, const char* key) const {
    // A key is looked up first; the index is used only when no key matches.
    const CValue* found = key ? FindKeyed(key) : nullptr;
    if (!found && index >= 0) found = SlotAt(static_cast<size_t>(index));
    if (found) return *found;
    // A missing value gives a fresh value made from zero rather than failing.
    return CValue(fContext, Uint32(0));
}

bool KVDataSerializer::CGroup::HasValue(int32_t index, const char* key) const {
    if (key && FindKeyed(key)) return true;
    // Padded empty slots count as present.
    return index >= 0 && static_cast<size_t>(index) < fValues.size();
}

void KVDataSerializer::CGroup::Clear() {
    // Allocates nothing, so it is safe while an allocation failure unwinds.
    Touched();
    fValues.clear();
    // Each child is destroyed and its memory given back as AddGroup took it.
    for (CGroup* group : fGroups) DeleteGroup(group);
    fGroups.clear();
}

void KVDataSerializer::CGroup::ResetByteOrder() {
    if (fContext) fContext->fByteOrder = -1;
}

// ---- the serializer ------------------------------------------------------------------------------

KVDataSerializer::KVDataSerializer(const char* rootName)
    : fRoot(std::make_unique<CGroup>(&fContext, 0, rootName ? rootName : "MainGroup")) {}

KVDataSerializer::~KVDataSerializer() {
    // Runs before any member is destroyed, so pooled memory goes back while the context and its
    // pool still exist.
    if (fRoot) fRoot->Clear();
}

void KVDataSerializer::Clear() { fRoot->Clear(); }

uint64_t KVDataSerializer::GetDataSize() const {
    // The size is measured again only when the context's generation has moved since the last
    // measure; 0 means too deep or above fBlockLimit.
    if (fMeasuredGeneration != fContext.fGeneration) {
        fMeasuredSize = MeasureSerializerBlock(*fRoot, fBlockLimit);
        fMeasuredGeneration = fContext.fGeneration;
    }
    return fMeasuredSize;
}

uint64_t KVDataSerializer::SaveToMemory(void* buffer) const {
    // The buffer must hold GetDataSize bytes; 0 means nothing was written.
    if (!buffer || GetDataSize() == 0) return 0;
    return WriteBlock(*fRoot, static_cast<uint8_t*>(buffer));
}

bool KVDataSerializer::Load(const void* data, uint64_t size, IReadContext* receiver) {
    if (!data || !receiver) return false;
    // The parse feeds the caller's receiver and leaves this tree untouched, but it reads and may
    // settle this serializer's byte order.
    return ParseBlock(static_cast<const uint8_t*>(data), size, &fContext, receiver, 1);
}

bool KVDataSerializer::LoadFromMemory(const void* data, uint64_t size) {
    // The byte order state is kept from before; only the tree is cleared.
    fRoot->Clear();
    CReadFromMemoryContext receiver(fRoot.get());
    bool ok = false;
    try {
        ok = data && ParseBlock(static_cast<const uint8_t*>(data), size, &fContext, &receiver, 1);
    } catch (...) {
        // A partial tree is cleared on failure and on an exception, so the tree is either complete
        // or empty.
        fRoot->Clear();
        throw;
    }
    if (!ok) fRoot->Clear();
    return ok;
}

// ---- CReadFromMemoryContext ------------------------------------------------------------------

void CReadFromMemoryContext::BeginGroup(uint16_t id, const char* name) {
    // The outermost block maps to the root itself, which keeps its own id and name; deeper blocks
    // become new groups named from their id.
    fOpen.push_back(fOpen.empty() ? fRoot : fOpen.back()->AddGroup(id, name));
}

void CReadFromMemoryContext::EndGroup() {
    if (!fOpen.empty()) fOpen.pop_back();
}

void CReadFromMemoryContext::ExpectValues(uint64_t count) {
    // Only a hint: ReserveValues ignores counts it cannot hold.
    if (!fOpen.empty()) fOpen.back()->ReserveValues(count);
}

bool CReadFromMemoryContext::AddValue(KVDataSerializerContext*, const void* data, uint64_t size, int32_t index,
                                      const char* key) {
    // Values arriving with no open group are dropped but do not fail the parse.
    if (fOpen.empty()) return true;
    KVDataSerializer::CGroup* group = fOpen.back();
    // Values are made with the receiving group's own context, never the parsing tree's: the
    // receiving tree may be another one, and outlive the parse.
    KVDataSerializerContext* const context = group->GetContext();
    // The parser hands values over in order: each goes straight into its new slot, its data
    // into the tree's pool when they do not fit in the slot.
    if (!key && index >= 0 && static_cast<size_t>(index) == group->fValues.size() && size < ~uint32_t(0)) {
        group->Touched();
        if (size <= sizeof KVDataSerializer::CValue::fStore.bytes) {
            KVDataSerializer::CValue& value = group->fValues.emplace_back(context);
            // Fits the inline bytes, so it is copied in place with no allocation.
            std::memcpy(value.fStore.bytes, data, size);
            value.fSize = static_cast<uint32_t>(size);
        } else {
            KVDataSerializer::CValue value(context);
            value.AssignPooledData(data, static_cast<uint32_t>(size));
            group->fValues.emplace_back(std::move(value));
        }
        return true;
    }
    // Out-of-order, keyed or oversized values go through StoreValue, which pads and replaces
    // slots.
    KVDataSerializer::CValue value(context, data, size);
    if (key) value.SetKey(SerializerText::FromCString(key));
    group->StoreValue(std::move(value), index);
    return true;
}

}  // namespace KVFC::Tools
