// Reading and writing whole host polygons through KVPolygon2DObj beside the same vertex calls
// made directly: GetPolygon against HX_GetVertex and HX_GetVertexVisibility per vertex, SetPolygon
// against HX_SetVertex per vertex, from 3,000 to 30,000 vertices (the host's 16-bit counts).
// Both must stay linear: 10 times the vertices, at most 12 times the time.
//
// ratio: BM_GetPolygon / BM_DirectVertexReads <= 2.0 growth <= 12
// ratio: BM_SetPolygon / BM_DirectVertexWrites <= 2.0 growth <= 12
// Heap policy: the default allocator, as glibc starts it, for every row (nothing set).
#include <benchmark/benchmark.h>

#include <cmath>

#include "SimDocument.h"
#include "SimHost.h"
#include "foundation/math/KVPolygon2D.h"
#include "foundation/objects/KVPolygon2DObj.h"
#include "korvane/ISDK.h"
#include "sdk/HXVertices.h"
#include "sdk/KCOM.h"

using KVFC::KVObjects::KVPolygon2DObj;
using KVFC::Math::KVPoint2D;
using KVFC::Math::KVPolygon2D;

namespace {

// A fresh host and a closed value of n vertices on a circle.
KVPolygon2D FreshHostAndValue(int64_t n) {
    KorvaneSim::SimHost& host = KorvaneSim::SimHost::Get();
    host.Reset();
    InitializeHostSDK(host.Callback());
    SetCurrentHostCallback(host.Callback());
    gSDK = host.SDK();
    KVPolygon2D value;
    for (int64_t i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n);
        value.AddVertex(KVPoint2D(100 * std::cos(a), 100 * std::sin(a)));
    }
    value.SetClosed(true);
    return value;
}

void BM_GetPolygon(benchmark::State& state) {
    const KVPolygon2DObj object(FreshHostAndValue(state.range(0)));
    KVPolygon2D read;
    for (auto _ : state) {
        object.GetPolygon(read);
        benchmark::DoNotOptimize(read.GetVertexCount());
    }
}

void BM_DirectVertexReads(benchmark::State& state) {
    const KVPolygon2DObj object(FreshHostAndValue(state.range(0)));
    const QNObjectHandle h = object.GetHandle();
    double sum = 0;
    for (auto _ : state) {
        const int16_t count = HX_CountVertices(gCurrentHostCallback, h);
        for (int16_t i = 0; i < count; ++i) {
            WorldPt p{};
            int32_t kind = 0;
            double radius = 0;
            uint8_t visible = 0;
            HX_GetVertex(gCurrentHostCallback, h, static_cast<int16_t>(i + 1), &p, &kind, &radius);
            HX_GetVertexVisibility(gCurrentHostCallback, h, i, &visible);
            sum += p.x + visible;
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_SetPolygon(benchmark::State& state) {
    const KVPolygon2D value = FreshHostAndValue(state.range(0));
    KVPolygon2DObj object(value);
    for (auto _ : state) object.SetPolygon(value);
}

void BM_DirectVertexWrites(benchmark::State& state) {
    const KVPolygon2D value = FreshHostAndValue(state.range(0));
    const KVPolygon2DObj object(value);
    const QNObjectHandle h = object.GetHandle();
    for (auto _ : state) {
        for (size_t i = 0; i < value.GetVertexCount(); ++i) {
            const WorldPt p = value.GetVertexPoint(i).GetWorldPt();
            HX_SetVertex(gCurrentHostCallback, h, static_cast<int16_t>(i + 1), &p, 0, 0.0, 0);
        }
        HX_SetPolyClosed(gCurrentHostCallback, h, 1);
    }
}

}  // namespace

BENCHMARK(BM_GetPolygon)->Arg(3000)->Arg(30000);
BENCHMARK(BM_DirectVertexReads)->Arg(3000)->Arg(30000);
BENCHMARK(BM_SetPolygon)->Arg(3000)->Arg(30000);
BENCHMARK(BM_DirectVertexWrites)->Arg(3000)->Arg(30000);
BENCHMARK_MAIN();
