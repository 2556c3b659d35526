/*
 * Reads and sets a class's graphic attributes through host calls keyed by the stored class index.
 * The four colours live in one host record of four 16-bit entries: 0 is fill fore, 1 fill back, 2
 * pen fore and 3 pen back, as the public getters and setters pick them. Setting one colour reads
 * the whole record, replaces that entry and writes all four back, so the other three keep their
 * values.
 */
#include "foundation/objects/KVClassAttr.h"

#include <cstring>

#include "korvane/ISDK.h"
#include "sdk/HXClassAttributes.h"
#include "sdk/HXColorsClassesLayers.h"
#include "sdk/KCOM.h"

namespace KVFC::KVObjects {

using Tools::CRGBColor;

CRGBColor KVClassAttr::GetColor(int entry) const {
    // Zeroed so that an entry the host leaves unwritten reads as colour index 0. Every caller here
    // passes an `entry` from 0 to 3.
    uint16_t colors[4] = {0, 0, 0, 0};
    HX_GetClassColors(gCurrentHostCallback, fClassIndex, colors);
    return CRGBColor(static_cast<int16_t>(colors[entry]));
}

void KVClassAttr::SetColor(int entry, const CRGBColor& color) {
    uint16_t colors[4] = {0, 0, 0, 0};
    HX_GetClassColors(gCurrentHostCallback, fClassIndex, colors);
    // Only the chosen entry changes; the other three are the values just read.
    colors[entry] = static_cast<uint16_t>(color.GetColorIndex(true));
    uint64_t record = 0;
    // The four 16-bit entries fill exactly 8 bytes and are copied in memory order into the 64-bit
    // record that the setter takes.
    std::memcpy(&record, colors, sizeof record);
    HX_SetClassColors(gCurrentHostCallback, fClassIndex, record);
}

CRGBColor KVClassAttr::GetFillForeColor() const { return GetColor(0); }
CRGBColor KVClassAttr::GetFillBackColor() const { return GetColor(1); }
CRGBColor KVClassAttr::GetPenForeColor() const { return GetColor(2); }
CRGBColor KVClassAttr::GetPenBackColor() const { return GetColor(3); }
void KVClassAttr::SetFillForeColor(const CRGBColor& color) { SetColor(0, color); }
void KVClassAttr::SetFillBackColor(const CRGBColor& color) { SetColor(1, color); }
void KVClassAttr::SetPenForeColor(const CRGBColor& color) { SetColor(2, color); }
void KVClassAttr::SetPenBackColor(const CRGBColor& color) { SetColor(3, color); }

KVPattern KVClassAttr::GetFillPattern() const { return KVPattern(HX_GetClassPattern(gCurrentHostCallback, fClassIndex), true); }
void KVClassAttr::SetFillPattern(const KVPattern& pattern) {
    HX_SetClassPattern(gCurrentHostCallback, fClassIndex, pattern.GetValue());
}
// The pen pattern is built with false, where the fill pattern above is built with true.
KVPattern KVClassAttr::GetPenPattern() const { return KVPattern(gSDK->GetClassPenPattern(fClassIndex, 0, 0, 0), false); }
void KVClassAttr::SetPenPattern(const KVPattern& pattern) { gSDK->SetClassPenPattern(fClassIndex, pattern.GetValue()); }
int16_t KVClassAttr::GetLineWeight() const { return HX_GetClassLineWeight(gCurrentHostCallback, fClassIndex); }
void KVClassAttr::SetLineWeight(int16_t weight) { HX_SetClassLineWeight(gCurrentHostCallback, fClassIndex, weight); }

int16_t KVClassAttr::GetMarker() const {
    int16_t style = 0, second = 0, third = 0;
    HX_GetClassMarker(gCurrentHostCallback, fClassIndex, &style, &second, &third);
    // Only the first of the three marker values the host fills is returned.
    return style;
}
void KVClassAttr::SetMarker(int16_t style, int16_t size, int32_t value) {
    // `value` is narrowed to 16 bits, so 70000 arrives at the host as 4464.
    HX_SetClassMarker(gCurrentHostCallback, fClassIndex, style, size, static_cast<int16_t>(value));
}
void KVClassAttr::SetAttributeShort(const int16_t& value) { HX_SetClassAttributeShort(gCurrentHostCallback, fClassIndex, value); }
void KVClassAttr::SetFlag(bool flag) { HX_SetClassFlag(gCurrentHostCallback, fClassIndex, flag ? 1 : 0); }
int32_t KVClassAttr::GetSetting() const { return HX_GetClassSetting(gCurrentHostCallback, fClassIndex); }
void KVClassAttr::SetSetting(int32_t value) { HX_SetClassSetting(gCurrentHostCallback, fClassIndex, value); }

}  // namespace KVFC::KVObjects
