/*
 * Edits a control's common settings in member copies and hands them back through ApplyTo. The
 * alignment memberships are kept in fAlignments, which FillAlignmentList mirrors row for row in
 * the list browser, so a selected row index is also a vector index. Add, edit, delete and move
 * change the vector first and then rebuild the list with the row to select. Each entry is edited
 * in a CAlignmentDlg, whose pulldowns list the edge and mode names in the same order as
 * AlignmentEdgeName and AlignmentModeName, so a menu index is the stored value.
 */
#include "tools/dialog_builder/ui/CCommonSettingsDialog.h"

#include <utility>

#include "foundation/ui/KVListBrowserCtrl.h"
#include "foundation/ui/KVPullDownMenuCtrl.h"
#include "sdk/HXDialogs.h"
#include "sdk/HostCallback.h"
#include "tools/dialog_builder/BuilderStrings.h"
#include "tools/dialog_builder/controls/CCommonControl.h"
#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/ui/BuilderDialogs.h"

namespace RavidiDorodur::UI {

namespace {


void FillPullDown(KVFC::KVUI::KVPullDownMenuCtrl* menu, std::initializer_list<short> indexes) {
    for (short index : indexes) menu->AddItem(BuilderString(kBuilderStrings, index));
}

// Widens a pulldown index back to the int32 the record holds.
int32_t Widened(int16_t value) { return value; }

}  // namespace

TXString AlignmentEdgeName(int32_t edge) {
    // Edge value 0 to 3 maps to these strings, in the same order as the kEdge pulldown; any other
    // value gives empty text.
    constexpr short kIndexes[] = {15, 16, 14, 66};
    return edge >= 0 && edge < 4 ? BuilderString(kBuilderStrings, kIndexes[edge]) : TXString();
}

TXString AlignmentModeName(int32_t mode) {
    constexpr short kIndexes[] = {17, 18};
    return mode >= 0 && mode < 2 ? BuilderString(kBuilderStrings, kIndexes[mode]) : TXString();
}

// ---- CCommonSettingsDialog --------------------------------------------------------------------

CCommonSettingsDialog::CCommonSettingsDialog(Controls::CCommonControl* definition, const Controls::CControlData* data)
    : fDefinition(definition) {
    // With no data, every field keeps its default and the alignment list starts empty.
    if (!data) return;
    // The uint64 id is narrowed to int32 for the integer field, and ApplyTo sign-extends it back.
    fID = static_cast<int32_t>(data->id);
    fConstName = data->constName;
    fLabel = data->label;
    fHelpText = data->helpText;
    fHorzOffset = data->horzOffset;
    fVertOffset = data->vertOffset;
    // A binding value is stored as the index into its pulldown, whose items are strings 10, 19 and
    // 20.
    fBindLeft = static_cast<int16_t>(data->bindLeft);
    fBindRight = static_cast<int16_t>(data->bindRight);
    fBindTop = static_cast<int16_t>(data->bindTop);
    fBindBottom = static_cast<int16_t>(data->bindBottom);
    fAlignments = data->alignments;
}

CCommonSettingsDialog::~CCommonSettingsDialog() = default;

void CCommonSettingsDialog::ApplyTo(Controls::CControlData& data) const {
    data.id = static_cast<uint64_t>(static_cast<int64_t>(fID));
    data.constName = fConstName;
    data.label = fLabel;
    data.helpText = fHelpText;
    data.horzOffset = fHorzOffset;
    data.vertOffset = fVertOffset;
    data.bindLeft = Widened(fBindLeft);
    data.bindRight = Widened(fBindRight);
    data.bindTop = Widened(fBindTop);
    data.bindBottom = Widened(fBindBottom);
    data.alignments = fAlignments;
}

bool CCommonSettingsDialog::CreateDialogLayout() { return CreateDialogLayoutFromRsrc(kLayoutID); }

void CCommonSettingsDialog::OnDDXInitialize() {
    // The four binding menus get their items in the same call, before being linked to members.
    for (int32_t id : {kBindLeft, kBindRight, kBindTop, kBindBottom}) FillPullDown(GetPullDownMenuCtrlByID(id), {10, 19, 20});
    AddDDX_EditInteger(kID, &fID);
    AddDDX_EditText(kConstName, &fConstName, false);
    AddDDX_EditText(kLabel, &fLabel, false);
    AddDDX_EditText(kHorzOffset, &fHorzOffset, false);
    AddDDX_EditText(kVertOffset, &fVertOffset, false);
    AddDDX_EditText(kHelpText, &fHelpText, false);
    AddDDX_PulldownMenu(kBindLeft, &fBindLeft);
    AddDDX_PulldownMenu(kBindRight, &fBindRight);
    AddDDX_PulldownMenu(kBindTop, &fBindTop);
    AddDDX_PulldownMenu(kBindBottom, &fBindBottom);
}

void CCommonSettingsDialog::OnSetUpEvent() {
    KVDialog::OnSetUpEvent();
    KVFC::KVUI::KVListBrowserCtrl* list = GetListBrowserCtrlByID(kAlignmentList);
    // The columns are group, edge and mode, matching what FillAlignmentList puts in columns 0 to
    // 2.
    list->InsertColumn(0, BuilderString(kBuilderStrings, 11), 50);
    list->InsertColumn(1, BuilderString(kBuilderStrings, 12), 80);
    list->InsertColumn(2, BuilderString(kBuilderStrings, 13), 80);
    FillAlignmentList(-1);
}

void CCommonSettingsDialog::FillAlignmentList(int32_t row) {
    KVFC::KVUI::KVListBrowserCtrl* list = GetListBrowserCtrlByID(kAlignmentList);
    // Rebuilding drops the old selection, so the row to select is passed in.
    list->DeleteAllRows();
    for (size_t i = 0; i < fAlignments.size(); ++i) {
        const int32_t r = list->AddRow(fAlignments[i].group, 0);
        // Entries past the failure stay in fAlignments but have no row. For example, with 10
        // entries and a failure at i = 7, the alert counts 3.
        if (r < 0) {  // the host's list is full: the rest are only counted
            KVFC::KVUI::KVListBrowserCtrl::AlertRowsNotShown(static_cast<int64_t>(fAlignments.size() - i));
            break;
        }
        list->GetItem(r, 1).SetItemText(AlignmentEdgeName(fAlignments[i].edge));
        list->GetItem(r, 2).SetItemText(AlignmentModeName(fAlignments[i].mode));
    }
    if (row != -1) list->SelectRow(row, true);
}

// -1 when no row is selected.
int32_t CCommonSettingsDialog::SelectedRow() { return GetListBrowserCtrlByID(kAlignmentList)->GetFirstSelectedRow(); }

void CCommonSettingsDialog::OnUpdateUI() {
    KVDialog::OnUpdateUI();
    const int32_t row = SelectedRow();
    const int32_t rows = GetListBrowserCtrlByID(kAlignmentList)->GetNumRows();
    // For example, with 3 rows and row 2 selected, Up is enabled and Down is not, since 2 < 2
    // fails.
    EnableControl(kEditAlignment, row != -1);
    EnableControl(kDeleteAlignment, row != -1);
    EnableControl(kAlignmentUp, row > 0);
    EnableControl(kAlignmentDown, row != -1 && row < rows - 1);
    // The type-settings button needs a definition whose edit flags have first set.
    EnableControl(kTypeSettings, fDefinition && fDefinition->GetEditFlags().first);
}

void CCommonSettingsDialog::DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs&) {
    switch (controlID) {
        case kAddAlignment: OnAddAlignment(); break;
        case kEditAlignment: OnEditAlignment(); break;
        case kDeleteAlignment: OnDeleteAlignment(); break;
        case kAlignmentUp: OnMoveAlignmentUp(); break;
        case kAlignmentDown: OnMoveAlignmentDown(); break;
        default: break;
    }
}

