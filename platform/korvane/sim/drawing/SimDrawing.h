// The simulated host's drawing services for owner-drawn dialog items: the drawing surface
// IDrawContext over cairo (a new object per query), the images IImage made from PNG resources
// and the decoder IImageData, the cursor service ICursorSupport, and ISDK slot 1226. Every
// surface call is appended in readable form to one call log that tests compare; benchmarks turn
// the log off.
//
// The surface's choices, where the host is free: pattern 0 or 2 draws in the fore colour, 1 in
// the back colour, any other pattern is an 8 x 8 hatch of one fore-coloured diagonal on the back
// colour (rising for odd indexes, falling for even ones). Text is drawn in the host's one font,
// DejaVu Sans, with its baseline at the current position, and measured with that font, at the
// size and style it is drawn in: a width is what the drawn text advances. Pen width 0 draws one
// pixel wide. Erasing fills with white. The copy mode, the last argument of slot 7 and the font
// extras are only logged and kept.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SimDocumentServices.h"
#include "korvane/IDrawContext.h"
#include "korvane/IImage.h"

namespace KorvaneSim {

class SimHost;

// One call of ISDK slot 1226.
struct SimHostDrawCall {
    Korvane::IDrawContext* surface;
    int32_t value;
    void* pointer;
    int16_t first;
    int16_t second;
    void* secondPointer;
};

struct SimDrawingStore {
    bool logEnabled = true;
    std::vector<std::string> log;
    std::vector<std::string> cursorTexts;       // ICursorSupport slot 3, in order
    std::vector<SimHostDrawCall> hostDrawCalls;  // ISDK slot 1226
    int32_t liveContexts = 0;
    int32_t liveImages = 0;
    int32_t liveImageData = 0;
    int32_t liveCursorSupports = 0;
};

SimDrawingStore& GetDrawing();
// Empties the store, resets the window stand-in and offers the four interfaces again.
void InstallDrawing(SimHost& host);

// An image made from the PNG at a resource path (module or host resources), with one reference
// for the caller; null when there is no such file.
Korvane::IImage* CreateImageFromResource(const char* path);
// An image of these bytes, whether or not they decode.
Korvane::IImage* CreateImageFromBytes(std::string bytes);

// The host's own reading of a module string's bytes (up to the first zero within `length`) as
// UTF-16, in the code page its encoding tag names: the Mac code page for the Mac tag, UTF-8 for the
// UTF-8 tag, the ANSI code page for the Windows, from-wide and unstated tags, the Mac code page for
// any other. Bytes that do not decode become U+FFFD.
std::u16string HostWideText(const char* bytes, size_t length, int32_t encoding);
// UTF-16 as UTF-8 (an unpaired surrogate becomes U+FFFD).
std::string HostUtf8(const char16_t* text);

// The host's one font, for every text it draws and measures.
inline constexpr const char* kHostFontFace = "DejaVu Sans";

// Text of the host's own windows, in pixels: the width UTF-16 text advances in the host's font at
// `size` pixels, as drawn on the host's surfaces (whole pixels a glyph), and the average width of a
// character, for sizes given in characters.
int32_t TextWidth(const char16_t* text, int32_t size);
int32_t AverageCharWidth(int32_t size);
// Where the baseline lies below the top of a line of text at a size.
int32_t TextAscent(int32_t size);
// Draws UTF-16 text with its baseline at (x, y) in the host's font at `size`.
void DrawTextAt(cairo_t* cr, const char16_t* text, double x, double y, int32_t size);

// Text blocks of the document drawn at a size in pixels, as TextBlockWidth (SimDocumentServices.h)
// measures them.
void DrawTextBlockAt(cairo_t* cr, const std::string& bytes, double x, double y, double size);

// Writes a surface as PNG; false when cairo fails.
bool WriteSurfacePng(cairo_surface_t* surface, const std::string& path);

}  // namespace KorvaneSim
