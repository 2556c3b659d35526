// The header analyser on the shapes SDK interface headers take and on the ways they go wrong:
// each error ends the analysis with one alert naming its line, classes completed before it stay,
// and every wait for a closing token ends at the end of the file.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "ChildProcess.h"
#include "CpuTime.h"
#include "SDKReferenceTestSupport.h"

namespace {

using SDKFR::Data::CSDKDefinition;

class CSDKFileAnalyserTest : public SDKReferenceFixture {};

struct ParsedCase {
    const char* label;
    const char* header;
    const char* described;
};

TEST_F(CSDKFileAnalyserTest, HeadersOfTheSupportedShapeGiveTheirClassesFunctionsAndTypes) {
    const ParsedCase cases[] = {
        {"empty file", "", "types: void"},
        {"no classes", "#pragma once\n#include \"x.h\"\n\nnamespace A { using namespace B; static int x = 1; }\n",
         "types: void"},
        {"forward declaration and DYNAMIC_ATTRIBUTE with one base",
         "class IFwd;\nclass DYNAMIC_ATTRIBUTE IThing : public IKVUnknown {\npublic:\n"
         "  virtual void KCOM_CALLTYPE Run() = 0;\n};\n",
         "class IThing : IKVUnknown\n  void Run()\ntypes: void"},
        {"void list empty, lone void pointer kept",
         "class I {\n virtual Sint32 KCOM_CALLTYPE A(void) = 0;\n virtual Sint32 KCOM_CALLTYPE B(void* p) = 0;\n};",
         "class I\n  Sint32 A()\n  Sint32 B(void* p)\ntypes: void Sint32 void*"},
        {"const method, three parameters, the last defaulted",
         "class I { virtual bool KCOM_CALLTYPE F(const TXString& a, Sint32 b, double c = 1.5) const = 0; };",
         "class I\n  bool F(const TXString& a, Sint32 b, double c = 1.5)\ntypes: void bool const TXString& Sint32 double"},
        {"array suffix", "class I { virtual void KCOM_CALLTYPE F(char name[8]) = 0; };",
         "class I\n  void F(char name [8])\ntypes: void char"},
        {"cast default kept whole, unnamed parameter, trailing comma",
         "class I { virtual void KCOM_CALLTYPE F(short s = ( short ) -1, Sint32, ) = 0; };",
         "class I\n  void F(short s = (short)-1, Sint32 )\ntypes: void short Sint32"},
        {"const unsigned pointer and reference spellings",
         "class I { virtual void KCOM_CALLTYPE F(const unsigned char* a, TXString & b, txstring& c) = 0; };",
         "class I\n  void F(const unsigned char* a, TXString& b, TXString& c)\ntypes: void const unsigned char* TXString&"},
        {"non-virtual inline member ends the class at its brace",
         "class I { virtual void KCOM_CALLTYPE A() = 0; Sint32 Count() { return 0; } "
         "virtual void KCOM_CALLTYPE B() = 0; };",
         "class I\n  void A()\ntypes: void"},
        {"keywords in any case",
         "NAMESPACE N { CLASS I : PUBLIC B { VIRTUAL void kcom_calltype F(CONST TXString& t) = 0; }; }",
         "class N::I : B\n  void F(const TXString& t)\ntypes: void const TXString&"},
        {"comments: after a separator skipped, glued kept, block forms",
         "class I { // a class\n /* one line */ virtual /** doc\n spanning\n lines */ void KCOM_CALLTYPE F(Sint32 a) = 0;"
         "\n virtual void KCOM_CALLTYPE G(Sint32 b)// glued\n = 0; };",
         "class I\n  void F(Sint32 a)\n  void G(Sint32 b)\ntypes: void Sint32"},
        {"block comment open at the end of the file ends it", "class I { virtual void KCOM_CALLTYPE F() = 0; };\n/* open",
         "class I\n  void F()\ntypes: void"},
        {"two classes: the types of both",
         "namespace Korvane { namespace Filing {\nclass IA { virtual Sint32 KCOM_CALLTYPE A(WorldPt p) = 0; };\n}\n"
         "class IB { virtual TXString& KCOM_CALLTYPE B() = 0; };\n}",
         "class Korvane::Filing::IA\n  Sint32 A(WorldPt p)\nclass Korvane::IB\n  TXString& B()\n"
         "types: void Sint32 WorldPt TXString&"},
        {"a struct or enum forward declaration is no skip to the next brace",
         "struct SFwd;\nenum class EKind : short;\nclass I { virtual void KCOM_CALLTYPE F() = 0; };\n"
         "enum E { kA, kB };\nstruct S { int x; };",
         "class I\n  void F()\ntypes: void"},
        {"ConstraintType and unsignedness are words, not prefixes",
         "class I { virtual ConstraintType KCOM_CALLTYPE F(unsignedInt a, Constant& b) = 0; };",
         "class I\n  ConstraintType F(unsignedInt a, Constant& b)\ntypes: void ConstraintType unsignedInt Constant&"},
    };
    for (const ParsedCase& c : cases) {
        SCOPED_TRACE(c.label);
        CSDKDefinition definition;
        ASSERT_TRUE(Analyse(c.header, definition));
        EXPECT_EQ(Describe(definition), c.described);
    }
    EXPECT_EQ(AlertTexts(), "");
}

TEST_F(CSDKFileAnalyserTest, LineCommentsDropOnlyWhenTheyStandApart) {
    // After a separator "//" starts a token and the rest of the line goes; glued to a word it is
    // part of that word's token.
    CSDKDefinition definition;
    ASSERT_TRUE(Analyse("class I { virtual void KCOM_CALLTYPE F(Sint32 a) = 0; // note\n"
                        " virtual void KCOM_CALLTYPE G(Sint32 b//glued\n) = 0; };",
                        definition));
    EXPECT_EQ(Describe(definition), "class I\n  void F(Sint32 a)\n  void G(Sint32 b//glued)\ntypes: void Sint32");
}

struct ErrorCase {
    const char* label;
    const char* header;
    const char* advice;
    int line;
    size_t classesKept;
};

TEST_F(CSDKFileAnalyserTest, EachErrorIsOneAlertWithItsTextAndLine) {
    const ErrorCase cases[] = {
        {"virtual destructor", "class I {\n\n  virtual ~I();\n};", "Expected 'KCOM_CALLTYPE'", 3, 0},
        {"two-word return type", "class I {\n virtual unsigned long KCOM_CALLTYPE F() = 0;\n};",
         "Expected 'KCOM_CALLTYPE'", 2, 0},
        {"two public bases", "class I : public A, public B {};", "Expected '{'", 1, 0},
        {"base without public", "class I :\n A {};", "Expected 'public'", 2, 0},
        {"typedef of an anonymous struct", "typedef struct {\n int x;\n} SThing;", "Expected ';'", 3, 0},
        {"namespace without brace", "namespace N\n;", "Expected '{'", 2, 0},
        {"using without namespace", "using std::string;", "Expected 'namespace'", 1, 0},
        {"missing parenthesis", "class I { virtual void KCOM_CALLTYPE F; };", "Expected '('", 1, 0},
        {"cast default not closed", "class I { virtual void KCOM_CALLTYPE F(short s = (short -1) = 0; };",
         "Expected ')'", 1, 0},
        {"parameter list not closed", "class I { virtual void KCOM_CALLTYPE F(Sint32 a b) = 0; };",
         "Expected function list close ')'", 1, 0},
        {"not pure", "class I { virtual void KCOM_CALLTYPE F() ; };", "Expected '='", 1, 0},
        {"pure with another number", "class I { virtual void KCOM_CALLTYPE F() = 1; };", "Expected '0'", 1, 0},
        {"no semicolon", "class I { virtual void KCOM_CALLTYPE F() = 0 }", "Expected ';'", 1, 0},
        // The end of the file inside a class or a skip: the waits end with an error.
        {"end inside a class body, the first class kept",
         "class A { virtual void KCOM_CALLTYPE F() = 0; };\nclass B {\n virtual void KCOM_CALLTYPE G() = 0;\n\n",
         "Unexpected end of file", 5, 1},
        {"end inside a method", "class A {\n virtual void KCOM_CALLTYPE F(Sint32", "Unexpected end of file", 3, 0},
        {"end after static", "static const int x = 1", "Unexpected end of file", 2, 0},
        {"end after using", "using namespace Korvane", "Unexpected end of file", 2, 0},
        {"end inside an enum body", "enum E { kA,\n kB", "Unexpected end of file", 3, 0},
        {"end before a struct's semicolon", "struct S { int x; }", "Unexpected end of file", 2, 0},
        {"block comment open inside a class", "class A { /* never closed\n virtual", "Unexpected end of file", 3, 0},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.label);
        KorvaneSim::GetDialogs().Reset();
        CSDKDefinition definition;
        EXPECT_FALSE(Analyse(c.header, definition));
        EXPECT_EQ(AlertTexts(), "CSDKFileAnalyser::Analyse failed! Line: " + std::to_string(c.line) + " | " + c.advice +
                                    "\n");
        EXPECT_EQ(definition.GetClassCount(), c.classesKept);
    }
}

