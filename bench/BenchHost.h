// A fresh simulated host connected to the module's globals as an entry call connects them, with
// its callback current: what a benchmark of host-facing module code starts from. A steady heap
// for benchmarks of growing blocks, and the removal of a benchmark's own files when it ends.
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

// Large blocks stay in the heap and freed memory stays with the process, for ours and the peer
// alike: otherwise the run-time heap hands blocks of a few megabytes back to the system and
// faults them in again, by thresholds that move with what ran before, and the page faults and
// the order of the benchmarks decide the times.
inline void HoldHeapSteady() {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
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
