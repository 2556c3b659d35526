// CPrimitive: the base of the document freezer's primitives, one class per kind of document
// object. A primitive gathers what it writes or compares when it is made on an object, then
// writes its block into the frozen file or reads the block back and compares it item by item.
// The base holds what every object has (class, attributes, textures), writes and compares the
// common sections "AUX", "Cls", "Att" and "TAt", walks child objects through one dispatch, and
// owns the comparison rules and the messages that reach the asserter.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/tools/CRGBColor.h"
#include "korvane/HostRecords.h"
#include "korvane/TextureMapping.h"
#include "sdk/TXString.h"

namespace Korvane { class ITextFile; }
namespace KVFC::Math { class KVTransformMatrix; }
namespace KVFC::Tools { class IDocumentFreezerAsserter; }

namespace KVFC::Tools::DocumentFreezer {

using Korvane::ITextFile;

// The parts of the freezer, as messages name them.
inline constexpr const char* kUnitDocumentFreezer = "KVFC\\Tools\\DocumentFreezer";
inline constexpr const char* kUnitPrimitive = "KVFC\\Tools\\DocumentFreezer\\Primitive";
inline constexpr const char* kUnitPrimitivesGroup = "KVFC\\Tools\\DocumentFreezer\\PrimitivesGroup";
inline constexpr const char* kUnitPrimitives2D = "KVFC\\Tools\\DocumentFreezer\\Primitives2D";
inline constexpr const char* kUnitPrimitives3D = "KVFC\\Tools\\DocumentFreezer\\Primitives3D";

// The host's object type of a symbol folder.
inline constexpr int16_t kHostSymbolFolder = 92;

// One textured part of an object. A fresh entry holds the host's neutral mapping.
struct STextureInfo {
    STextureInfo();
    int32_t fPartID = 0;
    TXString fName;
    TextureMapping fMapping;
};

// Items of the frozen file, written one at a time; each answers false when the host's write
// failed. Texts, bytes, shorts, ints, counts and reals; a colour is three bytes, a matrix twelve
// reals in the order a00 .. a22, xOff, yOff, zOff.
namespace Items {
bool WriteText(ITextFile* stream, const TXString& text);
bool WriteByte(ITextFile* stream, uint8_t value);
bool WriteShort(ITextFile* stream, int16_t value);
bool WriteInt(ITextFile* stream, int32_t value);
bool WriteCount(ITextFile* stream, uint64_t value);
bool WriteReal(ITextFile* stream, double value);
bool WriteColor(ITextFile* stream, const CRGBColor& color);
bool WriteMatrix(ITextFile* stream, const TransformMatrix& matrix);
// "tag:B" and "tag:E".
bool WriteBeginTag(ITextFile* stream, const char* tag);
bool WriteEndTag(ITextFile* stream, const char* tag);
// Reads into a preset output; false, the output left as preset, when the read failed.
bool ReadText(ITextFile* stream, TXString& text);
bool ReadByte(ITextFile* stream, uint8_t& value);
bool ReadShort(ITextFile* stream, int16_t& value);
bool ReadInt(ITextFile* stream, int32_t& value);
bool ReadCount(ITextFile* stream, uint64_t& value);
bool ReadReal(ITextFile* stream, double& value);
}  // namespace Items

class CPrimitive {
public:
    explicit CPrimitive(QNObjectHandle object);
    CPrimitive(const CPrimitive&) = delete;
    CPrimitive& operator=(const CPrimitive&) = delete;
    virtual ~CPrimitive();

    // Writes the block; false when a write failed (nothing more is written then).
    virtual bool Freeze(ITextFile* stream, int32_t level) = 0;
    // Reads the block back and compares it; false at the first difference.
    virtual bool Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) = 0;

    virtual bool FreezeAUX(ITextFile* stream, int32_t level);
    virtual bool FreezeClass(ITextFile* stream, int32_t level);
    virtual bool FreezeAttributes(ITextFile* stream, int32_t level);
    virtual bool FreezeTextures(ITextFile* stream, int32_t level);
    // From `first`, or from the object's first member when null, along the list.
    virtual bool FreezeChildren(ITextFile* stream, int32_t level, QNObjectHandle first);
    virtual bool AssertAUX(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter);
    // Reads a text: false without a message when it cannot be read; else it must equal the
    // expected tag ignoring case.
    virtual bool AssertTag(ITextFile* stream, const char* expectedTag, IDocumentFreezerAsserter* asserter,
                           const char* sourceUnit, int32_t line);
    virtual bool AssertClass(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter);
    virtual bool AssertAttributes(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter);
    virtual bool AssertTextures(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter);
    virtual bool AssertChildren(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter,
                                QNObjectHandle first);

    // Comparisons: each reads one item (a colour three), compares it with the expected value and
    // reports a difference, or an item that cannot be read, to the asserter when there is one.
    static bool AssertBool(ITextFile* stream, bool expected, const char* name, IDocumentFreezerAsserter* asserter,
                           const char* sourceUnit, int32_t line);
    static bool AssertByte(ITextFile* stream, uint8_t expected, const char* name,
                           IDocumentFreezerAsserter* asserter, const char* sourceUnit, int32_t line);
    static bool AssertShort(ITextFile* stream, int16_t expected, const char* name,
                            IDocumentFreezerAsserter* asserter, const char* sourceUnit, int32_t line);
    static bool AssertInt(ITextFile* stream, int32_t expected, const char* name, IDocumentFreezerAsserter* asserter,
                          const char* sourceUnit, int32_t line);
    static bool AssertReal(ITextFile* stream, double expected, const char* name,
                           IDocumentFreezerAsserter* asserter, const char* sourceUnit, int32_t line);
    static bool AssertString(ITextFile* stream, const TXString& expected, const char* name,
                             IDocumentFreezerAsserter* asserter, const char* sourceUnit, int32_t line);
    static bool AssertColor(ITextFile* stream, const CRGBColor& expected, const char* name,
                            IDocumentFreezerAsserter* asserter, const char* sourceUnit, int32_t line);
    // Twelve AssertReal on the names `prefix` + "a00 " .. "a22 ", "xOff", "yOff", "zOff".
    static bool AssertMatrix(ITextFile* stream, const TransformMatrix& expected, const char* prefix,
                             IDocumentFreezerAsserter* asserter, const char* sourceUnit, int32_t line);
    // Reads a count; a count that cannot be read or differs reports `message`.
    static bool AssertCount(ITextFile* stream, uint64_t expected, const char* message,
                            IDocumentFreezerAsserter* asserter, const char* sourceUnit, int32_t line);
    // The real rule: absolute 1e-6 near zero, else relative 1e-6; NaN never equals.
    static bool RealsMatch(double read, double expected);
    // Formats the message and hands it to the asserter; nothing without one.
    static void ReportFailure(IDocumentFreezerAsserter* asserter, const char* sourceUnit, int32_t line,
                              const char* format, ...);

    QNObjectHandle GetObject() const { return fObject; }
    const TXString& GetClassName() const { return fClassName; }
    const std::vector<STextureInfo>& GetTextures() const { return fTextures; }

protected:
    QNObjectHandle fObject;
    TXString fClassName;
    CRGBColor fPenBackColor;
    CRGBColor fPenForeColor;
    bool fPenByClass = false;
    CRGBColor fFillBackColor;
    CRGBColor fFillForeColor;
    bool fFillByClass = false;
    std::vector<STextureInfo> fTextures;
};

}  // namespace KVFC::Tools::DocumentFreezer
