// The simulated host's script engine (IScriptRunner). A Python script (language 0) is written as
// a UTF-8 file in a private folder of its own and run by the interpreter found when the build was
// configured, started with posix_spawn on an argument vector (never a shell) with only the PATH a
// test gives; the host's `dv` module (platform/korvane/sim/script/python/dv.py) is there without an
// import, and the values the script stores with dv.Rpstr_SetValueStr come back as texts that
// GetStoredValue answers. Dravel scripts (language 1) run in the host's own interpreter
// (SimDravel.h). In record-only mode scripts are recorded and not run.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace KorvaneSim {

class SimHost;

constexpr int32_t kScriptNotSupported = 2;

struct SimScriptRun {
    int32_t language = 0;
    std::string text;      // UTF-8
    int32_t answer = 0;
    std::string output;    // what the script wrote to its standard output and error
};

struct SimScriptState {
    bool recordOnly = false;
    std::string searchPath = "/usr/bin:/bin";  // the PATH of a script's process
    std::vector<SimScriptRun> runs;
    std::map<std::string, std::string> values;  // stored by name, kept across runs until reset
    int64_t liveObjects = 0;
};
SimScriptState& GetScripts();

// The interpreter found when the build was configured.
const char* HostPythonInterpreter();

// Provides IScriptRunner on `host` and empties the record and the values.
void InstallScriptRunner(SimHost& host);

}  // namespace KorvaneSim
