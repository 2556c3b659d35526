/*
 * Stores a 3D polygon as an ordered vertex list plus a closed flag. It converts to and from 2D
 * polygons, triangles built from a matrix or a plane equation, and IPolygonData objects. Each
 * mutator calls DropPlane before changing the vertices, and FindPlane, although const, writes the
 * plane it finds into fPlane. Plane work starts with FindPlaneVertices, which picks three vertices
 * that are spread apart; the index form of GetPlaneEquation turns them into a unit normal and
 * offset. Index is the shared bounds check behind vertex access, and it wraps modulo the count
 * when asked.
 */
#include "foundation/math/KVPolygon3D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "foundation/math/KVBoundingCube.h"
#include "foundation/math/KVLine2D.h"
#include "foundation/math/KVPolygon2D.h"
#include "foundation/math/KVTransformMatrix.h"
#include "foundation/math/MathUtils.h"

namespace KVFC::Math {

// ---- value --------------------------------------------------------------------------------------

KVPolygon3D::KVPolygon3D(const KVPolygon2D& polygon, double z) : fClosed(polygon.IsClosed()) {
    // Each 2D vertex becomes a 3D vertex at the same constant height z, and the closed flag is
    // taken from the 2D polygon.
    fVertices.reserve(polygon.GetVertexCount());
    for (size_t i = 0; i < polygon.GetVertexCount(); ++i) fVertices.emplace_back(polygon.GetVertexPoint(i), z);
}

KVPolygon3D::KVPolygon3D(const std::vector<KVPoint3D>& points) : fVertices(points) {}

KVPolygon3D::KVPolygon3D(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r) { SetTriangle(p, q, r); }

KVPolygon3D::KVPolygon3D(const KVTransformMatrix& matrix) { SetTriangleFromMatrix(matrix); }

KVPolygon3D::KVPolygon3D(KCOMPtr<Korvane::IPolygonData> data) { SetPolygonData(std::move(data)); }

// A 2D polygon assigned directly is placed at z = 0.
KVPolygon3D& KVPolygon3D::operator=(const KVPolygon2D& polygon) { return *this = KVPolygon3D(polygon, 0.0); }

KVPolygon3D& KVPolygon3D::operator=(KCOMPtr<Korvane::IPolygonData> data) {
    SetPolygonData(std::move(data));
    return *this;
}

void KVPolygon3D::SetPoints(const std::vector<KVPoint3D>& points) {
    DropPlane();
    fVertices = points;
}

void KVPolygon3D::GetPoints(std::vector<KVPoint3D>& points) const { points = fVertices; }

void KVPolygon3D::SetTriangle(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r) {
    DropPlane();
    fVertices = {p, q, r};
    fClosed = true;
}

void KVPolygon3D::SetTriangleFromMatrix(const KVTransformMatrix& matrix) {
    const KVPoint3D origin = matrix.GetOffset();
    SetTriangle(origin, origin + matrix.GetXAxis(), origin + matrix.GetYAxis());
}

void KVPolygon3D::SetPolygonData(KCOMPtr<Korvane::IPolygonData> data) {
    DropPlane();
    // The old vertices go even when data is null, leaving an empty polygon whose closed flag is
    // unchanged.
    ClearVertices();
    if (Korvane::IPolygonData* object = data.Get()) {
        uint32_t count = 0;
        object->GetVertexCount(count);
        fVertices.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            // The point starts undefined on every axis, so a vertex keeps kUndefinedCoordinate
            // unless GetVertexPoint3D writes it.
            WorldPt3 point{kUndefinedCoordinate, kUndefinedCoordinate, kUndefinedCoordinate};
            object->GetVertexPoint3D(i, point);
            fVertices.emplace_back(point);
        }
        // Read after the vertices, and only when a source object exists.
        object->GetClosed(fClosed);
    }
    data.Release();
}

void KVPolygon3D::GetPolygonData(KCOMPtr<Korvane::IPolygonData> data) const {
    // With a null handle nothing is written; otherwise the target is cleared and then receives
    // every vertex in order and the closed flag.
    if (Korvane::IPolygonData* object = data.Get()) {
        object->Clear();
        for (const KVPoint3D& v : fVertices) object->AddVertex3D(v.GetWorldPt3());
        object->SetClosed(fClosed);
    }
    data.Release();
}

