// The thumbnail popup of a dialog: a popup of item values (the host's resource references).
// The module counts items from 0 and uses -1 for none; the host counts from 1 with 0 for none.
#pragma once

#include "foundation/ui/KVControl.h"

namespace KVFC::KVUI {

class KVThumbnailPopupCtrl : public KVControl {
public:
    explicit KVThumbnailPopupCtrl(int32_t controlID) : KVControl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog, int16_t value);  // slot 1523
    int64_t AddItem(int32_t value);                            // 813
    int64_t InsertItem(int32_t value, int32_t index);          // 1046
    bool RemoveItem(int32_t index);                            // 814
    bool RemoveAllItems();                                     // 816
    bool SelectIndex(int32_t index);                           // 819
    // Selects the item of that value; false when it is absent or lies past the item count.
    bool SelectByValue(int32_t value);
    int32_t FindValue(int32_t value) const;                    // 817, -1 when absent
    int32_t GetSelectedIndex() const;                          // 820, -1 for none
    int64_t GetItem(int32_t index) const;                      // 815
    int64_t GetSelectedItem() const;                           // 815 at the host's selection
    int16_t GetItemCount() const;                              // 818
};

}  // namespace KVFC::KVUI
