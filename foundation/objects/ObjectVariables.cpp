/*
 * Typed readers and writers of host object variables, built on two helpers that pack a value's raw
 * bytes into an HXValueBlock and read them back out. Each typed reader checks the tag the host
 * returned against the tag its matching writer stores, and returns the caller's fallback when the
 * two differ.
 */
#include "foundation/objects/ObjectVariables.h"

#include <cstring>

#include "korvane/ISDK.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/KCOM.h"

namespace KVFC::KVObjects::ObjectVariables {

namespace {

// Copies only sizeof(T) bytes into the payload, so a smaller type such as uint8_t fills just the
// first byte and leaves the rest zero from the value-initialised block.
template <class T>
HXValueBlock Block(T value, int32_t tag) {
    HXValueBlock block{};
    std::memcpy(block.payload, &value, sizeof value);
    block.tag = tag;
    return block;
}

// Reinterprets the leading payload bytes as T. The callers only use it after checking the tag, so
// the bytes are read as the type that was stored.
template <class T>
T Value(const HXValueBlock& block) {
    T value;
    std::memcpy(&value, block.payload, sizeof value);
    return value;
}

}  // namespace

// When the host writes nothing, the caller gets back the preset tag, and each typed reader treats
// that as a mismatch.
HXValueBlock Read(QNObjectHandle handle, int16_t variable, ERoute route) {
    HXValueBlock block{};
    block.tag = kValueBlockReadPreset;
    if (route == ERoute::kSlots) gSDK->GetObjectVariableBlock(handle, variable, &block);
    else HX_GetObjectVariable(gCurrentHostCallback, handle, variable, &block);
    return block;
}

void Write(QNObjectHandle handle, int16_t variable, const HXValueBlock& block, ERoute route) {
    if (route == ERoute::kSlots) gSDK->SetObjectVariable(handle, variable, block);
    else HX_SetObjectVariable(gCurrentHostCallback, handle, variable, &block);
}

bool ReadBool(QNObjectHandle handle, int16_t variable, bool fallback, ERoute route) {
    const HXValueBlock block = Read(handle, variable, route);
    // Tag 0 is the tag WriteBool stores. Any nonzero first byte reads as true.
    return block.tag == 0 ? block.payload[0] != 0 : fallback;
}

int16_t ReadShort(QNObjectHandle handle, int16_t variable, int16_t fallback, ERoute route) {
    const HXValueBlock block = Read(handle, variable, route);
    return block.tag == 1 ? Value<int16_t>(block) : fallback;
}

double ReadDouble(QNObjectHandle handle, int16_t variable, double fallback, ERoute route) {
    const HXValueBlock block = Read(handle, variable, route);
    return block.tag == 3 ? Value<double>(block) : fallback;
}

void WriteBool(QNObjectHandle handle, int16_t variable, bool value, ERoute route) {
    Write(handle, variable, Block<uint8_t>(value ? 1 : 0, 0), route);
}
void WriteShort(QNObjectHandle handle, int16_t variable, int16_t value, ERoute route) {
    Write(handle, variable, Block(value, 1), route);
}
void WriteLong(QNObjectHandle handle, int16_t variable, int32_t value, ERoute route) {
    Write(handle, variable, Block(value, 7), route);
}
void WriteDouble(QNObjectHandle handle, int16_t variable, double value, ERoute route) {
    Write(handle, variable, Block(value, 3), route);
}

}  // namespace KVFC::KVObjects::ObjectVariables