bool KVPolygon3D::SetToPlaneTriangle(double kx, double ky, double kz, double k0) {
    // z comes from the plane itself, so the divisor is kz; a (nearly) vertical plane has no
    // height over most of the plan and is refused.
    const double length = std::sqrt(kx * kx + ky * ky + kz * kz);
    if (!(length > 0.0) || MathUtils::IsNearlyEqual(kz / length, 0.0, kDefaultTolerance)) return false;
    // Solves kx*x + ky*y + kz*z + k0 = 0 for z; for example kz = 1, k0 = -5 and kx = ky = 0 give z
    // = 5 at every corner.
    auto height = [&](double x, double y) { return -(kx * x + ky * y + k0) / kz; };
    // The three corners (0,0), (100,0) and (0,100) in plan span the plane, so the triangle
    // reproduces it.
    SetTriangle(KVPoint3D(0, 0, height(0, 0)), KVPoint3D(100, 0, height(100, 0)), KVPoint3D(0, 100, height(0, 100)));
    return true;
}

// ---- vertex list --------------------------------------------------------------------------------

size_t KVPolygon3D::Index(size_t index, bool wrap) const {
    // Checked before the modulo so that wrapping on an empty list throws instead of dividing by
    // zero.
    if (fVertices.empty()) throw std::out_of_range("KVPolygon3D: no vertices");
    // With wrap, an index past the end folds back: with 4 vertices, index 6 gives vertex 2.
    if (wrap) return index % fVertices.size();
    if (index >= fVertices.size()) throw std::out_of_range("KVPolygon3D: vertex index");
    return index;
}

const KVPoint3D& KVPolygon3D::GetVertex(size_t index, bool wrap) const { return fVertices[Index(index, wrap)]; }

KVPoint3D& KVPolygon3D::GetVertexRef(size_t index, bool wrap) {
    // Dropped up front because the caller may write through the returned reference.
    DropPlane();
    return fVertices[Index(index, wrap)];
}

void KVPolygon3D::SetVertex(size_t index, const KVPoint3D& point, bool wrap) {
    DropPlane();
    fVertices[Index(index, wrap)] = point;
}

KVLine3D KVPolygon3D::GetEdge(size_t index) const {
    // The last edge always joins the last vertex to the first, whatever fClosed says; with 4
    // vertices, edge 3 runs from vertex 3 to vertex 0.
    const size_t next = index + 1 < fVertices.size() ? index + 1 : 0;
    return KVLine3D(GetVertex(index), fVertices[next]);
}

void KVPolygon3D::AddVertex(const KVPoint3D& point) {
    DropPlane();
    fVertices.push_back(point);
}

void KVPolygon3D::AddVertex(double x, double y, double z) {
    DropPlane();
    fVertices.emplace_back(x, y, z);
}

void KVPolygon3D::AddVertices(const KVPolygon3D& other) {
    DropPlane();
    // A copy first: `other` may be this polygon.
    const std::vector<KVPoint3D> points = other.fVertices;
    fVertices.insert(fVertices.end(), points.begin(), points.end());
}

void KVPolygon3D::AddPoints(const std::vector<KVPoint3D>& points, bool reverse) {
    DropPlane();
    if (reverse) fVertices.insert(fVertices.end(), points.rbegin(), points.rend());
    else fVertices.insert(fVertices.end(), points.begin(), points.end());
}

void KVPolygon3D::InsertVertex(size_t index, const KVPoint3D& point) {
    DropPlane();
    // index may equal the size, which appends.
    if (index > fVertices.size()) throw std::out_of_range("KVPolygon3D: insert index");
    fVertices.insert(fVertices.begin() + static_cast<std::ptrdiff_t>(index), point);
}

void KVPolygon3D::InsertVertex(size_t index, double x, double y, double z) { InsertVertex(index, KVPoint3D(x, y, z)); }

void KVPolygon3D::InsertVertices(size_t index, const KVPolygon3D& other) {
    DropPlane();
    if (index > fVertices.size()) throw std::out_of_range("KVPolygon3D: insert index");
    // Copied before inserting for the same reason as in AddVertices, since other may be this
    // polygon.
    const std::vector<KVPoint3D> points = other.fVertices;
    fVertices.insert(fVertices.begin() + static_cast<std::ptrdiff_t>(index), points.begin(), points.end());
}

void KVPolygon3D::RemoveVertex(size_t index) {
    DropPlane();
    // Goes through Index without wrap, so an empty list or an index past the end throws.
    fVertices.erase(fVertices.begin() + static_cast<std::ptrdiff_t>(Index(index, false)));
}