void CCommonSettingsDialog::OnAddAlignment() {
    // One the list could not show could not be edited or removed either.
    if (fAlignments.size() >= static_cast<size_t>(KVFC::KVUI::KVListBrowserCtrl::kMaxRows)) {
        KVFC::KVUI::KVListBrowserCtrl::AlertRowsNotShown(1);
        return;
    }
    Controls::SControlAlignment entry;
    // A new membership starts in group "4" with the default edge and mode.
    entry.group = "4";
    CAlignmentDlg dialog(entry);
    // Anything but OK leaves the vector untouched.
    if (RunBuilderDialog(dialog, "CommonSettingsAddAlign") != 1) return;
    dialog.ApplyTo(entry);
    fAlignments.push_back(entry);
    // Selects the new last row.
    FillAlignmentList(static_cast<int32_t>(fAlignments.size()) - 1);
}

void CCommonSettingsDialog::OnEditAlignment() {
    const int32_t row = SelectedRow();
    // A row outside the vector is ignored.
    if (row < 0 || static_cast<size_t>(row) >= fAlignments.size()) return;
    CAlignmentDlg dialog(fAlignments[row]);
    if (RunBuilderDialog(dialog, "CommonSettingsEditAlign") != 1) return;
    dialog.ApplyTo(fAlignments[row]);
    FillAlignmentList(row);
}

