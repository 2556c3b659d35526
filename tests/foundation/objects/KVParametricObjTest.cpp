// Plug-in objects of a test extension linked into the test, made and recalculated by the
// simulated host, read and written through KVParametricObj.
#include "foundation/objects/KVParametricObj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../plugin_support/TestExtensionEntry.h"
#include "HostFixture.h"
#include "SimParametricDefinitions.h"
#include "SimPluginObjects.h"
#include "SimRecordTextForms.h"
#include "SimRecords.h"
#include "SimDocument.h"
#include "foundation/objects/ClassThreadLocker.h"
#include "foundation/objects/KVGroupObj.h"
#include "foundation/objects/KVLayerObj.h"
#include "foundation/objects/KVLocus2DObj.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXObjectOperations.h"
#include "foundation/plugin_support/KVExtensionParametric.h"
#include "foundation/plugin_support/KVParametric_EventSink.h"
#include "sdk/TXStringArray.h"

namespace {

using namespace KVFC::PluginSupport;
using namespace Korvane::Extension;
using KVFC::KVObjects::KVObject;
using KVFC::KVObjects::KVParametricObj;
using KVFC::Math::KVPoint2D;
using KorvaneSim::GetPluginObjects;
using KorvaneSim::GetRecords;
namespace Forms = KorvaneSim::TextForms;

// Copies exactly GetLength() characters from the buffer instead of stopping at a terminator, so
// gtest can compare and print a TXString as a std::string.
std::string Text(const TXString& s) { return std::string(s.GetCharPtr(), s.GetLength()); }

// 150 characters of 'w'. It is long enough that storing it makes the host partition allocate,
// which the allocation-failure test asserts before it starts failing allocations.
const std::string kLongText(150, 'w');

// Shared between the sink and the tests. The sinks are made by the module rather than by the test,
// so a global is the only place both can reach. SetUp resets it for each test.
struct RecalculationLog {
    // The sink's handle, pushed once per OnRecalculate call in call order, plus a second push
    // after a nested member is made.
    std::vector<QNObjectHandle> handles;
    // Handles of the parametric objects made during a recalculation.
    std::vector<QNObjectHandle> madeInside;
    // One-shot request: the next recalculation makes one nested TestObject, then clears this flag.
    bool makeMember = false;
    // The loci are placed at (i, -i): with 2 they sit at (0, 0) and (1, -1).
    int loci = 0;  // plain objects each recalculation makes
    // Accumulates across recalculations until a test clears it. Only the handles are kept, because
    // the wrappers are temporaries.
    std::vector<QNObjectHandle> lociMade;
};
// The single log instance shared by the sink and the tests.
RecalculationLog gLog;

// Recalculation sink that records each call into gLog instead of drawing anything.
class TestObjectSink : public KVParametric_EventSink {
public:
    using KVParametric_EventSink::KVParametric_EventSink;
    // Logs its own handle first, then makes the loci, then the optional member. The tests compare
    // against this exact order.
    int32_t OnRecalculate() override {
        gLog.handles.push_back(GetObjectHandle());
        for (int i = 0; i < gLog.loci; ++i)
            gLog.lociMade.push_back(KVFC::KVObjects::KVLocus2DObj(KVPoint2D(i, -i)).GetHandle());
        if (gLog.makeMember) {
            // Cleared before the member is built. With recalculate-at-once, building the member
            // runs this same method for the member, and a flag still set would make members
            // without end.
            gLog.makeMember = false;  // the member's own recalculation makes none
            // Built by name, so the host makes the object and, when recalculation is at once,
            // recalculates it inside this call.
            KVParametricObj member(TXString("TestObject"), KVPoint2D(1, 1), 0);
            gLog.madeInside.push_back(member.GetHandle());
            // A nested synchronous recalculation leaves this sink's handle as it was.
            gLog.handles.push_back(GetObjectHandle());
        }
        return 0;
    }
};

// Definition record handed unchanged to KVExtensionParametric.
const SParametricDefinitionByID kDefinition = {10000, 1, kParametricSubType_Linear, 1, 0, 1, 0, 1, 0};
// The array position is the parameter index (Count 0 through ControlY 12), giving the 13 fields
// the tests expect. The sixth column is the type GetParamType reports. The last column ties Style
// to choice list 128. The all-null entry ends the list.
const SParamDefinitionByID kParams[] = {
    {"Count", 10000, 1, "3", "3", 1, 0},
    {"Flag", 10000, 2, "True", "True", 2, 0},
    {"Length", 10000, 1, "1.5", "1.5", 3, 0},
    {"Label", 10000, 2, "abc", "abc", 4, 0},
    {"Offset", 10000, 1, "0.25", "0.25", 7, 0},
    {"Style", 10000, 2, "kA", "kA", 8, 128},
    {"Angle", 10000, 1, "45", "45", 20, 0},
    {"Area", 10000, 2, "2", "2", 21, 0},
    {"Volume", 10000, 1, "3", "3", 22, 0},
    {"Class", 10000, 2, "None", "None", 18, 0},
    {"Note", 10000, 1, "", "", 4, 0},
    {"ControlX", 10000, 1, "0", "0", 3, 0},
    {"ControlY", 10000, 1, "0", "0", 3, 0},
    {nullptr, 0, 0, nullptr, nullptr, 0, 0},
};
// Two choices for list 128, keyed kA and kB, ended by the zero entry.
const SParamChoiceByID kChoices[] = {
    {128, "kA", 10000, 1},
    {128, "kB", 10000, 2},
    {0, nullptr, 0, 0},
};

// The extension class the test module exposes through TestExtensionEntry. Every sink it creates
// feeds gLog.
class TestObject : public KVExtensionParametric {
public:
    static constexpr KVIID kClassID = "{A0000013-0000-0000-0000-000000000001}"_kviid;
    static constexpr KVIID kKind = Korvane::kKindParametric;
    explicit TestObject(HostCallbackPtr callback) : KVExtensionParametric(callback, kDefinition, kParams, kChoices) {}
    // Returns a reference to a member rather than a temporary, so the name stays valid after the
    // call.
    TXString& GetUniversalName() override {
        fName = "TestObject";
        return fName;
    }
    int32_t QueryExtensionValue() override { return 1; }
    // Each call makes a new TestObjectSink bound to the given parent.
    IParametricEventSink* CreateParametricEventSink(IKVUnknown* parent) override { return new TestObjectSink(parent); }

private:
    // Storage behind the reference that GetUniversalName returns.
    TXString fName;
};

class KVParametricObjTest : public HostFixture {
protected:
    // The base host comes up first. The log is then cleared so an earlier test's entries cannot
    // leak in. The module is attached and registered before the callback is made current, so every
    // test body starts with the TestObject definition available.
    void SetUp() override {
        HostFixture::SetUp();
        gLog = RecalculationLog();
        fModule = Host().AttachModule(&TestExtensionEntry<TestObject>::Entry);
        Host().RegisterModule(fModule);
        SetCurrentHostCallback(Callback());
    }
    // Checks the lock depth before draining, so a lock left held by the test body is caught.
    // Queued recalculations are drained before the definitions are released. Only then must no
    // host object remain live.
    void TearDown() override {
        EXPECT_EQ(ClassThreadLocker::GetDepthForTesting(), 0);
        GetPluginObjects().DrainRecalculations();
        Host().ReleaseDefinitions();
        EXPECT_EQ(Host().LiveObjects(), 0u);
        HostFixture::TearDown();
    }
    // The definition's extension's references, read without changing them.
    int32_t ExtensionReferences() {
        // Takes the front definition, which is the TestObject one registered in SetUp.
        auto* extension = KorvaneSim::CurrentParametricDefinitions()->Definitions().front()->extension->Extension();
        // AddRef followed by Release leaves the count where it was, and Release's result is that
        // unchanged count.
        extension->AddRef();
        return extension->Release();
    }
    KorvaneSim::SimModule* fModule = nullptr;
};

TEST_F(KVParametricObjTest, TheDefinitionsFormatIsARealParametricFormat) {
    const auto* definition = KorvaneSim::CurrentParametricDefinitions()->Find("TestObject");
    ASSERT_NE(definition, nullptr);
    const KorvaneSim::SimFormat* format = GetRecords().Format(definition->formatHandle);
    ASSERT_NE(format, nullptr);
    EXPECT_TRUE(format->parametric);
    EXPECT_EQ(KorvaneSim::GetDocument().Find(definition->formatHandle)->name, "TestObject");
    // Asked in lower case, the name index still finds the definition's format, so the lookup
    // ignores letter case.
    EXPECT_EQ(KVObject::GetNamedObject("testobject"), definition->formatHandle) << "in the document's one name index";
    ASSERT_EQ(format->fields.size(), 13u);
    // Field 5 is Style, whose kParams type column is 8. Field 2 is Length, whose default text is
    // "1.5".
    EXPECT_EQ(format->fields[5].fieldType, 8);
    EXPECT_EQ(format->fields[2].defaultValue.realValue, 1.5);
}

TEST_F(KVParametricObjTest, ParametersByIndexAndByNameInEveryForm) {
    // A lower-case name is accepted here too. The offset checked below is the x of the given
    // place.
    KVParametricObj object(TXString("testobject"), KVPoint2D(10, 20), 90);
    ASSERT_TRUE(KVParametricObj::IsParametricObject(object.GetHandle()));
    EXPECT_TRUE(KVParametricObj::IsParametricObject(object.GetHandle(), "TESTOBJECT"));
    EXPECT_FALSE(KVParametricObj::IsParametricObject(object.GetHandle(), "Other"));
    EXPECT_EQ(Text(object.GetUniversalName()), "TestObject");
    EXPECT_EQ(object.GetParamCount(), 13);
    EXPECT_NEAR(object.GetRotation(), 90, 1e-9);
    EXPECT_NEAR(object.GetLocalMatrix().GetTransformMatrix().xOff, 10, 1e-12);

    // One expected row per parameter, giving its text form and what the long, bool and real
    // readers make of it.
    struct Case {
        const char* name;
        int32_t type;
        std::string value;
        int32_t asLong;
        bool asBool;
        double asReal;
    };
    // Rows follow kParams order. The conversions read as follows: Length 1.5 reads as long 1, and
    // "abc" reads as 0 and false.
    const Case cases[] = {
        {"Count", 1, Forms::LongText(3), 3, true, 3},      {"Flag", 2, Forms::BoolText(true), 1, true, 1},
        {"Length", 3, Forms::RealText(1.5), 1, true, 1.5}, {"Label", 4, "abc", 0, false, 0},
        {"Offset", 7, Forms::CoordText(0.25), 0, true, 0.25}, {"Style", 8, "kA", 0, false, 0},
        {"Angle", 20, Forms::RealText(45), 45, true, 45},  {"Area", 21, Forms::RealText(2), 2, true, 2},
        {"Volume", 22, Forms::RealText(3), 3, true, 3},    {"Class", 18, "None", 0, false, 0},
    };
    // Baseline so that only the host name lookups made by this loop are counted.
    const uint64_t lookups = GetRecords().RecordNameLookups();
    int16_t index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop counter doubles as the expected index, because the rows follow kParams order.
        EXPECT_EQ(object.GetParamIndex(c.name), index);
        EXPECT_EQ(Text(object.GetParamName(index)), c.name);
        EXPECT_EQ(object.GetParamType(index), c.type);
        EXPECT_EQ(object.GetParamType(TXString(c.name)), c.type);
        EXPECT_EQ(Text(object.GetParamValue(index)), c.value);
        EXPECT_EQ(Text(object.GetParamValue(TXString(c.name))), c.value);
        EXPECT_EQ(Text(object.GetParamString(TXString(c.name))), c.value);
        EXPECT_EQ(object.GetParamLong(TXString(c.name)), c.asLong);
        EXPECT_EQ(object.GetParamBool(TXString(c.name)), c.asBool);
        EXPECT_DOUBLE_EQ(object.GetParamReal(TXString(c.name)), c.asReal);
        // Another letter case answers from the wrapper's cache.
        EXPECT_EQ(object.GetParamLong(TXString(c.name).MakeUpper()), c.asLong);
        ++index;
    }
    // With 10 rows, GetParamIndex adds 10 lookups. The named readers look each name up once and
    // reuse it, adding 10 more. The upper-case reads add none, so the total rises by 20.
    const uint64_t uncached = std::size(cases);  // GetParamIndex asks every time
    EXPECT_EQ(GetRecords().RecordNameLookups(), lookups + uncached + std::size(cases))
        << "one host name lookup per distinct name per wrapper";

