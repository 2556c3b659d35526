// Owner-drawn drawing through KVCustomCtrlDC and the simulated surface (call log off) beside the
// same drawing by direct cairo calls on a window's surface of the same size: 10,000 calls each of
// FrameRect, PaintRect, DrawLine and DrawText per iteration.
//
// ratio: BM_DCFrameRect / BM_CairoFrameRect <= 1.5
// ratio: BM_DCPaintRect / BM_CairoPaintRect <= 1.5
// ratio: BM_DCDrawLine / BM_CairoDrawLine <= 1.5
// ratio: BM_DCDrawText / BM_CairoDrawText <= 1.5
// ratio: BM_DCAllFour / BM_CairoAllFour <= 1.5
// Heap policy: the default allocator, as glibc starts it, for every row (nothing set).
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchCheck.h"
#include "SimDrawing.h"
#include "SimHost.h"
#include "foundation/ui/KVCustomCtrlDC.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"
#include "win/Gdi.h"
#include "win/WindowStandIn.h"

namespace {

using KVFC::KVUI::KVCustomCtrlBrush;
using KVFC::KVUI::KVCustomCtrlDC;
using KVFC::KVUI::KVCustomCtrlPen;

constexpr int kCalls = 10000;
constexpr int kWidth = 400;
constexpr int kHeight = 300;

// The simulated host with one window, its device context and a drawing context on it.
struct Scene {
    // Each scene resets the host and installs its callback before the window exists, so a Scene
    // made after the pixel check's own Scene starts from a fresh host. The call log is switched
    // off so timed drawing records nothing. The pen and brush colours match the ones the cairo
    // steps set.
    Scene() {
        KorvaneSim::SimHost& host = KorvaneSim::SimHost::Get();
        host.Reset();
        InitializeHostSDK(host.Callback());
        SetCurrentHostCallback(host.Callback());
        KorvaneSim::GetDrawing().logEnabled = false;
        window = Win::StandIn::CreateStandInWindow(nullptr, 0, Win::RECT{0, 0, kWidth, kHeight}, nullptr);
        dc = Win::GetDC(window);
        context = std::make_unique<KVCustomCtrlDC>(window, dc, 0, 0);
        context->SetPen(KVCustomCtrlPen(0, 0, 0));
        context->SetBrush(KVCustomCtrlBrush(200, 30, 30));
    }
    // Teardown runs in reverse order of setup: the drawing context goes first, then the device
    // context is released, and only then is the current callback cleared.
    ~Scene() {
        context.reset();
        Win::ReleaseDC(window, dc);
        SetCurrentHostCallback(nullptr);
    }
    Win::HWND window;
    Win::HDC dc;
    std::unique_ptr<KVCustomCtrlDC> context;
};

// The peer: a cairo context on a white surface of the same size and format.
struct CairoScene {
    // With antialiasing off, cairo's edges fall on whole pixels, so its pixels can equal the DC's
    // exactly. The text check rests on this font face and size.
    CairoScene() {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
        cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 12);
    }
    ~CairoScene() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    cairo_surface_t* surface;
    cairo_t* cr;
};

// The fields are given as top, left, bottom, right. For i = 350: x = 50 and y = 150, giving the
// rect {150, 50, 190, 110}. The largest values are right = 299 + 60 = 359 and bottom = 199 + 40 =
// 239, so every rect stays inside the 400 by 300 surface.
ShortRect RectAt(int i) {
    const int16_t x = static_cast<int16_t>(i % 300), y = static_cast<int16_t>(i % 200);
    return ShortRect{y, x, static_cast<int16_t>(y + 40), static_cast<int16_t>(x + 60)};
}

void DCFrame(KVCustomCtrlDC& dc, int i) { dc.FrameRect(RectAt(i)); }
void DCPaint(KVCustomCtrlDC& dc, int i) { dc.PaintRect(RectAt(i)); }
// The line runs from the rect's top-left corner to its bottom-right corner, with each point given
// as top or bottom first, then left or right.
void DCLine(KVCustomCtrlDC& dc, int i) {
    const ShortRect r = RectAt(i);
    dc.DrawLine(ShortPoint{r.top, r.left}, ShortPoint{r.bottom, r.right});
}
// The text starts at the rect's lower-left corner, the same point CairoText moves to before
// showing its text.
void DCText(KVCustomCtrlDC& dc, int i, const TXString& text) {
    const ShortRect r = RectAt(i);
    dc.DrawText(ShortPoint{r.bottom, r.left}, text);
}

