/*
 * Maps locale ids to ICU collator names and ANSI code pages, and builds Windows-style locale text
 * calls on ICU and on the code page conversions. FindLocale resolves the user-default and
 * system-default pseudo-locales before it searches the table: the user default comes from a
 * process-wide atomic, the system default from the current ANSI code page. CompareStringW takes a
 * collator of the right strength from a per-thread cache, folding character widths first when
 * asked. The case calls rewrite UTF-16 in place without changing its length, and LCMapStringA
 * converts to UTF-16, maps the case there, and converts back with the locale's code page.
 */
#include "win/LocaleText.h"

#include <unicode/ucol.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "win/TextCodec.h"

namespace Win {
namespace {

// One row per supported locale: the ICU name is what collators are opened with, and the code page
// is what GetLocaleAnsiCodePage and GetSystemDefaultLCID match on.
struct LocaleEntry {
    uint32_t locale;
    const char* icuName;
    uint32_t ansiCodePage;
};
constexpr LocaleEntry kLocales[] = {
    {kLocaleEnglishUS, "en_US", 1252},
    {kLocaleJapanese, "ja_JP", 932},
    {kLocaleChineseSimplified, "zh_CN", 936},
    {kLocaleKorean, "ko_KR", 949},
    {kLocaleChineseTraditional, "zh_TW", 950},
};

// Only SetUserDefaultLocale stores here, and it stores only ids found in kLocales. No other data
// is published with the value, so relaxed loads and stores are used.
std::atomic<uint32_t> gUserLocale{kLocaleEnglishUS};

// Returns null for any id that is not in kLocales after the pseudo-locales are resolved; callers
// turn that null into a result of 0.
const LocaleEntry* FindLocale(uint32_t locale) {
    if (locale == kLocaleUserDefault) locale = gUserLocale.load(std::memory_order_relaxed);
    if (locale == kLocaleSystemDefault) locale = GetSystemDefaultLCID();
    for (const LocaleEntry& entry : kLocales)
        if (entry.locale == locale) return &entry;
    return nullptr;
}

// Collators are costly to open, so each thread keeps one per locale and strength.
class CollatorCache {
public:
    ~CollatorCache() {
        for (auto& slot : fSlots) ucol_close(slot.collator);
    }
    // Slots are keyed by locale id and strength, so one locale compared both with and without
    // ignoring case keeps two collators. A failed open caches nothing, so the next call tries to
    // open it again.
    UCollator* Get(const LocaleEntry& locale, UCollationStrength strength) {
        for (auto& slot : fSlots)
            if (slot.locale == locale.locale && slot.strength == strength) return slot.collator;
        UErrorCode error = U_ZERO_ERROR;
        UCollator* collator = ucol_open(locale.icuName, &error);
        if (U_FAILURE(error)) return nullptr;
        ucol_setStrength(collator, strength);
        // Canonically equivalent texts (a precomposed letter and its decomposed form) are equal.
        ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &error);
        if (U_FAILURE(error)) {
            ucol_close(collator);
            return nullptr;
        }
        fSlots.push_back({locale.locale, strength, collator});
        return collator;
    }

private:
    struct Slot {
        uint32_t locale;
        UCollationStrength strength;
        UCollator* collator;
    };
    std::vector<Slot> fSlots;
};

// Full-width and half-width forms become their ordinary forms (their compatibility mapping), so
// that a comparison at tertiary strength no longer sees the width.
std::u16string FoldWidth(const char16_t* text, int32_t length) {
    UErrorCode error = U_ZERO_ERROR;
    // If the NFKC instance cannot be had, error stays failed, the test below is false for every
    // character, and the text is copied unchanged.
    const UNormalizer2* nfkc = unorm2_getNFKCInstance(&error);
    std::u16string out;
    out.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        // start keeps where the character began, so characters that are not mapped, including
        // unpaired surrogates, are copied unit for unit.
        U16_NEXT(text, i, length, c);
        const int32_t type = u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE);
        if (U_SUCCESS(error) && (type == U_DT_WIDE || type == U_DT_NARROW)) {
            UChar mapped[8];
            UErrorCode mapError = U_ZERO_ERROR;
            // For a wide or narrow character the raw decomposition is its one-step compatibility
            // mapping; for example, U+FF21 (fullwidth A) gives U+0041.
            const int32_t n = unorm2_getRawDecomposition(nfkc, c, mapped, 8, &mapError);
            if (U_SUCCESS(mapError) && n > 0) {
                out.append(reinterpret_cast<const char16_t*>(mapped), static_cast<size_t>(n));
                continue;
            }
        }
        out.append(text + start, static_cast<size_t>(i - start));
    }
    return out;
}

template <UChar32 (*Map)(UChar32)>
uint32_t MapCase(char16_t* text, uint32_t count) {
    if (!text) return 0;
    // A count above INT32_MAX is clamped, so only the first INT32_MAX units are mapped, and that
    // clamped value is returned.
    const auto length = static_cast<int32_t>(count > INT32_MAX ? INT32_MAX : count);
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        U16_NEXT(text, i, length, c);
        const UChar32 mapped = Map(c);
        // Simple mappings keep a character in its plane; the check keeps the length regardless.
        if (mapped == c || U16_LENGTH(mapped) != i - start) continue;
        int32_t at = start;
        UBool unused = false;
        // The lengths were checked equal, so this overwrites exactly the units just read, and the
        // units that follow are not touched.
        U16_APPEND(text, at, length, mapped, unused);
        (void)unused;
    }
    return static_cast<uint32_t>(length);
}

}  // namespace

