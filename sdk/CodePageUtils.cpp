/*
 * Converts between narrow text in Windows code pages and UTF-16 through the Win conversion
 * wrappers, choosing for each code page the flags Windows accepts and capping sizes to the int32_t
 * range those calls take. The terminated and Pascal forms all lead into either a shared widening
 * helper or WideToNarrowCounted. WideToNarrowCounted adds a pass through the host's Mac-encoding
 * conversion for every code page but UTF-8. A conversion that does not fit fails rather than being
 * cut, except in WideToPascal.
 */
#include "sdk/CodePageUtils.h"

#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "sdk/HostTextConversion.h"
#include "win/LocaleText.h"
#include "win/TextCodec.h"

namespace {

// The code page that kCodePageAnsi stands for, so that an ANSI code page of UTF-8 is treated as UTF-8.
uint32_t Resolved(uint32_t codePage) { return codePage == Win::kCodePageAnsi ? Win::GetACP() : codePage; }

// The check runs after Resolved. A caller passing kCodePageAnsi on a system whose ANSI code page
// is UTF-8 therefore also gets no flags.
bool TakesNoFlags(uint32_t codePage) {
    return Resolved(codePage) == Win::kCodePageSymbol || Resolved(codePage) == Win::kCodePageUTF8;
}

// Windows refuses kMultiBytePrecomposed and kWideCompositeCheck for the symbol code page and UTF-8.
uint32_t WideningFlags(uint32_t codePage) { return TakesNoFlags(codePage) ? 0 : Win::kMultiBytePrecomposed; }

uint32_t NarrowingFlags(uint32_t codePage) { return TakesNoFlags(codePage) ? 0 : Win::kWideCompositeCheck; }

// The Windows calls take sizes as int32_t, so a larger room is capped at INT32_MAX.
int32_t ClampRoom(size_t room) { return room > INT32_MAX ? INT32_MAX : static_cast<int32_t>(room); }

void SetCount(size_t* outCount, size_t count) {
    if (outCount) *outCount = count;
}

// Converts `length` bytes into at most room - 1 units and terminates: the terminated forms.
bool WidenTerminated(uint32_t codePage, const char* narrow, size_t length, char16_t* wide, size_t room,
                     size_t* outCount) {
    // The count is cleared first, so every failure below reports 0 units.
    SetCount(outCount, 0);
    if (!wide || room == 0) return false;
    // The terminator is written before any check that can fail, so the buffer reads as empty on
    // failure. The room is at least 1 here, so index 0 exists.
    wide[0] = u'\0';
    if (length == 0) return true;
    // A room of 1 holds only the terminator, so any non-empty text fails. A length beyond
    // INT32_MAX cannot be passed to the int-sized call.
    if (room == 1 || length > INT32_MAX) return false;
    // The call gets room - 1 units so that index `units` is left for the terminator. With a room
    // of 4, at most 3 units are written and wide[3] gets the terminator.
    const int32_t units = Win::MultiByteToWideChar(codePage, WideningFlags(codePage), narrow,
                                                   static_cast<int32_t>(length), wide, ClampRoom(room - 1));
    // A result of 0 means the conversion failed, which includes a text that does not fit the room.
    if (units <= 0) return false;
    wide[units] = u'\0';
    SetCount(outCount, static_cast<size_t>(units));
    return true;
}

}  // namespace

uint32_t GetAnsiCodePage() { return Win::GetACP(); }

bool NarrowToWideCounted(uint32_t codePage, const char* narrow, size_t count, char16_t* wide, size_t room,
                         size_t* outCount) {
    SetCount(outCount, 0);
    if (!wide || room == 0) return false;
    // Even the counted form writes a terminator for an empty text; room is at least 1 here.
    if (count == 0) {
        wide[0] = u'\0';
        return true;
    }
    if (count > INT32_MAX) return false;
    // The full room is passed, since this form writes no terminator.
    const int32_t units = Win::MultiByteToWideChar(codePage, WideningFlags(codePage), narrow, static_cast<int32_t>(count),
                                                   wide, ClampRoom(room));
    if (units <= 0) return false;
    SetCount(outCount, static_cast<size_t>(units));
    return true;
}

bool WideLengthOfNarrow(uint32_t codePage, const char* narrow, size_t count, size_t* outUnits) {
    SetCount(outUnits, 0);
    if (count == 0) return true;
    if (!narrow || count > INT32_MAX) return false;
    // A null destination with size 0 makes the call answer the units needed instead of converting.
    const int32_t units = Win::MultiByteToWideChar(codePage, WideningFlags(codePage), narrow, static_cast<int32_t>(count),
                                                   nullptr, 0);
    if (units <= 0) return false;
    SetCount(outUnits, static_cast<size_t>(units));
    return true;
}

bool NarrowToWide(uint32_t codePage, const char* narrow, char16_t* wide, size_t room, size_t* outCount) {
    // A null text counts as length 0, which gives an empty terminated string and true.
    return WidenTerminated(codePage, narrow, narrow ? std::strlen(narrow) : 0, wide, room, outCount);
}

