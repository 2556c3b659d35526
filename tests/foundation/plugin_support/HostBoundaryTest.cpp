// Every sink kind the host calls, with an exception of each kind thrown inside it through the
// host-boundary seam: the call returns to the host with the answer that kind gives for a failure,
// the sink's state is given back as after any message and its next message is served as usual.
// A change that a sink opened is closed again when a failure unwinds through it.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "HostFaults.h"
#include "HostFixture.h"
#include "SimDocument.h"
#include "SimExtensions.h"
#include "SimTools.h"
#include "TestExtensionEntry.h"
#include "foundation/plugin_support/KVChangeBracket.h"
#include "foundation/plugin_support/KVExtensionMenu.h"
#include "foundation/plugin_support/KVExtensionParametric.h"
#include "foundation/plugin_support/KVExtensionTool.h"
#include "foundation/plugin_support/KVMenu_EventSink.h"
#include "foundation/plugin_support/KVParametric_EventSink.h"
#include "foundation/plugin_support/KVToolDefault_EventSink.h"
#include "foundation/plugin_support/KVTool_EventSink.h"
#include "sdk/TXStringArray.h"

namespace {

using namespace KVFC::PluginSupport;
using namespace Korvane::Extension;
using KorvaneSim::SimExtension;

// The sinks the test made last, to look at their state after a failed message.
KVTool_EventSink* gToolSink = nullptr;
// Reset to null in SetUp before the module is attached, so a check never reads a sink left over
// from an earlier case.
KVParametric_EventSink* gObjectSink = nullptr;

class MenuSink : public KVMenu_EventSink {
public:
    using KVMenu_EventSink::KVMenu_EventSink;
    // 5 is the normal answer the MenuExecute case expects.
    void OnExecute() override { SetResult(5); }
};

const SMenuDefinitionByID kMenuDefinition = {0, 0, 10000, 1, 10000, 2, -1, 16, 0, 0, nullptr};

class Menu : public KVExtensionMenu {
public:
    static constexpr KVIID kClassID = "{A0000004-0000-0000-0000-000000000001}"_kviid;
    static constexpr KVIID kKind = Korvane::kKindMenuCommand;
    explicit Menu(HostCallbackPtr callback) : KVExtensionMenu(callback, kMenuDefinition, nullptr, 0) {}
    TXString& GetUniversalName() override { return fName; }
    int32_t QueryExtensionValue() override { return 1; }
    // Each call makes a new MenuSink for the given parent.
    IMenuEventSink* CreateMenuEventSink(IKVUnknown* parent) override { return new MenuSink(parent); }

private:
    TXString fName{"BoundaryMenu"};
};

// Its mode-bar event changes the document inside a bracket with the host's updates held back.
class ToolSink : public KVTool_EventSink {
public:
    // Records itself so the case checks can read the mode-bar provider of the sink the host is
    // actually using.
    explicit ToolSink(IKVUnknown* parent) : KVTool_EventSink(parent) { gToolSink = this; }
    // Accepting setup gives ToolSetUp its normal answer of 0; under a fault the host gets
    // kSetUpRefused instead.
    bool OnSetUp(bool, IToolModeBarInitProvider&) override { return true; }
    // Opens a change bracket and then holds updates back; on unwind the locals end in reverse
    // order, so updates come back on before the bracket closes. SetResult(5) is reached only when
    // nothing throws, which gives the ToolModeBar case its normal answer of 5.
    void OnModeBarEvent(int32_t, int32_t, int32_t) override {
        KVChangeBracket bracket(21);
        KVDocumentUpdatesOff updatesOff;
        SetResult(5);
    }
    void OnComplete() override {}
};

// Tool and DefaultTool both use this definition; they differ only in the sink they make.
const SToolDefinitionByID kToolDefinition = {0, nullptr, {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 0,
                                             0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr};

class Tool : public KVExtensionTool {
public:
    static constexpr KVIID kClassID = "{A0000004-0000-0000-0000-000000000002}"_kviid;
    static constexpr KVIID kKind = Korvane::kKindTool;
    explicit Tool(HostCallbackPtr callback) : KVExtensionTool(callback, kToolDefinition) {}
    TXString& GetUniversalName() override { return fName; }
    int32_t QueryExtensionValue() override { return 1; }
    IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override { return new ToolSink(parent); }

private:
    TXString fName{"BoundaryTool"};
};

class DefaultTool : public KVExtensionTool {
public:
    static constexpr KVIID kClassID = "{A0000004-0000-0000-0000-000000000003}"_kviid;
    static constexpr KVIID kKind = Korvane::kKindTool;
    explicit DefaultTool(HostCallbackPtr callback) : KVExtensionTool(callback, kToolDefinition) {}
    TXString& GetUniversalName() override { return fName; }
    int32_t QueryExtensionValue() override { return 1; }
    IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override {
        // Uses the library's own default line sink rather than a test sink, so its failure path is
        // covered too; it is recorded in gToolSink for the same check.
        auto* sink = new KVToolDefaultLine_EventSink(parent, "Line");
        gToolSink = sink;
        return sink;
    }

private:
    TXString fName{"BoundaryDefaultTool"};
};

class ObjectSink : public KVParametric_EventSink {
public:
    explicit ObjectSink(IKVUnknown* parent) : KVParametric_EventSink(parent) { gObjectSink = this; }
    // 7 is ParametricRecalculate's normal answer.
    int32_t OnRecalculate() override { return 7; }
};

const SParametricDefinitionByID kObjectDefinition = {10000, 1, kParametricSubType_Point, 1, 0, 1, 0, 1, 0};
// One parameter whose default text is "plain", 5 characters long, which is ParamDefault's normal
// answer.
const SParamDefinitionByID kParams[] = {{"kind", 10000, 1, "plain", "plain", 8, 128},
                                        {nullptr, 0, 0, nullptr, nullptr, 0, 0}};
// Two choices under list 128, then a zero row that ends the table.
const SParamChoiceByID kChoices[] = {{128, "a", 10000, 1}, {128, "b", 10000, 2}, {0, nullptr, 0, 0}};

class Object : public KVExtensionParametric {
public:
    static constexpr KVIID kClassID = "{A0000004-0000-0000-0000-000000000004}"_kviid;
    static constexpr KVIID kKind = Korvane::kKindParametric;
    explicit Object(HostCallbackPtr callback) : KVExtensionParametric(callback, kObjectDefinition, kParams, kChoices) {}
    TXString& GetUniversalName() override { return fName; }
    int32_t QueryExtensionValue() override { return 1; }
    IParametricEventSink* CreateParametricEventSink(IKVUnknown* parent) override { return new ObjectSink(parent); }

private:
    TXString fName{"BoundaryObject"};
};

// One host call into a sink: its entry, what it answers normally and after a failure, and what
// must hold of the sink after the failure.
struct SinkCase {
    // Also forms the first part of each generated test name.
    const char* name;
    const KVIID* classID;
    // The host-boundary entry at which ScopedHostFault throws.
    HostEntry entry;
    // Returns nullopt only when no provider could be had; the test asserts a value, so that fails
    // the case.
    std::function<std::optional<int32_t>(SimExtension&)> send;
    int32_t answer;
    int32_t failedAnswer;
    // Optional check on the sink, run both after the failed call and after the normal one; null
    // means no check.
    std::function<void()> sound;
};

// A non-null handle passed with the recalculate message; after the call the sink must hold null
// again, whether or not the call failed.
const QNObjectHandle kObjectHandle = reinterpret_cast<QNObjectHandle>(0x10);

// 1 when the host gets a sink and 0 when it gets none, so a failed request is expected to answer
// 0.
std::optional<int32_t> AskMenuSink(SimExtension& host) { return host.AskSink(IID_MenuEventSink) ? 1 : 0; }

// The parameter's choices and its default, as counts of what the provider gave; a failed answer
// leaves nothing of what the arrays or the text held.
IParametricParamsProvider* Provider(SimExtension& host) {
    return static_cast<IParametricParamsProvider*>(host.AskSink(IID_ParametricParamsProvider));
}
// names starts with "stale". The provider fills in two names and two display names, giving 4. If
// "stale" survived, the answer would be 5. A failed answer of 0 means both arrays were emptied.
std::optional<int32_t> AskParamChoices(SimExtension& host) {
    IParametricParamsProvider* provider = Provider(host);
    if (!provider) return std::nullopt;
    TXStringArray names, displayNames;
    names.Append("stale");
    provider->GetParamChoices(0, names, displayNames);
    return static_cast<int32_t>(names.GetSize() + displayNames.GetSize());
}
std::optional<int32_t> AskParamDefault(SimExtension& host) {
    IParametricParamsProvider* provider = Provider(host);
    if (!provider) return std::nullopt;
    // The stale text is 10 characters; a normal answer of 5 shows it was replaced by "plain", and
    // 0 shows a failure cleared it.
    TXString value("stale text");
    provider->GetParamDefaultMetric(0, value);
    return static_cast<int32_t>(value.GetLength());
}

// Each row runs once for each fault kind in kAllFaults.
const SinkCase kSinkCases[] = {
    {"MenuExecute", &Menu::kClassID, HostEntry::kMenuSink,
     [](SimExtension& host) {
         MenuChunkInfo execute(kMenuExecute, 1);
         return host.SendMenu(execute);
     },
     5, KVMenu_EventSink::kEventFailed, nullptr},
    {"MenuEnableQuery", &Menu::kClassID, HostEntry::kMenuSink,
     [](SimExtension& host) {
         MenuChunkInfo query(kMenuQueryEnabled, 1);
         return host.SendMenu(query);
     },
     kMenuItemEnabled, kMenuItemDisabled, nullptr},
    {"MenuSinkRequest", &Menu::kClassID, HostEntry::kEventSinkRequest, &AskMenuSink, 1, 0, nullptr},
    {"ToolSetUp", &Tool::kClassID, HostEntry::kToolSink,
     [](SimExtension& host) {
         ToolSetupMessage setup(3, 0);
         return host.SendTool(setup);
     },
     0, KVTool_EventSink::kSetUpRefused, [] { EXPECT_EQ(gToolSink->GetModeBarProvider(), nullptr); }},
    {"ToolModeBar", &Tool::kClassID, HostEntry::kToolSink,
     [](SimExtension& host) {
         ToolModeMessage mode(1, 1);
         return host.SendTool(mode);
     },
     5, KVTool_EventSink::kEventFailed, [] { EXPECT_EQ(gToolSink->GetModeBarProvider(), nullptr); }},
    {"DefaultToolSetUp", &DefaultTool::kClassID, HostEntry::kToolSink,
     [](SimExtension& host) {
         ToolSetupMessage setup(3, 0);
         return host.SendTool(setup);
     },
     0, KVTool_EventSink::kSetUpRefused, [] { EXPECT_EQ(gToolSink->GetModeBarProvider(), nullptr); }},
    {"ParamChoices", &Object::kClassID, HostEntry::kParamsProvider, &AskParamChoices, 4, 0, nullptr},
    {"ParamDefault", &Object::kClassID, HostEntry::kParamsProvider, &AskParamDefault, 5, 0, nullptr},
    {"ParametricRecalculate", &Object::kClassID, HostEntry::kParametricSink,
     [](SimExtension& host) {
         ParametricMessage recalculate(3, kObjectHandle);
         return host.SendParametric(recalculate);
     },
     7, KVParametric_EventSink::kEventFailed, [] { EXPECT_EQ(gObjectSink->GetObjectHandle(), nullptr); }},
};

class SinkFaultTest : public HostFixture,
                      public ::testing::WithParamInterface<std::tuple<size_t, FaultKind>> {
protected:
    // The globals are cleared before the module is attached, because the sink constructors set
    // them.
    void SetUp() override {
        HostFixture::SetUp();
        gToolSink = nullptr;
        gObjectSink = nullptr;
        fModule = Host().AttachModule(&TestExtensionEntry<Menu, Tool, DefaultTool, Object>::Entry);
        Host().RegisterModule(fModule);
    }
    void TearDown() override {
        // The host keeps the plug-in object's definition, an extension of its own.
        Host().ReleaseDefinitions();
        // No extension object may be left alive, and no object unknown to the host may be
        // released, after a failure has unwound.
        EXPECT_EQ(Host().LiveObjects(), 0u);
        EXPECT_EQ(Host().UnknownReleases(), 0u);
        HostFixture::TearDown();
    }
    KorvaneSim::SimModule* fModule = nullptr;
};

TEST_P(SinkFaultTest, AnswersTheFailureAndServesTheNextMessage) {
    const SinkCase& c = kSinkCases[std::get<0>(GetParam())];
    const FaultKind kind = std::get<1>(GetParam());
    SimExtension host(Host(), *c.classID);
    ASSERT_TRUE(host.Valid());
    {
        // The fault is armed only inside this block, so the send after it runs without one.
        ScopedHostFault fault(c.entry, kind);
        std::optional<int32_t> answer;
        EXPECT_NO_THROW(answer = c.send(host));
        // Exactly one throw shows the fault really fired inside the sink rather than being
        // skipped.
        EXPECT_EQ(fault.Thrown(), 1);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, c.failedAnswer);
        // The sink's state is checked right after the failure, before the next message could reset
        // it.
        if (c.sound) c.sound();
    }
    // The same host and extension must serve the next message normally, with the case's usual
    // answer.
    EXPECT_EQ(c.send(host), c.answer);
    if (c.sound) c.sound();
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<size_t, FaultKind>>& info) {
    // For example "ToolModeBar_" followed by the fault's name.
    return std::string(kSinkCases[std::get<0>(info.param)].name) + "_" + FaultName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EverySinkKind, SinkFaultTest,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kSinkCases)),
                                            ::testing::ValuesIn(kAllFaults)),
                         CaseName);

