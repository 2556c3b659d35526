#include "win/TextCodec.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Win {
namespace {

// The code pages that can convert, with the ICU converter behind each (the symbol code page has
// none: its table is built here). Single-byte ones get a table, the others a converter. The ICU
// names are the tables of the Windows code pages, not the national standards they extend.
struct CodePageEntry {
    uint32_t codePage;
    const char* icuName;
};
constexpr CodePageEntry kCodePages[] = {
    {1252, "windows-1252"},
    {10000, "macos-0_2-10.2"},
    {kCodePageSymbol, nullptr},
    {kCodePageUTF8, "UTF-8"},
    {932, "ibm-943_P15A-2003"},
    {936, "windows-936-2000"},
    {949, "windows-949-2000"},
    {950, "windows-950-2000"},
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
    bool asciiIdentity = false;  // U+0000 to U+007F are the bytes 0x00 to 0x7F, both ways
};

const std::array<uint8_t, 256> kEmptyPage{};

struct CodePageData {
    bool singleByte = false;
    std::unique_ptr<SingleByteTable> table;
};

// Builds both directions from the byte-to-unit column; only `mapped` bytes are found again from
// their unit, and the first byte of a unit wins.
std::unique_ptr<SingleByteTable> BuildTable(const char16_t (&toWide)[256], const bool (&mapped)[256]) {
    auto table = std::make_unique<SingleByteTable>();
    uint16_t pageIndex[256] = {};  // 1 + index into pages, 0 when the page is empty
    table->pages.reserve(256);     // pointers into pages are taken below
    for (int b = 0; b < 256; ++b) {
        const char16_t u = toWide[b];
        table->toWide[b] = u;
        if (!mapped[b]) continue;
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
    table->asciiIdentity = true;
    for (int b = 0; b < 0x80; ++b)
        if (table->toWide[b] != b || table->fromWide[0][b] != b || (b != 0 && !mapped[b])) table->asciiIdentity = false;
    return table;
}

std::unique_ptr<SingleByteTable> BuildSingleByteTable(UConverter* converter) {
    char16_t toWide[256];
    bool mapped[256];
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        UChar unit[2] = {};
        UErrorCode error = U_ZERO_ERROR;
        ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
        int32_t units = ucnv_toUChars(converter, unit, 2, &byte, 1, &error);
        mapped[b] = U_SUCCESS(error) && units == 1;
        if (!mapped[b]) {
            // Keep what ICU substitutes for the byte, but never map anything back to it.
            error = U_ZERO_ERROR;
            ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &error);
            units = ucnv_toUChars(converter, unit, 2, &byte, 1, &error);
        }
        toWide[b] = U_SUCCESS(error) && units >= 1 ? static_cast<char16_t>(unit[0]) : kReplacement;
    }
    return BuildTable(toWide, mapped);
}

// The symbol code page: control bytes stand for themselves, every other byte b for U+F000 + b, the
// private-use block where symbol fonts keep their glyphs.
std::unique_ptr<SingleByteTable> BuildSymbolTable() {
    char16_t toWide[256];
    bool mapped[256];
    for (int b = 0; b < 256; ++b) {
        toWide[b] = static_cast<char16_t>(b < 0x20 ? b : 0xF000 + b);
        mapped[b] = true;
    }
    return BuildTable(toWide, mapped);
}

// Lead- and trail-byte ranges of the double-byte code pages, as Windows reports them.
struct ByteRange {
    uint8_t low, high;
};
struct DoubleByteRanges {
    uint32_t codePage;
    ByteRange lead[2];
    ByteRange trail[3];
};
constexpr DoubleByteRanges kDoubleByteRanges[] = {
    {932, {{0x81, 0x9F}, {0xE0, 0xFC}}, {{0x40, 0x7E}, {0x80, 0xFC}, {0, 0}}},
    {936, {{0x81, 0xFE}, {0, 0}}, {{0x40, 0x7E}, {0x80, 0xFE}, {0, 0}}},
    {949, {{0x81, 0xFE}, {0, 0}}, {{0x41, 0x5A}, {0x61, 0x7A}, {0x81, 0xFE}}},
    {950, {{0x81, 0xFE}, {0, 0}}, {{0x40, 0x7E}, {0xA1, 0xFE}, {0, 0}}},
};

