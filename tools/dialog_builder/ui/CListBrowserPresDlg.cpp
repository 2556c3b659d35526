/*
 * Edits how a list browser control is presented. The control's value text is parsed into fValues
 * on construction and formatted back by ApplyTo. The columns of fValues show in one list box, and
 * the selected column's items in a second, with list index equal to vector index in both. Width,
 * kind and the item value pull-downs are scratch fields: ShowColumn and ShowItem load them from
 * the selection, and DispatchEvent copies a changed one back into the selected column or item. The
 * two flags are bound straight into fValues.
 */
#include "tools/dialog_builder/ui/CListBrowserPresDlg.h"

#include <utility>

#include "foundation/ui/CStandardEditTextBoxDlg.h"
#include "foundation/ui/KVAlerts.h"
#include "foundation/ui/KVListBoxCtrl.h"
#include "foundation/ui/KVPullDownMenuCtrl.h"
#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/ui/BuilderDialogs.h"

namespace RavidiDorodur::UI {

using KVFC::KVUI::KVListBoxCtrl;

// All editing happens on this parsed copy; data changes only through ApplyTo.
CListBrowserPresDlg::CListBrowserPresDlg(const Controls::CControlData& data)
    : fValues(ParseListBrowserText(data.value)) {}

CListBrowserPresDlg::~CListBrowserPresDlg() = default;

void CListBrowserPresDlg::ApplyTo(Controls::CControlData& data) const {
    data.value.Clear();
    data.value = FormatListBrowserText(fValues);
}

bool CListBrowserPresDlg::CreateDialogLayout() { return CreateDialogLayoutFromRsrc(kLayoutID); }

// Only the two flags are bound directly into fValues. The other fields are copied to and from the
// selected column or item by the handlers.
void CListBrowserPresDlg::OnDDXInitialize() {
    AddDDX_CheckButton(kFirstFlag, &fValues.firstFlag);
    AddDDX_CheckButton(kSecondFlag, &fValues.secondFlag);
    AddDDX_EditInteger(kWidth, &fWidth);
    AddDDX_PulldownMenu(kKind, &fKind);
    AddDDX_CheckButton(kItemCheck, &fItemCheck);
    AddDDX_PulldownMenu(kItemFirstValue, &fItemFirstValue);
    AddDDX_PulldownMenu(kItemSecondValue, &fItemSecondValue);
}

void CListBrowserPresDlg::OnSetUpEvent() {
    KVDialog::OnSetUpEvent();
    // Fills the pull-downs from strings 18 to 20 for kind, 9 to 15 for the first item value and 16
    // to 17 for the second.
    for (short index = 18; index <= 20; ++index) GetPullDownMenuCtrlByID(kKind)->AddItem(BuilderString(kStrings, index));
    for (short index = 9; index <= 15; ++index)
        GetPullDownMenuCtrlByID(kItemFirstValue)->AddItem(BuilderString(kStrings, index));
    for (short index = 16; index <= 17; ++index)
        GetPullDownMenuCtrlByID(kItemSecondValue)->AddItem(BuilderString(kStrings, index));
    KVListBoxCtrl* columns = GetListBoxCtrlByID(kColumnsList);
    // Columns are added in vector order, so list index i is fValues.columns[i].
    for (const SListBrowserColumn& column : fValues.columns) columns->AddItem(column.name);
}

// Writes the raw selection to index, even -1 or an out-of-range value, and returns null in those
// cases.
SListBrowserColumn* CListBrowserPresDlg::SelectedColumn(int32_t* index) {
    const int32_t selected = GetListBoxCtrlByID(kColumnsList)->GetSelectedIndex();
    if (index) *index = selected;
    if (selected < 0 || static_cast<size_t>(selected) >= fValues.columns.size()) return nullptr;
    return &fValues.columns[selected];
}

// The item index is taken against the selected column, since kItemsList shows that column's items.
// With no column selected, it returns null.
SListBrowserColumnItem* CListBrowserPresDlg::SelectedItem(int32_t* index) {
    SListBrowserColumn* column = SelectedColumn();
    const int32_t selected = GetListBoxCtrlByID(kItemsList)->GetSelectedIndex();
    if (index) *index = selected;
    if (!column || selected < 0 || static_cast<size_t>(selected) >= column->items.size()) return nullptr;
    return &column->items[selected];
}

// Column controls need any column selection. Up is off on the first column and Down on the last:
// with 3 columns and column 2 selected, only Up is on. Item controls also need a column selected.
void CListBrowserPresDlg::OnUpdateUI() {
    KVDialog::OnUpdateUI();
    const int32_t column = GetListBoxCtrlByID(kColumnsList)->GetSelectedIndex();
    const int32_t columns = GetListBoxCtrlByID(kColumnsList)->GetItemCount();
    const int32_t item = GetListBoxCtrlByID(kItemsList)->GetSelectedIndex();
    const int32_t items = GetListBoxCtrlByID(kItemsList)->GetItemCount();
    const bool hasColumn = column != -1;
    const bool hasItem = hasColumn && item != -1;
    for (int32_t id : {9, 10, 13, 14, 15, 16, 18, 19}) EnableControl(id, hasColumn);
    EnableControl(kColumnUp, hasColumn && column != 0);
    EnableControl(kColumnDown, hasColumn && column < columns - 1);
    for (int32_t id : {20, 21, 24, 25, 26, 27, 28}) EnableControl(id, hasItem);
    EnableControl(kItemUp, hasItem && item != 0);
    EnableControl(kItemDown, hasItem && item < items - 1);
}

void CListBrowserPresDlg::DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs&) {
    switch (controlID) {
        case kColumnsList: ShowColumn(); break;
        case kAddColumn: OnAddColumn(); break;
        case kRenameColumn: OnRenameColumn(); break;
        case kDeleteColumn: OnDeleteColumn(); break;
        case kColumnUp: OnMoveColumn(-1); break;
        case kColumnDown: OnMoveColumn(1); break;
        // Width and kind edits go straight into the selected column; with no selection, only the
        // scratch value changes.
        case kWidth:
            if (SListBrowserColumn* column = SelectedColumn()) column->width = fWidth;
            break;
        case kKind:
            if (SListBrowserColumn* column = SelectedColumn()) column->kind = fKind;
            break;
        case kItemsList: ShowItem(); break;
        case kAddItem: OnAddItem(); break;
        case kRenameItem: OnRenameItem(); break;
        case kDeleteItem: OnDeleteItem(); break;
        case kItemUp: OnMoveItem(-1); break;
        case kItemDown: OnMoveItem(1); break;
        case kItemFirstValue:
            if (SListBrowserColumnItem* item = SelectedItem()) item->firstValue = fItemFirstValue;
            break;
        case kItemSecondValue:
            if (SListBrowserColumnItem* item = SelectedItem()) item->secondValue = fItemSecondValue;
            break;
        default: break;
    }
}

