// ITextFile: the host's text file, of lines or of typed items, opened on a file identifier to
// write or to read. Lines: narrow texts are written as their bytes stand; after BeginUnicode, wide
// texts as UTF-16LE behind one byte-order mark; every line ends with CR LF; ReadLine gives a line
// without its end (a file that starts with the UTF-16LE mark is read as wide text). Typed items:
// texts, bytes, 16- and 32-bit integers, 64-bit counts and doubles one after another, each read
// back as the kind it was written; a read of another kind or past the end fails and consumes
// nothing. Every operation answers 0 on success.
#pragma once

#include <cstdint>

#include "korvane/IFileIdentifier.h"

class TXString;

namespace Korvane {

inline constexpr KVIID IID_TextFile = "{B88D157C-3796-11DB-9C35-00508D5E9851}"_kviid;

class ITextFile : public IKVUnknown {
public:
    // The second argument is the host's; callers pass 0.
    virtual int32_t OpenRead(IFileIdentifier* file, int32_t zero) = 0;           // slot 3
    // Makes the file anew; it replaces the old one only when closed after every write succeeded.
    virtual int32_t Open(IFileIdentifier* file) = 0;                               // slot 5
    virtual int32_t Close() = 0;                                                   // slot 6
    // The write option of the file; the host keeps it with the file.
    virtual int32_t SetMode(int32_t mode) = 0;                                     // slot 7
    // From now on wide texts are written; the byte-order mark goes out once, before the first.
    virtual int32_t BeginUnicode() = 0;                                            // slot 8
    // A text without a line end: narrow as its bytes, wide as UTF-16LE.
    virtual int32_t WriteString(const TXString& text) = 0;                         // slot 9
    virtual int32_t WriteStringUnicode(const TXString& text) = 0;                  // slot 10
    // The file's line end.
    virtual int32_t WriteEndOfLine() = 0;                                          // slot 11
    // A text and the line end.
    virtual int32_t WriteLine(const TXString& line) = 0;                           // slot 12
    virtual int32_t WriteLineUnicode(const TXString& line) = 0;                    // slot 13
    // The next line without its end; non-zero at the end of the file.
    virtual int32_t ReadLine(TXString& line) = 0;                                  // slot 14
    virtual int32_t ReadText(TXString& text) = 0;                                  // slot 16
    virtual int32_t ReadByte(uint8_t* value) = 0;                                  // slot 17
    virtual int32_t ReadShort(int16_t* value) = 0;                                 // slot 19
    virtual int32_t ReadInt(int32_t* value) = 0;                                   // slot 21
    virtual int32_t ReadCount(uint64_t* value) = 0;                                // slot 23
    // *size is the room at `value` (8 for a double) and becomes the bytes read.
    virtual int32_t ReadReal(uint64_t* size, void* value) = 0;                     // slot 25
    // The second argument is the host's; callers pass 1.
    virtual int32_t WriteText(const TXString& text, int32_t one) = 0;              // slot 26
    virtual int32_t WriteByte(uint8_t value) = 0;                                  // slot 27
    virtual int32_t WriteShort(int16_t value) = 0;                                 // slot 29
    virtual int32_t WriteInt(int32_t value) = 0;                                   // slot 31
    virtual int32_t WriteCount(uint64_t value) = 0;                                // slot 33
    // `size` bytes at `value`: 8 for a double.
    virtual int32_t WriteReal(uint64_t size, const void* value) = 0;               // slot 35
};

}  // namespace Korvane
