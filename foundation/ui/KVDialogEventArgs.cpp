/*
 * Splits the host's item into an absolute control id and a negative flag, and keeps the data
 * pointer without owning it. Every reader takes values from that data at fixed byte offsets. Most
 * public readers give 0, -1 or false when there is no data, but Value, GetDataInt4 and GetDataInt8
 * read without checking.
 */
#include "foundation/ui/KVDialogEventArgs.h"

#include <cstring>

#include "sdk/HXListBrowser.h"

namespace KVFC::KVUI {

// The item is negated in unsigned arithmetic to avoid signed overflow; for example, item -5 gives
// control id 5 with fNegativeItem set.
KVDialogEventArgs::KVDialogEventArgs(int32_t dialogID, int32_t item, void* data)
    : fDialogID(dialogID),
      fControlID(item < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(item)) : item),
      fData(data),
      fNegativeItem(item < 0) {}

KVDialogEventArgs::~KVDialogEventArgs() {
    fControlID = 0;
    fData = nullptr;
}

int32_t KVDialogEventArgs::IntAt(int offset) const {
    int32_t value = 0;
    // memcpy reads the four bytes without needing the data to be 4-byte aligned.
    std::memcpy(&value, static_cast<const uint8_t*>(fData) + offset, sizeof value);
    return value;
}

uint8_t KVDialogEventArgs::ByteAt(int offset) const { return fData ? static_cast<const uint8_t*>(fData)[offset] : 0; }

int32_t KVDialogEventArgs::Value() const { return IntAt(0); }

int32_t KVDialogEventArgs::GetEventData() const { return fData ? IntAt(0) : 0; }

int32_t KVDialogEventArgs::GetListBrowserEventInfo(int32_t& row, int32_t& column) const {
    int32_t kind = 0;
    row = 0;
    column = 0;
    // The outputs are reset before the call and again on failure, so callers never see partial
    // values. A kind of -4 with a negative row or column is reported as no event (kind 0).
    if (!HX_GetListBrowserEventInfo(gCurrentHostCallback, fDialogID, fControlID, &kind, &row, &column) ||
        (kind == -4 && (row < 0 || column < 0))) {
        row = 0;
        column = 0;
        return 0;
    }
    return kind;
}

void* KVDialogEventArgs::GetDataAsPointer() const {
    void* pointer = nullptr;
    // The data's first bytes are read as a stored pointer, not as the address of the data itself.
    if (fData) std::memcpy(&pointer, fData, sizeof pointer);
    return pointer;
}

int32_t KVDialogEventArgs::GetEventDataOrMinus1() const { return fData ? IntAt(0) : -1; }
bool KVDialogEventArgs::IsDataMinus51() const { return fData && IntAt(0) == -51; }
bool KVDialogEventArgs::IsDataMinus50() const { return fData && IntAt(0) == -50; }
bool KVDialogEventArgs::IsDataMinus1() const { return fData && IntAt(0) == -1; }
bool KVDialogEventArgs::IsNegativeWithDataZero() const { return fNegativeItem && fData && IntAt(0) == 0; }

bool KVDialogEventArgs::GetNegativeKindOnePointer(void*& pointer) const {
    if (!fNegativeItem || !fData || IntAt(0) != 1) return false;
    // The pointer sits at offset 8, after the 32-bit kind value of 1 at offset 0.
    std::memcpy(&pointer, static_cast<const uint8_t*>(fData) + 8, sizeof pointer);
    return true;
}

void KVDialogEventArgs::GetDataBytes16To18(uint8_t& b16, uint8_t& b17, uint8_t& b18) const {
    b16 = ByteAt(16);
    b17 = ByteAt(17);
    b18 = ByteAt(18);
}

uint8_t KVDialogEventArgs::GetDataFlagAndValue(int32_t& value) const {
    if (!fData) return 0;
    // The value comes from offset 12 and the flag byte from offset 8; with no data, value is left
    // untouched and 0 is returned.
    value = IntAt(12);
    return ByteAt(8);
}

int32_t KVDialogEventArgs::GetDataInt4() const { return IntAt(4); }
int32_t KVDialogEventArgs::GetDataInt8() const { return IntAt(8); }

}  // namespace KVFC::KVUI
