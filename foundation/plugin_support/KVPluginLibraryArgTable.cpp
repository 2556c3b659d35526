/*
 * Wraps the records of a plug-in library call's argument block with typed getters, setters and
 * reference accessors. Each KVPluginLibraryArgument points at one record and copies values in and
 * out at byte offsets of that record. Setters mark the record's kind but leave an output kind that
 * is already there; reference accessors mark only an unset record. Text of kind 22 lives in a
 * block from the host, which the argument frees again when the text is replaced or the argument is
 * destroyed. KVPluginLibraryArgTable points one argument at each argument record of its block and
 * one at the result record.
 */
#include "foundation/plugin_support/KVPluginLibraryArgTable.h"

#include <cstring>
#include <limits>

#include "korvane/ISDK.h"
#include "sdk/KCOM.h"

namespace KVFC::PluginSupport {

using Korvane::kPluginLibraryTextBlockOffset;
using Korvane::kPluginLibraryTextLengthOffset;

namespace {
// Offset of a record's value: the same 8 that Read and Write use when given no offset.
constexpr size_t kValueOffset = 8;
}  // namespace

// Frees only a kind 22 host block that this argument's own SetText stored; text already in a
// caller's block, or a kind 23 handle, is left alone.
KVPluginLibraryArgument::~KVPluginLibraryArgument() { ReleaseTextBlock(); }

// Copies bytes rather than dereferencing a cast pointer, so a value at an offset that lacks the
// type's alignment reads without undefined behaviour.
template <class T>
T KVPluginLibraryArgument::Read(size_t offset) const {
    T value;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(fRecord) + offset, sizeof value);
    return value;
}

template <class T>
void KVPluginLibraryArgument::Write(const T& value, size_t offset) {
    std::memcpy(reinterpret_cast<uint8_t*>(fRecord) + offset, &value, sizeof value);
}

// Does nothing for an unattached argument, for one that stored no text, or for a record whose kind
// is no longer 22, such as a kind 23 record. The pointer is cleared after freeing so that a later
// release or GetText does not see the freed block.
void KVPluginLibraryArgument::ReleaseTextBlock() {
    if (!fRecord || !fOwnsHostBlock || fRecord->kind != 22) return;
    if (void* block = Read<void*>(kPluginLibraryTextBlockOffset)) {
        gSDK->FreeBlock(block);
        Write<void*>(nullptr, kPluginLibraryTextBlockOffset);
    }
    fOwnsHostBlock = 0;
}

// Example: SetShort on a record of kind 2 (which RefShort marks) or kind 40 keeps that kind; on
// kind 0 or any other kind it writes 1.
void KVPluginLibraryArgument::SetKindKeeping(int16_t kind, int16_t keepA, int16_t keepB) {
    if (fRecord->kind != keepA && fRecord->kind != keepB) fRecord->kind = kind;
}

// Leaves any kind already set, so a reference accessor never overwrites a kind that a setter or
// the host chose.
void KVPluginLibraryArgument::SetKindIfUnset(int16_t kind) {
    if (fRecord->kind == 0) fRecord->kind = kind;
}

int16_t KVPluginLibraryArgument::GetShort() const { return Read<int16_t>(); }
void KVPluginLibraryArgument::SetShort(int16_t value) {
    SetKindKeeping(1, 2, 40);
    Write(value);
}
int16_t* KVPluginLibraryArgument::RefShort() {
    SetKindIfUnset(2);
    return reinterpret_cast<int16_t*>(fRecord->value);
}

// Example: a kind 1 record holding the short -7 reads back as -7; a kind 4 record reads 0 even
// though RefLong gave out its value.
int32_t KVPluginLibraryArgument::GetLong() const {
    if (fRecord->kind == 3) return Read<int32_t>();
    if (fRecord->kind == 1) return Read<int16_t>();
    return 0;
}
void KVPluginLibraryArgument::SetLong(int32_t value) {
    SetKindKeeping(3, 4, 41);
    Write(value);
}
int32_t* KVPluginLibraryArgument::RefLong() {
    SetKindIfUnset(4);
    return reinterpret_cast<int32_t*>(fRecord->value);
}

