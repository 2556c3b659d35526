// The simulated host's service over plug-in objects (type 86). The objects themselves are objects
// of its document (SimDocument): each made from a definition of the module's plug-in object
// extensions (SimParametricDefinitions), its place its matrix (297, 298, slot 163), its parameter
// record of the definition's format on its auxiliary list, its path and profile groups (658 to
// 662) and what its recalculation made among its members. The document also keeps the host's
// per-parameter properties (visibility 771, enabled 772, a boolean property 1097, 1-based; 0 and
// past the end refused) and the style id (slot 1909, set by tests). Slot 756 answers the provider's
// localized name of a parameter. Plug-in styles: slot 248's requests are recorded and answered with
// what a test set; slot 708 gives each name (ignoring case) a number of its own, the same on every
// call.
//
// 371 (name, point, angle) and 658 (name, path object) make one at the point turned by the angle,
// with a parameter record of the definition's defaults; 658 puts the path into a new group, the
// object's path group. 372 answers the definition's format; an unknown name gives null. 371, 658
// and 153 queue a recalculation (event 3 to the definition's event sink, one pending per object),
// sent when the host's current message to the module returns or when a test drains the queue;
// with RecalculateAtOnce the event goes out inside the call. Before event 3 the object's members
// other than its path and profile groups are deleted; everything made during it goes into the
// object as its members; the module may move one out again (111, 113). A drain sends whatever
// is queued, before it or by its own sends, however many objects that is; an object it would send
// more than kMaxSendsOfAnObjectPerDrain times is caught in recalculations that keep queueing each
// other, and fails the drain, which is logged and stops; so does a drain whose recalculations make
// (and so queue) new objects until more of them are alive at once than the document held when it
// began plus kObjectsADrainMayMakeBeyondTheDocument, since such objects are each sent once and
// would never end it. Tests send an object its other events:
// the set-up of its extended properties (event 5) and a press of one of its property buttons
// (event 35).
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "SimDocument.h"
#include "korvane/ExtensionMessages.h"
#include "korvane/HostRecords.h"

namespace KorvaneSim {

class SimHost;
struct SimParametricDefinition;

class SimPluginObjects {
public:
    // What the document keeps for a live plug-in object; null for anything else.
    SimPluginObject* Find(QNObjectHandle object);
    void SetStyleID(QNObjectHandle object, int32_t id);
    // Makes a plug-in object of the universal name (ignoring case) in the current group; null when
    // no definition has it, or for 658 (a path given) when the path cannot go into the object.
    QNObjectHandle Create(const std::string& universalName, const WorldPt& point, double angle, QNObjectHandle path);
    // Deletes an object with everything in it.
    void Delete(QNObjectHandle object);
    // The object's definition in the host's register; null when the register has none of its number.
    const SimParametricDefinition* DefinitionOf(QNObjectHandle object);
    // The object's parameter record: the first record on its auxiliary list of a parametric format.
    QNObjectHandle ParameterRecord(QNObjectHandle object);
    // The object's members other than its path and profile groups, in list order.
    std::vector<QNObjectHandle> MadeMembers(QNObjectHandle object);
    // The member group playing the role; null when there is none.
    QNObjectHandle RoleGroup(QNObjectHandle object, SimPluginRole role);
    // Makes `group` the object's group of the role: it moves into the object, and a group that
    // played the role before is deleted. False when the group cannot go there.
    bool SetRoleGroup(QNObjectHandle object, QNObjectHandle group, SimPluginRole role);

    // A loop is told by an object sent again and again, never by how many objects an import queues.
    static constexpr size_t kMaxSendsOfAnObjectPerDrain = 100;
    // A runaway is told by recalculations keeping more new objects alive than the document held
    // when the drain began, and this many more.
    static constexpr size_t kObjectsADrainMayMakeBeyondTheDocument = 10000;
    void QueueRecalculation(QNObjectHandle object);
    void DrainRecalculations();
    // The host sends what it has queued in an order of its own: the queue shuffled by the seed.
    void ShuffleRecalculations(uint32_t seed);
    // Drains that stopped at a loop, since the last take.
    std::vector<std::string> TakeFailures() { return std::exchange(fFailures, {}); }
    // An event to the object's sink as one host message: the answer, or nullopt without a sink.
    std::optional<int32_t> SendEvent(Korvane::Extension::ParametricMessage& message);
    std::optional<int32_t> InitExtendedProperties(QNObjectHandle object, int32_t objectId);
    std::optional<int32_t> PressButton(QNObjectHandle object, int32_t buttonId);
    // Recalculations queued for objects still alive.
    size_t PendingRecalculations() const;
    void SetRecalculateAtOnce(bool atOnce) { fAtOnce = atOnce; }
    // The host's messages to the module: the queue is drained when the outermost one returns.
    void MessageStarted() { ++fMessageDepth; }
    bool InMessage() const { return fMessageDepth > 0; }
    void MessageEnded();

    // Live plug-in objects in the document.
    size_t Count() const;

    // Selectors 873 and 872 (a property or property flag of the object of an event id, set to a
    // boolean) and 896 (the property request of an event id), in order; each answers true.
    struct PropertyCall {
        int32_t selector;
        int32_t objectId;
        int32_t property;  // 0 for 896
        bool value;
    };
    const std::vector<PropertyCall>& PropertyCalls() const { return fPropertyCalls; }
    void RecordPropertyCall(PropertyCall call) { fPropertyCalls.push_back(call); }

    // Request 3463 of selector 326 (sub-request, control object, link object, value): recorded;
    // false for a record that names no live objects.
    struct ObjectLinkRequest {
        int16_t subRequest;
        QNObjectHandle control;
        QNObjectHandle link;
        int32_t value;
    };
    bool ServeObjectLinkRequest(uint64_t operand);
    const std::vector<ObjectLinkRequest>& ObjectLinkRequests() const { return fObjectLinkRequests; }

    struct StyleRequest {
        QNObjectHandle style = nullptr;
        int64_t argument = 0;
    };
    int64_t AnswerStyleRequest(QNObjectHandle style, int64_t argument);
    const std::vector<StyleRequest>& StyleRequests() const { return fStyleRequests; }
    void SetStyleRequestAnswer(int64_t answer) { fStyleRequestAnswer = answer; }
    int32_t NameNumber(const std::string& name);
    void Clear();

private:
    void SendRecalculation(QNObjectHandle object);

    // The queue in the order the host sends it, and which handles it holds: queueing and taking
    // the front stay constant time however many objects an import queues.
    std::deque<QNObjectHandle> fPending;
    std::unordered_set<QNObjectHandle> fQueued;
    std::vector<std::string> fFailures;
    std::vector<PropertyCall> fPropertyCalls;
    std::vector<ObjectLinkRequest> fObjectLinkRequests;
    bool fAtOnce = false;
    int fMessageDepth = 0;
    std::vector<StyleRequest> fStyleRequests;
    int64_t fStyleRequestAnswer = 0;
    std::map<std::string, int32_t> fNameNumbers;  // by lower-case name
};

SimPluginObjects& GetPluginObjects();

void InstallPluginObjects(SimHost& host);
void ResetPluginObjects();

}  // namespace KorvaneSim
