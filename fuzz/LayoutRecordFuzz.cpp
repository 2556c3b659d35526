// The layout record's 'LDOD' block on a layer: whatever bytes follow the host's own, the record
// that reads them (or keeps its values) is saved into one block that reads back into a record
// writing the same tree.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzHost.h"
#include "SimDocument.h"
#include "tools/dialog_builder/controls/CLayoutData.h"

namespace {

using RavidiDorodur::Controls::CLayoutData;
using RavidiDorodur::Controls::kAuxDataHostBytes;
using RavidiDorodur::Controls::kLayoutDataTag;

std::string Serialized(const CLayoutData& data) {
    KVFC::Tools::KVDataSerializer tree;
    data.Serialize(tree);
    std::string bytes(tree.GetDataSize(), '\0');
    tree.SaveToMemory(bytes.data());
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetFuzzHost();
    KorvaneSim::SimDocument& document = KorvaneSim::GetDocument();
    const QNObjectHandle layer = document.ActiveLayer();
    const QNObjectHandle block = document.NewAuxData(layer, kLayoutDataTag, kAuxDataHostBytes + size);
    if (!block) std::abort();
    if (size) std::memcpy(*reinterpret_cast<HXHandle>(block) + kAuxDataHostBytes, data, size);

    CLayoutData read;
    read.LoadFromObject(layer, kLayoutDataTag);
    const std::string written = Serialized(read);
    if (!read.SaveToLayer(layer)) std::abort();
    if (document.AuxDataOf(layer).size() != 1) std::abort();
    CLayoutData again;
    if (!again.LoadFromObject(layer, kLayoutDataTag)) std::abort();
    if (Serialized(again) != written) std::abort();
    document.CloseAuxData();
    CheckFuzzHost();
    return 0;
}
