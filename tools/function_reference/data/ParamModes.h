// The parameter-type vocabulary every part of the reference tool shares: a parameter's type code
// (0 to 46) with its mode name (how the reference file stores it) and display name (how the
// browser shows it), and the mappings from a code to its direction, its script type, its
// documentation form, its C++ types in the generated engine and interface, its Python default and
// its engine registration mode; the mapping of a host module's parameter codes; the mappings of a
// function's return-type text; and the script and Python signatures built from them.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/TXString.h"

namespace DVFR::Data {

class CItemData;

struct SParamModeRow {
    const char* modeName;
    const char* displayName;
};
// One row a code, then a row of two null pointers.
extern const SParamModeRow kParamModeTable[];

constexpr int32_t kParamModeCount = 47;
constexpr int32_t kAnyMode = 0;
constexpr int32_t kAnyPoint = 3;
constexpr int32_t kArrayMode = 6;
constexpr int32_t kArrayVarMode = 7;
constexpr int32_t kPointMode = 21;
constexpr int32_t kIntMode = 29;
constexpr int32_t kRealMode = 35;
// Host code of a point parameter of another module's function: two reals.
constexpr int32_t kHostPointParam = 9;

// Codes 0 to 46; empty outside.
TXString GetParamModeName(int32_t code);
TXString GetParamModeDisplayName(int32_t code);
// The first code whose display name (or mode name) equals the text ignoring case; 29 when none.
int32_t FindParamMode(const TXString& text, bool byDisplayName);
// False for host codes 0, 21 and 28; else true, with `code` set where the host code has a
// mapping and left as it was where it has none.
bool MapHostParamType(int32_t hostCode, int32_t& code);

bool IsOutputMode(int32_t code);
bool IsInOutMode(int32_t code);
bool IsVarMode(int32_t code);  // output or in-out
bool IsPointInMode(int32_t code);
bool IsPointOutMode(int32_t code);

// The script type of the code, whole or in its component form; "UNKNOWN" outside 0 to 46.
TXString GetScriptTypeName(int32_t code, bool whole);
// The name, or with `plain` false its documentation form ("%sX, %sY" filled with the name).
TXString ExpandParamName(const TXString& name, int32_t code, bool plain);
// Empty for codes without one.
TXString GetProcCallsParamType(int32_t code);
TXString GetInterfaceParamType(int32_t code);
TXString GetPythonDefaultLiteral(int32_t code);
TXString GetRegistrationModeName(int32_t code);
// The same as C strings ("" for codes without one), for lines built as bytes.
const char* GetScriptTypeText(int32_t code, bool whole);
const char* GetPythonDefaultText(int32_t code);
const char* GetProcCallsParamText(int32_t code);
const char* GetRegistrationModeText(int32_t code);

// Return-type texts, compared ignoring case with the fixed names.
int32_t GetReturnTypeCode(const TXString& returnType);
TXString GetProcCallsReturnType(const TXString& returnType);
TXString GetInterfaceReturnType(const TXString& returnType);
TXString GetReturnModeName(const TXString& returnType, bool forFunction);
// The same as C strings.
const char* GetProcCallsReturnText(const TXString& returnType);
const char* GetReturnModeText(const TXString& returnType, bool forFunction);

// The script parameter list of an entry, without parentheses, neighbours of one code grouped
// under one type ("VAR h : HANDLE; pX, pY, qX, qY : REAL").
TXString BuildScriptParamList(const CItemData& entry);
// The same appended as bytes.
void AppendScriptParamList(const CItemData& entry, std::string& list);
// The Python input parameters of an entry; `returnPart` gets what a call returns.
TXString BuildPythonParamList(const CItemData& entry, TXString& returnPart);
// The same as bytes (each name up to its first zero byte), appended: true when a call returns the
// return type itself, which is then left for the caller to take; else the result list goes onto
// `returnPart`.
bool AppendPythonParamList(const CItemData& entry, std::string& inputs, std::string& returnPart);
// Whether the code has a documentation form: else ExpandParamName answers the name itself.
bool HasParamNameForm(int32_t code);
// ExpandParamName's documentation form (`plain` false) as bytes, the name up to its first zero
// byte, appended.
void AppendExpandedParamName(const TXString& name, int32_t code, std::string& out);

}  // namespace DVFR::Data
