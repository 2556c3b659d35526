// SNodeSearchSettings: the one criterion a node search tests (the host's reference node, a type,
// a name, an internal index or a handle), the last hit, and the paths a collecting search found.
// The viewer keeps one for its whole run, so the find dialog reopens with the last choice.
#pragma once

#include <cstdint>
#include <vector>

#include "korvane/HostRecords.h"
#include "sdk/TXString.h"

namespace DebugListView::UI {

using NodePath = std::vector<QNObjectHandle>;

struct SNodeSearchSettings {
    static constexpr int32_t kReferenceNode = 0;
    static constexpr int32_t kByType = 1;
    static constexpr int32_t kByName = 2;
    static constexpr int32_t kByIndex = 3;
    static constexpr int32_t kByHandle = 4;

    int32_t kind = kByHandle;
    int16_t type = 0;
    TXString name;
    int32_t index = 0;
    QNObjectHandle handle = nullptr;  // also receives every hit
    std::vector<NodePath> matchPaths;  // root first, hit last
    QNObjectHandle referenceNode = nullptr;
};

}  // namespace DebugListView::UI
