// kvhost's session command: a script of actions on the loaded module's dialog layout builder, one
// verb a line, run against the simulated host's document (see Session.cpp for the verbs).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace KorvaneSim {
class SimHost;
struct SimModule;
}  // namespace KorvaneSim

// One step of a session script: its line number and its words, the verb first.
struct SessionStep {
    size_t line = 0;
    std::vector<std::string> words;
};

// A session script read and checked whole, before anything runs: its steps, or the line and the
// reason of the first line that is no step.
struct SessionReadResult {
    bool ok = false;
    size_t line = 0;
    std::string error;
    std::vector<SessionStep> steps;
};
SessionReadResult ReadBuilderSession(std::string_view text);

// Runs the session script at `path`: 0 when every step succeeded, 1 when a step failed, 2 for a
// script that cannot be read or a line that is no step (each reported on stderr with the file and
// line). Relative picture paths go into `outDir` when it is given, else beside the dump (stdout's
// file), else into the current folder.
int RunBuilderSession(KorvaneSim::SimHost& host, KorvaneSim::SimModule* module, const std::string& path,
                      const std::string& outDir = {});
