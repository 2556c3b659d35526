// The simulated host's own point and matrix arithmetic (row vectors: p' = p R + offset), so the
// host never computes with the module's geometry code.
#pragma once

#include <cmath>

#include "korvane/HostRecords.h"

namespace KorvaneSim::SimMath {

inline TransformMatrix Identity() { return TransformMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}; }

inline WorldPt3 Apply(const TransformMatrix& m, const WorldPt3& p) {
    return WorldPt3{p.x * m.a00 + p.y * m.a10 + p.z * m.a20 + m.xOff, p.x * m.a01 + p.y * m.a11 + p.z * m.a21 + m.yOff,
                    p.x * m.a02 + p.y * m.a12 + p.z * m.a22 + m.zOff};
}

inline WorldPt Apply(const TransformMatrix& m, const WorldPt& p) {
    const WorldPt3 r = Apply(m, WorldPt3{p.x, p.y, 0.0});
    return WorldPt{r.y, r.x};
}

// First `a`, then `b`.
inline TransformMatrix Then(const TransformMatrix& a, const TransformMatrix& b) {
    const double A[3][3] = {{a.a00, a.a01, a.a02}, {a.a10, a.a11, a.a12}, {a.a20, a.a21, a.a22}};
    const double B[3][3] = {{b.a00, b.a01, b.a02}, {b.a10, b.a11, b.a12}, {b.a20, b.a21, b.a22}};
    double C[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) C[i][j] = A[i][0] * B[0][j] + A[i][1] * B[1][j] + A[i][2] * B[2][j];
    const WorldPt3 o = Apply(b, WorldPt3{a.xOff, a.yOff, a.zOff});
    return TransformMatrix{C[0][0], C[0][1], C[0][2], C[1][0], C[1][1], C[1][2], C[2][0], C[2][1], C[2][2],
                           o.x, o.y, o.z};
}

inline TransformMatrix Translation(double dx, double dy, double dz) {
    TransformMatrix m = Identity();
    m.xOff = dx;
    m.yOff = dy;
    m.zOff = dz;
    return m;
}

// A turn by `degrees` in the plan about (cx, cy).
inline TransformMatrix RotationAbout(double cx, double cy, double degrees) {
    const double r = degrees * std::acos(-1.0) / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    TransformMatrix m{c, s, 0, -s, c, 0, 0, 0, 1, 0, 0, 0};
    m.xOff = cx - (cx * c - cy * s);
    m.yOff = cy - (cx * s + cy * c);
    return m;
}

inline TransformMatrix ScaleAbout(double cx, double cy, double sx, double sy) {
    return TransformMatrix{sx, 0, 0, 0, sy, 0, 0, 0, 1, cx - cx * sx, cy - cy * sy, 0};
}

// The reflection in the plane through p whose normal is n.
inline TransformMatrix Mirror(const WorldPt3& p, const WorldPt3& n) {
    const double len2 = n.x * n.x + n.y * n.y + n.z * n.z;
    if (len2 == 0.0) return Identity();
    const double u[3] = {n.x, n.y, n.z};
    double R[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) R[i][j] = (i == j ? 1.0 : 0.0) - 2.0 * u[i] * u[j] / len2;
    TransformMatrix m{R[0][0], R[0][1], R[0][2], R[1][0], R[1][1], R[1][2], R[2][0], R[2][1], R[2][2], 0, 0, 0};
    const WorldPt3 moved = Apply(m, p);
    m.xOff = p.x - moved.x;
    m.yOff = p.y - moved.y;
    m.zOff = p.z - moved.z;
    return m;
}

// The turn of the plan's x axis under the matrix, in degrees.
inline double PlanAngle(const TransformMatrix& m) { return std::atan2(m.a01, m.a00) * 180.0 / std::acos(-1.0); }
inline bool IsMirroring(const TransformMatrix& m) { return m.a00 * m.a11 - m.a01 * m.a10 < 0.0; }

}  // namespace KorvaneSim::SimMath
