/*
 * The constructor collects every item's category and sorts them ignoring case. It keeps the first
 * spelling of each run that is equal ignoring case. The empty category is stored as the
 * placeholder text, and the constructor records its index and the index of the current category.
 * OnInitializeContent fills the pull-down from that list, DDX binds the menu to fChosenIndex, and
 * GetCategory turns the chosen index back into text.
 */
#include "tools/function_reference/ui/CSelClassDlg.h"

#include <algorithm>
#include <deque>

#include "foundation/ui/KVPullDownMenuCtrl.h"
#include "tools/function_reference/data/CItemsProvider.h"

namespace DVFR::UI {

CSelClassDlg::CSelClassDlg(Data::CItemsProvider& provider, const TXString& currentCategory,
                           const TXString& placeholder) {
    // The texts stay where they are made; the sort moves pointers only (a string's copy may not
    // get its room).
    std::deque<TXString> categories;
    // One entry per item, duplicates included; the deque keeps each text at one address while the
    // pointers are taken.
    for (size_t i = 0; i < provider.GetCount(); ++i) categories.push_back(provider.GetItem(i).GetCategory());
    std::vector<const TXString*> all;
    all.reserve(categories.size());
    for (const TXString& category : categories) all.push_back(&category);
    // A stable sort keeps equal spellings in item order, so the earliest item's spelling comes
    // first and is the one kept. For example, "Walls" before "walls" keeps "Walls".
    std::stable_sort(all.begin(), all.end(),
                     [](const TXString* a, const TXString* b) { return a->CompareNoCase(b->GetCharPtr()) < 0; });
    for (size_t i = 0; i < all.size(); ++i) {
        const TXString& text = *all[i];
        // Skips a text equal, ignoring case, to the one before, so each spelling appears once.
        if (i > 0 && text.CompareNoCase(all[i - 1]->GetCharPtr()) == 0) continue;
        const bool empty = text.GetLength() == 0;
        if (empty) fPlaceholderIndex = static_cast<int64_t>(fCategories.size());
        // Compared with the original text, not the placeholder: an empty current category selects
        // the placeholder entry.
        if (text.CompareNoCase(currentCategory.GetCharPtr()) == 0)
            fChosenIndex = static_cast<int16_t>(fCategories.size());
        fCategories.push_back(empty ? placeholder : text);
    }
}

CSelClassDlg::~CSelClassDlg() = default;

TXString CSelClassDlg::GetCategory() const {
    // An out-of-range index or the placeholder gives empty text. Otherwise the kept spelling is
    // returned, whose case may differ from the current category passed in.
    if (fChosenIndex < 0 || static_cast<size_t>(fChosenIndex) >= fCategories.size() || fChosenIndex == fPlaceholderIndex)
        return TXString();
    return fCategories[static_cast<size_t>(fChosenIndex)];
}

bool CSelClassDlg::CreateDialogLayout() { return CreateDialogLayoutFromRsrc(kLayoutID); }

void CSelClassDlg::OnInitializeContent() {
    KVDialog::OnInitializeContent();
    KVFC::KVUI::KVPullDownMenuCtrl* menu = GetPullDownMenuCtrlByID(kCategoryMenuID);
    if (!menu) return;
    for (const TXString& category : fCategories) menu->AddItem(category);
}

// The menu's selected index is exchanged with fChosenIndex, so the entry chosen in the constructor
// shows first and the user's pick is read back.
void CSelClassDlg::OnDDXInitialize() { AddDDX_PulldownMenu(kCategoryMenuID, &fChosenIndex); }

}  // namespace DVFR::UI
