// The list box of a dialog: a list of text choices with one selection, addressed by 0-based
// 16-bit index (-1 for none).
#pragma once

#include "foundation/ui/KVControl.h"

namespace KVFC::KVUI {

class KVListBoxCtrl : public KVControl {
public:
    explicit KVListBoxCtrl(int32_t controlID) : KVControl(controlID) {}
    // The selected choice; -1 when none is selected or the host cannot tell.
    int32_t GetSelectedIndex() const;                          // 607
    // Selects a choice (606); -1 clears the selection.
    void SelectIndex(int32_t index);
};

}  // namespace KVFC::KVUI
