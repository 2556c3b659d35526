// One entry of the script function reference (CItemData): a function, procedure or constant of
// the host's script language with its parameters (SParamData), versions, documentation texts,
// implementation flags and the date of its last change; and the free-standing note of the
// reference (SNote). An entry answers its description, result and parameter descriptions either
// in its own texts or, with a locale selected, in that locale's translation, which the owner's
// locales manager keeps.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "sdk/TXString.h"
#include "tools/function_reference/data/SChangeDate.h"

namespace DVFR::Data {

class CLocalesManager;

enum EObsoleteMode : int32_t { kObsoleteNone = 0, kObsoleteAsWarning = 1, kObsoleteAsError = 2 };
enum EItemType : int32_t { kProcedure = 0, kFunction = 1, kConstant = 2 };
enum EImplementationDetails : int32_t { kImplNone = 0, kImplCriteria = 1, kImplSpecial = 2 };

struct SParamData {
    TXString Name;
    int32_t Type = 0;  // a parameter type code (ParamModes.h)
    TXString Desc;
};

struct SNote {
    TXString Tag;
    TXString Text;
    TXString Comment;
};

// Orders texts ignoring ASCII case: the key order of notes and locale items.
struct LessNoCase {
    bool operator()(const TXString& a, const TXString& b) const { return a.CompareNoCase(b.GetCharPtr()) < 0; }
};
using NotesMap = std::map<TXString, SNote, LessNoCase>;

class CItemData {
public:
    explicit CItemData(CLocalesManager* locales);
    // The same with the given change date in place of the clock's.
    CItemData(CLocalesManager* locales, const SChangeDate& changed);
    CItemData(const CItemData& other);
    // Every field but the locales manager.
    CItemData& operator=(const CItemData& other);
    virtual ~CItemData();

    // Name equal ignoring case, the same type, Desc equal ignoring case.
    static bool IsSameParam(const SParamData& a, const SParamData& b);
    // Every text and parameter equal byte for byte: a copy whose text could not get its room
    // comes out without that text, and storing it would lose the text.
    bool HasSameTexts(const CItemData& other) const;

    const TXString& GetVersion() const { return fVersion; }
    void SetVersion(const TXString& value) { fVersion = value; }
    const TXString& GetOldVersion() const { return fOldVersion; }
    void SetOldVersion(const TXString& value) { fOldVersion = value; }
    EObsoleteMode GetObsoleteMode() const { return fObsoleteMode; }
    void SetObsoleteMode(EObsoleteMode value) { fObsoleteMode = value; }
    EItemType GetType() const { return fType; }
    void SetType(EItemType value) { fType = value; }
    const TXString& GetName() const { return fName; }
    // The text's identifier characters (see FilterName), capitalised unless the entry is external.
    void SetName(const TXString& text);
    // Type, then the name, then IDName ("proc", "func" or "k" and the name) and
    // InternalFunctionName ("MP_" and the name).
    void SetNameAndType(const TXString& text, EItemType type);
    const TXString& GetCategory() const { return fCategory; }
    void SetCategory(const TXString& value) { fCategory = value; }
    const TXString& GetCategorySecondary() const { return fCategorySecondary; }
    void SetCategorySecondary(const TXString& value) { fCategorySecondary = value; }
    const TXString& GetReturnType() const { return fReturnType; }
    void SetReturnType(const TXString& value) { fReturnType = value; }
    const TXString& GetDescription() const { return fDescription; }
    void SetDescription(const TXString& value) { fDescription = value; }
    const TXString& GetShortDesc() const { return fShortDesc; }
    void SetShortDesc(const TXString& value) { fShortDesc = value; }
    const TXString& GetResult() const { return fResult; }
    void SetResult(const TXString& value) { fResult = value; }
    const TXString& GetSeeAlso() const { return fSeeAlso; }
    void SetSeeAlso(const TXString& value) { fSeeAlso = value; }
    const TXString& GetComments() const { return fComments; }
    void SetComments(const TXString& value) { fComments = value; }
    const TXString& GetExample() const { return fExample; }
    void SetExample(const TXString& value) { fExample = value; }
    const TXString& GetID() const { return fID; }
    void SetID(const TXString& value) { fID = value; }
    const TXString& GetIDName() const { return fIDName; }
    void SetIDName(const TXString& value) { fIDName = value; }
    const TXString& GetIDOverride() const { return fIDOverride; }
    void SetIDOverride(const TXString& value) { fIDOverride = value; }
    const TXString& GetSpecialOverride() const { return fSpecialOverride; }
    void SetSpecialOverride(const TXString& value) { fSpecialOverride = value; }
    const TXString& GetInternalFunctionName() const { return fInternalFunctionName; }
    void SetInternalFunctionName(const TXString& value) { fInternalFunctionName = value; }
    const TXString& GetModernName() const { return fModernName; }
    void SetModernName(const TXString& value) { fModernName = value; }
    bool GetImplemented() const { return fImplemented; }
    void SetImplemented(bool value) { fImplemented = value; }
    const TXString& GetUseRoutineSelector() const { return fUseRoutineSelector; }
    void SetUseRoutineSelector(const TXString& value) { fUseRoutineSelector = value; }
    EImplementationDetails GetImplementationDetails() const { return fImplementationDetails; }
    void SetImplementationDetails(EImplementationDetails value) { fImplementationDetails = value; }
    bool GetLowLevel() const { return fLowLevel; }
    void SetLowLevel(bool value) { fLowLevel = value; }
    bool GetExcessiveAbbreviation() const { return fExcessiveAbbreviation; }
    void SetExcessiveAbbreviation(bool value) { fExcessiveAbbreviation = value; }
    bool GetPlacement3D() const { return fPlacement3D; }
    void SetPlacement3D(bool value) { fPlacement3D = value; }
    bool GetDocumentationNeedsAttention() const { return fDocumentationNeedsAttention; }
    void SetDocumentationNeedsAttention(bool value) { fDocumentationNeedsAttention = value; }

