// What the simulated host serves the dialog layout builder beyond the document it had: the SDK
// operations after the numbered slots, data records by tag, lengths as text, the program
// variables and switches the builder sets, request 3463, object property calls, the events tests
// send to plug-in objects and the bound on recalculations that keep queueing each other.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../foundation/plugin_support/TestExtensionEntry.h"
#include "HostFixture.h"
#include "SimColors.h"
#include "SimDialogs.h"
#include "SimDocument.h"
#include "SimLayerPicture.h"
#include "SimPluginObjects.h"
#include "SimRecordTextForms.h"
#include "SimSDK.h"
#include "SimTools.h"
#include "TestFiles.h"
#include "foundation/plugin_support/KVExtensionParametric.h"
#include "foundation/plugin_support/KVParametric_EventSink.h"
#include "korvane/ISDK.h"
#include "sdk/HXClassAttributes.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXTraversal.h"
#include "sdk/TXString.h"

namespace {

using KorvaneSim::GetDocument;
using KorvaneSim::GetPluginObjects;
using KorvaneSim::GetToolHost;
using KorvaneSim::SlotOf;
using KorvaneSim::UnnumberedSlot;
namespace Forms = KorvaneSim::TextForms;

class SimBuilderServicesTest : public HostFixture {
protected:
    KorvaneSim::SimSDK& SDK() { return *static_cast<KorvaneSim::SimSDK*>(Host().SDK()); }
    QNObjectHandle NewLocus() { return GetDocument().Create(KorvaneSim::SimType::kLocus2D); }
};

// The layer's picture: its bounds and 20 units on each side at two pixels a unit, white but for what
// the layer holds, drawn in its pen colour; no layer or no place to write answers false.
TEST_F(SimBuilderServicesTest, ALayerPictureDrawsItsObjectsInTheirColours) {
    const WorldPt from{0, 0};
    const WorldPt to{0, 100};  // (y, x)
    const QNObjectHandle line = HX_CreateLine(Callback(), &from, &to);
    ASSERT_NE(line, nullptr);
    const int16_t red = KorvaneSim::GetDocumentColors().NearestIndex(RGBColor{0xFFFF, 0, 0});
    GetDocument().Peek(line)->attributes.colors.penFore = red;

    const std::string folder = MakeTemporaryFolder("layer_picture");
    const std::string path = folder + "/layer.png";
    std::string error;
    ASSERT_TRUE(KorvaneSim::WriteLayerPicture(GetDocument().ActiveLayer(), path, &error)) << error;
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(picture), 280);
    EXPECT_EQ(cairo_image_surface_get_height(picture), 80);
    const auto pixel = [&](int x, int y) {
        const unsigned char* row = cairo_image_surface_get_data(picture) + y * cairo_image_surface_get_stride(picture);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(2, 2), 0xFFFFFFu);
    EXPECT_EQ(pixel(140, 20), 0xFFFFFFu);
    // The line runs along y = 0, 20 units below the top: rows 39 and 40, red without green or blue.
    for (int y : {39, 40}) {
        const uint32_t p = pixel(140, y);
        EXPECT_EQ(p >> 16, 0xFFu) << std::hex << p;
        EXPECT_LT(p & 0xFF, 0xFFu) << std::hex << p;
        EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF) << std::hex << p;
    }
    cairo_surface_destroy(picture);

    EXPECT_FALSE(KorvaneSim::WriteLayerPicture(line, folder + "/line.png", &error));
    EXPECT_EQ(error, "no such layer");
    EXPECT_FALSE(KorvaneSim::WriteLayerPicture(GetDocument().ActiveLayer(), folder + "/no/such/folder.png", &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST_F(SimBuilderServicesTest, TheSDKsAlertsShareTheLogAndAnswerQueue) {
    KorvaneSim::GetDialogs().QueueAnswer(2);
    SDK().AlertCritical(TXString("bad"), TXString("why"));
    SDK().AlertInform(TXString("note"), TXString(""), true, TXString("a"), TXString("b"), TXString("c"));
    EXPECT_EQ(SDK().AlertQuestion(TXString("sure?"), TXString(""), 1, TXString("Yes"), TXString("No"), TXString(""),
                                  TXString(""), TXString(""), TXString(""), TXString("")),
              2);
    EXPECT_EQ(SDK().AlertQuestion(TXString("again?"), TXString(""), 1, TXString(""), TXString(""), TXString(""),
                                  TXString(""), TXString(""), TXString(""), TXString("")),
              1);  // no answer queued: the default button
    const auto& alerts = KorvaneSim::GetDialogs().Alerts();
    ASSERT_EQ(alerts.size(), 4u);
    EXPECT_EQ(alerts[0].kind, KorvaneSim::SimAlert::Kind::Critical);
    EXPECT_EQ(alerts[1].text, "note");
    EXPECT_EQ(alerts[2].buttons[0], "Yes");
    EXPECT_EQ(SDK().CallCount(SlotOf(UnnumberedSlot::AlertQuestion)), 2u);
}

TEST_F(SimBuilderServicesTest, SelectionBracketsAndToolCallsReachTheDocumentAndTheToolHost) {
    const QNObjectHandle a = NewLocus();
    const QNObjectHandle b = NewLocus();
    SDK().SetObjectSelected(a, true);
    SDK().SetObjectSelected(b, true);
    EXPECT_EQ(GetDocument().FirstSelected(), a);
    SDK().ClearSelection();
    EXPECT_EQ(GetDocument().FirstSelected(), nullptr);

    SDK().OpenChangeBracket(21);
    SDK().OpenChangeBracket(21);
    SDK().CloseChangeBracket();
    SDK().CloseChangeBracket();
    SDK().CloseChangeBracket();  // none open: refused
    const auto& brackets = GetToolHost().changeBrackets;
    ASSERT_EQ(brackets.size(), 5u);
    EXPECT_EQ(brackets[0].value, 21);
    EXPECT_EQ(brackets[1].depth, 2);
    EXPECT_EQ(brackets[3].depth, 0);
    EXPECT_EQ(brackets[4].depth, -1);

    EXPECT_EQ(SDK().GetClickedObject(), nullptr);
    GetToolHost().clickedObject = b;
    EXPECT_EQ(SDK().GetClickedObject(), b);
    const QNObjectHandle group = GetDocument().Create(KorvaneSim::SimType::kGroup);
    const QNObjectHandle copy = SDK().DuplicateObject(a);
    ASSERT_NE(copy, nullptr);
    SDK().AddObjectToContainer(copy, group);
    EXPECT_EQ(GetDocument().Peek(copy)->owner, GetDocument().Peek(group));
    SDK().AddObjectToContainer(group, group);  // never into itself
    EXPECT_EQ(GetDocument().CheckTree(), "");
    SDK().SetToolMessage(TXString("Tester"));
    EXPECT_TRUE(SDK().RunNamedCommand(TXString("Fit to Objects"), 0));
    EXPECT_TRUE(SDK().AddObjectWidget(5, 1, 12, TXString("Button")));
    EXPECT_EQ(GetToolHost().toolMessages, std::vector<std::string>{"Tester"});
    EXPECT_EQ(GetToolHost().namedCommands.at(0).name, "Fit to Objects");
    EXPECT_EQ(GetToolHost().objectWidgets.at(0).objectID, 5);
}

constexpr int32_t kTag = 0x54455354;  // 'TEST'

TEST_F(SimBuilderServicesTest, DataRecordsByTagShareTheSlotsStoreAndARefusalTakesOneRecord) {
    const QNObjectHandle owner = NewLocus();
    const QNObjectHandle first = HX_NewAuxData(Callback(), owner, kTag, 100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(HX_FindAuxData(Callback(), owner, kTag), first);
    EXPECT_EQ(SDK().FindAuxRecord(owner, kTag), first);
    EXPECT_EQ(HX_NewAuxData(Callback(), owner, kTag, 75), nullptr);  // shorter than the host's bytes
    GetDocument().RefuseNextAuxData();
    EXPECT_EQ(HX_NewAuxData(Callback(), owner, kTag, 100), nullptr);
    EXPECT_EQ(SDK().NewAuxRecord(owner, kTag, 100) != nullptr, true);
    EXPECT_EQ(GetDocument().AuxDataOf(owner).size(), 2u);
    HX_DeleteAuxObject(Callback(), first, owner);
    EXPECT_EQ(GetDocument().AuxDataOf(owner).size(), 1u);
}

TEST_F(SimBuilderServicesTest, LengthsReadWithTheirUnits) {
    EXPECT_EQ(Forms::CoordText(12.5), "12.5mm");
    EXPECT_EQ(Forms::ParseCoord("12.5mm"), 12.5);
    EXPECT_EQ(Forms::ParseCoord("2\""), 50.8);
    EXPECT_EQ(Forms::ParseCoord("1'"), 304.8);
    EXPECT_EQ(Forms::ParseCoord("-3"), -3);
    EXPECT_FALSE(Forms::ParseCoord("mm").has_value());
    EXPECT_FALSE(Forms::ParseCoord("3 cm").has_value());
    const auto value = KorvaneSim::SimFieldValue::FromText(10, "1\"");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->realValue, 25.4);
    EXPECT_EQ(value->DisplayText(), "25.4mm");
    // A length converts to another field type by its number.
    const auto whole = KorvaneSim::SimFieldValue::FromText(7, "25mm")->ConvertTo(1);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->longValue, 25);
}

TEST_F(SimBuilderServicesTest, ProgramVariablesSwitchesAndRequestsAreKept) {
    const int16_t seven = 7;
    const int32_t zero = 0;
    const uint8_t one = 1;
    EXPECT_TRUE(HX_SetProgramVariable(Callback(), 170, &seven));
    EXPECT_TRUE(HX_SetProgramVariable(Callback(), 169, &zero));
    EXPECT_TRUE(HX_SetProgramVariable(Callback(), 163, &one));
    EXPECT_FALSE(HX_SetProgramVariable(Callback(), 171, &one));
    const auto calls = GetDocument().CallsOf(291);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].values, (std::vector<int64_t>{170, 7}));
    int16_t read = 0;
    EXPECT_TRUE(HX_GetProgramVariable(Callback(), 170, &read));
    EXPECT_EQ(read, 7);

    HX_EnableDocumentUpdates(Callback(), false);
    HX_EnableDocumentUpdates(Callback(), false);
    EXPECT_FALSE(GetDocument().documentUpdates);
    HX_EnableDocumentUpdates(Callback(), true);
    EXPECT_TRUE(GetDocument().documentUpdates);  // one switch, not counted

    const QNObjectHandle control = NewLocus();
    const QNObjectHandle link = NewLocus();
    ObjectLinkRequestData data{control, link, 4};
    ObjectLinkRequest request{20, &data};
    EXPECT_TRUE(HX_SendHostRequest(Callback(), kRequestObjectLink, reinterpret_cast<uint64_t>(&request), 0));
    HX_DeleteObject(Callback(), link, true);
    AllowTombstoneUses();
    EXPECT_FALSE(HX_SendHostRequest(Callback(), kRequestObjectLink, reinterpret_cast<uint64_t>(&request), 0));
    ASSERT_EQ(GetPluginObjects().ObjectLinkRequests().size(), 1u);
    EXPECT_EQ(GetPluginObjects().ObjectLinkRequests()[0].subRequest, 20);

    EXPECT_TRUE(HX_SetObjectProperty(Callback(), 9, 3, true));
    EXPECT_TRUE(HX_SendObjectPropertyRequest(Callback(), 9));
    ASSERT_EQ(GetPluginObjects().PropertyCalls().size(), 2u);
    EXPECT_EQ(GetPluginObjects().PropertyCalls()[1].selector, 896);
}

