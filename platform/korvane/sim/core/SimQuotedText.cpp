/*
 * Quotes a text for the host's output by copying each run of bytes that needs no escape with a
 * single append and writing the escape between runs; QuoteText is AppendQuotedText on an empty
 * string.
 */
#include "SimQuotedText.h"

#include <cstdio>

namespace KorvaneSim {

std::string QuoteText(std::string_view text) {
    std::string out;
    AppendQuotedText(out, text);
    return out;
}

void AppendQuotedText(std::string& out, std::string_view text) {
    out.reserve(out.size() + text.size() + 2);
    out += '"';
    size_t plain = 0;  // the start of the run of bytes that stand as they are
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char* escape = nullptr;
        char hex[8];
        switch (c) {
            case '"': escape = "\\\""; break;
            case '\\': escape = "\\\\"; break;
            case '\n': escape = "\\n"; break;
            case '\t': escape = "\\t"; break;
            case '\r': escape = "\\r"; break;
            default:
                // Other bytes below 0x20 and 0x7F become four characters, 0x1B as \x1B; bytes from
                // 0x80 up fail both tests and pass unchanged.
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
                    escape = hex;
                }
        }
        if (!escape) continue;
        out.append(text.data() + plain, i - plain);
        out += escape;
        plain = i + 1;
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

}  // namespace KorvaneSim
