// CListPresDlg: the editor of the choices of list boxes, popups and pull-down menu groups. It reads
// the choices from the control record's value, lets the user add, rename, delete and reorder them
// in a copy, and writes them back into the record only through ApplyTo after OK.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/ui/KVDialog.h"
#include "sdk/TXString.h"

namespace RavidiDorodur::Controls {
class CControlData;
}

namespace RavidiDorodur::UI {

class CListPresDlg : public KVFC::KVUI::KVDialog {
public:
    static constexpr short kLayoutID = 13160;
    static constexpr short kStrings = 13161;
    static constexpr int32_t kChoicesList = 4;
    static constexpr int32_t kAddButton = 5;
    static constexpr int32_t kRenameButton = 6;
    static constexpr int32_t kDeleteButton = 7;
    static constexpr int32_t kUpButton = 8;
    static constexpr int32_t kDownButton = 9;

    explicit CListPresDlg(const Controls::CControlData& data);
    ~CListPresDlg() override;

    // Replaces the record's value by the text form of the choices.
    void ApplyTo(Controls::CControlData& data) const;
    const std::vector<TXString>& GetChoices() const { return fChoices; }

protected:
    bool CreateDialogLayout() override;
    void OnDDXInitialize() override {}
    void OnUpdateUI() override;
    void OnSetUpEvent() override;
    void DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) override;

private:
    int32_t SelectedChoice();
    void OnAddChoice();
    void OnRenameChoice();
    void OnDeleteChoice();
    void OnMoveChoice(int32_t from, int32_t to);

    std::vector<TXString> fChoices;
};

}  // namespace RavidiDorodur::UI
