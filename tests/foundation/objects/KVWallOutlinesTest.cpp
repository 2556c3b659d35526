/*
 * Tests how KVWallObj derives its 2D outlines (the path, the elevation profile, the footprint and
 * the largest body polygon) against a simulated host document, and how top and bottom 3D profiles
 * rewrite the wall's heights and peak breaks. The fixture builds walls and zero-filled break
 * records, and reaches the simulator's wall record through the wall's handle. Beyond the returned
 * geometry, the tests check side effects: object counts, byte-for-byte document dumps, host
 * dispatch counts, prepare and reset calls, and program variables read back after extraction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <algorithm>

#include "HostFixture.h"
#include "SimDocument.h"
#include "SimWalls.h"
#include "foundation/math/KVLine2D.h"
#include "foundation/objects/KVWallObj.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXTraversal.h"
#include "sdk/HXWallsWorksheets.h"

using namespace KVFC::KVObjects;
using KVFC::Math::KVArc2D;
using KVFC::Math::KVPoint2D;
using KVFC::Math::KVPoint3D;
using KVFC::Math::KVPolygon2D;
using KVFC::Math::KVPolygon3D;
using P = KVPoint2D;

namespace {

class KVWallOutlinesTest : public HostFixture {
protected:
    KorvaneSim::SimDocument& Doc() { return KorvaneSim::GetDocument(); }
    // Looks up the simulator's record for a wall by its handle, so a test can set values such as
    // baseHeight that it does not pass through the wall's own setters.
    KorvaneSim::SimWall& Sim(const KVWallObj& wall) { return *KorvaneSim::GetWalls().Find(wall.GetHandle()); }
    static KVWallPeakBreak Peak(double offset, double height, bool top) {
        KVWallPeakBreak b;
        // The whole data block is zeroed first, so any bytes that SetHeight and SetTopPeak do not
        // write are zero rather than stack garbage.
        std::memset(b.data, 0, sizeof b.data);
        b.index = 0;
        b.offset = offset;
        b.SetHeight(height);
        b.SetTopPeak(top);
        return b;
    }
    static KVWallKind4Break Mark(double a, double b) {
        KVWallKind4Break mark;
        std::memset(mark.data, 0, sizeof mark.data);
        // Packs the two doubles into the first 16 bytes of the break data: a at byte 0, b at byte
        // 8.
        std::memcpy(mark.data, &a, 8);
        std::memcpy(mark.data + 8, &b, 8);
        mark.index = 0;
        mark.offset = 0;
        return mark;
    }
    // Straight wall from (0, 0) to (10, 0), heights 3 top, 0 bottom.
    KVWallObj Straight() {
        KVWallObj wall(P(0, 0), P(10, 0), 0.3);
        wall.SetHeights(3, 0, 3, 0);
        return wall;
    }
    static KVPolygon3D Profile(std::initializer_list<KVPoint3D> points) {
        KVPolygon3D profile;
        for (const KVPoint3D& p : points) profile.AddVertex(p);
        return profile;
    }
};

}  // namespace

TEST_F(KVWallOutlinesTest, AStraightPathIsItsTwoEndsOpen) {
    KVPolygon2D path;
    // The path starts with a stale vertex at (5, 5); the two-vertex result shows that
    // GetPathPolygon replaces the contents rather than appending to them.
    path.AddVertex(5, 5);
    Straight().GetPathPolygon(path);
    ASSERT_EQ(path.GetVertexCount(), 2u);
    EXPECT_EQ(path.GetVertexPoint(1), P(10, 0));
    EXPECT_FALSE(path.IsClosed());
    EXPECT_EQ(Doc().ObjectCount(), 2u) << "the wall and its body: no temporary object stays";
}

// With baseHeight 0.5, each y is height minus base: the top ends give 3 - 0.5 = 2.5, the bottom
// ends give 0 - 0.5 = -0.5, and peaks (4, 4) and (2, 1) give (4, 3.5) and (2, 0.5). The top chain
// runs from start to end, then the bottom chain runs back from the end.
TEST_F(KVWallOutlinesTest, TheProfileRunsOverHeightsPeaksAndKind4Marks) {
    KVWallObj wall = Straight();
    Sim(wall).baseHeight = 0.5;
    wall.AddPeakBreak(Peak(4, 4, true));
    wall.AddPeakBreak(Peak(2, 1, false));
    wall.AddPeakBreak(Peak(6, 3.5, true));
    wall.AddPeakBreak(Peak(8, 0.5, false));
    KVPolygon2D profile;
    wall.GetProfilePolygon(profile, true);
    const std::vector<P> expected = {P(0, 2.5),  P(4, 3.5),   P(6, 3),   P(10, 2.5),
                                     P(10, -0.5), P(8, 0),     P(2, 0.5), P(0, -0.5)};
    ASSERT_EQ(profile.GetVertexCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(profile.GetVertexPoint(i), expected[i]) << i;
    EXPECT_TRUE(profile.IsClosed());

    // Exactly two kind-4 marks move the start and lengthen the wall; one or three are ignored.
    for (int marks = 1; marks <= 3; ++marks) {
        // Marks accumulate across iterations, so the wall carries one, then two, then three marks.
        // Only the pass with two moves vertex 0 to x 1.5 and vertex 3 (the top chain's end) to
        // 11.5.
        wall.AddKind4Break(Mark(1, 2));
        wall.GetProfilePolygon(profile, true);
        const bool used = marks == 2;
        EXPECT_EQ(profile.GetVertexPoint(0).x, used ? 1.5 : 0) << marks;
        EXPECT_EQ(profile.GetVertexPoint(3).x, used ? 11.5 : 10) << marks;
        wall.GetProfilePolygon(profile, false);
        EXPECT_EQ(profile.GetVertexPoint(0).x, 0) << "the flag off ignores them";
    }
}

TEST_F(KVWallOutlinesTest, TheFootprintComesFromTheBodyAtBothEnds) {
    KVWallObj wall = Straight();
    KVPolygon2D footprint;
    wall.GetFootprint(footprint);
    ASSERT_EQ(footprint.GetVertexCount(), 4u);
    // A 10-long wall that is 0.3 thick gives area 3; fabs is used because the result does not
    // depend on the vertex winding.
    EXPECT_NEAR(std::fabs(footprint.GetArea()), 3.0, 1e-12);
    EXPECT_TRUE(footprint.IsClosed());

    // No member qualifies at an end: no footprint at all.
    KorvaneSim::SimWall& sim = Sim(wall);
    // The body objects are deleted from the document and the simulator's list is emptied, so the
    // wall has no members left to build a footprint from.
    for (KorvaneSim::SimDrawObject* body : sim.body) Doc().Delete(body->Handle());
    sim.body.clear();
    AllowTombstoneUses();
    // A stale vertex is added so that the empty result shows GetFootprint clears its output when
    // it fails.
    footprint.AddVertex(1, 1);
    wall.GetFootprint(footprint);
    EXPECT_EQ(footprint.GetVertexCount(), 0u);

    // A three-point (round) wall and a null wall also give an empty footprint.
    KVWallObj round(P(10, 0), P(0, 10), P(-10, 0), 0.2);
    round.GetFootprint(footprint);
    EXPECT_EQ(footprint.GetVertexCount(), 0u);
    KVWallObj(nullptr).GetFootprint(footprint);
    EXPECT_EQ(footprint.GetVertexCount(), 0u);
}

// The user's wall keeps everything: the dump before and after is the same, byte for byte, and
// the program variables are back to false.
TEST_F(KVWallOutlinesTest, ExtractLargestPolygonLeavesTheWallAsItWas) {
    KVWallObj wall = Straight();
    KVWallComponent c;
    c.width = 0.1;
    wall.InsertComponent(0, c);
    c.width = 0.2;
    wall.InsertComponent(1, c);
    KorvaneSim::SimDrawObject box;
    box.type = 3;
    box.bounds = WorldRect{1, -0.5, -1, 0.5};
    // The box lives in a definition named "Opening", and a symbol at x offset 5 that places it is
    // added to the wall as a symbol break. The later area check shows that the extracted polygon
    // is not cut by it.
    const QNObjectHandle definition = Doc().Create(16);
    Doc().SetName(Doc().Find(definition), "Opening");
    Doc().Add(box, definition);
    KorvaneSim::SimDrawObject symbol;
    symbol.type = 15;
    symbol.hasMatrix = true;
    symbol.definition = definition;
    symbol.matrix.xOff = 5;
    const QNObjectHandle door = Doc().Add(symbol);
    KVWallSymbolBreak b;
    std::memset(b.data, 0, sizeof b.data);
    b.offset = 5;
    b.SetObject(door);
    wall.AddSymbolBreak(b);
    // The body is rebuilt before the dump, so the dump taken after extraction is compared with a
    // settled document.
    wall.ResetObject();
    const std::string before = Doc().Dump();

    const QNObjectHandle largest = wall.ExtractLargestPolygon();
    ASSERT_NE(largest, nullptr);
    KorvaneSim::SimDrawObject* copy = Doc().Find(largest);
    EXPECT_EQ(copy->owner, Doc().Find(Doc().ActiveLayer())) << "in the wall's container";
    // The two components are 0.1 and 0.2 wide; the extracted polygon has the wider one's full 0.2
    // × 10 area.
    EXPECT_NEAR(KorvaneSim::PolygonArea(*copy), 0.2 * 10, 1e-9) << "the wider component, uncut";
    HX_DeleteObject(gCurrentHostCallback, largest, 0);
    AllowTombstoneUses();
    EXPECT_EQ(Doc().Dump(), before);
    // on starts at 1, so the test fails if GetProgramVariable succeeds without writing 0.
    uint8_t on = 1;
    for (int16_t variable : {9872, 550}) {
        ASSERT_TRUE(Doc().GetProgramVariable(variable, &on));
        EXPECT_EQ(on, 0) << variable;
    }
    // The host makes no copy: null, the variables back all the same.
    Host().Remove(hx::rows::DuplicateObject::kSelector);
    EXPECT_EQ(wall.ExtractLargestPolygon(), nullptr);
    ASSERT_TRUE(Doc().GetProgramVariable(9872, &on));
    EXPECT_EQ(on, 0);
    EXPECT_EQ(KVWallObj(nullptr).ExtractLargestPolygon(), nullptr);
}

// A wall whose body has no member with an area (no thickness, or components of no width) has no
// largest polygon: null, the host asked for the wall's copy only, never to copy a null handle,
// and the document as it was.
TEST_F(KVWallOutlinesTest, ExtractLargestPolygonWithoutAnAreaCopiesNothing) {
    // Two ways of having no area are covered: a wall of thickness 0, and a 0.3 wall whose two
    // components are both 0 wide.
    for (const bool components : {false, true}) {
        KVWallObj wall(P(0, 0), P(10, 0), components ? 0.3 : 0.0);
        wall.SetHeights(3, 0, 3, 0);
        if (components) {
            KVWallComponent c;
            c.width = 0;
            wall.InsertComponent(0, c);
            wall.InsertComponent(1, c);
        }
        wall.ResetObject();
        ASSERT_FALSE(Sim(wall).body.empty());
        const std::string before = Doc().Dump();
        // The dispatch count is sampled before extraction, so exactly one more DuplicateObject
        // call proves the wall was copied once and nothing else was copied.
        const uint64_t copies = Host().DispatchCount(hx::rows::DuplicateObject::kSelector);
        EXPECT_EQ(wall.ExtractLargestPolygon(), nullptr) << components;
        EXPECT_EQ(Host().DispatchCount(hx::rows::DuplicateObject::kSelector), copies + 1)
            << components << ": the wall's copy alone";
        AllowTombstoneUses();
        EXPECT_EQ(Doc().Dump(), before) << components;
        uint8_t on = 1;
        ASSERT_TRUE(Doc().GetProgramVariable(550, &on));
        EXPECT_EQ(on, 0) << components;
    }
}

// ---- top and bottom profiles ----

TEST_F(KVWallOutlinesTest, ATopProfileMovesTheBottomAndReplacesTheTopPeaks) {
    KVWallObj wall = Straight();
    wall.AddPeakBreak(Peak(3, 5, true));
    wall.AddPeakBreak(Peak(4, 0.25, false));
    const size_t prepared = KorvaneSim::GetWalls().prepared.size();
    const size_t resets = Doc().CallsOf(153).size();
    // The profile's start z of 3.5 lies 0.5 above the old top of 3. The bottom ends move up by the
    // same 0.5 (0 to 0.5), and the bottom peak moves from 0.25 to 0.75. The old top peak is
    // dropped, and the inner vertex (5, z 4) becomes the only top peak.
    wall.SetTopProfile(Profile({KVPoint3D(0, 0, 3.5), KVPoint3D(5, 0, 4), KVPoint3D(10, 0, 3.5)}));
    EXPECT_EQ(KorvaneSim::GetWalls().prepared.size(), prepared + 1) << "slot 964 before the change";
    EXPECT_EQ(Doc().CallsOf(153).size(), resets + 1) << "a reset after";
    double st, sb, et, eb;
    wall.GetHeights(st, sb, et, eb);
    EXPECT_EQ(st, 3.5);
    EXPECT_EQ(et, 3.5);
    EXPECT_EQ(sb, 0.5);
    EXPECT_EQ(eb, 0.5);
    std::vector<KVWallPeakBreak> peaks;
    wall.GetPeakBreaks(peaks);
    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_FALSE(peaks[0].IsTopPeak());
    EXPECT_EQ(peaks[0].GetHeight(), 0.75) << "the bottom peak moved by 0.5";
    EXPECT_TRUE(peaks[1].IsTopPeak());
    EXPECT_EQ(peaks[1].offset, 5);
    EXPECT_EQ(peaks[1].GetHeight(), 4);
}

TEST_F(KVWallOutlinesTest, ProfileEdgeCases) {
    KVWallObj wall = Straight();
    std::vector<KVWallPeakBreak> peaks;
    // An inner vertex at the start offset, and one not beyond the previous peak: no peak.
    wall.SetTopProfile(Profile({KVPoint3D(0, 0, 3), KVPoint3D(0, 0, 5), KVPoint3D(6, 0, 4), KVPoint3D(6, 0, 4.5),
                                KVPoint3D(5, 0, 4.5), KVPoint3D(10, 0, 3)}));
    wall.GetPeakBreaks(peaks);
    ASSERT_EQ(peaks.size(), 1u);
    EXPECT_EQ(peaks[0].offset, 6);

    // A top peak asked below the bottom sits 0.001 above it.
    wall.SetTopProfile(Profile({KVPoint3D(0, 0, 3), KVPoint3D(5, 0, -1), KVPoint3D(10, 0, 3)}));
    wall.GetPeakBreaks(peaks);
    ASSERT_EQ(peaks.size(), 1u);
    EXPECT_NEAR(peaks[0].GetHeight(), 0.001, 1e-15);

    // A bottom peak asked above the top (interpolated between a top peak and the end) sits below it.
    wall.SetTopProfile(Profile({KVPoint3D(0, 0, 3), KVPoint3D(4, 0, 5), KVPoint3D(10, 0, 3)}));
    wall.SetBottomProfile(Profile({KVPoint3D(0, 0, 0), KVPoint3D(7, 0, 9), KVPoint3D(10, 0, 0)}), false);
    wall.GetPeakBreaks(peaks);
    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_NEAR(peaks[1].GetHeight(), 4.0 - 0.001, 1e-12);

    // A profile from the end to the start is turned round: its last vertex gives the start height.
    wall.SetTopProfile(Profile({KVPoint3D(10, 0, 2), KVPoint3D(0, 0, 6)}));
    double st, sb, et, eb;
    wall.GetHeights(st, sb, et, eb);
    EXPECT_EQ(st, 6);
    EXPECT_EQ(et, 2);

    // A bottom profile moves the top only when asked.
    wall.SetBottomProfile(Profile({KVPoint3D(0, 0, 1), KVPoint3D(10, 0, 1)}), false);
    wall.GetHeights(st, sb, et, eb);
    EXPECT_EQ(st, 6);
    EXPECT_EQ(sb, 1);
    wall.SetBottomProfile(Profile({KVPoint3D(0, 0, 2), KVPoint3D(10, 0, 2)}), true);
    wall.GetHeights(st, sb, et, eb);
    EXPECT_EQ(st, 7);
    EXPECT_EQ(et, 3);

    // Off the wall and not fittable, or empty: nothing happens, not even slot 964.
    const size_t prepared = KorvaneSim::GetWalls().prepared.size();
    // The profiles rejected here are one whose start vertex lies 1 off the wall, one with a vertex
    // at offset 15 beyond the 10-long wall, and an empty one.
    wall.SetTopProfile(Profile({KVPoint3D(0, 1, 9), KVPoint3D(10, 0, 9)}));
    wall.SetTopProfile(Profile({KVPoint3D(0, 0, 9), KVPoint3D(15, 0, 9), KVPoint3D(10, 0, 9)}));
    wall.SetTopProfile(KVPolygon3D());
    EXPECT_EQ(KorvaneSim::GetWalls().prepared.size(), prepared);
    wall.GetHeights(st, sb, et, eb);
    EXPECT_EQ(st, 7);

    // A vertex beside the wall is fitted onto it.
    KVPolygon3D beside = Profile({KVPoint3D(0, 0, 3), KVPoint3D(5, 0.5, 4), KVPoint3D(10, 0, 3)});
    EXPECT_FALSE(wall.IsProfileOnWall(beside, 1e-7));
    EXPECT_TRUE(wall.FitProfileToWall(beside, 1e-7));
    EXPECT_EQ(beside.GetVertex(1).y, 0);
}

// On random profiles, straight and round, the elevation's edge passes through every accepted
// inner vertex at (offset, z - base); a clamped one lies 0.001 beside the other edge.
TEST_F(KVWallOutlinesTest, RandomProfilesPassThroughTheirAcceptedVertices) {
    // A fixed seed makes every run draw the same 80 profiles. round 0 uses the straight wall;
    // round 1 uses the arc through (10, 0), (0, 10) and (-10, 0), measured along its arc length.
    std::mt19937 random(20261213);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 2; ++round) {
        for (int trial = 0; trial < 40; ++trial) {
            KVWallObj wall = round ? KVWallObj(P(10, 0), P(0, 10), P(-10, 0), 0.2) : KVWallObj(P(0, 0), P(10, 0), 0.3);
            wall.SetHeights(3, 0, 3, 0);
            // With a base of 0.25, a profile vertex at z is expected at elevation y = z - 0.25.
            Sim(wall).baseHeight = 0.25;
            KVArc2D arc;
            wall.GetArc(arc, true);
            const double length = round ? std::fabs(arc.GetArcLength()) : 10.0;
            const bool top = unit(random) < 0.5;
            const int inner = 1 + static_cast<int>(unit(random) * 6);
            std::vector<double> offsets;
            for (int i = 0; i < inner; ++i) offsets.push_back(unit(random) * length);
            std::sort(offsets.begin(), offsets.end());
            KVPolygon3D profile;
            auto at = [&](double offset) {
                if (!round) return P(offset, 0);
                P p;
                arc.GetPtAtArcLength(p, offset);
                return p;
            };
            profile.AddVertex(KVPoint3D(at(0), top ? 3 : 0));
            // Inner z values are drawn from [-1.5, 4.5), so some cross the opposite edge of the
            // wall and exercise the clamping.
            for (double offset : offsets) profile.AddVertex(KVPoint3D(at(offset), unit(random) * 6 - 1.5));
            profile.AddVertex(KVPoint3D(at(length), top ? 3.5 : 0.5));
            if (top) wall.SetTopProfile(profile);
            else wall.SetBottomProfile(profile, false);

            KVPolygon2D elevation;
            wall.GetProfilePolygon(elevation, true);
            // The top chain runs from the start to the first vertex at the length; the bottom chain
            // back from there.
            std::vector<P> topChain, bottomChain;
            // The elevation is split at the first vertex whose x equals the length. The bottom
            // chain is reversed so that both chains run with increasing x, as heightOn expects.
            bool onTop = true;
            for (size_t k = 0; k < elevation.GetVertexCount(); ++k) {
                const P& v = elevation.GetVertexPoint(k);
                (onTop ? topChain : bottomChain).push_back(v);
                if (onTop && std::fabs(v.x - length) < 1e-9) onTop = false;
            }
            std::reverse(bottomChain.begin(), bottomChain.end());
            // Linearly interpolates y along the chain at x, skipping vertical steps where both x
            // values are equal. If no segment spans x, it falls back to the chain's first y.
            auto heightOn = [](const std::vector<P>& chain, double x) {
                for (size_t k = 0; k + 1 < chain.size(); ++k)
                    if (chain[k].x <= x && x <= chain[k + 1].x && chain[k + 1].x > chain[k].x)
                        return chain[k].y + (chain[k + 1].y - chain[k].y) * (x - chain[k].x) / (chain[k + 1].x - chain[k].x);
                return chain.front().y;
            };
            const std::vector<P>& edited = top ? topChain : bottomChain;
            const std::vector<P>& other = top ? bottomChain : topChain;
            // Acceptance is checked in the same way as ProfileEdgeCases: an offset must lie more
            // than 1e-7 beyond the last accepted offset and more than 1e-7 before the length.
            double previous = 0.0;
            size_t accepted = 0;
            for (size_t i = 1; i + 1 < profile.GetVertexCount(); ++i) {
                const double offset = offsets[i - 1];
                if (!(offset > previous + 1e-7 && offset < length - 1e-7)) continue;
                previous = offset;
                ++accepted;
                const double wanted = profile.GetVertex(i).z - 0.25;
                const P* vertex = nullptr;
                for (const P& v : edited)
                    if (std::fabs(v.x - offset) <= 1e-9) vertex = &v;
                ASSERT_NE(vertex, nullptr) << (round ? "round" : "straight") << " trial " << trial << " at " << offset;
                // The clamp limit lies 0.001 beyond the opposite edge at the same offset. A
                // requested height past that limit is expected at the limit instead.
                const double beside = heightOn(other, offset) + (top ? 0.001 : -0.001);
                const bool clear = top ? wanted > beside - 1e-9 : wanted < beside + 1e-9;
                EXPECT_NEAR(vertex->y, clear ? wanted : beside, 1e-9)
                    << (round ? "round" : "straight") << " trial " << trial << " at " << offset;
            }
            EXPECT_EQ(edited.size(), accepted + 2) << "one vertex per accepted peak between the ends";
            // The wall is deleted at the end of each trial, so the 80 walls do not pile up in the
            // shared document.
            HX_DeleteObject(gCurrentHostCallback, wall.GetHandle(), 0);
        }
    }
}
