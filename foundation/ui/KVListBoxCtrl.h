// The list box of a dialog: text items with a selection of one or more of them, and a value
// per item kept by the module. Indexes are 0-based (-1 for none).
#pragma once

#include "foundation/ui/KVChoiceCtrl.h"

namespace KVFC::KVUI {

class KVListBoxCtrl : public KVChoiceCtrl {
public:
    explicit KVListBoxCtrl(int32_t controlID) : KVChoiceCtrl(controlID, 0) {}
    virtual bool CreateControl(KVDialog* dialog, int16_t width, int16_t height);  // 583

    void AddItem(const TXString& text, int32_t index = -1, int32_t value = 0);   // 603
    int32_t GetItemCount() const { return CountItems(); }     // 609, 0 when the host is silent
    // Replaces the item's text in place: its value becomes 0; a selected item stays selected.
    void SetItemText(int32_t index, const TXString& text);
    // Selects an item (606); -1 selects none.
    void SelectIndex(int32_t index);
    void DeselectAll();                                        // 606 with 0xFFFF and false
    // Selects every item of that value; true when one matched.
    bool SelectByValue(int32_t value);
    void SelectChoice(int32_t index);                          // 775
    void SendCommand();                                        // 776
};

}  // namespace KVFC::KVUI
