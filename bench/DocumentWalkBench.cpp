// Walking the document through the wrappers beside the same walk made with direct host callback
// calls: KVObjectIterator over 100,000 layer members against HX_NextObject, and NextSelected
// with 1% of them selected against HX_NextObject and HX_IsObjectSelected; a counting global
// operator new shows that no step allocates. MakeUniqueName against n taken candidates beside
// the n name lookups it has to make.
//
// ratio: BM_IteratorWalk / BM_DirectWalk <= 1.2
// ratio: BM_NextSelectedWalk / BM_DirectSelectedWalk <= 1.2
// ratio: BM_MakeUniqueName / BM_DirectNameLookups <= 1.5 growth nlogn
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "SimDocument.h"
#include "SimHost.h"
#include "foundation/objects/KVObject.h"
#include "foundation/objects/KVObjectIterator.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXTraversal.h"
#include "sdk/KCOM.h"

using KVFC::KVObjects::KVObject;
using KVFC::KVObjects::KVObjectIterator;

namespace {

std::atomic<uint64_t> gAllocations{0};
constexpr int kMembers = 100000;

// A fresh host whose active layer holds `members` loci, every hundredth selected.
QNObjectHandle FillLayer(int members) {
    KorvaneSim::SimHost& host = KorvaneSim::SimHost::Get();
    host.Reset();
    InitializeHostSDK(host.Callback());
    SetCurrentHostCallback(host.Callback());
    gSDK = host.SDK();
    KorvaneSim::SimDocument& doc = KorvaneSim::GetDocument();
    for (int i = 0; i < members; ++i) {
        KorvaneSim::SimDrawObject locus;
        locus.type = KorvaneSim::SimType::kLocus2D;
        locus.selected = false;
        const QNObjectHandle h = doc.Add(locus);
        if (i % 100 == 50) doc.Find(h)->selected = true;
    }
    return HX_FirstMemberObject(gCurrentHostCallback, doc.ActiveLayer());
}

void BM_DirectWalk(benchmark::State& state) {
    const QNObjectHandle first = FillLayer(kMembers);
    const uint64_t before = gAllocations;
    for (auto _ : state) {
        int n = 0;
        for (QNObjectHandle h = first; h; h = HX_NextObject(gCurrentHostCallback, h)) ++n;
        benchmark::DoNotOptimize(n);
    }
    state.counters["allocs"] = static_cast<double>(gAllocations - before);
}

void BM_IteratorWalk(benchmark::State& state) {
    const QNObjectHandle first = FillLayer(kMembers);
    const uint64_t before = gAllocations;
    for (auto _ : state) {
        int n = 0;
        for (KVObjectIterator it(first); *it; ++it) ++n;
        benchmark::DoNotOptimize(n);
    }
    state.counters["allocs"] = static_cast<double>(gAllocations - before);
}

void BM_DirectSelectedWalk(benchmark::State& state) {
    const QNObjectHandle first = FillLayer(kMembers);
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
    const QNObjectHandle first = FillLayer(kMembers);
    const uint64_t before = gAllocations;
    for (auto _ : state) {
        int n = 0;
        // The first member is not selected: the walk starts on it and visits the selected ones.
        for (KVObjectIterator it(first); it.NextSelected();) ++n;
        benchmark::DoNotOptimize(n);
    }
    state.counters["allocs"] = static_cast<double>(gAllocations - before);
}

// n objects named Frame, Frame-1, ... Frame-(n-1).
void NameFrames(int64_t n) {
    FillLayer(0);
    KorvaneSim::SimDocument& doc = KorvaneSim::GetDocument();
    for (int64_t i = 0; i < n; ++i) {
        KorvaneSim::SimDrawObject locus;
        locus.type = KorvaneSim::SimType::kLocus2D;
        doc.SetName(doc.Find(doc.Add(locus)), i == 0 ? "Frame" : "Frame-" + std::to_string(i));
    }
}

void BM_DirectNameLookups(benchmark::State& state) {
    NameFrames(state.range(0));
    for (auto _ : state) {
        int found = 0;
        TXString candidate("Frame");
        for (int64_t i = 1; gSDK->GetObjectByName(candidate); ++i) {
            candidate.Format("%s-%d", "Frame", static_cast<int32_t>(i));
            ++found;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetComplexityN(state.range(0));
}

void BM_MakeUniqueName(benchmark::State& state) {
    NameFrames(state.range(0));
    for (auto _ : state) {
        TXString name("Frame");
        KVObject::MakeUniqueName(name);
        benchmark::DoNotOptimize(name.GetLength());
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_DirectWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IteratorWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectSelectedWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextSelectedWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectNameLookups)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeUniqueName)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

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