// Loads width and kind and rebuilds the items list for the selected column. Without a selection,
// the scratch fields keep their values but are still exchanged.
void CListBrowserPresDlg::ShowColumn() {
    if (SListBrowserColumn* column = SelectedColumn()) {
        fWidth = column->width;
        fKind = static_cast<int16_t>(column->kind);
        KVListBoxCtrl* items = GetListBoxCtrlByID(kItemsList);
        items->DeleteAllItems();
        for (const SListBrowserColumnItem& item : column->items) items->AddItem(item.name);
    }
    ExchangeDDX(true);
}

void CListBrowserPresDlg::ShowItem() {
    if (SListBrowserColumnItem* item = SelectedItem()) {
        fItemFirstValue = static_cast<int16_t>(item->firstValue);
        fItemSecondValue = static_cast<int16_t>(item->secondValue);
        ExchangeDDX(true);
    }
}

// Runs a name-entry dialog whose title comes from string titleIndex. out is set only when that
// dialog returns 1.
bool CListBrowserPresDlg::AskName(short titleIndex, const TXString& initial, const char* tag, TXString& out) {
    KVFC::KVUI::CStandardEditTextBoxDlg entry(BuilderString(kStrings, titleIndex), TXString("Name:"), initial,
                                             BuilderString(kStrings, 4), BuilderString(kStrings, 5));
    if (RunBuilderDialog(entry, tag) != 1) return false;
    out = entry.GetText();
    return true;
}

void CListBrowserPresDlg::OnAddColumn() {
    TXString name;
    if (!AskName(1, TXString(), "ListBrowserPresAddCol", name)) return;
    SListBrowserColumn column;
    column.name = name;
    fValues.columns.push_back(column);
    // Sets the width field to 60 for the new column, which is selected next.
    fWidth = 60;
    KVListBoxCtrl* columns = GetListBoxCtrlByID(kColumnsList);
    columns->AddItem(name);
    SelectOnly(columns, static_cast<int32_t>(fValues.columns.size()) - 1);
    ExchangeDDX(true);
}

