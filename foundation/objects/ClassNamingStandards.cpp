#include "foundation/objects/ClassNamingStandards.h"

#include <array>

#include "foundation/objects/KVRecordFormatObj.h"
#include "foundation/objects/KVRecordObj.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXWallsWorksheets.h"
#include "sdk/KCOM.h"

namespace KVFC::KVObjects {

namespace {

constexpr int16_t kRecordFormatType = 47;
constexpr int16_t kRecordType = 48;

constexpr std::array<const char*, 10> kDocumentNames = {
    nullptr, "ClassNameStds", "LayerNameStds", "ViewNameStds", "LayerMap.G", " Symbol",
    "KA Setup Data-Imperial.kvx", "DwgSizes.txt", "Sheet-Common", "KA Setup Data-Metric.kvx"};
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
    return index >= 0 && static_cast<size_t>(index) < N && list[static_cast<size_t>(index)] ? TXString(list[static_cast<size_t>(index)])
                                                                                              : TXString();
}

int16_t TypeOf(QNObjectHandle handle) { return gSDK && handle ? gSDK->GetObjectType(handle) : 0; }

QNObjectHandle NamedObject(const TXString& name) {
    if (name.GetLength() > 63) return nullptr;
    unsigned char pascal[256];
    name.CopyToPascalString(pascal);
    return HX_GetObjectByName(gCurrentHostCallback, pascal);
}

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

}  // namespace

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
    if (type == kRecordType) {
        const KVRecordObj record(handle, false);
        const int64_t index = record.GetFieldIndex(fieldName);
        return index < 0 ? TXString() : record.GetFieldValue(static_cast<size_t>(index));
    }
    if (type == kRecordFormatType) {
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
    if (standard.column <= 1) return true;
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
    if (!FindStandard(standard) || TypeOf(standard.setup) != kRecordFormatType || standard.column < 1) return false;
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
    QNObjectHandle setup = gSDK ? HX_GetObjectByName(gCurrentHostCallback, pascal) : nullptr;
    if (TypeOf(setup) != kRecordFormatType) return false;
    const KVRecordFormatObj format(setup, false);
    const int64_t index = format.GetFieldIndex(GetStandardsString(12018, 28));
    return index >= 0 && format.GetFieldValueBool(static_cast<size_t>(index));
}

}  // namespace KVFC::KVObjects
