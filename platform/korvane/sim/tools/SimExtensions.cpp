#include "SimExtensions.h"

#include <cstdint>
#include <cstring>

#include "SimPluginLibrary.h"
#include "SimPluginObjects.h"
#include "SimTools.h"
#include "SimUpdateSupports.h"
#include "sdk/TXString.h"
#include "sdk/TXStringArray.h"

namespace KorvaneSim {

using namespace Korvane::Extension;

namespace {

// The leading fields of a TXString, in the layout the host shares with the module: the table
// pointer, the capacity, the length, the buffer and the characters.
struct SharedStringHead {
    const void* table;
    uint64_t capacity;
    uint64_t length;
    const unsigned char* buffer;
    const char* chars;
};
static_assert(sizeof(SharedStringHead) <= sizeof(TXString));

// The fields of a TXStringArray: the table pointer, the growth step, the count, the capacity
// and the elements.
struct SharedArrayHead {
    const void* table;
    uint64_t growthStep;
    uint64_t count;
    uint64_t capacity;
    const unsigned char* elements;
};
static_assert(sizeof(SharedArrayHead) == sizeof(TXStringArray));

// One message to a kind's sink, as one host message: queued recalculations wait until the
// outermost message returns, and the selection's watchers hear of it then.
template <class Sink, class Message>
std::optional<int32_t> Deliver(Sink* sink, Message& message) {
    if (!sink) return std::nullopt;
    SimPluginObjects& objects = GetPluginObjects();
    objects.MessageStarted();
    const int32_t answer = sink->Event(&message);
    objects.MessageEnded();
    if (!objects.InMessage()) NotifySelectionChange();
    return answer;
}

}  // namespace

// The string is the module's, whose type information lives in the module out of the host's
// sight: the host reads the shared fields as they lie and leaves type checks to the module.
__attribute__((no_sanitize("undefined"))) std::string ModuleStringText(const TXString& text) {
    SharedStringHead head;
    std::memcpy(&head, static_cast<const void*>(&text), sizeof head);
    return head.chars ? std::string(head.chars, head.length) : std::string();
}

__attribute__((no_sanitize("undefined"))) std::vector<std::string> ModuleStringArrayTexts(const TXStringArray& array) {
    SharedArrayHead head;
    std::memcpy(&head, static_cast<const void*>(&array), sizeof head);
    std::vector<std::string> texts;
    for (uint64_t i = 0; i < head.count; ++i)
        texts.push_back(ModuleStringText(*reinterpret_cast<const TXString*>(head.elements + i * sizeof(TXString))));
    return texts;
}

std::string UniversalNameOf(IExtension* extension) { return ModuleStringText(extension->GetUniversalName()); }

std::optional<std::string> QueryUniversalName(SimHost& host, const KVIID& classID) {
    IKVUnknown* object = host.CreateObject(classID);
    if (!object) return std::nullopt;
    // The class's kind tells the host the object is an extension.
    std::string name = UniversalNameOf(static_cast<IExtension*>(object));
    object->Release();
    return name;
}

void ResetExtensionHosting() {
    GetToolHost().Reset();
    GetPluginLibrary().Reset();
}

// ---- SimExtension ----------------------------------------------------------------------------------

SimExtension::SimExtension(SimHost& host, const KVIID& classID) {
    // The host serves its plug-in library to the extensions it runs.
    InstallPluginLibrary(host);
    const SimRegistration* registration = host.FindRegistration(classID);
    // Only the three extension kinds answer the extension interface.
    if (!registration || !(registration->kindID == Korvane::kKindMenuCommand ||
                           registration->kindID == Korvane::kKindTool ||
                           registration->kindID == Korvane::kKindParametric))
        return;
    fExtension = static_cast<IExtension*>(host.CreateObject(classID));
}

SimExtension::~SimExtension() {
    for (auto it = fAnswers.rbegin(); it != fAnswers.rend(); ++it) (*it)->Release();
    fAnswers.clear();
    if (fExtension) fExtension->Release();
}

IEventSink* SimExtension::AskSink(const KVIID& iid) {
    if (!fExtension) return nullptr;
    IEventSink* sink = fExtension->GetEventSink(iid);
    if (sink) fAnswers.push_back(sink);
    return sink;
}

IMenuEventSink* SimExtension::MenuSink() {
    if (!fMenuSink) fMenuSink = AskSink(IID_MenuEventSink);
    return static_cast<IMenuEventSink*>(fMenuSink);
}

IToolEventSink* SimExtension::ToolSink() {
    if (!fToolSink) fToolSink = AskSink(IID_ToolEventSink);
    return static_cast<IToolEventSink*>(fToolSink);
}

IParametricEventSink* SimExtension::ParametricSink() {
    if (!fParametricSink) fParametricSink = AskSink(IID_ParametricEventSink);
    return static_cast<IParametricEventSink*>(fParametricSink);
}

std::optional<int32_t> SimExtension::SendMenu(MenuMessage& message) { return Deliver(MenuSink(), message); }

std::optional<int32_t> SimExtension::SendTool(ToolMessage& message) { return Deliver(ToolSink(), message); }

std::optional<int32_t> SimExtension::SendParametric(ParametricMessage& message) {
    return Deliver(ParametricSink(), message);
}

std::optional<SimExtension::MenuRun> SimExtension::RunMenuCommand(int16_t item) {
    MenuChunkInfo query(kMenuQueryEnabled, item);
    std::optional<int32_t> enabled = SendMenu(query);
    if (!enabled) return std::nullopt;
    MenuRun run;
    run.enabledAnswer = *enabled;
    if (*enabled == kMenuItemDisabled) return run;
    MenuChunkInfo execute(kMenuExecute, item);
    run.executeAnswer = SendMenu(execute);
    return run;
}

std::vector<std::string> SimExtension::MenuItems() {
    std::vector<std::string> items;
    auto* chunk = static_cast<IMenuChunk2Provider*>(AskSink(IID_MenuChunkProvider));
    if (!chunk) return items;
    const uint64_t count = chunk->GetItemCount();
    for (uint64_t i = 0; i < count; ++i) items.push_back(ModuleStringText(chunk->GetItemText(static_cast<int64_t>(i))));
    return items;
}

const SimRegistration* FindMenuCommand(SimHost& host, const std::string& name) {
    for (const SimRegistration& registration : host.RegistrationsOfKind(Korvane::kKindMenuCommand)) {
        std::optional<std::string> answered = QueryUniversalName(host, registration.classID);
        if (answered && *answered == name) return host.FindRegistration(registration.classID);
    }
    return nullptr;
}

}  // namespace KorvaneSim
