/*
 * Tracks the document's plug-in objects and serves the host rows and SDK slots that read and
 * change them. Create looks up a definition by name, case-insensitively. It adds a plug-in object,
 * optionally with a path group, attaches a record of the definition's parametric format and queues
 * a recalculation. Queued objects wait once each in fPending, guarded by fQueued, and are sent
 * when the outermost message ends, or at once when fAtOnce is set. Each send first deletes what
 * the previous run made, then sends the event to the extension inside the document's
 * recalculation. DrainRecalculations stops chains that keep queueing each other and records why in
 * fFailures.
 */
#include "SimPluginObjects.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "SimDocument.h"
#include "SimDocumentServices.h"
#include "SimExtensions.h"
#include "SimFiles.h"
#include "SimHost.h"
#include "SimMath.h"
#include "SimRecords.h"
#include "SimParametricDefinitions.h"
#include "SimSDK.h"
#include "SimTextConversion.h"
#include "korvane/ExtensionMessages.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXTraversal.h"
#include "sdk/HXVertices.h"
#include "sdk/TXString.h"

namespace KorvaneSim {

namespace {

// Compares bytes case-insensitively and stops at the first NUL.
bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

SimDrawObject* PluginObject(QNObjectHandle handle) {
    // Null unless the handle resolves to a plug-in object.
    SimDrawObject* object = GetDocument().Peek(handle);
    return object && object->type == SimType::kPlugin ? object : nullptr;
}

}  // namespace

// Points into the draw object's own plug-in data, so it lasts only as long as that object.
SimPluginObject* SimPluginObjects::Find(QNObjectHandle object) {
    SimDrawObject* found = PluginObject(object);
    return found ? &found->plugin : nullptr;
}

void SimPluginObjects::SetStyleID(QNObjectHandle object, int32_t id) {
    if (SimPluginObject* entry = Find(object)) entry->styleID = id;
}

const SimParametricDefinition* SimPluginObjects::DefinitionOf(QNObjectHandle object) {
    const SimPluginObject* entry = Find(object);
    const SimParametricDefinitions* definitions = CurrentParametricDefinitions();
    // Null when no register is current, since objects refer to definitions only by number.
    if (!entry || !definitions) return nullptr;
    for (const auto& d : definitions->Definitions())
        if (d->number == entry->definition) return d.get();
    return nullptr;
}

QNObjectHandle SimPluginObjects::ParameterRecord(QNObjectHandle object) {
    SimDocument& document = GetDocument();
    const SimDrawObject* found = PluginObject(object);
    // Walks the object's aux list and returns the first record whose format is marked parametric.
    for (const SimDrawObject* a = found ? found->auxFirst : nullptr; a; a = a->next) {
        if (a->type != SimType::kRecord) continue;
        const SimDrawObject* format = document.Peek(a->definition);
        if (format && format->formatData.parametric) return const_cast<SimDrawObject*>(a)->Handle();
    }
    return nullptr;
}

std::vector<QNObjectHandle> SimPluginObjects::MadeMembers(QNObjectHandle object) {
    std::vector<QNObjectHandle> members;
    SimDrawObject* found = PluginObject(object);
    // Only members without a role count as made: the path and profile groups carry a role and
    // survive every recalculation.
    for (SimDrawObject* m = found ? found->first : nullptr; m; m = m->next)
        if (m->pluginRole == SimPluginRole::kNone) members.push_back(m->Handle());
    return members;
}

QNObjectHandle SimPluginObjects::RoleGroup(QNObjectHandle object, SimPluginRole role) {
    SimDrawObject* found = PluginObject(object);
    for (SimDrawObject* m = found ? found->first : nullptr; m; m = m->next)
        if (m->pluginRole == role) return m->Handle();
    return nullptr;
}

bool SimPluginObjects::SetRoleGroup(QNObjectHandle object, QNObjectHandle group, SimPluginRole role) {
    SimDocument& document = GetDocument();
    SimDrawObject* owner = document.Find(object);
    SimDrawObject* made = document.Find(group);
    if (!owner || owner->type != SimType::kPlugin || !made || made->type != SimType::kGroup) return false;
    const QNObjectHandle old = RoleGroup(object, role);
    // The group already in that role succeeds without moving anything.
    if (old == group) return true;
    // Fails before any change; the old group is deleted only after the new one is appended, so a
    // failed call keeps the old one.
    if (!document.CanMove(made, owner, false)) return false;
    document.AppendMember(owner, made);
    made->pluginRole = role;
    if (old) document.Delete(old);
    return true;
}

QNObjectHandle SimPluginObjects::Create(const std::string& universalName, const WorldPt& point, double angle,
                                        QNObjectHandle path) {
    const SimParametricDefinitions* definitions = CurrentParametricDefinitions();
    const SimParametricDefinition* definition = nullptr;
    // Without a break, the last definition whose name matches wins.
    if (definitions)
        for (const auto& d : definitions->Definitions())
            if (SameName(d->universalName, universalName)) definition = d.get();
    SimDocument& document = GetDocument();
    // Fails when no definition matches or its format no longer resolves in the document.
    if (!definition || !document.Peek(definition->formatHandle)) return nullptr;
    // The path goes into the new object, which goes into the current group.
    SimDrawObject* pathObject = nullptr;
    if (path) {
        pathObject = document.Find(path);
        // Checked before anything is added, so a path that cannot move leaves the document
        // unchanged.
        if (!pathObject || !document.CanMove(pathObject, document.Peek(document.CurrentGroup()), false)) return nullptr;
    }
    SimDrawObject drawObject;
    drawObject.type = SimType::kPlugin;
    drawObject.hasMatrix = true;
    // The rotation is about the origin, and the offsets then place that origin at `point`.
    drawObject.matrix = SimMath::RotationAbout(0, 0, angle);
    drawObject.matrix.xOff = point.x;
    drawObject.matrix.yOff = point.y;
    drawObject.plugin.definition = definition->number;
    // One default property set per parameter, indexed from 1 by PropertiesOf.
    drawObject.plugin.properties.assign(definition->format.size(), SimParameterProperties{});
    const QNObjectHandle object = document.Add(drawObject);
    if (pathObject) {
        SimDrawObject group;
        group.type = SimType::kGroup;
        // The group is added inside the new object and the path moved into it; its role keeps
        // MadeMembers from deleting it.
        SimDrawObject* pathGroup = document.Peek(document.Add(group, object));
        document.AppendMember(pathGroup, pathObject);
        pathGroup->pluginRole = SimPluginRole::kPathGroup;
    }
    // The record comes before the recalculation is queued.
    GetRecords().CreateRecord(definition->formatHandle, object);
    QueueRecalculation(object);
    return object;
}

void SimPluginObjects::Delete(QNObjectHandle object) { GetDocument().Delete(object); }

void SimPluginObjects::QueueRecalculation(QNObjectHandle object) {
    if (!Find(object)) return;
    // At-once mode bypasses the queue and the drain's limits.
    if (fAtOnce) return SendRecalculation(object);
    // An object already pending is not added again and keeps its place in the queue.
    if (fQueued.insert(object).second) fPending.push_back(object);
}

size_t SimPluginObjects::PendingRecalculations() const {
    // Deleted objects stay in fPending until drained; they are left out of this count, and
    // SendRecalculation skips them.
    return static_cast<size_t>(std::count_if(fPending.begin(), fPending.end(),
                                             [](QNObjectHandle h) { return PluginObject(h) != nullptr; }));
}

void SimPluginObjects::DrainRecalculations() {
    if (fPending.empty()) return;
    SimDocument& document = GetDocument();
    // Sends by object, for this drain: an import sends each of its many objects a few times, a
    // loop sends the same ones on and on.
    std::unordered_map<QNObjectHandle, size_t> sends;
    // Objects made during this drain as they are sent, those a later recalculation deleted pruned
    // when the list reaches its bound: a recalculation that makes a new object every time sends
    // none twice, while one that remakes its own members keeps as many alive as it replaced.
    const int32_t firstMade = document.NextInternalIndex();
    // The bound on objects made and still alive during this drain: those in the document when it
    // starts, plus a fixed margin.
    const size_t mayKeep = document.ObjectCount() + kObjectsADrainMayMakeBeyondTheDocument;
    std::vector<QNObjectHandle> made;
    size_t pruneAt = mayKeep;
    for (size_t sent = 0; !fPending.empty(); ++sent) {
        const QNObjectHandle object = fPending.front();
        const SimDrawObject* found = PluginObject(object);
        std::string cause;
        // Every pop counts toward the object's sends, including those of objects deleted
        // meanwhile.
        if (++sends[object] > kMaxSendsOfAnObjectPerDrain) {
            cause = "an object was sent " + std::to_string(kMaxSendsOfAnObjectPerDrain) + " times";
        } else if (found && found->internalIndex >= firstMade && sends[object] == 1) {
            made.push_back(object);
            // With mayKeep 100, the first prune comes at 101 made. If 101 are still alive, the
            // drain fails. If 40 are alive, the next prune is at max(100, 90) = 100. If 90 are
            // alive, it is at 140.
            if (made.size() > pruneAt) {
                made.erase(std::remove_if(made.begin(), made.end(), [](QNObjectHandle h) { return !PluginObject(h); }),
                           made.end());
                if (made.size() > mayKeep)
                    cause = "they made " + std::to_string(made.size()) + " new objects, more than " +
                            std::to_string(mayKeep) + " alive at once";
                // Pruned again only after half the bound more: each prune costs what it walks, and a
                // runaway is still stopped within half the bound of it.
                pruneAt = std::max(mayKeep, made.size() + mayKeep / 2);
            }
        }
        // A failure drops the whole queue unsent and keeps the message in fFailures.
        if (!cause.empty()) {
            fFailures.push_back("recalculations keep queueing each other: " + cause + "; " +
                                std::to_string(fPending.size()) + " still pending after " + std::to_string(sent));
            fPending.clear();
            fQueued.clear();
            return;
        }
        // Popped and unmarked before sending, so the recalculation can queue the same object
        // again.
        fPending.pop_front();
        fQueued.erase(object);
        SendRecalculation(object);
    }
}

void SimPluginObjects::ShuffleRecalculations(uint32_t seed) {
    // The same seed always gives the same order.
    std::mt19937 random(seed);
    std::shuffle(fPending.begin(), fPending.end(), random);
}

bool SimPluginObjects::ServeObjectLinkRequest(uint64_t operand) {
    // The operand carries a pointer to the request. Both handles must resolve; the request is only
    // recorded, not carried out.
    const auto* request = reinterpret_cast<const ::ObjectLinkRequest*>(operand);
    if (!request || !request->data) return false;
    SimDocument& document = GetDocument();
    if (!document.Find(request->data->control) || !document.Find(request->data->link)) return false;
    fObjectLinkRequests.push_back({request->subRequest, request->data->control, request->data->link, request->data->value});
    return true;
}

std::optional<int32_t> SimPluginObjects::SendEvent(Korvane::Extension::ParametricMessage& message) {
    const SimParametricDefinition* definition = DefinitionOf(message.object);
    // Null for an object without a definition or with one that has no extension; otherwise the
    // extension's answer.
    if (!definition || !definition->extension) return std::nullopt;
    return definition->extension->SendParametric(message);
}

std::optional<int32_t> SimPluginObjects::InitExtendedProperties(QNObjectHandle object, int32_t objectId) {
    Korvane::Extension::ParametricInitXPropsMessage message(object, objectId);
    return SendEvent(message);
}

std::optional<int32_t> SimPluginObjects::PressButton(QNObjectHandle object, int32_t buttonId) {
    Korvane::Extension::ParametricUIButtonHitMessage message(object, buttonId);
    return SendEvent(message);
}

void SimPluginObjects::MessageEnded() {
    // A call at depth zero does nothing; the queue is drained only when the depth comes back to
    // zero.
    if (fMessageDepth > 0 && --fMessageDepth == 0) DrainRecalculations();
}

void SimPluginObjects::SendRecalculation(QNObjectHandle object) {
    SimDocument& document = GetDocument();
    SimDrawObject* found = PluginObject(object);  // an object deleted since it was queued is skipped
    const SimParametricDefinition* definition = DefinitionOf(object);
    // Objects of definitions without an extension keep their queue turn but get no event.
    if (!found || !definition || !definition->extension) return;
    // What the last run made goes first; what this event makes goes into the object.
    for (QNObjectHandle member : MadeMembers(object))
        if (document.Peek(member)) document.Delete(member);
    // Counted before the event is sent, whatever the extension does.
    ++found->plugin.recalculations;
    Korvane::Extension::ParametricMessage message(3, object);
    document.EnterRecalculation(found);
    // With the depth raised, a MessageEnded that brings it back to this level does not reach zero,
    // so the queue is not drained from inside this send.
    ++fMessageDepth;
    definition->extension->SendParametric(message);
    --fMessageDepth;
    document.LeaveRecalculation();
}

// Counts the document's live plug-in objects, not anything tracked here.
size_t SimPluginObjects::Count() const { return GetDocument().LiveObjectsOfType(SimType::kPlugin).size(); }

void SimPluginObjects::Clear() {
    // Resets queue, records and modes only; the document's objects are left as they are.
    fPending.clear();
    fQueued.clear();
    fFailures.clear();
    fPropertyCalls.clear();
    fObjectLinkRequests.clear();
    fAtOnce = false;
    fMessageDepth = 0;
    fStyleRequests.clear();
    fStyleRequestAnswer = 0;
    fNameNumbers.clear();
}

int64_t SimPluginObjects::AnswerStyleRequest(QNObjectHandle style, int64_t argument) {
    fStyleRequests.push_back({style, argument});
    return fStyleRequestAnswer;
}

int32_t SimPluginObjects::NameNumber(const std::string& name) {
    std::string key = name;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // emplace keeps the first number given to a name. New names get the next number from 1001,
    // case-insensitively, in order of first lookup: "Door" 1001, "Window" 1002, "DOOR" 1001.
    auto [it, added] = fNameNumbers.emplace(key, static_cast<int32_t>(fNameNumbers.size()) + 1001);
    return it->second;
}

SimPluginObjects& GetPluginObjects() {
    static SimPluginObjects objects;
    return objects;
}

void QueuePluginRecalculation(QNObjectHandle object) { GetPluginObjects().QueueRecalculation(object); }

bool ServeObjectLinkRequest(uint64_t operand) { return GetPluginObjects().ServeObjectLinkRequest(operand); }

namespace {

// The properties of a 1-based parameter; null for 0, past the end or no plug-in object.
SimParameterProperties* PropertiesOf(QNObjectHandle object, int16_t parameter) {
    SimDrawObject* found = GetDocument().Find(object);
    // Parameters are 1-based: with three properties, 1 to 3 resolve and 0 or 4 give null.
    if (!found || found->type != SimType::kPlugin || parameter < 1 ||
        static_cast<size_t>(parameter) > found->plugin.properties.size())
        return nullptr;
    return &found->plugin.properties[static_cast<size_t>(parameter) - 1];
}

QNObjectHandle RoleGroupOf(QNObjectHandle object, SimPluginRole role) {
    SimDrawObject* found = GetDocument().Find(object);
    return found && found->type == SimType::kPlugin ? GetPluginObjects().RoleGroup(object, role) : nullptr;
}

}  // namespace

void InstallPluginObjects(SimHost& host) {
    host.Install<hx::rows::CreateCustomObject>([](const unsigned char* name, const WorldPt* point, double angle, uint8_t) -> QNObjectHandle {
        if (!name) return nullptr;
        // A null point places the object at the origin; the last flag is ignored.
        const WorldPt at = point ? *point : WorldPt{0, 0};
        return GetPluginObjects().Create(std::string(reinterpret_cast<const char*>(name + 1), name[0]), at, angle, nullptr);
    });
    // A path object is needed: it becomes the content of the object's path group.
    host.Install<hx::rows::CreateCustomObjectPath>([](const unsigned char* name, QNObjectHandle path, QNObjectHandle, uint8_t) -> QNObjectHandle {
        if (!name || !path) return nullptr;
        // The object is placed at the origin with angle 0.
        return GetPluginObjects().Create(std::string(reinterpret_cast<const char*>(name + 1), name[0]), WorldPt{0, 0}, 0.0, path);
    });
    // Case-insensitive; the first definition with the name answers.
    host.Install<hx::rows::GetCustomObjectDefinition>([](const unsigned char* name, auto) -> QNObjectHandle {
        const SimParametricDefinitions* definitions = CurrentParametricDefinitions();
        if (!name || !definitions) return nullptr;
        const std::string wanted(reinterpret_cast<const char*>(name + 1), name[0]);
        for (const auto& d : definitions->Definitions())
            if (SameName(d->universalName, wanted)) return d->formatHandle;
        return nullptr;
    });
    // Selectors 153 and 297 (recalculation, entity matrix) are served with the document's.
    host.Install<hx::rows::SetParameterVisibility>([](QNObjectHandle object, auto parameter, uint8_t visible) {
        // An out-of-range parameter or a handle that is not a plug-in object is ignored silently.
        if (auto* p = PropertiesOf(object, static_cast<int16_t>(parameter))) p->visible = visible != 0;
    });
    host.Install<hx::rows::EnableParameter>([](QNObjectHandle object, auto parameter, uint8_t enabled) {
        if (auto* p = PropertiesOf(object, static_cast<int16_t>(parameter))) p->enabled = enabled != 0;
    });
    // Reports 0 when the parameter does not resolve and 1 once it is set.
    host.Install<hx::rows::SetParameterBoolProperty>([](QNObjectHandle object, auto parameter, uint8_t value) -> uint8_t {
        auto* p = PropertiesOf(object, static_cast<int16_t>(parameter));
        if (!p) return 0;
        p->boolProperty = value != 0;
        return 1;
    });
    host.Install<hx::rows::SetObjectProperty>([](int32_t objectId, int32_t property, uint8_t value) -> uint8_t {
        // These three rows only record the call and always report success.
        GetPluginObjects().RecordPropertyCall({873, objectId, property, value != 0});
        return 1;
    });
    host.Install<hx::rows::SetObjectPropertyFlag>([](int32_t objectId, int32_t property, uint8_t value) -> uint8_t {
        GetPluginObjects().RecordPropertyCall({872, objectId, property, value != 0});
        return 1;
    });
    host.Install<hx::rows::SendObjectPropertyRequest>([](int32_t objectId) -> uint8_t {
        GetPluginObjects().RecordPropertyCall({896, objectId, 0, false});
        return 1;
    });
    host.Install<hx::rows::GetCustomObjectPath>(
        [](QNObjectHandle object) -> QNObjectHandle { return RoleGroupOf(object, SimPluginRole::kPathGroup); });
    host.Install<hx::rows::SetCustomObjectPath>([](QNObjectHandle object, QNObjectHandle group) -> uint8_t {
        return GetPluginObjects().SetRoleGroup(object, group, SimPluginRole::kPathGroup) ? 1 : 0;
    });
    host.Install<hx::rows::GetCustomObjectProfileGroup>(
        [](QNObjectHandle object) -> QNObjectHandle { return RoleGroupOf(object, SimPluginRole::kProfileGroup); });
    host.Install<hx::rows::SetCustomObjectProfileGroup>([](QNObjectHandle object, QNObjectHandle group) -> uint8_t {
        return GetPluginObjects().SetRoleGroup(object, group, SimPluginRole::kProfileGroup) ? 1 : 0;
    });
}

void ResetPluginObjects() { GetPluginObjects().Clear(); }

// ---- the ISDK slots of plug-in objects -----------------------------------------------------------

bool SimSDK::GetParameterDisplayText(const TXString& formatName, const TXString& fieldName, TXString& out) {
    // Each slot first tallies its call through Count.
    Count(756);
    const SimParametricDefinitions* definitions = CurrentParametricDefinitions();
    // The format is found by exact universal name and the field by exact universal name; the
    // answer is that field's localized name.
    const SimParametricDefinition* definition =
        definitions ? definitions->Find(std::string(formatName.GetCharPtr(), formatName.GetLength())) : nullptr;
    if (!definition) return false;
    const std::string field(fieldName.GetCharPtr(), fieldName.GetLength());
    for (const SimParameterField& parameter : definition->format) {
        if (parameter.universalName != field) continue;
        return AssignKeptText(out, parameter.localizedName);
    }
    return false;
}

int64_t SimSDK::PluginStyleRequest(QNObject* style, int64_t argument) {
    Count(248);
    return GetPluginObjects().AnswerStyleRequest(style, argument);
}

void SimSDK::LookupNameNumber(const TXString& name, int32_t* number) {
    Count(708);
    if (number) *number = GetPluginObjects().NameNumber(std::string(name.GetCharPtr(), name.GetLength()));
}

void SimSDK::GetPluginStyleID(QNObject* object, int32_t* id) {
    Count(1909);
    SimDrawObject* found = GetDocument().Find(object);
    SimPluginObject* entry = found && found->type == SimType::kPlugin ? &found->plugin : nullptr;
    // The id is left untouched for a handle that is not a plug-in object or whose style id is 0.
    if (entry && id && entry->styleID != 0) *id = entry->styleID;
}

}  // namespace KorvaneSim