    // Written through lower-case names, which the same case-insensitive lookup resolves.
    object.SetParamLong(TXString("count"), 7);
    object.SetParamBool(TXString("flag"), false);
    object.SetParamReal(TXString("length"), -2.5);
    object.SetParamString(TXString("label"), kLongText.c_str());
    object.SetParamValue(TXString("angle"), "30");
    // Label is a text field, so this long write is dropped and Label keeps kLongText.
    object.SetParamLong(TXString("Label"), 3);  // refused by a text field
    // A fresh wrapper starts with no cached names, and it reads by index. The checks therefore
    // show that the writes reached the host's record, not just the first wrapper.
    KVParametricObj again(object.GetHandle());
    EXPECT_EQ(again.GetParamLong(int16_t{0}), 7);
    EXPECT_FALSE(again.GetParamBool(int16_t{1}));
    EXPECT_DOUBLE_EQ(again.GetParamReal(int16_t{2}), -2.5);
    EXPECT_EQ(Text(again.GetParamString(int16_t{3})), kLongText);
    // Index 6 is Angle, written above as the text "30".
    EXPECT_DOUBLE_EQ(again.GetParamReal(int16_t{6}), 30);
    again.SetParamPoint(TXString("ControlX"), KVPoint2D(4, 5));
    EXPECT_DOUBLE_EQ(again.GetParamPoint(TXString("ControlX")).x, 4);
    EXPECT_DOUBLE_EQ(again.GetParamPoint(TXString("ControlX")).y, 5);
}

