// Pens, brushes and fonts of owner-drawn controls.
#include "foundation/ui/KVCustomCtrlBrush.h"
#include "foundation/ui/KVCustomCtrlFont.h"
#include "foundation/ui/KVCustomCtrlPen.h"

namespace KVFC::KVUI {

KVCustomCtrlPen::KVCustomCtrlPen() { fColor.Set(255, 255, 255); }

KVCustomCtrlPen::KVCustomCtrlPen(uint8_t red, uint8_t green, uint8_t blue) { fColor.Set(red, green, blue); }

KVCustomCtrlPen::KVCustomCtrlPen(uint8_t red, uint8_t green, uint8_t blue, uint16_t width) : fWidth(width) {
    fColor.Set(red, green, blue);
}

KVCustomCtrlBrush::KVCustomCtrlBrush() { fBack.Set(255, 255, 255); }

KVCustomCtrlBrush::KVCustomCtrlBrush(uint8_t red, uint8_t green, uint8_t blue) {
    fFore.Set(red, green, blue);
    fBack.Set(255, 255, 255);
}

KVCustomCtrlBrush::KVCustomCtrlBrush(uint8_t pattern, uint8_t foreRed, uint8_t foreGreen, uint8_t foreBlue,
                                     uint8_t backRed, uint8_t backGreen, uint8_t backBlue) {
    SetPattern(pattern);
    fFore.Set(foreRed, foreGreen, foreBlue);
    fBack.Set(backRed, backGreen, backBlue);
}

bool KVCustomCtrlBrush::SetPattern(uint8_t pattern) {
    const bool valid = pattern <= kMaxPattern;
    fPattern = valid ? pattern : 0;
    return valid;
}

KVCustomCtrlFont::KVCustomCtrlFont() : fFace("Arial") {}

KVCustomCtrlFont::KVCustomCtrlFont(const TXString& face, int32_t size) : fFace(face), fSize(size) {}

KVCustomCtrlFont::KVCustomCtrlFont(const TXString& face, int32_t size, bool flag1, bool flag2, bool flag3)
    : fFace(face), fSize(size) {
    SetStyle(flag1, flag2, flag3);
}

KVCustomCtrlFont::KVCustomCtrlFont(const TXString& face, int32_t size, bool flag1, bool flag2, bool flag3,
                                   bool flag4, bool flag5)
    : fFace(face), fSize(size) {
    SetStyle(flag1, flag2, flag3, flag4, flag5);
}

void KVCustomCtrlFont::SetFace(const TXString& face, int32_t size) {
    fFace = face;
    fSize = size;
}

void KVCustomCtrlFont::SetStyle(bool flag1, bool flag2, bool flag3) {
    fFlags[0] = flag1;
    fFlags[1] = flag2;
    fFlags[2] = flag3;
}

void KVCustomCtrlFont::SetStyle(bool flag1, bool flag2, bool flag3, bool flag4, bool flag5) {
    SetStyle(flag1, flag2, flag3);
    fFlags[3] = flag4;
    fFlags[4] = flag5;
}

}  // namespace KVFC::KVUI
