// The text edit field of a dialog: single-line texts (cut to 255 characters on the way in) and
// multi-line texts, which travel to and from the host in host memory handles.
#pragma once

#include "foundation/ui/KVControl.h"

namespace KVFC::KVUI {

class KVEditTextCtrl : public KVControl {
public:
    explicit KVEditTextCtrl(int32_t controlID) : KVControl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog, const TXString& text, int16_t width, int16_t height);  // 581

    void GetEditText(TXString& out) const;                     // 599
    void SetEditText(const TXString& text);                    // 598, the first 255 characters
    // Leaves `out` as it was when the host gives no handle.
    void GetMultilineEditText(TXString& out) const;            // 840
    // Sets nothing when the host cannot make a handle.
    void SetMultilineEditText(const TXString& text);           // 845
    void SelectEditText();                                     // 610
    int32_t QueryItem() const;                                 // slot 415
};

// The first 255 characters of a text: single-line fields and dialog titles take no more.
TXString CutTo255(const TXString& text);

}  // namespace KVFC::KVUI
