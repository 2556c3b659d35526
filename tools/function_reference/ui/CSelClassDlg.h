// CSelClassDlg: the choice of an entry's category among the categories the reference already
// uses, each spelling (ignoring case) once, in order, the empty category shown as a placeholder
// text. Choosing the placeholder answers the empty category.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/ui/KVDialog.h"
#include "sdk/TXString.h"

namespace DVFR::Data {
class CItemsProvider;
}

namespace DVFR::UI {

class CSelClassDlg : public KVFC::KVUI::KVDialog {
public:
    static constexpr short kLayoutID = 22004;
    static constexpr int32_t kCategoryMenuID = 4;

    CSelClassDlg(Data::CItemsProvider& provider, const TXString& currentCategory, const TXString& placeholder);
    ~CSelClassDlg() override;

    // The chosen category; empty for the placeholder or when nothing is chosen.
    TXString GetCategory() const;

    const std::vector<TXString>& GetCategories() const { return fCategories; }
    int16_t GetChosenIndex() const { return fChosenIndex; }

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override {}
    void DispatchEvent(int32_t, KVFC::KVUI::KVDialogEventArgs&) override {}

private:
    int16_t fChosenIndex = -1;
    std::vector<TXString> fCategories;
    int64_t fPlaceholderIndex = -1;
};

}  // namespace DVFR::UI
