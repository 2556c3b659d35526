// The words of the host's line-based text forms (module function lists, dialog step scripts):
// each line splits into bare words and quoted texts, and a bare word may stand for a number.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

namespace KorvaneSim {

struct TextWord {
    std::string text;
    bool quoted = false;
};

// A bare word that is a whole number within 32 bits, and nothing after it.
inline bool ToInt(const TextWord& word, int32_t& value) {
    if (word.quoted || word.text.empty()) return false;
    const char* end = word.text.data() + word.text.size();
    auto [ptr, ec] = std::from_chars(word.text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace KorvaneSim
