/*
 * Keeps a copy of the title and messages. When the content is initialized, it joins the messages,
 * each followed by CR LF, into fText, which is bound to the text field. The title is set when the
 * dialog sets up.
 */
#include "tools/function_reference/ui/CInfoDialog.h"

#include <string>

namespace DVFR::UI {

CInfoDialog::CInfoDialog(const TXString& title, const std::vector<TXString>& messages)
    : fTitle(title), fMessages(messages) {}

CInfoDialog::~CInfoDialog() = default;

bool CInfoDialog::CreateDialogLayout() { return CreateDialogLayoutFromRsrc(kLayoutID); }

void CInfoDialog::OnInitializeContent() {
    KVDialog::OnInitializeContent();
    // Joined once: a message list can hold a line per entry of the reference.
    std::u16string text;
    // If any message has a wide form, all messages are joined as wide text; otherwise they are
    // joined as bytes.
    bool wide = false;
    for (const TXString& message : fMessages) wide = wide || message.PeekWideString() != nullptr;
    if (wide) {
        for (const TXString& message : fMessages) {
            text += message.GetWideString();
            text += u"\r\n";
        }
        fText.AssignWide(text.c_str(), kEncodingFromWide);
        return;
    }
    std::string bytes;
    size_t size = 0;
    // Reserves the exact byte count: each length plus 2 for CR LF. For example, "ab" and "cde"
    // give 4 + 5 = 9.
    for (const TXString& message : fMessages) size += message.GetLength() + 2;
    bytes.reserve(size);
    for (const TXString& message : fMessages) {
        bytes.append(message.GetCharPtr(), message.GetLength());
        bytes += "\r\n";
    }
    fText.AssignChars(bytes.data(), bytes.size());
}

void CInfoDialog::OnDDXInitialize() { AddDDX_EditText(kTextID, &fText, true); }

void CInfoDialog::OnSetUpEvent() {
    KVDialog::OnSetUpEvent();
    // Set after the base set-up has run.
    SetDialogTitle(fTitle);
}

}  // namespace DVFR::UI
