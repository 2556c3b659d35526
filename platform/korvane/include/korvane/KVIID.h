// KVIID: the 16-byte class and interface identifier of the host component model.
// Laid out like a GUID (32-bit, 16-bit, 16-bit, eight bytes), built at compile time from
// its braced text form, written back to that form, and compared as two 64-bit words.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

struct KVIID {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};

    constexpr KVIID() = default;
    constexpr KVIID(uint32_t d1, uint16_t d2, uint16_t d3, uint8_t a, uint8_t b, uint8_t c, uint8_t d,
                    uint8_t e, uint8_t f, uint8_t g, uint8_t h)
        : data1(d1), data2(d2), data3(d3), data4{a, b, c, d, e, f, g, h} {}

    // Braced text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; the braces may be left out.
    // Text that is not an id gives a compile error in constant evaluation and the zero id at run time.
    static constexpr KVIID FromString(std::string_view text);
    // False, leaving `out` alone, when the text is not a well-formed id.
    static constexpr bool TryParse(std::string_view text, KVIID& out);

    // Upper-case braced text form.
    std::string ToString() const {
        char text[39];
        std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(data1),
                      unsigned(data2), unsigned(data3), data4[0], data4[1], data4[2], data4[3], data4[4], data4[5],
                      data4[6], data4[7]);
        return text;
    }
    bool IsNull() const { return *this == KVIID(); }

    // Equality as two 64-bit words, the first word first.
    friend bool operator==(const KVIID& a, const KVIID& b) {
        uint64_t wa[2], wb[2];
        std::memcpy(wa, &a, 16);
        std::memcpy(wb, &b, 16);
        return wa[0] == wb[0] && wa[1] == wb[1];
    }
};
static_assert(sizeof(KVIID) == 16 && alignof(KVIID) == 4, "KVIID crosses to the host as 16 bytes");

using IID = KVIID;

inline bool IsEqualClassID(const KVIID& a, const KVIID& b) { return a == b; }

constexpr bool KVIID::TryParse(std::string_view text, KVIID& out) {
    if (text.size() == 38) {
        if (text.front() != '{' || text.back() != '}') return false;
        text = text.substr(1, 36);
    }
    if (text.size() != 36) return false;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    uint8_t bytes[16] = {};
    int n = 0;
    for (size_t i = 0; i < 36; ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return false;
            continue;
        }
        int hi = hex(text[i]);
        int lo = i + 1 < 36 ? hex(text[i + 1]) : -1;
        if (hi < 0 || lo < 0) return false;
        bytes[n++] = static_cast<uint8_t>(hi * 16 + lo);
        ++i;
    }
    out.data1 = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
    out.data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
    out.data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i) out.data4[i] = bytes[8 + i];
    return true;
}

constexpr KVIID KVIID::FromString(std::string_view text) {
    KVIID id;
    if (!TryParse(text, id)) {
        if (std::is_constant_evaluated()) throw "malformed KVIID text";
        return KVIID();
    }
    return id;
}

// "{...}"_kviid builds an id at compile time.
consteval KVIID operator""_kviid(const char* text, size_t n) { return KVIID::FromString(std::string_view(text, n)); }
