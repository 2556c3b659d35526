// KVPolygon2D: the foundation's 2D polygon and polyline value, an ordered list of typed vertices
// (corner, Bezier, cubic, arc and radius vertices, each with a point, a radius and the visibility
// of the edge that starts there), a closed flag and cached bounds of the vertex points. It is
// edited vertex by vertex and as a whole, exchanged with the host's polygon-data object, measured,
// tested against points, segments and other polygons, and its curves are flattened into corner
// vertices. Every test works on the straight outline through the vertex points; a curved outline
// is converted first. While no edit lock is alive the cached bounds equal the bounds of the vertex
// points after every operation except a write through GetVertexPointRef. A packed copy of the
// points, made by the first query that reads it, is dropped by every edit; it makes const calls
// on one polygon unsafe from several threads at once. The free triangle tests of the 2D geometry
// live here too.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "foundation/math/KVLine2D.h"
#include "foundation/math/KVPoint2D.h"
#include "foundation/math/KVRectangle2D.h"
#include "korvane/IPolygonData.h"
#include "sdk/KCOM.h"

namespace KVFC::Math {

class KVTransformMatrix;

class KVPolygon2D {
public:
    // The host's vertex kinds; values outside the list pass through unchanged.
    enum EVertexType : int32_t {
        kCornerVertex = 0,
        kBezierVertex = 1,
        kCubicVertex = 2,
        kArcVertex = 3,
        kRadiusVertex = 4,
    };

    struct SVertex {
        SVertex() = default;
        SVertex(const SVertex& other) = default;
        SVertex& operator=(const SVertex& other) = default;
        virtual ~SVertex() = default;
        // Kinds, points by KVPoint2D::operator==, radii exactly, visible flags.
        bool operator==(const SVertex& other) const;
        bool operator!=(const SVertex& other) const { return !(*this == other); }

        EVertexType type = kCornerVertex;
        KVPoint2D point;
        double radius = 0.0;  // used by the host for arc vertices only
        bool visible = true;  // the edge that starts here; the last vertex's is the closing edge's
    };

    // A working vertex of the curve conversion; `extra` holds a cubic vertex's control point.
    struct SExtVertex : SVertex {
        SExtVertex() = default;
        SExtVertex(const SExtVertex& other) = default;
        explicit SExtVertex(const SVertex& base) : SVertex(base) {}
        SExtVertex& operator=(const SExtVertex& other) = default;
        SExtVertex& operator=(const SVertex& base);  // the base fields only
        bool operator==(const SExtVertex& other) const;
        bool operator!=(const SExtVertex& other) const { return !(*this == other); }

        KVPoint2D extra;
    };

    // Suspends the bounds upkeep of one polygon for a batch of changes and recomputes the bounds
    // once at its end. Guards do not nest: the first to end unlocks.
    class CLockForEdit {
    public:
        explicit CLockForEdit(KVPolygon2D& polygon);
        CLockForEdit(const CLockForEdit&) = delete;
        CLockForEdit& operator=(const CLockForEdit&) = delete;
        virtual ~CLockForEdit();

    private:
        KVPolygon2D* fPolygon;
    };

    // (source vertex, first output index, end output index) of every conversion step.
    using IndexCallback = std::function<void(size_t source, size_t first, size_t end)>;

    // ---- value --------------------------------------------------------------------------------
    KVPolygon2D() = default;
    // The copy starts unlocked with bounds of its own vertices, even when `other` is locked.
    KVPolygon2D(const KVPolygon2D& other);
    // Corner vertices, then open: a point list is a polyline.
    explicit KVPolygon2D(const std::vector<KVPoint2D>& points);
    explicit KVPolygon2D(KCOMPtr<Korvane::IPolygonData> data);  // SetPolygonData
    virtual ~KVPolygon2D() = default;

    // Vertices, closed flag and bounds; the target keeps its edit-lock flag.
    KVPolygon2D& operator=(const KVPolygon2D& other);
    // SetPoints: corner vertices, closed.
    KVPolygon2D& operator=(const std::vector<KVPoint2D>& points);
    KVPolygon2D& operator=(KCOMPtr<Korvane::IPolygonData> data);  // SetPolygonData
    // Vertex by vertex (SVertex equality); the closed flags are not compared.
    bool operator==(const KVPolygon2D& other) const;
    bool operator!=(const KVPolygon2D& other) const { return !(*this == other); }

