// The static text of a dialog, with the host's text style, colour and flag.
#pragma once

#include "foundation/tools/CRGBColor.h"
#include "foundation/ui/KVControl.h"

namespace KVFC::KVUI {

class KVStaticTextCtrl : public KVControl {
public:
    explicit KVStaticTextCtrl(int32_t controlID) : KVControl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog, const TXString& text, int16_t width);  // 587
    int32_t SetTextStyle(int16_t style);                       // slot 1221
    // Direct: slot 1222 with the three bytes; else slot 541 with a static-text record.
    int32_t SetTextColor(const Tools::CRGBColor& color, bool direct);
    int32_t SetTextFlag(bool on);                              // slot 1223
};

}  // namespace KVFC::KVUI
