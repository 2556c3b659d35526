/*
 * Holds a polygon as a list of vertex records (point, type, radius, visibility) with a closed flag
 * and cached bounds fMinX through fMaxY. Adding vertices widens the bounds step by step through
 * GrowBounds, unless a CLockForEdit is alive; when the lock ends, UpdateBounds recomputes them.
 * DeleteVertex always recomputes. SetPolygonData and GetPolygonData copy the whole list to and
 * from the host's IPolygonData object. VertexList::Pack derives a flat point array, with the first
 * point repeated at the end, plus bounds and edge-length figures. The per-vertex accessors check
 * indices through Index, which throws std::out_of_range.
 */
#include "foundation/math/KVPolygon2D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "sdk/MathConstants.h"

namespace KVFC::Math {

// ---- vertex records ---------------------------------------------------------------------------

bool KVPolygon2D::SVertex::operator==(const SVertex& other) const {
    // The point uses KVPoint2D's tolerance equality while the radius is compared exactly. Two
    // records can therefore be equal with slightly different points, but not with slightly
    // different radii.
    return type == other.type && point == other.point && radius == other.radius && visible == other.visible;
}

KVPolygon2D::SExtVertex& KVPolygon2D::SExtVertex::operator=(const SVertex& base) {
    // Only the base fields are copied; extra keeps its current value.
    SVertex::operator=(base);
    return *this;
}

bool KVPolygon2D::SExtVertex::operator==(const SExtVertex& other) const {
    return SVertex::operator==(other) && extra == other.extra;
}

KVPolygon2D::VertexList& KVPolygon2D::VertexList::operator=(const VertexList& other) {
    // Only the records are assigned; the packed points and figures are not copied from other.
    Items() = other.fItems;
    return *this;
}

KVPolygon2D::VertexList& KVPolygon2D::VertexList::operator=(std::vector<SVertex>&& items) {
    Items() = std::move(items);
    return *this;
}

void KVPolygon2D::VertexList::Pack() const {
    const size_t n = fItems.size();
    fPoints.clear();
    // There are n + 1 slots because the first point is appended again after the loop. Edge i then
    // runs from fPoints[i] to fPoints[i + 1], the closing edge included.
    fPoints.reserve(n + 1);
    for (const SVertex& v : fItems) fPoints.push_back({v.point.x, v.point.y});
    fLongest = 0.0;
    fLargestX = 0.0;
    // An empty list leaves the bounds and figures at 0 and fPoints empty.
    fBounds[0] = fBounds[1] = fBounds[2] = fBounds[3] = 0.0;
    if (n > 0) {
        fPoints.push_back(fPoints.front());
        double minX = fPoints[0].x, maxX = minX, minY = fPoints[0].y, maxY = minY;
        for (const PackedPoint& p : fPoints) {
            // std::min and std::max do not carry NaN through reliably, so a NaN coordinate, once
            // seen, is forced to stick in that bound. Example: x values 0, NaN, 2 make both minX
            // and maxX NaN.
            minX = std::isnan(p.x) || std::isnan(minX) ? std::numeric_limits<double>::quiet_NaN() : std::min(minX, p.x);
            maxX = std::isnan(p.x) || std::isnan(maxX) ? std::numeric_limits<double>::quiet_NaN() : std::max(maxX, p.x);
            minY = std::isnan(p.y) || std::isnan(minY) ? std::numeric_limits<double>::quiet_NaN() : std::min(minY, p.y);
            maxY = std::isnan(p.y) || std::isnan(maxY) ? std::numeric_limits<double>::quiet_NaN() : std::max(maxY, p.y);
        }
        fBounds[0] = minX;
        fBounds[1] = maxX;
        fBounds[2] = minY;
        fBounds[3] = maxY;
        for (size_t i = 0; i < n; ++i) {
            const PackedPoint& a = fPoints[i];
            const PackedPoint& b = fPoints[i + 1];
            // |dx| + |dy| is never below the edge's true length, so fLongest bounds every edge
            // from above; (0, 0) to (3, 4) gives 7 against a length of 5. An edge with a NaN
            // coordinate makes the bound infinite.
            const double bound = std::fabs(b.x - a.x) + std::fabs(b.y - a.y);
            if (std::isnan(bound)) fLongest = std::numeric_limits<double>::infinity();
            else if (bound > fLongest) fLongest = bound;
            const double x = std::fabs(a.x);
            // A NaN x is stored and then sticks, since no later comparison with NaN is true.
            if (std::isnan(x)) fLargestX = x;
            else if (x > fLargestX) fLargestX = x;
        }
    }
    fFilterTolerance = std::numeric_limits<double>::quiet_NaN();
    fPacked = true;
}

// Locking only sets the flag. AddVertex and AddVertices skip GrowBounds while it is set.
KVPolygon2D::CLockForEdit::CLockForEdit(KVPolygon2D& polygon) : fPolygon(&polygon) { fPolygon->fLocked = true; }

KVPolygon2D::CLockForEdit::~CLockForEdit() {
    fPolygon->fLocked = false;
    // The bounds are recomputed from all vertices once, covering every addition made while locked.
    // Locks do not nest: the first one to end clears the flag even if an outer lock is still
    // alive.
    fPolygon->UpdateBounds();
}

// ---- value ------------------------------------------------------------------------------------

KVPolygon2D::KVPolygon2D(const KVPolygon2D& other) : fVertices(other.fVertices), fClosed(other.fClosed) {
    // A locked source may have stale bounds; the copy is a fresh, unlocked value.
    if (other.fLocked) {
        UpdateBounds();
    } else {
        fMinX = other.fMinX;
        fMaxX = other.fMaxX;
        fMinY = other.fMinY;
        fMaxY = other.fMaxY;
    }
}

// This constructor makes an open polygon, unlike SetPoints and operator= from points, which go
// through ClearVertices and leave the polygon closed.
KVPolygon2D::KVPolygon2D(const std::vector<KVPoint2D>& points) {
    fVertices.reserve(points.size());
    for (const KVPoint2D& p : points) AddVertex(p);
    fClosed = false;
}

KVPolygon2D::KVPolygon2D(KCOMPtr<Korvane::IPolygonData> data) { SetPolygonData(std::move(data)); }

KVPolygon2D& KVPolygon2D::operator=(const KVPolygon2D& other) {
    if (this == &other) return *this;
    fVertices = other.fVertices;
    fClosed = other.fClosed;
    // The target keeps its own lock state. A locked source's bounds may lag its vertices, so they
    // are recomputed here rather than copied.
    if (other.fLocked) {
        UpdateBounds();
    } else {
        fMinX = other.fMinX;
        fMaxX = other.fMaxX;
        fMinY = other.fMinY;
        fMaxY = other.fMaxY;
    }
    return *this;
}

KVPolygon2D& KVPolygon2D::operator=(const std::vector<KVPoint2D>& points) {
    SetPoints(points);
    return *this;
}

KVPolygon2D& KVPolygon2D::operator=(KCOMPtr<Korvane::IPolygonData> data) {
    SetPolygonData(std::move(data));
    return *this;
}

// fClosed and the bounds take no part, so an open and a closed polygon with the same vertices
// compare equal.
bool KVPolygon2D::operator==(const KVPolygon2D& other) const { return fVertices == other.fVertices; }

void KVPolygon2D::SetPoints(const std::vector<KVPoint2D>& points) {
    ClearVertices();
    fVertices.reserve(points.size());
    for (const KVPoint2D& p : points) AddVertex(p);
}

void KVPolygon2D::GetPoints(std::vector<KVPoint2D>& points) const {
    points.clear();
    points.reserve(fVertices.size());
    for (const SVertex& v : fVertices) points.push_back(v.point);
}

void KVPolygon2D::SetPolygonData(KCOMPtr<Korvane::IPolygonData> data) {
    ClearVertices();
    // A null pointer leaves the polygon empty and closed, as ClearVertices set it.
    if (Korvane::IPolygonData* object = data.Get()) {
        uint32_t count = 0;
        object->GetVertexCount(count);
        for (uint32_t i = 0; i < count; ++i) {
            // Each output is preset, so a value a getter does not write keeps its preset:
            // undefined coordinates, a corner vertex, radius 0.
            WorldPt point{kUndefinedCoordinate, kUndefinedCoordinate};
            int32_t kind = kCornerVertex;
            double radius = 0.0;
            object->GetVertexPoint(i, point);
            object->GetVertexType(i, kind);
            object->GetVertexRadius(i, radius);
            const bool hidden = object->IsVertexHidden(i) != 0;
            AddVertex(KVPoint2D(point), static_cast<EVertexType>(kind), radius);
            // AddVertex has no visibility parameter, so visibility is set on the record just
            // appended.
            fVertices.back().visible = !hidden;
        }
        object->GetClosed(fClosed);
        // Recomputed in full, even while locked, so the bounds match the loaded vertices.
        UpdateBounds();
    }
    // The passed reference is released once its data has been read.
    data.Release();
}

void KVPolygon2D::GetPolygonData(KCOMPtr<Korvane::IPolygonData>& data) const {
    // An empty pointer is first filled through Query, and a failing Query returns without writing.
    // The second check covers a Query that succeeds but leaves the pointer empty.
    if (!data && data.Query(Korvane::IID_PolygonData) != kKCOMOk) return;
    if (!data) return;
    Korvane::IPolygonData* object = data.Get();
    // The host object is cleared and refilled, so its previous vertices are lost. Only points,
    // types, arc radii and the closed flag are written, not visibility.
    object->Clear();
    for (const SVertex& v : fVertices) {
        // Arc vertices carry their radius; every other type is passed by type alone. Each
        // GetWorldPt reference is used by its call before the next vertex's is taken.
        if (v.type == kArcVertex) object->AddArcVertex(v.point.GetWorldPt(), v.radius);
        else object->AddVertex(v.point.GetWorldPt(), v.type);
    }
    object->SetClosed(fClosed);
}

// ---- vertex list ------------------------------------------------------------------------------

bool KVPolygon2D::HasCurveVertices() const {
    for (const SVertex& v : fVertices)
        if (v.type != kCornerVertex) return true;
    return false;
}

void KVPolygon2D::ClearVertices() {
    fMinX = fMaxX = fMinY = fMaxY = 0.0;
    fVertices.clear();
    fClosed = true;
}

void KVPolygon2D::GrowBounds(const KVPoint2D& p) {
    // GrowBounds runs after the vertex is appended, so a count of 1 means p is the first vertex.
    // Starting from p, rather than widening the zero bounds of an empty polygon, keeps (0, 0) out:
    // a first vertex (5, 5) gives bounds 5..5, not 0..5.
    if (fVertices.size() == 1) {
        fMinX = fMaxX = p.x;
        fMinY = fMaxY = p.y;
        return;
    }
    if (p.x < fMinX) fMinX = p.x;
    if (p.x > fMaxX) fMaxX = p.x;
    if (p.y < fMinY) fMinY = p.y;
    if (p.y > fMaxY) fMaxY = p.y;
}

void KVPolygon2D::AddVertex(const KVPoint2D& point, EVertexType type, double radius) {
    // Made in place: a vertex record is several times the size of its point.
    SVertex& v = fVertices.Items().emplace_back();
    v.type = type;
    v.point = point;
    v.radius = radius;
    // Under a lock the bounds are left behind until the CLockForEdit ends and recomputes them.
    if (!fLocked) GrowBounds(v.point);
}

void KVPolygon2D::AddVertex(double x, double y, EVertexType type, double radius) {
    AddVertex(KVPoint2D(x, y), type, radius);
}

void KVPolygon2D::AddVertices(const KVPolygon2D& other) {
    // Appending a polygon to itself would push into the very vector being iterated and invalidate
    // the loop's iterators, so a copy is appended instead.
    if (this == &other) {
        const KVPolygon2D copy(other);
        AddVertices(copy);
        return;
    }
    fVertices.reserve(fVertices.size() + other.fVertices.size());
    for (const SVertex& v : other.fVertices) {
        // Records are copied whole, visibility included.
        fVertices.push_back(v);
        if (!fLocked) GrowBounds(v.point);
    }
}

void KVPolygon2D::InsertVertex(size_t index, const KVPoint2D& point, EVertexType type, double radius) {
    // An index equal to the count appends at the end; anything larger throws before any change is
    // made.
    if (index > fVertices.size()) throw std::out_of_range("KVPolygon2D::InsertVertex: index beyond the count");
    SVertex v;
    v.type = type;
    v.point = point;
    v.radius = radius;
    fVertices.insert(fVertices.begin() + static_cast<std::ptrdiff_t>(index), v);
    KeepBounds();
}

void KVPolygon2D::InsertVertex(size_t index, double x, double y, EVertexType type, double radius) {
    InsertVertex(index, KVPoint2D(x, y), type, radius);
}

void KVPolygon2D::InsertVertices(size_t index, const KVPolygon2D& other) {
    if (index > fVertices.size()) throw std::out_of_range("KVPolygon2D::InsertVertices: index beyond the count");
    // The list is copied first so that inserting a polygon into itself reads from a stable list.
    const std::vector<SVertex> inserted = other.fVertices;  // `other` may be this polygon
    fVertices.insert(fVertices.begin() + static_cast<std::ptrdiff_t>(index), inserted.begin(), inserted.end());
    KeepBounds();
}

void KVPolygon2D::DeleteVertex(size_t index) {
    // There is no wrapping: an index past the last vertex, or any index on an empty polygon,
    // throws before anything is removed. The bounds are then recomputed even under a lock, because
    // a removed extreme cannot be undone step by step.
    fVertices.erase(fVertices.begin() + static_cast<std::ptrdiff_t>(Index(index, false)));
    UpdateBounds();
}

void KVPolygon2D::ReplaceVertices(std::vector<SVertex>&& vertices, bool deleted) {
    fVertices = std::move(vertices);
    // As if each removal had gone through DeleteVertex, which recomputes even under a lock.
    if (deleted) UpdateBounds();
    else KeepBounds();
}

// ---- per vertex -------------------------------------------------------------------------------

size_t KVPolygon2D::Index(size_t index, bool wrap) const {
    const size_t n = fVertices.size();
    if (n == 0) throw std::out_of_range("KVPolygon2D: vertex index into an empty polygon");
    // Wrapping maps any index into range: with 4 vertices, 5 gives 1 and 8 gives 0. An empty
    // polygon throws in both modes.
    if (wrap) return index % n;
    if (index >= n) throw std::out_of_range("KVPolygon2D: vertex index beyond the count");
    return index;
}

size_t KVPolygon2D::EdgeCount() const {
    const size_t n = fVertices.size();
    // Example: 4 vertices give 4 edges when closed and 3 when open. A single closed vertex gives
    // 1, an edge from the vertex to itself.
    return fClosed ? n : (n > 0 ? n - 1 : 0);
}

const KVPoint2D& KVPolygon2D::GetVertexPoint(size_t index, bool wrap) const {
    return fVertices[Index(index, wrap)].point;
}

KVPoint2D& KVPolygon2D::GetVertexPointRef(size_t index, bool wrap) { return fVertices[Index(index, wrap)].point; }

KVPolygon2D::EVertexType KVPolygon2D::GetVertexType(size_t index) const {
    return fVertices[Index(index, false)].type;
}

void KVPolygon2D::SetVertexType(size_t index, EVertexType type) { fVertices[Index(index, false)].type = type; }

double KVPolygon2D::GetVertexRadius(size_t index) const { return fVertices[Index(index, false)].radius; }

void KVPolygon2D::SetVertexRadius(size_t index, double radius) { fVertices[Index(index, false)].radius = radius; }

bool KVPolygon2D::GetVertexVisible(size_t index) const { return fVertices[Index(index, false)].visible; }

void KVPolygon2D::SetVertexVisible(size_t index, bool visible) { fVertices[Index(index, false)].visible = visible; }

void KVPolygon2D::SetAllVerticesVisible(bool visible) {
    for (SVertex& v : fVertices) v.visible = visible;
}

KVLine2D KVPolygon2D::GetEdge(size_t index) const {
    const size_t i = Index(index, false);
    // The last edge always wraps back to vertex 0, also in an open polygon, where EdgeCount does
    // not count it.
    return KVLine2D(Pt(i), Pt(i + 1 == fVertices.size() ? 0 : i + 1));
}

void KVPolygon2D::SetClosed(bool closed) {
    fClosed = closed;
    // The last vertex's visibility follows the flag: closing shows it, opening hides it. An empty
    // polygon only takes the flag.
    if (!fVertices.empty()) fVertices.back().visible = closed;
}

// ---- bounds -----------------------------------------------------------------------------------

void KVPolygon2D::UpdateBounds() {
    fMinX = fMaxX = fMinY = fMaxY = 0.0;
    // An empty polygon gets zero bounds.
    if (fVertices.empty()) return;
    fMinX = fMaxX = Pt(0).x;
    fMinY = fMaxY = Pt(0).y;
    for (size_t i = 1; i < fVertices.size(); ++i) {
        const KVPoint2D& p = Pt(i);
        if (p.x < fMinX) fMinX = p.x;
        if (p.x > fMaxX) fMaxX = p.x;
        if (p.y < fMinY) fMinY = p.y;
        if (p.y > fMaxY) fMaxY = p.y;
    }
}

void KVPolygon2D::GetBounds(double& minX, double& maxX, double& minY, double& maxY) const {
    minX = fMinX;
    maxX = fMaxX;
    minY = fMinY;
    maxY = fMaxY;
}

KVRectangle2D KVPolygon2D::GetBoundingRect() const { return KVRectangle2D(fMinX, fMaxX, fMinY, fMaxY); }

// This is the middle of the bounding box, not the area centroid: bounds x 0..4 and y 0..2 give (2,
// 1) whatever the vertex layout.
KVPoint2D KVPolygon2D::GetCenter() const { return KVPoint2D((fMinX + fMaxX) / 2.0, (fMinY + fMaxY) / 2.0); }

// ---- free comparisons -------------------------------------------------------------------------

bool IsNearlyEqualRelative(const double& a, const double& b, const double& tolerance) {
    const double difference = std::fabs(a - b);
    // Near zero, where a magnitude is no larger than the tolerance, the test is absolute;
    // otherwise it is relative to the larger magnitude. Example, tolerance 0.001: 1000 and 1000.5
    // differ by 0.5, within 1000.5 * 0.001 = 1.0005, so they are equal. 0.0005 and 0.0012 use the
    // absolute test, 0.0007 <= 0.001, so they are equal too.
    if (tolerance >= std::fabs(a) || tolerance >= std::fabs(b)) return difference <= tolerance;
    return difference <= std::fmax(std::fabs(a), std::fabs(b)) * tolerance;
}

bool IsNearlyEqualRelativeWorldPt(const WorldPt& a, const WorldPt& b, double tolerance) {
    // Each axis is tested on its own, so the accepted region around a is a box, not a circle.
    return IsNearlyEqualRelative(a.x, b.x, tolerance) && IsNearlyEqualRelative(a.y, b.y, tolerance);
}

}  // namespace KVFC::Math
