// CFilterEditDlg: edits the reference browser's entry filter: the version and obsolete-version
// ranges (each bound chosen in the version dialog, the pair kept in order), name alternatives,
// an id and a range of change days. It works on copies of the criteria; the caller writes them
// back with ApplyTo after OK.
#pragma once

#include <cstdint>

#include "foundation/ui/KVDialog.h"
#include "sdk/TXString.h"

namespace DVFR::Data {
class CFunctionFilter;
}

namespace DVFR::UI {

class CFilterEditDlg : public KVFC::KVUI::KVDialog {
public:
    static constexpr short kLayoutID = 22003;

    explicit CFilterEditDlg(const Data::CFunctionFilter& filter);
    ~CFilterEditDlg() override;

    // The fields into the filter; each date bound is today's time with the chosen day.
    void ApplyTo(Data::CFunctionFilter& filter) const;

    const TXString& GetVersionFrom() const { return fVersionFrom; }
    const TXString& GetVersionTo() const { return fVersionTo; }
    const TXString& GetOldVersionFrom() const { return fOldVersionFrom; }
    const TXString& GetOldVersionTo() const { return fOldVersionTo; }

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override {}
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) override;

private:
    // Runs the version dialog on one bound; on OK takes its text and keeps the pair in order.
    void ChooseBound(TXString& bound, TXString& lower, TXString& upper, bool isLower, const char* runName);

    bool fVersionOn = false;
    TXString fVersionFrom;
    TXString fVersionTo;
    bool fOldVersionOn = false;
    TXString fOldVersionFrom;
    TXString fOldVersionTo;
    bool fNamesOn = false;
    TXString fNames;
    bool fIDOn = false;
    int32_t fIDValue = 0;
    bool fSinceOn = false;
    int32_t fSinceYear = 0;
    int32_t fSinceMonth = 0;
    int32_t fSinceDay = 0;
    bool fUntilOn = false;
    int32_t fUntilYear = 0;
    int32_t fUntilMonth = 0;
    int32_t fUntilDay = 0;
};

}  // namespace DVFR::UI
