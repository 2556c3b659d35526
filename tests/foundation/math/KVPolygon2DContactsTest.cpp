/*
 * Checks how two KVPolygon2D outlines meet. IntersectPolygon reports whether they meet and gives
 * one meeting point; GetContactPoints collects all of them; ClassifyContactPoints splits them into
 * crossings and touches. Each of these sets touchOnly when the outlines meet without crossing, and
 * clears it otherwise. IsCrossingAtVertex decides, at a vertex lying on the other outline, whether
 * the path passes through. Polygons come from the shared Square and Poly helpers.
 */
#include <gtest/gtest.h>

#include "PolygonTestSupport.h"

using namespace KVFC::Math;
using namespace PolygonTest;

namespace {
// Tolerance passed to every contact query.
constexpr double kT = 1e-7;

// Linear search using P's operator==, so the order in which contacts are reported does not matter.
bool Holds(const std::vector<P>& points, const P& point) {
    for (const P& p : points)
        if (p == point) return true;
    return false;
}
}  // namespace

TEST(KVPolygon2DContactsTest, CrossingSquares) {
    const KVPolygon2D a = Square(0, 0, 10, 10);
    const KVPolygon2D b = Square(5, 5, 15, 15);
    // touchOnly starts true so the check proves the call cleared it.
    bool touchOnly = true;
    P point;
    EXPECT_TRUE(a.IntersectPolygon(b, touchOnly, point, kT));
    EXPECT_FALSE(touchOnly);
    // The edges cross at (10, 5) and (5, 10). Either one may be the point returned.
    EXPECT_TRUE(point == P(10, 5) || point == P(5, 10));

    std::vector<P> contacts;
    EXPECT_TRUE(a.GetContactPoints(b, touchOnly, contacts, kT));
    EXPECT_FALSE(touchOnly);
    EXPECT_EQ(contacts.size(), 2u);

    std::vector<P> crossings, touches;
    EXPECT_TRUE(a.ClassifyContactPoints(b, touchOnly, crossings, touches, kT));
    EXPECT_FALSE(touchOnly);
    EXPECT_EQ(crossings.size(), 2u);
    EXPECT_TRUE(Holds(crossings, P(10, 5)));
    EXPECT_TRUE(Holds(crossings, P(5, 10)));
    EXPECT_TRUE(touches.empty());
}

TEST(KVPolygon2DContactsTest, SquaresMeetingAtACorner) {
    const KVPolygon2D a = Square(0, 0, 10, 10);
    const KVPolygon2D b = Square(10, 10, 20, 20);
    // At the shared corner, this polygon's edge midpoints (5, 10) and (10, 5) both lie outside b.
    EXPECT_FALSE(b.IsCrossingAtVertex(0, a, 1, kT));
    // touchOnly starts false here, so the check proves it was set.
    bool touchOnly = false;
    P point;
    EXPECT_TRUE(a.IntersectPolygon(b, touchOnly, point, kT));
    EXPECT_TRUE(touchOnly);
    EXPECT_EQ(point, P(10, 10));
    std::vector<P> crossings, touches;
    EXPECT_TRUE(a.ClassifyContactPoints(b, touchOnly, crossings, touches, kT));
    EXPECT_TRUE(touchOnly);
    EXPECT_TRUE(crossings.empty());
    ASSERT_FALSE(touches.empty());
    // The shared corner may be reported more than once, but every touch must be that corner.
    for (const P& p : touches) EXPECT_EQ(p, P(10, 10));
}

TEST(KVPolygon2DContactsTest, ApartOutlines) {
    const KVPolygon2D a = Square(0, 0, 10, 10);
    const KVPolygon2D b = Square(20, 20, 30, 30);
    bool touchOnly = true;
    // This overload returns no point. It still clears touchOnly when there is no contact.
    EXPECT_FALSE(a.IntersectPolygon(b, touchOnly, kT));
    EXPECT_FALSE(touchOnly);
    std::vector<P> contacts, crossings, touches;
    EXPECT_FALSE(a.GetContactPoints(b, touchOnly, contacts, kT));
    EXPECT_FALSE(a.ClassifyContactPoints(b, touchOnly, crossings, touches, kT));
    EXPECT_TRUE(contacts.empty());
    EXPECT_TRUE(crossings.empty());
    EXPECT_TRUE(touches.empty());
    // An empty polygon meets nothing.
    EXPECT_FALSE(KVPolygon2D().IntersectPolygon(a, touchOnly, kT));
}

TEST(KVPolygon2DContactsTest, VertexOnAnEdge) {
    const KVPolygon2D square = Square(0, 0, 10, 10);
    // A zigzag whose middle vertex lies on the bottom edge: through it, or back from it.
    const KVPolygon2D through = Poly({P(4, -5), P(5, 0), P(6, 5)}, false);
    const KVPolygon2D back = Poly({P(4, -5), P(5, 0), P(6, -5)}, false);
    // Vertex 1, at (5, 0), lies on the square's edge 0. The through path continues to the far
    // side, while the back path returns to the side it came from.
    EXPECT_TRUE(through.IsCrossingAtVertex(1, square, 0, kT));
    EXPECT_FALSE(back.IsCrossingAtVertex(1, square, 0, kT));

    bool touchOnly = true;
    std::vector<P> crossings, touches;
    // The through zigzag reports its vertex only as a crossing.
    EXPECT_TRUE(through.ClassifyContactPoints(square, touchOnly, crossings, touches, kT));
    EXPECT_FALSE(touchOnly);
    ASSERT_EQ(crossings.size(), 1u);
    EXPECT_EQ(crossings[0], P(5, 0));
    crossings.clear();
    touches.clear();
    EXPECT_TRUE(back.ClassifyContactPoints(square, touchOnly, crossings, touches, kT));
    EXPECT_TRUE(touchOnly);
    EXPECT_TRUE(crossings.empty());
    // The back path's vertex shows up as a touch.
    EXPECT_TRUE(Holds(touches, P(5, 0)));
}

TEST(KVPolygon2DContactsTest, ContactAtTheEndOfAnOpenPolyline) {
    // The polyline ends on the square's bottom edge: its last edge has no next edge to decide at.
    const KVPolygon2D square = Square(0, 0, 10, 10);
    const KVPolygon2D stub = Poly({P(5, -5), P(5, 0)}, false);
    bool touchOnly = false;
    std::vector<P> crossings, touches;
    // With no next edge, the end contact is classified as a touch, and IntersectPolygon agrees by
    // setting touchOnly.
    EXPECT_TRUE(stub.ClassifyContactPoints(square, touchOnly, crossings, touches, kT));
    EXPECT_TRUE(touchOnly);
    EXPECT_TRUE(crossings.empty());
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0], P(5, 0));
    EXPECT_TRUE(stub.IntersectPolygon(square, touchOnly, kT));
    EXPECT_TRUE(touchOnly);
}
