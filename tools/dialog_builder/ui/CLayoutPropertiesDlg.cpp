/*
 * Runs the layout properties edit for the active layer. ShowLayoutProperties loads and normalizes
 * the layer's layout data and builds the dialog from a copy of it. It then walks the layer so that
 * each alignment entry of each control becomes one membership row, and it writes the copy back
 * only when the dialog returns 1. Inside the dialog, fTables and fVariables stay index-aligned
 * with the rows of their list browsers, and the tables and strings lists end in a placeholder row
 * that becomes a new entry when its fields are edited. Edits pass through DDX-bound scratch
 * fields, which the change handlers copy into the selected entry and its cells; those handlers
 * index the rows that OnSetUpEvent creates.
 */
#include "tools/dialog_builder/ui/CLayoutPropertiesDlg.h"

#include "foundation/objects/KVLayerObj.h"
#include "foundation/ui/KVAlerts.h"
#include "foundation/ui/KVDialogEventArgs.h"
#include "foundation/ui/KVListBrowserCtrl.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"
#include "tools/dialog_builder/BuilderStrings.h"
#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/controls/CDBControl.h"
#include "tools/dialog_builder/library/walks/CLayerTraverser.h"
#include "tools/dialog_builder/ui/BuilderDialogs.h"

namespace RavidiDorodur::UI {

using Controls::CLayoutData;
using Controls::SPlatformVariable;
using Controls::SStringTable;
using KVFC::KVUI::KVListBrowserCtrl;

namespace {

// String group that the variables list's column titles are read from, separate from
// kBuilderStrings.
constexpr short kVariableStrings = 13200;
// A list browser event of a row moved by dragging.
constexpr int32_t kRowDragged = -51;

// Prints the value as a 32-bit signed integer, because %d is given the value narrowed to int32_t;
// for example, 7 gives "7".
TXString Decimal(int64_t value) {
    TXString text;
    text.Format("%d", static_cast<int32_t>(value));
    return text;
}

// An ID of 0 shows as an empty cell, so a table without an ID has a blank first column; any other
// ID prints in decimal.
TXString TableIDText(uint32_t id) { return id == 0 ? TXString() : Decimal(id); }

// Shows a variable name with a leading $, so v_Count appears as $v_Count.
TXString VariableText(const TXString& name) {
    TXString text;
    text.Format("$%s", name.GetCharPtr());
    return text;
}

// Texts that the placeholder rows show. The change handlers compare typed names against them,
// case-insensitively, to tell an untouched placeholder from a real entry.
TXString TablePlaceholder() { return BuilderString(kBuilderStrings, 52); }
TXString StringPlaceholder() { return BuilderString(kBuilderStrings, 55); }

void SetCell(KVListBrowserCtrl* list, int32_t row, int16_t column, const TXString& text) {
    list->GetItem(row, column).SetItemText(text);
}

}  // namespace

// Works on a copy: the layer is written only when RunBuilderDialog returns 1, so any other result
// leaves the layer's stored data as it was loaded.
void ShowLayoutProperties() {
    const QNObjectHandle layer = KVFC::KVObjects::KVLayerObj::GetActiveLayer();
    CLayoutData data;
    data.LoadFromLayer(layer);
    data.Normalize();
    CLayoutPropertiesDlg dialog(data);
    {
        Library::CLayerTraverser traverser(layer);
        CAlignmentMembersListener listener(&dialog);
        traverser.Traverse(&listener);
    }
    if (RunBuilderDialog(dialog, "LayoutPropertiesShow") != 1) return;
    dialog.ApplyTo(data);
    data.SaveToLayer(layer);
}

// Adds one member per alignment entry of the control, so a control in two groups gives two rows. A
// null control, or one without data, adds nothing.
void CAlignmentMembersListener::OnElement(Controls::CDBControl* control) {
    const Controls::CControlData* data = control ? control->GetData() : nullptr;
    if (!data) return;
    for (const Controls::SControlAlignment& alignment : data->alignments) {
        SAlignmentMember member;
        member.group = alignment.group;
        member.edge = alignment.edge;
        member.mode = alignment.mode;
        member.controlID = static_cast<int64_t>(data->id);
        member.constName = data->constName;
        member.object = control->GetHandle();
        fDialog->AddAlignmentMember(member);
    }
}

// Copies each dialog-level value and the table and variable lists out of data, so edits made in
// the dialog leave data untouched until ApplyTo.
CLayoutPropertiesDlg::CLayoutPropertiesDlg(const CLayoutData& data)
    : fDialogName(data.kNameID),
      fTitle(data.kTitleID),
      fOKText(data.kOKTextID),
      fCancelText(data.kCancelTextID),
      fHasHelpBox(data.kHasHelpBoxID),
      fResizableWidth(data.kResizableWidthID),
      fResizableHeight(data.kResizableHeightID),
      fStringsStartID(static_cast<int32_t>(data.kStrStartID)),
      fHelpStrInTable(data.kHelpStrInTableID),
      fHelpStrStartID(static_cast<int32_t>(data.kHelpStrStartID)),
      fAltStringSupport(data.kAltStringSupport),
      fOKHelpText(data.kOKHelpID),
      fCancelHelpText(data.kCancelHelpID),
      fAddToDlgRes(data.AddToDlgRes),
      fShowControlIDs(data.GetShowControlIDs()),
      fControlsPrefix(data.kControlsPrefix),
      fResConstPrefix(data.kResConstPrefix),
      fExportXMLInScript(data.GetExportXMLInScript()),
      fInsertResIncludes(data.GetInsertResIncludes()),
      fPrecode(data.fPrecodeEdit),
      fFunctions(data.fFunctionsEdit),
      fExportIndexedResource(data.kExportIndexedResource),
      fResourceRoot(data.kResourceRoot),
      fTables(data.GetTables()),
      fVariables(data.GetVariables()) {
    // When help strings are not kept in a table, help numbering is placed right after the strings
    // start: a strings start of 3000 gives 3001. Otherwise the stored help start is kept.
    if (!fHelpStrInTable) fHelpStrStartID = fStringsStartID + 1;
}

CLayoutPropertiesDlg::~CLayoutPropertiesDlg() = default;

// Mirror of the constructor that writes every edited field back, through direct fields or setters,
// with the tables and variables as they stand. The fEdit scratch fields and fMembers are not
// written.
void CLayoutPropertiesDlg::ApplyTo(CLayoutData& data) const {
    data.kNameID = fDialogName;
    data.kTitleID = fTitle;
    data.kOKTextID = fOKText;
    data.kCancelTextID = fCancelText;
    data.kHasHelpBoxID = fHasHelpBox;
    data.kResizableWidthID = fResizableWidth;
    data.kResizableHeightID = fResizableHeight;
    data.kStrStartID = static_cast<uint32_t>(fStringsStartID);
    data.kHelpStrInTableID = fHelpStrInTable;
    data.kHelpStrStartID = static_cast<uint32_t>(fHelpStrStartID);
    data.kAltStringSupport = fAltStringSupport;
    data.kOKHelpID = fOKHelpText;
    data.kCancelHelpID = fCancelHelpText;
    data.AddToDlgRes = fAddToDlgRes;
    data.kControlsPrefix = fControlsPrefix;
    data.kResConstPrefix = fResConstPrefix;
    data.fPrecodeEdit = fPrecode;
    data.fFunctionsEdit = fFunctions;
    data.kExportIndexedResource = fExportIndexedResource;
    data.kResourceRoot = fResourceRoot;
    data.SetShowControlIDs(fShowControlIDs);
    data.SetExportXMLInScript(fExportXMLInScript);
    data.SetInsertResIncludes(fInsertResIncludes);
    data.SetTables(fTables);
    data.SetVariables(fVariables);
}

bool CLayoutPropertiesDlg::CreateDialogLayout() { return CreateDialogLayoutFromRsrc(kLayoutID); }

// Binds each control ID to the field it edits. The fEdit fields hold values for the selected
// table, string or variable, and the change handlers copy them into fTables or fVariables.
void CLayoutPropertiesDlg::OnDDXInitialize() {
    AddDDX_EditText(8, &fDialogName, false);
    AddDDX_EditText(10, &fTitle, false);
    AddDDX_EditText(12, &fOKText, false);
    AddDDX_EditText(14, &fCancelText, false);
    AddDDX_CheckButton(15, &fHasHelpBox);
    AddDDX_CheckButton(16, &fResizableWidth);
    AddDDX_CheckButton(17, &fResizableHeight);
    AddDDX_EditText(19, &fResourceRoot, false);
    AddDDX_EditText(22, &fOKHelpText, true);
    AddDDX_EditText(24, &fCancelHelpText, true);
    AddDDX_CheckButton(30, &fAddToDlgRes);
    AddDDX_EditInteger(kTableID, &fEditTableID);
    AddDDX_EditText(kTableName, &fEditTableName, false);
    AddDDX_EditText(kStringName, &fEditStringName, false);
    AddDDX_EditText(kStringConstant, &fEditStringConstant, false);
    AddDDX_EditText(kVariableName, &fEditVarName, false);
    AddDDX_EditText(kVariableType, &fEditVarType, false);
    AddDDX_EditText(kVariableWinValue, &fEditVarWinValue, false);
    AddDDX_EditText(kVariableMacValue, &fEditVarMacValue, false);
    AddDDX_EditText(58, &fPrecode, true);
    AddDDX_EditText(60, &fFunctions, true);
    AddDDX_CheckButton(63, &fShowControlIDs);
    AddDDX_EditText(65, &fControlsPrefix, false);
    AddDDX_CheckButton(66, &fExportXMLInScript);
    AddDDX_CheckButton(67, &fInsertResIncludes);
    AddDDX_EditText(69, &fResConstPrefix, false);
    AddDDX_CheckButton(70, &fExportIndexedResource);
    AddDDX_EditInteger(73, &fStringsStartID);
    AddDDX_CheckButton(74, &fHelpStrInTable);
    AddDDX_EditInteger(76, &fHelpStrStartID);
    AddDDX_CheckButton(77, &fAltStringSupport);
}

// Builds the four lists. In the tables and variables lists, row i holds entry i, which every
// handler relies on when it indexes fTables or fVariables by row.
void CLayoutPropertiesDlg::OnSetUpEvent() {
    KVDialog::OnSetUpEvent();
    KVListBrowserCtrl* tables = GetListBrowserCtrlByID(kTablesList);
    tables->AddColumn(BuilderString(kBuilderStrings, 50), 50);
    tables->AddColumn(BuilderString(kBuilderStrings, 51), 180);
    // If the host list refuses a row, the remaining count is reported once and the loop stops; for
    // example, 10 tables failing at index 7 reports 3.
    for (size_t i = 0; i < fTables.size(); ++i)
        if (!AddTableRow(tables->GetNumRows(), fTables[i])) {
            KVListBrowserCtrl::AlertRowsNotShown(static_cast<int64_t>(fTables.size() - i));
            break;
        }
    // The placeholder row sits after the last table, at index fTables.size(), so IsTableRow
    // rejects it.
    AddPlaceholderRow(kTablesList, TablePlaceholder());

    KVListBrowserCtrl* strings = GetListBrowserCtrlByID(kStringsList);
    strings->SetStateFlag(true);
    KVFC::KVUI::KVListBrowserColumn first = strings->AddColumn(BuilderString(kBuilderStrings, 53), 50);
    strings->AddColumn(BuilderString(kBuilderStrings, 54), 180);
    strings->AddColumn(BuilderString(kBuilderStrings, 65), 200);
    first.SetOwnerDrawnType(1);
    strings->SetFlagTwo(true);
    first.SetColumnType(6);
    first.SendColumnCommand();

    KVListBrowserCtrl* members = GetListBrowserCtrlByID(kMembersList);
    // Column titles come from strings 60 to 64. The columns titled by 60 and 63 are 80 wide and
    // the rest are 100.
    for (short index = 60; index <= 64; ++index)
        members->AddColumn(BuilderString(kBuilderStrings, index), index == 60 || index == 63 ? 80 : 100);
    static const char* const kModes[] = {"kResize", "kShift"};
    static const char* const kEdges[] = {"kRight", "kBottom", "kLeft", "kColumn"};
    for (size_t i = 0; i < fMembers.size(); ++i) {
        const SAlignmentMember& member = fMembers[i];
        const int32_t row = members->AddRow(member.group, 0);
        if (row < 0) {
            KVListBrowserCtrl::AlertRowsNotShown(static_cast<int64_t>(fMembers.size() - i));
            break;
        }
        SetCell(members, row, 0, member.group);
        // Any mode other than 1 shows as kResize.
        SetCell(members, row, 1, kModes[member.mode == 1 ? 1 : 0]);
        // An edge outside 0 to 3 shows as kRight, which keeps the lookup inside kEdges.
        SetCell(members, row, 2, kEdges[member.edge >= 0 && member.edge <= 3 ? member.edge : 0]);
        SetCell(members, row, 3, Decimal(member.controlID));
        TXString name;
        // The constant name is shown with a k prefix, so OKButton shows as kOKButton.
        name.Format("k%s", member.constName.GetCharPtr());
        SetCell(members, row, 4, name);
    }

    KVListBrowserCtrl* variables = GetListBrowserCtrlByID(kVariablesList);
    variables->AddColumn(BuilderString(kVariableStrings, 156), 80);
    variables->AddColumn(BuilderString(kVariableStrings, 158), 100);
    variables->AddColumn(BuilderString(kVariableStrings, 159), 100);
    variables->AddColumn(BuilderString(kVariableStrings, 157), 100);
    for (size_t i = 0; i < fVariables.size(); ++i) {
        // The row is added first and then filled by ShowVariableRow(i). This works because the
        // list starts empty, so the new row's index is i.
        if (variables->AddRow(VariableText(fVariables[i].Name), 0) < 0) {
            KVListBrowserCtrl::AlertRowsNotShown(static_cast<int64_t>(fVariables.size() - i));
            break;
        }
        ShowVariableRow(static_cast<int32_t>(i));
    }
}

int32_t CLayoutPropertiesDlg::SelectedRow(int32_t listID) {
    return GetListBrowserCtrlByID(listID)->GetFirstSelectedRow();
}

// Returns the table behind the selected row, or null when nothing is selected or the placeholder
// row is.
SStringTable* CLayoutPropertiesDlg::SelectedTable() {
    const int32_t row = SelectedRow(kTablesList);
    return IsTableRow(row) ? &fTables[static_cast<size_t>(row)] : nullptr;
}

// A row at or past the end is appended; a lower row is reused. Reuse is how the change handlers
// turn the placeholder row into the new table's row.
bool CLayoutPropertiesDlg::AddTableRow(int32_t row, const SStringTable& table) {
    KVListBrowserCtrl* tables = GetListBrowserCtrlByID(kTablesList);
    if (row >= tables->GetNumRows()) row = tables->AddRow(TableIDText(table.TableID), 0);
    if (row < 0) return false;  // the host's list is full
    SetCell(tables, row, 0, TableIDText(table.TableID));
    SetCell(tables, row, 1, table.TableName);
    return true;
}

// Column 0 stays empty, and OnStringsList relies on that to find and remove placeholder rows
// before renumbering.
void CLayoutPropertiesDlg::AddPlaceholderRow(int32_t listID, const TXString& text) {
    KVListBrowserCtrl* list = GetListBrowserCtrlByID(listID);
    const int32_t row = list->AddRow(TXString(), 0);
    // A full list has no room for the row that makes a new one.
    if (row < 0) return;
    SetCell(list, row, 0, TXString());
    SetCell(list, row, 1, text);
}

// Rebuilds the strings list from scratch. Row i shows the 1-based number i+1 and string i, and one
// placeholder row follows, so each row index equals an index into table.strings.
void CLayoutPropertiesDlg::ShowStrings(const SStringTable& table) {
    KVListBrowserCtrl* strings = GetListBrowserCtrlByID(kStringsList);
    strings->DeleteAllRows();
    for (size_t i = 0; i < table.strings.size(); ++i) {
        const int32_t row = strings->AddRow(Decimal(static_cast<int64_t>(i) + 1), 0);
        if (row < 0) {
            KVListBrowserCtrl::AlertRowsNotShown(static_cast<int64_t>(table.strings.size() - i));
            break;
        }
        SetCell(strings, row, 0, Decimal(static_cast<int64_t>(i) + 1));
        SetCell(strings, row, 1, table.strings[i].first);
        SetCell(strings, row, 2, table.strings[i].second);
    }
    AddPlaceholderRow(kStringsList, StringPlaceholder());
}

// Rewrites the cells of an existing row from fVariables; an index outside fVariables is ignored.
void CLayoutPropertiesDlg::ShowVariableRow(int32_t row) {
    if (row < 0 || static_cast<size_t>(row) >= fVariables.size()) return;
    KVListBrowserCtrl* variables = GetListBrowserCtrlByID(kVariablesList);
    const SPlatformVariable& variable = fVariables[static_cast<size_t>(row)];
    SetCell(variables, row, 0, VariableText(variable.Name));
    SetCell(variables, row, 1, variable.WinValue);
    SetCell(variables, row, 2, variable.MacValue);
    SetCell(variables, row, 3, variable.Type);
}

// Enabling follows the current selections. The table ID field is open for the placeholder row too,
// so a new table can be started from it, but it is closed while fAddToDlgRes is set.
void CLayoutPropertiesDlg::OnUpdateUI() {
    KVDialog::OnUpdateUI();
    const int32_t tableRow = SelectedRow(kTablesList);
    const int32_t stringRow = SelectedRow(kStringsList);
    const int32_t variableRow = SelectedRow(kVariablesList);
    const bool existingTable = IsTableRow(tableRow);
    // The help-string start controls follow fHelpStrInTable.
    EnableControl(75, fHelpStrInTable);
    EnableControl(76, fHelpStrInTable);
    EnableControl(kStringsList, existingTable);
    EnableControl(kTableID, tableRow >= 0 && !fAddToDlgRes);
    EnableControl(kTableName, tableRow >= 0);
    EnableControl(kDeleteTable, existingTable);
    EnableControl(kStringName, stringRow >= 0);
    EnableControl(kStringConstant, stringRow >= 0);
    // Deleting needs a real string row in a real table, which excludes the placeholder at
    // strings.size(). The short-circuit keeps fTables from being indexed when no table is
    // selected.
    EnableControl(kDeleteString, existingTable && stringRow >= 0 &&
                                     static_cast<size_t>(stringRow) < fTables[static_cast<size_t>(tableRow)].strings.size());
    const bool existingVariable = variableRow >= 0 && static_cast<size_t>(variableRow) < fVariables.size();
    // The variable edit fields and kDeleteVariable (56) need a real variable row; kAddVariable is
    // not in this list and is not touched here.
    for (int32_t id : {56, 47, 48, 49, 50, 51, 52, 53, 54}) EnableControl(id, existingVariable);
}

// Routes each control's event. The string edits and the variable edits each share one handler,
// which reads all of that group's scratch fields at once.
void CLayoutPropertiesDlg::DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) {
    switch (controlID) {
        case kTablesList: OnTablesList(eventArgs); break;
        case kTableID: OnTableIDChanged(); break;
        case kTableName: OnTableNameChanged(); break;
        case kDeleteTable: OnDeleteTable(); break;
        case kStringsList: OnStringsList(eventArgs); break;
        case kStringName:
        case kStringConstant: OnStringChanged(); break;
        case kDeleteString: OnDeleteString(); break;
        case kVariablesList: OnVariablesList(); break;
        case kVariableName:
        case kVariableType:
        case kVariableWinValue:
        case kVariableMacValue: OnVariableChanged(); break;
        case kAddVariable: OnAddVariable(); break;
        case kDeleteVariable: OnDeleteVariable(); break;
        case kFitToObjects: OnFitToObjects(); break;
        default: break;
    }
}

