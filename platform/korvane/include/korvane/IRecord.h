// The host's record interfaces: IRecordItem holds one typed field value, IRecord reads and writes
// the values of a record attached to an object, IRecordFormat defines a format's fields and their
// defaults. IRecord and IRecordFormat share their first slots (IRecordFieldList). Field indexes
// are 1-based 16-bit numbers; 0 names no field. Slots the module only passes arguments through
// take and give plain 64-bit values.
#pragma once

#include <cstdint>

#include "korvane/HostRecords.h"
#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

class TXString;

namespace Korvane {

inline constexpr KVIID IID_RecordItem = "{84B3E069-B9A2-4BAF-9283-4A1C89EF7250}"_kviid;
inline constexpr KVIID IID_Record = "{0DF5AB62-FFD5-4089-9F5A-03FBA1F7D1F3}"_kviid;
inline constexpr KVIID IID_RecordFormat = "{2D061F5C-53E4-41ED-9900-1CBCAB88E210}"_kviid;

class IRecordItem : public IKVUnknown {
public:
    // Becomes an empty value of the field type; the two flags are the host's.
    virtual void Initialize(int32_t fieldType, bool first, bool second) = 0;          // slot 3
    virtual void CopyValueFrom(IRecordItem* other) = 0;                               // slot 4
    virtual int64_t PassThrough5(int64_t a, int64_t b, int64_t c) = 0;                // slot 5
    virtual bool GetText(TXString& out) = 0;                                          // slot 6
    virtual bool GetReal(double* out) = 0;                                            // slot 7
    virtual bool GetBool(bool* out) = 0;                                              // slot 8
    virtual int64_t PassThrough9(int64_t a, int64_t b, int64_t c) = 0;                // slot 9
    virtual bool GetLong(int32_t* out) = 0;                                           // slot 10
    // Any type as display text; true when `out` was filled.
    virtual bool GetAsText(TXString& out) = 0;                                        // slot 11
    virtual int64_t PassThrough12(int64_t a, int64_t b, int64_t c) = 0;               // slot 12
    virtual bool SetText(const char* chars, int64_t length) = 0;                      // slot 13
    virtual int64_t PassThrough14(int64_t a, int64_t b, int64_t c) = 0;               // slot 14
    virtual bool SetReal(double value) = 0;                                           // slot 15
    virtual bool SetBool(bool value) = 0;                                             // slot 16
    virtual int64_t PassThrough17(int64_t a, int64_t b, int64_t c) = 0;               // slot 17
    virtual bool SetLong(int32_t value) = 0;                                          // slot 18
    // Any type parsed from display text; false when the text does not fit the type.
    virtual bool SetFromText(const TXString& text) = 0;                               // slot 19
    virtual int64_t PassThrough20(int64_t a, int64_t b, int64_t c) = 0;               // slot 20
    virtual int64_t GetPointerValue() = 0;                                            // slot 21
    virtual void GetThreeValues(int64_t* first, int64_t* second, int64_t* third) = 0;  // slot 22
    virtual bool ChangeValue() = 0;                                                   // slot 23
    virtual bool ChangeValueFrom(void* data, bool flag) = 0;                          // slot 24
};

// Slots 3 to 19, the same on records and formats.
class IRecordFieldList : public IKVUnknown {
public:
    // The format's name as a Pascal string (256 bytes); for a record, its format's name.
    virtual void GetName(unsigned char* name) = 0;                                    // slot 3
    virtual int16_t GetFieldCount() = 0;                                              // slot 4
    virtual void GetFieldName(int16_t index, TXString& out) = 0;                      // slot 5
    // 1-based index of the field, compared ignoring case; 0 when there is none.
    virtual int16_t GetFieldIndex(const TXString& name) = 0;                          // slot 6
    virtual int32_t GetFieldType(int16_t index) = 0;                                  // slot 7
    virtual int64_t PassThrough8(int64_t a, int64_t b, int64_t c) = 0;                // slot 8
    virtual void GetFieldFlags(int16_t index, bool* first, bool* second) = 0;         // slot 9
    virtual void SetFieldFlags(int16_t index, bool first, bool second) = 0;           // slot 10
    virtual void SetFormatOption(bool option) = 0;                                    // slot 11
    // True for a plug-in object's parameter format.
    virtual bool IsParametric() = 0;                                                  // slot 12
    virtual int64_t PassThrough13(int64_t a, int64_t b, int64_t c) = 0;               // slot 13
    virtual int64_t PassThrough14(int64_t a, int64_t b, int64_t c) = 0;               // slot 14
    virtual int64_t PassThrough15(int64_t a, int64_t b, int64_t c) = 0;               // slot 15
    virtual int64_t PassThrough16(int64_t a, int64_t b, int64_t c) = 0;               // slot 16
    virtual int64_t PassThrough17(int64_t a, int64_t b, int64_t c) = 0;               // slot 17
    virtual int64_t PassThrough18(int64_t a, int64_t b, int64_t c) = 0;               // slot 18
    virtual int64_t PassThrough19(int64_t a, int64_t b, int64_t c) = 0;               // slot 19
};

class IRecord : public IRecordFieldList {
public:
    virtual void AttachTwo(QNObjectHandle first, QNObjectHandle second) = 0;         // slot 20
    virtual void Attach(QNObjectHandle record) = 0;                                   // slot 21
    // Reads the field's value into the item; false for no such field.
    virtual bool GetFieldValue(int16_t index, IRecordItem* item, int64_t zero) = 0;   // slot 22
    virtual void SetFieldValue(int16_t index, IRecordItem* item, int64_t zero) = 0;   // slot 23
    virtual int64_t PassThrough24(int64_t a, int64_t b, int64_t c) = 0;               // slot 24
    virtual bool QueryRecord(int64_t argument) = 0;                                   // slot 25
};

class IRecordFormat : public IRecordFieldList {
public:
    virtual void AttachWithValue(int64_t value, bool flag) = 0;                       // slot 20
    // Makes a new record format of that name and attaches to it.
    virtual void Create(const unsigned char* name) = 0;                               // slot 21
    virtual void Attach(QNObjectHandle format) = 0;                                   // slot 22
    virtual void InvokeOperation() = 0;                                               // slot 23
    // Appends a field of the item's type and value; its 1-based index, 0 when refused.
    virtual int16_t AddField(const TXString& name, IRecordItem* item, bool flag) = 0;  // slot 24
    virtual void DeleteField(int16_t index) = 0;                                      // slot 25
    virtual bool GetFieldDefault(int16_t index, IRecordItem* item) = 0;               // slot 26
    virtual void SetFieldDefault(int16_t index, IRecordItem* item) = 0;               // slot 27
    virtual int64_t PassThrough28(int64_t a, int64_t b, int64_t c) = 0;               // slot 28
    // A new record of this format on the owner; null when none was made.
    virtual QNObjectHandle AttachRecord(QNObjectHandle owner) = 0;                    // slot 29
    virtual int64_t PassThrough30(int64_t a, int64_t b, int64_t c) = 0;               // slot 30
};

}  // namespace Korvane
