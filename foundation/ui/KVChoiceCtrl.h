// The shared part of the list box and the pull-down menu: the host's choice operations (one set
// of selectors serves both) and one signed 32-bit value per item that the module keeps beside
// the host's texts. Item indexes are 0-based and travel as 16-bit values; texts reach the host
// cut to 255 characters.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/ui/KVControl.h"

namespace KVFC::KVUI {

class KVChoiceCtrl : public KVControl {
public:
    void DeleteAllItems();                                     // 838
    void DeleteItem(int32_t index);                            // 604
    int32_t FindItem(const TXString& text) const;              // 605, -1 when absent
    void GetItemText(int32_t index, TXString& text) const;     // 608
    // The stored value; 0 outside the values.
    int32_t GetItemValue(int32_t index) const;
    // Stores inside the values only.
    void SetItemValue(int32_t index, int32_t value);
    int32_t GetSelectedIndex() const;                          // 607, -1 when none
    int32_t GetSelectedValue() const;

protected:
    KVChoiceCtrl(int32_t controlID, int16_t countPreset) : KVControl(controlID), fCountPreset(countPreset) {}
    // The item count (609) preset to this control's fallback.
    int32_t CountItems() const;
    // Adds at the index (-1 appends) and stores the value at the index.
    void AddChoice(const TXString& text, int32_t index, int32_t value);
    // Host call 606 with a 16-bit index and the flag.
    void SetChoiceSelected(int32_t index, bool select);
    void RemoveValue(int32_t index);

    std::vector<int32_t> fItemValues;

private:
    int16_t fCountPreset;
};

}  // namespace KVFC::KVUI
