// KVPolygon3D: the foundation's 3D polygon or polyline, an ordered list of KVPoint3D vertices and
// a closed flag, with value semantics. It has no vertex kinds, no cached bounds and no edit lock;
// it keeps the plane through its vertices once found, and every edit drops it (a GetVertexRef
// call counts as one, so a reference kept across a plane query is not seen), which makes const
// calls on one polygon unsafe from several threads at once.
// It is built from points, from a KVPolygon2D at a height, from three points or a matrix's axes,
// or from the host's polygon-data object; it is edited vertex by vertex, moved and transformed,
// and measured on the plane through its vertices (equation, normals, matrix, area, height at a
// plan position). Its spatial tests (point in the outline seen from above, a line against its
// plane, the line where two planes meet, box overlap, the intersection of two triangles) look at
// the vertices and the plane only; the closed flag is not consulted and the 2D tests always take
// the outline as closed. Edge i runs from vertex i to vertex i + 1, the last edge to vertex 0.
#pragma once

#include <cstddef>
#include <vector>

#include "foundation/math/KVLine3D.h"
#include "foundation/math/KVPoint2D.h"
#include "foundation/math/KVPoint3D.h"
#include "korvane/IPolygonData.h"
#include "sdk/KCOM.h"

namespace KVFC::Math {

class KVBoundingCube;
class KVPolygon2D;
class KVTransformMatrix;

class KVPolygon3D {
public:
    // ---- value --------------------------------------------------------------------------------
    KVPolygon3D() = default;  // no vertices, open
    KVPolygon3D(const KVPolygon3D& other) = default;
    KVPolygon3D(KVPolygon3D&& other) noexcept = default;
    // One vertex per 2D vertex point at height z, the 2D closed flag; kinds and radii are dropped.
    KVPolygon3D(const KVPolygon2D& polygon, double z);
    // The points in order, open.
    explicit KVPolygon3D(const std::vector<KVPoint3D>& points);
    // The closed triangle p, q, r.
    KVPolygon3D(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r);
    // The closed triangle O, O + X, O + Y of the matrix's offset and its rows 0 and 1.
    explicit KVPolygon3D(const KVTransformMatrix& matrix);
    explicit KVPolygon3D(KCOMPtr<Korvane::IPolygonData> data);  // SetPolygonData
    virtual ~KVPolygon3D() = default;

    KVPolygon3D& operator=(const KVPolygon3D& other) = default;
    KVPolygon3D& operator=(KVPolygon3D&& other) noexcept = default;
    KVPolygon3D& operator=(const KVPolygon2D& polygon);           // at z = 0
    KVPolygon3D& operator=(KCOMPtr<Korvane::IPolygonData> data);  // SetPolygonData

    // Replaces the vertices; the closed flag stays.
    void SetPoints(const std::vector<KVPoint3D>& points);
    void GetPoints(std::vector<KVPoint3D>& points) const;
    void SetTriangle(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r);
    void SetTriangleFromMatrix(const KVTransformMatrix& matrix);
    // Replaces the vertices by the host object's 3D points and takes its closed flag; an empty
    // holder only clears the vertices. Releases the holder.
    void SetPolygonData(KCOMPtr<Korvane::IPolygonData> data);
    // Writes the vertices and the closed flag into the host object, then releases the holder. An
    // empty holder is not filled with a new object.
    void GetPolygonData(KCOMPtr<Korvane::IPolygonData> data) const;
    // The closed triangle (0, 0), (100, 0), (0, 100) lifted onto the plane
    // kx x + ky y + kz z + k0 = 0. False, the polygon unchanged, for a plane without a normal or
    // one so steep that its unit normal's z is below kDefaultTolerance.
    bool SetToPlaneTriangle(double kx, double ky, double kz, double k0);

    // ---- vertex list --------------------------------------------------------------------------
    size_t GetVertexCount() const { return fVertices.size(); }
    bool HasFewerThanTwoVertices() const { return fVertices.size() < 2; }
    // With `wrap` the index is taken modulo the count. An index beyond the list, or a wrap on an
    // empty polygon, throws std::out_of_range.
    const KVPoint3D& GetVertex(size_t index, bool wrap = false) const;
    KVPoint3D& GetVertexRef(size_t index, bool wrap = false);
    void SetVertex(size_t index, const KVPoint3D& point, bool wrap = false);
    // From the vertex to the next one, or to vertex 0 from the last, closed or not.
    KVLine3D GetEdge(size_t index) const;
    bool IsClosed() const { return fClosed; }
    void SetClosed(bool closed) { fClosed = closed; }

