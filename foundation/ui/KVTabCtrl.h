// The tab control of a dialog: a host item whose panes are group items (KVTabPaneCtrl), shown
// one at a time and named by pane id.
#pragma once

#include "foundation/ui/KVControl.h"

namespace KVFC::KVUI {

class KVControlsContainer;

class KVTabCtrl : public KVControl {
public:
    explicit KVTabCtrl(int32_t controlID) : KVControl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog);              // 891, the low 16 bits of the id

    void AddPane(KVControlsContainer* pane);                   // 892
    // The pane shown, as the host names it (-1 when the host cannot tell).
    int32_t GetSelectedPaneID() const;                         // 1048
    void ShowPane(int32_t pane);                               // 1049
};

}  // namespace KVFC::KVUI