// ---- events to plug-in objects ----------------------------------------------------------------

struct EventLog {
    std::vector<int32_t> buttons;
    std::vector<int32_t> objectIds;
    bool resetItself = false;
    std::map<QNObjectHandle, QNObjectHandle> resets;  // what an object's recalculation queues
    // Recalculations that make a new object (a member of the recalculated object, deleted by its
    // next recalculation): none, those of objects not made so, or every one.
    enum class Makes { kNone, kFromTheQueued, kEvery } makes = Makes::kNone;
    std::set<QNObjectHandle> made;
} gEvents;

// Where a runaway's recalculations stop making objects of their own accord, far past the host's
// bound: so that a host that never stops it fails the test instead of hanging.
constexpr size_t kRunawayStop = 200000;

class EventSink : public KVFC::PluginSupport::KVParametric_EventSink {
public:
    using KVParametric_EventSink::KVParametric_EventSink;
    int32_t OnRecalculate() override {
        if (gEvents.resetItself) HX_ResetObject(gCurrentHostCallback, GetObjectHandle());
        if (const auto other = gEvents.resets.find(GetObjectHandle()); other != gEvents.resets.end())
            HX_ResetObject(gCurrentHostCallback, other->second);
        const bool makes = gEvents.makes == EventLog::Makes::kEvery
                               ? gEvents.made.size() < kRunawayStop
                               : gEvents.makes == EventLog::Makes::kFromTheQueued && gEvents.made.count(GetObjectHandle()) == 0;
        if (makes) {
            const WorldPt at{0, 0};
            gEvents.made.insert(
                HX_CreateCustomObject(gCurrentHostCallback, TXString("EventObject").GetPascalString(), &at, 0.0));
        }
        return 0;
    }
    int32_t OnUIButtonHit(int32_t id) override {
        gEvents.buttons.push_back(id);
        return 0;
    }
    int32_t OnInitXProperties(int32_t id) override {
        gEvents.objectIds.push_back(id);
        return 7;
    }
};

