// A fresh simulated host for one fuzz input, connected to the module's globals as an entry call
// connects them; the host checks at the end that no record interface was left alive.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "SimHost.h"
#include "SimRecords.h"
#include "sdk/KCOM.h"

inline KorvaneSim::SimHost& ResetFuzzHost() {
    KorvaneSim::SimHost& host = KorvaneSim::SimHost::Get();
    host.Reset();
    ConnectModuleGlobals(host.Callback(), host.SDK());
    return host;
}

// A file of this process for one input, in TMPDIR or /tmp: "qb-<tag>-<pid><extension>".
inline std::string FuzzInputPath(const char* tag, const char* extension) {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/qb-" + tag + "-" + std::to_string(::getpid()) + extension;
}

inline void CheckFuzzHost() {
    if (KorvaneSim::GetRecords().LiveInterfaces() != 0) std::abort();
}
