// KVArcObj: the wrapper of a host arc: made as a full circle or from a KVArc2D, read as centre,
// angles and radii, and redefined whole or by its angles.
#pragma once

#include "foundation/math/KVArc2D.h"
#include "foundation/objects/KVObject.h"

namespace KVFC::KVObjects {

class KVArcObj : public KVObject {
public:
    // A full circle; a negative radius gives the box of its absolute value.
    KVArcObj(const Math::KVPoint2D& centre, double radius);
    explicit KVArcObj(const Math::KVArc2D& arc);
    explicit KVArcObj(QNObjectHandle handle) : KVObject(handle) {}
    KVArcObj(const KVArcObj& other) = default;
    KVArcObj& operator=(const KVArcObj& other) = default;
    ~KVArcObj() override { fHandle = nullptr; }

    void SetArc(const Math::KVArc2D& arc);
    void SetArcAngles(double start, double sweep);
    void GetArcAngles(double& start, double& sweep) const;
    Math::KVPoint2D GetCenter() const;  // preset (1e100, 1e100)
    double GetRadius() const;           // the host's fourth value
    void GetRadii(double& first, double& second) const;
    void GetArcInfo(Math::KVPoint2D& centre, double& start, double& sweep, double& first, double& second) const;

    static bool IsArcObject(QNObjectHandle handle);
    // The box of a circle: top = max(y - r, y + r) and so on.
    static WorldRect CircleBox(const Math::KVPoint2D& centre, double radius);
    // The record from (left, top, right, bottom).
    static WorldRect BoxFromExtents(double left, double top, double right, double bottom);
};

}  // namespace KVFC::KVObjects
