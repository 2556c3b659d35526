// The length-prefixed string of the host interfaces (Str255: a length byte 0 to 255 and that many
// characters in a 256-byte buffer) and terminated narrow strings: bounded copying, appending,
// inserting, deleting, comparing, formatting and reading numbers. A destination "size" is the byte
// size of the caller's buffer (at most 256 for a Str255); nothing is written when the destination
// is null or its size is 0, and a null source counts as empty.
#pragma once

#include <cstddef>
#include <cstdint>

using Str255 = unsigned char[256];
using ConstStr255Param = const unsigned char*;
using StringPtr = unsigned char*;

// Copies min(length, size - 1) characters of `source` into `destination` and sets its length
// byte. Overlapping buffers are allowed.
void CopyPascalString(ConstStr255Param source, StringPtr destination, size_t size);
// Characters up to the terminator, at most min(size - 1, 255); answers the length set.
size_t CStringToPascal(const char* text, StringPtr destination, size_t size);
void CountedToPascal(const char* bytes, size_t count, StringPtr destination, size_t size);
// min(length, size - 1) characters as strncpy copies them (a zero ends the copy and the rest is
// zero-filled), then terminated.
void PascalToCString(ConstStr255Param source, char* destination, size_t size);
// All the characters and a terminator into a buffer of at least 256 bytes; answers the buffer.
char* PascalToCStringAssign(char* destination, ConstStr255Param source);
void CopyCString(const char* text, char* destination, size_t size);
void CopyCounted(const char* bytes, size_t count, char* destination, size_t size);

// Appending: as many characters as fit in size - 1 characters in all.
void AppendPascalToPascal(StringPtr destination, ConstStr255Param source, size_t size);
void AppendCStringToPascal(StringPtr destination, const char* text, size_t size);
void AppendCountedToPascal(StringPtr destination, const char* bytes, size_t count, size_t size);
void AppendPascalToCString(char* destination, ConstStr255Param source, size_t size);
void AppendCStringToCString(char* destination, const char* text, size_t size);
void AppendCountedToCString(char* destination, const char* bytes, size_t count, size_t size);

// Inserts `source` at the 1-based `position` of `destination` (a 256-byte Str255); a position past
// the end appends. What passes 255 characters is dropped.
void InsertIntoPascalString(ConstStr255Param source, StringPtr destination, size_t position);
// Deletes `count` characters at the 1-based `position`; a count past the end deletes to the end.
void DeleteFromPascalString(StringPtr text, size_t position, size_t count);
// Deletes `count` bytes at the 0-based `position` of a terminated text.
void DeleteFromCString(char* text, size_t position, size_t count);

// Equality; a null side equals an empty other side.
bool PascalStringsEqual(ConstStr255Param a, ConstStr255Param b);
bool PascalEqualsCString(ConstStr255Param a, const char* b);
bool CStringsEqual(const char* a, const char* b);

// Turns the terminated text in `buffer` into a Str255 in place (its first 255 characters).
void CStringToPascalInPlace(char* buffer);

// The multibyte type of byte `index` read from the start of `text` in the ANSI code page: 1 lead
// byte, 2 trail byte, 0 a single byte or anything else.
int32_t GetByteTypeAt(const char* text, size_t index);
bool IsEmptyCString(const char* text);
// low <= the character's low byte <= high.
bool ByteInRange(int32_t c, uint8_t low, uint8_t high);
inline size_t MinSize(size_t a, size_t b) { return b < a ? b : a; }
// The larger or smaller of two values by reference; the first one on a tie.
inline const int64_t& MaxByRef(const int64_t& a, const int64_t& b) { return b > a ? b : a; }
inline const int64_t& MinByRef(const int64_t& a, const int64_t& b) { return b < a ? b : a; }
template <class T>
constexpr T PassThrough(T value) { return value; }
// Stores the low byte of `value` when `byte` is not null.
void SetByteIfPresent(uint8_t* byte, int32_t value);

// Formatting with the Windows run-time library's conversions (%I64d and friends). FormatCString
// writes at most `size` bytes with the terminator; the Str255 forms write at most 256 bytes (255
// characters). Each answers the characters written, or -1 when the text was cut or the format is
// bad (the buffer then holds the terminated part that fits).
int32_t FormatCString(char* buffer, size_t size, const char* format, ...);
int32_t FormatPascalString(StringPtr buffer, const char* format, ...);
int32_t FormatPascalFromPascal(StringPtr buffer, ConstStr255Param format, ...);

// The integer as decimal text in a Str255.
void FormatInt64ToPascal(int32_t value, StringPtr destination);
// The string's characters read by atoi (saturating); nothing when `out` is null.
void PascalStringToInt(ConstStr255Param text, int32_t* out);