// A failure just after the tool opened its change, or just after it held the updates back: the
// bracket is closed and the updates are on again when the host has its answer.
class ChangeFaultTest : public SinkFaultTest {};

// Inherits SinkFaultTest's SetUp and TearDown, so the module is attached and the leak checks still
// run.
TEST_F(ChangeFaultTest, AnOpenedChangeIsClosedWhenTheToolFails) {
    // One host serves every iteration; the checks below also show that a failure leaves it usable.
    SimExtension host(Host(), Tool::kClassID);
    for (FaultKind kind : kAllFaults) {
        // skip selects which of the tool's two steps the fault follows, as the trace label names
        // it.
        for (int skip : {0, 1}) {
            SCOPED_TRACE(FaultName(kind) + (skip ? " with updates held" : " in the bracket"));
            // Cleared on each pass so only this iteration's brackets are counted.
            KorvaneSim::GetToolHost().changeBrackets.clear();
            {
                ScopedHostFault fault(HostEntry::kChangeBracket, kind, skip);
                ToolModeMessage mode(1, 1);
                EXPECT_EQ(host.SendTool(mode), KVTool_EventSink::kEventFailed);
                EXPECT_EQ(fault.Thrown(), 1);
            }
            const auto& brackets = KorvaneSim::GetToolHost().changeBrackets;
            // Exactly two records, one open and one close, show that the opened change was closed
            // once and not left open or closed twice.
            ASSERT_EQ(brackets.size(), 2u);
            EXPECT_TRUE(brackets[0].open);
            EXPECT_FALSE(brackets[1].open);
            // A depth of 0 and updates back on confirm that the held state was fully given back
            // before the host got its answer.
            EXPECT_EQ(KorvaneSim::GetToolHost().bracketDepth, 0);
            EXPECT_TRUE(KorvaneSim::GetDocument().documentUpdates);
        }
    }
}

}  // namespace
