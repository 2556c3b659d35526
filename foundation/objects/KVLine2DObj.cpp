#include "foundation/objects/KVLine2DObj.h"

#include "korvane/ISDK.h"
#include "sdk/HXVertices.h"
#include "sdk/KCOM.h"

namespace KVFC::KVObjects {

void KVLine2DObj::GetEndPoints(Math::KVPoint2D& start, Math::KVPoint2D& end) const {
    WorldPt a{1e100, 1e100}, b{1e100, 1e100};
    HX_GetEndPoints(gCurrentHostCallback, fHandle, &a, &b);
    start = Math::KVPoint2D(a);
    end = Math::KVPoint2D(b);
}

void KVLine2DObj::SetEndPoints(const Math::KVPoint2D& start, const Math::KVPoint2D& end) {
    const WorldPt a = start.GetWorldPt(), b = end.GetWorldPt();
    HX_SetEndPoints(gCurrentHostCallback, fHandle, &a, &b);
}

bool KVLine2DObj::IsLine2DObject(QNObjectHandle handle) { return gSDK && handle && gSDK->GetObjectType(handle) == kHostLine; }

}  // namespace KVFC::KVObjects
