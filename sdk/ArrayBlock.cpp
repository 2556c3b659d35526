#include "sdk/ArrayBlock.h"

#include <cstdlib>

#include "sdk/HXMemory.h"

void* AllocateArrayBlock(uint8_t& origin, size_t size) {
    if (gCurrentHostCallback) {
        origin = kArrayBlockFromHost;
        return HX_NewPtr(gCurrentHostCallback, size);
    }
    origin = kArrayBlockFromHeap;
    // A zero-byte request still gets a block, so that null always means failure.
    return std::malloc(size ? size : 1);
}

void FreeArrayBlock(uint8_t origin, void* block) {
    if (!block) return;
    if (origin == kArrayBlockFromHost) {
        if (gCurrentHostCallback) HX_DisposePtr(gCurrentHostCallback, block);
        return;
    }
    std::free(block);
}
