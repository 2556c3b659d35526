// Test-only control of the mesh creator: the vertex counts at which a mesh is closed and a new
// one begun, so that the split runs on small meshes. The module never calls it.
#pragma once

#include <cstddef>

namespace KVFC::KVObjects::KVMeshCreatorTesting {

// A mesh is split after a face once the creator holds at least `vertices` vertices and the mesh
// at least `mapped` of them.
void SetSplitThresholds(size_t vertices, size_t mapped);
// Back to the host's limits.
void RestoreSplitThresholds();

}  // namespace KVFC::KVObjects::KVMeshCreatorTesting
