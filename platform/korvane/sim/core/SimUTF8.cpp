/*
 * Validates UTF-8 one character at a time. WellFormedUTF8Length measures the character at the
 * start of a text, and IsWellFormedUTF8 walks a whole text with it, stopping at the first zero.
 */
#include "SimUTF8.h"

#include <cstdint>

namespace KorvaneSim {

size_t WellFormedUTF8Length(std::string_view text) {
    if (text.empty()) return 0;
    const unsigned char c = static_cast<unsigned char>(text[0]);
    size_t extra = 0;
    uint32_t code = 0;
    if (c < 0x80) return 1;
    // Lead bytes 0xC0, 0xC1 and 0xF5 and above can only begin overlong or out-of-range forms, so
    // they fall to the final else.
    if (c >= 0xC2 && c <= 0xDF) { extra = 1; code = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { extra = 2; code = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { extra = 3; code = c & 0x07; }
    else return 0;
    // The text must hold as many continuation bytes as the lead byte promises; 0xE2 followed by a
    // single byte gives 0.
    if (extra >= text.size()) return 0;
    for (size_t k = 1; k <= extra; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong three-byte forms and surrogates are refused. F4 90 80 80 decodes to 0x110000 and
    // fails.
    if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
        return 0;
    return extra + 1;
}

bool IsWellFormedUTF8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = WellFormedUTF8Length(text.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}

}  // namespace KorvaneSim
