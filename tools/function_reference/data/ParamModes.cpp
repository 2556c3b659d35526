/*
 * Maps parameter mode codes, the row indices of kParamModeTable, to the texts the reference's
 * exports need: mode and display names, script types, documentation name forms, C++ parameter
 * types, Python default literals and registration mode names. Two tables indexed by the same code
 * carry these, kParamModeTable for the names and the file-local kColumns for the rest. Every
 * lookup checks the range first and gives an empty, "UNKNOWN" or "0" text outside it. Host
 * parameter types from module lists become codes through kHostCodes, and return type texts are
 * matched by name in kReturnRows. The script and Python parameter lists of an entry are built by
 * walking its parameters in order.
 */
#include "tools/function_reference/data/ParamModes.h"

#include <cstring>
#include <string>

#include "tools/function_reference/data/CItemData.h"
#include "tools/function_reference/data/TextQuoting.h"

namespace DVFR::Data {

// A code is its row's index here, so intMode is 29 and realMode is 35. The null row ends the table
// for FindParamMode's loop. A new mode needs a row here and a row in kColumns at the same index.
const SParamModeRow kParamModeTable[] = {
    {"anyMode", "ANY"},
    {"anyVarMode", "ANY (output)"},
    {"anyD3Pt", "ANY_D3DPOINT"},
    {"anyPt", "AN&_POINT"},
    {"anyCharDynarray", "DYNARRAY OF ANY CHAR"},
    {"angleMode", "ANGLE"},
    {"arrayMode", "ARRAY"},
    {"arrayVarMode", "ARRAY (output)"},
    {"boolMode", "BOOLEAN"},
    {"boolVarMode", "BOOLEAN (output)"},
    {"boolInOutMode", "BOOLEAN (input/output)"},
    {"charMode", "CHAR"},
    {"colorMode", "COLOR"},
    {"criteriaMode", "CRITERIA"},
    {"d3PtMode", "POINT3D"},
    {"d3PtVarMode", "POINT3D (output)"},
    {"distanceMode", "DISTANCE"},
    {"distanceVarMode", "DISTANCE (output)"},
    {"eCharDynarrayMode", "DYNARRAY OF CHAR"},
    {"eCharDynarrayVarMode", "DYNARRAY OF CHAR (output)"},
    {"eCharDynarrayInOutMode", "DYNARRAY OF CHAR (input/output)"},
    {"ePointMode", "POINT"},
    {"ePointVarMode", "POINT (output)"},
    {"globPtMode", "GLOB_POINT"},
    {"globPtVarMode", "GLOB_POINT (output)"},
    {"globPtInOutMode", "GLOB_POINT (input/output)"},
    {"handleMode", "HANDLE"},
    {"handleVarMode", "HANDLE (output)"},
    {"handleInOutMode", "HANDLE (input/output)"},
    {"intMode", "INTEGER"},
    {"intVarMode", "INTEGER (output)"},
    {"intInOutMode", "INTEGER (input/output)"},
    {"longMode", "LONG"},
    {"lngVarMode", "LONG (output)"},
    {"longInOutMode", "LONG (input/output)"},
    {"realMode", "REAL"},
    {"rVarMode", "REAL (output)"},
    {"realInOutMode", "REAL (input/output)"},
    {"stringMode", "STR255"},
    {"strVarMode", "STR255 (output)"},
    {"stringInOutMode", "STR255 (input/output)"},
    {"styleMode", "STYLE"},
    {"tdPtMode", "TD_POINT"},
    {"userProcMode", "USER_PROC"},
    {"vecMode", "VECTOR"},
    {"vecVarMode", "VECTOR (output)"},
    {"vecInOutMode", "VECTOR (input/output)"},
    {nullptr, nullptr},
};
// Holds the table to kParamModeCount rows plus the terminator, so a row added without changing the
// count does not compile.
static_assert(sizeof kParamModeTable / sizeof kParamModeTable[0] == kParamModeCount + 1);

namespace {

// Read by IsOutputMode and IsInOutMode. kOut parameters are left out of the Python inputs, while
// both kOut and kInOut get "VAR " in script lists and are named in the Python result.
enum Direction : uint8_t { kIn, kOut, kInOut };

// The columns a code maps to besides its two names. A null pattern means the name unchanged.
struct SModeColumns {
    Direction direction;
    // The type of the parameter as a whole, for example "POINT3D" for code 14.
    const char* scriptWhole;
    // The type of each part the name expands to, written after the names in script lists: "REAL"
    // for code 14.
    const char* scriptComponent;
    // Each "%s" is replaced by the parameter name, so "%sX, %sY" with "p" gives "pX, pY". A
    // pattern with no "%s" is written as it stands in place of the name.
    const char* pattern;
    const char* procCallsType;
    const char* interfaceType;
    const char* pythonDefault;
    const char* registrationMode;
};

// Matches kParamModeTable by position and has no terminator, so a row inserted or removed here
// shifts every later code's columns.
const SModeColumns kColumns[kParamModeCount] = {
    {kIn, "ANY", "ANY", "%s1,%s2,...,%sN", "", "", "0", ""},
    {kOut, "ANY", "ANY", "%s1,%s2,...,%sN", "", "", "0", ""},
    {kIn, "REAL", "REAL", "x1,y1,z1,...,xn,yn,zn", "", "", "0", ""},
    {kIn, "REAL", "REAL", "x1,y1,x2,y2,...,xn,yn", "", "", "0,0", ""},
    {kIn, "DYNARRAY[] of CHAR", "DYNARRAY[] of CHAR", "str1,..., strN", "", "", "", ""},
    {kIn, "REAL", "REAL", nullptr, "double_param", "double", "0", "angleMode"},
    {kIn, "ARRAY", "ARRAY", nullptr, "DVParamEntryArrayDef*", "void*", "0", "arrayMode"},
    {kOut, "ARRAY", "ARRAY", nullptr, "DVParamEntryArrayDef*", "void*", "0", "arrayMode"},
    {kIn, "BOOLEAN", "BOOLEAN", nullptr, "Boolean", "Boolean", "False", "boolMode"},
    {kOut, "BOOLEAN", "BOOLEAN", nullptr, "Boolean&", "Boolean&", "False", "boolVarMode"},
    {kInOut, "BOOLEAN", "BOOLEAN", nullptr, "Boolean&", "Boolean&", "False", "boolVarMode"},
    {kIn, "CHAR", "CHAR", nullptr, "char", "char", "'a'", "charMode"},
    {kIn, "COLOR", "LONGINT", "%sR, %sG, %sB", "ColorRef", "ColorRef", "'a'", "colorMode"},
    {kIn, "CRITERIA", "CRITERIA", nullptr, "", "", "''", "criteriaMode"},
    {kIn, "POINT3D", "REAL", "%sX, %sY, %sZ", "const WorldPt3&", "const WorldPt3&", "0,0,0", "d3PtMode"},
    {kOut, "POINT3D", "REAL", "%sX, %sY, %sZ", "WorldPt3&", "WorldPt3&", "0,0,0", "d3PtVarMode"},
    {kIn, "REAL (Coordinate)", "REAL (Coordinate)", nullptr, "WorldCoord", "WorldCoord", "0", "distanceMode"},
    {kOut, "REAL (Coordinate)", "REAL (Coordinate)", nullptr, "WorldCoord&", "WorldCoord&", "0", "distanceVarMode"},
    {kIn, "DYNARRAY[] of CHAR", "DYNARRAY[] of CHAR", nullptr, "DVParamEntry*", "TXString", "'string'", "eCharDynarrayMode"},
    {kOut, "DYNARRAY[] of CHAR", "DYNARRAY[] of CHAR", nullptr, "DVParamEntry*", "TXString", "'string'", "eCharDynarrayVarMode"},
    {kInOut, "DYNARRAY[] of CHAR", "DYNARRAY[] of CHAR", nullptr, "DVParamEntry*", "TXString", "'string'", "eCharDynarrayVarMode"},
    {kIn, "POINT", "REAL", nullptr, "const WorldPt&", "const WorldPt&", "0,0", "ePointMode"},
    {kOut, "POINT", "REAL", nullptr, "WorldPt&", "WorldPt&", "0,0", "ePointVarMode"},
    {kIn, "POINT", "REAL", "%sX, %sY", "const WorldPt&", "const WorldPt&", "0,0", "globPtMode"},
    {kOut, "POINT", "REAL", "%sX, %sY", "WorldPt&", "WorldPt&", "0,0", "globPtVarMode"},
    {kInOut, "POINT", "REAL", "%sX, %sY", "WorldPt&", "WorldPt&", "0,0", "globPtVarMode"},
    {kIn, "HANDLE", "HANDLE", nullptr, "BlankHandle", "QNObjectHandle", "0", "handleMode"},
    {kOut, "HANDLE", "HANDLE", nullptr, "BlankHandle&", "QNObjectHandle&", "0", "handleVarMode"},
    {kInOut, "HANDLE", "HANDLE", nullptr, "BlankHandle&", "QNObjectHandle&", "0", "handleVarMode"},
    {kIn, "INTEGER", "INTEGER", nullptr, "short", "Sint16", "0", "intMode"},
    {kOut, "INTEGER", "INTEGER", nullptr, "short&", "Sint16&", "0", "intVarMode"},
    {kInOut, "INTEGER", "INTEGER", nullptr, "short&", "Sint16&", "0", "intVarMode"},
    {kIn, "LONGINT", "LONGINT", nullptr, "Sint32", "Sint32", "0", "longMode"},
    {kOut, "LONGINT", "LONGINT", nullptr, "Sint32&", "Sint32&", "0", "lngVarMode"},
    {kInOut, "LONGINT", "LONGINT", nullptr, "Sint32&", "Sint32&", "0", "lngVarMode"},
    {kIn, "REAL", "REAL", nullptr, "double_param", "double", "0.0", "realMode"},
    {kOut, "REAL", "REAL", nullptr, "double_hx&", "double&", "0.0", "rVarMode"},
    {kInOut, "REAL", "REAL", nullptr, "double_hx&", "double&", "0.0", "rVarMode"},
    {kIn, "STRING", "STRING", nullptr, "ConstStr255Param", "const TXString&", "'string'", "stringMode"},
    {kOut, "STRING", "STRING", nullptr, "Str255", "TXString&", "'string'", "strVarMode"},
    {kInOut, "STRING", "STRING", nullptr, "Str255", "TXString&", "'string'", "strVarMode"},
    {kIn, "TEXTSTYLE", "TEXTSTYLE", nullptr, "Style", "unsigned char", "0", "styleMode"},
    {kIn, "POINT", "REAL", "%sDX, %sDY", "const WorldPt&", "const WorldPt&", "0,0", "tdPtMode"},
    {kIn, "PROCEDURE", "PROCEDURE", nullptr, "", "", "0", "userProcMode"},
    {kIn, "VECTOR", "VECTOR", nullptr, "Vector", "Vector", "0,0,0", "vecMode"},
    {kOut, "VECTOR", "VECTOR", nullptr, "Vector&", "Vector&", "0,0,0", "vecVarMode"},
    {kInOut, "VECTOR", "VECTOR", nullptr, "Vector&", "Vector&", "0,0,0", "vecVarMode"},
};

// Guards every index into both tables. Negative and too large codes fall back to each getter's own
// default.
bool InRange(int32_t code) { return code >= 0 && code < kParamModeCount; }

// Host codes 0 to 48: a code, kRefused (the function cannot be taken) or kKept (no code).
constexpr int8_t kRefused = -1;
constexpr int8_t kKept = -2;
// Indexed by host code: host code 1 gives 29 (intMode) and 7 gives 5 (angleMode). Host codes 0, 21
// and 28 refuse the function, and codes 30 to 35, 38 and 39 keep whatever code the caller set.
const int8_t kHostCodes[49] = {
    kRefused, 29, 30, 32, 33, 35, 36, 5, 16, 21, 23, 24, 14, 15, 44, 45, 8, 9, 38, 39, 11, kRefused, 18, 19, 19,
    26, 27, 12, kRefused, 41, kKept, kKept, kKept, kKept, kKept, kKept, 43, 43, kKept, kKept, 31, 34, 10, 37, 28,
    40, 20, 25, 46};

// code is a mode code. functionMode and constantMode are the registration names for a function
// result and for a constant.
struct SReturnRow {
    const char* text;
    int32_t code;
    const char* procCalls;
    const char* interfaceType;
    const char* functionMode;
    const char* constantMode;
};
// Matched ignoring case, first match wins. The row with empty text catches an entry whose return
// type is empty and gives "void" and "nullMode".
const SReturnRow kReturnRows[] = {
    {"INTEGER", 29, "short", "Sint16", "intMode", "intMode"},
    {"REAL", 35, "double_hx", "double", "realMode", "realMode"},
    {"CHAR", 11, "char", "char", "charMode", "charMode"},
    {"LONGINT", 32, "Sint32", "Sint32", "longMode", "longMode"},
    {"STRING", 38, "const PString", "TXString", "stringMode", "stringMode"},
    {"BOOLEAN", 8, "Boolean", "bool", "boolMode", "boolMode"},
    {"HANDLE", 26, "BlankHandle", "QNObjectHandle", "handleMode", "handleMode"},
    {"VECTOR", 44, "Vector", "Vector", "vecMode", "vecMode"},
    {"POINT", 23, "WorldPt", "WorldPt", "ePointMode", "ePointMode"},
    {"POINT3D", 14, "_WorldPt3", "WorldPt3", "ePoint3DMode", "ePoint3DMode"},
    {"RGBCOLOR", 12, "DVRGBColor", "RGBColor", "eRGBcolorMode", "eRGBcolorMode"},
    {"DYNARRAY[] of CHAR", 18, "BlankHandle", "TXString", "eCharDynarrayMode", "eCharDynarrayMode"},
    {"ARRAY", 0, "", "", "", "arrayMode"},
    {"", 0, "void", "void", "", "nullMode"},
};
// Given back for a text no row matches: code 0 and empty type and mode texts.
const SReturnRow kOtherReturn = {nullptr, 0, "", "", "", ""};

const SReturnRow& ReturnRow(const TXString& text) {
    for (const SReturnRow& row : kReturnRows)
        if (text.CompareNoCase(row.text) == 0) return row;
    return kOtherReturn;
}

}  // namespace

TXString GetParamModeName(int32_t code) { return InRange(code) ? kParamModeTable[code].modeName : ""; }

TXString GetParamModeDisplayName(int32_t code) { return InRange(code) ? kParamModeTable[code].displayName : ""; }

// Compares the text, ignoring case, with display names or mode names up to the terminator row.
// "real (output)" by display name gives 36. No match gives kIntMode, not a separate failure value,
// so callers cannot tell a miss from a real integer mode.
int32_t FindParamMode(const TXString& text, bool byDisplayName) {
    for (int32_t code = 0; kParamModeTable[code].modeName; ++code) {
        const char* name = byDisplayName ? kParamModeTable[code].displayName : kParamModeTable[code].modeName;
        if (text.CompareNoCase(name) == 0) return code;
    }
    return kIntMode;
}

// Returns false only for refused host codes. code is written only when the table names a mode, so
// host codes outside 0 to 48 and kKept codes leave the caller's value. BuildModuleEntry starts
// from kAnyMode, so such parameters stay kAnyMode.
bool MapHostParamType(int32_t hostCode, int32_t& code) {
    if (hostCode < 0 || hostCode > 48) return true;
    const int8_t mapped = kHostCodes[hostCode];
    if (mapped == kRefused) return false;
    if (mapped != kKept) code = mapped;
    return true;
}

// Out of range is neither output nor in/out, so such a code gets no "VAR " and counts as an input.
bool IsOutputMode(int32_t code) { return InRange(code) && kColumns[code].direction == kOut; }
bool IsInOutMode(int32_t code) { return InRange(code) && kColumns[code].direction == kInOut; }
bool IsVarMode(int32_t code) { return IsOutputMode(code) || IsInOutMode(code); }
// Codes 21, 23 and 42 are ePointMode, globPtMode and tdPtMode in the table order.
bool IsPointInMode(int32_t code) { return code == 21 || code == 23 || code == 42; }
// Codes 22, 24 and 25 are ePointVarMode, globPtVarMode and globPtInOutMode.
bool IsPointOutMode(int32_t code) { return code == 22 || code == 24 || code == 25; }

TXString GetScriptTypeName(int32_t code, bool whole) { return GetScriptTypeText(code, whole); }
// Returns pointers into static tables. whole gives the parameter's own type, otherwise the type of
// its parts: code 14 gives "POINT3D" or "REAL".
const char* GetScriptTypeText(int32_t code, bool whole) {
    if (!InRange(code)) return "UNKNOWN";
    return whole ? kColumns[code].scriptWhole : kColumns[code].scriptComponent;
}

// True only for codes 0 to 4, 12, 14, 15, 23 to 25 and 42, whose rows have a pattern.
bool HasParamNameForm(int32_t code) { return InRange(code) && kColumns[code].pattern; }

TXString ExpandParamName(const TXString& name, int32_t code, bool plain) {
    // Without a pattern, or when plain is asked, the name comes back unchanged and no string is
    // built.
    if (plain || !HasParamNameForm(code)) return name;
    std::string expanded;
    AppendExpandedParamName(name, code, expanded);
    return TXString(expanded.c_str());
}

TXString GetProcCallsParamType(int32_t code) { return GetProcCallsParamText(code); }
const char* GetProcCallsParamText(int32_t code) {
    // Null checks guard both a missing column value and an out-of-range code, giving "".
    const char* type = InRange(code) ? kColumns[code].procCallsType : nullptr;
    return type ? type : "";
}
TXString GetInterfaceParamType(int32_t code) { return InRange(code) ? kColumns[code].interfaceType : ""; }
TXString GetPythonDefaultLiteral(int32_t code) { return GetPythonDefaultText(code); }
// Out of range gives "0", not "", unlike the other getters.
const char* GetPythonDefaultText(int32_t code) { return InRange(code) ? kColumns[code].pythonDefault : "0"; }
TXString GetRegistrationModeName(int32_t code) { return GetRegistrationModeText(code); }
const char* GetRegistrationModeText(int32_t code) {
    const char* mode = InRange(code) ? kColumns[code].registrationMode : nullptr;
    return mode ? mode : "";
}

// These getters look up the return type text in kReturnRows. An unknown text gives code 0 and
// empty C++ types.
int32_t GetReturnTypeCode(const TXString& returnType) { return ReturnRow(returnType).code; }
TXString GetProcCallsReturnType(const TXString& returnType) { return GetProcCallsReturnText(returnType); }
const char* GetProcCallsReturnText(const TXString& returnType) { return ReturnRow(returnType).procCalls; }
TXString GetInterfaceReturnType(const TXString& returnType) { return ReturnRow(returnType).interfaceType; }
TXString GetReturnModeName(const TXString& returnType, bool forFunction) {
    return GetReturnModeText(returnType, forFunction);
}
// forFunction picks functionMode, otherwise constantMode. The two differ only for ARRAY (""
// against "arrayMode") and for the empty type ("" against "nullMode").
const char* GetReturnModeText(const TXString& returnType, bool forFunction) {
    const SReturnRow& row = ReturnRow(returnType);
    return forFunction ? row.functionMode : row.constantMode;
}

// ExpandParamName's documentation form appended as bytes, the name up to its first NUL.
void AppendExpandedParamName(const TXString& name, int32_t code, std::string& out) {
    const char* bytes = name.GetCharPtr();
    // strnlen bounds the scan by the string's length and stops at an embedded NUL, so bytes after
    // it are not written.
    const size_t length = strnlen(bytes, name.GetLength());
    const char* pattern = InRange(code) ? kColumns[code].pattern : nullptr;
    if (!pattern) {
        out.append(bytes, length);
        return;
    }
    // The pattern's runs between its "%s" marks go in whole.
    const char* run = pattern;
    // Each mark copies the run before it and then the name, and whatever follows the last mark is
    // appended after the loop. "%sX, %sY, %sZ" with "p" gives "pX, pY, pZ". Code 3's pattern has
    // no mark, so it comes out whole and the name is dropped.
    for (const char* mark; (mark = std::strstr(run, "%s")); run = mark + 2) {
        out.append(run, mark);
        out.append(bytes, length);
    }
    out += run;
}

namespace {

// Gives "UNKNOWN" out of range and "" for a null column value.
const char* ScriptComponentTypeOf(int32_t code) {
    const char* type = InRange(code) ? kColumns[code].scriptComponent : "UNKNOWN";
    return type ? type : "";
}

}  // namespace

// Consecutive parameters with the same code form one group: their names are joined by ", ", one "
// : TYPE" closes the group, and "; " separates groups. For a and b in realMode followed by n in
// intMode, the list is "a, b : REAL; n : INTEGER". A group's type is written only when the next
// group starts, or at the end.
void AppendScriptParamList(const CItemData& entry, std::string& list) {
    const size_t count = entry.GetParamCount();
    for (size_t i = 0; i < count; ++i) {
        const SParamData& param = entry.GetParamAt(i);
        const int32_t code = param.Type;
        if (i > 0) {
            const int32_t previous = entry.GetParamAt(i - 1).Type;
            if (code == previous) {
                list += ", ";
                AppendExpandedParamName(param.Name, code, list);
                continue;
            }
            list += " : ";
            list += ScriptComponentTypeOf(previous);
            list += "; ";
        }
        // "VAR " is written only at the start of a group. Later names in the group share it, since
        // they have the same code and so the same direction.
        if (IsVarMode(code)) list += "VAR ";
        AppendExpandedParamName(param.Name, code, list);
    }
    // With no parameters nothing is written, so the list stays empty.
    if (count > 0) {
        list += " : ";
        list += ScriptComponentTypeOf(entry.GetParamAt(count - 1).Type);
    }
}

TXString BuildScriptParamList(const CItemData& entry) {
    std::string list;
    AppendScriptParamList(entry, list);
    return TXString(list.c_str());
}

// Output parameters are left out of the inputs. The function returns true when no parameter is
// output or in/out, so the caller then uses the return type alone.
bool AppendPythonParamList(const CItemData& entry, std::string& inputs, std::string& returnPart) {
    bool results = false;
    const size_t count = entry.GetParamCount();
    const size_t inputsStart = inputs.size();
    for (size_t i = 0; i < count; ++i) {
        const SParamData& param = entry.GetParamAt(i);
        if (IsOutputMode(param.Type)) {
            results = true;
            continue;
        }
        if (IsInOutMode(param.Type)) results = true;
        // The separator goes in only when this call has already written a name, so a skipped
        // output parameter first does not leave a leading ", ".
        if (i > 0 && inputs.size() > inputsStart) inputs += ", ";
        AppendCopiedBytes(param.Name, inputs);
    }
    // On this early return returnPart is left untouched.
    if (!results) return true;
    const TXString& returnType = entry.GetReturnType();
    const size_t start = returnPart.size();
    size_t elements = 0;
    // The return type text comes first, then the name of each output or in/out parameter. A
    // BOOLEAN function with VAR x gives "(BOOLEAN, x)", while a procedure with one VAR x gives
    // just "x".
    if (returnType.GetLength() > 0) {
        AppendCopiedBytes(returnType, returnPart);
        ++elements;
    }
    for (size_t i = 0; i < count; ++i) {
        const SParamData& param = entry.GetParamAt(i);
        if (!IsVarMode(param.Type)) continue;
        if (elements > 0) returnPart += ", ";
        AppendCopiedBytes(param.Name, returnPart);
        ++elements;
    }
    if (elements >= 2) {
        // The parenthesis is inserted where this call began writing, so any text already in
        // returnPart stays outside the tuple.
        returnPart.insert(start, 1, '(');
        returnPart += ')';
    }
    return false;
}

TXString BuildPythonParamList(const CItemData& entry, TXString& returnPart) {
    std::string inputs, tuple;
    // returnPart gets the plain return type when there are no results, otherwise the built tuple.
    // The inputs are returned either way.
    if (AppendPythonParamList(entry, inputs, tuple)) returnPart = entry.GetReturnType();
    else returnPart = TXString(tuple.c_str());
    return TXString(inputs.c_str());
}

}  // namespace DVFR::Data
