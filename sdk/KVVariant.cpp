/*
 * Holds a tagged value in a block from the host's allocator: a tag, a size, the block and the
 * block's capacity. Scalars and texts are raw bytes in the block. An array keeps an ElementList
 * record in the block, pointing to host-allocated element values. Conversions between kinds go
 * through the text form: TextOf prints bytes, and SetFromText parses text back into the value's
 * current kind and width. The Put calls write into the current kind through PutConverted. A block
 * only grows, and Reset(false) keeps it for reuse. Without gSDK every allocation fails, so stores
 * leave the value unchanged.
 */
#include "sdk/KVVariant.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "korvane/ISDK.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

// The block layouts are the host's: values in machine order, which the host reads little-endian.
static_assert(std::endian::native == std::endian::little);

// The answer of the const GetElement for an index with no element, so callers always get a
// reference.
constinit const KVVariant gEmptyVariant;

// Built by placement new inside an array's own block; room is the number of pointers the items
// block can hold, and count is how many are used.
struct KVVariant::ElementList {
    KVVariant** items;  // host block of `room` pointers, or null
    uint64_t count;
    uint64_t room;
};

namespace {

// Null when gSDK is missing, and callers then treat it as a failed allocation.
void* HostAllocate(uint64_t size) { return gSDK ? gSDK->AllocateBlock(size) : nullptr; }

// A null block is skipped, so freshly reset values can be freed again.
void HostFree(void* block) {
    if (block && gSDK) gSDK->FreeBlock(block);
}

// The decimal readers of the run-time library; out-of-range texts saturate as strtoll does.
int64_t ReadInt64(const TXString& text) { return std::strtoll(text.GetCharPtr(), nullptr, 10); }

// Clamps rather than wraps, e.g. "3000000000" reads as 2147483647 and "-3000000000" as
// -2147483648.
int32_t ReadInt32(const TXString& text) {
    return static_cast<int32_t>(std::clamp<int64_t>(ReadInt64(text), std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Unsigned 32-bit values print above 2^31 - 1, so they must read back as printed; a negative
// text keeps the bits of its 32-bit signed reading.
uint32_t ReadUInt32(const TXString& text) {
    // "4294967295" reads as 4294967295, "5000000000" clamps to 4294967295, and "-1" goes through
    // the signed reading to become 0xFFFFFFFF.
    const int64_t value = ReadInt64(text);
    if (value < 0) return static_cast<uint32_t>(ReadInt32(text));
    return static_cast<uint32_t>(std::min<int64_t>(value, std::numeric_limits<uint32_t>::max()));
}

uint64_t ReadUInt64(const TXString& text) { return text.ToUInt64(); }

// The decimal point is always "." whatever the locale.
double ReadReal(const TXString& text) { return text.ToReal(); }

// Beyond the float range a double becomes an infinity, as the hardware would round it.
float NarrowToFloat(double value) {
    // NaN passes through unchanged; e.g. 1e39 becomes +infinity and -1e39 becomes -infinity.
    if (std::isnan(value) || std::fabs(value) <= std::numeric_limits<float>::max()) return static_cast<float>(value);
    return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

bool IsTrueIgnoringCase(const TXString& text) { return text.CompareNoCase("true") == 0; }

// An integer of tag 1 or 2 from its first `size` (at most 4) bytes; tag 1 keeps its sign.
int64_t IntegerOf(int32_t tag, const uint8_t* bytes, uint64_t size) {
    // The bytes fill the low end of raw, which is the little-endian order asserted above. Callers
    // keep size at or below 4.
    uint32_t raw = 0;
    if (size) std::memcpy(&raw, bytes, size);
    if (tag != KVVariant::kSignedInteger) return raw;
    switch (size) {
    case 1: return static_cast<int32_t>(KVVariant::NarrowInteger<int8_t>(raw));
    case 2: return static_cast<int32_t>(KVVariant::NarrowInteger<int16_t>(raw));
    // Sign-extends three bytes: FF FF FF gives raw 0x00FFFFFF, shifted left to 0xFFFFFF00 (-256 as
    // int32), then arithmetically right to -1.
    case 3: return static_cast<int32_t>(raw << 8) >> 8;
    default: return static_cast<int32_t>(raw);
    }
}

template <class T>
T ReadBytes(const uint8_t* bytes) {
    // memcpy, because the block has no alignment guarantee; the caller must have checked that the
    // block holds sizeof(T) bytes.
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

template <class T>
TXString IntegerText(T value) {
    // 24 characters cover any 64-bit integer: at most 20 digits plus a sign.
    char text[24];
    const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
    return TXString(text, static_cast<size_t>(end - text));
}

TXString RealText(double value) {
    // "%f" prints six decimals, e.g. 1.5 gives "1.500000".
    char text[400];  // "%f" of the largest double needs 317
    const int count = std::snprintf(text, sizeof(text), "%f", value);
    // A negative snprintf result gives an empty text, and a cut-off result keeps the 399
    // characters written.
    return TXString(text, static_cast<size_t>(std::clamp(count, 0, static_cast<int>(sizeof(text)) - 1)));
}

// The text form of `size` bytes of a tag.
TXString TextOf(int32_t tag, const uint8_t* bytes, uint64_t size) {
    // Each kind's bytes are read only when the size matches its width; otherwise the text is "0".
    // Signed and unsigned integers wider than 4 bytes print as "0", and a bool prints as "1" or
    // "0". Wide text, arrays and empty values fall to the default and give an empty text.
    switch (tag) {
    case KVVariant::kSignedInteger:
    case KVVariant::kUnsignedInteger: return IntegerText(size > 4 ? 0 : IntegerOf(tag, bytes, size));
    case KVVariant::kDouble: return RealText(size == 8 ? ReadBytes<double>(bytes) : 0.0);
    case KVVariant::kFloat: return RealText(size == 4 ? ReadBytes<float>(bytes) : 0.0);
    case KVVariant::kBool: return IntegerText(size == 1 && bytes[0] != 0 ? 1 : 0);
    case KVVariant::kBytes:
    case KVVariant::kShortText: return TXString(reinterpret_cast<const char*>(bytes), size);
    case KVVariant::kUInt64: return IntegerText(size == 8 ? ReadBytes<uint64_t>(bytes) : 0);
    case KVVariant::kUInt16: return IntegerText(size == 2 ? ReadBytes<uint16_t>(bytes) : 0);
    default: return TXString();
    }
}

}  // namespace

// ---- construction -----------------------------------------------------------------------------

KVVariant::KVVariant(int8_t value) { SetInt8(value); }
KVVariant::KVVariant(uint8_t value) { SetUInt8(value); }
KVVariant::KVVariant(int16_t value) { SetInt16(value); }
KVVariant::KVVariant(uint16_t value) { SetUInt16(value); }
KVVariant::KVVariant(int32_t value) { SetInt32(value); }
KVVariant::KVVariant(uint32_t value) { SetUInt32(value); }
KVVariant::KVVariant(double value) { SetDouble(value); }
KVVariant::KVVariant(float value) { SetFloat(value); }
KVVariant::KVVariant(bool value) { SetBool(value); }
KVVariant::KVVariant(uint64_t value) { SetUInt64(value); }
// A null pointer stores no bytes, whatever count says.
KVVariant::KVVariant(const void* bytes, uint64_t count) { Store(kBytes, bytes, bytes ? count : 0); }

// The first byte is the length. At most size characters are copied into a block of size bytes, and
// the rest of the block is zeroed; e.g. length 5 with size 3 keeps 3 characters.
KVVariant::KVVariant(ConstStr255Param text, uint64_t size) {
    Store(kBytes, text ? text + 1 : nullptr, std::min<uint64_t>(text ? text[0] : 0, size), size);
}

KVVariant::KVVariant(ConstStr255Param text) : KVVariant(text, kShortTextSize) {}
KVVariant::KVVariant(const TXString& text) { SetText(text); }

// The block holds the 4-byte word followed by the text, and fSize counts the text bytes only. When
// the sum would overflow or the block cannot be had, the value stays as constructed.
KVVariant::KVVariant(const char16_t* text, uint64_t byteCount, uint32_t word) {
    if (!text) byteCount = 0;
    if (byteCount > std::numeric_limits<uint64_t>::max() - sizeof(word) || !EnsureBlock(byteCount + sizeof(word))) return;
    std::memcpy(fBlock, &word, sizeof(word));
    if (byteCount) std::memcpy(fBlock + sizeof(word), text, byteCount);
    fTag = kWideText;
    fSize = byteCount;
}

KVVariant::KVVariant(const KVVariant& other) { CopyFrom(other); }

// Frees any array elements and their list, then the block itself.
KVVariant::~KVVariant() { Reset(true); }

// ---- blocks ----------------------------------------------------------------------------------

KVVariant::ElementList* KVVariant::List() const {
    // Only an array with a block has a list. std::launder reaches the record that was constructed
    // in the raw bytes.
    return fTag == kArray && fBlock ? std::launder(reinterpret_cast<ElementList*>(fBlock)) : nullptr;
}

// A need the block already covers keeps it; a larger one moves the bytes into a new block.
bool KVVariant::EnsureBlock(uint64_t bytes) {
    // Grows to exactly the need, with no spare room. E.g. capacity 4 and a need of 8 gives a new
    // 8-byte block with the 4 old bytes copied across. A failed allocation keeps the old block
    // untouched.
    if (bytes <= fCapacity) return true;
    auto* grown = static_cast<uint8_t*>(HostAllocate(bytes));
    if (!grown) return false;
    if (fCapacity) std::memcpy(grown, fBlock, fCapacity);
    HostFree(fBlock);
    fBlock = grown;
    fCapacity = bytes;
    return true;
}

bool KVVariant::Store(int32_t tag, const void* bytes, uint64_t count, uint64_t size) {
    // The room first, so that a value the host cannot hold leaves this one as it was.
    if (!EnsureBlock(size)) return false;
    // Drops any array elements but keeps the block, which already has the room needed.
    Reset(false);
    fTag = tag;
    fSize = size;
    // count bytes come from the argument, and the bytes up to size are zeroed, so the full width
    // of the value is always defined.
    if (count) std::memcpy(fBlock, bytes, count);
    if (size > count) std::memset(fBlock + count, 0, size - count);
    return true;
}

// The list record is zeroed so that a reused block holds no stale pointers; releaseBlock false
// keeps the block and its capacity.
void KVVariant::Reset(bool releaseBlock) {
    if (ElementList* list = List()) {
        for (uint64_t i = 0; i < list->count; ++i) DeleteElement(list->items[i]);
        HostFree(list->items);
        *list = ElementList{nullptr, 0, 0};
    }
    fTag = kEmpty;
    fSize = 0;
    if (releaseBlock) {
        HostFree(fBlock);
        fBlock = nullptr;
        fCapacity = 0;
    }
}

void KVVariant::Reserve(uint64_t count, uint64_t elementSize) {
    // Refuses a byte count that would overflow. An elementSize of 0 reserves count bytes, and
    // arrays are left alone; a failed growth is ignored.
    if (elementSize && count > std::numeric_limits<uint64_t>::max() / elementSize) return;
    if (fTag != kArray) EnsureBlock(elementSize ? count * elementSize : count);
}

// Blocks change owners without any copying, and an array's list moves with its block.
void KVVariant::Swap(KVVariant& other) {
    std::swap(fTag, other.fTag);
    std::swap(fSize, other.fSize);
    std::swap(fBlock, other.fBlock);
    std::swap(fCapacity, other.fCapacity);
}

// ---- copies ----------------------------------------------------------------------------------

bool KVVariant::CopyFrom(const KVVariant& other) {
    // Each caller in this file calls it on a freshly constructed value. It copies the whole
    // capacity, so a wide text's word and any zero padding come along, and a failure leaves this
    // value unchanged.
    if (other.fTag == kArray) return CopyArrayFrom(other);
    if (!EnsureBlock(other.fCapacity)) return false;
    if (other.fCapacity) std::memcpy(fBlock, other.fBlock, other.fCapacity);
    fTag = other.fTag;
    fSize = other.fSize;
    return true;
}

// Each element is deep-copied into its own host block, and the new list's room equals its count.
bool KVVariant::CopyArrayFrom(const KVVariant& other) {
    const ElementList* source = other.List();
    const uint64_t count = source ? source->count : 0;
    KVVariant** items = nullptr;
    if (count) {
        items = static_cast<KVVariant**>(HostAllocate(count * sizeof(KVVariant*)));
        if (!items) return false;
    }
    uint64_t made = 0;
    for (; made < count; ++made) {
        items[made] = NewElement(*source->items[made]);
        if (!items[made]) break;
    }
    // An array made from its tag alone has no list, and neither has its copy.
    if (made < count || (source && !EnsureBlock(sizeof(ElementList)))) {
        // E.g. an array of 3 whose second copy fails has made 1: that one is deleted and the
        // pointer list freed, leaving this value unchanged.
        for (uint64_t i = 0; i < made; ++i) DeleteElement(items[i]);
        HostFree(items);
        return false;
    }
    fTag = kArray;
    fSize = other.fSize;
    // The block is a raw host block, so the record is constructed in place.
    if (source) new (fBlock) ElementList{items, count, count};
    return true;
}

KVVariant& KVVariant::Assign(const KVVariant& other) {
    if (&other == this) return *this;
    // Scalar to scalar reuses this block in place, with no temporary.
    if (other.fTag != kArray && fTag != kArray) {
        if (!EnsureBlock(other.fCapacity)) return *this;
        if (other.fCapacity) std::memcpy(fBlock, other.fBlock, other.fCapacity);
        fTag = other.fTag;
        fSize = other.fSize;
        return *this;
    }
    // The source may be one of this array's elements: copy it whole before anything is freed.
    KVVariant copy;
    // On failure nothing changes; on success the old contents leave with copy and are freed when
    // it is destroyed.
    if (copy.CopyFrom(other)) Swap(copy);
    return *this;
}

// ---- setters ---------------------------------------------------------------------------------

KVVariant& KVVariant::SetInt8(int8_t value) { Store(kSignedInteger, &value, 1); return *this; }
KVVariant& KVVariant::SetUInt8(uint8_t value) { Store(kUnsignedInteger, &value, 1); return *this; }
KVVariant& KVVariant::SetInt16(int16_t value) { Store(kSignedInteger, &value, 2); return *this; }
KVVariant& KVVariant::SetUInt16(uint16_t value) { Store(kUnsignedInteger, &value, 2); return *this; }
KVVariant& KVVariant::SetInt32(int32_t value) { Store(kSignedInteger, &value, 4); return *this; }
KVVariant& KVVariant::SetUInt32(uint32_t value) { Store(kUnsignedInteger, &value, 4); return *this; }
KVVariant& KVVariant::SetDouble(double value) { Store(kDouble, &value, 8); return *this; }
KVVariant& KVVariant::SetFloat(float value) { Store(kFloat, &value, 4); return *this; }
KVVariant& KVVariant::SetUInt64(uint64_t value) { Store(kUInt64, &value, 8); return *this; }

KVVariant& KVVariant::SetBool(bool value) {
    // A bool is always stored as a single byte, 0 or 1.
    const uint8_t byte = value ? 1 : 0;
    Store(kBool, &byte, 1);
    return *this;
}

KVVariant& KVVariant::SetText(const TXString& text) {
    // The characters only, without a terminator.
    Store(kBytes, text.GetCharPtr(), text.GetLength());
    return *this;
}

KVVariant& KVVariant::SetText(const char* text) {
    Store(kBytes, text, text ? std::strlen(text) : 0);
    return *this;
}

KVVariant& KVVariant::SetText(ConstStr255Param text) {
    Store(kBytes, text ? text + 1 : nullptr, text ? text[0] : 0);
    return *this;
}

KVVariant& KVVariant::SetShortText(ConstStr255Param text) {
    // Zeros after the characters, so that equal texts give equal values.
    Store(kBytes, text ? text + 1 : nullptr, std::min<uint64_t>(text ? text[0] : 0, kShortTextSize), kShortTextSize);
    return *this;
}

// `bytes` holds the argument in `width` bytes under `tag`; `textTag` is the tag whose text form
// carries it into another kind or width.
void KVVariant::PutConverted(int32_t tag, uint64_t width, const void* bytes, int32_t textTag, bool fromText) {
    if (fTag == kEmpty || (fTag == tag && fSize == 0)) {
        // A value without bytes takes the argument's width (a 16-bit value its own two bytes).
        Store(tag, bytes, tag == kUInt16 ? 2 : width);
    } else if (fTag == tag && fSize <= width) {
        // Keeps its width: a narrower value keeps the argument's low-order bytes.
        std::memcpy(fBlock, bytes, fSize);
    } else if (fTag == tag && fromText) {
        // Wider than the widest reading of its kind (only the host makes these): the text would
        // come back here for ever, so the value takes the reading's width.
        Store(tag, bytes, width);
    } else {
        SetFromText(TextOf(textTag, static_cast<const uint8_t*>(bytes), width));
    }
}

void KVVariant::PutInt8(int8_t value) { PutConverted(kSignedInteger, 1, &value, kSignedInteger); }
void KVVariant::PutUInt8(uint8_t value) { PutConverted(kUnsignedInteger, 1, &value, kUnsignedInteger); }
void KVVariant::PutInt16(int16_t value) { PutConverted(kSignedInteger, 2, &value, kSignedInteger); }
void KVVariant::PutUInt16(uint16_t value) { PutConverted(kUnsignedInteger, 2, &value, kUnsignedInteger); }
void KVVariant::PutInt32(int32_t value) { PutConverted(kSignedInteger, 4, &value, kSignedInteger); }
void KVVariant::PutUInt32(uint32_t value) { PutConverted(kUnsignedInteger, 4, &value, kUnsignedInteger); }
void KVVariant::PutFloat(float value) { PutConverted(kFloat, 4, &value, kFloat); }
void KVVariant::PutDouble(double value) { PutConverted(kDouble, 8, &value, kDouble); }

void KVVariant::PutBool(bool value) {
    const uint8_t byte = value ? 1 : 0;
    // Carried as the unsigned text "1" or "0", so a value of another kind parses that number.
    PutConverted(kBool, 1, &byte, kUnsignedInteger);
}

void KVVariant::SetFromText(const TXString& text) {
    switch (fTag) {
    case kSignedInteger: {
        const int32_t value = ReadInt32(text);
        PutConverted(kSignedInteger, 4, &value, kSignedInteger, true);
        break;
    }
    case kUnsignedInteger: {
        const int64_t read = ReadInt64(text);
        // Negative texts keep their magnitude, e.g. "-7" becomes 7, clamped at 4294967295.
        const uint64_t magnitude = read < 0 ? 0 - static_cast<uint64_t>(read) : static_cast<uint64_t>(read);
        const auto value = static_cast<uint32_t>(std::min<uint64_t>(magnitude, std::numeric_limits<uint32_t>::max()));
        PutConverted(kUnsignedInteger, 4, &value, kUnsignedInteger, true);
        break;
    }
    case kDouble: {
        const double value = ReadReal(text);
        PutConverted(kDouble, 8, &value, kDouble, true);
        break;
    }
    case kFloat: {
        const float value = NarrowToFloat(ReadReal(text));
        PutConverted(kFloat, 4, &value, kFloat, true);
        break;
    }
    case kBool: {
        // "true" in any case, or any nonzero integer text, gives 1; e.g. "TRUE" and "12" give 1,
        // while "false" and "abc" give 0.
        const uint8_t byte = IsTrueIgnoringCase(text) || ReadInt64(text) != 0 ? 1 : 0;
        Store(kBool, &byte, 1);
        break;
    }
    case kBytes: SetText(text); break;
    case kUInt64: {
        const uint64_t value = ReadUInt64(text);
        Store(kUInt64, &value, 8);
        break;
    }
    case kUInt16: {
        // Read as 32 bits, but a 2-byte value keeps only its low two bytes, e.g. "70000" gives
        // 4464.
        const int32_t value = ReadInt32(text);
        PutConverted(kUInt16, 4, &value, kUInt16, true);
        break;
    }
    case kShortText:
        // A text too long for the short form leaves the value unchanged.
        if (text.GetLength() < kShortTextSize) {
            Str255 pascal;
            text.CopyToPascalString(pascal);
            SetShortText(pascal);
        }
        break;
    // Empty values, wide text and arrays ignore the text.
    default: break;
    }
}

// ---- getters ---------------------------------------------------------------------------------

bool KVVariant::HoldsIntegerOfAtMost(uint64_t bytes) const {
    // Integers no wider than the target are read directly, and anything else goes through its text
    // form.
    return (fTag == kSignedInteger || fTag == kUnsignedInteger) && fSize <= bytes;
}

int8_t KVVariant::GetInt8() const {
    // E.g. a 4-byte integer 300 goes through "300", and the cast keeps the low byte, 44.
    return static_cast<int8_t>(HoldsIntegerOfAtMost(1) ? IntegerOf(fTag, fBlock, fSize) : ReadInt64(ToText()));
}

uint8_t KVVariant::GetUInt8() const {
    return static_cast<uint8_t>(HoldsIntegerOfAtMost(1) ? IntegerOf(fTag, fBlock, fSize) : ReadInt64(ToText()));
}

int16_t KVVariant::GetInt16() const {
    return static_cast<int16_t>(HoldsIntegerOfAtMost(2) ? IntegerOf(fTag, fBlock, fSize) : ReadInt64(ToText()));
}

uint16_t KVVariant::GetUInt16() const {
    return static_cast<uint16_t>(HoldsIntegerOfAtMost(2) ? IntegerOf(fTag, fBlock, fSize) : ReadInt64(ToText()));
}

int32_t KVVariant::GetInt32() const {
    return HoldsIntegerOfAtMost(4) ? static_cast<int32_t>(IntegerOf(fTag, fBlock, fSize)) : ReadInt32(ToText());
}

uint32_t KVVariant::GetUInt32() const {
    // E.g. a 4-byte signed -1 comes back as 4294967295.
    return HoldsIntegerOfAtMost(4) ? static_cast<uint32_t>(IntegerOf(fTag, fBlock, fSize)) : ReadUInt32(ToText());
}

int32_t KVVariant::GetStrictInt32() const {
    // Only an exact 4-byte signed value is read raw; a 2-byte one goes through its text.
    return fTag == kSignedInteger && fSize == 4 ? ReadBytes<int32_t>(fBlock) : ReadInt32(ToText());
}

double KVVariant::GetDouble() const {
    if (fTag == kDouble && fSize == 8) return ReadBytes<double>(fBlock);
    if (fTag == kFloat && fSize == 4) return ReadBytes<float>(fBlock);
    return ReadReal(ToText());
}

float KVVariant::GetFloat() const {
    if (fTag == kFloat && fSize == 4) return ReadBytes<float>(fBlock);
    if (fTag == kDouble && fSize == 8) return NarrowToFloat(ReadBytes<double>(fBlock));
    return NarrowToFloat(ReadReal(ToText()));
}

bool KVVariant::GetBool() const {
    if (fTag == kBool && fSize == 1) return fBlock[0] != 0;
    // Only the low byte of the parsed number counts, so a text "256" reads as false.
    return static_cast<uint8_t>(ReadInt64(ToText())) != 0;
}

uint64_t KVVariant::GetUInt64() const {
    return fTag == kUInt64 && fSize == 8 ? ReadBytes<uint64_t>(fBlock) : ReadUInt64(ToText());
}

TXString KVVariant::ToText() const { return TextOf(fTag, fBlock, fSize); }

bool KVVariant::GetShortText(StringPtr text) const {
    const TXString form = ToText();
    // Copies only when the text is under 63 characters, so the buffer needs a length byte plus at
    // most 62 characters. The answer is the tag test, whether or not anything was copied.
    if (text && form.GetLength() < 63) {
        text[0] = static_cast<unsigned char>(form.GetLength());
        std::memcpy(text + 1, form.GetCharPtr(), form.GetLength());
    }
    return fTag == kShortText;
}

uint64_t KVVariant::GetWideText(void* buffer, uint64_t room) const {
    if (fTag != kWideText) return 0;
    // A null buffer asks for the text's byte count. Otherwise at most room bytes after the word
    // are copied, and the count copied is returned.
    if (!buffer) return fSize;
    const uint64_t count = std::min(fSize, room);
    if (count) std::memcpy(buffer, fBlock + sizeof(uint32_t), count);
    return count;
}

uint64_t KVVariant::GetWideTextAndWord(void* buffer, uint64_t room, uint32_t* word) const {
    if (fTag != kWideText) return 0;
    // The word is written only when a block exists, so a caller's word is left untouched
    // otherwise.
    if (word && fBlock) std::memcpy(word, fBlock, sizeof(uint32_t));
    return GetWideText(buffer, room);
}

bool KVVariant::Equals(const KVVariant& other) const {
    if (fTag != other.fTag || fSize != other.fSize) return false;
    // Arrays compare element by element, recursing into nested arrays.
    if (fTag == kArray) {
        const uint64_t count = GetElementCount();
        if (count != other.GetElementCount()) return false;
        for (uint64_t i = 0; i < count; ++i)
            if (!GetElement(i).Equals(other.GetElement(i))) return false;
        return true;
    }
    if (fTag == kWideText) {
        // The word belongs to the value as much as the text does; a value made from its tag
        // alone has none (and no text), and an assignment from it may keep an older block.
        if (!fBlock || !other.fBlock) return true;
        return std::memcmp(fBlock, other.fBlock, fSize + sizeof(uint32_t)) == 0;
    }
    // Only the first fSize bytes count, not any padding beyond them. Empty values compare equal
    // without reading their blocks, which may be null.
    return fSize == 0 || std::memcmp(fBlock, other.fBlock, fSize) == 0;
}

// ---- host arrays -----------------------------------------------------------------------------

KVVariant* KVVariant::NewElement(const KVVariant& source) {
    // The element object itself lives in host memory, and DeleteElement is its only matching
    // release.
    void* block = HostAllocate(sizeof(KVVariant));
    if (!block) return nullptr;
    auto* element = new (block) KVVariant();
    if (element->CopyFrom(source)) return element;
    element->~KVVariant();
    HostFree(block);
    return nullptr;
}

void KVVariant::DeleteElement(KVVariant* element) {
    // Explicit destructor then host free, matching NewElement's placement new.
    element->~KVVariant();
    HostFree(element);
}

void KVVariant::AddElement(const KVVariant& element) {
    ElementList* list = List();
    // Only an empty value or an array with a list takes elements; an array tag without a block
    // refuses.
    if (!list && fTag != kEmpty) return;
    // Every block first: the copy (made before anything changes, so an array may add itself),
    // the longer pointer list, the list record; a failure undoes what was taken.
    KVVariant* copy = NewElement(element);
    if (!copy) return;
    const uint64_t count = list ? list->count : 0;
    const uint64_t room = list ? list->room : 0;
    KVVariant** grown = nullptr;
    uint64_t grownRoom = room;
    if (count == room) {
        // Room goes 4, 8, 16 and so on. E.g. count 4 and room 4 gives a block of 8 pointers with
        // the 4 old ones copied.
        grownRoom = room ? room * 2 : 4;
        grown = static_cast<KVVariant**>(HostAllocate(grownRoom * sizeof(KVVariant*)));
        if (!grown) {
            DeleteElement(copy);
            return;
        }
        if (count) std::memcpy(grown, list->items, count * sizeof(KVVariant*));
    }
    if (!list) {
        if (!EnsureBlock(sizeof(ElementList))) {
            HostFree(grown);
            DeleteElement(copy);
            return;
        }
        // An empty value becomes an array of size 0, whatever scalar bytes its block held before.
        fTag = kArray;
        fSize = 0;
        list = new (fBlock) ElementList{nullptr, 0, 0};
    }
    if (grown) {
        HostFree(list->items);
        list->items = grown;
        list->room = grownRoom;
    }
    list->items[list->count++] = copy;
}

uint64_t KVVariant::GetElementCount() const {
    const ElementList* list = List();
    return list ? list->count : 0;
}

const KVVariant& KVVariant::GetElement(uint64_t index) const {
    const ElementList* list = List();
    // Out-of-range indexes and non-arrays give the shared empty value.
    return list && index < list->count ? *list->items[index] : gEmptyVariant;
}

KVVariant* KVVariant::GetElement(uint64_t index) {
    ElementList* list = List();
    // Unlike the const form, this returns null for a missing element.
    return list && index < list->count ? list->items[index] : nullptr;
}

void KVVariant::RemoveElement(uint64_t index) {
    ElementList* list = List();
    if (!list || index >= list->count) return;
    DeleteElement(list->items[index]);
    // Keeps the order by shifting the later pointers down; room is unchanged. E.g. removing index
    // 0 of 3 moves 2 pointers.
    std::memmove(list->items + index, list->items + index + 1, (list->count - index - 1) * sizeof(KVVariant*));
    --list->count;
}

void KVVariant::ClearElements() {
    ElementList* list = List();
    if (!list) return;
    for (uint64_t i = 0; i < list->count; ++i) DeleteElement(list->items[i]);
    // The pointer list and its room stay for later additions.
    list->count = 0;
}
