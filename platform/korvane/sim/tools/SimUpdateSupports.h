// The host's side of update supports: when a module registers one, the host makes it, hands it
// its context (IObjUpdateSupportContext) with Init and keeps the codes it asked for. After a
// message to an extension that changed the selection, and after a selection the user makes,
// it sends 'SELC' to each support that asked for it; when a handler changes the selection again
// the host sends it again, up to a bound past which it gives up and records the runaway. It also
// serves the selection's bounds (selector 171) and records invalidations (176) and redraws (170).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "korvane/HostRecords.h"

namespace KorvaneSim {

class SimHost;

// Deliveries of one selection change, the first one included, before the host gives up.
inline constexpr int kMaxSelectionDeliveries = 8;

struct SimUpdateSupportState {
    int64_t deliveries = 0;       // 'SELC' notifications sent
    bool runaway = false;         // the handlers kept changing the selection past the bound
    size_t supports = 0;          // supports made and initialised
};
const SimUpdateSupportState& GetUpdateSupportState();

// The selected objects of the active layer, in list order.
std::vector<QNObjectHandle> SelectedObjects();
// The user selects exactly these objects (none: clears the selection); the supports hear of it.
void UserSelect(const std::vector<QNObjectHandle>& objects);
// Sends 'SELC' when the selection differs from the one the supports last heard of.
void NotifySelectionChange();

void InstallUpdateSupports(SimHost& host);
void MakeRegisteredUpdateSupports(SimHost& host);
void ReleaseUpdateSupports();
void ResetUpdateSupports();

}  // namespace KorvaneSim
