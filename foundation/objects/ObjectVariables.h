// Typed reads and writes of host object variables through HXValueBlock, as every wrapper does
// them: a read presets tag 7 with value 0 and takes the value only when the host answers the
// expected tag, else the fallback; a write fills the value and its tag. The route is either the
// host selectors (361 / 360) or the SDK slots (761 / 810).
#pragma once

#include <cstdint>

#include "korvane/HostRecords.h"
#include "sdk/HXValueBlock.h"

namespace KVFC::KVObjects::ObjectVariables {

enum class ERoute { kSelectors, kSlots };

// The variable holding a layer's type (2 for a titled layer).
constexpr int16_t kLayerTypeVariable = 154;

// The block as the host answered it (preset tag 7, value 0).
HXValueBlock Read(QNObjectHandle handle, int16_t variable, ERoute route = ERoute::kSelectors);
void Write(QNObjectHandle handle, int16_t variable, const HXValueBlock& block, ERoute route = ERoute::kSelectors);

bool ReadBool(QNObjectHandle handle, int16_t variable, bool fallback, ERoute route = ERoute::kSelectors);
int16_t ReadShort(QNObjectHandle handle, int16_t variable, int16_t fallback, ERoute route = ERoute::kSelectors);
double ReadDouble(QNObjectHandle handle, int16_t variable, double fallback, ERoute route = ERoute::kSelectors);
void WriteBool(QNObjectHandle handle, int16_t variable, bool value, ERoute route = ERoute::kSelectors);
void WriteShort(QNObjectHandle handle, int16_t variable, int16_t value, ERoute route = ERoute::kSelectors);
void WriteLong(QNObjectHandle handle, int16_t variable, int32_t value, ERoute route = ERoute::kSelectors);
void WriteDouble(QNObjectHandle handle, int16_t variable, double value, ERoute route = ERoute::kSelectors);

}  // namespace KVFC::KVObjects::ObjectVariables