// Namespaces nest up to the limit; a level more is one alert naming its line, however deep the
// header goes on (20,000 levels once took minutes and gigabytes).
TEST_F(CSDKFileAnalyserTest, NamespacesNestUpToTheLimitAndNoDeeper) {
    const size_t limit = SDKFR::Data::CSDKFileAnalyser::kMaxNamespaceDepth;
    std::string deepest;
    for (size_t i = 0; i < limit; ++i) deepest += "namespace n" + std::to_string(i) + " {\n";
    deepest += "class I { virtual void KCOM_CALLTYPE F() = 0; };\n";
    for (size_t i = 0; i < limit; ++i) deepest += "}\n";
    deepest += "class J { virtual void KCOM_CALLTYPE G() = 0; };\n";
    CSDKDefinition definition;
    ASSERT_TRUE(Analyse(deepest, definition));
    ASSERT_EQ(definition.GetClassCount(), 2u);
    ASSERT_EQ(definition.GetClass(0).namespacePath.size(), limit);
    EXPECT_STREQ(definition.GetClass(0).namespacePath.back().GetCharPtr(), "n255");
    EXPECT_TRUE(definition.GetClass(1).namespacePath.empty()) << "the scopes closed";
    EXPECT_EQ(AlertTexts(), "");

    std::string deeper;
    for (int i = 0; i < 20000; ++i) deeper += "namespace a {\n";
    CSDKDefinition refused;
    EXPECT_FALSE(Analyse(deeper, refused));
    EXPECT_EQ(AlertTexts(), "CSDKFileAnalyser::Analyse failed! Line: " + std::to_string(limit + 1) +
                                " | Namespaces nested too deeply\n");
}

