/*
 * Wraps one host IRecordItem per object, which holds a typed field value. Each constructor queries
 * an interface of its own through KCOMQueryInterface. The type constructor then initializes it,
 * the copy constructor copies the other item's value into it, and the destructor releases it.
 * Every accessor tests fItem first, so an item whose query failed answers false or 0 and leaves
 * its outputs unwritten.
 */
#include "foundation/objects/TRecordItem.h"

#include "sdk/KCOM.h"

void TRecordItem::Query() {
    void* out = nullptr;
    // Only a kKCOMOk answer is stored; any other result leaves fItem null and the item invalid.
    if (KCOMQueryInterface(Korvane::IID_RecordItem, &out) == kKCOMOk) fItem = static_cast<Korvane::IRecordItem*>(out);
}

TRecordItem::TRecordItem(int32_t fieldType, bool first, bool second) {
    Query();
    if (fItem) fItem->Initialize(fieldType, first, second);
}

TRecordItem::TRecordItem(const TRecordItem& other) : ClassThreadLocker(other) {
    // A copy gets an interface of its own instead of sharing other's pointer, so each destructor
    // releases exactly its own; the value is copied only when both sides have one.
    Query();
    if (fItem && other.fItem) fItem->CopyValueFrom(other.fItem);
}

TRecordItem& TRecordItem::operator=(const TRecordItem& other) {
    // Keeps this item's interface and copies only the value; self-assignment or a missing
    // interface on either side changes nothing.
    if (this != &other && fItem && other.fItem) fItem->CopyValueFrom(other.fItem);
    return *this;
}

TRecordItem::~TRecordItem() {
    if (fItem) fItem->Release();
    fItem = nullptr;
}

// The && short-circuits: with no interface the host is never called.
bool TRecordItem::GetText(TXString& out) const { return fItem && fItem->GetText(out); }
bool TRecordItem::GetReal(double* out) const { return fItem && fItem->GetReal(out); }
bool TRecordItem::GetBool(bool* out) const { return fItem && fItem->GetBool(out); }
bool TRecordItem::GetLong(int32_t* out) const { return fItem && fItem->GetLong(out); }
bool TRecordItem::GetAsText(TXString& out) const { return fItem && fItem->GetAsText(out); }
bool TRecordItem::SetText(const char* chars, int64_t length) { return fItem && fItem->SetText(chars, length); }
bool TRecordItem::SetReal(double value) { return fItem && fItem->SetReal(value); }
bool TRecordItem::SetBool(bool value) { return fItem && fItem->SetBool(value); }
bool TRecordItem::SetLong(int32_t value) { return fItem && fItem->SetLong(value); }
bool TRecordItem::SetFromText(const TXString& text) { return fItem && fItem->SetFromText(text); }

int64_t TRecordItem::CallSlot5(int64_t a, int64_t b, int64_t c) { return fItem ? fItem->PassThrough5(a, b, c) : 0; }
int64_t TRecordItem::CallSlot9(int64_t a, int64_t b, int64_t c) { return fItem ? fItem->PassThrough9(a, b, c) : 0; }
int64_t TRecordItem::CallSlot12(int64_t a, int64_t b, int64_t c) { return fItem ? fItem->PassThrough12(a, b, c) : 0; }
int64_t TRecordItem::CallSlot14(int64_t a, int64_t b, int64_t c) { return fItem ? fItem->PassThrough14(a, b, c) : 0; }
int64_t TRecordItem::CallSlot17(int64_t a, int64_t b, int64_t c) { return fItem ? fItem->PassThrough17(a, b, c) : 0; }
int64_t TRecordItem::CallSlot20(int64_t a, int64_t b, int64_t c) { return fItem ? fItem->PassThrough20(a, b, c) : 0; }
int64_t TRecordItem::GetPointerValue() const { return fItem ? fItem->GetPointerValue() : 0; }
void TRecordItem::GetThreeValues(int64_t* first, int64_t* second, int64_t* third) {
    if (fItem) fItem->GetThreeValues(first, second, third);
}
bool TRecordItem::ChangeValue() { return fItem && fItem->ChangeValue(); }
bool TRecordItem::ChangeValueFrom(void* data, bool flag) { return fItem && fItem->ChangeValueFrom(data, flag); }
