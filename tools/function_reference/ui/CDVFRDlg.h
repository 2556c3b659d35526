// CDVFRDlg: the window of the script function reference tool. It lists the reference's entries
// (by category and through the entry filter), edits the current entry field by field and its
// parameters, switches between the reference's own texts and a locale's, edits notes, and starts
// the exports. Edits reach the provider's entries when another entry becomes current or a command
// commits; the tool's command saves them after OK and drops them after Cancel. A field counts as
// edited only when its bytes differ from what was loaded into it, so browsing rewrites nothing.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "foundation/ui/KVDialog.h"
#include "sdk/TXString.h"
#include "tools/function_reference/data/CFunctionFilter.h"
#include "tools/function_reference/data/CItemData.h"

namespace Korvane {
class IProgressDialog;
}

namespace DVFR::Data {
class CItemsProvider;
class CDVExport;
}  // namespace DVFR::Data

namespace DVFR::UI {

class CDVFRDlg : public KVFC::KVUI::KVDialog {
public:
    static constexpr short kLayoutID = 22000;
    static constexpr short kStrings = 22000;

    // Control ids of layout 22000.
    enum : int32_t {
        kLocaleMenu = 5, kLoadLocale = 6, kSaveLocale = 7, kCategoryMenu = 9, kPrevious = 10, kPosition = 11,
        kNext = 12, kFilterCheck = 13, kEntryList = 14, kVersion = 19, kTypeMenu = 21, kChangedDate = 23,
        kOldVersion = 25, kObsoleteMenu = 26, kName = 28, kRename = 29, kChooseCategory = 30, kCategory = 32,
        kReturnType = 36, kDeclaration = 38, kShortDesc = 40, kDescription = 43, kParamList = 46, kAddParam = 47,
        kDeleteParam = 48, kParamUp = 49, kParamDown = 50, kParamName = 55, kParamType = 56, kParamDesc = 58,
        kResult = 61, kSeeAlso = 63, kComments = 65, kExample = 68, kID = 71, kIDName = 73, kIDOverride = 75,
        kModernName = 77, kSpecialOverride = 79, kInternalName = 81, kPrototype = 83, kImplemented = 84,
        kRoutineSelector = 86, kImplementationMenu = 88, kLowLevel = 89, kAbbreviation = 90, kPlacement3D = 91,
        kNeedsAttention = 92, kNewEntry = 93, kNotes = 94, kExportCode = 96, kExportDocumentation = 97,
        kExportInterface = 98, kExportMethodDefs = 99,
    };

    explicit CDVFRDlg(Data::CItemsProvider* provider);
    ~CDVFRDlg() override;

    // Fields from entry `index` (nothing outside the provider); then the controls and previews.
    void LoadItem(int64_t index);
    // Entry `index` from the fields; always true.
    bool StoreItem(int64_t index);
    void CommitCurrent();
    bool SelectItem(int64_t index);
    void RebuildList(int64_t requested);
    void FillCategoryMenu();
    void FillLocaleMenu();
    void UpdatePosition();
    void UpdatePreviews();
    void LoadSelectedParam();
    // With `toMarkup` every line break becomes "[[BR]]"; otherwise "[[BR]]" becomes CR LF.
    static TXString ConvertBreakMarkup(const TXString& text, bool toMarkup);

    int64_t GetCurrentIndex() const { return fCurrentIndex; }
    const Data::CFunctionFilter& GetFilter() const { return fFilter; }

    // The export commands of buttons 96 to 99.
    void ExportCode();
    void ExportDocumentation();
    void ExportInterface();
    void ExportMethodDefs();

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void OnDefaultButtonEvent() override;
    void OnCancelButtonEvent() override;
    void DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) override;

private:
    struct SParamRow {
        TXString name, type, desc;
    };
    // What LoadItem put into each text field and the parameter list: the measure of an edit.
    struct SLoaded {
        std::vector<TXString> texts;
        std::vector<SParamRow> rows;
        bool whole = false;  // every text was kept whole
    };
    // Every text field with whether LoadItem converts it and whether its line breaks are mark-up.
    struct STextField {
        TXString* field;
        bool converted;
        bool breaks;
    };
    std::vector<STextField> TextFields();
    std::vector<SParamRow> ReadParamRows();
    TXString SelectedLocaleItemText(int16_t index);
    int32_t SelectedLocaleValue();
    bool IsMasterMode() const { return fLocaleIndex == 0; }
    bool IsEditable();
    void OnTypeChanged();
    void OnRename();
    void OnChooseCategory();
    void OnNewEntry();
    void OnEditNotes();
    void OnFilter();
    void OnChangeLocale();
    void OnLoadLocaleFile();
    void OnSaveLocaleFile();
    void OnStep(int32_t delta);
    void OnAddParam();
    void OnDeleteParam();
    void OnMoveParam(int32_t delta);
    void OnParamEdited(int32_t controlID);
    // Sets up the progress window; null when the host gives none.
    Korvane::IProgressDialog* StartProgress(short title, uint16_t range);
    void ShowMessages(const Data::CDVExport& hub, short title, const char* runName);
    TXString Separator();

    int16_t fLocaleIndex = 0;
    int16_t fCategoryIndex = 0;
    bool fFilterOn = false;
    TXString fChangedDate;
    TXString fVersion;
    int16_t fType = 0;
    TXString fOldVersion;
    int16_t fObsoleteMode = 0;
    TXString fName;
    TXString fCategory;
    TXString fReturnType;
    TXString fDescription;
    TXString fShortDesc;
    TXString fParamName;
    int16_t fParamType = 0;
    TXString fParamDesc;
    TXString fResult;
    TXString fSeeAlso;
    TXString fComments;
    TXString fExample;
    TXString fID;
    TXString fIDName;
    TXString fIDOverride;
    TXString fModernName;
    TXString fSpecialOverride;
    TXString fInternalFunctionName;
    bool fImplemented = false;
    TXString fUseRoutineSelector;
    int16_t fImplementationDetails = 0;
    bool fLowLevel = false;
    bool fExcessiveAbbreviation = false;
    bool fPlacement3D = false;
    bool fDocumentationNeedsAttention = false;
    Data::CItemsProvider* fProvider;
    int64_t fCurrentIndex = -1;
    Data::CFunctionFilter fFilter;
    TXString fPositionSeparator;
    std::map<TXString, int64_t, Data::LessNoCase> fRowIndex;
    // The names of the entries the full list could not show, in the list's order: choosing every
    // row chooses them too.
    std::vector<TXString> fNamesNotShown;
    SLoaded fLoaded;
};

}  // namespace DVFR::UI
