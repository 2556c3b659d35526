/*
 * A dialog that edits the provider's entries one at a time. The entry list shows the names of
 * entries that pass the category menu and the filter; fRowIndex maps a shown name back to a
 * provider index, and fCurrentIndex names the entry whose fields are loaded. LoadItem copies an
 * entry into the DDX-bound members and records in fLoaded the field texts and parameter rows as
 * shown. StoreItem later compares the members byte by byte with that record, writes only what
 * differs into a copy, and hands the copy to the provider. Moving to another entry, locale,
 * category or filter commits the current entry first through CommitCurrent.
 */
#include "tools/function_reference/ui/CDVFRDlg.h"

#include <algorithm>
#include <cstring>
#include <deque>

#include "foundation/ui/CStandardEditTextBoxDlg.h"
#include "foundation/ui/KVAlerts.h"
#include "foundation/ui/KVEditTextCtrl.h"
#include "foundation/ui/KVListBrowserCtrl.h"
#include "foundation/ui/KVPullDownMenuCtrl.h"
#include "foundation/ui/KVStaticTextCtrl.h"
#include "korvane/IFileChooser.h"
#include "sdk/InternalToolsGate.h"
#include "sdk/KCOM.h"
#include "sdk/TXResStr.h"
#include "sdk/TXStringBuilder.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/CLocalesManager.h"
#include "tools/function_reference/data/ParamModes.h"
#include "tools/function_reference/ui/CFilterEditDlg.h"
#include "tools/function_reference/ui/CNotesEditDlg.h"
#include "tools/function_reference/ui/CSelClassDlg.h"
#include "tools/function_reference/ui/CVersionDlg.h"

namespace DVFR::UI {

using KVFC::KVUI::KVListBrowserCtrl;
using KVFC::KVUI::KVPullDownMenuCtrl;

namespace {

// Every label, column title and menu text the dialog shows is read from the kStrings resource by
// index.
TXString BrowserString(short index) { return TXIndexedResStr(CDVFRDlg::kStrings, index, 2); }

// Byte for byte: what the user did not touch is no edit, even where a comparison ignoring case
// or the text conversions would see one.
bool SameBytes(const TXString& a, const TXString& b) {
    // Lengths are compared first, so memcmp only ever reads as many bytes as both texts hold.
    return a.GetLength() == b.GetLength() && std::memcmp(a.GetCharPtr(), b.GetCharPtr(), a.GetLength()) == 0;
}

// The stored form of an edited field. Only a text still in the Mac encoding it was shown in is
// converted back: a text read from the field is in the encoding the host read it in, and reading
// its bytes as Mac text would garble what the user typed.
TXString StoredForm(const TXString& shown, bool converted, bool breaks) {
    // Fields with `breaks` were loaded with each [[BR]] turned into CR LF, so the stored form
    // turns every kind of line ending back into [[BR]] before the encoding is touched.
    TXString text = breaks ? CDVFRDlg::ConvertBreakMarkup(shown, true) : shown;
    if (converted && text.GetEncoding() == kEncodingMac) text.ConvertToWindows(true);
    return text;
}

bool StartsWithNoCase(const TXString& text, const char* prefix) {
    // Only the first strlen(prefix) characters are compared, ignoring case; a text shorter than
    // the prefix never matches. For example, "PROCDraw" starts with "proc", but "pr" does not.
    const size_t n = std::strlen(prefix);
    return text.GetLength() >= n && text.Left(n).CompareNoCase(prefix) == 0;
}

}  // namespace

// The filter starts with every criterion disabled, the same state OnFilter returns to when the
// filter check is cleared.
CDVFRDlg::CDVFRDlg(Data::CItemsProvider* provider) : fProvider(provider) { fFilter.DisableAll(); }

CDVFRDlg::~CDVFRDlg() { fRowIndex.clear(); }

// The two-character breaks are replaced before the single ones, so "a\r\nb" becomes "a[[BR]]b" and
// not "a[[BR]][[BR]]b". The way back always yields CR LF, whatever break the markup was made from.
TXString CDVFRDlg::ConvertBreakMarkup(const TXString& text, bool toMarkup) {
    TXString out = text;
    if (toMarkup) {
        out.Replace("\r\n", "[[BR]]");
        out.Replace("\n\r", "[[BR]]");
        out.Replace("\r", "[[BR]]");
        out.Replace("\n", "[[BR]]");
    } else {
        out.Replace("[[BR]]", "\r\n");
    }
    return out;
}

TXString CDVFRDlg::Separator() {
    // Read from the resources on first use and cached; while the resource text is empty it is read
    // again on every call.
    if (fPositionSeparator.GetLength() == 0) fPositionSeparator = BrowserString(224);
    return fPositionSeparator;
}

std::vector<CDVFRDlg::STextField> CDVFRDlg::TextFields() {
    // The order of this list is the order of fLoaded.texts and of the index enum in StoreItem, so
    // a field added here must be added at the same place in both. The first flag marks fields
    // converted to Mac encoding on load and back on store; the second marks fields whose [[BR]]
    // markup is shown as line breaks. The last two fields have neither.
    return {
        {&fVersion, true, false},        {&fName, true, false},          {&fCategory, true, false},
        {&fReturnType, true, false},     {&fDescription, true, true},    {&fShortDesc, true, true},
        {&fResult, true, true},          {&fSeeAlso, true, false},       {&fComments, true, true},
        {&fExample, true, true},         {&fID, true, false},            {&fIDName, true, false},
        {&fIDOverride, true, false},     {&fModernName, true, false},    {&fSpecialOverride, true, false},
        {&fInternalFunctionName, true, false}, {&fOldVersion, false, false}, {&fUseRoutineSelector, false, false},
    };
}

// ---- set-up ---------------------------------------------------------------------------------

bool CDVFRDlg::CreateDialogLayout() { return CreateDialogLayoutFromRsrc(kLayoutID); }

void CDVFRDlg::OnInitializeContent() {
    KVDialog::OnInitializeContent();
    if (KVListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryList)) list->AddColumn(BrowserString(221), 200);
    if (KVPullDownMenuCtrl* menu = GetPullDownMenuCtrlByID(kTypeMenu)) {
        // The menu index is fType itself (LoadItem casts the entry's type into it, and StoreItem
        // casts it back), so the order of these items must follow the item type values.
        for (short index : {202, 201, 203}) menu->AddItem(BrowserString(index));
    }
    if (KVPullDownMenuCtrl* menu = GetPullDownMenuCtrlByID(kObsoleteMenu)) {
        for (short index : {231, 232, 233}) menu->AddItem(BrowserString(index));
    }
    if (KVPullDownMenuCtrl* menu = GetPullDownMenuCtrlByID(kImplementationMenu)) {
        for (const char* name : {"Normal", "Criteria", "Special"}) menu->AddItem(name);
    }
    if (KVListBrowserCtrl* params = GetListBrowserCtrlByID(kParamList)) {
        params->AddColumn(BrowserString(204), 100);
        params->AddColumn(BrowserString(205), 100);
        params->AddColumn(BrowserString(206), 300);
    }
    if (KVPullDownMenuCtrl* menu = GetPullDownMenuCtrlByID(kParamType)) {
        // Items are added for codes 0 through kParamModeCount - 1, so a menu index is a parameter
        // mode code; OnParamEdited relies on this when it passes fParamType to
        // GetParamModeDisplayName.
        for (int32_t code = 0; code < Data::kParamModeCount; ++code) menu->AddItem(Data::GetParamModeDisplayName(code));
    }
    // The category menu is filled before the list is built because RebuildList reads
    // fCategoryIndex from it. RebuildList(0) asks for provider entry 0 as the current one, which
    // LoadItem then shows.
    FillLocaleMenu();
    FillCategoryMenu();
    RebuildList(0);
    LoadItem(fCurrentIndex);
    UpdatePosition();
}

