// The derived geometry of walls: path, footprint, outlines, elevation profile, largest polygon,
// and the top and bottom profiles written as heights and peak breaks.
#include <cmath>
#include <cstring>

#include "foundation/math/MathUtils.h"
#include "foundation/objects/HostObjectType.h"
#include "foundation/objects/KVObjectAttr.h"
#include "foundation/objects/KVPolygon2DObj.h"
#include "foundation/objects/KVWallObj.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXTraversal.h"
#include "sdk/HXVertices.h"
#include "sdk/KCOM.h"
#include "sdk/MathConstants.h"

namespace KVFC::KVObjects {

using Math::KVArc2D;
using Math::KVPoint2D;
using Math::KVPoint3D;
using Math::KVPolygon2D;
using Math::KVPolygon3D;
using Math::KVTransformMatrix;
using Math::MathUtils;
using Math::kDefaultTolerance;

namespace {

// The margin by which a top peak must stay above the bottom profile, and a bottom peak below the
// top. A clamped peak is placed exactly this far from the opposite profile.
constexpr double kPeakClearance = 0.001;

// Rectangles, polygons and polylines are read the same way, through KVPolygon2DObj.
bool IsPolygonal(int16_t type) { return type == kHostRectangle || type == kHostPolygon || type == kHostPolyline; }

// Program variables 9872 and 550 on or off, the pair the host reads while a wall is taken apart.
void SetExtractionVariables(bool on) {
    // Without gSDK neither variable is touched.
    if (!gSDK) return;
    const uint8_t value = on ? 1 : 0;
    if (on) {
        gSDK->SetProgramVariable(9872, &value);
        gSDK->SetProgramVariable(550, &value);
    } else {
        // They are switched off in the reverse of the order they were switched on.
        gSDK->SetProgramVariable(550, &value);
        gSDK->SetProgramVariable(9872, &value);
    }
}

// The edge (i, i + 1, the last to 0) whose ends lie nearest to the point in summed distance.
void NearestEdge(const KVPolygon2D& polygon, const KVPoint2D& point, KVPoint2D& first, KVPoint2D& second) {
    // An empty polygon leaves first and second as they were. Example: for the point (0,0) and a
    // square with corners (±1,±1), each edge sums to about 2.83, so the first edge in vertex order
    // wins, because the comparison is strict.
    const size_t n = polygon.GetVertexCount();
    // Any real distance sum beats this, so the first edge always sets first and second.
    double best = 1e300;
    for (size_t i = 0; i < n; ++i) {
        const KVPoint2D& a = polygon.GetVertexPoint(i);
        const KVPoint2D& b = polygon.GetVertexPoint((i + 1) % n);
        const double sum = a.DistanceTo(point) + b.DistanceTo(point);
        if (sum < best) {
            best = sum;
            first = a;
            second = b;
        }
    }
}

// Walks a container's members recursively and accumulates each plug-in's or symbol's transform
// into the matrix. Nested outlines are kept only once: a polygon inside a kept one is dropped, and
// a polygon enclosing a kept one replaces the first such. Any other kept outlines it also encloses
// stay in the list.
void CollectOutlines(QNObjectHandle container, const KVTransformMatrix& matrix, std::vector<KVPolygon2D>& outlines) {
    for (QNObjectHandle m = HX_FirstMemberObject(gCurrentHostCallback, container); m;
         m = HX_NextObject(gCurrentHostCallback, m)) {
        const int16_t type = TypeOf(m);
        if (IsPolygonal(type)) {
            KVPolygon2D polygon;
            KVPolygon2DObj(m).GetPolygon(polygon);
            polygon.RemoveCoincidentVertices(kDefaultTolerance);
            polygon.SetClosed(true);
            polygon.ApplyTransform(matrix);
            // Written as !(>) so that a NaN area is also skipped, along with near-zero areas.
            if (!(std::fabs(polygon.GetArea()) > kDefaultTolerance)) continue;
            bool settled = false;
            for (KVPolygon2D& kept : outlines) {
                if (polygon.ContainsPolygon(kept, kDefaultTolerance)) {
                    kept = polygon;
                    settled = true;
                    break;
                }
                if (kept.ContainsPolygon(polygon, kDefaultTolerance)) {
                    settled = true;
                    break;
                }
            }
            if (!settled) outlines.push_back(polygon);
        } else if (type == kHostPlugin) {
            // A plug-in's members are collected under its own transform composed onto the one
            // passed in.
            CollectOutlines(m, matrix * KVObject(m).GetTransformMatrix(), outlines);
        } else if (type == kHostSymbol) {
            // A symbol's members come from its definition, placed by the symbol's transform.
            CollectOutlines(HX_GetObjectDefinition(gCurrentHostCallback, m), matrix * KVObject(m).GetTransformMatrix(),
                            outlines);
        } else if (type == kHostGroup) {
            // Groups add no transform of their own.
            CollectOutlines(m, matrix, outlines);
        }
    }
}

}  // namespace

double KVWallObj::GetLength() const {
    if (IsRoundWall()) {
        KVArc2D arc;
        GetArc(arc, false);
        // fabs keeps the length non-negative whatever the sign of the arc length.
        return std::fabs(arc.GetArcLength());
    }
    KVPoint2D start, end;
    GetEndPoints(start, end);
    return start.DistanceTo(end);
}

// A straight wall gives an open two-point path, start to end. A round wall's arc is first appended
// as points and then passed through a temporary host object.
void KVWallObj::GetPathPolygon(KVPolygon2D& path) const {
    path.ClearVertices();
    if (!IsRoundWall()) {
        KVPoint2D start, end;
        GetEndPoints(start, end);
        path.AddVertex(start);
        path.AddVertex(end);
        path.SetClosed(false);
        return;
    }
    KVArc2D arc;
    GetArc(arc, false);
    arc.AppendToPolygon(path, 90.0);
    path.SetClosed(false);
    // Through a host polygon, as the host would draw it (an object of type 5 stays as it is).
    KVPolygon2DObj temporary(path);
    temporary.ConvertToPolygon(16);
    temporary.GetPolygon(path);
    // The temporary object is deleted once its polygon has been read, so no extra host object is
    // left behind.
    temporary.DeleteObject(false);
}

// Builds a four-point footprint for straight walls only. At each wall end it takes the member
// polygon with the vertex nearest that end, and from it the edge nearest that end. Round walls, a
// null handle or a missing end all give an empty polygon.
void KVWallObj::GetFootprint(KVPolygon2D& footprint) const {
    footprint.ClearVertices();
    if (!fHandle || IsRoundWall()) return;
    KVPoint2D s, e;
    GetEndPoints(s, e);
    KVPolygon2D nearStart, nearEnd;
    double bestStart = 1e300, bestEnd = 1e300;
    bool haveStart = false, haveEnd = false;
    for (QNObjectHandle m = HX_FirstMemberObject(gCurrentHostCallback, fHandle); m;
         m = HX_NextObject(gCurrentHostCallback, m)) {
        if (!IsPolygonal(TypeOf(m))) continue;
        KVPolygon2D polygon;
        KVPolygon2DObj(m).GetPolygon(polygon);
        // Members with two vertices or fewer are skipped, so NearestEdge always gets a real
        // polygon.
        if (polygon.GetVertexCount() <= 2) continue;
        for (size_t i = 0; i < polygon.GetVertexCount(); ++i) {
            const KVPoint2D& p = polygon.GetVertexPoint(i);
            // The strict < means that on equal distances the earlier member is kept.
            if (p.DistanceTo(s) < bestStart) {
                bestStart = p.DistanceTo(s);
                nearStart = polygon;
                haveStart = true;
            }
            if (p.DistanceTo(e) < bestEnd) {
                bestEnd = p.DistanceTo(e);
                nearEnd = polygon;
                haveEnd = true;
            }
        }
    }
    // No member at an end: no footprint rather than one made of undefined points.
    if (!haveStart || !haveEnd) return;
    KVPoint2D p0, p1, q0, q1;
    NearestEdge(nearStart, s, p0, p1);
    NearestEdge(nearEnd, e, q0, q1);
    // With several components, each end is rebuilt as a segment of the wall's thickness centred on
    // the end point, along the direction of the nearest edge. Zero-length edges are excluded
    // because they could not be normalised.
    if (GetComponentCount() > 1 && !MathUtils::IsNearlyEqual(p0.DistanceTo(p1), 0.0, kDefaultTolerance) &&
        !MathUtils::IsNearlyEqual(q0.DistanceTo(q1), 0.0, kDefaultTolerance)) {
        const double h = GetThickness() / 2.0;
        KVPoint2D u = p1 - p0, v = q1 - q0;
        u.Normalize();
        v.Normalize();
        p0 = s + u * h;
        p1 = s - u * h;
        q0 = e + v * h;
        q1 = e - v * h;
    }
    footprint.AddVertex(p0);
    footprint.AddVertex(p1);
    // Picks the order of the far pair so the outline does not cross itself. Example: s=(0,0),
    // e=(10,0), u=v=(0,1), h=0.5 gives p0=(0,0.5) and p1=(0,-0.5). The points p0 and q1=(10,-0.5)
    // lie on opposite sides of the line from p1 to q0, so q1 is added before q0 and the result is
    // a rectangle.
    if (Math::KVLine2D(p1, q0).ArePtsOnSameSide(p0, q1)) {
        footprint.AddVertex(q0);
        footprint.AddVertex(q1);
    } else {
        footprint.AddVertex(q1);
        footprint.AddVertex(q0);
    }
    footprint.SetClosed(true);
}

void KVWallObj::GetOutlinePolygons(std::vector<KVPolygon2D>& outlines) const {
    outlines.clear();
    // Starts from a default matrix and clears earlier results, so each call returns only this
    // wall's outlines.
    CollectOutlines(fHandle, KVTransformMatrix(), outlines);
}

// Gives the wall's elevation as x along the wall and height above base. It runs along the top from
// start to end, including top peaks in list order, then back along the bottom with bottom peaks in
// reverse list order.
void KVWallObj::GetProfilePolygon(KVPolygon2D& profile, bool useKind4Breaks) const {
    profile.ClearVertices();
    std::vector<KVWallPeakBreak> peaks;
    GetPeakBreaks(peaks);
    double length = GetLength();
    double startTop, startBottom, endTop, endBottom;
    GetHeights(startTop, startBottom, endTop, endBottom);
    double x0 = 0.0;
    if (useKind4Breaks) {
        std::vector<KVWallKind4Break> marks;
        GetKind4Breaks(marks);
        // Only exactly two marks are used. Example: a first mark with values 2 and 4 gives x0 = 3,
        // and a second mark with values 1 and 3 adds 2 to the length.
        if (marks.size() == 2) {
            x0 = (marks[0].GetFirstValue() + marks[0].GetSecondValue()) / 2.0;
            length += (marks[1].GetFirstValue() + marks[1].GetSecondValue()) / 2.0;
        }
    }
    double first = 0.0, base = 0.0;
    // Without gSDK base stays 0, so the heights are used as they are.
    if (gSDK) gSDK->GetWallElevationBase(fHandle, &first, &base);
    profile.AddVertex(x0, startTop - base);
    for (const KVWallPeakBreak& peak : peaks)
        if (peak.IsTopPeak()) profile.AddVertex(peak.offset, peak.GetHeight() - base);
    profile.AddVertex(length, endTop - base);
    profile.AddVertex(length, endBottom - base);
    for (auto it = peaks.rbegin(); it != peaks.rend(); ++it)
        if (!it->IsTopPeak()) profile.AddVertex(it->offset, it->GetHeight() - base);
    profile.AddVertex(x0, startBottom - base);
    profile.SetClosed(true);
}

// On a copy (157): the wall keeps its fill, its symbol breaks and their objects; the program
// variables go back to false on every way out.
QNObjectHandle KVWallObj::ExtractLargestPolygon() const {
    // Works on a copy of the wall. The copy is given a solid fill and has its symbol breaks
    // removed. The largest-area polygon or polyline member is then duplicated into the wall's
    // parent, the copy is deleted, and that duplicate (or null) is returned.
    if (!fHandle) return nullptr;
    SetExtractionVariables(true);
    const QNObjectHandle copy = HX_DuplicateObject(gCurrentHostCallback, fHandle);
    if (!copy) {
        SetExtractionVariables(false);
        return nullptr;
    }
    if (gSDK) gSDK->PrepareWallChange(copy);
    KVObjectAttr(copy).SetFillSolid();
    KVWallObj copied(copy);
    std::vector<KVWallSymbolBreak> breaks;
    copied.GetSymbolBreaks(breaks);
    // Deletes from the last break back, so no removal is made before a break listed earlier in the
    // vector.
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it) copied.DeleteBreak(static_cast<int16_t>(it->index));
    // Runs after the fill and break edits and before the scan, so the members are read as they
    // stand after those edits.
    copied.ResetObject();
    QNObjectHandle largest = nullptr;
    double best = 0.0;
    for (QNObjectHandle m = HX_FirstMemberObject(gCurrentHostCallback, copy); m;
         m = HX_NextObject(gCurrentHostCallback, m)) {
        const int16_t type = TypeOf(m);
        // Unlike IsPolygonal, rectangles are not candidates here.
        if (type != kHostPolygon && type != kHostPolyline) continue;
        double area = 0.0;
        HX_GetPolygonArea(gCurrentHostCallback, m, &area);
        // best starts at 0, so a member with zero or negative area is never chosen. On equal areas
        // the first member is kept.
        if (area > 0.0 && area > best) {
            best = area;
            largest = m;
        }
    }
    // No member with an area: nothing to copy, and the host is not asked to copy nothing.
    const QNObjectHandle duplicate = largest ? HX_DuplicateObject(gCurrentHostCallback, largest) : nullptr;
    if (duplicate)
        HX_InsertObjectInContainer(gCurrentHostCallback, duplicate, HX_GetParentObject(gCurrentHostCallback, fHandle));
    // The duplicate sits in the parent and not in the copy, so deleting the copy leaves the
    // returned object in place.
    KVObject::DeleteObject(copy, false);
    SetExtractionVariables(false);
    return duplicate;
}

