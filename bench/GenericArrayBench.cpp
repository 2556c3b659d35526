// Appending to TXGenericArray beside std::vector<int64_t>::push_back: n appends to an empty
// array with the default growth step, its blocks from the host allocator as while a host
// callback is current. Appending grows the capacity by doubling, so the time grows linearly.
//
// ratio: BM_GenericArrayAppend / BM_VectorPushBack <= 2 @ 1000000
// Heap policy: freed memory stays with the process and no block is mapped apart (KeepFreedMemory),
// set before main, the same for every row.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <vector>

#include "BenchCheck.h"
#include "BenchHost.h"
#include "sdk/TXGenericArray.h"

namespace {

// Rows free blocks of megabytes and fill them again; they stay with the process, as in a host that
// has run a while, rather than faulting in again at every iteration.
[[maybe_unused]] const bool kHeapPolicy = KeepFreedMemory();

// Ours and the vector hold the same n values after the appends; checked once a size, outside
// any timing.
bool CheckSameValues(benchmark::State& state) {
    static std::map<int64_t, bool> checked;
    const int64_t n = state.range(0);
    if (!checked.count(n)) {
        ConnectBenchHost();
        TXGenericArray a;
        std::vector<int64_t> b;
        for (int64_t v = 0; v < n; ++v) {
            a.Append(v);
            b.push_back(v);
        }
        bool same = a.GetCount() == b.size();
        for (size_t i = 0; same && i < b.size(); ++i) same = a.GetAt(i) == b[i];
        checked[n] = same;
    }
    return SameResultOrSkip(state, checked[n], "the array's values differ from the vector's");
}

void BM_GenericArrayAppend(benchmark::State& state) {
    if (!CheckSameValues(state)) return;
    ConnectBenchHost();
    const auto n = static_cast<int64_t>(state.range(0));
    for (auto _ : state) {
        TXGenericArray a;
        for (int64_t v = 0; v < n; ++v) a.Append(v);
        benchmark::DoNotOptimize(a.GetAt(static_cast<size_t>(n - 1)));
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_VectorPushBack(benchmark::State& state) {
    if (!CheckSameValues(state)) return;
    const auto n = static_cast<int64_t>(state.range(0));
    for (auto _ : state) {
        std::vector<int64_t> a;
        for (int64_t v = 0; v < n; ++v) a.push_back(v);
        benchmark::DoNotOptimize(a[static_cast<size_t>(n - 1)]);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_GenericArrayAppend)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_VectorPushBack)->Arg(100000)->Arg(1000000);
BENCHMARK_MAIN();
