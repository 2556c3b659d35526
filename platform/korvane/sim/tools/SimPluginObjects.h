// The simulated host's plug-in objects (type 86): each made from a definition of the module's
// plug-in object extensions (SimParametricDefinitions) with a parameter record of the definition's
// format, and the host's per-parameter properties (visibility 771, enabled 772, a boolean property
// 1097, 1-based; 0 and past the end refused), its style id (slot 1909, set by tests), its path and
// profile groups (659 to 662). Slot 756 answers the provider's localized name of a parameter.
// Plug-in styles: slot 248's requests are recorded and answered with what a test set; slot 708
// gives each name (ignoring case) a number of its own, the same on every call.
//
// 371 (name, point, angle) and 658 (name, path object) make one with its entity matrix (297) and a
// parameter record of the definition's defaults; 372 answers the definition's format; an unknown
// name gives null. 371, 658 and 153 queue a recalculation (event 3 to the definition's event sink,
// one pending per object), sent when the host's current message to the module returns or when a
// test drains the queue; with RecalculateAtOnce the event goes out inside the call. Before event 3
// the object's members are deleted; plug-in objects made during it become its members.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "korvane/HostRecords.h"

namespace KorvaneSim {

class SimHost;
struct SimParametricDefinition;

struct SimParameterProperties {
    bool visible = true;
    bool enabled = true;
    bool boolProperty = false;
};

struct SimPluginObject {
    const SimParametricDefinition* definition = nullptr;
    QNObjectHandle record = nullptr;
    std::vector<SimParameterProperties> properties;
    int32_t styleID = 0;
    QNObjectHandle pathGroup = nullptr;
    QNObjectHandle profileGroup = nullptr;
    TransformMatrix matrix{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::vector<QNObjectHandle> members;
    int recalculations = 0;  // events 3 sent
};

class SimPluginObjects {
public:
    SimPluginObject* Find(QNObjectHandle object);
    // Registers a plug-in object made elsewhere in the document.
    SimPluginObject& Add(QNObjectHandle object, const SimParametricDefinition* definition, QNObjectHandle record);
    void SetStyleID(QNObjectHandle object, int32_t id);
    // Makes a plug-in object of the universal name (ignoring case); null when no definition has it.
    QNObjectHandle Create(const std::string& universalName, const WorldPt& point, double angle, QNObjectHandle path);
    // Deletes an object and its members from the document.
    void Delete(QNObjectHandle object);

    void QueueRecalculation(QNObjectHandle object);
    void DrainRecalculations();
    size_t PendingRecalculations() const { return fPending.size(); }
    void SetRecalculateAtOnce(bool atOnce) { fAtOnce = atOnce; }
    // The host's messages to the module: the queue is drained when the outermost one returns.
    void MessageStarted() { ++fMessageDepth; }
    void MessageEnded();

    size_t Count() const { return fObjects.size(); }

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

    std::map<QNObjectHandle, SimPluginObject> fObjects;
    std::vector<QNObjectHandle> fPending;
    std::vector<QNObjectHandle> fRecalculating;  // objects inside their event 3, innermost last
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
