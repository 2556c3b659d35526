// The built module exports exactly one function, its entry.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "E2EProgram.h"

namespace {

struct DynamicSymbol {
    std::string type;
    std::string name;
};

// The defined symbols of the dynamic symbol table, as nm reports them.
std::vector<DynamicSymbol> DefinedDynamicSymbols(const std::string& path, bool& ok) {
    std::vector<DynamicSymbol> symbols;
    const ChildProcessResult run = RunChildProcess({"nm", "-D", "--defined-only", path});
    ok = run.started && run.exitCode == 0;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (fields >> address >> type >> name) symbols.push_back({type, name});
    }
    return symbols;
}

TEST(ExportsTest, TheEntryIsTheOnlyExportedFunction) {
    bool ok = false;
    auto symbols = DefinedDynamicSymbols(BuiltModulePath(), ok);
    ASSERT_TRUE(ok) << "nm could not read " << BuiltModulePath();

    // Markers the linker adds, which are not the module's.
    const std::set<std::string> linkerMarkers = {"_init", "_fini", "_edata", "_end", "__bss_start"};
    std::set<std::string> exported;
    for (const auto& symbol : symbols)
        if (!linkerMarkers.count(symbol.name)) exported.insert(symbol.name + " (" + symbol.type + ")");
    EXPECT_EQ(exported, std::set<std::string>{"plugin_module_main (T)"});
}

}  // namespace
