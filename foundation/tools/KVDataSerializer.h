// KVDataSerializer: a tree of groups (16-bit id, name), each holding ordered value slots (key,
// typed bytes) and child groups, kept as one nested binary block in the machine's byte order, as
// an XML document, or in the host's saved settings. Blocks written on a machine of the other
// byte order are read by the byte-order rule once the tree's byte-order state is reset.
//
// Limits every form shares: at most kMaxGroupLevels levels of groups (the root is level 1), so
// whatever is saved also loads; a binary block of 4 GiB or more is outside the format and sizes 0.
// Values read from XML or saved settings are re-typed from their text; a text beginning "0x"
// comes back as raw bytes (two hexadecimal digits a byte), whatever kind it was written from.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/tools/KVDataSerializerPool.h"
#include "sdk/IntegerNames.h"
#include "sdk/TXString.h"

namespace Korvane { class IFileIdentifier; class IXMLNode; }

namespace KVFC::Tools {

// The byte-order state one tree shares: 1 stored data are in the machine's order, 0 in the
// opposite order, -1 not yet determined. It also holds the memory of the tree's groups and
// slots, so it must outlive every group made with it.
class KVDataSerializerContext {
public:
    KVDataSerializerContext() = default;
    KVDataSerializerContext(const KVDataSerializerContext&) = delete;
    KVDataSerializerContext& operator=(const KVDataSerializerContext&) = delete;
    virtual ~KVDataSerializerContext() = default;
    int32_t fByteOrder = 1;
    // Counts changes of the tree's groups and slots, so a measured block size can be reused.
    uint64_t fGeneration = 0;
    KVDataSerializerPool* GetPool() { return &fPool; }

private:
    KVDataSerializerPool fPool;
};

class CReadFromMemoryContext;

class KVDataSerializer {
public:
    static constexpr int32_t kMaxGroupLevels = 128;
    static constexpr uint64_t kMaxBlockSize = 0xFFFFFFFFull;

    // Value kinds.
    static constexpr int32_t kRaw = 0;
    static constexpr int32_t kInteger = 1;
    static constexpr int32_t kReal = 2;
    static constexpr int32_t kText = 3;

    class CGroup;

    class CValue {
    public:
        explicit CValue(KVDataSerializerContext* context);  // raw, no data
        // An integer of 8, 16 or 32 bits, signed or not: its own bytes, and the 32-bit number
        // they read as.
        template <typename Integer>
            requires(std::same_as<Integer, Sint8> || std::same_as<Integer, Uint8> || std::same_as<Integer, Sint16> ||
                     std::same_as<Integer, Uint16> || std::same_as<Integer, Sint32> || std::same_as<Integer, Uint32>)
        CValue(KVDataSerializerContext* context, Integer value) : fContext(context) {
            AssignInteger(&value, sizeof value, static_cast<int32_t>(value));
        }
        CValue(KVDataSerializerContext* context, double value);
        CValue(KVDataSerializerContext* context, const void* bytes, size_t count);
        CValue(KVDataSerializerContext* context, const TXString& text);
        // The text of choice `index` when there is one, else the index as an unsigned 32-bit
        // integer. `choices` ends with a null pointer.
        CValue(KVDataSerializerContext* context, Uint32 index, const char* const* choices);
        // Copies context, key, data, kind, number and text flag; a copy has no choices.
        CValue(const CValue& other);
        // Takes everything over, the choices too; the other is left without data.
        CValue(CValue&& other) noexcept;
        // Copies data, kind and number only.
        CValue& operator=(const CValue& other);
        ~CValue();

