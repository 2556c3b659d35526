// The class popup of a dialog: the document's drawing classes, into which a dialog may add names
// of its own.
#pragma once

#include "foundation/ui/KVControl.h"

namespace KVFC::KVUI {

class KVChooseClassPopupCtrl : public KVControl {
public:
    explicit KVChooseClassPopupCtrl(int32_t controlID) : KVControl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog, int16_t width);  // slot 371
    int32_t GetSelectedIndex() const;                          // 607, -1 for none
    void SelectIndex(int32_t index);                           // slot 531
    void GetSelectedClassName(TXString& name) const;           // slots 495, 440
    void AddEntry(const TXString& name);                       // slot 1456
    // Selects the entry of the name; a name that is no document class is added first. A
    // document class the popup does not list selects nothing.
    void SelectClass(const TXString& name);
    int32_t SendRequest();                                     // slot 1721
};

}  // namespace KVFC::KVUI
