/*
 * Wraps a host mesh together with a counted reference to its mesh-data object. The reference is
 * taken only when the wrapper creates the mesh or looks it up by handle. Copies and assignment
 * carry the handle alone, and the destructor releases the reference.
 */
#include "foundation/objects/KVMeshObj.h"

#include "korvane/ISDK.h"
#include "sdk/KCOM.h"

namespace KVFC::KVObjects {

KVMeshObj::KVMeshObj() {
    if (!gSDK) return;
    Korvane::IMeshData* meshData = nullptr;
    fHandle = gSDK->CreateMesh(&meshData);
    fMeshData = meshData;
}

KVMeshObj::KVMeshObj(QNObjectHandle handle) : KVObject(handle) {
    if (!gSDK) return;
    Korvane::IMeshData* meshData = nullptr;
    if (gSDK->GetMeshData(handle, &meshData)) fMeshData = meshData;
}

KVMeshObj::KVMeshObj(const KVMeshObj& other) : KVObject(other) {}

KVMeshObj& KVMeshObj::operator=(const KVMeshObj& other) {
    if (this == &other) return *this;
    KVObject::operator=(other);
    ReleaseMeshData();
    return *this;
}

KVMeshObj::~KVMeshObj() {
    fHandle = nullptr;
    ReleaseMeshData();
}

Korvane::IMeshData* KVMeshObj::GetMeshData() const {
    // The caller receives its own reference and must release it; the wrapper keeps its own
    // reference.
    if (fMeshData) fMeshData->AddRef();
    return fMeshData;
}

bool KVMeshObj::IsMeshObject(QNObjectHandle handle) {
    return gSDK && handle && gSDK->GetObjectType(handle) == kHostMesh;
}

void KVMeshObj::ReleaseMeshData() {
    if (fMeshData) fMeshData->Release();
    fMeshData = nullptr;
}

}  // namespace KVFC::KVObjects
