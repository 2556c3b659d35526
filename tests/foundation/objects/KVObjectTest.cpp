/*
 * Tests the KVObject wrapper, its iterator and its transform paths against the simulated host
 * document. The first tests cover walking the object list, names, bounds and the parent-layer
 * search. MeshMatrixTest sets the document's host version to choose whether a mesh or solid matrix
 * is written vertex by vertex or sent through dispatch 298. TransformGeometryTest fills one group
 * with an object of each drawable kind and compares every object after TransformGeometry with the
 * test's own mapping of its earlier state. Checks read the simulated records and the call and
 * dispatch counters.
 */
#include "foundation/objects/KVObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimDocument.h"
#include "SimSDK.h"
#include "foundation/objects/KVArcObj.h"
#include "foundation/objects/KVGroupObj.h"
#include "foundation/objects/KVLayerObj.h"
#include "foundation/objects/KVLocus2DObj.h"
#include "foundation/objects/KVLocus3DObj.h"
#include "foundation/objects/KVObjectIterator.h"
#include "foundation/objects/KVPolygon3DObj.h"
#include "foundation/objects/KVTextBlockObj.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXVertices.h"

using namespace KVFC::KVObjects;
using KVFC::Math::KVPoint2D;
using KVFC::Math::KVPoint3D;
using KVFC::Math::KVTransformMatrix;
using KorvaneSim::SimDrawObject;
namespace T = KorvaneSim::SimType;

