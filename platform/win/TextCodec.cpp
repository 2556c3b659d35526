#include "win/TextCodec.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>

#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Win {
namespace {

// The code pages that can convert, with the ICU converter behind each. Grows with the code pages
// the module meets; single-byte ones get a table, the others a converter.
struct CodePageEntry {
    uint32_t codePage;
    const char* icuName;
};
constexpr CodePageEntry kCodePages[] = {
    {1252, "windows-1252"},
    {10000, "macos-0_2-10.2"},
    {kCodePageUTF8, "UTF-8"},
};
constexpr size_t kCodePageCount = sizeof kCodePages / sizeof kCodePages[0];

constexpr uint32_t kMacRoman = 10000;
constexpr char16_t kReplacement = 0xFFFD;

std::atomic<uint32_t> gAnsiCodePage{1252};

// Both directions of a single-byte code page. Only round-trip mappings go into the reverse
// pages, which is what an ICU converter does with fallbacks off.
struct SingleByteTable {
    char16_t toWide[256];
    const uint8_t* fromWide[256];  // page by high byte; 0 marks "unmappable" except for U+0000
    std::vector<std::array<uint8_t, 256>> pages;
};

const std::array<uint8_t, 256> kEmptyPage{};

struct CodePageData {
    bool singleByte = false;
    std::unique_ptr<SingleByteTable> table;
};

std::unique_ptr<SingleByteTable> BuildSingleByteTable(UConverter* converter) {
    auto table = std::make_unique<SingleByteTable>();
    uint16_t pageIndex[256] = {};  // 1 + index into pages, 0 when the page is empty
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        UChar unit[2] = {};
        UErrorCode error = U_ZERO_ERROR;
        ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
        int32_t units = ucnv_toUChars(converter, unit, 2, &byte, 1, &error);
        const bool mapped = U_SUCCESS(error) && units == 1;
        if (!mapped) {
            // Keep what ICU substitutes for the byte, but never map anything back to it.
            error = U_ZERO_ERROR;
            ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &error);
            units = ucnv_toUChars(converter, unit, 2, &byte, 1, &error);
            table->toWide[b] = U_SUCCESS(error) && units >= 1 ? static_cast<char16_t>(unit[0]) : kReplacement;
            continue;
        }
        const char16_t u = static_cast<char16_t>(unit[0]);
        table->toWide[b] = u;
        uint16_t& page = pageIndex[u >> 8];
        if (page == 0) {
            table->pages.emplace_back();
            table->pages.back().fill(0);
            page = static_cast<uint16_t>(table->pages.size());
        }
        uint8_t& slot = table->pages[page - 1][u & 0xFF];
        if (slot == 0) slot = static_cast<uint8_t>(b);
    }
    for (int hi = 0; hi < 256; ++hi)
        table->fromWide[hi] = pageIndex[hi] ? table->pages[pageIndex[hi] - 1].data() : kEmptyPage.data();
    return table;
}

uint32_t Resolve(uint32_t codePage) {
    if (codePage == kCodePageAnsi) return gAnsiCodePage.load(std::memory_order_relaxed);
    if (codePage == kCodePageMac) return kMacRoman;
    return codePage;
}

int FindEntry(uint32_t codePage) {
    for (size_t i = 0; i < kCodePageCount; ++i)
        if (kCodePages[i].codePage == codePage) return static_cast<int>(i);
    return -1;
}

// Built once per code page on first use; never freed, as the tables serve the whole process.
std::atomic<CodePageData*> gData[kCodePageCount];
std::mutex gDataMutex;

const CodePageData* DataFor(uint32_t resolved) {
    const int index = FindEntry(resolved);
    if (index < 0) return nullptr;
    CodePageData* data = gData[index].load(std::memory_order_acquire);
    if (data) return data;
    std::lock_guard<std::mutex> lock(gDataMutex);
    data = gData[index].load(std::memory_order_relaxed);
    if (data) return data;
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(kCodePages[index].icuName, &error);
    if (U_FAILURE(error) || !converter) return nullptr;
    auto built = std::make_unique<CodePageData>();
    if (ucnv_getMaxCharSize(converter) == 1) {
        built->singleByte = true;
        built->table = BuildSingleByteTable(converter);
    }
    ucnv_close(converter);
    data = built.release();
    gData[index].store(data, std::memory_order_release);
    return data;
}

