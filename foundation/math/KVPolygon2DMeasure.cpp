// Measures and queries of KVPolygon2D: area, lengths along the outline, points at a distance,
// closest points, self-intersection and the searches for distinct and non-collinear vertices.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "foundation/math/DoublePair.h"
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

// How far the fan's rounded area can be from the exact area of the vertex numbers. Each
// triangle's rounding (its relative coordinates, two products and their difference) stays within
// 3 units of rounding of its two products' magnitudes, and n - 3 additions in any order within
// n - 3 units of the triangles' magnitudes: n + 4 machine epsilons (two units each) of the
// products' magnitudes leaves room for the rounding of this sum too. The last term covers
// products below the normal range.
template <class Point>
double FanRoundingBound(const Point* p, size_t n) {
    double magnitude = 0.0;
    for (size_t i = 1; i + 1 < n; ++i) {
        const double ax = p[i].x - p[0].x, ay = p[i].y - p[0].y;
        const double bx = p[i + 1].x - p[0].x, by = p[i + 1].y - p[0].y;
        magnitude += std::fabs(ax * by) + std::fabs(ay * bx);
    }
    const double terms = static_cast<double>(n) + 4.0;
    // Half of twice the area, as GetArea answers it.
    return 0.5 * (terms * std::numeric_limits<double>::epsilon() * magnitude +
                  8.0 * terms * std::numeric_limits<double>::denorm_min());
}

// Sums of doubles kept exactly as an expansion: components that do not overlap, smallest first,
// whose exact sum is the value; the sign is the largest component's.
class ExactSum {
public:
    void Add(double b) {
        size_t kept = 0;
        double carry = b;
        for (double component : fComponents) {
            const double sum = carry + component;
            const double back = sum - carry;
            const double error = (carry - (sum - back)) + (component - back);
            carry = sum;
            if (error != 0.0) fComponents[kept++] = error;
        }
        fComponents.resize(kept);
        if (carry != 0.0) fComponents.push_back(carry);
    }
    // a b, exactly: the rounded product and its rounding error (exact while a b and the error
    // are in the normal range, which the caller sees to).
    void AddProduct(double a, double b) {
        const double product = a * b;
        Add(std::fma(a, b, -product));
        Add(product);
    }
    int Sign() const { return fComponents.empty() ? 0 : (fComponents.back() > 0.0 ? 1 : -1); }

private:
    std::vector<double> fComponents;
};

// The sign of the exact shoelace sum of the vertex numbers. The coordinates are first scaled by
// a power of two (exact, and the sign of the sum does not change) so that every product and its
// rounding error stay in the normal range; false when their magnitudes are too far apart for
// that, or one is not finite.
template <class Point>
bool ExactTwiceAreaSign(const Point* p, size_t n, int& sign) {
    int lowest = std::numeric_limits<int>::max(), highest = std::numeric_limits<int>::min();
    for (size_t i = 0; i < n; ++i)
        for (double v : {p[i].x, p[i].y}) {
            if (!std::isfinite(v)) return false;
            if (v == 0.0) continue;
            const int exponent = std::ilogb(v);
            lowest = std::min(lowest, exponent);
            highest = std::max(highest, exponent);
        }
    sign = 0;
    if (lowest > highest) return true;  // every coordinate 0
    constexpr int kReach = 480;  // products within 2^-960 .. 2^962
    if (highest - lowest > 2 * kReach) return false;
    const int scale = kReach - highest;
    ExactSum twice;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = i + 1 == n ? 0 : i + 1;
        const double ax = std::ldexp(p[i].x, scale), ay = std::ldexp(p[i].y, scale);
        const double bx = std::ldexp(p[j].x, scale), by = std::ldexp(p[j].y, scale);
        twice.AddProduct(ax, by);
        twice.AddProduct(-bx, ay);
    }
    sign = twice.Sign();
    return true;
}

}  // namespace

