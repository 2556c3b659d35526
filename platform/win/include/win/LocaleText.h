// Locale-dependent text services of the Windows stand-in, over ICU: simple one-to-one upper and
// lower case of UTF-16 text (CharUpperBuffW, CharLowerBuffW), case mapping of narrow text in a
// locale's ANSI code page (LCMapStringA) and locale-aware comparison (CompareStringW). Locales are
// Windows locale ids; the user default locale is en-US unless the simulated host sets another,
// and the system default locale is the one whose ANSI code page is GetACP().
#pragma once

#include <cstdint>

namespace Win {

// Locale ids.
constexpr uint32_t kLocaleUserDefault = 0x400;
constexpr uint32_t kLocaleSystemDefault = 0x800;
constexpr uint32_t kLocaleEnglishUS = 0x0409;
constexpr uint32_t kLocaleJapanese = 0x0411;
constexpr uint32_t kLocaleChineseSimplified = 0x0804;
constexpr uint32_t kLocaleKorean = 0x0412;
constexpr uint32_t kLocaleChineseTraditional = 0x0404;

// Flags of CompareStringW.
constexpr uint32_t kNormIgnoreCase = 0x1;
constexpr uint32_t kSortStringSort = 0x1000;  // hyphen and apostrophe sort as symbols
constexpr uint32_t kNormIgnoreWidth = 0x20000;
// Answers of CompareStringW; 0 is a failure.
constexpr int32_t kCompareLess = 1;
constexpr int32_t kCompareEqual = 2;
constexpr int32_t kCompareGreater = 3;

// Flags of LCMapStringA.
constexpr uint32_t kMapLowerCase = 0x100;
constexpr uint32_t kMapUpperCase = 0x200;

// Makes `locale` the user default locale; false (and no change) for a locale this stand-in does
// not know (the five above).
bool SetUserDefaultLocale(uint32_t locale);
uint32_t GetUserDefaultLCID();
// The locale whose ANSI code page is GetACP() (en-US for 1252).
uint32_t GetSystemDefaultLCID();
// The ANSI code page of a locale (kLocaleUserDefault and kLocaleSystemDefault resolved); 0 for an
// unknown locale.
uint32_t GetLocaleAnsiCodePage(uint32_t locale);

// Upper- or lower-cases `count` units in place, each character mapped to its one simple case
// partner (no change of length: "ß" stays). Answers the units processed.
uint32_t CharUpperBuffW(char16_t* text, uint32_t count);
uint32_t CharLowerBuffW(char16_t* text, uint32_t count);

// Compares two UTF-16 texts (a count of -1: up to the terminator) with the locale's collation.
// Takes the flags above and no others. Answers kCompareLess, kCompareEqual or kCompareGreater; 0
// for an unknown locale or flag, a null text or a count below -1.
int32_t CompareStringW(uint32_t locale, uint32_t flags, const char16_t* a, int32_t countA, const char16_t* b,
                       int32_t countB);

// Maps `sourceLength` bytes (-1: up to and including the terminator) in the locale's ANSI code page
// to upper case (kMapUpperCase) or lower case (kMapLowerCase) into `destination`, which may be the
// source itself. With `destinationSize` 0 answers the bytes needed; otherwise the bytes written; 0
// on failure (unknown locale, other flags, a destination too small).
int32_t LCMapStringA(uint32_t locale, uint32_t flags, const char* source, int32_t sourceLength, char* destination,
                     int32_t destinationSize);

}  // namespace Win
