#include "foundation/objects/KVObject.h"

#include "korvane/ISDK.h"
#include "sdk/HXTraversal.h"
#include "sdk/KCOM.h"

namespace KVFC::KVObjects {

int16_t KVObject::GetObjectType() const { return gSDK && fHandle ? gSDK->GetObjectType(fHandle) : 0; }

void KVObject::DeleteObject(bool flag) {
    HX_DeleteObject(gCurrentHostCallback, fHandle, flag ? 1 : 0);
    fHandle = nullptr;
}

}  // namespace KVFC::KVObjects
