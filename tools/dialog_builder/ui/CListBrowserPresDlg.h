// CListBrowserPresDlg: the editor of a list browser control's presentation values: two flags, the
// columns (name, width, kind) and each column's items (name, flag, two values). It reads them from
// the control record's value, edits a copy, and writes it back only through ApplyTo after OK.
#pragma once

#include <cstdint>

#include "foundation/ui/KVDialog.h"
#include "tools/dialog_builder/ui/PresentationValues.h"

namespace RavidiDorodur::Controls {
class CControlData;
}

namespace RavidiDorodur::UI {

class CListBrowserPresDlg : public KVFC::KVUI::KVDialog {
public:
    static constexpr short kLayoutID = 13220;
    static constexpr short kStrings = 13221;
    static constexpr int32_t kFirstFlag = 4;
    static constexpr int32_t kSecondFlag = 5;
    static constexpr int32_t kColumnsList = 7;
    static constexpr int32_t kAddColumn = 8;
    static constexpr int32_t kRenameColumn = 9;
    static constexpr int32_t kDeleteColumn = 10;
    static constexpr int32_t kColumnUp = 11;
    static constexpr int32_t kColumnDown = 12;
    static constexpr int32_t kWidth = 14;
    static constexpr int32_t kKind = 16;
    static constexpr int32_t kItemsList = 18;
    static constexpr int32_t kAddItem = 19;
    static constexpr int32_t kRenameItem = 20;
    static constexpr int32_t kDeleteItem = 21;
    static constexpr int32_t kItemUp = 22;
    static constexpr int32_t kItemDown = 23;
    static constexpr int32_t kItemCheck = 24;
    static constexpr int32_t kItemFirstValue = 26;
    static constexpr int32_t kItemSecondValue = 28;

    explicit CListBrowserPresDlg(const Controls::CControlData& data);
    ~CListBrowserPresDlg() override;

    // Replaces the record's value by the text form of the flags and columns.
    void ApplyTo(Controls::CControlData& data) const;
    const SListBrowserValues& GetValues() const { return fValues; }

protected:
    bool CreateDialogLayout() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void OnSetUpEvent() override;
    void DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) override;

private:
    // The selected column or item when it exists, else null.
    SListBrowserColumn* SelectedColumn(int32_t* index = nullptr);
    SListBrowserColumnItem* SelectedItem(int32_t* index = nullptr);
    void ShowColumn();
    void ShowItem();
    void OnAddColumn();
    void OnRenameColumn();
    void OnDeleteColumn();
    void OnMoveColumn(int32_t step);
    void OnAddItem();
    void OnRenameItem();
    void OnDeleteItem();
    void OnMoveItem(int32_t step);
    // Asks for a name in the ready-made text dialog; true with the text after OK.
    bool AskName(short titleIndex, const TXString& initial, const char* tag, TXString& out);

    SListBrowserValues fValues;
    int32_t fWidth = 0;
    int16_t fKind = 0;
    bool fItemCheck = false;
    int16_t fItemFirstValue = 0;
    int16_t fItemSecondValue = 0;
};

}  // namespace RavidiDorodur::UI
