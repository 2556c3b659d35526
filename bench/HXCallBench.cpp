// One host callback wrapper call against a direct call through a function pointer, side by
// side. The wrapper asks the dispatcher for the selector, saves and restores the current
// callback and copies records by value; the direct call does none of that. A counting global
// operator new shows that a wrapper call allocates nothing.
//
// ratio: BM_WrapperCall / BM_DirectCall
// Heap policy: the default allocator, as glibc starts it, for every row (nothing set).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "SimHost.h"
#include "sdk/HXTraversal.h"
#include "sdk/HXVertices.h"
#include "sdk/KCOM.h"

namespace {

std::atomic<uint64_t> gAllocations{0};

uint8_t HostSendRequest(uint16_t code, uint64_t a, uint64_t b, uint8_t flag) {
    benchmark::DoNotOptimize(a);
    return static_cast<uint8_t>(code + b + flag);
}

void BM_DirectCall(benchmark::State& state) {
    auto fn = &HostSendRequest;
    benchmark::DoNotOptimize(fn);
    uint64_t before = gAllocations;
    for (auto _ : state) benchmark::DoNotOptimize(fn(7, 1, 2, 1));
    state.counters["allocs"] = static_cast<double>(gAllocations - before);
}

void BM_WrapperCall(benchmark::State& state) {
    auto& host = KorvaneSim::SimHost::Get();
    host.Reset();
    host.InstallRaw(hx::rows::SendHostRequest::kSelector, reinterpret_cast<HostFunction>(&HostSendRequest));
    HostCallbackPtr callback = host.Callback();
    uint64_t before = gAllocations;
    for (auto _ : state) benchmark::DoNotOptimize(HX_SendHostRequest(callback, 7, 1, 2));
    state.counters["allocs"] = static_cast<double>(gAllocations - before);
}

BENCHMARK(BM_DirectCall);
BENCHMARK(BM_WrapperCall);

}  // namespace

// The replacement pair is malloc-based on both sides; GCC cannot see that through the names.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
