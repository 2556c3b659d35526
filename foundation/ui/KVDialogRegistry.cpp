// KVDialog's control registry, panes and saved settings.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "foundation/ui/KVAttributePopups.h"
#include "foundation/ui/KVCheckButtonCtrl.h"
#include "foundation/ui/KVChooseClassPopupCtrl.h"
#include "foundation/ui/KVColorCtrls.h"
#include "foundation/ui/KVDialog.h"
#include "foundation/ui/KVEditNumberCtrl.h"
#include "foundation/ui/KVEditTextCtrl.h"
#include "foundation/ui/KVImagePopupCtrl.h"
#include "foundation/ui/KVListBoxCtrl.h"
#include "foundation/ui/KVListBrowserCtrl.h"
#include "foundation/ui/KVPaneCtrl.h"
#include "foundation/ui/KVPictureCtrl.h"
#include "foundation/ui/KVPullDownMenuCtrl.h"
#include "foundation/ui/KVPushButtonCtrl.h"
#include "foundation/ui/KVSliderCtrl.h"
#include "foundation/ui/KVStaticTextCtrl.h"
#include "foundation/ui/KVStyleButtonCtrl.h"
#include "foundation/ui/KVTabCtrl.h"
#include "foundation/ui/KVThumbnailPopupCtrl.h"
#include "foundation/ui/KVTreeCtrl.h"
#include "korvane/ISDK.h"
#include "sdk/HXTraversal.h"
#include "sdk/KCOM.h"

