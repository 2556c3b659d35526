// The children walk of CPrimitive: every object of a list is matched against the kinds of
// document objects in a fixed order, and the first match makes the primitive that writes or
// checks its block. Objects of no listed kind are skipped on both sides.
#include "foundation/objects/KVGroupObj.h"
#include "foundation/objects/KVLine2DObj.h"
#include "foundation/objects/KVLocus2DObj.h"
#include "foundation/objects/KVMeshObj.h"
#include "foundation/objects/KVParametricObj.h"
#include "foundation/objects/KVPolygon2DObj.h"
#include "foundation/objects/KVPolygon3DObj.h"
#include "foundation/objects/KVRecordFormatObj.h"
#include "foundation/objects/KVRecordObj.h"
#include "foundation/objects/KVSymbolDefObj.h"
#include "foundation/objects/KVSymbolObj.h"
#include "foundation/tools/DocumentFreezer/CPrimitive.h"
#include "foundation/tools/DocumentFreezer/CPrimitives2D.h"
#include "foundation/tools/DocumentFreezer/CPrimitives3D.h"
#include "foundation/tools/DocumentFreezer/CPrimitivesGroup.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"

namespace KVFC::Tools::DocumentFreezer {
namespace {

// Makes the child's primitive on the stack and hands it to `use`; `skipped` when the object is
// of no kind the freezer knows.
template <class Use>
bool WithChildPrimitive(QNObjectHandle object, bool skipped, Use&& use) {
    using namespace KVObjects;
    if (KVLocus2DObj::IsLocus2DObject(object)) {
        CPrimitiveLocus2D primitive(object);
        return use(primitive);
    }
    if (KVLine2DObj::IsLine2DObject(object)) {
        CPrimitiveLine primitive(object);
        return use(primitive);
    }
    if (KVGroupObj::IsGroupObject(object)) {
        CPrimitiveGroup primitive(object);
        return use(primitive);
    }
    if (KVPolygon3DObj::IsPolygon3DObject(object)) {
        CPrimitivePolygon3D primitive(object);
        return use(primitive);
    }
    if (KVMeshObj::IsMeshObject(object)) {
        CPrimitiveMesh primitive(object);
        return use(primitive);
    }
    // Rectangles and polygons, then polylines.
    if (KVPolygon2DObj::IsPolygon2DObject(object) && !KVPolygon2DObj::IsPolylineObject(object)) {
        CPrimitivePolygon2D primitive(object, false);
        return use(primitive);
    }
    if (KVPolygon2DObj::IsPolylineObject(object)) {
        CPrimitivePolygon2D primitive(object, true);
        return use(primitive);
    }
    if (gSDK && gSDK->GetObjectType(object) == kHostSymbolFolder) {
        CPrimitiveSymbolFolder primitive(object);
        return use(primitive);
    }
    if (KVParametricObj::IsParametricObject(object)) {
        CPrimitiveParametric primitive(object);
        return use(primitive);
    }
    if (KVRecordFormatObj::IsRecordFormatObject(object)) {
        CPrimitiveFormat primitive(object);
        return use(primitive);
    }
    if (KVRecordObj::IsRecordObject(object)) {
        CPrimitiveRecord primitive(object);
        return use(primitive);
    }
    if (KVSymbolDefObj::IsSymbolDefObject(object)) {
        CPrimitiveSymbolDef primitive(object);
        return use(primitive);
    }
    if (KVSymbolObj::IsSymbolObject(object)) {
        CPrimitiveSymbol primitive(object);
        return use(primitive);
    }
    return skipped;
}

}  // namespace

bool CPrimitive::FreezeChildren(ITextFile* stream, int32_t level, QNObjectHandle first) {
    if (level > 0 || !gSDK) return true;
    QNObjectHandle child = first ? first : gSDK->GetFirstMember(fObject, 0, 0, 0);
    for (; child; child = gSDK->GetNextInList(child))
        if (!WithChildPrimitive(child, true, [&](CPrimitive& primitive) { return primitive.Freeze(stream, level); }))
            return false;
    return true;
}

bool CPrimitive::AssertChildren(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter,
                                QNObjectHandle first) {
    if (!gSDK) return true;
    QNObjectHandle child = first ? first : gSDK->GetFirstMember(fObject, 0, 0, 0);
    for (; child; child = gSDK->GetNextInList(child))
        if (!WithChildPrimitive(child, true,
                                [&](CPrimitive& primitive) { return primitive.Assert(stream, level, asserter); }))
            return false;
    return true;
}

}  // namespace KVFC::Tools::DocumentFreezer
