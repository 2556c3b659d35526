// The C# proxy export: the methods of the fixture header (golden), wrapped with stubs into a
// class that mcs compiles, the three sibling files, the type table, parameter names, and a
// sibling that cannot be opened.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "ChildProcess.h"
#include "CpuTime.h"
#include "GoldenFile.h"
#include "SDKReferenceTestSupport.h"
#include "SimFiles.h"
#include "SimFolders.h"
#include "tools/utilities/sdk_reference/CExporter.h"

namespace {

using SDKFR::Data::CSDKDefinition;
using SDKFR::DotNetExporter::CExporter;

class CExporterTest : public SDKReferenceFixture {
protected:
    void SetUp() override {
        SDKReferenceFixture::SetUp();
        SDKFR::DotNetExporter::ResetUnnamedParameterCounter();
    }
    bool Export(const CSDKDefinition& definition, size_t classIndex, const std::string& name) {
        KCOMPtr<Korvane::IFileIdentifier> file;
        file.Adopt(KorvaneSim::NewFileIdentifier(Path(name)));
        CExporter exporter(&definition, &definition.GetClass(classIndex));
        return exporter.Export(file.Get());
    }
    std::string Fixture() const { return ReadFileBytes(SourcePath("tests/tools/utilities/sdk_reference/data/IFixture.h")); }
    // The C# text written as NAME.cs and compiled by mcs beside the stubs of the host's types.
    ChildProcessResult CompileCSharp(const std::string& name, const std::string& source) {
        EXPECT_TRUE(WriteFileBytes(Path(name + ".cs"), source));
        return RunChildProcess({"mcs", "-target:library", "-warnaserror+", "-nowarn:414", "-out:" + Path(name + ".dll"),
                                Path(name + ".cs"), SourcePath("tests/tools/utilities/sdk_reference/data/CSharpStubs.cs")});
    }
};

TEST_F(CExporterTest, ProxyMethodsCompileWithTheStubs) {
    CSDKDefinition definition;
    ASSERT_TRUE(Analyse(Fixture(), definition));
    ASSERT_TRUE(Export(definition, 0, "IFixture.cs"));
    const std::string methods = ReadFileBytes(Path("IFixture.cs"));
    EXPECT_TRUE(MatchesGolden("sdk_reference/IFixture.cs", methods));
    // Siblings beside it: one empty, two with two separator lines.
    const std::string separators =
        "<< ------------------------------------------------------------------------------------ >\r\n"
        "<< ------------------------------------------------------------------------------------ >\r\n";
    EXPECT_EQ(ReadFileBytes(Path("IFixtureProxy_Def.cpp")), "");
    EXPECT_EQ(ReadFileBytes(Path("IFixtureProxy.cpp")), separators);
    EXPECT_EQ(ReadFileBytes(Path("IFixtureProxy.h")), separators);
    EXPECT_EQ(KorvaneSim::GetFileState().textFileModes, (std::vector<int32_t>{1, 1, 1, 1}));

    const std::string wrapped = "public partial class FixtureProxy {\n    object fInterfaceID = null;\n" + methods +
                                "}\n";
    const ChildProcessResult compiled = CompileCSharp("Wrapped", wrapped);
    EXPECT_EQ(compiled.exitCode, 0) << compiled.output << wrapped;
}

TEST_F(CExporterTest, ForwardsEachFunctionWithItsIndexAndOutParameters) {
    CSDKDefinition definition;
    ASSERT_TRUE(Analyse("class IFoo {\n"
                        " virtual void KCOM_CALLTYPE Nothing() = 0;\n"
                        " virtual Sint32 KCOM_CALLTYPE Get(Sint32& out) = 0;\n"
                        " virtual void KCOM_CALLTYPE Put(const TXString& text, WorldPt* at) = 0;\n"
                        " virtual void* KCOM_CALLTYPE Raw() = 0;\n"
                        " virtual void& KCOM_CALLTYPE RawReference() = 0;\n"
                        " virtual void KCOM_CALLTYPE Names(Sint32, Sint32 object, Sint32 LOCK, Sint32 In, Sint32 "
                        "string, Sint32 Class, Sint32) = 0;\n"
                        "};",
                        definition));
    CExporter exporter(&definition, &definition.GetClass(0));
    auto join = [&](size_t f) {
        std::string text;
        for (const std::string& line : exporter.FormatMethod(f)) text += line + "\n";
        return text;
    };
    EXPECT_EQ(join(0), "\t\tpublic void\tNothing()\n\t\t{\n\t\t\tKorvaneProxy.doCall( fInterfaceID, 0 );\n\t\t}\n\n");
    EXPECT_EQ(join(1),
              "\t\tpublic Sint32\tGet(ref Sint32 outValue)\n\t\t{\n\t\t\tobject prm_obj_0 = outValue;\n"
              "\t\t\tSint32 theResultValue = (Sint32)KorvaneProxy.doCall( fInterfaceID, 1, prm_obj_0 );\n"
              "\t\t\toutValue = (Sint32) prm_obj_0;\n\t\t\treturn theResultValue;\n\t\t}\n\n");
    EXPECT_EQ(join(2),
              "\t\tpublic void\tPut(string text, ref object at)\n\t\t{\n\t\t\tobject prm_obj_1 = at;\n"
              "\t\t\tKorvaneProxy.doCall( fInterfaceID, 2, text, prm_obj_1 );\n\t\t\tat = (object) prm_obj_1;\n\t\t}\n\n");
    // A void pointer or reference comes back as an object.
    EXPECT_EQ(join(3), "\t\tpublic object\tRaw()\n\t\t{\n\t\t\treturn (object)KorvaneProxy.doCall( fInterfaceID, 3 );\n\t\t}\n\n");
    EXPECT_EQ(join(4),
              "\t\tpublic object\tRawReference()\n\t\t{\n\t\t\treturn (object)KorvaneProxy.doCall( fInterfaceID, 4 );\n"
              "\t\t}\n\n");
    // Unnamed parameters count on across functions; keywords get "@", a few names are replaced.
    EXPECT_EQ(exporter.FormatMethod(5)[0],
              "\t\tpublic void\tNames(Sint32 Undefined0, Sint32 theObj, Sint32 lockValue, Sint32 inValue, Sint32 @string, "
              "Sint32 Class, Sint32 Undefined1)");
    const std::string again = exporter.FormatMethod(5)[0];
    EXPECT_NE(again.find("Sint32 Undefined2, "), std::string::npos) << again;
    EXPECT_NE(again.find("Sint32 Undefined3)"), std::string::npos) << again;
}

// Headers of hostile names, made from a seed: C# keywords in either case, names the exporter's renames
// give or the bodies use, names no C# identifier can be, unnamed parameters, and methods whose C#
// parameter lists are the same. Every output, wrapped into a class of its own, compiles with mcs
// beside the stubs, and every parameter name of a method is distinct.
TEST_F(CExporterTest, HostileNamesGiveDistinctIdentifiersThatCompile) {
    const std::vector<std::string> names = {
        "object", "Object", "base", "await", "lock", "LOCK", "lockValue", "in", "In", "inValue", "out", "string", "class",
        "this", "__arglist", "theObj", "Undefined0", "KorvaneProxy", "fInterfaceID", "theResultValue", "prm_obj_0",
        "prm_obj_1", "a<b>", "1st", "x.y", "\xE9t\xE9", "a_2D", "a-", "Sint32", "F", "F_2", "value", "_",
        // System.Object's members, which a method would hide or override.
        "GetType", "ToString", "Equals", "GetHashCode", "Finalize", "MemberwiseClone", "ReferenceEquals", "GetType_2"};
    const std::vector<std::string> types = {"Sint32", "Sint32&", "const TXString&", "WorldPt*", "void*", "double",
                                            "bool", "short", "unsigned char", "WorldPt&", "Widget*"};
    const std::vector<std::string> returns = {"void", "Sint32", "bool", "void*", "WorldPt&", "double"};
    uint32_t seed = 12345;
    auto next = [&seed](size_t n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<size_t>((seed >> 8) % n);
    };
    std::string wrapped;
    for (int header = 0; header < 12; ++header) {
        std::string text = "class IHostile {\n";
        for (int f = 0; f < 8; ++f) {
            text += " virtual " + returns[next(returns.size())] + " KCOM_CALLTYPE " + names[next(names.size())] + "(";
            const size_t parameters = next(6);
            for (size_t k = 0; k < parameters; ++k) {
                text += (k ? ", " : "") + types[next(types.size())];
                if (next(5) != 0) text += " " + names[next(names.size())];
            }
            text += ") = 0;\n";
        }
        text += "};\n";
        SCOPED_TRACE(text);
        CSDKDefinition definition;
        ASSERT_TRUE(Analyse(text, definition));
        CExporter exporter(&definition, &definition.GetClass(0));
        std::string methods;
        for (size_t f = 0; f < definition.GetClass(0).functions.size(); ++f) {
            const std::vector<std::string> lines = exporter.FormatMethod(f);
            for (const std::string& line : lines) methods += line + "\n";
            // The declaration's parameter names, each once.
            const std::string& declaration = lines.at(0);
            const size_t open = declaration.find('(');
            std::vector<std::string> declared;
            std::string list = declaration.substr(open + 1, declaration.size() - open - 2);
            for (size_t at = 0; !list.empty() && at != std::string::npos;) {
                const size_t comma = list.find(", ", at);
                const std::string one = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
                std::string name = one.substr(one.rfind(' ') + 1);
                if (name[0] == '@') name.erase(0, 1);
                declared.push_back(name);
                at = comma == std::string::npos ? comma : comma + 2;
            }
            std::sort(declared.begin(), declared.end());
            EXPECT_EQ(std::adjacent_find(declared.begin(), declared.end()), declared.end()) << declaration;
        }
        wrapped += "public partial class HostileProxy" + std::to_string(header) + " {\n    object fInterfaceID = null;\n" +
                   methods + "}\n";
    }
    // And each of System.Object's members with its own parameter list, so that each would hide or
    // override it (a type outside the table is an object by value).
    {
        const std::string text =
            "class IObjectNames {\n virtual void KCOM_CALLTYPE GetType() = 0;\n virtual void KCOM_CALLTYPE ToString() = 0;\n"
            " virtual bool KCOM_CALLTYPE Equals(Widget other) = 0;\n virtual Sint32 KCOM_CALLTYPE GetHashCode() = 0;\n"
            " virtual void KCOM_CALLTYPE Finalize() = 0;\n virtual void* KCOM_CALLTYPE MemberwiseClone() = 0;\n"
            " virtual bool KCOM_CALLTYPE ReferenceEquals(Widget a, Widget b) = 0;\n"
            " virtual void KCOM_CALLTYPE ToString(Sint32 width) = 0;\n};\n";
        CSDKDefinition definition;
        ASSERT_TRUE(Analyse(text, definition));
        CExporter exporter(&definition, &definition.GetClass(0));
        wrapped += "public partial class ObjectNamesProxy {\n    object fInterfaceID = null;\n";
        for (size_t f = 0; f < definition.GetClass(0).functions.size(); ++f)
            for (const std::string& line : exporter.FormatMethod(f)) wrapped += line + "\n";
        wrapped += "}\n";
    }
    const ChildProcessResult compiled = CompileCSharp("Hostile", wrapped);
    EXPECT_EQ(compiled.exitCode, 0) << compiled.output << wrapped;
}

// The one quoting of names: kept, "@" before a keyword, encoded bytes, a leading digit behind "_";
// and numbered apart from the names already taken.
TEST_F(CExporterTest, NamesReachCSharpThroughOneQuoting) {
    using SDKFR::DotNetExporter::CSharpName;
    using SDKFR::DotNetExporter::CSharpNameApart;
    const std::pair<std::string, std::string> cases[] = {
        {"Count", "Count"},   {"object", "@object"}, {"base", "@base"}, {"LOCK", "LOCK"},     {"__arglist", "@__arglist"},
        {"a<b>", "a_3Cb_3E"}, {"1st", "_1st"},       {"", "_"},         {"\xE9", "_E9"}, {"x.y", "x_2Ey"},
        {"await", "@await"},
    };
    for (const auto& [name, quoted] : cases) EXPECT_EQ(CSharpName(name), quoted) << name;
    SDKFR::DotNetExporter::SCSharpNamesTaken taken = {"lock", "a_3Cb_3E"};
    EXPECT_EQ(CSharpNameApart("@lock", taken), "lock_2");
    EXPECT_EQ(CSharpNameApart("@lock", taken), "lock_3");
    EXPECT_EQ(CSharpNameApart(CSharpName("a<b>"), taken), "a_3Cb_3E_2");
    EXPECT_EQ(CSharpNameApart("@base", taken), "@base");
}

// Many methods of one name and one C# parameter list: each is numbered apart once, the next
// number found where the last search ended, so ten times the methods cost about ten times the
// work (a search from "_2" each time cost a hundred). Parameters are at most 256 a function.
TEST_F(CExporterTest, OverloadsNumberedApartCostWorkInProportion) {
    const size_t small = 1500;
    double seconds[2] = {1e9, 1e9};
    for (int run = 0; run < 2; ++run) {
        for (int size = 0; size < 2; ++size) {
            const size_t count = size == 0 ? small : 10 * small;
            std::string header = "class IOver {\n";
            for (size_t i = 0; i < count; ++i) header += "    virtual void KCOM_CALLTYPE Get(Sint32 x) = 0;\n";
            header += "};\n";
            CSDKDefinition definition;
            ASSERT_TRUE(Analyse(header, definition));
            CExporter exporter(&definition, &definition.GetClass(0));
            const double start = ThreadCpuSeconds();
            std::string last;
            for (size_t f = 0; f < count; ++f) last = exporter.FormatMethod(f).at(0);
            seconds[size] = std::min(seconds[size], ThreadCpuSeconds() - start);
            EXPECT_NE(last.find("\tGet_" + std::to_string(count) + "("), std::string::npos) << last;
        }
    }
    EXPECT_LT(seconds[1], 30 * seconds[0] + 0.05) << seconds[0] << " s, then " << seconds[1] << " s for ten times the methods";
}

TEST_F(CExporterTest, TypeTableAndHelpers) {
    CSDKDefinition d;
    struct Case {
        const char* type;
        const char* cs;
    } cases[] = {
        {"void", "void"},         {"void*", "object"},           {"BOOL", "bool"},        {"bool", "bool"},
        {"unsigned Sint32", "Sint32"}, {"size_t", "uint"},       {"short", "short"},        {"unsigned short", "ushort"},
        {"char", "sbyte"},        {"unsigned char", "byte"},     {"Byte", "byte"},          {"const TXString&", "string"},
        {"double_param", "double"}, {"Handle&", "HXHandle"},     {"Vector2", "WorldPt"},    {"Vector", "WorldPt3"},
        {"MeshErrorType", "EMeshErrorType"}, {"FolderSpecifier", "EFolderSpecifier"}, {"ray", "Ray"},
        {"EDefaultToolType*", "object"}, {"Widget", "object"},
    };
    CExporter exporter(&d, nullptr);
    for (const Case& c : cases)
        EXPECT_EQ(std::string(exporter.GetCSharpType(d.GetType(d.GetTypeIndex(c.type))).GetCharPtr()), c.cs) << c.type;
    const SDKFR::Data::SSDKType& pointer = d.GetType(d.GetTypeIndex("const unsigned my type*"));
    EXPECT_EQ(std::string(exporter.GetTypeTag(pointer).GetCharPtr()), "my_type_ByPointer_const_unsigned");
    EXPECT_EQ(std::string(exporter.GetVariantAccessor(d.GetType(d.GetTypeIndex("Byte"))).GetCharPtr()),
              "(unsigned char)fChar");
    EXPECT_EQ(std::string(exporter.GetVariantAccessor(d.GetType(d.GetTypeIndex("InternalName"))).GetCharPtr()),
              "fString");
}

TEST_F(CExporterTest, ASiblingThatCannotBeOpenedLetsGoOfTheOthersUnwritten) {
    CSDKDefinition definition;
    ASSERT_TRUE(Analyse("class IFoo { virtual void KCOM_CALLTYPE F() = 0; };", definition));
    ASSERT_TRUE(WriteFileBytes(Path("IFoo.cs"), "old methods"));
    ASSERT_TRUE(WriteFileBytes(Path("IFooProxy.cpp"), "locked"));
    chmod(Path("IFooProxy.cpp").c_str(), 0444);
    EXPECT_FALSE(Export(definition, 0, "IFoo.cs"));
    EXPECT_EQ(ReadFileBytes(Path("IFoo.cs")), "old methods");
    EXPECT_FALSE(std::filesystem::exists(Path("IFooProxy_Def.cpp")));
    EXPECT_FALSE(std::filesystem::exists(Path("IFooProxy.h")));
    EXPECT_EQ(ReadFileBytes(Path("IFooProxy.cpp")), "locked");
    // The fixture checks that every host file object went back.
}

}  // namespace
