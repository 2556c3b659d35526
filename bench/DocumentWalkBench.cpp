// Walking the document through the wrappers beside the same walk made with direct host callback
// calls: KVObjectIterator over 100,000 layer members against HX_NextObject, and NextSelected
// with 1% of them selected against HX_NextObject and HX_IsObjectSelected; a counting global
// operator new shows that no step allocates. The layer is filled once and every walk reads the
// same objects: a walk's time is mostly where the host's objects lie in memory, which a refill
// after freeing the last layer changes from run to run.
//
// ratio: BM_IteratorWalk / BM_DirectWalk <= 1.2
// ratio: BM_NextSelectedWalk / BM_DirectSelectedWalk <= 1.2
// Heap policy: the default allocator, as glibc starts it, for every row (nothing set).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "BenchCheck.h"
#include "SimDocument.h"
#include "SimHost.h"
#include "foundation/objects/KVObjectIterator.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXTraversal.h"
#include "sdk/KCOM.h"

using KVFC::KVObjects::KVObjectIterator;

namespace {

std::atomic<uint64_t> gAllocations{0};
constexpr int kMembers = 100000;

// The first member of a fresh host's active layer of kMembers loci, every hundredth selected,
// made at the first call.
QNObjectHandle WalkLayer() {
    static const QNObjectHandle first = [] {
        KorvaneSim::SimHost& host = KorvaneSim::SimHost::Get();
        host.Reset();
        ConnectModuleGlobals(host.Callback(), host.SDK());
        KorvaneSim::SimDocument& doc = KorvaneSim::GetDocument();
        for (int i = 0; i < kMembers; ++i) {
            KorvaneSim::SimDrawObject locus;
            locus.type = KorvaneSim::SimType::kLocus2D;
            locus.selected = false;
            const QNObjectHandle h = doc.Add(locus);
            if (i % 100 == 50) doc.Find(h)->selected = true;
        }
        return HX_FirstMemberObject(gCurrentHostCallback, doc.ActiveLayer());
    }();
    return first;
}

// The counts of the walks, both ways: every member, and the selected ones.
int CountDirect(QNObjectHandle first, bool selectedOnly) {
    int n = 0;
    for (QNObjectHandle h = first; h; h = HX_NextObject(gCurrentHostCallback, h))
        if (!selectedOnly || HX_IsObjectSelected(gCurrentHostCallback, h)) ++n;
    return n;
}

// The iterator visits as many members, and NextSelected as many selected ones, as the direct
// walks count; checked once, outside any timing.
bool CheckSameCounts(benchmark::State& state) {
    static const bool same = [] {
        const QNObjectHandle first = WalkLayer();
        int all = 0, selected = 0;
        for (KVObjectIterator it(first); *it; ++it) ++all;
        for (KVObjectIterator it(first); it.NextSelected();) ++selected;
        return all == CountDirect(first, false) && selected == CountDirect(first, true) && all == kMembers &&
               selected == kMembers / 100;
    }();
    return SameResultOrSkip(state, same, "the wrapper's walk counts other objects than the direct walk");
}

void BM_DirectWalk(benchmark::State& state) {
    if (!CheckSameCounts(state)) return;
    const QNObjectHandle first = WalkLayer();
    const uint64_t before = gAllocations;
    for (auto _ : state) {
        int n = 0;
        for (QNObjectHandle h = first; h; h = HX_NextObject(gCurrentHostCallback, h)) ++n;
        benchmark::DoNotOptimize(n);
    }
    state.counters["allocs"] = static_cast<double>(gAllocations - before);
}

void BM_IteratorWalk(benchmark::State& state) {
    if (!CheckSameCounts(state)) return;
    const QNObjectHandle first = WalkLayer();
    const uint64_t before = gAllocations;
    for (auto _ : state) {
        int n = 0;
        for (KVObjectIterator it(first); *it; ++it) ++n;
        benchmark::DoNotOptimize(n);
    }
    state.counters["allocs"] = static_cast<double>(gAllocations - before);
}

void BM_DirectSelectedWalk(benchmark::State& state) {
    if (!CheckSameCounts(state)) return;
    const QNObjectHandle first = WalkLayer();
    const uint64_t before = gAllocations;
    for (auto _ : state) {
        int n = 0;
        for (QNObjectHandle h = first; h; h = HX_NextObject(gCurrentHostCallback, h))
            if (HX_IsObjectSelected(gCurrentHostCallback, h)) ++n;
        benchmark::DoNotOptimize(n);
    }
    state.counters["allocs"] = static_cast<double>(gAllocations - before);
}

void BM_NextSelectedWalk(benchmark::State& state) {
    if (!CheckSameCounts(state)) return;
    const QNObjectHandle first = WalkLayer();
    const uint64_t before = gAllocations;
    for (auto _ : state) {
        int n = 0;
        // The first member is not selected: the walk starts on it and visits the selected ones.
        for (KVObjectIterator it(first); it.NextSelected();) ++n;
        benchmark::DoNotOptimize(n);
    }
    state.counters["allocs"] = static_cast<double>(gAllocations - before);
}

BENCHMARK(BM_DirectWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IteratorWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectSelectedWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextSelectedWalk)->Unit(benchmark::kMillisecond);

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
