/*
 * Wraps one host text block behind KVObject's handle fHandle and forwards each edit or query to
 * the host through gSDK or the HX_ calls with gCurrentHostCallback. The constructors create the
 * block at fCreationPoint, first as a placeholder that is emptied and then filled. InsertText, and
 * AppendText through it, make the block again at its origin when it holds no characters. Every
 * whole-text setter covers the range from 0 to the current GetTextLength(). Each AtPoint getter
 * turns the point into a character index and then reads that index.
 */
#include "foundation/objects/KVTextBlockObj.h"

#include <new>

#include "korvane/ISDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXTextBlocks.h"
#include "sdk/KCOM.h"
#include "sdk/MathConstants.h"

namespace KVFC::KVObjects {

using Math::KVPoint2D;
using Tools::CRGBColor;

namespace {
// The host's width-mode code that GetTextWidthMode reads as fixed and SetTextWidth sends when
// fixed is true; any other mode reads as not fixed, and SetTextWidth sends 0 otherwise.
constexpr int16_t kWidthModeFixed = 2;
}  // namespace

KVTextBlockObj::KVTextBlockObj(const TXString& text) { CreateFilled(text); }

// fCreationPoint is set in the initialiser list before CreateFilled runs, so the block is made at
// point; the one-argument constructor leaves it default-constructed.
KVTextBlockObj::KVTextBlockObj(const TXString& text, const KVPoint2D& point) : fCreationPoint(point) { CreateFilled(text); }

// Copies the base state and the creation point, so a later InsertText on an emptied copy falls
// back to the same place when the host gives no origin.
KVTextBlockObj& KVTextBlockObj::operator=(const KVTextBlockObj& other) {
    KVObject::operator=(other);
    fCreationPoint = other.fCreationPoint;
    return *this;
}

// A block of one placeholder character, emptied, then filled: an empty text still gives a block.
void KVTextBlockObj::CreateFilled(const TXString& text) {
    fHandle = gSDK->CreateTextBlock(TXString("_"), fCreationPoint.GetWorldPt(), false, 0.0);
    gSDK->DeleteTextChars(fHandle, 0, 1);
    // Skipped for empty text, so the block stays at length zero; a later InsertText then takes its
    // re-creation path.
    if (text.GetLength() > 0)
        gSDK->InsertTextChars(fHandle, 0, text.GetCharPtr(), static_cast<int32_t>(text.GetLength()));
}

KVPoint2D KVTextBlockObj::GetTextOrigin(int64_t value) const {
    // Both coordinates start undefined, so a host that writes nothing leaves the values InsertText
    // checks for.
    WorldPt origin{Math::kUndefinedCoordinate, Math::kUndefinedCoordinate};
    gSDK->GetTextOrigin(fHandle, &origin, value, 0);
    return KVPoint2D(origin);
}

void KVTextBlockObj::SetTextOrigin(const KVPoint2D& point, int64_t value) {
    gSDK->SetTextOrigin(fHandle, point.GetWorldPt(), value);
}

int32_t KVTextBlockObj::GetTextLength() const { return HX_GetTextLength(gCurrentHostCallback, fHandle); }

// The buffer is sized in 64 bits, and the text never takes more bytes than were allocated.
TXString KVTextBlockObj::GetText() const {
    const int64_t length = GetTextLength();
    if (length < 0) return TXString();
    // Three bytes for each counted character plus one, so a 10-character block gets a 31-byte
    // buffer; the int64_t arithmetic cannot overflow, and a capacity above INT32_MAX is refused
    // because it travels to the host as int32_t.
    const int64_t capacity = 3 * length + 1;
    if (capacity > INT32_MAX) return TXString();
    char* buffer = new (std::nothrow) char[static_cast<size_t>(capacity)];
    if (!buffer) return TXString();
    // size goes in as the capacity and comes back as the host's count; it is clamped to the
    // capacity when the string is built, and a zero or negative answer yields an empty string.
    auto size = static_cast<int32_t>(capacity);
    HX_GetText(gCurrentHostCallback, fHandle, buffer, &size);
    TXString text;
    if (size > 0) text = TXString(buffer, static_cast<size_t>(size < capacity ? size : capacity));
    delete[] buffer;
    return text;
}

bool KVTextBlockObj::InsertText(const TXString& text, int32_t position) {
    // Empty text returns false before any host call, on an empty block as well.
    if (text.GetLength() == 0) return false;
    // A block that holds characters takes the ordinary insert at position, and a nonzero host
    // answer counts as success.
    if (GetTextLength() > 0)
        return HX_InsertText(gCurrentHostCallback, fHandle, position, text.GetCharPtr(),
                             static_cast<int32_t>(text.GetLength())) != 0;
    // The empty block is made again where it stands; the creation point only when the host
    // gives no origin.
    KVPoint2D origin = GetTextOrigin();
    if (origin.x == Math::kUndefinedCoordinate || origin.y == Math::kUndefinedCoordinate) origin = fCreationPoint;
    // The old block is removed before the new one is made from the whole text, so position plays
    // no part on this path and success depends only on the new handle being non-null.
    DeleteObject(false);
    fHandle = HX_CreateTextBlock(gCurrentHostCallback, &text, &origin.GetWorldPt(), 0, 0.0);
    return fHandle != nullptr;
}

// Inserting at the current length appends; on an empty block this reaches InsertText's re-creation
// path.
bool KVTextBlockObj::AppendText(const TXString& text) { return InsertText(text, GetTextLength()); }
void KVTextBlockObj::DeleteText(int32_t start, int32_t count) { HX_DeleteText(gCurrentHostCallback, fHandle, start, count); }
// Deletes from index 0 for the current length; the block itself remains, with no characters.
void KVTextBlockObj::ClearText() { HX_DeleteText(gCurrentHostCallback, fHandle, 0, GetTextLength()); }
int32_t KVTextBlockObj::GetCharIndexAtPoint(const KVPoint2D& point) const {
    return HX_GetCharIndexAtPoint(gCurrentHostCallback, fHandle, &point.GetWorldPt());
}
TXString KVTextBlockObj::GetLineBreak() { return TXString("\r"); }

CRGBColor KVTextBlockObj::GetTextColor(int32_t index) const {
    int16_t color = 0;
    HX_GetTextColor(gCurrentHostCallback, fHandle, index, &color);
    return CRGBColor(color);
}
// A hit test then a per-index read; the font, size and style AtPoint getters follow the same two
// steps.
CRGBColor KVTextBlockObj::GetTextColorAtPoint(const KVPoint2D& point) const { return GetTextColor(GetCharIndexAtPoint(point)); }
void KVTextBlockObj::SetTextColor(int32_t start, int32_t count, const CRGBColor& color) {
    HX_SetTextColor(gCurrentHostCallback, fHandle, start, count, color.GetColorIndex(true));
}
void KVTextBlockObj::SetTextColor(const CRGBColor& color) {
    // The colour is reduced to its index here, and the range overload converts it again when it
    // covers characters 0 to the current length.
    const CRGBColor indexed(color.GetColorIndex(true));
    SetTextColor(0, GetTextLength(), indexed);
}

int16_t KVTextBlockObj::GetTextFont(int32_t index) const {
    int16_t font = 0;
    HX_GetTextFont(gCurrentHostCallback, fHandle, index, &font);
    return font;
}
int16_t KVTextBlockObj::GetTextFontAtPoint(const KVPoint2D& point) const { return GetTextFont(GetCharIndexAtPoint(point)); }
void KVTextBlockObj::SetTextFont(int32_t start, int32_t count, int16_t font) {
    HX_SetTextFont(gCurrentHostCallback, fHandle, start, count, font);
}
void KVTextBlockObj::SetTextFont(int16_t font) { SetTextFont(0, GetTextLength(), font); }

double KVTextBlockObj::GetTextSize(int32_t index) const {
    double size = 0.0;
    HX_GetTextSize(gCurrentHostCallback, fHandle, index, &size);
    return size;
}
double KVTextBlockObj::GetTextSizeAtPoint(const KVPoint2D& point) const { return GetTextSize(GetCharIndexAtPoint(point)); }
void KVTextBlockObj::SetTextSize(int32_t start, int32_t count, double size) {
    HX_SetTextSize(gCurrentHostCallback, fHandle, start, count, size);
}
void KVTextBlockObj::SetTextSize(double size) { SetTextSize(0, GetTextLength(), size); }
void KVTextBlockObj::SetTextSizeConverted(int32_t start, int32_t count, double size) {
    // The host converts size first, and the converted value goes through the ordinary range
    // setter.
    SetTextSize(start, count, HX_ConvertTextSize(gCurrentHostCallback, &size));
}

uint8_t KVTextBlockObj::GetTextStyle(int32_t index) const {
    uint8_t style = 0;
    HX_GetTextStyle(gCurrentHostCallback, fHandle, index, &style);
    return style;
}
uint8_t KVTextBlockObj::GetTextStyleAtPoint(const KVPoint2D& point) const { return GetTextStyle(GetCharIndexAtPoint(point)); }
void KVTextBlockObj::SetTextStyle(int32_t start, int32_t count, uint8_t style) {
    HX_SetTextStyle(gCurrentHostCallback, fHandle, start, count, style);
}
void KVTextBlockObj::SetTextStyle(uint8_t style) { SetTextStyle(0, GetTextLength(), style); }

int16_t KVTextBlockObj::GetTextBlockValueOne() const {
    int16_t value = 0;
    HX_GetTextBlockValueOne(gCurrentHostCallback, fHandle, &value);
    return value;
}
void KVTextBlockObj::SetTextBlockValueOne(int16_t value) { HX_SetTextBlockValueOne(gCurrentHostCallback, fHandle, value); }
double KVTextBlockObj::GetTextBlockValueTwo() const {
    double value = 0.0;
    HX_GetTextBlockValueTwo(gCurrentHostCallback, fHandle, &value);
    return value;
}
void KVTextBlockObj::SetTextBlockValueTwo(double value) { HX_SetTextBlockValueTwo(gCurrentHostCallback, fHandle, value); }
int16_t KVTextBlockObj::GetTextBlockValueThree() const {
    int16_t value = 0;
    HX_GetTextBlockValueThree(gCurrentHostCallback, fHandle, &value);
    return value;
}
void KVTextBlockObj::SetTextBlockValueThree(int16_t value) { HX_SetTextBlockValueThree(gCurrentHostCallback, fHandle, value); }
// The host's 16-bit answer is widened into out and also returned, so both carry the same value.
int32_t KVTextBlockObj::GetTextBlockValueFour(int32_t& out, uint64_t value) const {
    int16_t answer = 0;
    HX_GetTextBlockValueFour(gCurrentHostCallback, fHandle, &answer, value);
    out = answer;
    return out;
}
bool KVTextBlockObj::GetTextBlockFlag() const {
    uint8_t flag = 0;
    HX_GetTextBlockFlag(gCurrentHostCallback, fHandle, &flag);
    return flag != 0;
}
void KVTextBlockObj::SetTextBlockFlag(bool flag) { HX_SetTextBlockFlag(gCurrentHostCallback, fHandle, flag ? 1 : 0); }
bool KVTextBlockObj::GetTextWidthMode(void* value, bool& fixed) const {
    int16_t mode = 0;
    HX_GetTextWidthMode(gCurrentHostCallback, fHandle, value, &mode);
    // fixed is true only when the host's mode equals kWidthModeFixed, and the return value repeats
    // it.
    fixed = mode == kWidthModeFixed;
    return fixed;
}
void KVTextBlockObj::SetTextWidth(double width, bool fixed) {
    HX_SetTextWidth(gCurrentHostCallback, fHandle, width, fixed ? kWidthModeFixed : 0);
}
void KVTextBlockObj::SetTextIndexedValue(int16_t index, double value) {
    HX_SetTextIndexedValue(gCurrentHostCallback, fHandle, index, value);
}
// Passes this together with the handle, so the host's query receives this wrapper.
int64_t KVTextBlockObj::HostQuery(int64_t value) { return gSDK->QueryTextBlock(fHandle, value, this); }

bool KVTextBlockObj::IsTextBlockObject(QNObjectHandle handle) {
    // False without an SDK or for a null handle, before the host is asked for a type.
    return gSDK && handle && gSDK->GetObjectType(handle) == kHostText;
}

}  // namespace KVFC::KVObjects