void CListBrowserPresDlg::OnRenameColumn() {
    int32_t index = -1;
    SListBrowserColumn* column = SelectedColumn(&index);
    TXString name;
    if (!column || !AskName(2, column->name, "ListBrowserPresEditCol", name)) return;
    column->name = name;
    GetListBoxCtrlByID(kColumnsList)->SetItemText(index, name);
}

// Asks only when a column is selected. On OK, the column and its list row are removed at the same
// index.
void CListBrowserPresDlg::OnDeleteColumn() {
    int32_t index = -1;
    if (!SelectedColumn(&index)) return;
    if (KVFC::KVUI::AlertQuestion(BuilderString(kStrings, 3), TXString(), 0, TXString(), TXString(), TXString(),
                                  TXString()) != KVFC::KVUI::kAlertOK)
        return;
    fValues.columns.erase(fValues.columns.begin() + index);
    GetListBoxCtrlByID(kColumnsList)->DeleteItem(index);
}

// Swaps the column with the neighbour step away and ignores moves past either end. It then
// rewrites both row texts, moves the selection and reloads the column. For example, index 2 with
// step -1 swaps with 1.
void CListBrowserPresDlg::OnMoveColumn(int32_t step) {
    int32_t index = -1;
    if (!SelectedColumn(&index)) return;
    const int32_t other = index + step;
    if (other < 0 || static_cast<size_t>(other) >= fValues.columns.size()) return;
    std::swap(fValues.columns[index], fValues.columns[other]);
    KVListBoxCtrl* columns = GetListBoxCtrlByID(kColumnsList);
    columns->SetItemText(index, fValues.columns[index].name);
    columns->SetItemText(other, fValues.columns[other].name);
    SelectOnly(columns, other);
    ShowColumn();
}

// New items start with flag set, first value 0 and second value 1, and are appended to the
// selected column and selected.
void CListBrowserPresDlg::OnAddItem() {
    SListBrowserColumn* column = SelectedColumn();
    TXString name;
    if (!column || !AskName(6, TXString(), "ListBrowserPresAddItem", name)) return;
    SListBrowserColumnItem item;
    item.flag = true;
    item.firstValue = 0;
    item.secondValue = 1;
    item.name = name;
    column->items.push_back(item);
    KVListBoxCtrl* items = GetListBoxCtrlByID(kItemsList);
    items->AddItem(name);
    SelectOnly(items, static_cast<int32_t>(column->items.size()) - 1);
    ExchangeDDX(true);
}

void CListBrowserPresDlg::OnRenameItem() {
    int32_t index = -1;
    SListBrowserColumnItem* item = SelectedItem(&index);
    TXString name;
    if (!item || !AskName(7, item->name, "ListBrowserPresEditItem", name)) return;
    item->name = name;
    GetListBoxCtrlByID(kItemsList)->SetItemText(index, name);
    ExchangeDDX(true);
}

// The column is fetched separately because SelectedItem returns only the item. The index it writes
// is used for both the erase and the list delete.
void CListBrowserPresDlg::OnDeleteItem() {
    int32_t index = -1;
    SListBrowserColumn* column = SelectedColumn();
    if (!column || !SelectedItem(&index)) return;
    if (KVFC::KVUI::AlertQuestion(BuilderString(kStrings, 8), TXString(), 0, TXString(), TXString(), TXString(),
                                  TXString()) != KVFC::KVUI::kAlertOK)
        return;
    column->items.erase(column->items.begin() + index);
    GetListBoxCtrlByID(kItemsList)->DeleteItem(index);
}

// Works like OnMoveColumn for items within the selected column, but does not reload the value
// fields.
void CListBrowserPresDlg::OnMoveItem(int32_t step) {
    int32_t index = -1;
    SListBrowserColumn* column = SelectedColumn();
    if (!column || !SelectedItem(&index)) return;
    const int32_t other = index + step;
    if (other < 0 || static_cast<size_t>(other) >= column->items.size()) return;
    std::swap(column->items[index], column->items[other]);
    KVListBoxCtrl* items = GetListBoxCtrlByID(kItemsList);
    items->SetItemText(index, column->items[index].name);
    items->SetItemText(other, column->items[other].name);
    SelectOnly(items, other);
}

}  // namespace RavidiDorodur::UI
