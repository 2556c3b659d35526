/*
 * Records one drawing object and checks it against a saved copy. The constructor captures the
 * object's class name, its pen and fill colours and by-class flags, and the name and mapping of
 * each textured part. The Freeze methods write these as tagged sections (a "name:B" text, the
 * items, a "name:E" text) to an ITextFile. The Assert methods read a stream in the same layout and
 * compare each item with the captured value, reporting each mismatch through an
 * IDocumentFreezerAsserter. A section's Freeze and Assert methods must keep the same item order
 * and types. At a level above 0 each section holds only its two tags.
 */
#include "foundation/tools/DocumentFreezer/CPrimitive.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

#include "foundation/objects/KVObjectAttr.h"
#include "foundation/tools/IDocumentFreezerAsserter.h"
#include "korvane/ISDK.h"
#include "korvane/ITextFile.h"
#include "sdk/KCOM.h"
#include "sdk/TransformMatrixUtils.h"

namespace KVFC::Tools::DocumentFreezer {
namespace {

// Texture parts the host gives objects.
constexpr int16_t kFirstTexturePart = 3;
// The constructor asks the host for a texture on each part from 3 to 26 inclusive, 24 parts in
// all.
constexpr int16_t kLastTexturePart = 26;

// Serves as an absolute tolerance near zero and as a relative one elsewhere (see RealsMatch).
constexpr double kRealTolerance = 1e-6;

// Suffixes for AssertMatrix's variable names, in the order MatrixValues yields. Each is padded to
// four characters, so "a00 " follows the prefix as it is.
const char* const kMatrixNames[12] = {"a00 ", "a01 ", "a02 ", "a10 ", "a11 ", "a12 ",
                                      "a20 ", "a21 ", "a22 ", "xOff", "yOff", "zOff"};

// Flattens the matrix into one fixed order: the nine a entries row by row, then the three offsets.
// WriteMatrix and AssertMatrix both rely on it, so the written and expected values line up.
void MatrixValues(const TransformMatrix& m, double (&values)[12]) {
    const double all[12] = {m.a00, m.a01, m.a02, m.a10, m.a11, m.a12, m.a20, m.a21, m.a22, m.xOff, m.yOff, m.zOff};
    std::memcpy(values, all, sizeof values);
}

// Reports a value the stream could not read, under the caller's unit and line.
void ReportUnreadable(IDocumentFreezerAsserter* asserter, const char* name, const char* unit, int32_t line) {
    CPrimitive::ReportFailure(asserter, unit, line, "Unable to read value for variable '%s'", name);
}

}  // namespace

// Value-initializes the mapping, then sets an identity origin, scale 1, radius 1000 and both
// repeats on, with every other flag off. The constructor then passes this mapping to
// GetTextureMapping to be filled in.
STextureInfo::STextureInfo() : fMapping{} {
    fMapping.originOrient = *GetIdentityMatrix();
    fMapping.initialized = 0;
    fMapping.paramSpaceKind = 0;
    fMapping.offset2D = WorldPt{0.0, 0.0};
    fMapping.scale2D = 1.0;
    fMapping.rotation2D = 0.0;
    fMapping.radius = 1000.0;
    fMapping.flipTexture = 0;
    fMapping.repeatH = 1;
    fMapping.repeatV = 1;
    fMapping.useWorldZ = 0;
    fMapping.autoAlignPlanar = 0;
    fMapping.autoAlignPlanarLongestEdge = 0;
}

// ---- items -------------------------------------------------------------------------------------

namespace Items {

// Each Items wrapper returns true only when the stream call returns 0, so callers can chain them
// with && and stop at the first failure.
bool WriteText(ITextFile* stream, const TXString& text) { return stream->WriteText(text, 1) == 0; }
bool WriteByte(ITextFile* stream, uint8_t value) { return stream->WriteByte(value) == 0; }
bool WriteShort(ITextFile* stream, int16_t value) { return stream->WriteShort(value) == 0; }
bool WriteInt(ITextFile* stream, int32_t value) { return stream->WriteInt(value) == 0; }
bool WriteCount(ITextFile* stream, uint64_t value) { return stream->WriteCount(value) == 0; }
// The size goes with the pointer, and ReadReal rejects any value whose size differs from a
// double's.
bool WriteReal(ITextFile* stream, double value) { return stream->WriteReal(sizeof value, &value) == 0; }

// Three bytes in red, green, blue order, the order AssertColor reads back.
bool WriteColor(ITextFile* stream, const CRGBColor& color) {
    return WriteByte(stream, color.GetRed()) && WriteByte(stream, color.GetGreen()) &&
           WriteByte(stream, color.GetBlue());
}

// Writes twelve reals in MatrixValues order. On a failed write it returns at once, leaving a
// partly written matrix in the stream.
bool WriteMatrix(ITextFile* stream, const TransformMatrix& matrix) {
    double values[12];
    MatrixValues(matrix, values);
    for (double value : values)
        if (!WriteReal(stream, value)) return false;
    return true;
}

// "AUX" becomes the text "AUX:B", and WriteEndTag gives "AUX:E". AssertTag compares these texts
// without regard to case.
bool WriteBeginTag(ITextFile* stream, const char* tag) {
    TXString text(tag);
    text += ":B";
    return WriteText(stream, text);
}

bool WriteEndTag(ITextFile* stream, const char* tag) {
    TXString text(tag);
    text += ":E";
    return WriteText(stream, text);
}

bool ReadText(ITextFile* stream, TXString& text) { return stream->ReadText(text) == 0; }
bool ReadByte(ITextFile* stream, uint8_t& value) { return stream->ReadByte(&value) == 0; }
bool ReadShort(ITextFile* stream, int16_t& value) { return stream->ReadShort(&value) == 0; }
bool ReadInt(ITextFile* stream, int32_t& value) { return stream->ReadInt(&value) == 0; }
bool ReadCount(ITextFile* stream, uint64_t& value) { return stream->ReadCount(&value) == 0; }

// size is both input and output. A result whose size is not 8 bytes counts as a failure. Reading
// into a copy leaves `value` unchanged whenever false is returned.
bool ReadReal(ITextFile* stream, double& value) {
    uint64_t size = sizeof value;
    double read = value;
    if (stream->ReadReal(&size, &read) != 0 || size != sizeof value) return false;
    value = read;
    return true;
}

}  // namespace Items

// ---- gathering -----------------------------------------------------------------------------------

CPrimitive::CPrimitive(QNObjectHandle object) : fObject(object) {
    // The class name is filled in only when the SDK is present and reports the class as existing;
    // otherwise fClassName stays as constructed.
    if (gSDK) {
        const int32_t classIndex = gSDK->GetObjectClass(object);
        if (gSDK->ClassExists(classIndex)) gSDK->GetClassName(classIndex, fClassName);
    }
    // The colours and by-class flags come from the object's attributes even when gSDK is null.
    const KVObjects::KVObjectAttr attributes(object);
    fPenBackColor = attributes.GetPenBackColor();
    fPenForeColor = attributes.GetPenForeColor();
    fPenByClass = attributes.IsPenByClass();
    fFillBackColor = attributes.GetFillBackColor();
    fFillForeColor = attributes.GetFillForeColor();
    fFillByClass = attributes.IsFillByClass();
    // Without the SDK no textures are gathered, so fTextures stays empty and a count of 0 is
    // written and expected.
    if (!gSDK) return;
    // Parts are visited in ascending order, so fTextures is ordered by part id. FreezeTextures and
    // AssertTextures both walk it in that order. A part with no texture, or a texture with an
    // empty name, is skipped.
    for (int16_t part = kFirstTexturePart; part <= kLastTexturePart; ++part) {
        QNObjectHandle texture = gSDK->GetPartTexture(object, part, 0);
        if (!texture) continue;
        STextureInfo info;
        gSDK->GetTextureName(texture, info.fName);
        if (info.fName.GetLength() == 0) continue;
        info.fPartID = part;
        gSDK->GetTextureMapping(&info.fMapping, object, part);
        fTextures.push_back(info);
    }
}

CPrimitive::~CPrimitive() = default;

// ---- sections, written ---------------------------------------------------------------------------

bool CPrimitive::FreezeAUX(ITextFile* stream, int32_t level) {
    // The begin and end tags are written at every level, so a level above 0 gives an empty "AUX"
    // section.
    if (!Items::WriteBeginTag(stream, "AUX")) return false;
    if (level <= 0 && gSDK) {
        // Only an object with an auxiliary list walks it: a null start would walk the members.
        if (QNObjectHandle first = gSDK->GetFirstAuxObject(fObject))
            if (!FreezeChildren(stream, level, first)) return false;
    }
    return Items::WriteEndTag(stream, "AUX");
}

bool CPrimitive::FreezeClass(ITextFile* stream, int32_t level) {
    if (!Items::WriteBeginTag(stream, "Cls")) return false;
    // At a level above 0 the section holds no name, matching AssertClass.
    if (level <= 0 && !Items::WriteText(stream, fClassName)) return false;
    return Items::WriteEndTag(stream, "Cls");
}

bool CPrimitive::FreezeAttributes(ITextFile* stream, int32_t level) {
    if (!Items::WriteBeginTag(stream, "Att")) return false;
    if (level <= 0) {
        // Order: pen back, pen fore, pen-by-class byte, fill back, fill fore, fill-by-class byte.
        // Flags are written as 1 or 0, which is what AssertBool expects.
        const bool ok = Items::WriteColor(stream, fPenBackColor) && Items::WriteColor(stream, fPenForeColor) &&
                        Items::WriteByte(stream, fPenByClass ? 1 : 0) && Items::WriteColor(stream, fFillBackColor) &&
                        Items::WriteColor(stream, fFillForeColor) && Items::WriteByte(stream, fFillByClass ? 1 : 0);
        if (!ok) return false;
    }
    return Items::WriteEndTag(stream, "Att");
}

bool CPrimitive::FreezeTextures(ITextFile* stream, int32_t level) {
    if (!Items::WriteBeginTag(stream, "TAt")) return false;
    if (level <= 0) {
        // The texture count comes first, so AssertTextures can check it before reading any entry.
        if (!Items::WriteCount(stream, fTextures.size())) return false;
        for (const STextureInfo& info : fTextures) {
            const TextureMapping& m = info.fMapping;
            // The part id is written as a 32-bit int although parts are 16-bit. AssertTextures
            // reads it back with AssertInt.
            const bool ok =
                Items::WriteInt(stream, info.fPartID) && Items::WriteByte(stream, m.initialized) &&
                Items::WriteInt(stream, m.paramSpaceKind) && Items::WriteText(stream, info.fName) &&
                Items::WriteMatrix(stream, m.originOrient) && Items::WriteReal(stream, m.offset2D.x) &&
                Items::WriteReal(stream, m.offset2D.y) && Items::WriteReal(stream, m.scale2D) &&
                Items::WriteReal(stream, m.rotation2D) && Items::WriteReal(stream, m.radius) &&
                Items::WriteByte(stream, m.flipTexture) && Items::WriteByte(stream, m.repeatH) &&
                Items::WriteByte(stream, m.repeatV) && Items::WriteByte(stream, m.useWorldZ) &&
                Items::WriteByte(stream, m.autoAlignPlanar) && Items::WriteByte(stream, m.autoAlignPlanarLongestEdge);
            if (!ok) return false;
        }
    }
    return Items::WriteEndTag(stream, "TAt");
}

// ---- sections, compared --------------------------------------------------------------------------

bool CPrimitive::AssertAUX(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) {
    // Mirrors FreezeAUX. Whether children are read depends on the current object's auxiliary list,
    // not on the stream. If the two disagree, the next item read will not be what is expected.
    if (!AssertTag(stream, "AUX:B", asserter, kUnitPrimitive, __LINE__)) return false;
    if (level <= 0 && gSDK) {
        if (QNObjectHandle first = gSDK->GetFirstAuxObject(fObject))
            if (!AssertChildren(stream, level, asserter, first)) return false;
    }
    return AssertTag(stream, "AUX:E", asserter, kUnitPrimitive, __LINE__);
}

// Reads one text item and compares it with the expected tag without regard to case. A failed read
// returns false without any report.
bool CPrimitive::AssertTag(ITextFile* stream, const char* expectedTag, IDocumentFreezerAsserter* asserter,
                           const char* sourceUnit, int32_t line) {
    TXString read;
    if (!Items::ReadText(stream, read)) return false;
    if (read.CompareNoCase(expectedTag) == 0) return true;
    ReportFailure(asserter, sourceUnit, line, "Unexpected tag found '%s' while looking for '%s'", read.GetCharPtr(),
                  expectedTag);
    return false;
}

bool CPrimitive::AssertClass(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) {
    if (!AssertTag(stream, "Cls:B", asserter, kUnitPrimitive, __LINE__)) return false;
    // The class name is matched case-insensitively by AssertString.
    if (level <= 0 && !AssertString(stream, fClassName, "fClassName", asserter, kUnitPrimitive, __LINE__))
        return false;
    return AssertTag(stream, "Cls:E", asserter, kUnitPrimitive, __LINE__);
}

bool CPrimitive::AssertAttributes(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) {
    if (!AssertTag(stream, "Att:B", asserter, kUnitPrimitive, __LINE__)) return false;
    if (level <= 0) {
        const bool ok =
            AssertColor(stream, fPenBackColor, "fClrPenBack", asserter, kUnitPrimitive, __LINE__) &&
            AssertColor(stream, fPenForeColor, "fClrPenFore", asserter, kUnitPrimitive, __LINE__) &&
            AssertBool(stream, fPenByClass, "fPenByClass", asserter, kUnitPrimitive, __LINE__) &&
            AssertColor(stream, fFillBackColor, "fClrFillBack", asserter, kUnitPrimitive, __LINE__) &&
            AssertColor(stream, fFillForeColor, "fClrFillFore", asserter, kUnitPrimitive, __LINE__) &&
            AssertBool(stream, fFillByClass, "fFillByClass", asserter, kUnitPrimitive, __LINE__);
        if (!ok) return false;
    }
    return AssertTag(stream, "Att:E", asserter, kUnitPrimitive, __LINE__);
}

bool CPrimitive::AssertTextures(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) {
    // The begin tag is read and reported here, but its result is only acted on afterwards. At a
    // level above 0 a failed begin tag skips reading the end tag.
    const bool tagMatched = AssertTag(stream, "TAt:B", asserter, kUnitPrimitive, __LINE__);
    if (level > 0) return tagMatched && AssertTag(stream, "TAt:E", asserter, kUnitPrimitive, __LINE__);
    // The count is read right after the begin tag, whether the tag matched or not.
    if (!AssertCount(stream, fTextures.size(), "Texture attributes count doesn't match", asserter, kUnitPrimitive,
                     __LINE__) ||
        !tagMatched)
        return false;
    // Short name for the unit, used in every per-texture check below.
    const char* const u = kUnitPrimitive;
    for (const STextureInfo& info : fTextures) {
        const TextureMapping& m = info.fMapping;
        // Same order as FreezeTextures. The initialized field is compared as a byte; the flags use
        // AssertBool, which turns the expected flag into 1 or 0 and requires the read byte to
        // equal it exactly.
        const bool ok =
            AssertInt(stream, info.fPartID, "textureInfo.fPartID", asserter, u, __LINE__) &&
            AssertByte(stream, m.initialized, "textureInfo.fMapping.fInitialized", asserter, u, __LINE__) &&
            AssertInt(stream, m.paramSpaceKind, "textureInfo.fMapping.fParamSpaceKind", asserter, u, __LINE__) &&
            AssertString(stream, info.fName, "textureInfo.fName", asserter, u, __LINE__) &&
            AssertMatrix(stream, m.originOrient, "textureInfo.fMapping.fOriginOrient.v1.", asserter, u, __LINE__) &&
            AssertReal(stream, m.offset2D.x, "textureInfo.fMapping.f2DOffset.x", asserter, u, __LINE__) &&
            AssertReal(stream, m.offset2D.y, "textureInfo.fMapping.f2DOffset.y", asserter, u, __LINE__) &&
            AssertReal(stream, m.scale2D, "textureInfo.fMapping.f2DScale", asserter, u, __LINE__) &&
            AssertReal(stream, m.rotation2D, "textureInfo.fMapping.f2DRotation", asserter, u, __LINE__) &&
            AssertReal(stream, m.radius, "textureInfo.fMapping.fRadius", asserter, u, __LINE__) &&
            AssertBool(stream, m.flipTexture, "textureInfo.fMapping.fFlipTexture", asserter, u, __LINE__) &&
            AssertBool(stream, m.repeatH, "textureInfo.fMapping.fRepeatH", asserter, u, __LINE__) &&
            AssertBool(stream, m.repeatV, "textureInfo.fMapping.fRepeatV", asserter, u, __LINE__) &&
            AssertBool(stream, m.useWorldZ, "textureInfo.fMapping.fUseWorldZ", asserter, u, __LINE__) &&
            AssertBool(stream, m.autoAlignPlanar, "textureInfo.fMapping.fAutoAlignPlanar", asserter, u, __LINE__) &&
            AssertBool(stream, m.autoAlignPlanarLongestEdge, "textureInfo.fMapping.fAutoAlignPlanarLongestEdge",
                       asserter, u, __LINE__);
        if (!ok) return false;
    }
    return AssertTag(stream, "TAt:E", asserter, kUnitPrimitive, __LINE__);
}

// ---- comparisons ---------------------------------------------------------------------------------

void CPrimitive::ReportFailure(IDocumentFreezerAsserter* asserter, const char* sourceUnit, int32_t line,
                               const char* format, ...) {
    // A null asserter makes every report silent; the caller still returns false.
    if (!asserter) return;
    TXString message;
    va_list args;
    va_start(args, format);
    // The va_list is consumed by FormatV and closed before the message is passed on.
    message.FormatV(format, args);
    va_end(args);
    asserter->ReportFailure(message, sourceUnit, line);
}

// Any NaN fails, even NaN against NaN. If either value is within 1e-6 of zero, the difference must
// be at most 1e-6: expected 0 and read 2e-6 fails. Otherwise the allowed difference scales with
// the larger magnitude: for 1000 and 1000.0005 the difference 0.0005 is within 1000 * 1e-6 =
// 0.001, so they match.
bool CPrimitive::RealsMatch(double read, double expected) {
    if (std::isnan(read) || std::isnan(expected)) return false;
    const double difference = std::fabs(read - expected);
    if (std::fabs(read) <= kRealTolerance || std::fabs(expected) <= kRealTolerance)
        return difference <= kRealTolerance;
    return difference <= std::fmax(std::fabs(read), std::fabs(expected)) * kRealTolerance;
}

bool CPrimitive::AssertBool(ITextFile* stream, bool expected, const char* name, IDocumentFreezerAsserter* asserter,
                            const char* sourceUnit, int32_t line) {
    // Any non-zero byte is shown as TRUE in the message, but only exactly 1 matches an expected
    // true.
    uint8_t read = 0;
    if (!Items::ReadByte(stream, read)) {
        ReportUnreadable(asserter, name, sourceUnit, line);
        return false;
    }
    const uint8_t wanted = expected ? 1 : 0;
    if (read == wanted) return true;
    ReportFailure(asserter, sourceUnit, line, "Unexpected value %s when it should be %s for variable '%s'",
                  read ? "TRUE" : "FALSE", expected ? "TRUE" : "FALSE", name);
    return false;
}

bool CPrimitive::AssertByte(ITextFile* stream, uint8_t expected, const char* name, IDocumentFreezerAsserter* asserter,
                            const char* sourceUnit, int32_t line) {
    uint8_t read = 0;
    if (!Items::ReadByte(stream, read)) {
        ReportUnreadable(asserter, name, sourceUnit, line);
        return false;
    }
    if (read == expected) return true;
    ReportFailure(asserter, sourceUnit, line, "Unexpected value %d when it should be %d for variable '%s'",
                  static_cast<int>(read), static_cast<int>(expected), name);
    return false;
}

// Both values are printed as unsigned 16-bit numbers, so a read of -1 appears as 65535.
bool CPrimitive::AssertShort(ITextFile* stream, int16_t expected, const char* name,
                             IDocumentFreezerAsserter* asserter, const char* sourceUnit, int32_t line) {
    int16_t read = 0;
    if (!Items::ReadShort(stream, read)) {
        ReportUnreadable(asserter, name, sourceUnit, line);
        return false;
    }
    if (read == expected) return true;
    ReportFailure(asserter, sourceUnit, line, "Unexpected value %d when it should be %d for variable '%s'",
                  static_cast<int>(static_cast<uint16_t>(read)), static_cast<int>(static_cast<uint16_t>(expected)),
                  name);
    return false;
}

bool CPrimitive::AssertInt(ITextFile* stream, int32_t expected, const char* name, IDocumentFreezerAsserter* asserter,
                           const char* sourceUnit, int32_t line) {
    int32_t read = 0;
    if (!Items::ReadInt(stream, read)) {
        ReportUnreadable(asserter, name, sourceUnit, line);
        return false;
    }
    if (read == expected) return true;
    ReportFailure(asserter, sourceUnit, line, "Unexpected value %d when it should be %d for variable '%s'", read,
                  expected, name);
    return false;
}

// Uses RealsMatch rather than exact equality. Because %f prints six decimals, a failure message
// can show two values that look equal.
bool CPrimitive::AssertReal(ITextFile* stream, double expected, const char* name, IDocumentFreezerAsserter* asserter,
                            const char* sourceUnit, int32_t line) {
    double read = 0.0;
    if (!Items::ReadReal(stream, read)) {
        ReportUnreadable(asserter, name, sourceUnit, line);
        return false;
    }
    if (RealsMatch(read, expected)) return true;
    ReportFailure(asserter, sourceUnit, line, "Unexpected value %f when it should be %f for variable '%s'", read,
                  expected, name);
    return false;
}

// Matched without regard to case, like tags.
bool CPrimitive::AssertString(ITextFile* stream, const TXString& expected, const char* name,
                              IDocumentFreezerAsserter* asserter, const char* sourceUnit, int32_t line) {
    TXString read;
    if (!Items::ReadText(stream, read)) {
        ReportUnreadable(asserter, name, sourceUnit, line);
        return false;
    }
    if (read.CompareNoCase(expected.GetCharPtr()) == 0) return true;
    ReportFailure(asserter, sourceUnit, line, "Unexpected value '%s' when it should be '%s' for variable '%s'",
                  read.GetCharPtr(), expected.GetCharPtr(), name);
    return false;
}

// If any of the three bytes cannot be read, a single unreadable report is made for the whole
// colour.
bool CPrimitive::AssertColor(ITextFile* stream, const CRGBColor& expected, const char* name,
                             IDocumentFreezerAsserter* asserter, const char* sourceUnit, int32_t line) {
    uint8_t red = 0, green = 0, blue = 0;
    if (!Items::ReadByte(stream, red) || !Items::ReadByte(stream, green) || !Items::ReadByte(stream, blue)) {
        ReportUnreadable(asserter, name, sourceUnit, line);
        return false;
    }
    if (red == expected.GetRed() && green == expected.GetGreen() && blue == expected.GetBlue()) return true;
    ReportFailure(asserter, sourceUnit, line,
                  "Unexpected color (%d,%d,%d) when it should be (%d,%d,%d) for variable '%s'", red, green, blue,
                  expected.GetRed(), expected.GetGreen(), expected.GetBlue(), name);
    return false;
}

// Each entry is checked under its own name, prefix plus a kMatrixNames suffix, for example
// "textureInfo.fMapping.fOriginOrient.v1.a00 ". The check stops at the first failing entry, and
// all entries share the caller's line.
bool CPrimitive::AssertMatrix(ITextFile* stream, const TransformMatrix& expected, const char* prefix,
                              IDocumentFreezerAsserter* asserter, const char* sourceUnit, int32_t line) {
    double values[12];
    MatrixValues(expected, values);
    for (size_t i = 0; i < 12; ++i) {
        TXString name(prefix);
        name += kMatrixNames[i];
        if (!AssertReal(stream, values[i], name.GetCharPtr(), asserter, sourceUnit, line)) return false;
    }
    return true;
}

// read starts as the bitwise complement of expected, so a read that fails without storing a value
// cannot match: expected 0 starts read at all ones. A failed read and a wrong count give the same
// message.
bool CPrimitive::AssertCount(ITextFile* stream, uint64_t expected, const char* message,
                             IDocumentFreezerAsserter* asserter, const char* sourceUnit, int32_t line) {
    uint64_t read = ~expected;
    if (Items::ReadCount(stream, read) && read == expected) return true;
    ReportFailure(asserter, sourceUnit, line, "%s", message);
    return false;
}

}  // namespace KVFC::Tools::DocumentFreezer
