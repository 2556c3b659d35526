// Controls that hold other controls: the container base (the dialog itself is one), the group
// boxes, and the check and radio group boxes. Naming a container's first control is how a
// layout built in code puts controls into a group.
#pragma once

#include "foundation/ui/KVControl.h"

namespace KVFC::KVUI {

class KVControlsContainer : public KVControl {
public:
    explicit KVControlsContainer(int32_t controlID) : KVControl(controlID) {}
    // Names the first control inside this container (591) and registers it with the dialog as
    // not owned; nothing before the container has a dialog.
    virtual void SetFirstControl(KVControl* control);          // slot 4
};

class KVGroupBoxCtrl : public KVControlsContainer {
public:
    explicit KVGroupBoxCtrl(int32_t controlID) : KVControlsContainer(controlID) {}
    virtual bool CreateControl(KVDialog* dialog, const TXString& text, bool flag);  // 582
};

class KVRadioGroupBoxCtrl : public KVControlsContainer {
public:
    explicit KVRadioGroupBoxCtrl(int32_t controlID) : KVControlsContainer(controlID) {}
    virtual bool CreateControl(KVDialog* dialog, const TXString& text, bool flag);  // 890, 16-bit id
    bool IsChecked() const;                                    // 602
    void SetChecked(bool on);                                  // 600
};

class KVCheckGroupBoxCtrl : public KVControlsContainer {
public:
    explicit KVCheckGroupBoxCtrl(int32_t controlID) : KVControlsContainer(controlID) {}
    virtual bool CreateControl(KVDialog* dialog, const TXString& text, bool flag);  // 889, 16-bit id
    bool IsChecked() const;                                    // 602
    void SetChecked(bool on);                                  // 600
};

}  // namespace KVFC::KVUI
