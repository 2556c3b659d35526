// printf-style formatting as the Windows run-time library does it, on glibc: the Windows length
// modifiers are translated before any argument is read (%I64d and %I64u take 64-bit values, %I32
// 32-bit ones, %Id and %Iu pointer-sized ones, and %ld / %lu a 32-bit long), %ls / %S / %lc / %C
// take UTF-16 text and characters (written in the ANSI code page), and %n is refused. Numbers are
// always written as in the "C" locale, whatever locale the process has set.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

namespace Win {

// _vsnprintf: formats into `buffer` of `size` bytes. A result shorter than `size` is written with
// its terminator and its length answered; a result of exactly `size` bytes is written without a
// terminator and its length answered; a longer result fills the buffer (no terminator) and -1 is
// answered. -1 also for a bad format; the buffer then holds the text before the bad conversion,
// terminated when there is room.
int32_t FormatV(char* buffer, size_t size, const char* format, va_list args);
int32_t Format(char* buffer, size_t size, const char* format, ...);

// _vscprintf: the length of the formatted text without its terminator; -1 for a bad format.
int32_t FormattedLength(const char* format, va_list args);

}  // namespace Win