TEST_F(KVParametricObjTest, UnknownNamesAndObjectsGiveDefaultsWithoutHostCalls) {
    KVParametricObj object(TXString("TestObject"), KVPoint2D(0, 0), 0);
    // Counts of three host dispatches, taken so the calls with bad indices below can be shown to
    // reach none of them.
    const uint64_t visibility = Host().DispatchCount(771), enable = Host().DispatchCount(772),
                   property = Host().DispatchCount(1097);
    // GetParamIndex gives -1 for an unknown name (as the unknown wrapper shows at the end), so
    // this behaves like the -1 calls that follow.
    object.SetParamVisible(object.GetParamIndex("Missing"), false);
    object.SetParamEnabled(-1, false);
    EXPECT_FALSE(object.SetParamBoolProperty(-1, true));
    EXPECT_EQ(Host().DispatchCount(771), visibility);
    EXPECT_EQ(Host().DispatchCount(772), enable);
    EXPECT_EQ(Host().DispatchCount(1097), property);
    // An unknown name drops the write. Reads give 0, and the type read gives 1.
    object.SetParamLong(TXString("Missing"), 4);
    EXPECT_EQ(object.GetParamLong(TXString("missing")), 0);
    EXPECT_EQ(object.GetParamType(TXString("Missing")), 1);
    EXPECT_TRUE(GetRecords().PassThroughCalls().empty());

    // Valid indices run from 0 to 12. Index 13, one past ControlY, is refused.
    object.SetParamVisible(0, false);
    object.SetParamEnabled(12, false);
    EXPECT_TRUE(object.SetParamBoolProperty(1, true));
    EXPECT_FALSE(object.SetParamBoolProperty(13, true)) << "past the end";
    const auto* entry = GetPluginObjects().Find(object.GetHandle());
    EXPECT_FALSE(entry->properties[0].visible);
    EXPECT_FALSE(entry->properties[12].enabled);
    EXPECT_TRUE(entry->properties[1].boolProperty);

    // An unknown definition name yields a null handle, and the wrapper then answers every query
    // with defaults.
    KVParametricObj unknown(TXString("NoSuchObject"), KVPoint2D(0, 0), 0);
    EXPECT_EQ(unknown.GetHandle(), nullptr);
    EXPECT_EQ(unknown.GetParamCount(), 0);
    EXPECT_EQ(unknown.GetParamType(int16_t{0}), 1);
    EXPECT_EQ(unknown.GetParamIndex("Count"), -1);
    // A format that no parametric definition backs reports no parameters.
    EXPECT_EQ(KVParametricObj(GetRecords().CreateFormat("Plain")).GetParamCount(), 0);
}

