// The data serializer beside cereal's binary archive holding the same content: a tree of groups
// of small values (4-byte integers and 8-byte reals), about 10 KB (1,000 values) and 10^6 values.
// Saving measures and writes the block into a buffer made once; loading rebuilds the tree. A
// plain memcpy of the block is the bound no save can beat. Identifier text beside libuuid's.
//
// What each side times. Save: ours asks GetDataSize and writes the block; the size is the one
// measured since the tree last changed, so neither side walks the tree for a size in the loop
// (the peer's archive needs none). Load: each side makes an empty tree, rebuilds it from the
// bytes and frees it again. Ours walks each group's value lengths once ahead to make room for its
// values (the block stores no counts); the peer reads the counts its archive stores.
//
// The peer's tree comes in two forms over the very same archive bytes. The first (BM_*_Cereal)
// keeps each value in a std::vector of its own, so its load pays a heap block per value; the
// second (BM_*_CerealInPlace) holds a value of up to 8 bytes in place and only a longer one in a
// block of its own, as ours does: the same work as ours.
//
// Every load benchmark starts alike: the trees built, our block and the peer's archive made, then
// one untimed load of ours and of both peer forms, compared (the same groups in the same order,
// the same value bytes), and freed. The heap keeps what they freed, so each side's timed loads
// find their memory already brought in, rather than faulting pages in anew by what ran before
// (which put the in-place ratio anywhere from 0.09 to 1.78).
// Heap policy: freed memory stays with the process and no block is mapped apart (KeepFreedMemory), set at the start.
//
// ratio: BM_Save_KVDataSerializer / BM_Save_Cereal <= 1.0
// ratio: BM_Load_KVDataSerializer / BM_Load_Cereal <= 1.5
// ratio: BM_Load_KVDataSerializer / BM_Load_CerealInPlace <= 1.5
// ratio: BM_Save_KVDataSerializer / BM_Save_CerealInPlace
// ratio: BM_Save_KVDataSerializer / BM_Save_Memcpy
// ratio: BM_UuidText_CUUID / BM_UuidText_Libuuid
// ratio: BM_UuidParse_CUUID / BM_UuidParse_Libuuid
#include <benchmark/benchmark.h>
#include <uuid/uuid.h>

#include <cereal/archives/binary.hpp>
#include <cereal/types/vector.hpp>
#include <algorithm>
#include <cstring>
#include <memory>
#include <streambuf>
#include <vector>

#include "BenchHost.h"
#include "foundation/tools/CUUID.h"
#include "foundation/tools/KVDataSerializer.h"
#include "kvmm/KVMM.h"
#include "sdk/KCOM.h"

namespace {

// The heap policy, before any benchmark allocates.
[[maybe_unused]] const bool kHeapPolicy = KeepFreedMemory();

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

// A value held in place up to 8 bytes, in a block of its own beyond: archived exactly as a
// std::vector<uint8_t> is (its 64-bit count, then the bytes).
class PeerValue {
public:
    PeerValue() = default;
    PeerValue(const uint8_t* data, size_t size) { Assign(data, size); }
    const uint8_t* Data() const { return fSize <= sizeof fBytes ? fBytes : fLong.get(); }
    size_t Size() const { return fSize; }