// The parameters of one function and the declarations of one header go up to their limits; one
// more is one alert naming the line it is on (ten million parameters once never finished).
TEST_F(CSDKFileAnalyserTest, ParametersAndDeclarationsGoUpToTheirLimitsAndNoFurther) {
    using SDKFR::Data::CSDKFileAnalyser;
    // A function of `count` parameters, one a line from line 3.
    auto parameters = [](size_t count) {
        std::string header = "class I {\nvirtual void KCOM_CALLTYPE F(\n";
        for (size_t i = 1; i < count; ++i) header += "a,\n";
        return header + "a) = 0;\n};\n";
    };
    // A class and functions, one a line, `count` declarations together; the last class complete.
    auto declarations = [](size_t count) {
        std::string header = "class I {\n";
        for (size_t i = 1; i < count; ++i) header += "virtual void KCOM_CALLTYPE F() = 0;\n";
        return header + "};\n";
    };
    const size_t parameterLimit = CSDKFileAnalyser::kMaxParameters;
    const size_t declarationLimit = CSDKFileAnalyser::kMaxDeclarations;
    struct LimitCase {
        const char* label;
        std::string header;
        const char* advice;  // null when the header is analysed
        size_t line;
    };
    const LimitCase cases[] = {
        {"parameters at the limit", parameters(parameterLimit), nullptr, 0},
        {"a parameter past it", parameters(parameterLimit + 1), "Too many parameters in one function",
         2 + parameterLimit + 1},
        {"declarations at the limit", declarations(declarationLimit), nullptr, 0},
        {"a function past it", declarations(declarationLimit + 1), "Too many declarations in one header",
         declarationLimit + 1},
        {"a class past it", declarations(declarationLimit) + "class J;\nclass K { };\n",
         "Too many declarations in one header", declarationLimit + 3},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.label);
        KorvaneSim::GetDialogs().Reset();
        CSDKDefinition definition;
        if (!c.advice) {
            ASSERT_TRUE(Analyse(c.header, definition));
            EXPECT_EQ(AlertTexts(), "");
            ASSERT_EQ(definition.GetClassCount(), 1u);
            const auto& functions = definition.GetClass(0).functions;
            EXPECT_EQ(functions.size() == 1 ? functions[0].parameters.size() : functions.size() + 1,
                      functions.size() == 1 ? parameterLimit : declarationLimit);
            continue;
        }
        EXPECT_FALSE(Analyse(c.header, definition));
        EXPECT_EQ(AlertTexts(), "CSDKFileAnalyser::Analyse failed! Line: " + std::to_string(c.line) + " | " + c.advice +
                                    "\n");
    }
}

