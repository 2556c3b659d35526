// ITextFile: the host's file of typed items. Opened on a file identifier to write or to read, it
// stores texts, bytes, 16- and 32-bit integers, 64-bit counts and doubles one after another, and
// reads each back as the kind it was written. Every operation answers 0 on success; a read of
// another kind or past the end fails and consumes nothing. The line operations of the host's text
// files share the open and close slots and are declared as their callers need them.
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
