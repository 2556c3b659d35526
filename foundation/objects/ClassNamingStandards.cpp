/*
 * Reads the document's class naming standard through the host: a setup record found by name gives
 * the active standard's column and the auto-classing setting, and a worksheet found by name holds
 * module names in column 1 beside each standard's names. FindStandard fills a fresh Standard on
 * every mapping, creation or pop-up call, so nothing is kept between calls. Names are read from
 * cells as text, attributes as clamped numbers. Assigning maps a name, makes the class when it is
 * missing, then puts the object into it and, when the class is used at creation, makes the
 * object's attributes follow it.
 */
#include "foundation/objects/ClassNamingStandards.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "foundation/objects/HostObjectType.h"
#include "foundation/objects/KVClass.h"
#include "foundation/objects/KVClassAttr.h"
#include "foundation/objects/KVObject.h"
#include "foundation/objects/KVObjectAttr.h"
#include "foundation/objects/KVPattern.h"
#include "foundation/objects/KVRecordFormatObj.h"
#include "foundation/objects/KVRecordObj.h"
#include "korvane/ISDK.h"
#include "foundation/tools/CRGBColor.h"
#include "sdk/HXColorsClassesLayers.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXWallsWorksheets.h"
#include "sdk/KCOM.h"

namespace KVFC::KVObjects {

namespace {

// Indexed as GetStandardsString reads them; index 0 of kDocumentNames holds no name and so reads
// as empty text.
constexpr std::array<const char*, 10> kDocumentNames = {
    nullptr, "ClassNameStds", "LayerNameStds", "ViewNameStds", "LayerMap.G", " Symbol",
    "KA Setup Data-Imperial.kvx", "DwgSizes.txt", "Sheet-Common", "KA Setup Data-Metric.kvx"};
// Of these, this file reads index 0 (the record's own name), 2 ("Active Class Std") and 28 ("Use
// Auto-classing").
constexpr std::array<const char*, 30> kSetupFields = {
    "Setup Record_10", "Version", "Active Class Std", "Active Layer Std", "Active Sheet Std", "Num Basements",
    "Num Floors", "Use Zero", "Basement Prefix", "Floor Plan Scale", "Site Plan Scale", "Aux View Scale",
    "Note Sheet Scale", "Units", "Border Type", "Border Option", "First Time-Setup", "First Time-Model",
    "First Time-Layers", "First Time-Sheets", "Default Floor Height", "Default Slab Thk", "Default Bsmt Hgt",
    "Default Fdn Thk", "Default Ceiling Hgt", "Has Roof", "Has Foundation", "Create Slab Layers",
    "Use Auto-classing", "Title Block Type"};
constexpr std::array<const char*, 11> kSheetFields = {
    "Sheet Record", "Sheet Name", "Sheet Type", "Instance", "Has Border", "Border Type", "Has Sheet Changed",
    "Has Border Changed", "New Border Type", "Sheet Scale", "List Number"};
constexpr std::array<const char*, 11> kModelLayerFields = {
    "Model Layer Record", "Layer Type", "Instance", "HasLayerChanged", "Old Instance", "Elevation",
    "Ceiling Height", "Slab Thickness", "DefaultWallHgtI", "Fixed Wall Height", "Layer Scale"};

template <size_t N>
TXString Pick(const std::array<const char*, N>& list, short index) {
    // A negative index, an index of N or more, or a null entry all give empty text; for example
    // Pick(kDocumentNames, 0) and Pick(kDocumentNames, 10) are both empty.
    return index >= 0 && static_cast<size_t>(index) < N && list[static_cast<size_t>(index)] ? TXString(list[static_cast<size_t>(index)])
                                                                                              : TXString();
}

QNObjectHandle NamedObject(const TXString& name) {
    // A name longer than 63 characters gives null without asking the host.
    if (name.GetLength() > 63) return nullptr;
    unsigned char pascal[256];
    name.CopyToPascalString(pascal);
    return HX_GetObjectByName(gCurrentHostCallback, pascal);
}

// One reading of the standard: the two handles, the active column parsed from the record's text,
// and the worksheet's size as the host reports it.
struct Standard {
    QNObjectHandle setup = nullptr;
    QNObjectHandle sheet = nullptr;
    int16_t column = 0;
    int16_t rows = 0;
    int16_t columns = 0;
};

// The setup record and the worksheet; false when either is missing.
bool FindStandard(Standard& standard) {
    standard.setup = NamedObject(GetStandardsString(12018, 0));
    standard.sheet = NamedObject(GetStandardsString(12017, 1));
    if (!standard.setup || !standard.sheet) return false;
    // The column comes from the text of "Active Class Std"; a field reading "3" selects worksheet
    // column 3.
    standard.column = static_cast<int16_t>(GetRecordFieldText(standard.setup, GetStandardsString(12018, 2)).ToInt());
    HX_GetWorksheetRowColumnCount(gCurrentHostCallback, standard.sheet, &standard.rows, &standard.columns);
    return true;
}

TXString CellText(QNObjectHandle sheet, int16_t row, int16_t column) {
    TXString text;
    const HXWorksheetCell cell{row, column};
    HX_GetWorksheetCellString(gCurrentHostCallback, sheet, &cell, &text);
    return text;
}

// A numeric cell cut toward zero. The worksheet is the user's: a number past the 32-bit range
// takes its nearest end and one that is not a number reads 0.
int32_t CellNumber(QNObjectHandle sheet, int16_t row, int16_t column) {
    double value = 0.0;
    const HXWorksheetCell cell{row, column};
    HX_GetWorksheetCellValue(gCurrentHostCallback, sheet, &cell, &value);
    if (std::isnan(value)) return 0;
    // Cut toward zero, then clamped: -3.7 reads -3, 1e12 reads INT32_MAX and NaN reads 0.
    return static_cast<int32_t>(std::clamp(std::trunc(value), static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

// The same for a 16-bit setting (a colour index, a line weight): the nearest 16-bit value.
int16_t CellShort(QNObjectHandle sheet, int16_t row, int16_t column) {
    // For example, a cell of 70000.9 reads 70000 as a 32-bit number and 32767 here.
    return static_cast<int16_t>(std::clamp<int32_t>(CellNumber(sheet, row, column), INT16_MIN, INT16_MAX));
}

constexpr int16_t kClassDefinitionType = 94;
// A worksheet narrower than this gets no attributes applied in CreateStandardClass.
constexpr int16_t kAttributeColumns = 8;

// "Use Auto-classing" of the setup record reads "TRUE".
bool AutoClassingOn(QNObjectHandle setup) {
    return GetRecordFieldText(setup, GetStandardsString(12018, 28)).EqualNoCase(TXString("TRUE"));
}

// Steps 3 to 5 of assigning; true when the object went into the class.
bool PutIntoStandardClass(QNObjectHandle object, const TXString& mapped) {
    // The class is made only when the name is free; the second lookup then decides, so a name held
    // by an object of another type refuses the object.
    if (!KVObject::GetNamedObject(mapped)) CreateStandardClass(mapped);
    const KVClass standardClass(mapped);
    const QNObjectHandle definition = KVObject::GetNamedObject(mapped);
    if (!object || !definition || TypeOf(definition) != kClassDefinitionType) return false;
    KVObject(object).SetObjectClass(standardClass);
    // A class marked use-at-creation also hands its fill and pen to the object.
    if (standardClass.GetUseAtCreation()) SetAttributesByClass(object);
    return true;
}

TXString DefaultClassName() { return KVClass(HX_GetDefaultClass(gCurrentHostCallback)).GetName(); }

}  // namespace

// Lists 12017 to 12020 map to the four arrays above; any other id gives empty text whatever the
// index.
TXString GetStandardsString(short listID, short index) {
    switch (listID) {
        case 12017: return Pick(kDocumentNames, index);
        case 12018: return Pick(kSetupFields, index);
        case 12019: return Pick(kSheetFields, index);
        case 12020: return Pick(kModelLayerFields, index);
        default: return TXString();
    }
}

TXString GetRecordFieldText(QNObjectHandle handle, const TXString& fieldName) {
    const int16_t type = TypeOf(handle);
    // A negative field index means no such field and gives empty text, for both the record and the
    // format branch.
    if (type == kHostRecord) {
        const KVRecordObj record(handle, false);
        const int64_t index = record.GetFieldIndex(fieldName);
        return index < 0 ? TXString() : record.GetFieldValue(static_cast<size_t>(index));
    }
    if (type == kHostRecordFormat) {
        const KVRecordFormatObj format(handle, false);
        const int64_t index = format.GetFieldIndex(fieldName);
        return index < 0 ? TXString() : format.GetFieldValue(static_cast<size_t>(index));
    }
    return TXString();
}

bool MapClassNameToStandard(const TXString& name, TXString& result) {
    result = name;
    Standard standard;
    if (!FindStandard(standard)) return false;
    // Column 1 is the module's own names, so a column of 1 or less keeps the name and still
    // answers true.
    if (standard.column <= 1) return true;
    // The first row whose column 1 matches ignoring case wins: with column 3 and "Walls" in row 5,
    // the result is cell (5, 3); with no match the name stays.
    for (int16_t row = 1; row <= standard.rows; ++row) {
        if (CellText(standard.sheet, row, 1).EqualNoCase(name)) {
            result = CellText(standard.sheet, row, standard.column);
            break;
        }
    }
    return true;
}

bool MapClassNameFromStandard(const TXString& name, TXString& result) {
    result = name;
    Standard standard;
    // Only a setup record format counts here, and row 1 is never mapped back.
    if (!FindStandard(standard) || TypeOf(standard.setup) != kHostRecordFormat || standard.column < 1) return false;
    for (int16_t row = 2; row <= standard.rows; ++row) {
        if (CellText(standard.sheet, row, standard.column).EqualNoCase(name)) {
            result = CellText(standard.sheet, row, 1);
            return true;
        }
    }
    return false;
}

TXString GetStandardClassName(const TXString& name) {
    TXString result;
    // The answer is dropped: result starts as the name, so a failed mapping returns the name
    // unchanged.
    MapClassNameToStandard(name, result);
    return result;
}

TXString GetClassNameFromStandard(const TXString& name) {
    TXString result;
    MapClassNameFromStandard(name, result);
    return result;
}

bool IsAutoClassingEnabled() {
    unsigned char pascal[256];
    GetStandardsString(12018, 0).CopyToPascalString(pascal);
    // With no gSDK the handle stays null and is judged by its type alone.
    QNObjectHandle setup = gSDK ? HX_GetObjectByName(gCurrentHostCallback, pascal) : nullptr;
    if (TypeOf(setup) != kHostRecordFormat) return false;
    const KVRecordFormatObj format(setup, false);
    const int64_t index = format.GetFieldIndex(GetStandardsString(12018, 28));
    // Read through the format's boolean field value, not by comparing the text with "TRUE" as
    // AutoClassingOn does.
    return index >= 0 && format.GetFieldValueBool(static_cast<size_t>(index));
}

}  // namespace KVFC::KVObjects

namespace KVFC::KVObjects {

void CreateStandardClass(const TXString& name) {
    Standard standard;
    if (!FindStandard(standard)) return;
    // Without a break the last matching row is kept, unlike the first match of
    // MapClassNameToStandard.
    int16_t found = 0;
    if (standard.column >= 1)
        for (int16_t row = 1; row <= standard.rows; ++row)
            if (CellText(standard.sheet, row, standard.column).EqualNoCase(name)) found = row;
    // An existing object of the name stops here, after the search, so nothing is changed.
    if (KVObject::GetNamedObject(name)) return;
    const KVClass standardClass(name);
    if (found == 0 || standard.columns < kAttributeColumns) return;
    // The attributes are the row's last eight cells: with ten columns, pen colour is column 3 and
    // the definition text column 10.
    const int16_t n = standard.columns;
    const QNObjectHandle sheet = standard.sheet;
    KVClassAttr attributes = standardClass.GetClassAttr();
    attributes.SetPenForeColor(Tools::CRGBColor(CellShort(sheet, found, n - 7)));
    attributes.SetLineWeight(CellShort(sheet, found, n - 6));
    attributes.SetPenPattern(KVPattern(CellNumber(sheet, found, n - 5), false));
    attributes.SetFillPattern(KVPattern(CellNumber(sheet, found, n - 4), true));
    attributes.SetFillForeColor(Tools::CRGBColor(CellShort(sheet, found, n - 3)));
    attributes.SetFillBackColor(Tools::CRGBColor(CellShort(sheet, found, n - 2)));
    standardClass.SetUseAtCreation(CellText(sheet, found, n - 1).EqualNoCase(TXString("TRUE")));
    standardClass.SetDefinitionText(CellText(sheet, found, n));
}

void SetAttributesByClass(QNObjectHandle object) {
    // A null object changes nothing.
    if (!object) return;
    KVObjectAttr attributes(object);
    attributes.SetFillByClass();
    attributes.SetFlag195(true);   // 220 / 70
    attributes.SetFlag207();       // 231 / 76
    attributes.SetPenByClass();
    attributes.SetFlag199(true);   // 224 / 73
    attributes.SetFlag183(true);   // 209 / 61
    attributes.SetFlag204(true);   // 228
}

bool AssignStandardClass(QNObjectHandle object, const TXString& name) {
    const QNObjectHandle setup = KVObject::GetNamedObject(GetStandardsString(12018, 0));
    // False when the record is missing, auto-classing is off, no setup record or worksheet is
    // found, or the object could not be put into the class.
    if (!setup || !AutoClassingOn(setup)) return false;
    TXString mapped;
    if (!MapClassNameToStandard(name, mapped)) return false;
    return PutIntoStandardClass(object, mapped);
}

bool AssignStandardClassStrict(QNObjectHandle object, const TXString& name) {
    const QNObjectHandle setup = KVObject::GetNamedObject(GetStandardsString(12018, 0));
    if (TypeOf(setup) != kHostRecordFormat || !AutoClassingOn(setup) || name.GetLength() == 0) return false;
    TXString mapped;
    if (!MapClassNameToStandard(name, mapped)) return false;
    // Whether the object went in is not reported: a mapped name gives true even for a null object.
    PutIntoStandardClass(object, mapped);
    return true;
}

void BuildClassPopupList(const TXString& entryName, const TXString& selectedName, std::vector<TXString>& list,
                         size_t* selected) {
    // -1 stays when nothing matches and neither special entry equals the selected standard name.
    if (selected) *selected = static_cast<size_t>(-1);
    list.clear();
    const int32_t defaultClass = HX_GetDefaultClass(gCurrentHostCallback);
    const TXString defaultName = KVClass(defaultClass).GetName();
    const TXString entryStandard = GetStandardClassName(entryName);
    list.push_back(defaultName);
    list.push_back(entryStandard);
    // Positions 0 to 2 are fixed, so the sorted names start at position 3.
    list.push_back(TXString("-"));
    std::vector<TXString> names;
    const int32_t count = HX_GetClassCount(gCurrentHostCallback);
    // Counting starts at the default class's index and includes the count, so classes numbered
    // below the default are not listed.
    for (int32_t index = defaultClass; index <= count; ++index) {
        TXString className = KVClass(index).GetName();
        if (className.GetLength() == 0 || className.Left(4).EqualNoCase(TXString("ZRT#"))) continue;
        names.push_back(std::move(className));
    }
    // A stable sort keeps the host's order for names equal when case is ignored.
    std::stable_sort(names.begin(), names.end(),
                     [](const TXString& a, const TXString& b) { return a.CompareNoCase(b.GetCharPtr()) < 0; });
    const TXString selectedStandard = GetStandardClassName(selectedName);
    for (TXString& className : names) {
        // Each match overwrites the position, so the last of several case-equal names is the one
        // selected.
        if (selected && className.EqualNoCase(selectedStandard)) *selected = list.size();
        list.push_back(std::move(className));
    }
    if (!selected) return;
    // The fixed entries take precedence: a selected standard equal to the default's name selects
    // 0, else one equal to the entry's selects 1.
    if (selectedStandard.EqualNoCase(defaultName)) *selected = 0;
    else if (selectedStandard.EqualNoCase(entryStandard)) *selected = 1;
}

TXString ResolveClassPopupChoice(size_t* chosen, const TXString& text, size_t specialIndex) {
    TXString name = text;
    // Index -1 or the special index resolves to the default class; only when that index is 2 is it
    // reset to 0.
    if (chosen && (*chosen == static_cast<size_t>(-1) || *chosen == specialIndex)) {
        name = DefaultClassName();
        if (*chosen == 2) *chosen = 0;
    }
    // Mapped back to the module's name; a name found in no worksheet row comes back as given.
    return GetClassNameFromStandard(name);
}

}  // namespace KVFC::KVObjects
