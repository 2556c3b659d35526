// The push button of a dialog: its title is the item text; it may show an image and keep a
// pressed state.
#pragma once

#include "foundation/ui/KVControl.h"

namespace KVFC::KVUI {

class KVPushButtonCtrl : public KVControl {
public:
    explicit KVPushButtonCtrl(int32_t controlID) : KVControl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog, const TXString& text);  // 585
    int32_t SetImage(int64_t image);                           // slot 1445
    void SetState(bool pressed);                               // slot 552
    bool GetState() const;                                     // slot 452
};

}  // namespace KVFC::KVUI