        int32_t GetSignedValue() const;
        uint32_t GetUnsignedValue() const;
        Sint8 GetSint8() const { return static_cast<Sint8>(GetSignedValue()); }
        Sint16 GetSint16() const { return static_cast<Sint16>(GetSignedValue()); }
        Sint32 GetSint32() const { return GetSignedValue(); }
        Uint8 GetUint8() const { return static_cast<Uint8>(GetUnsignedValue()); }
        Uint16 GetUint16() const { return static_cast<Uint16>(GetUnsignedValue()); }
        Uint32 GetUint32() const { return GetUnsignedValue(); }
        double GetDouble() const;
        TXString GetString() const;
        TXString GetBytesAsString() const;
        TXString GetText() const { return ToText(); }
        TXString ToText() const;

        const TXString& GetKey() const;
        void SetKey(const TXString& key);
        uint64_t GetSize() const { return fSize != kLargeSize ? fSize : LargeSize(); }
        const uint8_t* GetData() const {
            if (fSize <= sizeof fStore.bytes) return fSize ? fStore.bytes : nullptr;
            return fSize != kLargeSize ? fStore.block : fStore.block + kLargeHeader;
        }
        int32_t GetKind() const { return fKind; }
        bool HasTextFlag() const { return fTextFlag; }
        // Copies the data into `buffer` when `capacity` holds them all; answers `buffer`.
        void* CopyData(void* buffer, uint64_t capacity) const;
        void AddChoices(const char* const* choices);
        size_t GetChoiceCount() const { return fExtras ? fExtras->choices.size() : 0; }

        // Re-types the value from a text: raw bytes for "0x...", an integer or a real for a
        // number, else text.
        void SetFromText(const TXString& text);
        void SetFromTextKeepText(const TXString& text);
        // Replaces the data, keeping kind and text flag.
        void SetRawData(const void* bytes, uint64_t count);

        KVDataSerializerContext* GetContext() const { return fContext; }
        void ResetByteOrder();

    private:
        friend class CGroup;
        friend class CReadFromMemoryContext;
        // Sizes from 2^32 - 1 up are kept in a header before the data.
        static constexpr uint32_t kLargeSize = 0xFFFFFFFF;
        static constexpr size_t kLargeHeader = 16;
        // fFlags: the data block is the context's pool's; the value stands for an empty slot.
        static constexpr uint8_t kPoolData = 1;
        static constexpr uint8_t kEmptySlot = 2;
        uint64_t LargeSize() const;
        void AssignData(const void* bytes, uint64_t count);
        // The data and number of an integer of `count` bytes.
        void AssignInteger(const void* bytes, uint64_t count, int32_t number);
        // The data of a value loaded into a tree, in the tree's pool.
        void AssignPooledData(const void* bytes, uint32_t count);
        void FreeData() noexcept;
        bool IsEmptySlot() const { return (fFlags & kEmptySlot) != 0; }
        KVDataSerializerContext* fContext;
        // The key and the choice list, made only for values that have either: most values of a
        // large tree have neither, and stay small.
        struct Extras {
            TXString key;
            std::vector<TXString> choices;
        };
        Extras& MakeExtras();
        std::unique_ptr<Extras> fExtras;
        // Up to 8 bytes of data in place, else a block owned by the value (or by the pool): a
        // slot of a large tree stays at 40 bytes.
        union {
            uint8_t bytes[8];
            uint8_t* block;
        } fStore{};
        union {
            int32_t integer;
            double real;
        } fNumber{};
        uint32_t fSize = 0;
        int8_t fKind = kRaw;
        bool fTextFlag = false;
        uint8_t fFlags = 0;
    };

    class CGroup {
    public:
        // No name gives "Gr%X" of the id.
        CGroup(KVDataSerializerContext* context, uint16_t id, const char* name = nullptr);
        CGroup(const CGroup&) = delete;
        CGroup& operator=(const CGroup&) = delete;
        virtual ~CGroup();