const KVFC::PluginSupport::SParametricDefinitionByID kDefinition = {10000, 1, 0, 0, 0, 0, 0, 0, 0};
const KVFC::PluginSupport::SParamDefinitionByID kParams[] = {{"A", 10000, 1, "1", "1", 1, 0}, {nullptr, 0, 0, nullptr, nullptr, 0, 0}};
const KVFC::PluginSupport::SParamChoiceByID kChoices[] = {{0, nullptr, 0, 0}};

class EventObject : public KVFC::PluginSupport::KVExtensionParametric {
public:
    static constexpr KVIID kClassID = "{A0000030-0000-0000-0000-000000000001}"_kviid;
    static constexpr KVIID kKind = Korvane::kKindParametric;
    explicit EventObject(HostCallbackPtr callback) : KVExtensionParametric(callback, kDefinition, kParams, kChoices) {}
    TXString& GetUniversalName() override {
        fName = "EventObject";
        return fName;
    }
    int32_t QueryExtensionValue() override { return 1; }
    Korvane::Extension::IParametricEventSink* CreateParametricEventSink(IKVUnknown* parent) override {
        return new EventSink(parent);
    }

private:
    TXString fName;
};

class SimPluginEventsTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        gEvents = EventLog();
        Host().RegisterModule(Host().AttachModule(&TestExtensionEntry<EventObject>::Entry));
        SetCurrentHostCallback(Callback());
    }
    void TearDown() override {
        GetPluginObjects().DrainRecalculations();
        Host().ReleaseDefinitions();
        HostFixture::TearDown();
    }
};

