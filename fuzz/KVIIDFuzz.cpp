// Braced class-id text: any input either parses to an id that prints back to the same text
// (ignoring case and braces) or is rejected without touching the out id.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sdk/KVIID.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    KVIID id(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
    const KVIID before = id;
    if (!KVIID::TryParse(text, id)) {
        if (!(id == before)) std::abort();
        return 0;
    }
    std::string printed = id.ToString();
    std::string bare = text.size() == 38 ? text.substr(1, 36) : text;
    for (size_t i = 0; i < 36; ++i)
        if (std::toupper(static_cast<unsigned char>(bare[i])) != printed[i + 1]) std::abort();
    return 0;
}