// The analysis is linear and each stored class, function and parameter stays small, so a header
// of the most declarations allowed costs seconds and megabytes, not minutes and gigabytes. Work is
// thread CPU time, the best of three, with room for a loaded machine: 4x the input within 10x.
TEST_F(CSDKFileAnalyserTest, WorkAndMemoryGrowLinearlyWithTheDeclarations) {
    const size_t perFunction = 100;
    // `classes` empty classes, then functions of `perFunction` parameters: `count` declarations of each.
    auto header = [perFunction](size_t count) {
        std::string text;
        for (size_t i = 0; i < count; ++i) text += "class a { };\n";
        text += "class I {\n";
        std::string function = "virtual void KCOM_CALLTYPE F(";
        for (size_t k = 0; k < perFunction; ++k) function += k ? ", t a" : "t a";
        function += ") = 0;\n";
        for (size_t i = 0; i < count / (perFunction + 1); ++i) text += function;
        return text + "};\n";
    };
    const size_t small = 10000;
    const std::string smallHeader = header(small), largeHeader = header(4 * small);
    double seconds[2] = {1e9, 1e9};
    size_t bytesInUse = 0;
    for (int run = 0; run < 3; ++run) {
        for (int size = 0; size < 2; ++size) {
            CSDKDefinition definition;
            const size_t before = mallinfo2().uordblks;
            const double start = ThreadCpuSeconds();
            ASSERT_TRUE(Analyse(size == 0 ? smallHeader : largeHeader, definition));
            seconds[size] = std::min(seconds[size], ThreadCpuSeconds() - start);
            if (size == 1) bytesInUse = mallinfo2().uordblks - before;
            ASSERT_EQ(definition.GetClassCount(), (size == 0 ? small : 4 * small) + 1);
        }
    }
    EXPECT_LT(seconds[1], 10 * std::max(seconds[0], 0.001)) << seconds[0] << " s, then " << seconds[1] << " s";
    // Under the sanitizers the allocator keeps no count.
    if (bytesInUse == 0) return;
    const double perDeclaration = static_cast<double>(bytesInUse) / static_cast<double>(2 * 4 * small);
    EXPECT_LT(perDeclaration, 800.0) << bytesInUse << " bytes";
}