TEST_F(SimPluginEventsTest, TestsSendButtonsAndPropertiesAndALoopOfRecalculationsFailsTheDrain) {
    const QNObjectHandle object = GetPluginObjects().Create("EventObject", WorldPt{0, 0}, 0, nullptr);
    GetPluginObjects().DrainRecalculations();
    EXPECT_EQ(GetPluginObjects().PressButton(object, 2), 0);
    EXPECT_EQ(GetPluginObjects().InitExtendedProperties(object, 41), 7);
    EXPECT_EQ(gEvents.buttons, std::vector<int32_t>{2});
    EXPECT_EQ(gEvents.objectIds, std::vector<int32_t>{41});
    EXPECT_FALSE(GetPluginObjects().PressButton(GetDocument().Create(KorvaneSim::SimType::kLocus2D), 1).has_value());

    gEvents.resetItself = true;
    GetPluginObjects().QueueRecalculation(object);
    GetPluginObjects().DrainRecalculations();
    const std::vector<std::string> failures = GetPluginObjects().TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    // Sent as often as one object may be in a drain, then caught on the next.
    const size_t bound = KorvaneSim::SimPluginObjects::kMaxSendsOfAnObjectPerDrain;
    EXPECT_NE(failures[0].find("1 still pending after " + std::to_string(bound)), std::string::npos) << failures[0];
    EXPECT_EQ(GetPluginObjects().PendingRecalculations(), 0u);
    EXPECT_EQ(GetPluginObjects().Find(object)->recalculations, static_cast<int32_t>(bound) + 1);
    gEvents.resetItself = false;
}

