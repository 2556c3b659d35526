// The table of another module's script functions that kvhost reads (--module-functions) and the
// fake module that serves it to the reference tool.
#include "SimModuleFunctions.h"

#include <gtest/gtest.h>

#include <string>

#include "HostFixture.h"
#include "tools/function_reference/data/CItemsProvider.h"

namespace {

using namespace KorvaneSim;

// Modules that a test attaches are forgotten in TearDown, before the base fixture's own teardown
// runs.
class SimModuleFunctionsTest : public HostFixture {
protected:
    void TearDown() override {
        ForgetFunctionListModules();
        HostFixture::TearDown();
    }
};

TEST_F(SimModuleFunctionsTest, ReadsTheTableForm) {
    SimFunctionLibrary library;
    std::string error;
    // The table is made of lines: a library line, then function lines carrying their words, each
    // followed by its param lines. A line starting with # is skipped, and quoted text takes \" and
    // \n escapes.
    ASSERT_TRUE(ParseModuleFunctions("# tools\nlibrary \"Geo Tools\"\n"
                                     "function MeasureArea result version 2016 category \"Module \\\"Tools\\\"\" "
                                     "description \"Area\\nof a shape\"\n"
                                     "param h 25\nparam \"the area\" 1\nfunction Plain scope 3\n",
                                     library, error))
        << error;
    EXPECT_EQ(library.name, "Geo Tools");
    ASSERT_EQ(library.functions.size(), 2u);
    const SimModuleFunction& area = library.functions[0];
    EXPECT_EQ(area.name, "MeasureArea");
    // The bare word result sets the flag; Plain does not carry it, so its flag is false.
    EXPECT_TRUE(area.result);
    EXPECT_EQ(area.version, 2016);
    EXPECT_EQ(area.category, "Module \"Tools\"");
    EXPECT_EQ(area.description, "Area\nof a shape");
    // Params keep their order, each name paired with its type number, and a quoted name may hold
    // spaces.
    EXPECT_EQ(area.params, (std::vector<std::pair<std::string, int32_t>>{{"h", 25}, {"the area", 1}}));
    EXPECT_EQ(library.functions[1].scope, 3);
    EXPECT_FALSE(library.functions[1].result);
}

TEST_F(SimModuleFunctionsTest, RefusesMalformedTablesWithTheirLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"param x 1\n", "line 1: param before any function"},
        {"function F\nparam x\n", "line 2: param NAME TYPE"},
        {"function F version 99999999999\n", "line 1: version: '99999999999' is not a 32-bit number"},
        {"function F colour red\n", "line 1: unknown word 'colour'"},
        {"function \"F\n", "line 1: a quoted text does not end"},
        {"function F\nlibrary L\n", "line 2: library NAME, once, before the functions"},
        {"\n\nfrobnicate\n", "line 3: unknown statement 'frobnicate'"},
        {"function F description \"\\q\"\n", "line 1: unknown escape \\q"},
    };
    // Each case parses into a fresh library. The parse fails, and error names the first bad line,
    // counted from 1 with empty lines included, as the third case shows.
    for (const auto& c : cases) {
        SimFunctionLibrary library;
        std::string error;
        EXPECT_FALSE(ParseModuleFunctions(c.text, library, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    // Counts are checked before anything is kept.
    std::string many;
    for (size_t i = 0; i <= kMaxModuleFunctions; ++i) many += "function F" + std::to_string(i) + "\n";
    SimFunctionLibrary library;
    std::string error;
    EXPECT_FALSE(ParseModuleFunctions(many, library, error));
    EXPECT_EQ(error, "line 4097: more than 4096 functions");
    std::string params = "function F\n";
    for (size_t i = 0; i <= kMaxFunctionParams; ++i) params += "param p 1\n";
    EXPECT_FALSE(ParseModuleFunctions(params, library, error));
    EXPECT_EQ(error, "line 66: more than 64 parameters");
}

// Two tables, two modules: the reference joins both lists' functions as external entries.
TEST_F(SimModuleFunctionsTest, TheFakeModulesServeTheReferenceMerge) {
    SimFunctionLibrary first, second;
    std::string error;
    ASSERT_TRUE(ParseModuleFunctions("function MeasureArea result version 2016 category Tools\nparam h 25\nparam a 1\n",
                                     first, error));
    ASSERT_TRUE(ParseModuleFunctions("function CountWords version 2015 category Tools\nparam Pt 9\n", second, error));
    // Each parsed library is attached as a fake module under its file name and registered with the
    // host.
    Host().RegisterModule(AttachFunctionListModule(Host(), first, "first.txt"));
    Host().RegisterModule(AttachFunctionListModule(Host(), second, "second.txt"));
    {
        DVFR::Data::CItemsProvider provider;
        // The merge lists the first module's function and then the second's, each as an external
        // function item.
        provider.MergeModuleFunctions();
        ASSERT_EQ(provider.GetCount(), 2u);
        EXPECT_EQ(std::string(provider.GetItem(0).GetName().GetCharPtr()), "MeasureArea");
        EXPECT_EQ(provider.GetItem(0).GetType(), DVFR::Data::kFunction);
        EXPECT_EQ(std::string(provider.GetItem(1).GetName().GetCharPtr()), "CountWords");
        EXPECT_EQ(provider.GetItem(1).GetParamCount(), 2u);  // a point is two reals
        EXPECT_TRUE(provider.GetItem(1).IsExternal());
    }
    // Once the provider goes out of scope, the host holds no live objects.
    EXPECT_EQ(Host().LiveObjects(), 0u);
}

}  // namespace
