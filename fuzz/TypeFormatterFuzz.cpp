// The type formatter over any definitions and any bytes: the input is definition XML, a zero byte,
// then the bytes to format. Every element of every definition is formatted from the bytes and
// from every shorter span of them; a value never claims bytes the span lacks, bitfields name as
// many bits as they hold, and base chains end.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "FuzzHost.h"
#include "sdk/HXMemory.h"
#include "sdk/HostCallback.h"
#include "tools/node_viewer/CTypeFormatterManager.h"

using DebugListView::Data::CTypeFormatterItem;
using DebugListView::Data::CTypeFormatterIterator;
using DebugListView::Data::CTypeFormatterManager;
using DebugListView::Data::STypeFormatterValue;

namespace {

void Check(const CTypeFormatterItem& item, std::span<const uint8_t> bytes) {
    for (size_t n = 0; n <= bytes.size(); ++n) {
        const std::span<const uint8_t> span = bytes.first(n);
        const STypeFormatterValue value = item.FormatItem(span);
        if (!value.value.IsEmpty() && value.size > span.size()) std::abort();
        if (value.field != -1) std::abort();
        std::vector<TXString> names, help;
        const STypeFormatterValue bits = item.FormatBitfield(span, names, help);
        if (bits.size > 0 && (names.size() != bits.size * 8 || help.size() != names.size())) std::abort();
        if (!bits.value.IsEmpty() && bits.size > span.size()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorvaneSim::SimHost& host = ResetFuzzHost();
    const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t xmlSize = zero ? static_cast<size_t>(zero - data) : size;
    const std::span<const uint8_t> bytes(zero ? zero + 1 : data + size, zero ? size - xmlSize - 1 : 0);
    HXHandle handle = HX_NewHandle(host.Callback(), xmlSize);
    if (!handle) return 0;
    if (xmlSize) std::memcpy(*handle, data, xmlSize);
    {
        CTypeFormatterManager manager(handle);
        for (int16_t type = 0; type < 128; ++type) manager.GetTypeForNode(type);
        // Every type the definitions name (each "type" attribute of the text), and "XXX".
        std::vector<std::string> names{"XXX", ""};
        const std::string xml(reinterpret_cast<const char*>(data), xmlSize);
        for (size_t at = xml.find("type=\""); at != std::string::npos && names.size() < 64; at = xml.find("type=\"", at + 1)) {
            const size_t end = xml.find('"', at + 6);
            if (end == std::string::npos) break;
            names.push_back(xml.substr(at + 6, end - at - 6));
        }
        std::vector<TXString> chain;
        for (const std::string& name : names) {
            chain.clear();
            manager.CollectBaseChain(TXString(name.c_str()), chain);
            if (chain.size() > 4096) std::abort();
            CTypeFormatterIterator definition = manager.FindDefinition(TXString(name.c_str()));
            if (definition.IsEmpty()) continue;
            for (CTypeFormatterIterator it = definition.GetChildren(); !it.IsEmpty(); it.Next()) Check(it.GetItem(), bytes);
        }
        // Items of every type name on their own.
        for (const char* type : {"sint8", "uint16", "hex32", "double", "WorldCoord", "tdType", "RefNumber", "BlankHandle",
                                 "cstring", "PStr7", "PStr", "ColorRef", "OpacityRef", "byte[3]", "byte[", "Boolean", "x"})
            Check(CTypeFormatterItem(TXString(type)), bytes);
    }
    HX_DisposeHandle(host.Callback(), handle);
    CheckFuzzHost();
    return 0;
}
