// The colour triple and the pen of owner-drawn controls: a width in logical pixels and a colour
// whose parts hold 0-255 in 16-bit fields.
#pragma once

#include <cstdint>

namespace KVFC::KVUI {

struct KVCustomCtrlColor {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;

    void Set(uint8_t r, uint8_t g, uint8_t b) {
        red = r & 0xFF;
        green = g & 0xFF;
        blue = b & 0xFF;
    }
};

class KVCustomCtrlPen {
public:
    KVCustomCtrlPen();  // width 1, white
    KVCustomCtrlPen(uint8_t red, uint8_t green, uint8_t blue);
    KVCustomCtrlPen(uint8_t red, uint8_t green, uint8_t blue, uint16_t width);
    KVCustomCtrlPen(const KVCustomCtrlPen& other) = default;
    virtual ~KVCustomCtrlPen() = default;
    KVCustomCtrlPen& operator=(const KVCustomCtrlPen& other) = default;

    uint16_t GetWidth() const { return fWidth; }
    void SetWidth(uint16_t width) { fWidth = width; }
    KVCustomCtrlColor GetColor() const { return fColor; }
    void SetColor(uint8_t red, uint8_t green, uint8_t blue) { fColor.Set(red, green, blue); }

private:
    uint16_t fWidth = 1;
    KVCustomCtrlColor fColor;
};

}  // namespace KVFC::KVUI
