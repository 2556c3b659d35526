// CFindObjDlg: the node viewer's find dialog. It edits one search criterion (by type from the
// list of node type names, by name, by internal index or by handle) and hands it back with the
// host's current reference node. ParseSearchNumber reads the index and handle texts.
#pragma once

#include <cstdint>

#include "foundation/ui/KVDialog.h"
#include "sdk/TXString.h"
#include "tools/node_viewer/SNodeSearchSettings.h"

namespace DebugListView::UI {

// "0x" or "0X" and at least one more character: hexadecimal digits up to the first other
// character (a value past 64 bits saturates, as the decimal reading does); any other text: the
// platform's unsigned decimal reading, 0 without digits.
uint64_t ParseSearchNumber(const TXString& text);

class CFindObjDlg : public KVFC::KVUI::KVDialog {
public:
    static constexpr int32_t kByTypeRadio = 4;
    static constexpr int32_t kByNameRadio = 5;
    static constexpr int32_t kByIndexRadio = 6;
    static constexpr int32_t kByHandleRadio = 7;
    static constexpr int32_t kTypeList = 8;
    static constexpr int32_t kNameText = 9;
    static constexpr int32_t kIndexText = 10;
    static constexpr int32_t kHandleText = 11;
    static constexpr int16_t kLayoutID = 24003;

    explicit CFindObjDlg(const SNodeSearchSettings& settings);
    ~CFindObjDlg() override;

    // Takes the host's reference node, then the criterion of the radio that is on.
    void GetSearchSettings(SNodeSearchSettings& settings) const;

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;

private:
    bool fByType = false;
    bool fByName = false;
    bool fByIndex = false;
    bool fByHandle = false;
    int16_t fTypeIndex = 0;
    TXString fName;
    TXString fIndexText;
    TXString fHandleText;
};

}  // namespace DebugListView::UI
