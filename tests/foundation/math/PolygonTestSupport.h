// Small builders and checks shared by the KVPolygon2D and KVArc2D tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "foundation/math/KVPolygon2D.h"
#include "sdk/MathConstants.h"

namespace PolygonTest {

using KVFC::Math::KVPoint2D;
using KVFC::Math::KVPolygon2D;
using P = KVPoint2D;

// Corner vertices; closed unless told otherwise.
inline KVPolygon2D Poly(std::initializer_list<P> points, bool closed = true) {
    // Vertices are added in list order, so vertex i of the result is the i-th point given; an
    // empty list gives a polygon with no vertices.
    KVPolygon2D polygon;
    for (const P& p : points) polygon.AddVertex(p);
    polygon.SetClosed(closed);
    return polygon;
}

// The corners go round in the order (x0,y0), (x1,y0), (x1,y1), (x0,y1); for example, Square(0, 0,
// 2, 1) gives (0,0), (2,0), (2,1), (0,1).
inline KVPolygon2D Square(double x0, double y0, double x1, double y1, bool closed = true) {
    return Poly({P(x0, y0), P(x1, y0), P(x1, y1), P(x0, y1)}, closed);
}

inline std::vector<P> Points(const KVPolygon2D& polygon) {
    std::vector<P> points;
    polygon.GetPoints(points);
    return points;
}

inline void ExpectPoint(const P& actual, double x, double y, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

inline void ExpectPoints(const KVPolygon2D& polygon, std::initializer_list<P> expected, double tolerance = 1e-9) {
    // The count is asserted first so that the loop below never asks for an index the polygon does
    // not hold.
    ASSERT_EQ(polygon.GetVertexCount(), expected.size());
    size_t i = 0;
    for (const P& p : expected) {
        // Each failure message carries the vertex index, so a wrong vertex can be located among
        // several.
        SCOPED_TRACE(i);
        ExpectPoint(polygon.GetVertexPoint(i++), p.x, p.y, tolerance);
    }
}

// The cached bounds equal the bounds of the vertex points.
inline void ExpectBoundsCurrent(const KVPolygon2D& polygon) {
    // The copy recomputes its bounds from the same vertices, while the original keeps whatever it
    // had cached, so any difference shows a cache left stale by an earlier edit.
    KVPolygon2D fresh(polygon);
    fresh.UpdateBounds();
    double a[4], b[4];
    polygon.GetBounds(a[0], a[1], a[2], a[3]);
    fresh.GetBounds(b[0], b[1], b[2], b[3]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a[i], b[i]) << "bound " << i;
}

// The outputs come in the order minX, maxX, minY, maxY, and the comparison is exact, so the
// expected values must come out exactly.
inline void ExpectBounds(const KVPolygon2D& polygon, double minX, double maxX, double minY, double maxY) {
    double a, b, c, d;
    polygon.GetBounds(a, b, c, d);
    EXPECT_EQ(a, minX);
    EXPECT_EQ(b, maxX);
    EXPECT_EQ(c, minY);
    EXPECT_EQ(d, maxY);
}

}  // namespace PolygonTest