void KVPolygon3D::ClearVertices() {
    DropPlane();
    fVertices.clear();
}

void KVPolygon3D::ReverseVertices() {
    DropPlane();
    std::reverse(fVertices.begin(), fVertices.end());
}

void KVPolygon3D::RemoveCoincidentVertices(double tolerance) {
    DropPlane();
    // One pass: restarting the walk after each removal, as the rule reads, would recheck only
    // pairs already found distinct.
    if (fVertices.empty()) return;
    std::vector<KVPoint3D> kept;
    kept.reserve(fVertices.size());
    // The first vertex is always kept, and the closing pair (last against first) is never
    // compared.
    kept.push_back(fVertices.front());
    for (size_t i = 1; i < fVertices.size(); ++i)
        if (!(fVertices[i].DistanceTo(kept.back()) < tolerance)) kept.push_back(fVertices[i]);
    fVertices = std::move(kept);
}

void KVPolygon3D::Offset(double dx, double dy, double dz) { *this += KVPoint3D(dx, dy, dz); }

KVPolygon3D& KVPolygon3D::operator+=(const KVPoint3D& offset) {
    DropPlane();
    for (KVPoint3D& v : fVertices) v += offset;
    return *this;
}

void KVPolygon3D::Transform(const KVTransformMatrix& matrix) {
    DropPlane();
    for (KVPoint3D& v : fVertices) v = matrix.TransformPoint(v);
}

void KVPolygon3D::InverseTransform(const KVTransformMatrix& matrix) {
    DropPlane();
    for (KVPoint3D& v : fVertices) v = matrix.InverseTransformPoint(v);
}

void KVPolygon3D::GetPolygon2D(KVPolygon2D& out) const {
    // Replaces whatever out held.
    out.ClearVertices();
    // z is dropped, and every vertex becomes a corner vertex.
    for (const KVPoint3D& v : fVertices) out.AddVertex(v.x, v.y, KVPolygon2D::kCornerVertex, 0.0);
    out.SetClosed(fClosed);
}

// ---- measures and planes ------------------------------------------------------------------------

namespace {

template <class Coordinate>
void GetRange(const std::vector<KVPoint3D>& vertices, Coordinate coordinate, double& min, double& max) {
    // On an empty list min and max are left as the caller passed them.
    if (vertices.empty()) return;
    // Seeded from the first vertex so that no sentinel value is needed.
    min = max = coordinate(vertices.front());
    for (const KVPoint3D& v : vertices) {
        min = std::min(min, coordinate(v));
        max = std::max(max, coordinate(v));
    }
}

}  // namespace

void KVPolygon3D::GetXRange(double& min, double& max) const {
    GetRange(fVertices, [](const KVPoint3D& v) { return v.x; }, min, max);
}

void KVPolygon3D::GetYRange(double& min, double& max) const {
    GetRange(fVertices, [](const KVPoint3D& v) { return v.y; }, min, max);
}

void KVPolygon3D::GetZRange(double& min, double& max) const {
    GetRange(fVertices, [](const KVPoint3D& v) { return v.z; }, min, max);
}

void KVPolygon3D::GetBounds(KVBoundingCube& bounds) const {
    // Cleared first so that the bounds cover this polygon only.
    bounds.Clear();
    bounds.Unite(*this);
}

KVPoint3D KVPolygon3D::GetCenter() const {
    KVPoint3D sum;
    // An empty polygon returns a default-constructed point.
    if (fVertices.empty()) return sum;
    for (const KVPoint3D& v : fVertices) sum += v;
    // A plain vertex average, not an area centroid, so a vertex listed twice counts twice.
    return sum / static_cast<double>(fVertices.size());
}

double KVPolygon3D::GetPerimeter() const {
    const size_t n = fVertices.size();
    if (n < 2) return 0.0;
    double length = 0.0;
    for (size_t i = 1; i < n; ++i) length += fVertices[i - 1].DistanceTo(fVertices[i]);
    // The closing edge counts only when closed: a unit square gives 4 closed and 3 open.
    if (fClosed) length += fVertices[n - 1].DistanceTo(fVertices[0]);
    return length;
}

