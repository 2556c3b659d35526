/*
 * Implements the Str255 and terminated-string helpers over three private primitives. SetPascal
 * writes characters and a length byte, AppendToPascal limits an append to the room left, and
 * FormatBounded wraps Win::FormatV so the formatters answer -1 on a cut text or a bad format. The
 * public functions first reject a null or zero-size destination and read a null source as empty.
 * They then clip the count to the room before moving bytes, mostly with memmove, which allows the
 * source to overlap the destination. Str255 formatting writes terminated text into the same buffer
 * and shifts it right by one byte.
 */
#include "sdk/PascalString.h"

#include <cstdarg>
#include <cstring>

#include "sdk/TXString.h"
#include "win/Format.h"
#include "win/RuntimeText.h"

namespace {

constexpr size_t kMaxPascalLength = 255;

size_t Min(size_t a, size_t b) { return b < a ? b : a; }

// Room for characters in a Str255 destination of `size` bytes.
size_t PascalRoom(size_t size) { return Min(size - 1, kMaxPascalLength); }

void SetPascal(StringPtr destination, const void* chars, size_t n) {
    // An n of 0 skips the move, so a null chars pointer from an empty source is never read.
    if (n) std::memmove(destination + 1, chars, n);
    destination[0] = static_cast<unsigned char>(n);
}

void AppendToPascal(StringPtr destination, const void* chars, size_t n, size_t size) {
    const size_t length = destination[0];
    // A destination whose length already reaches size - 1 takes nothing.
    if (length + 1 >= size) return;
    // The room is PascalRoom(size) minus the current length, clamped at 0. Size 256, length 250
    // and n 10 append 5 characters and leave length 255.
    n = Min(n, PascalRoom(size) - Min(length, PascalRoom(size)));
    if (n) std::memmove(destination + 1 + length, chars, n);
    destination[0] = static_cast<unsigned char>(length + n);
}

// Formats into a terminated text of `size` bytes; -1 when it was cut or the format is bad.
int32_t FormatBounded(char* buffer, size_t size, const char* format, va_list args) {
    const int32_t n = Win::FormatV(buffer, size, format, args);
    // A negative result, or one of size or more, is treated as a cut text or a bad format.
    if (n >= 0 && static_cast<size_t>(n) < size) return n;
    // Forces a terminator whatever FormatV left behind, so the buffer holds terminated text on
    // failure.
    buffer[size - 1] = '\0';
    return -1;
}

int32_t FormatPascalV(StringPtr buffer, const char* format, va_list args) {
    if (!buffer) return -1;
    // The Str255 first serves as a 256-byte char buffer for terminated text and is converted in
    // place below.
    char* text = reinterpret_cast<char*>(buffer);
    if (!format) {
        buffer[0] = 0;
        return -1;
    }
    const int32_t n = FormatBounded(text, sizeof(Str255), format, args);
    // Runs on failure as well: a cut text still becomes a Str255 of its first 255 characters,
    // while n stays -1.
    CStringToPascalInPlace(text);
    return n;
}

}  // namespace

void CopyPascalString(ConstStr255Param source, StringPtr destination, size_t size) {
    if (!destination || size == 0) return;
    if (!source) {
        destination[0] = 0;
        return;
    }
    // With size 5 and a 10-character source, 4 characters are copied.
    SetPascal(destination, source + 1, Min(source[0], PascalRoom(size)));
}

size_t CStringToPascal(const char* text, StringPtr destination, size_t size) {
    if (!destination || size == 0) return 0;
    // strnlen stops at the room, so a long or unterminated text is read only up to it.
    const size_t n = text ? strnlen(text, PascalRoom(size)) : 0;
    SetPascal(destination, text, n);
    return n;
}

void CountedToPascal(const char* bytes, size_t count, StringPtr destination, size_t size) {
    if (!destination || size == 0) return;
    SetPascal(destination, bytes, bytes ? Min(count, PascalRoom(size)) : 0);
}

void PascalToCString(ConstStr255Param source, char* destination, size_t size) {
    if (!destination || size == 0) return;
    // The limit here is size - 1 with no 255 cap, since a length byte never exceeds 255.
    const size_t n = source ? Min(source[0], size - 1) : 0;
    // strncpy stops at an embedded zero and zero-fills the rest of the n bytes; the terminator
    // below is written in either case.
    if (n) std::strncpy(destination, reinterpret_cast<const char*>(source + 1), n);
    destination[n] = '\0';
}

