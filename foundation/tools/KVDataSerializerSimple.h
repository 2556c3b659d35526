// KVDataSerializerSimple: typed values kept with a document object, in an auxiliary data record
// of a 32-bit tag holding one serializer block after the host's 76 bytes. Values are addressed by
// a group id, a sub-group id (-1 for none) and an index. Loaded, the values are read from the
// tree; otherwise a getter streams the record's block up to the wanted value without building a
// tree. Save writes the whole tree into a new record and only then removes the tag's older
// records, so a failed save leaves the object as it was; when the host keeps an older record,
// which loads would read first, the save takes its new record out again and answers false.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/tools/KVDataSerializer.h"
#include "korvane/HostRecords.h"

namespace KVFC::Tools {

class KVDataSerializerSimple {
public:
    static constexpr uint64_t kHostBytes = 76;

    KVDataSerializerSimple(QNObjectHandle owner, uint32_t tag);
    // Takes owner and tag only: the copy is empty and not loaded.
    KVDataSerializerSimple(const KVDataSerializerSimple& other);
    KVDataSerializerSimple& operator=(const KVDataSerializerSimple&) = delete;
    virtual ~KVDataSerializerSimple() = default;

    bool Load();
    bool Save(bool alternate = false);
    void Clear();
    bool IsLoaded() const { return fLoaded; }
    size_t GetGroupCount() const { return fLoaded ? fTree.GetGroupCount() : 0; }
    // `address`: the group id and the sub-group id (-1: the group itself); group id -1 is none.
    bool HasValue(const int16_t* address, int32_t index);
    // Streams the record's block through the caller's receiver; false without a record.
    bool Read(KVDataSerializer::IReadContext* receiver);

    bool GetBool(const int16_t* address, int32_t index, bool defaultValue);
    Sint8 GetSint8(const int16_t* address, int32_t index, Sint8 defaultValue);
    Uint8 GetUint8(const int16_t* address, int32_t index, Uint8 defaultValue);
    Sint16 GetSint16(const int16_t* address, int32_t index, Sint16 defaultValue);
    Uint16 GetUint16(const int16_t* address, int32_t index, Uint16 defaultValue);
    Sint32 GetSint32(const int16_t* address, int32_t index, Sint32 defaultValue);
    Uint32 GetUint32(const int16_t* address, int32_t index, Uint32 defaultValue);
    uint64_t GetUint64(const int16_t* address, int32_t index, uint64_t defaultValue);
    double GetDouble(const int16_t* address, int32_t index, double defaultValue);
    TXString GetString(const int16_t* address, int32_t index, const TXString& defaultValue);

    // True and the value when found; false and `out` untouched otherwise.
    bool GetBool(const int16_t* address, int32_t index, bool* out);
    bool GetSint8(const int16_t* address, int32_t index, Sint8* out);
    bool GetUint8(const int16_t* address, int32_t index, Uint8* out);
    bool GetSint16(const int16_t* address, int32_t index, Sint16* out);
    bool GetUint16(const int16_t* address, int32_t index, Uint16* out);
    bool GetSint32(const int16_t* address, int32_t index, Sint32* out);
    bool GetUint32(const int16_t* address, int32_t index, Uint32* out);
    bool GetUint64(const int16_t* address, int32_t index, uint64_t* out);
    bool GetDouble(const int16_t* address, int32_t index, double* out);
    bool GetString(const int16_t* address, int32_t index, TXString* out);

    // Into the tree only; the record changes at Save.
    void SetBool(const int16_t* address, int32_t index, bool value);
    void SetSint8(const int16_t* address, int32_t index, Sint8 value);
    void SetUint8(const int16_t* address, int32_t index, Uint8 value);
    void SetSint16(const int16_t* address, int32_t index, Sint16 value);
    void SetUint16(const int16_t* address, int32_t index, Uint16 value);
    void SetSint32(const int16_t* address, int32_t index, Sint32 value);
    void SetUint32(const int16_t* address, int32_t index, Uint32 value);
    void SetUint64(const int16_t* address, int32_t index, uint64_t value);
    void SetDouble(const int16_t* address, int32_t index, double value);
    void SetString(const int16_t* address, int32_t index, const TXString& value);

    // The streaming receiver that captures the value at an address and index, then stops.
    class CLocalReader : public KVDataSerializer::IReadContext {
    public:
        CLocalReader(const int16_t* address, int32_t index) : fAddress(address), fIndex(index) {}
        void BeginGroup(uint16_t id, const char* name) override;
        void EndGroup() override;
        bool AddValue(KVDataSerializerContext* context, const void* data, uint64_t size, int32_t index,
                      const char* key) override;
        bool HasValue() const { return static_cast<bool>(fValue); }
        bool HasSize(uint64_t size) const { return fValue && fValue->GetSize() == size; }
        const KVDataSerializer::CValue* GetValue() const { return fValue.get(); }

    private:
        const int16_t* fAddress;
        int32_t fIndex;
        std::unique_ptr<KVDataSerializer::CValue> fValue;
        uint16_t fIDs[5] = {};
        uint64_t fDepth = 0;
    };

private:
    // The value at the address, copied; `streamSize` is the size a streamed value must have
    // (0: any). Empty when not found.
    std::unique_ptr<KVDataSerializer::CValue> Find(const int16_t* address, int32_t index, uint64_t streamSize);
    KVDataSerializer::CGroup* FindGroup(const int16_t* address) const;
    KVDataSerializer::CGroup* MakeGroup(const int16_t* address);
    void Store(const int16_t* address, int32_t index, const KVDataSerializer::CValue& value);
    // The record's block after the host's bytes; false without a record.
    bool RecordBlock(const uint8_t** data, uint64_t* size) const;

    QNObjectHandle fOwner;
    uint32_t fTag;
    KVDataSerializer fTree;
    bool fLoaded = false;
};

}  // namespace KVFC::Tools