// The event data is taken as the clicked row, and the strings list is emptied first. A real table
// refills it with that table's strings and a placeholder. The placeholder row leaves it empty and
// loads ID 0 and the placeholder name into the edit fields.
void CLayoutPropertiesDlg::OnTablesList(KVFC::KVUI::KVDialogEventArgs& eventArgs) {
    const int32_t row = eventArgs.GetEventData();
    GetListBrowserCtrlByID(kStringsList)->DeleteAllRows();
    if (IsTableRow(row)) {
        const SStringTable& table = fTables[static_cast<size_t>(row)];
        fEditTableID = static_cast<int32_t>(table.TableID);
        fEditTableName = table.TableName;
        ShowStrings(table);
    } else {
        fEditTableID = 0;
        fEditTableName = TablePlaceholder();
    }
    ExchangeDDX(true);
}

void CLayoutPropertiesDlg::OnTableIDChanged() {
    const int32_t row = SelectedRow(kTablesList);
    if (row < 0) return;
    KVListBrowserCtrl* tables = GetListBrowserCtrlByID(kTablesList);
    if (IsTableRow(row)) {
        fTables[static_cast<size_t>(row)].TableID = static_cast<uint32_t>(fEditTableID);
        SetCell(tables, row, 0, Decimal(fEditTableID));
    } else if (fEditTableID > 0) {
        SStringTable table;
        table.TableID = static_cast<uint32_t>(fEditTableID);
        table.TableName = fEditTableName;
        fTables.push_back(table);
        AddTableRow(row, table);
        AddPlaceholderRow(kTablesList, TablePlaceholder());
        AddPlaceholderRow(kStringsList, StringPlaceholder());
    }
    tables->Refresh();
}

