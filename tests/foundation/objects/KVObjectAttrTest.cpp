/*
 * Tests the attribute wrapper KVObjectAttr, the pattern value KVPattern and the class attribute
 * view against the simulated host document. Results are read straight from each simulated object's
 * attribute record, from the document defaults and from the simulated SDK's and host's call
 * counters. Objects stay in the fixture's document after each step, so later steps see earlier
 * changes. For example, defaults changed through a null-handle wrapper then apply to objects
 * created afterwards.
 */
#include "foundation/objects/KVObjectAttr.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "HostFixture.h"
#include "SimDocument.h"
#include "SimSDK.h"
#include "foundation/objects/KVClass.h"
#include "foundation/objects/KVGroupObj.h"
#include "foundation/objects/KVLocus2DObj.h"
#include "foundation/objects/KVPattern.h"
#include "foundation/objects/KVSymbolObj.h"
#include "korvane/ISDK.h"

using namespace KVFC::KVObjects;
using KVFC::Math::KVPoint2D;
using KVFC::Tools::CRGBColor;
namespace T = KorvaneSim::SimType;

namespace {

// The helpers reach the simulated document and SDK behind the host, so the assertions inspect what
// was stored rather than asking the code under test.
class KVObjectAttrTest : public HostFixture {
protected:
    KorvaneSim::SimDocument& Doc() { return KorvaneSim::GetDocument(); }
    KorvaneSim::SimSDK& SDK() { return *static_cast<KorvaneSim::SimSDK*>(Host().SDK()); }
    // Find is dereferenced without a check, so the handle must name an object in the document.
    KorvaneSim::SimAttributes& Attr(QNObjectHandle h) { return Doc().Find(h)->attributes; }
    // The locus wrapper is a temporary; only its handle is kept, and the object stays in the
    // document.
    QNObjectHandle Locus() { return KVLocus2DObj(KVPoint2D(0, 0)).GetHandle(); }
};

TEST_F(KVObjectAttrTest, NoneAndSolidReachEveryGroupDepthButNotSymbols) {
    KVGroupObj outer;
    KVGroupObj inner;
    outer.AddObject(inner.GetHandle());
    const QNObjectHandle deep = Locus();
    inner.AddObject(deep);
    const QNObjectHandle flat = Locus();
    outer.AddObject(flat);
    // Every fill pattern starts at 0, so a 1 afterwards can only come from the call under test.
    for (QNObjectHandle h : {outer.GetHandle(), inner.GetHandle(), deep, flat}) Attr(h).fillPattern = 0;

    // One call on the outer group must reach the group itself, its nested group, that group's
    // member and the direct member.
    KVObjectAttr(outer.GetHandle()).SetFillSolid();
    for (QNObjectHandle h : {outer.GetHandle(), inner.GetHandle(), deep, flat}) EXPECT_EQ(Attr(h).fillPattern, 1);
    KVObjectAttr(outer.GetHandle()).SetPenNone();
    for (QNObjectHandle h : {outer.GetHandle(), inner.GetHandle(), deep, flat}) EXPECT_EQ(Attr(h).penPattern, 0);

    // The symbol's definition holds a member of its own; the expectation below is that the setter
    // stops at the symbol instance.
    KVSymbolDefObj definition("Door");
    const QNObjectHandle member = Locus();
    definition.AddObject(member);
    Attr(member).fillPattern = 0;
    KVSymbolObj symbol(definition, KVPoint2D(0, 0), 0);
    Attr(symbol.GetHandle()).fillPattern = 0;
    KVObjectAttr(symbol.GetHandle()).SetFillSolid();
    EXPECT_EQ(Attr(symbol.GetHandle()).fillPattern, 1);
    EXPECT_EQ(Attr(member).fillPattern, 0) << "only groups are descended";

    // With no object the document defaults change, and a new object takes them.
    KVObjectAttr().SetFillNone();
    EXPECT_EQ(Doc().Defaults().fillPattern, 0);
    // The locus is made after the defaults changed, so its fill of none shows new objects take the
    // defaults.
    EXPECT_TRUE(KVObjectAttr(Locus()).IsFillNone());
}

TEST_F(KVObjectAttrTest, AColourSetterLeavesTheOtherEntries) {
    const QNObjectHandle h = Locus();
    // Four distinct entries make any overwrite of a neighbouring entry visible.
    Attr(h).colors = ObjectColorRecord{1, 2, 3, 4};
    KVObjectAttr attr(h);
    const CRGBColor red(255, 0, 0);
    attr.SetPenForeColor(red);
    const ObjectColorRecord& now = Attr(h).colors;
    EXPECT_EQ(now.fillFore, 1);
    EXPECT_EQ(now.fillBack, 2);
    // The stored pen entry is the index the colour reports for itself, not its RGB values.
    EXPECT_EQ(now.penFore, red.GetColorIndex(true));
    EXPECT_EQ(now.penBack, 4);
    EXPECT_EQ(attr.GetPenForeColor().GetRed(), 255);
    EXPECT_EQ(SDK().CallCount(212), 1u) << "the record is written whole through slot 212";
}

TEST_F(KVObjectAttrTest, PatternKinds) {
    // The second argument selects fill (true) or pen (false), which changes what solid means: 1
    // for a fill and 2 for a pen, as the checks below expect.
    KVPattern fill(5, true);
    EXPECT_EQ(fill.GetValue(), 5);
    EXPECT_FALSE(fill.IsSolid());
    fill.SetSolid();
    EXPECT_EQ(fill.GetValue(), 1);
    KVPattern pen(5, false);
    pen.SetSolid();
    EXPECT_EQ(pen.GetValue(), 2);
    // Zero and every negative value, down to INT_MIN, must not count as solid.
    for (int32_t value : {0, -1, -5, INT_MIN}) EXPECT_FALSE(KVPattern(value, true).IsSolid()) << value;

    // Resources by internal index: a hatch and a line type.
    const QNObjectHandle hatch = Doc().Create(T::kHatch);
    const QNObjectHandle lineType = Doc().Create(T::kLineType);
    // A resource pattern is the negated internal index, so the resource at index n is passed as
    // -n.
    const int32_t hatchIndex = Doc().Find(hatch)->internalIndex, lineIndex = Doc().Find(lineType)->internalIndex;
    EXPECT_TRUE(KVPattern(-hatchIndex, true).IsHatch());
    EXPECT_FALSE(KVPattern(-hatchIndex, true).IsTile());
    EXPECT_FALSE(KVPattern(-hatchIndex, false).IsHatch()) << "a pen pattern is no hatch";
    EXPECT_TRUE(KVPattern(-lineIndex, false).IsLineType());
    EXPECT_FALSE(KVPattern(-lineIndex, true).IsLineType());
    // The value -2 must answer true for all four fill kinds at once.
    KVPattern special(-2, true);
    EXPECT_TRUE(special.IsHatch() && special.IsGradient() && special.IsImage() && special.IsTile());

    // The most negative value names no resource: its index does not fit in 32 bits.
    const uint64_t before = HostCalls();
    KVPattern most(INT_MIN, true);
    EXPECT_FALSE(most.IsHatch() || most.IsGradient() || most.IsImage() || most.IsTile());
    EXPECT_FALSE(KVPattern(INT_MIN, false).IsLineType());
    EXPECT_EQ(HostCalls(), before);
}

TEST_F(KVObjectAttrTest, CopyPassesOnlyTheByClassFlagsThatAreSet) {
    const QNObjectHandle source = Locus(), target = Locus();
    // The source sets a by-class flag and three plain fields, so one copy checks both kinds.
    Attr(source).penByClass = true;
    Attr(source).flag204 = true;
    Attr(source).fillPattern = 7;
    Attr(source).value196 = 9;
    KVObjectAttr(source).CopyAttributesTo(target);
    EXPECT_TRUE(Attr(target).penByClass);
    EXPECT_TRUE(Attr(target).flag204);
    EXPECT_EQ(Attr(target).fillPattern, 7);
    EXPECT_EQ(Attr(target).value196, 9);

    // The reverse copy leaves the target's flag as it was.
    KVObjectAttr(Locus()).CopyAttributesTo(target);
    EXPECT_TRUE(Attr(target).penByClass);

    // To the document defaults.
    KVObjectAttr(source).CopyAttributesTo(nullptr);
    EXPECT_TRUE(Doc().Defaults().penByClass);
    EXPECT_EQ(Doc().Defaults().fillPattern, 7);
}

TEST_F(KVObjectAttrTest, ObjectOnlySlotsWithANullHandle) {
    // A default-built wrapper holds a null handle and so addresses the document defaults.
    KVObjectAttr defaults;
    const uint64_t before = HostCalls();
    // Point reads answer a fixed value, the flag reads answer false, and the writes are dropped,
    // all without any host call.
    EXPECT_EQ(defaults.GetPoint(0, 0).x, 1e100);
    defaults.SetPoint(2, WorldPt{1, 1}, 0);
    WorldPt a, b, c;
    defaults.GetPoints(a, b, c);
    EXPECT_EQ(c.y, 1e100);
    bool f1 = true, f2 = true;
    EXPECT_EQ(defaults.GetAttribute200(f1, f2, 0, nullptr), 0);
    EXPECT_FALSE(f1 || f2);
    defaults.SetAttribute200(1, 1, 0, 0, 0);
    EXPECT_EQ(HostCalls(), before) << "no host call for the object-only slots";

    // Slots 204 and 228 are called with the null handle all the same.
    EXPECT_FALSE(defaults.IsFlag204());
    // One read and one write are made, and each of the two slots must record exactly one call.
    defaults.SetFlag204(true);
    EXPECT_EQ(SDK().CallCount(204), 1u);
    EXPECT_EQ(SDK().CallCount(228), 1u);
}

TEST_F(KVObjectAttrTest, ClassAttributesLiveOnTheClassDefinition) {
    KVClass walls("Walls");
    // The class attribute view writes into the class definition object, which is found below
    // through the class's internal index.
    KVClassAttr attr = walls.GetClassAttr();
    attr.SetFillBackColor(CRGBColor(0, 0, 255));
    attr.SetLineWeight(7);
    attr.SetPenPattern(KVPattern(-3, false));
    attr.SetFillPattern(KVPattern(0, true));
    KorvaneSim::SimDrawObject* definition = Doc().Find(KVObject::GetObjectFromInternalIndex(walls.GetIndex()));
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->type, T::kClassDef);
    EXPECT_EQ(definition->classData.lineWeight, 7);
    EXPECT_EQ(definition->classData.penPattern, -3);
    EXPECT_EQ(attr.GetFillBackColor().GetBlue(), 255);
    // Changing the back colour must leave the fore entry as it was, just as with object colours.
    EXPECT_EQ(attr.GetFillForeColor().GetRed(), 0) << "the other entries stay";
    // A fill pattern of 0 reads back as none.
    EXPECT_TRUE(attr.GetFillPattern().IsNone());
}

}  // namespace