// Ids not in kLocales leave the current user locale as it is and return false.
bool SetUserDefaultLocale(uint32_t locale) {
    for (const LocaleEntry& entry : kLocales) {
        if (entry.locale == locale) {
            gUserLocale.store(locale, std::memory_order_relaxed);
            return true;
        }
    }
    return false;
}

uint32_t GetUserDefaultLCID() { return gUserLocale.load(std::memory_order_relaxed); }

// The first row whose code page matches wins; for example, 936 gives kLocaleChineseSimplified. A
// code page not in the table, such as UTF-8, gives English US.
uint32_t GetSystemDefaultLCID() {
    const uint32_t ansi = GetACP();
    for (const LocaleEntry& entry : kLocales)
        if (entry.ansiCodePage == ansi) return entry.locale;
    return kLocaleEnglishUS;
}

uint32_t GetLocaleAnsiCodePage(uint32_t locale) {
    // The system default answers straight from the ANSI code page rather than through the table,
    // so a code page with no row is still reported. An unknown locale gives 0.
    if (locale == kLocaleSystemDefault) return GetACP();
    const LocaleEntry* entry = FindLocale(locale);
    return entry ? entry->ansiCodePage : 0;
}

uint32_t CharUpperBuffW(char16_t* text, uint32_t count) { return MapCase<u_toupper>(text, count); }

uint32_t CharLowerBuffW(char16_t* text, uint32_t count) { return MapCase<u_tolower>(text, count); }

int32_t CompareStringW(uint32_t locale, uint32_t flags, const char16_t* a, int32_t countA, const char16_t* b,
                       int32_t countB) {
    // Hyphens and apostrophes are symbols in ICU's default order, which is what string sort asks;
    // the word sort of Windows (without kSortStringSort) is not told apart here.
    if (flags & ~(kNormIgnoreCase | kNormIgnoreWidth | kSortStringSort)) return 0;
    // A count of -1 means the text ends at its terminator; any other negative count is refused.
    if (!a || !b || countA < -1 || countB < -1) return 0;
    const LocaleEntry* entry = FindLocale(locale);
    if (!entry) return 0;
    if (countA == -1) countA = static_cast<int32_t>(std::char_traits<char16_t>::length(a));
    if (countB == -1) countB = static_cast<int32_t>(std::char_traits<char16_t>::length(b));
    // Case and width are both tertiary differences: ignoring case drops to secondary strength,
    // which ignores width with it; ignoring only width folds the widths first.
    const bool ignoreCase = flags & kNormIgnoreCase;
    thread_local CollatorCache cache;
    UCollator* collator = cache.Get(*entry, ignoreCase ? UCOL_SECONDARY : UCOL_TERTIARY);
    if (!collator) return 0;
    UCollationResult order;
    // Folding is needed only at tertiary strength, since secondary strength already ignores width.
    if ((flags & kNormIgnoreWidth) && !ignoreCase) {
        const std::u16string foldedA = FoldWidth(a, countA), foldedB = FoldWidth(b, countB);
        order = ucol_strcoll(collator, reinterpret_cast<const UChar*>(foldedA.data()),
                             static_cast<int32_t>(foldedA.size()), reinterpret_cast<const UChar*>(foldedB.data()),
                             static_cast<int32_t>(foldedB.size()));
    } else {
        order = ucol_strcoll(collator, reinterpret_cast<const UChar*>(a), countA, reinterpret_cast<const UChar*>(b),
                             countB);
    }
    // Every failure above returns 0 instead of one of these three results.
    return order == UCOL_LESS ? kCompareLess : order == UCOL_EQUAL ? kCompareEqual : kCompareGreater;
}

int32_t LCMapStringA(uint32_t locale, uint32_t flags, const char* source, int32_t sourceLength, char* destination,
                     int32_t destinationSize) {
    // Exactly one case flag is accepted; both together, or any other flag, fail.
    if (flags != kMapUpperCase && flags != kMapLowerCase) return 0;
    // With sourceLength -1, the conversion counts the terminating null, so it is mapped and
    // included in the result.
    if (!source || sourceLength == 0 || sourceLength < -1 || destinationSize < 0) return 0;
    if (destinationSize > 0 && !destination) return 0;
    const uint32_t codePage = GetLocaleAnsiCodePage(locale);
    if (codePage == 0) return 0;
    // A size query comes first, then the fill; if the two counts disagree, the call fails.
    const int32_t units = MultiByteToWideChar(codePage, 0, source, sourceLength, nullptr, 0);
    if (units <= 0) return 0;
    std::vector<char16_t> wide(static_cast<size_t>(units));
    if (MultiByteToWideChar(codePage, 0, source, sourceLength, wide.data(), units) != units) return 0;
    // Case mapping keeps the unit count, so units stays valid for the conversion back.
    if (flags == kMapUpperCase)
        CharUpperBuffW(wide.data(), static_cast<uint32_t>(units));
    else
        CharLowerBuffW(wide.data(), static_cast<uint32_t>(units));
    const int32_t bytes = WideCharToMultiByte(codePage, 0, wide.data(), units, nullptr, 0);
    // A destination size of 0 is a size query that returns the bytes needed. A destination that is
    // too small gives 0, with nothing written.
    if (bytes <= 0 || destinationSize == 0) return bytes;
    if (bytes > destinationSize) return 0;
    return WideCharToMultiByte(codePage, 0, wide.data(), units, destination, destinationSize);
}

}  // namespace Win
