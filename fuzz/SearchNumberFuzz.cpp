// The find dialog's number texts: after "0x" (three characters or more) the run of hexadecimal
// digits, saturating past 64 bits as the platform's reading does; any other text exactly the
// platform's unsigned decimal reading.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/node_viewer/CFindObjDlg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The text as a string holds it: up to its first zero byte.
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));
    const uint64_t value = DebugListView::UI::ParseSearchNumber(TXString(text.c_str()));
    uint64_t expected = 0;
    if (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        size_t end = 2;
        while (end < text.size() && std::isxdigit(static_cast<unsigned char>(text[end]))) ++end;
        const std::string digits = text.substr(2, end - 2);
        expected = digits.empty() ? 0 : std::strtoull(digits.c_str(), nullptr, 16);
    } else {
        expected = std::strtoull(text.c_str(), nullptr, 10);
    }
    if (value != expected) std::abort();
    return 0;
}