bool PascalToWide(uint32_t codePage, ConstStr255Param pascal, char16_t* wide, size_t room, size_t* outCount) {
    // Byte 0 of a Str255 is its length and the characters follow it, so the text starts at pascal
    // + 1.
    return WidenTerminated(codePage, pascal ? reinterpret_cast<const char*>(pascal + 1) : nullptr,
                           pascal ? pascal[0] : 0, wide, room, outCount);
}

bool WideToNarrowCounted(uint32_t codePage, const char16_t* wide, size_t count, char* narrow, size_t room,
                         size_t* outCount) {
    if (room == 0) return false;
    SetCount(outCount, 0);
    if (!narrow) return false;
    if (count == 0) {
        narrow[0] = '\0';
        return true;
    }
    if (count > INT32_MAX) return false;
    const int32_t bytes = Win::WideCharToMultiByte(codePage, NarrowingFlags(codePage), wide, static_cast<int32_t>(count),
                                                   narrow, ClampRoom(room), nullptr);
    if (bytes <= 0) return false;
    SetCount(outCount, static_cast<size_t>(bytes));
    // UTF-8 output is already final and skips the host step.
    if (Resolved(codePage) == Win::kCodePageUTF8) return true;

    // The host turns the bytes into the Mac encoding. It writes without a bound, so it writes
    // into an area of ours, and only what fits the caller's room is taken.
    const auto n = static_cast<size_t>(bytes);
    // One allocation holds a copy of the n input bytes followed by the zeroed output area. For n =
    // 10 the block is 41 bytes: input at 0..9, output at 10..40. The copy is needed because
    // `narrow` is also the final destination of the host's result.
    const size_t outputRoom = 3 * n + 1;
    std::unique_ptr<char[]> block(new (std::nothrow) char[n + outputRoom]);
    if (!block) return false;
    char* input = block.get();
    char* output = block.get() + n;
    std::memcpy(input, narrow, n);
    std::memset(output, 0, outputRoom);
    // No conversion to the Mac encoding produces more than 3 bytes for an input byte.
    const int64_t produced = ConvertTextThroughHost(kConvertToMac, input, n, output, 3, 0, false);
    // A result longer than the caller's room fails with a count of 0.
    if (produced < 0 || static_cast<size_t>(produced) > room) {
        SetCount(outCount, 0);
        return false;
    }
    std::memcpy(narrow, output, static_cast<size_t>(produced));
    SetCount(outCount, static_cast<size_t>(produced));
    return true;
}

bool WideToNarrow(uint32_t codePage, const char16_t* wide, char* narrow, size_t room, size_t* outCount) {
    // With no buffer or no room, the counted form decides the outcome. A room of 0 fails and
    // leaves outCount untouched; a null buffer fails with a count of 0.
    if (!narrow || room == 0) return WideToNarrowCounted(codePage, wide, 0, narrow, room, outCount);
    size_t count = 0;
    // Passing room - 1 keeps the last byte for the terminator, so count is at most room - 1 and
    // index count stays in bounds.
    const bool converted = WideToNarrowCounted(codePage, wide, wide ? std::char_traits<char16_t>::length(wide) : 0,
                                               narrow, room - 1, &count);
    // A failed conversion still leaves an empty terminated string.
    narrow[converted ? count : 0] = '\0';
    SetCount(outCount, converted ? count : 0);
    return converted;
}

bool WideToPascal(uint32_t codePage, const char16_t* wide, StringPtr pascal, size_t size, size_t* outCount) {
    char local[256];
    size_t count = 0;
    // The text is converted first into a 256-byte buffer, which holds at most 255 bytes plus the
    // terminator, the most a Str255 can count. A text needing more fails here.
    bool ok = WideToNarrow(codePage, wide, local, sizeof local, &count);
    if (!pascal || size == 0) {
        SetCount(outCount, 0);
        return ok;
    }
    if (ok) {
        const size_t length = strnlen(local, 255);
        // kept is the smaller of the caller's capacity and 255. Example: size 4 with a 5-byte text
        // gives kept 3. The string then holds the first 3 bytes with length 3, and the call
        // answers false.
        size_t kept = size - 1 < 255 ? size - 1 : 255;
        if (length > kept) {
            ok = false;
        } else {
            kept = length;
        }
        std::memcpy(pascal + 1, local, kept);
        pascal[0] = static_cast<unsigned char>(kept);
    } else {
        pascal[0] = 0;
    }
    // The count reported is the length byte just written, also for a cut result.
    SetCount(outCount, pascal[0]);
    return ok;
}

int32_t UpperCaseInPlace(char* text, int32_t length, int32_t localeChoice) {
    const uint32_t locale = localeChoice == -2 ? Win::kLocaleUserDefault : Win::kLocaleSystemDefault;
    // Source and destination are the same buffer with the same length, so the mapping happens in
    // place and the result is the byte count.
    return Win::LCMapStringA(locale, Win::kMapUpperCase, text, length, text, length);
}
