// kvhost's session command: a script of actions on the loaded module's dialog layout builder, one
// verb a line, run against the simulated host's document (see Session.cpp for the verbs).
#pragma once

#include <string>

namespace KorvaneSim {
class SimHost;
struct SimModule;
}  // namespace KorvaneSim

// Runs the session script at `path`: 0 when every step succeeded, 1 when a step failed, 2 for a
// script that cannot be read or a line that is no step (each reported on stderr with the file and
// line).
int RunBuilderSession(KorvaneSim::SimHost& host, KorvaneSim::SimModule* module, const std::string& path);