bool KVPolygon3D::FindNextDistinctVertex(size_t index, size_t& found, double tolerance) const {
    const size_t n = fVertices.size();
    if (n <= 1) return false;
    // Walks forward at most n - 1 steps; with n = 5 and index 3, a closed polygon checks 4, 0, 1
    // and 2, while an open one checks only 4.
    for (size_t k = 1; k < n; ++k) {
        size_t b = index + k;
        if (!fClosed && b >= n) return false;
        b %= n;
        if (!MathUtils::IsNearlyEqualPoint3D(fVertices[b], fVertices[index], tolerance)) {
            found = b;
            return true;
        }
    }
    // Every other vertex lies within tolerance of the start.
    return false;
}

bool KVPolygon3D::FindNextDistinctVertex(size_t index, KVPoint3D& found, double tolerance) const {
    size_t b;
    if (!FindNextDistinctVertex(index, b, tolerance)) return false;
    found = fVertices[b];
    return true;
}

bool KVPolygon3D::FindPreviousDistinctVertex(size_t index, size_t& found, double tolerance) const {
    const size_t n = fVertices.size();
    if (n <= 1) return false;
    for (size_t k = 1; k < n; ++k) {
        // An open polygon stops at vertex 0 rather than wrapping: from index 1 only vertex 0 is
        // checked.
        if (!fClosed && k > index) return false;
        const size_t b = (index + n - k) % n;
        if (!MathUtils::IsNearlyEqualPoint3D(fVertices[b], fVertices[index], tolerance)) {
            found = b;
            return true;
        }
    }
    return false;
}

bool KVPolygon3D::FindPreviousDistinctVertex(size_t index, KVPoint3D& found, double tolerance) const {
    size_t b;
    if (!FindPreviousDistinctVertex(index, b, tolerance)) return false;
    found = fVertices[b];
    return true;
}

bool KVPolygon3D::HasTwoEdgesLongerThan(double tolerance) const {
    const size_t n = fVertices.size();
    if (n < 3) return false;
    int longer = 0;
    // Only the n - 1 consecutive edges are counted; the closing edge never is. The loop returns as
    // soon as the second long edge is found.
    for (size_t i = 1; i < n; ++i)
        if (fVertices[i - 1].DistanceTo(fVertices[i]) > tolerance && ++longer == 2) return true;
    return false;
}

bool KVPolygon3D::FindPlaneVertices(size_t& i0, size_t& i1, size_t& i2) const {
    // The outputs are zeroed so that they hold defined values even on failure; i0 is always vertex
    // 0.
    i0 = i1 = i2 = 0;
    const size_t n = fVertices.size();
    if (n < 3) return false;
    const KVPoint3D& v0 = fVertices[0];
    size_t first = 1;
    while (first < n && MathUtils::IsNearlyEqualPoint3D(fVertices[first], v0, kDefaultTolerance)) ++first;
    if (first == n) return false;
    size_t second = first + 1;
    while (second < n && fVertices[second].IsCollinear(v0, fVertices[first], kCoarseTolerance)) ++second;
    if (second == n) return false;
    i1 = first;
    i2 = second;
    return true;
}

bool KVPolygon3D::GetPlanePoints(KVPoint3D& p, KVPoint3D& q, KVPoint3D& r) const {
    size_t i0, i1, i2;
    if (!FindPlaneVertices(i0, i1, i2)) return false;
    p = fVertices[i0];
    q = fVertices[i1];
    r = fVertices[i2];
    return true;
}

void KVPolygon3D::FindPlane() const noexcept {
    PlaneCache& plane = fPlane;
    size_t i0, i1, i2;
    const bool found =
        FindPlaneVertices(i0, i1, i2) && GetPlaneEquation(i0, i1, i2, plane.kx, plane.ky, plane.kz, plane.k0);
    plane.state = found ? PlaneCache::State::kFound : PlaneCache::State::kNone;
    // Stays kZero whenever no plane is found.
    plane.measure = PlaneCache::Measure::kZero;
    if (!found) return;
    // The n coefficients hold the same plane with its normal facing the other way.
    plane.nx = -plane.kx;
    plane.ny = -plane.ky;
    plane.nz = -plane.kz;
    plane.n0 = -plane.k0;
    plane.length = std::sqrt(plane.kx * plane.kx + plane.ky * plane.ky + plane.kz * plane.kz);
    // Only an exactly unit length counts as kUnit; any other nonzero length, including rounding
    // just off 1, is kScaled.
    if (plane.length == 1.0) plane.measure = PlaneCache::Measure::kUnit;
    else if (plane.length != 0.0) plane.measure = PlaneCache::Measure::kScaled;
}

