#include "foundation/objects/KVObject.h"

#include "sdk/HXTraversal.h"

namespace KVFC::KVObjects {

void KVObject::DeleteObject(bool flag) {
    HX_DeleteObject(gCurrentHostCallback, fHandle, flag ? 1 : 0);
    fHandle = nullptr;
}

}  // namespace KVFC::KVObjects
