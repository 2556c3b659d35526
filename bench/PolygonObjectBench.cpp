// Reading and writing whole host polygons through KVPolygon2DObj beside the same vertex calls
// made directly: GetPolygon against HX_GetVertex and HX_GetVertexVisibility per vertex, SetPolygon
// against HX_SetVertex per vertex, from 3,000 to 30,000 vertices (the host's 16-bit counts).
// Both must stay linear: 10 times the vertices, at most 12 times the time, fixed: the peers are
// the simulated host's vertex calls, whose growth has lines of its own.
//
// ratio: BM_GetPolygon / BM_DirectVertexReads <= 2.0 growth <= 12 fixed
// ratio: BM_SetPolygon / BM_DirectVertexWrites <= 2.0 growth <= 12 fixed
// growth: BM_DirectVertexReads <= 12 @ 3000,30000
// growth: BM_DirectVertexWrites <= 12 @ 3000,30000
// Heap policy: the default allocator, as glibc starts it, for every row (nothing set).
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <vector>

#include "BenchCheck.h"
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

struct SReadVertex {
    WorldPt point;
    bool visible;
};

// The direct calls' read of a host polygon: each vertex's point and visibility handed to `visit`.
// The timed loop and the check read through this one walk.
template <class Visit>
void VisitVerticesDirectly(QNObjectHandle h, Visit&& visit) {
    const int16_t count = HX_CountVertices(gCurrentHostCallback, h);
    for (int16_t i = 0; i < count; ++i) {
        WorldPt p{};
        int32_t kind = 0;
        double radius = 0;
        uint8_t visible = 0;
        HX_GetVertex(gCurrentHostCallback, h, static_cast<int16_t>(i + 1), &p, &kind, &radius);
        HX_GetVertexVisibility(gCurrentHostCallback, h, i, &visible);
        visit(p, visible != 0);
    }
}

// The host polygon's vertices as the direct calls read them.
std::vector<SReadVertex> ReadDirectly(QNObjectHandle h) {
    std::vector<SReadVertex> read;
    VisitVerticesDirectly(h, [&read](const WorldPt& p, bool visible) { read.push_back({p, visible}); });
    return read;
}

bool SameVertices(const std::vector<SReadVertex>& a, const std::vector<SReadVertex>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].point.x != b[i].point.x || a[i].point.y != b[i].point.y || a[i].visible != b[i].visible) return false;
    return true;
}

// GetPolygon reads the vertices the direct calls read, and SetPolygon leaves the host polygon the
// direct writes leave; checked once a size, outside any timing, on a fresh host.
bool CheckSamePolygons(benchmark::State& state) {
    static std::map<int64_t, bool> checked;
    const int64_t n = state.range(0);
    if (!checked.count(n)) {
        const KVPolygon2D value = FreshHostAndValue(n);
        const KVPolygon2DObj object(value);
        KVPolygon2D read;
        object.GetPolygon(read);
        std::vector<SReadVertex> wrapped;
        for (size_t i = 0; i < read.GetVertexCount(); ++i)
            wrapped.push_back({read.GetVertexPoint(i).GetWorldPt(), read.GetVertexVisible(i)});
        const std::vector<SReadVertex> direct = ReadDirectly(object.GetHandle());
        // Both writers start from a polygon of other points and write the value over it.
        KVPolygon2D other = value;
        for (size_t i = 0; i < other.GetVertexCount(); ++i) other.GetVertexPointRef(i).x += 1;
        KVPolygon2DObj setByWrapper(other), setDirectly(other);
        setByWrapper.SetPolygon(value);
        for (size_t i = 0; i < value.GetVertexCount(); ++i) {
            const WorldPt p = value.GetVertexPoint(i).GetWorldPt();
            HX_SetVertex(gCurrentHostCallback, setDirectly.GetHandle(), static_cast<int16_t>(i + 1), &p, 0, 0.0, 0);
        }
        HX_SetPolyClosed(gCurrentHostCallback, setDirectly.GetHandle(), 1);
        checked[n] = direct.size() == static_cast<size_t>(n) && SameVertices(wrapped, direct) &&
                     SameVertices(ReadDirectly(setByWrapper.GetHandle()), ReadDirectly(setDirectly.GetHandle())) &&
                     SameVertices(ReadDirectly(setByWrapper.GetHandle()), direct);
    }
    return SameResultOrSkip(state, checked[n], "the wrapper's polygon differs from the direct calls'");
}

void BM_GetPolygon(benchmark::State& state) {
    if (!CheckSamePolygons(state)) return;
    const KVPolygon2DObj object(FreshHostAndValue(state.range(0)));
    KVPolygon2D read;
    for (auto _ : state) {
        object.GetPolygon(read);
        benchmark::DoNotOptimize(read.GetVertexCount());
    }
}

void BM_DirectVertexReads(benchmark::State& state) {
    if (!CheckSamePolygons(state)) return;
    const KVPolygon2DObj object(FreshHostAndValue(state.range(0)));
    const QNObjectHandle h = object.GetHandle();
    double sum = 0;
    for (auto _ : state) {
        VisitVerticesDirectly(h, [&sum](const WorldPt& p, bool visible) { sum += p.x + (visible ? 1 : 0); });
        benchmark::DoNotOptimize(sum);
    }
}

void BM_SetPolygon(benchmark::State& state) {
    if (!CheckSamePolygons(state)) return;
    const KVPolygon2D value = FreshHostAndValue(state.range(0));
    KVPolygon2DObj object(value);
    for (auto _ : state) object.SetPolygon(value);
}

void BM_DirectVertexWrites(benchmark::State& state) {
    if (!CheckSamePolygons(state)) return;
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
