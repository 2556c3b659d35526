// KVClassAttr: the graphic attributes of one drawing class, addressed by its class index:
// colours, fill and pen patterns, line weight, marker and a few settings of the host's.
#pragma once

#include <cstdint>

#include "foundation/objects/KVPattern.h"
#include "foundation/tools/CRGBColor.h"

namespace KVFC::KVObjects {

class KVClassAttr {
public:
    explicit KVClassAttr(int32_t classIndex) : fClassIndex(classIndex) {}
    KVClassAttr(const KVClassAttr& other) = default;
    KVClassAttr& operator=(const KVClassAttr& other) = default;
    virtual ~KVClassAttr() = default;

    int32_t GetClassIndex() const { return fClassIndex; }

    Tools::CRGBColor GetFillForeColor() const;
    Tools::CRGBColor GetFillBackColor() const;
    Tools::CRGBColor GetPenForeColor() const;
    Tools::CRGBColor GetPenBackColor() const;
    void SetFillForeColor(const Tools::CRGBColor& color);
    void SetFillBackColor(const Tools::CRGBColor& color);
    void SetPenForeColor(const Tools::CRGBColor& color);
    void SetPenBackColor(const Tools::CRGBColor& color);

    KVPattern GetFillPattern() const;
    void SetFillPattern(const KVPattern& pattern);
    KVPattern GetPenPattern() const;
    void SetPenPattern(const KVPattern& pattern);
    int16_t GetLineWeight() const;
    void SetLineWeight(int16_t weight);
    // The first 16-bit value of the host's marker record.
    int16_t GetMarker() const;
    void SetMarker(int16_t style, int16_t size, int32_t value);
    void SetAttributeShort(const int16_t& value);
    void SetFlag(bool flag);
    int32_t GetSetting() const;
    void SetSetting(int32_t value);

private:
    Tools::CRGBColor GetColor(int entry) const;
    void SetColor(int entry, const Tools::CRGBColor& color);

    int32_t fClassIndex;
};

}  // namespace KVFC::KVObjects