void CLayoutPropertiesDlg::OnTableNameChanged() {
    const int32_t row = SelectedRow(kTablesList);
    if (row < 0) return;
    KVListBrowserCtrl* tables = GetListBrowserCtrlByID(kTablesList);
    if (IsTableRow(row)) {
        fTables[static_cast<size_t>(row)].TableName = fEditTableName;
        SetCell(tables, row, 1, fEditTableName);
    } else if (!fEditTableName.EqualNoCase(TablePlaceholder())) {
        SStringTable table;
        table.TableID = static_cast<uint32_t>(fEditTableID);
        table.TableName = fEditTableName;
        fTables.push_back(table);
        AddTableRow(row, table);
        AddPlaceholderRow(kTablesList, TablePlaceholder());
        AddPlaceholderRow(kStringsList, StringPlaceholder());
        KVListBrowserCtrl* strings = GetListBrowserCtrlByID(kStringsList);
        // Selects the new table's strings placeholder, which was just added as the last row.
        strings->DeselectAllRows();
        strings->SelectRow(strings->GetNumRows() - 1, true);
    }
    tables->Refresh();
}

// Asks first. On OK, the row and the entry at the same index are removed together, keeping rows
// and fTables aligned; the placeholder row cannot be deleted.
void CLayoutPropertiesDlg::OnDeleteTable() {
    if (KVFC::KVUI::AlertQuestion(BuilderString(kBuilderStrings, 56), TXString(), 0, TXString(), TXString(), TXString(),
                                  TXString()) != KVFC::KVUI::kAlertOK)
        return;
    const int32_t row = SelectedRow(kTablesList);
    if (!IsTableRow(row)) return;
    KVListBrowserCtrl* tables = GetListBrowserCtrlByID(kTablesList);
    tables->DeleteRow(static_cast<int16_t>(row));
    fTables.erase(fTables.begin() + row);
    tables->Refresh();
}

