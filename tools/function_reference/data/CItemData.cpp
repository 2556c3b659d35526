/*
 * Copies, compares and edits reference entries. Copying carries every field except the locales
 * manager pointer, which the copy constructor takes itself. Names are cleaned into identifiers.
 * Localised texts go either to the entry's own fields or to the manager's record, which is chosen
 * by locale id and the entry's current name, so a rename makes later localised reads and writes
 * reach the record for the new name.
 */
#include "tools/function_reference/data/CItemData.h"

#include <string>

#include "sdk/TextSplitting.h"
#include "tools/function_reference/data/CLocalesManager.h"
#include "tools/function_reference/data/TextQuoting.h"

namespace DVFR::Data {

CItemData::CItemData(CLocalesManager* locales) : fLocales(locales) {}

CItemData::CItemData(CLocalesManager* locales, const SChangeDate& changed) : fChangedDate(changed), fLocales(locales) {}

// The pointer is set here because operator= leaves it alone; the other fields start at their
// defaults and are then overwritten.
CItemData::CItemData(const CItemData& other) : fLocales(other.fLocales) { *this = other; }

CItemData& CItemData::operator=(const CItemData& other) {
    if (this == &other) return *this;
    fVersion = other.fVersion;
    fOldVersion = other.fOldVersion;
    fObsoleteMode = other.fObsoleteMode;
    fType = other.fType;
    fName = other.fName;
    fCategory = other.fCategory;
    fCategorySecondary = other.fCategorySecondary;
    fReturnType = other.fReturnType;
    fDescription = other.fDescription;
    fShortDesc = other.fShortDesc;
    fParams = other.fParams;
    fResult = other.fResult;
    fSeeAlso = other.fSeeAlso;
    fComments = other.fComments;
    fExample = other.fExample;
    fID = other.fID;
    fIDName = other.fIDName;
    fIDOverride = other.fIDOverride;
    fSpecialOverride = other.fSpecialOverride;
    fInternalFunctionName = other.fInternalFunctionName;
    fModernName = other.fModernName;
    fImplemented = other.fImplemented;
    fUseRoutineSelector = other.fUseRoutineSelector;
    fImplementationDetails = other.fImplementationDetails;
    fLowLevel = other.fLowLevel;
    fExcessiveAbbreviation = other.fExcessiveAbbreviation;
    fPlacement3D = other.fPlacement3D;
    fDocumentationNeedsAttention = other.fDocumentationNeedsAttention;
    fChangedDate = other.fChangedDate;
    fExternal = other.fExternal;
    fLocaleId = other.fLocaleId;
    return *this;
}

CItemData::~CItemData() = default;

// Unlike HasSameTexts, names and descriptions match regardless of ASCII case, so "Count" and
// "count" are the same parameter.
bool CItemData::IsSameParam(const SParamData& a, const SParamData& b) {
    return a.Name.CompareNoCase(b.Name.GetCharPtr()) == 0 && a.Type == b.Type &&
           a.Desc.CompareNoCase(b.Desc.GetCharPtr()) == 0;
}

bool CItemData::HasSameTexts(const CItemData& other) const {
    // A table of member pointers lets one loop compare every text field, and a text field added to
    // the class is compared only once it is listed here. Flags, enums, the date and the locale are
    // not compared.
    static constexpr TXString CItemData::*kTexts[] = {
        &CItemData::fVersion,     &CItemData::fOldVersion, &CItemData::fName,          &CItemData::fCategory,
        &CItemData::fCategorySecondary, &CItemData::fReturnType, &CItemData::fDescription, &CItemData::fShortDesc,
        &CItemData::fResult,      &CItemData::fSeeAlso,    &CItemData::fComments,      &CItemData::fExample,
        &CItemData::fID,          &CItemData::fIDName,     &CItemData::fIDOverride,    &CItemData::fSpecialOverride,
        &CItemData::fInternalFunctionName, &CItemData::fModernName, &CItemData::fUseRoutineSelector,
    };
    for (TXString CItemData::*text : kTexts)
        if (!IsSameText(this->*text, other.*text)) return false;
    // The sizes are compared first so that each index below is valid in both lists.
    if (fParams.size() != other.fParams.size()) return false;
    for (size_t i = 0; i < fParams.size(); ++i)
        if (!IsSameText(fParams[i].Name, other.fParams[i].Name) || fParams[i].Type != other.fParams[i].Type ||
            !IsSameText(fParams[i].Desc, other.fParams[i].Desc))
            return false;
    return true;
}

bool CItemData::FilterName(const TXString& text, bool capitalize, TXString& out) {
    const char* source = text.GetCharPtr();
    const size_t length = text.GetLength();
    std::string result;
    result.reserve(length);
    // The first character kept is the one capitalised and the one that must be a letter, so a
    // name this function wrote reads back as itself.
    bool afterBlank = false;
    // With capitalize, "2d poly line" drops the leading 2, keeps d as D and upper-cases p and l
    // after the blanks, giving "DPolyLine". Upper-casing after a blank happens even without
    // capitalize, and only the very next character gets it, even if that one is dropped: "a -b"
    // gives "ab".
    for (size_t i = 0; i < length; ++i) {
        char c = source[i];
        if (afterBlank) {
            c = ToUpperASCII(c);
            afterBlank = false;
        }
        const bool first = result.empty();
        if (first ? IsLetter(c) : IsIdentifierChar(c)) {
            result += first && capitalize ? ToUpperASCII(c) : c;
        } else if (c == ' ') {
            afterBlank = true;
        }
    }
    TXString filtered;
    filtered.AssignChars(result.data(), result.size());
    // A shorter stored copy means the text did not fit, and false comes back before out is
    // touched.
    if (filtered.GetLength() != result.size()) return false;
    out = filtered;
    return out.GetLength() == result.size() && out.CompareCString(filtered.GetCharPtr()) == 0;
}

void CItemData::SetName(const TXString& text) { FilterName(text, !fExternal, fName); }

// The type is set first, and the derived names are built from the filtered fName: "poly line" as a
// function gives PolyLine, funcPolyLine and MP_PolyLine. A type outside the three keeps its old
// IDName, while the internal name is set for every type.
void CItemData::SetNameAndType(const TXString& text, EItemType type) {
    fType = type;
    SetName(text);
    switch (type) {
        case kProcedure: fIDName = "proc" + fName; break;
        case kFunction: fIDName = "func" + fName; break;
        case kConstant: fIDName = "k" + fName; break;
        default: break;
    }
    fInternalFunctionName = "MP_" + fName;
}

size_t CItemData::AddParam(const SParamData& param) {
    fParams.push_back(param);
    return fParams.size() - 1;
}

TXString CItemData::GetLocalizedDescription() const {
    if (fLocaleId == 0 || !fLocales) return fDescription;
    return fLocales->GetLocaleItem(fLocaleId, fName).Description;
}

// Without a manager, a nonzero locale falls back to the own fields, as the getter does.
void CItemData::SetLocalizedDescription(const TXString& text) {
    if (fLocaleId == 0 || !fLocales) {
        fDescription = text;
        return;
    }
    fLocales->GetLocaleItem(fLocaleId, fName).Description = text;
}

TXString CItemData::GetLocalizedResult() const {
    if (fLocaleId == 0 || !fLocales) return fResult;
    return fLocales->GetLocaleItem(fLocaleId, fName).Result;
}

void CItemData::SetLocalizedResult(const TXString& text) {
    if (fLocaleId == 0 || !fLocales) {
        fResult = text;
        return;
    }
    fLocales->GetLocaleItem(fLocaleId, fName).Result = text;
}

SParamData CItemData::GetLocalizedParam(size_t index) const {
    // Name and type always come from the entry's own parameter, and only the description may be
    // replaced. The index must be below the parameter count.
    SParamData param = fParams[index];
    if (fLocaleId == 0 || !fLocales) return param;
    const SLocaleItem& item = fLocales->GetLocaleItem(fLocaleId, fName);
    // A record holding two descriptions leaves parameter 3 with its own description.
    if (index < item.ParamDescs.size()) param.Desc = item.ParamDescs[index];
    return param;
}

void CItemData::SetLocalizedParam(size_t index, const SParamData& param) {
    if (fLocaleId == 0 || !fLocales) {
        fParams[index] = param;
        return;
    }
    // The entry's own description stays untouched; only the locale's copy changes.
    fParams[index].Name = param.Name;
    fParams[index].Type = param.Type;
    SLocaleItem& item = fLocales->GetLocaleItem(fLocaleId, fName);
    // A record with one description, written at index 3, grows to four entries with slots 1 and 2
    // empty.
    if (item.ParamDescs.size() < index + 1) item.ParamDescs.resize(index + 1);
    item.ParamDescs[index] = param.Desc;
}

}  // namespace DVFR::Data