void CDVFRDlg::OnDDXInitialize() {
    // Each control is bound to the member it edits. Handlers change the members and then call
    // ExchangeDDX(true) to show them, as LoadItem does after an entry is read.
    AddDDX_PulldownMenu(kLocaleMenu, &fLocaleIndex);
    AddDDX_PulldownMenu(kCategoryMenu, &fCategoryIndex);
    AddDDX_CheckButton(kFilterCheck, &fFilterOn);
    AddDDX_EditText(kChangedDate, &fChangedDate, false);
    AddDDX_EditText(kVersion, &fVersion, false);
    AddDDX_PulldownMenu(kTypeMenu, &fType);
    AddDDX_EditText(kOldVersion, &fOldVersion, false);
    AddDDX_PulldownMenu(kObsoleteMenu, &fObsoleteMode);
    AddDDX_EditText(kName, &fName, false);
    AddDDX_EditText(kCategory, &fCategory, false);
    AddDDX_EditText(kReturnType, &fReturnType, false);
    AddDDX_EditText(kDescription, &fDescription, true);
    AddDDX_EditText(kShortDesc, &fShortDesc, true);
    AddDDX_EditText(kParamName, &fParamName, false);
    AddDDX_PulldownMenu(kParamType, &fParamType);
    AddDDX_EditText(kParamDesc, &fParamDesc, true);
    AddDDX_EditText(kResult, &fResult, true);
    AddDDX_EditText(kSeeAlso, &fSeeAlso, true);
    AddDDX_EditText(kComments, &fComments, true);
    AddDDX_EditText(kExample, &fExample, true);
    AddDDX_EditText(kID, &fID, false);
    AddDDX_EditText(kIDName, &fIDName, false);
    AddDDX_EditText(kIDOverride, &fIDOverride, false);
    AddDDX_EditText(kModernName, &fModernName, false);
    AddDDX_EditText(kSpecialOverride, &fSpecialOverride, false);
    AddDDX_EditText(kInternalName, &fInternalFunctionName, false);
    AddDDX_CheckButton(kImplemented, &fImplemented);
    AddDDX_EditText(kRoutineSelector, &fUseRoutineSelector, false);
    AddDDX_PulldownMenu(kImplementationMenu, &fImplementationDetails);
    AddDDX_CheckButton(kLowLevel, &fLowLevel);
    AddDDX_CheckButton(kAbbreviation, &fExcessiveAbbreviation);
    AddDDX_CheckButton(kPlacement3D, &fPlacement3D);
    AddDDX_CheckButton(kNeedsAttention, &fDocumentationNeedsAttention);
}

// ---- entries --------------------------------------------------------------------------------

void CDVFRDlg::LoadItem(int64_t index) {
    // An index out of range (for example -1 when no entry is current) leaves the members and
    // fLoaded as they were; they are still pushed to the controls and the previews are rebuilt.
    if (index >= 0 && static_cast<size_t>(index) < fProvider->GetCount()) {
        const Data::CItemData& entry = fProvider->GetItem(static_cast<size_t>(index));
        // Cleared first, so an entry without a date does not keep showing the previous entry's
        // date.
        fChangedDate.Clear();
        if (!entry.GetChangedDate().IsEmpty()) fChangedDate = entry.GetChangedDate().Format();
        fVersion = entry.GetVersion();
        fType = static_cast<int16_t>(entry.GetType());
        fOldVersion = entry.GetOldVersion();
        fObsoleteMode = static_cast<int16_t>(entry.GetObsoleteMode());
        fName = entry.GetName();
        fCategory = entry.GetCategory();
        fReturnType = entry.GetReturnType();
        fDescription = entry.GetLocalizedDescription();
        fShortDesc = entry.GetShortDesc();
        fResult = entry.GetLocalizedResult();
        fSeeAlso = entry.GetSeeAlso();
        fComments = entry.GetComments();
        fExample = entry.GetExample();
        fID = entry.GetID();
        fIDName = entry.GetIDName();
        fIDOverride = entry.GetIDOverride();
        fModernName = entry.GetModernName();
        fSpecialOverride = entry.GetSpecialOverride();
        fInternalFunctionName = entry.GetInternalFunctionName();
        fImplemented = entry.GetImplemented();
        fUseRoutineSelector = entry.GetUseRoutineSelector();
        fImplementationDetails = static_cast<int16_t>(entry.GetImplementationDetails());
        fLowLevel = entry.GetLowLevel();
        fExcessiveAbbreviation = entry.GetExcessiveAbbreviation();
        fPlacement3D = entry.GetPlacement3D();
        fDocumentationNeedsAttention = entry.GetDocumentationNeedsAttention();
        fLoaded.texts.clear();
        const std::vector<STextField> fields = TextFields();
        fLoaded.texts.reserve(fields.size());
        // fLoaded is the baseline StoreItem compares against. It is set to true here and turned
        // false below if any recorded copy comes out short, which makes StoreItem skip the entry
        // entirely.
        fLoaded.whole = true;
        for (const STextField& text : fields) {
            // Encoding is converted before the break markup, and the text recorded is the final
            // shown form, so an untouched field compares equal byte for byte in StoreItem.
            if (text.converted) text.field->ConvertToMac();
            if (text.breaks) *text.field = ConvertBreakMarkup(*text.field, false);
            fLoaded.texts.push_back(*text.field);
            // A copy that could not get its room comes out empty: the field could not be measured.
            if (fLoaded.texts.back().GetLength() != text.field->GetLength()) fLoaded.whole = false;
        }
        fLoaded.rows.clear();
        if (KVListBrowserCtrl* params = GetListBrowserCtrlByID(kParamList)) {
            // The parameter list is rebuilt from the entry's localized parameters, so in a locale
            // it shows that locale's names and descriptions.
            params->DeleteAllRows();
            // Once the host's list is full the parameters left are only counted; a store keeps
            // them as the entry holds them.
            const size_t count = entry.GetParamCount();
            for (size_t i = 0; i < count; ++i) {
                const Data::SParamData param = entry.GetLocalizedParam(i);
                const int32_t row = params->AddRow(param.Name, 0);
                if (row < 0) {
                    KVListBrowserCtrl::AlertRowsNotShown(static_cast<int64_t>(count - i));
                    break;
                }
                const TXString type = Data::GetParamModeDisplayName(param.Type);
                params->GetItem(row, 1).SetItemText(type);
                params->GetItem(row, 2).SetItemText(param.Desc);
                fLoaded.rows.push_back({param.Name, type, param.Desc});
            }
        }
        // What the list shows is the measure, as the host keeps it.
        fLoaded.rows = ReadParamRows();
    }
    // Runs even when no entry was loaded, so the controls and previews always match the members.
    ExchangeDDX(true);
    UpdatePreviews();
}

