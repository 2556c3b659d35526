// Text comparisons done by the host: equality and order through selectors 969 and 970 (the host
// decides what modes 1 and 2 compare), and the order of two texts in the legacy Mac encoding by the
// host's collation function, fetched once through Korvane::ISDK::SendHostRequest.
#pragma once

#include <cstdint>

#include "sdk/PascalString.h"

class TXString;

// Code of Korvane::ISDK::SendHostRequest (slot 1005) whose output is the host's collation
// function: it takes two terminated UTF-16 texts and answers their order as a negative, zero or
// positive number.
constexpr int32_t kRequestHostCollation = 5590;
using HostCollationFunction = int32_t (*)(const char16_t* a, const char16_t* b);

// Selector 969 with mode 2; a Str255 is first copied into a terminated text.
bool HostStringsEqual(ConstStr255Param a, ConstStr255Param b);
bool HostStringsEqual(ConstStr255Param a, const char* b);
bool HostStringsEqual(const char* a, const char* b);
// Selector 970 with mode 1 (A) or mode 2 (B).
int32_t HostCompareStringsA(ConstStr255Param a, ConstStr255Param b);
int32_t HostCompareStringsA(ConstStr255Param a, const char* b);
int32_t HostCompareStringsA(const char* a, const char* b);
int32_t HostCompareStringsB(ConstStr255Param a, ConstStr255Param b);
int32_t HostCompareStringsB(ConstStr255Param a, const char* b);
int32_t HostCompareStringsB(const char* a, const char* b);

// Order of two Mac-encoded texts by the host's collation; 0 when the host has none. A missing or
// empty text sorts after any other. With `simplify`, hyphens and control characters count as "!".
int32_t CompareMacPascalStrings(ConstStr255Param a, ConstStr255Param b, bool simplify);
int16_t CompareMacTexts(const TXString& a, const TXString& b);
