// PrefetchVirtualMemory: asks the system to bring ranges of the process's memory in before they
// are used, so that filling fresh memory does not fault page by page. A hint: the system may do
// less or nothing, and the answer only says whether the request was taken.
#pragma once

#include <cstddef>

namespace Win {

struct MemoryRangeEntry {
    void* virtualAddress;
    size_t numberOfBytes;
};

// For the calling process (the platform's process handle is left out).
bool PrefetchVirtualMemory(size_t numberOfEntries, const MemoryRangeEntry* virtualAddresses);

}  // namespace Win