// Reads every row of the parameter list in order as name, type display text and description. The
// result is empty when the control is missing.
std::vector<CDVFRDlg::SParamRow> CDVFRDlg::ReadParamRows() {
    std::vector<SParamRow> rows;
    KVListBrowserCtrl* params = GetListBrowserCtrlByID(kParamList);
    if (!params) return rows;
    const int32_t count = params->GetNumRows();
    // A negative count from the host is clamped to 0 before it becomes a size.
    rows.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int32_t row = 0; row < count; ++row)
        rows.push_back({params->GetItem(row, 0).GetItemText(), params->GetItem(row, 1).GetItemText(),
                        params->GetItem(row, 2).GetItemText()});
    return rows;
}

// Returns true when there is nothing to do: the index is out of range, the load was not whole, or
// nothing changed. It also returns true when the store succeeded. It returns false when the
// entry's copies lost texts, an edited text could not be converted, or the provider refused the
// entry. CommitCurrent ignores the result.
bool CDVFRDlg::StoreItem(int64_t index) {
    if (index < 0 || static_cast<size_t>(index) >= fProvider->GetCount()) return true;
    // Fields that could not be measured when they were loaded are left alone: storing them might
    // rewrite texts nobody touched.
    if (!fLoaded.whole) return true;
    const size_t at = static_cast<size_t>(index);
    const Data::CItemData& original = fProvider->GetItem(at);
    // The entry as it was, to put back should the edited one not be stored whole; a copy without
    // all its texts would lose them.
    Data::CItemData copy = original;
    // `kept` is also compared with the original below, because it is written back if the provider
    // refuses the edited copy.
    const Data::CItemData kept = original;
    if (!copy.HasSameTexts(original) || !kept.HasSameTexts(original)) return false;
    bool changed = false;
    // The texts the fields hold are those of the provider's locale: the locale menu may already
    // show another choice when a change of locale commits them.
    const bool master = fProvider->GetLocale() == 0;

    // Each text field: its stored form when its bytes differ from what was loaded, else nothing.
    const std::vector<STextField> fields = TextFields();
    std::vector<bool> edited(fields.size(), false);
    std::vector<TXString> stored(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        // A field without a recorded baseline counts as edited, so it is always written.
        edited[i] = i >= fLoaded.texts.size() || !SameBytes(*fields[i].field, fLoaded.texts[i]);
        if (edited[i]) stored[i] = StoredForm(*fields[i].field, fields[i].converted, fields[i].breaks);
        // A text that could not be made would store an empty field.
        if (edited[i] && stored[i].GetLength() == 0 && fields[i].field->GetLength() != 0) return false;
    }
    enum {
        kVersionText, kNameText, kCategoryText, kReturnTypeText, kDescriptionText, kShortDescText, kResultText,
        kSeeAlsoText, kCommentsText, kExampleText, kIDText, kIDNameText, kIDOverrideText, kModernNameText,
        kSpecialOverrideText, kInternalNameText, kOldVersionText, kRoutineSelectorText,
    };
    // Writes a field's stored form into the copy only when it was edited; untouched fields keep
    // the entry's own bytes.
    auto take = [&](size_t i, auto setter) {
        if (!edited[i]) return;
        (copy.*setter)(stored[i]);
        changed = true;
    };

    take(kVersionText, &Data::CItemData::SetVersion);
    // A new name or a new type goes through SetNameAndType, which re-derives the internal function
    // name and ID name. For example, a change of type alone passes copy.GetName() unchanged.
    if (edited[kNameText] || fType != copy.GetType()) {
        const TXString name = edited[kNameText] ? stored[kNameText] : copy.GetName();
        copy.SetNameAndType(name, static_cast<Data::EItemType>(fType));
        // The members take the derived names, so the baseline refresh at the end records them and
        // the next store does not see them as edits.
        fInternalFunctionName = copy.GetInternalFunctionName();
        fIDName = copy.GetIDName();
        // The new names are the entry's now: neither counts as an edit of its own.
        edited[kInternalNameText] = edited[kIDNameText] = false;
        changed = true;
    }
    take(kOldVersionText, &Data::CItemData::SetOldVersion);
    // The menu index and the entry's enum are compared as numbers, as they were cast on load.
    if (fObsoleteMode != copy.GetObsoleteMode()) {
        copy.SetObsoleteMode(static_cast<Data::EObsoleteMode>(fObsoleteMode));
        changed = true;
    }
    take(kCategoryText, &Data::CItemData::SetCategory);
    take(kReturnTypeText, &Data::CItemData::SetReturnType);
    take(kDescriptionText, &Data::CItemData::SetLocalizedDescription);
    take(kShortDescText, &Data::CItemData::SetShortDesc);
    take(kSeeAlsoText, &Data::CItemData::SetSeeAlso);
    take(kResultText, &Data::CItemData::SetLocalizedResult);
    take(kCommentsText, &Data::CItemData::SetComments);
    take(kExampleText, &Data::CItemData::SetExample);
    take(kIDText, &Data::CItemData::SetID);
    take(kIDNameText, &Data::CItemData::SetIDName);
    take(kIDOverrideText, &Data::CItemData::SetIDOverride);
    take(kModernNameText, &Data::CItemData::SetModernName);
    take(kSpecialOverrideText, &Data::CItemData::SetSpecialOverride);
    take(kInternalNameText, &Data::CItemData::SetInternalFunctionName);
    // Like `take`, but for check boxes: the setter runs only when the box differs from the copy's
    // current value.
    auto flag = [&](bool value, bool current, void (Data::CItemData::*setter)(bool)) {
        if (value == current) return;
        (copy.*setter)(value);
        changed = true;
    };
    flag(fImplemented, copy.GetImplemented(), &Data::CItemData::SetImplemented);
    take(kRoutineSelectorText, &Data::CItemData::SetUseRoutineSelector);
    if (fImplementationDetails != copy.GetImplementationDetails()) {
        copy.SetImplementationDetails(static_cast<Data::EImplementationDetails>(fImplementationDetails));
        changed = true;
    }
    flag(fLowLevel, copy.GetLowLevel(), &Data::CItemData::SetLowLevel);
    flag(fExcessiveAbbreviation, copy.GetExcessiveAbbreviation(), &Data::CItemData::SetExcessiveAbbreviation);
    flag(fPlacement3D, copy.GetPlacement3D(), &Data::CItemData::SetPlacement3D);
    flag(fDocumentationNeedsAttention, copy.GetDocumentationNeedsAttention(),
         &Data::CItemData::SetDocumentationNeedsAttention);

    // Parameters: a row is edited when its bytes differ from the row loaded at its place.
    const std::vector<SParamRow> rows = ReadParamRows();
    auto rowEdited = [&](size_t i) {
        if (i >= fLoaded.rows.size()) return true;
        const SParamRow& was = fLoaded.rows[i];
        return !SameBytes(rows[i].name, was.name) || !SameBytes(rows[i].type, was.type) ||
               !SameBytes(rows[i].desc, was.desc);
    };
    auto fromRow = [](const SParamRow& row) {
        Data::SParamData param;
        param.Name = row.name;
        param.Type = Data::FindParamMode(row.type, true);
        param.Desc = row.desc;
        return param;
    };
    // The parameters count as edited when the number of rows differs from the baseline or any row
    // differs at its own position.
    bool paramsEdited = rows.size() != fLoaded.rows.size();
    for (size_t i = 0; i < rows.size() && !paramsEdited; ++i) paramsEdited = rowEdited(i);
    if (paramsEdited) {
        // In the master locale the parameter list is rebuilt. A row equal to its baseline keeps
        // the entry's own parameter, which keeps its exact mode code. An edited row is parsed back
        // from its texts. Example: the entry has 5 parameters, 3 were shown, and row 1 was edited;
        // the result is before[0], fromRow(rows[1]), before[2], before[3], before[4].
        if (master) {
            std::vector<Data::SParamData> before;
            for (size_t i = 0; i < copy.GetParamCount(); ++i) before.push_back(copy.GetParamAt(i));
            copy.ClearParams();
            for (size_t i = 0; i < rows.size(); ++i)
                copy.AddParam(!rowEdited(i) && i < before.size() ? before[i] : fromRow(rows[i]));
            // The parameters the list could not show follow the rows it showed, as stored.
            for (size_t i = fLoaded.rows.size(); i < before.size(); ++i) copy.AddParam(before[i]);
        } else {
            // In a locale only edited rows at positions the entry already has are written, as
            // localized parameters. Rows past the entry's count add nothing to its parameters.
            for (size_t i = 0; i < rows.size() && i < copy.GetParamCount(); ++i)
                if (rowEdited(i)) copy.SetLocalizedParam(i, fromRow(rows[i]));
        }
        changed = true;
    }
    if (!changed) return true;
    // Edits of a locale's texts leave the entry's date alone.
    if (master) copy.TouchChangedDate();
    // On refusal the unedited entry is handed back to the provider. fLoaded stays as it was, so
    // the same edits count again on the next store.
    if (!fProvider->SetItem(at, copy)) {
        fProvider->SetItem(at, kept);
        return false;
    }
    // What is stored now is the measure of further edits.
    for (size_t i = 0; i < fields.size() && i < fLoaded.texts.size(); ++i) fLoaded.texts[i] = *fields[i].field;
    fLoaded.rows = rows;
    return true;
}

