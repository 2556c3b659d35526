// The parameter-type vocabulary.
#include <gtest/gtest.h>

#include <string>

#include "ReferenceTestSupport.h"
#include "tools/function_reference/data/CItemData.h"
#include "tools/function_reference/data/ParamModes.h"

namespace {

using namespace DVFR::Data;
using namespace ReferenceTesting;

// The walk stops at the first row whose modeName is null and must have counted exactly
// kParamModeCount rows. Each code must come back from its own mode name (false) and from its
// display name (true).
TEST(ParamModesTest, EveryCodeFindsItselfByEitherName) {
    int32_t code = 0;
    for (; kParamModeTable[code].modeName; ++code) {
        EXPECT_EQ(FindParamMode(GetParamModeName(code), false), code);
        EXPECT_EQ(FindParamMode(GetParamModeDisplayName(code), true), code);
    }
    EXPECT_EQ(code, kParamModeCount);
    // "intmode" and an empty display name both give 29. "REAL (output)" gives 36 when looked up as
    // a display name but 29 when looked up as a mode name. "AN&_POINT" is matched as a display
    // name, ampersand included.
    EXPECT_EQ(FindParamMode("intmode", false), 29);
    EXPECT_EQ(FindParamMode("boolVarMode", false), 9);
    EXPECT_EQ(FindParamMode("REAL (output)", true), 36);
    EXPECT_EQ(FindParamMode("REAL (output)", false), 29);
    EXPECT_EQ(FindParamMode("AN&_POINT", true), 3);
    EXPECT_EQ(FindParamMode("", true), 29);
}

// A mode counts as var exactly when it is an output or an in-out mode; the table holds 14 of the
// first and 9 of the second.
TEST(ParamModesTest, DirectionsTypesAndNames) {
    int outputs = 0, inOuts = 0;
    for (int32_t code = 0; code < kParamModeCount; ++code) {
        outputs += IsOutputMode(code);
        inOuts += IsInOutMode(code);
        EXPECT_EQ(IsVarMode(code), IsOutputMode(code) || IsInOutMode(code));
    }
    EXPECT_EQ(outputs, 14);
    EXPECT_EQ(inOuts, 9);
    // The second argument turns code 12 from LONGINT into COLOR but leaves each REAL code alike;
    // code 47 has no script type and reads UNKNOWN.
    EXPECT_EQ(UTF8(GetScriptTypeName(12, true)), "COLOR");
    EXPECT_EQ(UTF8(GetScriptTypeName(12, false)), "LONGINT");
    for (int32_t code : {2, 3, 5, 35, 36, 37}) {
        EXPECT_EQ(UTF8(GetScriptTypeName(code, true)), "REAL") << code;
        EXPECT_EQ(UTF8(GetScriptTypeName(code, false)), "REAL") << code;
    }
    EXPECT_EQ(UTF8(GetScriptTypeName(47, true)), "UNKNOWN");
    // When the third argument is false, code 12 expands into three names with R, G and B suffixes,
    // code 3 into a list of coordinate pairs and code 0 into a numbered list, while code 21 stays
    // one name; true keeps the bare name.
    EXPECT_EQ(UTF8(ExpandParamName("c", 12, false)), "cR, cG, cB");
    EXPECT_EQ(UTF8(ExpandParamName("p", 21, false)), "p");
    EXPECT_EQ(UTF8(ExpandParamName("p", 3, false)), "x1,y1,x2,y2,...,xn,yn");
    EXPECT_EQ(UTF8(ExpandParamName("v", 0, false)), "v1,v2,...,vN");
    EXPECT_EQ(UTF8(ExpandParamName("c", 12, true)), "c");
    EXPECT_EQ(UTF8(GetProcCallsParamType(36)), "double_hx&");
    EXPECT_EQ(UTF8(GetInterfaceParamType(38)), "const TXString&");
    EXPECT_EQ(UTF8(GetPythonDefaultLiteral(11)), "'a'");
    // Code 99 has no Python default and gives "0"; code 0 has no registration mode name and gives
    // empty text.
    EXPECT_EQ(UTF8(GetPythonDefaultLiteral(99)), "0");
    EXPECT_EQ(UTF8(GetRegistrationModeName(7)), "arrayMode");
    EXPECT_EQ(UTF8(GetRegistrationModeName(37)), "rVarMode");
    EXPECT_EQ(UTF8(GetRegistrationModeName(0)), "");
}

// MapHostParamType answers whether a host code is accepted and writes code only when it maps; -7
// is just the test's start value, so it shows code left untouched. Codes 0, 21 and 28 are refused.
// Codes 30, 39, 49 and -3 are accepted but map to nothing. Several host codes share one mode: 23
// and 24 both give 19, and 36 and 37 both give 43.
TEST(ParamModesTest, HostCodesAndReturnTypes) {
    struct Case {
        int32_t host;
        bool accepted;
        int32_t code;
    };
    for (const Case& c : {Case{9, true, 21}, {23, true, 19}, {24, true, 19}, {36, true, 43}, {37, true, 43},
                          {1, true, 29}, {48, true, 46}, {0, false, -7}, {21, false, -7}, {28, false, -7},
                          {30, true, -7}, {39, true, -7}, {49, true, -7}, {-3, true, -7}}) {
        int32_t code = -7;
        EXPECT_EQ(MapHostParamType(c.host, code), c.accepted) << c.host;
        EXPECT_EQ(code, c.code) << c.host;
    }
    // Lower-case "real" still gives 35. An empty return type is void in proc calls, and for the
    // mode name it gives nullMode with false and empty text with true. ARRAY with true and an
    // unknown type both give empty text.
    EXPECT_EQ(GetReturnTypeCode("real"), 35);
    EXPECT_EQ(UTF8(GetProcCallsReturnType("")), "void");
    EXPECT_EQ(UTF8(GetInterfaceReturnType("Boolean")), "bool");
    EXPECT_EQ(UTF8(GetReturnModeName("ARRAY", true)), "");
    EXPECT_EQ(UTF8(GetReturnModeName("ARRAY", false)), "arrayMode");
    EXPECT_EQ(UTF8(GetReturnModeName("", true)), "");
    EXPECT_EQ(UTF8(GetReturnModeName("", false)), "nullMode");
    EXPECT_EQ(UTF8(GetReturnModeName("widget", false)), "");
    EXPECT_EQ(UTF8(GetProcCallsReturnType("POINT3D")), "_WorldPt3");
}

// Neighbouring non-var parameters of one script type share a group, and code 23 expands into X and
// Y names, giving "pX, pY, qX, qY : REAL". Each VAR parameter stands alone, even when the one next
// to it has the same script type, as r and s show. An entry with no parameters gives empty text.
TEST(ParamModesTest, Signatures) {
    CItemData entry(nullptr);
    entry.AddParam({"h", 27, ""});
    entry.AddParam({"p", 23, ""});
    entry.AddParam({"q", 23, ""});
    EXPECT_EQ(UTF8(BuildScriptParamList(entry)), "VAR h : HANDLE; pX, pY, qX, qY : REAL");
    entry.AddParam({"r", 28, ""});
    entry.AddParam({"s", 27, ""});
    EXPECT_EQ(UTF8(BuildScriptParamList(entry)), "VAR h : HANDLE; pX, pY, qX, qY : REAL; VAR r : HANDLE; VAR s : HANDLE");
    EXPECT_EQ(UTF8(BuildScriptParamList(CItemData(nullptr))), "");

    struct Case {
        const char* returnType;
        std::vector<SParamData> params;
        const char* inputs;
        const char* returnPart;
    };
    // The declared return type leads the return part. Code 36 takes a parameter out of the inputs
    // and into the result, while codes 37 and 31 keep it in the inputs and also add it to the
    // result. One item stands bare; two or more are parenthesised, as in "(out, both)".
    const Case cases[] = {
        {"BOOLEAN", {{"h", 26, ""}, {"r", 36, ""}}, "h", "(BOOLEAN, r)"},
        {"", {{"r", 36, ""}}, "", "r"},
        {"", {{"io", 37, ""}}, "io", "io"},
        {"REAL", {{"a", 35, ""}, {"b", 35, ""}}, "a, b", "REAL"},
        {"", {{"out", 36, ""}, {"in", 35, ""}, {"both", 31, ""}}, "in, both", "(out, both)"},
    };
    for (const Case& c : cases) {
        CItemData function(nullptr);
        function.SetReturnType(c.returnType);
        for (const SParamData& param : c.params) function.AddParam(param);
        TXString returnPart;
        EXPECT_EQ(UTF8(BuildPythonParamList(function, returnPart)), c.inputs) << c.returnType;
        EXPECT_EQ(UTF8(returnPart), c.returnPart) << c.returnType;
    }
}

}  // namespace
