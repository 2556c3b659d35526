// A fresh simulated host connected to the module's globals as an entry call connects them, with
// its callback current: what a benchmark of host-facing module code starts from. And a steady
// heap for benchmarks of growing blocks.
#pragma once

#include <malloc.h>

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
