// libFuzzer target: the dialog script reader. Any input parses or gives a line and message, and
// every step it reads comes back the same from its own text form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "SimDialogScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using KorvaneSim::SimDialogScript;
    std::string error;
    auto scripts = SimDialogScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", &error);
    if (!scripts) return 0;
    for (const SimDialogScript& script : *scripts)
        for (const auto& step : script.Steps()) {
            auto again = SimDialogScript::Parse(step.ToString(), "again", &error);
            if (!again || again->size() != 1 || again->front().Steps().size() != 1 || !(again->front().Steps()[0] == step))
                std::abort();
        }
    return 0;
}