namespace {

class KVObjectTest : public HostFixture {
protected:
    KorvaneSim::SimDocument& Doc() { return KorvaneSim::GetDocument(); }
    KorvaneSim::SimSDK& SDK() { return *static_cast<KorvaneSim::SimSDK*>(Host().SDK()); }
    // Find is dereferenced without a check, so the handle must name an object in the document.
    SimDrawObject& Obj(QNObjectHandle h) { return *Doc().Find(h); }
    // The wrapper is a temporary; only the handle of the new locus is kept.
    QNObjectHandle Locus(double x, double y) { return KVLocus2DObj(KVPoint2D(x, y)).GetHandle(); }
};

TEST_F(KVObjectTest, IteratorWalksOneListAndAnswersTheNewObject) {
    // A null start is an empty walk: dereferencing answers null and the loop body never runs.
    KVObjectIterator none(nullptr);
    EXPECT_EQ(*none, nullptr);
    int bodies = 0;
    for (KVObjectIterator it(nullptr); *it; ++it) ++bodies;
    EXPECT_EQ(bodies, 0);

    // The three loci are created in order, and the steps below expect them to sit next to each
    // other in one list.
    const QNObjectHandle a = Locus(0, 0), b = Locus(1, 0), c = Locus(2, 0);
    KVObjectIterator it(a);
    // Each step moves by one object: a to b, b to c, back to b, then back to a.
    EXPECT_EQ(it++, b) << "postfix answers the new object";
    EXPECT_EQ(++it, c);
    EXPECT_EQ(it--, b);
    EXPECT_EQ(--it, a);
    EXPECT_EQ(it.GetObjectType(), kHostLocus2D);

    // Selected-only walks never answer the object they stand on.
    KVObject(c).SetSelected(true);
    KVObjectIterator sel(a);
    // From a, the only selected object ahead is c; asking again from c finds nothing.
    EXPECT_EQ(sel.NextSelected(), c);
    EXPECT_EQ(sel.NextSelected(), nullptr);
    // The static form started on a selected object skips that object too.
    EXPECT_EQ(KVObjectIterator::NextSelected(c), nullptr);
    KVObject(a).SetSelected(true);
    EXPECT_EQ(KVObjectIterator::PrevSelected(c), a);
    EXPECT_EQ(KVObjectIterator::NextSelected(a), c);
}

TEST_F(KVObjectTest, NamesAndUniqueNames) {
    KVObject object(Locus(0, 0));
    // A 63-character name must be stored whole and found again by lookup.
    const std::string name63(63, 'n'), name64(64, 'n');
    object.SetObjectName(TXString(name63.c_str()));
    EXPECT_EQ(std::string(object.GetObjectName().GetCharPtr()), name63);
    EXPECT_EQ(KVObject::GetNamedObject(TXString(name63.c_str())), object.GetHandle());
    object.SetObjectName("Frame");
    EXPECT_EQ(KVObject::GetNamedObject("FRAME"), object.GetHandle()) << "names compare without case";

    // With Frame and Frame-1 taken, the first free candidate is Frame-2.
    KVObject(Locus(1, 0)).SetObjectName("Frame-1");
    TXString unique("Frame");
    KVObject::MakeUniqueName(unique);
    EXPECT_STREQ(unique.GetCharPtr(), "Frame-2");
    TXString free("Window");
    KVObject::MakeUniqueName(free);
    EXPECT_STREQ(free.GetCharPtr(), "Window");
    // Every candidate is the name, a hyphen and its number, past nine as before it.
    for (int i = 2; i <= 10; ++i) KVObject(Locus(i, 1)).SetObjectName(TXString(("Frame-" + std::to_string(i)).c_str()));
    // Lower-case input still collides with the taken names, and the result keeps the caller's
    // spelling, giving frame-11.
    TXString later("frame");
    KVObject::MakeUniqueName(later);
    EXPECT_STREQ(later.GetCharPtr(), "frame-11");

    // A taken name is refused by the host; the object keeps its own.
    KVObject other(Locus(2, 0));
    other.SetObjectName("Frame");
    // An empty name shows the refused rename left no name behind.
    EXPECT_EQ(other.GetObjectName().GetLength(), 0u);
}

TEST_F(KVObjectTest, InvertedBoundsGiveAZeroRectangle) {
    KVObject empty(KVPolygon3DObj().GetHandle());  // no vertices: the host leaves the box preset
    const KVFC::Math::KVRectangle2D bounds = empty.GetObjectBounds();
    // A box the host leaves inverted is reported as all zeros, not as its raw corners.
    EXPECT_EQ(bounds.GetLeft(), 0);
    EXPECT_EQ(bounds.GetRight(), 0);
    EXPECT_EQ(bounds.GetTop(), 0);
    EXPECT_EQ(bounds.GetBottom(), 0);
    // A line from (1, 2) to (4, -1) gives left 1, right 4, top 2 and bottom -1, so top is the
    // larger y.
    const QNObjectHandle line = HX_CreateLine(Callback(), &KVPoint2D(1, 2).GetWorldPt(), &KVPoint2D(4, -1).GetWorldPt());
    const KVFC::Math::KVRectangle2D box = KVObject(line).GetObjectBounds();
    EXPECT_EQ(box.GetLeft(), 1);
    EXPECT_EQ(box.GetRight(), 4);
    EXPECT_EQ(box.GetTop(), 2);
    EXPECT_EQ(box.GetBottom(), -1);
}

TEST_F(KVObjectTest, ParentLayerWalksParentsAndOwners) {
    KVGroupObj outer;
    KVGroupObj inner;
    outer.AddObject(inner.GetHandle());
    KVObject hole(Locus(0, 0));
    // The locus is attached as an aux object rather than added as a member, so it gets an owner
    // instead of a parent.
    KVObject(inner.GetHandle()).AttachAuxObject(hole.GetHandle());
    EXPECT_EQ(hole.GetOwnerObject(), inner.GetHandle());
    // The search climbs owner and parent links: the locus, then inner, then outer, then the active
    // layer.
    EXPECT_EQ(hole.GetParentLayer(), KVLayerObj::GetActiveLayer());
    EXPECT_EQ(KVObject(KVLayerObj::GetActiveLayer()).GetParentLayer(), nullptr) << "never the object itself";
}

// ---- the mesh matrix path ----

class MeshMatrixTest : public KVObjectTest {
protected:
    // Two vertices, (1, 0, 0) and (0, 2, 1), so the shift below should give (11, 20, 30) and (10,
    // 22, 31).
    QNObjectHandle MakeMesh(int16_t type) {
        const QNObjectHandle h = Doc().Create(type);
        Doc().SetRecordVertices(Doc().Find(h), {WorldPt3{1, 0, 0}, WorldPt3{0, 2, 1}});
        return h;
    }
    // A pure translation, so every expected vertex is the original plus 10, 20 and 30.
    static KVTransformMatrix Shift() { return KVTransformMatrix(KVPoint3D(10, 20, 30)); }
};

TEST_F(MeshMatrixTest, OldHostsRewriteTheRecordAndNewOnesDispatch298) {
    struct Case {
        uint8_t version[3];
        bool vertexWise;
    };
    // Versions up to 12.5.1 take the vertex path, and 12.5.2 and later take dispatch 298.
    for (const Case& c : {Case{{12, 5, 1}, true}, Case{{12, 0, 0}, true}, Case{{12, 6, 0}, false},
                          Case{{12, 5, 2}, false}, Case{{13, 0, 0}, false}}) {
        SCOPED_TRACE(std::to_string(c.version[0]) + "." + std::to_string(c.version[1]) + "." + std::to_string(c.version[2]));
        // The version is three bytes in the document, written before each mesh is made.
        std::memcpy(Doc().version, c.version, 3);
        KVObject mesh(MakeMesh(T::kMesh));
        // The handle points at the record pointer, so keeping that pointer shows whether the
        // record was moved.
        const uint8_t* recordBefore = *reinterpret_cast<uint8_t**>(mesh.GetHandle());
        const uint64_t before = Host().DispatchCount(298);
        mesh.SetTransformMatrix(Shift());
        EXPECT_EQ(Host().DispatchCount(298) - before, c.vertexWise ? 0u : 1u);
        if (c.vertexWise) {
            EXPECT_EQ(*reinterpret_cast<uint8_t**>(mesh.GetHandle()), recordBefore) << "in place";
        }
        // Both paths must leave the same shifted vertices.
        const std::vector<WorldPt3> points = Doc().RecordVertices(&Obj(mesh.GetHandle()));
        ASSERT_EQ(points.size(), 2u);
        EXPECT_EQ(points[0].x, 11);
        EXPECT_EQ(points[1].y, 22);
        EXPECT_EQ(points[1].z, 31);
    }
}

TEST_F(MeshMatrixTest, SolidsBecomeMeshesUnlessTheHostKeepsThem) {
    const uint8_t old[3] = {12, 5, 1};
    std::memcpy(Doc().version, old, 3);
    // On this version the solid is replaced, and the wrapper's handle ends up on a new mesh that
    // holds the shifted points.
    KVObject solid(MakeMesh(T::kSolid));
    solid.SetTransformMatrix(Shift());
    EXPECT_EQ(solid.GetObjectType(), kHostMesh) << "the wrapper holds the mesh made in the solid's place";
    EXPECT_EQ(Doc().RecordVertices(&Obj(solid.GetHandle()))[0].x, 11);

    const QNObjectHandle kept = MakeMesh(T::kSolid);
    // keepSolid marks a solid the host keeps, and the test expects the matrix then not to be
    // applied at all.
    Obj(kept).keepSolid = true;
    KVObject marked(kept);
    marked.SetTransformMatrix(Shift());
    EXPECT_EQ(marked.GetHandle(), kept);
    EXPECT_EQ(marked.GetObjectType(), kHostSolid);
    EXPECT_EQ(Doc().RecordVertices(&Obj(kept))[0].x, 1) << "untransformed";
}

TEST_F(KVObjectTest, NullHandleSetTransformMatrixMakesNoHostCall) {
    const uint64_t before = HostCalls();
    // A default wrapper has a null handle, and setting its matrix must return before any host
    // call.
    KVObject().SetTransformMatrix(KVTransformMatrix(KVPoint3D(1, 1, 1)));
    EXPECT_EQ(HostCalls(), before);
}

TEST_F(KVObjectTest, ApplyTransformMatrixComposesAndThreeDWrappersMoveTheirPoints) {
    const QNObjectHandle extrude = Doc().Create(T::kExtrude);
    KVObject object(extrude);
    // Applying composes with the current matrix: a shift of (1, 2, 3) and then a scale of 2 gives
    // a00 = 2 and offsets (2, 4, 6).
    object.ApplyTransformMatrix(KVTransformMatrix(KVPoint3D(1, 2, 3)));
    object.ApplyTransformMatrix(KVTransformMatrix(2, 2, 2));
    const TransformMatrix m = object.GetTransformMatrix().GetTransformMatrix();
    EXPECT_EQ(m.a00, 2);
    EXPECT_EQ(m.xOff, 2);
    EXPECT_EQ(m.zOff, 6);

    // A 3D locus keeps no matrix: each apply moves its point, so (1, 1, 1) with two unit x shifts
    // becomes (3, 1, 1), and its matrix stays identity.
    KVLocus3DObj locus(KVPoint3D(1, 1, 1));
    locus.ApplyTransformMatrix(KVTransformMatrix(KVPoint3D(1, 0, 0)));
    locus.ApplyTransformMatrix(KVTransformMatrix(KVPoint3D(1, 0, 0)));
    EXPECT_EQ(locus.GetPosition(), KVPoint3D(3, 1, 1));
    EXPECT_TRUE(locus.GetTransformMatrix().IsIdentity());
    // The base's matrix setter sends a 3D locus to its own wrapper.
    KVObject(locus.GetHandle()).SetTransformMatrix(KVTransformMatrix(KVPoint3D(0, 0, 1)));
    // (3, 1, 1) shifted by (0, 0, 1) gives (3, 1, 2).
    EXPECT_EQ(locus.GetPosition(), KVPoint3D(3, 1, 2));
}

// ---- TransformGeometry over one object of every type ----

class TransformGeometryTest : public KVObjectTest {
protected:
    // EnterGroup makes Add and Create put new objects into the group until EnterGroup(nullptr), so
    // the group's member order follows the order of creation below.
    void SetUp() override {
        KVObjectTest::SetUp();
        group = KVGroupObj();
        Doc().EnterGroup(group.GetHandle());
        SimDrawObject o;
        o.type = T::kLine;
        o.start = WorldPt{1, 2};
        o.end = WorldPt{3, -4};
        Add(o);
        for (int16_t type : {T::kRectangle, T::kOval, T::kRoundedRect}) {
            o = SimDrawObject{};
            o.type = type;
            // Taken as top 4, left 1, bottom 2 and right 5, this is a box 4 wide and 2 high, the
            // sizes checked after the transform.
            o.bounds = WorldRect{4, 1, 2, 5};
            Add(o);
        }
        for (int16_t type : {T::kPolygon, T::kPolyline}) {
            o = SimDrawObject{};
            o.type = type;
            // The second vertex has a non-zero kind and radius, so the checks show that both pass
            // through unchanged.
            o.vertices = {{WorldPt{0, 0}, 0, 0, true}, {WorldPt{0, 4}, 3, 1.5, true}, {WorldPt{3, 4}, 1, 0, true}};
            polygons.push_back(Add(o));
        }
        SimDrawObject hole;
        hole.type = T::kPolyline;
        hole.vertices = {{WorldPt{1, 1}, 0, 0, true}, {WorldPt{1, 2}, 0, 0, true}, {WorldPt{2, 2}, 0, 0, true}};
        holeHandle = Doc().Add(hole);
        // The hole hangs off the polyline as an aux object, and its vertices are checked after the
        // group moves.
        KVObject(polygons[1]).AttachAuxObject(holeHandle);
        arc = KVArcObj(KVPoint2D(2, 3), 1.5).GetHandle();
        Obj(arc).startAngle = 10;
        Obj(arc).sweep = 80;
        text = KVTextBlockObj("abc", KVPoint2D(5, 6)).GetHandle();
        locus2 = Locus(-1, 2);
        locus3 = KVLocus3DObj(KVPoint3D(1, 2, 3)).GetHandle();
        KVPolygon3DObj poly3;
        poly3.AddVertex(1, 0, 0, false);
        poly3.AddVertex(0, 1, 2, true);
        polygon3 = poly3.GetHandle();
        for (int16_t type : {T::kSymbol, T::kExtrude, T::kSweep, T::kMultiExtrude, T::kPlugin, T::kNurbsCurve, T::kNurbsSurface}) {
            const QNObjectHandle h = Doc().Create(type);
            // Each of these kinds gets a non-identity matrix with offset (7, 8, 9), so both its
            // axes and its offset can be checked.
            Obj(h).matrix = TransformMatrix{0, 1, 0, -1, 0, 0, 0, 0, 1, 7, 8, 9};
            carriers.push_back(h);
        }
        for (int16_t type : {T::kMesh, T::kSolid}) {
            const QNObjectHandle h = Doc().Create(type);
            // A single record vertex, which is the one compared after the transform.
            Doc().SetRecordVertices(Doc().Find(h), {WorldPt3{1, 2, 3}});
            meshes.push_back(h);
        }
        Doc().EnterGroup(nullptr);
    }
    QNObjectHandle Add(const SimDrawObject& o) { return Doc().Add(o); }

