// A fresh simulated host connected to the module's globals as an entry call connects them, with
// its callback current: what a benchmark of host-facing module code starts from.
#pragma once

#include "SimHost.h"
#include "sdk/KCOM.h"

inline KorvaneSim::SimHost& ConnectBenchHost() {
    KorvaneSim::SimHost& host = KorvaneSim::SimHost::Get();
    host.Reset();
    InitializeHostSDK(host.Callback());
    SetCurrentHostCallback(host.Callback());
    gSDK = host.SDK();
    return host;
}
