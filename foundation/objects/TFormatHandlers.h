// The SDK record and format handlers: TFormatBase forwards what records and formats share (name,
// fields, flags) to the host's IRecord or IRecordFormat; TRecordHandler adds reading and writing
// a record's values, TFormatHandler making a format, changing its fields and their defaults and
// making records. Each lives for one operation on the stack, holding the handlers' lock and one
// reference on its interface. A handler whose interface the host refused attaches to nothing and
// answers every call with its default (0, false, null, nothing written).
#pragma once

#include <cstdint>

#include "foundation/objects/ClassThreadLocker.h"
#include "foundation/objects/TRecordItem.h"
#include "korvane/IRecord.h"
#include "sdk/KCOM.h"

class TXString;

using TRecordItemPtr = KCOMPtr<Korvane::IRecordItem>;
using TRecordPtr = KCOMPtr<Korvane::IRecord>;
using TRecordFormatPtr = KCOMPtr<Korvane::IRecordFormat>;

class TFormatBase : public ClassThreadLocker {
public:
    TFormatBase();
    // Queries IRecordFormat and attaches it to the format (format slot 22).
    explicit TFormatBase(QNObjectHandle format);
    TFormatBase(const TFormatBase&) = delete;
    TFormatBase& operator=(const TFormatBase&) = delete;
    virtual ~TFormatBase();

    bool IsValid() const { return fForward != nullptr; }
    void SetInterface(Korvane::IRecordFieldList* forward) { fForward = forward; }

    void GetName(unsigned char* name) const;                               // slot 3 (256 bytes)
    int16_t GetFieldCount() const;                                         // slot 4
    void GetFieldName(int16_t index, TXString& out) const;                 // slot 5
    int16_t GetFieldIndex(const TXString& name) const;                     // slot 6
    int32_t GetFieldType(int16_t index) const;                             // slot 7
    void GetFieldFlags(int16_t index, bool* first, bool* second) const;   // slot 9
    void SetFieldFlags(int16_t index, bool first, bool second);           // slot 10
    void SetFormatOption(bool option);                                     // slot 11
    bool IsParametric() const;                                             // slot 12
    // Pass-through slots 8 and 13 to 19.
    int64_t CallSlot(int slot, int64_t a, int64_t b, int64_t c);

protected:
    Korvane::IRecordFieldList* fForward = nullptr;  // borrowed: this or a derived object's pointer

private:
    Korvane::IRecordFormat* fOwnedFormat = nullptr;
};

class TRecordHandler : public TFormatBase {
public:
    // Attaches to the record (record slot 21).
    explicit TRecordHandler(QNObjectHandle record);
    // Attaches with two handles (record slot 20).
    TRecordHandler(QNObjectHandle first, QNObjectHandle second);
    ~TRecordHandler() override;

    bool GetFieldValue(int16_t index, TRecordItem& item, int64_t zero = 0);  // slot 22
    void SetFieldValue(int16_t index, TRecordItem& item, int64_t zero = 0);  // slot 23
    int64_t CallSlot24(int64_t a, int64_t b, int64_t c);
    // Record slot 25 asked of a handler on the record.
    static bool QueryRecord(QNObjectHandle record, int64_t argument);

private:
    bool QueryInterface();
    Korvane::IRecord* fRecord = nullptr;
};

class TFormatHandler : public TFormatBase {
public:
    // Attaches to the format (format slot 22).
    explicit TFormatHandler(QNObjectHandle format);
    // Makes a new format of that name (format slot 21).
    explicit TFormatHandler(const unsigned char* name);
    // Format slot 20.
    TFormatHandler(int64_t value, bool flag);
    ~TFormatHandler() override;

    void InvokeOperation();                                                 // slot 23
    // The new field's 1-based index; 0 when refused.
    int16_t AddField(const TXString& name, TRecordItem& item, bool flag);  // slot 24
    void DeleteField(int16_t index);                                        // slot 25
    bool GetFieldDefault(int16_t index, TRecordItem& item);                // slot 26
    void SetFieldDefault(int16_t index, TRecordItem& item);                // slot 27
    QNObjectHandle AttachRecord(QNObjectHandle owner);                      // slot 29
    int64_t CallSlot28(int64_t a, int64_t b, int64_t c);
    int64_t CallSlot30(int64_t a, int64_t b, int64_t c);

private:
    bool QueryInterface();
    Korvane::IRecordFormat* fFormat = nullptr;
};
