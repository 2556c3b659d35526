// KVMeshObj: the wrapper of a host mesh (type 40) together with the host's mesh-data object of
// that mesh, which the wrapper holds with a reference. Only the wrapper that made or looked up
// the mesh holds the mesh-data object: copies and assignment take the handle alone.
#pragma once

#include "foundation/objects/KVObject.h"
#include "korvane/IMeshData.h"

namespace KVFC::KVObjects {

class KVMeshObj : public KVObject {
public:
    // A new mesh in the current group with its mesh-data object (Korvane::ISDK slot 1673).
    KVMeshObj();
    // Wraps the mesh and takes its mesh-data object (slot 1675); none for an object without.
    explicit KVMeshObj(QNObjectHandle handle);
    // The handle; no mesh-data object.
    KVMeshObj(const KVMeshObj& other);
    // The handle; the mesh-data object held so far is released and none is held, as in a copy.
    KVMeshObj& operator=(const KVMeshObj& other);
    ~KVMeshObj() override;

    // The held mesh-data object with a reference for the caller, or null.
    Korvane::IMeshData* GetMeshData() const;

    static bool IsMeshObject(QNObjectHandle handle);

private:
    void ReleaseMeshData();

    Korvane::IMeshData* fMeshData = nullptr;
};

}  // namespace KVFC::KVObjects