void CDVFRDlg::CommitCurrent() {
    // -1 means no entry is loaded, so there is nothing to store.
    if (fCurrentIndex != -1) StoreItem(fCurrentIndex);
}

bool CDVFRDlg::SelectItem(int64_t index) {
    // Committed before fCurrentIndex changes, because StoreItem writes to that index. An invalid
    // index leaves no entry current and returns false without reloading the fields.
    CommitCurrent();
    fCurrentIndex = -1;
    if (index < 0 || static_cast<size_t>(index) >= fProvider->GetCount()) return false;
    fCurrentIndex = index;
    LoadItem(index);
    UpdatePosition();
    return true;
}

// ---- the entry list, the menus, the position --------------------------------------------------

void CDVFRDlg::RebuildList(int64_t requested) {
    // `requested` is the provider index to make current; -1 means keep whatever entry the selected
    // row names, looked up through fRowIndex before the rows are cleared.
    KVListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryList);
    KVPullDownMenuCtrl* categories = GetPullDownMenuCtrlByID(kCategoryMenu);
    if (!list) return;
    bool byCategory = false;
    TXString category;
    // Item 0 is the "all" item and filters nothing. Any other item filters by its text, ignoring
    // case.
    if (fCategoryIndex >= 1 && categories) {
        categories->GetItemText(fCategoryIndex, category);
        // The placeholder item stands for entries with an empty category, so it is matched as an
        // empty text.
        if (category.CompareNoCase(BrowserString(199).GetCharPtr()) == 0) category.Clear();
        byCategory = true;
    }
    if (requested == -1) {
        const int32_t selected = list->GetFirstSelectedRow();
        if (selected >= 0) {
            auto found = fRowIndex.find(list->GetItem(selected, 0).GetItemText());
            if (found != fRowIndex.end()) requested = found->second;
        }
    }
    list->DeleteAllRows();
    fRowIndex.clear();
    fNamesNotShown.clear();
    int32_t remembered = -1;
    // Once the host's list is full the entries left are only counted.
    int64_t notShown = 0;
    for (size_t i = 0; i < fProvider->GetCount(); ++i) {
        const Data::CItemData& entry = fProvider->GetItem(i);
        if (byCategory && entry.GetCategory().CompareNoCase(category.GetCharPtr()) != 0) continue;
        if (!fFilter.Match(entry)) continue;
        // Once one row has been refused, no further AddRow is tried; the remaining names are only
        // recorded in fNamesNotShown.
        const int32_t row = notShown == 0 ? list->AddRow(entry.GetName(), 0) : -1;
        if (row < 0) {
            ++notShown;
            fNamesNotShown.push_back(entry.GetName());
            continue;
        }
        if (static_cast<int64_t>(i) == requested) remembered = row;
        fRowIndex.emplace(entry.GetName(), static_cast<int64_t>(i));
    }
    KVListBrowserCtrl::AlertRowsNotShown(notShown);
    list->DeselectAllRows();
    if (remembered >= 0) list->SelectRow(remembered, true);
    // The requested entry becomes current even when the category or filter hides it; in that case
    // no row is selected. The previous current entry is committed first. Callers that have already
    // committed set fCurrentIndex to -1 beforehand, which skips this second commit.
    if (requested != fCurrentIndex) {
        if (fCurrentIndex != -1) CommitCurrent();
        if (requested != -1 && requested >= 0 && static_cast<size_t>(requested) < fProvider->GetCount())
            fCurrentIndex = requested;
    }
}

