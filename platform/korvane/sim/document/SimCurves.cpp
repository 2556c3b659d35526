// The host's tracing of polygon curves into corner points (slot 717); the rules are in
// SimDocument.h.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "SimDocument.h"
#include "SimWalls.h"

namespace KorvaneSim {
namespace {

struct Pt {
    double x, y;
};
Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
Pt operator*(Pt a, double k) { return {a.x * k, a.y * k}; }
double Length(Pt a) { return std::hypot(a.x, a.y); }
Pt FromWorld(const WorldPt& p) { return {p.x, p.y}; }

// The traced points as they come, a point at the one before it (neighbouring pieces share their
// ends) kept once; past `cap` points it keeps no more and is full.
class Outline {
public:
    explicit Outline(size_t cap) : fCap(cap) {}
    void push_back(Pt p) {
        if (fFull || (!fPoints.empty() && Length(p - fPoints.back()) <= 1e-9)) return;
        if (fPoints.size() >= fCap) {
            fFull = true;
            return;
        }
        fPoints.push_back(p);
    }
    bool Full() const { return fFull; }
    std::vector<Pt>& Points() { return fPoints; }

private:
    size_t fCap;
    bool fFull = false;
    std::vector<Pt> fPoints;
};

// The quadratic Bezier from s to e with control c at t = k / segments, k = 0..segments.
void AppendBezier(Outline& out, Pt s, Pt c, Pt e, int segments) {
    for (int k = 0; k <= segments; ++k) {
        const double t = static_cast<double>(k) / segments;
        const double u = 1.0 - t;
        out.push_back(s * (u * u) + c * (2.0 * u * t) + e * (t * t));
    }
}

// Points of the circle about `centre` from angle a1 by the signed sweep.
void AppendCircleArc(Outline& out, Pt centre, double radius, double a1, double sweep, int segments) {
    for (int k = 0; k <= segments; ++k) {
        const double a = a1 + sweep * k / segments;
        out.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
}

// How far from the vertex the fillet touches its edges: the radius's own distance, or the
// largest that fits the shorter edge when the radius is 0 or too large.
double FilletTangentLength(double la, double lb, double half, double radius) {
    const double longest = std::min(la, lb);
    const double along = radius > 0.0 ? radius / std::tan(half) : longest;
    return std::min(along, longest);
}

void AppendFillet(Outline& out, Pt s, Pt v, Pt e, double radius, int segments) {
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
    const double along = FilletTangentLength(la, lb, half, radius);
    const double r = along * std::tan(half);
    const Pt t1 = v + u1 * along, t2 = v + u2 * along;
    const Pt bisector = (u1 + u2) * (1.0 / Length(u1 + u2));
    const Pt centre = v + bisector * (r / std::sin(half));
    const double a1 = std::atan2(t1.y - centre.y, t1.x - centre.x);
    const double a2 = std::atan2(t2.y - centre.y, t2.x - centre.x);
    double sweep = a2 - a1;
    while (sweep > pi) sweep -= 2.0 * pi;
    while (sweep <= -pi) sweep += 2.0 * pi;
    AppendCircleArc(out, centre, r, a1, sweep, segments);
}

void AppendThreePointArc(Outline& out, Pt s, Pt v, Pt e, int segments) {
    const double d = 2.0 * (s.x * (v.y - e.y) + v.x * (e.y - s.y) + e.x * (s.y - v.y));
    if (std::fabs(d) < 1e-12) {
        out.push_back(s);
        out.push_back(v);
        out.push_back(e);
        return;
    }
    const double ss = s.x * s.x + s.y * s.y, vv = v.x * v.x + v.y * v.y, ee = e.x * e.x + e.y * e.y;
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
    if (ccw(as, angle(v)) > sweep) sweep -= 2.0 * pi;  // the vertex lies on the clockwise way
    AppendCircleArc(out, centre, Length(s - centre), as, sweep, segments);
}

// The span of the curve vertex i: from the previous point to the next one, where a neighbouring
// curve vertex (not an open end) contributes the midpoint.
void SpanEnds(const SimDrawObject& object, size_t i, Pt& s, Pt& e) {
    const auto& v = object.vertices;
    const size_t n = v.size();
    const Pt p = FromWorld(v[i].point);
    const SimVertex& before = v[(i + n - 1) % n];
    const SimVertex& after = v[(i + 1) % n];
    const bool beforeIsEnd = !object.closed && i == 1;
    const bool afterIsEnd = !object.closed && i + 2 == n;
    s = before.kind != 0 && !beforeIsEnd ? (FromWorld(before.point) + p) * 0.5 : FromWorld(before.point);
    e = after.kind != 0 && !afterIsEnd ? (FromWorld(after.point) + p) * 0.5 : FromWorld(after.point);
}

// False when the outline has more than `limit` points.
bool OutlinePoints(const SimDrawObject& object, int segments, size_t limit, std::vector<Pt>& points) {
    if (object.type == SimType::kRectangle) {
        const WorldRect& r = object.bounds;
        points = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
        return points.size() <= limit;
    }
    // One more than the limit: a closed outline gives back its last point when it meets the first.
    Outline out(limit == SIZE_MAX ? limit : limit + 1);
    const auto& v = object.vertices;
    const size_t n = v.size();
    for (size_t i = 0; i < n && !out.Full(); ++i) {
        const bool end = !object.closed && (i == 0 || i + 1 == n);
        const Pt p = FromWorld(v[i].point);
        if (v[i].kind == 0 || end || n < 3) {
            out.push_back(p);
            continue;
        }
        Pt s, e;
        SpanEnds(object, i, s, e);
        switch (v[i].kind) {
            case 1:
                AppendBezier(out, s, p, e, segments);
                break;
            case 2:
                AppendBezier(out, s, p * 2.0 - (s + e) * 0.5, e, segments);
                break;
            case 3:
                out.push_back(s);
                AppendFillet(out, s, p, e, v[i].radius, segments);
                out.push_back(e);
                break;
            case 4:
                AppendThreePointArc(out, s, p, e, segments);
                break;
            default:
                out.push_back(p);
                break;
        }
    }
    std::vector<Pt>& unique = out.Points();
    if (out.Full()) return false;
    if (object.closed && unique.size() > 1 && Length(unique.front() - unique.back()) <= 1e-9) unique.pop_back();
    if (unique.size() > limit) return false;
    points = std::move(unique);
    return true;
}

}  // namespace

double ArcVertexFilletRadius(const SimDrawObject& object, size_t index) {
    const auto& v = object.vertices;
    const size_t n = v.size();
    if (index < 1 || index > n || v[index - 1].kind != 3 || n < 3) return 0.0;
    const size_t i = index - 1;
    if (!object.closed && (i == 0 || i + 1 == n)) return 0.0;  // an open end stands as a corner
    Pt s, e;
    SpanEnds(object, i, s, e);
    const Pt p = FromWorld(v[i].point);
    const Pt a = s - p, b = e - p;
    const double la = Length(a), lb = Length(b);
    if (la == 0.0 || lb == 0.0) return 0.0;
    const double corner = std::acos(std::clamp((a.x * b.x + a.y * b.y) / (la * lb), -1.0, 1.0));
    const double pi = std::acos(-1.0);
    if (corner < 1e-9 || pi - corner < 1e-9) return 0.0;
    const double half = corner / 2.0;
    return FilletTangentLength(la, lb, half, v[i].radius) * std::tan(half);
}

bool TraceOutline(const SimDrawObject& object, int segments, size_t limit, std::vector<WorldPt>& result) {
    std::vector<Pt> points;
    if (!OutlinePoints(object, segments, limit, points)) return false;
    result.clear();
    result.reserve(points.size());
    for (const Pt& p : points) result.push_back(WorldPt{p.y, p.x});
    return true;
}

std::vector<WorldPt> TraceOutline(const SimDrawObject& object, int segments) {
    std::vector<WorldPt> result;
    TraceOutline(object, segments, SIZE_MAX, result);
    return result;
}


}  // namespace KorvaneSim
