// CRGBColor, the colour value the module passes around: an RGB colour in the host's form of
// three 16-bit components (a byte b stored as b * 257, read back as the high byte), exchanged
// with host colour indexes, bytes, CMYK fractions and the text "red,green,blue" of three bytes.
// The host's program variable 16 asks for black and white to be swapped; the colour-index and
// preference operations honour it. Every constructor leaves a defined colour: black unless the
// bytes, the index or the text say otherwise.
#pragma once

#include <cstdint>

#include "korvane/HostRecords.h"

class TXString;

namespace KVFC::Tools {

class CRGBColor {
public:
    CRGBColor() : fColor{0, 0, 0} {}
    CRGBColor(uint8_t red, uint8_t green, uint8_t blue);
    CRGBColor(float cyan, float magenta, float yellow, float black);  // SetCMYK
    explicit CRGBColor(int16_t colorIndex);                             // SetColorIndex
    explicit CRGBColor(const TXString& text);                           // FromString; black when it fails
    CRGBColor(const RGBColor& color) : fColor(color) {}
    CRGBColor(const CRGBColor& other) : fColor(other.fColor) {}
    // Each channel's byte: first + (second - first) * percent / 100, truncated towards zero and
    // cut to 8 bits.
    CRGBColor(const CRGBColor& first, const CRGBColor& second, double percent);
    virtual ~CRGBColor() = default;

    CRGBColor& operator=(const CRGBColor& other) { return Assign(other); }
    CRGBColor& Assign(const CRGBColor& other) {
        fColor = other.fColor;
        return *this;
    }
    CRGBColor& AssignRGBColor(const RGBColor& color) {
        fColor = color;
        return *this;
    }

    // Black for white and white for black while the host's program variable 16 is on; any other
    // colour, and every colour while it is off, as it is.
    static RGBColor SwapBlackAndWhiteIfPreferred(const RGBColor& color);

    bool Equals(const CRGBColor& other) const;
    // The host's record of the colour.
    const RGBColor& GetRGBColor() const { return fColor; }
    bool NotEquals(const CRGBColor& other) const { return !Equals(other); }

    uint8_t GetRed() const { return static_cast<uint8_t>(fColor.red >> 8); }
    uint8_t GetGreen() const { return static_cast<uint8_t>(fColor.green >> 8); }
    uint8_t GetBlue() const { return static_cast<uint8_t>(fColor.blue >> 8); }
    void GetRGB(uint8_t& red, uint8_t& green, uint8_t& blue) const;
    void SetRed(uint8_t red) { fColor.red = static_cast<uint16_t>(red * 257); }
    void SetGreen(uint8_t green) { fColor.green = static_cast<uint16_t>(green * 257); }
    void SetBlue(uint8_t blue) { fColor.blue = static_cast<uint16_t>(blue * 257); }
    void SetRGB(uint8_t red, uint8_t green, uint8_t blue);

    void GetCMYK(float& cyan, float& magenta, float& yellow, float& black) const;
    void SetCMYK(float cyan, float magenta, float yellow, float black);  // each clamped to 0..1

    TXString ToString() const;  // "%d,%d,%d" of the three bytes
    // Reads three comma-separated decimal integers, each cut to its low 8 bits; further pieces
    // are ignored. Fewer than three pieces leave the colour and answer false.
    bool FromString(const TXString& text);

    // The host's colour of a document colour index; black when the host does not answer.
    void SetColorIndex(int16_t colorIndex);
    // The host's index of this colour, with black and white swapped first when `swap` is set and
    // the host's program variable 16 is on; -1 when the host does not answer.
    int16_t GetColorIndex(bool swap) const;
    // White when program variable 16 is on, else black; and the reverse.
    void SetWhiteIfPreference();
    void SetBlackIfPreference();

private:
    RGBColor fColor;
};

}  // namespace KVFC::Tools
