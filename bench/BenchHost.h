// A fresh simulated host connected to the module's globals as an entry call connects them, with
// its callback current: what a benchmark of host-facing module code starts from. The heap policy
// of programs that keep freed memory, and the removal of a benchmark's own files when it ends.
#pragma once

#include <malloc.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SimHost.h"
#include "sdk/KCOM.h"

inline KorvaneSim::SimHost& ConnectBenchHost() {
    KorvaneSim::SimHost& host = KorvaneSim::SimHost::Get();
    host.Reset();
    ConnectModuleGlobals(host.Callback(), host.SDK());
    return host;
}

// The heap policy of a program whose rows empty large blocks and fill them again, as a host that
// has run a while keeps them: freed memory stays with the process rather than going back to the
// system and faulting in again, and no block is mapped apart. Set once before main (a
// namespace-scope constant of the program initialised with it), so every row runs under it
// whatever ran before.
inline bool KeepFreedMemory() {
    return mallopt(M_MMAP_THRESHOLD, 1 << 30) == 1 && mallopt(M_TRIM_THRESHOLD, 1 << 30) == 1;
}

// Files and folders a benchmark made in the temporary directory, removed when the process ends,
// so runs leave nothing behind.
struct SBenchLeftovers {
    std::vector<std::string> paths;
    ~SBenchLeftovers() {
        std::error_code ignored;
        for (const std::string& path : paths) std::filesystem::remove_all(path, ignored);
    }
};

inline void RemoveAtExit(const std::string& path) {
    static SBenchLeftovers leftovers;
    leftovers.paths.push_back(path);
}
