// Building a mesh of a 1,100 x 1,000 grid (1,100,000 vertices, 2,195,802 triangles) with
// KVMeshCreator::CreateMesh through the simulated host, beside CGAL's Surface_mesh built from
// the same vertices and faces (add_vertex, then add_face per triangle). The creator's vertices
// and faces are collected outside the timing: CreateMesh is measured, which sends every corner's
// vertex, each face and its part to the host and splits the mesh at the host's limit. Both sides
// time the building alone: our creator and the host's meshes, CGAL's mesh and its vertex index
// list are all freed with the timer paused.
//
// ratio: BM_CreateMesh / BM_CgalSurfaceMesh <= 3
// Heap policy: the default allocator, as glibc starts it, for every row (nothing set).
#include <benchmark/benchmark.h>

#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "BenchHost.h"
#include "foundation/objects/KVMeshCreator.h"

namespace {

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

void BM_CreateMesh(benchmark::State& state) {
    const Grid& grid = TheGrid();
    for (auto _ : state) {
        state.PauseTiming();
        ConnectBenchHost();
        auto creator = std::make_unique<KVFC::KVObjects::KVMeshCreator>();
        for (const auto& p : grid.points)
            creator->AddVertex(p, KVFC::Math::KVPoint2D(p.x, p.y), KVFC::Math::KVPoint3D(0, 0, 1));
        for (size_t t = 0; t < grid.triangles.size(); t += 3)
            creator->AddFace(grid.triangles[t], grid.triangles[t + 1], grid.triangles[t + 2], 3);
        state.ResumeTiming();
        creator->CreateMesh();
        benchmark::DoNotOptimize(creator->GetCreatedMeshes().data());
        state.PauseTiming();
        creator.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(grid.triangles.size() / 3));
}

void BM_CgalSurfaceMesh(benchmark::State& state) {
    using Kernel = CGAL::Simple_cartesian<double>;
    using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;
    const Grid& grid = TheGrid();
    for (auto _ : state) {
        auto mesh = std::make_unique<Mesh>();
        auto vertices = std::make_unique<std::vector<Mesh::Vertex_index>>();
        vertices->reserve(grid.points.size());
        for (const auto& p : grid.points) vertices->push_back(mesh->add_vertex(Kernel::Point_3(p.x, p.y, p.z)));
        for (size_t t = 0; t < grid.triangles.size(); t += 3)
            mesh->add_face((*vertices)[static_cast<size_t>(grid.triangles[t])],
                           (*vertices)[static_cast<size_t>(grid.triangles[t + 1])],
                           (*vertices)[static_cast<size_t>(grid.triangles[t + 2])]);
        benchmark::DoNotOptimize(mesh->number_of_faces());
        state.PauseTiming();
        mesh.reset();
        vertices.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(grid.triangles.size() / 3));
}

}  // namespace

BENCHMARK(BM_CreateMesh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalSurfaceMesh)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