bool KVPolygon3D::GetPlaneEquation(size_t i0, size_t i1, size_t i2, double& kx, double& ky, double& kz,
                                   double& k0) const {
    if (fVertices.size() < 3) return false;
    // Indices go through GetVertex without wrap, so one out of range throws.
    const KVPoint3D& origin = GetVertex(i0);
    // The normal is (v1 - v0) × (v2 - v0), normalized; for (0,0,0), (1,0,0), (0,1,0) it is (0,0,1)
    // with k0 = 0.
    const KVPoint3D normal = (GetVertex(i1) - origin).CrossProduct(GetVertex(i2) - origin).GetNormalized();
    kx = normal.x;
    ky = normal.y;
    kz = normal.z;
    // Chosen so that the plane passes through the first vertex.
    k0 = -normal.DotProduct(origin);
    return true;
}

bool KVPolygon3D::IsPlanar(double tolerance) const {
    double kx, ky, kz, k0;
    if (!GetPlaneEquation(kx, ky, kz, k0)) return false;
    const double length = std::sqrt(kx * kx + ky * ky + kz * kz);
    for (const KVPoint3D& v : fVertices)
        if (!MathUtils::IsNearlyEqual(std::fabs(kx * v.x + ky * v.y + kz * v.z + k0) / length, 0.0, tolerance))
            return false;
    return true;
}

KVPoint3D KVPolygon3D::GetNormal() const {
    double kx, ky, kz, k0;
    // Without a plane equation the default-constructed point is returned.
    if (!GetPlaneEquation(kx, ky, kz, k0)) return KVPoint3D();
    return KVPoint3D(kx, ky, kz);
}

KVPoint3D KVPolygon3D::GetNewellNormal() const {
    const size_t n = fVertices.size();
    if (n < 3) return KVPoint3D();
    KVPoint3D normal;
    // Every edge, including the one from the last vertex to the first, contributes whatever
    // fClosed says. For the square (0,0,0), (1,0,0), (1,1,0), (0,1,0) only the third edge adds to
    // z, giving 2, which normalizes to (0,0,1).
    for (size_t i = 0; i < n; ++i) {
        const KVPoint3D& a = fVertices[i];
        const KVPoint3D& b = fVertices[(i + 1) % n];
        normal.x += (a.y - b.y) * (a.z + b.z);
        normal.y += (a.z - b.z) * (a.x + b.x);
        normal.z += (a.x - b.x) * (a.y + b.y);
    }
    return normal.Normalize();
}

void KVPolygon3D::GetPlaneMatrix(KVTransformMatrix& matrix) const {
    // Identity is the result whenever no spanning pair of directions exists.
    matrix.SetIdentity();
    const size_t n = fVertices.size();
    if (n <= 2) return;
    const KVPoint3D& v0 = fVertices[0];
    size_t j = 1;
    while (j < n && fVertices[j] == v0) ++j;
    if (j == n) return;
    const KVPoint3D x0 = fVertices[j] - v0;
    for (size_t k = j + 1; k < n; ++k) {
        if (fVertices[k] == fVertices[j]) continue;
        const KVPoint3D y0 = fVertices[k] - v0;
        // Directions exactly parallel to x are skipped.
        if (y0.CrossProduct(x0) == KVPoint3D()) continue;
        const KVPoint3D z = x0.CrossProduct(y0);
        // y = z × x makes the three axes orthogonal even though y0 itself need not be
        // perpendicular to x0; the origin is vertex 0.
        const KVPoint3D y = z.CrossProduct(x0);
        matrix.SetAxes(x0.GetNormalized(), y.GetNormalized(), z.GetNormalized(), v0, false);
        return;
    }
}