void CCommonSettingsDialog::OnDeleteAlignment() {
    const int32_t row = SelectedRow();
    if (row < 0 || static_cast<size_t>(row) >= fAlignments.size()) return;
    // Asks the question in builder string 21 with no other texts, and the default button argument
    // is 0.
    const TXString text = BuilderString(kBuilderStrings, 21);
    const TXString empty;
    // The host's own answer codes: 1 is OK.
    const int16_t answer = HX_AlertQuestion(gCurrentHostCallback, &text, &empty, 0, &empty, &empty, &empty, &empty,
                                            &empty, &empty, &empty);
    if (answer != 1) return;
    fAlignments.erase(fAlignments.begin() + row);
    // After a delete, no row is selected.
    FillAlignmentList(-1);
}

void CCommonSettingsDialog::OnMoveAlignmentUp() {
    const int32_t row = SelectedRow();
    // Row 0 cannot move up.
    if (row <= 0 || static_cast<size_t>(row) >= fAlignments.size()) return;
    std::swap(fAlignments[row], fAlignments[row - 1]);
    // The selection follows the moved entry.
    FillAlignmentList(row - 1);
}

void CCommonSettingsDialog::OnMoveAlignmentDown() {
    const int32_t row = SelectedRow();
    // The last row cannot move down, and the +1 test also rejects an empty vector.
    if (row < 0 || static_cast<size_t>(row) + 1 >= fAlignments.size()) return;
    std::swap(fAlignments[row], fAlignments[row + 1]);
    FillAlignmentList(row + 1);
}

// ---- CAlignmentDlg ----------------------------------------------------------------------------

CAlignmentDlg::CAlignmentDlg(const Controls::SControlAlignment& entry)
    : fGroup(entry.group), fEdge(static_cast<int16_t>(entry.edge)), fMode(static_cast<int16_t>(entry.mode)) {}

CAlignmentDlg::~CAlignmentDlg() = default;

// Copies the edited group, edge and mode over the caller's entry; the caller calls it only after
// OK.
void CAlignmentDlg::ApplyTo(Controls::SControlAlignment& entry) const {
    entry.group = fGroup;
    entry.edge = fEdge;
    entry.mode = fMode;
}

bool CAlignmentDlg::CreateDialogLayout() { return CreateDialogLayoutFromRsrc(kLayoutID); }

void CAlignmentDlg::OnDDXInitialize() {
    // The item order must match AlignmentEdgeName and AlignmentModeName, because the menu index
    // becomes the stored value.
    FillPullDown(GetPullDownMenuCtrlByID(kEdge), {15, 16, 14, 66});
    FillPullDown(GetPullDownMenuCtrlByID(kMode), {17, 18});
    AddDDX_EditText(kGroup, &fGroup, false);
    AddDDX_PulldownMenu(kEdge, &fEdge);
    AddDDX_PulldownMenu(kMode, &fMode);
}

}  // namespace RavidiDorodur::UI
