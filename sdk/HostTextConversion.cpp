/*
 * Sends the input to the host one piece per request, writing each piece's output right after the
 * previous one's, and checks the running total against the whole room.
 */
#include "sdk/HostTextConversion.h"

#include <algorithm>

#include "sdk/HXTraversal.h"

int64_t ConvertTextThroughHost(int32_t direction, const char* input, size_t count, char* output,
                               size_t roomPerInputByte, uint8_t fromMacFlag, bool servedOnly) {
    // For example, roomPerInputByte 3 gives pieces of 32767 / 3 = 10922 bytes, so 25000 input
    // bytes go as 10922, 10922 and 3156, into room for 75000.
    const size_t room = roomPerInputByte * count;
    const size_t pieceBytes = TextConversionPieceFor(roomPerInputByte);
    size_t produced = 0;
    // With count 0 no request is sent and the answer is 0.
    for (size_t offset = 0; offset < count; offset += pieceBytes) {
        const size_t piece = std::min(pieceBytes, count - offset);
        TextConversionRecord record{};
        record.direction = direction;
        // The cast keeps every bit, since no piece passes kTextConversionPieceBytes.
        record.inputBytes = static_cast<uint16_t>(piece);
        if (direction == kConvertToMac) {
            record.toMacInput = input + offset;
            record.toMacOutput = output + produced;
        } else {
            record.fromMacInput = input + offset;
            record.fromMacOutput = output + produced;
            record.fromMacFlag = fromMacFlag;
        }
        // Preset for every piece, so that a piece the host leaves alone never counts twice.
        int16_t pieceOutput = 0;
        const bool served = HX_SendHostRequest(gCurrentHostCallback, kRequestTextConversion,
                                               reinterpret_cast<uint64_t>(&record),
                                               reinterpret_cast<uint64_t>(&pieceOutput));
        // room - produced cannot wrap, since each accepted piece keeps produced within room.
        if ((servedOnly && !served) || pieceOutput < 0 || static_cast<size_t>(pieceOutput) > room - produced)
            return -1;
        produced += static_cast<size_t>(pieceOutput);
    }
    return static_cast<int64_t>(produced);
}