// ---- profiles ----

bool KVWallObj::TestProfile(KVPolygon3D& profile, double tolerance, bool fit) const {
    // Accepts a profile whose end points match the wall's end points, in either direction, within
    // tolerance, and every vertex of which lies on the wall's line or arc. With fit set, off-wall
    // vertices are projected onto the wall and keep their z. On success the profile is reversed if
    // needed so that it runs from the wall's start.
    const size_t n = profile.GetVertexCount();
    // An empty profile is always rejected.
    if (n == 0) return false;
    KVPoint2D start, end;
    GetEndPoints(start, end);
    const KVPoint2D first = profile.GetVertex(0).ToPoint2D(), last = profile.GetVertex(n - 1).ToPoint2D();
    const bool forwards = MathUtils::IsNearlyEqualPoint2D(first, start, tolerance) &&
                          MathUtils::IsNearlyEqualPoint2D(last, end, tolerance);
    const bool backwards = MathUtils::IsNearlyEqualPoint2D(first, end, tolerance) &&
                           MathUtils::IsNearlyEqualPoint2D(last, start, tolerance);
    if (!forwards && !backwards) return false;
    const bool round = IsRoundWall();
    KVArc2D arc;
    if (round) GetArc(arc, false);
    const Math::KVLine2D line(start, end);
    auto onWall = [&](const KVPoint2D& p) { return round ? arc.IsPtOnArc(p, tolerance) : line.IsPtOnLine(p, tolerance); };
    for (size_t i = 0; i < n; ++i) {
        KVPoint3D& vertex = profile.GetVertexRef(i);
        const KVPoint2D plan = vertex.ToPoint2D();
        if (onWall(plan)) continue;
        if (!fit) return false;
        KVPoint2D projected;
        if (round) arc.GetClosestPtOnCircle(projected, plan);
        else projected = line.ProjectPt(plan);
        // A projection that still does not lie on the wall rejects the profile. Vertices moved
        // before that point stay moved in the caller's polygon.
        if (!onWall(projected)) return false;
        vertex = KVPoint3D(projected, vertex.z);
    }
    if (!forwards) profile.ReverseVertices();
    return true;
}

