// The Python binding generator on single entries: the bodies of the glue routines and the help
// stubs, line by line where their form matters most.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ReferenceTestSupport.h"
#include "tools/function_reference/data/CPyExporter.h"
#include "tools/function_reference/data/CStdFileWrapper.h"
#include "tools/function_reference/data/ParamModes.h"

namespace {

using namespace DVFR::Data;
using namespace ReferenceTesting;

class CPyExporterTest : public ReferenceFixture {
protected:
    static CItemData Entry(const char* name, EItemType type, std::vector<std::pair<const char*, int32_t>> params,
                           const char* returnType = "") {
        CItemData entry(nullptr);
        entry.SetNameAndType(name, type);
        entry.SetReturnType(returnType);
        for (const auto& [param, code] : params) entry.AddParam({FromUTF8(param), code, {}});
        return entry;
    }
    static std::vector<std::string> Body(const CItemData& entry) {
        CStdFileWrapper file;
        CPyExporter(entry).ExportFunctionBody(file);
        return UTF8(file.GetLines());
    }
    static std::vector<std::string> Stub(const CItemData& entry, const std::vector<TXString>& lines = {}) {
        CStdFileWrapper file;
        CPyExporter(entry).ExportHelpStub(file, lines);
        return UTF8(file.GetLines());
    }
};

TEST_F(CPyExporterTest, StandardBodies) {
    EXPECT_EQ(Body(Entry("Foo", kProcedure, {})),
              (std::vector<std::string>{"\tMP_Foo(  );", "", "\tPy_INCREF(Py_None);", "\treturn Py_None;"}));
    EXPECT_EQ(Body(Entry("Foo", kProcedure, {{"n", 30}})),
              (std::vector<std::string>{"\tshort\t\tparam_1\t\t= 0;", "", "\tMP_Foo( param_1 );", "",
                                        "\tPyObject*\tparam_1_py_out\t= PyLong_FromLong(param_1);", "", "",
                                        "\treturn param_1_py_out;"}));
    const std::vector<std::string> tuple = Body(Entry("Foo", kFunction, {{"n", 29}, {"r", 36}}, "BOOLEAN"));
    EXPECT_EQ(tuple[0], "\tPy_ssize_t\targIndex\t= 0;");
    EXPECT_EQ(tuple[1], "\tshort\t\tparam_1\t\t= dv_py_AsShort( args, argIndex++, \"n\" );");
    EXPECT_EQ(tuple[2], "\tdouble\t\tparam_2\t\t= 0;");
    EXPECT_EQ(tuple[4], "\tBoolean\tfuncRetValue = MP_Foo( param_1, param_2 );");
    EXPECT_EQ(tuple[6], "\tPyObject*\tpyResult = PyTuple_New( 2 );");
    EXPECT_NE(std::find(tuple.begin(), tuple.end(), "\tPyTuple_SetItem( pyResult, 1, param_2_py_out );"), tuple.end());
    // A name that would end the literal stays inside it.
    EXPECT_EQ(Body(Entry("Foo", kProcedure, {{"a\"b\\", 29}}))[1],
              "\tshort\t\tparam_1\t\t= dv_py_AsShort( args, argIndex++, \"a\\\"b\\\\\" );");
}

TEST_F(CPyExporterTest, PointsTranslateByTheirFlags) {
    const std::vector<std::string> td = Body(Entry("Foo", kProcedure, {{"p", 42}}));
    EXPECT_EQ(td[3], "\tdv_py_Point_TranslateToKV( param_1, false, false );");
    const std::vector<std::string> ePoint = Body(Entry("Foo", kProcedure, {{"p", 21}}));
    EXPECT_EQ(ePoint[3], "\tdv_py_Point_TranslateToKV( param_1, true, true );");
    const std::vector<std::string> vec = Body(Entry("Foo", kProcedure, {{"v", 44}}));
    EXPECT_EQ(vec[3], "");
}

TEST_F(CPyExporterTest, HelpStubNamesAndTexts) {
    CItemData entry = Entry("Foo", kFunction, {{"class", 29}, {"my value", 29}, {"H", 29}, {"h", 29}, {"x~y", 29}},
                            "INTEGER");
    const std::vector<std::string> stub =
        Stub(entry, {FromUTF8("a~b"), TXString(std::string(1, static_cast<char>(150)).c_str()), "   "});
    EXPECT_EQ(stub[0], "def Foo(");
    EXPECT_EQ(stub[1].substr(0, 10), "\t\tclas    ");
    EXPECT_EQ(stub[2].substr(0, 11), "\t\tmyvalue ,");
    EXPECT_EQ(stub[3].substr(0, 4), "\t\tH ");
    EXPECT_EQ(stub[4].substr(0, 5), "\t\th1 ");
    EXPECT_EQ(stub[5].substr(0, 6), "\t\tx_y ");
    EXPECT_EQ(std::count(stub.begin(), stub.end(), "\t\ta b"), 1);
    EXPECT_NE(std::find(stub.begin(), stub.end(), "\treturn 'INTEGER' # "), stub.end());
}

TEST_F(CPyExporterTest, ReturnLiteralsAreNeverCut) {
    // "STRING" is narrower than its literal 'string': the literal keeps every character.
    const std::vector<std::string> stub = Stub(Entry("Foo", kFunction, {{"n", 30}}, "STRING"));
    EXPECT_NE(std::find(stub.begin(), stub.end(), "\treturn ( 'string', # "), stub.end());
    EXPECT_NE(std::find(stub.begin(), stub.end(), "\t         0        )"), stub.end());
}

}  // namespace