template <size_t N>
constexpr bool InRanges(const ByteRange (&ranges)[N], unsigned char byte) {
    for (const ByteRange& r : ranges)
        if (r.high != 0 && byte >= r.low && byte <= r.high) return true;
    return false;
}

const DoubleByteRanges* RangesFor(uint32_t resolved) {
    for (const DoubleByteRanges& r : kDoubleByteRanges)
        if (r.codePage == resolved) return &r;
    return nullptr;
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
    // A code page of several bytes a character keeps nothing of its own: all share one entry,
    // which takes no memory.
    static CodePageData converterOnly;
    std::unique_ptr<CodePageData> built;
    if (!kCodePages[index].icuName) {
        built = std::make_unique<CodePageData>();
        built->singleByte = true;
        built->table = BuildSymbolTable();
    } else {
        UErrorCode error = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(kCodePages[index].icuName, &error);
        if (U_FAILURE(error) || !converter) return nullptr;
        if (ucnv_getMaxCharSize(converter) == 1) {
            built = std::make_unique<CodePageData>();
            built->singleByte = true;
            built->table = BuildSingleByteTable(converter);
        }
        ucnv_close(converter);
    }
    data = built ? built.release() : &converterOnly;
    gData[index].store(data, std::memory_order_release);
    return data;
}

// Every character the code page lacks becomes the substitute, as the platform gives it. ICU's own
// substitution writes nothing for the default-ignorable ones (U+2060, U+FFF0, ...).
void SubstituteEvery(const void*, UConverterFromUnicodeArgs* args, const UChar*, int32_t, UChar32,
                     UConverterCallbackReason reason, UErrorCode* error) {
    if (reason > UCNV_IRREGULAR) return;
    *error = U_ZERO_ERROR;
    ucnv_cbFromUWriteSub(args, 0, error);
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
        ucnv_setFromUCallBack(converter, SubstituteEvery, nullptr, nullptr, nullptr, &error);
        if (U_FAILURE(error)) {
            ucnv_close(converter);
            return nullptr;
        }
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
                        int32_t destinationSize, bool stopOnInvalid) {
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter, stopOnInvalid ? UCNV_TO_U_CALLBACK_STOP : UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr,
                        nullptr, nullptr, &error);
    if (U_FAILURE(error)) return 0;
    ucnv_resetToUnicode(converter);
    const char* in = source;
    const char* inEnd = source + sourceLength;
    int64_t total = 0;
    UChar scratch[kScratchUnits];
    for (;;) {
        UChar* outStart = destinationSize ? reinterpret_cast<UChar*>(destination) + total : scratch;
        UChar* out = outStart;
        UChar* outEnd = destinationSize ? reinterpret_cast<UChar*>(destination) + destinationSize : scratch + kScratchUnits;
        error = U_ZERO_ERROR;
        ucnv_toUnicode(converter, &out, outEnd, &in, inEnd, nullptr, true, &error);
        total += out - outStart;
        if (error == U_BUFFER_OVERFLOW_ERROR && destinationSize == 0) continue;
        if (U_FAILURE(error)) return 0;
        break;
    }
    return total > INT32_MAX ? 0 : static_cast<int32_t>(total);
}