// Never moves a vertex, but can still reverse the profile passed in.
bool KVWallObj::IsProfileOnWall(KVPolygon3D& profile, double tolerance) const { return TestProfile(profile, tolerance, false); }

bool KVWallObj::FitProfileToWall(KVPolygon3D& profile, double tolerance) const { return TestProfile(profile, tolerance, true); }

// Decides whether a vertex at this offset can become a peak (it must lie strictly between previous
// and length) and whether its height must be clamped. It interpolates the opposite profile at the
// offset, between the nearest opposite peaks or the wall's end heights on either side.
void KVWallObj::CheckPeak(bool top, double offset, double height, double previous, double length,
                          const std::vector<KVWallPeakBreak>& peaks, bool& skip, bool& clamp, double& clamped) const {
    clamp = false;
    clamped = height;
    skip = !(MathUtils::IsClearlyGreater(offset, previous, kDefaultTolerance) &&
             MathUtils::IsClearlyLess(offset, length, kDefaultTolerance));
    if (skip) return;
    double startTop, startBottom, endTop, endBottom;
    GetHeights(startTop, startBottom, endTop, endBottom);
    // Until an opposite peak is found, the two bounds are the wall's start and end on the opposite
    // profile.
    double e = 0.0, he = top ? startBottom : startTop;
    double g = length, hg = top ? endBottom : endTop;
    bool haveBefore = false, haveAfter = false;
    for (const KVWallPeakBreak& peak : peaks) {
        if (peak.IsTopPeak() == top) continue;
        // Both tests include a tolerance, so a peak at this very offset counts both before and
        // after, which leaves g - e at 0.
        if (peak.offset <= offset + kDefaultTolerance && (!haveBefore || peak.offset > e)) {
            e = peak.offset;
            he = peak.GetHeight();
            haveBefore = true;
        }
        if (peak.offset >= offset - kDefaultTolerance && (!haveAfter || peak.offset < g)) {
            g = peak.offset;
            hg = peak.GetHeight();
            haveAfter = true;
        }
    }
    // Example: e=0, he=0, g=10, hg=2 and offset 5 give other = (5·2 + 5·0)/10 = 1. A top height of
    // 1.0005 does not clear 1 by 0.001, so it is clamped to 1.001.
    const double other = MathUtils::IsNearlyEqual(g - e, 0.0, kDefaultTolerance)
                             ? he
                             : ((offset - e) * hg + (g - offset) * he) / (g - e);
    if (top && !MathUtils::IsClearlyGreater(height, other, kPeakClearance)) {
        clamp = true;
        clamped = other + kPeakClearance;
    } else if (!top && !MathUtils::IsClearlyLess(height, other, kPeakClearance)) {
        clamp = true;
        clamped = other - kPeakClearance;
    }
}