    void SetPoints(const std::vector<KVPoint2D>& points);
    void GetPoints(std::vector<KVPoint2D>& points) const;
    // Replaces the vertices by the host object's; releases the holder.
    void SetPolygonData(KCOMPtr<Korvane::IPolygonData> data);
    // Writes into the host object, querying a new one when the holder is empty; nothing when the
    // query fails.
    void GetPolygonData(KCOMPtr<Korvane::IPolygonData>& data) const;

    // ---- vertex list --------------------------------------------------------------------------
    size_t GetVertexCount() const { return fVertices.size(); }
    bool IsDegenerate() const { return fVertices.size() < 2; }
    bool HasCurveVertices() const;
    // No vertices, bounds 0, closed; the edit-lock flag stays.
    void ClearVertices();
    // Appends a visible vertex; the bounds grow in constant time.
    void AddVertex(const KVPoint2D& point, EVertexType type = kCornerVertex, double radius = 0.0);
    void AddVertex(double x, double y, EVertexType type = kCornerVertex, double radius = 0.0);
    // Copies of every vertex of `other` with all their fields; its closed flag is ignored.
    void AddVertices(const KVPolygon2D& other);
    // Before the vertex at the index; the count appends. A larger index throws std::out_of_range.
    void InsertVertex(size_t index, const KVPoint2D& point, EVertexType type = kCornerVertex,
                      double radius = 0.0);
    void InsertVertex(size_t index, double x, double y, EVertexType type = kCornerVertex, double radius = 0.0);
    void InsertVertices(size_t index, const KVPolygon2D& other);
    // Recomputes the bounds, locked or not.
    void DeleteVertex(size_t index);

    // ---- per vertex ---------------------------------------------------------------------------
    // An index beyond the list, or a wrapped index into an empty polygon, throws std::out_of_range.
    const KVPoint2D& GetVertexPoint(size_t index, bool wrap = false) const;
    // Writing through it leaves the bounds stale until UpdateBounds; the call drops the packed
    // points, so a reference kept across a later area or point query is not seen by it.
    KVPoint2D& GetVertexPointRef(size_t index, bool wrap = false);
    EVertexType GetVertexType(size_t index) const;
    void SetVertexType(size_t index, EVertexType type);
    double GetVertexRadius(size_t index) const;
    void SetVertexRadius(size_t index, double radius);
    bool GetVertexVisible(size_t index) const;
    void SetVertexVisible(size_t index, bool visible);
    void SetAllVerticesVisible(bool visible);
    // From the vertex to the next one; the last index gives the closing edge, closed or not.
    KVLine2D GetEdge(size_t index) const;
    // Also makes the last vertex's visible flag (the closing edge) equal to the flag.
    void SetClosed(bool closed);
    bool IsClosed() const { return fClosed; }

    // ---- bounds -------------------------------------------------------------------------------
    // Strict comparisons: a NaN coordinate never becomes a bound.
    void UpdateBounds();
    void GetBounds(double& minX, double& maxX, double& minY, double& maxY) const;
    KVRectangle2D GetBoundingRect() const;
    KVPoint2D GetCenter() const;

