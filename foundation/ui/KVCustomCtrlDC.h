// The drawing context of owner-drawn controls: a wrapper of the host's drawing surface
// (IDrawContext) attached to a window's device context or made off-screen at a size. Pens and
// brushes are stored and selected into the surface by each drawing call; pen widths and font sizes
// are scaled by the display factor. Every coordinate is offset by the context's origin. Without a
// surface every operation does nothing and text widths are 0.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/ui/KVCustomCtrlBrush.h"
#include "foundation/ui/KVCustomCtrlFont.h"
#include "foundation/ui/KVCustomCtrlPen.h"
#include "sdk/ShortGeometry.h"
#include "win/WinTypes.h"

class TXString;
namespace Korvane {
class IDrawContext;
class IImage;
}  // namespace Korvane

namespace KVFC::KVUI {

class KVCustomCtrlDC {
public:
    KVCustomCtrlDC();  // no surface, no path
    // Off-screen, bounds {0, 0, height, width}, erased.
    KVCustomCtrlDC(int16_t width, int16_t height);
    explicit KVCustomCtrlDC(const ShortRect& bounds);
    KVCustomCtrlDC(Win::HWND window, Win::HDC dc, int16_t originH, int16_t originV);
    KVCustomCtrlDC(const KVCustomCtrlDC&) = delete;
    KVCustomCtrlDC& operator=(const KVCustomCtrlDC&) = delete;
    virtual ~KVCustomCtrlDC();

    bool HasSurface() const { return fSurface != nullptr; }
    Win::HDC GetNativeDC() const;
    int16_t GetOriginH() const { return fOriginH; }
    int16_t GetOriginV() const { return fOriginV; }

    // ---- state ----
    void SetPen(const KVCustomCtrlPen& pen);
    KVCustomCtrlPen GetPen() const;
    void SetBrush(const KVCustomCtrlBrush& brush) { fBrush = brush; }
    KVCustomCtrlBrush GetBrush() const { return fBrush; }
    void SetFont(const KVCustomCtrlFont& font);
    KVCustomCtrlFont GetFont() const;

    // ---- drawing ----
    void DrawLine(const ShortPoint& from, const ShortPoint& to);
    void FrameRect(const ShortRect& rect);
    void PaintRect(const ShortRect& rect);
    void EraseRect(const ShortRect& rect);
    int32_t GetTextWidth(const TXString& text) const;
    int32_t GetTextWidthWide(const char16_t* text) const;
    void DrawText(const ShortPoint& at, const TXString& text);
    void DrawText(const ShortPoint& at, const TXString& text, uint8_t red, uint8_t green, uint8_t blue);
    void DrawTextWide(const ShortPoint& at, const char16_t* text);
    void DrawTextWide(const ShortPoint& at, const char16_t* text, uint8_t red, uint8_t green, uint8_t blue);
    // The text is converted to the Windows encoding and widened in the ANSI code page.
    void DrawTextWide(const ShortPoint& at, const TXString& text);
    void DrawTextWide(const ShortPoint& at, const TXString& text, uint8_t red, uint8_t green, uint8_t blue);
    // Copies an area of the target's size from `sourceTopLeft` of the source (not offset).
    void CopyFrom(const ShortRect& target, const KVCustomCtrlDC& source, const ShortPoint& sourceTopLeft,
                  int32_t mode);
    void CopyFrom(const ShortRect& target, const KVCustomCtrlDC& source, const ShortRect& sourceRect, int32_t mode);

    // ---- path ----
    void ClearPath();
    void PathMoveTo(int16_t h, int16_t v);
    void PathLineTo(int16_t h, int16_t v);
    void FramePath();
    void FillPath();
    void FillAndFramePath();  // fill, then strokes
    void FrameAndFillPath();  // strokes, then fill

    // ---- images and host drawing ----
    // The image's platform icon at p (not offset by the origin).
    void DrawIcon(const ShortPoint& p, Korvane::IImage* image);
    // The image's encoded data decoded by the host at `position` (passed unchanged). Nothing is
    // drawn when the blocks cannot be had or their sizes are absurd.
    void DrawImage(const ShortPoint& position, Korvane::IImage* image);
    int32_t HostDraw(int32_t value, void* pointer, int16_t first, int16_t second);
    int32_t HostDraw(int32_t value, void* pointer, int16_t first, int16_t second, void* secondPointer);

    // Blocks above this size are refused by DrawImage.
    static constexpr uint64_t kMaxImageBlock = 64u << 20;

private:
    struct PathEntry {
        ShortPoint point;
        uint8_t joined;
    };
    enum class Fill { kNone, kFirst, kLast };

    void CreateOffscreen(const ShortRect& bounds);
    ShortPoint Offset(const ShortPoint& p) const;
    ShortRect Offset(const ShortRect& r) const;
    Win::HWND SurfaceWindow() const;
    void ApplyPen();
    void ApplyColorPen(uint8_t red, uint8_t green, uint8_t blue);
    void ApplyBrush();
    void StrokeTo(size_t index);
    void DrawPath(bool strokes, Fill fill);
    void ShowWide(const ShortPoint& at, const char16_t* text, const KVCustomCtrlColor* color);
    void ShowNarrow(const ShortPoint& at, const TXString& text, const KVCustomCtrlColor* color);

    Korvane::IDrawContext* fSurface = nullptr;
    int16_t fOriginH = 0;
    int16_t fOriginV = 0;
    KVCustomCtrlPen fPen;
    KVCustomCtrlBrush fBrush;
    std::unique_ptr<std::vector<PathEntry>> fPath;
};

}  // namespace KVFC::KVUI
