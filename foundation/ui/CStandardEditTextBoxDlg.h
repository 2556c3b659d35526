// CStandardEditTextBoxDlg: the ready-made dialog the tools use to ask for one text: a label above
// one edit field that widens with the dialog, OK and Cancel. By default OK is enabled only while
// the field is not empty; a read-only dialog undoes every edit at once. The text follows every
// edit; callers take it when the run answers 1.
#pragma once

#include <cstdint>

#include "foundation/ui/KVDialog.h"
#include "foundation/ui/KVEditTextCtrl.h"
#include "foundation/ui/KVStaticTextCtrl.h"

namespace KVFC::KVUI {

class CStandardEditTextBoxDlg : public KVDialog {
public:
    static constexpr int32_t kLabelID = 4;
    static constexpr int32_t kEditID = 5;

    CStandardEditTextBoxDlg(const TXString& title, const TXString& label, const TXString& initialText,
                            const TXString& okText, const TXString& cancelText);
    CStandardEditTextBoxDlg(const TXString& title, const TXString& label, const TXString& initialText, int64_t width,
                            int64_t height, const TXString& okText, const TXString& cancelText);
    ~CStandardEditTextBoxDlg() override;

    void SetAllowEmpty(bool allow) { fAllowEmpty = allow; }
    void SetReadOnly(bool readOnly) { fReadOnly = readOnly; }
    TXString GetText() const { return fText; }
    // Puts the initial text back into the variable and the field, when read only.
    void RevertIfReadOnly();

protected:
    bool CreateDialogLayout() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void OnSetUpEvent() override;
    void DispatchEvent(int32_t controlID, KVDialogEventArgs& eventArgs) override;

private:
    KVStaticTextCtrl fLabel{kLabelID};
    KVEditTextCtrl fEdit{kEditID};
    bool fReadOnly = false;
    bool fAllowEmpty = false;
    TXString fTitle;
    TXString fLabelText;
    int64_t fWidth = 35;
    int64_t fHeight = 1;
    TXString fOKText;
    TXString fCancelText;
    TXString fText;
    TXString fInitialText;
};

}  // namespace KVFC::KVUI
