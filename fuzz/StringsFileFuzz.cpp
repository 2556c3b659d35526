// The simulated host's strings-file reader: arbitrary bytes never crash it.
#include <cstdint>
#include <string_view>

#include "SimResources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorvaneSim::ParseStringsFile(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
