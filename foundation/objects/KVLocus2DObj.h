// KVLocus2DObj: the wrapper of a 2D locus, a marker point in the plan.
#pragma once

#include "foundation/objects/KVObject.h"

namespace KVFC::KVObjects {

class KVLocus2DObj : public KVObject {
public:
    explicit KVLocus2DObj(const Math::KVPoint2D& point);  // a new locus at the point
    explicit KVLocus2DObj(QNObjectHandle handle) : KVObject(handle) {}
    KVLocus2DObj(const KVLocus2DObj& other) = default;
    KVLocus2DObj& operator=(const KVLocus2DObj& other) = default;
    ~KVLocus2DObj() override { fHandle = nullptr; }

    Math::KVPoint2D GetPosition() const;  // (1e100, 1e100) when the host gives none
    void SetPosition(const Math::KVPoint2D& point);

    static bool IsLocus2DObject(QNObjectHandle handle);
};

}  // namespace KVFC::KVObjects