double KVPluginLibraryArgument::GetReal() const { return Read<double>(); }
void KVPluginLibraryArgument::SetReal(double value) {
    SetKindKeeping(5, 6, 43);
    Write(value);
}
double* KVPluginLibraryArgument::RefReal() {
    SetKindIfUnset(6);
    return reinterpret_cast<double*>(fRecord->value);
}

// The 7 and 8 variants read the same bytes as GetReal; their setters overwrite any kind, with no
// kept kinds.
double KVPluginLibraryArgument::GetReal7() const { return Read<double>(); }
void KVPluginLibraryArgument::SetReal7(double value) {
    fRecord->kind = 7;
    Write(value);
}
double KVPluginLibraryArgument::GetReal8() const { return Read<double>(); }
void KVPluginLibraryArgument::SetReal8(double value) {
    fRecord->kind = 8;
    Write(value);
}

WorldPt KVPluginLibraryArgument::GetPoint() const { return Read<WorldPt>(); }
void KVPluginLibraryArgument::SetPoint(const WorldPt& value) {
    SetKindKeeping(9, 11, 47);
    Write(value);
}
WorldPt* KVPluginLibraryArgument::RefPoint() {
    SetKindIfUnset(11);
    return reinterpret_cast<WorldPt*>(fRecord->value);
}

WorldPt3 KVPluginLibraryArgument::GetPoint3() const { return Read<WorldPt3>(); }
void KVPluginLibraryArgument::SetPoint3(const WorldPt3& value) {
    // Only kind 13 is kept, since both kept kinds passed are 13.
    SetKindKeeping(12, 13, 13);
    Write(value);
}
WorldPt3* KVPluginLibraryArgument::RefPoint3() {
    SetKindIfUnset(13);
    return reinterpret_cast<WorldPt3*>(fRecord->value);
}

// Triple and Point3 read the same bytes, but SetTriple always writes kind 14 while RefTriple marks
// an unset record 15.
WorldPt3 KVPluginLibraryArgument::GetTriple() const { return Read<WorldPt3>(); }
void KVPluginLibraryArgument::SetTriple(const WorldPt3& value) {
    fRecord->kind = 14;
    Write(value);
}
WorldPt3* KVPluginLibraryArgument::RefTriple() {
    SetKindIfUnset(15);
    return reinterpret_cast<WorldPt3*>(fRecord->value);
}

// Only the value's first byte is used; SetBool stores it as exactly 0 or 1.
bool KVPluginLibraryArgument::GetBool() const { return fRecord->value[0] != 0; }
void KVPluginLibraryArgument::SetBool(bool value) {
    SetKindKeeping(16, 17, 42);
    fRecord->value[0] = value ? 1 : 0;
}
uint8_t* KVPluginLibraryArgument::RefBool() {
    SetKindIfUnset(17);
    return fRecord->value;
}

// Reads the value as a length-counted string whose first byte is the count.
TXString KVPluginLibraryArgument::GetCountedText() const { return TXString(static_cast<ConstStr255Param>(fRecord->value)); }
void KVPluginLibraryArgument::SetCountedText(const TXString& text) {
    SetKindKeeping(18, 19, 45);
    text.CopyToPascalString(fRecord->value);
}
unsigned char* KVPluginLibraryArgument::RefCountedText() {
    SetKindIfUnset(19);
    return fRecord->value;
}

uint8_t KVPluginLibraryArgument::GetByte21() const { return fRecord->value[0]; }
uint8_t* KVPluginLibraryArgument::RefByte21() {
    SetKindIfUnset(21);
    return fRecord->value;
}

void* KVPluginLibraryArgument::GetPointer() const { return Read<void*>(); }
void KVPluginLibraryArgument::SetPointer(void* value) {
    SetKindKeeping(25, 26, 44);
    Write(value);
}
// SetPointer36 and SetPointer38 overwrite any kind, unlike SetPointer.
void KVPluginLibraryArgument::SetPointer36(void* value) {
    fRecord->kind = 36;
    Write(value);
}
void KVPluginLibraryArgument::SetPointer38(void* value) {
    fRecord->kind = 38;
    Write(value);
}
void** KVPluginLibraryArgument::RefPointer() {
    SetKindIfUnset(26);
    return reinterpret_cast<void**>(fRecord->value);
}
// Unlike GetPointer, these mark an unset record (36 or 37) before reading, which is why they are
// not const.
void* KVPluginLibraryArgument::GetPointer36() {
    SetKindIfUnset(36);
    return Read<void*>();
}
void* KVPluginLibraryArgument::GetPointer37() {
    SetKindIfUnset(37);
    return Read<void*>();
}

