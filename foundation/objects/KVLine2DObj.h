// KVLine2DObj: the wrapper of a host line: its two end points.
#pragma once

#include "foundation/objects/KVObject.h"

namespace KVFC::KVObjects {

class KVLine2DObj : public KVObject {
public:
    explicit KVLine2DObj(QNObjectHandle handle) : KVObject(handle) {}
    KVLine2DObj(const KVLine2DObj& other) = default;
    KVLine2DObj& operator=(const KVLine2DObj& other) = default;
    ~KVLine2DObj() override = default;

    // Both points preset to (1e100, 1e100).
    void GetEndPoints(Math::KVPoint2D& start, Math::KVPoint2D& end) const;
    void SetEndPoints(const Math::KVPoint2D& start, const Math::KVPoint2D& end);

    static bool IsLine2DObject(QNObjectHandle handle);
};

}  // namespace KVFC::KVObjects