TEST_F(KVParametricObjTest, AssignmentForgetsTheNamesOfTheEarlierObject) {
    KVParametricObj first(TXString("TestObject"), KVPoint2D(0, 0), 0);
    KVParametricObj second(TXString("TestObject"), KVPoint2D(0, 0), 0);
    // This read caches Count's lookup inside `first`.
    EXPECT_EQ(first.GetParamLong(TXString("Count")), 3);
    const uint64_t lookups = GetRecords().RecordNameLookups();
    first = second;
    EXPECT_EQ(first.GetParamLong(TXString("Count")), 3);
    // Exactly one new lookup, so the assignment dropped the name cache and Count was resolved
    // again, now against the second object.
    EXPECT_EQ(GetRecords().RecordNameLookups(), lookups + 1);
    EXPECT_EQ(first.GetHandle(), second.GetHandle());
}

TEST_F(KVParametricObjTest, ChoicesAndNamesComeFromTheModulesOwnProvider) {
    KVParametricObj object(TXString("TestObject"), KVPoint2D(0, 0), 0);
    // Baseline reference count, compared at the end of the first half.
    const int32_t references = ExtensionReferences();
    TXStringArray keys, texts;
    // A stale entry proves the call clears the array before filling it, since the size afterwards
    // is 2.
    keys.Append("stale");
    // Index 5 is Style, the only parameter tied to a choice list.
    ASSERT_TRUE(object.GetParamChoiceKeys(5, keys));
    ASSERT_TRUE(object.GetParamChoiceTexts(5, texts));
    ASSERT_EQ(keys.GetSize(), 2u);
    EXPECT_EQ(Text(keys.GetAt(1)), "kB");
    ASSERT_EQ(texts.GetSize(), 2u);
    EXPECT_EQ(Text(texts.GetAt(0)), "First");
    TXString text;
    // The key "KB" matches kB, so the key lookup ignores letter case too.
    EXPECT_TRUE(object.GetParamChoiceText(TXString("style"), "KB", text));
    EXPECT_EQ(Text(text), "Second");
    // Count has no choices, so the call fails and leaves the looked-up key "3" in the output.
    EXPECT_FALSE(object.GetParamChoiceText(TXString("Count"), "3", text));
    EXPECT_EQ(Text(text), "3");
    EXPECT_EQ(Text(object.GetParamDisplayName(1)), "Second");
    EXPECT_EQ(Text(object.GetFormat().GetLocalizedFieldName(0)), "First");
    EXPECT_EQ(Text(object.GetFormat().GetLocalizedName()), "First");
    EXPECT_EQ(object.GetInternalID(), 1);
    EXPECT_TRUE(KVParametricObj::IsParametricObject(object.GetHandle(), int16_t{1}));
    EXPECT_EQ(ExtensionReferences(), references) << "every reference released";

    // Without the register, the format's own names.
    Host().WithdrawInterface(Korvane::IID_ParametricDefinitions);
    // The call still empties the array even though it fails.
    EXPECT_FALSE(object.GetParamChoiceKeys(5, keys));
    EXPECT_EQ(keys.GetSize(), 0u);
    EXPECT_EQ(Text(object.GetParamDisplayName(1)), "Second") << "slot 756 gives the provider's name";
    EXPECT_EQ(Text(object.GetFormat().GetLocalizedFieldName(0)), "Count");

    // The style ID is set directly on the simulated entry and read back through the wrapper.
    GetPluginObjects().SetStyleID(object.GetHandle(), 77);
    EXPECT_EQ(object.GetStyleRefID(), 77);
    // A wrapper with no object gives 0.
    EXPECT_EQ(KVParametricObj().GetStyleRefID(), 0);
}