// Handles both a click and a drag in the strings list, and does only ExchangeDDX when no real
// table is selected. For a plain click, the event data is the clicked row.
void CLayoutPropertiesDlg::OnStringsList(KVFC::KVUI::KVDialogEventArgs& eventArgs) {
    SStringTable* table = SelectedTable();
    if (table) {
        KVListBrowserCtrl* strings = GetListBrowserCtrlByID(kStringsList);
        const int32_t count = static_cast<int32_t>(table->strings.size());
        int32_t target = eventArgs.GetEventData();
        // For a drag, the source row comes from the event info and the drop row from the current
        // selection.
        if (target == kRowDragged) {
            int32_t source = 0;
            int32_t column = 0;
            eventArgs.GetListBrowserEventInfo(source, column);
            target = strings->GetFirstSelectedRow();
            // A drag of the placeholder row (or of no string) moves nothing.
            if (source >= 0 && source < count && target >= 0) {
                // A drop on the placeholder row or below it is clamped to the last string. For
                // example, strings A, B, C dragged from row 0 to row 2: A is erased, leaving B, C,
                // then inserted at 2, giving B, C, A.
                const int32_t to = target < count ? target : count - 1;
                auto entry = table->strings[static_cast<size_t>(source)];
                table->strings.erase(table->strings.begin() + source);
                table->strings.insert(table->strings.begin() + to, entry);
                target = to;
            }
            // Removes each row whose number column is empty, that is, the placeholder rows.
            // Walking from the bottom keeps the indexes of rows not yet checked valid.
            for (int32_t row = strings->GetNumRows() - 1; row >= 0; --row)
                if (strings->GetItem(row, 0).GetItemText().GetLength() == 0) strings->DeleteRow(static_cast<int16_t>(row));
            // Renumbers every row from 1 and refills the texts from table->strings, so the list
            // matches the new order.
            for (int32_t row = 0; row < strings->GetNumRows(); ++row) {
                SetCell(strings, row, 0, Decimal(row + 1));
                if (row < count) {
                    SetCell(strings, row, 1, table->strings[static_cast<size_t>(row)].first);
                    SetCell(strings, row, 2, table->strings[static_cast<size_t>(row)].second);
                }
            }
            AddPlaceholderRow(kStringsList, StringPlaceholder());
        }
        // The edit fields then show the string at target, or the placeholder text when target is
        // the placeholder or out of range.
        if (target >= 0 && target < count) {
            fEditStringName = table->strings[static_cast<size_t>(target)].first;
            fEditStringConstant = table->strings[static_cast<size_t>(target)].second;
        } else {
            fEditStringName = StringPlaceholder();
            fEditStringConstant.Clear();
        }
    }
    ExchangeDDX(true);
}