    // ---- editing, transforms and simplification -----------------------------------------------
    // Points run backwards; with attributes, kinds, radii and visible flags follow them.
    void ReverseVertices(bool withAttributes);
    // Joins two open polylines at coinciding ends (this last to other first, this last to other
    // last, this first to other last, this first to other first); false when either is closed or
    // no ends meet.
    bool JoinPolyline(const KVPolygon2D& other, double tolerance, bool respectKinds);
    // A closed outline as an open polyline drawing the same outline; the curve run at the seam is
    // flattened.
    void MakeOpen();
    // These four keep the bounds current even under a lock.
    void Move(double dx, double dy);
    void ApplyTransform(const KVTransformMatrix& matrix);
    // Counter-clockwise for a positive angle, about the centre of the cached bounds.
    void Rotate(double degrees);
    void RotateAround(const KVPoint2D& centre, double degrees);
    // Every vertex moved by exactly the distance along its corner bisector (the ends of an open
    // polyline along their one edge's normal); corners only.
    void Offset(double distance, bool outward, KVPolygon2D& out) const;
    // Drops every vertex closer than the tolerance to the vertex kept before it.
    void RemoveCoincidentVertices(double tolerance);
    // Drops vertices whose two edges run along one line (reversals included); an open
    // polyline keeps its ends.
    void RemoveCollinearVertices(bool onlyNearShortEdges, double crossTolerance, double distanceTolerance);
    void RemoveSpikes(double angleThreshold, double crossTolerance, double lengthTolerance);
    // Gives every arc vertex of radius 0 the largest fillet radius that fits.
    void CompleteArcRadii();
    // The rectangle aligned with the axis that holds every vertex point, as four corners.
    void GetBoundsAlongLine(const KVLine2D& axis, KVPolygon2D& out) const;
    // Makes a flattened copy of a polygon with curve vertices; false (or an empty copy) when it
    // can make none. The document layer hands in the host's conversion.
    using CurveFlattener = std::function<bool(const KVPolygon2D& curved, KVPolygon2D& flat)>;
    // The rectangle aligned with `direction` that holds every vertex point, measured from vertex 0;
    // with a flattener, a polygon with curves is flattened first (its own vertex points when that
    // fails). An empty polygon leaves the corners alone.
    void GetOrientedBounds(const KVPoint2D& direction, KVPoint2D& corner1, KVPoint2D& corner2,
                           KVPoint2D& corner3, KVPoint2D& corner4, const CurveFlattener& flatten = {}) const;

    // ---- measures and queries -----------------------------------------------------------------
    double GetArea() const;  // signed: counter-clockwise is positive
    // True when the exact area of the vertex numbers is not above 0: a degenerate outline and a
    // figure eight whose lobes cancel are clockwise even where GetArea rounds a hair above 0.
    bool IsClockwise() const;
    double GetPerimeter() const;
    // Along the vertices with arc vertices as arcs, without the closing edge; 0 once a Bezier,
    // cubic or radius vertex is met.
    double GetOutlineLength() const;
    double GetLengthToPoint(const KVPoint2D& point, double tolerance) const;
    double GetLengthBetween(size_t first, size_t last) const;
    // Along the flattened outline.
    bool GetPointAtDistance(double distance, KVPoint2D& point) const;
    bool GetPointAtDistance(double distance, KVPoint2D& point, int32_t& edgeIndex) const;
    // Along the vertices as they are; the normal points left, mitred at vertices.
    bool GetPointAndNormalAtDistance(double distance, KVPoint2D& point, KVPoint2D& normal,
                                     int32_t* edgeIndex = nullptr) const;
    // The closest point of the outline with arc vertices; `distance` is not squared.
    KVPoint2D& GetClosestPoint(KVPoint2D& point, const KVPoint2D& query, double& distance, int32_t& edgeIndex) const;
    bool GetClosestPointOnEdges(const KVPoint2D& query, double& squaredDistance, int32_t& edgeIndex,
                                KVPoint2D& point) const;
    // The true closest point of the straight outline, a vertex included.
    bool GetClosestEdgePoint(const KVPoint2D& query, double& squaredDistance, int32_t& edgeIndex,
                             KVPoint2D& point) const;
    // Projects `query` onto the edges whose strip holds it, but measures from `measureFrom`.
    bool GetClosestEdgePoint(const KVPoint2D& query, const KVPoint2D& measureFrom, double& squaredDistance,
                             int32_t& edgeIndex, KVPoint2D& point) const;
    bool HasDistinctVertices(double tolerance) const;
    bool IsSelfIntersecting(bool touchingCounts) const;
    // Appends each crossing point once; the list is not emptied first.
    bool GetSelfIntersections(std::vector<KVPoint2D>& points, bool touchingCounts) const;
    bool FindNextDistinctVertex(size_t index, size_t& found, double tolerance) const;
    bool FindNextDistinctVertex(size_t index, KVPoint2D& found, double tolerance) const;
    bool FindPreviousDistinctVertex(size_t index, size_t& found, double tolerance) const;
    bool FindPreviousDistinctVertex(size_t index, KVPoint2D& found, double tolerance) const;
    bool FindNonCollinearTriple(size_t& i0, size_t& i1, size_t& i2) const;
    bool FindNonCollinearTriple(KVPoint2D& p0, KVPoint2D& p1, KVPoint2D& p2) const;
    bool FindNonCollinearAfter(size_t index, size_t& j, size_t& k) const;
    bool FindNonCollinearAfter(size_t index, KVPoint2D& pj, KVPoint2D& pk) const;
    bool FindNonCollinearBefore(size_t index, size_t& j, size_t& k) const;
    bool FindNonCollinearBefore(size_t index, KVPoint2D& pj, KVPoint2D& pk) const;