TEST_F(KVParametricObjTest, RecalculationIsQueuedOrSentAtOnce) {
    KVParametricObj queued(TXString("TestObject"), KVPoint2D(0, 0), 0);
    // Construction queues one recalculation and runs nothing until the queue is drained.
    EXPECT_EQ(GetPluginObjects().PendingRecalculations(), 1u);
    EXPECT_TRUE(gLog.handles.empty());
    GetPluginObjects().DrainRecalculations();
    ASSERT_EQ(gLog.handles.size(), 1u);
    EXPECT_EQ(gLog.handles[0], queued.GetHandle());

    // The log is reset so only the at-once run below is counted.
    gLog = RecalculationLog();
    gLog.makeMember = true;
    GetPluginObjects().SetRecalculateAtOnce(true);
    KVParametricObj atOnce(TXString("TestObject"), KVPoint2D(0, 0), 0);
    // The whole chain ran inside the constructor, with no drain.
    ASSERT_EQ(gLog.madeInside.size(), 1u);
    // Its own event 3, the member's inside it, then its handle again.
    ASSERT_EQ(gLog.handles.size(), 3u);
    // The trace runs as follows: outer event, nested member's event, then the outer sink again,
    // whose handle the nested call left unchanged.
    EXPECT_EQ(gLog.handles[0], atOnce.GetHandle());
    EXPECT_EQ(gLog.handles[1], gLog.madeInside[0]);
    EXPECT_EQ(gLog.handles[2], atOnce.GetHandle());
    // The member made during recalculation is recorded as belonging to the outer object.
    const std::vector<QNObjectHandle> members = GetPluginObjects().MadeMembers(atOnce.GetHandle());
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0], gLog.madeInside[0]);
    // The next recalculation deletes the members first.
    GetPluginObjects().QueueRecalculation(atOnce.GetHandle());
    EXPECT_EQ(GetPluginObjects().Find(gLog.madeInside[0]), nullptr);
}