// Writes both edit fields into the selected string. On the placeholder row, a name other than the
// placeholder text appends a new string, and a new placeholder follows. Because the placeholder is
// the last row, its index equals the new entry's: with 3 strings it becomes row 3, numbered 4.
void CLayoutPropertiesDlg::OnStringChanged() {
    SStringTable* table = SelectedTable();
    if (!table) return;
    KVListBrowserCtrl* strings = GetListBrowserCtrlByID(kStringsList);
    const int32_t row = strings->GetFirstSelectedRow();
    if (row >= 0 && static_cast<size_t>(row) < table->strings.size()) {
        table->strings[static_cast<size_t>(row)] = {fEditStringName, fEditStringConstant};
        SetCell(strings, row, 1, fEditStringName);
        SetCell(strings, row, 2, fEditStringConstant);
    } else if (row >= 0 && !fEditStringName.EqualNoCase(StringPlaceholder())) {
        table->strings.emplace_back(fEditStringName, fEditStringConstant);
        SetCell(strings, row, 0, Decimal(static_cast<int64_t>(table->strings.size())));
        SetCell(strings, row, 1, fEditStringName);
        SetCell(strings, row, 2, fEditStringConstant);
        AddPlaceholderRow(kStringsList, StringPlaceholder());
    }
    GetListBrowserCtrlByID(kTablesList)->Refresh();
}

