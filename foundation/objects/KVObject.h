// KVObject: the base of the document object wrappers, a small value around one host object
// handle. A wrapper never owns its object: making, copying and ending wrappers costs nothing on
// the host side, and only the explicit deletes remove the object from the document. Its 17
// virtual operations (name, bounds, move, rotate, scale, mirror, matrix, transform) keep their
// order in every derived wrapper.
#pragma once

#include <cstdint>

#include "foundation/math/KVPoint2D.h"
#include "foundation/math/KVPoint3D.h"
#include "foundation/math/KVRectangle2D.h"
#include "foundation/math/KVTransformMatrix.h"
#include "foundation/objects/KVObjectAttr.h"
#include "korvane/DocumentRecords.h"
#include "korvane/HostRecords.h"
#include "sdk/TXString.h"

namespace KVFC::KVObjects {

class KVClass;
class KVObjectIterator;

// Host object types the wrappers tell apart.
constexpr int16_t kHostNone = 0;
constexpr int16_t kHostLine = 2;
constexpr int16_t kHostRectangle = 3;
constexpr int16_t kHostOval = 4;
constexpr int16_t kHostPolygon = 5;
constexpr int16_t kHostArc = 6;
constexpr int16_t kHostLocus3D = 9;
constexpr int16_t kHostText = 10;
constexpr int16_t kHostGroup = 11;
constexpr int16_t kHostRoundedRect = 13;
constexpr int16_t kHostSymbol = 15;
constexpr int16_t kHostSymbolDef = 16;
constexpr int16_t kHostLocus2D = 17;
constexpr int16_t kHostPolyline = 21;
constexpr int16_t kHostExtrude = 24;
constexpr int16_t kHostPolygon3D = 25;
constexpr int16_t kHostLayer = 31;
constexpr int16_t kHostDrawingHeader = 32;
constexpr int16_t kHostSweep = 34;
constexpr int16_t kHostMultiExtrude = 38;
constexpr int16_t kHostMesh = 40;
constexpr int16_t kHostRecordFormat = 47;
constexpr int16_t kHostRecord = 48;
constexpr int16_t kHostHatch = 66;
constexpr int16_t kHostSolid = 84;
constexpr int16_t kHostPlugin = 86;
constexpr int16_t kHostClassDef = 94;
constexpr int16_t kHostLineType = 96;
constexpr int16_t kHostTile = 108;
constexpr int16_t kHostNurbsCurve = 111;
constexpr int16_t kHostNurbsSurface = 113;
constexpr int16_t kHostImage = 119;
constexpr int16_t kHostGradient = 120;
constexpr int16_t kHostViewport = 122;

// Whether a turn of the plan by `degrees` is made: not within 1e-7 of 0 (strictly).
bool TurnsThePlan(double degrees);

// Names longer than this never reach the host.
constexpr size_t kMaxObjectNameLength = 63;

class KVObject {
public:
    KVObject() = default;
    explicit KVObject(QNObjectHandle handle) : fHandle(handle) {}
    KVObject(const KVObject& other) : fHandle(other.fHandle) {}
    KVObject& operator=(const KVObject& other);
    virtual ~KVObject() = default;  // the host object stays in the document

    // ---- the 17 virtual operations, in order ----
    virtual TXString GetObjectName() const;
    // Names of 64 or more characters are ignored.
    virtual void SetObjectName(const TXString& name);
    // An inverted host box gives a zero rectangle at the origin; the empty flag is clear.
    virtual Math::KVRectangle2D GetObjectBounds() const;
    virtual void MoveObject(double dx, double dy);
    virtual void MoveObject(const Math::KVPoint2D& offset);
    virtual void MoveObject3D(double dx, double dy, double dz);
    virtual void MoveObject3D(const Math::KVPoint3D& offset);
    // The host may replace the object; the wrapper keeps the replacement.
    virtual void RotateObject(const Math::KVPoint2D& centre, double degrees);
    virtual void ScaleObject(const Math::KVPoint2D& centre, double xFactor, double yFactor);
    virtual void ScaleObject(const Math::KVPoint2D& centre, const Math::KVPoint2D& factors);
    virtual bool MirrorObject3D(const Math::KVPoint3D& point, double x, double y, double z);
    virtual bool MirrorObject3D(const Math::KVPoint3D& point, const Math::KVPoint3D& second);
    virtual Math::KVTransformMatrix GetTransformMatrix() const;
    // Nothing for a null handle; meshes and CSG solids of hosts 12.0 to 12.5.1 are transformed
    // vertex by vertex in their record; 3D loci go to their own wrapper; the rest to the host.
    virtual void SetTransformMatrix(const Math::KVTransformMatrix& matrix);
    // The current matrix, then the given one.
    virtual void ApplyTransformMatrix(const Math::KVTransformMatrix& matrix);
    // Transforms the object's geometry by its type: `solids` for solid and 3D objects, `planar`
    // for 2D objects; groups pass it to every member.
    virtual void TransformGeometry(const Math::KVTransformMatrix& matrix, bool solids, bool planar);