double KVPolygon2D::GetArea() const {
    // The fan from vertex 0, each triangle on coordinates relative to it: far from the origin the
    // raw products would cancel away the area's digits.
    // On the packed points, four triangles a step: the two pairs side by side, each pair added
    // first and the step's sum then added to one running sum. Neighbouring triangles of a long
    // outline often nearly cancel (a comb's teeth), so adding them to each other before the
    // running sum keeps it as accurate as adding them one at a time; sums kept apart per lane
    // would grow with the triangles' magnitudes and cancel only at the end.
    const size_t n = fVertices.size();
    if (n < 3) return 0.0;
    static_assert(sizeof(PackedPoint) == sizeof(Pair));
    const PackedPoint* p = fVertices.Points();
    const Pair origin = LoadPair(&p[0]);
    const auto relative = [&](size_t i) { return LoadPair(&p[i]) - origin; };
    double twice = 0.0;
    Pair a = relative(1);
    size_t i = 1;
    for (; i + 4 < n; i += 4) {
        const Pair b = relative(i + 1), c = relative(i + 2), d = relative(i + 3), e = relative(i + 4);
        // The x and the y of (a, c), (b, d) and (c, e): triangles i and i + 2 side by side, then
        // i + 1 and i + 3.
        const Pair acX = Firsts(a, c), acY = Seconds(a, c), bdX = Firsts(b, d), bdY = Seconds(b, d);
        const Pair ceX = Firsts(c, e), ceY = Seconds(c, e);
        const Pair pairs = (acX * bdY - acY * bdX) + (bdX * ceY - bdY * ceX);
        twice += pairs[0] + pairs[1];
        a = e;
    }
    for (; i + 1 < n; ++i) {
        const Pair b = relative(i + 1);
        twice += a[0] * b[1] - a[1] * b[0];
        a = b;
    }
    return 0.5 * twice;
}

// A degenerate outline, one whose exact area is zero (a symmetric figure eight too), counts as
// clockwise. The rounded area decides when it is clear of its rounding; within that the sign of
// the exact area of the vertex numbers decides, so that rounding noise cannot turn a zero area
// counter-clockwise.
bool KVPolygon2D::IsClockwise() const {
    const size_t n = fVertices.size();
    if (n < 3) return true;
    const double area = GetArea();
    if (!(std::fabs(area) <= FanRoundingBound(fVertices.Points(), n))) return !(area > 0.0);
    int sign = 0;
    if (!ExactTwiceAreaSign(fVertices.Points(), n, sign)) return !(area > 0.0);
    return sign <= 0;
}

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

// The edges of a self-intersection walk over the vertices that RemoveCoincidentVertices would
// keep (read in place, not copied): a last point repeating the first is a duplicate whose edge
// ends at vertex 0 instead.
struct SelfWalk {
    const KVPolygon2D& polygon;
    std::vector<size_t> kept;
    size_t n;
    size_t edges;
    bool duplicate;

    explicit SelfWalk(const KVPolygon2D& p) : polygon(p) {
        const size_t count = p.GetVertexCount();
        kept.reserve(count);
        for (size_t i = 0; i < count; ++i)
            if (i == 0 || count < 2 || !(Point(kept.size() - 1).DistanceTo(p.GetVertexPoint(i)) < kDefaultTolerance))
                kept.push_back(i);
        n = kept.size();
        duplicate = n > 1 && MathUtils::IsNearlyEqualPoint2D(Point(0), Point(n - 1), kDefaultTolerance);
        edges = duplicate || !p.IsClosed() ? (n > 0 ? n - 1 : 0) : n;
    }
    const KVPoint2D& Point(size_t k) const { return polygon.GetVertexPoint(kept[k]); }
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
        const KVPoint2D& a = Point(e);
        const KVPoint2D& b = Point(End(e));
        const KVPoint2D& c = Point(i);
        const KVPoint2D& d = Point(End(i));
        if (!KVLine2D(a, b).IntersectSegments(c, d, point)) return false;
        const double l = a.SquaredDistanceTo(b), da = point.SquaredDistanceTo(a), db = point.SquaredDistanceTo(b);
        const double m = c.SquaredDistanceTo(d), dc = point.SquaredDistanceTo(c), dd = point.SquaredDistanceTo(d);
        if (touching) return l >= da && l >= db && m >= dc && m >= dd;
        return l > da && l > db && m > dc && m > dd;
    }
};