    // ---- point location and intersections ----------------------------------------------------
    // Point tests use all n edges (an open polyline is tested as closed). An edge counts for the
    // crossing rule when exactly one end lies strictly above the point.
    void GetPtLocation(double x, double y, bool& onEdge, bool& inside, double tolerance) const;
    void GetPtLocation(const KVPoint2D& point, bool& onEdge, bool& inside, double tolerance) const;
    bool IsPtOnEdge(double x, double y, double tolerance) const;
    bool IsPtOnEdge(const KVPoint2D& point, double tolerance) const;
    bool IsPtInside(double x, double y, double tolerance) const;
    bool IsPtInside(const KVPoint2D& point, double tolerance) const;
    bool IsPtInsideOrOnEdge(double x, double y, double tolerance) const;
    bool IsPtInsideOrOnEdge(const KVPoint2D& point, double tolerance) const;
    bool IsPtInsideNoTolerance(double x, double y) const;
    bool IsPtInsideBounded(const KVPoint2D& point) const;
    bool IsPtInsideOrNearEdge(const KVPoint2D& point, int32_t& edgeIndex, KVPoint2D& closest,
                              double tolerance) const;
    bool GetPtLocationDetail(const KVPoint2D& point, bool& nearEdge, bool& inside, int32_t& edgeIndex,
                             KVPoint2D& closest, double tolerance) const;
    bool FindEdgeAtPt(const KVPoint2D& point, int32_t& edgeIndex, double tolerance) const;
    bool FindEdgeNearPt(const KVPoint2D& point, int32_t& edgeIndex, KVPoint2D& closest, double tolerance) const;
    // Only edges between two corner vertices; edgeIndex is SIZE_MAX unless one is found.
    bool FindStraightEdgeAtPt(const KVPoint2D& point, size_t& edgeIndex, double tolerance) const;
    bool GetFirstIntersection(const KVLine2D& line, double tolerance, KVPoint2D* point) const;
    bool GetFirstIntersection(const KVPoint2D& start, const KVPoint2D& end, double tolerance,
                              KVPoint2D* point) const;
    // Appends the crossings with the segment, skipping points already in the list.
    bool GetIntersections(const KVLine2D& line, double tolerance, std::vector<KVPoint2D>& points) const;
    bool GetIntersections(const KVPoint2D& start, const KVPoint2D& end, double tolerance,
                          std::vector<KVPoint2D>& points) const;
    bool GetIntersectionsWithEdges(const KVLine2D& line, double tolerance, std::vector<KVPoint2D>& points,
                                   std::vector<size_t>& edgeIndexes) const;
    // The segment stands for its infinite line.
    bool GetLineIntersections(const KVLine2D& line, double tolerance, std::vector<KVPoint2D>& points) const;
    bool EdgesIntersect(const KVPolygon2D& other) const;
    // Empties the list first.
    bool GetIntersections(const KVPolygon2D& other, double tolerance, std::vector<KVPoint2D>& points) const;
    bool OutlinesMeet(const KVPolygon2D& other, double tolerance) const;
    bool ContainsPolygon(const KVPolygon2D& other, double tolerance) const;
    bool IsPolygonOutside(const KVPolygon2D& other, double tolerance) const;
    bool ContainsVertices(const KVPolygon2D& other, double tolerance) const;
    bool ContainsVerticesBounded(const KVPolygon2D& other, double tolerance) const;
    bool HasNoVertexInside(const KVPolygon2D& other, double tolerance) const;
    // `apart` stays true only when no edge comes near the other's bounds and these bounds do not
    // enclose the other's.
    bool EdgesCross(const KVPolygon2D& other, bool& apart) const;
    bool EdgesCross(const KVPolygon2D& other, bool& apart, double tolerance) const;
    bool Overlaps(const KVPolygon2D& other, double tolerance) const;