// Well-formed UTF-8 (each sequence as the Unicode standard allows it: no overlong forms, no
// surrogates, nothing above U+10FFFF) to UTF-16, ASCII eight bytes at a time, into a destination
// of at least one unit a byte, which nothing can overflow; with kWrite false it only counts the
// units, so a size query costs one scan rather than a pass of the converter. -1 at the first
// ill-formed or cut sequence: the converter then decides the whole text (substitution or refusal)
// as before.
template <bool kWrite>
int32_t WellFormedUTF8ToWide(const char* source, int32_t sourceLength, char16_t* destination) {
    const auto* p = reinterpret_cast<const unsigned char*>(source);
    const unsigned char* const end = p + sourceLength;
    int32_t units = 0;
    const auto put = [&](unsigned unit) {
        if constexpr (kWrite) destination[units] = static_cast<char16_t>(unit);
        ++units;
    };
    const auto continuation = [](unsigned byte) { return (byte & 0xC0) == 0x80; };
    while (p < end) {
        while (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, sizeof word);
            if (word & 0x8080808080808080ULL) break;
            if constexpr (kWrite)
                for (int k = 0; k < 8; ++k) destination[units + k] = p[k];
            units += 8;
            p += 8;
        }
        if (p == end) break;
        const unsigned c = *p;
        const ptrdiff_t left = end - p;
        if (c < 0x80) {
            put(c);
            p += 1;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (left < 2 || !continuation(p[1])) return -1;
            put(((c & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (left < 3) return -1;
            const unsigned c1 = p[1];
            if (c1 < (c == 0xE0 ? 0xA0u : 0x80u) || c1 > (c == 0xED ? 0x9Fu : 0xBFu) || !continuation(p[2])) return -1;
            put(((c & 0x0F) << 12) | ((c1 & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (left < 4) return -1;
            const unsigned c1 = p[1];
            if (c1 < (c == 0xF0 ? 0x90u : 0x80u) || c1 > (c == 0xF4 ? 0x8Fu : 0xBFu) || !continuation(p[2]) ||
                !continuation(p[3]))
                return -1;
            const uint32_t offset =
                (((c & 0x07) << 18) | ((c1 & 0x3F) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu)) - 0x10000;
            put(0xD800 + (offset >> 10));
            put(0xDC00 + (offset & 0x3FF));
            p += 4;
        } else {
            return -1;
        }
    }
    return units;
}

// Well-formed UTF-16 (every surrogate in a pair) to UTF-8, ASCII four units at a time. With a
// destination size of 0 only counts. 0 when the destination has too little room, as the
// converter answers; -1 at the first unpaired surrogate, which the converter then substitutes.
int32_t WellFormedWideToUTF8(const char16_t* source, int32_t sourceLength, char* destination,
                             int32_t destinationSize) {
    const char16_t* p = source;
    const char16_t* const end = source + sourceLength;
    const bool counting = destinationSize == 0;
    int64_t total = 0;
    while (p < end) {
        if (counting) {
            while (end - p >= 4 && (p[0] | p[1] | p[2] | p[3]) < 0x80) {
                total += 4;
                p += 4;
            }
        } else {
            while (end - p >= 4 && (p[0] | p[1] | p[2] | p[3]) < 0x80 && destinationSize - total >= 4) {
                for (int k = 0; k < 4; ++k) destination[total + k] = static_cast<char>(p[k]);
                total += 4;
                p += 4;
            }
        }
        if (p == end) break;
        const uint32_t u = *p;
        uint32_t c = u;
        int length = 1;
        if (u >= 0xD800 && u <= 0xDFFF) {
            if (u > 0xDBFF || end - p < 2 || p[1] < 0xDC00 || p[1] > 0xDFFF) return -1;
            c = 0x10000 + ((u - 0xD800) << 10) + (p[1] - 0xDC00u);
            length = 2;
        }
        const int bytes = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (!counting) {
            if (destinationSize - total < bytes) return 0;
            char* out = destination + total;
            switch (bytes) {
                case 1: out[0] = static_cast<char>(c); break;
                case 2:
                    out[0] = static_cast<char>(0xC0 | (c >> 6));
                    out[1] = static_cast<char>(0x80 | (c & 0x3F));
                    break;
                case 3:
                    out[0] = static_cast<char>(0xE0 | (c >> 12));
                    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                    out[2] = static_cast<char>(0x80 | (c & 0x3F));
                    break;
                default:
                    out[0] = static_cast<char>(0xF0 | (c >> 18));
                    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                    out[3] = static_cast<char>(0x80 | (c & 0x3F));
                    break;
            }
        }
        total += bytes;
        p += length;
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
    // Through a local pointer to the table: the stores into the destination cannot then be taken
    // to change it, and eight lookups a step keep the loads in flight.
    const auto* in = reinterpret_cast<const unsigned char*>(source);
    const char16_t* const wide = table.toWide;
    int32_t i = 0;
    for (; i + 8 <= sourceLength; i += 8) {
        char16_t units[8];
        for (int k = 0; k < 8; ++k) units[k] = wide[in[i + k]];
        std::memcpy(destination + i, units, sizeof units);
    }
    for (; i < sourceLength; ++i) destination[i] = wide[in[i]];
    return sourceLength;
}

int32_t TableToNarrow(const SingleByteTable& table, const char16_t* source, int32_t sourceLength, char* destination,
                      int32_t destinationSize, char defaultChar) {
    int32_t written = 0;
    for (int32_t i = 0; i < sourceLength; ++i) {
        if (table.asciiIdentity && source[i] < 0x80) {
            // A run of ASCII is its own bytes: copied as far as the room goes, as one by one.
            int32_t end = i + 1;
            while (sourceLength - end >= 4) {
                uint64_t units;
                std::memcpy(&units, source + end, sizeof units);
                if (units & 0xFF80FF80FF80FF80ULL) break;
                end += 4;
            }
            while (end < sourceLength && source[end] < 0x80) ++end;
            const int32_t run = end - i;
            if (destinationSize) {
                const int32_t fits = std::min(run, destinationSize - written);
                for (int32_t k = 0; k < fits; ++k) destination[written + k] = static_cast<char>(source[i + k]);
                if (fits < run) return 0;
            }
            written += run;
            i = end - 1;
            continue;
        }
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

// ICU's table for code page 932 comes from IBM's: it rotates three control bytes and leaves five
// bytes unmapped that Windows maps one to one. These single bytes are converted here, and the text
// between them by ICU.
struct SingleByteOverride {
    uint8_t byte;
    char16_t unit;
};
constexpr SingleByteOverride k932Overrides[] = {
    {0x1A, 0x001A}, {0x1C, 0x001C}, {0x7F, 0x007F}, {0x80, 0x0080},
    {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3},
};

const SingleByteOverride* OverrideForByte(unsigned char byte) {
    for (const SingleByteOverride& o : k932Overrides)
        if (o.byte == byte) return &o;
    return nullptr;
}

const SingleByteOverride* OverrideForUnit(char16_t unit) {
    for (const SingleByteOverride& o : k932Overrides)
        if (o.unit == unit) return &o;
    return nullptr;
}

// Code page 932 to UTF-16: ICU converts the runs between override bytes (a lead byte takes its
// trail byte with it, so a trail byte is never taken for one). Answers as ConverterToWide.
int32_t ToWide932(UConverter* converter, const char* source, int32_t sourceLength, char16_t* destination,
                  int32_t destinationSize, bool stopOnInvalid) {
    const auto* in = reinterpret_cast<const unsigned char*>(source);
    int64_t total = 0;
    int32_t runStart = 0;
    auto flush = [&](int32_t runEnd) {
        if (runEnd == runStart) return true;
        const int32_t room = destinationSize ? destinationSize - static_cast<int32_t>(total) : 0;
        if (destinationSize && room <= 0) return false;
        const int32_t n = ConverterToWide(converter, source + runStart, runEnd - runStart,
                                          destinationSize ? destination + total : nullptr, room, stopOnInvalid);
        total += n;
        return n > 0;
    };
    for (int32_t i = 0; i < sourceLength;) {
        if (IsDBCSLeadByteEx(932, in[i]) && i + 1 < sourceLength) {
            i += 2;
            continue;
        }
        const SingleByteOverride* o = OverrideForByte(in[i]);
        if (!o) {
            ++i;
            continue;
        }
        if (!flush(i)) return 0;
        if (destinationSize) {
            if (total >= destinationSize) return 0;
            destination[total] = o->unit;
        }
        ++total;
        runStart = ++i;
    }
    if (!flush(sourceLength)) return 0;
    return total > INT32_MAX ? 0 : static_cast<int32_t>(total);
}

// UTF-16 to code page 932, the override units written here and the runs between them by ICU.
int32_t ToNarrow932(UConverter* converter, const char16_t* source, int32_t sourceLength, char* destination,
                    int32_t destinationSize) {
    int64_t total = 0;
    int32_t runStart = 0;
    auto flush = [&](int32_t runEnd) {
        if (runEnd == runStart) return true;
        const int32_t room = destinationSize ? destinationSize - static_cast<int32_t>(total) : 0;
        if (destinationSize && room <= 0) return false;
        const int32_t n = ConverterToNarrow(converter, source + runStart, runEnd - runStart,
                                            destinationSize ? destination + total : nullptr, room);
        total += n;
        return n > 0;
    };
    for (int32_t i = 0; i < sourceLength; ++i) {
        const SingleByteOverride* o = OverrideForUnit(source[i]);
        if (!o) continue;
        if (!flush(i)) return 0;
        if (destinationSize) {
            if (total >= destinationSize) return 0;
            destination[total] = static_cast<char>(o->byte);
        }
        ++total;
        runStart = i + 1;
    }
    if (!flush(sourceLength)) return 0;
    return total > INT32_MAX ? 0 : static_cast<int32_t>(total);
}

// True when the unit maps to a byte of the table (U+0000 always does).
bool InTable(const SingleByteTable& table, char16_t u) { return u == 0 || table.fromWide[u >> 8][u & 0xFF] != 0; }

// For kWideCompositeCheck: each base character and its combining marks are composed (NFC) where the
// composed form is one character that the code page has; other sequences stay as they are, so their
// marks meet the default character one by one, as Windows does with separate characters.
std::u16string ComposeSequences(const char16_t* source, int32_t length, const SingleByteTable* table) {
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&error);
    std::u16string out;
    out.reserve(static_cast<size_t>(length));
    int32_t i = 0;
    while (i < length) {
        // A sequence: one character and the combining marks (canonical class above 0) after it.
        int32_t end = i;
        UChar32 c;
        U16_NEXT(source, end, length, c);
        int32_t next = end;
        while (next < length) {
            int32_t probe = next;
            U16_NEXT(source, probe, length, c);
            if (U_FAILURE(error) || unorm2_getCombiningClass(nfc, c) == 0) break;
            next = probe;
        }
        UChar composed[32];
        int32_t composedLength = 0;
        if (next - i > 1 && U_SUCCESS(error) && next - i < 32) {
            UErrorCode normError = U_ZERO_ERROR;
            composedLength = unorm2_normalize(nfc, reinterpret_cast<const UChar*>(source + i), next - i, composed, 32,
                                              &normError);
            if (U_FAILURE(normError) || composedLength != 1 || (table && !InTable(*table, composed[0])))
                composedLength = 0;
        }
        if (composedLength == 1)
            out.push_back(static_cast<char16_t>(composed[0]));
        else
            out.append(source + i, static_cast<size_t>(next - i));
        i = next;
    }
    return out;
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
    uint32_t allowed = kMultiBytePrecomposed | kMultiByteErrorInvalidChars;
    if (resolved == kCodePageUTF8) allowed = kMultiByteErrorInvalidChars;
    if (resolved == kCodePageSymbol) allowed = 0;
    if (flags & ~allowed) return 0;
    if (sourceLength == -1) {
        const size_t length = std::strlen(source) + 1;
        if (length > INT32_MAX) return 0;
        sourceLength = static_cast<int32_t>(length);
    }
    // Precomposed is what these code pages give anyway: none of them carries combining marks
    // that a precomposed form could absorb. Every byte of the single-byte tables is defined.
    if (data->singleByte) return TableToWide(*data->table, source, sourceLength, destination, destinationSize);
    if (resolved == kCodePageUTF8) {
        // A destination of less than a unit a byte is first checked against the count, so a
        // buffer sized from a size query still gets the fast path.
        int32_t units = destinationSize >= sourceLength ? 0 : WellFormedUTF8ToWide<false>(source, sourceLength, nullptr);
        if (units >= 0 && destinationSize > 0 && units <= destinationSize)
            units = WellFormedUTF8ToWide<true>(source, sourceLength, destination);
        if (units >= 0 && (destinationSize == 0 || units <= destinationSize)) return units;
    }
    UConverter* converter = ConverterFor(resolved);
    if (!converter) return 0;
    const bool stopOnInvalid = (flags & kMultiByteErrorInvalidChars) != 0;
    if (resolved == 932) return ToWide932(converter, source, sourceLength, destination, destinationSize, stopOnInvalid);
    return ConverterToWide(converter, source, sourceLength, destination, destinationSize, stopOnInvalid);
}

int32_t WideCharToMultiByte(uint32_t codePage, uint32_t flags, const char16_t* source, int32_t sourceLength,
                            char* destination, int32_t destinationSize, const char* defaultChar) {
    if (!ValidArguments(source, sourceLength, destination, destinationSize)) return 0;
    const uint32_t resolved = Resolve(codePage);
    const CodePageData* data = DataFor(resolved);
    if (!data) return 0;
    const uint32_t allowed = resolved == kCodePageUTF8 || resolved == kCodePageSymbol ? 0 : kWideCompositeCheck;
    if (flags & ~allowed) return 0;
    if (resolved == kCodePageUTF8 && defaultChar) return 0;
    if (sourceLength == -1) {
        const size_t length = std::char_traits<char16_t>::length(source) + 1;
        if (length > INT32_MAX) return 0;
        sourceLength = static_cast<int32_t>(length);
    }
    std::u16string composed;
    if (flags & kWideCompositeCheck) {
        composed = ComposeSequences(source, sourceLength, data->singleByte ? data->table.get() : nullptr);
        source = composed.data();
        sourceLength = static_cast<int32_t>(composed.size());
    }
    const char fallback = defaultChar ? defaultChar[0] : '?';
    if (data->singleByte)
        return TableToNarrow(*data->table, source, sourceLength, destination, destinationSize, fallback);
    if (resolved == kCodePageUTF8) {
        const int32_t bytes = WellFormedWideToUTF8(source, sourceLength, destination, destinationSize);
        if (bytes >= 0) return bytes;
    }
    UConverter* converter = ConverterFor(resolved);
    if (!converter) return 0;
    if (resolved != kCodePageUTF8) {
        UErrorCode error = U_ZERO_ERROR;
        ucnv_setSubstChars(converter, &fallback, 1, &error);
        if (U_FAILURE(error)) return 0;
    }
    if (resolved == 932) return ToNarrow932(converter, source, sourceLength, destination, destinationSize);
    return ConverterToNarrow(converter, source, sourceLength, destination, destinationSize);
}

bool IsDBCSLeadByteEx(uint32_t codePage, unsigned char byte) {
    const DoubleByteRanges* ranges = RangesFor(Resolve(codePage));
    return ranges && InRanges(ranges->lead, byte);
}

bool IsDBCSTrailByteEx(uint32_t codePage, unsigned char byte) {
    const DoubleByteRanges* ranges = RangesFor(Resolve(codePage));
    return ranges && InRanges(ranges->trail, byte);
}

}  // namespace Win