    // A turn whose x axis the wrappers measure at exactly `degrees`, then a move and a z shift.
    static KVTransformMatrix Matrix(double degrees) {
        // Starts from the exact radians and nudges one ulp at a time toward the target until
        // GetAngle reports exactly degrees, giving up after 1000 steps.
        double r = degrees * std::acos(-1.0) / 180.0;
        for (int tries = 0; tries < 1000; ++tries) {
            const double measured = KVPoint2D(std::cos(r), std::sin(r)).GetAngle();
            if (measured == degrees) break;
            r = std::nextafter(r, measured < degrees ? 1.0 : -1.0);
        }
        KVTransformMatrix m;
        m.SetXAxis(std::cos(r), std::sin(r), 0);
        m.SetYAxis(-std::sin(r), std::cos(r), 0);
        m.SetOffset(5, -3, 2);
        return m;
    }
    static WorldPt P(const KVTransformMatrix& m, const WorldPt& p) {
        // The test's own mapping: p R + offset with row vectors.
        const TransformMatrix& t = m.GetTransformMatrix();
        // The brace order is y then x, matching the centre built in the box check below.
        return WorldPt{p.x * t.a01 + p.y * t.a11 + t.yOff, p.x * t.a00 + p.y * t.a10 + t.xOff};
    }
    static WorldPt3 P3(const KVTransformMatrix& m, const WorldPt3& p) {
        const TransformMatrix& t = m.GetTransformMatrix();
        return WorldPt3{p.x * t.a00 + p.y * t.a10 + p.z * t.a20 + t.xOff, p.x * t.a01 + p.y * t.a11 + p.z * t.a21 + t.yOff,
                        p.x * t.a02 + p.y * t.a12 + p.z * t.a22 + t.zOff};
    }
    static void Near(const WorldPt& a, const WorldPt& b) {
        EXPECT_NEAR(a.x, b.x, 1e-9);
        EXPECT_NEAR(a.y, b.y, 1e-9);
    }
    static void Near3(const WorldPt3& a, const WorldPt3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-9);
        EXPECT_NEAR(a.y, b.y, 1e-9);
        EXPECT_NEAR(a.z, b.z, 1e-9);
    }

