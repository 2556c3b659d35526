// Serializer blocks: any bytes either fail to load, leaving an empty root, or load into a tree
// whose block loads again into the same bytes; the streaming reader sees balanced groups, and a
// block one tree parses into another tree's root belongs to that tree once the parsing tree is gone.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/tools/KVDataSerializer.h"

namespace {

using KVFC::Tools::KVDataSerializer;

class BalanceReader : public KVDataSerializer::IReadContext {
public:
    explicit BalanceReader(int32_t stopAt) : fStopAt(stopAt) {}
    void BeginGroup(uint16_t, const char*) override { ++depth; }
    void EndGroup() override { --depth; }
    bool AddValue(KVFC::Tools::KVDataSerializerContext*, const void*, uint64_t, int32_t, const char*) override {
        return ++values != fStopAt;
    }
    int64_t depth = 0;
    int32_t values = 0;

private:
    int32_t fStopAt;
};

std::string Block(const KVDataSerializer& tree) {
    std::string bytes(tree.GetDataSize(), '\0');
    if (tree.SaveToMemory(bytes.data()) != bytes.size()) std::abort();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KVDataSerializer tree;
    if (size > 0 && (data[0] & 0x80)) tree.ResetByteOrder();
    BalanceReader reader(size > 1 ? data[1] % 8 : -1);
    const bool streamed = tree.Load(data, size, &reader);
    if (streamed && reader.depth != 0) std::abort();

    KVDataSerializer loaded;
    if (size > 0 && (data[0] & 0x80)) loaded.ResetByteOrder();
    if (!loaded.LoadFromMemory(data, size)) {
        if (loaded.GetGroupCount() != 0 || loaded.GetRoot()->GetSlotCount() != 0) std::abort();
        return 0;
    }
    const std::string first = Block(loaded);
    KVDataSerializer again;
    if (!again.LoadFromMemory(first.data(), first.size())) std::abort();
    if (Block(again) != first) std::abort();

    KVDataSerializer received;
    {
        KVDataSerializer parsing;
        if (size > 0 && (data[0] & 0x80)) parsing.ResetByteOrder();
        KVFC::Tools::CReadFromMemoryContext receiver(received.GetRoot());
        if (!parsing.Load(data, size, &receiver)) std::abort();
    }
    if (Block(received) != first) std::abort();
    return 0;
}
