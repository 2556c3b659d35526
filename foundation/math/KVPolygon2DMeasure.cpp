// Measures and queries of KVPolygon2D: area, lengths along the outline, points at a distance,
// closest points, self-intersection and the searches for distinct and non-collinear vertices.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "foundation/math/KVArc2D.h"
#include "foundation/math/KVPolygon2D.h"
#include "foundation/math/MathUtils.h"

namespace KVFC::Math {
namespace {

// The point of edge a-b (squared length `length`, not zero) that `query` projects onto, ends
// snapped within the tolerance; false when the projection falls outside the edge.
bool ProjectOntoEdge(const KVPoint2D& query, const KVPoint2D& a, const KVPoint2D& b, double length,
                     KVPoint2D& candidate) {
    const KVPoint2D d = b - a;
    if (query.SquaredDistanceTo(a) < kSquaredTolerance) {
        candidate = a;
        return true;
    }
    if (d.DotProduct(query - a) < 0.0) return false;
    if (query.SquaredDistanceTo(b) < kSquaredTolerance) {
        candidate = b;
        return true;
    }
    if (d.DotProduct(query - b) > 0.0) return false;
    const double t = d.DotProduct(query - a) / length;
    candidate = a * (1.0 - t) + b * t;
    return true;
}

// The arc measures walk an arc vertex as the arc through it and its two neighbours. A clockwise
// arc has a negative sweep, but a length along an outline is never negative.
// Three points on a line make a straight arc, measured as the segment from a to c.
double ArcLength(const KVArc2D& arc) {
    return arc.IsStraight() ? arc.GetStartPt().DistanceTo(arc.GetEndPt()) : std::fabs(arc.GetArcLength());
}

double ArcLength(const KVPoint2D& a, const KVPoint2D& b, const KVPoint2D& c) { return ArcLength(KVArc2D(a, b, c)); }

const KVPoint2D& Nearer(const KVPoint2D& query, const KVPoint2D& a, const KVPoint2D& b) {
    return query.DistanceTo(a) <= query.DistanceTo(b) ? a : b;
}

// -(perpendicular of v), the left normal of a unit direction.
KVPoint2D LeftNormal(const KVPoint2D& direction) { return -direction.GetPerpendicular(); }

}  // namespace

double KVPolygon2D::GetArea() const {
    // The fan from vertex 0, each triangle on coordinates relative to it: far from the origin the
    // raw products would cancel away the area's digits.
    // On plain numbers: one triangle's far corner is the next one's near corner.
    const size_t n = fVertices.size();
    if (n < 3) return 0.0;
    const double x0 = Pt(0).x, y0 = Pt(0).y;
    double ax = Pt(1).x - x0, ay = Pt(1).y - y0;
    double twice = 0.0;
    for (size_t i = 1; i + 1 < n; ++i) {
        const KVPoint2D& next = Pt(i + 1);
        const double bx = next.x - x0, by = next.y - y0;
        twice += ax * by - ay * bx;
        ax = bx;
        ay = by;
    }
    return 0.5 * twice;
}

bool KVPolygon2D::IsClockwise() const { return !(GetArea() > 0.0); }

double KVPolygon2D::GetPerimeter() const {
    const size_t n = fVertices.size();
    double length = 0.0;
    for (size_t i = 0; i < EdgeCount(); ++i) length += Pt(i).DistanceTo(Pt(i + 1 == n ? 0 : i + 1));
    return length;
}

double KVPolygon2D::GetOutlineLength() const {
    const size_t n = fVertices.size();
    double sum = 0.0;
    for (size_t i = 0; i < n;) {
        const EVertexType type = fVertices[i].type;
        if (type == kCornerVertex) {
            if (i > 0) sum += Pt(i - 1).DistanceTo(Pt(i));
            ++i;
        } else if (type == kArcVertex) {
            sum += ArcLength(Pt(i == 0 ? n - 1 : i - 1), Pt(i), Pt((i + 1) % n));
            i += 2;
        } else {
            return 0.0;
        }
    }
    return sum;
}

double KVPolygon2D::GetLengthToPoint(const KVPoint2D& point, double tolerance) const {
    const size_t n = fVertices.size();
    double sum = 0.0;
    for (size_t i = 0; i < n;) {
        const EVertexType type = fVertices[i].type;
        if (type == kCornerVertex) {
            if (i > 0) {
                if (KVLine2D::IsPtOnSegment(point, Pt(i - 1), Pt(i), tolerance))
                    return sum + Pt(i - 1).DistanceTo(point);
                sum += Pt(i - 1).DistanceTo(Pt(i));
            }
            ++i;
        } else if (type == kArcVertex) {
            const KVArc2D arc(Pt(i == 0 ? n - 1 : i - 1), Pt(i), Pt((i + 1) % n));
            if (arc.IsStraight()) {
                if (KVLine2D::IsPtOnSegment(point, arc.GetStartPt(), arc.GetEndPt(), tolerance))
                    return sum + arc.GetStartPt().DistanceTo(point);
            } else if (arc.IsPtOnArc(point, tolerance)) {
                return sum + arc.GetShortArcLengthToPt(point);
            }
            sum += ArcLength(arc);
            i += 2;
        } else {
            return 0.0;
        }
    }
    return sum;
}

double KVPolygon2D::GetLengthBetween(size_t first, size_t last) const {
    const size_t n = fVertices.size();
    double sum = 0.0;
    for (size_t a = first; a < last && a < n;) {
        const size_t next = (a + 1) % n;
        const EVertexType type = fVertices[next].type;
        if (type == kCornerVertex) {
            sum += Pt(a).DistanceTo(Pt(next));
            a += 1;
        } else if (type == kArcVertex) {
            sum += ArcLength(Pt(a), Pt(next), Pt((a + 2) % n));
            a += 2;
        } else {
            return 0.0;
        }
    }
    return sum;
}

bool KVPolygon2D::GetPointAtDistance(double distance, KVPoint2D& point) const {
    int32_t edge;
    return GetPointAtDistance(distance, point, edge);
}

bool KVPolygon2D::GetPointAtDistance(double distance, KVPoint2D& point, int32_t& edgeIndex) const {
    edgeIndex = -1;
    KVPolygon2D flat;
    ConvertCurveVertices(flat, false, 8, 0.5, 5, {});
    if (flat.fVertices.size() < 2) return false;
    double sum = 0.0;
    for (size_t j = 1; j < flat.fVertices.size(); ++j) {
        const KVPoint2D& a = flat.Pt(j - 1);
        const KVPoint2D& b = flat.Pt(j);
        const double length = a.DistanceTo(b);
        if (MathUtils::IsGreaterOrNearlyEqual(sum + length, distance, kDefaultTolerance)) {
            point = a + (b - a).GetNormalized() * (distance - sum);
            edgeIndex = static_cast<int32_t>(j - 1);
            return true;
        }
        sum += length;
    }
    return false;
}

bool KVPolygon2D::GetPointAndNormalAtDistance(double distance, KVPoint2D& point, KVPoint2D& normal,
                                              int32_t* edgeIndex) const {
    const size_t n = fVertices.size();
    if (n < 2 || fVertices[0].type != kCornerVertex) return false;
    // The closing edge of a closed polygon is part of its outline.
    const size_t last = fClosed ? n : n - 1;
    // The mitred normal at vertex v between the edges from `before` and to `after`.
    auto mitre = [&](size_t before, size_t v, size_t after) {
        const KVPoint2D g = (Pt(v) - Pt(before)).GetNormalized();
        const KVPoint2D h = (Pt(after) - Pt(v)).GetNormalized();
        KVPoint2D m = -((g.GetPerpendicular() + h.GetPerpendicular()) / 2.0).GetNormalized();
        const double u = std::fabs((Pt(before) - Pt(v)).GetAngle() - (Pt(after) - Pt(v)).GetAngle());
        const double sine = std::sin(MathUtils::DegreesToRadians(u) / 2.0);
        if (!MathUtils::IsNearlyEqual(sine, 0.0, kDefaultTolerance)) m /= sine;
        return m;
    };
    double sum = 0.0;
    for (size_t j = 1; j <= last; ++j) {
        const size_t pi = j - 1;
        const size_t si = j % n;
        if (fVertices[si].type != kCornerVertex) return false;
        const KVPoint2D& p = Pt(pi);
        const KVPoint2D& s = Pt(si);
        const double length = p.DistanceTo(s);
        if (!MathUtils::IsGreaterOrNearlyEqual(sum + length, distance, kDefaultTolerance)) {
            sum += length;
            continue;
        }
        const KVPoint2D direction = (s - p).GetNormalized();
        const double along = distance - sum;
        point = p + direction * along;
        if (edgeIndex) *edgeIndex = static_cast<int32_t>(pi);
        const bool atStart = MathUtils::IsNearlyEqual(along, 0.0, kDefaultTolerance);
        const bool atEnd = MathUtils::IsNearlyEqual(sum + length, distance, kDefaultTolerance);
        if (atStart) {
            if (!fClosed && pi == 0) normal = LeftNormal(direction);
            else normal = mitre(pi == 0 ? n - 1 : pi - 1, pi, si);
        } else if (atEnd) {
            if (!fClosed && si == n - 1) normal = LeftNormal(direction);
            else normal = mitre(pi, si, (si + 1) % n);  // with the edge after s
        } else {
            normal = LeftNormal(direction);
        }
        return true;
    }
    return false;
}

KVPoint2D& KVPolygon2D::GetClosestPoint(KVPoint2D& point, const KVPoint2D& query, double& distance,
                                        int32_t& edgeIndex) const {
    const size_t n = fVertices.size();
    if (n < 2) {
        if (n == 1) {
            point = Pt(0);
            distance = query.DistanceTo(point);
        }
        edgeIndex = 0;
        return point;
    }
    bool found = false;
    double best = 0.0;
    const size_t edges = EdgeCount();
    for (size_t i = 0; i < edges; ++i) {
        const size_t j = (i + 1) % n;
        const size_t start = i;
        const EVertexType type = fVertices[j].type;
        KVPoint2D candidate;
        if (type == kRadiusVertex) break;
        if (type == kArcVertex && (j + 1 < n || fClosed)) {
            const size_t after = (j + 1) % n;
            const KVArc2D arc(Pt(i), Pt(j), Pt(after));
            if (arc.IsStraight()) {
                double squared;
                KVLine2D::ClosestPointOnSegment(candidate, query, Pt(i), Pt(after), squared);
            } else {
                KVPoint2D onCircle;
                arc.GetClosestPtOnCircle(onCircle, query);
                candidate =
                    arc.IsPtOnArc(onCircle, kDefaultTolerance) ? onCircle : Nearer(query, Pt(i), Pt(after));
            }
            ++i;  // the arc covers the next edge too
        } else if (type == kCornerVertex) {
            const KVLine2D edge(Pt(i), Pt(j));
            const KVPoint2D foot = edge.ProjectPt(query);
            candidate = edge.IsPtOnLine(foot, kDefaultTolerance) ? foot : Nearer(query, Pt(i), Pt(j));
        } else {
            candidate = Nearer(query, Pt(i), Pt(j));
        }
        const double d = query.DistanceTo(candidate);
        if (!found || d < best) {
            found = true;
            best = d;
            point = candidate;
            distance = d;
            edgeIndex = static_cast<int32_t>(start);
        }
        if (MathUtils::IsNearlyEqual(best, 0.0, kDefaultTolerance)) break;
    }
    return point;
}

bool KVPolygon2D::GetClosestPointOnEdges(const KVPoint2D& query, double& squaredDistance, int32_t& edgeIndex,
                                         KVPoint2D& point) const {
    if (fVertices.size() < 2) return false;
    bool found = false;
    for (size_t i = 0; i < EdgeCount(); ++i) {
        const KVLine2D edge = GetEdge(i);
        const KVPoint2D foot = edge.ProjectPt(query);
        const KVRectangle2D box(edge.GetStart().x, edge.GetEnd().x, edge.GetStart().y, edge.GetEnd().y);
        if (!box.IsPtInside(foot)) continue;
        const double d = query.SquaredDistanceTo(foot);
        if (!found || d < squaredDistance) {
            found = true;
            squaredDistance = d;
            edgeIndex = static_cast<int32_t>(i);
            point = foot;
        }
        if (MathUtils::IsNearlyEqual(squaredDistance, 0.0, kDefaultTolerance)) break;
    }
    return found;
}

bool KVPolygon2D::GetClosestEdgePoint(const KVPoint2D& query, double& squaredDistance, int32_t& edgeIndex,
                                      KVPoint2D& point) const {
    const size_t n = fVertices.size();
    if (n < 2 || EdgeCount() == 0) return false;
    bool found = false;
    for (size_t i = 0; i < EdgeCount(); ++i) {
        // Every edge offers its own closest point, an end included: a query beyond the strips of
        // two edges is closest to the corner where they meet.
        KVPoint2D candidate;
        double distance;
        KVLine2D::ClosestPointOnSegment(candidate, query, Pt(i), Pt(i + 1 == n ? 0 : i + 1), distance);
        if (!found || distance < squaredDistance) {
            found = true;
            squaredDistance = distance;
            edgeIndex = static_cast<int32_t>(i);
            point = candidate;
        }
        if (MathUtils::IsNearlyEqual(squaredDistance, 0.0, kSquaredTolerance)) break;
    }
    return found;
}

bool KVPolygon2D::GetClosestEdgePoint(const KVPoint2D& query, const KVPoint2D& measureFrom, double& squaredDistance,
                                      int32_t& edgeIndex, KVPoint2D& point) const {
    const size_t n = fVertices.size();
    if (n < 2 || EdgeCount() == 0) return false;
    bool found = false;
    for (size_t i = 0; i < EdgeCount(); ++i) {
        const KVPoint2D& a = Pt(i);
        const KVPoint2D& b = Pt(i + 1 == n ? 0 : i + 1);
        const double length = (b - a).GetSquaredLength();
        KVPoint2D candidate;
        if (MathUtils::IsNearlyEqual(length, 0.0, kSquaredTolerance)) {
            if (!MathUtils::IsNearlyEqual(query.SquaredDistanceTo(a), 0.0, kSquaredTolerance)) continue;
            candidate = a;
        } else if (!ProjectOntoEdge(query, a, b, length, candidate)) {
            continue;
        }
        const double distance = measureFrom.SquaredDistanceTo(candidate);
        if (!found || distance < squaredDistance) {
            found = true;
            squaredDistance = distance;
            edgeIndex = static_cast<int32_t>(i);
            point = candidate;
        }
        if (MathUtils::IsNearlyEqual(squaredDistance, 0.0, kSquaredTolerance)) break;
    }
    return found;
}

bool KVPolygon2D::HasDistinctVertices(double tolerance) const {
    const size_t n = fVertices.size();
    if (n < 3) return false;
    int steps = 0;
    for (size_t i = 0; i + 1 < n; ++i)
        if (Pt(i).DistanceTo(Pt(i + 1)) > tolerance && ++steps == 2) return true;
    return false;
}

namespace {

// The edges of a self-intersection walk: a last point repeating the first is a duplicate whose
// edge ends at vertex 0 instead.
struct SelfWalk {
    const KVPolygon2D& polygon;
    size_t n;
    size_t edges;
    bool duplicate;