    // ---- contact points -----------------------------------------------------------------------
    // Whether the outlines cross at this polygon's vertex, which lies on other's edge edgeIndex.
    bool IsCrossingAtVertex(size_t vertexIndex, const KVPolygon2D& other, size_t edgeIndex, double tolerance) const;
    // Whether the outlines meet; stops at the first crossing. `point` holds the last contact.
    bool IntersectPolygon(const KVPolygon2D& other, bool& touchOnly, KVPoint2D& point, double tolerance) const;
    bool IntersectPolygon(const KVPolygon2D& other, bool& touchOnly, double tolerance) const;
    bool GetContactPoints(const KVPolygon2D& other, bool& touchOnly, std::vector<KVPoint2D>& points,
                          double tolerance) const;
    bool ClassifyContactPoints(const KVPolygon2D& other, bool& touchOnly, std::vector<KVPoint2D>& crossings,
                               std::vector<KVPoint2D>& touches, double tolerance) const;

    // ---- derived points -----------------------------------------------------------------------
    // Same count, kinds, arc radii and points after a rotation of the start vertex.
    bool IsSameOutline(const KVPolygon2D& other) const;
    // The mean of the vertex points; (0, 0) for an empty polygon.
    KVPoint2D GetVertexAverage() const;
    // The area centroid; the vertex average when the area is nearly 0 for the polygon's size.
    KVPoint2D GetCentroid() const;
    bool FindInteriorPt(KVPoint2D& point, double tolerance) const;
    // Draws at most kMaxInteriorDraws points, then falls back to FindInteriorPt, then to the
    // vertex average.
    KVPoint2D GetRandomInteriorPt(double tolerance) const;
    static constexpr int kMaxInteriorDraws = 1000;
    void GetExtentAlongLine(KVPoint2D& first, KVPoint2D& last) const;
    KVPoint2D GetInwardOffsetPt(size_t index) const;
    std::vector<KVPoint2D> GetInwardOffsetPts() const;
    void Transform(const KVTransformMatrix& matrix);
    void InverseTransform(const KVTransformMatrix& matrix);

    // ---- curve conversion ---------------------------------------------------------------------
    // The drawn outline into `dst`: Bezier and cubic spans in 2^depth segments (corners, or cubic
    // vertices with asCubic), arc vertices as fillets of corners, radius vertices as arcs of at
    // most arcStep degrees per piece.
    void ConvertCurveVertices(KVPolygon2D& dst, bool asCubic, int16_t depth, double arcStep, size_t smoothRounds,
                              IndexCallback callback) const;
    // Flattens the curve run around a curve vertex of a closed polygon: only the run, as an open
    // polyline, when it wraps past the last vertex, else the whole polygon.
    bool ConvertCurveRun(size_t index, KVPolygon2D& dst, size_t& prevCorner, size_t& nextCorner) const;
    // Vertices first..last, wrapping, of a closed polygon into an open `dst`.
    bool CopyVertexRange(size_t first, size_t last, KVPolygon2D& dst) const;
    bool GetPrevCornerIndex(size_t index, size_t& corner) const;
    bool GetNextCornerIndex(size_t index, size_t& corner) const;
    static void UpdateArcVertexRadius(const SVertex& previous, SVertex& vertex, const SVertex& next);

