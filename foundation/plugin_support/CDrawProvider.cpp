/*
 * Draws tool feedback through the host: lines, rectangles and arcs are converted to the host's
 * WorldPt and WorldRect and passed on through gCurrentHostCallback. Path vertices that the Add
 * methods collect in fPath are flattened by DrawThePath, which hands each vertex to DrawVertex,
 * and that in turn to DrawCurve, DrawFilletCorner and DrawArcInterior. All of these end in
 * SegmentTo, which draws from fPen and then moves it, so the pen is the state that joins one piece
 * to the next. DrawPath3D stores a transform and sets fTransformed so every segment is drawn in
 * 3D; DrawPath clears that flag.
 */
#include "foundation/plugin_support/CDrawProvider.h"

#include <cmath>
#include <utility>

#include "foundation/math/KVPoint3D.h"
#include "foundation/math/MathUtils.h"
#include "sdk/HXClassAttributes.h"
#include "sdk/HXModeBarTools.h"

namespace KVFC::PluginSupport {

using Math::KVLine2D;
using Math::KVPoint2D;
using Math::KVPoint3D;
using Math::MathUtils;

namespace {

constexpr int kCurveDepth = 8;                // 256 segments per curve, 255 interior arc points
// Used both for the unit-direction cross product in AreParallel and as the tolerance of the line
// intersections in DrawFilletCorner.
constexpr double kParallelTolerance = 1e-4;
// Relative leg difference below which a fillet's two legs count as equal and neither is shortened;
// legs of 10 and 10.005 differ by 0.0005 and are both kept.
constexpr double kEqualLegsTolerance = 0.001;
constexpr int16_t kPreviewLineWeightVariable = 251;
constexpr int16_t kProgramVariable250 = 250;
// Number of relaxation passes over every smooth vertex in DrawThePath.
constexpr int kSmoothPasses = 5;

KVPoint2D MidPoint(const KVPoint2D& a, const KVPoint2D& b) { return KVPoint2D((a.x + b.x) / 2, (a.y + b.y) / 2); }

// The curve end beside a neighbour: the midpoint when the neighbour is not a corner.
KVPoint2D CurveEnd(const SToolPathVertex& neighbour, const KVPoint2D& point) {
    // With a corner neighbour the curve runs all the way to that corner; otherwise it stops
    // halfway, e.g. a curve neighbour at (0,0) and a point at (4,2) give (2,1).
    return neighbour.kind != 0 ? MidPoint(neighbour.point, point) : neighbour.point;
}

WorldRect HostRect(const Math::KVRectangle2D& rect) {
    return WorldRect{rect.GetTop(), rect.GetLeft(), rect.GetBottom(), rect.GetRight()};
}

// A point on a circle at a clockwise angle from up.
KVPoint2D OnCircle(const KVPoint2D& centre, double radius, double angle) {
    // Sine feeds x and cosine feeds y, so angle 0 puts the point radius away from the centre in y,
    // and angle 90 puts it radius away in x.
    return KVPoint2D(centre.x + radius * MathUtils::SinDeg(angle), centre.y + radius * MathUtils::CosDeg(angle));
}

// Unit directions whose cross product is below the tolerance are parallel; so is a zero leg.
bool AreParallel(const KVPoint2D& a, const KVPoint2D& b) {
    const double la = a.GetLength();
    const double lb = b.GetLength();
    // A zero leg is reported parallel before the division, so callers never divide by a zero
    // length.
    if (la == 0.0 || lb == 0.0) return true;
    // Example: (1,0) and (2,0.0001) have a unit cross product of about 0.00005, which is under
    // 1e-4, so they count as parallel.
    return std::fabs((a / la).CrossProduct(b / lb)) < kParallelTolerance;
}

// The arc's start brought into (0, 360] and its end after it, as the arc drawing wants them.
void NormaliseArc(double& start, double sweep, double& end) {
    while (start <= 0.0) start += 360.0;
    while (start > 360.0) start -= 360.0;
    // A negative sweep lifts the start by 360 so the end stays positive: start 30 with sweep -90
    // becomes start 390 and end 300.
    if (sweep < 0.0) start += 360.0;
    end = start + sweep;
    // When both still lie past 360 they come back together: start 100 with sweep -20 gives 460 and
    // 440, then 100 and 80.
    if (end >= 360.0 && start > 360.0) {
        start -= 360.0;
        end -= 360.0;
    }
}

}  // namespace

CDrawProvider::CDrawProvider() = default;

uint64_t CDrawProvider::GetDrawInfoOne() { return HX_GetToolDrawInfoOne(gCurrentHostCallback); }
uint64_t CDrawProvider::GetDrawInfoTwo() { return HX_GetToolDrawInfoTwo(gCurrentHostCallback); }
uint64_t CDrawProvider::GetDrawInfoThree() { return HX_GetToolDrawInfoThree(gCurrentHostCallback); }

void CDrawProvider::DrawLine(const KVLine2D& line) {
    const WorldPt start = line.GetStart().GetWorldPt();
    const WorldPt end = line.GetEnd().GetWorldPt();
    HX_DrawLine(gCurrentHostCallback, &start, &end);
}

void CDrawProvider::DrawLine3D(const Math::KVLine3D& line) {
    KVPoint3D a, b;
    line.GetPoints(a, b);
    const WorldPt3 start = a.GetWorldPt3();
    const WorldPt3 end = b.GetWorldPt3();
    HX_DrawLine3D(gCurrentHostCallback, &start, &end);
}

void CDrawProvider::DrawRect(const Math::KVRectangle2D& rect) {
    const WorldRect box = HostRect(rect);
    HX_DrawRect(gCurrentHostCallback, &box);
}

void CDrawProvider::DrawArc(const Math::KVArc2D& arc) {
    const Math::KVPoint2D centre = arc.GetCenter();
    const double radius = arc.GetRadius();
    // This is the square around the arc's circle: centre (5,5) and radius 2 give {3,3,7,7}.
    const WorldRect box{centre.y - radius, centre.x - radius, centre.y + radius, centre.x + radius};
    HX_DrawArc(gCurrentHostCallback, &box, arc.GetStartAngle(), arc.GetSweepAngle());
}

void CDrawProvider::DrawInRect(const Math::KVRectangle2D& rect) {
    const WorldRect box = HostRect(rect);
    HX_DrawInRect(gCurrentHostCallback, &box);
}

void CDrawProvider::SetDrawFlag(uint64_t value, bool flag) { HX_SetToolDrawFlag(gCurrentHostCallback, value, flag); }
void CDrawProvider::SendDrawCommandB(uint64_t value) { HX_SendDrawCommandB(gCurrentHostCallback, value); }
void CDrawProvider::SendDrawCommandA(uint8_t value) { HX_SendDrawCommandA(gCurrentHostCallback, value); }

void CDrawProvider::SetPreviewLineWeight(int16_t weight) {
    const int32_t activeClass = HX_GetActiveClass(gCurrentHostCallback);
    if (weight == 0) {
        weight = HX_GetClassUseAtCreation(gCurrentHostCallback, activeClass)
                     ? HX_GetClassLineWeight(gCurrentHostCallback, activeClass)
                     : HX_GetDefaultLineWeight(gCurrentHostCallback);
    }
    // A 0 is replaced only through the class or document lookup; a weight of 1 or less after that
    // sets no variable.
    if (weight > 1) HX_SetProgramVariable(gCurrentHostCallback, kPreviewLineWeightVariable, &weight);
}

void CDrawProvider::SetProgramVariable250(int16_t value) {
    HX_SetProgramVariable(gCurrentHostCallback, kProgramVariable250, &value);
}

void CDrawProvider::AddVertex(int32_t kind, const KVPoint2D& point, double radius) {
    // kind and addedKind start equal, and so do point and secondPoint. DrawThePath rewrites kind
    // and point only on its copy, and addedKind lets a closed path restore ends that were first
    // forced to corners.
    fPath.push_back(SToolPathVertex{kind, kind, point, point, radius});
}

void CDrawProvider::DrawPath3D(const Math::KVTransformMatrix& matrix) {
    fTransformed = 1;
    // Stored before drawing because SegmentTo reads the transform for every segment.
    fTransform = matrix;
    DrawThePath();
}

void CDrawProvider::DrawPath() {
    // Cleared so a transform from an earlier DrawPath3D is not applied to this path.
    fTransformed = 0;
    DrawThePath();
}

void CDrawProvider::SegmentTo(const KVPoint2D& to) {
    if (fTransformed) {
        // Both ends are lifted to z 0 and transformed; fPen itself stays in untransformed 2D.
        const KVPoint3D from3 = fTransform.TransformPoint(KVPoint3D(fPen, 0.0));
        const KVPoint3D to3 = fTransform.TransformPoint(KVPoint3D(to, 0.0));
        DrawLine3D(Math::KVLine3D(from3, to3));
    } else {
        DrawLine(KVLine2D(fPen, to));
    }
    fPen = to;
}

// Works on a copy: the path stays as the tool built it.
void CDrawProvider::DrawThePath() {
    // A path with fewer than two vertices draws nothing.
    if (fPath.size() < 2) return;
    std::vector<SToolPathVertex> path = fPath;
    // An open path's ends are always drawn as corners, so it starts and ends exactly at its first
    // and last points.
    path.front().kind = 0;
    path.back().kind = 0;

    bool closed = false;
    // A path is closed when it has more than two vertices and the last lies on the first. The ends
    // then get back their added kinds. If the last is a curve or smooth vertex, or both ends are
    // fillets, the duplicate last vertex is dropped and the first is reached by wrapping round.
    // Otherwise the first becomes a fillet when the last is one, and a corner when it is not.
    if (path.size() > 2 && path.front().point == path.back().point) {
        closed = true;
        SToolPathVertex& first = path.front();
        first.kind = first.addedKind;
        path.back().kind = path.back().addedKind;
        const int32_t lastKind = path.back().kind;
        if (lastKind == 1 || lastKind == 2 || (lastKind == 3 && first.kind == 3))
            path.pop_back();
        else
            first.kind = lastKind == 3 ? 3 : 0;
    }
    const size_t n = path.size();
    fPen = path.front().point;

    // Smooth vertices: their control points relax towards the neighbours over five passes.
    bool anySmooth = false;
    for (SToolPathVertex& v : path)
        if (v.kind == 2) {
            v.secondPoint = v.point;
            anySmooth = true;
        }
    if (anySmooth) {
        for (int pass = 0; pass < kSmoothPasses; ++pass) {
            for (size_t step = 0; step < n; ++step) {
                // Visits the last vertex first, then 0, 1 and onward, and neighbours wrap round,
                // so on an open path the corner ends also serve as neighbours.
                const size_t i = (step + n - 1) % n;
                SToolPathVertex& v = path[i];
                if (v.kind != 2) continue;
                // A smooth neighbour gives its current control point, a corner reflects this
                // vertex's control point through itself, and a curve or fillet gives its own
                // point.
                auto reference = [&v](const SToolPathVertex& neighbour) {
                    if (neighbour.kind == 2) return neighbour.secondPoint;
                    if (neighbour.kind == 0) return neighbour.point * 2.0 - v.secondPoint;
                    return neighbour.point;
                };
                const KVPoint2D p = reference(path[(i + n - 1) % n]);
                const KVPoint2D q = reference(path[(i + 1) % n]);
                // Pushes the control point away from the mean of the two references by a third of
                // the distance: point (0,0) with references (-2,1) and (2,1) gives (0,-1/3).
                v.secondPoint = v.point + (v.point - (p + q) / 2.0) / 3.0;
            }
        }
        for (SToolPathVertex& v : path)
            if (v.kind == 2) std::swap(v.point, v.secondPoint);
    }

    if (closed && path.front().kind != 0) {
        // When the duplicate last vertex was kept, the vertex before it is the true predecessor;
        // the pen starts halfway along that closing edge, where the first vertex's curve or fillet
        // begins.
        const SToolPathVertex& before = path.back().point == path.front().point ? path[n - 2] : path.back();
        fPen = MidPoint(path.front().point, before.point);
        DrawVertex(before, path.front(), path[1]);
    }
    for (size_t i = 1; i + 1 < n; ++i) DrawVertex(path[i - 1], path[i], path[i + 1]);
    // The last vertex takes the first as its next neighbour, which closes a closed path; on an
    // open path the last vertex is a corner and draws one segment.
    DrawVertex(path[n - 2], path[n - 1], path.front());
}

void CDrawProvider::DrawVertex(const SToolPathVertex& previous, const SToolPathVertex& vertex,
                               const SToolPathVertex& next) {
    // Kinds outside 0 to 3 draw nothing and leave the pen where it was.
    switch (vertex.kind) {
        case 0:
            SegmentTo(vertex.point);
            break;
        case 1:
        case 2:
            // The vertex is the control point of a quadratic that runs from the end of its
            // previous edge to the end of its next edge.
            DrawCurve(CurveEnd(previous, vertex.point), vertex.point, CurveEnd(next, vertex.point), kCurveDepth);
            break;
        case 3: {
            const KVPoint2D start = CurveEnd(previous, vertex.point);
            SegmentTo(start);
            DrawFilletCorner(start, vertex.point, CurveEnd(next, vertex.point), vertex.radius);
            break;
        }
        default:
            break;
    }
}

// De Casteljau halves of a quadratic; at depth 0 the piece is drawn as one segment.
void CDrawProvider::DrawCurve(const KVPoint2D& start, const KVPoint2D& control, const KVPoint2D& end, int depth) {
    // Only piece ends are drawn, so the first segment starts at fPen, which the previous vertex
    // left at start; depth 8 gives 2^8 = 256 segments.
    if (depth == 0) {
        SegmentTo(end);
        return;
    }
    const KVPoint2D left = MidPoint(start, control);
    const KVPoint2D right = MidPoint(control, end);
    const KVPoint2D middle = MidPoint(left, right);
    DrawCurve(start, left, middle, depth - 1);
    DrawCurve(middle, right, end, depth - 1);
}

void CDrawProvider::DrawArcInterior(const KVPoint2D& centre, double radius, double start, double end, int depth) {
    // In-order recursion draws only interior points, in order from start: depth 2 from 0 to 90
    // gives 22.5, 45 and 67.5. The callers draw the ends.
    if (depth == 0) return;
    const double middle = (start + end) / 2.0;
    DrawArcInterior(centre, radius, start, middle, depth - 1);
    SegmentTo(OnCircle(centre, radius, middle));
    DrawArcInterior(centre, radius, middle, end, depth - 1);
}

void CDrawProvider::DrawFilletCorner(const KVPoint2D& s, const KVPoint2D& corner, const KVPoint2D& e, double radius) {
    const KVPoint2D toEnd = e - corner;
    const KVPoint2D toStart = s - corner;
    // Parallel or zero legs draw no arc and leave the pen at s.
    if (AreParallel(toStart, toEnd)) return;

    const double f = toEnd.GetLength();
    const double g = toStart.GetLength();
    const KVPoint2D u = toEnd / f;
    const KVPoint2D v = toStart / g;
    KVPoint2D first = s;
    KVPoint2D second = e;
    if (std::fabs(g / f - 1.0) >= kEqualLegsTolerance) {
        // The longer leg is cut to the shorter's length so both tangent points lie the same
        // distance from the corner: legs of g 10 and f 4 put first at corner + v * 4.
        if (g > f)
            first = corner + v * f;
        else
            second = corner + u * g;
    }

    // The centre where the perpendiculars at the tangent points meet.
    bool inside = false;
    bool parallel = false;
    KVPoint2D centre;
    KVLine2D::IntersectLines(first, first + v.GetPerpendicular(), second, second + u.GetPerpendicular(), inside,
                             parallel, centre, kParallelTolerance);
    // If the perpendiculars do not meet, nothing more is drawn and the pen stays at s.
    if (parallel) return;
    double naturalRadius = std::min(centre.DistanceTo(first), centre.DistanceTo(second));
    double useRadius = naturalRadius;

    // A given radius is used only when it is positive and smaller than the radius that fits the
    // tangent points; otherwise the arc fills the corner with that natural radius.
    if (radius > 0.0 && radius < naturalRadius) {
        // Both legs moved towards the inside of the corner by the radius.
        const double side = v.CrossProduct(u) > 0.0 ? -1.0 : 1.0;
        const KVPoint2D startNormal = v.GetPerpendicular() * (side * radius);
        const KVPoint2D endNormal = u.GetPerpendicular() * (-side * radius);
        KVPoint2D offsetCentre;
        KVLine2D::IntersectLines(corner + startNormal, s + startNormal, corner + endNormal, e + endNormal, inside,
                                 parallel, offsetCentre, kParallelTolerance);
        if (!parallel) {
            centre = offsetCentre;
            // The tangent points move to the foot of the offset centre on each leg.
            first = KVLine2D(corner, s).ProjectPt(centre);
            second = KVLine2D(corner, e).ProjectPt(centre);
            useRadius = radius;
        }
    }

    const double a = MathUtils::GetDirectionAngle(centre, first);
    const double b = MathUtils::GetDirectionAngle(centre, second);
    const double turn = b - a;
    // No turn, or a whole turn, draws no arc.
    if (turn == 0.0 || turn == 360.0 || turn == -360.0) return;
    double start = 90.0 - a;
    double sweep = -turn;
    // The sweep is the negated turn wrapped into [-180, 180]: a turn of 270 gives -270, then 90.
    if (sweep > 180.0) sweep -= 360.0;
    if (sweep < -180.0) sweep += 360.0;
    if (start <= 0.0) start += 360.0;
    if (start > 360.0) start -= 360.0;

    // Straight runs join s to the first tangent point, and the second tangent point to e, only
    // when that leg was shortened or offset.
    if (s != first) SegmentTo(first);
    double end = 0.0;
    NormaliseArc(start, sweep, end);
    DrawArcInterior(centre, useRadius, start, end, kCurveDepth);
    if (e != second) SegmentTo(second);
}

void CDrawProvider::DrawArcFromAngles(const KVPoint2D& centre, double radius, double startAngle, double sweep) {
    double end = 0.0;
    NormaliseArc(startAngle, sweep, end);
    // The pen is put on the arc's start without drawing anything; the interior points and the end
    // are then drawn from there.
    fPen = OnCircle(centre, radius, startAngle);
    DrawArcInterior(centre, radius, startAngle, end, kCurveDepth);
    SegmentTo(OnCircle(centre, radius, end));
}

void CDrawProvider::DrawFillet(const KVPoint2D& first, const KVPoint2D& second, const KVPoint2D& centre,
                               double startAngle, double sweep) {
    // Joins from the pen only when it is not already at the first tangent point; the radius is the
    // centre's distance to that point.
    if (fPen != first) SegmentTo(first);
    double end = 0.0;
    NormaliseArc(startAngle, sweep, end);
    DrawArcInterior(centre, centre.DistanceTo(first), startAngle, end, kCurveDepth);
    if (fPen != second) SegmentTo(second);
}

}  // namespace KVFC::PluginSupport
