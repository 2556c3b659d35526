/*
 * Base object wrapper that forwards naming, bounds, moves, rotation, scaling, mirroring, matrices,
 * deletion, class, list walks, selection, auxiliary lists and name lookups to the host, through
 * HX_ calls with the current callback or through gSDK. SetTransformMatrix picks a path by object
 * type and host version; on some hosts it moves mesh vertices one by one. TransformGeometry
 * dispatches on type: planar geometry is rewritten point by point, and solids receive a composed
 * matrix. GetParentLayer and GetObjectScale climb the parent links from the wrapped object.
 * Assignment copies only the handle.
 */
#include "foundation/objects/KVObject.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "foundation/math/MathUtils.h"
#include "foundation/objects/KVArcObj.h"
#include "foundation/objects/KVClass.h"
#include "foundation/objects/KVGroupObj.h"
#include "foundation/objects/KVLine2DObj.h"
#include "foundation/objects/KVLocus2DObj.h"
#include "foundation/objects/KVLocus3DObj.h"
#include "foundation/objects/KVObjectIterator.h"
#include "foundation/objects/KVPolygon2DObj.h"
#include "foundation/objects/KVRecordObj.h"
#include "foundation/objects/ObjectVariables.h"
#include "korvane/ISDK.h"
#include "sdk/HXColorsClassesLayers.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXTraversal.h"
#include "sdk/HXVertices.h"
#include "sdk/KCOM.h"
#include "sdk/MathConstants.h"
#include "sdk/PascalString.h"
#include "sdk/TransformMatrixUtils.h"