// A type of a long run of "&" or "*" (blanks between or not) is read in time that grows with the
// run: ten times the run costs about ten times the work, where appending the marks to the type's
// text one by one cost a hundred times. Work is thread CPU time, the best of three, and the
// blocks asked of the host.
TEST_F(CSDKFileAnalyserTest, LongRunsOfIndirectionsCostWorkInProportion) {
    struct Case {
        const char* label;
        std::string mark;  // one "&" or "*" with what follows it
        bool parameter;    // in a parameter's type, else in the return type
    } cases[] = {
        {"references", "&", false},
        {"pointers with blanks", "* ", false},
        {"parameter pointers", "*", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const size_t small = 50000 / c.mark.size();
        double seconds[2] = {1e9, 1e9};
        for (int run = 0; run < 3; ++run) {
            for (int size = 0; size < 2; ++size) {
                const size_t marks = size == 0 ? small : 10 * small;
                std::string runOfMarks;
                runOfMarks.reserve(marks * c.mark.size());
                for (size_t i = 0; i < marks; ++i) runOfMarks += c.mark;
                const std::string header =
                    c.parameter ? "class IAmps { virtual void KCOM_CALLTYPE F(const unsigned char " + runOfMarks + " a) = 0; };\n"
                                : "class IAmps { virtual Sint32 " + runOfMarks + " KCOM_CALLTYPE F() = 0; };\n";
                CSDKDefinition definition;
                const uint64_t blocksBefore = Host().MainPartition()->AllocationCount();
                const double start = ThreadCpuSeconds();
                ASSERT_TRUE(Analyse(header, definition));
                seconds[size] = std::min(seconds[size], ThreadCpuSeconds() - start);
                // Work counted too, as the time can hide it: a text grown in steps of a few
                // bytes asks the host for a block at nearly every step.
                const uint64_t blocks = Host().MainPartition()->AllocationCount() - blocksBefore;
                EXPECT_LT(blocks, marks / 100) << blocks << " blocks for " << marks << " marks";
                const auto& function = definition.GetClass(0).functions.at(0);
                const int64_t type = c.parameter ? function.parameters.at(0).typeIndex : function.returnTypeIndex;
                const size_t prefix = c.parameter ? std::strlen("const unsigned char") : std::strlen("Sint32");
                EXPECT_EQ(definition.GetCppText(type).GetLength(), prefix + marks);
            }
        }
        EXPECT_LT(seconds[1], 30 * std::max(seconds[0], 0.002)) << seconds[0] << " s, then " << seconds[1] << " s";
    }
}

// A line of any length gives its tokens one by one: a class after 2 MB of ";" on one line.
TEST_F(CSDKFileAnalyserTest, ALongLineKeepsItsTokens) {
    const std::string line = std::string(2 * 1024 * 1024, ';') +
                             " class\tI { virtual Sint32 KCOM_CALLTYPE F(const TXString& a/*x*/, short b = (short)-1) = 0; };";
    CSDKDefinition definition;
    ASSERT_TRUE(Analyse("// first\n" + line + "\n", definition));
    EXPECT_EQ(Describe(definition),
              "class I\n  Sint32 F(const TXString& a, short b = (short)-1)\ntypes: void Sint32 const TXString& short");
}

// Types are one entry per spelling that compares equal (names in any case), however many there
// are: 12,000 distinct types, each met twice.
TEST_F(CSDKFileAnalyserTest, EveryDistinctTypeIsOneEntry) {
    std::string header = "class I {\n";
    for (int i = 0; i < 12000; ++i)
        header += "virtual T" + std::to_string(i) + " KCOM_CALLTYPE F(t" + std::to_string(i) + " a, const T" +
                  std::to_string(i) + "* b) = 0;\n";
    header += "};\n";
    CSDKDefinition definition;
    ASSERT_TRUE(Analyse(header, definition));
    ASSERT_EQ(definition.GetTypeCount(), 1u + 2 * 12000);
    const auto& functions = definition.GetClass(0).functions;
    for (size_t i : {size_t{0}, size_t{6000}, size_t{11999}}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(functions[i].parameters[0].typeIndex, functions[i].returnTypeIndex);
        EXPECT_NE(functions[i].parameters[1].typeIndex, functions[i].returnTypeIndex);
        EXPECT_STREQ(definition.GetCppText(functions[i].parameters[1].typeIndex).GetCharPtr(),
                     ("const T" + std::to_string(i) + "*").c_str());
    }
}

TEST_F(CSDKFileAnalyserTest, AFileThatCannotBeReadIsFalseWithoutAMessage) {
    CSDKDefinition definition;
    KCOMPtr<Korvane::IFileIdentifier> file;
    file.Adopt(KorvaneSim::NewFileIdentifier(Path("missing.h")));
    SDKFR::Data::CSDKFileAnalyser analyser(file.Get(), &definition);
    EXPECT_FALSE(analyser.Analyse());
    Host().WithdrawInterface(Korvane::IID_TextFile);
    SDKFR::Data::CSDKFileAnalyser without(file.Get(), &definition);
    EXPECT_FALSE(without.Analyse());
    EXPECT_EQ(AlertTexts(), "");
}

TEST_F(CSDKFileAnalyserTest, LinesEndWithoutTheirCarriageReturnAndBlankLinesCount) {
    CSDKDefinition definition;
    EXPECT_FALSE(Analyse("class I {\r\n\r\n\t\r\n virtual Sint32\tKCOM_CALLTYPE F() = 0;\r\n virtual ~I();\r\n};\r\n",
                         definition));
    EXPECT_EQ(AlertTexts(), "CSDKFileAnalyser::Analyse failed! Line: 5 | Expected 'KCOM_CALLTYPE'\n");
}

// A header of old Mac line ends (CR alone) analyses as its LF form does: the same classes, and an
// error on the same line.
TEST_F(CSDKFileAnalyserTest, CarriageReturnLineEndsReadAsLineFeedOnes) {
    const std::string headers[] = {
        "namespace A {\n// one\nclass DYNAMIC_ATTRIBUTE IThing : public IKVUnknown {\npublic:\n\n"
        "  virtual Sint32 KCOM_CALLTYPE Run(const TXString& name, double* x) = 0;\n"
        "  virtual void KCOM_CALLTYPE Stop() = 0;\n};\n}\n",
        "class I {\n\n virtual Sint32\tKCOM_CALLTYPE F() = 0;\n virtual ~I();\n};\n",
    };
    for (const std::string& header : headers) {
        std::string mac = header;
        std::replace(mac.begin(), mac.end(), '\n', '\r');
        CSDKDefinition byLineFeeds, byReturns;
        const bool analysed = Analyse(header, byLineFeeds);
        const std::string alerts = AlertTexts();
        EXPECT_EQ(Analyse(mac, byReturns), analysed) << header;
        EXPECT_EQ(Describe(byReturns), Describe(byLineFeeds)) << header;
        const std::string both = AlertTexts();
        EXPECT_EQ(both, alerts + alerts) << header;
    }
}

// The fixture headers are real C++: g++ compiles them with the SDK's stand-ins, and clang's own
// reading of their classes, functions, parameter types, names and defaults is the analyser's.
TEST_F(CSDKFileAnalyserTest, FixtureHeadersCompileAndClangReadsThemAlike) {
    const std::string data = SourcePath("tests/tools/utilities/sdk_reference/data/");
    for (const char* name : {"IFixture.h", "ISDKShapes.h"}) {
        SCOPED_TRACE(name);
        const ChildProcessResult compiled = RunChildProcess(
            {"g++", "-std=c++20", "-fsyntax-only", "-Wall", "-Wno-pragma-once-outside-header", "-include",
             data + "prelude.h", "-x", "c++", data + name});
        EXPECT_EQ(compiled.exitCode, 0) << compiled.output;
        // Debian's clang binding belongs to the system's own interpreter.
        const ChildProcessResult clang = RunChildProcess(
            {"/usr/bin/python3", SourcePath("tests/tools/utilities/sdk_reference/clang_describe.py"),
             data + "prelude.h", data + name},
            {}, false);
        ASSERT_EQ(clang.exitCode, 0) << clang.output;
        CSDKDefinition definition;
        ASSERT_TRUE(Analyse(ReadFileBytes(data + name), definition, name));
        std::string described = Describe(definition);
        described = described.substr(0, described.rfind("types:"));
        EXPECT_EQ(described, clang.output);
    }
}

}  // namespace