// Calls visit(e, i) once for each unordered pair of edges, e < i, that the crossing test could
// find meeting, and stops at the first call answering true. A crossing point lies within |ab|
// of both ends of each edge (the test's own condition), so within sqrt(3) / 2 |ab| of the
// edge's middle: pairs whose discs (widened for rounding) are apart cannot cross.
//
// The edges are cut into sections that run one way in x and one way in y, so that along a
// section the middles move monotonically on both axes. Within a section each edge looks ahead
// only until the middles are farther apart than any two discs can reach; two sections are
// compared only when their boxes overlap (found by a sweep over x), and then only the edges
// near the other's box, found by binary search. O(n log n) for the outlines met in practice.
// Non-finite coordinates have no such discs: every pair is visited then.
template <class Visit>
bool VisitNearPairs(const SelfWalk& walk, Visit visit) {
    const size_t m = walk.edges;
    struct Reach {
        double x, y, radius;  // the disc
        int sx, sy;           // the edge's direction on each axis: -1, 0 or 1
    };
    std::vector<Reach> reach(m);
    bool finite = true;
    for (size_t e = 0; e < m; ++e) {
        const KVPoint2D& a = walk.Point(e);
        const KVPoint2D& b = walk.Point(walk.End(e));
        const double x = 0.5 * (a.x + b.x), y = 0.5 * (a.y + b.y);
        const double dx = b.x - a.x, dy = b.y - a.y, squared = dx * dx + dy * dy;
        // hypot only where the square would overflow or lose its digits below the normal range.
        const double length = squared > 1e-280 && squared < 1e280 ? std::sqrt(squared) : std::hypot(dx, dy);
        const double radius = 0.87 * length + 1e-12 * (std::fabs(x) + std::fabs(y)) + 1e-300;
        reach[e] = {x, y, radius, (b.x > a.x) - (b.x < a.x), (b.y > a.y) - (b.y < a.y)};
        finite = finite && std::isfinite(radius) && std::isfinite(x) && std::isfinite(y);
    }
    if (!finite) {
        for (size_t e = 0; e < m; ++e)
            for (size_t i = e + 1; i < m; ++i)
                if (visit(e, i)) return true;
        return false;
    }
    const auto near = [&reach](size_t e, size_t i) {
        const Reach& r = reach[e];
        const Reach& q = reach[i];
        const double dx = q.x - r.x, dy = q.y - r.y, sum = q.radius + r.radius;
        return !(dx * dx + dy * dy > sum * sum * (1.0 + 1e-9));
    };
    // Search bounds are widened by a thousandth of a radius, far beyond the rounding of the
    // middles (each radius holds 1e-12 of its middle's magnitude).
    constexpr double kWide = 1.001;

    struct Section {
        size_t first, last;  // edges [first, last)
        int sx, sy;
        double radius;  // the largest disc
        double minX, maxX, minY, maxY;  // the box of its discs
    };
    std::vector<Section> sections;
    for (size_t e = 0; e < m; ++e) {
        const Reach& r = reach[e];
        if (sections.empty() || sections.back().sx != r.sx || sections.back().sy != r.sy)
            sections.push_back({e, e, r.sx, r.sy, 0.0, r.x, r.x, r.y, r.y});
        Section& s = sections.back();
        s.last = e + 1;
        s.radius = std::max(s.radius, r.radius);
        s.minX = std::min(s.minX, r.x - r.radius);
        s.maxX = std::max(s.maxX, r.x + r.radius);
        s.minY = std::min(s.minY, r.y - r.radius);
        s.maxY = std::max(s.maxY, r.y + r.radius);
    }

    // Within a section: the distance between middles on each axis grows along it.
    for (const Section& s : sections)
        for (size_t e = s.first; e < s.last; ++e)
            for (size_t i = e + 1; i < s.last; ++i) {
                const double gap = std::max(std::fabs(reach[i].x - reach[e].x), std::fabs(reach[i].y - reach[e].y));
                if (gap > (reach[e].radius + s.radius) * kWide) break;
                if (near(e, i) && visit(e, i)) return true;
            }

    // The edges [from, to) of a section whose middles' key (the coordinate times the section's
    // direction on that axis, so rising along it) lies in [low, high].
    const auto keyed = [&reach](const Section& s, bool onX, double low, double high, size_t& from, size_t& to) {
        const int sign = onX ? s.sx : s.sy;
        const auto key = [&](size_t e) { return sign * (onX ? reach[e].x : reach[e].y); };
        if (sign == 0) {
            // Every middle has the same coordinate on this axis, taken as it is.
            const double k = onX ? reach[s.first].x : reach[s.first].y;
            const bool in = !(k < low) && !(k > high);
            from = s.first;
            to = in ? s.last : s.first;
            return;
        }
        size_t lo = s.first, hi = s.last;
        while (lo < hi) {
            const size_t mid = lo + (hi - lo) / 2;
            if (key(mid) < low) lo = mid + 1;
            else hi = mid;
        }
        from = lo;
        hi = s.last;
        while (lo < hi) {
            const size_t mid = lo + (hi - lo) / 2;
            if (key(mid) > high) hi = mid;
            else lo = mid + 1;
        }
        to = lo;
    };
    // The edges of s whose discs can reach the box [minX, maxX] x [minY, maxY].
    const auto within = [&keyed](const Section& s, double minX, double maxX, double minY, double maxY, size_t& from,
                                 size_t& to) {
        const double w = s.radius * kWide;
        size_t fx, tx, fy, ty;
        keyed(s, true, s.sx < 0 ? -(maxX + w) : minX - w, s.sx < 0 ? -(minX - w) : maxX + w, fx, tx);
        keyed(s, false, s.sy < 0 ? -(maxY + w) : minY - w, s.sy < 0 ? -(minY - w) : maxY + w, fy, ty);
        from = std::max(fx, fy);
        to = std::max(from, std::min(tx, ty));
    };
    // Two sections: each edge of the one near the other's box against the edges of the other
    // whose middles are near enough on the other's monotone axis.
    const auto compare = [&](const Section& s, const Section& t) {
        size_t sf, st, tf, tt;
        within(s, t.minX, t.maxX, t.minY, t.maxY, sf, st);
        within(t, s.minX, s.maxX, s.minY, s.maxY, tf, tt);
        if (sf == st || tf == tt) return false;
        const Section part{tf, tt, t.sx, t.sy, t.radius, 0, 0, 0, 0};
        const bool onX = t.sx != 0;
        for (size_t e = sf; e < st; ++e) {
            const double w = (reach[e].radius + t.radius) * kWide;
            const double c = onX ? reach[e].x : reach[e].y;
            const int sign = onX ? t.sx : t.sy;
            size_t from, to;
            keyed(part, onX, sign < 0 ? -(c + w) : c - w, sign < 0 ? -(c - w) : c + w, from, to);
            for (size_t i = from; i < to; ++i)
                if (near(e, i) && visit(std::min(e, i), std::max(e, i))) return true;
        }
        return false;
    };
    std::vector<size_t> order(sections.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(),
              [&sections](size_t p, size_t q) { return sections[p].minX < sections[q].minX; });
    std::vector<size_t> active;
    for (size_t k : order) {
        const Section& s = sections[k];
        size_t kept = 0;
        for (size_t j : active) {
            const Section& t = sections[j];
            if (t.maxX < s.minX) continue;  // behind the sweep for good
            active[kept++] = j;
            if (t.maxY < s.minY || t.minY > s.maxY) continue;
            if (compare(s, t)) return true;
        }
        active.resize(kept);
        active.push_back(k);
    }
    return false;
}

}  // namespace

