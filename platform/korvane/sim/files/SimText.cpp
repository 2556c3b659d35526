/*
 * Narrow texts are widened from the ANSI code page and ordered by the user default locale's
 * collation, always ignoring width and ignoring case only when asked. The single helper Order
 * serves both installed selectors and HostCollate, so all three always agree on order; HostCollate
 * always ignores case.
 */
#include "SimText.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "SimHost.h"
#include "sdk/HXTraversal.h"
#include "sdk/HostTextCompare.h"
#include "win/LocaleText.h"
#include "win/TextCodec.h"

namespace KorvaneSim {
namespace {

// Checks at compile time that HostCollate's type matches HostCollationFunction, so it can be
// handed out as that function with no cast.
static_assert(std::is_same_v<decltype(&HostCollate), HostCollationFunction>,
              "the host's collation function has the type the module calls it with");

constexpr int16_t kModeIgnoreCase = 2;

std::u16string WidenAnsi(const char* text) {
    if (!text || !*text) return {};
    const auto length = static_cast<int32_t>(std::strlen(text));
    // The first call, with no buffer, only counts the UTF-16 units; the second fills a string of
    // exactly that size. A null or empty text returns before either call.
    const int32_t units = Win::MultiByteToWideChar(Win::kCodePageAnsi, 0, text, length, nullptr, 0);
    std::u16string wide(units > 0 ? static_cast<size_t>(units) : 0, u'\0');
    if (units > 0) Win::MultiByteToWideChar(Win::kCodePageAnsi, 0, text, length, wide.data(), units);
    return wide;
}

int32_t Order(const std::u16string& a, const std::u16string& b, bool ignoreCase) {
    const uint32_t flags = Win::kSortStringSort | Win::kNormIgnoreWidth | (ignoreCase ? Win::kNormIgnoreCase : 0);
    const int32_t result = Win::CompareStringW(Win::kLocaleUserDefault, flags, a.data(), static_cast<int32_t>(a.size()),
                                               b.data(), static_cast<int32_t>(b.size()));
    // Subtracting the equal result turns the three success results into negative, zero and
    // positive. A failed comparison (0) is answered as equal.
    return result == 0 ? 0 : result - Win::kCompareEqual;
}

}  // namespace

int32_t HostCollate(const char16_t* a, const char16_t* b) {
    return Order(a ? std::u16string(a) : std::u16string(), b ? std::u16string(b) : std::u16string(), true);
}

void InstallText(SimHost& host) {
    host.Install<hx::rows::CompareTexts>([](const char* a, const char* b, uint16_t mode) -> int32_t {
        // The mode is read as signed 16-bit, so only 2 ignores case; every other value compares
        // case-sensitively.
        return Order(WidenAnsi(a), WidenAnsi(b), static_cast<int16_t>(mode) == kModeIgnoreCase);
    });
    host.Install<hx::rows::TextsEqual>([](const char* a, const char* b, uint16_t mode) -> uint8_t {
        return Order(WidenAnsi(a), WidenAnsi(b), static_cast<int16_t>(mode) == kModeIgnoreCase) == 0;
    });
}

}  // namespace KorvaneSim