    // Transforms the group with `m`, then checks every member and the polyline's hole against what
    // it was before, by the wrappers' contract.
    void ExpectEveryTypeMoved(const KVTransformMatrix& m) {
    // What the objects were before, read back as the host keeps them.
    std::vector<SimDrawObject> before;
    // Copies each member's record in walk order, so the second walk can pair every object with its
    // earlier state.
    for (KVObjectIterator it = group.GetMemberIterator(); *it; ++it) before.push_back(Obj(*it));
    const SimDrawObject holeBefore = Obj(holeHandle);
    // The test below shows the first flag selects the 3D kinds and the second the 2D kinds; here
    // both are on.
    group.TransformGeometry(m, true, true);
    // The turn the wrappers take from the matrix: its x axis's direction.
    const TransformMatrix& t = m.GetTransformMatrix();
    double turn = KVPoint2D(t.a00, t.a01).GetAngle();
    // A turn under 1e-7 degrees is taken as 0, so a pure scale or mirror expects no turn.
    if (std::fabs(turn) < 1e-7) turn = 0;

    size_t i = 0;
    for (KVObjectIterator it = group.GetMemberIterator(); *it; ++it, ++i) {
        const SimDrawObject& was = before[i];
        const SimDrawObject& now = Obj(*it);
        SCOPED_TRACE("type " + std::to_string(was.type));
        switch (was.type) {
            case T::kLine:
                Near(now.start, P(m, was.start));
                Near(now.end, P(m, was.end));
                break;
            case T::kRectangle: case T::kOval: case T::kRoundedRect: {
                // The box's centre moves, its size stays.
                const WorldRect& b = was.bounds;
                // Centre of the earlier box: y from top and bottom, x from left and right, mapped
                // as a point.
                const WorldPt c = P(m, WorldPt{(b.top + b.bottom) / 2, (b.left + b.right) / 2});
                EXPECT_NEAR((now.bounds.left + now.bounds.right) / 2, c.x, 1e-9);
                EXPECT_NEAR((now.bounds.top + now.bounds.bottom) / 2, c.y, 1e-9);
                EXPECT_NEAR(now.bounds.right - now.bounds.left, 4, 1e-9) << "sizes are not scaled";
                EXPECT_NEAR(now.bounds.top - now.bounds.bottom, 2, 1e-9);
                // Rotation grows by the direction of the matrix's x axis, even when the matrix
                // scales or mirrors.
                EXPECT_NEAR(now.rotation, was.rotation + turn, 1e-9);
                break;
            }
            case T::kPolygon: case T::kPolyline:
                ASSERT_EQ(now.vertices.size(), was.vertices.size());
                for (size_t v = 0; v < now.vertices.size(); ++v) {
                    Near(now.vertices[v].point, P(m, was.vertices[v].point));
                    EXPECT_EQ(now.vertices[v].kind, was.vertices[v].kind);
                    EXPECT_EQ(now.vertices[v].radius, was.vertices[v].radius);
                }
                break;
            case T::kArc:
                Near(now.point, P(m, was.point));
                // The same direction: the host may give it in another turn of the circle.
                EXPECT_NEAR(std::remainder(now.startAngle - (was.startAngle + turn), 360.0), 0, 1e-9) << now.startAngle;
                EXPECT_EQ(now.sweep, was.sweep);
                break;
            case T::kText:
                Near(now.point, P(m, was.point));
                EXPECT_NEAR(now.rotation, was.rotation + turn, 1e-9);
                break;
            case T::kLocus2D: Near(now.point, P(m, was.point)); break;
            case T::kLocus3D: Near3(now.point3, P3(m, was.point3)); break;
            case T::kPolygon3D:
                for (size_t v = 0; v < now.vertices3.size(); ++v) Near3(now.vertices3[v], P3(m, was.vertices3[v]));
                break;
            case T::kMesh: case T::kSolid:
                // Only the first record vertex is compared, because SetUp gave each record just
                // one.
                Near3(Doc().RecordVertices(&now)[0], P3(m, Doc().RecordVertices(&was)[0]));
                break;
            default: {
                // Matrix carriers: their matrix, then the given one.
                const TransformMatrix& a = was.matrix;
                // The offset maps as a point, while each axis row maps as a direction: the mapped
                // point minus the mapped origin, so the offset is not counted twice.
                Near3(WorldPt3{now.matrix.xOff, now.matrix.yOff, now.matrix.zOff}, P3(m, WorldPt3{a.xOff, a.yOff, a.zOff}));
                const WorldPt3 origin = P3(m, WorldPt3{0, 0, 0});
                auto axis = [&](double x, double y, double z) {
                    const WorldPt3 p = P3(m, WorldPt3{x, y, z});
                    return WorldPt3{p.x - origin.x, p.y - origin.y, p.z - origin.z};
                };
                Near3(WorldPt3{now.matrix.a00, now.matrix.a01, now.matrix.a02}, axis(a.a00, a.a01, a.a02));
                Near3(WorldPt3{now.matrix.a10, now.matrix.a11, now.matrix.a12}, axis(a.a10, a.a11, a.a12));
                Near3(WorldPt3{now.matrix.a20, now.matrix.a21, now.matrix.a22}, axis(a.a20, a.a21, a.a22));
                break;
            }
        }
    }
    // Both walks must visit the same number of members, so none appeared or vanished.
    EXPECT_EQ(i, before.size());
    // The polyline's hole is checked separately through its own handle, against its vertices
    // before the transform.
    for (size_t v = 0; v < holeBefore.vertices.size(); ++v) Near(Obj(holeHandle).vertices[v].point, P(m, holeBefore.vertices[v].point));
    }