namespace KVFC::KVUI {
namespace {

// Sixteen bytes hold any int32 in decimal, since -2147483648 needs only 11 characters plus the
// terminator.
TXString DecimalText(int32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return TXString(buffer);
}

// A saved coordinate: its text read with atoi rules (leading blanks, a sign, the digits up to the
// first other character). A text without a digit there, or a value outside 16 bits, counts as
// missing; strtol reports an overflow instead of leaving it undefined.
bool ReadShort(const TXString& text, int16_t& out) {
    const char* start = text.GetCharPtr();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    // strtol stops at the first non-digit, so "12px" reads as 12, while "abc" leaves end at start
    // and fails. " 70000" parses but is above INT16_MAX, so it counts as missing.
    if (end == start || errno == ERANGE || value < INT16_MIN || value > INT16_MAX) return false;
    out = static_cast<int16_t>(value);
    return true;
}

// Keeps '/' and ASCII letters anywhere, and digits only when not at index 0 of the whole text.
// "first" means index 0 of the text, not the first kept character, so " 1a" becomes "1a".
bool IsCategoryChar(char c, bool first) {
    return c == '/' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (!first && c >= '0' && c <= '9');
}

}  // namespace

// ---- registry ---------------------------------------------------------------------------------

void KVDialog::RegisterControl(KVControl* control, bool owned) {
    // A control whose id is already registered is ignored, along with its owned flag, so the first
    // registration of an id wins. The duplicate check is a linear search.
    if (!fControls || !control || FindControlByID(control->GetControlID())) return;
    fControls->emplace_back(control, owned);
}

// The scan runs in registration order and returns the first control with a matching id, or null
// when nothing is registered.
KVControl* KVDialog::FindControlByID(int32_t controlID) const {
    if (!fControls) return nullptr;
    for (const auto& [control, owned] : *fControls)
        if (control->GetControlID() == controlID) return control;
    return nullptr;
}

KVGroupBoxCtrl* KVDialog::GetGroupBoxCtrlByID(int32_t id) { return GetControlByID<KVGroupBoxCtrl>(id); }
KVRadioGroupBoxCtrl* KVDialog::GetRadioGroupBoxCtrlByID(int32_t id) { return GetControlByID<KVRadioGroupBoxCtrl>(id); }
KVCheckGroupBoxCtrl* KVDialog::GetCheckGroupBoxCtrlByID(int32_t id) { return GetControlByID<KVCheckGroupBoxCtrl>(id); }
KVTabPaneCtrl* KVDialog::GetTabPaneCtrlByID(int32_t id) { return GetControlByID<KVTabPaneCtrl>(id); }
KVTabCtrl* KVDialog::GetTabCtrlByID(int32_t id) { return GetControlByID<KVTabCtrl>(id); }
KVSwapPaneCtrl* KVDialog::GetSwapPaneCtrlByID(int32_t id) { return GetControlByID<KVSwapPaneCtrl>(id); }
KVSwapCtrl* KVDialog::GetSwapCtrlByID(int32_t id) { return GetControlByID<KVSwapCtrl>(id); }
KVEditTextCtrl* KVDialog::GetEditTextCtrlByID(int32_t id) { return GetControlByID<KVEditTextCtrl>(id); }
KVListBoxCtrl* KVDialog::GetListBoxCtrlByID(int32_t id) { return GetControlByID<KVListBoxCtrl>(id); }
KVListBrowserCtrl* KVDialog::GetListBrowserCtrlByID(int32_t id) { return GetControlByID<KVListBrowserCtrl>(id); }
KVPullDownMenuCtrl* KVDialog::GetPullDownMenuCtrlByID(int32_t id) { return GetControlByID<KVPullDownMenuCtrl>(id); }
KVPushButtonCtrl* KVDialog::GetPushButtonCtrlByID(int32_t id) { return GetControlByID<KVPushButtonCtrl>(id); }
KVCheckButtonCtrl* KVDialog::GetCheckButtonCtrlByID(int32_t id) { return GetControlByID<KVCheckButtonCtrl>(id); }
KVRadioButtonCtrl* KVDialog::GetRadioButtonCtrlByID(int32_t id) { return GetControlByID<KVRadioButtonCtrl>(id); }
KVStaticTextCtrl* KVDialog::GetStaticTextCtrlByID(int32_t id) { return GetControlByID<KVStaticTextCtrl>(id); }
KVEditIntegerCtrl* KVDialog::GetEditIntegerCtrlByID(int32_t id) { return GetControlByID<KVEditIntegerCtrl>(id); }
KVEditRealCtrl* KVDialog::GetEditRealCtrlByID(int32_t id) { return GetControlByID<KVEditRealCtrl>(id); }
KVColorButtonCtrl* KVDialog::GetColorButtonCtrlByID(int32_t id) { return GetControlByID<KVColorButtonCtrl>(id); }
KVColorPopupCtrl* KVDialog::GetColorPopupCtrlByID(int32_t id) { return GetControlByID<KVColorPopupCtrl>(id); }
KVColorPopupCustomCtrl* KVDialog::GetColorPopupCustomCtrlByID(int32_t id) { return GetControlByID<KVColorPopupCustomCtrl>(id); }
KVThumbnailPopupCtrl* KVDialog::GetThumbnailPopupCtrlByID(int32_t id) { return GetControlByID<KVThumbnailPopupCtrl>(id); }
KVStyleButtonCtrl* KVDialog::GetStyleButtonCtrlByID(int32_t id) { return GetControlByID<KVStyleButtonCtrl>(id); }
KVStyleGroupButtonCtrl* KVDialog::GetStyleGroupButtonCtrlByID(int32_t id) { return GetControlByID<KVStyleGroupButtonCtrl>(id); }
KVPatternPopupCtrl* KVDialog::GetPatternPopupCtrlByID(int32_t id) { return GetControlByID<KVPatternPopupCtrl>(id); }
KVLineAttributePopupCtrl* KVDialog::GetLineAttributePopupCtrlByID(int32_t id) { return GetControlByID<KVLineAttributePopupCtrl>(id); }
KVLineStylePopupCtrl* KVDialog::GetLineStylePopupCtrlByID(int32_t id) { return GetControlByID<KVLineStylePopupCtrl>(id); }
KVLineWeightPopupCtrl* KVDialog::GetLineWeightPopupCtrlByID(int32_t id) { return GetControlByID<KVLineWeightPopupCtrl>(id); }
KVMarkerPopupCtrl* KVDialog::GetMarkerPopupCtrlByID(int32_t id) { return GetControlByID<KVMarkerPopupCtrl>(id); }
KVSliderCtrl* KVDialog::GetSliderCtrlByID(int32_t id) { return GetControlByID<KVSliderCtrl>(id); }
KVPictureCtrl* KVDialog::GetPictureCtrlByID(int32_t id) { return GetControlByID<KVPictureCtrl>(id); }
KVChooseClassPopupCtrl* KVDialog::GetChooseClassPopupCtrlByID(int32_t id) { return GetControlByID<KVChooseClassPopupCtrl>(id); }
KVImagePopupCtrl* KVDialog::GetImagePopupCtrlByID(int32_t id) { return GetControlByID<KVImagePopupCtrl>(id); }
// OnAttachToDialog runs on every successful lookup, not only the first one.
KVTreeCtrl* KVDialog::GetTreeCtrlByID(int32_t id) {
    KVTreeCtrl* tree = GetControlByID<KVTreeCtrl>(id);
    if (tree) tree->OnAttachToDialog();
    return tree;
}

// ---- panes ------------------------------------------------------------------------------------

void KVDialog::RegisterPane(KVPaneCtrl* pane) {
    if (!fPanes || !pane) return;
    // The pane is attached to this dialog before it is registered. It is registered as not owned,
    // and it is appended to fPanes even when RegisterControl skipped it because of a duplicate id.
    pane->AttachDialog(this);
    RegisterControl(pane, false);
    fPanes->push_back(pane);
}

// ---- saved settings ---------------------------------------------------------------------------

void KVDialog::SetSavedSettingsTag(const TXString& tag) {
    fSavedTag = tag;
    // Clearing the name makes the next load fall back to the dialog title.
    fSavedName.Clear();
}

void KVDialog::SetSavedSettingsTag(const TXString& tag, const TXString& name) {
    fSavedTag = tag;
    fSavedName = name;
}

// A true value loads the position and size; false stores them. Both do nothing without a tag.
void KVDialog::SaveDialogSettings(bool load) {
    if (fSavedTag.GetLength() == 0) return;
    HostCallbackPtr cb = gCurrentHostCallback;
    if (load) {
        // The loaded category is built from "tag/name" and reduced to category characters. For
        // example, tag "My Tool" with name "Dlg 2" gives "MyTool/Dlg2".
        if (fSavedName.GetLength() == 0) fSavedName = GetDialogTitle();
        const TXString full = fSavedTag + "/" + fSavedName;
        std::string category;
        for (size_t i = 0; i < full.GetLength(); ++i) {
            const char c = full.GetCharPtr()[i];
            if (IsCategoryChar(c, i == 0)) category += c;
        }
        fSavedCategory = TXString(category.c_str());
        TXString x, y, width, height;
        const char* keys[] = {"x", "y", "width", "height"};
        TXString* values[] = {&x, &y, &width, &height};
        for (int i = 0; i < 4; ++i) {
            const TXString key(keys[i]);
            // Any key the host does not return stops the load and leaves fRememberedRect
            // unchanged.
            if (!HX_GetSavedSetting(cb, &fSavedCategory, &key, values[i])) return;
        }
        int16_t left = 0, top = 0, w = 0, h = 0;
        // All four values must parse as 16-bit numbers, or the remembered rectangle is not
        // updated.
        if (!ReadShort(x, left) || !ReadShort(y, top) || !ReadShort(width, w) || !ReadShort(height, h)) return;
        // The rectangle is stored as top, left, bottom, right. For example, x 100, y 50, width 300
        // and height 200 give {50, 100, 250, 400}.
        fRememberedRect = ShortRect{top, left, static_cast<int16_t>(top + h), static_cast<int16_t>(left + w)};
        return;
    }
    // The save branch writes under fSavedCategory, which this function sets only in the load
    // branch, so a save uses whatever category the last load computed.
    const ShortPoint position = GetDialogPosition();
    int16_t width = 0, height = 0;
    GetDialogSize(width, height);
    const std::pair<const char*, int32_t> entries[] = {
        {"x", position.h}, {"y", position.v}, {"width", width}, {"height", height}};
    for (const auto& [name, value] : entries) {
        const TXString key(name), text = DecimalText(value);
        HX_SetSavedSetting(cb, &fSavedCategory, &key, &text);
    }
}

bool KVDialog::LookUpSavedValue(const TXString& key, TXString& out) const {
    // This gives false without a category, without gSDK, or when the host has no value, and out is
    // left unchanged in each of those cases.
    if (fSavedCategory.GetLength() == 0 || !gSDK) return false;
    TXString value;
    if (!gSDK->GetSavedSetting(fSavedCategory, key, value)) return false;
    out = value;
    return true;
}

TXString KVDialog::GetSavedValue(const TXString& key, const TXString& defaultValue) const {
    TXString value;
    return LookUpSavedValue(key, value) ? value : defaultValue;
}

void KVDialog::SetSavedValue(const TXString& key, const TXString& value) {
    if (fSavedCategory.GetLength() == 0 || !gSDK) return;
    gSDK->SetSavedSetting(fSavedCategory, key, value);
}

void KVDialog::RegisterColumnWidthKey(int32_t listBrowserID, int16_t column, const TXString& key) {
    // For a column width record, kindOrColumn holds the column index and secondControlID is unused
    // (0). These records live in their own vector, apart from the pane selections.
    fColumnWidths.push_back(KVSavedSelection{listBrowserID, 0, column, key, {}});
}

void KVDialog::SaveColumnWidths() {
    if (fSavedCategory.GetLength() == 0 || !gSDK) return;
    for (const KVSavedSelection& record : fColumnWidths) {
        int16_t width = 0;
        // The host is asked with the dialog's own fControlID. A width is saved only when the host
        // reports one.
        if (gSDK->GetListBrowserColumnWidth(fControlID, record.controlID, static_cast<int16_t>(record.kindOrColumn), &width))
            SetSavedValue(record.key, DecimalText(width));
    }
}

void KVDialog::AddSavedTabSelection(int32_t tabID, const TXString& key) {
    // A kindOrColumn of 1 marks a tab selection, and 0 marks a list box paired with a swap
    // control. The other functions check this value to tell the two apart.
    fPaneSelections.push_back(KVSavedSelection{tabID, 0, 1, key, {}});
}

void KVDialog::AddSavedSwapSelection(int32_t listBoxID, int32_t swapID, const TXString& key, KVIndexMapping mapping) {
    fPaneSelections.push_back(KVSavedSelection{listBoxID, swapID, 0, key, std::move(mapping)});
}

KVIndexMapping KVDialog::GetSwapSelectionMapper(int32_t listBoxID, int32_t swapID) const {
    // The first list box and swap pair of kind 0 wins. When no pair matches, the result is an
    // empty function.
    for (const KVSavedSelection& record : fPaneSelections)
        if (record.kindOrColumn == 0 && record.controlID == listBoxID && record.secondControlID == swapID)
            return record.mapping;
    return {};
}

void KVDialog::SaveSelectionOfControl(int32_t controlID) {
    for (const KVSavedSelection& record : fPaneSelections) {
        if (record.controlID != controlID) continue;
        if (record.kindOrColumn == 0) {
            KVListBoxCtrl* list = GetListBoxCtrlByID(controlID);
            // Nothing is saved when the list box is missing or has no selection (-1). Otherwise
            // the mapping, called with true, turns the list index into the stored value.
            int32_t index = list ? list->GetSelectedIndex() : -1;
            if (index == -1) continue;
            if (record.mapping) index = record.mapping(true, index);
            SetSavedValue(record.key, DecimalText(index));
        } else if (KVTabCtrl* tab = GetTabCtrlByID(controlID)) {
            // A tab stores the id of its selected pane.
            SetSavedValue(record.key, DecimalText(tab->GetSelectedPaneID()));
        }
    }
}

void KVDialog::RestoreSelections() {
    for (const KVSavedSelection& record : fPaneSelections) {
        // A missing key reads as "0", so the first list entry or pane 0 is restored.
        const int32_t saved = GetSavedValue(record.key, "0").ToInt();
        if (record.kindOrColumn == 0) {
            if (KVListBoxCtrl* list = GetListBoxCtrlByID(record.controlID))
                list->SelectIndex(record.mapping ? record.mapping(false, saved) : saved);
            if (KVSwapCtrl* swap = GetSwapCtrlByID(record.secondControlID)) swap->ShowPane(saved);
        } else if (KVTabCtrl* tab = GetTabCtrlByID(record.controlID)) {
            // The saved pane id is shown directly, with no mapping for tabs.
            tab->ShowPane(saved);
        }
    }
}

}  // namespace KVFC::KVUI
