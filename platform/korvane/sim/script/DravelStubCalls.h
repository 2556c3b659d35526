// A stand-in for the host behind the built-ins, for the language's own tests and the fuzz target:
// each call is recorded as Name(arguments) with the arguments in the call log's JSON form and
// answers its result type's default (0, FALSE, ''), VAR arguments untouched; Len measures its
// text, and RunLayoutDialog calls its handler with the set-up event, each of `events` in turn
// until the handler answers 1 or 2, and the set-down event, then answers the last item.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DravelBuiltins.h"

namespace KorvaneSim {

class DravelStubCalls : public DravelCalls {
public:
    DravelValue Call(const DravelBuiltin& builtin, DravelArgs& args) override;

    std::vector<std::string> calls;
    std::vector<int32_t> events{1};
};

}  // namespace KorvaneSim
