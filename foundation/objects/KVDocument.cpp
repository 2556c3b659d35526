/*
 * Static queries and actions on the active document, made through the host. The imperial check
 * compares the document's unit factor with a fixed list of factors.
 */
#include "foundation/objects/KVDocument.h"

#include "foundation/math/MathUtils.h"
#include "sdk/HXClassAttributes.h"
#include "sdk/HXColorsClassesLayers.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXTraversal.h"

namespace KVFC::KVObjects {

namespace {
constexpr int16_t kUnitFactorVariable = 152;
constexpr double kImperialFactors[] = {0.000254, 0.00254, 0.0254, 0.254, 2.54, 25.4, 254};
}  // namespace

void KVDocument::DeselectAll() { HX_DeselectAll(gCurrentHostCallback); }
QNObjectHandle KVDocument::GetFirstSelectedObject() { return HX_FirstSelectedObject(gCurrentHostCallback); }
QNObjectHandle KVDocument::GetFirstLayer() {
    // The first layer is the first member object of the drawing header.
    return HX_FirstMemberObject(gCurrentHostCallback, HX_GetDrawingHeader(gCurrentHostCallback));
}

bool KVDocument::IsImperialUnit() {
    double factor = 1.0;
    // A failed read resets the factor to 1.0, which lies far from every listed factor, so the
    // answer is then false.
    if (!HX_GetProgramVariable(gCurrentHostCallback, kUnitFactorVariable, &factor)) factor = 1.0;
    for (double imperial : kImperialFactors)
        if (Math::MathUtils::IsNearlyEqual(factor, imperial, 1e-4)) return true;
    return false;
}

}  // namespace KVFC::KVObjects
