// libFuzzer target: the host's script language. Any input parses or gives a line and message;
// a parsed script resolves or gives one; a resolved script runs against the stand-in calls with a
// small step budget, and ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "DravelInterpreter.h"
#include "DravelParser.h"
#include "DravelResolver.h"
#include "DravelStubCalls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace KorvaneSim;
    DravelError error;
    auto program = ParseDravel(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", error);
    if (!program) {
        if (error.message.empty()) std::abort();
        return 0;
    }
    if (!ResolveDravel(*program, error)) {
        if (error.message.empty()) std::abort();
        return 0;
    }
    DravelStubCalls calls;
    calls.events = {4, 5, 1};
    DravelLimits limits;
    limits.steps = 20000;
    limits.stringBytes = 1 << 16;
    DravelInterpreter interpreter(*program, calls, limits);
    DravelFault fault;
    if (!interpreter.Run(fault) && (fault.message.empty() || fault.code == 0)) std::abort();
    if (interpreter.Steps() > limits.steps + 1) std::abort();
    return 0;
}
