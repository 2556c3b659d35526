// Building a mesh of a 1,100 x 1,000 grid (1,100,000 vertices, 2,195,802 triangles) with
// KVMeshCreator through the simulated host, beside CGAL's Surface_mesh built from the same
// vertices and faces (reserve for the counts, add_vertex, then add_face per triangle). Each side times all of its
// building: ours adds every vertex and face to the creator and runs CreateMesh, which sends every
// corner's vertex, each face and its part to the host and splits the mesh at the host's limit;
// CGAL's reserves the mesh's vertices, edges and faces, then adds every vertex (keeping its
// index in a list) and every face. Our creator and the
// host's meshes, CGAL's mesh and its vertex index list are all freed with the timer paused. Once
// a run, both meshes are built and compared: the same triangles in the same order, their corners
// at the same positions.
// Heap policy: set at the start, KeepFreedMemory, no block mapped apart, no trimming: all from the heap, kept.
//
// ratio: BM_CreateMesh / BM_CgalSurfaceMesh <= 3
#include <benchmark/benchmark.h>

#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>
#include <malloc.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "BenchHost.h"
#include "foundation/objects/KVMeshCreator.h"
#include "korvane/IMeshData.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"
#include "sdk/TXGenericArray.h"

namespace {

// The heap policy, before any benchmark allocates. Both sides' arrays grow to blocks of 30 to 100
// MB and a side's whole build may pass any trim threshold: mapped from the system anew, or handed back and brought in
// again, their pages would be faulted in one by one on some builds and not on others, by what ran
// before (CGAL's build took 0.4 s or 2 s by that alone). With no block mapped apart and nothing
// handed back, each side builds in memory an earlier build brought in.
[[maybe_unused]] const bool kHeapHeldSteady = [] {
    return KeepFreedMemory() && mallopt(M_MMAP_MAX, 0) == 1 && mallopt(M_TRIM_THRESHOLD, -1) == 1;
}();

constexpr int64_t kColumns = 1100, kRows = 1000;

struct Grid {
    std::vector<KVFC::Math::KVPoint3D> points;
    std::vector<int64_t> triangles;  // three indexes a face
};

const Grid& TheGrid() {
    static const Grid grid = [] {
        Grid g;
        for (int64_t r = 0; r < kRows; ++r)
            for (int64_t c = 0; c < kColumns; ++c)
                g.points.emplace_back(static_cast<double>(c), static_cast<double>(r), static_cast<double>((r * c) % 7));
        for (int64_t r = 0; r + 1 < kRows; ++r)
            for (int64_t c = 0; c + 1 < kColumns; ++c) {
                const int64_t a = r * kColumns + c;
                g.triangles.insert(g.triangles.end(), {a, a + 1, a + kColumns + 1, a, a + kColumns + 1, a + kColumns});
            }
        return g;
    }();
    return grid;
}

using Kernel = CGAL::Simple_cartesian<double>;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;

std::unique_ptr<KVFC::KVObjects::KVMeshCreator> BuildOurs(const Grid& grid) {
    auto creator = std::make_unique<KVFC::KVObjects::KVMeshCreator>();
    for (const auto& p : grid.points)
        creator->AddVertex(p, KVFC::Math::KVPoint2D(p.x, p.y), KVFC::Math::KVPoint3D(0, 0, 1));
    for (size_t t = 0; t < grid.triangles.size(); t += 3)
        creator->AddFace(grid.triangles[t], grid.triangles[t + 1], grid.triangles[t + 2], 3);
    creator->CreateMesh();
    return creator;
}

struct PeerMesh {
    Mesh mesh;
    std::vector<Mesh::Vertex_index> vertices;
};

std::unique_ptr<PeerMesh> BuildPeer(const Grid& grid) {
    auto peer = std::make_unique<PeerMesh>();
    // A user who knows the counts reserves them: the grid's vertices, its edges (along the rows,
    // along the columns and one diagonal a cell) and its triangles.
    const auto edges = static_cast<size_t>(kRows * (kColumns - 1) + (kRows - 1) * kColumns + (kRows - 1) * (kColumns - 1));
    peer->mesh.reserve(static_cast<Mesh::size_type>(grid.points.size()), static_cast<Mesh::size_type>(edges),
                       static_cast<Mesh::size_type>(grid.triangles.size() / 3));
    peer->vertices.reserve(grid.points.size());
    for (const auto& p : grid.points) peer->vertices.push_back(peer->mesh.add_vertex(Kernel::Point_3(p.x, p.y, p.z)));
    for (size_t t = 0; t < grid.triangles.size(); t += 3)
        peer->mesh.add_face(peer->vertices[static_cast<size_t>(grid.triangles[t])],
                            peer->vertices[static_cast<size_t>(grid.triangles[t + 1])],
                            peer->vertices[static_cast<size_t>(grid.triangles[t + 2])]);
    return peer;
}

using Triangle = std::array<std::array<double, 3>, 3>;

// The corners of every face of the host's meshes, mesh after mesh, as the host reads them back.
std::vector<Triangle> HostTriangles(const std::vector<QNObjectHandle>& meshes) {
    std::vector<Triangle> triangles;
    TXGenericArray indexes;
    for (QNObjectHandle handle : meshes) {
        Korvane::IMeshData* data = nullptr;
        if (!gSDK->GetMeshData(handle, &data) || !data) return {};
        for (uint64_t f = 0; f < data->GetFaceCount(); ++f) {
            data->GetFaceVertexIndexes(f, indexes);
            if (indexes.GetCount() != 3) {
                data->Release();
                return {};
            }
            Triangle& triangle = triangles.emplace_back();
            for (size_t c = 0; c < 3; ++c) {
                WorldPt3 p{1e100, 1e100, 1e100};
                data->GetVertexPosition(static_cast<uint64_t>(indexes.GetAt(c)), p);
                triangle[c] = {p.x, p.y, p.z};
            }
        }
        data->Release();
    }
    return triangles;
}

// The corners of every face of CGAL's mesh in the order the faces were added; a face's corners
// may start at any of them.
std::vector<Triangle> PeerTriangles(const Mesh& mesh) {
    std::vector<Triangle> triangles;
    for (Mesh::Face_index face : mesh.faces()) {
        Triangle& triangle = triangles.emplace_back();
        size_t c = 0;
        for (Mesh::Vertex_index v : CGAL::vertices_around_face(mesh.halfedge(face), mesh)) {
            if (c == 3) return {};
            const Kernel::Point_3& p = mesh.point(v);
            triangle[c++] = {p.x(), p.y(), p.z()};
        }
        if (c != 3) return {};
    }
    return triangles;
}

bool SameCornersTurned(const Triangle& ours, const Triangle& peer) {
    for (size_t turn = 0; turn < 3; ++turn)
        if (ours[0] == peer[turn] && ours[1] == peer[(turn + 1) % 3] && ours[2] == peer[(turn + 2) % 3]) return true;
    return false;
}

// Ours and the peer build the same mesh: every triangle of the grid, in order, at the same
// positions. Built once a run, outside any timing.
bool BothBuildTheSameMesh() {
    static const bool same = [] {
        const Grid& grid = TheGrid();
        ConnectBenchHost();
        const std::vector<Triangle> ours = HostTriangles(BuildOurs(grid)->GetCreatedMeshes());
        const std::vector<Triangle> peer = PeerTriangles(BuildPeer(grid)->mesh);
        ConnectBenchHost();
        if (ours.size() != grid.triangles.size() / 3 || ours.size() != peer.size()) return false;
        for (size_t t = 0; t < ours.size(); ++t)
            if (!SameCornersTurned(ours[t], peer[t])) return false;
        return true;
    }();
    return same;
}

void BM_CreateMesh(benchmark::State& state) {
    const Grid& grid = TheGrid();
    if (!BothBuildTheSameMesh()) state.SkipWithError("ours and CGAL's meshes differ");
    for (auto _ : state) {
        state.PauseTiming();
        ConnectBenchHost();
        state.ResumeTiming();
        auto creator = BuildOurs(grid);
        benchmark::DoNotOptimize(creator->GetCreatedMeshes().data());
        state.PauseTiming();
        creator.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(grid.triangles.size() / 3));
}

void BM_CgalSurfaceMesh(benchmark::State& state) {
    const Grid& grid = TheGrid();
    if (!BothBuildTheSameMesh()) state.SkipWithError("ours and CGAL's meshes differ");
    for (auto _ : state) {
        auto peer = BuildPeer(grid);
        benchmark::DoNotOptimize(peer->mesh.number_of_faces());
        state.PauseTiming();
        peer.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(grid.triangles.size() / 3));
}

}  // namespace

BENCHMARK(BM_CreateMesh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalSurfaceMesh)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