    // ---- handle, type, deletion ----
    QNObjectHandle GetHandle() const { return fHandle; }
    QNObjectHandle GetObjectHandle() const { return fHandle; }
    // The host type of the object; 0 without an object.
    int16_t GetObjectType() const;
    // Deletes the object (HX_DeleteObject with the flag); the handle becomes null.
    void DeleteObject(bool flag);
    static void DeleteObject(QNObjectHandle handle, bool flag);
    void ResetObject();
    static void ResetObject(QNObjectHandle handle);

    // ---- attributes and class ----
    KVObjectAttr& GetObjectAttr();
    KVObjectAttr& GetSharedObjectAttr();
    KVClass GetObjectClass() const;
    void SetObjectClass(const KVClass& objectClass);

    // ---- lists ----
    void InsertInto(QNObjectHandle container);
    void AddMember(QNObjectHandle object);
    void RelateObject(QNObjectHandle object);
    QNObjectHandle GetNextObject() const;
    QNObjectHandle GetPrevObject() const;
    QNObjectHandle GetParentObject() const;
    QNObjectHandle GetOwnerObject() const;
    // The first layer above the object, through parents and owners; never the object itself.
    QNObjectHandle GetParentLayer() const;
    // The container that gives the object its scale, that container's type and the scale.
    void GetObjectScale(QNObjectHandle* container, int16_t* type, double* scale) const;

    // ---- selection and flags ----
    bool IsSelected() const;
    static bool IsSelected(QNObjectHandle handle);
    void SetSelected(bool selected);
    static void DeselectAll();
    bool GetObjectFlagOne() const;
    void SetObjectFlagOne(bool flag);
    bool GetObjectFlagTwo() const;
    void SetObjectFlagTwo(bool flag);

    // ---- auxiliary list ----
    void AttachAuxObject(QNObjectHandle object);
    void DeleteAuxObject(QNObjectHandle object);
    QNObjectHandle GetFirstAuxObject() const;
    KVObjectIterator GetAuxIterator() const;
    // The first attached object of the type after `after` (from the start when null).
    QNObjectHandle FindAuxObject(int16_t type, QNObjectHandle after) const;
    // The first record attached to the object after `after` (from the start when null) whose
    // format's name is `formatName`, compared without case; null when none.
    QNObjectHandle FindRecord(const TXString& formatName, QNObjectHandle after) const;
    // From this object on (inclusive), the first of the type in its list.
    QNObjectHandle FindObjectOfType(int16_t type) const;

    // ---- indexes and names ----
    int32_t GetInternalIndex() const;
    static int32_t GetInternalIndex(QNObjectHandle handle);
    static QNObjectHandle GetObjectFromInternalIndex(int32_t index);
    // Null for names of 64 or more characters.
    static QNObjectHandle GetNamedObject(const TXString& name);
    static uint64_t GetObjectQueryPoint();
    // Name-n for the first n = 1, 2, ... that no object bears; a free name stays as it is.
    static void MakeUniqueName(TXString& name);

    // ---- pass-throughs whose meaning is the host's ----
    int64_t HostCall885(int32_t value, int16_t second) const;
    int64_t HostCall885WithObject(QNObjectHandle other, int16_t second) const;
    int64_t HostCall1195(int32_t value);
    void HostCall1196(ObjectRecord1196& out, int32_t value, int32_t second) const;
    void HostCall1196(ObjectRecord1196& out, int32_t value) const;
    int64_t HostCall1198(int16_t value, int16_t second, int64_t third) const;
    int64_t HostCall1220(int32_t value);

protected:
    QNObjectHandle fHandle = nullptr;

private:
    KVObjectAttr fAttr;
};

}  // namespace KVFC::KVObjects
