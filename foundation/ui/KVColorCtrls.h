// The colour controls of a dialog: the colour button (an RGB colour) and the colour popups,
// which hold a host colour index; the plain popup converts it to and from RGB colours, the
// custom popup hands the raw index over.
#pragma once

#include "foundation/tools/CRGBColor.h"
#include "foundation/ui/KVAttributePopupCtrl.h"

namespace KVFC::KVUI {

class KVColorButtonCtrl : public KVControl {
public:
    explicit KVColorButtonCtrl(int32_t controlID) : KVControl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog);              // 597, kind 2
    RGBColor GetColor() const;                                 // 831, black when the host is silent
    void SetColor(const RGBColor& color);                      // 832
};

class KVColorPopupCtrl : public KVAttributePopupCtrl {
public:
    explicit KVColorPopupCtrl(int32_t controlID) : KVAttributePopupCtrl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog);              // 1069, the host's default width
    virtual bool CreateControl(KVDialog* dialog, int16_t width);  // 1069
    // The colour of the popup's index (1071, 322); black for a silent host.
    void GetColor(Tools::CRGBColor& color) const;
    void SetColor(const Tools::CRGBColor& color);              // 323, 1070
};

class KVColorPopupCustomCtrl : public KVControl {
public:
    explicit KVColorPopupCustomCtrl(int32_t controlID) : KVControl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog);              // 1069, the host's default width
    int16_t GetColorIndex() const;                             // 1071, 0 for a silent host
    void SetColorIndex(int16_t index);                         // 1070
};

// The host colour index of a colour (323), 0 when the host is silent, and back (322).
int16_t HostColorIndex(const Tools::CRGBColor& color);
Tools::CRGBColor ColorOfHostIndex(int16_t index);

}  // namespace KVFC::KVUI
