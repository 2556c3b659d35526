/*
 * Thin wrappers around host record and record-format interfaces that are obtained through
 * KCOMQueryInterface. Every call forwards to the interface and does nothing, or returns 0, null or
 * false, when the interface could not be obtained. The handler classes pass their interface to
 * SetInterface while they live and clear it there before releasing it. Field additions and
 * deletions notify FieldIndexCache first.
 */
#include "foundation/objects/TFormatHandlers.h"

#include "foundation/objects/FieldIndexCache.h"
#include "sdk/TXString.h"

namespace {

// Returns null on any result other than kKCOMOk, so callers only ever test for null.
template <class I>
I* QueryHostInterface(const KVIID& id) {
    void* out = nullptr;
    return KCOMQueryInterface(id, &out) == kKCOMOk ? static_cast<I*>(out) : nullptr;
}

// Nulls the pointer after releasing it, so a second call or a later null test is harmless.
template <class I>
void ReleaseInterface(I*& ptr) {
    if (ptr) ptr->Release();
    ptr = nullptr;
}

}  // namespace

// ---- TFormatBase ---------------------------------------------------------------------------

TFormatBase::TFormatBase() = default;

// The format is owned here and forwarded through fForward. The default constructor leaves both
// null, which makes every forwarding method a no-op.
TFormatBase::TFormatBase(QNObjectHandle format) {
    fOwnedFormat = QueryHostInterface<Korvane::IRecordFormat>(Korvane::IID_RecordFormat);
    if (!fOwnedFormat) return;
    fOwnedFormat->Attach(format);
    fForward = fOwnedFormat;
}

TFormatBase::~TFormatBase() {
    // fForward is cleared before the owned interface is released, so it never points at a released
    // interface.
    fForward = nullptr;
    ReleaseInterface(fOwnedFormat);
}

void TFormatBase::GetName(unsigned char* name) const {
    if (fForward) fForward->GetName(name);
}
int16_t TFormatBase::GetFieldCount() const { return fForward ? fForward->GetFieldCount() : 0; }
void TFormatBase::GetFieldName(int16_t index, TXString& out) const {
    if (fForward) fForward->GetFieldName(index, out);
}
int16_t TFormatBase::GetFieldIndex(const TXString& name) const { return fForward ? fForward->GetFieldIndex(name) : 0; }
int32_t TFormatBase::GetFieldType(int16_t index) const { return fForward ? fForward->GetFieldType(index) : 0; }
void TFormatBase::GetFieldFlags(int16_t index, bool* first, bool* second) const {
    if (fForward) fForward->GetFieldFlags(index, first, second);
}
void TFormatBase::SetFieldFlags(int16_t index, bool first, bool second) {
    if (fForward) fForward->SetFieldFlags(index, first, second);
}
void TFormatBase::SetFormatOption(bool option) {
    if (fForward) fForward->SetFormatOption(option);
}
bool TFormatBase::IsParametric() const { return fForward && fForward->IsParametric(); }

// Only slots 8 and 13–19 are forwarded. Any other slot number, or a missing interface, returns 0
// without calling the host.
int64_t TFormatBase::CallSlot(int slot, int64_t a, int64_t b, int64_t c) {
    if (!fForward) return 0;
    switch (slot) {
        case 8: return fForward->PassThrough8(a, b, c);
        case 13: return fForward->PassThrough13(a, b, c);
        case 14: return fForward->PassThrough14(a, b, c);
        case 15: return fForward->PassThrough15(a, b, c);
        case 16: return fForward->PassThrough16(a, b, c);
        case 17: return fForward->PassThrough17(a, b, c);
        case 18: return fForward->PassThrough18(a, b, c);
        case 19: return fForward->PassThrough19(a, b, c);
        default: return 0;
    }
}

// ---- TRecordHandler --------------------------------------------------------------------------

bool TRecordHandler::QueryInterface() {
    // The interface is handed to SetInterface as soon as it is queried, even when it is null. The
    // destructor clears it there before releasing.
    fRecord = QueryHostInterface<Korvane::IRecord>(Korvane::IID_Record);
    SetInterface(fRecord);
    return fRecord != nullptr;
}

