// IFileQuery: the host's reader and writer of a script plug-in file (".dvo", ".dvm", ".dvt").
// Opened on a file identifier, it lists the file's string lists (each a name, a 16-bit id and its
// strings in order), renames them, replaces their strings and adds new ones; Close writes the
// file back when anything changed, replacing it whole or not at all. Every operation answers 0 on
// success; Open fails for a missing or malformed file.
#pragma once

#include <cstdint>

#include "korvane/IFileIdentifier.h"
#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

class TXString;
class TXStringArray;

namespace Korvane {

inline constexpr KVIID IID_FileQuery = "{3C1E9A52-7B84-4D0F-A6E3-91F25B8C4D70}"_kviid;

class IFileQuery : public IKVUnknown {
public:
    virtual int32_t Open(IFileIdentifier* file) = 0;                                            // slot 3
    virtual int32_t Close() = 0;                                                                // slot 4
    virtual int32_t GetStringListCount(int32_t* count) = 0;                                     // slot 5
    // `strings` is emptied first.
    virtual int32_t GetStringList(int32_t index, TXString& name, int16_t* id, TXStringArray& strings) = 0;  // slot 6
    virtual int32_t SetStringListName(int32_t index, const TXString& name) = 0;                  // slot 7
    virtual int32_t SetStringListStrings(int32_t index, const TXStringArray& strings) = 0;       // slot 8
    virtual int32_t AddStringList(const TXString& name, int16_t id, const TXStringArray& strings) = 0;  // slot 9
};

}  // namespace Korvane
