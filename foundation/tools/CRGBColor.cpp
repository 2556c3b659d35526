/*
 * Implements CRGBColor over the host's 16-bit RGB record. Bytes are widened by SetRGBColorBytes
 * and read back as high bytes, CMYK goes through TMultiModelColor, and colour indexes and the
 * black/white preference go through host callbacks. Constructors that depend on a conversion first
 * set black, so a conversion that writes nothing leaves black.
 */
#include "foundation/tools/CRGBColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "foundation/tools/ColorModels.h"
#include "sdk/HXClassAttributes.h"
#include "sdk/HXColorsClassesLayers.h"
#include "sdk/TXString.h"
#include "sdk/TextSplitting.h"

namespace KVFC::Tools {
namespace {

constexpr int16_t kProgramVariableSwapBlackWhite = 16;
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kWhite{65535, 65535, 65535};

// The host's program variable 16; a missing host reads as off.
bool SwapBlackAndWhite() {
    uint8_t swap = 0;
    HX_GetProgramVariable(gCurrentHostCallback, kProgramVariableSwapBlackWhite, &swap);
    return swap != 0;
}

// A component as the run-time library reads it (saturating at the 32-bit range), cut to 8 bits.
uint8_t ByteOfPiece(const TXString& piece) { return static_cast<uint8_t>(piece.ToInt()); }

// first + (second - first) * percent / 100 truncated towards zero, cut to 8 bits; a NaN or a
// value beyond the 32-bit range saturates before the cut.
uint8_t BlendByte(uint8_t first, uint8_t second, double percent) {
    // Example: first 0, second 255, percent 50 gives 127.5, truncated to 127. Percent 150 gives
    // 382, cut to 126. The difference is computed in int, so first 200, second 100, percent 50
    // gives 150.
    const double value = std::trunc(first + (second - first) * percent / 100.0);
    if (std::isnan(value)) return 0;
    // Saturated values keep their low byte after the cut: the minimum gives 0, the maximum 255.
    if (value <= std::numeric_limits<int32_t>::min()) return static_cast<uint8_t>(std::numeric_limits<int32_t>::min());
    if (value >= std::numeric_limits<int32_t>::max()) return static_cast<uint8_t>(std::numeric_limits<int32_t>::max());
    return static_cast<uint8_t>(static_cast<int32_t>(value));
}

}  // namespace

CRGBColor::CRGBColor(uint8_t red, uint8_t green, uint8_t blue) { SetRGBColorBytes(fColor, red, green, blue); }

// Starts from black, then SetCMYK writes all three words through TMultiModelColor.
CRGBColor::CRGBColor(float cyan, float magenta, float yellow, float black) : fColor(kBlack) {
    SetCMYK(cyan, magenta, yellow, black);
}

CRGBColor::CRGBColor(int16_t colorIndex) : fColor(kBlack) { SetColorIndex(colorIndex); }

CRGBColor::CRGBColor(const TXString& text) : fColor(kBlack) { FromString(text); }

// Percent 0 gives the first colour's bytes and 100 the second's; the result always holds b * 257
// words.
CRGBColor::CRGBColor(const CRGBColor& first, const CRGBColor& second, double percent) {
    SetRGBColorBytes(fColor, BlendByte(first.GetRed(), second.GetRed(), percent),
                     BlendByte(first.GetGreen(), second.GetGreen(), percent),
                     BlendByte(first.GetBlue(), second.GetBlue(), percent));
}

bool CRGBColor::Equals(const CRGBColor& other) const { return fColor == other.fColor; }

void CRGBColor::GetRGB(uint8_t& red, uint8_t& green, uint8_t& blue) const {
    red = GetRed();
    green = GetGreen();
    blue = GetBlue();
}

void CRGBColor::SetRGB(uint8_t red, uint8_t green, uint8_t blue) { SetRGBColorBytes(fColor, red, green, blue); }

void CRGBColor::GetCMYK(float& cyan, float& magenta, float& yellow, float& black) const {
    TMultiModelColor color;
    // Converts from the exact 16-bit words rather than from the bytes, so CMYK can tell apart
    // colours whose bytes agree.
    color.SetRGB16(fColor.red, fColor.green, fColor.blue);
    color.GetCMYK(cyan, magenta, yellow, black);
}

void CRGBColor::SetCMYK(float cyan, float magenta, float yellow, float black) {
    TMultiModelColor color;
    color.SetCMYK(cyan, magenta, yellow, black);
    color.GetRGB16(fColor.red, fColor.green, fColor.blue);
}

TXString CRGBColor::ToString() const {
    char text[16];
    // 16 characters hold the longest form "255,255,255" and its terminator.
    std::snprintf(text, sizeof(text), "%d,%d,%d", GetRed(), GetGreen(), GetBlue());
    return TXString(text);
}

bool CRGBColor::FromString(const TXString& text) {
    std::vector<TXString> pieces;
    SplitStringAtChars(text, pieces, ",", 1);
    // With fewer than three pieces the colour is left exactly as it was.
    if (pieces.size() < 3) return false;
    // Each piece keeps only its low byte. Example: "300" gives 44 and "-1" gives 255.
    SetRGB(ByteOfPiece(pieces[0]), ByteOfPiece(pieces[1]), ByteOfPiece(pieces[2]));
    return true;
}

void CRGBColor::SetColorIndex(int16_t colorIndex) {
    RGBColor color = kBlack;
    // Pre-set to black, so a host that writes nothing leaves black.
    HX_ColorIndexToRGB(gCurrentHostCallback, colorIndex, &color);
    fColor = color;
}

RGBColor CRGBColor::SwapBlackAndWhiteIfPreferred(const RGBColor& color) {
    if (!SwapBlackAndWhite()) return color;
    // Only the exact black and white records are swapped; near-black or near-white colours pass
    // unchanged.
    if (color == kBlack) return kWhite;
    if (color == kWhite) return kBlack;
    return color;
}

int16_t CRGBColor::GetColorIndex(bool swap) const {
    RGBColor color = swap ? SwapBlackAndWhiteIfPreferred(fColor) : fColor;
    // Stays -1 when the host writes no index.
    int16_t colorIndex = -1;
    HX_RGBToColorIndex(gCurrentHostCallback, &color, &colorIndex);
    return colorIndex;
}

void CRGBColor::SetWhiteIfPreference() { fColor = SwapBlackAndWhite() ? kWhite : kBlack; }

void CRGBColor::SetBlackIfPreference() { fColor = SwapBlackAndWhite() ? kBlack : kWhite; }

}  // namespace KVFC::Tools