TRecordHandler::TRecordHandler(QNObjectHandle record) {
    // Attach runs only when the query succeeded.
    if (QueryInterface()) fRecord->Attach(record);
}

TRecordHandler::TRecordHandler(QNObjectHandle first, QNObjectHandle second) {
    if (QueryInterface()) fRecord->AttachTwo(first, second);
}

TRecordHandler::~TRecordHandler() {
    SetInterface(nullptr);
    ReleaseInterface(fRecord);
}

// Returns false without calling the host when either interface is missing. The && order also
// ensures the host call is the last step.
bool TRecordHandler::GetFieldValue(int16_t index, TRecordItem& item, int64_t zero) {
    return fRecord && item.GetInterface() && fRecord->GetFieldValue(index, item.GetInterface(), zero);
}

void TRecordHandler::SetFieldValue(int16_t index, TRecordItem& item, int64_t zero) {
    if (fRecord && item.GetInterface()) fRecord->SetFieldValue(index, item.GetInterface(), zero);
}

int64_t TRecordHandler::CallSlot24(int64_t a, int64_t b, int64_t c) { return fRecord ? fRecord->PassThrough24(a, b, c) : 0; }

// Uses a temporary handler, so the record interface is queried, attached and released within this
// single call.
bool TRecordHandler::QueryRecord(QNObjectHandle record, int64_t argument) {
    TRecordHandler handler(record);
    return handler.fRecord && handler.fRecord->QueryRecord(argument);
}

// ---- TFormatHandler --------------------------------------------------------------------------

bool TFormatHandler::QueryInterface() {
    fFormat = QueryHostInterface<Korvane::IRecordFormat>(Korvane::IID_RecordFormat);
    SetInterface(fFormat);
    return fFormat != nullptr;
}

TFormatHandler::TFormatHandler(QNObjectHandle format) {
    if (QueryInterface()) fFormat->Attach(format);
}

TFormatHandler::TFormatHandler(const unsigned char* name) {
    if (QueryInterface()) fFormat->Create(name);
}

TFormatHandler::TFormatHandler(int64_t value, bool flag) {
    if (QueryInterface()) fFormat->AttachWithValue(value, flag);
}

TFormatHandler::~TFormatHandler() {
    SetInterface(nullptr);
    ReleaseInterface(fFormat);
}

void TFormatHandler::InvokeOperation() {
    if (fFormat) fFormat->InvokeOperation();
}

int16_t TFormatHandler::AddField(const TXString& name, TRecordItem& item, bool flag) {
    if (!fFormat || !item.GetInterface()) return 0;
    // The cache is told before the host changes the field list. Nothing is noted when fFormat is
    // missing.
    KVFC::KVObjects::FieldIndexCache::NoteFieldListChange();
    return fFormat->AddField(name, item.GetInterface(), flag);
}

void TFormatHandler::DeleteField(int16_t index) {
    if (!fFormat) return;
    // The same notice is given for deletion, again only when there is a format to delete from.
    KVFC::KVObjects::FieldIndexCache::NoteFieldListChange();
    fFormat->DeleteField(index);
}

bool TFormatHandler::GetFieldDefault(int16_t index, TRecordItem& item) {
    return fFormat && item.GetInterface() && fFormat->GetFieldDefault(index, item.GetInterface());
}

void TFormatHandler::SetFieldDefault(int16_t index, TRecordItem& item) {
    if (fFormat && item.GetInterface()) fFormat->SetFieldDefault(index, item.GetInterface());
}

// Returns null when no format interface was obtained, and passes the host's answer through
// otherwise.
QNObjectHandle TFormatHandler::AttachRecord(QNObjectHandle owner) { return fFormat ? fFormat->AttachRecord(owner) : nullptr; }
int64_t TFormatHandler::CallSlot28(int64_t a, int64_t b, int64_t c) { return fFormat ? fFormat->PassThrough28(a, b, c) : 0; }
int64_t TFormatHandler::CallSlot30(int64_t a, int64_t b, int64_t c) { return fFormat ? fFormat->PassThrough30(a, b, c) : 0; }