// The queue holds an object once, at its first place; one sent may be queued again.
TEST_F(KVParametricObjTest, AnObjectQueuedTwiceIsSentOnceAtItsFirstPlace) {
    // Each construction queues its object, so the queue holds a, b, c in that order.
    KVParametricObj a(TXString("TestObject"), KVPoint2D(0, 0), 0);
    KVParametricObj b(TXString("TestObject"), KVPoint2D(1, 0), 0);
    KVParametricObj c(TXString("TestObject"), KVPoint2D(2, 0), 0);
    // Queueing c and a again adds nothing, since each already holds its first place.
    GetPluginObjects().QueueRecalculation(c.GetHandle());
    GetPluginObjects().QueueRecalculation(a.GetHandle());
    EXPECT_EQ(GetPluginObjects().PendingRecalculations(), 3u);
    // Deleting b also removes it from the queue.
    GetPluginObjects().Delete(b.GetHandle());
    EXPECT_EQ(GetPluginObjects().PendingRecalculations(), 2u);
    GetPluginObjects().DrainRecalculations();
    // The drain order a, c is the first-place order, without b.
    EXPECT_EQ(gLog.handles, (std::vector<QNObjectHandle>{a.GetHandle(), c.GetHandle()}));

    // After being sent, a may be queued again, but the second request still collapses into one
    // entry.
    GetPluginObjects().QueueRecalculation(a.GetHandle());
    GetPluginObjects().QueueRecalculation(a.GetHandle());
    EXPECT_EQ(GetPluginObjects().PendingRecalculations(), 1u);
    GetPluginObjects().DrainRecalculations();
    EXPECT_EQ(gLog.handles, (std::vector<QNObjectHandle>{a.GetHandle(), c.GetHandle(), a.GetHandle()}));
    EXPECT_TRUE(GetPluginObjects().TakeFailures().empty());
}

// An import may queue more objects than a loop would send: each is sent.
TEST_F(KVParametricObjTest, ADrainSendsEveryObjectQueuedBeforeItHoweverMany) {
    // 10005 objects, all queued before a single drain.
    const size_t count = 10005;
    std::vector<QNObjectHandle> handles;
    for (size_t i = 0; i < count; ++i)
        handles.push_back(KVParametricObj(TXString("TestObject"), KVPoint2D(static_cast<double>(i), 0), 0).GetHandle());
    EXPECT_EQ(GetPluginObjects().PendingRecalculations(), count);
    GetPluginObjects().DrainRecalculations();
    EXPECT_TRUE(GetPluginObjects().TakeFailures().empty());
    // Every object is sent once, in creation order.
    EXPECT_EQ(gLog.handles, handles);
    for (QNObjectHandle handle : handles) GetPluginObjects().Delete(handle);
}

// Reads the place straight from the offset of the local matrix.
KVPoint2D PlaceOf(const KVParametricObj& object) {
    const TransformMatrix& m = object.GetLocalMatrix().GetTransformMatrix();
    return KVPoint2D(m.xOff, m.yOff);
}

// 297 read a copy of the matrix that 298, slot 163 and every move never reached.
TEST_F(KVParametricObjTest, TheObjectsPlaceIsItsOneMatrix) {
    KVParametricObj object(TXString("TestObject"), KVPoint2D(10, 20), 90);
    // A pure offset matrix, with no turn.
    KVFC::Math::KVTransformMatrix moved;
    moved.SetOffset(10, -3, 0);
    object.SetTransformMatrix(moved);  // 298
    EXPECT_EQ(object.GetLocalMatrix().GetTransformMatrix().xOff, 10);
    EXPECT_EQ(object.GetLocalMatrix().GetTransformMatrix().yOff, -3);
    EXPECT_EQ(PlaceOf(object), KVPoint2D(10, -3));
    // Setting the whole matrix replaces the earlier 90-degree rotation too.
    EXPECT_NEAR(object.GetRotation(), 0, 1e-12);

    // First row (0, 1, 0) with offset (4, 5). The test expects this to read as place (4, 5) turned
    // 90 degrees.
    gSDK->SetObjectMatrix(object.GetHandle(), TransformMatrix{0, 1, 0, -1, 0, 0, 0, 0, 1, 4, 5, 0});  // slot 163
    EXPECT_EQ(PlaceOf(object), KVPoint2D(4, 5));
    EXPECT_NEAR(object.GetRotation(), 90, 1e-12);

    // Moves, turns and TransformGeometry all reach the same matrix.
    object.MoveObject(1, 1);
    // (4, 5) moved by (1, 1) gives (5, 6).
    EXPECT_EQ(PlaceOf(object), KVPoint2D(5, 6));
    KVFC::Math::KVTransformMatrix shift;
    shift.SetOffset(-5, 4, 0);
    object.TransformGeometry(shift, true, false);
    // (5, 6) shifted by (-5, 4) gives (0, 10).
    EXPECT_EQ(PlaceOf(object), KVPoint2D(0, 10));
    object.RotateObject(KVPoint2D(0, 0), 90);
    // Turning (0, 10) by 90 degrees about the origin gives (-10, 0), and the rotation becomes 90 +
    // 90 = 180.
    EXPECT_NEAR(PlaceOf(object).x, -10, 1e-9);
    EXPECT_NEAR(object.GetRotation(), 180, 1e-9);
    const std::string dump = KorvaneSim::GetDocument().Dump();
    // Finds the object's own line in the dump by its internal index, so the matrix checks below
    // search only from there.
    const size_t line = dump.find("Plugin #" + std::to_string(KVObject::GetInternalIndex(object.GetHandle())));
    ASSERT_NE(line, std::string::npos) << dump;
    // A 180-degree turn puts -1 first in the matrix, and the last row begins with the x of -10.
    EXPECT_NE(dump.find(" m=[-1 ", line), std::string::npos) << "the dump prints the place: " << dump;
    EXPECT_NE(dump.find("; 0 0 1; -10 ", line), std::string::npos) << dump;
}

