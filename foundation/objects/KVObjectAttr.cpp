/*
 * Reads and writes an object's drawing attributes through the host SDK, or the document's defaults
 * when the wrapped handle is null. Colours travel as one four-entry record: it is read whole, one
 * entry is changed and the whole record is written back packed into a 64-bit value. The recursive
 * fill and pen setters walk into groups at any depth. The length of attribute 185 is scaled by
 * 25.4 between the host's value and the caller's. CopyAttributesTo copies colours, patterns and
 * two values to a target, then switches on by-class and flag states only where they are on here.
 */
#include "foundation/objects/KVObjectAttr.h"

#include <cstring>

#include "foundation/objects/KVGroupObj.h"
#include "foundation/objects/KVObjectIterator.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"
#include "sdk/MathConstants.h"

namespace KVFC::KVObjects {

using Tools::CRGBColor;

namespace {

// A host length times this gives the caller's length; for example, a host value of 0.5 becomes
// 12.7.
constexpr double kMillimetresPerInch = 25.4;

// Copies the record's first 8 bytes, in their memory order, into one integer for the host setters
// that take the colours packed.
uint64_t Packed(const ObjectColorRecord& record) {
    uint64_t value = 0;
    std::memcpy(&value, &record, sizeof value);
    return value;
}

// Entries 0 to 2 pick their own fields; any other value, including one out of range, selects
// penBack.
int16_t& Entry(ObjectColorRecord& record, int entry) {
    switch (entry) {
        case 0: return record.fillFore;
        case 1: return record.fillBack;
        case 2: return record.penFore;
        default: return record.penBack;
    }
}

// The record is zeroed first, so an entry the host leaves unwritten reads as index 0.
ObjectColorRecord ReadColors(QNObjectHandle handle) {
    ObjectColorRecord record{0, 0, 0, 0};
    if (handle) gSDK->GetColors(handle, &record);
    else gSDK->GetDefaultColors(&record);
    return record;
}

// Mirrors ReadColors: with a null handle the document defaults change instead of an object.
void WriteColors(QNObjectHandle handle, const ObjectColorRecord& record) {
    if (handle) gSDK->SetColorsOrTexture(handle, Packed(record));
    else gSDK->SetDefaultColors(Packed(record));
}

}  // namespace

// All four entries are read, and only the requested one is turned into a colour.
CRGBColor KVObjectAttr::GetColor(EColorEntry entry) const {
    ObjectColorRecord record = ReadColors(fHandle);
    return CRGBColor(Entry(record, entry));
}

// Reading the full record first keeps the other three entries unchanged when the packed record is
// written back.
void KVObjectAttr::SetColor(EColorEntry entry, const CRGBColor& color) {
    ObjectColorRecord record = ReadColors(fHandle);
    Entry(record, entry) = color.GetColorIndex(true);
    WriteColors(fHandle, record);
}

CRGBColor KVObjectAttr::GetFillForeColor() const { return GetColor(kFillFore); }
CRGBColor KVObjectAttr::GetFillBackColor() const { return GetColor(kFillBack); }
CRGBColor KVObjectAttr::GetPenForeColor() const { return GetColor(kPenFore); }
CRGBColor KVObjectAttr::GetPenBackColor() const { return GetColor(kPenBack); }
void KVObjectAttr::SetFillForeColor(const CRGBColor& color) { SetColor(kFillFore, color); }
void KVObjectAttr::SetFillBackColor(const CRGBColor& color) { SetColor(kFillBack, color); }
void KVObjectAttr::SetPenForeColor(const CRGBColor& color) { SetColor(kPenFore, color); }
void KVObjectAttr::SetPenBackColor(const CRGBColor& color) { SetColor(kPenBack, color); }

// Groups pass the value to their members at any depth; other containers keep theirs.
void KVObjectAttr::SetFillValueRecursively(int32_t value) {
    // With no object, only the default fill changes and no members are visited.
    if (!fHandle) {
        gSDK->SetDefaultFillPattern(value);
        return;
    }
    gSDK->SetFillPattern(fHandle, value);
    if (!KVGroupObj::IsGroupObject(fHandle)) return;
    KVGroupObj group(fHandle);
    // Each member gets its own wrapper and recurses, so groups nested in groups are reached as
    // well; the loop ends when the iterator yields a null handle.
    for (KVObjectIterator it = group.GetMemberIterator(); *it; ++it) KVObjectAttr(*it).SetFillValueRecursively(value);
}

// Same shape as the fill walk, for the pen pattern index.
void KVObjectAttr::SetPenValueRecursively(int16_t value) {
    if (!fHandle) {
        gSDK->SetDefaultPenPatternIndex(value);
        return;
    }
    gSDK->SetPenPatternIndex(fHandle, value);
    if (!KVGroupObj::IsGroupObject(fHandle)) return;
    KVGroupObj group(fHandle);
    for (KVObjectIterator it = group.GetMemberIterator(); *it; ++it) KVObjectAttr(*it).SetPenValueRecursively(value);
}

// Zero means none for both fill and pen, but solid is 1 for fill and 2 for the pen index.
void KVObjectAttr::SetFillNone() { SetFillValueRecursively(0); }
void KVObjectAttr::SetFillSolid() { SetFillValueRecursively(1); }
void KVObjectAttr::SetPenNone() { SetPenValueRecursively(0); }
void KVObjectAttr::SetPenSolid() { SetPenValueRecursively(2); }

// None is a pattern value of 0, read from the object or from the defaults.
bool KVObjectAttr::IsFillNone() const {
    return (fHandle ? gSDK->GetFillPattern(fHandle) : gSDK->GetDefaultFillPattern()) == 0;
}
bool KVObjectAttr::IsPenNone() const {
    return (fHandle ? gSDK->GetPenPatternIndex(fHandle) : gSDK->GetDefaultPenPatternIndex()) == 0;
}

// The second argument is true for fill patterns and false for pen patterns.
KVPattern KVObjectAttr::GetFillPattern() const {
    return KVPattern(fHandle ? gSDK->GetFillPattern(fHandle) : gSDK->GetDefaultFillPattern(), true);
}
void KVObjectAttr::SetFillPattern(const KVPattern& pattern) {
    if (fHandle) gSDK->SetFillPattern(fHandle, pattern.GetValue());
    else gSDK->SetDefaultFillPattern(pattern.GetValue());
}
KVPattern KVObjectAttr::GetPenPattern() const {
    return KVPattern(fHandle ? gSDK->GetPenPattern(fHandle) : gSDK->GetDefaultPenPattern(), false);
}
void KVObjectAttr::SetPenPattern(const KVPattern& pattern) {
    if (fHandle) gSDK->SetPenPattern(fHandle, pattern.GetValue());
    else gSDK->SetDefaultPenPattern(pattern.GetValue());
}
// Sets the pen pattern index, the same value the recursive pen walk writes, rather than the pen
// pattern value.
void KVObjectAttr::SetPenPatternIndex(const int16_t& index) {
    if (fHandle) gSDK->SetPenPatternIndex(fHandle, index);
    else gSDK->SetDefaultPenPatternIndex(index);
}

// The by-class setters only turn the state on; none of these methods turns it off.
bool KVObjectAttr::IsFillByClass() const { return fHandle ? gSDK->IsFillByClass(fHandle) : gSDK->IsDefaultFillByClass(); }
void KVObjectAttr::SetFillByClass() {
    if (fHandle) gSDK->SetFillByClass(fHandle);
    else gSDK->SetDefaultFillByClass();
}
bool KVObjectAttr::IsPenByClass() const { return fHandle ? gSDK->IsPenByClass(fHandle) : gSDK->IsDefaultPenByClass(); }
void KVObjectAttr::SetPenByClass() {
    if (fHandle) gSDK->SetPenByClass(fHandle);
    else gSDK->SetDefaultPenByClass();
}

bool KVObjectAttr::IsFlag207() const { return fHandle ? gSDK->IsFlag207(fHandle) : gSDK->IsDefaultFlag207(); }
void KVObjectAttr::SetFlag207() {
    if (fHandle) gSDK->SetFlag207(fHandle);
    else gSDK->SetDefaultFlag231();
}
bool KVObjectAttr::IsFlag195() const { return fHandle ? gSDK->IsFlag195(fHandle) : gSDK->IsDefaultFlag195(); }
void KVObjectAttr::SetFlag195(bool flag) {
    if (fHandle) gSDK->SetFlag195(fHandle, flag);
    else gSDK->SetDefaultFlag220(flag);
}
bool KVObjectAttr::IsFlag199() const { return fHandle ? gSDK->IsFlag199(fHandle) : gSDK->IsDefaultFlag199(); }
void KVObjectAttr::SetFlag199(bool flag) {
    if (fHandle) gSDK->SetFlag199(fHandle, flag);
    else gSDK->SetDefaultFlag224(flag);
}
bool KVObjectAttr::IsFlag183() const { return fHandle ? gSDK->IsFlag183(fHandle) : gSDK->IsDefaultFlag183(); }
void KVObjectAttr::SetFlag183(bool flag) {
    if (fHandle) gSDK->SetFlag209(fHandle, flag);
    else gSDK->SetDefaultFlag209(flag);
}
bool KVObjectAttr::IsFlag204() const { return gSDK->IsFlag204(fHandle); }
void KVObjectAttr::SetFlag204(bool flag) { gSDK->SetFlag204(fHandle, flag); }
int16_t KVObjectAttr::GetValue196() const { return fHandle ? gSDK->GetValue196(fHandle) : gSDK->GetDefaultValue196(); }
void KVObjectAttr::SetValue196(int16_t value) {
    if (fHandle) gSDK->SetValue196(fHandle, value);
    else gSDK->SetDefaultValue221(value);
}
uint8_t KVObjectAttr::GetValue203() const { return fHandle ? gSDK->GetValue203(fHandle) : gSDK->GetDefaultValue203(); }
void KVObjectAttr::SetValue203(uint8_t value) {
    if (fHandle) gSDK->SetValue203(fHandle, value);
    else gSDK->SetDefaultValue203(value);
}

// The host reports the flags as bytes; any nonzero byte becomes true.
int16_t KVObjectAttr::GetAttribute184(bool& flagA, bool& flagB, int64_t passed) const {
    uint8_t a = 0, b = 0;
    int16_t value = 0;
    if (fHandle) gSDK->GetAttribute184(fHandle, &a, &b, &value, passed);
    else gSDK->GetDefaultAttribute184(&a, &b, &value, passed);
    flagA = a != 0;
    flagB = b != 0;
    return value;
}
void KVObjectAttr::SetAttribute184(int16_t value, int16_t second, bool flag, int64_t passed) {
    if (fHandle) gSDK->SetAttribute210(fHandle, value, second, flag ? 1 : 0, passed);
    else gSDK->SetDefaultAttribute210(value, second, flag ? 1 : 0, passed);
}
// Example: a host length of 2.0 is returned as 50.8.
int16_t KVObjectAttr::GetAttribute185(bool& flagA, bool& flagB, double& length) const {
    uint8_t a = 0, b = 0;
    int16_t value = 0;
    double hostLength = 0.0;
    if (fHandle) gSDK->GetAttribute185(fHandle, &a, &b, &value, &hostLength);
    else gSDK->GetDefaultAttribute185(&a, &b, &value, &hostLength);
    flagA = a != 0;
    flagB = b != 0;
    length = hostLength * kMillimetresPerInch;
    return value;
}
// The inverse of the getter's scaling: a length of 25.4 reaches the host as 1.0.
void KVObjectAttr::SetAttribute185(bool flagA, bool flagB, int16_t value, double length) {
    const double hostLength = length / kMillimetresPerInch;
    if (fHandle) gSDK->SetAttribute211(fHandle, flagA ? 1 : 0, flagB ? 1 : 0, value, hostLength);
    else gSDK->SetDefaultAttribute211(flagA ? 1 : 0, flagB ? 1 : 0, value, hostLength);
}

// With a null handle the undefined point comes back as it is; `which` 0 and 1 pick the 190 and 191
// calls, and any other value picks 192.
WorldPt KVObjectAttr::GetPoint(int which, int64_t passed) const {
    WorldPt point{Math::kUndefinedCoordinate, Math::kUndefinedCoordinate};
    if (!fHandle) return point;
    if (which == 0) gSDK->GetPoint190(fHandle, &point, passed, 0);
    else if (which == 1) gSDK->GetPoint191(fHandle, &point, passed, 0);
    else gSDK->GetPoint192(fHandle, &point, passed, 0);
    return point;
}
// With a null handle nothing is written, not even a default.
void KVObjectAttr::SetPoint(int which, const WorldPt& point, int64_t passed) {
    if (!fHandle) return;
    if (which == 0) gSDK->SetPoint190(fHandle, point, passed);
    else if (which == 1) gSDK->SetPoint191(fHandle, point, passed);
    else gSDK->SetPoint192(fHandle, point, passed);
}
// All three points are reset first, so with a null handle they all stay undefined.
void KVObjectAttr::GetPoints(WorldPt& first, WorldPt& second, WorldPt& third) const {
    first = second = third = WorldPt{Math::kUndefinedCoordinate, Math::kUndefinedCoordinate};
    if (fHandle) gSDK->GetPoints194(fHandle, &first, &second, &third);
}
// With a null handle both flags come back false and the value comes back 0.
int16_t KVObjectAttr::GetAttribute200(bool& flagA, bool& flagB, int64_t passed, void* pointer) const {
    int16_t value = 0;
    uint8_t a = 0, b = 0;
    if (fHandle) gSDK->GetAttribute200(fHandle, &value, passed, pointer, &a, &b);
    flagA = a != 0;
    flagB = b != 0;
    return value;
}
void KVObjectAttr::SetAttribute200(int16_t value, int16_t second, int64_t first, int64_t third, int64_t fourth) {
    if (fHandle) gSDK->SetAttribute200(fHandle, value, second, first, third, fourth);
}

// Colours and patterns are always copied, pen first, then fill; each colour setter reads and
// rewrites the target's whole colour record on its own.
void KVObjectAttr::CopyAttributesTo(QNObjectHandle target) const {
    KVObjectAttr to(target);
    to.SetPenForeColor(GetPenForeColor());
    to.SetPenBackColor(GetPenBackColor());
    to.SetPenPattern(GetPenPattern());
    to.SetFillForeColor(GetFillForeColor());
    to.SetFillBackColor(GetFillBackColor());
    to.SetFillPattern(GetFillPattern());
    to.SetValue196(GetValue196());
    to.SetValue203(GetValue203());
    // A flag clear here leaves the target's flag as it is.
    if (IsPenByClass()) to.SetPenByClass();
    if (IsFlag207()) to.SetFlag207();
    if (IsFillByClass()) to.SetFillByClass();
    if (IsFlag195()) to.SetFlag195(true);
    if (IsFlag199()) to.SetFlag199(true);
    // Flag 204 goes straight through the SDK with both handles and has no default branch, so a
    // null source or target is passed to the host unchanged.
    if (gSDK->IsFlag204(fHandle)) gSDK->SetFlag204(target, true);
}

}  // namespace KVFC::KVObjects
