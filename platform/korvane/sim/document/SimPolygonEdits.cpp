// Polygon edits of the simulated host beyond the document's own vertex calls: inserting a vertex,
// the second vertex read, conversions that put the converted object in the original's place
// (its auxiliary list moved along), and the area.
#include <algorithm>
#include <cmath>
#include <vector>

#include "SimHost.h"
#include "SimWalls.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXVertices.h"

namespace KorvaneSim {
namespace {

using H = QNObjectHandle;
using namespace SimType;

// Selector 83 has no resolution of its own: the host draws each curve with this many segments.
constexpr int kDefaultConversionResolution = 16;

SimDrawObject* Polygonal(H h) {
    SimDrawObject* o = GetDocument().Find(h);
    return o && (o->type == kPolygon || o->type == kPolyline) ? o : nullptr;
}

}  // namespace

QNObjectHandle ReplaceWithTracedOutline(QNObjectHandle handle, int16_t type, int resolution) {
    SimDocument& doc = GetDocument();
    SimDrawObject* source = doc.Find(handle);
    if (!source || !(source->type == kPolygon || source->type == kPolyline || source->type == kRectangle)) return nullptr;
    SimDrawObject traced;
    traced.type = type;
    traced.closed = source->type == kRectangle || source->closed;
    // An outline of more corners than the host counts is refused, the original left in place.
    std::vector<WorldPt> points;
    if (!TraceOutline(*source, std::max(1, resolution), kMaxPolygonVertices, points)) return nullptr;
    for (const WorldPt& p : points) traced.vertices.push_back(SimVertex{p});
    SimDrawObject* result = doc.Find(doc.Add(traced));
    if (!result) return nullptr;
    result->attributes = source->attributes;
    result->classIndex = source->classIndex;
    if (source->owner) doc.InsertAfter(source, result);
    while (source->auxFirst) doc.AppendAux(result, source->auxFirst);
    const std::string name = source->name;
    doc.SetName(source, "");
    doc.SetName(result, name);
    doc.Delete(handle);
    return result->Handle();
}

double PolygonArea(const SimDrawObject& object) {
    const std::vector<WorldPt> points = TraceOutline(object, kDefaultConversionResolution);
    double twice = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const WorldPt& a = points[i];
        const WorldPt& b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2.0;
}

void InstallPolygonEdits(SimHost& host) {
    // Before the vertex of the index (from 1); past the end appends.
    // A polygon holding as many vertices as the host counts takes no more.
    host.Install<hx::rows::InsertVertex>(
        [](H h, const WorldPt* point, uint16_t index, int32_t kind, const double* radius, uint8_t) {
            SimDrawObject* o = Polygonal(h);
            if (!o || !point || index < 1 || o->vertices.size() >= kMaxPolygonVertices) return;
            const size_t at = std::min<size_t>(index - 1u, o->vertices.size());
            o->vertices.insert(o->vertices.begin() + static_cast<std::ptrdiff_t>(at),
                               SimVertex{*point, kind, radius ? *radius : 0.0, true});
        });
    host.Install<hx::rows::GetPolyVertexPoint>([](H h, uint16_t index, WorldPt* point, int32_t* kind, double* radius) {
        SimDrawObject* o = Polygonal(h);
        if (!o || index < 1 || index > o->vertices.size()) return;
        const SimVertex& v = o->vertices[index - 1];
        if (point) *point = v.point;
        if (kind) *kind = v.kind;
        if (radius) *radius = v.radius;
    });
    host.Install<hx::rows::ConvertToPolygon>([](H h, uint8_t) -> H {
        return ReplaceWithTracedOutline(h, kPolygon, kDefaultConversionResolution);
    });
    host.Install<hx::rows::ConvertToPolygonResolution>([](H h, uint8_t, uint16_t resolution) -> H {
        return ReplaceWithTracedOutline(h, kPolygon, static_cast<int16_t>(resolution));
    });
    host.Install<hx::rows::GetPolygonArea>([](H h, double* out) {
        SimDrawObject* o = GetDocument().Find(h);
        if (o && out && (o->type == kPolygon || o->type == kPolyline || o->type == kRectangle)) *out = PolygonArea(*o);
    });
}

}  // namespace KorvaneSim
