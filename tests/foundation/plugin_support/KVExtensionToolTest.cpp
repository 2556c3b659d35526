// Tool extensions, the tool event sink and the default-tool sinks, driven by the simulated host
// through test tools of their own.

#include "foundation/plugin_support/KVExtensionTool.h"

#include <gtest/gtest.h>

#include <vector>

#include "HostFixture.h"
#include "SimDocument.h"
#include "SimExtensions.h"
#include "SimTools.h"
#include "TestExtensionEntry.h"
#include "foundation/plugin_support/KVToolDefault_EventSink.h"
#include "foundation/plugin_support/KVTool_EventSink.h"
#include "sdk/HXModeBarTools.h"

namespace {

using namespace KVFC::PluginSupport;
using namespace Korvane::Extension;
using KorvaneSim::SimExtension;

// Copies exactly GetLength() characters, so gtest can compare TXString results with literals.
std::string Text(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

// What the recording sink saw.
struct ToolScript {
    // Every handler appends here; DispatchByAction clears it before each case.
    std::vector<std::string> calls;
    bool setUpAnswer = true;
    bool action102Answer = true;
    // A non-zero value makes Note store it as the sink's result, which shows which actions answer
    // with that field.
    int32_t resultToSet = 0;  // set by every handler when not 0
    std::string cursorName;   // given to SetCursorImageName by OnAddPoint
    // How many upcoming factory calls return null before a sink is made.
    int refusals = 0;
    int sinksMade = 0;
    std::vector<int32_t> modeEvent;
    // Captured during and after the nested dispatch in OnComplete, then compared by
    // NestedDispatchKeepsTheOuterProvider.
    IToolModeBarProvider* providerInNested = nullptr;
    IToolModeBarProvider* providerAfterNested = nullptr;
};
// A single global, because the host creates the tool and its sink; SetUp resets it before each
// test.
ToolScript gTool;

class RecordingToolSink : public KVTool_EventSink {
public:
    using KVTool_EventSink::KVTool_EventSink;
    // Records first, then sets the result if one is scripted. OnDefaultEvent does not call this,
    // so default-routed actions keep whatever result the dispatcher leaves.
    void Note(std::string what) {
        gTool.calls.push_back(std::move(what));
        if (gTool.resultToSet) SetResult(gTool.resultToSet);
    }
    // Returning false makes the set-up message answer -1.
    bool OnSetUp(bool restore, IToolModeBarInitProvider&) override {
        Note(restore ? "setup restore" : "setup");
        return gTool.setUpAnswer;
    }
    void OnSetDown(bool restore, IToolModeBarInitProvider&) override { Note(restore ? "setdown restore" : "setdown"); }
    void OnModeBarEvent(int32_t group, int32_t value, int32_t second) override {
        gTool.modeEvent = {group, value, second};
        Note("mode");
    }
    // Answer true gives 8; false with no result set gives 2.
    bool OnAction102() override {
        Note("102");
        return gTool.action102Answer;
    }
    // Once a cursor name is set here, the host receives it after every later message, not just
    // this one.
    void OnAddPoint() override {
        Note("addpoint");
        if (!gTool.cursorName.empty()) SetCursorImageName(gTool.cursorName.c_str());
    }
    void OnRemovePoint(bool all) override { Note(all ? "remove all" : "remove"); }
    // Sends action 9 through this same sink while 104 is still running. The test expects the
    // provider seen afterwards to equal the outer one.
    void OnComplete() override {
        Note("complete");
        // A nested message sees its own provider and gives the outer one back.
        IToolModeBarProvider* outer = GetModeBarProvider();
        ToolMessage nested(9);
        Event(&nested);
        gTool.providerAfterNested = GetModeBarProvider() == outer ? outer : nullptr;
    }
    void OnAction9() override {
        gTool.providerInNested = GetModeBarProvider();
        Note("9");
    }
    // ToolInitXPropsMessage(42) reports 42 here; a plain action 108 reports 0.
    void OnInitXProperties(IToolPropertiesProvider& properties) override {
        Note("xprops " + std::to_string(properties.GetToolEventId()));
    }
    // The text event {7, {3, 'a', 'b', 'c'}} gives "bar4 7 abc": the leading 3 is the character
    // count.
    void OnCustomBarKind4(int16_t value, const TXString& text) override {
        Note("bar4 " + std::to_string(value) + " " + Text(text));
    }
    // Kind 5 with null data still calls this, with 0.
    void OnCustomBarKind5(int16_t value) override { Note("bar5 " + std::to_string(value)); }
    void OnInitByObject(QNObjectHandle object, IToolModeBarInitProvider&) override {
        Note(object ? "byobject" : "byobject null");
    }
    // Actions 8, 10, 101, 103, 107, 109, custom bar kind 1 and 50 reach this handler.
    void OnDefaultEvent() override { gTool.calls.push_back("default"); }
};

// Each value is checked through a getter in AnswersItsDefinition. The flags array 1 then seven 0
// is decoded there, and a list id of 0 leaves that text empty.
const SToolDefinitionByID kDefinition = {0, "SomeObject", {1, 0, 0, 0, 0, 0, 0, 0}, 10000, 2, 5, 6, 1, 900,
                                         10000, 1, 0, 0, 10000, 16, 17, 18, "help.tool", "Icon.png", "Cursor.png"};
// Every flag stored the other way round.
const SToolDefinitionByID kInverse = {0, nullptr, {0, 1, 1, 1, 1, 1, 1, 1}, 0, 0, 0, 0, 0, 0,
                                      0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr};

class RecordingTool : public KVExtensionTool {
public:
    static constexpr KVIID kClassID = "{A0000002-0000-0000-0000-000000000001}"_kviid;
    static constexpr KVIID kKind = Korvane::kKindTool;
    explicit RecordingTool(HostCallbackPtr callback) : KVExtensionTool(callback, kDefinition) {}
    TXString& GetUniversalName() override {
        fName = "RecordingTool";
        return fName;
    }
    int32_t QueryExtensionValue() override { return 1; }
    // While refusals is positive, returns null and counts one refusal down; otherwise counts the
    // sink it makes.
    IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override {
        if (gTool.refusals > 0) {
            --gTool.refusals;
            return nullptr;
        }
        ++gTool.sinksMade;
        return new RecordingToolSink(parent);
    }

private:
    TXString fName;
};

// A tool that leaves everything to the host's default 2D path tool.
class PathTool : public KVExtensionTool {
public:
    static constexpr KVIID kClassID = "{A0000002-0000-0000-0000-000000000002}"_kviid;
    static constexpr KVIID kKind = Korvane::kKindTool;
    // Built from kInverse, so its flag getters answer the opposite of RecordingTool's.
    explicit PathTool(HostCallbackPtr callback) : KVExtensionTool(callback, kInverse) {}
    TXString& GetUniversalName() override {
        fName = "PathTool";
        return fName;
    }
    int32_t QueryExtensionValue() override { return 1; }
    // The default 2D path sink, named "Polyline". The host's default tool starts when the sink is
    // made, and gets any remembered state first.
    IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override {
        auto* sink = new KVToolDefault2DPoly_EventSink(parent, "Polyline");
        if (remembered) sink->SetModeState(*remembered);
        return sink;
    }
    // Not owned. SetUp sets it back to null so one test's remembered state cannot reach the next.
    static inline const SDefault2DPolyModeState* remembered = nullptr;

private:
    TXString fName;
};

class KVExtensionToolTest : public HostFixture {
protected:
    // Resets the script and the remembered state before registering, because the sinks read both
    // while they are created.
    void SetUp() override {
        HostFixture::SetUp();
        gTool = ToolScript();
        PathTool::remembered = nullptr;
        fModule = Host().AttachModule(&TestExtensionEntry<RecordingTool, PathTool>::Entry);
        Host().RegisterModule(fModule);
    }
    // Every tool and sink must be freed and no unknown release may occur. The default tool's end
    // run (-2) happens when the sink is destroyed.
    void TearDown() override {
        EXPECT_EQ(Host().LiveObjects(), 0u);
        EXPECT_EQ(Host().UnknownReleases(), 0u);
        HostFixture::TearDown();
    }
    KorvaneSim::SimModule* fModule = nullptr;
};

TEST_F(KVExtensionToolTest, AnswersItsDefinition) {
    SimExtension host(Host(), RecordingTool::kClassID);
    auto* tool = static_cast<IExtensionTool*>(host.Extension());
    EXPECT_EQ(tool->GetToolType(), 0);
    EXPECT_EQ(Text(tool->GetTitle()), "First");
    // List 0 is not looked up, so the category is empty.
    EXPECT_EQ(Text(tool->GetCategory()), "") << "list 0 is not looked up";
    EXPECT_EQ(Text(tool->GetMessage()), "Second");
    EXPECT_EQ(Text(tool->GetHelpText()), "Text resource\nof two lines.");
    EXPECT_EQ(Text(tool->GetParametricName()), "SomeObject");
    EXPECT_EQ(Text(tool->GetContextualHelpID()), "help.tool");
    TXString spec("old");
    // The spec starts as "old" to show that the getter overwrites it.
    tool->GetIconSpec(spec);
    EXPECT_EQ(Text(spec), "Icon.png");
    tool->GetImageSpec(spec);
    EXPECT_EQ(Text(spec), "Cursor.png");
    EXPECT_EQ(tool->GetWaitMoveDistance(), 5);
    EXPECT_EQ(tool->GetConstraintFlags(), 6);
    EXPECT_EQ(tool->GetBarDisplay(), 1);
    EXPECT_EQ(tool->GetMinCompatibleVersion(), 900);
    int16_t created = 0, modified = 0, retired = 0;
    tool->GetVersionInfo(&created, &modified, &retired);
    EXPECT_EQ(created, 16);
    EXPECT_EQ(modified, 17);
    EXPECT_EQ(retired, 18);

    // The module's tools store 1 then seven 0: all true but screen plane, 3D projection and
    // perspective. The inverse storage gives the inverse answers.
    const std::vector<bool> expected = {true, false, false, true, true, false, true, true};
    SimExtension inverse(Host(), PathTool::kClassID);
    auto* other = static_cast<IExtensionTool*>(inverse.Extension());
    // The getter order here must match the order of the expected vector.
    auto flags = [](IExtensionTool* t) {
        return std::vector<bool>{t->GetPickAndUpdate(),  t->GetNeedsScreenPlane(), t->GetNeeds3DProjection(),
                                 t->GetUse2DCursor(),    t->GetConstrainCursor(),  t->GetNeedPerspective(),
                                 t->GetShowScreenHints(), t->GetNeedsPlanarContext()};
    };
    EXPECT_EQ(flags(tool), expected);
    std::vector<bool> inverted;
    for (bool b : expected) inverted.push_back(!b);
    EXPECT_EQ(flags(other), inverted);
    other->GetIconSpec(spec);
    EXPECT_EQ(Text(spec), "") << "a null spec empties the string";

    // Setters ignore an empty text.
    auto* extension = static_cast<KVExtensionTool*>(host.Extension());
    // An empty title is ignored, while the non-empty message on the next line replaces the old
    // one.
    extension->SetTitle(TXString());
    extension->SetMessage(TXString("New message"));
    EXPECT_EQ(Text(tool->GetTitle()), "First");
    EXPECT_EQ(Text(tool->GetMessage()), "New message");
}

// A factory that gives no sink answers null and is asked again later, as a menu's is.
TEST_F(KVExtensionToolTest, SinkIsMadeOnceAndAFactoryThatGivesNothingIsAskedAgain) {
    // Refuses once, so the first request gets null and the second makes the sink.
    gTool.refusals = 1;
    SimExtension host(Host(), RecordingTool::kClassID);
    EXPECT_EQ(host.AskSink(IID_ToolEventSink), nullptr);
    IEventSink* sink = host.AskSink(IID_ToolEventSink);
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(host.AskSink(IID_ToolEventSink), sink);
    // The reference count stays at 1 after two requests, and the factory ran only for the second.
    EXPECT_EQ(static_cast<RecordingToolSink*>(sink)->GetRefCount(), 1);
    // The sink answers its extension's universal name.
    EXPECT_EQ(Text(static_cast<RecordingToolSink*>(sink)->GetUniversalName()), "RecordingTool");
    EXPECT_EQ(gTool.sinksMade, 1);
    // A tool gives no menu sink.
    EXPECT_EQ(host.AskSink(IID_MenuEventSink), nullptr);
}

// Each action, its handler and its answer.
TEST_F(KVExtensionToolTest, DispatchByAction) {
    SimExtension host(Host(), RecordingTool::kClassID);
    struct Case {
        std::function<std::unique_ptr<ToolMessage>()> message;
        int32_t answer;
        std::vector<std::string> calls;
    };
    auto plain = [](int32_t action) { return [action] { return std::make_unique<ToolMessage>(action); }; };
    // Static, so the pointers stored in the messages stay valid for every call of the factories.
    static CustomBarTextEvent textEvent{7, {3, 'a', 'b', 'c'}};
    static CustomBarValueEvent valueEvent{-4};
    // Set-up with 1 means restore; set-down with 2 does not. Kind 4 or 5 with null data, kind 6,
    // 113, 117 and 121 call no recording handler.
    const Case cases[] = {
        {[] { return std::make_unique<ToolSetupMessage>(3, 1); }, 0, {"setup restore"}},
        {[] { return std::make_unique<ToolSetupMessage>(4, 2); }, 0, {"setdown"}},
        {plain(8), 0, {"default"}},
        {plain(10), 0, {"default"}},
        {plain(100), 0, {"addpoint"}},
        {plain(101), 0, {"default"}},
        {plain(102), 8, {"102"}},
        {plain(103), 0, {"default"}},
        {[] { return std::make_unique<ToolPointRemovedMessage>(true); }, 0, {"remove all"}},
        {plain(106), 0, {"remove"}},
        {plain(107), 0, {"default"}},
        {[] { return std::make_unique<ToolInitXPropsMessage>(42); }, 0, {"xprops 42"}},
        {plain(108), 0, {"xprops 0"}},
        {plain(109), 0, {"default"}},
        {[] { return std::make_unique<CustomBarEventData>(1, nullptr); }, 0, {"default"}},
        {[] { return std::make_unique<CustomBarEventData>(4, &textEvent); }, 0, {"bar4 7 abc"}},
        {[] { return std::make_unique<CustomBarEventData>(4, nullptr); }, 0, {}},
        {[] { return std::make_unique<CustomBarEventData>(5, &valueEvent); }, 0, {"bar5 -4"}},
        {[] { return std::make_unique<CustomBarEventData>(5, nullptr); }, 0, {"bar5 0"}},
        {[] { return std::make_unique<CustomBarEventData>(6, nullptr); }, 0, {}},
        {plain(113), 0, {}},
        {[] { return std::make_unique<ToolInitByObjectMessage>(reinterpret_cast<QNObjectHandle>(8)); }, 0,
         {"byobject"}},
        {plain(116), 0, {"byobject null"}},
        {plain(117), 0, {}},
        {plain(121), 0, {}},
        {plain(50), 0, {"default"}},
    };
    for (const Case& c : cases) {
        auto message = c.message();
        SCOPED_TRACE(message->action);
        // Cleared per case, so each case's calls are compared on their own.
        gTool.calls.clear();
        EXPECT_EQ(host.SendTool(*message), c.answer);
        EXPECT_EQ(gTool.calls, c.calls);
    }
}

TEST_F(KVExtensionToolTest, AnswersThatDependOnTheHandlers) {
    SimExtension host(Host(), RecordingTool::kClassID);
    // Set-up refused: -1; set-down answers the result field whatever happens.
    gTool.setUpAnswer = false;
    ToolSetupMessage setup(3, 1);
    // A refused set-up answers -1.
    EXPECT_EQ(host.SendTool(setup), -1);
    gTool.resultToSet = 6;
    ToolSetupMessage setdown(4, 0);
    // Set-down answers the result field whatever the handler does.
    EXPECT_EQ(host.SendTool(setdown), 6);
    // 102: a handler that answers false and sets nothing gives 2.
    gTool.resultToSet = 0;
    gTool.action102Answer = false;
    ToolMessage m102(102);
    // 102 with a handler answering false and nothing set answers 2.
    EXPECT_EQ(host.SendTool(m102), 2);
    // 107 and 116 answer 0 whatever the result field holds.
    gTool.resultToSet = 9;
    ToolMessage m107(107);
    // 107 and 116 answer 0 despite result 9.
    EXPECT_EQ(host.SendTool(m107), 0);
    ToolMessage m116(116);
    EXPECT_EQ(host.SendTool(m116), 0);
    // Other actions go to OnOtherEvent with the result cleared first.
    ToolMessage m50(50);
    // Answers 0 because the result is cleared before OnDefaultEvent runs, and that handler sets
    // none.
    EXPECT_EQ(host.SendTool(m50), 0);
}

// Mode-bar events come 1-based, packed in one value; the handler gets them 0-based.
TEST_F(KVExtensionToolTest, ModeMessagesAreUnpackedZeroBased) {
    SimExtension host(Host(), RecordingTool::kClassID);
    struct Case {
        int32_t group;
        int32_t packed;
        std::vector<int32_t> expected;
    };
    // Traced: group 1 with low 2 and high 3 gives {0, 1, 2}; group 0 and packed 0 give zeros;
    // group 3 with -5 gives {2, 0, 0}; group -2 gives group 0.
    for (const Case& c : {Case{1, 2 | (3 << 16), {0, 1, 2}}, Case{0, 0, {0, 0, 0}}, Case{3, -5, {2, 0, 0}},
                          Case{-2, 1 | (1 << 16), {0, 0, 0}}}) {
        ToolModeMessage message(c.group, c.packed);
        EXPECT_EQ(host.SendTool(message), 0);
        EXPECT_EQ(gTool.modeEvent, c.expected);
    }
}

// A record shorter than its action implies is read as the plain message.
TEST_F(KVExtensionToolTest, ShortMessagesReadAsThePlainMessage) {
    SimExtension host(Host(), RecordingTool::kClassID);
    // Plain ToolMessage records carry only the action, so the restore flags read false and the
    // mode values read 0.
    ToolMessage setup(3), setdown(4), mode(7);
    // Preset to 9s so the test proves the short mode record overwrites them with zeros.
    gTool.modeEvent = {9, 9, 9};
    EXPECT_EQ(host.SendTool(setup), 0);
    EXPECT_EQ(host.SendTool(setdown), 0);
    EXPECT_EQ(host.SendTool(mode), 0);
    EXPECT_EQ(gTool.calls, (std::vector<std::string>{"setup", "setdown", "mode"}));
    EXPECT_EQ(gTool.modeEvent, (std::vector<int32_t>{0, 0, 0}));
}

// The base cursor handler names the crosshair; a cursor name is handed to the host after every
// message once it is set; status answers what the handler returns.
TEST_F(KVExtensionToolTest, CursorImageAndStatus) {
    SimExtension host(Host(), RecordingTool::kClassID);
    ToolGetCursorMessage cursor;
    // The base cursor handler answers the small crosshair and hands nothing to the host.
    EXPECT_EQ(host.SendTool(cursor), 0);
    EXPECT_EQ(Text(cursor.cursorImage), "Korvane/Cursors/SmallCrosshair.png");
    EXPECT_TRUE(KorvaneSim::GetToolHost().cursorImages.empty());

    gTool.cursorName = "Quillbox/Images/Cursor.png";
    // Action 100 sets the name, and action 8 hands it over again, so there are two entries.
    ToolMessage add(100), other(8);
    host.SendTool(add);
    host.SendTool(other);
    EXPECT_EQ(KorvaneSim::GetToolHost().cursorImages,
              (std::vector<std::string>{"Quillbox/Images/Cursor.png", "Quillbox/Images/Cursor.png"}));

    // Action 105 answers whatever this installed status row returns.
    Host().Install<hx::rows::GetToolStatusOne>([] { return int32_t{77}; });
    gTool.resultToSet = 0;
    ToolMessage status(105);
    EXPECT_EQ(host.SendTool(status), 77);
}

// A nested message inside a handler has its own mode-bar provider; the outer one comes back.
TEST_F(KVExtensionToolTest, NestedDispatchKeepsTheOuterProvider) {
    SimExtension host(Host(), RecordingTool::kClassID);
    // Action 104 runs OnComplete, which nests action 9.
    ToolMessage complete(104);
    host.SendTool(complete);
    EXPECT_EQ(gTool.calls, (std::vector<std::string>{"complete", "9"}));
    EXPECT_NE(gTool.providerInNested, nullptr);
    EXPECT_NE(gTool.providerAfterNested, nullptr);
    // Outside dispatch the sink holds no provider.
    EXPECT_EQ(static_cast<RecordingToolSink*>(host.ToolSink())->GetModeBarProvider(), nullptr);
}

// Tool points: the point being placed only for the count with the use-current flag.
TEST_F(KVExtensionToolTest, ToolPointsAskTheRightSelector) {
    Host().Install<hx::rows::GetToolPointCount>([] { return int32_t{2}; });
    std::vector<int32_t> asked;
    // Records each asked index and writes a point built from that index.
    Host().Install<hx::rows::GetToolPoint>([&asked](int32_t index, WorldPt* point) -> uint8_t {
        asked.push_back(index);
        *point = WorldPt{double(index), 10.0};
        return 1;
    });
    Host().Install<hx::rows::GetToolCurrentPoint>([](WorldPt* point) -> uint8_t {
        *point = WorldPt{-1.0, -1.0};
        return 1;
    });
    SimExtension host(Host(), RecordingTool::kClassID);
    auto* sink = static_cast<RecordingToolSink*>(host.ToolSink());
    EXPECT_EQ(sink->GetToolPointCount(), 2);
    // Index 2 equals the count and the flag is set, so the current point is used, with x -1.
    EXPECT_EQ(sink->GetToolPt(2, true).x, -1.0);
    // Without the flag, index 2 reads the collected point of that index.
    EXPECT_EQ(sink->GetToolPt(2, false).y, 2.0) << "the collected point of that index";
    EXPECT_EQ(sink->GetToolPt(1, true).y, 1.0);
    EXPECT_EQ(asked, (std::vector<int32_t>{2, 1}));
    Host().Remove(hx::rows::GetToolPoint::kSelector);
    // With no point row installed, the point keeps the expected unfilled value.
    EXPECT_EQ(sink->GetToolPt(0, false).x, 1e100) << "unfilled points stay undefined";
}

// The default 2D path tool: started when handed out, fed every unhandled message with the
// host's state, told the remembered mode state, and ended with its sink.
TEST_F(KVExtensionToolTest, DefaultToolSinkForwardsToTheHostsDefaultTool) {
    auto& runs = KorvaneSim::GetToolHost().defaultToolRuns;
    {
        SimExtension host(Host(), PathTool::kClassID);
        auto* sink = dynamic_cast<KVToolDefault2DPoly_EventSink*>(host.ToolSink());
        ASSERT_NE(sink, nullptr);
        ASSERT_EQ(runs.size(), 1u);
        // The first run is the start (-1) of kind 3 on first use, with no mode state.
        EXPECT_EQ(runs[0].action, -1);
        EXPECT_EQ(runs[0].kind, 3);
        EXPECT_EQ(runs[0].firstUse, 1);
        EXPECT_EQ(runs[0].toolName, "Polyline");
        for (bool has : runs[0].hasModeState) EXPECT_FALSE(has) << "the first use starts afresh";
        EXPECT_EQ(Text(sink->GetUniversalName()), "PathTool");
        EXPECT_EQ(*runs[0].state, 1) << "the host keeps its state through the sink's field";

        // The host's default tool now answers 4 for each forwarded message.
        KorvaneSim::GetToolHost().defaultToolAnswer = 4;
        ToolMessage draw(103);
        EXPECT_EQ(host.SendTool(draw), 4);
        ToolCompleteMessage complete(104);
        EXPECT_EQ(host.SendTool(complete), 4);
        ASSERT_EQ(KorvaneSim::GetToolHost().createdObjects.size(), 1u);
        // The completion's created object is the one the host recorded.
        EXPECT_EQ(complete.createdObject, KorvaneSim::GetToolHost().createdObjects[0]);
        // The completion drew a real object of the document.
        const KorvaneSim::SimDrawObject* made = KorvaneSim::GetDocument().Find(complete.createdObject);
        ASSERT_NE(made, nullptr);
        EXPECT_NE(KorvaneSim::GetDocument().Dump().find("Polygon #" + std::to_string(made->internalIndex) + " "),
                  std::string::npos)
            << KorvaneSim::GetDocument().Dump();
        // The last-created stack is empty again after completion.
        EXPECT_EQ(sink->GetLastCreatedObject(), 0) << "the stack is empty again";
        EXPECT_NE(sink->CompletePath(), nullptr);
        // CompletePath runs the default tool with -104, and SendPreviewUpdate runs it with -100.
        EXPECT_EQ(runs.back().action, -104);
        EXPECT_EQ(sink->SendPreviewUpdate(), 4);
        EXPECT_EQ(runs.back().action, -100);
        ToolMessage ignoredByBase(117);
        const size_t before = runs.size();
        // 117 is answered 0 and not forwarded.
        EXPECT_EQ(host.SendTool(ignoredByBase), 0);
        EXPECT_EQ(runs.size(), before) << "action 117 is not forwarded";
    }
    // The sink's destruction ends the default tool with -2 and an empty name.
    EXPECT_EQ(runs.back().action, -2);
    EXPECT_EQ(runs.back().toolName, "");
}

// A remembered mode state goes to the host raised by 1 (unset values stay -1), at start and in
// every set-up message.
TEST_F(KVExtensionToolTest, RememberedModeStateReachesTheHostRaised) {
    // Raised for the host: each value plus 1, with -1 kept, so {0, 1, -1, 5, -1, -1, 2, 3} becomes
    // {1, 2, -1, 6, -1, -1, 3, 4}.
    static const SDefault2DPolyModeState state{{0, 1, -1, 5, -1, -1, 2, 3}};
    PathTool::remembered = &state;
    SimExtension host(Host(), PathTool::kClassID);
    auto* sink = dynamic_cast<KVToolDefault2DPoly_EventSink*>(host.ToolSink());
    ASSERT_NE(sink, nullptr);
    const auto& runs = KorvaneSim::GetToolHost().defaultToolRuns;
    ASSERT_EQ(runs.size(), 1u);
    // With a remembered state the start is not a first use.
    EXPECT_EQ(runs[0].firstUse, 0);
    EXPECT_TRUE(runs[0].hasModeState[3]);
    EXPECT_FALSE(runs[0].hasModeState[0]);
    const int16_t raised[8] = {1, 2, -1, 6, -1, -1, 3, 4};
    EXPECT_EQ(std::vector<int16_t>(sink->GetRaisedModeState()->values, sink->GetRaisedModeState()->values + 8),
              std::vector<int16_t>(raised, raised + 8));
    // The sink's own state keeps the unraised values.
    EXPECT_EQ(sink->GetModeState()->values[0], 0);

    ToolSetupMessage setup(3);
    host.SendTool(setup);
    // The set-up message gets the raised state's pointer in slot 3, and null in slot 0.
    EXPECT_EQ(setup.modeStates[3], sink->GetRaisedModeState());
    EXPECT_EQ(setup.modeStates[0], nullptr);
}

// A plain test without the fixture, so it resets the host and connects the module globals itself.
TEST(KVToolDefaultKinds, InitialStatesAndKinds) {
    KorvaneSim::SimHost::Get().Reset();
    ConnectModuleGlobals(KorvaneSim::SimHost::Get().Callback(), KorvaneSim::SimHost::Get().SDK());
    // A stack-allocated parent whose reference counting does nothing, so the sinks can hold it
    // without deleting it.
    struct NoParent : IKVUnknown {
        int32_t AddRef() override { return 1; }
        int32_t Release() override { return 0; }
    } parent;
    // The point sink starts with kind 0, all mode values -1, value 0 and an identity matrix.
    KVToolDefaultPoint_EventSink point(&parent, "Point");
    EXPECT_EQ(point.GetKind(), 0);
    for (int16_t v : point.GetModeState()->values) EXPECT_EQ(v, -1);
    EXPECT_EQ(point.GetModeState()->value, 0);
    EXPECT_EQ(point.GetModeState()->matrix.a00, 1.0);
    EXPECT_EQ(point.GetModeState()->matrix.a11, 1.0);
    EXPECT_EQ(point.GetModeState()->matrix.xOff, 0.0);
    // Line, rect and 3D poly are kinds 1, 2 and 4; the 2D poly sink is kind 3.
    EXPECT_EQ(KVToolDefaultLine_EventSink(&parent, "L").GetKind(), 1);
    EXPECT_EQ(KVToolDefaultRect_EventSink(&parent, "R").GetKind(), 2);
    EXPECT_EQ(KVToolDefault3DPoly_EventSink(&parent, "P").GetKind(), 4);
    KVToolEmpty_EventSink empty(&parent);
    ToolMessage anything(104);
    // The empty sink answers 0 to action 104.
    EXPECT_EQ(empty.Event(&anything), 0);
}

}  // namespace