char* PascalToCStringAssign(char* destination, ConstStr255Param source) {
    if (!destination) return nullptr;
    // There is no size bound here: the destination must hold source[0] + 1 bytes, up to 256.
    const size_t n = source ? source[0] : 0;
    if (n) std::memmove(destination, source + 1, n);
    destination[n] = '\0';
    return destination;
}

void CopyCString(const char* text, char* destination, size_t size) {
    if (!destination || size == 0) return;
    const size_t n = text ? strnlen(text, size - 1) : 0;
    if (n) std::memmove(destination, text, n);
    destination[n] = '\0';
}

void CopyCounted(const char* bytes, size_t count, char* destination, size_t size) {
    if (!destination || size == 0) return;
    const size_t n = bytes ? Min(count, size - 1) : 0;
    if (n) std::memmove(destination, bytes, n);
    destination[n] = '\0';
}

void AppendPascalToPascal(StringPtr destination, ConstStr255Param source, size_t size) {
    if (!destination || size == 0 || !source) return;
    AppendToPascal(destination, source + 1, source[0], size);
}

void AppendCStringToPascal(StringPtr destination, const char* text, size_t size) {
    if (!destination || size == 0 || !text) return;
    // The scan is capped at 255 characters, the most a Str255 can take, so a long text is not read
    // to its end.
    AppendToPascal(destination, text, strnlen(text, kMaxPascalLength), size);
}

void AppendCountedToPascal(StringPtr destination, const char* bytes, size_t count, size_t size) {
    if (!destination || size == 0 || !bytes) return;
    AppendToPascal(destination, bytes, count, size);
}

void AppendPascalToCString(char* destination, ConstStr255Param source, size_t size) {
    if (!destination || size == 0) return;
    // With an unterminated destination, length equals size, and nothing is written.
    const size_t length = strnlen(destination, size);
    if (length >= size) return;
    // One byte is kept for the terminator: size 10 and length 6 copy at most 3 characters.
    const size_t n = source ? Min(source[0], size - length - 1) : 0;
    if (n) std::memmove(destination + length, source + 1, n);
    destination[length + n] = '\0';
}

void AppendCStringToCString(char* destination, const char* text, size_t size) {
    if (!destination || size == 0) return;
    const size_t length = strnlen(destination, size);
    // CopyCString gets the remaining space; when length equals size, that space is 0 and
    // CopyCString writes nothing.
    CopyCString(text, destination + length, size - length);
}

void AppendCountedToCString(char* destination, const char* bytes, size_t count, size_t size) {
    if (!destination || size == 0) return;
    const size_t length = strnlen(destination, size);
    if (length >= size) return;
    CopyCounted(bytes, count, destination + length, size - length);
}

void InsertIntoPascalString(ConstStr255Param source, StringPtr destination, size_t position) {
    if (!source || !destination || position == 0) return;
    const size_t length = destination[0];
    // Past the end appends: characters are never placed beyond the text.
    if (position > length + 1) position = length + 1;
    // Keeps the total at 255: length 250 and a 10-character source insert only 5 characters.
    const size_t n = source[0] + length <= kMaxPascalLength ? source[0] : kMaxPascalLength - length;
    if (n == 0) return;
    unsigned char inserted[256];
    std::memcpy(inserted, source + 1, n);  // the source may be the destination itself
    // Moves the characters from position to the end right by n. length + 1 - position counts them:
    // length 5 and position 2 move 4.
    std::memmove(destination + position + n, destination + position, length + 1 - position);
    std::memcpy(destination + position, inserted, n);
    destination[0] = static_cast<unsigned char>(length + n);
}

void DeleteFromPascalString(StringPtr text, size_t position, size_t count) {
    // Position 0, or one past the last character, deletes nothing.
    if (!text || position == 0 || position > text[0]) return;
    const size_t length = text[0];
    // Clamps count to the characters from position to the end: length 5, position 4 and count 10
    // delete 2.
    if (count > length - position + 1) count = length - position + 1;
    std::memmove(text + position, text + position + count, length + 1 - position - count);
    text[0] = static_cast<unsigned char>(length - count);
}