    // Steps of the conversion. Compass angles: 0 along +y, clockwise positive.
    static void SmoothCubicControlPoints(std::vector<SExtVertex>& list, size_t passes);
    static void SwapCubicControlPoints(std::vector<SExtVertex>& list);
    static void ConvertVertex(const SExtVertex& previous, const SExtVertex& vertex, const SExtVertex& next,
                              KVPolygon2D& dst, bool asCubic, int16_t depth, double arcStep);
    static void FlattenQuadraticBezier(const KVPoint2D& p, const KVPoint2D& q, const KVPoint2D& r, int16_t depth,
                                       bool asCubic, KVPolygon2D& dst);
    // The fillet of radius R tangent to V-p and V-q; R = 0 (or too large) becomes the largest
    // that fits. Start and sweep in compass angles.
    static bool GetFilletArc(const KVPoint2D& p, const KVPoint2D& vertex, const KVPoint2D& q, KVPoint2D& tangent1,
                             KVPoint2D& tangent2, KVPoint2D& centre, double& radius, double& start, double& sweep);
    static void GetCompassPtOnCircle(KVPoint2D& point, double angle, const KVPoint2D& centre, double radius);
    static void AppendCompassArcPts(double start, double end, int32_t depth, const KVPoint2D& centre, double radius,
                                    KVPolygon2D& dst);
    static void AppendFilletArc(const KVPoint2D& spanStart, const KVPoint2D& vertex, const KVPoint2D& spanEnd,
                                double radius, KVPolygon2D& dst);
    static void AppendFilletArcFromValues(const KVPoint2D& spanStart, const KVPoint2D& spanEnd, double radius,
                                          const KVPoint2D& tangent1, const KVPoint2D& tangent2,
                                          const KVPoint2D& centre, double start, double sweep, KVPolygon2D& dst);
    static void AppendCompassArc(double start, double sweep, const KVPoint2D& centre, double radius,
                                 KVPolygon2D& dst);

private:
    friend class CLockForEdit;

    size_t Index(size_t index, bool wrap) const;
    size_t EdgeCount() const;  // n when closed, n - 1 when open
    const KVPoint2D& Pt(size_t index) const { return fVertices[index].point; }
    void KeepBounds() {
        if (!fLocked) UpdateBounds();
    }
    void GrowBounds(const KVPoint2D& point);
    // Applies `map` to every point and recomputes the bounds in the same pass.
    template <class Map>
    void MapPoints(Map map);
    void ReplaceVertices(std::vector<SVertex>&& vertices, bool deleted);
    // The contact rule: 1 crossing, 0 touching, -1 decided elsewhere (at an edge end).
    int ContactDecision(const KVPolygon2D& other, size_t otherEdge, size_t thisEdge, const KVPoint2D& contact,
                        double tolerance) const;

    // The vertex records with a packed copy of their points kept beside them for the loops that
    // read points only (area, point location): contiguous and a quarter of the records' size. The
    // copy, with the points' bounds and what point location derives from them, is made on first
    // use and dropped by every non-const access to the records, a GetVertexPointRef call
    // included (a reference kept across such a query is not seen).
    struct PackedPoint {
        double x, y;
    };
    class VertexList {
    public:
        using iterator = std::vector<SVertex>::iterator;
        using const_iterator = std::vector<SVertex>::const_iterator;

        VertexList() = default;
        VertexList(const VertexList& other) : fItems(other.fItems) {}
        VertexList& operator=(const VertexList& other);
        VertexList& operator=(std::vector<SVertex>&& items);
        bool operator==(const VertexList& other) const { return fItems == other.fItems; }

        size_t size() const { return fItems.size(); }
        bool empty() const { return fItems.empty(); }
        const SVertex& operator[](size_t index) const { return fItems[index]; }
        const SVertex& front() const { return fItems.front(); }
        const SVertex& back() const { return fItems.back(); }
        const_iterator begin() const { return fItems.begin(); }
        const_iterator end() const { return fItems.end(); }
        operator const std::vector<SVertex>&() const { return fItems; }  // NOLINT: a copy of the records

        // Every non-const access drops the packed points first.
        SVertex& operator[](size_t index) { return Items()[index]; }
        SVertex& front() { return Items().front(); }
        SVertex& back() { return Items().back(); }
        iterator begin() { return Items().begin(); }
        iterator end() { return Items().end(); }
        std::vector<SVertex>& Items() {
            fPacked = false;
            return fItems;
        }
        void reserve(size_t count) { fItems.reserve(count); }
        void clear() { Items().clear(); }
        void push_back(const SVertex& vertex) { Items().push_back(vertex); }
        iterator insert(const_iterator at, const SVertex& vertex) { return Items().insert(at, vertex); }
        template <class Iterator>
        iterator insert(const_iterator at, Iterator first, Iterator last) {
            return Items().insert(at, first, last);
        }
        iterator erase(const_iterator at) { return Items().erase(at); }