double KVPolygon3D::GetArea() const {
    const size_t n = fVertices.size();
    const KVPoint3D normal = GetNormal();
    if (n < 2 || MathUtils::IsNearlyEqual(normal.GetLength(), 0.0, kDefaultTolerance)) return 0.0;
    const double ax = std::fabs(normal.x), ay = std::fabs(normal.y), az = std::fabs(normal.z);
    // The projection drops the axis the normal leans on most, so that it distorts least.
    enum { kX, kY, kZ } dominant = kZ;
    // On a tie, y wins over x, and z wins over either.
    if (ax > ay && ax > az) dominant = kX;
    else if (ay >= ax && ay > az) dominant = kY;
    double sum = 0.0;
    // Shoelace form sum v_i (next - previous) over the projected polygon, always treated as
    // closed. For the square (0,0), (1,0), (1,1), (0,1) with normal (0,0,1) the sum is 2, and 2 ·
    // 1 / (2 · 1) gives area 1.
    for (size_t i = 1; i <= n; ++i) {
        const KVPoint3D& v = fVertices[i % n];
        const KVPoint3D& next = fVertices[(i + 1) % n];
        const KVPoint3D& previous = fVertices[i - 1];
        switch (dominant) {
            case kX: sum += v.y * (next.z - previous.z); break;
            case kY: sum += v.x * (next.z - previous.z); break;
            case kZ: sum += v.x * (next.y - previous.y); break;
        }
    }
    const double largest = dominant == kX ? ax : dominant == kY ? ay : az;
    // Scaling by |n| / |n dominant| undoes the shrinkage from the projection.
    return sum * std::sqrt(ax * ax + ay * ay + az * az) / (2.0 * largest);
}

// A zero area also counts as clockwise.
bool KVPolygon3D::IsClockwise() const { return GetArea() <= 0.0; }

double KVPolygon3D::GetZAtPlanPosition(const KVPoint3D& point) const {
    const size_t n = fVertices.size();
    if (n > 2) {
        // A plane through the edge nearest in plan and a third vertex, looked for from the
        // vertex before that edge onwards.
        KVPolygon2D plan;
        GetPolygon2D(plan);
        KVPoint2D closest;
        double distance = 0.0;
        int32_t edge = 0;
        // edge is the index of the plan edge nearest the point; it is used as a vertex index, with
        // e the vertex after it.
        plan.GetClosestPoint(closest, point.ToPoint2D(), distance, edge);
        const size_t k = static_cast<size_t>(edge);
        const size_t e = (k + 1) % n;
        const size_t start = (k + n - 1) % n;
        // Third vertices are tried from the one before the edge onwards, skipping the edge's own
        // two. With n = 5 and edge 2 the order is 1, 4, 0.
        for (size_t step = 0; step < n; ++step) {
            const size_t f = (start + step) % n;
            if (f == k || f == e) continue;
            double kx, ky, kz, k0;
            // Planes that are nearly vertical cannot give a height and are passed over.
            if (!GetPlaneEquation(k, e, f, kx, ky, kz, k0) || MathUtils::IsNearlyEqual(kz, 0.0, kDefaultTolerance))
                continue;
            // The point's own z plays no part: the answer is the plane's height at (x, y).
            return -(ky * point.y + kx * point.x + k0) / kz;
        }
    }
    // Used when there are only two vertices or no usable plane. Only the open edges i to i + 1 are
    // checked, and among the edges that contain the point in plan the lowest height wins.
    if (n >= 2) {
        bool found = false;
        double lowest = 0.0;
        for (size_t i = 0; i + 1 < n; ++i) {
            const KVLine3D edge(fVertices[i], fVertices[i + 1]);
            if (!KVLine2D::IsPtOnSegment(point.ToPoint2D(), edge.GetStart().ToPoint2D(), edge.GetEnd().ToPoint2D(),
                                         kDefaultTolerance))
                continue;
            const double z = edge.GetZAtPlanPosition(point);
            if (!found || z < lowest) lowest = z;
            found = true;
        }
        // Stays 0.0 when no edge contains the point.
        return lowest;
    }
    return 0.0;
}

bool KVPolygon3D::IsEqual(const KVPolygon3D& other) const {
    const size_t n = fVertices.size();
    // Empty polygons are never equal, not even to each other.
    if (n != other.fVertices.size() || n == 0) return false;
    auto same = [](const KVPoint3D& a, const KVPoint3D& b) {
        return MathUtils::IsNearlyEqualPoint3D(a, b, kDefaultTolerance);
    };
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            // Equality allows a cyclic shift in the same direction only: (A,B,C) matches (B,C,A)
            // through A = other[2], but not (C,B,A). The closed flag is not compared.
            if (!same(fVertices[i], other.fVertices[j])) continue;
            for (size_t k = 0; k < n; ++k)
                if (!same(fVertices[(i + k) % n], other.fVertices[(j + k) % n])) return false;
            return true;
        }
    }
    return false;
}

}  // namespace KVFC::Math
