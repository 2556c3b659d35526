/*
 * Reads and writes a value block's length-prefixed string, checking the tag on read and setting it
 * on write, and fills a text style record with fixed starting values.
 */
#include "sdk/HXValueBlock.h"

#include "sdk/PascalString.h"


bool GetValueBlockString(const HXValueBlock& block, unsigned char* out) {
    // A block with any other tag answers false and leaves out unchanged.
    if (block.tag != kValueBlockPascalString) return false;
    CopyPascalString(block.payload, out, 256);
    return true;
}

HXValueBlock& SetValueBlockString(HXValueBlock& block, const unsigned char* text) {
    CopyPascalString(text, block.payload, 255);
    block.tag = kValueBlockPascalString;
    return block;
}

HXTextStyleRecord& InitTextStyleRecord(HXTextStyleRecord& record) {
    record.first = 0;
    record.size = 12.0;
    record.second = 2;
    record.third = 0;
    record.fourth = 0x10001;
    record.fifth = 0;
    record.sixth = 0;
    return record;
}
