// TRecordItem: one typed field value held in the host's IRecordItem for the length of one
// operation, under the record handlers' lock. A copy queries an interface of its own and copies
// the value into it. Without the interface (the host refused the query) every call answers its
// default: false, 0 or nothing.
#pragma once

#include <cstdint>

#include "foundation/objects/ClassThreadLocker.h"
#include "korvane/IRecord.h"

class TXString;

class TRecordItem : public ClassThreadLocker {
public:
    // An empty value of the field type (item slot 3).
    TRecordItem(int32_t fieldType, bool first = false, bool second = false);
    TRecordItem(const TRecordItem& other);
    TRecordItem& operator=(const TRecordItem& other);
    virtual ~TRecordItem();

    Korvane::IRecordItem* GetInterface() const { return fItem; }
    bool IsValid() const { return fItem != nullptr; }

    bool GetText(TXString& out) const;                      // slot 6
    bool GetReal(double* out) const;                        // slot 7
    bool GetBool(bool* out) const;                          // slot 8
    bool GetLong(int32_t* out) const;                       // slot 10
    bool GetAsText(TXString& out) const;                    // slot 11
    bool SetText(const char* chars, int64_t length);        // slot 13
    bool SetReal(double value);                             // slot 15
    bool SetBool(bool value);                               // slot 16
    bool SetLong(int32_t value);                            // slot 18
    bool SetFromText(const TXString& text);                 // slot 19

    // Pass-through slots whose meaning is the host's.
    int64_t CallSlot5(int64_t a, int64_t b, int64_t c);
    int64_t CallSlot9(int64_t a, int64_t b, int64_t c);
    int64_t CallSlot12(int64_t a, int64_t b, int64_t c);
    int64_t CallSlot14(int64_t a, int64_t b, int64_t c);
    int64_t CallSlot17(int64_t a, int64_t b, int64_t c);
    int64_t CallSlot20(int64_t a, int64_t b, int64_t c);
    int64_t GetPointerValue() const;                                        // slot 21
    void GetThreeValues(int64_t* first, int64_t* second, int64_t* third);  // slot 22
    bool ChangeValue();                                                     // slot 23
    bool ChangeValueFrom(void* data, bool flag);                            // slot 24

private:
    void Query();
    Korvane::IRecordItem* fItem = nullptr;
};
