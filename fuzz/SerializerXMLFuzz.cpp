// Serializer XML through the simulated host's document: any text either fails to load, keeping
// the tree, or loads into a tree that, when it has an XML form, saves and loads to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "SimHost.h"
#include "foundation/tools/KVDataSerializer.h"
#include "sdk/KCOM.h"

namespace {

using KVFC::Tools::KVDataSerializer;

void ConnectHost() {
    static bool connected = [] {
        KorvaneSim::SimHost& host = KorvaneSim::SimHost::Get();
        ConnectModuleGlobals(host.Callback(), host.SDK());
        return true;
    }();
    (void)connected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ConnectHost();
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(std::char_traits<char>::length(text.c_str()));  // a TXString ends at a zero
    KVDataSerializer tree;
    tree.AddGroup(9, "Kept");
    if (!tree.LoadFromXMLString(TXString(text.c_str()))) {
        if (tree.GetGroupCount() != 1 || !tree.FindGroup(9)) std::abort();
        return 0;
    }
    TXString first;
    if (!tree.SaveToXMLString(first)) return 0;  // names or texts with no XML form
    KVDataSerializer again;
    if (!again.LoadFromXMLString(first)) std::abort();
    TXString second;
    if (!again.SaveToXMLString(second)) std::abort();
    if (std::string(first.GetCharPtr()) != second.GetCharPtr()) std::abort();
    return 0;
}