// Rebuilds the category menu from the categories of all entries, and selects the previously chosen
// category again by its text, since its position may move.
void CDVFRDlg::FillCategoryMenu() {
    KVPullDownMenuCtrl* menu = GetPullDownMenuCtrlByID(kCategoryMenu);
    if (!menu) return;
    const TXString placeholder = BrowserString(199);
    TXString remembered;
    if (fCategoryIndex >= 0 && fCategoryIndex < menu->GetItemCount()) {
        menu->GetItemText(fCategoryIndex, remembered);
        // When the placeholder was chosen, `remembered` is emptied, and the refilled menu falls
        // back to the "all" item.
        if (remembered.CompareNoCase(placeholder.GetCharPtr()) == 0) remembered.Clear();
    }
    fCategoryIndex = 0;
    menu->DeleteAllItems();
    TXString all;
    // The first item is the resource label followed by the total entry count, for example "All
    // (42)" when the label reads "All".
    all.Format("%s (%d)", BrowserString(200).GetCharPtr(), static_cast<int>(fProvider->GetCount()));
    menu->AddItem(all);
    // The texts stay where they are made; the sort moves pointers only (a string's copy may not
    // get its room).
    std::deque<TXString> categories;
    // The deque keeps each copied text at a fixed address while it grows, so the pointers taken
    // below stay valid.
    for (size_t i = 0; i < fProvider->GetCount(); ++i) categories.push_back(fProvider->GetItem(i).GetCategory());
    std::vector<const TXString*> texts;
    texts.reserve(categories.size());
    for (const TXString& category : categories) texts.push_back(&category);
    std::stable_sort(texts.begin(), texts.end(),
                     [](const TXString* a, const TXString* b) { return a->CompareNoCase(b->GetCharPtr()) < 0; });
    // `index` follows the menu's positions after the "all" item, so it advances for the
    // placeholder too.
    int16_t index = 1;
    for (size_t i = 0; i < texts.size(); ++i) {
        const TXString& text = *texts[i];
        // After the sort, equal categories are adjacent, so comparing with the previous text
        // (ignoring case) adds each category once, in the spelling that comes first in the stable
        // order.
        if (i > 0 && text.CompareNoCase(texts[i - 1]->GetCharPtr()) == 0) continue;
        if (text.GetLength() == 0) {
            menu->AddItem(placeholder);
        } else {
            menu->AddItem(text);
            if (remembered.GetLength() != 0 && text.CompareNoCase(remembered.GetCharPtr()) == 0) fCategoryIndex = index;
        }
        ++index;
    }
    menu->SelectIndex(fCategoryIndex);
}

void CDVFRDlg::FillLocaleMenu() {
    KVPullDownMenuCtrl* menu = GetPullDownMenuCtrlByID(kLocaleMenu);
    if (!menu) return;
    const int32_t selected = menu->GetSelectedIndex();
    // The language id of the selected item is remembered rather than its position, because
    // positions shift when a locale is added.
    const int32_t remembered = selected >= 0 ? menu->GetItemValue(selected) : 0;
    menu->DeleteAllItems();
    // The first item, valued 0, is the master texts. The "-" separator is valued 0 too, so
    // selecting it reads as the master as well.
    menu->AddItem(BrowserString(222), -1, 0);
    const Data::CLocalesManager& locales = fProvider->GetLocalesManager();
    auto addLanguage = [&](const Data::SLanguage& language) {
        TXString text;
        text.Format("%s (%s)", language.displayName, language.code);
        menu->AddItem(text, -1, language.id);
    };
    bool added = false;
    const size_t count = Data::CLocalesManager::GetLanguageCount();
    for (size_t i = 0; i < count; ++i) {
        const Data::SLanguage& language = Data::CLocalesManager::GetLanguage(i);
        // Languages that have a locale come first, then those that don't. An id of 0 is skipped in
        // both passes because 0 marks the master item.
        if (language.id == 0 || !locales.HasLocale(language.id)) continue;
        addLanguage(language);
        added = true;
    }
    if (added) menu->AddItem("-", -1, 0);
    for (size_t i = 0; i < count; ++i) {
        const Data::SLanguage& language = Data::CLocalesManager::GetLanguage(i);
        if (language.id == 0 || locales.HasLocale(language.id)) continue;
        addLanguage(language);
    }
    int16_t select = 0;
    // With nothing remembered, or an id no longer listed, the first item (the master) is selected.
    if (remembered != 0) {
        const int32_t items = menu->GetItemCount();
        for (int32_t i = 0; i < items; ++i)
            if (menu->GetItemValue(i) == remembered) {
                select = static_cast<int16_t>(i);
                break;
            }
    }
    fLocaleIndex = select;
    menu->SelectIndex(select);
}

int32_t CDVFRDlg::SelectedLocaleValue() {
    // Returns the language id of the selected item; 0 for the master item, the separator, a
    // missing menu or a negative index.
    KVPullDownMenuCtrl* menu = GetPullDownMenuCtrlByID(kLocaleMenu);
    if (!menu || fLocaleIndex < 0) return 0;
    return menu->GetItemValue(fLocaleIndex);
}

void CDVFRDlg::UpdatePosition() {
    KVListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryList);
    KVFC::KVUI::KVStaticTextCtrl* position = GetStaticTextCtrlByID(kPosition);
    if (!list || !position) return;
    const int32_t rows = list->GetNumRows();
    TXString text;
    if (rows > 0) {
        const int32_t selected = list->GetFirstSelectedRow();
        // The row index is zero-based as shown, for example "3", then the separator, then "10" for
        // row 3 of 10. "-" stands in for the row when none is selected, and the text is empty when
        // the list has no rows.
        if (selected >= 0) text.Format("%d%s%d", selected, Separator().GetCharPtr(), rows);
        else text.Format("-%s%d", Separator().GetCharPtr(), rows);
    }
    position->SetText(text);
}

// ---- previews -------------------------------------------------------------------------------

void CDVFRDlg::UpdatePreviews() {
    // Built from the parameter list and the fType, fName and fReturnType members, so the previews
    // show unsaved edits.
    const std::vector<SParamRow> rows = ReadParamRows();
    TXString block;
    if (!rows.empty()) {
        size_t longest = 1;
        for (const SParamRow& row : rows) longest = std::max(longest, row.name.GetLength());
        // Gathered where it grows geometrically: a function may have thousands of parameters.
        TXStringBuilder gathered;
        gathered.Add("(\r\n");
        for (size_t j = 0; j < rows.size(); ++j) {
            const int32_t code = Data::FindParamMode(rows[j].type, true);
            if (j > 0) gathered.Add("\r\n");
            gathered.Add("            ").Add(Data::ExpandParamName(rows[j].name, code, true));
            // The padding is computed from the raw name length, so each " : " starts 5 spaces past
            // the longest raw name. Example: with names "a" and "abc", "a" gets 7 spaces and "abc"
            // gets 5.
            gathered.AddFill(' ', longest - rows[j].name.GetLength() + 5);
            gathered.Add(" : ").Add(Data::GetScriptTypeName(code, true)).Add(";");
        }
        // With no rows the block stays empty, so a procedure reads "PROCEDURE Name;" without
        // parentheses.
        block = gathered.Add(")").Make();
    }
    TXString declaration;
    // Any type other than these three leaves the declaration empty.
    switch (fType) {
        case Data::kProcedure:
            declaration = "PROCEDURE ";
            declaration += fName.GetCharPtr();
            declaration += block.GetCharPtr();
            declaration += ";";
            break;
        case Data::kFunction:
            declaration = "FUNCTION ";
            declaration += fName.GetCharPtr();
            declaration += block.GetCharPtr();
            declaration += " : ";
            declaration += fReturnType.GetCharPtr();
            declaration += ";";
            break;
        case Data::kConstant:
            declaration = "CONST ";
            declaration += fName.GetCharPtr();
            declaration += " : ";
            declaration += fReturnType.GetCharPtr();
            declaration += ";";
            break;
        default: break;
    }
    // A separator stands before every type written but the first.
    TXStringBuilder gatheredPrototype;
    gatheredPrototype.Add(Data::GetProcCallsReturnType(fReturnType)).Add(" ").Add(fName).Add("(");
    bool first = true;
    for (const SParamRow& row : rows) {
        const TXString type = Data::GetProcCallsParamType(Data::FindParamMode(row.type, true));
        // Parameters whose mode has no call type are left out entirely, separator included. For
        // example, modes giving "short", "" and "double" produce "(short, double);".
        if (type.GetLength() == 0) continue;
        if (!first) gatheredPrototype.Add(", ");
        gatheredPrototype.Add(type);
        first = false;
    }
    TXString prototype = gatheredPrototype.Add(");").Make();
    if (KVFC::KVUI::KVEditTextCtrl* text = GetEditTextCtrlByID(kDeclaration)) text->SetMultilineEditText(declaration);
    if (KVFC::KVUI::KVEditTextCtrl* text = GetEditTextCtrlByID(kPrototype)) text->SetEditText(prototype);
}

