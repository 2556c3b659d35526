// Groups, layers, the document, drawing classes, symbols and the names that never reach the host.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <functional>
#include <string>

#include "HostFixture.h"
#include "SimDocument.h"
#include "SimSDK.h"
#include "foundation/objects/KVClass.h"
#include "foundation/objects/KVDocument.h"
#include "foundation/objects/KVGroupObj.h"
#include "foundation/objects/KVLayerObj.h"
#include "foundation/objects/KVLocus2DObj.h"
#include "foundation/objects/KVSymbolObj.h"
#include "korvane/ISDK.h"
#include "sdk/HXClassAttributes.h"

using namespace KVFC::KVObjects;
using KVFC::Math::KVPoint2D;
using KVFC::Math::KVPoint3D;
using KVFC::Math::KVTransformMatrix;
namespace T = KorvaneSim::SimType;

namespace {

class KVContainersTest : public HostFixture {
protected:
    KorvaneSim::SimDocument& Doc() { return KorvaneSim::GetDocument(); }
    KorvaneSim::SimSDK& SDK() { return *static_cast<KorvaneSim::SimSDK*>(Host().SDK()); }
    // Obj dereferences the document's lookup without a check, so it needs a handle the simulated
    // document holds.
    KorvaneSim::SimDrawObject& Obj(QNObjectHandle h) { return *Doc().Find(h); }
    // Builds a locus at (x, y) through a temporary wrapper and keeps only its handle.
    QNObjectHandle Locus(double x = 0, double y = 0) { return KVLocus2DObj(KVPoint2D(x, y)).GetHandle(); }
};

// Layers are found by name without regard to case, so "plan" reaches the type-2 layer "Plan". A
// new layer made by name alone gets type 1.
TEST_F(KVContainersTest, LayersByNameKeepTheirType) {
    KVLayerObj plan("Plan", 2);
    ASSERT_NE(plan.GetHandle(), nullptr);
    EXPECT_EQ(plan.GetLayerType(), 2);
    EXPECT_STREQ(plan.GetLayerName().GetCharPtr(), "Plan");
    KVLayerObj again("plan");
    EXPECT_EQ(again.GetHandle(), plan.GetHandle()) << "an existing layer is used whatever its type";
    EXPECT_EQ(again.GetLayerType(), 2);
    EXPECT_EQ(KVLayerObj("Detail").GetLayerType(), 1);
    // A 63-character name is still accepted and makes a layer; at 64 characters the
    // guarded-operations test sees no host call at all.
    EXPECT_EQ(KVLayerObj(TXString(std::string(63, 'L').c_str())).GetLayerType(), 1);

    // A layer whose box stays preset gives the inverted extremes.
    const KVFC::Math::KVRectangle2D empty = plan.GetLayerBounds();
    EXPECT_EQ(empty.GetTopLeft(), KVPoint2D(DBL_MAX, -DBL_MAX));
    EXPECT_EQ(empty.GetBottomRight(), KVPoint2D(-DBL_MAX, DBL_MAX));
    // A single locus at (3, 4) replaces the preset extremes, so the top-left corner becomes
    // exactly that point.
    plan.AddObject(Locus(3, 4));
    EXPECT_EQ(plan.GetLayerBounds().GetTopLeft(), KVPoint2D(3, 4));

    plan.SetLayerScale(50);
    EXPECT_EQ(plan.GetLayerScale(), 50);
    plan.SetLayerDoubleTwo(2.5);
    EXPECT_EQ(plan.GetLayerDoubleTwo(), 2.5);
    // Setting the second double leaves the first one at zero.
    EXPECT_EQ(plan.GetLayerDoubleOne(), 0);
    plan.SetVariable151(1.25);
    EXPECT_EQ(plan.GetVariable151(), 1.25);
    plan.SetVariable155(7000);
    EXPECT_EQ(plan.GetVariable155(), 7000) << "written 32-bit, kept and read 16-bit";
    // 70000 is above the 16-bit maximum of 32767, so the 7000 written before stays.
    plan.SetVariable155(70000);
    EXPECT_EQ(plan.GetVariable155(), 7000) << "a value outside 16 bits is refused, not wrapped";
    plan.SetVariable159("Title");
    EXPECT_STREQ(plan.GetVariable159().GetCharPtr(), "Title");
    // The title getter reads a different variable from 159, so the title written there does not
    // show up as the layer title.
    EXPECT_TRUE(plan.GetLayerTitle().GetLength() == 0) << "a type-2 layer's title is variable 162";
}

// Inside a group, a plug-in object splits the two moves: the 2D move shifts its members and leaves
// its matrix, and the 3D move shifts its matrix and leaves its members.
TEST_F(KVContainersTest, GroupsWalkAndMoveTheirMembers) {
    KVGroupObj group;
    EXPECT_EQ(*group.GetMemberIterator(), nullptr) << "an empty group's walk is over at once";
    const QNObjectHandle a = Locus(1, 1);
    group.AddObject(a);
    const QNObjectHandle plugin = Doc().Create(T::kPlugin);
    group.AddObject(plugin);
    // Created with the plug-in as parent, so this locus is a member of the plug-in object, not of
    // the group.
    const QNObjectHandle inside = Doc().Create(T::kLocus2D, plugin);
    Obj(inside).point = WorldPt{0, 0};

    // Trace: a goes from x 1 to 2 and the inner locus from 0 to 1, while the plug-in's x offset
    // stays 0.
    group.MoveMembers(KVPoint2D(1, 0));
    EXPECT_EQ(Obj(a).point.x, 2);
    EXPECT_EQ(Obj(inside).point.x, 1) << "a plug-in object's members move";
    EXPECT_EQ(Obj(plugin).matrix.xOff, 0);
    group.MoveMembers3D(KVPoint3D(0, 1, 0));
    EXPECT_EQ(Obj(plugin).matrix.yOff, 1) << "the plug-in object itself moves";
    EXPECT_EQ(Obj(inside).point.y, 0);

    EXPECT_EQ(group.FindMemberOfType(kHostPlugin, nullptr, 0), plugin);
    // a is the group's only locus, so a locus search given a yields null.
    EXPECT_EQ(group.FindMemberOfType(kHostLocus2D, a, 0), nullptr);
    // The end iterator stands on the plug-in, the last member added.
    EXPECT_EQ(*group.GetEndMemberIterator(0, 0), plugin);
    group.DeleteMembers();
    EXPECT_EQ(group.GetFirstMember(), nullptr);
    // Deleting the members reaches nested objects too: the plug-in's inner locus becomes a
    // tombstone in the document.
    EXPECT_TRUE(Doc().IsTombstone(inside));
}

TEST_F(KVContainersTest, DocumentSelectionAndUnits) {
    const QNObjectHandle a = Locus(), b = Locus();
    EXPECT_EQ(KVDocument::GetFirstSelectedObject(), nullptr);
    // b is selected first, but a was created before b. Once both are selected, a is the one
    // reported, so the answer follows document order rather than the order of selection.
    KVObject(b).SetSelected(true);
    EXPECT_EQ(KVDocument::GetFirstSelectedObject(), b);
    KVObject(a).SetSelected(true);
    EXPECT_EQ(KVDocument::GetFirstSelectedObject(), a);
    KVDocument::DeselectAll();
    EXPECT_EQ(KVDocument::GetFirstSelectedObject(), nullptr);
    // In the fixture's starting document the first layer is also the active one.
    EXPECT_EQ(KVDocument::GetFirstLayer(), KVLayerObj::GetActiveLayer());

    struct Case {
        double factor;
        bool imperial;
    };
    // Each factor is written into program variable 152 before the query. 25.4 and 25.40009 count
    // as imperial but 25.4002 does not, so the tolerance around 25.4 lies between 0.00009 and
    // 0.0002. 0.000254 also counts as imperial, and 1 and 10 do not.
    for (const Case& c : {Case{1.0, false}, Case{25.4, true}, Case{25.40009, true}, Case{25.4002, false}, Case{10, false},
                          Case{0.000254, true}}) {
        Doc().SetProgramVariable(152, &c.factor);
        EXPECT_EQ(KVDocument::IsImperialUnit(), c.imperial) << c.factor;
    }
}

TEST_F(KVContainersTest, ObjectScaleComesFromTheLayerOrTheViewport) {
    const QNObjectHandle locus = Locus();
    // With the active layer's scale at 20, a locus on it reports that layer, its type and 20.
    KVLayerObj(KVLayerObj::GetActiveLayer()).SetLayerScale(20);
    QNObjectHandle container = nullptr;
    int16_t type = 0;
    double scale = 0;
    KVObject(locus).GetObjectScale(&container, &type, &scale);
    EXPECT_EQ(container, KVLayerObj::GetActiveLayer());
    EXPECT_EQ(type, kHostLayer);
    EXPECT_EQ(scale, 20);

    KVGroupObj group;
    group.InsertInto(KVLayerObj::GetActiveLayer());
    KVObject(KVLayerObj::GetActiveLayer()).AddMember(group.GetHandle());
    const QNObjectHandle viewport = Doc().Create(T::kViewport);
    // The viewport's variable 1003 is planted as an 8-byte double of 100 with tag 3, which is the
    // form the scale read accepts here.
    HXValueBlock block{};
    const double viewportScale = 100;
    std::memcpy(block.payload, &viewportScale, 8);
    block.tag = 3;
    Doc().PlantVariable(viewport, 1003, block);
    // The scale walk stops below the header: a group directly in the header is the container.
    Doc().AppendMember(Doc().Find(Doc().Header()), Doc().Find(group.GetHandle()));
    // Once the group sits directly in the header and is associated with the viewport, the viewport
    // becomes its container. It reports 100 rather than the layer's 20.
    Obj(group.GetHandle()).associated = viewport;
    KVObject(group.GetHandle()).GetObjectScale(&container, &type, &scale);
    EXPECT_EQ(container, viewport);
    EXPECT_EQ(type, kHostViewport);
    EXPECT_EQ(scale, 100);
}

TEST_F(KVContainersTest, ClassesByNameAndTheFallback) {
    KVClass walls("Walls");
    // Indexes start above zero; with Walls the only class made, the class count equals its index.
    EXPECT_GT(walls.GetIndex(), 0);
    EXPECT_STREQ(walls.GetName().GetCharPtr(), "Walls");
    // Class names match without regard to case. An unknown name gives -1 from GetClassIndex, not
    // 0.
    EXPECT_EQ(KVClass("WALLS").GetIndex(), walls.GetIndex());
    EXPECT_EQ(KVClass::GetClassIndex("Walls"), walls.GetIndex());
    EXPECT_EQ(KVClass::GetClassIndex("Doors"), -1);
    EXPECT_TRUE(KVClass::ClassExists("Walls"));
    EXPECT_FALSE(KVClass::ClassExists("Doors"));
    EXPECT_EQ(KVClass::GetClassCount(), walls.GetIndex());

    // A name held by a layer: the host makes no class and the wrapper takes the fallback.
    KVLayerObj layer("Roof");
    // Both the simulated SDK's fallback and the default-class query give the same index for a name
    // taken by a layer.
    EXPECT_EQ(KVClass("Roof").GetIndex(), SDK().GetFallbackClass());
    EXPECT_EQ(KVClass("Roof").GetIndex(), KVClass::GetDefaultClass());
    EXPECT_FALSE(KVClass::IsValidClass(Obj(layer.GetHandle()).internalIndex)) << "only class indexes are valid";

    walls.SetActive();
    EXPECT_EQ(KVClass::GetActiveClass(), walls.GetIndex());
    EXPECT_EQ(Obj(Locus()).classIndex, walls.GetIndex()) << "new objects are drawn in the active class";
    walls.SetUseAtCreation(true);
    EXPECT_TRUE(walls.GetUseAtCreation());
    walls.SetOption(3);
    EXPECT_EQ(walls.GetOption(), 3);
    walls.SetDefinitionText("outer walls");
    // The definition text lands on the document object found from the class's index.
    EXPECT_EQ(Obj(KVObject::GetObjectFromInternalIndex(walls.GetIndex())).classData.definitionText, "outer walls");

    KVObject object(Locus());
    object.SetObjectClass(walls);
    EXPECT_EQ(object.GetObjectClass().GetIndex(), walls.GetIndex());
}

// Symbol definitions are looked up by name without regard to case, and placing a symbol by name
// links it to the definition found.
TEST_F(KVContainersTest, SymbolsAndTheirDefinitions) {
    KVSymbolDefObj door("Door");
    ASSERT_NE(door.GetHandle(), nullptr);
    EXPECT_EQ(KVSymbolDefObj("DOOR").GetHandle(), door.GetHandle()) << "an existing definition is wrapped";
    EXPECT_TRUE(KVSymbolDefObj::IsSymbolDefName("Door"));
    door.AddObject(Locus(1, 0));
    door.SetInsertMode(3);
    EXPECT_EQ(door.GetInsertMode(), 3);
    door.SetInsertAsGroup(true);
    EXPECT_TRUE(door.GetInsertAsGroup());
    HXValueBlock wrongTag{};
    wrongTag.tag = 1;
    // With tag 1 planted in variable 127, the stored answer is 16-bit, and the getter reports
    // false instead of reading it.
    Doc().PlantVariable(door.GetHandle(), 127, wrongTag);
    EXPECT_FALSE(door.GetInsertAsGroup()) << "a 16-bit answer is no boolean";

    // The placement by name finds the definition made above. IsInstanceOf compares names without
    // regard to case ("door" matches) and answers false for a group.
    KVSymbolObj placed("Door", KVPoint2D(5, 5), 90);
    EXPECT_EQ(placed.GetSymbolDefinition(), door.GetHandle());
    EXPECT_TRUE(KVSymbolObj::IsInstanceOf(placed.GetHandle(), "door"));
    EXPECT_FALSE(KVSymbolObj::IsInstanceOf(placed.GetHandle(), "Window"));
    KVGroupObj group;
    EXPECT_FALSE(KVSymbolObj::IsInstanceOf(group.GetHandle(), "Door"));
    EXPECT_EQ(placed.GetVariable101(), 1) << "unset: the wrapper's default";
    EXPECT_EQ(placed.GetVariable102(), 0);
    placed.SetVariable101(4);
    placed.SetVariable102(2.5);
    EXPECT_EQ(placed.GetVariable101(), 4);
    EXPECT_EQ(placed.GetVariable102(), 2.5);

    // With a matrix: placed at the origin unturned, then given the matrix.
    KVTransformMatrix m(KVPoint3D(7, 8, 0));
    // The matrix constructor makes exactly one call numbered 163, and the offset (7, 8, 0) then
    // shows on the result.
    const uint64_t placedAt = SDK().CallCount(163);
    KVSymbolObj byMatrix(door, m);
    EXPECT_EQ(SDK().CallCount(163), placedAt + 1);
    EXPECT_EQ(byMatrix.GetTransformMatrix().GetOffset(), KVPoint3D(7, 8, 0));

    // A name held by a layer: the host is asked for a new definition and refuses the taken name.
    KVLayerObj("Stair");
    EXPECT_EQ(KVSymbolDefObj("Stair").GetHandle(), nullptr);

    // The duplicate copies the locus added at (1, 0), so its first member has x 1.
    const KVGroupObj copy = door.DuplicateAsGroup();
    ASSERT_NE(copy.GetFirstMember(), nullptr);
    EXPECT_EQ(Obj(copy.GetFirstMember()).point.x, 1);
    // Variable 1961 holding a tag-1 value makes the plug-in style check answer false.
    Obj(door.GetHandle()).variables[1961] = wrongTag;
    EXPECT_FALSE(door.IsPluginStyle());
}

// Names of 64 characters and the other guarded calls never reach the host.
TEST_F(KVContainersTest, GuardedOperationsMakeNoHostCall) {
    const TXString long64(std::string(64, 'x').c_str());
    KVObject object(Locus());
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"SetObjectName (109)", [&] { object.SetObjectName(long64); }},
        {"GetNamedObject (201)", [&] { EXPECT_EQ(KVObject::GetNamedObject(long64), nullptr); }},
        {"KVLayerObj (965, 886)", [&] { EXPECT_EQ(KVLayerObj(long64).GetHandle(), nullptr); }},
        {"KVClass::GetClassIndex (76)", [&] { EXPECT_EQ(KVClass::GetClassIndex(long64), 0); }},
        {"KVSymbolDefObj (226)", [&] { EXPECT_EQ(KVSymbolDefObj(long64).GetHandle(), nullptr); }},
        {"KVSymbolObj by name (107)", [&] { EXPECT_EQ(KVSymbolObj(long64, KVPoint2D(0, 0), 0).GetHandle(), nullptr); }},
        {"ClassExists(\"\")", [&] { EXPECT_FALSE(KVClass::ClassExists("")); }},
        {"GetVariable104", [&] { EXPECT_EQ(KVSymbolObj(object.GetHandle()).GetVariable104(), 0); }},
    };
    // Each case runs in turn, and the total host call counter must not move; the label names the
    // call that is avoided.
    for (const Case& c : cases) {
        const uint64_t before = HostCalls();
        c.run();
        EXPECT_EQ(HostCalls(), before) << c.what;
    }
    // The by-name class constructor sends no name but validates index 0 and takes the fallback.
    const uint64_t before168 = Host().DispatchCount(168);
    // Only dispatch 168 is checked here, unlike the cases above, so other host calls this
    // constructor makes are allowed.
    EXPECT_EQ(KVClass(long64).GetIndex(), KVClass::GetDefaultClass());
    EXPECT_EQ(Host().DispatchCount(168), before168);
}

}  // namespace