bool KVPolygon2D::IsSelfIntersecting(bool touchingCounts) const {
    const SelfWalk walk(*this);
    // Either order of a pair, as each is asked (adjacency is not symmetric at an open end).
    return VisitNearPairs(walk, [&walk, touchingCounts](size_t e, size_t i) {
        KVPoint2D x;
        return (!walk.Adjacent(e, i) && walk.Crossing(e, i, touchingCounts, x)) ||
               (!walk.Adjacent(i, e) && walk.Crossing(i, e, touchingCounts, x));
    });
}

bool KVPolygon2D::GetSelfIntersections(std::vector<KVPoint2D>& points, bool touchingCounts) const {
    const SelfWalk walk(*this);
    struct Hit {
        size_t e, i;
        KVPoint2D point;
    };
    std::vector<Hit> hits;
    // Edge e against edge i: their boxes within the tolerance of each other, then the crossing.
    const auto test = [&](size_t e, size_t i) {
        if (walk.Adjacent(e, i)) return;
        const KVPoint2D& a = walk.Point(e);
        const KVPoint2D& b = walk.Point(walk.End(e));
        const KVPoint2D& c = walk.Point(i);
        const KVPoint2D& d = walk.Point(walk.End(i));
        if (KVRectangle2D(a.x, b.x, a.y, b.y).IsDisjoint(KVRectangle2D(c.x, d.x, c.y, d.y), kDefaultTolerance)) return;
        KVPoint2D x;
        if (walk.Crossing(e, i, touchingCounts, x)) hits.push_back({e, i, x});
    };
    VisitNearPairs(walk, [&test](size_t e, size_t i) {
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
