// The integer and real edit fields of a dialog. A real field has an edit kind (plain, angle,
// dimension, X or Y coordinate) that tells the host how to show and read the number; the same
// kind goes with every call on the field.
#pragma once

#include "foundation/ui/KVControl.h"

namespace KVFC::KVUI {

class KVEditIntegerCtrl : public KVControl {
public:
    explicit KVEditIntegerCtrl(int32_t controlID) : KVControl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog, int32_t value, int16_t width);  // 702
    // The field's number (704); 0 when the host reads none.
    int32_t GetValue() const;
    // Fills the value and answers whether the host read a number.
    bool GetValue(int32_t& value) const;
    void SetValue(int32_t value);                              // 706
    void SelectText();                                         // 610
};

class KVEditRealCtrl : public KVControl {
public:
    static constexpr int16_t kEditControlReal = 1;
    static constexpr int16_t kEditControlAngle = 2;
    static constexpr int16_t kEditControlDimension = 3;
    static constexpr int16_t kEditControlCoordinateX = 4;
    static constexpr int16_t kEditControlCoordinateY = 5;

    explicit KVEditRealCtrl(int32_t controlID) : KVControl(controlID) {}
    virtual bool CreateControl(KVDialog* dialog, double value, int16_t width, int16_t kind);  // 703
    double GetValue(int16_t kind) const;                       // 705, 0.0 when the host reads none
    bool GetValue(int16_t kind, double& value) const;
    void SetValue(double value, int16_t kind);                 // 707
    void SelectText();                                         // 610
};

}  // namespace KVFC::KVUI
