// CInfoDialog: shows a list of texts, one a line, under a title, in the multi-line field of
// layout 22001: the reference tool's export messages, the HTML export's new and existing pages and
// the wiki's obsolete table. Display only; nothing is read back.
#pragma once

#include <vector>

#include "foundation/ui/KVDialog.h"
#include "sdk/TXString.h"

namespace DVFR::UI {

class CInfoDialog : public KVFC::KVUI::KVDialog {
public:
    static constexpr short kLayoutID = 22001;
    static constexpr int32_t kTextID = 4;

    CInfoDialog(const TXString& title, const std::vector<TXString>& messages);
    ~CInfoDialog() override;

    const TXString& GetText() const { return fText; }

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override {}
    void OnSetUpEvent() override;
    void DispatchEvent(int32_t, KVFC::KVUI::KVDialogEventArgs&) override {}

private:
    TXString fText;
    TXString fTitle;
    std::vector<TXString> fMessages;
};

}  // namespace DVFR::UI
