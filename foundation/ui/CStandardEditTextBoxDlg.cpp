/*
 * Builds the one-text dialog. The layout puts a label and an edit field into the frame made from
 * the title and button texts, and DDX binds the field to fText. The update and event hooks then
 * keep control 1 and the read-only rule in step with fText. fInitialText stays apart from fText so
 * that it can be put back.
 */
#include "foundation/ui/CStandardEditTextBoxDlg.h"

namespace KVFC::KVUI {

// Delegates with a field 35 wide and 1 high.
CStandardEditTextBoxDlg::CStandardEditTextBoxDlg(const TXString& title, const TXString& label,
                                                 const TXString& initialText, const TXString& okText,
                                                 const TXString& cancelText)
    : CStandardEditTextBoxDlg(title, label, initialText, 35, 1, okText, cancelText) {}

CStandardEditTextBoxDlg::CStandardEditTextBoxDlg(const TXString& title, const TXString& label,
                                                 const TXString& initialText, int64_t width, int64_t height,
                                                 const TXString& okText, const TXString& cancelText)
    : fTitle(title),
      fLabelText(label),
      fWidth(width),
      fHeight(height),
      fOKText(okText),
      fCancelText(cancelText),
      fText(initialText),
      fInitialText(initialText) {}

// The two controls are members: the registry holds them as not owned.
CStandardEditTextBoxDlg::~CStandardEditTextBoxDlg() = default;

bool CStandardEditTextBoxDlg::CreateDialogLayout() {
    // Each step stops at the first failure, so the later controls are never created.
    if (!CreateDialogLayoutFromTexts(fTitle, fOKText, fCancelText, false, true, false)) return false;
    if (!fLabel.CreateControl(this, fLabelText, -1)) return false;
    if (!fEdit.CreateControl(this, fText, static_cast<int16_t>(fWidth), static_cast<int16_t>(fHeight))) return false;
    fEdit.SetEdgeBinding(true, true, false, false);
    fEdit.AlignControl(static_cast<int16_t>(GetDialogID()), 0);
    SetFirstControl(&fLabel);
    SetBelowItem(&fLabel, &fEdit, 0, 0);
    return true;
}

void CStandardEditTextBoxDlg::OnDDXInitialize() { AddDDX_EditText(kEditID, &fText, false); }

void CStandardEditTextBoxDlg::OnUpdateUI() {
    KVDialog::OnUpdateUI();
    // Runs on every update, so control 1 follows each edit through the length of fText; when empty
    // text is allowed, the base class state stands.
    if (!fAllowEmpty) EnableControl(1, fText.GetLength() != 0);
}

void CStandardEditTextBoxDlg::OnSetUpEvent() { KVDialog::OnSetUpEvent(); }

void CStandardEditTextBoxDlg::DispatchEvent(int32_t controlID, KVDialogEventArgs&) {
    // An edit in a read-only dialog is answered by restoring the initial text into both the
    // variable and the field; events of other controls are not handled here.
    if (controlID == kEditID && fReadOnly) {
        fText = fInitialText;
        ExchangeDDX(true);
    }
}

void CStandardEditTextBoxDlg::RevertIfReadOnly() {
    if (!fReadOnly) return;
    fText = fInitialText;
    ExchangeDDX(true);
}

}  // namespace KVFC::KVUI
