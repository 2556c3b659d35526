// The base of every dialog control wrapper and of the dialog itself: a control id and the owning
// dialog, and the item operations every control shares (enable, show, texts, help, edge binding,
// alignment). Each operation is one host call for (owning dialog's host id, control id); a
// wrapper that has no dialog yet makes no host call and answers its fallback.
#pragma once

#include <cstdint>

#include "sdk/TXString.h"

namespace KVFC::KVUI {

class KVDialog;

class KVControl {
public:
    explicit KVControl(int32_t controlID);
    virtual ~KVControl();                                      // slot 0
    virtual int32_t GetControlID() const;                      // slot 1
    virtual void Reserved() {}                                 // slot 2: nothing calls it
    virtual void OnAttachToDialog() {}                         // slot 3

    // Stores the owning dialog; every CreateControl ends with it.
    bool AttachDialog(KVDialog* dialog);
    KVDialog* GetDialog() const { return fDialog; }

    void Enable(bool on);                                      // 601
    bool IsEnabled() const;                                    // 1383
    void Show(bool on);                                        // 981
    bool IsVisible() const;                                    // 1384
    void SetItemState(bool on);                                // 979
    void SetText(const TXString& text);                        // 598
    void SetText(short stringListID, short index);             // 598, the indexed resource string
    TXString GetText() const;                                  // slot 456
    void SetHelpText(const TXString& text);                    // 588
    void SetHelpText(short stringListID, short index);
    void SetEdgeBinding(bool left, bool right, bool top, bool bottom);  // 987
    bool AlignControl(int16_t group, int16_t mode);            // 594
    bool AlignControlB(int16_t group, int16_t mode);           // 595
    bool AlignControlC(int16_t group, int16_t mode);           // 596
    int32_t AlignControlD(int16_t group, int16_t mode);        // slot 1263
    int32_t QueryItem() const;                                 // slot 547

protected:
    // The owning dialog's host id, read through its GetControlID at call time; false (and no
    // host call) without a dialog. Defined with KVDialog, so that each call site inlines it.
    inline bool HostDialogID(int32_t& dialogID) const;
    // The text through a counted string of at most 255 characters and back.
    static TXString CountedText(const TXString& text);

    int32_t fControlID;
    KVDialog* fDialog = nullptr;
};

}  // namespace KVFC::KVUI