// ICU converters hold conversion state, so each thread keeps its own, opened once per code page.
class ConverterCache {
public:
    ~ConverterCache() {
        for (auto& slot : fSlots) ucnv_close(slot.converter);
    }
    UConverter* Get(uint32_t resolved) {
        for (auto& slot : fSlots)
            if (slot.codePage == resolved) return slot.converter;
        const int index = FindEntry(resolved);
        if (index < 0) return nullptr;
        UErrorCode error = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(kCodePages[index].icuName, &error);
        if (U_FAILURE(error)) return nullptr;
        fSlots.push_back({resolved, converter});
        return converter;
    }

private:
    struct Slot {
        uint32_t codePage;
        UConverter* converter;
    };
    std::vector<Slot> fSlots;
};

UConverter* ConverterFor(uint32_t resolved) {
    thread_local ConverterCache cache;
    return cache.Get(resolved);
}

bool ValidArguments(const void* source, int32_t sourceLength, const void* destination, int32_t destinationSize) {
    if (!source || sourceLength == 0 || sourceLength < -1 || destinationSize < 0) return false;
    return destinationSize == 0 || destination != nullptr;
}

// Converts in fixed chunks when only the size is asked, so a size query needs no allocation.
constexpr int32_t kScratchUnits = 512;

int32_t ConverterToWide(UConverter* converter, const char* source, int32_t sourceLength, char16_t* destination,
                        int32_t destinationSize) {
    ucnv_resetToUnicode(converter);
    const char* in = source;
    const char* inEnd = source + sourceLength;
    int64_t total = 0;
    UChar scratch[kScratchUnits];
    for (;;) {
        UChar* outStart = destinationSize ? reinterpret_cast<UChar*>(destination) + total : scratch;
        UChar* out = outStart;
        UChar* outEnd = destinationSize ? reinterpret_cast<UChar*>(destination) + destinationSize : scratch + kScratchUnits;
        UErrorCode error = U_ZERO_ERROR;
        ucnv_toUnicode(converter, &out, outEnd, &in, inEnd, nullptr, true, &error);
        total += out - outStart;
        if (error == U_BUFFER_OVERFLOW_ERROR && destinationSize == 0) continue;
        if (U_FAILURE(error)) return 0;
        break;
    }
    return total > INT32_MAX ? 0 : static_cast<int32_t>(total);
}

int32_t ConverterToNarrow(UConverter* converter, const char16_t* source, int32_t sourceLength, char* destination,
                          int32_t destinationSize) {
    ucnv_resetFromUnicode(converter);
    const UChar* in = reinterpret_cast<const UChar*>(source);
    const UChar* inEnd = in + sourceLength;
    int64_t total = 0;
    char scratch[kScratchUnits];
    for (;;) {
        char* outStart = destinationSize ? destination + total : scratch;
        char* out = outStart;
        char* outEnd = destinationSize ? destination + destinationSize : scratch + kScratchUnits;
        UErrorCode error = U_ZERO_ERROR;
        ucnv_fromUnicode(converter, &out, outEnd, &in, inEnd, nullptr, true, &error);
        total += out - outStart;
        if (error == U_BUFFER_OVERFLOW_ERROR && destinationSize == 0) continue;
        if (U_FAILURE(error)) return 0;
        break;
    }
    return total > INT32_MAX ? 0 : static_cast<int32_t>(total);
}

int32_t TableToWide(const SingleByteTable& table, const char* source, int32_t sourceLength, char16_t* destination,
                    int32_t destinationSize) {
    if (destinationSize == 0) return sourceLength;
    if (destinationSize < sourceLength) return 0;
    const auto* in = reinterpret_cast<const unsigned char*>(source);
    for (int32_t i = 0; i < sourceLength; ++i) destination[i] = table.toWide[in[i]];
    return sourceLength;
}

