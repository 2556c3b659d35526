// IFileQuery: the host's reader and writer of a script plug-in file (".dvo", ".dvm", ".dvt").
// Opened on a file identifier, it lists the file's string lists (each a name, a 16-bit id and its
// strings in order), renames them, replaces their strings and adds new ones; Close writes the
// file back when anything changed, replacing it whole or not at all. It also answers what the
// file defines: its names and texts, its help id, needs flags, sub type, reset and wall-insert
// flags, its tool record and its image (IFileQueryImage). Every operation answers 0 on success;
// Open fails for a missing or malformed file, and a question the file has no answer for fails.
#pragma once

#include <cstdint>

#include "korvane/IFileIdentifier.h"
#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

class TXString;
class TXStringArray;

namespace Korvane {

inline constexpr KVIID IID_FileQuery = "{3C1E9A52-7B84-4D0F-A6E3-91F25B8C4D70}"_kviid;

// The tool record of a script plug-in file: seven one-byte flags (pick and update, screen plane,
// 3D projection, 2D cursor, constrain cursor, perspective, screen hints), the message as a
// length-prefixed text of at most 255 bytes, and the tool's numbers.
struct SScriptToolRecord {
    uint8_t flags[7];
    uint8_t message[256];
    int16_t waitMoveDistance;
    int32_t constraintFlags;
    int16_t barDisplay;
    int16_t minCompatibleVersion;
};

inline constexpr KVIID IID_FileQueryImage = "{0B6E2D54-93A1-4C7F-8E25-6D1F4A9C3B07}"_kviid;

// The image of a script plug-in file, in a standard and a double-resolution form (PNG bytes).
class IFileQueryImage : public IKVUnknown {
public:
    // Each size is in and out. With a null buffer it becomes that image's byte count (0 for a form
    // the file lacks); with a buffer, at most the given count is written and it becomes the bytes
    // written.
    virtual int32_t GetImageBytes(void* standard, uint64_t* standardSize, void* doubleResolution,
                                  uint64_t* doubleSize) = 0;                                    // slot 3
};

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
    virtual int32_t GetUniversalName(TXString& name) = 0;                                       // slot 10
    virtual int32_t GetTitle(TXString& title) = 0;                                              // slot 11
    virtual int32_t GetCategory(TXString& category) = 0;                                        // slot 12
    virtual int32_t GetHelpText(TXString& text) = 0;                                            // slot 13
    virtual int32_t GetHelpID(TXString& helpID) = 0;                                            // slot 14
    virtual int32_t GetNeedsFlags(int16_t* needs, int16_t* needsNot) = 0;                        // slot 15
    virtual int32_t GetSubType(int32_t* subType) = 0;                                           // slot 16
    virtual int32_t GetResetFlags(uint8_t* onMove, uint8_t* onRotate) = 0;                      // slot 17
    virtual int32_t GetWallInsertFlags(uint8_t* insertOnEdge, uint8_t* noBreak, uint8_t* halfBreak,
                                       uint8_t* hideCaps) = 0;                                  // slot 18
    virtual int32_t GetToolRecord(SScriptToolRecord* record) = 0;                               // slot 19
    // A new image object the caller releases; fails for a file without an image.
    virtual int32_t GetImage(IFileQueryImage** image) = 0;                                      // slot 20
};

}  // namespace Korvane
