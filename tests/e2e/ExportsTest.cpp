// The built module exports exactly one function, its entry.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace {

struct DynamicSymbol {
    std::string type;
    std::string name;
};

// The defined symbols of the dynamic symbol table, as nm reports them.
std::vector<DynamicSymbol> DefinedDynamicSymbols(const std::string& path, bool& ok) {
    std::vector<DynamicSymbol> symbols;
    const std::string command = "nm -D --defined-only '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ok = pipe != nullptr;
    if (!pipe) return symbols;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (fields >> address >> type >> name) symbols.push_back({type, name});
    }
    ok = pclose(pipe) == 0;
    return symbols;
}

TEST(ExportsTest, TheEntryIsTheOnlyExportedFunction) {
    bool ok = false;
    auto symbols = DefinedDynamicSymbols(QB_MODULE_PATH, ok);
    ASSERT_TRUE(ok) << "nm could not read " << QB_MODULE_PATH;

    // Markers the linker adds, which are not the module's.
    const std::set<std::string> linkerMarkers = {"_init", "_fini", "_edata", "_end", "__bss_start"};
    std::set<std::string> exported;
    for (const auto& symbol : symbols)
        if (!linkerMarkers.count(symbol.name)) exported.insert(symbol.name + " (" + symbol.type + ")");
    EXPECT_EQ(exported, std::set<std::string>{"plugin_module_main (T)"});
}

}  // namespace
