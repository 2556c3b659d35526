// Check boxes and radio buttons of a dialog. A check box may show three states: 0 off, 1 on,
// 2 mixed (values differ between the objects a dialog edits).
#pragma once

#include "foundation/ui/KVControl.h"

namespace KVFC::KVUI {

class KVCheckButtonCtrl : public KVControl {
public:
    explicit KVCheckButtonCtrl(int32_t controlID) : KVControl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog, const TXString& text);  // 580
    bool IsChecked() const;                                    // 602
    void SetChecked(bool on);                                  // 600
    int32_t GetThreeState() const;                             // slot 497, 0 when the host is silent
    void SetThreeState(int32_t state);                         // slot 594
};

class KVRadioButtonCtrl : public KVControl {
public:
    explicit KVRadioButtonCtrl(int32_t controlID) : KVControl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog, const TXString& text);  // 586
    bool IsChecked() const;                                    // 602
    void SetChecked(bool on);                                  // 600
};

}  // namespace KVFC::KVUI