    explicit SelfWalk(const KVPolygon2D& p) : polygon(p), n(p.GetVertexCount()) {
        duplicate = n > 1 && MathUtils::IsNearlyEqualPoint2D(p.GetVertexPoint(0), p.GetVertexPoint(n - 1),
                                                             kDefaultTolerance);
        edges = duplicate || !p.IsClosed() ? (n > 0 ? n - 1 : 0) : n;
    }
    size_t End(size_t e) const {
        const size_t g = e + 1;
        if (g == n || (duplicate && g == n - 1)) return 0;
        return g;
    }
    bool Adjacent(size_t e, size_t i) const {
        if (i == e) return true;
        if (i == (e == 0 ? edges - 1 : e - 1)) return true;
        return i == End(e);
    }
    // A crossing of edges e and i, with `point` written when the segments meet.
    bool Crossing(size_t e, size_t i, bool touching, KVPoint2D& point) const {
        const KVPoint2D& a = polygon.GetVertexPoint(e);
        const KVPoint2D& b = polygon.GetVertexPoint(End(e));
        const KVPoint2D& c = polygon.GetVertexPoint(i);
        const KVPoint2D& d = polygon.GetVertexPoint(End(i));
        if (!KVLine2D(a, b).IntersectSegments(c, d, point)) return false;
        const double l = a.SquaredDistanceTo(b), da = point.SquaredDistanceTo(a), db = point.SquaredDistanceTo(b);
        const double m = c.SquaredDistanceTo(d), dc = point.SquaredDistanceTo(c), dd = point.SquaredDistanceTo(d);
        if (touching) return l >= da && l >= db && m >= dc && m >= dd;
        return l > da && l > db && m > dc && m > dd;
    }
};

}  // namespace

namespace {

// Calls visit(e, i) once for each unordered pair of edges, e < i, that the crossing test could
// find meeting, and stops at the first call answering true. A crossing point lies within
// |ab| of both ends of each edge (the test's own condition), so each edge reaches no farther
// than a square of half side |ab| around its start; pairs whose squares (widened for rounding)
// are apart cannot cross. A sweep over x visits the others: O(n log n) plus the pairs found.
// Non-finite coordinates have no such squares: every pair is visited then.
template <class Visit>
bool VisitNearPairs(const KVPolygon2D& polygon, const SelfWalk& walk, Visit visit) {
    const size_t m = walk.edges;
    struct Reach {
        double minX, maxX, minY, maxY;
    };
    std::vector<Reach> reach(m);
    bool finite = true;
    for (size_t e = 0; e < m; ++e) {
        const KVPoint2D& a = polygon.GetVertexPoint(e);
        const KVPoint2D& b = polygon.GetVertexPoint(walk.End(e));
        const double half = (std::fabs(b.x - a.x) + std::fabs(b.y - a.y)) * 1.01 +
                            1e-12 * (std::fabs(a.x) + std::fabs(a.y)) + 1e-300;
        reach[e] = {a.x - half, a.x + half, a.y - half, a.y + half};
        finite = finite && std::isfinite(half) && std::isfinite(a.x) && std::isfinite(a.y);
    }
    if (!finite) {
        for (size_t e = 0; e < m; ++e)
            for (size_t i = e + 1; i < m; ++i)
                if (visit(e, i)) return true;
        return false;
    }
    std::vector<size_t> order(m);
    for (size_t e = 0; e < m; ++e) order[e] = e;
    std::sort(order.begin(), order.end(), [&reach](size_t p, size_t q) { return reach[p].minX < reach[q].minX; });
    std::vector<size_t> active;
    for (size_t e : order) {
        const Reach& r = reach[e];
        size_t kept = 0;
        for (size_t i : active) {
            if (reach[i].maxX < r.minX) continue;  // behind the sweep for good
            active[kept++] = i;
            if (reach[i].maxY < r.minY || reach[i].minY > r.maxY) continue;
            if (visit(std::min(e, i), std::max(e, i))) return true;
        }
        active.resize(kept);
        active.push_back(e);
    }
    return false;
}

}  // namespace

bool KVPolygon2D::IsSelfIntersecting(bool touchingCounts) const {
    KVPolygon2D copy(*this);
    copy.RemoveCoincidentVertices(kDefaultTolerance);
    const SelfWalk walk(copy);
    // Either order of a pair, as each is asked (adjacency is not symmetric at an open end).
    return VisitNearPairs(copy, walk, [&walk, touchingCounts](size_t e, size_t i) {
        KVPoint2D x;
        return (!walk.Adjacent(e, i) && walk.Crossing(e, i, touchingCounts, x)) ||
               (!walk.Adjacent(i, e) && walk.Crossing(i, e, touchingCounts, x));
    });
}

bool KVPolygon2D::GetSelfIntersections(std::vector<KVPoint2D>& points, bool touchingCounts) const {
    KVPolygon2D copy(*this);
    copy.RemoveCoincidentVertices(kDefaultTolerance);
    const SelfWalk walk(copy);
    struct Hit {
        size_t e, i;
        KVPoint2D point;
    };
    std::vector<Hit> hits;
    // Edge e against edge i: their boxes within the tolerance of each other, then the crossing.
    const auto test = [&](size_t e, size_t i) {
        if (walk.Adjacent(e, i)) return;
        const KVPoint2D& a = copy.Pt(e);
        const KVPoint2D& b = copy.Pt(walk.End(e));
        const KVPoint2D& c = copy.Pt(i);
        const KVPoint2D& d = copy.Pt(walk.End(i));
        if (KVRectangle2D(a.x, b.x, a.y, b.y).IsDisjoint(KVRectangle2D(c.x, d.x, c.y, d.y), kDefaultTolerance)) return;
        KVPoint2D x;
        if (walk.Crossing(e, i, touchingCounts, x)) hits.push_back({e, i, x});
    };
    VisitNearPairs(copy, walk, [&test](size_t e, size_t i) {
        test(e, i);
        test(i, e);
        return false;
    });
    // The points in the order of the edge pairs, the first of equal points kept.
    std::sort(hits.begin(), hits.end(), [](const Hit& p, const Hit& q) { return p.e != q.e ? p.e < q.e : p.i < q.i; });
    for (const Hit& hit : hits) {
        bool known = false;
        for (const KVPoint2D& p : points) known = known || p == hit.point;
        if (!known) points.push_back(hit.point);
    }
    return !hits.empty();
}

bool KVPolygon2D::FindNextDistinctVertex(size_t index, size_t& found, double tolerance) const {
    const size_t n = fVertices.size();
    if (n < 2 || index >= n) return false;
    for (size_t k = 1; k < n; ++k) {
        size_t c = index + k;
        if (!fClosed && c >= n) return false;
        c %= n;
        if (!MathUtils::IsNearlyEqualPoint2D(Pt(c), Pt(index), tolerance)) {
            found = c;
            return true;
        }
    }
    return false;
}

bool KVPolygon2D::FindNextDistinctVertex(size_t index, KVPoint2D& found, double tolerance) const {
    size_t i;
    if (!FindNextDistinctVertex(index, i, tolerance)) return false;
    found = Pt(i);
    return true;
}

bool KVPolygon2D::FindPreviousDistinctVertex(size_t index, size_t& found, double tolerance) const {
    const size_t n = fVertices.size();
    if (n < 2 || index >= n) return false;
    for (size_t k = 1; k < n; ++k) {
        if (!fClosed && k > index) return false;
        const size_t c = (index + n - k) % n;
        if (!MathUtils::IsNearlyEqualPoint2D(Pt(c), Pt(index), tolerance)) {
            found = c;
            return true;
        }
    }
    return false;
}

bool KVPolygon2D::FindPreviousDistinctVertex(size_t index, KVPoint2D& found, double tolerance) const {
    size_t i;
    if (!FindPreviousDistinctVertex(index, i, tolerance)) return false;
    found = Pt(i);
    return true;
}

bool KVPolygon2D::FindNonCollinearTriple(size_t& i0, size_t& i1, size_t& i2) const {
    const size_t n = fVertices.size();
    if (n < 3) return false;
    size_t second = 1;
    while (second < n && MathUtils::IsNearlyEqualPoint2D(Pt(second), Pt(0), kDefaultTolerance)) ++second;
    if (second >= n) return false;
    for (size_t third = second + 1; third < n; ++third) {
        if (!KVPoint2D::IsCollinear(Pt(0), Pt(second), Pt(third), kCoarseTolerance)) {
            i0 = 0;
            i1 = second;
            i2 = third;
            return true;
        }
    }
    return false;
}

bool KVPolygon2D::FindNonCollinearTriple(KVPoint2D& p0, KVPoint2D& p1, KVPoint2D& p2) const {
    size_t i0, i1, i2;
    if (!FindNonCollinearTriple(i0, i1, i2)) return false;
    p0 = Pt(i0);
    p1 = Pt(i1);
    p2 = Pt(i2);
    return true;
}

namespace {

// j: the first vertex of the sequence that differs from the index's point; k: the first after j
// that is not collinear with the two.
bool NonCollinearIn(const KVPolygon2D& polygon, size_t index, const std::vector<size_t>& sequence, size_t& j,
                    size_t& k) {
    const KVPoint2D& base = polygon.GetVertexPoint(index);
    size_t s = 0;
    while (s < sequence.size() &&
           MathUtils::IsNearlyEqualPoint2D(polygon.GetVertexPoint(sequence[s]), base, kDefaultTolerance))
        ++s;
    if (s >= sequence.size()) return false;
    const KVPoint2D& pj = polygon.GetVertexPoint(sequence[s]);
    for (size_t t = s + 1; t < sequence.size(); ++t) {
        if (!KVPoint2D::IsCollinear(base, pj, polygon.GetVertexPoint(sequence[t]), kCoarseTolerance)) {
            j = sequence[s];
            k = sequence[t];
            return true;
        }
    }
    return false;
}

}  // namespace

bool KVPolygon2D::FindNonCollinearAfter(size_t index, size_t& j, size_t& k) const {
    const size_t n = fVertices.size();
    if (n < 3 || index >= n) return false;
    std::vector<size_t> sequence;
    if (fClosed) {
        for (size_t step = 1; step < n; ++step) sequence.push_back((index + step) % n);
    } else {
        for (size_t c = index + 1; c < n; ++c) sequence.push_back(c);
    }
    return NonCollinearIn(*this, index, sequence, j, k);
}

bool KVPolygon2D::FindNonCollinearAfter(size_t index, KVPoint2D& pj, KVPoint2D& pk) const {
    size_t j, k;
    if (!FindNonCollinearAfter(index, j, k)) return false;
    pj = Pt(j);
    pk = Pt(k);
    return true;
}

bool KVPolygon2D::FindNonCollinearBefore(size_t index, size_t& j, size_t& k) const {
    const size_t n = fVertices.size();
    if (n < 3 || index >= n) return false;
    std::vector<size_t> sequence;
    if (fClosed) {
        for (size_t step = 1; step < n; ++step) sequence.push_back((index + n - step) % n);
    } else {
        for (size_t c = index; c-- > 0;) sequence.push_back(c);
    }
    return NonCollinearIn(*this, index, sequence, j, k);
}

bool KVPolygon2D::FindNonCollinearBefore(size_t index, KVPoint2D& pj, KVPoint2D& pk) const {
    size_t j, k;
    if (!FindNonCollinearBefore(index, j, k)) return false;
    pj = Pt(j);
    pk = Pt(k);
    return true;
}

}  // namespace KVFC::Math
