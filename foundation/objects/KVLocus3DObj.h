// KVLocus3DObj: the wrapper of a 3D locus. It has no matrix of its own: its matrix reads as the
// identity and a matrix set on it moves its point.
#pragma once

#include "foundation/objects/KVObject.h"

namespace KVFC::KVObjects {

class KVLocus3DObj : public KVObject {
public:
    explicit KVLocus3DObj(const Math::KVPoint3D& point);  // a new 3D locus at the point
    explicit KVLocus3DObj(QNObjectHandle handle) : KVObject(handle) {}
    KVLocus3DObj(const KVLocus3DObj& other) = default;
    KVLocus3DObj& operator=(const KVLocus3DObj& other) = default;
    ~KVLocus3DObj() override { fHandle = nullptr; }

    Math::KVTransformMatrix GetTransformMatrix() const override;
    void SetTransformMatrix(const Math::KVTransformMatrix& matrix) override;

    Math::KVPoint3D GetPosition() const;
    void SetPosition(const Math::KVPoint3D& point);

    static bool IsLocus3DObject(QNObjectHandle handle);
};

}  // namespace KVFC::KVObjects
