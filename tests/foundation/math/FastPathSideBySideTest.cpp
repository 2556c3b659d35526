// The fast paths of the transform matrix and the 3D polygon's kept plane beside the computations
// they replaced, on random and crafted cases: the answers must be the same to the bit. The plain
// run takes a fixed-seed sample; QB_SIDE_BY_SIDE_CASES=1000000 runs the full comparison.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "foundation/math/KVPolygon3D.h"
#include "foundation/math/KVTransformMatrix.h"
#include "sdk/TransformMatrixUtils.h"

using namespace KVFC::Math;

namespace {

// The count comes from QB_SIDE_BY_SIDE_CASES when it is set, else 10000. std::stoul throws on text
// with no leading number, which aborts the test. Each test calls this again, so all three use the
// same count.
size_t CaseCount() {
    const char* text = std::getenv("QB_SIDE_BY_SIDE_CASES");
    return text ? std::stoul(text) : 10000;
}

// Compares bits, so 0.0 and -0.0 count as different, while any two NaNs count as the same whatever
// their sign or payload.
bool SameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

::testing::AssertionResult SameMatrix(const TransformMatrix& a, const TransformMatrix& b) {
    // Both matrices are flattened in the same order, so a failure names the first differing index:
    // 0 to 8 for the rows, 9 to 11 for the offsets.
    const double av[12] = {a.a00, a.a01, a.a02, a.a10, a.a11, a.a12, a.a20, a.a21, a.a22, a.xOff, a.yOff, a.zOff};
    const double bv[12] = {b.a00, b.a01, b.a02, b.a10, b.a11, b.a12, b.a20, b.a21, b.a22, b.xOff, b.yOff, b.zOff};
    for (int i = 0; i < 12; ++i)
        if (!SameBits(av[i], bv[i]))
            return ::testing::AssertionFailure() << "value " << i << ": " << av[i] << " against " << bv[i];
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SamePoint(const KVPoint3D& a, const WorldPt3& b) {
    // Compares field by field across the two point types, with the same bit rule as the matrices.
    if (SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") against (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

// ---- the replaced computations -------------------------------------------------------------

// Each row through the other matrix as a vector, the offset as a point.
TransformMatrix OldProduct(const TransformMatrix& a, const TransformMatrix& b) {
    // Row i of the result is row i of a carried through b's linear part only. a's offset goes
    // through b as a point, so it also picks up b's offset.
    WorldPt3 r0, r1, r2, offset;
    TransformVector3D({a.a00, a.a01, a.a02}, b, r0);
    TransformVector3D({a.a10, a.a11, a.a12}, b, r1);
    TransformVector3D({a.a20, a.a21, a.a22}, b, r2);
    TransformPoint3D({a.xOff, a.yOff, a.zOff}, b, offset);
    return {r0.x, r0.y, r0.z, r1.x, r1.y, r1.z, r2.x, r2.y, r2.z, offset.x, offset.y, offset.z};
}

// The relative singularity test, then the SDK's inversion.
bool OldInvert(TransformMatrix& m) {
    // The six determinant terms are summed by sign, so magnitude is the sum of their absolute
    // values and det / magnitude is a scale-free measure. For the identity, positive is 1, the
    // other terms add zero, and the ratio 1 passes; a zero row makes every term zero and magnitude
    // 0.
    double positive = 0.0, negative = 0.0;
    for (double term : {m.a00 * m.a11 * m.a22, m.a01 * m.a12 * m.a20, m.a02 * m.a10 * m.a21, -m.a02 * m.a11 * m.a20,
                        -m.a00 * m.a12 * m.a21, -m.a01 * m.a10 * m.a22}) {
        if (term > 0.0) positive += term;
        else negative += term;
    }
    const double det = positive + negative;
    const double magnitude = positive - negative;
    // The negated comparison also sends a NaN ratio, from NaN entries or infinite sums, to the
    // singular branch, just as a zero magnitude does.
    if (magnitude == 0.0 || !(std::fabs(det / magnitude) >= 1e-8)) {
        // When the test fails, the expected matrix is the 3×3 part transposed with the offsets
        // kept, and the fast Invert must leave exactly this to the bit.
        m = TransformMatrix{m.a00, m.a10, m.a20, m.a01, m.a11, m.a21, m.a02, m.a12, m.a22, m.xOff, m.yOff, m.zOff};
        return false;
    }
    // Inverts in place: the SDK routine gets m as both source and destination.
    InvertMatrix(m, m);
    return true;
}

// The plane found from the vertices on every call.
bool OldPlane(const KVPolygon3D& polygon, double (&k)[4]) {
    // The coefficients are written only when both steps succeed; on false, k holds nothing usable.
    size_t i0, i1, i2;
    return polygon.FindPlaneVertices(i0, i1, i2) && polygon.GetPlaneEquation(i0, i1, i2, k[0], k[1], k[2], k[3]);
}

bool OldIntersectRay(const KVPolygon3D& polygon, const KVPoint3D& origin, const KVPoint3D& direction, KVPoint3D& out,
                     double tolerance) {
    double k[4];
    if (!OldPlane(polygon, k)) return false;
    const KVPoint3D normal(k[0], k[1], k[2]);
    // l is the negated dot product of the normal with the direction, compared raw against the
    // tolerance, so near-parallel rays give false. With k = (0, 0, 1, 0), origin (0, 0, 5) and
    // direction (0, 0, -1), l is 1 and the hit is origin + direction * 5 = (0, 0, 0).
    const double l = -normal.DotProduct(direction);
    if (l >= -tolerance && l <= tolerance) return false;
    out = origin + direction * ((normal.DotProduct(origin) + k[3]) / l);
    return true;
}

// Returns a signed, negated distance: with k = (0, 0, 2, 0) and point (0, 0, 3), the sum is 6, the
// length 2 and the answer -3. No plane, or a zero normal, gives 0.
double OldDistanceToPlane(const KVPolygon3D& polygon, const KVPoint3D& point) {
    double k[4];
    if (!OldPlane(polygon, k)) return 0.0;
    const double length = std::sqrt(k[0] * k[0] + k[1] * k[1] + k[2] * k[2]);
    if (length == 0.0) return 0.0;
    return -(k[0] * point.x + k[1] * point.y + k[2] * point.z + k[3]) / length;
}

// ---- cases ---------------------------------------------------------------------------------

class Cases {
public:
    // A fixed seed makes each run draw the same cases, so the index in SCOPED_TRACE finds a
    // failing case again. Adding or removing a draw anywhere shifts every later case.
    explicit Cases(uint64_t seed) : fEngine(seed) {}

    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(fEngine); }
    // n must be at least 1: with 0, the upper bound n - 1 wraps to the largest size_t.
    size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(fEngine); }

    // Mostly general matrices; some with a zero or repeated row, a tiny or huge scale, a
    // determinant placed on either side of the singularity threshold, or non-finite entries.
    TransformMatrix Matrix() {
        TransformMatrix m{Uniform(-2, 2), Uniform(-2, 2), Uniform(-2, 2), Uniform(-2, 2), Uniform(-2, 2),
                          Uniform(-2, 2), Uniform(-2, 2), Uniform(-2, 2), Uniform(-2, 2), Uniform(-50, 50),
                          Uniform(-50, 50), Uniform(-50, 50)};
        // Draws 0 to 6 reshape the matrix, while draws 7 to 11, five in twelve, leave it general.
        switch (Below(12)) {
            // A zero middle row makes every determinant term zero, so the old test fails on
            // magnitude 0.
            case 0: m.a10 = m.a11 = m.a12 = 0.0; break;
            case 1: m.a20 = m.a00, m.a21 = m.a01, m.a22 = m.a02; break;
            // Entries up to 2 scaled by 1e-150 give three-factor products below 1e-449, which
            // underflow to zero. Scaled by 1e150, they can overflow to infinity and make det NaN.
            case 2: Scale(m, 1e-150); break;
            case 3: Scale(m, 1e150); break;
            case 4: {
                // det / magnitude near 1e-8.
                const double e = Uniform(-1, 1), s = Uniform(0.2e-8, 3e-8);
                MakeNearlySingular(m, e, s);
                break;
            }
            case 5: m.a01 = m.a02 = m.a10 = m.a12 = m.a20 = m.a21 = 0.0; break;  // a scale
            case 6: {
                // One of five slots receives one of five special values, so NaN, infinity, signed
                // zeros and the smallest denormal reach both the determinant and the offsets.
                const double special[] = {std::numeric_limits<double>::quiet_NaN(),
                                          std::numeric_limits<double>::infinity(), 0.0, -0.0,
                                          std::numeric_limits<double>::denorm_min()};
                double* values[] = {&m.a00, &m.a11, &m.a22, &m.a12, &m.xOff};
                *values[Below(5)] = special[Below(5)];
                break;
            }
            default: break;
        }
        return m;
    }

    // A polygon of 0 to 7 vertices on a tilted plane, some repeated or collinear, some off the plane.
    std::vector<KVPoint3D> Polygon() {
        std::vector<KVPoint3D> points;
        // Up to seven vertices, so empty, one-vertex and two-vertex polygons with no plane occur
        // too.
        const size_t n = Below(8);
        const double a = Uniform(-1, 1), b = Uniform(-1, 1), c = Uniform(-5, 5);
        for (size_t i = 0; i < n; ++i) {
            const double x = Uniform(-10, 10), y = Uniform(-10, 10);
            // Case 0 repeats the last vertex, case 1 extends the line through the last two, and
            // case 2 leaves the plane. When case 0 or 1 has too few points, and for cases 3 to 5,
            // the vertex lies on z = a x + b y + c. The x and y draws are consumed either way.
            switch (Below(6)) {
                case 0:
                    if (!points.empty()) {
                        points.push_back(points.back());
                        continue;
                    }
                    break;
                case 1:
                    if (points.size() >= 2) {
                        const KVPoint3D& p = points[points.size() - 2];
                        const KVPoint3D& q = points.back();
                        // Extends p to q by a share t: p (0,0,0), q (1,1,1) and t 0.5 give (1.5,
                        // 1.5, 1.5).
                        points.push_back(q + (q - p) * Uniform(0.1, 2));
                        continue;
                    }
                    break;
                case 2: points.emplace_back(x, y, Uniform(-5, 5)); continue;
                default: break;
            }
            points.emplace_back(x, y, a * x + b * y + c);
        }
        return points;
    }

    // Each coordinate is drawn uniformly from [-range, range).
    KVPoint3D Point(double range) { return {Uniform(-range, range), Uniform(-range, range), Uniform(-range, range)}; }

    // A general matrix made nearly singular by a share of row 2 between 1e-10 and 1e-6 (log
    // uniform): det / magnitude from far below the singularity threshold to far above it.
    TransformMatrix NearlySingularMatrix() {
        TransformMatrix m{Uniform(-2, 2), Uniform(-2, 2), Uniform(-2, 2), Uniform(-2, 2), Uniform(-2, 2),
                          Uniform(-2, 2), Uniform(-2, 2), Uniform(-2, 2), Uniform(-2, 2), Uniform(-50, 50),
                          Uniform(-50, 50), Uniform(-50, 50)};
        const double e = Uniform(-1, 1);
        MakeNearlySingular(m, e, std::pow(10.0, Uniform(-10, -6)));
        return m;
    }

private:
    // Row 2 := row 0 + e row 1 + s row 2.
    static void MakeNearlySingular(TransformMatrix& m, double e, double s) {
        // The determinant is linear in row 2 and vanishes when row 0 or row 1 is repeated there,
        // so the new determinant is s times the old one and the ratio shrinks with s.
        m.a20 = m.a00 + e * m.a10 + s * m.a20;
        m.a21 = m.a01 + e * m.a11 + s * m.a21;
        m.a22 = m.a02 + e * m.a12 + s * m.a22;
    }

    // Scales only the 3×3 part; the offsets stay as drawn.
    static void Scale(TransformMatrix& m, double s) {
        for (double* v : {&m.a00, &m.a01, &m.a02, &m.a10, &m.a11, &m.a12, &m.a20, &m.a21, &m.a22}) *v *= s;
    }

    std::mt19937_64 fEngine;
};

}  // namespace

// Each case draws a, b and p in that order. It checks the product, a matrix times itself, both
// inversions and the point transforms; the first ASSERT that fails ends the loop.
TEST(FastPathSideBySideTest, TransformMatrixAnswersAreTheSameToTheBit) {
    Cases cases(20261212);
    for (size_t i = 0, count = CaseCount(); i < count; ++i) {
        SCOPED_TRACE(i);
        const TransformMatrix a = cases.Matrix(), b = cases.Matrix();
        const KVTransformMatrix ka(a), kb(b);

        ASSERT_TRUE(SameMatrix((ka * kb).GetTransformMatrix(), OldProduct(a, b)));
        KVTransformMatrix self(a);
        // self is both operands here, so the fast product must read all of them before it writes
        // any result.
        self *= self;
        ASSERT_TRUE(SameMatrix(self.GetTransformMatrix(), OldProduct(a, a)));

        TransformMatrix old = a;
        const bool oldRegular = OldInvert(old);
        KVTransformMatrix inverted(a);
        // The returned flag and the matrix left behind must both match, singular cases included,
        // where old holds the transposed form.
        ASSERT_EQ(inverted.Invert(), oldRegular);
        ASSERT_TRUE(SameMatrix(inverted.GetTransformMatrix(), old));
        ASSERT_TRUE(SameMatrix(ka.GetInverse().GetTransformMatrix(), old));

        const KVPoint3D p = cases.Point(100);
        const WorldPt3 record{p.x, p.y, p.z};
        WorldPt3 expected;
        ASSERT_TRUE(SamePoint(ka.TransformPoint(p), TransformPoint3D(record, a, expected)));
        KVPoint3D out;
        ka.TransformPoint(p, out);
        ASSERT_TRUE(SamePoint(out, expected));
        ASSERT_TRUE(SamePoint(ka.InverseTransformPoint(p), InverseTransformPoint3D(record, a, expected)));
        // Two copies of p: element 1 is checked after the forward pass, element 0 after the
        // inverse pass has taken the moved point back.
        std::vector<KVPoint3D> batch{p, p};
        ka.TransformPoints(batch);
        ASSERT_TRUE(SamePoint(batch[1], TransformPoint3D(record, a, expected)));
        ka.InverseTransformPoints(batch);
        // expected is copied first because the call below writes into it, and the input must not
        // change under that call.
        const WorldPt3 moved = expected;
        ASSERT_TRUE(SamePoint(batch[0], InverseTransformPoint3D(moved, a, expected)));
    }
}

// Around the singularity threshold, where the inverse decides on the divided determinant's own
// sums only when they leave no doubt and otherwise on the sums in the test's order: both
// answers occur, and each is the old one to the bit.
TEST(FastPathSideBySideTest, TransformMatrixInverseIsTheSameToTheBitAroundTheSingularityThreshold) {
    // Counts both outcomes to show that the sample lies on both sides of the threshold.
    Cases cases(20261213);
    size_t regular = 0, singular = 0;
    for (size_t i = 0, count = CaseCount(); i < count; ++i) {
        SCOPED_TRACE(i);
        const TransformMatrix a = cases.NearlySingularMatrix();
        TransformMatrix old = a;
        const bool oldRegular = OldInvert(old);
        (oldRegular ? regular : singular)++;
        KVTransformMatrix inverted(a);
        ASSERT_EQ(inverted.Invert(), oldRegular);
        ASSERT_TRUE(SameMatrix(inverted.GetTransformMatrix(), old));
        ASSERT_TRUE(SameMatrix(KVTransformMatrix(a).GetInverse().GetTransformMatrix(), old));
    }
    // With the default 10000 cases, each outcome must occur more than 1000 times.
    EXPECT_GT(regular, CaseCount() / 10);
    EXPECT_GT(singular, CaseCount() / 10);
}

// Every edit drops the kept plane: after each, the plane and the line queries answer as the
// plane found afresh from the vertices.
TEST(FastPathSideBySideTest, KeptPlaneFollowsEveryEdit) {
    Cases cases(41);
    // Built once; the two transform edits share it by reference.
    const KVTransformMatrix turn = [] {
        KVTransformMatrix m;
        m.RotateAboutX(31);
        m.Translate(1, 2, 3);
        return m;
    }();
    // Edits that pick a vertex with Below check for an empty polygon first, since Below(0) is out
    // of range. The inserts draw from count + 1, which is at least 1.
    const std::vector<std::function<void(KVPolygon3D&, Cases&)>> edits = {
        [](KVPolygon3D& p, Cases& c) { p.SetPoints(c.Polygon()); },
        [](KVPolygon3D& p, Cases& c) { p.SetTriangle(c.Point(5), c.Point(5), c.Point(5)); },
        [](KVPolygon3D& p, Cases& c) {
            if (p.GetVertexCount() > 0) p.GetVertexRef(c.Below(p.GetVertexCount())) = c.Point(5);
        },
        [](KVPolygon3D& p, Cases& c) {
            if (p.GetVertexCount() > 0) p.GetVertexRef(c.Below(p.GetVertexCount())).z += 1.0;
        },
        [](KVPolygon3D& p, Cases& c) {
            if (p.GetVertexCount() > 0) p.SetVertex(c.Below(p.GetVertexCount()), c.Point(5));
        },
        [](KVPolygon3D& p, Cases& c) { p.AddVertex(c.Point(5)); },
        [](KVPolygon3D& p, Cases& c) { p.AddVertex(c.Uniform(-5, 5), c.Uniform(-5, 5), c.Uniform(-5, 5)); },
        [](KVPolygon3D& p, Cases& c) { p.AddVertices(KVPolygon3D(c.Polygon())); },
        [](KVPolygon3D& p, Cases& c) { p.AddPoints(c.Polygon(), c.Below(2) == 1); },
        [](KVPolygon3D& p, Cases& c) { p.InsertVertex(c.Below(p.GetVertexCount() + 1), c.Point(5)); },
        [](KVPolygon3D& p, Cases& c) { p.InsertVertex(0, c.Uniform(-5, 5), c.Uniform(-5, 5), c.Uniform(-5, 5)); },
        [](KVPolygon3D& p, Cases& c) { p.InsertVertices(c.Below(p.GetVertexCount() + 1), KVPolygon3D(c.Polygon())); },
        [](KVPolygon3D& p, Cases& c) {
            if (p.GetVertexCount() > 0) p.RemoveVertex(c.Below(p.GetVertexCount()));
        },
        [](KVPolygon3D& p, Cases&) { p.ClearVertices(); },
        [](KVPolygon3D& p, Cases&) { p.ReverseVertices(); },
        [](KVPolygon3D& p, Cases& c) { p.RemoveCoincidentVertices(c.Uniform(0, 3)); },
        [](KVPolygon3D& p, Cases& c) { p.Offset(c.Uniform(-1, 1), c.Uniform(-1, 1), c.Uniform(-1, 1)); },
        [](KVPolygon3D& p, Cases& c) { p += c.Point(1); },
        [&turn](KVPolygon3D& p, Cases&) { p.Transform(turn); },
        [&turn](KVPolygon3D& p, Cases&) { p.InverseTransform(turn); },
        [](KVPolygon3D& p, Cases& c) { p.SetToPlaneTriangle(c.Uniform(-1, 1), c.Uniform(-1, 1), 1.0, c.Uniform(-3, 3)); },
        [](KVPolygon3D& p, Cases& c) { p.SetTriangleFromMatrix(KVTransformMatrix(c.Matrix())); },
        [](KVPolygon3D& p, Cases& c) { p = KVPolygon3D(c.Polygon()); },
        [](KVPolygon3D& p, Cases& c) {
            KVPolygon3D other(c.Polygon());
            other.GetNormal();  // its own plane kept, copied along
            p = other;
        },
        [](KVPolygon3D& p, Cases&) {
            // The moved-from polygon forgets its plane with its vertices.
            KVPolygon3D taken(std::move(p));
            taken.GetNormal();
            p = std::move(taken);
            // Written as !(> 0), so a NaN length passes as well as zero.
            EXPECT_FALSE(taken.GetNormal().GetLength() > 0.0);
        },
    };
    const size_t count = CaseCount();
    // Each case starts from a fresh random polygon and applies three edits in turn.
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        KVPolygon3D polygon(cases.Polygon());
        for (int step = 0; step < 3; ++step) {
            // A query keeps the plane; the edit that follows must drop it.
            double kept[4] = {0, 0, 0, 0};
            // The query fills the kept plane first, so an edit that failed to drop it would show
            // below as stale coefficients.
            polygon.GetPlaneEquation(kept[0], kept[1], kept[2], kept[3]);
            // Rotates through all 25 edits: case 0 takes edits 0, 1 and 2, case 1 takes 3, 4 and
            // 5, and case 8 step 1 wraps to 25 % 25 = 0.
            const size_t which = (i * 3 + static_cast<size_t>(step)) % edits.size();
            SCOPED_TRACE(which);
            edits[which](polygon, cases);

            double fresh[4] = {0, 0, 0, 0}, got[4] = {0, 0, 0, 0};
            const bool hasPlane = OldPlane(polygon, fresh);
            // The flags must agree, and the four coefficients are compared only when a plane
            // exists.
            ASSERT_EQ(polygon.GetPlaneEquation(got[0], got[1], got[2], got[3]), hasPlane);
            for (int k = 0; k < 4 && hasPlane; ++k) ASSERT_TRUE(SameBits(got[k], fresh[k])) << k;

            const KVPoint3D origin = cases.Point(20), direction = cases.Point(1);
            // A tolerance of 0.5, in about one case in four, makes the parallel rejection fire
            // often; otherwise it is 1e-7.
            const double tolerance = cases.Below(4) == 0 ? 0.5 : 1e-7;
            // Both hits start at (7, 7, 7), so on a miss the fast path must leave its output
            // untouched, as the old one does.
            KVPoint3D oldHit(7, 7, 7), newHit(7, 7, 7);
            ASSERT_EQ(polygon.IntersectRay(origin, direction, newHit, tolerance),
                      OldIntersectRay(polygon, origin, direction, oldHit, tolerance));
            ASSERT_TRUE(SamePoint(newHit, WorldPt3{oldHit.x, oldHit.y, oldHit.z}));
            ASSERT_TRUE(SameBits(polygon.GetDistanceToPlane(origin), OldDistanceToPlane(polygon, origin)));
        }
    }
}