    template <class Archive>
    void save(Archive& archive) const {
        archive(cereal::make_size_tag(static_cast<cereal::size_type>(fSize)));
        archive(cereal::binary_data(Data(), fSize));
    }
    template <class Archive>
    void load(Archive& archive) {
        cereal::size_type size = 0;
        archive(cereal::make_size_tag(size));
        uint8_t* into = Reserve(static_cast<size_t>(size));
        archive(cereal::binary_data(into, fSize));
    }

private:
    uint8_t* Reserve(size_t size) {
        fSize = size;
        if (size <= sizeof fBytes) {
            fLong.reset();
            return fBytes;
        }
        fLong.reset(new uint8_t[size]);
        return fLong.get();
    }
    void Assign(const uint8_t* data, size_t size) {
        if (size) std::memcpy(Reserve(size), data, size);
    }
    size_t fSize = 0;
    uint8_t fBytes[8] = {};
    std::unique_ptr<uint8_t[]> fLong;
};

// The peer's tree with its values in place: the same groups, values and archive.
struct PeerInPlaceGroup {
    uint16_t id = 0;
    std::vector<PeerValue> values;
    std::vector<PeerInPlaceGroup> children;
    template <class Archive>
    void serialize(Archive& archive) {
        archive(id, values, children);
    }
};

constexpr int kValuesPerGroup = 100;
constexpr int kGroupsPerSection = 10;

// Sections of ten groups of a hundred values under the root.
void Build(int64_t valueCount, KVDataSerializer& tree, PeerGroup& peer, PeerInPlaceGroup* inPlace = nullptr) {
    int64_t made = 0;
    PeerInPlaceGroup unused;
    if (!inPlace) inPlace = &unused;
    for (int section = 0; made < valueCount; ++section) {
        KVDataSerializer::CGroup* ours = tree.AddGroup(section);
        PeerGroup& theirs = peer.children.emplace_back();
        PeerInPlaceGroup& theirsInPlace = inPlace->children.emplace_back();
        theirs.id = theirsInPlace.id = static_cast<uint16_t>(section);
        for (int g = 0; g < kGroupsPerSection && made < valueCount; ++g) {
            KVDataSerializer::CGroup* group = ours->AddGroup(g);
            PeerGroup& peerGroup = theirs.children.emplace_back();
            PeerInPlaceGroup& inPlaceGroup = theirsInPlace.children.emplace_back();
            peerGroup.id = inPlaceGroup.id = static_cast<uint16_t>(g);
            for (int v = 0; v < kValuesPerGroup && made < valueCount; ++v, ++made) {
                const CValue value = (v % 2) ? CValue(tree.GetContext(), Sint32(made))
                                             : CValue(tree.GetContext(), double(made) / 3.0);
                group->SetValue(value);
                peerGroup.values.emplace_back(value.GetData(), value.GetData() + value.GetSize());
                inPlaceGroup.values.emplace_back(value.GetData(), value.GetSize());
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
    size_t Written() const { return static_cast<size_t>(pptr() - pbase()); }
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

// The archive of a peer tree, written into a buffer of `capacity` bytes; its length is `length`.
template <class Tree>
std::vector<char> Archive(const Tree& tree, size_t capacity, size_t* length) {
    std::vector<char> bytes(capacity);
    SpanBuffer out(bytes.data(), bytes.size());
    std::ostream stream(&out);
    {
        cereal::BinaryOutputArchive archive(stream);
        archive(tree);
    }
    *length = out.Written();
    return bytes;
}

// A peer tree read from its archive.
template <class Tree>
Tree LoadPeer(const std::vector<char>& archive) {
    SpanBuffer in(const_cast<char*>(archive.data()), archive.size());
    std::istream stream(&in);
    Tree loaded;
    cereal::BinaryInputArchive reader(stream);
    reader(loaded);
    return loaded;
}

bool SameBytes(const KVDataSerializer::CValue* ours, const std::vector<uint8_t>& peer) {
    return ours && ours->GetSize() == peer.size() && std::equal(peer.begin(), peer.end(), ours->GetData());
}

bool SameBytes(const KVDataSerializer::CValue* ours, const PeerValue& peer) {
    return ours && ours->GetSize() == peer.Size() &&
           std::equal(peer.Data(), peer.Data() + peer.Size(), ours->GetData());
}

// The same child groups in the same order, with the same ids and value bytes.
template <class PeerTree>
bool SameChildren(const KVDataSerializer::CGroup& ours, const PeerTree& peer) {
    if (ours.GetGroupCount() != peer.children.size()) return false;
    for (size_t g = 0; g < peer.children.size(); ++g) {
        const KVDataSerializer::CGroup& group = *ours.GetGroupAt(g);
        const PeerTree& theirs = peer.children[g];
        if (group.GetID() != theirs.id || group.GetSlotCount() != theirs.values.size()) return false;
        for (size_t v = 0; v < theirs.values.size(); ++v)
            if (!SameBytes(group.SlotAt(v), theirs.values[v])) return false;
        if (!SameChildren(group, theirs)) return false;
    }
    return true;
}

// What every load benchmark starts from: the trees of `valueCount` values, our block and the
// peer's archive (the same bytes for both of its forms), and one load of each side, compared and
// freed before the timing. False when an archive or a load differs.
bool PrepareLoad(int64_t valueCount, std::vector<uint8_t>& block, std::vector<char>& archive) {
    ConnectPartition();
    KVDataSerializer tree;
    PeerGroup peer;
    PeerInPlaceGroup inPlace;
    Build(valueCount, tree, peer, &inPlace);
    block.resize(tree.GetDataSize());
    tree.SaveToMemory(block.data());
    size_t length = 0, inPlaceLength = 0;
    archive = Archive(peer, tree.GetDataSize() * 4, &length);
    const std::vector<char> inPlaceArchive = Archive(inPlace, tree.GetDataSize() * 4, &inPlaceLength);
    if (length != inPlaceLength || std::memcmp(archive.data(), inPlaceArchive.data(), length) != 0) return false;
    KVDataSerializer loaded;
    return loaded.LoadFromMemory(block.data(), block.size()) &&
           SameChildren(*loaded.GetRoot(), LoadPeer<PeerGroup>(archive)) &&
           SameChildren(*loaded.GetRoot(), LoadPeer<PeerInPlaceGroup>(archive));
}

void BM_Load_KVDataSerializer(benchmark::State& state) {
    std::vector<uint8_t> block;
    std::vector<char> archive;
    if (!PrepareLoad(state.range(0), block, archive)) state.SkipWithError("the loads differ");
    for (auto _ : state) {
        KVDataSerializer loaded;
        benchmark::DoNotOptimize(loaded.LoadFromMemory(block.data(), block.size()));
    }
}

void BM_Load_Cereal(benchmark::State& state) {
    std::vector<uint8_t> block;
    std::vector<char> archive;
    if (!PrepareLoad(state.range(0), block, archive)) state.SkipWithError("the loads differ");
    for (auto _ : state) benchmark::DoNotOptimize(LoadPeer<PeerGroup>(archive).children.size());
}

void BM_Save_CerealInPlace(benchmark::State& state) {
    ConnectPartition();
    KVDataSerializer tree;
    PeerGroup peer;
    PeerInPlaceGroup inPlace;
    Build(state.range(0), tree, peer, &inPlace);
    std::vector<char> buffer(tree.GetDataSize() * 4);
    for (auto _ : state) {
        SpanBuffer span(buffer.data(), buffer.size());
        std::ostream stream(&span);
        {
            cereal::BinaryOutputArchive archive(stream);
            archive(inPlace);
        }
        benchmark::ClobberMemory();
    }
}

void BM_Load_CerealInPlace(benchmark::State& state) {
    std::vector<uint8_t> block;
    std::vector<char> archive;
    if (!PrepareLoad(state.range(0), block, archive)) state.SkipWithError("the loads differ");
    for (auto _ : state) benchmark::DoNotOptimize(LoadPeer<PeerInPlaceGroup>(archive).children.size());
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
BENCHMARK(BM_Save_CerealInPlace)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_Load_CerealInPlace)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_UuidText_CUUID);
BENCHMARK(BM_UuidText_Libuuid);
BENCHMARK(BM_UuidParse_CUUID);
BENCHMARK(BM_UuidParse_Libuuid);
BENCHMARK_MAIN();