        CGroup* AddGroup(int32_t id, const char* name = nullptr);
        // The first child with the 16-bit id, or (with a name) named so ignoring case.
        CGroup* FindGroup(int32_t id, const char* name = nullptr) const;
        void FindGroups(std::vector<CGroup*>& found, int32_t id, const char* name = nullptr) const;
        size_t GetGroupCount() const { return fGroups.size(); }
        CGroup* GetGroupAt(size_t index) const { return index < fGroups.size() ? fGroups[index] : nullptr; }
        TXString GetName() const { return fName; }
        const TXString& Name() const { return fName; }
        uint16_t GetID() const { return fID; }
        bool IsID(int32_t id) const { return fID == static_cast<uint16_t>(id); }

        // Stores a copy keyed `key` (empty when null); -1 appends; past the end adds empty slots.
        void SetValue(const CValue& value, int32_t index = -1, const char* key = nullptr);
        // A copy of the keyed value, else of the slot at the index, else an unsigned 32-bit zero.
        CValue GetValue(int32_t index, const char* key = nullptr) const;
        bool HasValue(int32_t index, const char* key = nullptr) const;
        size_t GetSlotCount() const { return fValues.size(); }
        // The value in a slot; null for an empty slot or an index outside the list.
        const CValue* SlotAt(size_t index) const {
            return index < fValues.size() && !fValues[index].IsEmptySlot() ? &fValues[index] : nullptr;
        }
        void Clear();

        KVDataSerializerContext* GetContext() const { return fContext; }
        void ResetByteOrder();

    private:
        friend class KVDataSerializer;
        friend class CReadFromMemoryContext;
        void Touched() {
            if (fContext) ++fContext->fGeneration;
        }
        void StoreValue(CValue&& value, int32_t index);
        void ReserveValues(uint64_t count);
        const CValue* FindKeyed(const char* key) const;
        KVDataSerializerContext* fContext;
        uint16_t fID;
        TXString fName;
        static void DeleteGroup(CGroup* group) noexcept;
        // The slots own their values in place, and slots and child groups live in the tree's
        // pool: a large tree costs a few chunks, not a block per group or value.
        template <class T>
        using PoolVector = std::vector<T, KVDataSerializerPoolAllocator<T>>;
        PoolVector<CValue> fValues;  // empty slots are marked values
        PoolVector<CGroup*> fGroups;  // owned
    };

    // The receiver of the block parser. AddValue answering false stops the parse, which fails.
    class IReadContext {
    public:
        virtual ~IReadContext() = default;
        virtual void BeginGroup(uint16_t id, const char* name) = 0;
        virtual void EndGroup() = 0;
        virtual bool AddValue(KVDataSerializerContext* context, const void* data, uint64_t size, int32_t index,
                              const char* key) = 0;
    };

    explicit KVDataSerializer(const char* rootName = nullptr);
    KVDataSerializer(const KVDataSerializer&) = delete;
    KVDataSerializer& operator=(const KVDataSerializer&) = delete;
    virtual ~KVDataSerializer();

    KVDataSerializerContext* GetContext() { return &fContext; }
    void ResetByteOrder() { fContext.fByteOrder = -1; }
    void Clear();
    CGroup* GetRoot() const { return fRoot.get(); }

    CGroup* AddGroup(int32_t id, const char* name = nullptr) { return fRoot->AddGroup(id, name); }
    CGroup* FindGroup(int32_t id, const char* name = nullptr) const { return fRoot->FindGroup(id, name); }
    void FindGroups(std::vector<CGroup*>& found, int32_t id, const char* name = nullptr) const {
        fRoot->FindGroups(found, id, name);
    }
    CGroup* GetGroupAt(size_t index) const { return fRoot->GetGroupAt(index); }
    size_t GetGroupCount() const { return fRoot ? fRoot->GetGroupCount() : 0; }

    // Bytes of the whole tree's block; 0 when the tree is deeper than the limit or the block
    // would be 4 GiB or more (such a tree is not saved).
    uint64_t GetDataSize() const;
    // Writes the block into a buffer of at least GetDataSize bytes; answers the bytes written.
    uint64_t SaveToMemory(void* buffer) const;
    // Rebuilds the tree from a block; false, with an empty root, when it is malformed.
    bool LoadFromMemory(const void* data, uint64_t size);
    // Parses a block into the caller's receiver without touching the tree.
    bool Load(const void* data, uint64_t size, IReadContext* receiver);