// An unset record becomes kind 22. A kind 18 record is read as counted text; any other kind is
// read from the block and length offsets, giving empty text when the block is null or the length
// is 0 or below.
TXString KVPluginLibraryArgument::GetText() {
    SetKindIfUnset(22);
    if (fRecord->kind == 18) return GetCountedText();
    const auto* block = Read<const char*>(kPluginLibraryTextBlockOffset);
    if (!block) return TXString();
    const int16_t length = Read<int16_t>(kPluginLibraryTextLengthOffset);
    return length > 0 ? TXString(block, static_cast<size_t>(length)) : TXString();
}

namespace {
// The record keeps a text's length in 16 signed bits; a longer text would read back cut or empty.
bool FitsTextLength(size_t length) { return length <= size_t(std::numeric_limits<int16_t>::max()); }
}  // namespace

// A block this argument stored before is given back first, so a second text does not leak it.
bool KVPluginLibraryArgument::SetText(const TXString& text) {
    const size_t length = text.GetLength();
    if (!FitsTextLength(length)) return false;
    // Example: a 5-character text gets 6 bytes, so the terminating nul copied below fits.
    auto* block = static_cast<char*>(gSDK->AllocateBlock(length + 1));
    if (!block) return false;
    std::memcpy(block, text.GetCharPtr(), length + 1);
    // The old block is freed only after the new one is allocated and filled, so a refused text
    // leaves the record and its old text unchanged.
    ReleaseTextBlock();
    fOwnsHostBlock = 1;
    fRecord->kind = 22;
    Write<void*>(block, kPluginLibraryTextBlockOffset);
    Write(static_cast<int16_t>(length), kPluginLibraryTextLengthOffset);
    Write<int64_t>(0, kValueOffset);
    return true;
}

// Runs the same checks and order as SetText, but the text goes into a host text handle stored at
// offset 8. The block pointer is cleared, and with kind 23 ReleaseTextBlock later leaves the
// handle alone.
bool KVPluginLibraryArgument::SetTextHandle(const TXString& text) {
    const size_t length = text.GetLength();
    if (!FitsTextLength(length)) return false;
    HXHandle handle = gSDK->NewTextHandle(static_cast<int64_t>(length));
    if (!handle || !*handle) return false;
    std::memcpy(*handle, text.GetCharPtr(), length + 1);
    ReleaseTextBlock();
    fOwnsHostBlock = 1;
    fRecord->kind = 23;
    Write(handle, kValueOffset);
    Write(static_cast<int16_t>(length), kPluginLibraryTextLengthOffset);
    Write<void*>(nullptr, kPluginLibraryTextBlockOffset);
    return true;
}

// ---- KVPluginLibraryArgTable ---------------------------------------------------------------------

KVPluginLibraryArgTable::KVPluginLibraryArgTable() : fBlock(&fInlineBlock) { AttachArguments(); }

// Nothing already in the caller's block is freed when the table ends: its arguments start without
// ownership, and only their own SetText calls take it.
KVPluginLibraryArgTable::KVPluginLibraryArgTable(Korvane::PluginLibraryArgBlock* block) : fBlock(block) {
    AttachArguments();
}

KVPluginLibraryArgTable::~KVPluginLibraryArgTable() = default;

// Both constructors must call this: until it runs, every argument's record pointer is null and any
// accessor would dereference null.
void KVPluginLibraryArgTable::AttachArguments() {
    for (int i = 0; i < Korvane::kPluginLibraryArguments; ++i) fArguments[i].Attach(&fBlock->arguments[i]);
    fResult.Attach(&fBlock->result);
}

}  // namespace KVFC::PluginSupport