namespace KVFC::KVObjects {

using Math::KVPoint2D;
using Math::KVPoint3D;
using Math::KVRectangle2D;
using Math::KVTransformMatrix;
using Math::MathUtils;

namespace {

// In degrees; TransformGeometry treats a matrix whose plan angle is within this of 0 as not
// turning the plan.
constexpr double kAngleTolerance = 1e-7;
// The object variable GetObjectScale reads for the scale of the object associated with a top-level
// group.
constexpr int16_t kViewportScaleVariable = 1003;

// Preset for a box the host is asked to fill; the callers treat left above right, or bottom above
// top, as an empty box.
WorldRect EmptyBox() { return WorldRect{-DBL_MAX, DBL_MAX, DBL_MAX, -DBL_MAX}; }

// Asks the host even for no handle, where the shared TypeOf answers 0 without asking.
int16_t AskTypeOf(QNObjectHandle handle) { return gSDK ? gSDK->GetObjectType(handle) : 0; }

// The rotation the matrix gives the plan, in degrees: the angle of its x axis. Read with atan2,
// which resolves turns of 1e-7 degrees; the cosine form of KVPoint2D::GetAngle stops near 1e-6.
double PlanAngle(const KVTransformMatrix& matrix) {
    const KVPoint3D axis = matrix.GetXAxis();
    const KVPoint2D direction(axis.x, axis.y);
    // A matrix whose x axis has no plan component has no plan direction; GetAngle's answer for
    // that zero vector is returned.
    if (KVFC::Math::IsNearlyZero(direction.GetLength())) return direction.GetAngle();
    const double angle = std::atan2(axis.y, axis.x) * KVFC::Math::kRadiansToDegrees;
    // atan2 answers -180 for an axis such as (-1, -0.0) and 180 for (-1, 0.0); both are mapped to
    // 180 so that the half turn has one value.
    return angle == -180.0 ? 180.0 : angle;  // one answer for the half turn, as GetAngle gives
}

// A 16-bit object variable read the way the wrappers read one: 0 unless the host answers tag 1.
int16_t ReadShortVariable(QNObjectHandle handle, int16_t variable) {
    // The tag is preset before the call, and the answer is used only when the host changes it to
    // 1.
    HXValueBlock block{};
    block.tag = kValueBlockReadPreset;
    HX_GetObjectVariable(gCurrentHostCallback, handle, variable, &block);
    int16_t value = 0;
    // The payload is copied byte-wise into the 16-bit value; any other tag leaves the value at 0.
    if (block.tag == 1) std::memcpy(&value, block.payload, sizeof value);
    return value;
}

// The vertex-wise matrix path of meshes (and solids converted to meshes) on old hosts.
QNObjectHandle TransformMeshVertices(QNObjectHandle handle, const TransformMatrix& matrix) {
    // Solids are converted and checked again, because a conversion can still yield a solid; a
    // conversion the host check reports as nonzero stops the loop and returns the handle it had
    // before that conversion.
    while (AskTypeOf(handle) == kHostSolid) {
        const QNObjectHandle converted = HX_ConvertToMesh(gCurrentHostCallback, handle, 0);
        if (static_cast<int16_t>(HX_CheckConvertedObject(gCurrentHostCallback, converted)) != 0) return handle;
        handle = converted;
    }
    // Anything that did not end up as a mesh is returned without changing a vertex.
    if (AskTypeOf(handle) != kHostMesh) return handle;
    // The record's doubles are not aligned: read and write them byte-wise.
    auto* record = *reinterpret_cast<uint8_t**>(handle);
    // The vertex count is a 16-bit value at byte 136 of the record; a count of zero or less moves
    // nothing.
    int16_t count = 0;
    std::memcpy(&count, record + 136, sizeof count);
    for (int16_t i = 0; i < count; ++i) {
        // Vertices start at byte 140 with a stride of 28 bytes, so vertex 2 begins at byte 196.
        uint8_t* vertex = record + 140 + static_cast<size_t>(i) * 28;
        WorldPt3 point;
        std::memcpy(&point, vertex, sizeof point);
        // Preset to the undefined marker, so a point TransformPoint3D does not write is stored as
        // that marker.
        WorldPt3 moved{Math::kUndefinedCoordinate, Math::kUndefinedCoordinate, Math::kUndefinedCoordinate};
        TransformPoint3D(point, matrix, moved);
        // The moved point overwrites the vertex in place in the record.
        std::memcpy(vertex, &moved, sizeof moved);
    }
    return handle;
}

}  // namespace

// True when the angle is not nearly equal to 0 within kAngleTolerance; rectangles, arcs and text
// are turned only then.
bool TurnsThePlan(double degrees) { return !MathUtils::IsNearlyEqual(degrees, 0.0, kAngleTolerance); }

// Only the handle is copied; fAttr is rebound to the handle the next time GetObjectAttr is called.
KVObject& KVObject::operator=(const KVObject& other) {
    fHandle = other.fHandle;
    return *this;
}

// ---- the virtual operations ----

TXString KVObject::GetObjectName() const {
    // The buffer is zeroed, so a name the host leaves unwritten has a length byte of 0 and reads
    // as empty.
    unsigned char buffer[64] = {0};
    HX_GetObjectName(gCurrentHostCallback, fHandle, buffer);
    // The first byte is the length of the name; it is capped at kMaxObjectNameLength before the
    // characters after it are copied.
    const size_t n = buffer[0] > kMaxObjectNameLength ? kMaxObjectNameLength : buffer[0];
    return TXString(reinterpret_cast<const char*>(buffer + 1), n);
}

void KVObject::SetObjectName(const TXString& name) {
    // A name that is too long is ignored, and the object keeps its current name.
    if (name.GetLength() > kMaxObjectNameLength) return;
    unsigned char buffer[64];
    // Converts the name to the length-prefixed form the host call takes.
    CountedToPascal(name.GetCharPtr(), name.GetLength(), buffer, sizeof buffer);
    HX_SetObjectName(gCurrentHostCallback, fHandle, buffer);
}

KVRectangle2D KVObject::GetObjectBounds() const {
    WorldRect box = EmptyBox();
    // The host fills the preset box; a box still inverted afterwards means there are no bounds.
    HX_GetObjectBounds(gCurrentHostCallback, fHandle, &box);
    KVRectangle2D result;
    // No bounds gives a zero rectangle at the origin rather than the inverted preset.
    if (box.left > box.right || box.bottom > box.top) result.SetFromExtents(0, 0, 0, 0);
    else result.SetFromExtents(box.left, box.right, box.top, box.bottom);
    return result;
}

void KVObject::MoveObject(double dx, double dy) { HX_MoveObject(gCurrentHostCallback, fHandle, dx, dy); }
void KVObject::MoveObject(const KVPoint2D& offset) { HX_MoveObject(gCurrentHostCallback, fHandle, offset.x, offset.y); }
void KVObject::MoveObject3D(double dx, double dy, double dz) {
    HX_MoveObject3D(gCurrentHostCallback, fHandle, dx, dy, dz);
}
void KVObject::MoveObject3D(const KVPoint3D& offset) {
    HX_MoveObject3D(gCurrentHostCallback, fHandle, offset.x, offset.y, offset.z);
}

void KVObject::RotateObject(const KVPoint2D& centre, double degrees) {
    // The handle is passed by address, so whatever the host writes there becomes this wrapper's
    // handle.
    HX_RotateObject(gCurrentHostCallback, &fHandle, &centre.GetWorldPt(), degrees);
}

void KVObject::ScaleObject(const KVPoint2D& centre, double xFactor, double yFactor) {
    gSDK->ScaleObject(fHandle, centre.GetWorldPt(), xFactor, yFactor);
}
void KVObject::ScaleObject(const KVPoint2D& centre, const KVPoint2D& factors) { ScaleObject(centre, factors.x, factors.y); }

bool KVObject::MirrorObject3D(const KVPoint3D& point, double x, double y, double z) {
    return gSDK->MirrorObject3D(fHandle, point.GetWorldPt3(), WorldPt3{x, y, z});
}
bool KVObject::MirrorObject3D(const KVPoint3D& point, const KVPoint3D& second) {
    return gSDK->MirrorObject3D(fHandle, point.GetWorldPt3(), second.GetWorldPt3());
}

KVTransformMatrix KVObject::GetTransformMatrix() const {
    KVTransformMatrix matrix;
    // The host writes into the matrix's own storage; the matrix starts default-constructed.
    HX_GetEntityMatrix(gCurrentHostCallback, fHandle, &matrix.GetTransformMatrixRef());
    return matrix;
}

void KVObject::SetTransformMatrix(const KVTransformMatrix& matrix) {
    // Nothing happens for a null handle, and the type is never queried.
    if (!fHandle) return;
    const int16_t type = GetObjectType();
    if (type == kHostMesh || type == kHostSolid) {
        void* first = nullptr;
        uint8_t major = 0, minor = 0, third = 0;
        TXString one, two;
        HX_GetHostVersion(gCurrentHostCallback, &first, &major, &minor, &third, &one, &two);
        // The vertex path is taken only for major version 12 with minor at most 5 and third at
        // most 1: 12.0.1 takes it, but 12.3.2 does not because its third part is 2.
        if (major == 12 && minor <= 5 && third <= 1) {
            // The handle returned may be the mesh converted from a solid, and the wrapper then
            // holds that mesh.
            fHandle = TransformMeshVertices(fHandle, matrix.GetTransformMatrix());
            return;
        }
    } else if (type == kHostLocus3D) {
        // A 3D locus has no entity matrix, so the call goes to its wrapper, which moves its point.
        KVLocus3DObj(fHandle).SetTransformMatrix(matrix);
        return;
    }
    // All other types, and meshes or solids on other hosts, get the entity matrix set directly.
    HX_SetEntityMatrix(gCurrentHostCallback, fHandle, &matrix.GetTransformMatrix());
}

void KVObject::ApplyTransformMatrix(const KVTransformMatrix& matrix) {
    const KVTransformMatrix current = GetTransformMatrix();
    // The current matrix times the new one is set, in that order, so the change composes with the
    // existing placement instead of replacing it.
    SetTransformMatrix(current * matrix);
}

void KVObject::TransformGeometry(const KVTransformMatrix& matrix, bool solids, bool planar) {
    // Computed once before the type switch; only rectangles, arcs and text use it, to decide on
    // and apply a turn.
    const double angle = PlanAngle(matrix);
    switch (GetObjectType()) {
        case kHostGroup:
            // Each group member is transformed with the same flags, so nested groups are walked to
            // any depth.
            for (QNObjectHandle m = gSDK->GetFirstMember(fHandle, 0, 0, 0); m; m = gSDK->GetNextInList(m))
                KVObject(m).TransformGeometry(matrix, solids, planar);
            break;
        case kHostLine:
            // The planar flag gates the 2D types, and the solids flag gates the 3D ones.
            if (planar) {
                KVLine2DObj line(fHandle);
                KVPoint2D start, end;
                line.GetLinePoints(start, end);
                line.SetLinePoints(matrix.TransformPoint2D(start), matrix.TransformPoint2D(end));
            }
            break;
        case kHostRectangle:
        case kHostOval:
        case kHostRoundedRect:
            if (planar) {
                WorldRect box = EmptyBox();
                gSDK->GetBox(fHandle, &box);
                const bool empty = box.left > box.right || box.bottom > box.top;
                const KVPoint2D centre = empty ? KVPoint2D(0, 0)
                                               : KVPoint2D((box.left + box.right) / 2, (box.top + box.bottom) / 2);
                // The box is moved by the displacement of its centre and is not resized: a box
                // from 0 to 2 in both axes under a shift of (3, 0) has its centre move from (1, 1)
                // to (4, 1), and its left and right become 3 and 5.
                const KVPoint2D moved = matrix.TransformPoint2D(centre);
                if (!empty) {
                    const double dx = moved.x - centre.x, dy = moved.y - centre.y;
                    box.left += dx;
                    box.right += dx;
                    box.top += dy;
                    box.bottom += dy;
                }
                gSDK->SetBox(fHandle, box);
                // After the shift the box is turned about its new centre by the matrix's plan
                // angle.
                if (TurnsThePlan(angle)) {
                    const KVPoint2D boxCentre = empty ? KVPoint2D(0, 0)
                                                      : KVPoint2D((box.left + box.right) / 2, (box.top + box.bottom) / 2);
                    gSDK->RotateObject(&fHandle, boxCentre.GetWorldPt(), angle);
                }
            }
            break;
        case kHostPolygon:
        case kHostPolyline:
            if (planar) {
                KVPolygon2DObj polygon(fHandle);
                const size_t count = polygon.GetVertexCount();
                for (size_t i = 0; i < count; ++i) {
                    KVPoint2D point;
                    int32_t kind = 0;
                    double radius = 0.0;
                    polygon.ReadVertex(i, point, kind, radius);
                    // Each vertex is transformed in place; its radius is kept only for kind 3 and
                    // written as 0 for every other kind.
                    polygon.SetVertex(i, matrix.TransformPoint2D(point), kind, kind == 3 ? radius : 0.0, false);
                }
                const size_t holes = polygon.GetHoleCount();
                // Holes are transformed through a plain wrapper, so each hole goes through this
                // switch by its own type.
                for (size_t i = 0; i < holes; ++i) KVObject(polygon.GetHole(i)).TransformGeometry(matrix, solids, planar);
            }
            break;
        case kHostArc:
            if (planar) {
                KVArcObj arc(fHandle);
                const KVPoint2D centre = arc.GetCenter();
                const KVPoint2D moved = matrix.TransformPoint2D(centre);
                // The arc is moved by the displacement of its centre, and its radius is kept.
                gSDK->MoveObject2D(fHandle, moved.x - centre.x, moved.y - centre.y);
                if (TurnsThePlan(angle)) {
                    double start = 0.0, sweep = 0.0;
                    arc.GetArcAngles(start, sweep);
                    // The turn is added to the start angle and the sweep is kept: a start of 30
                    // under a 90-degree turn becomes 120.
                    arc.SetArcAngles(start + angle, sweep);
                }
            }
            break;
        case kHostText:
            if (planar) {
                WorldPt origin{0.0, 0.0};
                gSDK->GetTextOrigin(fHandle, &origin, 0, 0);
                // Only the origin is transformed; when the plan is turned, the turn is added to
                // the text rotation below.
                gSDK->SetTextOrigin(fHandle, matrix.TransformPoint2D(KVPoint2D(origin)).GetWorldPt(), 0);
                if (TurnsThePlan(angle)) {
                    double rotation = 0.0;
                    int16_t value = 0;
                    gSDK->GetTextRotation(fHandle, &rotation, &value);
                    gSDK->SetTextRotation(fHandle, rotation + angle, value);
                }
            }
            break;
        case kHostLocus2D:
            if (planar) {
                KVLocus2DObj locus(fHandle);
                // The position is read, transformed in the plan and written back.
                locus.SetPosition(matrix.TransformPoint2D(locus.GetPosition()));
            }
            break;
        case kHostLocus3D:
            if (solids) {
                KVLocus3DObj locus(fHandle);
                // A 3D locus uses the full 3D transform and is gated by the solids flag.
                locus.SetPosition(matrix.TransformPoint(locus.GetPosition()));
            }
            break;
        case kHostPolygon3D:
            if (solids) {
                const int16_t count = gSDK->CountPolygon3DVertices(fHandle);
                // Vertex numbers run from 1 to count in these calls.
                for (int16_t i = 1; i <= count; ++i) {
                    WorldPt3 point{Math::kUndefinedCoordinate, Math::kUndefinedCoordinate, Math::kUndefinedCoordinate};
                    gSDK->GetPolygon3DVertex(fHandle, i, &point);
                    gSDK->SetPolygon3DVertex(fHandle, i, matrix.TransformPoint(KVPoint3D(point)).GetWorldPt3(), false);
                }
            }
            break;
        case kHostSymbol:
        case kHostExtrude:
        case kHostSweep:
        case kHostMultiExtrude:
        case kHostMesh:
        case kHostSolid:
        case kHostPlugin:
            if (solids) {
                KVObject plain(fHandle);
                // The qualified call composes the matrix with the host's entity matrix through a
                // plain wrapper, so SetTransformMatrix runs the base class's type and version
                // checks.
                plain.KVObject::ApplyTransformMatrix(matrix);
            }
            break;
        case kHostNurbsCurve:
        case kHostNurbsSurface:
            if (solids) {
                // The matrix is copied into the host's structure for the NURBS call.
                const TransformMatrix copy = matrix.GetTransformMatrix();
                gSDK->TransformNurbs(fHandle, copy);
            }
            break;
        // Every other type is left unchanged.
        default:
            break;
    }
}

// ---- handle, type, deletion ----

int16_t KVObject::GetObjectType() const { return fHandle ? AskTypeOf(fHandle) : 0; }

void KVObject::DeleteObject(bool flag) {
    HX_DeleteObject(gCurrentHostCallback, fHandle, flag ? 1 : 0);
    // The handle is cleared so that the wrapper does not keep the deleted object; the static
    // overload leaves the caller's handle untouched.
    fHandle = nullptr;
}

void KVObject::DeleteObject(QNObjectHandle handle, bool flag) { HX_DeleteObject(gCurrentHostCallback, handle, flag ? 1 : 0); }
void KVObject::ResetObject() { HX_ResetObject(gCurrentHostCallback, fHandle); }
void KVObject::ResetObject(QNObjectHandle handle) { HX_ResetObject(gCurrentHostCallback, handle); }

// ---- attributes and class ----

KVObjectAttr& KVObject::GetObjectAttr() {
    // Rebinds the member attribute wrapper to the current handle on each call, so it follows a
    // handle that deletion or conversion has changed.
    fAttr.SetHandle(fHandle);
    return fAttr;
}

KVObjectAttr& KVObject::GetSharedObjectAttr() {
    // A single instance shared by all wrappers: every call rebinds it, so a reference obtained for
    // one object points to whichever object called last.
    static KVObjectAttr shared;
    shared.SetHandle(fHandle);
    return shared;
}

KVClass KVObject::GetObjectClass() const { return KVClass(HX_GetObjectClass(gCurrentHostCallback, fHandle)); }
void KVObject::SetObjectClass(const KVClass& objectClass) {
    // The class is set by its index.
    HX_SetObjectClass(gCurrentHostCallback, fHandle, objectClass.GetIndex());
}

// ---- lists ----

void KVObject::InsertInto(QNObjectHandle container) { HX_InsertObjectInContainer(gCurrentHostCallback, fHandle, container); }
void KVObject::AddMember(QNObjectHandle object) { HX_AddObjectToGroup(gCurrentHostCallback, fHandle, object); }
void KVObject::RelateObject(QNObjectHandle object) { HX_RelateObjects(gCurrentHostCallback, fHandle, object); }
QNObjectHandle KVObject::GetNextObject() const { return HX_NextObject(gCurrentHostCallback, fHandle); }
QNObjectHandle KVObject::GetPrevObject() const { return HX_PrevObject(gCurrentHostCallback, fHandle); }
QNObjectHandle KVObject::GetParentObject() const { return HX_GetParentObject(gCurrentHostCallback, fHandle); }
QNObjectHandle KVObject::GetOwnerObject() const { return HX_GetOwnerObject(gCurrentHostCallback, fHandle); }

QNObjectHandle KVObject::GetParentLayer() const {
    QNObjectHandle current = fHandle;
    while (true) {
        // Climbs by parent, or by owner when there is no parent.
        QNObjectHandle up = HX_GetParentObject(gCurrentHostCallback, current);
        if (!up) up = HX_GetOwnerObject(gCurrentHostCallback, current);
        // Stops at the first layer, or at null when no layer lies above.
        if (!up || AskTypeOf(up) == kHostLayer) return up;
        current = up;
    }
}

void KVObject::GetObjectScale(QNObjectHandle* container, int16_t* type, double* scale) const {
    QNObjectHandle found = fHandle;
    for (QNObjectHandle current = fHandle; current;) {
        const int16_t currentType = AskTypeOf(current);
        // The climb ends just below a null, a kHostNone object or the drawing header, so found is
        // the topmost object under them.
        if (currentType == kHostNone || currentType == kHostDrawingHeader) break;
        found = current;
        current = HX_GetParentObject(gCurrentHostCallback, current);
    }
    double foundScale = 1.0;
    int16_t foundType = AskTypeOf(found);
    // A top-level group stands for its associated object; that object's scale is read from
    // variable 1003 when the tag comes back as 3 (a double), and the type is reported as
    // kHostViewport.
    if (foundType == kHostGroup) {
        found = HX_GetAssociatedObject(gCurrentHostCallback, found);
        HXValueBlock block{};
        block.tag = kValueBlockReadPreset;
        HX_GetObjectVariable(gCurrentHostCallback, found, kViewportScaleVariable, &block);
        if (block.tag == 3) std::memcpy(&foundScale, block.payload, sizeof foundScale);
        foundType = kHostViewport;
    } else if (foundType == kHostLayer) {
        HX_GetLayerScale(gCurrentHostCallback, found, &foundScale);
        // The layer type variable reading 2 is reported as the negated layer type.
        if (ReadShortVariable(found, ObjectVariables::kLayerTypeVariable) == 2) foundType = -kHostLayer;
    } else {
        const QNObjectHandle header = HX_GetDrawingHeader(gCurrentHostCallback);
        for (QNObjectHandle layer = HX_FirstMemberObject(gCurrentHostCallback, header); layer;
             layer = HX_NextObject(gCurrentHostCallback, layer)) {
            // Otherwise the first selected member of the drawing header is taken; with none
            // selected, found and the scale of 1.0 stay.
            if (!HX_IsObjectSelected(gCurrentHostCallback, layer)) continue;
            found = layer;
            HX_GetLayerScale(gCurrentHostCallback, layer, &foundScale);
            break;
        }
    }
    // Each output is optional, and a null pointer skips it.
    if (container) *container = found;
    if (type) *type = foundType;
    if (scale) *scale = foundScale;
}

// ---- selection and flags ----

bool KVObject::IsSelected() const { return HX_IsObjectSelected(gCurrentHostCallback, fHandle) != 0; }
bool KVObject::IsSelected(QNObjectHandle handle) { return HX_IsObjectSelected(gCurrentHostCallback, handle) != 0; }
void KVObject::SetSelected(bool selected) { HX_SetObjectSelected(gCurrentHostCallback, fHandle, selected ? 1 : 0); }
void KVObject::DeselectAll() { HX_DeselectAll(gCurrentHostCallback); }
bool KVObject::GetObjectFlagOne() const { return HX_GetObjectFlagOne(gCurrentHostCallback, fHandle) != 0; }
void KVObject::SetObjectFlagOne(bool flag) { HX_SetObjectFlagOne(gCurrentHostCallback, fHandle, flag ? 1 : 0); }
bool KVObject::GetObjectFlagTwo() const { return HX_GetObjectFlagTwo(gCurrentHostCallback, fHandle) != 0; }
void KVObject::SetObjectFlagTwo(bool flag) { HX_SetObjectFlagTwo(gCurrentHostCallback, fHandle, flag ? 1 : 0); }

// ---- auxiliary list ----

void KVObject::AttachAuxObject(QNObjectHandle object) { HX_AttachAuxObject(gCurrentHostCallback, object, fHandle); }
void KVObject::DeleteAuxObject(QNObjectHandle object) { HX_DeleteAuxObject(gCurrentHostCallback, object, fHandle); }
QNObjectHandle KVObject::GetFirstAuxObject() const { return HX_GetFirstAuxObject(gCurrentHostCallback, fHandle); }
KVObjectIterator KVObject::GetAuxIterator() const { return KVObjectIterator(GetFirstAuxObject()); }

QNObjectHandle KVObject::FindAuxObject(int16_t type, QNObjectHandle after) const {
    if (!after) return HX_FindAuxObject(gCurrentHostCallback, fHandle, type);
    // With an anchor, the search starts at the object after it, so passing the last result walks
    // forward through the list.
    return HX_FindAuxObjectFrom(gCurrentHostCallback, HX_NextObject(gCurrentHostCallback, after), type);
}

QNObjectHandle KVObject::FindRecord(const TXString& formatName, QNObjectHandle after) const {
    // Each record found becomes the anchor for the next search, until one has the format name.
    for (QNObjectHandle record = FindAuxObject(kHostRecord, after); record; record = FindAuxObject(kHostRecord, record))
        if (KVRecordObj::IsRecordNamed(record, formatName)) return record;
    return nullptr;
}

QNObjectHandle KVObject::FindObjectOfType(int16_t type) const {
    // The search starts at this object itself and then follows the list.
    for (QNObjectHandle current = fHandle; current; current = gSDK->GetNextInList(current))
        if (AskTypeOf(current) == type) return current;
    return nullptr;
}

// ---- indexes and names ----

int32_t KVObject::GetInternalIndex() const { return gSDK->GetInternalIndex(fHandle); }
// A null handle gives 0 without asking the host.
int32_t KVObject::GetInternalIndex(QNObjectHandle handle) { return handle ? gSDK->GetInternalIndex(handle) : 0; }
QNObjectHandle KVObject::GetObjectFromInternalIndex(int32_t index) { return gSDK->GetObjectFromInternalIndex(index); }

QNObjectHandle KVObject::GetNamedObject(const TXString& name) {
    // A name that is too long cannot exist, so null is returned without a lookup.
    if (name.GetLength() > kMaxObjectNameLength) return nullptr;
    unsigned char buffer[64];
    CountedToPascal(name.GetCharPtr(), name.GetLength(), buffer, sizeof buffer);
    return HX_GetObjectByName(gCurrentHostCallback, buffer);
}

uint64_t KVObject::GetObjectQueryPoint() { return HX_GetObjectQueryPoint(gCurrentHostCallback); }

void KVObject::MakeUniqueName(TXString& name) {
    // A name that is not in use is left as it is.
    if (!gSDK->GetObjectByName(name)) return;
    // The candidates NAME-1, NAME-2 ...: the prefix is spelled once and each number written after
    // it, rather than a format parsed and printed for every lookup.
    std::string text = std::string(name.GetCharPtr()) + "-";
    const size_t prefix = text.size();
    TXString candidate;
    for (int32_t n = 1;; ++n) {
        char digits[16];
        // to_chars writes no terminator; end marks where the digits stop, and 16 bytes hold any
        // int32_t.
        char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        text.resize(prefix);
        text.append(digits, static_cast<size_t>(end - digits));
        candidate.AssignChars(text.data(), text.size());
        // The first free candidate wins: with "Wall" and "Wall-1" taken, the name becomes
        // "Wall-2".
        if (!gSDK->GetObjectByName(candidate)) break;
    }
    name = candidate;
}

// ---- pass-throughs ----

int64_t KVObject::HostCall885(int32_t value, int16_t second) const { return gSDK->ObjectCall885(fHandle, value, second); }
int64_t KVObject::HostCall885WithObject(QNObjectHandle other, int16_t second) const {
    // The other object is passed by its internal index, so a null object gives 0.
    return gSDK->ObjectCall885(fHandle, GetInternalIndex(other), second);
}
// The wrapper itself is passed to the host along with the handle.
int64_t KVObject::HostCall1195(int32_t value) { return gSDK->ObjectCall1195(fHandle, value, this); }
void KVObject::HostCall1196(ObjectRecord1196& out, int32_t value, int32_t second) const {
    // The local answer is zeroed; out is overwritten with kObjectRecord1196Size bytes only when
    // the host returns a record, and is left untouched otherwise.
    ObjectRecord1196 answer{};
    if (const ObjectRecord1196* result = gSDK->ObjectCall1196(&answer, fHandle, value, second))
        std::memcpy(&out, result, kObjectRecord1196Size);
}
// The same call with 0 as the second value.
void KVObject::HostCall1196(ObjectRecord1196& out, int32_t value) const { HostCall1196(out, value, 0); }
int64_t KVObject::HostCall1198(int16_t value, int16_t second, int64_t third) const {
    return gSDK->ObjectCall1198(fHandle, value, second, third);
}
int64_t KVObject::HostCall1220(int32_t value) { return gSDK->ObjectCall1220(fHandle, value, this); }

}  // namespace KVFC::KVObjects