// A drain fails on objects that queue each other, however few, and on recalculations that make a
// new object every time, and sends an import's objects, however many: each control queues its
// link again after the link was sent, as an import's controls do, so twice as many sends as
// objects, past any fixed total; and each may remake an object of its own on every send, so that
// more objects are made than the document held plus the host's allowance, but never more alive.
TEST_F(SimPluginEventsTest, ADrainFailsOnWhatLoopsNotOnHowManyAreQueued) {
    using KorvaneSim::SimPluginObjects;
    using Makes = EventLog::Makes;
    struct Case {
        const char* name;
        size_t pairs;
        bool loop;  // each link queues its control back
        Makes makes;
    };
    const Case cases[] = {
        {"two objects queueing each other", 1, true, Makes::kNone},
        {"a hundred pairs in one loop each", 100, true, Makes::kNone},
        {"12,000 controls each queueing its link", 12000, false, Makes::kNone},
        {"12,000 controls and links each remaking an object", 12000, false, Makes::kFromTheQueued},
        {"a recalculation making a new object every time", 1, false, Makes::kEvery},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QNObjectHandle> links, controls;
        for (size_t i = 0; i < c.pairs; ++i) links.push_back(GetPluginObjects().Create("EventObject", WorldPt{0, 0}, 0, nullptr));
        for (size_t i = 0; i < c.pairs; ++i) {
            controls.push_back(GetPluginObjects().Create("EventObject", WorldPt{1, 0}, 0, nullptr));
            gEvents.resets[controls[i]] = links[i];
            if (c.loop) gEvents.resets[links[i]] = controls[i];
        }
        const size_t before = KorvaneSim::GetDocument().ObjectCount();
        gEvents.makes = c.makes;
        GetPluginObjects().DrainRecalculations();
        const std::vector<std::string> failures = GetPluginObjects().TakeFailures();
        EXPECT_EQ(GetPluginObjects().PendingRecalculations(), 0u);
        if (c.makes == Makes::kEvery) {
            // Stopped once the objects it made and kept alive outnumbered the document and the
            // allowance (seen within half that again): long before the test's own stop.
            const size_t bound = before + SimPluginObjects::kObjectsADrainMayMakeBeyondTheDocument;
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_NE(failures[0].find("keep queueing each other: they made"), std::string::npos) << failures[0];
            EXPECT_GT(gEvents.made.size(), bound);
            EXPECT_LE(gEvents.made.size(), bound + bound / 2 + 4);
        } else if (c.loop) {
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_NE(failures[0].find("keep queueing each other"), std::string::npos) << failures[0];
            EXPECT_LE(GetPluginObjects().Find(links[0])->recalculations,
                      static_cast<int32_t>(SimPluginObjects::kMaxSendsOfAnObjectPerDrain));
        } else {
            EXPECT_TRUE(failures.empty()) << failures.front();
            for (size_t i = 0; i < c.pairs; ++i) {
                ASSERT_EQ(GetPluginObjects().Find(controls[i])->recalculations, 1) << i;
                ASSERT_EQ(GetPluginObjects().Find(links[i])->recalculations, 2) << i;
            }
            if (c.makes == Makes::kFromTheQueued) {
                // One made per send, past the document and the allowance; one per object alive.
                EXPECT_EQ(gEvents.made.size(), 3 * c.pairs);
                EXPECT_GT(gEvents.made.size(), before + SimPluginObjects::kObjectsADrainMayMakeBeyondTheDocument);
                EXPECT_EQ(KorvaneSim::GetDocument().ObjectCount(), before + 2 * c.pairs);
            }
        }
        gEvents.resets.clear();
        gEvents.makes = Makes::kNone;
        gEvents.made.clear();
        for (QNObjectHandle object : links) GetPluginObjects().Delete(object);
        for (QNObjectHandle object : controls) GetPluginObjects().Delete(object);
    }
}

}  // namespace
