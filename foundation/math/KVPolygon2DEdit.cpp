// Editing of KVPolygon2D as a whole: reversing, joining, opening, moving and transforming,
// offsetting, the simplifications, arc radius completion and the bounds along a direction.
#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/math/KVPolygon2D.h"
#include "foundation/math/KVTransformMatrix.h"
#include "foundation/math/MathUtils.h"

namespace KVFC::Math {

// Walks inward from both ends and swaps each pair, so an odd middle vertex stays where it is. With
// withAttributes false only the points move, and each index keeps its own type and other
// attributes.
void KVPolygon2D::ReverseVertices(bool withAttributes) {
    const size_t n = fVertices.size();
    for (size_t i = 0; i < n / 2; ++i) {
        SVertex& a = fVertices[i];
        SVertex& b = fVertices[n - 1 - i];
        if (withAttributes) {
            std::swap(a, b);
        } else {
            std::swap(a.point, b.point);
        }
    }
    KeepBounds();
}

// Returns false when either polyline is closed or no pair of ends meets. A this with fewer than
// two vertices becomes a copy of other. An other with fewer than two leaves this unchanged and
// still returns true.
bool KVPolygon2D::JoinPolyline(const KVPolygon2D& other, double tolerance, bool respectKinds) {
    if (fClosed || other.fClosed) return false;
    if (fVertices.size() < 2) {
        *this = other;
        return true;
    }
    if (other.fVertices.size() < 2) return true;
    const SVertex& thisFirst = fVertices.front();
    const SVertex& thisLast = fVertices.back();
    const SVertex& otherFirst = other.fVertices.front();
    const SVertex& otherLast = other.fVertices.back();
    auto meet = [&](const SVertex& a, const SVertex& b) {
        return MathUtils::IsNearlyEqualPoint2D(a.point, b.point, tolerance) && (!respectKinds || a.type == b.type);
    };
    // `head` followed by `tail` without its first vertex.
    auto join = [&](KVPolygon2D head, KVPolygon2D tail, bool reverseHead, bool reverseTail) {
        // head and tail are copies, so reversing them touches neither *this nor other before the
        // final assignment. Reversal carries the vertex kinds along only when kinds are respected.
        if (reverseHead) head.ReverseVertices(respectKinds);
        if (reverseTail) tail.ReverseVertices(respectKinds);
        // The tail's first vertex is dropped because it meets the head's last within tolerance, so
        // the joined point keeps the head's position.
        head.fVertices.insert(head.fVertices.end(), tail.fVertices.begin() + 1, tail.fVertices.end());
        head.fClosed = false;
        head.UpdateBounds();
        *this = head;
        KeepBounds();
    };
    // The four end pairings are tried in this order and the first match wins. For example, this
    // A-B and other C-B meet last-to-last, so other is reversed to B-C and the result is A-B-C.
    // When the two firsts meet, this is reversed and other follows it.
    if (meet(thisLast, otherFirst)) join(*this, other, false, false);
    else if (meet(thisLast, otherLast)) join(*this, other, false, true);
    else if (meet(thisFirst, otherLast)) join(other, *this, false, false);
    else if (meet(thisFirst, otherFirst)) join(*this, other, true, false);
    else return false;
    return true;
}

// Maps every point and rebuilds the bounding fields in the same pass. An empty polygon ends with
// all four bounds at zero.
template <class Map>
void KVPolygon2D::MapPoints(Map map) {
    fMinX = fMaxX = fMinY = fMaxY = 0.0;
    bool first = true;
    for (SVertex& v : fVertices) {
        v.point = map(v.point);
        const KVPoint2D& p = v.point;
        if (first) {
            fMinX = fMaxX = p.x;
            fMinY = fMaxY = p.y;
            first = false;
            continue;
        }
        if (p.x < fMinX) fMinX = p.x;
        if (p.x > fMaxX) fMaxX = p.x;
        if (p.y < fMinY) fMinY = p.y;
        if (p.y > fMaxY) fMaxY = p.y;
    }
}

void KVPolygon2D::Move(double dx, double dy) {
    MapPoints([&](const KVPoint2D& p) { return KVPoint2D(p.x + dx, p.y + dy); });
}

void KVPolygon2D::ApplyTransform(const KVTransformMatrix& matrix) {
    MapPoints([&](const KVPoint2D& p) {
        const KVPoint3D q = matrix.TransformPoint(KVPoint3D(p.x, p.y, 0.0));
        return KVPoint2D(q.x, q.y);
    });
}

// Turns about the centre of the stored bounding box, so those fields must be current when this is
// called.
void KVPolygon2D::Rotate(double degrees) {
    RotateAround(KVPoint2D(fMinX + (fMaxX - fMinX) / 2.0, fMinY + (fMaxY - fMinY) / 2.0), degrees);
}

// Shifts the centre to the origin, applies the rotation with z set to zero, and shifts back. Each
// step recomputes the bounds through MapPoints.
void KVPolygon2D::RotateAround(const KVPoint2D& centre, double degrees) {
    Move(-centre.x, -centre.y);
    const double radians = MathUtils::DegreesToRadians(degrees);
    const double sn = std::sin(radians);
    const double cs = std::cos(radians);
    TransformMatrix rotation{};
    rotation.a00 = cs;
    rotation.a01 = sn;
    rotation.a10 = -sn;
    rotation.a11 = cs;
    rotation.a22 = 1.0;
    ApplyTransform(KVTransformMatrix(rotation));
    Move(centre.x, centre.y);
}

void KVPolygon2D::Offset(double distance, bool outward, KVPolygon2D& out) const {
    // Builds into a temporary when out is this, because out.ClearVertices would otherwise erase
    // the source before it is read.
    if (&out == this) {
        KVPolygon2D result;
        Offset(distance, outward, result);
        out = result;
        return;
    }
    out.ClearVertices();
    const size_t n = fVertices.size();
    if (n == 0) return;
    const KVPoint2D average = GetVertexAverage();
    // The area's sign gives the winding, and outward flips it. Together they choose which side of
    // each bisector the vertices move to.
    double sign = GetArea() > 0.0 ? 1.0 : -1.0;
    if (!outward) sign = -sign;
    for (size_t i = 0; i < n; ++i) {
        const KVPoint2D& point = Pt(i);
        KVPoint2D d1 = (point - Pt(i == 0 ? n - 1 : i - 1)).GetNormalized();
        KVPoint2D d2 = (Pt((i + 1) % n) - point).GetNormalized();
        // The ends of an open polyline have one edge each: nothing wraps to the other end.
        if (!fClosed && n > 1) {
            if (i == 0) d1 = d2;
            if (i + 1 == n) d2 = d1;
        }
        // Each vertex moves a fixed distance along the perpendicular to the bisector of its unit
        // edge directions. For example, with d1 (1,0) and d2 (0,1), b is (0.707, 0.707) and m is
        // (0.707, -0.707) times sign. The move is not lengthened at corners.
        const KVPoint2D b = (d1 + d2).GetNormalized();
        KVPoint2D m = KVPoint2D(b.y, -b.x) * sign;
        // The two edges cancel (a spike, or a zero-length edge): move away from the middle.
        if (!MathUtils::IsNearlyEqual(m.GetLength(), 1.0, kDefaultTolerance)) m = (point - average).GetNormalized();
        out.AddVertex(point + m * distance);
    }
    out.SetClosed(fClosed);
}

// Each vertex is compared only with the last one kept. With tolerance t, points at 0, 0.6t and
// 1.2t along a line keep the first and the third. The last vertex of a closed polygon is never
// compared with the first.
void KVPolygon2D::RemoveCoincidentVertices(double tolerance) {
    // One pass: deleting a vertex and walking again from the start only ever compares the next
    // vertex with the one kept before it.
    if (fVertices.size() < 2) return KeepBounds();
    std::vector<SVertex> kept;
    kept.reserve(fVertices.size());
    kept.push_back(fVertices.front());
    for (size_t i = 1; i < fVertices.size(); ++i)
        if (!(kept.back().point.DistanceTo(Pt(i)) < tolerance)) kept.push_back(fVertices[i]);
    const bool deleted = kept.size() != fVertices.size();
    ReplaceVertices(std::move(kept), deleted);
}

void KVPolygon2D::RemoveCollinearVertices(bool onlyNearShortEdges, double crossTolerance, double distanceTolerance) {
    const size_t n = fVertices.size();
    // One pass over the candidates. The vertex before a candidate is the last one kept (for the
    // first candidates of a closed polygon, the last vertex, which no deletion has reached yet);
    // the vertex after it is the next one not yet examined, or for the last candidate of a closed
    // polygon the first vertex still in the list.
    auto collinear = [&](const KVPoint2D& p, const KVPoint2D& v, const KVPoint2D& q) {
        // u and w both point away from v. Their cross product is near zero for a straight pass and
        // also for a hairpin where the two edges fold back.
        const KVPoint2D u = (p - v).GetNormalized();
        const KVPoint2D w = (q - v).GetNormalized();
        if (!MathUtils::IsNearlyEqual(u.CrossProduct(w), 0.0, crossTolerance)) return false;
        // With onlyNearShortEdges set, a collinear vertex is removed only when one of its two
        // edges is shorter than distanceTolerance.
        return !onlyNearShortEdges || v.DistanceTo(p) < distanceTolerance || v.DistanceTo(q) < distanceTolerance;
    };
    std::vector<SVertex> kept;
    kept.reserve(n);
    if (fClosed) {
        for (size_t r = 0; r < n; ++r) {
            const KVPoint2D& p = kept.empty() ? Pt(n - 1) : kept.back().point;
            const KVPoint2D& q = r + 1 < n ? Pt(r + 1) : (kept.empty() ? Pt(r) : kept.front().point);
            if (!collinear(p, Pt(r), q)) kept.push_back(fVertices[r]);
        }
    } else {
        // An open polyline with fewer than three vertices has no interior vertex. Its two ends are
        // always kept.
        if (n < 3) return KeepBounds();
        kept.push_back(fVertices.front());
        for (size_t r = 1; r + 1 < n; ++r)
            if (!collinear(kept.back().point, Pt(r), Pt(r + 1))) kept.push_back(fVertices[r]);
        kept.push_back(fVertices.back());
    }
    const bool deleted = kept.size() != n;
    ReplaceVertices(std::move(kept), deleted);
}

void KVPolygon2D::RemoveSpikes(double angleThreshold, double crossTolerance, double lengthTolerance) {
    const double t = lengthTolerance;
    // The ends of an open polyline are never candidates: v starts at 1 and stops before the last
    // index. A closed polygon wraps f and e around.
    size_t v = fClosed ? 0 : 1;
    while (true) {
        const size_t n = fVertices.size();
        const size_t end = fClosed ? n : (n > 0 ? n - 1 : 0);
        if (v >= end) break;
        const size_t f = v == 0 ? n - 1 : v - 1;
        const size_t e = v + 1 == n ? 0 : v + 1;
        KVPoint2D toF = Pt(f) - Pt(v);
        KVPoint2D toE = Pt(e) - Pt(v);
        const double k = toF.GetLength();
        const double l = toE.GetLength();
        // A vertex with either adjacent edge not clearly longer than the length tolerance is
        // skipped.
        if (!MathUtils::IsClearlyGreater(k, 0.0, t) || !MathUtils::IsClearlyGreater(l, 0.0, t)) {
            ++v;
            continue;
        }
        toF.Normalize();
        toE.Normalize();
        const double angle = KVPoint2D::GetAngleBetween(toF, toE, true) * kRadiansToDegrees;
        // Only vertices whose two edges meet at an angle no wider than angleThreshold degrees are
        // treated as possible spikes.
        if (angle > angleThreshold) {
            ++v;
            continue;
        }
        bool cutF = false, usableP = false, haveR = false;
        size_t r = 0;
        KVPoint2D candidateP, candidateQ;
        double ratioP = 0.0, ratioQ = 0.0;
        // The edge r-f exists only for a closed polygon or when f is not the first vertex of an
        // open polyline. The check on the e side follows the same rule.
        if (fClosed || f != 0) {
            r = f == 0 ? n - 1 : f - 1;
            haveR = true;
            cutF = CheckCornerAgainstEdge(Pt(r), Pt(f), Pt(v), Pt(e), toF, toE, t, candidateP, usableP);
            if (usableP) {
                const double d = Pt(v).DistanceTo(candidateP);
                // ratioP compares the edge v-f with the distance from v to the candidate point, so
                // 1 means equal lengths.
                ratioP = std::max(k, d) / std::min(k, d);
            }
        }
        bool cutE = false, usableQ = false;
        if (fClosed || e < n - 1) {
            const size_t r2 = e + 1 == n ? 0 : e + 1;
            cutE = CheckCornerAgainstEdge(Pt(r2), Pt(e), Pt(v), Pt(f), toE, toF, t, candidateQ, usableQ);
            if (usableQ) {
                const double d = Pt(v).DistanceTo(candidateQ);
                ratioQ = std::max(l, d) / std::min(l, d);
            }
        }
        if (!cutF && !cutE) {
            ++v;
            continue;
        }
        bool move = false;
        KVPoint2D target;
        size_t neighbour = 0;
        double ratio;
        if (!usableP && !usableQ) {
            ratio = std::max(k, l) / std::min(k, l);
        } else if (usableP && (!usableQ || ratioQ > ratioP)) {
            move = true;
            target = candidateP;
            neighbour = f;
            ratio = ratioP;
        } else {
            move = true;
            target = candidateQ;
            neighbour = e;
            ratio = ratioQ;
        }
        // The allowed ratio grows as the angle narrows. At 30° it is 1.5 / 0.5 = 3; at 10° it is
        // about 8.6. Angles of 5° or less always go.
        const bool goes = angle <= 5.0 || 1.5 / std::sin(MathUtils::DegreesToRadians(angle)) > ratio;
        if (!goes) {
            ++v;
            continue;
        }
        // The vertex either moves to the chosen point and absorbs that neighbour, or is deleted
        // outright.
        if (move) {
            fVertices[v].point = target;
            DeleteVertex(neighbour);
        } else {
            DeleteVertex(v);
        }
        // Steps back so that the vertices whose neighbours just changed are examined again. When
        // neither r nor f lies below v, v keeps its index.
        if (haveR && r < v) v = r;
        else if (f < v) v = f;
    }
    // Deleting and moving vertices can leave straight runs behind; this pass removes them.
    RemoveCollinearVertices(false, crossTolerance, t);
    KeepBounds();
}

void KVPolygon2D::CompleteArcRadii() {
    const size_t n = fVertices.size();
    if (n < 2) return;
    // A last point repeating the first makes vertex 0 a duplicate of the closing vertex.
    const bool duplicate = n >= 3 && MathUtils::IsNearlyEqualPoint2D(Pt(0), Pt(n - 1), kDefaultTolerance);
    // When the first point repeats the last, vertex 0 is skipped. The outline is then treated as
    // wrapped, with index 1 as its start.
    const size_t start = duplicate ? 1 : 0;
    const bool wraps = duplicate || fClosed;
    std::vector<SVertex>& v = fVertices.Items();
    // For example, n = 5 with Pt(0) equal to Pt(4) gives calls on (4,1,2), then (1,2,3) and
    // (2,3,4), then (3,4,1). Each of the two wrapped calls is made only when its middle vertex is
    // not a corner.
    if (wraps && v[start].type != kCornerVertex) UpdateArcVertexRadius(v[n - 1], v[start], v[start + 1]);
    for (size_t k = start + 1; k + 1 < n; ++k) UpdateArcVertexRadius(v[k - 1], v[k], v[k + 1]);
    if (wraps && v[n - 1].type != kCornerVertex) UpdateArcVertexRadius(v[n - 2], v[n - 1], v[start]);
}

void KVPolygon2D::MakeOpen() {
    if (!fClosed) return;
    const size_t n = fVertices.size();
    // With corner vertices at both ends no curve crosses the seam, so clearing the closed flag is
    // enough.
    if (n < 2 || (fVertices.front().type == kCornerVertex && fVertices.back().type == kCornerVertex)) {
        SetClosed(false);
        return;
    }
    // The seam run starts at vertex 0 when that vertex is a curve vertex, and otherwise at the
    // last vertex.
    const size_t seam = fVertices.front().type != kCornerVertex ? 0 : n - 1;
    KVPolygon2D flat;
    size_t before = 0, after = 0;
    // A failed conversion, or one with no points, leaves the polygon unchanged and still closed.
    if (!ConvertCurveRun(seam, flat, before, after)) return;
    const size_t count = flat.fVertices.size();
    if (count == 0) return;
    KVPoint2D c0, c1;
    double distance = 0.0;
    int32_t f = 0, g = 0;
    flat.GetClosestPoint(c0, Pt(0), distance, f);
    flat.GetClosestPoint(c1, Pt(n - 1), distance, g);
    // c0 and c1 are the points of the flattened run closest to the first and last vertices. h is
    // the vertex after c0's edge, so the new outline starts at c0 and continues along the
    // flattened run.
    const size_t h = (static_cast<size_t>(f) + 1) % count;

    // The pieces are polylines: their simplification must keep their ends.
    KVPolygon2D open;
    {
        // The block limits the lock to the building of open; it ends before open is copied into
        // *this.
        CLockForEdit lock(open);
        open.fClosed = false;
        open.AddVertex(c0);
        KVPolygon2D piece;
        if (flat.fClosed) {
            flat.CopyVertexRange(h, static_cast<size_t>(g), piece);
            open.AddVertices(piece);
            open.AddVertex(c1);
            open.RemoveCollinearVertices(false, 0.025, kDefaultTolerance);
        } else {
            for (size_t i = h; i + 1 < count; ++i) open.AddVertex(flat.Pt(i));
            open.RemoveCollinearVertices(false, 0.025, kDefaultTolerance);
            // For an open flattened run, the outline is the flattened points from h onward, then
            // this polygon's vertices from after to before, then the flattened points up to edge
            // g, ending at c1.
            CopyVertexRange(after, before, piece);
            open.AddVertices(piece);
            KVPolygon2D tail;
            tail.fClosed = false;
            for (size_t i = 1; i <= static_cast<size_t>(g) && i < count; ++i) tail.AddVertex(flat.Pt(i));
            tail.AddVertex(c1);
            tail.RemoveCollinearVertices(false, 0.025, kDefaultTolerance);
            open.AddVertices(tail);
        }
        open.SetClosed(false);
    }
    *this = open;
}

// Each point is taken into the axis frame, where the minimum and maximum of both coordinates are
// found. The four box corners are then carried back in the order min-min, max-min, max-max,
// min-max. An empty polygon yields four copies of the point mapped from the axis-frame origin.
void KVPolygon2D::GetBoundsAlongLine(const KVLine2D& axis, KVPolygon2D& out) const {
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    for (size_t i = 0; i < fVertices.size(); ++i) {
        const KVPoint2D local = axis.ToLocalFrame(Pt(i));
        if (i == 0) {
            minX = maxX = local.x;
            minY = maxY = local.y;
            continue;
        }
        if (local.x < minX) minX = local.x;
        if (local.y < minY) minY = local.y;
        if (local.x > maxX) maxX = local.x;
        if (local.y > maxY) maxY = local.y;
    }
    // The world axes seen from the axis frame carry axis-frame points back into the world.
    const KVLine2D back(axis.ToLocalFrame(KVPoint2D(0.0, 0.0)), axis.ToLocalFrame(KVPoint2D(1.0, 0.0)));
    out.ClearVertices();
    out.AddVertex(back.ToLocalFrame(KVPoint2D(minX, minY)));
    out.AddVertex(back.ToLocalFrame(KVPoint2D(maxX, minY)));
    out.AddVertex(back.ToLocalFrame(KVPoint2D(maxX, maxY)));
    out.AddVertex(back.ToLocalFrame(KVPoint2D(minX, maxY)));
}

void KVPolygon2D::GetOrientedBounds(const KVPoint2D& direction, KVPoint2D& corner1, KVPoint2D& corner2,
                                    KVPoint2D& corner3, KVPoint2D& corner4, const CurveFlattener& flatten) const {
    KVPolygon2D copy;
    bool flattened = false;
    // The flattener is used only when one is given and the polygon has curve vertices. A failed or
    // empty flattening falls back to the vertex points.
    if (flatten && HasCurveVertices()) flattened = flatten(*this, copy) && !copy.fVertices.empty();
    // Without a flattened outline, the vertex points themselves.
    const KVPolygon2D& outline = flattened ? copy : *this;
    // An empty outline returns without writing any corner.
    if (outline.fVertices.empty()) return;

    const KVPoint2D d = direction.GetNormalized();
    const KVPoint2D e = d.GetPerpendicular();
    KVPoint2D plusD, minusD, plusE, minusE;
    const KVPoint2D& origin = outline.Pt(0);
    // Each point's offset from vertex 0 is projected onto d and onto its perpendicular e. The
    // longest projection on each side is kept. The side vectors start at zero, so vertex 0 always
    // lies within the box.
    for (size_t i = 1; i < outline.fVertices.size(); ++i) {
        const KVPoint2D r = outline.Pt(i) - origin;
        const KVPoint2D cd = d * r.DotProduct(d);
        const KVPoint2D ce = e * r.DotProduct(e);
        KVPoint2D& sideD = (cd.GetNormalized() - d).GetSquaredLength() < kSquaredTolerance ? plusD : minusD;
        if (cd.GetSquaredLength() > sideD.GetSquaredLength()) sideD = cd;
        KVPoint2D& sideE = (ce.GetNormalized() - e).GetSquaredLength() < kSquaredTolerance ? plusE : minusE;
        if (ce.GetSquaredLength() > sideE.GetSquaredLength()) sideE = ce;
    }
    // corner1 and corner2 lie on the +e side, and corner3 and corner4 on the -e side. The
    // odd-numbered corners lie on the -d side.
    corner1 = origin + minusD + plusE;
    corner2 = origin + plusD + plusE;
    corner3 = origin + minusD + minusE;
    corner4 = origin + plusD + minusE;
}

}  // namespace KVFC::Math
