// KVVariant, the SDK's tagged value: one object holding a value of one of twelve kinds, readable
// as any other kind through its text form. Its bytes live in a block of host memory (ISDK slots
// 678 and 672) and its field order, widths and tag numbers are shared with the host, which fills
// values the module hands it. A host array owns its elements, each a KVVariant in a host block
// of its own. Every operation that needs a block and cannot get one leaves the value as it was;
// a constructor that cannot get one leaves an empty value.
#pragma once

#include <cstdint>
#include <type_traits>

#include "sdk/PascalString.h"

class TXString;

class KVVariant {
public:
    // Tag numbers, shared with the host.
    enum EType : int32_t {
        kEmpty = 0,
        kSignedInteger = 1,    // 1, 2 or 4 bytes
        kUnsignedInteger = 2,  // 1, 2 or 4 bytes
        kDouble = 3,
        kFloat = 4,
        kBool = 5,             // one byte
        kBytes = 6,            // bytes or narrow text
        kWideText = 7,         // a 32-bit word of the creator's, then the bytes
        kArray = 8,            // host array of KVVariant elements
        kUInt64 = 9,           // host handles and pointers
        kUInt16 = 10,
        kShortText = 11,
    };

    // Room of the short-text form written by SetShortText.
    static constexpr uint64_t kShortTextSize = 64;

    constexpr KVVariant() noexcept {}
    explicit KVVariant(EType tag) : fTag(tag) {}  // no bytes, no block
    explicit KVVariant(int8_t value);
    explicit KVVariant(uint8_t value);
    explicit KVVariant(int16_t value);
    explicit KVVariant(uint16_t value);
    explicit KVVariant(int32_t value);
    explicit KVVariant(uint32_t value);
    explicit KVVariant(double value);
    explicit KVVariant(float value);
    explicit KVVariant(bool value);
    explicit KVVariant(uint64_t value);  // tag 9
    // Tag 6. Pointers to unsigned char choose the Str255 forms below.
    KVVariant(const void* bytes, uint64_t count);
    KVVariant(ConstStr255Param text, uint64_t size);               // tag 6: the characters, zero-filled to `size`
    explicit KVVariant(ConstStr255Param text);                     // tag 6: as above with 64 bytes
    explicit KVVariant(const TXString& text);                      // tag 6: its characters, no terminator
    KVVariant(const char16_t* text, uint64_t byteCount, uint32_t word);  // tag 7
    // A pointer would otherwise become the boolean constructor.
    explicit KVVariant(const void*) = delete;
    KVVariant(const KVVariant& other);  // a host array's elements are copied too
    KVVariant& operator=(const KVVariant& other) { return Assign(other); }
    virtual ~KVVariant();

    // Setters that change the kind; each answers the value itself.
    KVVariant& SetInt8(int8_t value);
    KVVariant& SetUInt8(uint8_t value);
    KVVariant& SetInt16(int16_t value);
    KVVariant& SetUInt16(uint16_t value);
    KVVariant& SetInt32(int32_t value);
    KVVariant& SetUInt32(uint32_t value);
    KVVariant& SetDouble(double value);
    KVVariant& SetFloat(float value);
    KVVariant& SetBool(bool value);
    KVVariant& SetUInt64(uint64_t value);
    KVVariant& SetText(const TXString& text);
    KVVariant& SetText(const char* text);             // its length up to the terminator
    KVVariant& SetText(ConstStr255Param text);        // its length byte
    KVVariant& SetShortText(ConstStr255Param text);   // tag 6, 64 bytes: at most 64 characters, zero-filled
    KVVariant& Assign(const KVVariant& other);

    // Setters that keep the kind: the argument is stored into the value's own kind and width.
    // An empty value, or one of the argument's tag without bytes, takes the argument's kind and
    // width; a value of another kind reads the argument's text form (SetFromText).
    void PutInt8(int8_t value);
    void PutUInt8(uint8_t value);
    void PutInt16(int16_t value);
    void PutUInt16(uint16_t value);
    void PutInt32(int32_t value);
    void PutUInt32(uint32_t value);
    void PutFloat(float value);
    void PutDouble(double value);
    void PutBool(bool value);
    // Reads the text into the value's own kind; empty values, wide text and arrays ignore it.
    void SetFromText(const TXString& text);

    int32_t GetType() const { return fTag; }
    bool IsEmpty() const { return fTag == kEmpty; }
    uint64_t GetSize() const { return fSize; }

