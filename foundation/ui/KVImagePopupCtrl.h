// The image popup of a dialog, filled from host resource lists or with item values. It exists
// only in layouts. The module counts entries from 0 (-1 for none); the host from 1.
#pragma once

#include "foundation/ui/KVControl.h"

namespace KVFC::Tools {
class KVResourceList;
}

namespace KVFC::KVUI {

class KVImagePopupCtrl : public KVControl {
public:
    explicit KVImagePopupCtrl(int32_t controlID) : KVControl(controlID) {}
    // Creates nothing: an image popup comes from a layout.
    virtual bool CreateControl(KVDialog* dialog);
    int32_t InsertResource(Tools::KVResourceList& list, int32_t index);  // slot 502
    // Every resource of the list in order; the host's last answer as it stands (1-based).
    int32_t InsertResourceList(Tools::KVResourceList& list);
    int32_t InsertItem(int32_t value);                         // slot 503
    int32_t FindItem(int32_t value) const;                     // slot 501
    int32_t GetSelectedIndex() const;                          // slot 455
    int32_t GetItemCount() const;                              // slot 488
    bool ApplyIndexA(int32_t index);                           // slot 526
    int32_t ApplyIndexB(int32_t index);                        // slot 453
    bool ApplyIndexC(int32_t index);                           // slot 555
    int32_t ApplyValue(int32_t value);                         // slot 454
    int32_t ApplyValues(int64_t first, int64_t second, int64_t third);  // slot 1776
    int32_t SendRequestA();                                    // slot 1775
    int32_t SendRequestB();                                    // slot 519
    bool TestFlag() const;                                     // slot 521
    int32_t SetDataValue(int64_t value);                       // slot 1983
    TXString GetDataText() const;                              // slot 1984
    // An empty text sets the control's current text again.
    void SetDataText(const TXString& text);                    // slot 1985
};

}  // namespace KVFC::KVUI
