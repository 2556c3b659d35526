// Plug-in object extensions, their parameters provider and their event sink, driven by the
// simulated host through test objects of their own.

#include "foundation/plugin_support/KVExtensionParametric.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimExtensions.h"
#include "SimParametricDefinitions.h"
#include "SimResources.h"
#include "TestExtensionEntry.h"
#include "foundation/plugin_support/KVParametric_EventSink.h"

namespace {

using namespace KVFC::PluginSupport;
using namespace Korvane::Extension;
using KorvaneSim::SimExtension;

// Copies exactly GetLength() characters from the TXString buffer into a std::string, so gtest can
// compare it with literals and print it on failure; an empty TXString gives "".
std::string Text(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

// Shared record and script for the host-created sink and extension. Handlers append to calls,
// tests set the answer fields beforehand, and the two handle fields let the nested-event test
// inspect the handle from inside and after the inner dispatch.
struct ParametricScript {
    std::vector<std::string> calls;
    int32_t specialEditAnswer = 0;
    std::string toolName;
    bool makeOther = false;
    int otherAsked = 0;
    QNObjectHandle nestedSeen = nullptr;
    QNObjectHandle afterNested = nullptr;
};
// A single global, because the host constructs the extension and its sinks itself; SetUp replaces
// it with a default-constructed value before every test, so nothing carries over between tests.
ParametricScript gObject;

// Each override either records what reached it or returns a distinctive fixed value, so the
// dispatch tests can tell from the answer alone which handler an event number was routed to.
class RecordingObjectSink : public KVParametric_EventSink {
public:
    using KVParametric_EventSink::KVParametric_EventSink;
    // Records the event number. The nested-event test expects "first 3" ahead of "recalculate", so
    // dispatch calls this before the event's own handler.
    void OnFirstEvent(ParametricMessage* message) override {
        gObject.calls.push_back("first " + std::to_string(message->event));
    }
    // Sends event 69 for a second handle through this same sink's Event while event 3 is still
    // being handled. It then records the current handle, which the test expects to be the outer
    // one again.
    int32_t OnRecalculate() override {
        gObject.calls.push_back("recalculate");
        // A nested event for another object keeps this one's handle.
        ParametricMessage nested(69, reinterpret_cast<QNObjectHandle>(0x20));
        Event(&nested);
        gObject.afterNested = GetObjectHandle();
        return 0;
    }
    // Returning 69 lets EventDispatch see that event 69 reached this override; nestedSeen captures
    // the handle that was current during the inner dispatch.
    int32_t OnEvent69(ParametricMessage*) override {
        gObject.nestedSeen = GetObjectHandle();
        return 69;
    }
    // Records the incoming value and returns the scripted answer. The SpecialEdit cases show how
    // the dispatcher maps that answer to the message's answer and to its value field.
    int32_t OnSpecialEdit(int32_t* value) override {
        gObject.calls.push_back("special " + std::to_string(*value));
        return gObject.specialEditAnswer;
    }
    // EventDispatch expects 11 back for the button-hit message carrying id 7, and "button 7" in
    // calls.
    int32_t OnUIButtonHit(int32_t id) override {
        gObject.calls.push_back("button " + std::to_string(id));
        return 11;
    }
    // An empty name makes the tool-name message answer 0 and leave the name empty; a non-empty
    // name makes it answer -8 and copy the text into the message.
    TXString GetToolName() override { return gObject.toolName.c_str(); }
    // The event-49 case sends 3 and expects 3000 in the message's output field.
    int64_t OnEvent49(int32_t value) override { return int64_t(value) * 1000; }
    // Only event 52 is overridden to answer true, so flag52.flag reads 1 while flag58.flag keeps
    // 0.
    bool OnEvent52() override { return true; }
    // With a non-null data pointer the widget-prep case expects -8; with a null pointer it expects
    // 0.
    bool OnObjectWidgetPrep(void*) override { return true; }
};

// Parameter names and choices come from string list 10000 ("First", "Second").
const SParametricDefinitionByID kDefinition = {10000, 1, kParametricSubType_Linear, 1, 0, 1, 0, 1, 0};
// The rows are read by name, string list, index, two defaults, field type and choice-list id. A
// row with a null name ends the table, so the host builds four format rows. How the coded defaults
// of "id" and "width" resolve is checked in TheHostBuildsTheRecordFormatFromTheProvider.
const SParamDefinitionByID kParams[] = {
    {"type", 10000, 1, "kStaticText", "kStaticText", 8, 128},
    {"id", 10000, 2, "\x01\x05" "10000,2", "\x02\x05" "QuillboxTest,Greeting", 1, 0},
    {"width", 10000, 2, "\x01", "\x01\x05" "nocomma", 3, 0},
    {"missing", 10000, 9, "", "", 4, 131},
    {nullptr, 0, 0, nullptr, nullptr, 0, 0},
};
// The first column is the choice-list id that a parameter row points to. The two 128 rows become
// the choices of "type", in table order. 131 has no rows, so "missing" gets an empty list. A
// null-name row ends the table.
const SParamChoiceByID kChoices[] = {
    {128, "kStaticText", 10000, 1},
    {128, "kPushButton", 10000, 2},
    {129, "kOther", 10000, 2},
    {0, nullptr, 0, 0},
};

// kDefinition's trailing six values come back through GetResetFlags and GetWallInsertFlags as
// 1,0,1,0,1,0, and its subtype through GetSubType.
class RecordingObject : public KVExtensionParametric {
public:
    static constexpr KVIID kClassID = "{A0000003-0000-0000-0000-000000000001}"_kviid;
    static constexpr KVIID kKind = Korvane::kKindParametric;
    // Not a standard sink id: AskSink with it can only be answered by CreateOtherEventSink below.
    static constexpr KVIID kOtherID = "{A0000003-0000-0000-0000-0000000000FF}"_kviid;
    explicit RecordingObject(HostCallbackPtr callback) : KVExtensionParametric(callback, kDefinition, kParams, kChoices) {}
    // Assigns the member on each call and returns a reference to it, so the reference lives as
    // long as the extension. The host's register finds the definition under this name.
    TXString& GetUniversalName() override {
        fName = "RecordingObject";
        return fName;
    }
    int32_t QueryExtensionValue() override { return 1; }
    // Hands the given parent to the sink. The provider test expects the extension's reference
    // count to stay at 1, so the parent link adds no reference.
    IParametricEventSink* CreateParametricEventSink(IKVUnknown* parent) override {
        return new RecordingObjectSink(parent);
    }
    // Answers only for the metric default of "width" and returns false for everything else, so the
    // table's defaults stand. The test sees "42" as width's metric default while its imperial
    // default still comes from the table.
    bool GetParamDefaultOverride(bool metric, const TXString& name, TXString& out) override {
        if (!metric || Text(name) != "width") return false;
        out = "42";
        return true;
    }
    // Counts every request, and makes a sink only when the script allows it and the requested id
    // is kOtherID. ProvidersAndOtherSinks expects two requests: one that made nothing and one that
    // made the sink, which is kept and not asked for again.
    void CreateOtherEventSink() override {
        ++gObject.otherAsked;
        if (gObject.makeOther && GetRequestedIID() == kOtherID) SetCreatedObject(new RecordingObjectSink(this));
    }

private:
    TXString fName;
};

// By strings file and key; no choice table.
const SParametricDefinitionByName kByName = {"QuillboxTest", "Greeting", 0, 0, 0, 0, 0, 0, 0};
// One parameter looked up by strings file and key, the same pair as the definition, so both
// localized names come out as "Hello".
const SParamDefinitionByName kNamedParams[] = {
    {"label", "QuillboxTest", "Greeting", "text", "text", 4, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0},
};

// Definition by strings file and key, with a null choice table and a factory that gives nothing.
// It covers name lookup by key, an empty choice list and a null event sink.
class NamedObject : public KVExtensionParametric {
public:
    static constexpr KVIID kClassID = "{A0000003-0000-0000-0000-000000000002}"_kviid;
    static constexpr KVIID kKind = Korvane::kKindParametric;
    explicit NamedObject(HostCallbackPtr callback) : KVExtensionParametric(callback, kByName, kNamedParams, nullptr) {}
    TXString& GetUniversalName() override {
        fName = "NamedObject";
        return fName;
    }
    int32_t QueryExtensionValue() override { return 1; }
    // Returning null makes AskSink(IID_ParametricEventSink) answer null for this class.
    IParametricEventSink* CreateParametricEventSink(IKVUnknown*) override { return nullptr; }

private:
    TXString fName;
};

class KVExtensionParametricTest : public HostFixture {
protected:
    // The global is reset before the module is attached. Registering the module is what builds the
    // host's definitions, as the first test asserts.
    void SetUp() override {
        HostFixture::SetUp();
        gObject = ParametricScript();
        fModule = Host().AttachModule(&TestExtensionEntry<RecordingObject, NamedObject>::Entry);
        Host().RegisterModule(fModule);
    }
    // The definitions are released first, so the register's hold on the extensions does not count
    // as live. Then every object must be gone and no release may have hit an object the host did
    // not know.
    void TearDown() override {
        Host().ReleaseDefinitions();
        EXPECT_EQ(Host().LiveObjects(), 0u);
        EXPECT_EQ(Host().UnknownReleases(), 0u);
        HostFixture::TearDown();
    }
    KorvaneSim::SimModule* fModule = nullptr;
};

// The host's register of definitions, built from the parameters provider.
TEST_F(KVExtensionParametricTest, TheHostBuildsTheRecordFormatFromTheProvider) {
    ASSERT_NE(KorvaneSim::CurrentParametricDefinitions(), nullptr) << "built when the module registered";
    KorvaneSim::SimParametricDefinitions& definitions = *KorvaneSim::CurrentParametricDefinitions();
    // One definition for each class listed in TestExtensionEntry.
    ASSERT_EQ(definitions.Definitions().size(), 2u);
    const auto* object = definitions.Find("RecordingObject");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->localizedName, "First");
    // Four rows: the null-name terminator adds none.
    ASSERT_EQ(object->format.size(), 4u);
    const auto& type = object->format[0];
    EXPECT_EQ(type.universalName, "type");
    EXPECT_EQ(type.fieldType, 8);
    EXPECT_EQ(type.localizedName, "First");
    EXPECT_EQ(type.defaultImperial, "kStaticText");
    // Names come from the two 128 choice rows; display names are list 10000 indexes 1 and 2 looked
    // up.
    EXPECT_EQ(type.choiceNames, (std::vector<std::string>{"kStaticText", "kPushButton"}));
    EXPECT_EQ(type.choiceDisplayNames, (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(object->format[1].defaultImperial, "Second") << "coded by list and index";
    EXPECT_EQ(object->format[1].defaultMetric, "Hello") << "coded by strings file and key";
    EXPECT_EQ(object->format[2].defaultImperial, "") << "a code with nothing after it leaves the string";
    EXPECT_EQ(object->format[2].defaultMetric, "42") << "the subclass's own default";
    EXPECT_EQ(object->format[3].localizedName, "") << "a missing text";
    // List 131 has no rows in kChoices, so the choice list stays empty rather than failing.
    EXPECT_TRUE(object->format[3].choiceNames.empty()) << "a choice list without rows";

    const auto* named = definitions.Find("NamedObject");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->localizedName, "Hello");
    EXPECT_EQ(named->format[0].localizedName, "Hello");

    // Handle to id to number to the definition object, with a reference for the caller.
    void* out = nullptr;
    // A 0 result means the register interface was found. It comes back with a reference, which is
    // released at the end.
    ASSERT_EQ(KCOMQueryInterface(Korvane::IID_ParametricDefinitions, &out), 0);
    auto* register_ = static_cast<Korvane::IParametricDefinitions*>(out);
    int32_t id = 0;
    int16_t number = 0;
    // Format handle to id, id to number, number to extension. Each step feeds the next, so a wrong
    // id would surface as a wrong number or extension.
    register_->GetDefinitionID(definitions.FormatHandle(*object), &id);
    register_->GetDefinitionNumber(id, &number);
    EXPECT_EQ(number, object->number);
    IExtension* extension = register_->GetDefinitionObject(number);
    ASSERT_EQ(extension, object->extension->Extension());
    // The provider and the extension both come back with references. Both are released so that
    // TearDown's live-object count reaches zero.
    auto* params = static_cast<IParametricParamsProvider*>(extension->GetEventSink(IID_ParametricParamsProvider));
    EXPECT_EQ(Text(params->GetParamLocalizedName(1)), "Second");
    params->Release();
    extension->Release();
    // An unknown definition number answers null.
    EXPECT_EQ(register_->GetDefinitionObject(99), nullptr);
    register_->Release();
}

// Each distinct text is looked up once; parameter names with mode 1, choices with mode 2.
TEST_F(KVExtensionParametricTest, EachDistinctTextIsLookedUpOnce) {
    // Only this extension's own lookups count, not those of the host's register of definitions.
    Host().ReleaseDefinitions();
    // Counted after the register is released, so only requests made by the new extension are
    // scanned below.
    const size_t before = KorvaneSim::GetResources().StringRequests().size();
    SimExtension host(Host(), RecordingObject::kClassID);
    int secondLookups = 0;
    const auto& requests = KorvaneSim::GetResources().StringRequests();
    // The rows "id" and "width" and the choices "kPushButton" and "kOther" all name list 10000
    // index 2. The single expected request shows that repeated texts are cached and not looked up
    // again.
    for (size_t i = before; i < requests.size(); ++i)
        if (const auto& request = requests[i]; request.key == "2") {
            ++secondLookups;
            EXPECT_EQ(request.mode, 1);
        }
    EXPECT_EQ(secondLookups, 1) << "two parameter rows and a choice share list 10000 index 2";
    auto* object = static_cast<IExtensionParametric*>(host.Extension());
    EXPECT_EQ(object->GetSubType(), kParametricSubType_Linear);
    uint8_t flags[6] = {};
    // The two calls fill the six slots in order: reset flags first, then wall-insert flags.
    object->GetResetFlags(&flags[0], &flags[1]);
    object->GetWallInsertFlags(&flags[2], &flags[3], &flags[4], &flags[5]);
    EXPECT_EQ(std::vector<uint8_t>(flags, flags + 6), (std::vector<uint8_t>{1, 0, 1, 0, 1, 0}));
}

TEST_F(KVExtensionParametricTest, RenamingAndRelocalizing) {
    SimExtension host(Host(), RecordingObject::kClassID);
    auto* extension = dynamic_cast<RecordingObject*>(host.Extension());
    auto* params = static_cast<IParametricParamsProvider*>(host.AskSink(IID_ParametricParamsProvider));
    // Index 9 on the next line is past the four parameters; it must change nothing and not fault.
    extension->SetParamName(0, "Kind");
    extension->SetParamName(9, "ignored");
    EXPECT_EQ(Text(params->GetParamLocalizedName(0)), "Kind");
    // Reloads names from the given list, which discards the rename to "Kind".
    extension->RelocalizeParams(10000);
    EXPECT_EQ(Text(params->GetParamLocalizedName(0)), "First") << "list 10000 index 1 again";
    // An empty name is not stored; the localized name stays "First".
    extension->SetLocalizedName(TXString());
    EXPECT_EQ(Text(extension->GetLocalizedName()), "First");
    extension->SetLocalizedName("Control");
    EXPECT_EQ(Text(extension->GetLocalizedName()), "Control");

    SimExtension named(Host(), NamedObject::kClassID);
    auto* namedExtension = dynamic_cast<NamedObject*>(named.Extension());
    auto* namedParams = static_cast<IParametricParamsProvider*>(named.AskSink(IID_ParametricParamsProvider));
    // "LABEL" still finds "label", so the name match ignores case.
    namedExtension->SetParamNameByName("LABEL", "Caption");
    EXPECT_EQ(Text(namedParams->GetParamLocalizedName(0)), "Caption");
    TXStringArray names, displays;
    // With no choice table, both output arrays stay empty.
    namedParams->GetParamChoices(0, names, displays);
    EXPECT_EQ(names.GetSize(), 0u);
}

// The provider gets a reference per request and holds none on the extension; other ids are made
// by the subclass on request, kept and handed out again with a reference.
TEST_F(KVExtensionParametricTest, ProvidersAndOtherSinks) {
    SimExtension host(Host(), RecordingObject::kClassID);
    auto* extension = dynamic_cast<RecordingObject*>(host.Extension());
    IEventSink* params = host.AskSink(IID_ParametricParamsProvider);
    // A repeat request returns the same provider, so it is made once and kept.
    EXPECT_EQ(host.AskSink(IID_ParametricParamsProvider), params);
    EXPECT_EQ(extension->GetRefCount(), 1) << "the provider holds no reference on the extension";

    // Without makeOther the subclass makes nothing, so the answer is null and the next request
    // asks again.
    EXPECT_EQ(host.AskSink(RecordingObject::kOtherID), nullptr);
    gObject.makeOther = true;
    IEventSink* other = host.AskSink(RecordingObject::kOtherID);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(host.AskSink(RecordingObject::kOtherID), other);
    EXPECT_EQ(gObject.otherAsked, 2) << "asked again after nothing was made, not once it was";
    // Two references after two successful requests: the kept one plus the references handed out,
    // as the test expects.
    EXPECT_EQ(static_cast<RecordingObjectSink*>(other)->GetRefCount(), 2);

    SimExtension named(Host(), NamedObject::kClassID);
    EXPECT_EQ(named.AskSink(IID_ParametricEventSink), nullptr) << "a factory that gives nothing";
}

TEST_F(KVExtensionParametricTest, EventDispatch) {
    SimExtension host(Host(), RecordingObject::kClassID);
    // An arbitrary handle, used only to check that dispatch does not depend on its value.
    const auto object = reinterpret_cast<QNObjectHandle>(0x10);
    struct Case {
        std::function<std::unique_ptr<ParametricMessage>()> message;
        int32_t answer;
    };
    // Each case holds a factory rather than a message, so every case sends a fresh, unshared
    // message.
    auto plain = [object](int32_t event) { return [=] { return std::make_unique<ParametricMessage>(event, object); }; };
    // The answers show the routing. 4 goes to OnFirstEvent and answers -3, the button hit answers
    // the handler's 11, 69 answers the handler's 69, and unknown 99 answers 0.
    const Case cases[] = {
        {plain(4), -3},
        {[=] { return std::make_unique<ParametricUIButtonHitMessage>(object, 7); }, 11},
        {plain(35), 0},
        {plain(36), 0},
        {plain(50), 0},
        {[=] { return std::make_unique<OnObjectWidgetPrepCall>(object, &gObject); }, -8},
        {[=] { return std::make_unique<OnObjectWidgetPrepCall>(object, nullptr); }, 0},
        {[=] { return std::make_unique<ObjectContextMenuEvent>(46, object, 0, nullptr); }, 0},
        {[=] { return std::make_unique<ParametricCreatePluginStyle>(object, 1); }, -3},
        {[=] { return std::make_unique<ParametricUpdatePluginStyleObject>(object, 1); }, -3},
        {[=] { return std::make_unique<ParametricStyleWidgetChosen>(object, 1); }, -3},
        {[=] { return std::make_unique<ParametricEditPluginStyle>(object, 1); }, 0},
        {[=] { return std::make_unique<ParametricStyleMessage>(63, object, 1); }, 0},
        {plain(61), 0},
        {plain(69), 69},
        {plain(99), 0},
    };
    // SCOPED_TRACE tags any failure with the event number of the case.
    for (const Case& c : cases) {
        auto message = c.message();
        SCOPED_TRACE(message->event);
        EXPECT_EQ(host.SendParametric(*message), c.answer);
    }
    // Among these cases only event 4 and the button hit reach a recording handler.
    EXPECT_EQ(gObject.calls, (std::vector<std::string>{"first 4", "button 7"}));

    // The tool name: -8 with the handler's text left in the message, 0 and empty otherwise.
    ParametricGetToolNameMessage name(object);
    // With toolName empty, the handler's empty text gives answer 0.
    EXPECT_EQ(host.SendParametric(name), 0);
    EXPECT_EQ(Text(name.toolName), "");
    gObject.toolName = "DBCheckBox";
    EXPECT_EQ(host.SendParametric(name), -8);
    EXPECT_EQ(Text(name.toolName), "DBCheckBox");

    // Answers written into the message.
    ParametricEvent49Message question(object, 3);
    EXPECT_EQ(host.SendParametric(question), 0);
    EXPECT_EQ(question.output, 3000);
    // Event 52 is overridden to answer true; 58 uses the base handler, which leaves the flag at 0.
    ParametricQueryFlagMessage flag52(52, object), flag58(58, object);
    host.SendParametric(flag52);
    host.SendParametric(flag58);
    EXPECT_EQ(flag52.flag, 1);
    EXPECT_EQ(flag58.flag, 0);
    ParametricGetUsingLayerCutPlane cutPlane(object);
    // Preset to 1 so the test proves dispatch writes 0 into the field.
    cutPlane.usingCutPlane = 1;
    host.SendParametric(cutPlane);
    EXPECT_EQ(cutPlane.usingCutPlane, 0);
}

// Event 7: the handler's answer decides whether the value is cleared; a message that is not the
// special-edit record clears the special edit and answers 0 without asking the handler.
TEST_F(KVExtensionParametricTest, SpecialEdit) {
    SimExtension host(Host(), RecordingObject::kClassID);
    auto* sink = static_cast<RecordingObjectSink*>(host.ParametricSink());
    struct Case {
        int32_t handler;
        int32_t answer;
        int32_t valueAfter;
    };
    // Traced cases: handler -4 gives answer 0 and value 0; handler 0 gives 0 and 0; handler -5
    // gives -5 and 0; handler 3 gives -5 and keeps the value 9.
    for (const Case c : {Case{-4, 0, 0}, Case{0, 0, 0}, Case{-5, -5, 0}, Case{3, -5, 9}}) {
        SCOPED_TRACE(c.handler);
        gObject.specialEditAnswer = c.handler;
        // A null handle, special-edit value 12, value field 9. The sink keeps 12 after each case.
        ParametricSpecialEditMessage message(nullptr, 12, 9);
        EXPECT_EQ(host.SendParametric(message), c.answer);
        EXPECT_EQ(message.value, c.valueAfter);
        EXPECT_EQ(sink->GetSpecialEditValue(), 12);
    }
    gObject.calls.clear();
    // Event 7 without the special-edit record: it answers 0, clears the stored value and never
    // calls OnSpecialEdit.
    ParametricMessage plain(7, nullptr);
    EXPECT_EQ(host.SendParametric(plain), 0);
    EXPECT_EQ(sink->GetSpecialEditValue(), 0);
    EXPECT_TRUE(gObject.calls.empty()) << "no special edit without its record";
}

TEST_F(KVExtensionParametricTest, TheObjectHandleIsKeptAcrossNestedEvents) {
    SimExtension host(Host(), RecordingObject::kClassID);
    // Event 3 reaches OnRecalculate, which dispatches event 69 for a second handle from inside.
    ParametricMessage recalculate(3, reinterpret_cast<QNObjectHandle>(0x10));
    EXPECT_EQ(host.SendParametric(recalculate), 0);
    EXPECT_EQ(gObject.nestedSeen, reinterpret_cast<QNObjectHandle>(0x20));
    EXPECT_EQ(gObject.afterNested, reinterpret_cast<QNObjectHandle>(0x10));
    // Once dispatch returns, the sink holds no handle, so the handle is set only while an event is
    // being handled.
    EXPECT_EQ(static_cast<RecordingObjectSink*>(host.ParametricSink())->GetObjectHandle(), nullptr);
    EXPECT_EQ(gObject.calls.front(), "first 3") << "the first event comes before its own handler";
}

}  // namespace
