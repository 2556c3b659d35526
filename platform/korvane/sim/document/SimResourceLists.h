// The simulated host's resource lists. The document's resources are objects of its tree (type
// kResource, with their resource type: 97 are the textures) on the header's auxiliary list,
// named through its name index; slots 684, 1561 and 1799 make a list of the resources of a type,
// slots 687, 689, 690 and 693 read it, and slot 686 disposes of it. The pass-through slots (683,
// 685, 691, 1787) are recorded and answer what the test set. Disposing of an unknown list, or of
// one twice, and an exception that leaves the module's item callback of slot 1382, are misuses
// the test fixture reports.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "korvane/HostRecords.h"

namespace KorvaneSim {

struct SimDrawObject;

// Textures are the resources of this type.
constexpr int16_t kTextureResourceType = 97;

// One call of a pass-through or build slot, as the host received it.
struct SimResourceListCall {
    int32_t slot = 0;
    int32_t listID = 0;
    int64_t argument = 0;  // item, 64-bit argument, type or source
    std::string name;      // the name of slot 684
};

class SimResourceLists {
public:
    // A resource of the document (named when the name is not empty and free); answers its handle.
    QNObjectHandle AddResource(int16_t type, const std::string& name, const std::string& name2 = "");
    // The live resource of a handle; null for any other handle.
    SimDrawObject* FindResource(QNObjectHandle handle) const;
    // A new list of the document's resources of the type, in the order they were made; its id
    // (never 0).
    int32_t Build(int16_t type, int32_t* count);
    // The list's item (from 1) while it lives, looked up in the active document when that is the
    // document, unreset, the list was built from; null otherwise.
    SimDrawObject* Item(int32_t listID, int32_t item) const;
    int32_t Count(int32_t listID) const;
    // The resource type a live list was built for; 0 for any other id.
    int16_t TypeOf(int32_t listID) const;
    void Dispose(int32_t listID);
    void Record(const SimResourceListCall& call) { fCalls.push_back(call); }
    int64_t AnswerOf(int32_t slot) const;

    // What tests set and read.
    void SetAnswer(int32_t slot, int64_t answer) { fAnswers[slot] = answer; }
    const std::vector<SimResourceListCall>& Calls() const { return fCalls; }
    size_t LiveLists() const { return fLists.size(); }
    size_t Disposals() const { return fDisposals; }
    const std::vector<std::string>& Misuses() const { return fMisuses; }
    void LogMisuse(std::string misuse) { fMisuses.push_back(std::move(misuse)); }
    void Reset();

private:
    std::map<int32_t, std::vector<QNObjectHandle>> fLists;
    std::map<int32_t, int16_t> fListTypes;
    std::map<int32_t, uint64_t> fListEpochs;  // the epoch of the document each was built from
    int32_t fLastID = 0;
    size_t fDisposals = 0;
    std::map<int32_t, int64_t> fAnswers;
    std::vector<SimResourceListCall> fCalls;
    std::vector<std::string> fMisuses;
};

SimResourceLists& GetResourceLists();
// Empties the lists; runs with every host reset.
void ResetResourceLists();

}  // namespace KorvaneSim
