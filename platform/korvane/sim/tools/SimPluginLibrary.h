// The simulated host's plug-in library call (selector 667): the module names a routine and hands
// over an argument block of eleven typed arguments and a result. The host runs the routine that
// a test (or kvhost) registered under that name, which may read the arguments and fill the
// result; an unknown routine fails. Every call is recorded with the argument kinds it carried.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SimHost.h"
#include "korvane/PluginLibrary.h"

namespace KorvaneSim {

struct SimPluginLibraryCall {
    std::string routine;
    std::vector<int16_t> argumentKinds;  // the eleven argument records' kinds
    int32_t flag;                        // the call's last argument
};

class SimPluginLibrary {
public:
    using Routine = std::function<bool(Korvane::PluginLibraryArgBlock& block)>;

    void Reset();
    void AddRoutine(const std::string& name, Routine routine) { fRoutines[name] = std::move(routine); }
    // Serves one call: false for a routine nobody registered.
    bool Call(const std::string& name, Korvane::PluginLibraryArgBlock* block, int32_t flag);

    std::vector<SimPluginLibraryCall> calls;

private:
    std::map<std::string, Routine> fRoutines;
};

SimPluginLibrary& GetPluginLibrary();

// Serves selector 667 with the plug-in library.
void InstallPluginLibrary(SimHost& host);

}  // namespace KorvaneSim