// Each cairo step sets its own source colour because in the all-four rows the previous step has
// left another one. The half-pixel offset and the size reduced by one put a 1-pixel stroke on
// pixel centres. For i = 350 it covers columns 50 to 109 and rows 150 to 189.
void CairoFrame(cairo_t* cr, int i) {
    const ShortRect r = RectAt(i);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.right - r.left - 1, r.bottom - r.top - 1);
    cairo_stroke(cr);
}
// Integer corners fill exactly the pixels from left to right - 1 and from top to bottom - 1. The
// colour is the brush's 200, 30, 30 scaled to cairo's 0..1 range.
void CairoPaint(cairo_t* cr, int i) {
    const ShortRect r = RectAt(i);
    cairo_set_source_rgb(cr, 200 / 255.0, 30 / 255.0, 30 / 255.0);
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_fill(cr);
}
void CairoLine(cairo_t* cr, int i) {
    const ShortRect r = RectAt(i);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, r.left + 0.5, r.top + 0.5);
    cairo_line_to(cr, r.right + 0.5, r.bottom + 0.5);
    cairo_stroke(cr);
}
void CairoText(cairo_t* cr, int i) {
    const ShortRect r = RectAt(i);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, r.left, r.bottom);
    cairo_show_text(cr, "Node 42");
}

// The pixels of a surface, row by row without the stride's padding.
std::vector<unsigned char> PixelsOf(cairo_surface_t* surface) {
    // The flush makes any pending drawing land in the surface's memory before the data is read.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // A row may hold padding beyond its pixels. Copying only 4 * width bytes per row (1,600 for
    // 400 ARGB32 pixels, 480,000 in all) makes two surfaces compare by pixels alone.
    const int stride = cairo_image_surface_get_stride(surface), width = cairo_image_surface_get_width(surface);
    std::vector<unsigned char> pixels;
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y)
        pixels.insert(pixels.end(), data + y * stride, data + y * stride + 4 * width);
    return pixels;
}

// One side's drawing: `calls` steps of ours on the host window and of cairo on the peer's surface.
using DCSteps = void (*)(KVCustomCtrlDC&, int, const TXString&);
using CairoSteps = void (*)(cairo_t*, int);

// Ours and cairo leave the same pixels on white surfaces of the same size after the same calls;
// checked once a kind of call, outside any timing.
bool CheckSamePixels(benchmark::State& state, const char* kind, DCSteps ours, CairoSteps peer) {
    // The answers are kept per kind for the whole process, so a DC row and its cairo row share one
    // comparison, and the second row only looks it up.
    static std::map<std::string, bool> checked;
    auto known = checked.find(kind);
    if (known == checked.end()) {
        std::vector<unsigned char> ourPixels, peerPixels;
        {
            // The scene lives in its own block so that its device context is released and the
            // callback cleared before the cairo side draws.
            Scene scene;
            const TXString text("Node 42");
            for (int i = 0; i < kCalls; ++i) ours(*scene.context, i, text);
            ourPixels = PixelsOf(Win::StandIn::WindowSurface(scene.window));
        }
        CairoScene scene;
        // Painting white inside save and restore leaves the context's source as it was. The peer's
        // surface then starts white, like the window the comparison is made against.
        cairo_save(scene.cr);
        cairo_set_source_rgb(scene.cr, 1, 1, 1);
        cairo_paint(scene.cr);
        cairo_restore(scene.cr);
        for (int i = 0; i < kCalls; ++i) peer(scene.cr, i);
        peerPixels = PixelsOf(scene.surface);
        // An empty capture of our pixels counts as different, even if the peer's capture is also
        // empty.
        known = checked.emplace(kind, !ourPixels.empty() && ourPixels == peerPixels).first;
    }
    return SameResultOrSkip(state, known->second, "ours and cairo leave different pixels");
}