// Asks before anything else, then removes the row and the string at the same index. A missing
// table or the placeholder row is rejected only after the question.
void CLayoutPropertiesDlg::OnDeleteString() {
    if (KVFC::KVUI::AlertQuestion(BuilderString(kBuilderStrings, 56), TXString(), 0, TXString(), TXString(), TXString(),
                                  TXString()) != KVFC::KVUI::kAlertOK)
        return;
    SStringTable* table = SelectedTable();
    KVListBrowserCtrl* strings = GetListBrowserCtrlByID(kStringsList);
    const int32_t row = strings->GetFirstSelectedRow();
    if (!table || row < 0 || static_cast<size_t>(row) >= table->strings.size()) return;
    strings->DeleteRow(static_cast<int16_t>(row));
    table->strings.erase(table->strings.begin() + row);
    strings->Refresh();
}

// Loads the selected variable into the scratch fields; a click outside the variables leaves the
// fields as they were.
void CLayoutPropertiesDlg::OnVariablesList() {
    const int32_t row = SelectedRow(kVariablesList);
    if (row < 0 || static_cast<size_t>(row) >= fVariables.size()) return;
    const SPlatformVariable& variable = fVariables[static_cast<size_t>(row)];
    fEditVarName = variable.Name;
    fEditVarType = variable.Type;
    fEditVarWinValue = variable.WinValue;
    fEditVarMacValue = variable.MacValue;
    ExchangeDDX(true);
}