    // The binary file form. Both take over the caller's reference to the file identifier. The
    // save answers true only when the whole block was written.
    bool SaveToFile(Korvane::IFileIdentifier* file) const;
    bool LoadFromFile(Korvane::IFileIdentifier* file);

    // The XML forms: true only when the whole tree was written (a key or name that is no XML
    // name, or a text XML cannot hold, fails the save and writes nothing). A load replaces the
    // tree when the root element has the root group's name; otherwise the tree is kept.
    bool SaveToXMLFile(Korvane::IFileIdentifier* file) const;
    bool LoadFromXMLFile(Korvane::IFileIdentifier* file);
    bool SaveToXMLString(TXString& out) const;
    bool LoadFromXMLString(const TXString& text);

    // The host's saved settings under the root group's name; the load refreshes the values the
    // tree already holds and always answers true.
    void SaveToSavedSettings() const;
    bool LoadFromSavedSettings();

protected:
    // The largest block the tree saves and a file load reads: kMaxBlockSize, or less. Only tests
    // lower it, to reach the limit without gigabytes of memory.
    void SetBlockLimit(uint64_t limit) {
        fBlockLimit = limit < kMaxBlockSize ? limit : kMaxBlockSize;
        fMeasuredGeneration = ~uint64_t(0);
    }

private:
    bool WriteXML(Korvane::IXMLNode* element, const CGroup& group, int32_t level) const;
    KVDataSerializerContext fContext;
    // The last measured block size and the tree generation it belongs to.
    mutable uint64_t fMeasuredGeneration = ~uint64_t(0);
    mutable uint64_t fMeasuredSize = 0;
    uint64_t fBlockLimit = kMaxBlockSize;
    std::unique_ptr<CGroup> fRoot;
};

// The parser's receiver that builds a tree under a root group. What it builds belongs to the
// root's tree, whichever tree parses the block.
class CReadFromMemoryContext final : public KVDataSerializer::IReadContext {
public:
    explicit CReadFromMemoryContext(KVDataSerializer::CGroup* root) : fRoot(root) {}
    void BeginGroup(uint16_t id, const char* name) override;
    void EndGroup() override;
    bool AddValue(KVDataSerializerContext* context, const void* data, uint64_t size, int32_t index,
                  const char* key) override;
    // The number of values the open group is about to receive: room is made for them at once.
    void ExpectValues(uint64_t count);

private:
    KVDataSerializer::CGroup* fRoot;
    std::vector<KVDataSerializer::CGroup*> fOpen;
};

// Byte-order readers over stored bytes: with `override` equal to 1 the stored value as it
// stands, otherwise the byte-order rule of the context's state.
int16_t ReadSigned16(const void* bytes, KVDataSerializerContext* context, int32_t override = 0);
uint16_t ReadUnsigned16(const void* bytes, KVDataSerializerContext* context, int32_t override = 0);
int32_t ReadSigned32(const void* bytes, KVDataSerializerContext* context, int32_t override = 0);
uint32_t ReadUnsigned32(const void* bytes, KVDataSerializerContext* context, int32_t override = 0);
double ReadReal(const void* bytes, KVDataSerializerContext* context, int32_t override = 0);
inline int8_t ReadSigned8(const void* bytes) { return *static_cast<const int8_t*>(bytes); }
inline uint8_t ReadUnsigned8(const void* bytes) { return *static_cast<const uint8_t*>(bytes); }
uint16_t SwapBytes16(uint16_t value);
uint32_t SwapBytes32(uint32_t value);
double SwapReal(double value);

// Bytes of a group's block, or 0 when it is deeper than the level limit or larger than `limit`.
uint64_t MeasureSerializerBlock(const KVDataSerializer::CGroup& group, uint64_t limit);

}  // namespace KVFC::Tools