// These adapters ignore the text, so every kind of step fits DCSteps. DCText already has that
// signature and is passed directly.
void DCFrameStep(KVCustomCtrlDC& dc, int i, const TXString&) { DCFrame(dc, i); }
void DCPaintStep(KVCustomCtrlDC& dc, int i, const TXString&) { DCPaint(dc, i); }
void DCLineStep(KVCustomCtrlDC& dc, int i, const TXString&) { DCLine(dc, i); }
// The steps run in the same order as in BM_DCAllFour and CairoAllFourSteps. Later shapes cover
// earlier ones, so a different order would leave different pixels.
void DCAllFourSteps(KVCustomCtrlDC& dc, int i, const TXString& text) {
    DCFrame(dc, i);
    DCPaint(dc, i);
    DCLine(dc, i);
    DCText(dc, i, text);
}
void CairoAllFourSteps(cairo_t* cr, int i) {
    CairoFrame(cr, i);
    CairoPaint(cr, i);
    CairoLine(cr, i);
    CairoText(cr, i);
}

bool CheckFrame(benchmark::State& state) { return CheckSamePixels(state, "frame", DCFrameStep, CairoFrame); }
bool CheckPaint(benchmark::State& state) { return CheckSamePixels(state, "paint", DCPaintStep, CairoPaint); }
bool CheckLine(benchmark::State& state) { return CheckSamePixels(state, "line", DCLineStep, CairoLine); }
bool CheckText(benchmark::State& state) { return CheckSamePixels(state, "text", DCText, CairoText); }
bool CheckAllFour(benchmark::State& state) { return CheckSamePixels(state, "all four", DCAllFourSteps, CairoAllFourSteps); }

// The check runs first and may skip the row. The row's Scene is made only after that, because the
// check builds and destroys a Scene of its own.
void BM_DCFrameRect(benchmark::State& state) {
    if (!CheckFrame(state)) return;
    Scene scene;
    // One iteration is 10,000 calls, so the reported time per iteration covers all of them.
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i) DCFrame(*scene.context, i);
}
void BM_CairoFrameRect(benchmark::State& state) {
    if (!CheckFrame(state)) return;
    CairoScene scene;
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i) CairoFrame(scene.cr, i);
}
void BM_DCPaintRect(benchmark::State& state) {
    if (!CheckPaint(state)) return;
    Scene scene;
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i) DCPaint(*scene.context, i);
}
void BM_CairoPaintRect(benchmark::State& state) {
    if (!CheckPaint(state)) return;
    CairoScene scene;
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i) CairoPaint(scene.cr, i);
}
void BM_DCDrawLine(benchmark::State& state) {
    if (!CheckLine(state)) return;
    Scene scene;
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i) DCLine(*scene.context, i);
}
void BM_CairoDrawLine(benchmark::State& state) {
    if (!CheckLine(state)) return;
    CairoScene scene;
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i) CairoLine(scene.cr, i);
}
void BM_DCDrawText(benchmark::State& state) {
    if (!CheckText(state)) return;
    Scene scene;
    // The string is built once, outside the timing, and the same object is passed to every call.
    const TXString text("Node 42");
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i) DCText(*scene.context, i, text);
}
void BM_CairoDrawText(benchmark::State& state) {
    if (!CheckText(state)) return;
    CairoScene scene;
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i) CairoText(scene.cr, i);
}
void BM_DCAllFour(benchmark::State& state) {
    if (!CheckAllFour(state)) return;
    Scene scene;
    const TXString text("Node 42");
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i) {
            DCFrame(*scene.context, i);
            DCPaint(*scene.context, i);
            DCLine(*scene.context, i);
            DCText(*scene.context, i, text);
        }
}
void BM_CairoAllFour(benchmark::State& state) {
    if (!CheckAllFour(state)) return;
    CairoScene scene;
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i) {
            CairoFrame(scene.cr, i);
            CairoPaint(scene.cr, i);
            CairoLine(scene.cr, i);
            CairoText(scene.cr, i);
        }
}

// Times are shown in milliseconds, since one iteration makes 10,000 calls.
BENCHMARK(BM_DCFrameRect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoFrameRect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DCPaintRect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoPaintRect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DCDrawLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoDrawLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DCDrawText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoDrawText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DCAllFour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoAllFour)->Unit(benchmark::kMillisecond);

}  // namespace

// The macro provides main, which runs every benchmark registered above.
BENCHMARK_MAIN();
