// The tool providers against the simulated host: mode-bar numbering, the preview line weight,
// and the drawing path flattened into host lines.

#include "foundation/plugin_support/ToolProviders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "HostFixture.h"
#include "SimTools.h"
#include "foundation/plugin_support/CDrawProvider.h"
#include "sdk/HXClassAttributes.h"
#include "sdk/HXModeBarTools.h"

namespace {

using namespace KVFC::PluginSupport;
using KVFC::Math::KVPoint2D;

// Every 2D DrawLine the host receives is captured as a segment, so tests can check what a provider
// drew.
class ToolProvidersTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // The hook is installed after HostFixture::SetUp, so the host exists before it is changed.
        Host().Install<hx::rows::DrawLine>([this](const WorldPt* a, const WorldPt* b) {
            segments.push_back({KVPoint2D(*a), KVPoint2D(*b)});
        });
    }
    struct Segment {
        KVPoint2D from, to;
    };
    std::vector<Segment> segments;
};

TEST_F(ToolProvidersTest, ModeGroupsAndValuesAreOneBasedAtTheHost) {
    std::vector<int16_t> asked;
    Host().Install<hx::rows::GetModeValue>([&asked](uint16_t group) -> int16_t {
        asked.push_back(static_cast<int16_t>(group));
        return 3;
    });
    std::vector<std::pair<int16_t, int16_t>> set;
    Host().Install<hx::rows::SetModeValue>(
        [&set](uint16_t group, uint16_t value) { set.emplace_back(int16_t(group), int16_t(value)); });
    CModeBarInitProvider modeBar;
    // The provider counts from zero and the host from one: GetModeValue(0) asks for group 1 and
    // turns the host's answer of 3 into 2.
    EXPECT_EQ(modeBar.GetModeValue(0), 2);
    EXPECT_EQ(asked, std::vector<int16_t>{1});
    // SetModeValue(0, 0) reaches the host as group 1 with value 1.
    modeBar.SetModeValue(0, 0);
    EXPECT_EQ(set, (std::vector<std::pair<int16_t, int16_t>>{{1, 1}}));

    // The Korvane::ISDK mode-bar calls shift the group alone; the radio group its first value.
    modeBar.ModeBarCall1773(2, 5, 6);
    modeBar.ModeBarInit1450(7, true);
    TXStringArray images(0, 10);
    images.Append("Quillbox/Images/RavidiDorodur/Button8.png");
    // Group 0 is logged as 1, followed by 9 unchanged and the single image path.
    modeBar.AddImageRadioGroup(0, images, 9);
    // The call is logged with the values 2, 2, 3, 0, 4 and one empty text, with its first group 1
    // moved up to 2, and it returns 0.
    EXPECT_EQ(modeBar.ModeBarCall1774Short(1, 2, 3, 4), 0);
    Korvane::Extension::ModeGroupValueRecord record{};
    // The method returns the record it was handed, and its host call logs 5, 8, 0, with group 4
    // moved up to 5.
    EXPECT_EQ(modeBar.GetGroupValue1282(&record, 4, 8), &record);
    const auto& calls = KorvaneSim::GetToolHost().calls;
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].values, (std::vector<int64_t>{3, 5, 6}));
    EXPECT_EQ(calls[1].values, (std::vector<int64_t>{1, 7}));
    EXPECT_EQ(calls[2].values, (std::vector<int64_t>{1, 9}));
    EXPECT_EQ(calls[2].texts, std::vector<std::string>{"Quillbox/Images/RavidiDorodur/Button8.png"});
    EXPECT_EQ(calls[3].slot, 1774);
    EXPECT_EQ(calls[3].values, (std::vector<int64_t>{2, 2, 3, 0, 4}));
    EXPECT_EQ(calls[3].texts, std::vector<std::string>{""});
    EXPECT_EQ(calls[4].values, (std::vector<int64_t>{5, 8, 0}));
}

