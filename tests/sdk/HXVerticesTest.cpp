// Vertex and geometry wrappers: every row through the generic check, then a polygon kept by a
// simulated host to show the two index bases and the radius handed over by address, the
// wrappers that append true, and the simulated host's polygons at the vertex count it can say.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "HXRowCheck.h"
#include "HostFixture.h"
#include "SimDocument.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXVertices.h"

namespace {

// 28 wrappers with callers, 95 rows without.
static_assert(hxcheck::CountRows(hx::rows::VertexRows{}) == 28 + 95);

class HXVerticesTest : public HostFixture {};

TEST_F(HXVerticesTest, EveryRowFollowsTheConvention) { hxcheck::CheckRows(hx::rows::VertexRows{}); }

// Adds a, adds b, then inserts c at index 1, so the simulated polygon ends as c, a, b. GetVertex
// index 2 and visibility index 1 both land on vector slot 1, which is a.
TEST_F(HXVerticesTest, PolygonVerticesCountFromOneVisibilityFromZero) {
    // One record per vertex as the simulated host stores it, in polygon order.
    struct Vertex {
        WorldPt point;
        int32_t type;
        double radius;
        uint8_t visible;
    };
    std::vector<Vertex> vertices;
    // Holds the radius pointer each AddVertex call delivers, so the test can tell whose storage
    // the host reads.
    std::vector<const double*> radiusAddresses;
    // Any non-null handle will do, because every handler below ignores it.
    auto poly = reinterpret_cast<QNObjectHandle>(uintptr_t(0x5000));
    using namespace hx::rows;
    Host().Install<CountVertices>([&](QNObjectHandle) { return static_cast<int16_t>(vertices.size()); });
    Host().Install<AddVertex>([&](QNObjectHandle, const WorldPt* p, int32_t type, const double* radius, uint8_t vis) {
        radiusAddresses.push_back(radius);
        vertices.push_back({*p, type, *radius, vis});
    });
    // A 1-based index becomes an iterator offset: index 1 inserts before begin(), and index n+1
    // appends.
    Host().Install<InsertVertex>(
        [&](QNObjectHandle, const WorldPt* p, uint16_t index, int32_t type, const double* radius, uint8_t vis) {
            vertices.insert(vertices.begin() + (index - 1), {*p, type, *radius, vis});
        });
    // GetVertex counts from 1. Index 0 wraps to a huge size_t, so at() throws instead of reading.
    Host().Install<GetVertex>([&](QNObjectHandle, uint16_t index, WorldPt* p, int32_t* type, double* radius) {
        const Vertex& v = vertices.at(index - 1);
        *p = v.point;
        *type = v.type;
        *radius = v.radius;
    });
    // Visibility is looked up with no offset, so here the index counts from 0.
    Host().Install<GetVertexVisibility>(
        [&](QNObjectHandle, uint16_t index, uint8_t* vis) { *vis = vertices.at(index).visible; });

    const WorldPt a{1, 2}, b{3, 4}, c{5, 6};
    // The radius is a named variable, so its address can be compared with the one the host
    // receives.
    const double corner = 0.0;
    // The wrapper takes the radius by value and passes the host a pointer. Only the pointer values
    // are checked, and they differ, so the pointer is to the wrapper's own copy.
    HX_AddVertex(Callback(), poly, &a, 0, corner, 1);
    HX_AddVertex(Callback(), poly, &b, 3, 2.5, 0);
    HX_InsertVertex(Callback(), poly, &c, 1, 0, 0.0, 0);  // before the first vertex
    ASSERT_EQ(HX_CountVertices(Callback(), poly), 3);
    ASSERT_NE(radiusAddresses[0], nullptr);
    EXPECT_NE(radiusAddresses[0], &corner) << "the host reads the wrapper's copy of the radius";

    // Sentinel values, so any output the wrapper failed to write would stand out.
    WorldPt point{1e100, 1e100};
    int32_t type = -1;
    double radius = -1;
    uint8_t visible = 9;
    HX_GetVertex(Callback(), poly, 2, &point, &type, &radius);
    HX_GetVertexVisibility(Callback(), poly, 1, &visible);
    // The checks read a{1, 2} as y first and x second.
    EXPECT_EQ(point.y, 1);
    EXPECT_EQ(point.x, 2);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(radius, 0.0);
    EXPECT_EQ(visible, 1) << "index 2 from one and index 1 from zero name the same vertex";
    // Index 3 from one is slot 2, which is b, with type 3 and radius 2.5.
    HX_GetVertex(Callback(), poly, 3, &point, &type, &radius);
    EXPECT_EQ(type, 3);
    EXPECT_EQ(radius, 2.5);
}

// Every handler ignores its payload and records only its final uint8_t. None of the HX_ calls
// supply that argument, so the wrapper itself must append it.
TEST_F(HXVerticesTest, ThreeDimensionalWrappersAppendTrue) {
    using namespace hx::rows;
    std::vector<uint8_t> last;
    Host().Install<Add3DVertex>([&](QNObjectHandle, const WorldPt3*, uint8_t, uint8_t t) { last.push_back(t); });
    Host().Install<Get3DVertex>([&](QNObjectHandle, uint16_t, WorldPt3*, uint8_t t) { last.push_back(t); });
    Host().Install<Insert3DVertex>(
        [&](QNObjectHandle, const WorldPt3*, uint16_t, uint8_t, uint8_t t) { last.push_back(t); });
    Host().Install<Set3DVertex>(
        [&](QNObjectHandle, uint16_t, const WorldPt3*, uint8_t, uint8_t t) { last.push_back(t); });
    Host().Install<GetEntityMatrix>([&](QNObjectHandle, TransformMatrix*, uint8_t t) { last.push_back(t); });
    Host().Install<SetEntityMatrix>([&](QNObjectHandle, const TransformMatrix*, uint8_t t) { last.push_back(t); });
    Host().Install<GetLocus3DPosition>([&](QNObjectHandle, WorldPt3*, uint8_t t) { last.push_back(t); });
    Host().Install<SetLocus3DPosition>([&](QNObjectHandle, const WorldPt3*, uint8_t t) { last.push_back(t); });

    // A null handle is enough, since no handler uses it.
    QNObjectHandle object = nullptr;
    WorldPt3 point{};
    TransformMatrix matrix{};
    HX_Add3DVertex(Callback(), object, &point, 0);
    HX_Get3DVertex(Callback(), object, 1, &point);
    HX_Insert3DVertex(Callback(), object, &point, 1, 0);
    HX_Set3DVertex(Callback(), object, 1, &point, 0);
    HX_GetEntityMatrix(Callback(), object, &matrix);
    HX_SetEntityMatrix(Callback(), object, &matrix);
    HX_GetLocus3DPosition(Callback(), object, &point);
    HX_SetLocus3DPosition(Callback(), object, &point);
    // Eight calls push once each, so eight entries, all 1, show that every wrapper appended true.
    EXPECT_EQ(last, std::vector<uint8_t>(8, 1));
}

// The simulated host counts a polygon's vertices in 16 bits: each route that adds one takes a
// polygon to 32,767 vertices and refuses the next, leaving the polygon as it was, so the count
// (selector 72, slot 102) never wraps.
TEST_F(HXVerticesTest, TheHostsPolygonsTakeVerticesUpToWhatItsCountCanSay) {
    // Uses the simulated host's real document rather than installed handlers, so counts and
    // refusals come from its own vertex storage.
    KorvaneSim::SimDocument& doc = KorvaneSim::GetDocument();
    const WorldPt flat{7, 8}, origin{};
    const WorldPt3 raised{7, 8, 9};
    // Describes one way to add a vertex, and where the added vertex lands (`at`) so it can be read
    // back.
    struct Route {
        const char* name;
        bool threeD;
        int16_t at;  // where the new vertex goes, from 1
        std::function<void(QNObjectHandle)> add;
    };
    // Appending routes place the new vertex at 32767, the last slot. Inserting routes place it at
    // 1.
    const Route routes[] = {
        {"selector 12", false, 32767, [&](QNObjectHandle h) { HX_AddVertex(Callback(), h, &flat, 0, 0.0, 1); }},
        {"selector 25", false, 1, [&](QNObjectHandle h) { HX_InsertVertex(Callback(), h, &flat, 1, 0, 0.0, 1); }},
        {"selector 66", true, 32767, [&](QNObjectHandle h) { HX_Add3DVertex(Callback(), h, &raised, 0); }},
        {"selector 88", true, 1, [&](QNObjectHandle h) { HX_Insert3DVertex(Callback(), h, &raised, 1, 0); }},
        {"slot 95", true, 32767, [&](QNObjectHandle h) { gSDK->AddPolygon3DPoint(h, raised, false); }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        // Each route gets a fresh polygon. The 3D routes need a 3D polygon, because they write to
        // vertices3.
        const QNObjectHandle polygon = route.threeD ? HX_Create3DPolygon(Callback()) : HX_CreatePolygon(Callback());
        KorvaneSim::SimDrawObject* o = doc.Find(polygon);
        ASSERT_NE(o, nullptr);
        // Presizing the storage directly puts the polygon one short of the limit without 32,766
        // host calls.
        if (route.threeD) o->vertices3.resize(32766);
        else o->vertices.resize(32766);

        route.add(polygon);
        ASSERT_EQ(HX_CountVertices(Callback(), polygon), 32767) << "the last vertex the count can say";
        WorldPt point{};
        WorldPt3 point3{};
        int32_t kind = 0;
        double radius = 0;
        // The new vertex is read back at its slot and then overwritten with zeros. After the
        // refused add, that slot must still read zero: a refused insert at 1 would have shifted
        // the zeroed vertex to 2 and put z = 9 at 1.
        if (route.threeD) {
            EXPECT_EQ(gSDK->CountPolygon3DVertices(polygon), 32767);
            gSDK->GetPolygon3DVertex(polygon, route.at, &point3);
            EXPECT_EQ(point3.z, raised.z);
            gSDK->SetPolygon3DVertex(polygon, route.at, WorldPt3{}, false);
        } else {
            HX_GetVertex(Callback(), polygon, route.at, &point, &kind, &radius);
            EXPECT_EQ(point.x, flat.x);
            HX_SetVertex(Callback(), polygon, route.at, &origin, 0, 0.0, 1);
        }

        // A second add through the same route would make 32768, which is one more than an int16_t
        // can hold.
        route.add(polygon);
        EXPECT_EQ(HX_CountVertices(Callback(), polygon), 32767) << "one past it is refused";
        if (route.threeD) {
            EXPECT_EQ(gSDK->CountPolygon3DVertices(polygon), 32767);
            gSDK->GetPolygon3DVertex(polygon, route.at, &point3);
            EXPECT_EQ(point3.z, 0.0) << "the refused vertex took no place";
        } else {
            HX_GetVertex(Callback(), polygon, route.at, &point, &kind, &radius);
            EXPECT_EQ(point.x, 0.0) << "the refused vertex took no place";
        }
    }
}

// A conversion whose outline has more corners than the count can say is refused (null) and leaves
// the original; a copy of a polygon at the limit is made whole.
TEST_F(HXVerticesTest, ConversionsAndCopiesKeepToTheVertexCount) {
    KorvaneSim::SimDocument& doc = KorvaneSim::GetDocument();
    // A closed triangle whose middle vertex is a Bezier curve traces to resolution + 1 corners.
    const WorldPt corners[] = {{0, 0}, {10, 5}, {0, 10}};
    // Vertex 1 gets type 1 and the others type 0. The triangle is then closed, giving the curved
    // outline the conversion traces.
    auto triangle = [&] {
        const QNObjectHandle polygon = HX_CreatePolygon(Callback());
        for (int i = 0; i < 3; ++i) HX_AddVertex(Callback(), polygon, &corners[i], i == 1 ? 1 : 0, 0.0, 1);
        HX_SetPolyClosed(Callback(), polygon, 1);
        return polygon;
    };
    const QNObjectHandle within = triangle();
    // Resolution 32766 traces 32767 corners, exactly the largest count the host accepts.
    const QNObjectHandle converted = HX_ConvertToPolygonResolution(Callback(), within, 0, 32766);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(HX_CountVertices(Callback(), converted), 32767);

    const QNObjectHandle beyond = triangle();
    // Resolution 32767 would need 32768 corners, so the conversion answers null.
    EXPECT_EQ(HX_ConvertToPolygonResolution(Callback(), beyond, 0, 32767), nullptr);
    ASSERT_NE(doc.Find(beyond), nullptr) << "the original stays";
    EXPECT_EQ(HX_CountVertices(Callback(), beyond), 3);
    // The interface's own conversion, given the same resolution, is refused the same way and also
    // leaves the triangle at 3 vertices.
    EXPECT_EQ(gSDK->ConvertToPolygon(beyond, false, 32767), nullptr) << "slot 717";
    EXPECT_EQ(HX_CountVertices(Callback(), beyond), 3);

    // Duplicating a polygon already at 32767 vertices must keep every one of them.
    const QNObjectHandle copy = HX_DuplicateObject(Callback(), converted);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(HX_CountVertices(Callback(), copy), 32767);
}

}  // namespace
