// Contact points of two KVPolygon2D outlines: where they meet, and whether they cross or only
// touch there. Every walk takes the edges of `other` in the outer loop and this polygon's edges
// in the inner loop.
#include "foundation/math/KVPolygon2D.h"
#include "foundation/math/MathUtils.h"

namespace KVFC::Math {

// Decides whether this polygon's vertex at vertexIndex, which meets edge edgeIndex of other,
// crosses other's outline (true) or only touches it (false). At either end of that edge it asks
// whether other's outline on the two sides of the shared point lies on different sides of this
// polygon. Between the ends it asks whether the chord joining the vertex's distinct neighbours
// properly crosses the edge's line.
bool KVPolygon2D::IsCrossingAtVertex(size_t vertexIndex, const KVPolygon2D& other, size_t edgeIndex,
                                     double tolerance) const {
    // An index out of range, or a missing distinct neighbour below, gives false, so the contact
    // counts as a touch.
    if (vertexIndex >= fVertices.size() || edgeIndex >= other.fVertices.size()) return false;
    const KVPoint2D& p = Pt(vertexIndex);
    const KVPoint2D& q = other.Pt(edgeIndex);
    size_t next;
    if (!other.FindNextDistinctVertex(edgeIndex, next, tolerance)) return false;
    const KVPoint2D& qn = other.Pt(next);
    // Insideness is always tested against this polygon, with the caller's tolerance.
    auto inside = [&](const KVPoint2D& point) { return IsPtInside(point, tolerance); };
    if (MathUtils::IsNearlyEqualPoint2D(p, q, tolerance)) {
        size_t previous;
        if (!other.FindPreviousDistinctVertex(edgeIndex, previous, tolerance)) return false;
        // Compares the midpoints of other's edges before and after q. For example, if one is
        // inside this polygon and the other outside, other's outline passes through at q, so it
        // crosses.
        return inside((other.Pt(previous) + q) / 2.0) != inside((q + qn) / 2.0);
    }
    if (MathUtils::IsNearlyEqualPoint2D(p, qn, tolerance)) {
        size_t afterNext;
        if (!other.FindNextDistinctVertex(next, afterNext, tolerance)) return false;
        // Same test at the edge end qn, using the edge after it and the edge q-qn.
        return inside((other.Pt(afterNext) + qn) / 2.0) != inside((q + qn) / 2.0);
    }
    // The vertex lies inside other's edge: the chord between its neighbours must cross that line.
    size_t before, after;
    if (!FindPreviousDistinctVertex(vertexIndex, before, tolerance) ||
        !FindNextDistinctVertex(vertexIndex, after, tolerance))
        return false;
    double x = 0.0, y = 0.0;
    bool flagged, atStart, atEnd, onChord, onEdge;
    KVLine2D::ComputeLineIntersection(Pt(before), Pt(after), q, qn, x, y, flagged, atStart, atEnd, onChord, onEdge,
                                      tolerance);
    // A flagged result, a meeting off the chord, or one at either end of the chord counts as a
    // touch.
    return !flagged && onChord && !atStart && !atEnd;
}

// Returns 1 for a crossing, 0 for a touch, and -1 when the contact is left for the next pair of
// edges. Starts are tested before ends, and other's start before this polygon's. A contact at none
// of the four ends lies inside both edges and is a crossing.
int KVPolygon2D::ContactDecision(const KVPolygon2D& other, size_t otherEdge, size_t thisEdge,
                                 const KVPoint2D& contact, double tolerance) const {
    const KVLine2D a = other.GetEdge(otherEdge);
    const KVLine2D b = GetEdge(thisEdge);
    // Roles swap here: other's vertex is tested against this polygon's edge.
    if (contact.IsNear(a.GetStart(), tolerance))
        return other.IsCrossingAtVertex(otherEdge, *this, thisEdge, tolerance) ? 1 : 0;
    if (contact.IsNear(b.GetStart(), tolerance))
        return IsCrossingAtVertex(thisEdge, other, otherEdge, tolerance) ? 1 : 0;
    // At an edge end: decided at the next pair of edges, where the contact is a start.
    if (contact.IsNear(a.GetEnd(), tolerance) || contact.IsNear(b.GetEnd(), tolerance)) return -1;
    return 1;
}

// Reports whether any edge pair meets within both edges, and sets touchOnly when none of those
// contacts is a crossing. point receives the crossing contact, or the last contact found if none
// crosses; it is left unchanged when nothing meets.
bool KVPolygon2D::IntersectPolygon(const KVPolygon2D& other, bool& touchOnly, KVPoint2D& point,
                                   double tolerance) const {
    bool result = false, crossing = false;
    // Both loops stop at the first crossing, since one is enough to clear touchOnly.
    for (size_t i = 0; i < other.EdgeCount() && !crossing; ++i) {
        const KVLine2D a = other.GetEdge(i);
        for (size_t j = 0; j < EdgeCount(); ++j) {
            KVPoint2D x;
            bool within = false;
            const bool met = a.Intersect(GetEdge(j), x, within);
            // A contact whose Intersect returns false still counts but is never decided, so it
            // stays a touch. A -1 from ContactDecision is treated the same way.
            if (!within) continue;
            result = true;
            point = x;
            if (met && ContactDecision(other, i, j, x, tolerance) == 1) {
                crossing = true;
                break;
            }
        }
    }
    touchOnly = result && !crossing;
    return result;
}

bool KVPolygon2D::IntersectPolygon(const KVPolygon2D& other, bool& touchOnly, double tolerance) const {
    KVPoint2D scratch;
    return IntersectPolygon(other, touchOnly, scratch, tolerance);
}

// Walks every pair, unlike IntersectPolygon, and appends every contact to points, which is not
// cleared first.
bool KVPolygon2D::GetContactPoints(const KVPolygon2D& other, bool& touchOnly, std::vector<KVPoint2D>& points,
                                   double tolerance) const {
    bool result = false, crossing = false;
    for (size_t i = 0; i < other.EdgeCount(); ++i) {
        const KVLine2D a = other.GetEdge(i);
        for (size_t j = 0; j < EdgeCount(); ++j) {
            KVPoint2D x;
            bool within = false;
            const bool met = a.Intersect(GetEdge(j), x, within);
            if (!within) continue;
            result = true;
            points.push_back(x);
            // Once a crossing is known, later contacts skip the decision.
            if (met && !crossing && ContactDecision(other, i, j, x, tolerance) == 1) crossing = true;
        }
    }
    touchOnly = result && !crossing;
    return result;
}

// Sorts each contact into crossings or touches, appending to both without clearing them. A contact
// at an edge start is decided at once. One at an edge end is held, and becomes a touch unless the
// following edge's pair reports the same point as a start. Contacts inside both edges are
// crossings, and collinear overlaps are touches.
bool KVPolygon2D::ClassifyContactPoints(const KVPolygon2D& other, bool& touchOnly, std::vector<KVPoint2D>& crossings,
                                        std::vector<KVPoint2D>& touches, double tolerance) const {
    bool result = false, crossing = false;
    bool pendingOtherEnd = false;  // a contact at the end of the previous edge of `other`
    KVPoint2D otherEndContact;
    const size_t otherEdges = other.EdgeCount();
    const size_t thisEdges = EdgeCount();
    for (size_t i = 0; i < otherEdges; ++i) {
        // With no edges here no pair is tried and nothing is held.
        if (thisEdges == 0) continue;
        const KVLine2D a = other.GetEdge(i);
        bool atOtherStart = false;
        bool pendingOtherEndNext = false;
        KVPoint2D nextOtherEndContact;
        bool pendingThisEnd = false;  // a contact at the end of the previous edge of this polygon
        KVPoint2D thisEndContact;
        for (size_t j = 0; j < thisEdges; ++j) {
            const KVLine2D b = GetEdge(j);
            bool os = false, ts = false;
            bool pairPendingThisEnd = false;
            KVPoint2D pairThisEndContact;
            KVPoint2D x;
            bool flag = false;  // untouched, so false, when the boxes do not overlap
            // The meeting itself uses kDefaultTolerance, while the end tests below use the
            // caller's tolerance.
            const bool met = KVLine2D::IntersectSegmentsBoxed(a.GetStart(), a.GetEnd(), b.GetStart(), b.GetEnd(), x,
                                                              flag, kDefaultTolerance);
            if (met) {
                result = true;
                // A flagged meeting is a touch with no further test.
                if (flag) {
                    touches.push_back(x);
                } else {
                    os = x.IsNear(a.GetStart(), tolerance);
                    ts = x.IsNear(b.GetStart(), tolerance);
                    const bool oe = x.IsNear(a.GetEnd(), tolerance);
                    const bool te = x.IsNear(b.GetEnd(), tolerance);
                    // A start of either edge is decided here, other's start taking precedence. os
                    // and ts also tell the held ends below that the point was seen as a start.
                    if (os || ts) {
                        const bool crosses = os ? other.IsCrossingAtVertex(i, *this, j, tolerance)
                                                : IsCrossingAtVertex(j, other, i, tolerance);
                        (crosses ? crossings : touches).push_back(x);
                        crossing = crossing || crosses;
                    } else if (te) {
                        // The last edge of an open polygon has no following edge to see this point
                        // as a start, so it is a touch at once.
                        if (!fClosed && j == thisEdges - 1) {
                            touches.push_back(x);
                        } else {
                            // Held until the next edge here is tried against the same edge of
                            // other.
                            pairPendingThisEnd = true;
                            pairThisEndContact = x;
                        }
                    } else if (oe) {
                        if (!other.fClosed && i == otherEdges - 1) {
                            touches.push_back(x);
                        } else {
                            // Held until the next edge of other has been tried against every edge
                            // here.
                            pendingOtherEndNext = true;
                            nextOtherEndContact = x;
                        }
                    } else {
                        // Inside both edges: a plain crossing.
                        crossings.push_back(x);
                        crossing = true;
                    }
                }
            } else if (flag) {
                // Parallel edges: a collinear overlap touches at the first shared end found.
                if (MathUtils::IsNearlyEqual(b.GetStart().DistanceTo(a.ProjectPt(b.GetStart())), 0.0, tolerance)) {
                    // Checks b's start, then b's end, then a's start, keeping only the first one
                    // found on the other segment.
                    if (a.IsPtOnLine(b.GetStart(), tolerance)) {
                        ts = true;
                        touches.push_back(b.GetStart());
                        result = true;
                    } else if (a.IsPtOnLine(b.GetEnd(), tolerance)) {
                        touches.push_back(b.GetEnd());
                        result = true;
                    } else if (b.IsPtOnLine(a.GetStart(), tolerance)) {
                        os = true;
                        touches.push_back(a.GetStart());
                        result = true;
                    }
                }
            }
            // Collects, over all edges here, whether the start of other's current edge was met.
            atOtherStart = atOtherStart || os;
            // The end held from the previous pair is a touch unless this pair met b's start, which
            // is the same vertex.
            if (pendingThisEnd && !ts) touches.push_back(thisEndContact);
            pendingThisEnd = pairPendingThisEnd;
            thisEndContact = pairThisEndContact;
        }
        // The held end of other's previous edge is a touch unless some pair met the start of the
        // current edge.
        if (pendingOtherEnd && !atOtherStart) touches.push_back(otherEndContact);
        pendingOtherEnd = pendingOtherEndNext;
        otherEndContact = nextOtherEndContact;
    }
    touchOnly = result && !crossing;
    return result;
}

}  // namespace KVFC::Math
