/*
 * Wraps the host's list browser. KVListBrowserCtrl owns the control, while KVListBrowserColumn and
 * KVListBrowserItem are small handles that hold the dialog ID, control ID and a column (and row)
 * and forward each call to the host. The handles keep the dialog ID they were built with, whereas
 * the control resolves it through HostDialogID on every call. Row values live in fRowValues, which
 * the row methods keep index-aligned with the host's rows unless fHostRowMode is set. Selection
 * queries walk the rows one by one, asking the host about each.
 */
#include "foundation/ui/KVListBrowserCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "foundation/tools/CRGBColor.h"
#include "foundation/ui/KVAlerts.h"
#include "foundation/ui/KVDialog.h"
#include "korvane/ISDK.h"
#include "sdk/HXListBrowser.h"
#include "sdk/KCOM.h"
#include "sdk/TXResStr.h"

namespace KVFC::KVUI {
namespace {

// Read on each call, so every host call uses the current callback.
HostCallbackPtr CB() { return gCurrentHostCallback; }
// Plain narrowing: values outside the 16-bit range wrap, so 40000 becomes -25536.
int16_t To16(int32_t value) { return static_cast<int16_t>(value); }

// The colour wrappers by their setter and getter selectors.
template <class Set>
void SendColor(const Set& set, int32_t dialog, int32_t control, int32_t row, int32_t column, int32_t r, int32_t g,
               int32_t b) {
    set(CB(), dialog, control, row, column, r, g, b);
}

// The host function is passed in so one body serves every colour getter. The colour is left
// untouched when the host fails. Each channel is cut to 8 bits, so 256 becomes 0 and -1 becomes
// 255.
template <class Get>
bool ReadColor(const Get& get, int32_t dialog, int32_t control, int32_t row, int32_t column, Tools::CRGBColor& color) {
    int32_t r = 0, g = 0, b = 0;
    if (!get(CB(), dialog, control, row, column, &r, &g, &b)) return false;
    color.SetRGB(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
    return true;
}

}  // namespace

// ---- columns ------------------------------------------------------------------------------------

KVListBrowserColumn::KVListBrowserColumn(int32_t dialogID, int32_t controlID, int16_t columnIndex)
    : fColumn(columnIndex), fDialogID(dialogID), fControlID(controlID) {}

// Returns 0 unless the host writes a width; the host's success answer is dropped.
int16_t KVListBrowserColumn::GetWidth() const {
    int16_t width = 0;
    HX_GetListBrowserColumnWidth(CB(), fDialogID, fControlID, fColumn, &width);
    return width;
}

// Type 1 is never sent, so asking for it leaves the host column's type as it is. ApplyColumnKind
// inherits this.
void KVListBrowserColumn::SetColumnType(int16_t type) {
    if (type != 1) HX_SetListBrowserColumnType(CB(), fDialogID, fControlID, fColumn, type);
}

int16_t KVListBrowserColumn::GetColumnType() const { return HX_GetListBrowserColumnType(CB(), fDialogID, fControlID, fColumn); }

void KVListBrowserColumn::SetColumnDisplayType(int16_t type) {
    HX_SetListBrowserColumnDisplayType(CB(), fDialogID, fControlID, fColumn, type);
}

int16_t KVListBrowserColumn::GetColumnDisplayType() const {
    return HX_GetListBrowserColumnDisplayType(CB(), fDialogID, fControlID, fColumn);
}

void KVListBrowserColumn::SetOwnerDrawnType(uint8_t value) {
    HX_SetListBrowserColumnOwnerDrawnType(CB(), fDialogID, fControlID, fColumn, value);
}

int32_t KVListBrowserColumn::GetOwnerDrawnType() const {
    return HX_GetListBrowserColumnOwnerDrawnType(CB(), fDialogID, fControlID, fColumn);
}

void KVListBrowserColumn::SetHeaderJust(int32_t value) {
    HX_SetListBrowserColumnHeaderJust(CB(), fDialogID, fControlID, fColumn, value);
}

int32_t KVListBrowserColumn::GetHeaderJust() const {
    int32_t value = 0;
    HX_GetListBrowserColumnHeaderJust(CB(), fDialogID, fControlID, fColumn, &value);
    return value;
}

void KVListBrowserColumn::SetHeaderToolTip(const TXString& text, const TXString& secondText) {
    HX_SetListBrowserColumnHeaderToolTip(CB(), fDialogID, fControlID, fColumn, &text, &secondText);
}

// Both texts are cleared on failure, so callers never read stale text.
bool KVListBrowserColumn::GetHeaderToolTip(TXString& text, TXString& secondText) const {
    if (HX_GetListBrowserColumnHeaderToolTip(CB(), fDialogID, fControlID, fColumn, &text, &secondText)) return true;
    text.Clear();
    secondText.Clear();
    return false;
}

void KVListBrowserColumn::SetColumnAttribute(int16_t value) {
    HX_SetListBrowserColumnAttribute(CB(), fDialogID, fControlID, fColumn, value);
}

int16_t KVListBrowserColumn::GetColumnAttribute() const {
    return HX_GetListBrowserColumnAttribute(CB(), fDialogID, fControlID, fColumn);
}

void KVListBrowserColumn::SetColumnFlagA(bool value) { HX_SetListBrowserColumnFlagTwo(CB(), fDialogID, fControlID, fColumn, value); }
bool KVListBrowserColumn::GetColumnFlagA() const { return HX_GetListBrowserColumnFlagTwo(CB(), fDialogID, fControlID, fColumn) != 0; }
void KVListBrowserColumn::SetColumnFlagB(bool on) { HX_SetListBrowserColumnFlag(CB(), fDialogID, fControlID, fColumn, on); }
bool KVListBrowserColumn::GetColumnFlagB() const { return HX_GetListBrowserColumnFlag(CB(), fDialogID, fControlID, fColumn) != 0; }

void KVListBrowserColumn::SetColumnIntValue(int32_t value) {
    HX_SetListBrowserColumnIntValue(CB(), fDialogID, fControlID, fColumn, value);
}

int32_t KVListBrowserColumn::GetControlValue() const { return HX_GetListBrowserValue(CB(), fDialogID, fControlID); }

bool KVListBrowserColumn::SendColumnCommand() { return HX_SendListBrowserColumnCommand(CB(), fDialogID, fControlID, fColumn) != 0; }

int32_t KVListBrowserColumn::SendColumnRequest() {
    return gSDK ? gSDK->SendListBrowserColumnRequest(fDialogID, fControlID, fColumn) : 0;
}

// A code of 0 sets nothing and answers false. A code of 1 sends true and any other non-zero code
// sends false; both answer true, even when gSDK is missing.
bool KVListBrowserColumn::SetSortCode(int16_t code) {
    if (code == 0) return false;
    if (gSDK) gSDK->SetListBrowserColumnOrder(fDialogID, fControlID, fColumn, code == 1);
    return true;
}

// first and second are cut to 16 bits by To16, while third goes through whole.
int16_t KVListBrowserColumn::AddDataItem(const TXString& text, int32_t first, int32_t second, int32_t third) {
    return HX_InsertListBrowserColumnDataItem(CB(), fDialogID, fControlID, fColumn, &text, To16(first), To16(second), third);
}

// Sets the type first, then the display type.
void KVListBrowserColumn::ApplyColumnKind(int16_t type, int16_t displayType) {
    SetColumnType(type);
    SetColumnDisplayType(displayType);
}

// Answers -1 when the host finds nothing, whatever it wrote to index. FindDataItemB does the same
// through the host's item lookup.
int16_t KVListBrowserColumn::FindDataItem(const TXString& text) const {
    int16_t index = -1;
    return HX_FindListBrowserColumnDataItem(CB(), fDialogID, fControlID, fColumn, &text, &index) ? index : int16_t{-1};
}

int16_t KVListBrowserColumn::FindDataItemB(const TXString& text) const {
    int16_t index = -1;
    return HX_FindListBrowserColumnItem(CB(), fDialogID, fControlID, fColumn, &text, &index) ? index : int16_t{-1};
}

int16_t KVListBrowserColumn::GetNumDataItems() const {
    return HX_GetNumListBrowserColumnDataItems(CB(), fDialogID, fControlID, fColumn);
}

bool KVListBrowserColumn::RemoveDataItem(int16_t index) {
    return HX_RemoveListBrowserColumnDataItem(CB(), fDialogID, fControlID, fColumn, index) != 0;
}

void KVListBrowserColumn::RemoveAllDataItems() { HX_RemoveAllListBrowserColumnDataItems(CB(), fDialogID, fControlID, fColumn); }

// ---- cells --------------------------------------------------------------------------------------

void KVListBrowserItem::SetItemImage(int16_t image) {
    // Uses the same host call as SetItemInfo, with an empty text.
    const TXString empty;
    HX_SetListBrowserItemInfo(CB(), fDialogID, fControlID, static_cast<int16_t>(fRow), fColumn, &empty, image);
}

void KVListBrowserItem::SetItemInfo(const TXString& text, int16_t image) {
    HX_SetListBrowserItemInfo(CB(), fDialogID, fControlID, static_cast<int16_t>(fRow), fColumn, &text, image);
}

// GetItemText and GetItemImage each make a full GetItemInfo call and keep one half of it.
TXString KVListBrowserItem::GetItemText() const {
    TXString text;
    int32_t image = -1;
    GetItemInfo(text, image);
    return text;
}

int32_t KVListBrowserItem::GetItemImage() const {
    TXString text;
    int32_t image = -1;
    GetItemInfo(text, image);
    return image;
}

// Reads into locals, so the caller's values change only on success; on failure text is cleared and
// image is -1. The row is cut to 16 bits here, while some other cell calls pass it whole.
bool KVListBrowserItem::GetItemInfo(TXString& text, int32_t& image) const {
    TXString read;
    int16_t index = -1;
    if (HX_GetListBrowserItemInfo(CB(), fDialogID, fControlID, static_cast<int16_t>(fRow), fColumn, &read, &index)) {
        text = read;
        image = index;
        return true;
    }
    text.Clear();
    image = -1;
    return false;
}

bool KVListBrowserItem::SetUsingColumnDataItem(int32_t index) {
    return HX_SetListBrowserItemUsingColumnDataItem(CB(), fDialogID, fControlID, fRow, fColumn, index) != 0;
}

bool KVListBrowserItem::GetColumnDataItem(int32_t& index) const {
    return HX_GetListBrowserItemColumnDataItem(CB(), fDialogID, fControlID, fRow, fColumn, &index) != 0;
}

void KVListBrowserItem::SetItemState(int32_t value) {
    HX_SetListBrowserItemState(CB(), fDialogID, fControlID, static_cast<int16_t>(fRow), fColumn, To16(value));
}

bool KVListBrowserItem::GetRowFlag() const { return HX_TestListBrowserItemFlag(CB(), fDialogID, fControlID, fRow) != 0; }

void KVListBrowserItem::SetFormatValue(int32_t value) {
    HX_SetListBrowserItemFormatValue(CB(), fDialogID, fControlID, fRow, fColumn, value);
}

// Answers -1 when the host read fails.
int32_t KVListBrowserItem::GetFormatValue() const {
    int32_t value = -1;
    return HX_GetListBrowserItemFormatValue(CB(), fDialogID, fControlID, fRow, fColumn, &value) ? value : -1;
}

void KVListBrowserItem::SetFormatByte(uint8_t value) {
    HX_SetListBrowserItemFormatByte(CB(), fDialogID, fControlID, fRow, fColumn, value);
}

// The byte is widened to int32_t so failure can answer -1, which differs from every byte value 0
// to 255.
int32_t KVListBrowserItem::GetFormatByte() const {
    uint8_t value = 0;
    return HX_GetListBrowserItemFormatByte(CB(), fDialogID, fControlID, fRow, fColumn, &value) ? value : -1;
}

void KVListBrowserItem::SetFormatColor(const Tools::CRGBColor& color) {
    SetFormatColor(color.GetRed(), color.GetGreen(), color.GetBlue());
}

void KVListBrowserItem::SetFormatColor(int32_t red, int32_t green, int32_t blue) {
    SendColor(HX_SetListBrowserItemFormatColor, fDialogID, fControlID, fRow, fColumn, red, green, blue);
}

bool KVListBrowserItem::GetFormatColor(Tools::CRGBColor& color) const {
    return ReadColor(HX_GetListBrowserItemFormatColor, fDialogID, fControlID, fRow, fColumn, color);
}

// Selectors 1013, 1015 and 1017 pick the first three colour setters. Any other selector, 1019
// included, sets the fourth.
void KVListBrowserItem::SetColor(int32_t selector, int32_t red, int32_t green, int32_t blue) {
    switch (selector) {
        case 1013: SendColor(HX_SetListBrowserItemColorOne, fDialogID, fControlID, fRow, fColumn, red, green, blue); break;
        case 1015: SendColor(HX_SetListBrowserItemColorTwo, fDialogID, fControlID, fRow, fColumn, red, green, blue); break;
        case 1017: SendColor(HX_SetListBrowserItemColorThree, fDialogID, fControlID, fRow, fColumn, red, green, blue); break;
        default: SendColor(HX_SetListBrowserItemColorFour, fDialogID, fControlID, fRow, fColumn, red, green, blue); break;
    }
}

// The getters follow the same rule with 1014, 1016 and 1018. Any other selector reads the fourth.
bool KVListBrowserItem::GetColor(int32_t selector, Tools::CRGBColor& color) const {
    switch (selector) {
        case 1014: return ReadColor(HX_GetListBrowserItemColorOne, fDialogID, fControlID, fRow, fColumn, color);
        case 1016: return ReadColor(HX_GetListBrowserItemColorTwo, fDialogID, fControlID, fRow, fColumn, color);
        case 1018: return ReadColor(HX_GetListBrowserItemColorThree, fDialogID, fControlID, fRow, fColumn, color);
        default: return ReadColor(HX_GetListBrowserItemColorFour, fDialogID, fControlID, fRow, fColumn, color);
    }
}

void KVListBrowserItem::SetColorOne(const Tools::CRGBColor& c) { SetColor(1013, c.GetRed(), c.GetGreen(), c.GetBlue()); }
void KVListBrowserItem::SetColorOne(int32_t r, int32_t g, int32_t b) { SetColor(1013, r, g, b); }
void KVListBrowserItem::SetColorTwo(const Tools::CRGBColor& c) { SetColor(1015, c.GetRed(), c.GetGreen(), c.GetBlue()); }
void KVListBrowserItem::SetColorTwo(int32_t r, int32_t g, int32_t b) { SetColor(1015, r, g, b); }
void KVListBrowserItem::SetColorThree(const Tools::CRGBColor& c) { SetColor(1017, c.GetRed(), c.GetGreen(), c.GetBlue()); }
void KVListBrowserItem::SetColorThree(int32_t r, int32_t g, int32_t b) { SetColor(1017, r, g, b); }
void KVListBrowserItem::SetColorFour(const Tools::CRGBColor& c) { SetColor(1019, c.GetRed(), c.GetGreen(), c.GetBlue()); }
void KVListBrowserItem::SetColorFour(int32_t r, int32_t g, int32_t b) { SetColor(1019, r, g, b); }
bool KVListBrowserItem::GetColorOne(Tools::CRGBColor& color) const { return GetColor(1014, color); }
bool KVListBrowserItem::GetColorTwo(Tools::CRGBColor& color) const { return GetColor(1016, color); }
bool KVListBrowserItem::GetColorThree(Tools::CRGBColor& color) const { return GetColor(1018, color); }
bool KVListBrowserItem::GetColorFour(Tools::CRGBColor& color) const { return GetColor(1020, color); }
// Sends -1 for every channel through the first colour setter.
void KVListBrowserItem::ResetColorOne() { SetColor(1013, -1, -1, -1); }

// Unlike the CRGBColor form, this writes the channels even on failure: each holds what the host
// wrote, or -1 if it wrote nothing.
bool KVListBrowserItem::GetColorOne(int32_t& red, int32_t& green, int32_t& blue) const {
    int32_t r = -1, g = -1, b = -1;
    const bool ok = HX_GetListBrowserItemColorOne(CB(), fDialogID, fControlID, fRow, fColumn, &r, &g, &b) != 0;
    red = r;
    green = g;
    blue = b;
    return ok;
}

void KVListBrowserItem::SetPatternIndex(int32_t value) {
    HX_SetListBrowserItemPatternIndex(CB(), fDialogID, fControlID, fRow, fColumn, value);
}

int32_t KVListBrowserItem::GetPatternIndex() const {
    int32_t value = -1;
    return HX_GetListBrowserItemPatternIndex(CB(), fDialogID, fControlID, fRow, fColumn, &value) ? value : -1;
}

void KVListBrowserItem::SetGradientOrImageRefNumber(int32_t first, int32_t second) {
    HX_SetListBrowserItemGradientOrImageRefNumber(CB(), fDialogID, fControlID, fRow, fColumn, first, second);
}

// Answers only whether the host read succeeded; the two numbers are dropped.
bool KVListBrowserItem::HasGradientOrImageRefNumber() const {
    int32_t first = 0, second = 0;
    return HX_GetListBrowserItemGradientOrImageRefNumber(CB(), fDialogID, fControlID, fRow, fColumn, &first, &second) != 0;
}

void KVListBrowserItem::SetMultImageIndexes(int32_t first, int32_t second, int32_t third) {
    HX_SetListBrowserItemMultImageIndexes(CB(), fDialogID, fControlID, fRow, fColumn, first, second, third);
}

// All three outputs are -1 on failure.
bool KVListBrowserItem::GetMultImageIndexes(int32_t& first, int32_t& second, int32_t& third) const {
    int32_t a = -1, b = -1, c = -1;
    if (!HX_GetListBrowserItemMultImageIndexes(CB(), fDialogID, fControlID, fRow, fColumn, &a, &b, &c)) {
        first = second = third = -1;
        return false;
    }
    first = a;
    second = b;
    third = c;
    return true;
}

void KVListBrowserItem::SetIntAttribute(int32_t value) {
    HX_SetListBrowserItemIntAttribute(CB(), fDialogID, fControlID, fRow, fColumn, value);
}

// Returns 0 both on failure and for a stored 0.
int32_t KVListBrowserItem::GetIntAttribute() const {
    int32_t value = 0;
    return HX_GetListBrowserItemIntAttribute(CB(), fDialogID, fControlID, fRow, fColumn, &value) ? value : 0;
}

// Only a negative value travels, as its magnitude: -12 sends 12, while 0 or any positive value
// sends 0. Nothing happens without gSDK.
void KVListBrowserItem::SetImageResource(int32_t value, int32_t second) {
    if (gSDK) gSDK->SetListBrowserItemResource(fDialogID, fControlID, fRow, fColumn, value < 0 ? -value : 0, second);
}

// The inverse of SetImageResource: a host value of 12 comes back as -12, and a host value of 0 or
// below leaves value at 0. Both outputs are 0 when the read fails.
bool KVListBrowserItem::GetImageResource(int32_t& value, int32_t& second) const {
    value = 0;
    second = 0;
    int32_t first = -1, other = -1;
    if (!gSDK || !gSDK->GetListBrowserItemResource(fDialogID, fControlID, fRow, fColumn, &first, &other)) return false;
    if (first > 0) value = -first;
    second = other;
    return true;
}

void KVListBrowserItem::SetCellValueA(int32_t value) {
    if (gSDK) gSDK->SetListBrowserItemValueA(fDialogID, fControlID, fRow, fColumn, value);
}

int32_t KVListBrowserItem::GetCellValueA() const {
    int32_t value = -1;
    return gSDK && gSDK->GetListBrowserItemValueA(fDialogID, fControlID, fRow, fColumn, &value) ? value : -1;
}

void KVListBrowserItem::SetCellValueB(int16_t value) {
    if (gSDK) gSDK->SetListBrowserItemValueB(fDialogID, fControlID, static_cast<int16_t>(fRow), fColumn, value);
}

// Returns 0 when gSDK is missing or the host writes nothing.
int16_t KVListBrowserItem::GetCellValueB() const {
    int16_t value = 0;
    if (gSDK) gSDK->GetListBrowserItemValueB(fDialogID, fControlID, static_cast<int16_t>(fRow), fColumn, &value);
    return value;
}

// Same as the two-argument form with an empty text.
void KVListBrowserItem::SetItemTextKey(int64_t value) { SetItemTextKey(value, TXString()); }

void KVListBrowserItem::SetItemTextKey(int64_t value, const TXString& text) {
    if (gSDK) gSDK->SetListBrowserItemTextRef(fDialogID, fControlID, value, text, static_cast<int16_t>(fRow), fColumn);
}

// Passes the cell's row as an index into its column's data items, and answers only whether the
// host found that item.
bool KVListBrowserItem::HasDataItemAtRow() const {
    TXString text;
    int32_t a = -1, b = -1, c = -1;
    return HX_GetListBrowserColumnDataItemInfo(CB(), fDialogID, fControlID, fColumn, static_cast<int16_t>(fRow), &text, &a,
                                               &b, &c) != 0;
}

// ---- the control --------------------------------------------------------------------------------

KVListBrowserCtrl::KVListBrowserCtrl(int32_t controlID) : KVControl(controlID) {}

KVListBrowserCtrl::~KVListBrowserCtrl() = default;

// Row mode starts off, so the row methods keep fRowValues until SetHostRowMode is called. With no
// dialog, the host is asked with dialog ID 0. The answer is always true, whatever AttachDialog
// returns.
bool KVListBrowserCtrl::CreateControl(KVDialog* dialog, int16_t width, int16_t height) {
    fHostRowMode = false;
    HX_CreateListBrowser(CB(), dialog ? dialog->GetDialogID() : 0, fControlID, width, height);
    AttachDialog(dialog);
    return true;
}

bool KVListBrowserCtrl::Refresh() {
    int32_t d = 0;
    return HostDialogID(d) && HX_RefreshListBrowser(CB(), d, fControlID) != 0;
}

// Flag setters without an answer do nothing when no dialog resolves; those with an answer return
// false.
void KVListBrowserCtrl::SetStateFlag(bool on) {
    if (int32_t d = 0; HostDialogID(d)) HX_SetListBrowserFlagOne(CB(), d, fControlID, on);
}

bool KVListBrowserCtrl::GetStateFlag() const {
    int32_t d = 0;
    return HostDialogID(d) && HX_GetListBrowserFlagOne(CB(), d, fControlID) != 0;
}

void KVListBrowserCtrl::SetFlagTwo(bool on) {
    if (int32_t d = 0; HostDialogID(d)) HX_SetListBrowserFlagTwo(CB(), d, fControlID, on);
}

bool KVListBrowserCtrl::SetFlagThree(bool on) {
    int32_t d = 0;
    return HostDialogID(d) && HX_SetListBrowserFlagThree(CB(), d, fControlID, on) != 0;
}

bool KVListBrowserCtrl::SetFlagFour(bool on) {
    int32_t d = 0;
    return HostDialogID(d) && HX_SetListBrowserFlagFour(CB(), d, fControlID, on) != 0;
}

void KVListBrowserCtrl::SetFlagFive(bool on) {
    if (int32_t d = 0; HostDialogID(d)) HX_SetListBrowserFlagFive(CB(), d, fControlID, on);
}

void KVListBrowserCtrl::SetFlagSix(bool on) {
    if (int32_t d = 0; HostDialogID(d)) HX_SetListBrowserFlagSix(CB(), d, fControlID, on);
}

void KVListBrowserCtrl::SetFlagSeven(bool on) {
    if (int32_t d = 0; HostDialogID(d)) HX_SetListBrowserFlagSeven(CB(), d, fControlID, on);
}

bool KVListBrowserCtrl::GetFlagSeven() const {
    int32_t d = 0;
    return HostDialogID(d) && HX_GetListBrowserFlagSeven(CB(), d, fControlID) != 0;
}

bool KVListBrowserCtrl::EnableDropOnIndices(int32_t first, int32_t last, bool on) {
    int32_t d = 0;
    return HostDialogID(d) && HX_EnableListBrowserDropOnIndices(CB(), d, fControlID, first, last, on) != 0;
}

// QueryState answers 0 without a dialog, while GetIntState below answers -1.
int32_t KVListBrowserCtrl::QueryState() const {
    int32_t d = 0;
    return HostDialogID(d) ? HX_QueryListBrowserState(CB(), d, fControlID) : 0;
}

int32_t KVListBrowserCtrl::GetIntState() const {
    int32_t d = 0;
    return HostDialogID(d) ? HX_GetListBrowserIntState(CB(), d, fControlID) : -1;
}

int32_t KVListBrowserCtrl::Query(int16_t first, int16_t second) const {
    int32_t d = 0;
    return HostDialogID(d) ? HX_QueryListBrowser(CB(), d, fControlID, 1, first, second) : -1;
}

// third is cut to 16 bits.
bool KVListBrowserCtrl::SendRequestValues(int16_t first, int16_t second, int32_t third) {
    int32_t d = 0;
    return HostDialogID(d) && HX_SendListBrowserRequest(CB(), d, fControlID, first, second, To16(third)) != 0;
}

int32_t KVListBrowserCtrl::SendRequest() {
    int32_t d = 0;
    return HostDialogID(d) && gSDK ? gSDK->SendListBrowserRequest(d, fControlID) : 0;
}

// The flag is set even when the host call is skipped, so the row methods follow it regardless.
void KVListBrowserCtrl::SetHostRowMode(bool on) {
    if (int32_t d = 0; HostDialogID(d) && gSDK) gSDK->SetListBrowserRowMode(d, fControlID, on);
    fHostRowMode = on;
}

// Asks the host each time instead of reading fHostRowMode, so the two can differ, for example
// after a SetHostRowMode call made without a dialog.
bool KVListBrowserCtrl::GetHostRowMode() const {
    int32_t d = 0;
    return HostDialogID(d) && gSDK && gSDK->GetListBrowserRowMode(d, fControlID);
}

int32_t KVListBrowserCtrl::QueryRowMode() const {
    int32_t d = 0;
    return HostDialogID(d) && gSDK ? gSDK->QueryListBrowserRowMode(d, fControlID) : 0;
}

int32_t KVListBrowserCtrl::SendRowModeRequest() {
    int32_t d = 0;
    return HostDialogID(d) && gSDK ? gSDK->SendListBrowserRowModeRequest(d, fControlID) : 0;
}

// ---- images -------------------------------------------------------------------------------------

int32_t KVListBrowserCtrl::AddImage(const TXString& path, const TXString& secondPath) {
    int32_t d = 0;
    if (!HostDialogID(d) || !gSDK) return -1;
    return gSDK->AddListBrowserImage(d, fControlID, path, secondPath.GetLength() ? secondPath : path);
}

// Codes outside 1 to 7 give empty paths, and an empty second path falls back to the first. So
// AddStandardImage(2, 0) sends the Visible image twice.
int32_t KVListBrowserCtrl::AddStandardImage(int16_t code, int16_t secondCode) {
    return AddImage(GetStandardImagePath(code), GetStandardImagePath(secondCode));
}

// Code 6 gives "Korvane/Standard Images/Checkmark.png"; code 0 or 8 gives an empty text.
TXString KVListBrowserCtrl::GetStandardImagePath(int16_t code) {
    static const char* const kNames[] = {"Blank", "Visible", "Invisible", "Gray", "DontSave", "Checkmark", "WhiteCheckmark"};
    if (code < 1 || code > 7) return TXString();
    return TXString("Korvane/Standard Images/") + kNames[code - 1] + ".png";
}

// ---- columns ------------------------------------------------------------------------------------

int16_t KVListBrowserCtrl::SavedWidth(int16_t column, const TXString& key, int16_t width) {
    // The key is registered for this column before the lookup, so it is registered even when no
    // value has been saved. A saved "250" gives 250, while "5", "1200" or "abc" (read as 0) keep
    // the passed width.
    if (!fDialog || key.GetLength() == 0) return width;
    fDialog->RegisterColumnWidthKey(fControlID, column, key);
    TXString saved;
    if (!fDialog->LookUpSavedValue(key, saved)) return width;
    // Widths outside 11..999 come from a damaged or foreign setting: the default stands. Read as
    // atoi reads, through strtol, whose overflow is defined.
    const long value = std::strtol(saved.GetCharPtr(), nullptr, 10);
    return value >= 11 && value <= 999 ? static_cast<int16_t>(value) : width;
}

KVListBrowserColumn KVListBrowserCtrl::AddColumn(const TXString& header, int16_t width) { return AddColumn(header, TXString(), width); }

// The new column goes after the last one: with 3 columns it gets index 3, and its saved width key
// is registered for column 3. Without a dialog, nothing is inserted and the handle has dialog 0
// and column -1.
KVListBrowserColumn KVListBrowserCtrl::AddColumn(const TXString& header, const TXString& savedWidthKey, int16_t width) {
    int32_t d = 0;
    if (!HostDialogID(d)) return KVListBrowserColumn(0, fControlID, -1);
    const int16_t count = HX_GetListBrowserColumnCount(CB(), d, fControlID);
    width = SavedWidth(count, savedWidthKey, width);
    HX_InsertListBrowserColumn(CB(), d, fControlID, count, &header, width);
    return KVListBrowserColumn(d, fControlID, count);
}

KVListBrowserColumn KVListBrowserCtrl::InsertColumn(int16_t index, const TXString& header, int16_t width) {
    return InsertColumn(index, header, TXString(), width);
}

KVListBrowserColumn KVListBrowserCtrl::InsertColumn(int16_t index, const TXString& header, const TXString& savedWidthKey,
                                                    int16_t width) {
    int32_t d = 0;
    // Without a dialog, the handle still carries the requested index, with dialog 0.
    if (!HostDialogID(d)) return KVListBrowserColumn(0, fControlID, index);
    width = SavedWidth(index, savedWidthKey, width);
    HX_InsertListBrowserColumn(CB(), d, fControlID, index, &header, width);
    return KVListBrowserColumn(d, fControlID, index);
}

// Returns -1 without a dialog, not 0.
int32_t KVListBrowserCtrl::GetNumColumns() const {
    int32_t d = 0;
    return HostDialogID(d) ? HX_GetListBrowserColumnCount(CB(), d, fControlID) : -1;
}

KVListBrowserColumn KVListBrowserCtrl::GetColumn(int16_t index) const {
    int32_t d = 0;
    // The answer is not checked; the handle gets d as it stands after the call.
    HostDialogID(d);
    return KVListBrowserColumn(d, fControlID, index);
}

bool KVListBrowserCtrl::GetColumnWidth(int16_t index, int16_t& width) const {
    int32_t d = 0;
    return HostDialogID(d) && HX_GetListBrowserColumnWidth(CB(), d, fControlID, index, &width) != 0;
}

bool KVListBrowserCtrl::SendColumnIndex(int16_t value) {
    int32_t d = 0;
    return HostDialogID(d) && HX_SendListBrowserColumnIndex(CB(), d, fControlID, value) != 0;
}

// ---- rows and row values ------------------------------------------------------------------------

int32_t KVListBrowserCtrl::AddRow(const TXString& text, int32_t value) {
    int32_t d = 0;
    if (!HostDialogID(d)) return -1;
    // RowCount's -1 is taken to mean an empty list.
    int32_t index = RowCount(d);
    if (index == -1) index = 0;
    // A full list takes no more rows; a count that wrapped negative names no row either.
    if (index < 0 || index >= kMaxRows) return -1;
    // For example, 3 values while the host has 5 rows resizes the array to 6 with zeros and sets
    // slot 5. The value is stored before the host inserts the row, and it stays whatever the host
    // answers.
    if (!fHostRowMode) {
        if (fRowValues.size() == static_cast<size_t>(index))
            fRowValues.push_back(value);  // the common case: the values kept up with the rows
        else {
            if (fRowValues.size() < static_cast<size_t>(index) + 1) fRowValues.resize(static_cast<size_t>(index) + 1, 0);
            fRowValues[static_cast<size_t>(index)] = value;
        }
    }
    return HX_InsertListBrowserItem(CB(), d, fControlID, To16(index), &text);
}

int32_t KVListBrowserCtrl::InsertRow(int16_t index, const TXString& text, int32_t value) {
    int32_t d = 0;
    if (!HostDialogID(d)) return -1;
    // The host's answered index, not the requested one, places the value. With 2 values and an
    // answer of 4, the array is padded to 4 and the value goes in at 4, moving any later values
    // one index up. A negative answer leaves the array alone.
    const int32_t answer = HX_InsertListBrowserItem(CB(), d, fControlID, index, &text);
    if (answer >= 0 && !fHostRowMode) {
        const size_t at = static_cast<size_t>(answer);
        if (fRowValues.size() < at) fRowValues.resize(at, 0);
        fRowValues.insert(fRowValues.begin() + static_cast<std::ptrdiff_t>(at), value);
    }
    return answer;
}

bool KVListBrowserCtrl::DeleteRow(int16_t index) {
    int32_t d = 0;
    if (!HostDialogID(d)) return false;
    // The value is erased before the host deletes the row, whatever the host answers. Indexes
    // outside the array only reach the host.
    if (!fHostRowMode && index >= 0 && static_cast<size_t>(index) < fRowValues.size())
        fRowValues.erase(fRowValues.begin() + index);
    return HX_DeleteListBrowserItem(CB(), d, fControlID, index) != 0;
}

void KVListBrowserCtrl::DeleteAllRows() {
    // Cleared even in host row mode and without a dialog.
    fRowValues.clear();
    if (int32_t d = 0; HostDialogID(d)) HX_DeleteAllListBrowserItems(CB(), d, fControlID);
}

int32_t KVListBrowserCtrl::GetNumRows() const {
    int32_t d = 0;
    if (!HostDialogID(d)) return 0;
    const int32_t count = RowCount(d);
    // A RowCount of -1 counts as no rows.
    return count == -1 ? 0 : count;
}

int32_t KVListBrowserCtrl::GetRowValue(int32_t row) const {
    // Returns 0 both outside the array and for a stored 0. It reads only fRowValues and never asks
    // the host.
    return row >= 0 && static_cast<size_t>(row) < fRowValues.size() ? fRowValues[static_cast<size_t>(row)] : 0;
}

void KVListBrowserCtrl::SetRowValue(int32_t row, int32_t value) {
    // Only rows the host has: the array never grows past them, whatever row a caller names.
    int32_t d = 0;
    if (row < 0 || !HostDialogID(d)) return;
    const int32_t count = RowCount(d);
    // For example, with 5 host rows, row 7 is ignored, and row 4 grows the array to 5 if it is
    // shorter.
    if (count <= 0 || row >= count) return;
    if (fRowValues.size() < static_cast<size_t>(row) + 1) fRowValues.resize(static_cast<size_t>(row) + 1, 0);
    fRowValues[static_cast<size_t>(row)] = value;
}

int32_t KVListBrowserCtrl::FindRowByValue(int32_t value) const {
    // The first match wins, and only fRowValues is searched.
    auto it = std::find(fRowValues.begin(), fRowValues.end(), value);
    return it == fRowValues.end() ? -1 : static_cast<int32_t>(it - fRowValues.begin());
}

// Inserts empty rows at positions from through through, padding the values up to each answered
// index without setting them, so new rows read 0 from GetRowValue.
void KVListBrowserCtrl::AppendEmptyRows(int32_t dialog, int32_t from, int32_t through) {
    const TXString empty;
    for (int32_t i = from; i <= through; ++i) {
        const int32_t answer = HX_InsertListBrowserItem(CB(), dialog, fControlID, To16(i), &empty);
        if (answer < 0) return;  // the host refuses more rows
        if (!fHostRowMode && fRowValues.size() < static_cast<size_t>(answer) + 1)
            fRowValues.resize(static_cast<size_t>(answer) + 1, 0);
    }
}

// ---- selection ----------------------------------------------------------------------------------

bool KVListBrowserCtrl::IsSelected(int32_t dialog, int32_t row) const {
    // The row is cut to 16 bits; callers pass the dialog ID they have already resolved.
    return HX_IsListBrowserItemSelected(CB(), dialog, fControlID, To16(row)) != 0;
}

bool KVListBrowserCtrl::IsRowSelected(int32_t row) const {
    int32_t d = 0;
    return HostDialogID(d) && IsSelected(d, row);
}

void KVListBrowserCtrl::SelectRow(int32_t row, bool select) { SelectRows(row, row, select); }

void KVListBrowserCtrl::SelectRows(int32_t first, int32_t last, bool select) {
    if (int32_t d = 0; HostDialogID(d)) HX_SetListBrowserSelection(CB(), d, fControlID, To16(first), To16(last), select);
}

void KVListBrowserCtrl::SelectRows(const std::vector<int32_t>& rows, bool select) {
    for (int32_t row : rows) SelectRows(row, row, select);
}

// A RowCount of -1 runs no loop and answers -1, the same as no selection.
int32_t KVListBrowserCtrl::GetFirstSelectedRow() const {
    int32_t d = 0;
    if (!HostDialogID(d)) return -1;
    const int32_t count = RowCount(d);
    for (int32_t row = 0; row < count; ++row)
        if (IsSelected(d, row)) return row;
    return -1;
}

int32_t KVListBrowserCtrl::GetLastSelectedRow() const {
    int32_t d = 0;
    if (!HostDialogID(d)) return -1;
    // Makes one host query per row, starting from the last.
    for (int32_t row = RowCount(d) - 1; row >= 0; --row)
        if (IsSelected(d, row)) return row;
    return -1;
}

// Passing -1 starts the search at row 0.
bool KVListBrowserCtrl::GetNextSelectedRow(int32_t& row) const {
    ++row;
    return FindSelectedRowForward(row);
}

// Stops at the first selected row at or after row. When there is none, it returns false with row
// at the row count.
bool KVListBrowserCtrl::FindSelectedRowForward(int32_t& row) const {
    int32_t d = 0;
    if (!HostDialogID(d)) return false;
    const int32_t count = RowCount(d);
    if (count == -1) return false;
    while (row < count && !IsSelected(d, row)) ++row;
    return row < count;
}

bool KVListBrowserCtrl::FindSelectedRowBackward(int32_t& row) const {
    int32_t d = 0;
    // Below row 0 the walk has nothing to find (and would never end).
    if (row < 0 || !HostDialogID(d)) return false;
    while (row >= 0 && !IsSelected(d, row)) --row;
    return row >= 0;
}

// Like GetNextSelectedRow, but with the dialog ID already resolved, which saves a lookup per step
// in the walks below.
bool KVListBrowserCtrl::NextSelected(int32_t dialog, int32_t& row) const {
    const int32_t count = RowCount(dialog);
    if (count == -1) return false;
    ++row;
    while (row < count && !IsSelected(dialog, row)) ++row;
    return row < count;
}

void KVListBrowserCtrl::DeselectAllRows() {
    int32_t d = 0;
    if (!HostDialogID(d)) return;
    // Each row is deselected before NextSelected looks past it, so the walk moves forward from the
    // row just cleared.
    int32_t row = GetFirstSelectedRow();
    if (row == -1) return;
    do {
        HX_SetListBrowserSelection(CB(), d, fControlID, To16(row), To16(row), false);
    } while (NextSelected(d, row));
}

bool KVListBrowserCtrl::GetSelectedRows(std::vector<int32_t>& rows) const {
    rows.clear();
    int32_t d = 0;
    // GetFirstSelectedRow resolves the dialog on its own; d is resolved here for the walk.
    int32_t row = GetFirstSelectedRow();
    if (row == -1 || !HostDialogID(d)) return false;
    do {
        rows.push_back(row);
    } while (NextSelected(d, row));
    return !rows.empty();
}

// ---- hierarchical rows --------------------------------------------------------------------------

bool KVListBrowserCtrl::TestRowA(int32_t row) const {
    int32_t d = 0;
    return HostDialogID(d) && gSDK && gSDK->TestListBrowserRowA(d, fControlID, To16(row));
}

bool KVListBrowserCtrl::TestRowB(int32_t row) const {
    int32_t d = 0;
    return HostDialogID(d) && gSDK && gSDK->TestListBrowserRowB(d, fControlID, To16(row));
}

// count and the return value are the same host-written number; both are 0 when the call is
// skipped.
int32_t KVListBrowserCtrl::ApplyRowCommandA(int32_t row, bool flag, int32_t& count) {
    int16_t hidden = 0;
    if (int32_t d = 0; HostDialogID(d) && gSDK) gSDK->ApplyListBrowserRowCommandA(d, fControlID, To16(row), flag, &hidden);
    count = hidden;
    return hidden;
}

int32_t KVListBrowserCtrl::ApplyRowCommandB(int32_t row, bool flag, int32_t& count) {
    int16_t items = 0;
    if (int32_t d = 0; HostDialogID(d) && gSDK) {
        // The row's items are counted before the command runs.
        gSDK->CountListBrowserRowItems(d, fControlID, To16(row), &items);
        gSDK->ApplyListBrowserRowCommandB(d, fControlID, To16(row), flag);
    }
    count = items;
    return items;
}

TXString KVListBrowserCtrl::GetRowLabel(int32_t row, bool fallback) const {
    TXString label;
    int32_t d = 0;
    if (!HostDialogID(d) || !gSDK) return label;
    gSDK->GetListBrowserRowLabel(d, fControlID, To16(row), label);
    // With fallback set, an empty label is replaced by the row's text in the host's label column,
    // and a negative column leaves it empty. The value that the cell read also writes is dropped.
    if (fallback && label.GetLength() == 0) {
        const int16_t column = gSDK->GetListBrowserLabelColumn(d, fControlID);
        int32_t value = 0;
        if (column >= 0) gSDK->GetListBrowserCellText(d, fControlID, To16(row), column, label, &value);
    }
    return label;
}

void KVListBrowserCtrl::AlertRowsNotShown(int64_t count, int64_t shownAtMost) {
    // Does nothing for a count of 0 or below, and a negative shownAtMost is shown as 0. The
    // resource text takes the limit first and the count not shown second, for example 1000 then
    // 200.
    if (count <= 0) return;
    // Both numbers in the one form alerts write counts in.
    const std::string limit = AlertCountText(std::max<int64_t>(shownAtMost, 0));
    const std::string notShown = AlertCountText(count);
    TXString text;
    text.Format(TXResStr("ListBrowser", "rows_not_shown").GetCharPtr(), limit.c_str(), notShown.c_str());
    AlertInform(text, "");
}

}  // namespace KVFC::KVUI