void DeleteFromCString(char* text, size_t position, size_t count) {
    if (!text) return;
    const size_t length = std::strlen(text);
    if (position > length) return;
    if (count > length - position) count = length - position;
    // The + 1 moves the terminator along with the tail; position equal to length is accepted and
    // deletes nothing.
    std::memmove(text + position, text + position + count, length - position - count + 1);
}

bool PascalStringsEqual(ConstStr255Param a, ConstStr255Param b) {
    const size_t lengthA = a ? a[0] : 0, lengthB = b ? b[0] : 0;
    // memcmp is skipped at length 0, so a null side paired with an empty side is never
    // dereferenced.
    return lengthA == lengthB && (lengthA == 0 || std::memcmp(a + 1, b + 1, lengthA) == 0);
}

bool PascalEqualsCString(ConstStr255Param a, const char* b) {
    const size_t length = a ? a[0] : 0;
    if (!b) return length == 0;
    // Bounding strnlen by length + 1 tells whether b has exactly `length` characters without
    // scanning a longer b to its end.
    return strnlen(b, length + 1) == length && (length == 0 || std::memcmp(a + 1, b, length) == 0);
}

bool CStringsEqual(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : "") == 0; }

void CStringToPascalInPlace(char* buffer) {
    if (!buffer) return;
    const size_t n = strnlen(buffer, kMaxPascalLength);
    // Needs n + 1 bytes. The former terminator is overwritten, so the buffer no longer reads as
    // terminated text.
    std::memmove(buffer + 1, buffer, n);
    buffer[0] = static_cast<char>(n);
}

int32_t GetByteTypeAt(const char* text, size_t index) {
    if (!text) return 0;
    int32_t type = Win::kByteSingle;
    // The type of a byte depends on the bytes before it, so the type is carried forward from the
    // start of text through index.
    for (size_t i = 0; i <= index; ++i) type = Win::GetByteType(static_cast<unsigned char>(text[i]), type);
    // A single-byte type or any other value is reported as 0.
    return type == Win::kByteLead || type == Win::kByteTrail ? type : 0;
}

bool IsEmptyCString(const char* text) { return !text || text[0] == '\0'; }

bool ByteInRange(int32_t c, uint8_t low, uint8_t high) {
    // Only the low 8 bits of c are compared: 0x141 against 0x40..0x5A is tested as 0x41 and
    // passes.
    const auto byte = static_cast<uint8_t>(c);
    return low <= byte && byte <= high;
}

void SetByteIfPresent(uint8_t* byte, int32_t value) {
    if (byte) *byte = static_cast<uint8_t>(value);
}

int32_t FormatCString(char* buffer, size_t size, const char* format, ...) {
    // A null buffer or size 0 answers -1 and writes nothing.
    if (!buffer || size == 0) return -1;
    if (!format) {
        buffer[0] = '\0';
        return -1;
    }
    va_list args;
    va_start(args, format);
    const int32_t n = FormatBounded(buffer, size, format, args);
    va_end(args);
    return n;
}

int32_t FormatPascalString(StringPtr buffer, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int32_t n = FormatPascalV(buffer, format, args);
    va_end(args);
    return n;
}

int32_t FormatPascalFromPascal(StringPtr buffer, ConstStr255Param format, ...) {
    // PascalToCStringAssign writes up to 256 bytes, which this buffer holds.
    char text[256];
    PascalToCStringAssign(text, format);
    va_list args;
    // va_start names `format`, the last fixed parameter, even though `text` is the format actually
    // used.
    va_start(args, format);
    const int32_t n = FormatPascalV(buffer, text, args);
    va_end(args);
    return n;
}

void FormatInt64ToPascal(int32_t value, StringPtr destination) {
    if (!destination) return;
    TXString text;
    text.AssignInt64(value);
    CStringToPascal(text.GetCharPtr(), destination, sizeof(Str255));
}

void PascalStringToInt(ConstStr255Param text, int32_t* out) {
    if (!out) return;
    char terminated[256];
    // StringToInt reads up to a terminator, so the characters are first copied out with one; a
    // null text becomes an empty string.
    PascalToCStringAssign(terminated, text);
    *out = Win::StringToInt(terminated);
}