void CLayoutPropertiesDlg::OnVariableChanged() {
    const int32_t row = SelectedRow(kVariablesList);
    if (row < 0 || static_cast<size_t>(row) >= fVariables.size()) return;
    SPlatformVariable& variable = fVariables[static_cast<size_t>(row)];
    variable = SPlatformVariable{fEditVarName, fEditVarType, fEditVarWinValue, fEditVarMacValue};
    // The stored name always starts with v_ in any case: Count becomes v_Count, V_x is kept, and
    // the one-character name v becomes v_v. The edit field keeps the typed name; only the stored
    // entry and its row get the prefix.
    if (variable.Name.GetLength() < 2 || variable.Name.Left(2).CompareNoCase("v_") != 0) variable.Name.Insert(0, "v_");
    ShowVariableRow(row);
    GetListBrowserCtrlByID(kVariablesList)->Refresh();
}

void CLayoutPropertiesDlg::OnAddVariable() {
    KVListBrowserCtrl* variables = GetListBrowserCtrlByID(kVariablesList);
    // A variable the list could not show could not be edited either: none is added.
    if (variables->AddRow(VariableText("v_Variable"), 0) < 0) {
        KVListBrowserCtrl::AlertRowsNotShown(1);
        return;
    }
    // The entry is appended only after its row exists, so the last row and the last index of
    // fVariables match for ShowVariableRow.
    fVariables.push_back(SPlatformVariable{"v_Variable", "INTEGER", "0", "0"});
    ShowVariableRow(static_cast<int32_t>(fVariables.size()) - 1);
    variables->Refresh();
}

