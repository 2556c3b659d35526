// libFuzzer target: the simulated host's layout file reader. Any input gives a dialog or a
// message, never a crash, a leak or a read of another file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "SimDialogLayouts.h"
#include "SimDialogs.h"
#include "SimHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static KorvaneSim::SimHost& host = KorvaneSim::SimHost::Get();
    (void)host;
    KorvaneSim::LoadDialogLayout(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xml");
    KorvaneSim::GetDialogs().Reset();
    return 0;
}
