// Curve conversion of KVPolygon2D: Bezier and cubic spans become runs of short segments, arc
// vertices the fillet arc between their neighbours, radius vertices the arc through their three
// defining points; plus the run, range and corner helpers the editing code uses.
#include <cmath>
#include <cstdint>

#include "foundation/math/KVArc2D.h"
#include "foundation/math/KVPolygon2D.h"
#include "foundation/math/MathUtils.h"

namespace KVFC::Math {
namespace {

// Span ends of a curve vertex: neighbouring curve vertices share the midpoint of their points.
KVPoint2D SpanStart(const KVPolygon2D::SVertex& previous, const KVPolygon2D::SVertex& vertex) {
    // For example, a curve vertex at (4,0) after a curve vertex at (0,0) starts its span at (2,0).
    // After a corner at (0,0) it starts at (0,0) itself.
    return previous.type != KVPolygon2D::kCornerVertex ? (vertex.point + previous.point) / 2.0 : previous.point;
}

// Mirror of SpanStart for the far end of the span.
KVPoint2D SpanEnd(const KVPolygon2D::SVertex& vertex, const KVPolygon2D::SVertex& next) {
    return next.type != KVPolygon2D::kCornerVertex ? (vertex.point + next.point) / 2.0 : next.point;
}

KVPoint2D Mid(const KVPoint2D& a, const KVPoint2D& b) { return (a + b) / 2.0; }

// perp(v) = (v.y, -v.x)
KVPoint2D Perp(const KVPoint2D& v) { return v.GetPerpendicular(); }

}  // namespace

// Rebuilds the outline in dst with curve vertices replaced by corner points, or cubic-marked
// points when asCubic is set. For each source vertex it reports the half-open range of dst indexes
// that vertex produced. Steps run in order: copy, clear dst, drop a repeated closing point, smooth
// then swap cubic control points, convert the first vertex, the middle ones and the last, then
// append the closing point.
void KVPolygon2D::ConvertCurveVertices(KVPolygon2D& dst, bool asCubic, int16_t depth, double arcStep,
                                       size_t smoothRounds, IndexCallback callback) const {
    // Read everything first: `dst` may be this polygon.
    size_t n = fVertices.size();
    bool closed = fClosed;
    std::vector<SExtVertex> work;
    work.reserve(n);
    for (const SVertex& v : fVertices) work.emplace_back(v);

    // dst stays locked while it is rebuilt and is unlocked before UpdateBounds.
    dst.fLocked = true;
    dst.ClearVertices();
    // Fewer than two vertices leave dst empty.
    if (n < 2) {
        dst.fLocked = false;
        return;
    }
    // A last point repeating the first marks a closed outline. For example, five vertices with
    // equal ends become four, closed, and the closing point is added back at the end.
    if (n > 2 && MathUtils::IsNearlyEqualPoint2D(work.front().point, work.back().point, kDefaultTolerance)) {
        work.erase(work.begin());
        --n;
        closed = true;
    }
    dst.SetClosed(closed);
    // Smoothing reads the vertex positions in point. The swap then puts each cubic's control point
    // where ConvertVertex reads the Bezier control.
    SmoothCubicControlPoints(work, smoothRounds);
    SwapCubicControlPoints(work);

    auto report = [&](size_t source, size_t first, size_t end) {
        if (callback) callback(source, first, end);
    };
    // The first and last vertices are converted as curves only on a closed outline, where they
    // have neighbours through the wrap. On an open outline they stay plain points.
    auto convertEnd = [&](size_t index, size_t previous, size_t next) {
        const size_t before = dst.fVertices.size();
        if (closed && work[index].type != kCornerVertex)
            ConvertVertex(work[previous], work[index], work[next], dst, asCubic, depth, arcStep);
        else
            dst.AddVertex(work[index].point);
        report(index, before, dst.fVertices.size());
    };

    convertEnd(0, n - 1, 1);
    for (size_t i = 1; i + 1 < n; ++i) {
        const size_t before = dst.fVertices.size();
        ConvertVertex(work[i - 1], work[i], work[i + 1], dst, asCubic, depth, arcStep);
        // For example, a vertex adding three points when dst held five reports 4 to 8, so its
        // range starts at the shared span start at index 4.
        const size_t after = dst.fVertices.size();
        // A span's range starts at the shared span start already in the destination.
        report(i, after - before > 1 && before > 0 ? before - 1 : before, after);
    }
    convertEnd(n - 1, n - 2, 0);
    // The closing point repeats dst's first point and is reported under source vertex 0.
    if (closed && dst.fVertices.size() >= 2) {
        const size_t before = dst.fVertices.size();
        const KVPoint2D first = dst.Pt(0);
        dst.AddVertex(first);
        report(0, before, dst.fVertices.size());
    }
    // Removing coincident vertices would shift the ranges already reported, so it runs only
    // without a callback.
    if (!callback) dst.RemoveCoincidentVertices(kDefaultTolerance);
    dst.fLocked = false;
    dst.UpdateBounds();
}

// Places each cubic vertex's control point in extra, pushed away from the mean of its neighbours
// by a third of the distance. A cubic neighbour counts as its extra, another curve as its point,
// and a corner as the mirror of this control point through it. Example: point (0,3) with
// neighbours (-3,0) and (3,0) gives extra (0,4).
void KVPolygon2D::SmoothCubicControlPoints(std::vector<SExtVertex>& list, size_t passes) {
    const size_t n = list.size();
    // With fewer than two vertices, or no cubic ones, nothing changes. With zero passes, each
    // cubic's extra is its point.
    if (n < 2) return;
    bool anyCubic = false;
    for (SExtVertex& v : list) {
        if (v.type != kCubicVertex) continue;
        anyCubic = true;
        v.extra = v.point;
    }
    if (!anyCubic) return;
    auto neighbour = [](const SExtVertex& other, const SExtVertex& self) {
        if (other.type == kCornerVertex) return other.point * 2.0 - self.extra;
        if (other.type == kCubicVertex) return other.extra;
        return other.point;
    };
    for (size_t pass = 0; pass < passes; ++pass) {
        for (size_t step = 0; step < n; ++step) {
            // Each update uses neighbours already updated earlier in the same pass.
            const size_t k = (step + n - 1) % n;  // n - 1, 0, 1, ..., n - 2
            SExtVertex& v = list[k];
            if (v.type != kCubicVertex) continue;
            const KVPoint2D a = neighbour(list[(k + n - 1) % n], v);
            const KVPoint2D b = neighbour(list[(k + 1) % n], v);
            v.extra = v.point + (v.point - (a + b) / 2.0) / 3.0;
        }
    }
}

// Afterwards point holds the control point and extra the vertex's own position.
void KVPolygon2D::SwapCubicControlPoints(std::vector<SExtVertex>& list) {
    for (SExtVertex& v : list)
        if (v.type == kCubicVertex) std::swap(v.point, v.extra);
}

// Appends the dst points for one vertex. For Bezier and cubic vertices the span start is expected
// already in dst, while arc and radius vertices add it themselves. The span end is left to the
// next vertex.
void KVPolygon2D::ConvertVertex(const SExtVertex& previous, const SExtVertex& vertex, const SExtVertex& next,
                                KVPolygon2D& dst, bool asCubic, int16_t depth, double arcStep) {
    switch (vertex.type) {
        case kCornerVertex:
            dst.AddVertex(vertex.point);
            break;
        case kBezierVertex:
        case kCubicVertex:
            // The vertex point serves as the quadratic control between the two span ends.
            FlattenQuadraticBezier(SpanStart(previous, vertex), vertex.point, SpanEnd(vertex, next), depth, asCubic,
                                   dst);
            break;
        case kArcVertex: {
            const KVPoint2D s = SpanStart(previous, vertex);
            dst.AddVertex(s);
            // When no fillet can be formed, only the span start is added.
            AppendFilletArc(s, vertex.point, SpanEnd(vertex, next), vertex.radius, dst);
            break;
        }
        case kRadiusVertex: {
            const KVPoint2D s = SpanStart(previous, vertex);
            dst.AddVertex(s);
            KVPolygon2D pieces;
            // Arc through span start, vertex point and span end, cut at arcStep.
            KVArc2D(s, vertex.point, SpanEnd(vertex, next)).AppendToPolygon(pieces, arcStep);
            dst.AddVertices(pieces);
            break;
        }
        // Other types add nothing.
        default:
            break;
    }
}

// Appends 2^depth points of the quadratic curve p-q-r, ending at r and not including p. Depth 0
// gives r, 1 adds the midpoint, 2 the quarter points, and each further two levels split every
// quarter again. Depth 4 gives 16 points.
void KVPolygon2D::FlattenQuadraticBezier(const KVPoint2D& p, const KVPoint2D& q, const KVPoint2D& r, int16_t depth,
                                         bool asCubic, KVPolygon2D& dst) {
    const EVertexType type = asCubic ? kCubicVertex : kCornerVertex;
    if (depth <= 0) {
        dst.AddVertex(r, type);
        return;
    }
    const KVPoint2D pq = Mid(p, q);
    const KVPoint2D qr = Mid(q, r);
    // m is the curve point at the middle parameter; am and bm below are the quarter points.
    const KVPoint2D m = Mid(pq, qr);
    if (depth == 1) {
        dst.AddVertex(m, type);
        dst.AddVertex(r, type);
        return;
    }
    // The halves (p, pq, m) and (m, qr, r), each split again at its middle (de Casteljau).
    const KVPoint2D a1 = Mid(p, pq), a2 = Mid(pq, m), am = Mid(a1, a2);
    const KVPoint2D b1 = Mid(m, qr), b2 = Mid(qr, r), bm = Mid(b1, b2);
    if (depth == 2) {
        dst.AddVertex(am, type);
        dst.AddVertex(m, type);
        dst.AddVertex(bm, type);
        dst.AddVertex(r, type);
        return;
    }
    // Depth d above 2 recurses four times with d - 2, so the count still doubles per level.
    const int16_t rest = static_cast<int16_t>(depth - 2);
    FlattenQuadraticBezier(p, a1, am, rest, asCubic, dst);
    FlattenQuadraticBezier(am, a2, m, rest, asCubic, dst);
    FlattenQuadraticBezier(m, b1, bm, rest, asCubic, dst);
    FlattenQuadraticBezier(bm, b2, r, rest, asCubic, dst);
}

// Finds the circle tangent to both edges p-vertex and vertex-q. A radius strictly between 0 and
// the largest fitting radius is kept; otherwise radius is overwritten with that largest one. The
// largest circle's tangent point on the longer edge sits at the shorter edge's length from the
// vertex. Returns false for nearly parallel edges and for a zero or full sweep; otherwise start
// ends in [0, 360] and sweep in [-180, 180].
bool KVPolygon2D::GetFilletArc(const KVPoint2D& p, const KVPoint2D& vertex, const KVPoint2D& q, KVPoint2D& tangent1,
                               KVPoint2D& tangent2, KVPoint2D& centre, double& radius, double& start,
                               double& sweep) {
    constexpr double kParallel = 1e-4;
    bool inside = false, parallel = false;
    KVPoint2D crossing;
    KVLine2D::IntersectLines(p, vertex, vertex, q, inside, parallel, crossing, kParallel);
    if (parallel) return false;

    const double dp = vertex.DistanceTo(p);
    const double dn = vertex.DistanceTo(q);
    const KVPoint2D up = dp != 0.0 ? (p - vertex) / dp : KVPoint2D();
    const KVPoint2D un = dn != 0.0 ? (q - vertex) / dn : KVPoint2D();
    // Lengths within 0.1% of each other keep p and q as the tangent points; the nonzero dn avoids
    // the division.
    if (dn != 0.0 && std::fabs(dp / dn - 1.0) < 0.001) {
        tangent1 = p;
        tangent2 = q;
    } else if (dn > dp) {
        tangent1 = p;
        tangent2 = vertex + un * dp;
    } else {
        tangent2 = q;
        tangent1 = vertex + up * dn;
    }

    // Lines through the tangent points, perpendicular to their edges, meet at the centre.
    KVLine2D::IntersectLines(tangent1, tangent1 - Perp(up), tangent2, tangent2 - Perp(un), inside, parallel, centre,
                             kParallel);
    if (parallel) return false;
    // The nearer tangent point bounds the radius.
    const double largest = std::fmin(centre.DistanceTo(tangent1), centre.DistanceTo(tangent2));
    if (radius > 0.0 && radius < largest) {
        // Both edges move by the radius towards the inside of the corner.
        const double signedRadius = up.CrossProduct(un) > 0.0 ? radius : -radius;
        const KVPoint2D offsetP = Perp(up) * -signedRadius;
        const KVPoint2D offsetQ = Perp(un) * signedRadius;
        KVLine2D::IntersectLines(vertex + offsetP, p + offsetP, vertex + offsetQ, q + offsetQ, inside, parallel,
                                 centre, kParallel);
        if (parallel) return false;
        // The tangent points are the centre moved back across each offset onto its edge.
        tangent1 = centre - offsetP;
        tangent2 = centre - offsetQ;
    } else {
        radius = largest;
    }

    start = MathUtils::GetDirectionAngle(centre, tangent1);
    sweep = MathUtils::GetDirectionAngle(centre, tangent2) - start;
    if (sweep == 0.0 || std::fabs(sweep) == 360.0) return false;
    // Mirrors the angle about 90 and reverses the sweep, giving the values AppendCompassArc takes.
    start = 90.0 - start;
    sweep = -sweep;
    // Keeps the shorter way round.
    if (sweep > 180.0) sweep -= 360.0;
    else if (sweep < -180.0) sweep += 360.0;
    while (start < 0.0) start += 360.0;
    while (start > 360.0) start -= 360.0;
    return true;
}

// Angle 0 gives (cx, cy + r) and 90 gives (cx + r, cy), so angles grow clockwise from +y.
void KVPolygon2D::GetCompassPtOnCircle(KVPoint2D& point, double angle, const KVPoint2D& centre, double radius) {
    point = KVPoint2D(centre.x + radius * MathUtils::SinDeg(angle), centre.y + radius * MathUtils::CosDeg(angle));
}

// Bisects the range recursively, appending 2^depth - 1 points in order strictly between start and
// end; depth 8 gives 255. The ends themselves are never added.
void KVPolygon2D::AppendCompassArcPts(double start, double end, int32_t depth, const KVPoint2D& centre,
                                      double radius, KVPolygon2D& dst) {
    double middle = (start + end) / 2.0;
    KVPoint2D point;
    if (depth < 2) {
        GetCompassPtOnCircle(point, middle, centre, radius);
        dst.AddVertex(point);
        return;
    }
    AppendCompassArcPts(start, middle, depth - 1, centre, radius, dst);
    GetCompassPtOnCircle(point, middle >= 360.0 ? middle - 360.0 : middle, centre, radius);
    dst.AddVertex(point);
    AppendCompassArcPts(middle, end, depth - 1, centre, radius, dst);
}

// radius is a copy, so the largest-fillet choice inside GetFilletArc stays local.
void KVPolygon2D::AppendFilletArc(const KVPoint2D& spanStart, const KVPoint2D& vertex, const KVPoint2D& spanEnd,
                                  double radius, KVPolygon2D& dst) {
    KVPoint2D tangent1, tangent2, centre;
    double start = 0.0, sweep = 0.0;
    if (!GetFilletArc(spanStart, vertex, spanEnd, tangent1, tangent2, centre, radius, start, sweep)) return;
    AppendFilletArcFromValues(spanStart, spanEnd, radius, tangent1, tangent2, centre, start, sweep, dst);
}

void KVPolygon2D::AppendFilletArcFromValues(const KVPoint2D& spanStart, const KVPoint2D& spanEnd, double radius,
                                            const KVPoint2D& tangent1, const KVPoint2D& tangent2,
                                            const KVPoint2D& centre, double start, double sweep, KVPolygon2D& dst) {
    // A tangent point exactly equal to a span end is skipped, since the caller and the next vertex
    // add those.
    if (tangent1 != spanStart) dst.AddVertex(tangent1);
    if (sweep != 0.0) AppendCompassArc(start, sweep, centre, radius, dst);
    if (tangent2 != spanEnd) dst.AddVertex(tangent2);
}

void KVPolygon2D::AppendCompassArc(double start, double sweep, const KVPoint2D& centre, double radius,
                                   KVPolygon2D& dst) {
    // A negative sweep starts one turn up, and both ends drop one turn when the start is past 360.
    // For example, start 10 with sweep -30 runs from 370 down to 340.
    double a = start + (sweep < 0.0 ? 360.0 : 0.0);
    double b = a + sweep;
    if (b >= 360.0 && a > 360.0) {
        a -= 360.0;
        b -= 360.0;
    }
    AppendCompassArcPts(a, b, 8, centre, radius, dst);
}

// Only an arc vertex with radius near zero is updated. A zero radius makes GetFilletArc choose the
// largest fitting radius, which is then stored.
void KVPolygon2D::UpdateArcVertexRadius(const SVertex& previous, SVertex& vertex, const SVertex& next) {
    if (vertex.type != kArcVertex || !MathUtils::IsNearlyEqual(vertex.radius, 0.0, kDefaultTolerance)) return;
    KVPoint2D tangent1, tangent2, centre;
    double radius = vertex.radius, start, sweep;
    if (GetFilletArc(SpanStart(previous, vertex), vertex.point, SpanEnd(vertex, next), tangent1, tangent2, centre,
                     radius, start, sweep))
        vertex.radius = radius;
}

// Converts the curve run around a curve vertex of a closed polygon into dst with fixed settings:
// depth 4, arc step 7, four smoothing passes and no callback. When the corners before and after it
// wrap past the end of the list, only the open run from prevCorner to nextCorner is converted;
// otherwise the whole polygon is. Corner indexes not found are SIZE_MAX.
bool KVPolygon2D::ConvertCurveRun(size_t index, KVPolygon2D& dst, size_t& prevCorner, size_t& nextCorner) const {
    const size_t n = fVertices.size();
    if (!fClosed || index >= n || fVertices[index].type == kCornerVertex) return false;
    const bool hasPrev = GetPrevCornerIndex(index, prevCorner);
    const bool hasNext = GetNextCornerIndex(index, nextCorner);
    KVPolygon2D run;
    if (hasPrev && hasNext && prevCorner > nextCorner) {
        CLockForEdit lock(run);
        for (size_t i = prevCorner;; i = (i + 1) % n) {
            run.AddVertex(Pt(i), fVertices[i].type, fVertices[i].radius);
            if (i == nextCorner) break;
        }
        run.SetClosed(false);
    } else {
        run = *this;
    }
    run.ConvertCurveVertices(dst, false, 4, 7.0, 4, {});
    return true;
}

// Copies vertices first through last inclusive, wrapping past the end: with five vertices, 3 to 1
// copies 3, 4, 0, 1. dst is always cleared and left open, and only a closed source with both
// indexes in range fills it. Copying into itself goes through a temporary.
bool KVPolygon2D::CopyVertexRange(size_t first, size_t last, KVPolygon2D& dst) const {
    if (&dst == this) {
        KVPolygon2D range;
        const bool any = CopyVertexRange(first, last, range);
        dst = range;
        return any;
    }
    const size_t n = fVertices.size();
    dst.ClearVertices();
    dst.SetClosed(false);
    // Indexes beyond the list would never meet `last`.
    if (fClosed && n >= 2 && first < n && last < n) {
        CLockForEdit lock(dst);
        for (size_t i = first;; i = (i + 1) % n) {
            dst.AddVertex(Pt(i), fVertices[i].type, fVertices[i].radius);
            if (i == last) break;
        }
    }
    return !dst.fVertices.empty();
}

// Searches backwards from index, not counting index itself, for the nearest corner vertex. Only
// closed polygons with at least two vertices are searched, and corner is SIZE_MAX on failure.
bool KVPolygon2D::GetPrevCornerIndex(size_t index, size_t& corner) const {
    corner = SIZE_MAX;
    const size_t n = fVertices.size();
    if (!fClosed || n < 2 || index >= n) return false;
    for (size_t k = 1; k < n; ++k) {
        const size_t c = (index + n - k) % n;
        if (fVertices[c].type == kCornerVertex) {
            corner = c;
            return true;
        }
    }
    return false;
}

// Forward counterpart of GetPrevCornerIndex.
bool KVPolygon2D::GetNextCornerIndex(size_t index, size_t& corner) const {
    corner = SIZE_MAX;
    const size_t n = fVertices.size();
    if (!fClosed || n < 2 || index >= n) return false;
    for (size_t k = 1; k < n; ++k) {
        const size_t c = (index + k) % n;
        if (fVertices[c].type == kCornerVertex) {
            corner = c;
            return true;
        }
    }
    return false;
}

}  // namespace KVFC::Math