    // Integer getters: an integer of the width or narrower is read from its bytes (a signed one
    // with its sign); anything else is read from the text form as a decimal integer.
    int8_t GetInt8() const;
    uint8_t GetUInt8() const;
    int16_t GetInt16() const;
    uint16_t GetUInt16() const;
    int32_t GetInt32() const;
    uint32_t GetUInt32() const;
    int32_t GetStrictInt32() const;  // bytes only for a signed 4-byte value
    double GetDouble() const;
    float GetFloat() const;
    bool GetBool() const;            // text: its decimal integer's low byte is not 0
    uint64_t GetUInt64() const;
    // Signed integers show their sign, unsigned ones never do; reals "%f"; tag 6 and 11 their
    // bytes; empty values, wide text and arrays the empty text.
    TXString ToText() const;
    // Writes the text form into `text` (a Str255) when it is shorter than 63 characters;
    // answers whether the value is of tag 11.
    bool GetShortText(StringPtr text) const;
    // Tag 7 only (else 0): copies min(size, room) bytes and answers that count; without a
    // buffer answers the size.
    uint64_t GetWideText(void* buffer, uint64_t room) const;
    uint64_t GetWideTextAndWord(void* buffer, uint64_t room, uint32_t* word) const;
    // Same tag and size and the same bytes (a wide text's word included); host arrays compare
    // their elements in order.
    bool Equals(const KVVariant& other) const;
    // The integer getter of T's width and sign; the flag is kept for the host's callers and
    // changes nothing.
    template <class T>
    T GetIntegerValue(bool signedFirst) const;

    // Host arrays. An empty value becomes one on its first AddElement; any other kind, and an
    // array made from its tag number alone, ignores these.
    void AddElement(const KVVariant& element);
    uint64_t GetElementCount() const;
    const KVVariant& GetElement(uint64_t index) const;  // gEmptyVariant when out of range
    KVVariant* GetElement(uint64_t index);              // null when out of range
    void RemoveElement(uint64_t index);
    void ClearElements();

    // Lower operations. Reset empties the value (an array destroys its elements), keeping the
    // block unless asked to release it. Reserve grows the block to count * elementSize bytes
    // (count bytes for an element size of 0); arrays keep theirs.
    void Reset(bool releaseBlock);
    void Reserve(uint64_t count, uint64_t elementSize);
    // The 32 bits of `value` narrowed to T and widened back: sign-extended from 8 or 16 bits,
    // zero-extended from 8 or 16 bits, or unchanged.
    template <class T>
    static constexpr uint32_t NarrowInteger(uint32_t value) {
        static_assert(std::is_integral_v<T> && sizeof(T) <= 4);
        return static_cast<uint32_t>(static_cast<T>(value));
    }

private:
    struct ElementList;

    ElementList* List() const;
    bool EnsureBlock(uint64_t bytes);
    // Resets the value, then holds `size` bytes of the tag: `count` from `bytes`, zeros after.
    bool Store(int32_t tag, const void* bytes, uint64_t count, uint64_t size);
    bool Store(int32_t tag, const void* bytes, uint64_t size) { return Store(tag, bytes, size, size); }
    bool CopyFrom(const KVVariant& other);  // into a value without a block
    bool CopyArrayFrom(const KVVariant& other);
    // A copy of `source` in a host block of its own, or null; DeleteElement undoes it.
    static KVVariant* NewElement(const KVVariant& source);
    static void DeleteElement(KVVariant* element);
    void Swap(KVVariant& other);
    void PutConverted(int32_t tag, uint64_t width, const void* bytes, int32_t textTag, bool fromText = false);
    bool HoldsIntegerOfAtMost(uint64_t bytes) const;  // tag 1 or 2, at most `bytes` bytes

    int32_t fTag = kEmpty;
    uint64_t fSize = 0;          // meaningful bytes
    uint8_t* fBlock = nullptr;   // host block; for tag 8 the element list
    uint64_t fCapacity = 0;      // bytes of the block
};
static_assert(sizeof(KVVariant) == 40, "KVVariant's layout is shared with the host");

// The shared empty value: what element access answers for a bad index.
extern const KVVariant gEmptyVariant;

template <class T>
T KVVariant::GetIntegerValue(bool) const {
    if constexpr (std::is_same_v<T, int8_t>) return GetInt8();
    else if constexpr (std::is_same_v<T, uint8_t>) return GetUInt8();
    else if constexpr (std::is_same_v<T, int16_t>) return GetInt16();
    else if constexpr (std::is_same_v<T, uint16_t>) return GetUInt16();
    else if constexpr (std::is_same_v<T, int32_t>) return GetInt32();
    else {
        static_assert(std::is_same_v<T, uint32_t>, "an integer of 8, 16 or 32 bits");
        return GetUInt32();
    }
}