void CDVFRDlg::LoadSelectedParam() {
    KVListBrowserCtrl* params = GetListBrowserCtrlByID(kParamList);
    if (!params) return;
    const int32_t row = params->GetFirstSelectedRow();
    // With no row selected, the members keep their previous values but are still pushed to the
    // controls.
    if (row >= 0) {
        fParamName = params->GetItem(row, 0).GetItemText();
        fParamType = static_cast<int16_t>(Data::FindParamMode(params->GetItem(row, 1).GetItemText(), true));
        fParamDesc = params->GetItem(row, 2).GetItemText();
    }
    ExchangeDDX(true);
    params->Refresh();
}

// ---- enabling -------------------------------------------------------------------------------

bool CDVFRDlg::IsEditable() {
    // Without internal tools, editing is allowed only outside master mode. With them, only an
    // external entry in master mode is read-only.
    if (!IsInternalToolsEnabled()) return !IsMasterMode();
    const bool external = fCurrentIndex >= 0 && static_cast<size_t>(fCurrentIndex) < fProvider->GetCount() &&
                          fProvider->GetItem(static_cast<size_t>(fCurrentIndex)).IsExternal();
    return !(IsMasterMode() && external);
}

void CDVFRDlg::OnUpdateUI() {
    KVDialog::OnUpdateUI();
    KVListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryList);
    KVListBrowserCtrl* params = GetListBrowserCtrlByID(kParamList);
    const int32_t rows = list ? list->GetNumRows() : 0;
    const int32_t row = list ? list->GetFirstSelectedRow() : -1;
    const int32_t paramRows = params ? params->GetNumRows() : 0;
    const int32_t paramRow = params ? params->GetFirstSelectedRow() : -1;
    const bool selected = row >= 0;
    const bool master = fProvider->GetLocale() == 0;
    const bool paramSelected = paramRow >= 0;
    const bool gate = IsInternalToolsEnabled();
    const bool editable = IsEditable();
    // Entry fields need an editable state, a selected row and the master locale, so a locale's
    // texts are not edited through them.
    const bool fields = editable && selected && master;
    const bool paramFields = fields && paramSelected;

    EnableControl(kPrevious, selected && row > 0);
    EnableControl(kNext, selected && row < rows - 1);
    for (int32_t id : {15, 16}) EnableControl(id, selected);
    // With internal tools, the notes button is enabled only in the master locale; without them,
    // only in another locale.
    EnableControl(kNotes, gate ? master : !master);
    for (int32_t id : {18, 19, 20, 21, 22, 23, 24, 25, 27, 29, 30, 31, 33, 34, 35, 37, 38, 39, 40, 47, 62, 63, 64, 65, 67,
                       68, 70, 72, 74, 76, 78, 80, 82, 84, 85, 87, 88, 92})
        EnableControl(id, fields);
    // The obsolete mode means something only once an old version is set, and a return type only
    // for a function.
    EnableControl(kObsoleteMenu, fields && fOldVersion.GetLength() != 0);
    EnableControl(kReturnType, fields && fType == Data::kFunction);
    for (int32_t id : {42, 43, 46, 60, 61}) EnableControl(id, editable && selected);
    for (int32_t id : {48, 53, 54, 55, 56}) EnableControl(id, paramFields);
    EnableControl(kParamUp, paramFields && paramRow > 0);
    EnableControl(kParamDown, paramFields && paramRow < paramRows - 1);
    for (int32_t id : {51, 57, 58}) EnableControl(id, editable && selected && paramSelected);
    // These controls are always disabled.
    for (int32_t id : {28, 32, 71, 73, 75, 77, 79, 81, 83, 86, 89, 90, 91}) EnableControl(id, false);
    for (int32_t id : {93, 96}) EnableControl(id, editable && master);
    // Without internal tools the locale load and save buttons and the interface export are hidden.
    if (!gate) {
        EnableControl(kSaveLocale, !master);
        for (int32_t id : {kLoadLocale, kSaveLocale, kExportInterface}) ShowControl(id, false);
    }
}

// ---- OK and Cancel --------------------------------------------------------------------------

void CDVFRDlg::OnDefaultButtonEvent() {
    // Committed before the write check, so the check sees the last edits. With internal tools on
    // and the reference file not writable, an alert is shown and the dialog stays open.
    CommitCurrent();
    if (!IsInternalToolsEnabled() || fProvider->CanWriteReferenceFile()) {
        KVDialog::OnDefaultButtonEvent();
        return;
    }
    KVFC::KVUI::AlertCritical(BrowserString(229), BrowserString(230));
}

void CDVFRDlg::OnCancelButtonEvent() {
    // Closes only when the question is answered with 1; the current edits are not committed.
    if (KVFC::KVUI::AlertQuestion(BrowserString(225), "", 0, "", "", "", "") == 1) KVDialog::OnCancelButtonEvent();
}

// ---- events ---------------------------------------------------------------------------------

void CDVFRDlg::DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs&) {
    switch (controlID) {
        case kLocaleMenu: OnChangeLocale(); break;
        case kLoadLocale: OnLoadLocaleFile(); break;
        case kSaveLocale: OnSaveLocaleFile(); break;
        case kCategoryMenu: {
            CommitCurrent();
            // fCurrentIndex is cleared after the commit, so RebuildList does not commit again, yet
            // the same entry is requested and reselected if it is still listed.
            const int64_t current = fCurrentIndex;
            fCurrentIndex = -1;
            RebuildList(current);
            UpdatePosition();
            break;
        }
        case kPrevious: OnStep(-1); break;
        case kNext: OnStep(1); break;
        case kFilterCheck: OnFilter(); break;
        case kEntryList: {
            KVListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryList);
            const int32_t row = list ? list->GetFirstSelectedRow() : -1;
            if (row < 0) break;
            auto found = fRowIndex.find(list->GetItem(row, 0).GetItemText());
            if (found != fRowIndex.end()) SelectItem(found->second);
            break;
        }
        case kVersion: {
            // Only the member changes; the new version reaches the entry at the next commit.
            CVersionDlg dialog(fVersion, false);
            if (dialog.RunLayoutDialog("DVFRVerEdit") != 1) break;
            fVersion = dialog.GetVersionText();
            ExchangeDDX(true);
            break;
        }
        case kTypeMenu: OnTypeChanged(); break;
        case kOldVersion: {
            if (!IsInternalToolsEnabled()) break;
            CVersionDlg dialog(fOldVersion, true);
            if (dialog.RunLayoutDialog("DVFRObsoleteVer") != 1) break;
            fOldVersion = dialog.GetVersionText();
            ExchangeDDX(true);
            break;
        }
        case kRename: OnRename(); break;
        case kChooseCategory: OnChooseCategory(); break;
        case kReturnType:
        // The return type and the declaration feed the previews, which are rebuilt from the
        // members.
        case kDeclaration: UpdatePreviews(); break;
        case kParamList: {
            KVListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryList);
            // Parameter rows are loaded into the edit fields only while an entry is current and
            // selected in the entry list.
            if (list && list->GetFirstSelectedRow() >= 0 && fCurrentIndex != -1) LoadSelectedParam();
            break;
        }
        case kAddParam: OnAddParam(); break;
        case kDeleteParam: OnDeleteParam(); break;
        case kParamUp: OnMoveParam(-1); break;
        case kParamDown: OnMoveParam(1); break;
        case kParamName:
        case kParamType:
        case kParamDesc: OnParamEdited(controlID); break;
        case kNewEntry: OnNewEntry(); break;
        case kNotes: OnEditNotes(); break;
        case kExportCode: ExportCode(); break;
        case kExportDocumentation: ExportDocumentation(); break;
        case kExportInterface: ExportInterface(); break;
        case kExportMethodDefs: ExportMethodDefs(); break;
        default: break;
    }
}

