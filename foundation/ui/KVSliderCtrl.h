// The slider of a dialog: a signed 32-bit value carried in the host's slider record.
#pragma once

#include "foundation/ui/KVControl.h"

namespace KVFC::KVUI {

class KVSliderCtrl : public KVControl {
public:
    explicit KVSliderCtrl(int32_t controlID) : KVControl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog, int32_t value);  // 597, kind 3
    int32_t GetValue() const;                                  // slot 446, 0 when the host is silent
    void SetValue(int32_t value);                              // slot 541
    int32_t SetSliderFlag(bool on);                            // slot 1224
};

}  // namespace KVFC::KVUI
