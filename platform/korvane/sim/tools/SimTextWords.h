// The words of the host's line-based text forms (module function lists, dialog step scripts):
// each line splits into bare words and quoted texts, and a bare word may stand for a number.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace KorvaneSim {

struct TextWord {
    std::string text;
    bool quoted = false;
};

// Splits one line into words: bare words and quoted texts, unescaped by the rules QuoteText writes
// (\" \\ \n \t \r \xHH). A "#" outside a quoted text ends the line. False with a message on a
// broken quote or an unknown escape, which is never taken as some other text.
bool SplitWords(std::string_view line, std::vector<TextWord>& words, std::string& error);

// A bare word that is a whole number within 32 bits, and nothing after it.
inline bool ToInt(const TextWord& word, int32_t& value) {
    if (word.quoted || word.text.empty()) return false;
    const char* end = word.text.data() + word.text.size();
    auto [ptr, ec] = std::from_chars(word.text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace KorvaneSim
