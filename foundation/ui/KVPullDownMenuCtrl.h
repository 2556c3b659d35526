// The pull-down menu of a dialog: text items with one selected item, a value per item kept by
// the module, plus the host's menu flags, data value and data text passed through.
#pragma once

#include "foundation/ui/KVChoiceCtrl.h"

namespace KVFC::KVUI {

class KVPullDownMenuCtrl : public KVChoiceCtrl {
public:
    explicit KVPullDownMenuCtrl(int32_t controlID) : KVChoiceCtrl(controlID, -1) {}
    // Enhanced: slot 380 with the width and the flag; else slot 393.
    virtual bool CreateControl(KVDialog* dialog, int16_t width, bool enhanced = false, bool flag = false);
    virtual int32_t SetIndexFlag(int16_t value, bool flag);   // slot 1231

    void AddItem(const TXString& text, int32_t index = -1, int32_t value = 0);  // 603
    // Before the first item whose text sorts after this one, ignoring case; else at the end.
    void AddItemSorted(const TXString& text, int32_t value = 0);
    void AddItemPair(int64_t first, int64_t second, int32_t value);  // slot 1455
    // Slot 524 with 0 and count - 1; nothing for an empty menu.
    void RemoveAllItemsByRange();
    // Slot 524; a last of -1 becomes first + 1. The item values stay.
    bool RemoveItemRange(int32_t first, int32_t last);
    int32_t GetItemCount() const { return CountItems(); }     // 609, -1 when the host is silent
    void SelectIndex(int32_t index);                           // 606
    TXString GetSelectedText() const;
    void SelectItemByText(const TXString& text);
    // Selects the first item of that value.
    bool SelectByValue(int32_t value);
    bool QueryMenu();                                          // 1448
    bool SetMenuFlag(bool flag);                               // slot 597
    int32_t SetDataValue(int64_t value);                       // slot 1983
    void SetDataText(const TXString& text);                    // slot 1985
    TXString GetDataText() const;                              // slot 1984
};

}  // namespace KVFC::KVUI