    // Built with a null handle, so no group exists until SetUp makes one.
    KVGroupObj group{QNObjectHandle{}};
    std::vector<QNObjectHandle> polygons, carriers, meshes;
    QNObjectHandle holeHandle = nullptr, arc = nullptr, text = nullptr, locus2 = nullptr, locus3 = nullptr,
                   polygon3 = nullptr;
};

// A 30-degree turn with offset (5, -3, 2).
TEST_F(TransformGeometryTest, EveryTypeMovesAsTheMatrixSays) { ExpectEveryTypeMoved(Matrix(30)); }

// Scales and mirrors, alone and with a turn: points go where the matrix sends them, boxes keep
// their size, and boxes, arcs and texts turn by the direction of the matrix's x axis.
TEST_F(TransformGeometryTest, ScalesAndMirrorsMoveEveryTypeAsTheMatrixSays) {
    struct Case {
        const char* name;
        KVTransformMatrix matrix;
    };
    KVTransformMatrix scale, mirrorX, mirrorY, turnedScale, turnedMirror;
    // Scales x by 2 and y by 0.5, then moves by (1, 2, 0).
    scale.SetXAxis(2, 0, 0);
    scale.SetYAxis(0, 0.5, 0);
    scale.SetOffset(1, 2, 0);
    mirrorX.SetXAxis(-1, 0, 0);
    mirrorY.SetYAxis(0, -1, 0);
    // Flipping the y axis and moving by 4 sends y to 4 - y, a mirror across y = 2.
    mirrorY.SetOffset(0, 4, 0);
    turnedScale = Matrix(45);
    // Scales x and y by 3 and z by 1, on top of the 45-degree turn with its offset.
    turnedScale.Scale(3, 3, 1);
    turnedMirror = Matrix(60);
    // Negating the y axis of a 60-degree turn makes a mirror whose x axis still points at 60
    // degrees.
    turnedMirror.SetYAxis(-turnedMirror.GetTransformMatrix().a10, -turnedMirror.GetTransformMatrix().a11, 0);
    const Case cases[] = {{"scale", scale},
                          {"mirror across the y axis", mirrorX},
                          {"mirror across y = 2", mirrorY},
                          {"turn and scale", turnedScale},
                          {"turn and mirror", turnedMirror}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectEveryTypeMoved(c.matrix);
    }
}