TEST_F(ToolProvidersTest, PreviewLineWeight) {
    struct Case {
        int16_t asked;
        bool useAtCreation;
        int16_t classWeight;
        int16_t documentWeight;
        std::vector<int16_t> expectedSet;
        bool classWeightAsked;
    };
    // An asked weight of 7 is set as given and the class is never asked. With 0, class weight 5 is
    // set under use-at-creation but class weight 1 sets nothing. Without use-at-creation the
    // document weight 9 is set, while -3 sets nothing.
    const Case cases[] = {
        {0, true, 1, 9, {}, true},
        {0, true, 5, 9, {5}, true},
        {0, false, 5, 9, {9}, false},
        {0, false, 5, -3, {}, false},
        {7, true, 5, 9, {7}, false},
    };
    for (const Case& c : cases) {
        // The trace label joins asked and classWeight, so 7 and 5 give 705.
        SCOPED_TRACE(c.asked * 100 + c.classWeight);
        std::vector<int16_t> set;
        bool classWeightAsked = false;
        // The hooks are installed again on each pass, so their captures point at this case's set
        // vector and flag.
        Host().Install<hx::rows::GetActiveClass>([] { return int32_t{12}; });
        Host().Install<hx::rows::GetClassUseAtCreation>([&c](int32_t cls) -> uint8_t {
            EXPECT_EQ(cls, 12);
            return c.useAtCreation;
        });
        Host().Install<hx::rows::GetClassLineWeight>([&](int32_t) {
            classWeightAsked = true;
            return c.classWeight;
        });
        Host().Install<hx::rows::GetDefaultLineWeight>([&c] { return c.documentWeight; });
        // Each set goes to program variable 251, and the test collects the int16 value handed
        // over.
        Host().Install<hx::rows::SetProgramVariable>([&set](uint16_t variable, const void* value, uint8_t) -> uint8_t {
            EXPECT_EQ(variable, 251);
            set.push_back(*static_cast<const int16_t*>(value));
            return 1;
        });
        CDrawProvider draw;
        draw.SetPreviewLineWeight(c.asked);
        EXPECT_EQ(set, c.expectedSet);
        EXPECT_EQ(classWeightAsked, c.classWeightAsked);
    }
}

TEST_F(ToolProvidersTest, CornerPaths) {
    CDrawProvider one;
    one.AddCornerVertex(KVPoint2D(0, 0));
    // A single vertex draws no segment.
    one.DrawPath();
    EXPECT_TRUE(segments.empty());

    CDrawProvider two;
    two.AddCornerVertex(KVPoint2D(0, 0));
    two.AddCornerVertex(KVPoint2D(3, 4));
    two.DrawPath();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].to, KVPoint2D(3, 4));

    segments.clear();
    CDrawProvider square;
    // Five vertices that close back on the start give four segments, the last one ending at (0,
    // 0).
    for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}) square.AddCornerVertex(KVPoint2D(x, y));
    square.DrawPath();
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(segments[0].from, KVPoint2D(0, 0));
    EXPECT_EQ(segments[3].to, KVPoint2D(0, 0));
    EXPECT_EQ(square.GetPath().size(), 5u) << "drawing leaves the path as the tool built it";
}

// A curve vertex between two corners: 256 segments from one neighbour to the other.
TEST_F(ToolProvidersTest, CurveVertexFlattensIntoTwoHundredFiftySixSegments) {
    CDrawProvider draw;
    draw.AddCornerVertex(KVPoint2D(0, 0));
    // The curve vertex is the control point of a quadratic between its two corner neighbours.
    draw.AddCurveVertex(KVPoint2D(5, 10));
    draw.AddCornerVertex(KVPoint2D(10, 0));
    draw.DrawPath();
    ASSERT_EQ(segments.size(), 256u + 1u) << "the curve, then the segment to the last corner";
    EXPECT_EQ(segments.front().from, KVPoint2D(0, 0));
    // segments[127].to is step 128 of 256, so t = 0.5, and 0.25·(0,0) + 0.5·(5,10) + 0.25·(10,0) =
    // (5, 5).
    EXPECT_EQ(segments[255].to, KVPoint2D(10, 0));
    // The middle of the quadratic lies halfway to the control point.
    EXPECT_EQ(segments[127].to, KVPoint2D(5, 5));
}