    void AddVertex(const KVPoint3D& point);
    void AddVertex(double x, double y, double z);
    void AddVertices(const KVPolygon3D& other);  // the closed flag stays
    void AddPoints(const std::vector<KVPoint3D>& points, bool reverse);
    // Before the vertex at the index; the count appends. A larger index throws std::out_of_range.
    void InsertVertex(size_t index, const KVPoint3D& point);
    void InsertVertex(size_t index, double x, double y, double z);
    void InsertVertices(size_t index, const KVPolygon3D& other);  // in the other's order
    void RemoveVertex(size_t index);
    void ClearVertices();  // the closed flag stays
    void ReverseVertices();
    // Drops every vertex closer than the tolerance to the vertex kept before it; the last vertex
    // is not compared with the first.
    void RemoveCoincidentVertices(double tolerance);

    void Offset(double dx, double dy, double dz);
    KVPolygon3D& operator+=(const KVPoint3D& offset);
    void Transform(const KVTransformMatrix& matrix);
    void InverseTransform(const KVTransformMatrix& matrix);
    // x and y of every vertex as corner vertices, and this polygon's closed flag.
    void GetPolygon2D(KVPolygon2D& out) const;

    // ---- measures and planes ------------------------------------------------------------------
    // Both outputs untouched when there are no vertices.
    void GetXRange(double& min, double& max) const;
    void GetYRange(double& min, double& max) const;
    void GetZRange(double& min, double& max) const;
    void GetBounds(KVBoundingCube& bounds) const;
    // The average of the vertices; (0, 0, 0) for an empty polygon.
    KVPoint3D GetCenter() const;
    // The open edges, plus the closing edge when closed.
    double GetPerimeter() const;
    // The nearest vertex after (before) vertex `index` that differs from it on some axis by the
    // tolerance or more; an open polygon does not wrap.
    bool FindNextDistinctVertex(size_t index, size_t& found, double tolerance) const;
    bool FindNextDistinctVertex(size_t index, KVPoint3D& found, double tolerance) const;
    bool FindPreviousDistinctVertex(size_t index, size_t& found, double tolerance) const;
    bool FindPreviousDistinctVertex(size_t index, KVPoint3D& found, double tolerance) const;
    bool HasTwoEdgesLongerThan(double tolerance) const;
    // Vertex 0, the first vertex that differs from it, and the first after that which is not
    // collinear with the two (within kCoarseTolerance).
    bool FindPlaneVertices(size_t& i0, size_t& i1, size_t& i2) const;
    bool GetPlanePoints(KVPoint3D& p, KVPoint3D& q, KVPoint3D& r) const;
    // kx x + ky y + kz z + k0 = 0 with (kx, ky, kz) the unit normal of (V1 - V0) x (V2 - V0).
    // Kept once found: inline, so that a query on a known plane costs no call.
    bool GetPlaneEquation(double& kx, double& ky, double& kz, double& k0) const {
        const PlaneCache& plane = KeptPlane();
        if (plane.state != PlaneCache::State::kFound) return false;
        kx = plane.kx;
        ky = plane.ky;
        kz = plane.kz;
        k0 = plane.k0;
        return true;
    }
    // From given vertices; false only for fewer than three vertices (collinear ones give a zero
    // normal).
    bool GetPlaneEquation(size_t i0, size_t i1, size_t i2, double& kx, double& ky, double& kz, double& k0) const;
    bool IsPlanar(double tolerance) const;
    KVPoint3D GetNormal() const;  // (0, 0, 0) without a plane
    KVPoint3D GetNewellNormal() const;
    // Signed: positive on the side the normal points away from. Inline, with the normal's length
    // kept beside the plane: points are measured against one polygon in bulk.
    double GetDistanceToPlane(const KVPoint3D& point) const {
        const PlaneCache& plane = KeptPlane();
        // One test of a byte on the way of a unit normal (x / 1 is x, so it skips the division);
        // the sum is made first, as it costs nothing kept when there is no plane. Made from the
        // negated equation, so that the sign costs no operation on each point: (-a) b + (-c) is
        // -(a b + c) exactly, but for the sign of a zero.
        const double distance = plane.nx * point.x + plane.ny * point.y + plane.nz * point.z + plane.n0;
        if (plane.measure == PlaneCache::Measure::kUnit) [[likely]]
            return distance;
        return plane.measure == PlaneCache::Measure::kZero ? 0.0 : distance / plane.length;
    }
    // Plane coordinates (u, v, w) to the world point V0 + u x + v y + w z; the identity without a
    // plane.
    void GetPlaneMatrix(KVTransformMatrix& matrix) const;
    // Signed by the vertex order in the projection onto the plane of the two axes that the normal
    // leans on least.
    double GetArea() const;
    bool IsClockwise() const;
    // The height of the polygon's plane (or, without one, of its edges) at p's plan position.
    double GetZAtPlanPosition(const KVPoint3D& point) const;
    // Same count and the same vertices in the same direction from any start; closed flags are
    // not compared; two empty polygons are not equal.
    bool IsEqual(const KVPolygon3D& other) const;

