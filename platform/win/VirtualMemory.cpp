#include "win/VirtualMemory.h"

#include <cstdint>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Win {

// Each range's whole pages are populated for writing in one call; a range of 2 MiB or more is
// first offered transparent huge pages, which the system uses where the range is aligned for them.
bool PrefetchVirtualMemory(size_t numberOfEntries, const MemoryRangeEntry* virtualAddresses) {
#if defined(MADV_HUGEPAGE) && defined(MADV_POPULATE_WRITE)
    constexpr size_t kHugePage = 2 * 1024 * 1024;
    static const uintptr_t kPage = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    bool taken = true;
    for (size_t i = 0; i < numberOfEntries; ++i) {
        const uintptr_t start = reinterpret_cast<uintptr_t>(virtualAddresses[i].virtualAddress);
        const uintptr_t begin = (start + kPage - 1) & ~(kPage - 1);
        const uintptr_t end = (start + virtualAddresses[i].numberOfBytes) & ~(kPage - 1);
        if (end <= begin) continue;
        if (end - begin >= kHugePage) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
        taken = madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) == 0 && taken;
    }
    return taken;
#else
    (void)numberOfEntries;
    (void)virtualAddresses;
    return false;
#endif
}

}  // namespace Win
