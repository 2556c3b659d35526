/*
 * Wraps a host arc by its handle. The constructors turn a centre and a radius into the arc's
 * bounding record and ask the host to create an arc in it, either as a full circle or with a
 * KVArc2D's start and sweep. Every read goes through ReadArc, a single host query that fills the
 * angles, the centre and both radii at once, and each getter keeps its own part of that answer.
 * Redefining goes through the SDK for the whole arc, or through the host's angle setter for start
 * and sweep only.
 */
#include "foundation/objects/KVArcObj.h"

#include <algorithm>

#include "korvane/ISDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXVertices.h"
#include "sdk/KCOM.h"

namespace KVFC::KVObjects {

using Math::KVPoint2D;

namespace {

struct ArcInfo {
    double start = 0.0, sweep = 0.0;
    // Stays (1e100, 1e100) when the host call leaves the centre unwritten.
    WorldPt centre{1e100, 1e100};
    double first = 0.0, second = 0.0;
};

ArcInfo ReadArc(QNObjectHandle handle) {
    ArcInfo info;
    HX_GetArcInfo(gCurrentHostCallback, handle, &info.start, &info.sweep, &info.centre, &info.first, &info.second);
    return info;
}

}  // namespace

WorldRect KVArcObj::BoxFromExtents(double left, double top, double right, double bottom) {
    // WorldRect takes top, left, bottom, right, so the extents are put in that order.
    return WorldRect{top, left, bottom, right};
}

WorldRect KVArcObj::CircleBox(const KVPoint2D& centre, double radius) {
    const double y1 = centre.y - radius, y2 = centre.y + radius, x1 = centre.x - radius, x2 = centre.x + radius;
    // For centre (2, 3) and radius 1 this gives left 1, top 4, right 3, bottom 2. A radius of -1
    // swaps each pair, and min and max give back the same box.
    return BoxFromExtents(std::min(x1, x2), std::max(y1, y2), std::max(x1, x2), std::min(y1, y2));
}

KVArcObj::KVArcObj(const KVPoint2D& centre, double radius) {
    const WorldRect box = CircleBox(centre, radius);
    // A start of 0 with a sweep of 360 makes the full circle.
    fHandle = HX_CreateArc(gCurrentHostCallback, &box, 0.0, 360.0);
}

KVArcObj::KVArcObj(const Math::KVArc2D& arc) {
    const WorldRect box = CircleBox(arc.GetCenter(), arc.GetRadius());
    fHandle = HX_CreateArc(gCurrentHostCallback, &box, arc.GetStartAngle(), arc.GetSweepAngle());
}

void KVArcObj::SetArc(const Math::KVArc2D& arc) {
    gSDK->SetArc(fHandle, arc.GetCenter().GetWorldPt(), arc.GetRadius(), arc.GetStartAngle(), arc.GetSweepAngle());
}
void KVArcObj::SetArcAngles(double start, double sweep) { HX_SetArcAngles(gCurrentHostCallback, fHandle, start, sweep); }
void KVArcObj::GetArcAngles(double& start, double& sweep) const {
    const ArcInfo info = ReadArc(fHandle);
    start = info.start;
    sweep = info.sweep;
}
KVPoint2D KVArcObj::GetCenter() const { return KVPoint2D(ReadArc(fHandle).centre); }
// Returns the host's first radius and drops the second.
double KVArcObj::GetRadius() const { return ReadArc(fHandle).first; }
void KVArcObj::GetRadii(double& first, double& second) const {
    const ArcInfo info = ReadArc(fHandle);
    first = info.first;
    second = info.second;
}
void KVArcObj::GetArcInfo(KVPoint2D& centre, double& start, double& sweep, double& first, double& second) const {
    const ArcInfo info = ReadArc(fHandle);
    centre = KVPoint2D(info.centre);
    start = info.start;
    sweep = info.sweep;
    first = info.first;
    second = info.second;
}

// False when there is no SDK or no handle, without asking the host.
bool KVArcObj::IsArcObject(QNObjectHandle handle) { return gSDK && handle && gSDK->GetObjectType(handle) == kHostArc; }

}  // namespace KVFC::KVObjects
