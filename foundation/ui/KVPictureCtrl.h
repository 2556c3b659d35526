// The picture control of a dialog: an image given by the host's image argument or by an image
// object, which the host keeps a reference to while the dialog lasts.
#pragma once

#include "foundation/ui/KVControl.h"
#include "korvane/IImage.h"
#include "sdk/KCOM.h"

namespace KVFC::KVUI {

class KVPictureCtrl : public KVControl {
public:
    explicit KVPictureCtrl(int32_t controlID) : KVControl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog, int32_t first, int32_t second);  // slot 383
    virtual bool CreateControl(KVDialog* dialog, int64_t image);                  // slot 1444
    int32_t SetImage(int64_t image);                                              // slot 1445
    // Hands the held image to the host (slot 1559), then releases the holder's reference.
    int32_t SetImageObject(KCOMPtr<Korvane::IImage> holder);
};

}  // namespace KVFC::KVUI
