// The base of the host's drawing-attribute popups (colour, pattern, line attributes, line
// style, line weight, marker): the request and flag that all of them share, passed through.
#pragma once

#include "foundation/ui/KVControl.h"

namespace KVFC::KVUI {

class KVAttributePopupCtrl : public KVControl {
public:
    int32_t SendPopupRequest();                                // slot 1388
    bool TestPopupFlag() const;                                // slot 1389
    int32_t SetPopupFlag(bool on);                             // slot 1390

protected:
    explicit KVAttributePopupCtrl(int32_t controlID) : KVControl(controlID) {}
};

}  // namespace KVFC::KVUI
