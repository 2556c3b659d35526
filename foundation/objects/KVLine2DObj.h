// KVLine2DObj: the wrapper of a host line (type 2): creating one from two points and reading and
// writing its two end points. Like every wrapper it does not own its object.
#pragma once

#include "foundation/math/KVLine2D.h"
#include "foundation/objects/KVObject.h"

namespace KVFC::KVObjects {

class KVLine2DObj : public KVObject {
public:
    // A new host line; the handle stays null when the two points coincide within 1e-7 in both
    // coordinates.
    KVLine2DObj(double x1, double y1, double x2, double y2);
    KVLine2DObj(const Math::KVPoint2D& start, const Math::KVPoint2D& end);
    explicit KVLine2DObj(const Math::KVLine2D& line);
    explicit KVLine2DObj(QNObjectHandle handle) : KVObject(handle) {}
    KVLine2DObj(const KVLine2DObj& other) = default;
    KVLine2DObj& operator=(const KVLine2DObj& other) = default;
    ~KVLine2DObj() override = default;

    // Points read from the host are preset to (1e100, 1e100).
    Math::KVPoint2D GetStartPoint() const;
    Math::KVPoint2D GetEndPoint() const;
    void GetLinePoints(Math::KVPoint2D& start, Math::KVPoint2D& end) const;
    void GetLine(Math::KVLine2D& line) const;
    // Read both, replace one, write both.
    void SetStartPoint(const Math::KVPoint2D& point);
    void SetEndPoint(const Math::KVPoint2D& point);
    void SetLinePoints(const Math::KVPoint2D& start, const Math::KVPoint2D& end);
    void SetLine(const Math::KVLine2D& line);
    // This line takes the other line's end points.
    void SetLinePointsFrom(const KVLine2DObj& other);

    static bool IsLine2DObject(QNObjectHandle handle);
};

}  // namespace KVFC::KVObjects
