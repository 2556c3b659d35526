// Conversion between narrow text in a Windows code page and UTF-16 below the string classes, with
// the buffer sizes the string classes reserve for it, and the case mapping of narrow text in
// place. Narrowing into any code page but UTF-8 hands the converted bytes to the host, which turns
// them into the legacy Mac encoding (request 5678), piece by piece.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/PascalString.h"

// Room the string classes reserve before converting n characters.
constexpr size_t WideBufferSizeForNarrow(size_t n) { return 3 * n + 1; }
constexpr size_t NarrowBufferSizeForWide(size_t n) { return 3 * n + 4; }

// The current ANSI code page.
uint32_t GetAnsiCodePage();

// Narrow to wide. `outCount` may be null. A conversion that does not fit is not cut: it fails.
// Converts `count` bytes into at most `room` units, not terminated.
bool NarrowToWideCounted(uint32_t codePage, const char* narrow, size_t count, char16_t* wide, size_t room,
                         size_t* outCount);
// The units NarrowToWideCounted makes of `count` bytes, asked of the conversion without a
// destination (for a single-byte code page without reading the text). False when the text does
// not convert; an empty text is 0 units.
bool WideLengthOfNarrow(uint32_t codePage, const char* narrow, size_t count, size_t* outUnits);
// Converts a terminated text into at most room - 1 units and terminates.
bool NarrowToWide(uint32_t codePage, const char* narrow, char16_t* wide, size_t room, size_t* outCount);
// As NarrowToWide over the characters of a Str255 (null counts as empty).
bool PascalToWide(uint32_t codePage, ConstStr255Param pascal, char16_t* wide, size_t room, size_t* outCount);

// Wide to narrow. Converts `count` units into at most `room` bytes, not terminated; every code page
// but UTF-8 then goes through the host's conversion to the Mac encoding. A room of 0 fails and
// leaves `outCount` untouched.
bool WideToNarrowCounted(uint32_t codePage, const char16_t* wide, size_t count, char* narrow, size_t room,
                         size_t* outCount);
// WideToNarrowCounted of a terminated text into room - 1 bytes, then terminated.
bool WideToNarrow(uint32_t codePage, const char16_t* wide, char* narrow, size_t room, size_t* outCount);
// Converts into a Str255 of `size` bytes; a text longer than size - 1 keeps its first size - 1
// characters and answers false; one that needs more than 255 bytes leaves the string empty.
bool WideToPascal(uint32_t codePage, const char16_t* wide, StringPtr pascal, size_t size, size_t* outCount);

// Upper-cases `length` bytes in place in the ANSI code page of the user default locale
// (`localeChoice` -2) or of the system default locale (any other choice). Answers the bytes
// mapped, 0 on failure.
int32_t UpperCaseInPlace(char* text, int32_t length, int32_t localeChoice);
