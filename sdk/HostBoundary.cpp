/*
 * Keeps the test fault hook in an atomic; HostFaultPoint calls it only while one is set.
 */
#include "sdk/HostBoundary.h"

#include <atomic>

namespace {
std::atomic<HostFaultHook> gHostFaultHook{nullptr};
}  // namespace

void SetHostFaultHook(HostFaultHook hook) { gHostFaultHook.store(hook); }

void HostFaultPoint(HostEntry entry) {
    if (HostFaultHook hook = gHostFaultHook.load(std::memory_order_relaxed)) hook(entry);
}