// Erases the entry and its row at the same index, keeping the list aligned with fVariables.
void CLayoutPropertiesDlg::OnDeleteVariable() {
    const int32_t row = SelectedRow(kVariablesList);
    if (row < 0 || static_cast<size_t>(row) >= fVariables.size()) return;
    fVariables.erase(fVariables.begin() + row);
    KVListBrowserCtrl* variables = GetListBrowserCtrlByID(kVariablesList);
    variables->DeleteRow(static_cast<int16_t>(row));
    variables->Refresh();
}

// Clears the host selection, selects the object of each selected membership row, then runs the
// host's Fit to Objects command. With no valid selected row, it returns after clearing the
// selection and fits nothing.
void CLayoutPropertiesDlg::OnFitToObjects() {
    gSDK->ClearSelection();
    KVListBrowserCtrl* members = GetListBrowserCtrlByID(kMembersList);
    int32_t row = members->GetFirstSelectedRow();
    if (row < 0 || static_cast<size_t>(row) >= fMembers.size()) return;
    do {
        // Stops at the first selected row that has no membership behind it.
        if (row < 0 || static_cast<size_t>(row) >= fMembers.size()) break;
        gSDK->SetObjectSelected(fMembers[static_cast<size_t>(row)].object, true);
    } while (members->GetNextSelectedRow(row));
    gSDK->RunNamedCommand(TXString("Fit to Objects"), 0);
}

}  // namespace RavidiDorodur::UI