// 658 left an empty group in the layer and the path on a side list.
TEST_F(KVParametricObjTest, ThePathGroupIsAMemberThatHoldsThePath) {
    const QNObjectHandle layer = KVFC::KVObjects::KVLayerObj::GetActiveLayer();
    const QNObjectHandle path = KVFC::KVObjects::KVLocus2DObj(KVPoint2D(3, 4)).GetHandle();
    // Built around an existing path instead of at a point.
    KVParametricObj object(TXString("TestObject"), path);
    ASSERT_NE(object.GetHandle(), nullptr);
    const QNObjectHandle group = object.GetPathGroup();
    ASSERT_NE(group, nullptr);
    // The path group reports object type 11.
    EXPECT_EQ(KVObject(group).GetObjectType(), 11);
    EXPECT_EQ(KVObject(group).GetParentObject(), object.GetHandle());
    EXPECT_EQ(KVFC::KVObjects::KVGroupObj(group).GetFirstMember(), path);
    EXPECT_EQ(KVObject(path).GetParentObject(), group);
    // The plug-in object is the first member of the active layer, and nothing follows it.
    EXPECT_EQ(KVFC::KVObjects::KVGroupObj(layer).GetFirstMember(), object.GetHandle());
    EXPECT_EQ(KVObject(object.GetHandle()).GetNextObject(), nullptr) << "nothing else in the layer";
    EXPECT_NE(object.GetParamCount(), 0) << "the record is the definition's";

    // A new object has no profile group until one is set.
    EXPECT_EQ(object.GetProfileGroup(), nullptr);
    KVFC::KVObjects::KVGroupObj profile;
    EXPECT_TRUE(object.SetProfileGroup(profile.GetHandle()));
    EXPECT_EQ(object.GetProfileGroup(), profile.GetHandle());
    EXPECT_EQ(profile.GetParentObject(), object.GetHandle());

    // A new path group takes the old one's place; the old one goes with its path.
    KVFC::KVObjects::KVGroupObj replacement;
    const QNObjectHandle newPath = KVFC::KVObjects::KVLocus2DObj(KVPoint2D(7, 7)).GetHandle();
    replacement.AddObject(newPath);
    // Setting a replacement deletes the old group along with the path inside it, leaving both as
    // tombstones.
    EXPECT_TRUE(object.SetPathGroup(replacement.GetHandle()));
    EXPECT_EQ(object.GetPathGroup(), replacement.GetHandle());
    EXPECT_TRUE(KorvaneSim::GetDocument().IsTombstone(group));
    EXPECT_TRUE(KorvaneSim::GetDocument().IsTombstone(path));

    // Recalculation keeps both groups.
    gLog.loci = 1;
    object.ResetObject();
    GetPluginObjects().DrainRecalculations();
    object.ResetObject();
    GetPluginObjects().DrainRecalculations();
    EXPECT_EQ(object.GetPathGroup(), replacement.GetHandle());
    EXPECT_EQ(object.GetProfileGroup(), profile.GetHandle());
    EXPECT_EQ(GetPluginObjects().MadeMembers(object.GetHandle()).size(), 1u);

    // Only a group goes there, only into a plug-in object, and 658 needs a path.
    EXPECT_FALSE(object.SetPathGroup(KVFC::KVObjects::KVLocus2DObj(KVPoint2D(0, 0)).GetHandle()));
    EXPECT_FALSE(object.SetPathGroup(nullptr));
    EXPECT_FALSE(KVParametricObj(profile.GetHandle()).SetPathGroup(KVFC::KVObjects::KVGroupObj().GetHandle()));
    // The object's own handle, wrapped as a group, is refused as its profile group.
    EXPECT_FALSE(object.SetProfileGroup(KVFC::KVObjects::KVGroupObj(object.GetHandle()).GetHandle()));
    // A null path or a layer as the path yields no object at all.
    EXPECT_EQ(KVParametricObj(TXString("TestObject"), QNObjectHandle{}).GetHandle(), nullptr);
    EXPECT_EQ(KVParametricObj(TXString("TestObject"), layer).GetHandle(), nullptr) << "a layer never moves";
    // An empty string means the document tree passed its consistency check.
    EXPECT_EQ(KorvaneSim::GetDocument().CheckTree(), "");
}

