// KVPattern: a fill or pen pattern value as objects, classes and the document defaults exchange
// it: 0 none, 1 solid fill, 2 solid pen, and a negative value -n naming a resource (hatch,
// gradient, image or tile for fills; line type for pens) by its internal index n.
#pragma once

#include <cstdint>

namespace KVFC::KVObjects {

class KVPattern {
public:
    // Stores the value in the fill or the pen field and 0 in the other.
    KVPattern(int32_t value, bool isFill);
    KVPattern(const KVPattern& other) = default;
    KVPattern& operator=(const KVPattern& other) = default;
    virtual ~KVPattern() = default;

    int32_t GetValue() const { return fIsFill ? fFillValue : fPenValue; }
    bool IsFill() const { return fIsFill; }
    bool IsNone() const { return GetValue() == 0; }
    void SetNone();
    bool IsSolid() const;  // 1 or 2
    void SetSolid();       // 1 for a fill, 2 for a pen
    // Fill kinds: false for a pen pattern or a value of 0 or more, true for -2, otherwise the
    // resource of index -value must exist and be of the kind's host type.
    bool IsHatch() const;
    bool IsGradient() const;
    bool IsImage() const;
    bool IsTile() const;
    // False for a fill pattern or a value of 0 or more; else the resource must be a line type.
    bool IsLineType() const;

private:
    bool IsResourceOfType(bool wantFill, int16_t type) const;

    bool fIsFill;
    int32_t fFillValue;
    int32_t fPenValue;
};

}  // namespace KVFC::KVObjects
