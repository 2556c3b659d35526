// KVObjectAttr: the graphic attributes of one document object or, when it holds no object, the
// document's defaults for new objects. Every accessor picks the host's object form or its
// default form of the same attribute; colours travel as CRGBColor, patterns as KVPattern.
#pragma once

#include <cstdint>

#include "foundation/objects/KVPattern.h"
#include "foundation/tools/CRGBColor.h"
#include "korvane/HostRecords.h"

namespace KVFC::KVObjects {

class KVObjectAttr {
public:
    KVObjectAttr() = default;
    explicit KVObjectAttr(QNObjectHandle handle) : fHandle(handle) {}
    KVObjectAttr(const KVObjectAttr& other) = default;
    KVObjectAttr& operator=(const KVObjectAttr& other) = default;
    virtual ~KVObjectAttr() = default;

    QNObjectHandle GetHandle() const { return fHandle; }
    void SetHandle(QNObjectHandle handle) { fHandle = handle; }

    // Colours: entries of the four-index colour record; a setter reads the record, replaces its
    // entry and writes the whole record back.
    Tools::CRGBColor GetFillForeColor() const;
    Tools::CRGBColor GetFillBackColor() const;
    Tools::CRGBColor GetPenForeColor() const;
    Tools::CRGBColor GetPenBackColor() const;
    void SetFillForeColor(const Tools::CRGBColor& color);
    void SetFillBackColor(const Tools::CRGBColor& color);
    void SetPenForeColor(const Tools::CRGBColor& color);
    void SetPenBackColor(const Tools::CRGBColor& color);

    // None and solid; on a group every member at any depth gets the same.
    void SetFillNone();
    void SetFillSolid();
    void SetPenNone();
    void SetPenSolid();
    bool IsFillNone() const;
    bool IsPenNone() const;

    KVPattern GetFillPattern() const;
    void SetFillPattern(const KVPattern& pattern);
    KVPattern GetPenPattern() const;  // 32-bit, line types included
    void SetPenPattern(const KVPattern& pattern);
    // The 16-bit pen pattern index; not recursive.
    void SetPenPatternIndex(const int16_t& index);

    bool IsFillByClass() const;
    void SetFillByClass();
    bool IsPenByClass() const;
    void SetPenByClass();

    // Further attributes whose meaning is the host's.
    bool IsFlag207() const;
    void SetFlag207();
    bool IsFlag195() const;
    void SetFlag195(bool flag);
    bool IsFlag199() const;
    void SetFlag199(bool flag);
    bool IsFlag183() const;
    void SetFlag183(bool flag);
    // Object only: called with the handle even when it is null.
    bool IsFlag204() const;
    void SetFlag204(bool flag);
    int16_t GetValue196() const;
    void SetValue196(int16_t value);
    uint8_t GetValue203() const;
    void SetValue203(uint8_t value);
    int16_t GetAttribute184(bool& flagA, bool& flagB, int64_t passed) const;
    void SetAttribute184(int16_t value, int16_t second, bool flag, int64_t passed);
    // The length reads multiplied by 25.4 and is written divided by 25.4.
    int16_t GetAttribute185(bool& flagA, bool& flagB, double& length) const;
    void SetAttribute185(bool flagA, bool flagB, int16_t value, double length);
    // Object only; (1e100, 1e100) and nothing done with a null handle.
    WorldPt GetPoint(int which, int64_t passed) const;  // 0, 1, 2: slots 190, 191, 192
    void SetPoint(int which, const WorldPt& point, int64_t passed);
    void GetPoints(WorldPt& first, WorldPt& second, WorldPt& third) const;
    int16_t GetAttribute200(bool& flagA, bool& flagB, int64_t passed, void* pointer) const;
    void SetAttribute200(int16_t value, int16_t second, int64_t first, int64_t third, int64_t fourth);

    // Copies the colours, patterns, values and the by-class flags set here to the target (null:
    // the document defaults).
    void CopyAttributesTo(QNObjectHandle target) const;

private:
    enum EColorEntry { kFillFore, kFillBack, kPenFore, kPenBack };
    Tools::CRGBColor GetColor(EColorEntry entry) const;
    void SetColor(EColorEntry entry, const Tools::CRGBColor& color);
    void SetFillValueRecursively(int32_t value);
    void SetPenValueRecursively(int16_t value);

    QNObjectHandle fHandle = nullptr;
};

}  // namespace KVFC::KVObjects
