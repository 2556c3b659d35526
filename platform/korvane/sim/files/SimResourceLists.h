// The simulated host's resource lists. Tests give the document resources of a type (97 are the
// textures); slots 684, 1561 and 1799 make a list of the resources of a type, slots 687, 689, 690
// and 693 read it, and slot 686 disposes of it. The pass-through slots (683, 685, 691, 1787) are
// recorded and answer what the test set. Disposing of an unknown list, or of one twice, is a
// misuse the test fixture reports.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "korvane/HostRecords.h"

namespace KorvaneSim {

// Textures are the resources of this type.
constexpr int16_t kTextureResourceType = 97;

struct SimResource {
    int16_t type = 0;
    std::string name;
    std::string name2;
    std::unique_ptr<int64_t> storage;  // the resource's handle is this address
    QNObjectHandle Handle() const { return reinterpret_cast<QNObjectHandle>(storage.get()); }
};

// One call of a pass-through or build slot, as the host received it.
struct SimResourceListCall {
    int32_t slot = 0;
    int32_t listID = 0;
    int64_t argument = 0;  // item, 64-bit argument, type or source
    std::string name;      // the name of slot 684
};

class SimResourceLists {
public:
    // A resource of the document; answers its handle.
    QNObjectHandle AddResource(int16_t type, const std::string& name, const std::string& name2 = "");
    // The resource of a handle; null for any other handle.
    const SimResource* FindResource(QNObjectHandle handle) const;
    // A new list of the document's resources of the type; its id (never 0).
    int32_t Build(int16_t type, int32_t* count);
    const SimResource* Item(int32_t listID, int32_t item) const;
    int32_t Count(int32_t listID) const;
    void Dispose(int32_t listID);
    void Record(const SimResourceListCall& call) { fCalls.push_back(call); }
    int64_t AnswerOf(int32_t slot) const;

    // What tests set and read.
    void SetAnswer(int32_t slot, int64_t answer) { fAnswers[slot] = answer; }
    const std::vector<SimResourceListCall>& Calls() const { return fCalls; }
    size_t LiveLists() const { return fLists.size(); }
    size_t Disposals() const { return fDisposals; }
    const std::vector<std::string>& Misuses() const { return fMisuses; }
    void Reset();

private:
    std::vector<std::unique_ptr<SimResource>> fResources;
    std::map<int32_t, std::vector<const SimResource*>> fLists;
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
