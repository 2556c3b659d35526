/*
 * Answers text equality and order in two ways: through host selectors reached with
 * gCurrentHostCallback, and through a collation function the host hands out on request. Pascal
 * strings are first copied into terminated buffers, and null texts become empty ones. The
 * collation path widens Mac-encoded bytes to UTF-16 and may simplify them. It keeps one cached
 * function for Pascal strings and one for TXString texts, each stored once the host answers one.
 */
#include "sdk/HostTextCompare.h"

#include <atomic>
#include <climits>
#include <cstring>
#include <memory>
#include <new>

#include "korvane/ISDK.h"
#include "sdk/HXTraversal.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"
#include "win/TextCodec.h"

namespace {

constexpr int16_t kModeA = 1;
constexpr int16_t kModeB = 2;

// A Str255 as a terminated text of at most 255 characters.
struct Terminated {
    // The buffer holds 255 characters plus the terminator, the most a Str255 carries; as a
    // temporary it lives until the comparison call that reads it has returned.
    explicit Terminated(ConstStr255Param pascal) { PascalToCStringAssign(text, pascal); }
    char text[256];
};

// Null texts reach the host as empty ones, so the host never receives a null pointer.
const char* OrEmpty(const char* text) { return text ? text : ""; }

bool TextsEqual(const char* a, const char* b) {
    // Equality always uses mode 2, and any nonzero answer from the host means equal.
    return HX_TextsEqual(gCurrentHostCallback, OrEmpty(a), OrEmpty(b), kModeB) != 0;
}

int32_t CompareTexts(const char* a, const char* b, int16_t mode) {
    return HX_CompareTexts(gCurrentHostCallback, OrEmpty(a), OrEmpty(b), mode);
}

// The host's collation function, fetched until the host has one, then kept.
HostCollationFunction FetchCollation(std::atomic<HostCollationFunction>& cache) {
    // The acquire load pairs with the release store below; while the host answers null or gSDK is
    // unset, nothing is stored and every call asks again.
    HostCollationFunction function = cache.load(std::memory_order_acquire);
    if (function || !gSDK) return function;
    gSDK->SendHostRequest(kRequestHostCollation, nullptr, &function);
    if (function) cache.store(function, std::memory_order_release);
    return function;
}

std::atomic<HostCollationFunction> gPascalCollation{nullptr};
std::atomic<HostCollationFunction> gTextCollation{nullptr};

// Converts `length` Mac-encoded bytes into `wide` (room for length + 1 units) and terminates;
// false when a non-empty text yields nothing.
bool WidenMac(const char* bytes, size_t length, char16_t* wide) {
    // Terminating first leaves an empty text in `wide` for an empty input and for a failed
    // conversion alike.
    wide[0] = u'\0';
    if (length == 0) return true;
    // The output is capped at `length` units, so the terminator written at wide[units] stays
    // inside the length + 1 units the caller supplied.
    const int32_t units = Win::MultiByteToWideChar(Win::kCodePageMac, Win::kMultiBytePrecomposed, bytes,
                                                   static_cast<int32_t>(length), wide, static_cast<int32_t>(length));
    if (units <= 0) return false;
    wide[units] = u'\0';
    return true;
}

// Hyphens and control characters sort as "!".
void Simplify(char16_t* text) {
    // Rewrites the widened text in place up to its terminator; e.g. u"a-b\t" becomes u"a!b!".
    for (; *text; ++text)
        if (*text == u'-' || *text < 0x20) *text = u'!';
}

}  // namespace

bool HostStringsEqual(ConstStr255Param a, ConstStr255Param b) {
    return TextsEqual(Terminated(a).text, Terminated(b).text);
}
bool HostStringsEqual(ConstStr255Param a, const char* b) { return TextsEqual(Terminated(a).text, b); }
bool HostStringsEqual(const char* a, const char* b) { return TextsEqual(a, b); }

int32_t HostCompareStringsA(ConstStr255Param a, ConstStr255Param b) {
    return CompareTexts(Terminated(a).text, Terminated(b).text, kModeA);
}
int32_t HostCompareStringsA(ConstStr255Param a, const char* b) { return CompareTexts(Terminated(a).text, b, kModeA); }
int32_t HostCompareStringsA(const char* a, const char* b) { return CompareTexts(a, b, kModeA); }

int32_t HostCompareStringsB(ConstStr255Param a, ConstStr255Param b) {
    return CompareTexts(Terminated(a).text, Terminated(b).text, kModeB);
}
int32_t HostCompareStringsB(ConstStr255Param a, const char* b) { return CompareTexts(Terminated(a).text, b, kModeB); }
int32_t HostCompareStringsB(const char* a, const char* b) { return CompareTexts(a, b, kModeB); }

int32_t CompareMacPascalStrings(ConstStr255Param a, ConstStr255Param b, bool simplify) {
    const HostCollationFunction collate = FetchCollation(gPascalCollation);
    // Without a collation function the texts count as equal, even when one is null. A null a is
    // tested before b, so two nulls answer 1.
    if (!collate) return 0;
    if (!a) return 1;
    if (!b) return -1;
    // 256 units hold the longest Str255, 255 bytes counted in a[0], plus the terminator.
    char16_t wideA[256], wideB[256];
    // A text that widens to nothing sorts after the other, as a missing one does.
    if (!WidenMac(reinterpret_cast<const char*>(a + 1), a[0], wideA)) return 1;
    if (!WidenMac(reinterpret_cast<const char*>(b + 1), b[0], wideB)) return -1;
    if (simplify) {
        Simplify(wideA);
        Simplify(wideB);
    }
    return collate(wideA, wideB);
}

int16_t CompareMacTexts(const TXString& a, const TXString& b) {
    const HostCollationFunction collate = FetchCollation(gTextCollation);
    if (!collate) return 0;
    const size_t lengthA = a.GetLength(), lengthB = b.GetLength();
    // Two empty texts are equal, and an empty one sorts after a non-empty one; e.g. "" against "x"
    // answers 1.
    if (lengthA == 0 && lengthB == 0) return 0;
    if (lengthA == 0) return 1;
    if (lengthB == 0) return -1;
    // Lengths too large for the int32 count passed to the conversion answer 0 instead of being
    // compared.
    if (lengthA >= INT32_MAX || lengthB >= INT32_MAX) return 0;
    // The nothrow allocation lets a failed allocation answer 0 instead of throwing out of the
    // comparison.
    std::unique_ptr<char16_t[]> wideA(new (std::nothrow) char16_t[lengthA + 1]);
    std::unique_ptr<char16_t[]> wideB(new (std::nothrow) char16_t[lengthB + 1]);
    if (!wideA || !wideB) return 0;
    if (!WidenMac(a.GetCharPtr(), lengthA, wideA.get())) return 1;
    if (!WidenMac(b.GetCharPtr(), lengthB, wideB.get())) return -1;
    // Saturated, not truncated: cutting an order such as 65536 to 16 bits would make it 0.
    const int32_t order = collate(wideA.get(), wideB.get());
    return static_cast<int16_t>(order > INT16_MAX ? INT16_MAX : order < INT16_MIN ? INT16_MIN : order);
}