    size_t GetParamCount() const { return fParams.size(); }
    // No bound check: callers stay below the count.
    SParamData& GetParamAt(size_t index) { return fParams[index]; }
    const SParamData& GetParamAt(size_t index) const { return fParams[index]; }
    size_t AddParam(const SParamData& param);
    void ClearParams() { fParams.clear(); }

    const SChangeDate& GetChangedDate() const { return fChangedDate; }
    void SetChangedDate(const SChangeDate& date) { fChangedDate = date; }
    // The local time now; the browser calls it when the user changes the entry.
    void TouchChangedDate() { fChangedDate.SetNow(); }

    bool IsExternal() const { return fExternal; }
    void SetExternal(bool value) { fExternal = value; }
    int32_t GetLocale() const { return fLocaleId; }
    void SetLocale(int32_t id) { fLocaleId = id; }

    // With locale 0 the entry's own texts; otherwise the locale's record for the entry's name,
    // made empty on first use.
    TXString GetLocalizedDescription() const;
    void SetLocalizedDescription(const TXString& text);
    TXString GetLocalizedResult() const;
    void SetLocalizedResult(const TXString& text);
    // Parameter `index` with the locale's description when the record has one, else its own.
    SParamData GetLocalizedParam(size_t index) const;
    // Name and type into parameter `index`; the description into the locale's record, which grows
    // with empty descriptions to reach it.
    void SetLocalizedParam(size_t index, const SParamData& param);

    // Keeps the letters, digits and underscores of `text`, the first one kept a letter (what
    // stands before it is dropped); with `capitalize` that first letter is upper-cased, and every
    // character after a dropped blank is. A name it wrote gives itself again. False, with `out`
    // as it was, when the host partition has no room.
    static bool FilterName(const TXString& text, bool capitalize, TXString& out);

private:
    friend class CItemsProvider;

    TXString fVersion;
    TXString fOldVersion;
    EObsoleteMode fObsoleteMode = kObsoleteNone;
    EItemType fType = kProcedure;
    TXString fName;
    TXString fCategory;
    TXString fCategorySecondary;
    TXString fReturnType;
    TXString fDescription;
    TXString fShortDesc;
    std::vector<SParamData> fParams;
    TXString fResult;
    TXString fSeeAlso;
    TXString fComments;
    TXString fExample;
    TXString fID;
    TXString fIDName;
    TXString fIDOverride;
    TXString fSpecialOverride;
    TXString fInternalFunctionName;
    TXString fModernName;
    bool fImplemented = false;
    TXString fUseRoutineSelector;
    EImplementationDetails fImplementationDetails = kImplNone;
    bool fLowLevel = false;
    bool fExcessiveAbbreviation = false;
    bool fPlacement3D = false;
    bool fDocumentationNeedsAttention = false;
    SChangeDate fChangedDate;
    bool fExternal = false;
    int32_t fLocaleId = 0;
    CLocalesManager* fLocales;
};

}  // namespace DVFR::Data