        // The n points and the first again after them (nothing for an empty list).
        const PackedPoint* Points() const {
            if (!fPacked) Pack();
            return fPoints.data();
        }
        // What point location needs of the outline for one tolerance, kept for the last
        // tolerance asked (point queries come in runs with one tolerance): `gap`, a little more
        // than the square root of the reach, reachOf(tolerance, bound) of the largest |dx| + |dy|
        // over the n edges (infinite when one is not a number), with gap * gap > reach as
        // computed (infinite when there is none, as for any coordinate that is not finite, or
        // an edge too long for the reach to be); and `exactSides`, whether the gap
        // exceeds 1e-15 times the largest |x| of the points, so that an edge with both ends more
        // than the gap right (left) of a point on its level crosses that level right (left) of
        // the point as computed by the crossing rule.
        template <class ReachOf>
        void PointFilter(double tolerance, const ReachOf& reachOf, double& gap, bool& exactSides) const {
            if (!fPacked) Pack();
            if (!(tolerance == fFilterTolerance)) {
                const double reach = reachOf(tolerance, fLongest);
                fGap = std::sqrt(reach) * (1.0 + 1e-6);
                if (!(std::isfinite(fGap) && fGap * fGap > reach)) fGap = std::numeric_limits<double>::infinity();
                fExactSides = fGap > 1e-15 * fLargestX;  // false when an x is not a number
                fFilterTolerance = tolerance;
            }
            gap = fGap;
            exactSides = fExactSides;
        }
        // The bounds of the points; not a number when a coordinate is not one.
        void PointBounds(double& minX, double& maxX, double& minY, double& maxY) const {
            if (!fPacked) Pack();
            minX = fBounds[0];
            maxX = fBounds[1];
            minY = fBounds[2];
            maxY = fBounds[3];
        }

    private:
        void Pack() const;

        std::vector<SVertex> fItems;
        mutable std::vector<PackedPoint> fPoints;
        mutable double fLongest = 0.0;
        mutable double fLargestX = 0.0;               // the largest |x| of the points
        mutable double fBounds[4] = {};               // min x, max x, min y, max y of the points
        // None yet: not a number equals no tolerance asked, where a negative one may be asked.
        mutable double fFilterTolerance = std::numeric_limits<double>::quiet_NaN();
        mutable double fGap = 0.0;
        mutable bool fExactSides = false;
        mutable bool fPacked = false;
    };

    bool fLocked = false;
    double fMinX = 0.0;
    double fMaxX = 0.0;
    double fMinY = 0.0;
    double fMaxY = 0.0;
    VertexList fVertices;
    bool fClosed = true;
};

// The absolute-or-relative rule: absolute when the tolerance is at least |a| or |b|, else
// relative to the larger magnitude.
bool IsNearlyEqualRelative(const double& a, const double& b, const double& tolerance);
// The rule on x, then on y.
bool IsNearlyEqualRelativeWorldPt(const WorldPt& a, const WorldPt& b, double tolerance);

// Triangle tests (P, then the corners A, B, C). Edges: 0 A-B, 1 B-C, 2 C-A; vertices 0 A, 1 B,
// 2 C; -1 none.
void IsPtInTriangle(double px, double py, double ax, double ay, double bx, double by, double cx, double cy,
                    bool& inside, bool& onBoundary);
void IsPtInTriangle(double px, double py, double ax, double ay, double bx, double by, double cx, double cy,
                    bool& inside, bool& onBoundary, double tolerance);
void LocatePtInTriangle(double px, double py, double ax, double ay, double bx, double by, double cx, double cy,
                        bool& inside, int32_t& edge, int32_t& vertex, double tolerance);
void LocatePtOnDegenerateTriangle(double px, double py, double ax, double ay, double bx, double by, double cx,
                                  double cy, int32_t& edge, int32_t& vertex, double tolerance);
// Whether a spike's corner at C (unit directions u towards its previous, w towards its next
// vertex) may be cut against the edge B-A; X is the cut point on C-D, usable when `flag`.
bool CheckCornerAgainstEdge(const KVPoint2D& a, const KVPoint2D& b, const KVPoint2D& c, const KVPoint2D& d,
                            const KVPoint2D& u, const KVPoint2D& w, double tolerance, KVPoint2D& x, bool& flag);

}  // namespace KVFC::Math