    // ---- intersections and containment --------------------------------------------------------
    // Seen from above by the crossing rule (half-open at the boundary); the tolerance is unused.
    bool IsPtInside2D(double x, double y, double tolerance) const;
    bool IsPtInside2D(const KVPoint2D& point, double tolerance) const;
    bool IsPtInsideOrOn2D(double x, double y, double tolerance) const;
    // Where the line o + t d meets the polygon's plane, inside the outline or not; false without a
    // plane or when |normal . d| is within the tolerance.
    // Inline: lines are cast against one polygon in bulk.
    bool IntersectRay(const KVPoint3D& origin, const KVPoint3D& direction, KVPoint3D& out, double tolerance) const {
        const PlaneCache& plane = KeptPlane();
        if (plane.state != PlaneCache::State::kFound) return false;
        // On plain numbers, in the order of the vector operations: o + d ((n . o + k0) / -(n . d)).
        const double l = -(plane.kx * direction.x + plane.ky * direction.y + plane.kz * direction.z);
        if (l >= -tolerance && l <= tolerance) return false;
        const double t = ((plane.kx * origin.x + plane.ky * origin.y + plane.kz * origin.z) + plane.k0) / l;
        out.x = origin.x + direction.x * t;
        out.y = origin.y + direction.y * t;
        out.z = origin.z + direction.z * t;
        return true;
    }
    bool IntersectLine(const KVLine3D& line, KVPoint3D& out, double tolerance) const;
    // A piece of the line where the two planes meet; false for (nearly) parallel planes.
    bool IntersectPlanes(const KVPolygon3D& other, KVLine3D& out, double tolerance) const;
    bool BoundsOverlap(const KVPolygon3D& other, double tolerance) const;
    static bool TriangleBoundsOverlap(const KVPoint3D& p1, const KVPoint3D& q1, const KVPoint3D& r1,
                                      const KVPoint3D& p2, const KVPoint3D& q2, const KVPoint3D& r2,
                                      double tolerance);
    // The common piece of two triangles (a point as a line with equal ends). Coplanar triangles
    // give one common piece of an edge, also when one lies inside the other.
    static bool IntersectTriangles(const KVPoint3D& p1, const KVPoint3D& q1, const KVPoint3D& r1,
                                   const KVPoint3D& p2, const KVPoint3D& q2, const KVPoint3D& r2, KVLine3D& out,
                                   double tolerance, double angle);
    static bool DoTrianglesIntersect(const KVPoint3D& p1, const KVPoint3D& q1, const KVPoint3D& r1,
                                     const KVPoint3D& p2, const KVPoint3D& q2, const KVPoint3D& r2, double tolerance,
                                     double angle);

private:
    // The plane equation of FindPlaneVertices' three vertices, or that there is none; a moved-from
    // cache forgets its plane with the vertices.
    struct PlaneCache {
        enum class State : unsigned char { kUnknown, kNone, kFound };
        // How a distance to the plane is measured: 0 without a plane or with a zero normal, else
        // divided by the normal's length unless that is exactly 1.
        enum class Measure : unsigned char { kZero, kUnit, kScaled };
        State state = State::kUnknown;
        Measure measure = Measure::kZero;
        double kx = 0.0, ky = 0.0, kz = 0.0, k0 = 0.0;
        double length = 0.0;  // of (kx, ky, kz): 1, or 0 for collinear plane vertices
        double nx = 0.0, ny = 0.0, nz = 0.0, n0 = 0.0;  // -kx, -ky, -kz, -k0

        PlaneCache() = default;
        PlaneCache(const PlaneCache& other) = default;
        PlaneCache& operator=(const PlaneCache& other) = default;
        PlaneCache(PlaneCache&& other) noexcept : PlaneCache(other) { other.state = State::kUnknown; }
        PlaneCache& operator=(PlaneCache&& other) noexcept {
            *this = other;
            other.state = State::kUnknown;
            return *this;
        }
    };

    size_t Index(size_t index, bool wrap) const;
    // The plane (or that there is none), found first when an edit dropped it. Inline, so that a
    // query on a kept plane costs one test and no call.
    const PlaneCache& KeptPlane() const {
        if (fPlane.state == PlaneCache::State::kUnknown) [[unlikely]]
            FindPlane();
        return fPlane;
    }
    // Finds the plane from the vertices and keeps it. Out of line: only the first query after an
    // edit comes here. (Marked cold, GCC takes a caller's whole loop of queries for cold code.)
    // noexcept: a call that may throw gives the caller's loop an edge to its cleanups, and GCC
    // then keeps a value carried through the loop, such as a running sum, in memory throughout
    // rather than saving it around this rare call alone.
    [[gnu::noinline]] void FindPlane() const noexcept;
    void DropPlane() { fPlane.state = PlaneCache::State::kUnknown; }

    std::vector<KVPoint3D> fVertices;
    bool fClosed = false;
    mutable PlaneCache fPlane;
};

}  // namespace KVFC::Math
