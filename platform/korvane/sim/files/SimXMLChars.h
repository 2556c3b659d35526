// libxml2 takes its names and texts as xmlChar strings (UTF-8 bytes): the host's views of its own
// strings as those, and the one test of the characters an XML 1.0 file can hold.
#pragma once

#include <libxml/xmlstring.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "SimUTF8.h"

namespace KorvaneSim {

inline const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
inline const xmlChar* X(const std::string& text) { return X(text.c_str()); }

// True when the text is well-formed UTF-8 of characters XML 1.0 can hold: no C0 control but tab,
// line feed and carriage return, no U+FFFE or U+FFFF (well-formed UTF-8 holds no surrogate).
inline bool HoldsOnlyXMLChars(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = WellFormedUTF8Length(text.substr(i));
        if (length == 0) return false;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (length == 1 && lead < 0x20 && lead != 0x9 && lead != 0xA && lead != 0xD) return false;
        // U+FFFE and U+FFFF: EF BF BE and EF BF BF.
        if (length == 3 && lead == 0xEF && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
            static_cast<unsigned char>(text[i + 2]) >= 0xBE)
            return false;
        i += length;
    }
    return true;
}

}  // namespace KorvaneSim
