/*
 * Tests KVWallObj over the simulated walls and document: straight and round construction, heights,
 * arcs read from the host's arc answers, breaks of several kinds, components, unmirroring an
 * inserted symbol through KVParametricObj, and duplication. The fixture builds symbols whose
 * definition holds a rectangle, and break records whose data is zeroed and whose own index is a
 * dummy, so the tests can show that the wall assigns break indices itself. Some tests replace a
 * host row, such as the arc answer or the break walk, to control exactly what the wrapper
 * receives. Results are read back both through the wrapper and through the simulated objects,
 * their owners and the recorded call counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimDocument.h"
#include "SimMath.h"
#include "SimSDK.h"
#include "SimWalls.h"
#include "foundation/objects/KVParametricObj.h"
#include "foundation/objects/KVWallObj.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXVertices.h"
#include "sdk/HXWallsWorksheets.h"

using namespace KVFC::KVObjects;
using KVFC::Math::KVArc2D;
using KVFC::Math::KVPoint2D;
using KVFC::Tools::CRGBColor;
using P = KVPoint2D;

namespace {

class KVWallObjTest : public HostFixture {
protected:
    KorvaneSim::SimDocument& Doc() { return KorvaneSim::GetDocument(); }
    // Assumes the host's SDK is the simulated one; the cast is not checked.
    KorvaneSim::SimSDK& SDK() { return *static_cast<KorvaneSim::SimSDK*>(Host().SDK()); }
    KorvaneSim::SimWall* Sim(const KVWallObj& wall) { return KorvaneSim::GetWalls().Find(wall.GetHandle()); }
    // A symbol whose definition holds a rectangle `width` wide and 2 deep about its origin,
    // placed at (x, y).
    QNObjectHandle MakeSymbol(double x, double y, double width) {
        const QNObjectHandle definition = Doc().Create(16);
        // The counter gives each definition a different name, "Door-1", "Door-2" and so on.
        Doc().SetName(Doc().Find(definition), "Door-" + std::to_string(++fDefinitions));
        KorvaneSim::SimDrawObject box;
        box.type = 3;
        // The fields run top, left, bottom, right: 1 down to -1 is 2 deep, and -width/2 to width/2
        // is width wide.
        box.bounds = WorldRect{1, -width / 2, -1, width / 2};
        Doc().Add(box, definition);
        KorvaneSim::SimDrawObject symbol;
        symbol.type = 15;
        symbol.hasMatrix = true;
        symbol.definition = definition;
        // The instance sits at (x, y) through its matrix, while the definition stays about the
        // origin.
        symbol.matrix = KorvaneSim::SimMath::Translation(x, y, 0);
        return Doc().Add(symbol);
    }
    static KVWallSymbolBreak SymbolBreak(double offset, QNObjectHandle object, bool mirrored = false) {
        KVWallSymbolBreak b;
        // The data bytes are zeroed so the handle and flag written next start from a known state.
        std::memset(b.data, 0, sizeof b.data);
        b.index = 99;  // never used by an add
        b.offset = offset;
        b.SetObject(object);
        b.SetMirrored(mirrored);
        return b;
    }
    static KVWallPeakBreak Peak(double offset, double height, bool top) {
        KVWallPeakBreak b;
        std::memset(b.data, 0, sizeof b.data);
        // Like the symbol break's 99, this index is ignored when the break is added.
        b.index = -5;
        b.offset = offset;
        b.SetHeight(height);
        b.SetTopPeak(top);
        return b;
    }
    // Counts the definitions made so far, to keep their names distinct.
    int fDefinitions = 0;
};

}  // namespace

TEST_F(KVWallObjTest, StraightWallsHaveEndPointsHeightsAndThickness) {
    KVWallObj wall(P(0, 0), P(10, 0), 0.3);
    ASSERT_NE(wall.GetHandle(), nullptr);
    EXPECT_TRUE(KVWallObj::IsWallObject(wall.GetHandle()));
    EXPECT_FALSE(wall.IsRoundWall());
    EXPECT_EQ(wall.GetStartPoint(), P(0, 0));
    EXPECT_EQ(wall.GetEndPoint(), P(10, 0));
    EXPECT_EQ(wall.GetLine().GetEnd(), P(10, 0));
    EXPECT_EQ(wall.GetThickness(), 0.3);
    EXPECT_FALSE(wall.IsArcForward());
    wall.SetHeights(3.5, 0.25, 4.0, 0.5);
    double a, b, c, d;
    wall.GetHeights(a, b, c, d);
    EXPECT_EQ(a, 3.5);
    EXPECT_EQ(b, 0.25);
    EXPECT_EQ(c, 4.0);
    EXPECT_EQ(d, 0.5);
    EXPECT_EQ(wall.GetStartTopHeight(), 3.5);
    EXPECT_EQ(wall.GetStartBottomHeight(), 0.25);
    wall.SetWallOption(7);
    // The option set just before arrives as the second value of the single recorded call.
    wall.SendWallRequest();
    ASSERT_EQ(Doc().CallsOf(826).size(), 1u);
    EXPECT_EQ(Doc().CallsOf(826)[0].values[1], 7);
    EXPECT_EQ(Doc().CallsOf(828).size(), 1u);
    KVArc2D arc(P(1, 1), 1.0, 0.0, 90.0);
    // The arc starts with radius 1 so the check can show that a straight wall leaves it untouched.
    wall.GetArc(arc, true);
    EXPECT_EQ(arc.GetRadius(), 1.0) << "a straight wall leaves the arc alone";

    // The body: one closed polygon over the whole thickness.
    const KorvaneSim::SimDrawObject* object = Doc().Find(wall.GetHandle());
    ASSERT_NE(object->first, nullptr);
    EXPECT_EQ(object->first->type, 5);
    EXPECT_EQ(object->first->vertices.size(), 4u);
    EXPECT_EQ(object->first->next, nullptr);
}

// The three points turn counter-clockwise or clockwise; the arc always runs counter-clockwise,
// and with its direction from the wall's start to its end.
TEST_F(KVWallObjTest, RoundWallsFollowTheirDirection) {
    // The same half circle of radius 10 is walked both ways; only IsArcForward and the order of
    // the end points change.
    for (const bool ccw : {true, false}) {
        const P start = ccw ? P(10, 0) : P(-10, 0), end = ccw ? P(-10, 0) : P(10, 0);
        KVWallObj wall(start, P(0, 10), end, 0.2);
        ASSERT_TRUE(wall.IsRoundWall());
        EXPECT_EQ(wall.IsArcForward(), ccw);
        KVArc2D arc;
        wall.GetArc(arc, false);
        EXPECT_NEAR(arc.GetStartAngle(), 0.0, 1e-12);
        EXPECT_NEAR(arc.GetSweepAngle(), 180.0, 1e-12);
        EXPECT_NEAR(arc.GetRadius(), 10.0, 1e-12);
        EXPECT_TRUE(wall.GetStartPoint().IsNear(start, 1e-9)) << ccw;
        EXPECT_TRUE(wall.GetEndPoint().IsNear(end, 1e-9)) << ccw;
    }
    // An arc about (0, 0) of radius 5 from 0° to 90° ends at (5·cos 90°, 5·sin 90°) = (0, 5).
    KVWallObj byArc(KVArc2D(P(0, 0), 5.0, 0.0, 90.0), 0.2);
    KVArc2D read;
    byArc.GetArc(read, true);
    EXPECT_NEAR(read.GetRadius(), 5.0, 1e-9);
    EXPECT_TRUE(read.GetEndPt().IsNear(P(0, 5), 1e-9));
}

// The host's fourth answer of 224 is the radius; the fifth is another value.
TEST_F(KVWallObjTest, GetArcTakesTheFourthAnswerAsTheRadius) {
    KVWallObj wall(P(10, 0), P(0, 10), P(-10, 0), 0.2);
    // The answers give a start of 30 and a sweep of 60, a centre of {1, 2} and two radii, 4 and 7.
    Host().Install<hx::rows::GetArcInfo>([](QNObjectHandle, double* s, double* w, WorldPt* c, double* r1, double* r2) {
        *s = 30;
        *w = 60;
        *c = WorldPt{1, 2};
        *r1 = 4;
        *r2 = 7;
    });
    KVArc2D arc;
    wall.GetArc(arc, false);
    EXPECT_EQ(arc.GetRadius(), 4);
    // The centre {1, 2} comes back as (2, 1), so its two fields are read in the opposite order to
    // P's arguments.
    EXPECT_EQ(arc.GetCenter(), P(2, 1));
    EXPECT_EQ(arc.GetStartAngle(), 30);
}

TEST_F(KVWallObjTest, BreaksOfEveryKindAreAddedEnumeratedReplacedFoundAndDeleted) {
    KVWallObj wall(P(0, 0), P(10, 0), 0.3);
    const QNObjectHandle door = MakeSymbol(3, 0, 1);
    const QNObjectHandle window = MakeSymbol(7, 0, 1.5);
    // Indices run 0 to 4 in the order of adding, across all kinds, whatever index the record
    // carried.
    EXPECT_EQ(wall.AddSymbolBreak(SymbolBreak(3, door)), 0);
    EXPECT_EQ(wall.AddPeakBreak(Peak(5, 4.5, true)), 1) << "the record's own index is not used";
    EXPECT_EQ(wall.AddSymbolBreak(SymbolBreak(7, window, true)), 2);
    KVWallKind2Break k2;
    // The 0x22 fill lets a byte-wise compare show that the record's data passes through unchanged.
    std::memset(k2.data, 0x22, sizeof k2.data);
    k2.offset = 1;
    EXPECT_EQ(wall.AddKind2Break(k2), 3);
    KVWallKind4Break k4;
    const double ends[2] = {0.5, 1.5};
    // Bytes 0 to 15 hold the two doubles 0.5 and 1.5 and bytes 16 to 31 hold 0x44, so reading back
    // 1.5 and data[31] checks both halves.
    std::memcpy(k4.data, ends, sizeof ends);
    std::memset(k4.data + 16, 0x44, 16);
    k4.offset = 9;
    EXPECT_EQ(wall.AddKind4Break(k4), 4);
    EXPECT_EQ(Doc().Find(door)->owner, Doc().Find(wall.GetHandle())) << "the inserted object is a member of the wall";

    std::vector<KVWallSymbolBreak> symbols;
    // peaks starts with a placeholder so the test can see that the enumerator leaves it alone.
    std::vector<KVWallPeakBreak> peaks{Peak(0, 0, false)};
    KVWallDefaultBreakEnumerator onlySymbols;
    onlySymbols.symbolBreaks = &symbols;
    wall.EnumerateBreaks(onlySymbols);
    ASSERT_EQ(symbols.size(), 2u);
    EXPECT_EQ(peaks.size(), 1u) << "a vector without its pointer is not touched";
    EXPECT_EQ(symbols[0].GetObject(), door);
    // The window's index is 2, not 1, because the peak took index 1.
    EXPECT_EQ(symbols[1].index, 2);
    EXPECT_TRUE(symbols[1].IsMirrored());
    // The placeholder is replaced rather than appended to: the size stays 1 and the height becomes
    // 4.5.
    wall.GetPeakBreaks(peaks);
    ASSERT_EQ(peaks.size(), 1u);
    EXPECT_EQ(peaks[0].GetHeight(), 4.5);
    EXPECT_TRUE(peaks[0].IsTopPeak());
    std::vector<KVWallKind2Break> kind2;
    wall.GetKind2Breaks(kind2);
    ASSERT_EQ(kind2.size(), 1u);
    EXPECT_EQ(std::memcmp(kind2[0].data, k2.data, sizeof k2.data), 0);
    std::vector<KVWallKind4Break> kind4;
    wall.GetKind4Breaks(kind4);
    ASSERT_EQ(kind4.size(), 1u);
    EXPECT_EQ(kind4[0].GetSecondValue(), 1.5);
    EXPECT_EQ(kind4[0].data[31], 0x44);

    EXPECT_EQ(wall.GetBreakAtOffset(5), 1);
    EXPECT_EQ(wall.GetBreakAtOffset(5.5), 0);

    KVWallSymbolBreak found;
    ASSERT_TRUE(wall.FindSymbolBreak(window, found));
    EXPECT_EQ(found.offset, 7);
    KVWallSymbolBreak untouched = SymbolBreak(-1, nullptr);
    // A lookup that fails leaves the out-parameter as it was, with its offset still -1.
    EXPECT_FALSE(wall.FindSymbolBreak(wall.GetHandle(), untouched));
    EXPECT_EQ(untouched.offset, -1);

    // Replace through slot 1054: the peak moves and lowers; the window slides along.
    KVWallPeakBreak moved = peaks[0];
    moved.offset = 6;
    moved.SetHeight(4.0);
    wall.SetPeakBreak(moved);
    found.offset = 8;
    wall.SetSymbolBreak(found);
    EXPECT_EQ(SDK().CallCount(1054), 2u);
    wall.GetPeakBreaks(peaks);
    EXPECT_EQ(peaks[0].offset, 6);
    EXPECT_EQ(peaks[0].GetHeight(), 4.0);
    ASSERT_TRUE(wall.FindSymbolBreak(window, found));
    EXPECT_EQ(found.offset, 8);

    // A delete moves the later breaks down and takes the inserted object with it.
    AllowTombstoneUses();
    wall.DeleteBreak(0);
    EXPECT_TRUE(Doc().IsTombstone(door));
    wall.GetSymbolBreaks(symbols);
    ASSERT_EQ(symbols.size(), 1u);
    // The window goes from index 2 to 1 and the peak from 1 to 0.
    EXPECT_EQ(symbols[0].index, 1);
    wall.GetPeakBreaks(peaks);
    EXPECT_EQ(peaks[0].index, 0);
    EXPECT_EQ(Doc().CheckTree(), "");
}

TEST_F(KVWallObjTest, TheDispatchIgnoresMissingContextDataAndUnknownKinds) {
    // Counts both kinds of call and keeps the fields of the last peak it receives.
    struct Counter : IWallBreakListener {
        int calls = 0;
        void OnSymbolBreak(const KVWallSymbolBreak&) override { ++calls; }
        void OnPeakBreak(const KVWallPeakBreak& b) override {
            ++calls;
            height = b.GetHeight();
            offset = b.offset;
            index = b.index;
        }
        double height = 0, offset = 0;
        int64_t index = 0;
    } counter;
    uint8_t data[32] = {};
    // The height is stored in the first 8 of the 32 data bytes.
    const double h = 2.5;
    std::memcpy(data, &h, sizeof h);
    // Each of these three calls differs from the one that reaches the listener in a single
    // argument: no listener, no data, or kind 5. None of them reaches the counter, and each
    // answers 0.
    EXPECT_EQ(WallBreakDispatch(0, 3, 1.0, 3, data, 0, nullptr), 0);
    EXPECT_EQ(WallBreakDispatch(0, 3, 1.0, 3, nullptr, 0, &counter), 0);
    EXPECT_EQ(WallBreakDispatch(0, 3, 1.0, 5, data, 0, &counter), 0);
    EXPECT_EQ(counter.calls, 0);
    // The offset 1.25 and the height 2.5 from the data pass straight through to the listener.
    EXPECT_EQ(WallBreakDispatch(0, -2, 1.25, 3, data, 0, &counter), 0);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.height, 2.5);
    EXPECT_EQ(counter.offset, 1.25);
    EXPECT_EQ(counter.index, -2) << "widened with its sign";
}

// The host's walk runs its own frames around the callback: a listener that throws must not
// unwind them. The host here records what came out of each call; the walk stops at the failure
// answer, the exception reaches the caller once the host has returned, and the next walk is whole.
TEST_F(KVWallObjTest, AListenerThatThrowsStopsTheWalkInsideTheModule) {
    KVWallObj wall(P(0, 0), P(10, 0), 0.2);
    // Three peaks, at offsets 1, 2 and 3.
    for (double offset : {1.0, 2.0, 3.0}) wall.AddPeakBreak(Peak(offset, offset, true));
    struct Walk {
        int calls = 0;
        int escaped = 0;
        std::vector<uint8_t> answers;
    };
    // The installed row captures nothing, so it reaches this test's record through a static
    // pointer, which is cleared at the end.
    static Walk* walk = nullptr;
    Walk seen;
    walk = &seen;
    // The fake walk calls the callback for breaks 0 to 2 as kind 3. It stops at the first nonzero
    // answer and counts any exception that reaches it as escaped.
    Host().Install<hx::rows::ForEachWallBreak>([](QNObjectHandle, HXWallBreakCallback callback, void* context,
                                                  HostCallbackPtr) {
        uint8_t data[16] = {};
        for (int32_t i = 0; i < 3; ++i) {
            ++walk->calls;
            try {
                const uint8_t answer = callback(0, i, i + 1.0, 3, data, 0, context);
                walk->answers.push_back(answer);
                if (answer) return;
            } catch (...) {
                ++walk->escaped;
                return;
            }
        }
    });
    struct Thrower : IWallBreakListener {
        int peaks = 0;
        int throwAt = 1;
        void OnPeakBreak(const KVWallPeakBreak&) override {
            // Throws on the call whose count so far equals throwAt; with -1 it never throws.
            if (peaks++ == throwAt) throw std::runtime_error("listener failed");
        }
    };
    struct Case {
        int throwAt;
        bool fails;
        std::vector<uint8_t> answers;
    } cases[] = {{1, true, {0, 1}}, {0, true, {1}}, {-1, false, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.throwAt);
        // Resets the record for each case so the answers of one walk do not carry into the next.
        seen = Walk{};
        Thrower listener;
        listener.throwAt = c.throwAt;
        if (c.fails) {
            // The exception is caught inside the callback and thrown again only after the walk has
            // returned.
            EXPECT_THROW(wall.EnumerateBreaks(listener), std::runtime_error);
        } else {
            EXPECT_NO_THROW(wall.EnumerateBreaks(listener));
        }
        EXPECT_EQ(seen.escaped, 0) << "an exception crossed the host's frames";
        EXPECT_EQ(seen.answers, c.answers);
        EXPECT_EQ(listener.peaks, c.fails ? c.throwAt + 1 : 3);
    }
    walk = nullptr;
}

TEST_F(KVWallObjTest, ComponentsRoundTripEveryField) {
    KVWallObj wall(P(0, 0), P(10, 0), 0.3);
    // A new wall starts with no components.
    EXPECT_EQ(wall.GetComponentCount(), 0);
    KVWallComponent first;
    first.width = 0.1;
    first.fill = 5;
    first.leftPenStyle = 2;
    first.rightPenStyle = 3;
    first.leftPenWeight = 4;
    first.rightPenWeight = 6;
    EXPECT_TRUE(wall.InsertComponent(0, first));
    EXPECT_TRUE(wall.InsertComponent(1, first));
    // Inserting is allowed at index 0 and at the count, 1, but not at 3 when the count is 2.
    EXPECT_FALSE(wall.InsertComponent(3, first)) << "past the count";
    EXPECT_EQ(wall.GetComponentCount(), 2);

    KVWallComponent full;
    std::strcpy(reinterpret_cast<char*>(full.name), "\x05Brick");
    // Byte 63 is set so the byte-wise compare also covers the end of the name field.
    full.name[63] = 0x7f;
    full.width = 0.2;
    full.classIndex = 12;
    full.useFillClassAttributes = 1;
    full.fill = 9;
    full.fillForeground.SetColorIndex(3);
    full.fillBackground.SetColorIndex(4);
    full.leftUsePenClassAttributes = 1;
    full.leftPenStyle = 7;
    full.leftPenWeight = 8;
    full.leftPenForeground.SetColorIndex(5);
    full.leftPenBackground.SetColorIndex(6);
    full.rightUsePenClassAttributes = 0;
    full.rightPenStyle = 9;
    full.rightPenWeight = 10;
    full.rightPenForeground.SetColorIndex(7);
    full.rightPenBackground.SetColorIndex(8);
    EXPECT_TRUE(wall.SetComponent(1, full));
    KVWallComponent read;
    wall.GetComponent(1, read);
    EXPECT_EQ(std::memcmp(read.name, full.name, sizeof full.name), 0);
    EXPECT_EQ(read.width, 0.2);
    EXPECT_EQ(read.classIndex, 12);
    EXPECT_EQ(read.useFillClassAttributes, 1);
    EXPECT_EQ(read.fill, 9);
    EXPECT_EQ(read.fillForeground.GetColorIndex(false), 3);
    EXPECT_EQ(read.fillBackground.GetColorIndex(false), 4);
    EXPECT_EQ(read.leftUsePenClassAttributes, 1);
    EXPECT_EQ(read.leftPenStyle, 7);
    EXPECT_EQ(read.leftPenWeight, 8);
    EXPECT_EQ(read.leftPenForeground.GetColorIndex(false), 5);
    EXPECT_EQ(read.leftPenBackground.GetColorIndex(false), 6);
    EXPECT_EQ(read.rightUsePenClassAttributes, 0);
    EXPECT_EQ(read.rightPenStyle, 9);
    EXPECT_EQ(read.rightPenWeight, 10);
    EXPECT_EQ(read.rightPenForeground.GetColorIndex(false), 7);
    EXPECT_EQ(read.rightPenBackground.GetColorIndex(false), 8);
    // Setting component 1 left component 0 with its first values.
    wall.GetComponent(0, read);
    EXPECT_EQ(read.width, 0.1);
    EXPECT_EQ(read.leftPenWeight, 4);
    EXPECT_EQ(read.rightPenStyle, 3);

    // Out of range: false, nothing written, the record default (black).
    EXPECT_FALSE(wall.SetComponent(2, full));
    // read still holds the earlier values, so the zeros show that GetComponent reset it for an
    // index out of range.
    wall.GetComponent(2, read);
    EXPECT_EQ(read.width, 0.0);
    EXPECT_EQ(read.fillForeground.GetRed(), 0);
    EXPECT_EQ(read.name[0], 0);
    EXPECT_TRUE(wall.DeleteComponent(0));
    // After the first delete the count is 1, so index 1 is out of range.
    EXPECT_FALSE(wall.DeleteComponent(1));
    EXPECT_EQ(wall.GetComponentCount(), 1);
    wall.GetComponent(0, read);
    // The remaining component is the one that was at index 1.
    EXPECT_EQ(read.classIndex, 12);
    // One body polygon per component.
    const KorvaneSim::SimDrawObject* object = Doc().Find(wall.GetHandle());
    EXPECT_EQ(object->first->next, nullptr);
}

// The flag byte (8) of the object's break is cleared; its handle (bytes 0 to 7) stays, so the
// object stays in its wall.
TEST_F(KVWallObjTest, UnmirrorClearsTheBreaksFlagByteOnly) {
    KVWallObj wall(P(0, 0), P(10, 0), 0.3);
    const QNObjectHandle door = MakeSymbol(4, 0, 1);
    KorvaneSim::SimDrawObject* symbol = Doc().Find(door);
    // The instance is mirrored in x, and its break is added with the mirrored flag.
    symbol->matrix.a00 = -1;  // mirrored in x
    wall.AddSymbolBreak(SymbolBreak(4, door, true));
    KVParametricObj object(door);
    bool unmirrored = false;
    // Unmirroring resets a00 to 1 and clears the break's flag, while the handle stays so the
    // symbol keeps its wall.
    object.Unmirror(unmirrored);
    EXPECT_TRUE(unmirrored);
    EXPECT_EQ(symbol->matrix.a00, 1);
    KVWallSymbolBreak found;
    ASSERT_TRUE(wall.FindSymbolBreak(door, found));
    EXPECT_FALSE(found.IsMirrored());
    EXPECT_EQ(found.GetObject(), door);
    EXPECT_EQ(symbol->owner, Doc().Find(wall.GetHandle()));

    // Not mirrored: the flag stays false and nothing is written.
    const uint64_t replaced = SDK().CallCount(1054);
    object.Unmirror(unmirrored);
    EXPECT_FALSE(unmirrored);
    EXPECT_EQ(SDK().CallCount(1054), replaced);
}

TEST_F(KVWallObjTest, CopiesNameTheirOwnInsertedObjects) {
    KVWallObj wall(P(0, 0), P(10, 0), 0.3);
    const QNObjectHandle door = MakeSymbol(4, 0, 1);
    wall.AddSymbolBreak(SymbolBreak(4, door));
    wall.ResetObject();
    const QNObjectHandle copy = HX_DuplicateObject(gCurrentHostCallback, wall.GetHandle());
    ASSERT_NE(copy, nullptr);
    std::vector<KVWallSymbolBreak> breaks;
    KVWallObj(copy).GetSymbolBreaks(breaks);
    ASSERT_EQ(breaks.size(), 1u);
    // The copy's break points to a new object owned by the copy, not to the original door.
    EXPECT_NE(breaks[0].GetObject(), door);
    EXPECT_EQ(Doc().Find(breaks[0].GetObject())->owner, Doc().Find(copy));
    // Two body pieces beside the door, in both.
    size_t pieces = 0;
    for (auto* m = Doc().Find(copy)->first; m; m = m->next) pieces += m->type == 5;
    EXPECT_EQ(pieces, 2u);
}
