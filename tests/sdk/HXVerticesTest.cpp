// Vertex and geometry wrappers: every row through the generic check, then a polygon kept by a
// simulated host to show the two index bases and the radius handed over by address, and the
// wrappers that append true.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "HXRowCheck.h"
#include "HostFixture.h"
#include "sdk/HXVertices.h"

namespace {

// 28 wrappers with callers, 95 rows without.
static_assert(hxcheck::CountRows(hx::rows::VertexRows{}) == 28 + 95);

class HXVerticesTest : public HostFixture {};

TEST_F(HXVerticesTest, EveryRowFollowsTheConvention) { hxcheck::CheckRows(hx::rows::VertexRows{}); }

TEST_F(HXVerticesTest, PolygonVerticesCountFromOneVisibilityFromZero) {
    struct Vertex {
        WorldPt point;
        int32_t type;
        double radius;
        uint8_t visible;
    };
    std::vector<Vertex> vertices;
    std::vector<const double*> radiusAddresses;
    auto poly = reinterpret_cast<QNObjectHandle>(uintptr_t(0x5000));
    using namespace hx::rows;
    Host().Install<CountVertices>([&](QNObjectHandle) { return static_cast<int16_t>(vertices.size()); });
    Host().Install<AddVertex>([&](QNObjectHandle, const WorldPt* p, int32_t type, const double* radius, uint8_t vis) {
        radiusAddresses.push_back(radius);
        vertices.push_back({*p, type, *radius, vis});
    });
    Host().Install<InsertVertex>(
        [&](QNObjectHandle, const WorldPt* p, uint16_t index, int32_t type, const double* radius, uint8_t vis) {
            vertices.insert(vertices.begin() + (index - 1), {*p, type, *radius, vis});
        });
    Host().Install<GetVertex>([&](QNObjectHandle, uint16_t index, WorldPt* p, int32_t* type, double* radius) {
        const Vertex& v = vertices.at(index - 1);
        *p = v.point;
        *type = v.type;
        *radius = v.radius;
    });
    Host().Install<GetVertexVisibility>(
        [&](QNObjectHandle, uint16_t index, uint8_t* vis) { *vis = vertices.at(index).visible; });

    const WorldPt a{1, 2}, b{3, 4}, c{5, 6};
    const double corner = 0.0;
    HX_AddVertex(Callback(), poly, &a, 0, corner, 1);
    HX_AddVertex(Callback(), poly, &b, 3, 2.5, 0);
    HX_InsertVertex(Callback(), poly, &c, 1, 0, 0.0, 0);  // before the first vertex
    ASSERT_EQ(HX_CountVertices(Callback(), poly), 3);
    ASSERT_NE(radiusAddresses[0], nullptr);
    EXPECT_NE(radiusAddresses[0], &corner) << "the host reads the wrapper's copy of the radius";

    WorldPt point{1e100, 1e100};
    int32_t type = -1;
    double radius = -1;
    uint8_t visible = 9;
    HX_GetVertex(Callback(), poly, 2, &point, &type, &radius);
    HX_GetVertexVisibility(Callback(), poly, 1, &visible);
    EXPECT_EQ(point.y, 1);
    EXPECT_EQ(point.x, 2);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(radius, 0.0);
    EXPECT_EQ(visible, 1) << "index 2 from one and index 1 from zero name the same vertex";
    HX_GetVertex(Callback(), poly, 3, &point, &type, &radius);
    EXPECT_EQ(type, 3);
    EXPECT_EQ(radius, 2.5);
}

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
    EXPECT_EQ(last, std::vector<uint8_t>(8, 1));
}

}  // namespace
