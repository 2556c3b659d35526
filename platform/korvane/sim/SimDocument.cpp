/*
 * Holds the document's objects in a map from handle to owned object, serves the polygon selectors
 * from closures over that one document, and converts outlines into corner polygons. Conversion
 * runs Outline, which walks the vertices, works out each curve vertex's span, hands it to the
 * Bezier, fillet or three-point-arc helper, then merges coincident neighbouring points. The
 * selectors and the conversion share the same map, so an object made through one is seen by the
 * other.
 */
#include "SimDocument.h"

#include <algorithm>
#include <cmath>

#include "SimHost.h"
#include "SimPolygonData.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXTraversal.h"
#include "sdk/HXVertices.h"

namespace KorvaneSim {
namespace {

// The host's object type codes handled here; the vertex selectors answer nothing for other types.
constexpr int16_t kRectangle = 3;
constexpr int16_t kPolygon = 5;
constexpr int16_t kPolyline = 21;

struct Pt {
    double x, y;
};
Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
Pt operator*(Pt a, double k) { return {a.x * k, a.y * k}; }
double Length(Pt a) { return std::hypot(a.x, a.y); }
Pt FromWorld(const WorldPt& p) { return {p.x, p.y}; }

bool IsPolygonal(const SimDrawObject* object) {
    return object && (object->type == kPolygon || object->type == kPolyline);
}

// The quadratic Bezier from s to e with control c at t = k / segments, k = 0..segments.
void AppendBezier(std::vector<Pt>& out, Pt s, Pt c, Pt e, int segments) {
    // Gives segments + 1 points, ends included: with 2 segments t is 0, 0.5 and 1, and the middle
    // point is s/4 + c/2 + e/4.
    for (int k = 0; k <= segments; ++k) {
        const double t = static_cast<double>(k) / segments;
        const double u = 1.0 - t;
        out.push_back(s * (u * u) + c * (2.0 * u * t) + e * (t * t));
    }
}

// Points of the circle about `centre` from angle a1 by the signed sweep.
void AppendCircleArc(std::vector<Pt>& out, Pt centre, double radius, double a1, double sweep, int segments) {
    for (int k = 0; k <= segments; ++k) {
        const double a = a1 + sweep * k / segments;
        out.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
}

// Rounds the corner at v between the edges toward s and e with a circular arc tangent to both; a
// zero-length edge gives the bare vertex.
void AppendFillet(std::vector<Pt>& out, Pt s, Pt v, Pt e, double radius, int segments) {
    const Pt a = s - v, b = e - v;
    const double la = Length(a), lb = Length(b);
    if (la == 0.0 || lb == 0.0) {
        out.push_back(v);
        return;
    }
    const Pt u1 = a * (1.0 / la), u2 = b * (1.0 / lb);
    const double corner = std::acos(std::clamp(u1.x * u2.x + u1.y * u2.y, -1.0, 1.0));
    const double pi = std::acos(-1.0);
    if (corner < 1e-9 || pi - corner < 1e-9) {  // a spike or a straight run: no fillet
        out.push_back(v);
        return;
    }
    const double half = corner / 2.0;
    const double longest = std::min(la, lb);
    // The tangent points lie `along` from the vertex. For a right angle half is 45 degrees, so
    // radius 2 gives along 2; if the shorter edge is only 1 long, along is cut to 1 and the next
    // line makes the radius 1. Radius 0 takes the shorter edge at once.
    double along = radius > 0.0 ? radius / std::tan(half) : longest;
    if (along > longest) along = longest;
    const double r = along * std::tan(half);
    const Pt t1 = v + u1 * along, t2 = v + u2 * along;
    const Pt bisector = (u1 + u2) * (1.0 / Length(u1 + u2));
    // The centre lies on the bisector at r / sin(half): about 2.83 for the radius-2 right angle.
    const Pt centre = v + bisector * (r / std::sin(half));
    const double a1 = std::atan2(t1.y - centre.y, t1.x - centre.x);
    const double a2 = std::atan2(t2.y - centre.y, t2.x - centre.x);
    // Bringing the sweep into (-pi, pi] makes the arc take the short way between the tangent
    // points, the side facing the corner.
    double sweep = a2 - a1;
    while (sweep > pi) sweep -= 2.0 * pi;
    while (sweep <= -pi) sweep += 2.0 * pi;
    AppendCircleArc(out, centre, r, a1, sweep, segments);
}

void AppendThreePointArc(std::vector<Pt>& out, Pt s, Pt v, Pt e, int segments) {
    // Twice the signed area of the triangle s, v, e; near zero the points are collinear, no circle
    // passes through them, and they stand as three plain points.
    const double d = 2.0 * (s.x * (v.y - e.y) + v.x * (e.y - s.y) + e.x * (s.y - v.y));
    if (std::fabs(d) < 1e-12) {
        out.push_back(s);
        out.push_back(v);
        out.push_back(e);
        return;
    }
    const double ss = s.x * s.x + s.y * s.y, vv = v.x * v.x + v.y * v.y, ee = e.x * e.x + e.y * e.y;
    // The circumcentre, equally far from s, v and e.
    const Pt centre{(ss * (v.y - e.y) + vv * (e.y - s.y) + ee * (s.y - v.y)) / d,
                    (ss * (e.x - v.x) + vv * (s.x - e.x) + ee * (v.x - s.x)) / d};
    const double pi = std::acos(-1.0);
    auto angle = [&](Pt p) { return std::atan2(p.y - centre.y, p.x - centre.x); };
    auto ccw = [&](double from, double to) {
        double a = to - from;
        while (a < 0.0) a += 2.0 * pi;
        while (a >= 2.0 * pi) a -= 2.0 * pi;
        return a;
    };
    const double as = angle(s);
    double sweep = ccw(as, angle(e));
    // Example: s at 0 degrees, e at 90 and v at 180 around the centre give a counter-clockwise
    // sweep of 90 to e but 180 to v, so the sweep becomes 90 - 360 = -270, clockwise through v.
    if (ccw(as, angle(v)) > sweep) sweep -= 2.0 * pi;  // the vertex lies on the clockwise way
    AppendCircleArc(out, centre, Length(s - centre), as, sweep, segments);
}

// A rectangle gives its four corners regardless of segments; other objects are traced vertex by
// vertex.
std::vector<Pt> Outline(const SimDrawObject& object, int segments) {
    std::vector<Pt> out;
    if (object.type == kRectangle) {
        const WorldRect& r = object.bounds;
        return {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    }
    const auto& v = object.vertices;
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
        const bool end = !object.closed && (i == 0 || i + 1 == n);
        const Pt p = FromWorld(v[i].point);
        // Corners, the two ends of an open polyline, and every vertex of an object with fewer than
        // three pass through as plain points.
        if (v[i].kind == 0 || end || n < 3) {
            out.push_back(p);
            continue;
        }
        const SimVertex& before = v[(i + n - 1) % n];
        const SimVertex& after = v[(i + 1) % n];
        const bool beforeIsEnd = !object.closed && i == 1;
        const bool afterIsEnd = !object.closed && i + 2 == n;
        // A curve vertex as neighbour contributes the midpoint, so two curve vertices in a row
        // meet halfway between them; a corner or open-end neighbour contributes its own point.
        const Pt s = before.kind != 0 && !beforeIsEnd ? (FromWorld(before.point) + p) * 0.5 : FromWorld(before.point);
        const Pt e = after.kind != 0 && !afterIsEnd ? (FromWorld(after.point) + p) * 0.5 : FromWorld(after.point);
        switch (v[i].kind) {
            case 1:
                AppendBezier(out, s, p, e, segments);
                break;
            case 2:
                // Control 2p - (s + e)/2 makes the curve at t = 0.5 equal p: s/4 + (2p - s/2 -
                // e/2)/2 + e/4 = p.
                AppendBezier(out, s, p * 2.0 - (s + e) * 0.5, e, segments);
                break;
            case 3:
                // The fillet covers only its tangent points, so s and e are added to keep the
                // straight runs to them.
                out.push_back(s);
                AppendFillet(out, s, p, e, v[i].radius, segments);
                out.push_back(e);
                break;
            case 4:
                AppendThreePointArc(out, s, p, e, segments);
                break;
            // Any other kind stays a corner.
            default:
                out.push_back(p);
                break;
        }
    }
    // Neighbouring pieces share their ends.
    std::vector<Pt> unique;
    // Drops a point within 1e-9 of the one before, such as the shared end of two adjacent curves;
    // a closed outline also loses a last point equal to the first, since the polygon closes
    // itself.
    for (const Pt& p : out)
        if (unique.empty() || Length(p - unique.back()) > 1e-9) unique.push_back(p);
    if (object.closed && unique.size() > 1 && Length(unique.front() - unique.back()) <= 1e-9) unique.pop_back();
    return unique;
}

}  // namespace

// The handle is the heap object's address, which stays put while the map owns it, so it serves as
// key and handle until Delete frees the object.
QNObjectHandle SimDocument::Add(const SimDrawObject& object) {
    auto owned = std::make_unique<SimDrawObject>(object);
    const auto handle = reinterpret_cast<QNObjectHandle>(owned.get());
    fObjects[handle] = std::move(owned);
    return handle;
}

SimDrawObject* SimDocument::Find(QNObjectHandle handle) {
    auto it = fObjects.find(handle);
    return it == fObjects.end() ? nullptr : it->second.get();
}

bool SimDocument::Delete(QNObjectHandle handle) { return fObjects.erase(handle) != 0; }

QNObjectHandle SimDocument::ConvertToCornerPolygon(QNObjectHandle handle, int16_t resolution) {
    const SimDrawObject* source = Find(handle);
    // Only rectangles, polygons and polylines convert; the source stays as it is and the result is
    // a new object.
    if (!source || !(IsPolygonal(source) || source->type == kRectangle)) return nullptr;
    SimDrawObject result;
    result.type = kPolygon;
    // A rectangle's outline is closed; a polyline keeps its open flag, so its ends stay corners.
    result.closed = source->type == kRectangle || source->closed;
    // A resolution below 1 is taken as 1; each point is braced y first, the order of WorldPt's
    // fields, and gets the default corner kind and a visible edge.
    for (const Pt& p : Outline(*source, std::max<int>(1, resolution))) result.vertices.push_back(SimVertex{{p.y, p.x}});
    return Add(result);
}

// One document per process; the selector closures capture it by reference, which holds because it
// lives until exit.
SimDocument& GetDocument() {
    static SimDocument document;
    return document;
}

void InstallPolygons(SimHost& host) {
    ProvidePolygonData(host);
    SimDocument& doc = GetDocument();
    // A new object is a default one: an open polygon with no vertices.
    host.Install<hx::rows::CreatePolygon>([&doc]() { return doc.Add(SimDrawObject{}); });
    host.Install<hx::rows::DeleteObject>([&doc](QNObjectHandle h, uint8_t) { doc.Delete(h); });
    host.Install<hx::rows::CountVertices>([&doc](QNObjectHandle h) -> int16_t {
        const SimDrawObject* o = doc.Find(h);
        return IsPolygonal(o) ? static_cast<int16_t>(o->vertices.size()) : 0;
    });
    host.Install<hx::rows::GetVertex>(
        [&doc](QNObjectHandle h, uint16_t index, WorldPt* point, int32_t* kind, double* radius) {
            SimDrawObject* o = doc.Find(h);
            // Vertex indices here run from 1; 0 or one past the count leaves every output
            // untouched.
            if (!IsPolygonal(o) || index < 1 || index > o->vertices.size()) return;
            const SimVertex& v = o->vertices[index - 1];
            if (point) *point = v.point;
            if (kind) *kind = v.kind;
            if (radius) *radius = v.radius;
        });
    // The trailing flag is the host's own business; a new vertex's edge is visible.
    host.Install<hx::rows::AddVertex>(
        [&doc](QNObjectHandle h, const WorldPt* point, int32_t kind, const double* radius, uint8_t) {
            SimDrawObject* o = doc.Find(h);
            if (!IsPolygonal(o) || !point) return;
            // A null radius gives 0.
            o->vertices.push_back(SimVertex{*point, kind, radius ? *radius : 0.0, true});
        });
    // Visibility indices run from 0, unlike GetVertex; an index past the last vertex leaves
    // visible unchanged.
    host.Install<hx::rows::GetVertexVisibility>([&doc](QNObjectHandle h, uint16_t index, uint8_t* visible) {
        SimDrawObject* o = doc.Find(h);
        if (IsPolygonal(o) && visible && index < o->vertices.size()) *visible = o->vertices[index].visible ? 1 : 0;
    });
    host.Install<hx::rows::SetVertexVisibility>([&doc](QNObjectHandle h, uint16_t index, uint8_t visible) {
        SimDrawObject* o = doc.Find(h);
        if (IsPolygonal(o) && index < o->vertices.size()) o->vertices[index].visible = visible != 0;
    });
    host.Install<hx::rows::GetPolyClosed>([&doc](QNObjectHandle h) -> uint8_t {
        const SimDrawObject* o = doc.Find(h);
        return IsPolygonal(o) && o->closed ? 1 : 0;
    });
    host.Install<hx::rows::SetPolyClosed>([&doc](QNObjectHandle h, uint8_t closed) {
        if (SimDrawObject* o = doc.Find(h); IsPolygonal(o)) o->closed = closed != 0;
    });
    // Answers 0 for an unknown handle, a null output or an object with no vertices; a rectangle
    // answers its stored bounds.
    host.Install<hx::rows::GetObjectBounds>([&doc](QNObjectHandle h, WorldRect* bounds) -> uint8_t {
        const SimDrawObject* o = doc.Find(h);
        if (!o || !bounds) return 0;
        if (o->type == kRectangle) {
            *bounds = o->bounds;
            return 1;
        }
        if (o->vertices.empty()) return 0;
        WorldRect r{o->vertices[0].point.y, o->vertices[0].point.x, o->vertices[0].point.y, o->vertices[0].point.x};
        // top takes the largest y and bottom the smallest, starting from the first vertex.
        for (const SimVertex& v : o->vertices) {
            r.top = std::max(r.top, v.point.y);
            r.bottom = std::min(r.bottom, v.point.y);
            r.left = std::min(r.left, v.point.x);
            r.right = std::max(r.right, v.point.x);
        }
        *bounds = r;
        return 1;
    });
}

// Clears objects made by the selectors and by the conversion alike, and switches off the
// polygon-data query failure.
void ResetPolygons() {
    GetDocument().Clear();
    SetPolygonDataQueryFailure(0);
}

}  // namespace KorvaneSim
