/*
 * Creates host lines from two points and reads or writes their two end points. Every getter goes
 * through GetLinePoints and every setter through SetLinePoints, so changing one end reads both
 * ends and writes both back. Points that coincide within the default tolerance make no host line.
 */
#include "foundation/objects/KVLine2DObj.h"

#include "foundation/math/MathUtils.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXVertices.h"
#include "sdk/KCOM.h"
#include "sdk/MathConstants.h"

namespace KVFC::KVObjects {

using Math::KVPoint2D;

KVLine2DObj::KVLine2DObj(double x1, double y1, double x2, double y2) : KVLine2DObj(KVPoint2D(x1, y1), KVPoint2D(x2, y2)) {}

KVLine2DObj::KVLine2DObj(const KVPoint2D& start, const KVPoint2D& end) {
    // Coincident ends would give a degenerate line, so no host call is made and the handle stays
    // as the base class's default constructor set it.
    if (Math::MathUtils::IsNearlyEqualPoint2D(start, end, Math::kDefaultTolerance)) return;
    const WorldPt a = start.GetWorldPt(), b = end.GetWorldPt();
    fHandle = HX_CreateLine(gCurrentHostCallback, &a, &b);
}

KVLine2DObj::KVLine2DObj(const Math::KVLine2D& line) : KVLine2DObj(line.GetStart(), line.GetEnd()) {}

KVPoint2D KVLine2DObj::GetStartPoint() const {
    KVPoint2D start, end;
    GetLinePoints(start, end);
    return start;
}

KVPoint2D KVLine2DObj::GetEndPoint() const {
    KVPoint2D start, end;
    GetLinePoints(start, end);
    return end;
}

void KVLine2DObj::GetLinePoints(KVPoint2D& start, KVPoint2D& end) const {
    // Both points are preset to kUndefinedCoordinate, so any coordinate the host leaves unwritten
    // reads back as that marker rather than as an uninitialised value.
    WorldPt a{Math::kUndefinedCoordinate, Math::kUndefinedCoordinate}, b = a;
    HX_GetEndPoints(gCurrentHostCallback, fHandle, &a, &b);
    start = KVPoint2D(a);
    end = KVPoint2D(b);
}

void KVLine2DObj::GetLine(Math::KVLine2D& line) const {
    KVPoint2D start, end;
    GetLinePoints(start, end);
    line.SetPoints(start, end);
}

// The host call sets both ends at once, so the current end point is read first and written back
// unchanged beside the new start.
void KVLine2DObj::SetStartPoint(const KVPoint2D& point) {
    KVPoint2D start, end;
    GetLinePoints(start, end);
    SetLinePoints(point, end);
}

// Same pattern as SetStartPoint: the start is read so that it survives the write.
void KVLine2DObj::SetEndPoint(const KVPoint2D& point) {
    KVPoint2D start, end;
    GetLinePoints(start, end);
    SetLinePoints(start, point);
}

void KVLine2DObj::SetLinePoints(const KVPoint2D& start, const KVPoint2D& end) {
    const WorldPt a = start.GetWorldPt(), b = end.GetWorldPt();
    HX_SetEndPoints(gCurrentHostCallback, fHandle, &a, &b);
}

void KVLine2DObj::SetLine(const Math::KVLine2D& line) { SetLinePoints(line.GetStart(), line.GetEnd()); }

// Works for any two line wrappers, including a line copying its own points; the other line is only
// read.
void KVLine2DObj::SetLinePointsFrom(const KVLine2DObj& other) {
    KVPoint2D start, end;
    other.GetLinePoints(start, end);
    SetLinePoints(start, end);
}

// Answers false without an SDK or for a null handle, without asking the host; otherwise only the
// host's type code decides.
bool KVLine2DObj::IsLine2DObject(QNObjectHandle handle) { return gSDK && handle && gSDK->GetObjectType(handle) == kHostLine; }

}  // namespace KVFC::KVObjects
