// Narrow text to UTF-16: 1 MiB of code-page-1252 text and of UTF-8 text converted through the
// module's conversion functions (the SDK's NarrowToWideCounted and the platform's
// MultiByteToWideChar beneath it, and TXUniString built from the text), beside ICU's converter
// called directly (ucnv_toUChars with a converter opened once). Each group does the same work; the
// ratio of the byte rates is what matters. The size is the text's length in bytes.
//
// ratio: BM_CP1252_SDK / BM_CP1252_ICU <= 1.0
// ratio: BM_UTF8_SDK / BM_UTF8_ICU <= 1.0
// ratio: BM_CP1252_Platform / BM_CP1252_ICU
// ratio: BM_UTF8_Platform / BM_UTF8_ICU
// ratio: BM_CP1252_TXUniString / BM_CP1252_ICU <= 1.0 @ 1048576,10485760 growth <= 12
// ratio: BM_UTF8_TXUniString / BM_UTF8_ICU
// Heap policy: the default allocator, as glibc starts it, for every row (nothing set).
#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BenchCheck.h"
#include "sdk/CodePageUtils.h"
#include "sdk/TXUniString.h"
#include "win/TextCodec.h"

namespace {

// Prose with the accented letters, quotes and dashes of western text, high bytes included.
std::string Make1252Text(size_t bytes) {
    const std::string sample =
        "Cr\xE8me br\xFBl\xE9" "e \x96 na\xEFve caf\xE9, \x93quoted\x94 \x80" "12,50; Stra\xDF" "e \xA7 4. ";
    std::string text;
    while (text.size() < bytes) text += sample;
    text.resize(bytes);
    return text;
}

// Mostly ASCII with two-, three- and four-byte sequences, cut at a character boundary.
std::string MakeUTF8Text(size_t bytes) {
    const std::string sample =
        "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln \xE2\x80\x94 \xE6\x9D\xB1\xE4\xBA\xAC, na\xC3\xAF" "ve caf\xC3\xA9 "
        "\xF0\x9F\x98\x80 plain ASCII words follow here. ";
    std::string text;
    while (text.size() + sample.size() <= bytes) text += sample;
    return text;
}

const std::string& Text1252(const benchmark::State& state) {
    static std::map<int64_t, std::string> texts;
    std::string& text = texts[state.range(0)];
    if (text.empty()) text = Make1252Text(static_cast<size_t>(state.range(0)));
    return text;
}

const std::string& TextUTF8(const benchmark::State& state) {
    static std::map<int64_t, std::string> texts;
    std::string& text = texts[state.range(0)];
    if (text.empty()) text = MakeUTF8Text(static_cast<size_t>(state.range(0)));
    return text;
}

// ICU's units for the text, by ICU's converter of that name.
std::u16string ICUUnits(const char* converterName, const std::string& text) {
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(converterName, &error);
    if (U_FAILURE(error)) return std::u16string();
    std::u16string wide(text.size(), u'\0');
    const int32_t units = ucnv_toUChars(converter, wide.data(), static_cast<int32_t>(wide.size()), text.data(),
                                        static_cast<int32_t>(text.size()), &error);
    ucnv_close(converter);
    wide.resize(U_FAILURE(error) ? 0 : static_cast<size_t>(units));
    return wide;
}

// The SDK's, the platform's and TXUniString's units for the text all equal ICU's; checked once a
// size and code page, outside any timing.
bool AllGiveICUUnits(uint32_t codePage, const char* converterName, const std::string& text) {
    static std::map<std::pair<uint32_t, size_t>, bool> checked;
    const auto key = std::make_pair(codePage, text.size());
    if (const auto known = checked.find(key); known != checked.end()) return known->second;
    const std::u16string icu = ICUUnits(converterName, text);
    std::u16string sdk(text.size(), u'\0'), platform(text.size(), u'\0');
    size_t count = 0;
    const bool converted = NarrowToWideCounted(codePage, text.data(), text.size(), sdk.data(), sdk.size(), &count);
    sdk.resize(converted ? count : 0);
    const uint32_t flags = codePage == Win::kCodePageUTF8 ? 0 : Win::kMultiBytePrecomposed;
    const int32_t units = Win::MultiByteToWideChar(codePage, flags, text.data(), static_cast<int32_t>(text.size()),
                                                   platform.data(), static_cast<int32_t>(platform.size()));
    platform.resize(units > 0 ? static_cast<size_t>(units) : 0);
    const TXUniString uni(codePage, text.c_str());
    const bool same = !icu.empty() && sdk == icu && platform == icu &&
                      std::u16string(uni.GetData(), uni.GetLength()) == icu;
    checked[key] = same;
    return same;
}

bool CheckUnits(benchmark::State& state, uint32_t codePage, const char* converterName, const std::string& text) {
    return SameResultOrSkip(state, AllGiveICUUnits(codePage, converterName, text),
                            "the module's units differ from ICU's");
}

void SDKConvert(benchmark::State& state, uint32_t codePage, const std::string& text) {
    std::vector<char16_t> wide(text.size());
    for (auto _ : state) {
        size_t count = 0;
        const bool ok = NarrowToWideCounted(codePage, text.data(), text.size(), wide.data(), wide.size(), &count);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(wide.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void PlatformConvert(benchmark::State& state, uint32_t codePage, const std::string& text) {
    std::vector<char16_t> wide(text.size());
    const uint32_t flags = codePage == Win::kCodePageUTF8 ? 0 : Win::kMultiBytePrecomposed;
    for (auto _ : state) {
        const int32_t units = Win::MultiByteToWideChar(codePage, flags, text.data(), static_cast<int32_t>(text.size()),
                                                       wide.data(), static_cast<int32_t>(wide.size()));
        benchmark::DoNotOptimize(units);
        benchmark::DoNotOptimize(wide.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void ICUConvert(benchmark::State& state, const char* converterName, const std::string& text) {
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(converterName, &error);
    if (U_FAILURE(error)) {
        state.SkipWithError("ICU converter");
        return;
    }
    std::vector<UChar> wide(text.size());
    for (auto _ : state) {
        error = U_ZERO_ERROR;
        const int32_t units = ucnv_toUChars(converter, wide.data(), static_cast<int32_t>(wide.size()), text.data(),
                                            static_cast<int32_t>(text.size()), &error);
        benchmark::DoNotOptimize(units);
        benchmark::DoNotOptimize(wide.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    ucnv_close(converter);
}

// The module's wide string built from the same text: the count of its units, the string's
// allocation and the conversion.
void UniStringConvert(benchmark::State& state, uint32_t codePage, const std::string& text) {
    for (auto _ : state) {
        TXUniString wide(codePage, text.c_str());
        benchmark::DoNotOptimize(wide.GetData());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_CP1252_SDK(benchmark::State& state) {
    if (CheckUnits(state, 1252, "windows-1252", Text1252(state))) SDKConvert(state, 1252, Text1252(state));
}
void BM_CP1252_Platform(benchmark::State& state) {
    if (CheckUnits(state, 1252, "windows-1252", Text1252(state))) PlatformConvert(state, 1252, Text1252(state));
}
void BM_CP1252_ICU(benchmark::State& state) {
    if (CheckUnits(state, 1252, "windows-1252", Text1252(state))) ICUConvert(state, "windows-1252", Text1252(state));
}
void BM_CP1252_TXUniString(benchmark::State& state) {
    if (CheckUnits(state, 1252, "windows-1252", Text1252(state))) UniStringConvert(state, 1252, Text1252(state));
}
void BM_UTF8_SDK(benchmark::State& state) {
    if (CheckUnits(state, Win::kCodePageUTF8, "UTF-8", TextUTF8(state))) SDKConvert(state, Win::kCodePageUTF8, TextUTF8(state));
}
void BM_UTF8_Platform(benchmark::State& state) {
    if (CheckUnits(state, Win::kCodePageUTF8, "UTF-8", TextUTF8(state)))
        PlatformConvert(state, Win::kCodePageUTF8, TextUTF8(state));
}
void BM_UTF8_ICU(benchmark::State& state) {
    if (CheckUnits(state, Win::kCodePageUTF8, "UTF-8", TextUTF8(state))) ICUConvert(state, "UTF-8", TextUTF8(state));
}
void BM_UTF8_TXUniString(benchmark::State& state) {
    if (CheckUnits(state, Win::kCodePageUTF8, "UTF-8", TextUTF8(state)))
        UniStringConvert(state, Win::kCodePageUTF8, TextUTF8(state));
}

// 1 MiB, and 10 MiB for the growth.
#define QB_TEXT_SIZES ->Arg(1 << 20)->Arg(10 << 20)

BENCHMARK(BM_CP1252_SDK) QB_TEXT_SIZES;
BENCHMARK(BM_CP1252_Platform) QB_TEXT_SIZES;
BENCHMARK(BM_CP1252_ICU) QB_TEXT_SIZES;
BENCHMARK(BM_CP1252_TXUniString) QB_TEXT_SIZES;
BENCHMARK(BM_UTF8_SDK) QB_TEXT_SIZES;
BENCHMARK(BM_UTF8_Platform) QB_TEXT_SIZES;
BENCHMARK(BM_UTF8_ICU) QB_TEXT_SIZES;
BENCHMARK(BM_UTF8_TXUniString) QB_TEXT_SIZES;

}  // namespace

BENCHMARK_MAIN();
