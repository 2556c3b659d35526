// The drawing surface, images, image data and cursor service of the simulated host.
#include "SimDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

#include "SimHost.h"
#include "SimResources.h"
#include "SimSDK.h"
#include "korvane/ICursorSupport.h"
#include "korvane/IImageData.h"
#include "sdk/TXString.h"
#include "win/Gdi.h"
#include "win/TextCodec.h"
#include "win/WindowStandIn.h"

namespace KorvaneSim {

// Turns NUL-terminated UTF-16 into UTF-8, reading no further than the terminator; null gives an
// empty string. A high surrogate followed by a low one makes one code point (D83D DE00 gives
// 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as four bytes). Any surrogate left unpaired
// becomes U+FFFD, so the output is always well-formed UTF-8.
std::string HostUtf8(const char16_t* text) {
    std::string out;
    if (!text) return out;
    for (const char16_t* p = text; *p; ++p) {
        uint32_t c = *p;
        // p[1] is read only after *p was non-zero, so at worst it is the terminator, which falls
        // outside the low-surrogate range.
        if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<uint32_t>(p[1]) - 0xDC00);
            ++p;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Converts the bytes up to the first NUL within `length` to UTF-16, choosing the code page from
// the encoding tag. UTF-8 is read as UTF-8; the Windows, from-wide and unstated tags are read as
// the ANSI page; every other tag is read as the Mac page.
std::u16string HostWideText(const char* bytes, size_t length, int32_t encoding) {
    if (!bytes) return {};
    length = strnlen(bytes, length);
    // Empty input, and lengths that would not fit the converter's int32 count, give an empty
    // string.
    if (length == 0 || length > static_cast<size_t>(INT32_MAX)) return {};
    uint32_t codePage = Win::kCodePageMac;
    switch (encoding) {
        case kEncodingUTF8: codePage = Win::kCodePageUTF8; break;
        case kEncodingWindows:
        case kEncodingFromWide:
        case kEncodingUnstated: codePage = Win::kCodePageAnsi; break;
        default: break;
    }
    const auto count = static_cast<int32_t>(length);
    // The first call passes no buffer and only asks how many UTF-16 units the conversion needs;
    // the second call fills a buffer of that size.
    const int32_t units = Win::MultiByteToWideChar(codePage, 0, bytes, count, nullptr, 0);
    // A conversion the code page refuses still keeps the text's length, with one U+FFFD for each
    // input byte.
    if (units <= 0) return std::u16string(length, u'\uFFFD');
    std::u16string wide(static_cast<size_t>(units), u'\0');
    // Shrinks the buffer to what the second call wrote; a failure there leaves an empty string.
    wide.resize(static_cast<size_t>(std::max(0, Win::MultiByteToWideChar(codePage, 0, bytes, count, wide.data(), units))));
    return wide;
}

namespace {

std::string Utf8(const char16_t* text) { return HostUtf8(text); }

// Formats as top,left,bottom,right, matching the order the drawing log uses everywhere.
std::string Rect(const Korvane::DrawRect& r) {
    return std::to_string(r.top) + "," + std::to_string(r.left) + "," + std::to_string(r.bottom) + "," +
           std::to_string(r.right);
}

std::string Rect(const Korvane::DrawCopyRect& r) {
    return std::to_string(r.top) + "," + std::to_string(r.left) + "," + std::to_string(r.bottom) + "," +
           std::to_string(r.right);
}

std::string Color(const Korvane::DrawColor& c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

// While logging is on, each drawing call appends one line to the store's log; nothing here ever
// trims it, and only InstallDrawing clears it.
bool Logging() { return GetDrawing().logEnabled; }
void Log(std::string line) { GetDrawing().log.push_back(std::move(line)); }

// A context on an image surface, as every surface the host draws on is, so it has their font
// options: a measure taken on it is what drawing advances there. One for the process.
cairo_t* MeasuringContext() {
    // Built on first use and never freed. The context holds its own reference to the 1x1 surface,
    // which is why the local reference can be dropped at once.
    static cairo_t* const cr = [] {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* context = cairo_create(surface);
        cairo_surface_destroy(surface);
        return context;
    }();
    return cr;
}

// The host's font on `cr` at a size and style (bit 0 italic, bit 1 bold).
void SelectHostFont(cairo_t* cr, double size, int32_t style) {
    cairo_select_font_face(cr, kHostFontFace, (style & 1) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           (style & 2) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

// Glyph positions and advances not rounded to pixels, so text scales with its size.
void UnroundedMetrics(cairo_t* cr) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// How far UTF-8 text advances in the font selected on `cr`.
double Advance(cairo_t* cr, const std::string& utf8) {
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, utf8.c_str(), &extents);
    return extents.x_advance;
}

// The most pixels a decoded picture may hold (256 MiB of 32-bit pixels).
constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 26;
// Deflate packs at most 1032 bytes into one, so the file's size bounds the pixel data it can hold.
constexpr uint64_t kMaxDeflateRatio = 1032;

// Reads a big-endian 32-bit value, the byte order that PNG uses for its header fields.
uint32_t BigEndian32(const unsigned char* at) {
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | uint32_t{at[3]};
}

// Whether the size the PNG's header declares fits both the host's limit and what the file's bytes
// can hold: checked before the decoder takes room for the picture. Bytes without a header are left
// to the decoder to refuse.
bool DeclaredSizeFits(const std::string& bytes) {
    // Signature (8), IHDR's length and type (8), width and height (8), bit depth and colour type (2).
    if (bytes.size() < 26 || bytes.compare(12, 4, "IHDR") != 0) return true;
    // Width sits at byte 16 and height at byte 20. Because both are at most 32 bits, their product
    // fits in 64 bits without overflow.
    const auto* header = reinterpret_cast<const unsigned char*>(bytes.data());
    const uint64_t width = BigEndian32(header + 16), height = BigEndian32(header + 20);
    // The limit is 2^26 pixels, so 8192 x 8192 is the largest square picture that passes.
    if (width * height > kMaxPicturePixels) return false;
    const unsigned depth = header[24], colourType = header[25];
    // Colour type 2 (RGB) has 3 channels, 4 (grey and alpha) has 2, and 6 (RGBA) has 4; grey and
    // palette pictures count as one channel.
    const unsigned channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    const uint64_t dataBytes = width * height * channels * depth / 8;
    // Example: a 1000 x 1000 RGBA picture at depth 8 holds 4,000,000 bytes, so the file must be at
    // least 3876 bytes long (3876 x 1032 = 4,000,032).
    return dataBytes <= bytes.size() * kMaxDeflateRatio;
}

// PNG bytes read through cairo; null when they do not decode or declare a picture larger than the
// host takes or than the bytes can hold.
cairo_surface_t* DecodePng(const std::string& bytes) {
    if (!DeclaredSizeFits(bytes)) return nullptr;
    // The read position lives on this stack frame. That works because cairo calls the reader only
    // while the create call below runs.
    struct Reader {
        const std::string* bytes;
        size_t at;
    } reader{&bytes, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            auto* r = static_cast<Reader*>(closure);
            // When fewer bytes remain than cairo asks for, the read fails, and cairo then returns
            // an error surface rather than reading past the end.
            if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
            std::memcpy(data, r->bytes->data() + r->at, length);
            r->at += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    // cairo hands back an error surface rather than null when decoding fails, so the status must
    // be checked and that surface released.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

std::optional<std::string> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // An unopenable file gives nullopt; an empty but readable file gives an empty string, which
    // later fails to decode.
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts references; deletes itself at zero.
template <class I>
class Counted : public I {
public:
    // The count starts at 1, so whoever creates the object holds its first reference and must
    // Release it once.
    int32_t AddRef() override { return ++fRefs; }
    int32_t Release() override {
        int32_t left = --fRefs;
        // When the last reference goes, the object deletes itself; callers must not touch it after
        // Release returns 0.
        if (left == 0) delete this;
        return left;
    }

private:
    int32_t fRefs = 1;
};

class SimImageData final : public Counted<Korvane::IImageData> {
public:
    // The live counters in the store go up on construction and down on destruction, so they show
    // objects that have not been released.
    SimImageData() { ++GetDrawing().liveImageData; }
    ~SimImageData() override {
        if (fDecoded) cairo_surface_destroy(fDecoded);
        --GetDrawing().liveImageData;
    }
    bool IsValid() override {
        if (Logging()) Log(std::string("imagedata valid -> ") + (fDecoded ? "1" : "0"));
        return fDecoded != nullptr;
    }
    // Only the first block is decoded, as PNG. The second block and the kind value are logged but
    // never read, and an empty first block leaves the data invalid.
    void Load(const Korvane::ImageDataBlocks& blocks) override {
        // Any earlier picture is freed first, so loading again replaces it rather than leaking it.
        if (fDecoded) cairo_surface_destroy(fDecoded);
        fDecoded = nullptr;
        std::string bytes;
        if (blocks.first && blocks.firstSize) bytes.assign(static_cast<const char*>(blocks.first), blocks.firstSize);
        fDecoded = DecodePng(bytes);
        if (Logging())
            Log("imagedata load " + std::to_string(blocks.firstSize) + "+" + std::to_string(blocks.secondSize) +
                " kind=" + std::to_string(blocks.kind));
    }
    cairo_surface_t* Decoded() const { return fDecoded; }

private:
    cairo_surface_t* fDecoded = nullptr;
};

class SimImage final : public Counted<Korvane::IImage> {
public:
    // The encoded bytes are kept unchanged so that GetEncodedData can hand them back. The picture
    // is decoded once, here, and stays null when the bytes do not decode.
    explicit SimImage(std::string bytes) : fBytes(std::move(bytes)) {
        ++GetDrawing().liveImages;
        fPicture = DecodePng(fBytes);
    }
    ~SimImage() override {
        if (fIcon) Win::StandIn::DestroyIcon(fIcon);
        if (fPicture) cairo_surface_destroy(fPicture);
        --GetDrawing().liveImages;
    }
    bool HoldsImage() override { return fPicture != nullptr; }
    void GetSize(int16_t* width, int16_t* height) override {
        // The size is narrowed to int16; the pixel limit in DeclaredSizeFits does not by itself
        // keep each side within that range.
        if (width) *width = fPicture ? static_cast<int16_t>(cairo_image_surface_get_width(fPicture)) : 0;
        if (height) *height = fPicture ? static_cast<int16_t>(cairo_image_surface_get_height(fPicture)) : 0;
    }
    bool GetEncodedData(void* first, uint64_t* firstSize, void* second, uint64_t* secondSize) override {
        if (!firstSize || !secondSize) return false;
        // With a buffer, copies at most *firstSize bytes and reports how many were copied. Without
        // one, it only reports the full size, so a caller can ask first and then allocate.
        if (first) {
            uint64_t n = std::min<uint64_t>(*firstSize, fBytes.size());
            std::memcpy(first, fBytes.data(), n);
            *firstSize = n;
        } else {
            *firstSize = fBytes.size();
        }
        (void)second;  // the second block is always empty
        *secondSize = 0;
        return true;
    }
    int32_t GetNativeIcon(Win::HICON* icon) override {
        // Returns 0 on success and 1 when there is no picture or the icon cannot be made.
        if (!icon || !fPicture) return 1;
        // The icon is built once and cached, then reused on later calls and destroyed with the
        // image.
        if (!fIcon) fIcon = Win::StandIn::CreateIconFromSurface(fPicture);
        *icon = fIcon;
        return fIcon ? 0 : 1;
    }

private:
    std::string fBytes;
    cairo_surface_t* fPicture = nullptr;
    Win::HICON fIcon = nullptr;
};

class SimCursorSupport final : public Counted<Korvane::ICursorSupport> {
public:
    SimCursorSupport() { ++GetDrawing().liveCursorSupports; }
    ~SimCursorSupport() override { --GetDrawing().liveCursorSupports; }
    // Each cursor request is only recorded in the store, as its text; nothing is shown.
    void SetCursor(const TXString& cursor) override { GetDrawing().cursorTexts.push_back(cursor.GetCharPtr()); }
};

class SimDrawContext final : public Counted<Korvane::IDrawContext> {
public:
    SimDrawContext() { ++GetDrawing().liveContexts; }
    ~SimDrawContext() override {
        Detach();
        --GetDrawing().liveContexts;
    }

    // Draws on the DC's surface when a DC is given, otherwise on the window's surface, with the
    // origin at (0, 0). Returns 0 when a surface is found and 1 when none is.
    int32_t AttachToWindow(Win::HWND window, Win::HDC dc) override {
        Detach();
        cairo_surface_t* surface = dc ? Win::StandIn::SurfaceOfDC(dc) : Win::StandIn::WindowSurface(window);
        int32_t result = surface ? 0 : 1;
        if (surface) Open(surface, 0, 0);
        fDC = dc;
        if (Logging()) Log("attach -> " + std::to_string(result));
        return result;
    }
    // The surface is sized to the bounds, and its coordinates are shifted so that a point in
    // bounds space lands on the right pixel. Bounds with left 10 and top 20 put (10, 20) at pixel
    // (0, 0); empty or inverted bounds return 1 and leave the context detached.
    int32_t CreateOffscreen(const Korvane::DrawRect& bounds, int32_t flags) override {
        Detach();
        int32_t width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
        int32_t result = 1;
        if (width > 0 && height > 0) {
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
            if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
                Open(surface, bounds.left, bounds.top);
                fDC = Win::StandIn::CreateSurfaceDC(surface);
                // Only an offscreen context owns its DC; Detach deletes that DC, while a DC passed
                // to AttachToWindow is left alone.
                fOwnDC = true;
                result = 0;
            }
            // Open took its own reference to the surface, so this drops only the local one. On
            // failure it releases the error surface instead.
            cairo_surface_destroy(surface);
        }
        if (Logging()) Log("create " + Rect(bounds) + " flags=" + std::to_string(flags) + " -> " + std::to_string(result));
        return result;
    }
    void SelectState(int16_t penWidth, const Korvane::DrawColor& fore, const Korvane::DrawColor& back, int16_t pattern,
                     int16_t reserved) override {
        if (Logging())
            Log("select width=" + std::to_string(penWidth) + " fore=" + Color(fore) + " back=" + Color(back) +
                " pattern=" + std::to_string(pattern) + " " + std::to_string(reserved));
        // Only stored here; the pen and colours take effect at the next stroke or fill.
        fPenWidth = penWidth;
        fFore = fore;
        fBack = back;
        fPattern = pattern;
    }
    void PaintRect(const Korvane::DrawRect& rect) override {
        if (Logging()) Log("paint " + Rect(rect));
        if (!fCr) return;
        cairo_rectangle(fCr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        FillWithState();
    }
    void FrameRect(const Korvane::DrawRect& rect) override {
        if (Logging()) Log("frame " + Rect(rect));
        if (!fCr) return;
        double w = PenWidth();
        // The outline is inset by half the pen width so the stroke stays inside the rect. Rect
        // 0..10 with pen 2 is traced from 1 to 9, and the stroke then covers 0..10.
        cairo_rectangle(fCr, rect.left + w / 2, rect.top + w / 2, rect.right - rect.left - w, rect.bottom - rect.top - w);
        Stroke();
    }
    void EraseRect(const Korvane::DrawRect& rect) override {
        if (Logging()) Log("erase " + Rect(rect));
        if (!fCr) return;
        // Erasing always paints white; the background colour from SelectState is not used.
        cairo_set_source_rgb(fCr, 1, 1, 1);
        cairo_rectangle(fCr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        cairo_fill(fCr);
    }
    // The host reads the string's bytes in its own code: the module's conversion is not asked.
    void GetTextWidth(const TXString& text, int32_t* width) override {
        MeasureText(HostWideText(text.GetCharPtr(), text.GetLength(), text.GetEncoding()).c_str(), width, "width");
    }
    void DrawText(const TXString& text) override {
        Show(HostWideText(text.GetCharPtr(), text.GetLength(), text.GetEncoding()).c_str(), "text");
    }
    void MoveTo(int16_t h, int16_t v) override {
        if (Logging()) Log("moveto " + std::to_string(h) + "," + std::to_string(v));
        fAtH = h;
        fAtV = v;
    }
    void LineTo(int16_t h, int16_t v) override {
        if (Logging()) Log("lineto " + std::to_string(h) + "," + std::to_string(v));
        if (fCr) {
            // An odd pen width moves the line to pixel centres, so with antialiasing off a 1-pixel
            // line covers exactly one row or column of pixels.
            double offset = (static_cast<int32_t>(PenWidth()) % 2) ? 0.5 : 0.0;
            cairo_move_to(fCr, fAtH + offset, fAtV + offset);
            cairo_line_to(fCr, h + offset, v + offset);
            Stroke();
        }
        // The pen position moves even when no surface is attached, so later text and lines start
        // from the right place.
        fAtH = h;
        fAtV = v;
    }
    void CopyTo(const Korvane::DrawCopyRect& source, IDrawContext* target, const Korvane::DrawCopyRect& targetRect,
                int32_t mode) override {
        if (Logging()) Log("copy " + Rect(source) + " -> " + Rect(targetRect) + " mode=" + std::to_string(mode));
        // Copies only between contexts of this host; any other target, or an unattached source or
        // target, does nothing. The mode is logged and never applied.
        auto* to = dynamic_cast<SimDrawContext*>(target);
        if (!fSurface || !to || !to->fCr) return;
        cairo_surface_flush(fSurface);
        cairo_t* cr = to->fCr;
        cairo_save(cr);
        // Maps the source's coordinates to its own pixels by subtracting the origin. With origin
        // 10, source left 15 is pixel 5; with target left 100, the surface is placed at 95, so
        // pixel 5 lands at 100. Nothing is scaled, and targetRect alone sets the area that is
        // filled.
        cairo_set_source_surface(cr, fSurface, targetRect.left - (source.left - fOriginH),
                                 targetRect.top - (source.top - fOriginV));
        cairo_rectangle(cr, targetRect.left, targetRect.top, targetRect.right - targetRect.left,
                        targetRect.bottom - targetRect.top);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    void DrawImageData(const Korvane::DrawPoint& position, Korvane::IImageData* image) override {
        auto* data = dynamic_cast<SimImageData*>(image);
        if (Logging())
            Log("image at " + std::to_string(position.h) + "," + std::to_string(position.v) +
                (data && data->Decoded() ? " decoded" : " none"));
        if (!fCr || !data || !data->Decoded()) return;
        cairo_save(fCr);
        // The whole decoded picture is painted with its top-left at the position, at its own pixel
        // size.
        cairo_set_source_surface(fCr, data->Decoded(), position.h, position.v);
        cairo_paint(fCr);
        cairo_restore(fCr);
    }
    int32_t OpenPolygon(int64_t* polygon) override {
        // Polygon ids start at 1 and are counted per context. Indexing the map creates an empty
        // vertex list for the new id.
        int64_t id = ++fNextPolygon;
        fPolygons[id];
        if (polygon) *polygon = id;
        if (Logging()) Log("polygon open -> " + std::to_string(id));
        return 0;
    }
    void AddPolygonVertex(int64_t polygon, const Korvane::DrawPoint& point) override {
        if (Logging()) Log("vertex " + std::to_string(polygon) + " " + std::to_string(point.h) + "," + std::to_string(point.v));
        auto it = fPolygons.find(polygon);
        // Vertices for an id that is not open, or that has been disposed, are dropped.
        if (it != fPolygons.end()) it->second.push_back(point);
    }
    void DisposePolygon(int64_t polygon) override {
        if (Logging()) Log("polygon dispose " + std::to_string(polygon));
        fPolygons.erase(polygon);
    }
    void FillPolygon(int64_t polygon) override {
        if (Logging()) Log("polygon fill " + std::to_string(polygon));
        auto it = fPolygons.find(polygon);
        if (!fCr || it == fPolygons.end() || it->second.empty()) return;
        // With no current point, the first line_to acts as a move_to, so the path starts at the
        // first vertex.
        for (const Korvane::DrawPoint& p : it->second) cairo_line_to(fCr, p.h, p.v);
        cairo_close_path(fCr);
        FillWithState();
    }
    void SetFont(const Korvane::DrawFontRecord& font) override {
        fFont = font;
        // Forces a terminator on the face name before it is logged or read as a C string. Drawing
        // always uses the host's face, whatever name the record holds.
        fFont.faceName[sizeof(fFont.faceName) - 1] = 0;
        if (Logging())
            Log("font \"" + std::string(fFont.faceName) + "\" " + std::to_string(font.reserved) + " size=" +
                std::to_string(font.size) + " style=" + std::to_string(font.style));
        ApplyFont();
    }
    void SetFontExtras(double value, uint8_t code) override {
        if (Logging()) Log("font extras " + std::to_string(value) + " " + std::to_string(code));
        // Stored only, so that GetFontExtras can return them; text drawing does not use them.
        fExtraValue = value;
        fExtraCode = code;
    }
    void GetFont(Korvane::DrawFontRecord* font) override {
        if (Logging()) Log("get font");
        if (font) *font = fFont;
    }
    void GetFontExtras(double* value, uint8_t* code) override {
        if (Logging()) Log("get font extras");
        if (value) *value = fExtraValue;
        if (code) *code = fExtraCode;
    }
    void GetNativeDC(Win::HDC* dc) override {
        if (Logging()) Log("native dc");
        // Gives the owned DC for an offscreen context and the DC passed in for an attached one;
        // this is null after attaching by window alone.
        if (dc) *dc = fDC;
    }
    void GetTextWidthWide(const char16_t* text, int32_t* width) override { MeasureText(text, width, "widthw"); }
    void DrawTextWide(const char16_t* text) override { Show(text, "textw"); }

private:
    void Open(cairo_surface_t* surface, int32_t originH, int32_t originV) {
        // The context holds its own reference to the surface, so the caller may release its
        // reference.
        fSurface = cairo_surface_reference(surface);
        fCr = cairo_create(surface);
        fOriginH = originH;
        fOriginV = originV;
        // Translating by minus the origin makes drawing calls work in the caller's coordinates.
        cairo_translate(fCr, -originH, -originV);
        // Antialiasing is off so that rects and lines fill whole pixels, as the host's own drawing
        // does.
        cairo_set_antialias(fCr, CAIRO_ANTIALIAS_NONE);
        ApplyFont();
    }
    void Detach() {
        if (fCr) {
            // The surface is flushed before the context goes, so drawing reaches the pixels before
            // a window or a copy reads them.
            cairo_surface_flush(fSurface);
            cairo_destroy(fCr);
        }
        if (fSurface) cairo_surface_destroy(fSurface);
        if (fOwnDC) Win::StandIn::DeleteSurfaceDC(fDC);
        fCr = nullptr;
        fSurface = nullptr;
        fDC = nullptr;
        fOwnDC = false;
    }
    // A pen width of zero or less is treated as 1.
    double PenWidth() const { return fPenWidth > 0 ? fPenWidth : 1; }
    void SetRgb(const Korvane::DrawColor& c) { cairo_set_source_rgb(fCr, c.red / 255.0, c.green / 255.0, c.blue / 255.0); }
    void Stroke() {
        SetRgb(fFore);
        cairo_set_line_width(fCr, PenWidth());
        cairo_stroke(fCr);
    }
    void FillWithState() {
        // Patterns 0 and 2 fill with the foreground colour, and pattern 1 with the background
        // colour. Any other pattern fills with an 8x8 tile: a diagonal of foreground pixels on
        // background, running from (0,0) to (7,7) for even patterns and from (7,0) to (0,7) for
        // odd ones.
        if (fPattern == 0 || fPattern == 2) {
            SetRgb(fFore);
        } else if (fPattern == 1) {
            SetRgb(fBack);
        } else {
            cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
            cairo_t* t = cairo_create(tile);
            cairo_set_antialias(t, CAIRO_ANTIALIAS_NONE);
            cairo_set_source_rgb(t, fBack.red / 255.0, fBack.green / 255.0, fBack.blue / 255.0);
            cairo_paint(t);
            cairo_set_source_rgb(t, fFore.red / 255.0, fFore.green / 255.0, fFore.blue / 255.0);
            for (int i = 0; i < 8; ++i) cairo_rectangle(t, (fPattern % 2) ? 7 - i : i, i, 1, 1);
            cairo_fill(t);
            cairo_destroy(t);
            cairo_pattern_t* hatch = cairo_pattern_create_for_surface(tile);
            cairo_pattern_set_extend(hatch, CAIRO_EXTEND_REPEAT);
            // Setting the source gives the context its own hold on the pattern, so the local
            // pattern and tile can be released right away.
            cairo_set_source(fCr, hatch);
            cairo_pattern_destroy(hatch);
            cairo_surface_destroy(tile);
        }
        cairo_fill(fCr);
    }
    void ApplyFont() {
        if (fCr) SelectHostFont(fCr, FontSize(), fFont.style);
    }
    // A size of zero or less is treated as 1, because cairo needs a positive size.
    double FontSize() const { return fFont.size > 0 ? fFont.size : 1; }
    // In the font, size and style the text would be drawn in, on this surface or, unattached, on
    // one like it.
    int32_t Width(const std::string& utf8) const {
        cairo_t* cr = fCr;
        if (!cr) {
            // An unattached context measures on the shared context, selecting its own font there
            // first, so the answer matches what drawing on an image surface would advance.
            cr = MeasuringContext();
            SelectHostFont(cr, FontSize(), fFont.style);
        }
        // Rounded up to whole pixels: an advance of 23.2 gives 24.
        return static_cast<int32_t>(std::ceil(Advance(cr, utf8)));
    }
    void MeasureText(const char16_t* text, int32_t* width, const char* name) {
        const std::string utf8 = Utf8(text);
        const int32_t w = Width(utf8);
        if (width) *width = w;
        if (Logging()) Log(std::string(name) + " \"" + utf8 + "\" -> " + std::to_string(w));
    }
    void Show(const char16_t* text, const char* name) {
        if (Logging()) Log(std::string(name) + " \"" + Utf8(text) + "\"");
        if (!fCr) return;
        SetRgb(fFore);
        std::string utf8 = Utf8(text);
        // The pen position is taken as the baseline. The text does not move the pen, so the next
        // DrawText starts at the same point unless MoveTo is called.
        cairo_move_to(fCr, fAtH, fAtV);
        cairo_show_text(fCr, utf8.c_str());
        if (fFont.style & 4) {
            cairo_set_line_width(fCr, 1);
            cairo_move_to(fCr, fAtH, fAtV + 1.5);
            cairo_line_to(fCr, fAtH + Width(utf8), fAtV + 1.5);
            cairo_stroke(fCr);
        }
    }

    cairo_surface_t* fSurface = nullptr;
    cairo_t* fCr = nullptr;
    int32_t fOriginH = 0;
    int32_t fOriginV = 0;
    Win::HDC fDC = nullptr;
    bool fOwnDC = false;
    int16_t fPenWidth = 1;
    Korvane::DrawColor fFore{0, 0, 0};
    Korvane::DrawColor fBack{255, 255, 255};
    int16_t fPattern = 0;
    int16_t fAtH = 0;
    int16_t fAtV = 0;
    Korvane::DrawFontRecord fFont{"DejaVu Sans", 0, 12, 0};
    double fExtraValue = 0;
    uint8_t fExtraCode = 0;
    int64_t fNextPolygon = 0;
    std::map<int64_t, std::vector<Korvane::DrawPoint>> fPolygons;
};

// Every factory makes a new object already holding one reference; returning 0 reports success to
// the host.
template <class T, class I>
int32_t Make(void** out) {
    *out = static_cast<I*>(new T());
    return 0;
}

}  // namespace

SimDrawingStore& GetDrawing() {
    // One store for the process, created on first use and shared by every context, image and
    // cursor object.
    static SimDrawingStore store;
    return store;
}

void InstallDrawing(SimHost& host) {
    SimDrawingStore& store = GetDrawing();
    store.logEnabled = true;
    store.log.clear();
    store.cursorTexts.clear();
    store.hostDrawCalls.clear();
    Win::StandIn::Reset();
    Win::StandIn::SetDrawObserver([](const std::string& line) {
        if (Logging()) Log(line);
    });
    host.ProvideInterface(Korvane::IID_DrawContext, &Make<SimDrawContext, Korvane::IDrawContext>);
    host.ProvideInterface(Korvane::IID_ImageData, &Make<SimImageData, Korvane::IImageData>);
    host.ProvideInterface(Korvane::IID_CursorSupport, &Make<SimCursorSupport, Korvane::ICursorSupport>);
}

// Gives null for a null path, a path the resources cannot resolve, or an unreadable file. Bytes
// that do not decode still make an image, whose HoldsImage answers false.
Korvane::IImage* CreateImageFromResource(const char* path) {
    if (!path) return nullptr;
    std::optional<std::filesystem::path> file = GetResources().Resolve(path);
    if (!file) return nullptr;
    std::optional<std::string> bytes = ReadBytes(*file);
    return bytes ? CreateImageFromBytes(std::move(*bytes)) : nullptr;
}

Korvane::IImage* CreateImageFromBytes(std::string bytes) { return new SimImage(std::move(bytes)); }

Korvane::IImage* SimSDK::CreateImageFromResourcePath(const char* path) {
    // Counts the request before delegating, so callers through the SDK are tallied.
    Count(Role::kImageFromResourcePath);
    return CreateImageFromResource(path);
}

// Measures at the given size in the regular style with the shared context's own metrics, rounded
// up to whole pixels.
int32_t TextWidth(const char16_t* text, int32_t size) {
    cairo_t* cr = MeasuringContext();
    SelectHostFont(cr, size, 0);
    return static_cast<int32_t>(std::ceil(Advance(cr, Utf8(text))));
}

int32_t AverageCharWidth(int32_t size) {
    // The letters' mean advance, rounded, as a dialog's average character is taken.
    constexpr char16_t kLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // Subtracts 1 so the terminator is not counted, leaving the 52 letters; a total width of 364
    // gives 7.
    constexpr double kCount = std::size(kLetters) - 1;
    return static_cast<int32_t>(std::lround(TextWidth(kLetters, size) / kCount));
}

// The ascent is taken as 0.8 of the size, rounded: 12 points gives 10.
int32_t TextAscent(int32_t size) { return static_cast<int32_t>(std::lround(0.8 * size)); }

// The y position is the baseline, and the font is set on `cr` and left selected there.
void DrawTextAt(cairo_t* cr, const char16_t* text, double x, double y, int32_t size) {
    SelectHostFont(cr, size, 0);
    cairo_move_to(cr, x, y);
    std::string utf8 = Utf8(text);
    cairo_show_text(cr, utf8.c_str());
}

double TextBlockWidth(const std::string& bytes, double size) {
    // Sizes that are zero, negative or NaN give 0, since the comparison fails for all three.
    if (!(size > 0)) return 0;
    // Measured at a size of 1 and scaled: unrounded advances are linear in the size.
    cairo_t* cr = MeasuringContext();
    // Save and restore keep the unrounded font options and size-1 font from leaking into later
    // measures on the shared context.
    cairo_save(cr);
    UnroundedMetrics(cr);
    SelectHostFont(cr, 1, 0);
    const double width = Advance(cr, Utf8(HostWideText(bytes.data(), bytes.size(), kEncodingWindows).c_str()));
    cairo_restore(cr);
    return width * size;
}

// The same font, options and byte reading as TextBlockWidth, so a block drawn here advances by
// what was measured there. The caller's context is restored afterwards.
void DrawTextBlockAt(cairo_t* cr, const std::string& bytes, double x, double y, double size) {
    cairo_save(cr);
    UnroundedMetrics(cr);
    SelectHostFont(cr, size, 0);
    cairo_move_to(cr, x, y);
    const std::string utf8 = Utf8(HostWideText(bytes.data(), bytes.size(), kEncodingWindows).c_str());
    cairo_show_text(cr, utf8.c_str());
    cairo_restore(cr);
}

// Returns false for a null surface or a failed write. Pending drawing is flushed first so it
// appears in the file.
bool WriteSurfacePng(cairo_surface_t* surface, const std::string& path) {
    if (!surface) return false;
    cairo_surface_flush(surface);
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

int32_t SimSDK::HostDrawOnSurface(Korvane::IDrawContext* surface, int32_t value, void* pointer, int16_t first,
                                  int16_t second, void* secondPointer) {
    // Nothing is drawn: the call is counted under 1226 and recorded, with all its arguments, for a
    // later check, and it always reports 0.
    Count(1226);
    GetDrawing().hostDrawCalls.push_back(SimHostDrawCall{surface, value, pointer, first, second, secondPointer});
    return 0;
}

}  // namespace KorvaneSim