// Fillets between two corners (the legs run to the neighbours): radius 0 between legs of equal
// length uses the legs' ends; a radius larger than the natural one falls back to it; a smaller
// one touches the legs closer to the corner.
TEST_F(ToolProvidersTest, FilletVertices) {
    struct Case {
        double radius;
        KVPoint2D firstTangent;
        KVPoint2D lastTangent;
    };
    // Both legs are 20 long. Radius 0 and radius 50 both give radius 20, which touches the leg
    // ends (0,0) and (20,20). Radius 5 touches 5 from the corner (0,20), at (0,15) and (5,20).
    for (const Case& c : {Case{0.0, {0, 0}, {20, 20}}, Case{50.0, {0, 0}, {20, 20}}, Case{5.0, {0, 15}, {5, 20}}}) {
        SCOPED_TRACE(c.radius);
        segments.clear();
        CDrawProvider draw;
        draw.AddCornerVertex(KVPoint2D(0, 0));
        draw.AddFilletVertex(KVPoint2D(0, 20), c.radius);
        draw.AddCornerVertex(KVPoint2D(20, 20));
        draw.DrawPath();
        ASSERT_GE(segments.size(), 256u);
        // Every drawn point of the arc keeps the radius from the centre.
        const double r = c.radius > 0 && c.radius < 20 ? c.radius : 20.0;
        // The centre lies r in from both legs (x = 0 and y = 20), so it is (r, 20 − r), for
        // example (5, 15) at radius 5.
        const KVPoint2D centre(r, 20 - r);
        size_t onArc = 0;
        for (const Segment& s : segments)
            if (std::fabs(s.to.DistanceTo(centre) - r) < 1e-9) ++onArc;
        // The check allows one segment end to lie off the circle by more than 1e-9.
        EXPECT_GE(onArc, 255u);
        bool sawFirst = false, sawLast = false;
        for (const Segment& s : segments) {
            sawFirst = sawFirst || s.from == c.firstTangent || s.to == c.firstTangent;
            sawLast = sawLast || s.from == c.lastTangent || s.to == c.lastTangent;
        }
        EXPECT_TRUE(sawFirst);
        EXPECT_TRUE(sawLast);
        // Whatever the radius, the path ends at the last corner.
        EXPECT_EQ(segments.back().to, KVPoint2D(20, 20));
    }
}

// Through a transform the path is drawn as 3D lines.
TEST_F(ToolProvidersTest, PathThroughATransformDrawsIn3D) {
    std::vector<WorldPt3> ends;
    Host().Install<hx::rows::DrawLine3D>([&ends](const WorldPt3* a, const WorldPt3* b, uint8_t) {
        ends.push_back(*a);
        ends.push_back(*b);
    });
    // The last entry, 7, shows up as the z of each end, while x is unchanged.
    TransformMatrix lifted{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 7};
    CDrawProvider draw;
    draw.AddCornerVertex(KVPoint2D(1, 2));
    draw.AddCornerVertex(KVPoint2D(3, 4));
    draw.DrawPath3D(KVFC::Math::KVTransformMatrix(lifted));
    // DrawPath3D sends nothing to the 2D DrawLine capture.
    EXPECT_TRUE(segments.empty());
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1].x, 3.0);
    EXPECT_EQ(ends[1].z, 7.0);
}

TEST_F(ToolProvidersTest, StatusAndProperties) {
    Host().Install<hx::rows::GetToolStatusFive>([] { return int32_t{5}; });
    std::vector<int32_t> set;
    Host().Install<hx::rows::SetToolProperty>([&set](int32_t id, int32_t code, uint8_t value) -> uint8_t {
        set = {id, code, value};
        return 1;
    });
    // Host entry 644 is removed, and after that GetStatusOne reports -1.
    Host().Remove(644);
    CStatusProvider status;
    EXPECT_EQ(status.GetStatusFive(), 5);
    EXPECT_EQ(status.GetStatusOne(), -1) << "a host without the selector";
    // The provider keeps the tool id 31 and passes it first to SetToolProperty, with true sent as
    // 1.
    CToolPropertiesProvider properties(31);
    EXPECT_TRUE(properties.SetProperty(4, true));
    EXPECT_EQ(set, (std::vector<int32_t>{31, 4, 1}));
    EXPECT_FALSE(properties.SetPropertyFlag(4, true));
}

}  // namespace

namespace {

// This fixture has no DrawLine capture; only the arc hook is installed.
class DrawArcTest : public HostFixture {};

// The host gets the arc's circle box in record order (top, left, bottom, right) and its angles.
TEST_F(DrawArcTest, PassesTheCircleBoxAndAngles) {
    WorldRect box{};
    double start = 0, sweep = 0;
    Host().Install<hx::rows::DrawArc>([&](const WorldRect* r, double s, double w) {
        box = *r;
        start = s;
        sweep = w;
    });
    KVFC::PluginSupport::CDrawProvider draw;
    // The arc has centre (3, 5) and radius 2, so top and bottom are 5 ∓ 2 and left and right are 3
    // ∓ 2, while the angles 30 and 120 pass unchanged.
    draw.DrawArc(KVFC::Math::KVArc2D(KVFC::Math::KVPoint2D(3, 5), 2, 30, 120));
    EXPECT_EQ(box.top, 3.0);
    EXPECT_EQ(box.left, 1.0);
    EXPECT_EQ(box.bottom, 7.0);
    EXPECT_EQ(box.right, 5.0);
    EXPECT_EQ(start, 30.0);
    EXPECT_EQ(sweep, 120.0);
}

}  // namespace