void CDVFRDlg::OnChangeLocale() {
    // Committed under the old locale, since StoreItem goes by the provider's locale and the menu
    // already shows the new choice.
    CommitCurrent();
    const int32_t id = SelectedLocaleValue();
    if (fProvider->SetLocale(id)) {
        // Seeding runs only for a language locale; the master texts (id 0) need none.
        if (id != 0) fProvider->SeedLocale(id);
        LoadItem(fCurrentIndex);
        FillLocaleMenu();
    } else {
        // When the provider refuses, the menu is set back to its first item.
        fLocaleIndex = 0;
        ExchangeDDX(true);
    }
}

void CDVFRDlg::OnLoadLocaleFile() {
    CommitCurrent();
    KCOMPtr<Korvane::IFileChooser> chooser(Korvane::IID_FileChooser);
    if (!chooser) return;
    chooser->SetTitle(BrowserString(227));
    chooser->AddFilter("xml", BrowserString(228));
    chooser->EndFilters();
    if (chooser->RunOpenDialog() != 0) return;
    KCOMPtr<Korvane::IFileIdentifier> file;
    Korvane::IFileIdentifier* chosen = nullptr;
    // A pointer handed back together with a failure is released here, since it is never adopted.
    if (chooser->GetSelectedFile(0, &chosen) != 0 || !chosen) {
        if (chosen) chosen->Release();
        return;
    }
    file.Adopt(chosen);
    const int32_t id = fProvider->GetLocalesManager().LoadFile(file.Get());
    // An id of 0 means the file was not loaded; the menu is set back to its first item.
    if (id == 0) {
        fLocaleIndex = 0;
        ExchangeDDX(true);
        return;
    }
    if (!fProvider->SetLocale(id)) return;
    fProvider->SeedLocale(id);
    LoadItem(fCurrentIndex);
    FillLocaleMenu();
    KVPullDownMenuCtrl* menu = GetPullDownMenuCtrlByID(kLocaleMenu);
    const int32_t items = menu ? menu->GetItemCount() : 0;
    // FillLocaleMenu reselects the previously chosen id, so the new locale's item is looked up and
    // selected here.
    for (int32_t i = 0; i < items; ++i)
        if (menu->GetItemValue(i) == id) {
            fLocaleIndex = static_cast<int16_t>(i);
            menu->SelectIndex(i);
            break;
        }
}

void CDVFRDlg::OnSaveLocaleFile() {
    CommitCurrent();
    const int32_t id = fProvider->GetLocale();
    // Only a language locale known to the language table can be saved; with the master texts
    // nothing happens.
    const Data::SLanguage* language = id == 0 ? nullptr : Data::CLocalesManager::FindLanguage(id);
    if (!language) return;
    KCOMPtr<Korvane::IFileChooser> chooser(Korvane::IID_FileChooser);
    if (!chooser) return;
    Data::SChangeDate now;
    now.SetNow();
    TXString name;
    // The default name is the formatted current date, "_", then the language code, with every ":"
    // turned into "-".
    name.Format("%s_%s", now.Format().GetCharPtr(), language->code);
    name.Replace(":", "-");
    chooser->SetDefaultFileName(name);
    chooser->SetTitle(BrowserString(227));
    chooser->AddFilter("xml", BrowserString(228));
    chooser->EndFilters();
    if (chooser->RunSaveDialog() != 0) return;
    Korvane::IFileIdentifier* chosen = nullptr;
    if (chooser->GetSelectedFile(0, &chosen) != 0 || !chosen) {
        if (chosen) chosen->Release();
        return;
    }
    KCOMPtr<Korvane::IFileIdentifier> file;
    file.Adopt(chosen);
    fProvider->GetLocalesManager().WriteLocaleFile(id, file.Get());
}

void CDVFRDlg::OnStep(int32_t delta) {
    KVListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryList);
    if (!list) return;
    // `delta` moves through the visible rows, not provider indices; the row is reselected only
    // when SelectItem accepted the entry it names.
    const int32_t row = list->GetFirstSelectedRow() + delta;
    if (row < 0 || row >= list->GetNumRows()) return;
    auto found = fRowIndex.find(list->GetItem(row, 0).GetItemText());
    if (found == fRowIndex.end() || !SelectItem(found->second)) return;
    list->DeselectAllRows();
    list->SelectRow(row, true);
    UpdatePosition();
}

void CDVFRDlg::OnFilter() {
    if (fFilterOn) {
        CFilterEditDlg dialog(fFilter);
        // A cancelled filter dialog clears the check and leaves the filter and the list as they
        // were.
        if (dialog.RunLayoutDialog("DVFRFilterApplyCheck") != 1) {
            fFilterOn = false;
            ExchangeDDX(true);
            return;
        }
        dialog.ApplyTo(fFilter);
        CommitCurrent();
    } else {
        fFilter.DisableAll();
    }
    const int64_t current = fCurrentIndex;
    fCurrentIndex = -1;
    RebuildList(current);
    UpdatePosition();
}

void CDVFRDlg::OnTypeChanged() {
    UpdatePreviews();
    // A known prefix ("proc", "func" or "k", ignoring case) is swapped for the one of the new
    // type. Example: "procDraw" with fType 1 becomes "funcDraw". Any ID name whose first letter is
    // k counts as prefixed, and an ID name without such a prefix is left alone.
    if (StartsWithNoCase(fIDName, "proc") || StartsWithNoCase(fIDName, "func")) fIDName = fIDName.Mid(4);
    else if (StartsWithNoCase(fIDName, "k")) fIDName = fIDName.Mid(1);
    else return;
    static const char* const kPrefixes[] = {"proc", "func", "k"};
    // Outside types 0 to 2 the prefix is only removed.
    if (fType >= 0 && fType <= 2) fIDName.Insert(0, kPrefixes[fType]);
    ExchangeDDX(true);
}

