// The drawing context of owner-drawn controls over the host's IDrawContext.
#include "foundation/ui/KVCustomCtrlDC.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "foundation/ui/DisplayFactor.h"
#include "korvane/IDrawContext.h"
#include "korvane/IImage.h"
#include "korvane/IImageData.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"
#include "sdk/TXUniString.h"
#include "win/Gdi.h"

namespace KVFC::KVUI {
namespace {

// The pattern ApplyPen always selects, and the one ApplyBrush uses when the brush's pattern is 0.
constexpr int16_t kSolidPattern = 2;
constexpr int16_t kSelectLast = -1;
constexpr int32_t kImageDataKind = 2;
// One byte less than the face-name field holds. The record is zero-initialised, so copying at most
// this many bytes keeps the last byte a terminator, which GetFont also writes explicitly.
constexpr size_t kFaceBytes = sizeof(Korvane::DrawFontRecord::faceName) - 1;

Korvane::DrawColor ToHost(const KVCustomCtrlColor& c) { return Korvane::DrawColor{c.red, c.green, c.blue}; }

Korvane::DrawRect ToHost(const ShortRect& r) { return Korvane::DrawRect{r.top, r.left, r.bottom, r.right}; }

Korvane::DrawPoint ToHost(const ShortPoint& p) { return Korvane::DrawPoint{p.v, p.h}; }

Korvane::DrawCopyRect ToCopyRect(const ShortRect& r) { return Korvane::DrawCopyRect{r.top, r.left, r.bottom, r.right}; }

// The face's bytes that fit the record, never ending inside a character.
size_t FaceBytesToCopy(const TXString& face) {
    const char* chars = face.GetCharPtr();
    size_t length = face.GetLength();
    // A face that fits is copied whole. A longer one is cut to kFaceBytes and then moved back so
    // the cut never splits a character.
    if (length <= kFaceBytes) return length;
    size_t count = kFaceBytes;
    if (face.GetEncoding() == kEncodingUTF8) {
        while (count > 0 && (static_cast<uint8_t>(chars[count]) & 0xC0) == 0x80) --count;
    } else if (face.GetEncoding() != kEncodingMac && IsLeadByteAt(chars, count - 1)) {
        --count;
    }
    return count;
}

// Answers null on any result other than kKCOMOk. On success the caller holds the reference and
// must Release it, which the destructor and the failure paths do.
Korvane::IDrawContext* QuerySurface() {
    void* out = nullptr;
    if (KCOMQueryInterface(Korvane::IID_DrawContext, &out) != kKCOMOk) return nullptr;
    return static_cast<Korvane::IDrawContext*>(out);
}

}  // namespace

// fPath stays null here, so the path calls do nothing for a DC built this way.
KVCustomCtrlDC::KVCustomCtrlDC() = default;

// The bounds are {top, left, bottom, right}, so a width of 100 and a height of 40 give {0, 0, 40,
// 100}.
KVCustomCtrlDC::KVCustomCtrlDC(int16_t width, int16_t height) : fPath(std::make_unique<std::vector<PathEntry>>()) {
    CreateOffscreen(ShortRect{0, 0, height, width});
}

KVCustomCtrlDC::KVCustomCtrlDC(const ShortRect& bounds) : fPath(std::make_unique<std::vector<PathEntry>>()) {
    CreateOffscreen(bounds);
}

// The origin is added to the coordinates of most drawing calls. If the host cannot attach to the
// window, the surface is released and left null, and every drawing call then returns at once.
KVCustomCtrlDC::KVCustomCtrlDC(Win::HWND window, Win::HDC dc, int16_t originH, int16_t originV)
    : fOriginH(originH), fOriginV(originV), fPath(std::make_unique<std::vector<PathEntry>>()) {
    fSurface = QuerySurface();
    if (fSurface && fSurface->AttachToWindow(window, dc) != 0) {
        fSurface->Release();
        fSurface = nullptr;
    }
}

KVCustomCtrlDC::~KVCustomCtrlDC() {
    if (fSurface) fSurface->Release();
}

// A new offscreen surface is erased over its bounds before use. If creation fails, the surface is
// released and set to null.
void KVCustomCtrlDC::CreateOffscreen(const ShortRect& bounds) {
    fSurface = QuerySurface();
    if (!fSurface) return;
    if (fSurface->CreateOffscreen(ToHost(bounds), 0) == 0) {
        fSurface->EraseRect(ToHost(bounds));
    } else {
        fSurface->Release();
        fSurface = nullptr;
    }
}

Win::HDC KVCustomCtrlDC::GetNativeDC() const {
    Win::HDC dc = nullptr;
    if (fSurface) fSurface->GetNativeDC(&dc);
    return dc;
}

Win::HWND KVCustomCtrlDC::SurfaceWindow() const { return Win::WindowFromDC(GetNativeDC()); }

// Adds the origin, narrowing to 16 bits. With an origin of h 10, v 5, the point (v 3, h 4) becomes
// (v 8, h 14).
ShortPoint KVCustomCtrlDC::Offset(const ShortPoint& p) const {
    return ShortPoint{static_cast<int16_t>(p.v + fOriginV), static_cast<int16_t>(p.h + fOriginH)};
}

ShortRect KVCustomCtrlDC::Offset(const ShortRect& r) const {
    return ShortRect{static_cast<int16_t>(r.top + fOriginV), static_cast<int16_t>(r.left + fOriginH),
                     static_cast<int16_t>(r.bottom + fOriginV), static_cast<int16_t>(r.right + fOriginH)};
}

// ---- state ------------------------------------------------------------------------------------

void KVCustomCtrlDC::SetPen(const KVCustomCtrlPen& pen) {
    fPen = pen;
    // The pen is kept in display pixels. GetPen scales the width back, so callers see the units
    // they gave.
    fPen.SetWidth(ScaleToDisplay(SurfaceWindow(), pen.GetWidth()));
}

KVCustomCtrlPen KVCustomCtrlDC::GetPen() const {
    KVCustomCtrlPen pen = fPen;
    pen.SetWidth(static_cast<uint16_t>(ScaleFromDisplay(SurfaceWindow(), fPen.GetWidth())));
    return pen;
}

void KVCustomCtrlDC::SetFont(const KVCustomCtrlFont& font) {
    if (!fSurface) return;
    Korvane::DrawFontRecord record{};
    const TXString face = font.GetFaceName();
    std::memcpy(record.faceName, face.GetCharPtr(), FaceBytesToCopy(face));
    record.reserved = 0;
    record.size = static_cast<int32_t>(ScaleToDisplay(SurfaceWindow(), static_cast<uint32_t>(font.GetSize())));
    // Bit 1 holds flag 2, bit 2 holds flag 1, and bit 4 holds flag 3. GetFont reads the bits back
    // in the same mapping.
    record.style = (font.GetStyleFlag2() ? 1u : 0u) | (font.GetStyleFlag1() ? 2u : 0u) | (font.GetStyleFlag3() ? 4u : 0u);
    fSurface->SetFont(record);
    fSurface->SetFontExtras(font.GetExtraValue(), static_cast<uint8_t>(font.GetExtraCode()));
}

KVCustomCtrlFont KVCustomCtrlDC::GetFont() const {
    KVCustomCtrlFont font;
    // Without a surface, the answer is a default-constructed font.
    if (!fSurface) return font;
    Korvane::DrawFontRecord record{};
    double extraValue = 0.0;
    uint8_t extraCode = 0;
    fSurface->GetFont(&record);
    fSurface->GetFontExtras(&extraValue, &extraCode);
    record.faceName[kFaceBytes] = 0;
    font.SetFace(TXString(record.faceName), static_cast<int16_t>(ScaleFromDisplay(SurfaceWindow(), record.size)));
    font.SetStyle((record.style & 2) != 0, (record.style & 1) != 0, (record.style & 4) != 0);
    font.SetExtraValue(extraValue);
    font.SetExtraCode(extraCode);
    return font;
}

void KVCustomCtrlDC::ApplyPen() {
    // The pen colour is passed as both fore and back colour, with the solid pattern. Every stroke
    // reselects it because PaintRect, fills and coloured text change the host state.
    const Korvane::DrawColor color = ToHost(fPen.GetColor());
    fSurface->SelectState(static_cast<int16_t>(fPen.GetWidth()), color, color, kSolidPattern, kSelectLast);
}

// The given colour becomes the fore colour and the pen colour the back colour. Only the coloured
// text calls use this.
void KVCustomCtrlDC::ApplyColorPen(uint8_t red, uint8_t green, uint8_t blue) {
    KVCustomCtrlColor given;
    given.Set(red, green, blue);
    fSurface->SelectState(static_cast<int16_t>(fPen.GetWidth()), ToHost(given), ToHost(fPen.GetColor()), kSolidPattern,
                          kSelectLast);
}

void KVCustomCtrlDC::ApplyBrush() {
    // Brush pattern 0 means none was chosen, so pattern 5 is passed as 5 but 0 becomes
    // kSolidPattern (2).
    const int16_t pattern = fBrush.GetPattern() ? fBrush.GetPattern() : kSolidPattern;
    fSurface->SelectState(static_cast<int16_t>(fPen.GetWidth()), ToHost(fBrush.GetForeColor()),
                          ToHost(fBrush.GetBackColor()), pattern, kSelectLast);
}

// ---- drawing ----------------------------------------------------------------------------------

void KVCustomCtrlDC::DrawLine(const ShortPoint& from, const ShortPoint& to) {
    if (!fSurface) return;
    const ShortPoint a = Offset(from), b = Offset(to);
    ApplyPen();
    // The host's MoveTo and LineTo take h before v, the reverse of ShortPoint's order.
    fSurface->MoveTo(a.h, a.v);
    fSurface->LineTo(b.h, b.v);
}

void KVCustomCtrlDC::FrameRect(const ShortRect& rect) {
    if (!fSurface) return;
    ApplyPen();
    fSurface->FrameRect(ToHost(Offset(rect)));
}

void KVCustomCtrlDC::PaintRect(const ShortRect& rect) {
    if (!fSurface) return;
    ApplyBrush();
    fSurface->PaintRect(ToHost(Offset(rect)));
    // Reselects the pen so later lines and text do not draw in brush colours.
    ApplyPen();
}

void KVCustomCtrlDC::EraseRect(const ShortRect& rect) {
    if (fSurface) fSurface->EraseRect(ToHost(Offset(rect)));
}

int32_t KVCustomCtrlDC::GetTextWidth(const TXString& text) const {
    int32_t width = 0;
    if (fSurface) fSurface->GetTextWidth(text, &width);
    // Answers 0 when there is no surface. Otherwise it answers whatever width the host wrote.
    return fSurface ? width : 0;
}

int32_t KVCustomCtrlDC::GetTextWidthWide(const char16_t* text) const {
    int32_t width = 0;
    // A null text is measured as the empty string. ShowWide draws null the same way.
    if (fSurface) fSurface->GetTextWidthWide(text ? text : u"", &width);
    return fSurface ? width : 0;
}

void KVCustomCtrlDC::ShowNarrow(const ShortPoint& at, const TXString& text, const KVCustomCtrlColor* color) {
    if (!fSurface) return;
    const ShortPoint p = Offset(at);
    if (color) ApplyColorPen(static_cast<uint8_t>(color->red), static_cast<uint8_t>(color->green),
                             static_cast<uint8_t>(color->blue));
    else ApplyPen();
    fSurface->MoveTo(p.h, p.v);
    fSurface->DrawText(text);
    // Restores the plain pen state after text drawn in a given colour.
    if (color) ApplyPen();
}

void KVCustomCtrlDC::ShowWide(const ShortPoint& at, const char16_t* text, const KVCustomCtrlColor* color) {
    if (!fSurface) return;
    const ShortPoint p = Offset(at);
    if (color) ApplyColorPen(static_cast<uint8_t>(color->red), static_cast<uint8_t>(color->green),
                             static_cast<uint8_t>(color->blue));
    else ApplyPen();
    fSurface->MoveTo(p.h, p.v);
    fSurface->DrawTextWide(text ? text : u"");
    if (color) ApplyPen();
}

void KVCustomCtrlDC::DrawText(const ShortPoint& at, const TXString& text) { ShowNarrow(at, text, nullptr); }

void KVCustomCtrlDC::DrawText(const ShortPoint& at, const TXString& text, uint8_t red, uint8_t green, uint8_t blue) {
    KVCustomCtrlColor color;
    color.Set(red, green, blue);
    ShowNarrow(at, text, &color);
}

void KVCustomCtrlDC::DrawTextWide(const ShortPoint& at, const char16_t* text) { ShowWide(at, text, nullptr); }

void KVCustomCtrlDC::DrawTextWide(const ShortPoint& at, const char16_t* text, uint8_t red, uint8_t green,
                                  uint8_t blue) {
    KVCustomCtrlColor color;
    color.Set(red, green, blue);
    ShowWide(at, text, &color);
}

void KVCustomCtrlDC::DrawTextWide(const ShortPoint& at, const TXString& text) {
    if (!fSurface) return;
    TXString windows(text);
    // The text is converted to the Windows encoding before widening to UTF-16. `wide` is a local,
    // so its buffer outlives the ShowWide call.
    windows.ConvertToWindows();
    const TXUniString wide(windows);
    ShowWide(at, wide.GetData(), nullptr);
}

void KVCustomCtrlDC::DrawTextWide(const ShortPoint& at, const TXString& text, uint8_t red, uint8_t green,
                                  uint8_t blue) {
    if (!fSurface) return;
    TXString windows(text);
    windows.ConvertToWindows();
    const TXUniString wide(windows);
    KVCustomCtrlColor color;
    color.Set(red, green, blue);
    ShowWide(at, wide.GetData(), &color);
}

void KVCustomCtrlDC::CopyFrom(const ShortRect& target, const KVCustomCtrlDC& source, const ShortPoint& sourceTopLeft,
                              int32_t mode) {
    // Builds a source rectangle of the target's size, so nothing is scaled. With GetHeight 20 and
    // GetWidth 40, top-left (v 5, h 7) gives {5, 7, 25, 47}.
    const ShortRect sourceRect{sourceTopLeft.v, sourceTopLeft.h,
                               static_cast<int16_t>(sourceTopLeft.v + target.GetHeight()),
                               static_cast<int16_t>(sourceTopLeft.h + target.GetWidth())};
    CopyFrom(target, source, sourceRect, mode);
}

void KVCustomCtrlDC::CopyFrom(const ShortRect& target, const KVCustomCtrlDC& source, const ShortRect& sourceRect,
                              int32_t mode) {
    if (!fSurface || !source.fSurface) return;
    // Only the target gets this DC's origin; sourceRect is passed as given. Nothing happens unless
    // both DCs have a surface.
    source.fSurface->CopyTo(ToCopyRect(sourceRect), fSurface, ToCopyRect(Offset(target)), mode);
}

// ---- path -------------------------------------------------------------------------------------

void KVCustomCtrlDC::ClearPath() {
    if (fPath) fPath->clear();
}

void KVCustomCtrlDC::PathMoveTo(int16_t h, int16_t v) {
    // An entry with joined 0 starts a new run: DrawPath draws no segment into it, though it still
    // becomes a polygon vertex when filling.
    if (fPath) fPath->push_back(PathEntry{ShortPoint{v, h}, 0});
}

void KVCustomCtrlDC::PathLineTo(int16_t h, int16_t v) {
    if (fPath) fPath->push_back(PathEntry{ShortPoint{v, h}, 1});
}

void KVCustomCtrlDC::StrokeTo(size_t index) {
    // Draws the segment from entry index-1 to entry index, so index must be at least 1. The
    // callers only pass such indices.
    const ShortPoint from = Offset((*fPath)[index - 1].point), to = Offset((*fPath)[index].point);
    ApplyPen();
    fSurface->MoveTo(from.h, from.v);
    fSurface->LineTo(to.h, to.v);
}

void KVCustomCtrlDC::DrawPath(bool strokes, Fill fill) {
    if (!fSurface || !fPath) return;
    int64_t polygon = 0;
    // If the host cannot open a polygon, nothing is drawn, not even the strokes.
    if (fill != Fill::kNone && fSurface->OpenPolygon(&polygon) != 0) return;
    for (size_t i = 0; i < fPath->size(); ++i) {
        if (fill != Fill::kNone) fSurface->AddPolygonVertex(polygon, ToHost(Offset((*fPath)[i].point)));
        // kLast strokes here, before the fill is painted over them. kFirst defers its strokes to
        // the loop below, so the outline lands on top of the fill.
        if (strokes && fill != Fill::kFirst && i > 0 && (*fPath)[i].joined) StrokeTo(i);
    }
    if (fill != Fill::kNone) {
        ApplyBrush();
        fSurface->FillPolygon(polygon);
        // The polygon is disposed after one fill, and the pen state is reselected.
        fSurface->DisposePolygon(polygon);
        ApplyPen();
    }
    // Move(0,0), Line(10,0), Line(10,10) with FillAndFramePath fills the triangle, then strokes
    // 0→1 and 1→2. The side 2→0 is stroked only if the path returns to its start.
    if (strokes && fill == Fill::kFirst)
        for (size_t i = 1; i < fPath->size(); ++i)
            if ((*fPath)[i].joined) StrokeTo(i);
}

void KVCustomCtrlDC::FramePath() { DrawPath(true, Fill::kNone); }
void KVCustomCtrlDC::FillPath() { DrawPath(false, Fill::kFirst); }
void KVCustomCtrlDC::FillAndFramePath() { DrawPath(true, Fill::kFirst); }
// Strokes first, then fills over them. FillAndFramePath does the reverse.
void KVCustomCtrlDC::FrameAndFillPath() { DrawPath(true, Fill::kLast); }

// ---- images and host drawing ------------------------------------------------------------------

void KVCustomCtrlDC::DrawIcon(const ShortPoint& p, Korvane::IImage* image) {
    if (!image || !fSurface) return;
    int16_t width = 0, height = 0;
    image->GetSize(&width, &height);
    if (!image->HoldsImage()) return;
    Win::HICON icon = nullptr;
    if (image->GetNativeIcon(&icon) != 0) return;
    Win::HDC dc = GetNativeDC();
    if (!dc || !icon) return;
    // Draws straight on the native DC at p, without adding the origin. Widths and heights of 0
    // make DrawStateW use the icon's own size.
    Win::DrawStateW(dc, nullptr, nullptr, reinterpret_cast<Win::LPARAM>(icon), 0, p.h, p.v, 0, 0, Win::DST_ICON);
}

void KVCustomCtrlDC::DrawImage(const ShortPoint& position, Korvane::IImage* image) {
    if (!image || !fSurface) return;
    // Paints run inside the host's message loop: a failure here draws nothing and goes no further.
    try {
        int16_t width = 0, height = 0;
        image->GetSize(&width, &height);
        if (!image->HoldsImage()) return;
        uint64_t firstSize = 0, secondSize = 0;
        // The first call, with null buffers, asks only for the two block sizes. A size above
        // kMaxImageBlock ends the drawing.
        if (!image->GetEncodedData(nullptr, &firstSize, nullptr, &secondSize)) return;
        if (firstSize > kMaxImageBlock || secondSize > kMaxImageBlock) return;
        // A zero size still allocates one byte, so the buffers passed to the second call are never
        // null.
        std::unique_ptr<uint8_t[]> first(new (std::nothrow) uint8_t[firstSize ? firstSize : 1]);
        std::unique_ptr<uint8_t[]> second(new (std::nothrow) uint8_t[secondSize ? secondSize : 1]);
        if (!first || !second) return;
        uint64_t firstFilled = firstSize, secondFilled = secondSize;
        if (!image->GetEncodedData(first.get(), &firstFilled, second.get(), &secondFilled)) return;
        // A host that claims to have written more than the blocks hold is not believed.
        if (firstFilled > firstSize || secondFilled > secondSize) return;
        KCOMPtr<Korvane::IImageData> data(Korvane::IID_ImageData);
        // Returns when no image-data object was obtained.
        if (!data) return;
        // The position is converted without adding the origin, like DrawIcon.
        data->Load(Korvane::ImageDataBlocks{first.get(), firstFilled, second.get(), secondFilled, kImageDataKind});
        if (data->IsValid()) fSurface->DrawImageData(ToHost(position), data.Get());
    } catch (...) {
    }
}

int32_t KVCustomCtrlDC::HostDraw(int32_t value, void* pointer, int16_t first, int16_t second) {
    return HostDraw(value, pointer, first, second, nullptr);
}

int32_t KVCustomCtrlDC::HostDraw(int32_t value, void* pointer, int16_t first, int16_t second, void* secondPointer) {
    // Without the host SDK this answers 0. Otherwise the surface is passed on, even when it is
    // null.
    if (!gSDK) return 0;
    return gSDK->HostDrawOnSurface(fSurface, value, pointer, first, second, secondPointer);
}

}  // namespace KVFC::KVUI
