// Point location and intersections of KVPolygon2D: where a point lies relative to the straight
// outline, which edge holds a point, where segments and lines meet the edges, and how two
// polygons meet, contain or overlap each other.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "foundation/math/KVPolygon2D.h"
#include "foundation/math/MathUtils.h"

namespace KVFC::Math {
namespace {

// The crossing rule shared by the point-in-polygon tests: the edge counts when exactly one end
// lies strictly above the point and it crosses the point's level strictly to its right.
template <class Point>
bool CrossesRight(const Point& a, const Point& b, double x, double y) {
    if ((a.y > y) == (b.y > y)) return false;
    const double xc = (b.x - a.x) * ((y - a.y) / (b.y - a.y)) + a.x;
    return xc > x;
}

bool RangesDisjoint(double a1, double a2, double b1, double b2) {
    return std::max(a1, a2) < std::min(b1, b2) || std::min(a1, a2) > std::max(b1, b2);
}

// Appends `point` unless the list holds a point equal to it under the relative rule.
bool AppendDistinctRelative(std::vector<KVPoint2D>& points, const KVPoint2D& point, double tolerance) {
    const WorldPt candidate = point.GetWorldPt();
    for (const KVPoint2D& p : points) {
        const WorldPt known = p.GetWorldPt();
        if (IsNearlyEqualRelativeWorldPt(known, candidate, tolerance)) return false;
    }
    points.push_back(point);
    return true;
}

// The squared distance from an edge of length bound L (at least its length) within which a point
// may pass the on-edge test |pa| + |pb| < |ab| + tolerance: such a point lies in an ellipse
// around the edge, within sqrt(L w / 2 + w^2 / 4) of it, w being the tolerance widened by the
// test's own rounding, which is relative to the lengths it sums. `tolerance0` is the tolerance's
// magnitude, widened a little.
double ReachOf(double tolerance0, double lengthBound) {
    const double widened = tolerance0 + 1e-13 * lengthBound;
    return (lengthBound * widened * 0.5 + widened * widened * 0.25) * (1.0 + 1e-9) + 1e-300;
}

// Whether the on-edge test of p against the edge a-b must fail for p's distance h from the
// edge's line. The test asks both |pa| + |pb| < |ab| + tolerance, which keeps p within
// sqrt(reach) of the line, and |y| < tolerance, y being p's ordinate in the edge's frame, found
// through the angles of ap and ab and within 1e-6 |ap| of h (their rounding stays below 1e-7
// radians where both are longer than 1e-11 and shorter than 1e150). h is judged on a lower bound
// of |ab x ap| / |ab| that allows for the rounding of the cross product; where a quantity leaves
// that range, or a product could lose digits below the normal range, the answer is no.
template <class Point>
bool OffTheLine(const Point& a, const Point& b, double x, double y, double tolerance0, double reach) {
    const double dx = b.x - a.x, dy = b.y - a.y, ex = x - a.x, ey = y - a.y;
    const double t1 = dx * ey, t2 = dy * ex;
    const double cross = std::fabs(t1 - t2) - 1e-15 * (std::fabs(t1) + std::fabs(t2)) - 1e-300;  // at most |T|
    const double squaredLength = (dx * dx + dy * dy) * (1.0 + 1e-15);  // at least |ab|^2
    const double apBound = (std::fabs(ex) + std::fabs(ey)) * (1.0 + 1e-15);  // at least |ap|
    if (!(cross > 1e-150 && cross < 1e150 && squaredLength > 1e-22 && squaredLength < 1e300 && apBound < 1e150))
        return false;
    // h^2 >= cross^2 / |ab|^2, compared without a division.
    const double squaredCross = cross * cross;
    const double beyondReach = reach * squaredLength * (1.0 + 1e-12);
    if (beyondReach > 1e-290 && squaredCross > beyondReach) return true;
    const double ordinate = tolerance0 + 1e-6 * apBound;
    return squaredCross > 1e-22 * squaredLength &&
           squaredCross > ordinate * ordinate * squaredLength * (1.0 + 1e-12);
}

// An edge that comes near the point: 2 when the point is on it, else 1 when it crosses the
// point's level to its right and 0 when not. An edge whose box, or whose line, is farther than
// its reach from the point is decided by the crossing rule alone. A tolerance that is not a
// number leaves the edge to the on-edge test.
template <class Point>
[[gnu::noinline]] int DecideNearEdge(const Point& a, const Point& b, double x, double y, double tolerance,
                                     double tolerance0) {
    if (tolerance0 >= 0.0) {
        const double reach = ReachOf(tolerance0, std::fabs(b.x - a.x) + std::fabs(b.y - a.y));  // bound >= |ab|
        const double outX = std::max(std::min(a.x, b.x) - x, x - std::max(a.x, b.x));
        const double outY = std::max(std::min(a.y, b.y) - y, y - std::max(a.y, b.y));
        const double out = (outX > 0.0 ? outX * outX : 0.0) + (outY > 0.0 ? outY * outY : 0.0);
        if (out > reach || OffTheLine(a, b, x, y, tolerance0, reach)) return CrossesRight(a, b, x, y) ? 1 : 0;
    }
    if (KVLine2D::IsPtOnSegment(KVPoint2D(x, y), KVPoint2D(a.x, a.y), KVPoint2D(b.x, b.y), tolerance)) return 2;
    return CrossesRight(a, b, x, y) ? 1 : 0;
}

}  // namespace

void KVPolygon2D::GetPtLocation(double x, double y, bool& onEdge, bool& inside, double tolerance) const {
    onEdge = false;
    inside = false;
    const size_t n = fVertices.size();
    if (n == 0) return;
    const double tolerance0 = std::fabs(tolerance) * (1.0 + 1e-9);
    const PackedPoint* points = fVertices.Points();
    // Every edge lies within the reach of the longest edge, the reach growing with the length.
    // An edge with both ends more than `gap` above or below the point, as computed, is farther
    // than that from it, and cannot cross its level: it is passed over. One with both ends more
    // than `gap` right or left of it is too far for the on-edge test and is decided by the
    // crossing rule alone. A tolerance that is not a number leaves every edge to the test.
    double gap = std::numeric_limits<double>::infinity();
    bool exactSides = false;
    if (tolerance0 >= 0.0) fVertices.PointFilter(tolerance0, ReachOf, gap, exactSides);
    const double lowGap = -gap;
    // A point more than the gap beyond the points' bounds is off the outline and, the outline
    // being closed, crosses it an even number of times: every edge is passed over, or (with
    // exact sides) lies on one side of it.
    double minX, maxX, minY, maxY;
    fVertices.PointBounds(minX, maxX, minY, maxY);
    if (y - maxY > gap || minY - y > gap || (exactSides && (x - maxX > gap || minX - x > gap))) return;
    size_t crossings = 0;
    double dyb = points[0].y - y;
    for (size_t i = 0; i < n; ++i) {
        const PackedPoint& a = points[i];
        const PackedPoint& b = points[i + 1];
        const double dya = dyb;
        dyb = b.y - y;
        if ((dya > gap && dyb > gap) || (dya < lowGap && dyb < lowGap)) continue;
        const double dxa = a.x - x, dxb = b.x - x;
        const bool right = dxa > gap && dxb > gap;
        if (right || (dxa < lowGap && dxb < lowGap)) {
            if (exactSides) crossings += right && (a.y > y) != (b.y > y);
            else crossings += CrossesRight(a, b, x, y);
            continue;
        }
        const int decision = DecideNearEdge(a, b, x, y, tolerance, tolerance0);
        if (decision == 2) {
            onEdge = true;
            return;
        }
        crossings += static_cast<size_t>(decision);
    }
    inside = crossings % 2 == 1;
}

void KVPolygon2D::GetPtLocation(const KVPoint2D& point, bool& onEdge, bool& inside, double tolerance) const {
    GetPtLocation(point.x, point.y, onEdge, inside, tolerance);
}

bool KVPolygon2D::IsPtOnEdge(double x, double y, double tolerance) const {
    bool onEdge, inside;
    GetPtLocation(x, y, onEdge, inside, tolerance);
    return onEdge;
}

bool KVPolygon2D::IsPtOnEdge(const KVPoint2D& point, double tolerance) const {
    return IsPtOnEdge(point.x, point.y, tolerance);
}

bool KVPolygon2D::IsPtInside(double x, double y, double tolerance) const {
    bool onEdge, inside;
    GetPtLocation(x, y, onEdge, inside, tolerance);
    return inside;
}

bool KVPolygon2D::IsPtInside(const KVPoint2D& point, double tolerance) const {
    return IsPtInside(point.x, point.y, tolerance);
}

bool KVPolygon2D::IsPtInsideOrOnEdge(double x, double y, double tolerance) const {
    bool onEdge, inside;
    GetPtLocation(x, y, onEdge, inside, tolerance);
    return onEdge || inside;
}

bool KVPolygon2D::IsPtInsideOrOnEdge(const KVPoint2D& point, double tolerance) const {
    return IsPtInsideOrOnEdge(point.x, point.y, tolerance);
}

bool KVPolygon2D::IsPtInsideNoTolerance(double x, double y) const {
    const size_t n = fVertices.size();
    size_t crossings = 0;
    for (size_t i = 0; i < n; ++i)
        if (CrossesRight(Pt(i), Pt(i + 1 == n ? 0 : i + 1), x, y)) ++crossings;
    return crossings % 2 == 1;
}

bool KVPolygon2D::IsPtInsideBounded(const KVPoint2D& point) const {
    if (fVertices.size() < 2 || !GetBoundingRect().IsPtInside(point)) return false;
    return IsPtInsideNoTolerance(point.x, point.y);
}

bool KVPolygon2D::IsPtInsideOrNearEdge(const KVPoint2D& point, int32_t& edgeIndex, KVPoint2D& closest,
                                       double tolerance) const {
    const size_t n = fVertices.size();
    if (n < 2 || !GetBoundingRect().IsPtInside(point, tolerance)) return false;
    size_t crossings = 0;
    for (size_t i = 0; i < n; ++i) {
        const KVPoint2D& a = Pt(i);
        const KVPoint2D& b = Pt(i + 1 == n ? 0 : i + 1);
        if (KVLine2D::IsPtNearSegment(point, a, b, closest, tolerance)) {
            edgeIndex = static_cast<int32_t>(i);
            return true;
        }
        if (CrossesRight(a, b, point.x, point.y)) ++crossings;
    }
    return crossings % 2 == 1;
}

bool KVPolygon2D::GetPtLocationDetail(const KVPoint2D& point, bool& nearEdge, bool& inside, int32_t& edgeIndex,
                                      KVPoint2D& closest, double tolerance) const {
    nearEdge = false;
    inside = false;
    const size_t n = fVertices.size();
    if (n < 2 || !GetBoundingRect().IsPtInside(point, tolerance)) return false;
    size_t crossings = 0;
    for (size_t i = 0; i < n; ++i) {
        const KVPoint2D& a = Pt(i);
        const KVPoint2D& b = Pt(i + 1 == n ? 0 : i + 1);
        if (KVLine2D::IsPtNearSegment(point, a, b, closest, tolerance)) {
            nearEdge = true;
            edgeIndex = static_cast<int32_t>(i);
            return true;
        }
        if (CrossesRight(a, b, point.x, point.y)) ++crossings;
    }
    inside = crossings % 2 == 1;
    // The closest outline point only describes the place; it never decides whether it is inside.
    double squared;
    if (inside) GetClosestEdgePoint(point, squared, edgeIndex, closest);
    return nearEdge || inside;
}

bool KVPolygon2D::FindEdgeAtPt(const KVPoint2D& point, int32_t& edgeIndex, double tolerance) const {
    const size_t n = fVertices.size();
    if (n < 2) return false;
    for (size_t i = 0; i < EdgeCount(); ++i) {
        if (KVLine2D::IsPtOnSegmentBoxed(point, Pt(i), Pt(i + 1 == n ? 0 : i + 1), tolerance)) {
            edgeIndex = static_cast<int32_t>(i);
            return true;
        }
    }
    return false;
}

bool KVPolygon2D::FindEdgeNearPt(const KVPoint2D& point, int32_t& edgeIndex, KVPoint2D& closest,
                                 double tolerance) const {
    const size_t n = fVertices.size();
    if (n < 2) return false;
    for (size_t i = 0; i < EdgeCount(); ++i) {
        KVPoint2D c;
        if (KVLine2D::IsPtNearSegment(point, Pt(i), Pt(i + 1 == n ? 0 : i + 1), c, tolerance)) {
            edgeIndex = static_cast<int32_t>(i);
            closest = c;
            return true;
        }
    }
    return false;
}

bool KVPolygon2D::FindStraightEdgeAtPt(const KVPoint2D& point, size_t& edgeIndex, double tolerance) const {
    edgeIndex = SIZE_MAX;
    const size_t n = fVertices.size();
    const size_t edges = EdgeCount();
    size_t f = 0;
    while (f < edges && fVertices[f].type != kCornerVertex) ++f;
    if (f >= edges) return false;
    KVPoint2D start = Pt(f);
    size_t k = f + 1;
    while (k <= edges) {
        const size_t w = k == n ? 0 : k;
        if (fVertices[w].type == kCornerVertex) {
            if (KVLine2D(start, Pt(w)).IsPtOnLine(point, tolerance)) {
                edgeIndex = k - 1;
                return true;
            }
            start = Pt(w);
            ++k;
            continue;
        }
        // Skip the curve run. A run that reaches the last edge has no straight edge after it:
        // the chord to the closing vertex would cut across the curve.
        while (k < edges && fVertices[k].type != kCornerVertex) ++k;
        if (k >= edges) return false;
        start = Pt(k);
        ++k;
    }
    return false;
}

bool KVPolygon2D::GetFirstIntersection(const KVLine2D& line, double, KVPoint2D* point) const {
    if (fVertices.empty()) return false;
    for (size_t i = 0; i < EdgeCount(); ++i) {
        KVPoint2D x;
        if (line.IntersectSegments(GetEdge(i), x)) {
            if (point) *point = x;
            return true;
        }
    }
    return false;
}

bool KVPolygon2D::GetFirstIntersection(const KVPoint2D& start, const KVPoint2D& end, double,
                                       KVPoint2D* point) const {
    if (fVertices.empty()) return false;
    for (size_t i = 0; i < EdgeCount(); ++i) {
        KVPoint2D x;
        if (GetEdge(i).IntersectSegments(start, end, x)) {
            if (point) *point = x;
            return true;
        }
    }
    return false;
}

bool KVPolygon2D::GetIntersections(const KVLine2D& line, double tolerance, std::vector<KVPoint2D>& points) const {
    bool appended = false;
    if (fVertices.empty()) return false;
    const KVPoint2D& l1 = line.GetStart();
    const KVPoint2D& l2 = line.GetEnd();
    for (size_t i = 0; i < EdgeCount(); ++i) {
        const KVLine2D edge = GetEdge(i);
        const KVPoint2D& a = edge.GetStart();
        const KVPoint2D& b = edge.GetEnd();
        if (RangesDisjoint(a.x, b.x, l1.x, l2.x) && RangesDisjoint(a.y, b.y, l1.y, l2.y)) continue;
        KVPoint2D x;
        if (line.IntersectSegments(edge, x) && AppendDistinctRelative(points, x, tolerance)) appended = true;
    }
    return appended;
}

bool KVPolygon2D::GetIntersections(const KVPoint2D& start, const KVPoint2D& end, double tolerance,
                                   std::vector<KVPoint2D>& points) const {
    return GetIntersections(KVLine2D(start, end), tolerance, points);
}

bool KVPolygon2D::GetIntersectionsWithEdges(const KVLine2D& line, double tolerance, std::vector<KVPoint2D>& points,
                                            std::vector<size_t>& edgeIndexes) const {
    const size_t n = fVertices.size();
    if (n < 2) return false;
    bool appended = false;
    for (size_t i = 0; i < EdgeCount(); ++i) {
        KVPoint2D x;
        if (!line.IntersectSegments(Pt(i), Pt(i + 1 == n ? 0 : i + 1), x)) continue;
        bool known = false;
        for (const KVPoint2D& p : points) known = known || MathUtils::IsNearlyEqualPoint2D(p, x, tolerance);
        if (known) continue;
        points.push_back(x);
        edgeIndexes.push_back(i);
        appended = true;
    }
    return appended;
}

bool KVPolygon2D::GetLineIntersections(const KVLine2D& line, double tolerance, std::vector<KVPoint2D>& points) const {
    const size_t n = fVertices.size();
    if (n == 0) return false;
    bool appended = false;
    for (size_t i = 0; i < EdgeCount(); ++i) {
        double x = 0.0, y = 0.0;
        bool flagged, atStart, atEnd, onEdge, onLine;
        KVLine2D::ComputeLineIntersection(Pt(i), Pt(i + 1 == n ? 0 : i + 1), line.GetStart(), line.GetEnd(), x, y,
                                          flagged, atStart, atEnd, onEdge, onLine, kDefaultTolerance);
        // Parallel lines leave every position flag false; a shared start still has its point.
        if (onEdge && AppendDistinctRelative(points, KVPoint2D(x, y), tolerance)) appended = true;
    }
    return appended;
}

bool KVPolygon2D::EdgesIntersect(const KVPolygon2D& other) const {
    if (other.fVertices.empty()) return false;
    for (size_t f = 0; f < other.EdgeCount(); ++f) {
        const KVLine2D otherEdge = other.GetEdge(f);
        for (size_t e = 0; e < EdgeCount(); ++e) {
            KVPoint2D x;
            if (otherEdge.IntersectSegments(GetEdge(e), x)) return true;
        }
    }
    return false;
}

bool KVPolygon2D::GetIntersections(const KVPolygon2D& other, double tolerance, std::vector<KVPoint2D>& points) const {
    points.clear();
    bool any = false;
    for (size_t f = 0; f < other.EdgeCount(); ++f) {
        std::vector<KVPoint2D> fresh;
        if (GetIntersections(other.GetEdge(f), tolerance, fresh)) any = true;
        points.insert(points.end(), fresh.begin(), fresh.end());
    }
    return any;
}

bool KVPolygon2D::OutlinesMeet(const KVPolygon2D& other, double tolerance) const {
    for (const SVertex& v : other.fVertices)
        if (IsPtOnEdge(v.point, tolerance)) return true;
    for (const SVertex& v : fVertices)
        if (other.IsPtOnEdge(v.point, tolerance)) return true;
    return EdgesIntersect(other);
}

bool KVPolygon2D::ContainsPolygon(const KVPolygon2D& other, double tolerance) const {
    if (EdgesIntersect(other)) return false;
    return ContainsVertices(other, tolerance);
}

bool KVPolygon2D::IsPolygonOutside(const KVPolygon2D& other, double tolerance) const {
    if (EdgesIntersect(other)) return false;
    for (const SVertex& v : other.fVertices)
        if (IsPtInsideOrOnEdge(v.point, tolerance)) return false;
    return true;
}

bool KVPolygon2D::ContainsVertices(const KVPolygon2D& other, double tolerance) const {
    for (const SVertex& v : other.fVertices)
        if (!IsPtInsideOrOnEdge(v.point, tolerance)) return false;
    return true;
}

bool KVPolygon2D::ContainsVerticesBounded(const KVPolygon2D& other, double tolerance) const {
    for (const SVertex& v : other.fVertices) {
        int32_t edge = -1;
        KVPoint2D closest;
        if (!IsPtInsideOrNearEdge(v.point, edge, closest, tolerance)) return false;
    }
    return true;
}

bool KVPolygon2D::HasNoVertexInside(const KVPolygon2D& other, double tolerance) const {
    for (const SVertex& v : other.fVertices)
        if (IsPtInside(v.point, tolerance)) return false;
    return true;
}

namespace {

// Both forms of EdgesCross: exact rectangle tests with segment tolerance 1e-15, or everything at t.
bool EdgesCrossWith(const KVPolygon2D& self, const KVPolygon2D& other, bool& apart, const double* tolerance) {
    apart = true;
    if (self.GetVertexCount() < 2 || other.GetVertexCount() < 2) return false;
    const KVRectangle2D selfBox = self.GetBoundingRect();
    const KVRectangle2D otherBox = other.GetBoundingRect();
    auto disjoint = [&](const KVRectangle2D& a, const KVRectangle2D& b) {
        return tolerance ? a.IsDisjoint(b, *tolerance) : a.IsDisjoint(b);
    };
    if (disjoint(selfBox, otherBox)) return false;
    const double segmentTolerance = tolerance ? *tolerance : 1e-15;
    const size_t selfEdges = self.IsClosed() ? self.GetVertexCount() : self.GetVertexCount() - 1;
    const size_t otherEdges = other.IsClosed() ? other.GetVertexCount() : other.GetVertexCount() - 1;
    for (size_t e = 0; e < selfEdges; ++e) {
        const KVLine2D edge = self.GetEdge(e);
        const KVRectangle2D edgeBox(edge.GetStart().x, edge.GetEnd().x, edge.GetStart().y, edge.GetEnd().y);
        if (disjoint(otherBox, edgeBox)) continue;
        apart = false;
        for (size_t f = 0; f < otherEdges; ++f) {
            const KVLine2D otherEdge = other.GetEdge(f);
            if (KVLine2D::DoSegmentsCross(otherEdge.GetStart(), otherEdge.GetEnd(), edge.GetStart(), edge.GetEnd(),
                                          segmentTolerance))
                return true;
        }
    }
    if (apart && (tolerance ? selfBox.Contains(otherBox, *tolerance) : selfBox.Contains(otherBox))) apart = false;
    return false;
}

}  // namespace

bool KVPolygon2D::EdgesCross(const KVPolygon2D& other, bool& apart) const {
    return EdgesCrossWith(*this, other, apart, nullptr);
}

bool KVPolygon2D::EdgesCross(const KVPolygon2D& other, bool& apart, double tolerance) const {
    return EdgesCrossWith(*this, other, apart, &tolerance);
}

bool KVPolygon2D::Overlaps(const KVPolygon2D& other, double tolerance) const {
    if (fVertices.empty() || other.fVertices.empty()) return false;
    int32_t edge = -1;
    KVPoint2D closest;
    for (const SVertex& v : other.fVertices)
        if (IsPtInsideOrNearEdge(v.point, edge, closest, tolerance)) return true;
    bool apart;
    if (EdgesCross(other, apart, tolerance)) return true;
    if (apart) return false;
    if (fVertices.size() > 2 && IsPtInsideOrNearEdge(other.Pt(0), edge, closest, tolerance)) return true;
    return other.fVertices.size() > 2 && other.IsPtInsideOrNearEdge(Pt(0), edge, closest, tolerance);
}

}  // namespace KVFC::Math