// What event 3 made stayed in the layer and the next recalculation left it behind.
TEST_F(KVParametricObjTest, RecalculationMakesMembersAndDeletesTheOldOnes) {
    KorvaneSim::SimDocument& document = KorvaneSim::GetDocument();
    KVParametricObj object(TXString("TestObject"), KVPoint2D(0, 0), 0);
    // Set before the first drain, so the very first recalculation makes two loci.
    gLog.loci = 2;
    GetPluginObjects().DrainRecalculations();
    const size_t count = document.ObjectCount();
    ASSERT_EQ(gLog.lociMade.size(), 2u);
    // Loci made during recalculation are parented to the plug-in object, not the layer.
    for (QNObjectHandle made : gLog.lociMade) EXPECT_EQ(KVObject(made).GetParentObject(), object.GetHandle());
    EXPECT_EQ(GetPluginObjects().MadeMembers(object.GetHandle()), gLog.lociMade);

    const std::vector<QNObjectHandle> first = gLog.lociMade;
    gLog.lociMade.clear();
    // The second run deletes the first run's two loci and makes two new ones, so the object count
    // is unchanged.
    object.ResetObject();
    GetPluginObjects().DrainRecalculations();
    EXPECT_EQ(document.ObjectCount(), count) << "the first run's objects are gone";
    for (QNObjectHandle old : first) EXPECT_TRUE(document.IsTombstone(old));
    EXPECT_EQ(GetPluginObjects().MadeMembers(object.GetHandle()), gLog.lociMade);

    // Objects the module makes outside event 3 go where they always go.
    const QNObjectHandle outside = KVFC::KVObjects::KVLocus2DObj(KVPoint2D(0, 0)).GetHandle();
    EXPECT_EQ(KVObject(outside).GetParentObject(), KVFC::KVObjects::KVLayerObj::GetActiveLayer());
    // A deleted object's queued recalculation is dropped, naming no tombstone.
    object.ResetObject();
    KVObject(object.GetHandle()).DeleteObject(true);
    EXPECT_EQ(GetPluginObjects().PendingRecalculations(), 0u);
    GetPluginObjects().DrainRecalculations();
}

// Every parameter read and written by name while the N-th host allocation fails.
TEST_F(KVParametricObjTest, ParameterAccessSurvivesEveryFailedAllocation) {
    KVParametricObj object(TXString("TestObject"), KVPoint2D(0, 0), 0);
    // The long text in Note makes reading and writing it allocate from the host partition.
    object.SetParamString(TXString("Note"), kLongText.c_str());
    KVMM::Partition* partition = Host().MainPartition();
    // A fresh wrapper each run starts with no cached names. Every lookup and every read-then-write
    // of each value therefore repeats, and so does each allocation.
    auto run = [&] {
        KVParametricObj wrapper(object.GetHandle());
        for (int16_t i = 0; i < wrapper.GetParamCount(); ++i) {
            const TXString name = wrapper.GetParamName(i);
            const TXString value = wrapper.GetParamValue(name);
            wrapper.SetParamValue(name, value);
            wrapper.SetParamString(name, wrapper.GetParamString(name));
        }
    };
    const uint64_t before = partition->AllocationCount();
    run();
    // The number of allocations one full run makes. The loop then fails each of them in turn, from
    // the first to the last.
    const uint64_t clean = partition->AllocationCount() - before;
    ASSERT_GT(clean, 0u) << "the long text makes the host partition work";
    for (uint64_t n = 1; n <= clean; ++n) {
        SCOPED_TRACE(n);
        const size_t blocks = partition->LiveBlocks();
        // Makes allocation n fail during the run, then sets the count back to 0 before the checks.
        partition->FailNthAllocation(n);
        run();
        partition->FailNthAllocation(0);
        // The same number of live blocks after each failed run shows that no failure path kept a
        // block, and that the lock depth returned to zero.
        EXPECT_EQ(partition->LiveBlocks(), blocks);
        EXPECT_EQ(ClassThreadLocker::GetDepthForTesting(), 0);
    }
}

}  // namespace
