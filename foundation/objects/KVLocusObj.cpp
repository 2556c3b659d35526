// The 2D and 3D locus wrappers.
#include "foundation/objects/KVLocus2DObj.h"
#include "foundation/objects/KVLocus3DObj.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXVertices.h"
#include "sdk/KCOM.h"
#include "sdk/MathConstants.h"

namespace KVFC::KVObjects {

using Math::KVPoint2D;
using Math::KVPoint3D;

namespace {
// Shared by both locus type tests: false without an SDK or for a null handle, otherwise a
// comparison with the host's type code.
bool IsOfType(QNObjectHandle handle, int16_t type) { return gSDK && handle && gSDK->GetObjectType(handle) == type; }
}  // namespace

KVLocus2DObj::KVLocus2DObj(const KVPoint2D& point) : KVObject(HX_CreateLocus(gCurrentHostCallback, &point.GetWorldPt())) {}

KVPoint2D KVLocus2DObj::GetPosition() const {
    // Preset to the undefined marker so that an unwritten position reads as (kUndefinedCoordinate,
    // kUndefinedCoordinate).
    WorldPt point{Math::kUndefinedCoordinate, Math::kUndefinedCoordinate};
    HX_GetLocusPosition(gCurrentHostCallback, fHandle, &point);
    return KVPoint2D(point);
}
void KVLocus2DObj::SetPosition(const KVPoint2D& point) { HX_SetLocusPosition(gCurrentHostCallback, fHandle, &point.GetWorldPt()); }
bool KVLocus2DObj::IsLocus2DObject(QNObjectHandle handle) { return IsOfType(handle, kHostLocus2D); }

KVLocus3DObj::KVLocus3DObj(const KVPoint3D& point) : KVObject(HX_CreateLocus3D(gCurrentHostCallback, &point.GetWorldPt3())) {}

// A 3D locus has no matrix of its own, so a default-constructed matrix is returned.
Math::KVTransformMatrix KVLocus3DObj::GetTransformMatrix() const { return Math::KVTransformMatrix(); }
// Setting a matrix moves the point instead of replacing a stored matrix, so the effects add up: a
// locus at (1, 0, 0) given a translation by (0, 0, 5) goes to (1, 0, 5), and the same call again
// takes it to (1, 0, 10).
void KVLocus3DObj::SetTransformMatrix(const Math::KVTransformMatrix& matrix) { SetPosition(matrix.TransformPoint(GetPosition())); }

KVPoint3D KVLocus3DObj::GetPosition() const {
    // All three coordinates are preset to the undefined marker, as in the 2D reader.
    WorldPt3 point{Math::kUndefinedCoordinate, Math::kUndefinedCoordinate, Math::kUndefinedCoordinate};
    HX_GetLocus3DPosition(gCurrentHostCallback, fHandle, &point);
    return KVPoint3D(point);
}
void KVLocus3DObj::SetPosition(const KVPoint3D& point) {
    HX_SetLocus3DPosition(gCurrentHostCallback, fHandle, &point.GetWorldPt3());
}
bool KVLocus3DObj::IsLocus3DObject(QNObjectHandle handle) { return IsOfType(handle, kHostLocus3D); }

}  // namespace KVFC::KVObjects
