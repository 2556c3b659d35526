#include "SimSDK.h"

#include <cstring>

#include "SimControlModels.h"
#include "SimDialogs.h"
#include "SimDocument.h"
#include "SimExtensions.h"
#include "SimHost.h"
#include "SimParametricDefinitions.h"
#include "SimPluginObjects.h"
#include "SimResourceLists.h"
#include "SimRecords.h"
#include "SimResources.h"
#include "SimText.h"
#include "sdk/HostTextCompare.h"
#include "sdk/TXString.h"

namespace KorvaneSim {
namespace {

// The host's own function for a selector row, as the dispatcher would answer it.
template <class RowT>
hx::HostFn<RowT> HostFunctionOf() {
    return reinterpret_cast<hx::HostFn<RowT>>(SimHost::Get().Lookup(RowT::kSelector));
}

// The host partition that slot 678 serves, reached without SimHost, which resets this object
// while it is being built.
KVMM::Partition* BlockPartition() { return KVMM::Partition::GetPartitionByIdentifier("KVMainPartition", true); }

}  // namespace

void SimSDK::Reset() {
    refCount = 0;
    fCalls.fill(0);
    for (auto& [block, size] : blocks) BlockPartition()->Deallocate(block);
    blocks.clear();
    ResetResources();
    GetResourceLists().Reset();
    // The host side of extension hosting: the tool host and the plug-in library routines.
    ResetExtensionHosting();
}

uint64_t SimSDK::TotalCalls() const {
    uint64_t total = 0;
    for (uint64_t n : fCalls) total += n;
    return total;
}

void SimSDK::ReleaseHandle(HXHandle handle) {
    Count(671);
    if (!handle || GetResources().ReleaseHandle(handle)) return;
    if (auto dispose = HostFunctionOf<hx::rows::DisposeHandle>()) dispose(handle);
}

void SimSDK::FreeBlock(void* block) {
    Count(672);
    auto it = blocks.find(block);
    if (it == blocks.end()) return;  // not a block of slot 678: the host ignores it
    BlockPartition()->Deallocate(block);
    blocks.erase(it);
}

void SimSDK::GetHandleSize(HXHandle handle, uint64_t* size) {
    Count(673);
    if (!handle || !size || GetResources().HandleSize(handle, *size)) return;
    if (auto getSize = HostFunctionOf<hx::rows::GetHandleSize>()) getSize(handle, size);
}

void* SimSDK::AllocateBlock(uint64_t size) {
    Count(678);
    void* block = BlockPartition()->Allocate(size);
    if (block) blocks[block] = size;
    return block;
}

QNObject* SimSDK::ConvertToPolygon(QNObject* object, bool, int16_t resolution) {
    Count(717);
    return GetDocument().ConvertToCornerPolygon(object, resolution);
}

void SimSDK::GetObjectVariableBlock(QNObject* object, int16_t variable, HXValueBlock* block) {
    Count(761);
    if (!block) return;
    // 1165 of a plug-in object: its definition number, a 16-bit value (tag 1).
    const SimPluginObject* plugin = GetPluginObjects().Find(object);
    if (variable == 1165 && plugin && plugin->definition) {
        std::memset(block->payload, 0, sizeof block->payload);
        std::memcpy(block->payload, &plugin->definition->number, sizeof plugin->definition->number);
        block->tag = 1;
        return;
    }
    GetDocument().GetVariable(GetDocument().Find(object), variable, block);
}

int16_t SimSDK::GetObjectType(QNObject* object) {
    Count(1308);
    const SimDrawObject* found = GetDocument().Find(object);
    return found ? found->type : 0;
}

int32_t SimSDK::SendHostRequest(int32_t code, const void* input, void* output) {
    Count(1005);
    if (code == Korvane::kRequestAnnounceFolder) GetResources().Announce(static_cast<const char*>(input));
    if (code == Korvane::kRequestDialogText && input)
        GetDialogs().RecordTextRequest(*static_cast<const int32_t*>(input), static_cast<const char*>(output));
    if (code == Korvane::kRequestTreeControlCallbacks && input)
        RegisterTreeCallbacks(*static_cast<const Korvane::TreeControlCallbackRecord*>(input));
    if (code == kRequestHostCollation && output) *static_cast<HostCollationFunction*>(output) = &HostCollate;
    return 0;
}

void SimSDK::GetResourceString(TXString& out, const char* path, const char* key, int32_t mode) {
    Count(1657);
    const std::u16string* text = GetResources().FindString(path, key, mode);
    if (text) out.AssignWide(text->c_str(), out.GetEncoding());
}

HXHandle SimSDK::LoadResourceText(const char* path) {
    Count(1658);
    return GetResources().LoadHandle(path);
}

}  // namespace KorvaneSim
