// The layout properties dialog: edits a copy of the dialog-level data of the layout on the active
// layer (names, texts, flags, string numbering, export options, code blocks, string tables with
// their strings, script variables), shows the alignment memberships of the layer's controls and
// fits the view to the controls of the chosen memberships. Only OK writes the copy back.
// ShowLayoutProperties runs the whole edit.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/ui/KVDialog.h"
#include "korvane/HostRecords.h"
#include "sdk/TXString.h"
#include "tools/dialog_builder/controls/CLayoutData.h"
#include "tools/dialog_builder/library/walks/ILayoutListeners.h"

namespace RavidiDorodur::UI {

// Edits the layout data of the active layer and stores it after OK.
void ShowLayoutProperties();

struct SAlignmentMember {
    TXString group;
    int32_t edge = 0;  // 0 kRight, 1 kBottom, 2 kLeft, 3 kColumn
    int32_t mode = 0;  // 0 kResize, 1 kShift
    int64_t controlID = 0;
    TXString constName;
    QNObjectHandle object = nullptr;
};

class CLayoutPropertiesDlg : public KVFC::KVUI::KVDialog {
public:
    static constexpr short kLayoutID = 13200;
    static constexpr int32_t kMembersList = 27;
    static constexpr int32_t kFitToObjects = 28;
    static constexpr int32_t kTablesList = 32;
    static constexpr int32_t kTableID = 33;
    static constexpr int32_t kTableName = 34;
    static constexpr int32_t kDeleteTable = 35;
    static constexpr int32_t kStringsList = 37;
    static constexpr int32_t kStringName = 39;
    static constexpr int32_t kStringConstant = 41;
    static constexpr int32_t kDeleteString = 42;
    static constexpr int32_t kVariablesList = 45;
    static constexpr int32_t kVariableName = 48;
    static constexpr int32_t kVariableType = 50;
    static constexpr int32_t kVariableWinValue = 52;
    static constexpr int32_t kVariableMacValue = 54;
    static constexpr int32_t kAddVariable = 55;
    static constexpr int32_t kDeleteVariable = 56;

    explicit CLayoutPropertiesDlg(const Controls::CLayoutData& data);
    ~CLayoutPropertiesDlg() override;

    void ApplyTo(Controls::CLayoutData& data) const;
    void AddAlignmentMember(const SAlignmentMember& member) { fMembers.push_back(member); }

protected:
    bool CreateDialogLayout() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void OnSetUpEvent() override;
    void DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) override;

private:
    // The first selected row of a list, -1 when none.
    int32_t SelectedRow(int32_t listID);
    Controls::SStringTable* SelectedTable();
    bool IsTableRow(int32_t row) const { return row >= 0 && static_cast<size_t>(row) < fTables.size(); }
    // False when the host's list had no room for the row.
    bool AddTableRow(int32_t row, const Controls::SStringTable& table);
    void AddPlaceholderRow(int32_t listID, const TXString& text);
    void ShowStrings(const Controls::SStringTable& table);
    void ShowVariableRow(int32_t row);

    void OnTablesList(KVFC::KVUI::KVDialogEventArgs& eventArgs);
    void OnTableIDChanged();
    void OnTableNameChanged();
    void OnDeleteTable();
    void OnStringsList(KVFC::KVUI::KVDialogEventArgs& eventArgs);
    void OnStringChanged();
    void OnDeleteString();
    void OnVariablesList();
    void OnVariableChanged();
    void OnAddVariable();
    void OnDeleteVariable();
    void OnFitToObjects();

    TXString fDialogName, fTitle, fOKText, fCancelText;
    bool fHasHelpBox = true, fResizableWidth = false, fResizableHeight = false;
    int32_t fStringsStartID = 0;
    bool fHelpStrInTable = false;
    int32_t fHelpStrStartID = 0;
    bool fAltStringSupport = false;
    TXString fOKHelpText, fCancelHelpText;
    bool fAddToDlgRes = false, fShowControlIDs = true;
    TXString fControlsPrefix, fResConstPrefix;
    bool fExportXMLInScript = true, fInsertResIncludes = true;
    TXString fPrecode, fFunctions;
    bool fExportIndexedResource = false;
    TXString fResourceRoot;
    std::vector<Controls::SStringTable> fTables;
    std::vector<Controls::SPlatformVariable> fVariables;

    int32_t fEditTableID = 0;
    TXString fEditTableName, fEditStringName, fEditStringConstant;
    TXString fEditVarName, fEditVarType, fEditVarWinValue, fEditVarMacValue;
    std::vector<SAlignmentMember> fMembers;
};

// Collects the alignment memberships of each control it is shown.
class CAlignmentMembersListener : public Library::IElementsListener {
public:
    explicit CAlignmentMembersListener(CLayoutPropertiesDlg* dialog) : fDialog(dialog) {}
    void OnElement(Controls::CDBControl* control) override;

private:
    CLayoutPropertiesDlg* fDialog;
};

}  // namespace RavidiDorodur::UI
