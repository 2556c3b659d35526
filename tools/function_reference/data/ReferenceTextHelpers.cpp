// The export hub's text helpers for the documentation publishers: HTML escapes, page names and
// links of categories, and the texts of version codes ("1410" is 14.1.0, shown as a year from
// 13.0 on).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/TextQuoting.h"

namespace DVFR::Data {

TXString CDVExport::EscapeHTML(const TXString& text) { return QuoteHTML(text); }

TXString CDVExport::MakePageFileName(const TXString& category) {
    static const STextRewrite kRemoved[] = {{"\t", ""}, {" ", ""}, {"-", ""}, {"/", ""},
                                            {":", ""},  {"<", ""}, {">", ""}, {"\\", ""}};
    TXString name;
    if (!RewriteText(category, kRemoved, sizeof kRemoved / sizeof kRemoved[0], false, name)) name = category;
    name += ".html";
    return name;
}

TXString CDVExport::MakeEntryLink(const TXString& category, const TXString& name) {
    TXString link = MakePageFileName(category);
    link += "#";
    link += name.GetCharPtr();
    return link;
}

namespace {

// Where the character that ends at `end` starts: a surrogate pair is one character.
size_t StartOfVersionCharacter(std::u16string_view units, size_t end) {
    return end >= 2 && units[end - 1] >= 0xDC00 && units[end - 1] < 0xE000 && units[end - 2] >= 0xD800 &&
                   units[end - 2] < 0xDC00
               ? end - 2
               : end - 1;
}

}  // namespace

// Made on the code's UTF-16 characters, so that a text that is not a code keeps every character
// (none lost to the code page, no pair or double-byte character cut) and reads back as itself.
TXString CDVExport::FormatVersionNumber(const TXString& code) {
    const std::u16string_view units = code.GetWideString();
    // No number part to split: the code stands for itself.
    if (units.empty()) return code;
    const size_t lastAt = StartOfVersionCharacter(units, units.size());
    if (lastAt == 0) return code;
    const size_t previousAt = StartOfVersionCharacter(units, lastAt);
    const std::u16string_view previous = units.substr(previousAt, lastAt - previousAt);
    const std::u16string_view last = units.substr(lastAt);
    const int32_t value = code.ToInt();
    std::u16string text;
    if (value < 1300) {
        text.append(units.substr(0, previousAt)).append(u".").append(previous);
    } else {
        for (const char digit : " " + std::to_string(value / 100 + 1995)) text += static_cast<char16_t>(digit);
        if (previous != u"0") text.append(u".").append(previous);
    }
    if (last != u"0") text.append(u".").append(last);
    return TXString(text.c_str());
}

TXString CDVExport::FormatProductVersion(const TXString& code) {
    const int32_t value = code.ToInt();
    if (value == 100) return "Quarnel";
    std::u16string text = value >= 101 && value <= 799 ? u"Quarnel" : u"Korvane";
    text += FormatVersionNumber(code).GetWideString();
    return TXString(text.c_str());
}

void CDVExport::SplitVersion(const TXString& code, uint8_t& major, uint8_t& minor, uint8_t& revision) {
    major = minor = revision = 0;
    const size_t n = code.GetLength();
    if (n == 0 || code.ToInt() == 100) return;
    const char* digits = code.GetCharPtr();
    if (n >= 2) {
        major = static_cast<uint8_t>(code.Left(n - 2).ToInt());
        minor = static_cast<uint8_t>(TXString(digits + n - 2, 1).ToInt());
    }
    if (digits[n - 1] != '0') revision = static_cast<uint8_t>(TXString(digits + n - 1, 1).ToInt());
}

}  // namespace DVFR::Data
