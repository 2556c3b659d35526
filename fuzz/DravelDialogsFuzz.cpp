// libFuzzer target: scripts of the host's language run against the simulated host's dialog engine,
// as `kvhost dravel` runs them. Any input parses, resolves and runs within a step budget or gives
// its errors; the dialogs it made and ran dump, and the host resets. Placement is linear in the
// items, so a script that chains 2,000 items each below the one before ends well within the time an
// input has in the instrumented build.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzHost.h"
#include "SimDialogs.h"
#include "SimDravel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetFuzzHost();
    KorvaneSim::SimDravel& dravel = KorvaneSim::GetDravel();
    KorvaneSim::DravelLimits limits;
    limits.steps = 100000;
    limits.stringBytes = 1 << 16;
    dravel.SetLimits(limits);
    const int32_t result = dravel.RunScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.dv");
    // A run fails exactly when it says why.
    if ((result == 0) != dravel.Errors().empty()) std::abort();
    const std::string dumps = KorvaneSim::GetDialogs().DumpAll();
    if (KorvaneSim::GetDialogs().Dialogs().size() > 0 && dumps.empty()) std::abort();
    CheckFuzzHost();
    return 0;
}
