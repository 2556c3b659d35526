// Element blocks of the SDK's array containers. A block comes from the host allocator (callback
// selector 503) while a host callback is current and from the run-time heap otherwise; the
// origin flag that AllocateArrayBlock answers goes back to FreeArrayBlock with the block, so the
// block always returns to the allocator it came from, whatever is current when it is freed.
// Containers that keep the flag inside the block put it in a header of kArrayBlockHeaderSize
// bytes, which keeps the elements after it at the strictest fundamental alignment.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint8_t kArrayBlockFromHeap = 0;
constexpr uint8_t kArrayBlockFromHost = 1;
constexpr size_t kArrayBlockHeaderSize = alignof(std::max_align_t);

// A block of `size` bytes and its origin flag; null on failure (the flag then says where the
// block was asked for).
void* AllocateArrayBlock(uint8_t& origin, size_t size);
// Gives a block back by its origin flag: a host block through selector 504, only while a host
// callback is current (otherwise it is left alone); any other flag to the run-time heap. A null
// block is ignored.
void FreeArrayBlock(uint8_t origin, void* block);