TEST_F(TransformGeometryTest, FlagsChooseTheKindsAndTinyTurnsAreSkipped) {
    // Dump gives a text snapshot of the whole document, so any change at all would show.
    const std::string start = Doc().Dump();
    group.TransformGeometry(Matrix(30), false, false);
    EXPECT_EQ(Doc().Dump(), start) << "both flags false change nothing";

    group.TransformGeometry(Matrix(30), false, true);
    // With only the second flag set, the 3D locus stays at x = 1 while the 2D locus moves.
    EXPECT_EQ(Obj(locus3).point3.x, 1) << "3D kinds wait for the first flag";
    EXPECT_NE(Obj(locus2).point.x, -1);

    // The turn test is strict: exactly 1e-7 degrees turns, 5e-8 does not.
    EXPECT_TRUE(TurnsThePlan(1e-7));
    EXPECT_TRUE(TurnsThePlan(-1e-7));
    EXPECT_FALSE(TurnsThePlan(5e-8));
    EXPECT_FALSE(TurnsThePlan(0));
    // A matrix that turns by a degree turns the arc; one that only moves does not.
    const double arcStart = Obj(arc).startAngle;
    // Matrix(1) measures exactly one degree, so the start angle rises by 1.
    KVObject(arc).TransformGeometry(Matrix(1), true, true);
    EXPECT_NEAR(Obj(arc).startAngle, arcStart + 1, 1e-9);
    // Matrix(0) still moves by (5, -3, 2) but measures no turn, so the start angle keeps its
    // value.
    KVObject(arc).TransformGeometry(Matrix(0), true, true);
    EXPECT_NEAR(Obj(arc).startAngle, arcStart + 1, 1e-9);
    // Through real matrices: a turn of 1e-7 degrees reaches the arc, one of 5e-8 does not.
    const auto turn = [](double degrees) {
        // Plain radians without Matrix's nudging, so the measured turn can differ from degrees by
        // rounding, which the 1e-11 tolerance below allows.
        const double r = degrees * std::acos(-1.0) / 180.0;
        KVTransformMatrix m;
        m.SetXAxis(std::cos(r), std::sin(r), 0);
        m.SetYAxis(-std::sin(r), std::cos(r), 0);
        return m;
    };
    const double unturned = Obj(arc).startAngle;
    KVObject(arc).TransformGeometry(turn(5e-8), true, true);
    // An exact comparison: a turn under the threshold leaves the angle untouched.
    EXPECT_EQ(Obj(arc).startAngle, unturned);
    KVObject(arc).TransformGeometry(turn(1e-7), true, true);
    EXPECT_NE(Obj(arc).startAngle, unturned);
    EXPECT_NEAR(Obj(arc).startAngle, unturned + 1e-7, 1e-11);
}

}  // namespace
