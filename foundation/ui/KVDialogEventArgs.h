// The arguments of one dialog control event: the host dialog id, the id of the control that
// fired (the absolute value of the host's item), whether the host sent the item negated (a
// double click), and the host's event data, whose layout depends on the control kind. Made on
// the stack by the dialog's dispatcher and handed to every handler by reference.
#pragma once

#include <cstdint>

namespace KVFC::KVUI {

class KVDialogEventArgs {
public:
    KVDialogEventArgs() = default;
    KVDialogEventArgs(int32_t dialogID, int32_t item, void* data);
    virtual ~KVDialogEventArgs();

    int32_t GetDialogID() const { return fDialogID; }
    int32_t GetControlID() const { return fControlID; }
    bool HasNegativeItemID() const { return fNegativeItem; }
    bool HasPositiveItemID() const { return !fNegativeItem; }
    // The first 32-bit value of the data; 0 without data.
    int32_t GetEventData() const;
    // A list browser event through the host (1115); kind 0 with row and column 0 when the host
    // answers false, or for kind -4 with a negative row or column.
    int32_t GetListBrowserEventInfo(int32_t& row, int32_t& column) const;

    // Readers of the data that nothing in the module relies on.
    void* GetEventDataPtr() const { return fData; }
    void* GetDataAsPointer() const;
    int32_t GetEventDataOrMinus1() const;
    bool IsDataMinus51() const;
    bool IsDataMinus50() const;
    bool IsDataMinus1() const;
    bool IsNegativeWithDataZero() const;
    bool GetNegativeKindOnePointer(void*& pointer) const;
    uint8_t GetDataByte4() const { return ByteAt(4); }
    uint8_t GetDataByte5() const { return ByteAt(5); }
    uint8_t GetDataByte6() const { return ByteAt(6); }
    uint8_t GetDataByte7() const { return ByteAt(7); }
    void GetDataBytes16To18(uint8_t& b16, uint8_t& b17, uint8_t& b18) const;
    uint8_t GetDataFlagAndValue(int32_t& value) const;
    // These require data to be present.
    int32_t GetDataInt4() const;
    int32_t GetDataInt8() const;
    bool IsDataZero() const { return Value() == 0; }
    bool IsData1() const { return Value() == 1; }
    bool IsData2() const { return Value() == 2; }
    bool IsData10() const { return Value() == 10; }
    bool IsData10B() const { return Value() == 10; }
    bool IsData20() const { return Value() == 20; }
    bool IsDataMinus1B() const { return Value() == -1; }

private:
    int32_t Value() const;  // the first value of present data
    int32_t IntAt(int offset) const;
    uint8_t ByteAt(int offset) const;

    int32_t fDialogID = 0;
    int32_t fControlID = 0;
    void* fData = nullptr;
    bool fNegativeItem = false;
};

}  // namespace KVFC::KVUI
