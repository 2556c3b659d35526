// Plug-in object parameters read by name beside by index: 40 integer parameters of each of 2,000
// plug-in objects, one wrapper per object (so both sides pay the record search per object), each
// parameter read once. By name every read is a wrapper's first use of the name: the record wrapper
// hashes the name into its cache, misses, asks the host for the index (one lookup per name per
// wrapper, on the record handler of the read itself) and files the answer; by index the same read
// goes straight to the handler.
//
// ratio: BM_ParamsByName / BM_ParamsByIndex <= 1.5
// Heap policy: the default allocator, as glibc starts it, for every row (nothing set).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchCheck.h"
#include "SimDocument.h"
#include "SimHost.h"
#include "SimRecords.h"
#include "foundation/objects/KVParametricObj.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace {

constexpr int kParameters = 40;
constexpr int kObjects = 2000;

struct Drawing {
    std::vector<QNObjectHandle> objects;
    std::vector<TXString> names;
};

// A parametric format of 40 integer parameters and 2,000 plug-in objects carrying its record.
const Drawing& MakeDrawing() {
    static Drawing drawing;
    if (!drawing.objects.empty()) return drawing;
    KorvaneSim::SimHost& host = KorvaneSim::SimHost::Get();
    host.Reset();
    InitializeHostSDK(host.Callback());
    SetCurrentHostCallback(host.Callback());
    gSDK = host.SDK();
    KorvaneSim::SimRecords& records = KorvaneSim::GetRecords();
    const QNObjectHandle format = records.CreateFormat("BenchObject");
    records.Format(format)->parametric = true;
    for (int i = 0; i < kParameters; ++i) {
        const std::string name = "Parameter " + std::to_string(i);
        records.AddField(format, name, *KorvaneSim::SimFieldValue::FromText(1, std::to_string(i)), false);
        drawing.names.emplace_back(name.c_str());
    }
    for (int i = 0; i < kObjects; ++i) {
        KorvaneSim::SimDrawObject object;
        object.type = 86;
        const QNObjectHandle handle = KorvaneSim::GetDocument().Add(object);
        records.CreateRecord(format, handle);
        drawing.objects.push_back(handle);
    }
    return drawing;
}

int64_t SumByIndex(const Drawing& drawing) {
    int64_t sum = 0;
    for (QNObjectHandle handle : drawing.objects) {
        KVFC::KVObjects::KVParametricObj object(handle);
        for (int16_t i = 0; i < kParameters; ++i) sum += object.GetParamLong(i);
    }
    return sum;
}

int64_t SumByName(const Drawing& drawing) {
    int64_t sum = 0;
    for (QNObjectHandle handle : drawing.objects) {
        KVFC::KVObjects::KVParametricObj object(handle);
        for (const TXString& name : drawing.names) sum += object.GetParamLong(name);
    }
    return sum;
}

// Reading by name and by index give the same sum, the one the parameters were made with;
// checked once, outside any timing.
bool CheckSameSums(benchmark::State& state) {
    static const bool same = [] {
        const Drawing& drawing = MakeDrawing();
        const int64_t expected = int64_t{kObjects} * (kParameters * (kParameters - 1) / 2);
        return SumByName(drawing) == SumByIndex(drawing) && SumByIndex(drawing) == expected;
    }();
    return SameResultOrSkip(state, same, "reading by name gives other values than by index");
}

void BM_ParamsByIndex(benchmark::State& state) {
    if (!CheckSameSums(state)) return;
    const Drawing& drawing = MakeDrawing();
    for (auto _ : state) benchmark::DoNotOptimize(SumByIndex(drawing));
}

void BM_ParamsByName(benchmark::State& state) {
    if (!CheckSameSums(state)) return;
    const Drawing& drawing = MakeDrawing();
    for (auto _ : state) benchmark::DoNotOptimize(SumByName(drawing));
}

BENCHMARK(BM_ParamsByIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParamsByName)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
