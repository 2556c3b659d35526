// The text conversions between code pages and UTF-16 on any bytes. Input: a byte that picks the
// code page, a byte of options (bit 0: from UTF-16, bits 1-2: the flags, bits 3-4: the default
// character, bit 5: the text given as terminated, bits 6-7: the ANSI code page for this input),
// then the text (UTF-16LE units when converting from UTF-16). Every conversion answers the same
// count when asked for the size and when converting into exactly that room, nothing into less
// room, and a terminated text one unit more than the same text counted; text that converted
// without loss converts back to the bytes it came from.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "win/TextCodec.h"

namespace {

constexpr uint32_t kCodePages[] = {Win::kCodePageAnsi, Win::kCodePageMac, Win::kCodePageSymbol, Win::kCodePageUTF8,
                                   1252, 10000, 932, 936, 949, 950, 1250, 1251, 437, 20127, 12345};
constexpr uint32_t kAnsiCodePages[] = {1252, 932, 1251, 65001};

// The two calls of one conversion into `out`; aborts when they disagree. 0 when it fails.
template <class Source, class Target, class Converter>
int32_t Convert(const Source* source, int32_t count, std::basic_string<Target>& out, Converter convert) {
    const int32_t needed = convert(source, count, nullptr, 0);
    if (needed <= 0) {
        out.clear();
        return 0;
    }
    // A room one unit short of the size takes nothing.
    std::basic_string<Target> tooSmall(static_cast<size_t>(needed - 1), Target{});
    if (needed > 1 && convert(source, count, tooSmall.data(), needed - 1) != 0) std::abort();
    out.assign(static_cast<size_t>(needed), Target{});
    if (convert(source, count, out.data(), needed) != needed) std::abort();
    return needed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 1 << 16) return 0;
    const uint32_t codePage = kCodePages[data[0] % std::size(kCodePages)];
    const uint8_t options = data[1];
    const bool fromWide = options & 1;
    const uint32_t flagChoice = (options >> 1) & 3;
    static const char* const kDefaults[] = {nullptr, "?", "#", ""};
    const char* defaultChar = kDefaults[(options >> 3) & 3];
    const bool terminated = options & 0x20;
    Win::SetAnsiCodePage(kAnsiCodePages[options >> 6]);
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);

    if (!fromWide) {
        const uint32_t flags = (flagChoice & 1 ? Win::kMultiBytePrecomposed : 0) |
                               (flagChoice & 2 ? Win::kMultiByteErrorInvalidChars : 0);
        const auto toWide = [&](const char* source, int32_t count, char16_t* out, int32_t room) {
            return Win::MultiByteToWideChar(codePage, flags, source, count, out, room);
        };
        std::u16string wide;
        const auto count = static_cast<int32_t>(text.size());
        const int32_t units = Convert(text.c_str(), count, wide, toWide);
        if (terminated && std::strlen(text.c_str()) == text.size()) {
            std::u16string whole;
            const int32_t withEnd = Convert(text.c_str(), -1, whole, toWide);
            if (units > 0 && (withEnd != units + 1 || whole.compare(0, wide.size(), wide) != 0)) std::abort();
        }
        // Strict UTF-8 and the single-byte tables convert back to the same bytes.
        const bool exact = (codePage == Win::kCodePageUTF8 && flags == Win::kMultiByteErrorInvalidChars) ||
                           ((codePage == 1252 || codePage == 10000) && flags == 0);
        if (units > 0 && exact) {
            std::string back;
            Convert(wide.data(), units, back, [&](const char16_t* source, int32_t n, char* out, int32_t room) {
                return Win::WideCharToMultiByte(codePage, 0, source, n, out, room);
            });
            if (back != text) std::abort();
        }
    } else {
        std::u16string wide(text.size() / 2, u'\0');
        for (size_t i = 0; i < wide.size(); ++i)
            wide[i] = static_cast<char16_t>(static_cast<uint8_t>(text[2 * i]) | static_cast<uint8_t>(text[2 * i + 1]) << 8);
        const uint32_t flags = flagChoice & 1 ? Win::kWideCompositeCheck : 0;
        const auto toNarrow = [&](const char16_t* source, int32_t count, char* out, int32_t room) {
            return Win::WideCharToMultiByte(codePage, flags, source, count, out, room, defaultChar);
        };
        std::string narrow;
        const int32_t bytes = Convert(wide.c_str(), static_cast<int32_t>(wide.size()), narrow, toNarrow);
        if (terminated && std::char_traits<char16_t>::length(wide.c_str()) == wide.size()) {
            std::string whole;
            const int32_t withEnd = Convert(wide.c_str(), -1, whole, toNarrow);
            if (bytes > 0 && (withEnd != bytes + 1 || whole.compare(0, narrow.size(), narrow) != 0)) std::abort();
        }
    }
    Win::SetAnsiCodePage(1252);
    return 0;
}