int32_t TableToNarrow(const SingleByteTable& table, const char16_t* source, int32_t sourceLength, char* destination,
                      int32_t destinationSize, char defaultChar) {
    int32_t written = 0;
    for (int32_t i = 0; i < sourceLength; ++i) {
        const char16_t u = source[i];
        uint8_t byte = table.fromWide[u >> 8][u & 0xFF];
        if (byte == 0 && u != 0) {
            byte = static_cast<uint8_t>(defaultChar);
            // A surrogate pair is one character and gets one default character.
            if (u >= 0xD800 && u <= 0xDBFF && i + 1 < sourceLength && source[i + 1] >= 0xDC00 && source[i + 1] <= 0xDFFF)
                ++i;
        }
        if (destinationSize) {
            if (written >= destinationSize) return 0;
            destination[written] = static_cast<char>(byte);
        }
        ++written;
    }
    return written;
}

}  // namespace

uint32_t GetACP() { return gAnsiCodePage.load(std::memory_order_relaxed); }

bool SetAnsiCodePage(uint32_t codePage) {
    if (codePage == kCodePageAnsi || codePage == kCodePageMac || !IsValidCodePage(codePage)) return false;
    gAnsiCodePage.store(codePage, std::memory_order_relaxed);
    return true;
}

uint32_t GetMacCodePage() { return kMacRoman; }

bool IsValidCodePage(uint32_t codePage) { return DataFor(Resolve(codePage)) != nullptr; }

int32_t MultiByteToWideChar(uint32_t codePage, uint32_t flags, const char* source, int32_t sourceLength,
                            char16_t* destination, int32_t destinationSize) {
    if (!ValidArguments(source, sourceLength, destination, destinationSize)) return 0;
    const uint32_t resolved = Resolve(codePage);
    const CodePageData* data = DataFor(resolved);
    if (!data) return 0;
    const uint32_t allowed = resolved == kCodePageUTF8 ? 0 : kMultiBytePrecomposed;
    if (flags & ~allowed) return 0;
    if (sourceLength == -1) {
        const size_t length = std::strlen(source) + 1;
        if (length > INT32_MAX) return 0;
        sourceLength = static_cast<int32_t>(length);
    }
    // Precomposed is what these code pages give anyway: none of them carries combining marks
    // that a precomposed form could absorb.
    if (data->singleByte) return TableToWide(*data->table, source, sourceLength, destination, destinationSize);
    UConverter* converter = ConverterFor(resolved);
    if (!converter) return 0;
    return ConverterToWide(converter, source, sourceLength, destination, destinationSize);
}

int32_t WideCharToMultiByte(uint32_t codePage, uint32_t flags, const char16_t* source, int32_t sourceLength,
                            char* destination, int32_t destinationSize, const char* defaultChar) {
    if (!ValidArguments(source, sourceLength, destination, destinationSize)) return 0;
    const uint32_t resolved = Resolve(codePage);
    const CodePageData* data = DataFor(resolved);
    if (!data || flags != 0) return 0;
    if (resolved == kCodePageUTF8 && defaultChar) return 0;
    if (sourceLength == -1) {
        const size_t length = std::char_traits<char16_t>::length(source) + 1;
        if (length > INT32_MAX) return 0;
        sourceLength = static_cast<int32_t>(length);
    }
    const char fallback = defaultChar ? defaultChar[0] : '?';
    if (data->singleByte)
        return TableToNarrow(*data->table, source, sourceLength, destination, destinationSize, fallback);
    UConverter* converter = ConverterFor(resolved);
    if (!converter) return 0;
    if (resolved != kCodePageUTF8) {
        UErrorCode error = U_ZERO_ERROR;
        ucnv_setSubstChars(converter, &fallback, 1, &error);
        if (U_FAILURE(error)) return 0;
    }
    return ConverterToNarrow(converter, source, sourceLength, destination, destinationSize);
}

bool IsDBCSLeadByteEx(uint32_t, unsigned char) {
    // Every code page that converts today is single-byte or UTF-8, neither of which has lead
    // bytes; double-byte code pages bring their lead-byte ranges with their converters.
    return false;
}

}  // namespace Win
