// KVSymbolObj: the wrapper of a placed symbol (an instance of a definition): placed by
// definition name, object or handle, at a point with a rotation or with a full matrix, and a few
// instance variables read and written.
#pragma once

#include <cstdint>

#include "foundation/objects/KVObject.h"
#include "foundation/objects/KVSymbolDefObj.h"

namespace KVFC::KVObjects {

class KVSymbolObj : public KVObject {
public:
    // A definition name of 64 or more characters places nothing.
    KVSymbolObj(const TXString& definitionName, const Math::KVPoint2D& point, double rotation);
    KVSymbolObj(const KVSymbolDefObj& definition, const Math::KVPoint2D& point, double rotation);
    KVSymbolObj(QNObjectHandle definition, const Math::KVPoint2D& point, double rotation);
    // Placed at (0, 0) with rotation 0, then given the matrix.
    KVSymbolObj(const KVSymbolDefObj& definition, const Math::KVTransformMatrix& matrix);
    KVSymbolObj(QNObjectHandle definition, const Math::KVTransformMatrix& matrix);
    explicit KVSymbolObj(QNObjectHandle handle) : KVObject(handle) {}
    KVSymbolObj(const KVSymbolObj& other) = default;
    KVSymbolObj& operator=(const KVSymbolObj& other) = default;
    ~KVSymbolObj() override = default;

    QNObjectHandle GetSymbolDefinition() const;
    void SetVariable101(int16_t value);
    int16_t GetVariable101() const;  // 1 when the host gives no 16-bit value
    void SetVariable102(double value);
    double GetVariable102() const;
    void SetVariable103(double value);
    double GetVariable103() const;
    void SetVariable104(double value);
    // 0, without asking the host.
    double GetVariable104() const { return 0.0; }

    static bool IsSymbolObject(QNObjectHandle handle);
    static bool IsInstanceOf(QNObjectHandle handle, const TXString& definitionName);
};

}  // namespace KVFC::KVObjects
