// CVersionDlg: the reference tool's choice of a host version. The major version is picked by
// name from every major version up to the running host's, the minor version typed as a number;
// the answer is the reference's version text ("1900" for major 19, minor 0). With the empty
// item allowed, the first item stands for no version and answers the empty text.
#pragma once

#include <cstdint>

#include "foundation/ui/KVDialog.h"
#include "sdk/TXString.h"

namespace DVFR::UI {

class CVersionDlg : public KVFC::KVUI::KVDialog {
public:
    static constexpr short kLayoutID = 22005;
    static constexpr int32_t kMajorMenuID = 5;
    static constexpr int32_t kMinorID = 7;

    CVersionDlg(const TXString& versionText, bool allowEmpty);
    ~CVersionDlg() override;

    // "%d%.1d0" of the major version and the minor; empty for the empty item.
    TXString GetVersionText() const;

    int16_t GetMajorIndex() const { return fMajorIndex; }
    int32_t GetMinor() const { return fMinor; }

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void DispatchEvent(int32_t, KVFC::KVUI::KVDialogEventArgs&) override {}

private:
    int16_t fMajorIndex = -1;
    int32_t fMinor = 0;
    bool fAllowEmpty = false;
};

}  // namespace DVFR::UI
