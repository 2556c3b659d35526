// KVObject::MakeUniqueName against n taken candidates ("Frame", "Frame-1" ... "Frame-(n-1)")
// beside the n name lookups through the host that it has to make. The growth of ours is held to
// n log n whatever the host's lookups do (fixed); the host's own n lookups have a growth line of
// their own, within the same bound (10 n log 10 n / n log n with a fifth more: 16 from 1,000).
//
// ratio: BM_MakeUniqueName / BM_DirectNameLookups <= 1.5 growth nlogn fixed
// growth: BM_DirectNameLookups <= 16 @ 1000,10000
// Heap policy: the default allocator, as glibc starts it, for every row (nothing set).
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "BenchCheck.h"
#include "BenchHost.h"
#include "SimDocument.h"
#include "foundation/objects/KVObject.h"
#include "korvane/ISDK.h"

using KVFC::KVObjects::KVObject;

namespace {

// A fresh host holding n objects named Frame, Frame-1, ... Frame-(n-1).
void NameFrames(int64_t n) {
    ConnectBenchHost();
    KorvaneSim::SimDocument& doc = KorvaneSim::GetDocument();
    for (int64_t i = 0; i < n; ++i) {
        KorvaneSim::SimDrawObject locus;
        locus.type = KorvaneSim::SimType::kLocus2D;
        doc.SetName(doc.Find(doc.Add(locus)), i == 0 ? "Frame" : "Frame-" + std::to_string(i));
    }
}

// The first candidate the direct lookups find free, as they step through the candidates.
TXString FirstFreeByLookups() {
    TXString candidate("Frame");
    for (int64_t i = 1; gSDK->GetObjectByName(candidate); ++i) candidate.Format("%s-%d", "Frame", static_cast<int32_t>(i));
    return candidate;
}

// MakeUniqueName answers the name the direct lookups find free; checked once a size, outside any
// timing, on a host of that size.
bool CheckSameName(benchmark::State& state) {
    static std::map<int64_t, bool> checked;
    const int64_t n = state.range(0);
    if (!checked.count(n)) {
        NameFrames(n);
        TXString name("Frame");
        KVObject::MakeUniqueName(name);
        checked[n] = name.Compare(FirstFreeByLookups()) == 0 && name.CompareCString(("Frame-" + std::to_string(n)).c_str()) == 0;
    }
    return SameResultOrSkip(state, checked[n], "MakeUniqueName answers another name than the lookups find");
}

void BM_DirectNameLookups(benchmark::State& state) {
    if (!CheckSameName(state)) return;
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
    if (!CheckSameName(state)) return;
    NameFrames(state.range(0));
    for (auto _ : state) {
        TXString name("Frame");
        KVObject::MakeUniqueName(name);
        benchmark::DoNotOptimize(name.GetLength());
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_DirectNameLookups)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeUniqueName)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
