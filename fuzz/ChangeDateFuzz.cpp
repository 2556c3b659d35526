// Change-date texts: any text parses to a date that is either empty or formats to a text that
// parses back to the same date.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzHost.h"
#include "tools/function_reference/data/SChangeDate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetFuzzHost();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    bytes.resize(std::char_traits<char>::length(bytes.c_str()));
    DVFR::Data::SChangeDate date(1, 1, 1, 1, 1);
    date.Parse(bytes.c_str());
    if (!date.IsEmpty()) {
        DVFR::Data::SChangeDate again(2, 2, 2, 2, 2);
        again.Parse(date.Format());
        if (!again.IsEqual(date) || again.IsBefore(date) || date.IsBefore(again)) std::abort();
    }
    return 0;
}
