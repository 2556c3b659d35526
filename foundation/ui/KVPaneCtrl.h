// The panes of tab and swap controls. Both are host group items that take part in their dialog's
// stages like a small dialog: the six hooks the dialog calls on every registered pane live in the
// shared base, ahead of the creation slot; a tab pane also receives control events.
#pragma once

#include "foundation/ui/KVControlsContainer.h"

namespace KVFC::KVUI {

class KVDialogEventArgs;

class KVPaneCtrl : public KVControlsContainer {
public:
    explicit KVPaneCtrl(int32_t controlID) : KVControlsContainer(controlID) {}
    virtual void OnPaneSetUp() {}
    virtual void OnPaneSetDown() {}
    virtual void OnPaneUpdateUI() {}
    // Decides with the other panes whether the default button is enabled.
    virtual bool OnPaneValidate() { return true; }
    virtual void OnPaneDDXInitialize() {}
    virtual void OnPaneInitializeContent() {}
};

class KVTabPaneCtrl : public KVPaneCtrl {
public:
    explicit KVTabPaneCtrl(int32_t controlID) : KVPaneCtrl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog, const TXString& text, bool flag);  // 582
    // Control events of ids above 2, after the dialog's own handling.
    virtual void OnPaneControlEvent(int32_t controlID, KVDialogEventArgs& eventArgs) { (void)controlID, (void)eventArgs; }
};

class KVSwapPaneCtrl : public KVPaneCtrl {
public:
    explicit KVSwapPaneCtrl(int32_t controlID) : KVPaneCtrl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog, bool flag);  // 582 with an empty text
};

// The swap control: shows one of its panes at a time, chosen by 0-based index.
class KVSwapCtrl : public KVControl {
public:
    explicit KVSwapCtrl(int32_t controlID) : KVControl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog);              // 966
    void AddPane(KVControlsContainer* pane);                   // 967
    int32_t GetSelectedPane() const;                           // 1048
    void ShowPane(int32_t index);                              // 968
};

}  // namespace KVFC::KVUI
