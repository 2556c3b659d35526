// Every rotation of the geometry library against one reference: the counter-clockwise turn seen
// from the positive end of the axis (the right-hand rule), about a line through a centre. The
// senses differ on purpose (points and segments turn clockwise, so does SetRotation; polygons,
// arcs, the matrix turns and the record functions counter-clockwise), and callers rely on each.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "foundation/math/KVArc2D.h"
#include "foundation/math/KVLine2D.h"
#include "foundation/math/KVPolygon2D.h"
#include "foundation/math/KVTransformMatrix.h"
#include "sdk/MathConstants.h"
#include "sdk/TransformMatrixUtils.h"

using namespace KVFC::Math;

namespace {

// The sense multiplies the angle handed to Reference, so a clockwise row expects the reference
// turn by the negated angle.
constexpr int kCounterClockwise = 1;
constexpr int kClockwise = -1;

// p turned by `degrees` counter-clockwise about the line through `centre` along the unit `axis`.
KVPoint3D Reference(const KVPoint3D& p, const KVPoint3D& centre, const KVPoint3D& axis, double degrees) {
    // Rodrigues' rotation formula, v·cos a + (k×v)·sin a + k(k·v)(1−cos a), holds only for a unit
    // axis k. For example, p (3,-1,0) about centre (2,-1,0) on z by 90 degrees gives v (1,0,0),
    // and k×v (0,1,0), so the result is (2,0,0).
    const double a = degrees * kDegreesToRadians;
    const KVPoint3D v = p - centre;
    return centre + v * std::cos(a) + axis.CrossProduct(v) * std::sin(a) + axis * (axis.DotProduct(v) * (1 - std::cos(a)));
}

// A plane point goes into the z = 0 plane so that it can be compared with the three-dimensional
// reference.
KVPoint3D Flat(const KVPoint2D& p) { return KVPoint3D(p.x, p.y, 0); }
WorldPt3 Record(const KVPoint3D& p) { return {p.x, p.y, p.z}; }
// The two Through overloads differ only in the matrix type; both run the point through
// TransformPoint3D and copy the result back.
KVPoint3D Through(const TransformMatrix& m, const KVPoint3D& p) {
    WorldPt3 out;
    TransformPoint3D(Record(p), m, out);
    return KVPoint3D(out.x, out.y, out.z);
}
KVPoint3D Through(const Matrix4x4& m, const KVPoint3D& p) {
    WorldPt3 out;
    TransformPoint3D(Record(p), m, out);
    return KVPoint3D(out.x, out.y, out.z);
}

// One rotation under test, giving its expected sense, the axis and centre of the reference turn,
// and a lambda that performs the turn.
struct Row {
    std::string name;
    int sense;
    // Must be unit length, because Reference's formula assumes it.
    KVPoint3D axis;    // unit
    KVPoint3D centre;  // a point of the axis line
    // Turns p by the angle with the operation under test; `fixed` rows turn by their own angle.
    std::function<KVPoint3D(const KVPoint3D& p, double degrees)> turn;
    // A nonzero value marks an operation that takes no angle: the loop then runs the row once,
    // with this angle.
    double fixed = 0;
};

}  // namespace

