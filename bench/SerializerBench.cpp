// The data serializer beside cereal's binary archive holding the same content: a tree of groups
// of small values (4-byte integers and 8-byte reals), about 10 KB (1,000 values) and 10^6 values.
// Saving measures and writes the block into a buffer made once; loading rebuilds the tree. A
// plain memcpy of the block is the bound no save can beat. Identifier text beside libuuid's.
//
// ratio: BM_Save_KVDataSerializer / BM_Save_Cereal <= 1.0
// ratio: BM_Load_KVDataSerializer / BM_Load_Cereal <= 1.5
// ratio: BM_Save_KVDataSerializer / BM_Save_Memcpy
// ratio: BM_UuidText_CUUID / BM_UuidText_Libuuid
// ratio: BM_UuidParse_CUUID / BM_UuidParse_Libuuid
#include <benchmark/benchmark.h>
#include <uuid/uuid.h>

#include <cereal/archives/binary.hpp>
#include <cereal/types/vector.hpp>
#include <cstring>
#include <streambuf>
#include <vector>

#include "foundation/tools/CUUID.h"
#include "foundation/tools/KVDataSerializer.h"
#include "kvmm/KVMM.h"
#include "sdk/KCOM.h"

namespace {

using KVFC::Tools::KVDataSerializer;
using CValue = KVDataSerializer::CValue;

// The peer's tree: the same groups and value bytes.
struct PeerGroup {
    uint16_t id = 0;
    std::vector<std::vector<uint8_t>> values;
    std::vector<PeerGroup> children;
    template <class Archive>
    void serialize(Archive& archive) {
        archive(id, values, children);
    }
};

constexpr int kValuesPerGroup = 100;
constexpr int kGroupsPerSection = 10;

// Sections of ten groups of a hundred values under the root.
void Build(int64_t valueCount, KVDataSerializer& tree, PeerGroup& peer) {
    int64_t made = 0;
    for (int section = 0; made < valueCount; ++section) {
        KVDataSerializer::CGroup* ours = tree.AddGroup(section);
        PeerGroup& theirs = peer.children.emplace_back();
        theirs.id = static_cast<uint16_t>(section);
        for (int g = 0; g < kGroupsPerSection && made < valueCount; ++g) {
            KVDataSerializer::CGroup* group = ours->AddGroup(g);
            PeerGroup& peerGroup = theirs.children.emplace_back();
            peerGroup.id = static_cast<uint16_t>(g);
            for (int v = 0; v < kValuesPerGroup && made < valueCount; ++v, ++made) {
                const CValue value = (v % 2) ? CValue(tree.GetContext(), Sint32(made))
                                             : CValue(tree.GetContext(), double(made) / 3.0);
                group->SetValue(value);
                peerGroup.values.emplace_back(value.GetData(), value.GetData() + value.GetSize());
            }
        }
    }
}

// A stream buffer over memory that is already there, so neither side pays for a growing buffer.
class SpanBuffer : public std::streambuf {
public:
    SpanBuffer(char* data, size_t size) {
        setp(data, data + size);
        setg(data, data, data + size);
    }
};

void ConnectPartition() { gMainPartition = KVMM::Partition::GetPartitionByIdentifier("KVMainPartition", true); }

void BM_Save_KVDataSerializer(benchmark::State& state) {
    ConnectPartition();
    KVDataSerializer tree;
    PeerGroup peer;
    Build(state.range(0), tree, peer);
    std::vector<uint8_t> buffer(tree.GetDataSize());
    for (auto _ : state) {
        const uint64_t size = tree.GetDataSize();
        benchmark::DoNotOptimize(tree.SaveToMemory(buffer.data()));
        benchmark::DoNotOptimize(size);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer.size()));
}

void BM_Save_Cereal(benchmark::State& state) {
    ConnectPartition();
    KVDataSerializer tree;
    PeerGroup peer;
    Build(state.range(0), tree, peer);
    std::vector<char> buffer(tree.GetDataSize() * 4);
    for (auto _ : state) {
        SpanBuffer span(buffer.data(), buffer.size());
        std::ostream stream(&span);
        {
            cereal::BinaryOutputArchive archive(stream);
            archive(peer);
        }
        benchmark::ClobberMemory();
    }
}

void BM_Save_Memcpy(benchmark::State& state) {
    ConnectPartition();
    KVDataSerializer tree;
    PeerGroup peer;
    Build(state.range(0), tree, peer);
    std::vector<uint8_t> block(tree.GetDataSize());
    tree.SaveToMemory(block.data());
    std::vector<uint8_t> copy(block.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), block.data(), block.size());
        benchmark::ClobberMemory();
    }
}

void BM_Load_KVDataSerializer(benchmark::State& state) {
    ConnectPartition();
    KVDataSerializer tree;
    PeerGroup peer;
    Build(state.range(0), tree, peer);
    std::vector<uint8_t> block(tree.GetDataSize());
    tree.SaveToMemory(block.data());
    for (auto _ : state) {
        KVDataSerializer loaded;
        benchmark::DoNotOptimize(loaded.LoadFromMemory(block.data(), block.size()));
    }
}

void BM_Load_Cereal(benchmark::State& state) {
    ConnectPartition();
    KVDataSerializer tree;
    PeerGroup peer;
    Build(state.range(0), tree, peer);
    std::vector<char> bytes(tree.GetDataSize() * 4);
    SpanBuffer out(bytes.data(), bytes.size());
    std::ostream outStream(&out);
    {
        cereal::BinaryOutputArchive archive(outStream);
        archive(peer);
    }
    for (auto _ : state) {
        SpanBuffer in(bytes.data(), bytes.size());
        std::istream stream(&in);
        PeerGroup loaded;
        cereal::BinaryInputArchive archive(stream);
        archive(loaded);
        benchmark::DoNotOptimize(loaded.children.size());
    }
}

void BM_UuidText_CUUID(benchmark::State& state) {
    ConnectPartition();
    const KVFC::Tools::CUUID id;
    for (auto _ : state) benchmark::DoNotOptimize(id.ToString());
}

void BM_UuidText_Libuuid(benchmark::State& state) {
    uuid_t id;
    uuid_generate_time(id);
    char text[37];
    for (auto _ : state) {
        uuid_unparse_upper(id, text);
        benchmark::DoNotOptimize(text);
    }
}

void BM_UuidParse_CUUID(benchmark::State& state) {
    ConnectPartition();
    const TXString text("{B4B088B1-3793-11DB-9C35-00508D5E9851}");
    for (auto _ : state) benchmark::DoNotOptimize(KVFC::Tools::CUUID(text));
}

void BM_UuidParse_Libuuid(benchmark::State& state) {
    uuid_t id;
    for (auto _ : state) {
        benchmark::DoNotOptimize(uuid_parse("B4B088B1-3793-11DB-9C35-00508D5E9851", id));
    }
}

}  // namespace

BENCHMARK(BM_Save_KVDataSerializer)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_Save_Cereal)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_Save_Memcpy)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_Load_KVDataSerializer)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_Load_Cereal)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_UuidText_CUUID);
BENCHMARK(BM_UuidText_Libuuid);
BENCHMARK(BM_UuidParse_CUUID);
BENCHMARK(BM_UuidParse_Libuuid);
BENCHMARK_MAIN();
