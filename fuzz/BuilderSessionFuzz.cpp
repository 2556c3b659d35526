// libFuzzer target: kvhost's session script reader with the builder's verbs. Any input reads
// whole or names a line and a reason; the steps of a script that reads come back the same from
// their words written out again, each quoted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Session.h"

namespace {

std::string Quoted(const std::string& word) {
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SessionReadResult read = ReadBuilderSession(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.ok) {
        if (read.error.empty() || read.line == 0) std::abort();
        return 0;
    }
    std::string again;
    for (const SessionStep& step : read.steps) {
        if (step.words.empty()) std::abort();
        again += step.words[0];
        for (size_t i = 1; i < step.words.size(); ++i) again += " " + Quoted(step.words[i]);
        again += "\n";
    }
    const SessionReadResult reread = ReadBuilderSession(again);
    if (!reread.ok || reread.steps.size() != read.steps.size()) std::abort();
    for (size_t i = 0; i < read.steps.size(); ++i)
        if (reread.steps[i].words != read.steps[i].words) std::abort();
    return 0;
}
