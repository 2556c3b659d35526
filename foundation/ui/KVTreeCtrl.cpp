/*
 * Implements the tree control on top of gSDK. Item handles are plain id triples that forward each
 * tree call, and they answer empty values when the tree is invalid or gSDK is missing. The host's
 * two callbacks carry only ids, so SetHandlers records the tree in a map keyed by dialog and
 * control id. The static callbacks look the tree up there, and the destructor erases every entry
 * naming it. SetHandlers must follow CreateControl, because the ids it registers are -1 until
 * attachment.
 */
#include "foundation/ui/KVTreeCtrl.h"

#include <map>
#include <string>
#include <utility>

#include "foundation/ui/KVDialog.h"
#include "korvane/ControlRecords.h"
#include "korvane/ISDK.h"
#include "sdk/HostBoundary.h"
#include "sdk/KCOM.h"

namespace KVFC::KVUI {
namespace {

using TreeKey = std::pair<int32_t, int32_t>;

// A function-local static is built on first use, so it exists before any tree registers, whatever
// the order of static initialisation.
std::map<TreeKey, KVTreeCtrl*>& Registry() {
    static std::map<TreeKey, KVTreeCtrl*> registry;
    return registry;
}

// Null when no tree registered those ids or when the tree's destructor already erased the entry.
KVTreeCtrl* FindTree(int32_t dialog, int32_t control) {
    auto it = Registry().find({dialog, control});
    return it == Registry().end() ? nullptr : it->second;
}

}  // namespace

// ---- containers -------------------------------------------------------------------------------

int32_t KVTreeCtrlContainer::DialogID() const {
    // A free-standing item keeps the id it was built with. A tree's root asks its tree's dialog at
    // each call and gets -1 when detached, which makes IsValid false.
    if (!fOwner) return fDialogID;
    const KVDialog* dialog = fOwner->GetDialog();
    return dialog ? dialog->GetDialogID() : -1;
}

KVTreeCtrlItem KVTreeCtrlContainer::GetParent() const {
    int32_t parent = -1;
    // The host fills parent. Any failure yields the default item, whose three ids are all -1.
    if (!IsValid() || !gSDK || !gSDK->GetTreeControlItemParent(DialogID(), fControlID, fItemID, &parent)) return {};
    return KVTreeCtrlItem(DialogID(), fControlID, parent);
}

int32_t KVTreeCtrlContainer::GetNumChildren() const {
    return IsValid() && gSDK ? gSDK->GetTreeControlChildCount(DialogID(), fControlID, fItemID) : 0;
}

KVTreeCtrlItem KVTreeCtrlContainer::GetChild(int32_t index) const {
    // An index at or past the child count gives the empty item. For example, with 3 children,
    // index 3 fails.
    if (!IsValid() || !gSDK || index >= GetNumChildren()) return {};
    return KVTreeCtrlItem(DialogID(), fControlID, gSDK->GetTreeControlChild(DialogID(), fControlID, fItemID, index));
}

KVTreeCtrlItem KVTreeCtrlContainer::AddChild(const TXString& text, bool atStart) {
    if (!IsValid() || !gSDK) return {};
    // Passing -1 as the item to follow makes the host insert first. This covers both atStart and a
    // childless item.
    int32_t after = -1;
    if (!atStart) {
        const int32_t count = GetNumChildren();
        // Otherwise the new item follows the current last child. For example, with 2 children,
        // child 1 is passed as the item to follow.
        if (count >= 1) after = gSDK->GetTreeControlChild(DialogID(), fControlID, fItemID, count - 1);
    }
    return KVTreeCtrlItem(DialogID(), fControlID, gSDK->InsertTreeControlItem(DialogID(), fControlID, text, fItemID, after, 0));
}

KVTreeCtrlItem KVTreeCtrlContainer::InsertChildAfter(const TXString& text, const KVTreeCtrlItem& sibling) {
    if (!IsValid() || !gSDK) return {};
    // sibling is used only for its item id; it is not checked against this container.
    return KVTreeCtrlItem(DialogID(), fControlID,
                          gSDK->InsertTreeControlItem(DialogID(), fControlID, text, fItemID, sibling.GetItemID(), 0));
}

TXString KVTreeCtrlContainer::GetText() const {
    TXString text;
    if (IsValid() && gSDK) gSDK->GetTreeControlItemText(DialogID(), fControlID, fItemID, text);
    return text;
}

void KVTreeCtrlContainer::SetText(const TXString& text) {
    if (IsValid() && gSDK) gSDK->SetTreeControlItemText(DialogID(), fControlID, fItemID, text);
}

int32_t KVTreeCtrlContainer::GetState() const {
    int32_t state = 0;
    // Returns 0 both for state 0 and for any failure; the bool overload tells these apart.
    return GetState(state) ? state : 0;
}

bool KVTreeCtrlContainer::GetState(int32_t& state) const {
    int32_t answer = 0;
    if (!IsValid() || !gSDK || !gSDK->GetTreeControlItemState(DialogID(), fControlID, fItemID, &answer)) return false;
    // A host answer outside 0 to 2 leaves state untouched and reports false.
    if (answer < 0 || answer > 2) return false;
    state = answer;
    return true;
}

void KVTreeCtrlContainer::SetState(int32_t state) {
    if (IsValid() && gSDK) gSDK->SetTreeControlItemState(DialogID(), fControlID, fItemID, state);
}

void KVTreeCtrlContainer::SetItemData(int64_t data) {
    if (IsValid() && gSDK) gSDK->SetTreeControlItemData(DialogID(), fControlID, fItemID, data);
}

int64_t KVTreeCtrlContainer::GetItemData() const {
    int64_t data = 0;
    // data stays 0 when the tree is invalid or gSDK is missing.
    if (IsValid() && gSDK) gSDK->GetTreeControlItemData(DialogID(), fControlID, fItemID, &data);
    return data;
}

void KVTreeCtrlContainer::SetItemValueA(int64_t value) {
    if (IsValid() && gSDK) gSDK->SetTreeControlItemValueA(DialogID(), fControlID, fItemID, value);
}

void KVTreeCtrlContainer::SetItemValueB(int64_t value) {
    if (IsValid() && gSDK) gSDK->SetTreeControlItemValueB(DialogID(), fControlID, fItemID, value);
}

void KVTreeCtrlContainer::SetItemFlagA(bool on) {
    if (IsValid() && gSDK) gSDK->SetTreeControlItemFlagA(DialogID(), fControlID, fItemID, on);
}

void KVTreeCtrlContainer::SetItemFlagB(bool on) {
    if (IsValid() && gSDK) gSDK->SetTreeControlItemFlagB(DialogID(), fControlID, fItemID, on);
}

void KVTreeCtrlContainer::SetItemFlagC(bool on) {
    if (IsValid() && gSDK) gSDK->SetTreeControlItemFlagC(DialogID(), fControlID, fItemID, on);
}

void KVTreeCtrlContainer::ApplyItemCommandA() {
    if (IsValid() && gSDK) gSDK->TreeControlItemCommandA(DialogID(), fControlID, fItemID);
}

void KVTreeCtrlContainer::ApplyItemCommandB() {
    if (IsValid() && gSDK) gSDK->TreeControlItemCommandB(DialogID(), fControlID, fItemID);
}

// ---- the tree ---------------------------------------------------------------------------------

KVTreeCtrl::KVTreeCtrl(int32_t controlID) : KVControl(controlID) { fOwner = this; }

// Walks the whole map; erase returns the following iterator, so removing several entries keeps the
// loop valid.
KVTreeCtrl::~KVTreeCtrl() {
    // Entries of earlier runs point here too; entries another tree took over stay.
    for (auto it = Registry().begin(); it != Registry().end();)
        it = it->second == this ? Registry().erase(it) : std::next(it);
    fQuery = nullptr;
    fNotify = nullptr;
}

// The container half has its own control id, which stays -1 until this copies the KVControl id.
// Until then the root's IsValid is false.
void KVTreeCtrl::OnAttachToDialog() { KVTreeCtrlContainer::fControlID = KVControl::fControlID; }

// The host tree is created only with a dialog and gSDK, but attachment and the id copy always
// happen, and true is returned regardless.
bool KVTreeCtrl::CreateControl(KVDialog* dialog, int16_t width, int16_t height) {
    if (dialog && gSDK) gSDK->CreateTreeControl(dialog->GetDialogID(), KVControl::fControlID, width, height);
    AttachDialog(dialog);
    OnAttachToDialog();
    return true;
}

bool KVTreeCtrl::SetTreeFlag(bool on) {
    int32_t dialog = 0;
    // False without a dialog id, without gSDK, or when the host refuses.
    return HostDialogID(dialog) && gSDK && gSDK->SetTreeControlFlag(dialog, KVControl::fControlID, on);
}

void KVTreeCtrl::LinkControl(const KVControl& control) {
    int32_t dialog = 0;
    if (HostDialogID(dialog) && gSDK) gSDK->LinkTreeControl(dialog, KVControl::fControlID, control.GetControlID());
}

void KVTreeCtrl::SetHandlers(const TXString& name, QueryHandler queryHandler, NotifyHandler notifyHandler) {
    fQuery = std::move(queryHandler);
    fNotify = std::move(notifyHandler);
    // Before attachment both this id and the container control id are -1, so the tree would be
    // registered and announced under -1.
    const int32_t dialog = DialogID();
    // Another call with the same ids replaces the earlier entry. A rerun with a new dialog id adds
    // a second entry, which the destructor also clears.
    Registry()[{dialog, KVTreeCtrlContainer::fControlID}] = this;
    // The name is copied into a std::string to give the record a NUL-terminated pointer, which
    // stays valid for the whole SendHostRequest call.
    const std::string text(name.GetCharPtr(), name.GetLength());
    const Korvane::TreeControlCallbackRecord record{dialog, KVTreeCtrlContainer::fControlID, text.c_str(),
                                                   &KVTreeCtrl::QueryCallback, &KVTreeCtrl::NotifyCallback};
    if (gSDK) gSDK->SendHostRequest(Korvane::kRequestTreeControlCallbacks, &record, nullptr);
}

KVTreeCtrlItem KVTreeCtrl::GetItem(int32_t itemID) const {
    // Built from ids alone with no host call, so an unknown itemID still gives an item whose
    // IsValid is true.
    return KVTreeCtrlItem(DialogID(), KVTreeCtrlContainer::fControlID, itemID);
}

KVTreeCtrlItem KVTreeCtrl::GetSelectedItem() const {
    int32_t dialog = 0, item = -1;
    // item stays -1 unless the host reports a selection; any failure gives the empty item.
    if (!HostDialogID(dialog) || !gSDK || !gSDK->GetTreeControlSelectedItem(dialog, KVControl::fControlID, &item)) return {};
    return GetItem(item);
}

void KVTreeCtrl::TransferItem(const KVControl& other, const KVTreeCtrlItem& first, const KVTreeCtrlItem& second) {
    int32_t dialog = 0;
    if (!HostDialogID(dialog) || !gSDK) return;
    // The destination parent comes from second.GetParent(), which makes a host query of its own.
    gSDK->TransferTreeControlItem(dialog, KVControl::fControlID, other.GetControlID(), first.GetItemID(),
                                  second.GetItemID(), second.GetParent().GetItemID());
}

bool KVTreeCtrl::TestValue(int64_t value) const {
    int32_t dialog = 0;
    return HostDialogID(dialog) && gSDK && gSDK->TestTreeControlValue(dialog, KVControl::fControlID, value);
}

int32_t KVTreeCtrl::SendRequest() {
    int32_t dialog = 0;
    // 0 without a dialog id or gSDK.
    return HostDialogID(dialog) && gSDK ? gSDK->SendTreeControlRequest(dialog, KVControl::fControlID) : 0;
}

// Called by the host: a query that fails answers false, a notification that fails ends there.
bool KVTreeCtrl::QueryCallback(int32_t dialog, int32_t control, int32_t item) {
    return CallFromHost(HostEntry::kTreeCallback, false, [dialog, control, item] {
        // The tree is looked up at call time, so a callback arriving after the tree was destroyed
        // finds no entry and answers false.
        KVTreeCtrl* tree = FindTree(dialog, control);
        if (!tree || !tree->fQuery) return false;
        // The handler receives a fresh item handle built from the ids, along with the raw control
        // and item ids.
        return tree->fQuery(tree->GetItem(item), control, item);
    });
}

void KVTreeCtrl::NotifyCallback(int32_t dialog, int32_t control, int32_t item) {
    CallFromHostVoid(HostEntry::kTreeCallback, [dialog, control, item] {
        KVTreeCtrl* tree = FindTree(dialog, control);
        // Without a registered tree or a notify handler, the notification is dropped.
        if (tree && tree->fNotify) tree->fNotify(tree->GetItem(item), control, item);
    });
}

}  // namespace KVFC::KVUI
