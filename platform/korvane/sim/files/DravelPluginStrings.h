// The string lists of the plug-in file a script runs from, as the host's script interpreter asks
// for them (SimDravel.h). Declared beside the plug-in files that answer them (SimFileQuery.h), so
// that the files need nothing of the interpreter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KorvaneSim {

struct DravelStringList {
    int32_t id = 0;
    std::vector<std::string> strings;
};

class DravelPluginStrings {
public:
    virtual ~DravelPluginStrings() = default;
    virtual std::vector<DravelStringList> StringLists() = 0;
};

}  // namespace KorvaneSim