void KVWallObj::CheckTopPeak(double offset, double height, double previous, double length,
                             const std::vector<KVWallPeakBreak>& peaks, bool& skip, bool& clamp, double& clamped) const {
    CheckPeak(true, offset, height, previous, length, peaks, skip, clamp, clamped);
}

void KVWallObj::CheckBottomPeak(double offset, double height, double previous, double length,
                                const std::vector<KVWallPeakBreak>& peaks, bool& skip, bool& clamp,
                                double& clamped) const {
    CheckPeak(false, offset, height, previous, length, peaks, skip, clamp, clamped);
}

// moveOther is always true here, so the bottom heights and bottom peaks shift with the top.
void KVWallObj::SetTopProfile(const KVPolygon3D& profile) { SetProfile(profile, true, true); }

void KVWallObj::SetBottomProfile(const KVPolygon3D& profile, bool moveTop) { SetProfile(profile, false, moveTop); }

// Puts the given profile on the top or bottom. Its first and last z become the end heights of that
// side. Every peak of that side is removed, and each interior vertex is added as a new peak,
// checked against the opposite profile.
void KVWallObj::SetProfile(const KVPolygon3D& given, bool top, bool moveOther) {
    // Works on a copy, because testing and fitting can move or reverse vertices.
    KVPolygon3D profile(given);
    if (!(IsProfileOnWall(profile, kDefaultTolerance) || FitProfileToWall(profile, kDefaultTolerance)) ||
        profile.GetVertexCount() == 0)
        return;
    if (gSDK) gSDK->PrepareWallChange(fHandle);
    double startTop, startBottom, endTop, endBottom;
    GetHeights(startTop, startBottom, endTop, endBottom);
    const double firstZ = profile.GetVertex(0).z, lastZ = profile.GetVertex(profile.GetVertexCount() - 1).z;
    double d;
    // The top end heights always take the profile's ends, and the bottom end heights always shift
    // by d. Example: startTop 3 and a first z of 3.5 give d = 0.5, which is added to both bottom
    // end heights.
    if (top) {
        d = firstZ - startTop;
        startTop = firstZ;
        endTop = lastZ;
        startBottom += d;
        endBottom += d;
    } else {
        d = firstZ - startBottom;
        startBottom = firstZ;
        endBottom = lastZ;
        if (moveOther) {
            startTop += d;
            endTop += d;
        }
    }
    std::vector<KVWallPeakBreak> peaks;
    GetPeakBreaks(peaks);
    // The same-side peaks are deleted from the last back. With moveOther set, each peak on the
    // other side is rewritten d higher.
    for (auto it = peaks.rbegin(); it != peaks.rend(); ++it) {
        if (it->IsTopPeak() == top) {
            DeleteBreak(static_cast<int16_t>(it->index));
        } else if (moveOther) {
            KVWallPeakBreak moved = *it;
            moved.SetHeight(moved.GetHeight() + d);
            SetPeakBreak(moved);
        }
    }
    // Re-read so that CheckPeak sees only the peaks that remain, at their shifted heights.
    GetPeakBreaks(peaks);
    SetHeights(startTop, startBottom, endTop, endBottom);

    const double length = GetLength();
    const bool round = IsRoundWall();
    KVArc2D arc;
    if (round) GetArc(arc, true);
    const KVPoint2D start = GetStartPoint();
    double previous = 0.0;
    // The first and last vertices are skipped, since they already set the end heights.
    for (size_t i = 1; i + 1 < profile.GetVertexCount(); ++i) {
        const KVPoint3D& vertex = profile.GetVertex(i);
        const KVPoint2D plan = vertex.ToPoint2D();
        double offset = 0.0;
        // A round wall measures the offset along the arc, and a straight wall measures it as the
        // distance from the start point.
        if (round) arc.GetArcLengthToPt(plan, kDefaultTolerance, offset);
        else offset = start.DistanceTo(plan);
        bool skip = false, clamp = false;
        double height = vertex.z;
        // previous only advances on an added peak, so a vertex not past the last added one is
        // skipped.
        CheckPeak(top, offset, vertex.z, previous, length, peaks, skip, clamp, height);
        if (skip) continue;
        KVWallPeakBreak peak;
        // The record is zeroed before its fields are set, so no leftover bytes reach AddPeakBreak.
        std::memset(peak.data, 0, sizeof peak.data);
        peak.index = 0;
        peak.offset = offset;
        peak.SetHeight(height);
        peak.SetTopPeak(top);
        AddPeakBreak(peak);
        previous = offset;
    }
    // Runs once, after all heights and peaks are set.
    ResetObject();
}

}  // namespace KVFC::KVObjects