TEST(RotationSenseTest, EveryRotationAgainstTheCounterClockwiseReference) {
    const KVPoint3D z(0, 0, 1), x(1, 0, 0), y(0, 1, 0);
    // (1,2,2) has length sqrt(1+4+4) = 3, so dividing by 3 gives a unit axis that lies along none
    // of x, y or z.
    const KVPoint3D slanted = KVPoint3D(1, 2, 2) / 3.0;
    const KVPoint3D o(0, 0, 0);
    const KVPoint2D c2(2, -1);
    // The same centre as c2, lifted into the plane z = 0 for the reference.
    const KVPoint3D c(2, -1, 0);
    const KVPoint3D c3(1, 2, 3);
    auto xy = [](const KVPoint3D& p) { return KVPoint2D(p.x, p.y); };

    const Row rows[] = {
        // ---- points
        {"KVPoint2D::RotateAround", kClockwise, z, c,
         [&](const KVPoint3D& p, double d) {
             // Only x and y survive; the plane rows clear the probe's z first, so nothing is lost.
             KVPoint2D q = xy(p);
             q.RotateAround(c2, d);
             return Flat(q);
         }},
        {"KVPoint2D::RotateAroundRad", kClockwise, z, c,
         [&](const KVPoint3D& p, double d) {
             KVPoint2D q = xy(p);
             q.RotateAroundRad(c2, d * kDegreesToRadians);
             return Flat(q);
         }},
        {"KVPoint2D::GetPerpendicular", kClockwise, z, o,
         [&](const KVPoint3D& p, double) { return Flat(xy(p).GetPerpendicular()); }, 90},
        // ---- segments
        {"KVLine2D::RotateAround", kClockwise, z, c,
         [&](const KVPoint3D& p, double d) {
             // The far end is an arbitrary point; only the start, which holds the probe, is
             // checked.
             KVLine2D line(xy(p), c2 + KVPoint2D(5, 5));
             line.RotateAround(c2, d);
             return Flat(line.GetStart());
         }},
        {"KVLine2D::RotateAroundRad", kClockwise, z, c,
         [&](const KVPoint3D& p, double d) {
             // Here the probe is the end point, so that both endpoints of a segment are shown to
             // turn.
             KVLine2D line(c2 + KVPoint2D(5, 5), xy(p));
             line.RotateAroundRad(c2, d * kDegreesToRadians);
             return Flat(line.GetEnd());
         }},
        // ---- polygons
        {"KVPolygon2D::RotateAround", kCounterClockwise, z, c,
         [&](const KVPoint3D& p, double d) {
             KVPolygon2D polygon;
             // A fixed first vertex makes the probe vertex 1, so the test checks a vertex other
             // than the first.
             polygon.AddVertex(KVPoint2D(9, 9));
             polygon.AddVertex(xy(p));
             polygon.RotateAround(c2, d);
             return Flat(polygon.GetVertexPoint(1));
         }},
        {"KVPolygon2D::Rotate (about the bounds centre)", kCounterClockwise, z, c,
         [&](const KVPoint3D& p, double d) {
             // The mirror image of p about c2 makes c2 the centre of the bounds.
             KVPolygon2D polygon;
             polygon.AddVertex(xy(p));
             // The bounds span p and 2·c2 − p, so their centre is c2. For example, p (3.5,0.25)
             // pairs with (0.5,-2.25): x runs 0.5 to 3.5 (centre 2) and y runs -2.25 to 0.25
             // (centre -1).
             polygon.AddVertex(c2 * 2.0 - xy(p));
             polygon.Rotate(d);
             return Flat(polygon.GetVertexPoint(0));
         }},
        // ---- arcs: the start point turned about the centre
        {"KVArc2D::GetPtAtAngle", kCounterClockwise, z, c,
         [&](const KVPoint3D& p, double d) {
             const KVPoint2D v = xy(p) - c2;
             // The radius |v| and the start angle of v put the arc's start point on p. The row
             // expects the point d degrees counter-clockwise from that start, even with the −45
             // sweep and for d of 200.
             const KVArc2D arc(c2, v.GetLength(), v.GetAngle360(), -45);
             KVPoint2D q;
             arc.GetPtAtAngle(q, d);
             return Flat(q);
         }},
        {"KVArc2D::GetPtAtArcLength", kCounterClockwise, z, c,
         [&](const KVPoint3D& p, double d) {
             const KVPoint2D v = xy(p) - c2;
             const KVArc2D arc(c2, v.GetLength(), v.GetAngle360(), -45);
             KVPoint2D q;
             // The arc length is the angle in radians times the radius; for example, 30 degrees on
             // radius 2 gives π/6·2 ≈ 1.047.
             arc.GetPtAtArcLength(q, d * kDegreesToRadians * v.GetLength());
             return Flat(q);
         }},
        // ---- the transform class
        {"KVTransformMatrix::RotateAboutX", kCounterClockwise, x, o,
         [](const KVPoint3D& p, double d) {
             // A default matrix is taken as the starting point, so the transformed point shows the
             // single rotation alone.
             KVTransformMatrix m;
             m.RotateAboutX(d);
             return m.TransformPoint(p);
         }},
        {"KVTransformMatrix::RotateAboutY", kCounterClockwise, y, o,
         [](const KVPoint3D& p, double d) {
             KVTransformMatrix m;
             m.RotateAboutY(d);
             return m.TransformPoint(p);
         }},
        {"KVTransformMatrix::RotateAboutZ", kCounterClockwise, z, o,
         [](const KVPoint3D& p, double d) {
             KVTransformMatrix m;
             m.RotateAboutZ(d);
             return m.TransformPoint(p);
         }},
        // Prepended to a shift: the turn acts first, about the object's own axis.
        {"KVTransformMatrix::RotateAboutLocalX", kCounterClockwise, x, o,
         [](const KVPoint3D& p, double d) {
             // The matrix begins as a shift by (4,5,6). A local turn acts before that shift, so
             // subtracting it leaves only the turn about an axis through the origin.
             KVTransformMatrix m(KVPoint3D(4, 5, 6));
             m.RotateAboutLocalX(d);
             return m.TransformPoint(p) - KVPoint3D(4, 5, 6);
         }},
        {"KVTransformMatrix::RotateAboutLocalY", kCounterClockwise, y, o,
         [](const KVPoint3D& p, double d) {
             KVTransformMatrix m(KVPoint3D(4, 5, 6));
             m.RotateAboutLocalY(d);
             return m.TransformPoint(p) - KVPoint3D(4, 5, 6);
         }},
        {"KVTransformMatrix::RotateAboutLocalZ", kCounterClockwise, z, o,
         [](const KVPoint3D& p, double d) {
             KVTransformMatrix m(KVPoint3D(4, 5, 6));
             m.RotateAboutLocalZ(d);
             return m.TransformPoint(p) - KVPoint3D(4, 5, 6);
         }},
        {"KVTransformMatrix::RotateAboutPoint (x)", kCounterClockwise, x, c3,
         [&](const KVPoint3D& p, double d) {
             KVTransformMatrix m;
             // Only one of the three angles is nonzero in each row, so each axis is checked on its
             // own about c3.
             m.RotateAboutPoint(c3, d, 0, 0);
             return m.TransformPoint(p);
         }},
        {"KVTransformMatrix::RotateAboutPoint (y)", kCounterClockwise, y, c3,
         [&](const KVPoint3D& p, double d) {
             KVTransformMatrix m;
             m.RotateAboutPoint(c3, 0, d, 0);
             return m.TransformPoint(p);
         }},
        {"KVTransformMatrix::RotateAboutPoint (z)", kCounterClockwise, z, c3,
         [&](const KVPoint3D& p, double d) {
             KVTransformMatrix m;
             m.RotateAboutPoint(c3, 0, 0, d);
             return m.TransformPoint(p);
         }},
        {"KVTransformMatrix::SetRotation", kClockwise, slanted, o,
         [&](const KVPoint3D& p, double d) {
             // The axis (1,2,2) is not unit length, yet the row expects the turn about the unit
             // axis, so the length of the axis must not change the result.
             KVPoint3D axis = slanted * 3.0;
             KVTransformMatrix m;
             m.SetRotation(d, axis);
             return m.TransformPoint(p);
         }},
        // ---- the host record functions
        {"SetAxisRotation (x)", kCounterClockwise, x, o,
         [](const KVPoint3D& p, double d) {
             TransformMatrix m;
             // SetAxisRotation returns the matrix that it fills, and Through reads that matrix.
             return Through(SetAxisRotation(kAxisX, d, m), p);
         }},
        {"SetAxisRotation (y)", kCounterClockwise, y, o,
         [](const KVPoint3D& p, double d) {
             TransformMatrix m;
             return Through(SetAxisRotation(kAxisY, d, m), p);
         }},
        {"SetAxisRotation (z)", kCounterClockwise, z, o,
         [](const KVPoint3D& p, double d) {
             TransformMatrix m;
             return Through(SetAxisRotation(kAxisZ, d, m), p);
         }},
        {"SetAxisRotation4x4 (y)", kCounterClockwise, y, o,
         [](const KVPoint3D& p, double d) {
             Matrix4x4 m;
             return Through(SetAxisRotation4x4(kAxisY, d, m), p);
         }},
        {"SetAxisRotationAboutPoint (z)", kCounterClockwise, z, c3,
         [&](const KVPoint3D& p, double d) {
             TransformMatrix m;
             return Through(SetAxisRotationAboutPoint(kAxisZ, d, Record(c3), m), p);
         }},
        {"SetAxisAngleRotation", kCounterClockwise, slanted, o,
         [&](const KVPoint3D& p, double d) {
             TransformMatrix m;
             // Scaled by 3 here and by 7 in the 4×4 row, so neither axis is unit length, yet both
             // rows expect the unit-axis turn.
             return Through(SetAxisAngleRotation(Record(slanted * 3.0), d, m), p);
         }},
        {"SetAxisAngleRotation4x4", kCounterClockwise, slanted, o,
         [&](const KVPoint3D& p, double d) {
             Matrix4x4 m;
             return Through(SetAxisAngleRotation4x4(Record(slanted * 7.0), d, m), p);
         }},
        {"RotateMatrixAboutPoint2D", kCounterClockwise, z, c,
         [&](const KVPoint3D& p, double d) {
             TransformMatrix m;
             SetAxisRotation(0, 0, m);  // the identity
             return Through(RotateMatrixAboutPoint2D(d, WorldPt{c2.y, c2.x}, m), p);
         }},
        {"SetRotationsAboutPoint", kCounterClockwise, x, c3,
         [&](const KVPoint3D& p, double d) {
             TransformMatrix m;
             return Through(SetRotationsAboutPoint(m, kAxisX, 0, 0, d, 0, 0, Record(c3), true), p);
         }},
    };

    // The third probe lies off the plane (z 1.5), which exercises the x, y and slanted axes in
    // three dimensions.
    const KVPoint3D probes[] = {KVPoint3D(3.5, 0.25, 0), KVPoint3D(-1, 4, 0), KVPoint3D(0.5, -2, 1.5)};
    for (const Row& row : rows) {
        // A negative angle and one past 180 degrees catch both a flipped sign and wrong wrapping.
        for (const double degrees : {30.0, -75.0, 200.0}) {
            // A fixed-angle row is run once, not three times.
            if (row.fixed != 0 && degrees != 30.0) continue;
            const double angle = row.fixed != 0 ? row.fixed : degrees;
            for (KVPoint3D p : probes) {
                // Rows about z act on plane types that have no z, so the probe is moved into the
                // plane; otherwise the lost 1.5 would show as an error.
                if (row.axis.z == 1 && row.axis.x == 0 && row.axis.y == 0) p.z = 0;  // plane rows
                const KVPoint3D expected = Reference(p, row.centre, row.axis, row.sense * angle);
                const KVPoint3D actual = row.turn(p, angle);
                // The tolerance is absolute, and small enough that any wrong sense or wrong centre
                // fails.
                EXPECT_LT(actual.DistanceTo(expected), 1e-12)
                    << row.name << ", " << angle << " degrees, from " << p.x << " " << p.y << " " << p.z << ": got "
                    << actual.x << " " << actual.y << " " << actual.z << ", the "
                    << (row.sense > 0 ? "counter-clockwise" : "clockwise") << " turn gives " << expected.x << " "
                    << expected.y << " " << expected.z;
            }
        }
    }
}
