// The drawing-attribute popups of a dialog: pattern (a pattern with fore and back colours),
// line attributes (style and weight), line style, line weight and marker. Colours are RGB on the
// module's side and host colour indexes on the host's. Every getter presets its out values, so
// a silent host leaves them defined: pattern 0, black, style 0, weight 0, an empty marker.
#pragma once

#include "foundation/tools/CRGBColor.h"
#include "foundation/ui/KVAttributePopupCtrl.h"

namespace KVFC::KVUI {

// The value of a marker popup, in the host's field order.
struct SMarkerPopupValue {
    int16_t style = 0;
    uint8_t flag = 0;
    double firstValue = 0.0;
    double secondValue = 0.0;
    uint8_t secondFlag = 0;
    double thirdValue = 0.0;
};

class KVPatternPopupCtrl : public KVAttributePopupCtrl {
public:
    explicit KVPatternPopupCtrl(int32_t controlID) : KVAttributePopupCtrl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog);              // 1066
    void GetPattern(int16_t& pattern, Tools::CRGBColor& fore, Tools::CRGBColor& back) const;  // 1068, 322
    void SetPattern(int16_t pattern, const Tools::CRGBColor& fore, const Tools::CRGBColor& back);  // 323, 1067
};

class KVLineAttributePopupCtrl : public KVAttributePopupCtrl {
public:
    explicit KVLineAttributePopupCtrl(int32_t controlID) : KVAttributePopupCtrl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog);              // 1063
    void GetLineAttributes(int16_t& style, int16_t& weight) const;  // 1065
    void SetLineAttributes(int16_t style, int16_t weight);     // 1064
};

class KVLineStylePopupCtrl : public KVAttributePopupCtrl {
public:
    explicit KVLineStylePopupCtrl(int32_t controlID) : KVAttributePopupCtrl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog);              // 1058
    int16_t GetLineStyle() const;                              // 1060
    void SetLineStyle(int16_t style);                          // 1059
};

class KVLineWeightPopupCtrl : public KVAttributePopupCtrl {
public:
    explicit KVLineWeightPopupCtrl(int32_t controlID) : KVAttributePopupCtrl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog);              // 1061
    int16_t GetLineWeight() const;                             // 1057
    void SetLineWeight(int16_t weight);                        // 1062
};

class KVMarkerPopupCtrl : public KVAttributePopupCtrl {
public:
    explicit KVMarkerPopupCtrl(int32_t controlID) : KVAttributePopupCtrl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog);              // 597, kind 8
    void GetMarker(SMarkerPopupValue& value) const;            // 1074
    void SetMarker(const SMarkerPopupValue& value);            // 1073
};

}  // namespace KVFC::KVUI