void CDVFRDlg::OnRename() {
    KVListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryList);
    if (!list || list->GetFirstSelectedRow() < 0 || fCurrentIndex == -1) return;
    KVFC::KVUI::CStandardEditTextBoxDlg dialog(BrowserString(213), BrowserString(214), fName, BrowserString(216),
                                               BrowserString(217));
    dialog.SetAllowEmpty(false);
    if (dialog.RunLayoutDialog("DVFRNameSet") != 1) return;
    // Set before the uniqueness check, so the committed entry goes through SetNameAndType with the
    // adjusted name.
    fName = dialog.GetText();
    // The entry's own name is no clash: renaming to it (or to a case variant) keeps it.
    fProvider->MakeUniqueName(fName, true, fCurrentIndex);
    CommitCurrent();
    // Reloaded so the derived internal and ID names show; the list is rebuilt because it is keyed
    // by name.
    LoadItem(fCurrentIndex);
    RebuildList(fCurrentIndex);
    UpdatePosition();
    UpdatePreviews();
}

void CDVFRDlg::OnChooseCategory() {
    KVListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryList);
    if (!list || list->GetFirstSelectedRow() < 0 || fCurrentIndex == -1) return;
    CSelClassDlg dialog(*fProvider, fCategory, BrowserString(199));
    if (dialog.RunLayoutDialog("DVFRCategorySet") != 1) return;
    fCategory = dialog.GetCategory();
    // The chosen text is trimmed, so categories differing only in surrounding blanks store the
    // same.
    fCategory.TrimLeft();
    fCategory.TrimRight();
    CommitCurrent();
    ExchangeDDX(true);
    // Refilled so a new category appears in the menu; the list is rebuilt only while a category
    // other than "all" is chosen.
    FillCategoryMenu();
    if (fCategoryIndex > 0) {
        const int64_t current = fCurrentIndex;
        fCurrentIndex = -1;
        RebuildList(current);
    }
    UpdatePosition();
}

void CDVFRDlg::OnNewEntry() {
    CommitCurrent();
    const int64_t current = fCurrentIndex;
    // No entry is current while the name dialog runs; a cancel restores the previous one.
    fCurrentIndex = -1;
    UpdatePosition();
    KVFC::KVUI::CStandardEditTextBoxDlg dialog(BrowserString(213), BrowserString(214), BrowserString(212),
                                               BrowserString(216), BrowserString(217));
    dialog.SetAllowEmpty(false);
    if (dialog.RunLayoutDialog("DVFRNewItem") != 1) {
        fCurrentIndex = current;
        UpdatePosition();
        return;
    }
    const size_t index = fProvider->NewItem(dialog.GetText());
    // The category menu is reset to "all", so the new entry is listed unless the filter hides it.
    // RebuildList then makes it current without another commit.
    fCategoryIndex = 0;
    FillCategoryMenu();
    RebuildList(static_cast<int64_t>(index));
    LoadItem(fCurrentIndex);
    UpdatePosition();
}

void CDVFRDlg::OnEditNotes() {
    const int32_t id = SelectedLocaleValue();
    // A language locale's notes are edited on a copy and set back. The master notes need internal
    // tools and are written straight into the provider's notes.
    if (id != 0) {
        CNotesEditDlg dialog(fProvider->GetLocalesManager().GetNotes(id));
        if (dialog.RunLayoutDialog("DVFRNotesEditLocale") != 1) return;
        Data::NotesMap notes;
        dialog.WriteNotesTo(notes);
        fProvider->GetLocalesManager().SetNotes(id, notes);
        return;
    }
    if (!IsInternalToolsEnabled()) return;
    CNotesEditDlg dialog(fProvider->GetNotes());
    if (dialog.RunLayoutDialog("DVFRNotesEditZRT") != 1) return;
    dialog.WriteNotesTo(fProvider->GetNotes());
}

// ---- parameters -----------------------------------------------------------------------------

void CDVFRDlg::OnAddParam() {
    KVListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryList);
    KVListBrowserCtrl* params = GetListBrowserCtrlByID(kParamList);
    if (!list || !params || list->GetFirstSelectedRow() < 0 || fCurrentIndex == -1) return;
    // Only the list changes; the entry gets the new parameter at the next commit, through
    // StoreItem's row comparison.
    const int32_t row = params->AddRow(BrowserString(220), 0);
    if (row < 0) {  // the host's list is full
        KVListBrowserCtrl::AlertRowsNotShown(1);
        return;
    }
    params->GetItem(row, 1).SetItemText(Data::GetParamModeDisplayName(Data::kIntMode));
    params->DeselectAllRows();
    params->SelectRow(row, true);
    UpdatePreviews();
    LoadSelectedParam();
}

void CDVFRDlg::OnDeleteParam() {
    KVListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryList);
    KVListBrowserCtrl* params = GetListBrowserCtrlByID(kParamList);
    if (!list || !params || list->GetFirstSelectedRow() < 0 || fCurrentIndex == -1) return;
    const int32_t row = params->GetFirstSelectedRow();
    if (row < 0) return;
    // Deletes only when the question is answered with 1.
    if (KVFC::KVUI::AlertQuestion(BrowserString(207), "", 0, "", "", "", "") != 1) return;
    params->DeleteRow(static_cast<int16_t>(row));
    UpdatePreviews();
    LoadSelectedParam();
}

void CDVFRDlg::OnMoveParam(int32_t delta) {
    KVListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryList);
    KVListBrowserCtrl* params = GetListBrowserCtrlByID(kParamList);
    if (!list || !params || list->GetFirstSelectedRow() < 0 || fCurrentIndex == -1) return;
    const int32_t row = params->GetFirstSelectedRow();
    const int32_t other = row + delta;
    if (row < 0 || other < 0 || other >= params->GetNumRows()) return;
    // All three cells are swapped, so both rows differ from their baseline and StoreItem treats
    // both as edited.
    for (int16_t column = 0; column < 3; ++column) {
        const TXString a = params->GetItem(row, column).GetItemText();
        const TXString b = params->GetItem(other, column).GetItemText();
        params->GetItem(row, column).SetItemText(b);
        params->GetItem(other, column).SetItemText(a);
    }
    params->DeselectAllRows();
    params->SelectRow(other, true);
    LoadSelectedParam();
    UpdatePreviews();
}

void CDVFRDlg::OnParamEdited(int32_t controlID) {
    KVListBrowserCtrl* params = GetListBrowserCtrlByID(kParamList);
    const int32_t row = params ? params->GetFirstSelectedRow() : -1;
    if (row < 0) return;
    if (controlID == kParamName) params->GetItem(row, 0).SetItemText(fParamName);
    if (controlID == kParamType) params->GetItem(row, 1).SetItemText(Data::GetParamModeDisplayName(fParamType));
    if (controlID == kParamDesc) params->GetItem(row, 2).SetItemText(fParamDesc);
    params->Refresh();
    // The description appears in neither preview, so only name and type edits rebuild them.
    if (controlID != kParamDesc) UpdatePreviews();
}

}  // namespace DVFR::UI
