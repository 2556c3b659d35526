// CShowModulesDlg: the module inspector's dialog (layout 14001): four lists of every extension
// class the host has loaded (menu commands 4, plug-in objects 15, tools 16, script function
// libraries 17), one per pane of tab control 18, each row the class's universal name, braced id
// and module path. Activating a row opens its property list; the export button (12605) writes
// the shown list, or on the tools pane the list or the tool icons.
#pragma once

#include <cstdint>

#include "foundation/ui/KVDialog.h"
#include "korvane/KVIID.h"

namespace ShowModules {

class CShowModulesDlg : public KVFC::KVUI::KVDialog {
public:
    static constexpr short kLayoutID = 14001;
    static constexpr short kStringListID = 14001;
    static constexpr int32_t kMenuList = 4;
    static constexpr int32_t kParametricList = 15;
    static constexpr int32_t kToolList = 16;
    static constexpr int32_t kFunctionLibraryList = 17;
    static constexpr int32_t kTabControl = 18;
    static constexpr int32_t kExportButton = 12605;
    // The panes of the tab control, one a kind in kind order.
    static constexpr int32_t kFirstPaneID = 20;

    CShowModulesDlg();
    ~CShowModulesDlg() override;

    // The class id of the list's selected row; false without a list or a selection.
    bool GetSelectedClassID(int32_t listID, KVIID& classID);
    // A row activated (the event with its item id negated) opens its properties.
    void OpenExtensionProperties(int32_t listID, KVFC::KVUI::KVDialogEventArgs& eventArgs);
    // The export button: the list export, or on the tools pane a question first.
    void ChooseModuleExport();
    // The kind index of the shown pane of tab control 18; -1 for none.
    int32_t GetShownKind();

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override {}
    void DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) override;

private:
    void FillList(int32_t listID, int32_t kind);
};

}  // namespace ShowModules
