// The brush of owner-drawn controls: a fore colour, a host pattern index (0-71; 0 means none
// chosen) and a back colour.
#pragma once

#include <cstdint>

#include "foundation/ui/KVCustomCtrlPen.h"

namespace KVFC::KVUI {

class KVCustomCtrlBrush {
public:
    static constexpr uint8_t kMaxPattern = 71;

    KVCustomCtrlBrush();  // black on white, no pattern
    KVCustomCtrlBrush(uint8_t red, uint8_t green, uint8_t blue);
    // A pattern above 71 is stored as 0.
    KVCustomCtrlBrush(uint8_t pattern, uint8_t foreRed, uint8_t foreGreen, uint8_t foreBlue, uint8_t backRed,
                      uint8_t backGreen, uint8_t backBlue);
    KVCustomCtrlBrush(const KVCustomCtrlBrush& other) = default;
    virtual ~KVCustomCtrlBrush() = default;
    KVCustomCtrlBrush& operator=(const KVCustomCtrlBrush& other) = default;

    KVCustomCtrlColor GetForeColor() const { return fFore; }
    void SetForeColor(uint8_t red, uint8_t green, uint8_t blue) { fFore.Set(red, green, blue); }
    KVCustomCtrlColor GetBackColor() const { return fBack; }
    void SetBackColor(uint8_t red, uint8_t green, uint8_t blue) { fBack.Set(red, green, blue); }
    uint8_t GetPattern() const { return fPattern; }
    // Stores an index up to 71 and answers true; a larger one stores 0 and answers false.
    bool SetPattern(uint8_t pattern);

private:
    KVCustomCtrlColor fFore;
    uint8_t fPattern = 0;
    KVCustomCtrlColor fBack;
};

}  // namespace KVFC::KVUI
