// Code pages and the conversion between narrow text and UTF-16, as the module expects of the
// Windows text services: the two-call form (ask for the size with a zero-sized destination,
// then convert), the ANSI code page (settable, as the simulated host may change it), the Mac
// code page (Mac Roman), the symbol code page 42, UTF-8 and the double-byte code pages 932, 936,
// 949 and 950 with their lead- and trail-byte ranges. ICU stays behind this interface;
// single-byte code pages convert through 256-entry tables built once, well-formed UTF-8 and
// UTF-16 through loops of their own, the rest through ICU converters cached per thread.
#pragma once

#include <cstdint>

namespace Win {

// Code page numbers with a meaning of their own.
constexpr uint32_t kCodePageAnsi = 0;     // the current ANSI code page
constexpr uint32_t kCodePageMac = 2;      // the current Mac code page
constexpr uint32_t kCodePageSymbol = 42;  // bytes 0x20 to 0xFF stand for U+F020 to U+F0FF
constexpr uint32_t kCodePageUTF8 = 65001;

// Flags of MultiByteToWideChar. Neither the symbol code page nor UTF-8 takes
// kMultiBytePrecomposed; the symbol code page takes no flag at all.
constexpr uint32_t kMultiBytePrecomposed = 0x1;
constexpr uint32_t kMultiByteErrorInvalidChars = 0x8;  // malformed input fails instead of becoming U+FFFD

// Flags of WideCharToMultiByte. kWideCompositeCheck composes a base character and its combining
// marks into one precomposed character before the lookup; the symbol code page and UTF-8 refuse it.
constexpr uint32_t kWideCompositeCheck = 0x200;

// The ANSI code page that kCodePageAnsi stands for (1252 unless the host set another).
uint32_t GetACP();
// Makes `codePage` the ANSI code page; false (and no change) for a code page that cannot convert.
bool SetAnsiCodePage(uint32_t codePage);
// The Mac code page that kCodePageMac stands for (10000, Mac Roman).
uint32_t GetMacCodePage();

// True when `codePage` (after kCodePageAnsi / kCodePageMac are resolved) can convert.
bool IsValidCodePage(uint32_t codePage);

// Converts `sourceLength` bytes (-1: up to and including the terminator) into UTF-16. With
// `destinationSize` 0 answers the units needed; otherwise the units written. 0 on failure:
// unknown code page, flags the code page does not take, a source length of 0, a destination that
// is too small, or (with kMultiByteErrorInvalidChars) malformed or unassigned input.
int32_t MultiByteToWideChar(uint32_t codePage, uint32_t flags, const char* source, int32_t sourceLength,
                            char16_t* destination, int32_t destinationSize);

// Converts `sourceLength` units (-1: up to and including the terminator) into the code page.
// Unrepresentable characters become the first byte of `defaultChar`, or "?" when it is null;
// UTF-8 represents everything and takes no default character (a non-null one fails). Takes
// kWideCompositeCheck except for the symbol code page and UTF-8. Answers as MultiByteToWideChar
// does.
int32_t WideCharToMultiByte(uint32_t codePage, uint32_t flags, const char16_t* source, int32_t sourceLength,
                            char* destination, int32_t destinationSize, const char* defaultChar = nullptr);

// True when `byte` starts a double-byte character in the code page; false in single-byte code
// pages and in UTF-8.
bool IsDBCSLeadByteEx(uint32_t codePage, unsigned char byte);
// True when `byte` may follow a lead byte in the double-byte code page; false elsewhere.
bool IsDBCSTrailByteEx(uint32_t codePage, unsigned char byte);

}  // namespace Win
