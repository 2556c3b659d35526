// A fresh simulated host for one fuzz input, connected to the module's globals as an entry call
// connects them; the host checks at the end that no record interface was left alive.
#pragma once

#include <cstdlib>

#include "SimHost.h"
#include "SimRecords.h"
#include "sdk/KCOM.h"

inline KorvaneSim::SimHost& ResetFuzzHost() {
    KorvaneSim::SimHost& host = KorvaneSim::SimHost::Get();
    host.Reset();
    ConnectModuleGlobals(host.Callback(), host.SDK());
    return host;
}

inline void CheckFuzzHost() {
    if (KorvaneSim::GetRecords().LiveInterfaces() != 0) std::abort();
}
