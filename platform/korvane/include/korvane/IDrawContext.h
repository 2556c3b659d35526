// IDrawContext: the host's drawing surface for owner-drawn dialog items. It is attached to a
// platform window and device context, or made off-screen at a size; pen, brush and font state
// is selected into it and the drawing calls use it. Also the point, rectangle, colour triple, font
// record and copy rectangle that travel with its calls.
#pragma once

#include <cstdint>

#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"
#include "win/WinTypes.h"

class TXString;

namespace Korvane {

inline constexpr KVIID IID_DrawContext = "{6EEF7E80-90F8-11DB-B606-0800200C9A66}"_kviid;

class IImageData;

// A point and a rectangle of 16-bit values, as the surface takes them.
struct DrawPoint {
    int16_t v;
    int16_t h;
};
static_assert(sizeof(DrawPoint) == 4);

struct DrawRect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};
static_assert(sizeof(DrawRect) == 8);

// One colour: red, green, blue, each 0-255 in a 16-bit field.
struct DrawColor {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
};
static_assert(sizeof(DrawColor) == 6);

// The font exchanged by slots 29 and 31. Style bits: 0 italic, 1 bold, 2 underline.
struct DrawFontRecord {
    char faceName[64];  // zero-terminated
    int32_t reserved;   // written as 0
    int32_t size;       // device units
    uint32_t style;
};
static_assert(sizeof(DrawFontRecord) == 76 && offsetof(DrawFontRecord, size) == 68);

// A rectangle of slot 19, in 32-bit values.
struct DrawCopyRect {
    int32_t top;
    int32_t left;
    int32_t bottom;
    int32_t right;
};
static_assert(sizeof(DrawCopyRect) == 16);

class IDrawContext : public IKVUnknown {
public:
    // 0 when attached.
    virtual int32_t AttachToWindow(Win::HWND window, Win::HDC dc) = 0;                          // slot 3
    // 0 when an off-screen surface of the bounds' size exists; `flags` is 0.
    virtual int32_t CreateOffscreen(const DrawRect& bounds, int32_t flags) = 0;              // slot 4
    virtual void SelectState(int16_t penWidth, const DrawColor& fore, const DrawColor& back, int16_t pattern,
                             int16_t reserved) = 0;                                            // slot 7
    virtual void PaintRect(const DrawRect& rect) = 0;                                         // slot 9
    virtual void FrameRect(const DrawRect& rect) = 0;                                         // slot 10
    virtual void EraseRect(const DrawRect& rect) = 0;                                         // slot 11
    virtual void GetTextWidth(const TXString& text, int32_t* width) = 0;                       // slot 13
    virtual void DrawText(const TXString& text) = 0;                                           // slot 15
    virtual void MoveTo(int16_t h, int16_t v) = 0;                                             // slot 16
    virtual void LineTo(int16_t h, int16_t v) = 0;                                             // slot 17
    // Called on the source surface.
    virtual void CopyTo(const DrawCopyRect& source, IDrawContext* target, const DrawCopyRect& targetRect,
                        int32_t mode) = 0;                                                      // slot 19
    virtual void DrawImageData(const DrawPoint& position, IImageData* image) = 0;              // slot 20
    // 0 when opened.
    virtual int32_t OpenPolygon(int64_t* polygon) = 0;                                          // slot 23
    virtual void AddPolygonVertex(int64_t polygon, const DrawPoint& point) = 0;                // slot 24
    virtual void DisposePolygon(int64_t polygon) = 0;                                           // slot 25
    virtual void FillPolygon(int64_t polygon) = 0;                                              // slot 26
    virtual void SetFont(const DrawFontRecord& font) = 0;                                       // slot 29
    virtual void SetFontExtras(double value, uint8_t code) = 0;                                 // slot 30
    virtual void GetFont(DrawFontRecord* font) = 0;                                             // slot 31
    virtual void GetFontExtras(double* value, uint8_t* code) = 0;                               // slot 32
    virtual void GetNativeDC(Win::HDC* dc) = 0;                                                 // slot 35
    virtual void GetTextWidthWide(const char16_t* text, int32_t* width) = 0;                   // slot 36
    virtual void DrawTextWide(const char16_t* text) = 0;                                        // slot 37
};

}  // namespace Korvane
