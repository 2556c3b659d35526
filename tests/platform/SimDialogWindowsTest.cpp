// The windows of running dialogs and their pictures: placement, the host's drawing of items,
// snapshots and what they cost, and custom-control scroll data.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimDialogLayouts.h"
#include "SimDialogWindows.h"
#include "SimDialogs.h"
#include "SimDrawing.h"
#include "sdk/HXDialogs.h"
#include "sdk/TXString.h"
#include "win/Window.h"
#include "win/WindowStandIn.h"

namespace {

using KorvaneSim::SimDialog;
using KorvaneSim::SimDialogScript;

class SimDialogWindowsTest : public HostFixture {
protected:
    KorvaneSim::SimDialogs& Engine() { return KorvaneSim::GetDialogs(); }
    int32_t MakeLayout() {
        const TXString title("T"), ok("OK"), no("Cancel");
        return HX_CreateLayout(Callback(), &title, 0, &ok, &no);
    }
    // Runs a dialog with the host's own handler through a script that ends with OK.
    void Run(int32_t dialog, SimDialogScript script) {
        Engine().QueueScript(std::move(script.Ok()));
        Engine().Run(dialog, [](int32_t, int32_t* item, void*, void*) { if (*item != 1 && *item != 2) *item = 0; },
                     nullptr, "test");
    }
};

// A picture decoded from PNG bytes, with its pixels' darkness.
class Picture {
public:
    explicit Picture(const std::string& png) {
        struct Reader {
            const std::string* bytes;
            size_t at;
        } reader{&png, 0};
        fSurface = cairo_image_surface_create_from_png_stream(
            [](void* closure, unsigned char* data, unsigned int length) {
                auto* r = static_cast<Reader*>(closure);
                if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
                std::memcpy(data, r->bytes->data() + r->at, length);
                r->at += length;
                return CAIRO_STATUS_SUCCESS;
            },
            &reader);
    }
    ~Picture() { cairo_surface_destroy(fSurface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool Valid() const { return cairo_surface_status(fSurface) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(fSurface); }
    int Height() const { return cairo_image_surface_get_height(fSurface); }
    // Pixels darker than middle grey inside the rectangle (clipped to the picture).
    int Dark(int left, int top, int right, int bottom) const {
        const unsigned char* data = cairo_image_surface_get_data(fSurface);
        const int stride = cairo_image_surface_get_stride(fSurface);
        int count = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, Height()); ++y)
            for (int x = std::max(left, 0); x < std::min(right, Width()); ++x) {
                uint32_t argb = 0;
                std::memcpy(&argb, data + y * stride + x * 4, 4);
                const int sum = static_cast<int>(((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF));
                if (sum < 3 * 128) ++count;
            }
        return count;
    }
    int Dark(const Win::RECT& r) const { return Dark(r.left, r.top, r.right, r.bottom); }

private:
    cairo_surface_t* fSurface;
};

// Scrolling adds deltas to the stored origin in 64 bits, so the largest deltas clamp to the extent
// or to 0 instead of wrapping.
TEST_F(SimDialogWindowsTest, ScrollingClampsWithoutOverflow) {
    const int32_t d = MakeLayout();
    HX_CreateCustomControl(Callback(), d, 3, 40, 30);
    HX_SetCustomControlData(Callback(), d, 3, 100, 80, 50, 40, 10, 0, 0, 0);
    KorvaneSim::SimDialog& dialog = *Engine().Find(d);
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t dh, dv;
        int16_t h, v;
    };
    for (Case c : {Case{kMax, kMin, 100, 0}, Case{kMin, kMax, 0, 80}, Case{kMax, kMax, 100, 80}, Case{-30, -50, 70, 30}}) {
        SCOPED_TRACE(std::to_string(c.dh) + "," + std::to_string(c.dv));
        ASSERT_TRUE(KorvaneSim::ScrollItem(dialog, 3, c.dh, c.dv));
        int16_t h = 0, v = 0;
        HX_GetControlOrigin(Callback(), d, 3, &h, &v);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(v, c.v);
    }
}

// ---- limits ------------------------------------------------------------------------------------

// Items as large as the module may ask for cost the dialog's own picture only: no item is larger
// than 2000 pixels, no dialog side either, and the windows of a run hold one dialog's pixels,
// whatever its hidden and shown items ask for (a 8000 x 8000 custom control once cost 260 MB).
TEST_F(SimDialogWindowsTest, HugeItemsCostOneCappedPicture) {
    const int32_t d = MakeLayout();
    const TXString text("wide");
    HX_CreateCustomControl(Callback(), d, 3, 8000, 8000);
    HX_CreateCustomControl(Callback(), d, 4, 32767, 32767);
    HX_CreateEditText(Callback(), d, 5, &text, 30000, 30000);
    for (int32_t id = 6; id < 40; ++id) HX_CreateCustomControl(Callback(), d, id, 32767, 32767);
    HX_SetFirstLayoutItem(Callback(), d, 3);
    for (int32_t id = 4; id < 40; ++id) HX_SetRightItem(Callback(), d, id - 1, id, 0, 0);
    HX_ShowItem(Callback(), d, 3, 0);
    const KorvaneSim::SimDialogLayout layout = KorvaneSim::LayoutDialog(*Engine().Find(d));
    for (const auto& [id, rect] : layout.rects) {
        EXPECT_LE(rect.right - rect.left, KorvaneSim::kMaxItemSide) << id;
        EXPECT_LE(rect.bottom - rect.top, KorvaneSim::kMaxItemSide) << id;
    }
    EXPECT_EQ(KorvaneSim::DialogSize(*Engine().Find(d)), std::make_pair(int16_t{2000}, int16_t{2000}));
    Win::StandIn::ResetPeakSurfaceBytes();
    const size_t before = Win::StandIn::SurfaceBytes();
    std::string png;
    Run(d, SimDialogScript().Inspect([&](SimDialog& running) { png = KorvaneSim::DialogSnapshotPng(running); }));
    const Picture picture(png);
    ASSERT_TRUE(picture.Valid());
    EXPECT_EQ(picture.Width(), 2000);
    EXPECT_EQ(picture.Height(), 2000);
    EXPECT_LE(Win::StandIn::PeakSurfaceBytes() - before, size_t{2000} * 2000 * 4);
    EXPECT_EQ(Win::StandIn::SurfaceBytes(), before) << "the run's windows are gone";
}

// The window stand-in cuts any window to 4096 pixels a side, and a child window draws into the
// part of its parent's surface it covers.
TEST_F(SimDialogWindowsTest, WindowsAreCappedAndChildrenDrawIntoTheirParent) {
    const size_t before = Win::StandIn::SurfaceBytes();
    Win::HWND top = Win::StandIn::CreateStandInWindow(nullptr, 0, Win::RECT{0, 0, 100000, 50}, nullptr);
    Win::RECT client{};
    ASSERT_TRUE(Win::GetClientRect(top, &client));
    EXPECT_EQ(client.right, Win::StandIn::kMaxWindowSide);
    EXPECT_EQ(Win::StandIn::SurfaceBytes() - before, size_t{4096} * 50 * 4);
    Win::HWND child = Win::StandIn::CreateStandInWindow(top, 3, Win::RECT{10, 20, 40, 70}, nullptr);
    EXPECT_EQ(Win::StandIn::SurfaceBytes() - before, size_t{4096} * 50 * 4) << "a child holds no pixels";
    cairo_surface_t* surface = Win::StandIn::WindowSurface(child);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(cairo_image_surface_get_height(surface), 30) << "the part below the parent is not drawn";
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, 0, 0, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_t* parent = Win::StandIn::WindowSurface(top);
    cairo_surface_flush(parent);
    const unsigned char* pixel = cairo_image_surface_get_data(parent) + 20 * cairo_image_surface_get_stride(parent) + 10 * 4;
    EXPECT_EQ(pixel[0] + pixel[1] + pixel[2], 0) << "the child's (0, 0) is the parent's (10, 20)";
    // Moving the parent to a new size gives its children the new surface.
    Win::StandIn::MoveStandInWindow(top, Win::RECT{0, 0, 200, 200});
    surface = Win::StandIn::WindowSurface(child);
    EXPECT_EQ(cairo_image_surface_get_height(surface), 50);
    Win::DestroyWindow(top);
    EXPECT_EQ(Win::StandIn::SurfaceBytes(), before);
}

// ---- the picture ---------------------------------------------------------------------------------

// Texts are read as the host reads them: "Größe €" from a layout file (UTF-8), from the module in
// code page 1252 and in a string tagged UTF-8 is the same seven characters, sized and drawn alike.
TEST_F(SimDialogWindowsTest, TextsAreDecodedAsTheHostReadsThem) {
    const int32_t fromFile = KorvaneSim::LoadDialogLayout(
        "<layout><item kind=\"staticText\" id=\"3\" text=\"Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC\"/></layout>", "t.xml");
    ASSERT_NE(fromFile, 0);
    const TXString ansi("Gr\xF6\xDF" "e \x80"), utf8(u"Gr\u00F6\u00DFe \u20AC", kEncodingUTF8), plain("Grosse E");
    std::vector<int32_t> dialogs{fromFile};
    for (const TXString* text : {&ansi, &utf8, &plain}) {
        const int32_t d = MakeLayout();
        HX_CreateStaticText(Callback(), d, 3, text, 0);
        HX_SetFirstLayoutItem(Callback(), d, 3);
        dialogs.push_back(d);
    }
    std::vector<std::string> pictures;
    for (int32_t d : dialogs) {
        SimDialog& dialog = *Engine().Find(d);
        const Win::RECT rect = KorvaneSim::LayoutDialog(dialog).rects.at(3);
        const std::u16string shown = d == dialogs.back() ? u"Grosse E" : u"Gr\u00F6\u00DFe \u20AC";
        EXPECT_EQ(rect.right - rect.left, KorvaneSim::TextWidth(shown.c_str(), 12) + 2 * KorvaneSim::AverageCharWidth(12))
            << "the decoded characters, not the bytes, measured in the host's font";
        const std::string file = ::testing::TempDir() + "qb_text_" + std::to_string(d) + ".png";
        ASSERT_TRUE(KorvaneSim::WriteItemSnapshot(dialog, 3, file));
        std::ifstream in(file, std::ios::binary);
        pictures.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::remove(file.c_str());
    }
    EXPECT_EQ(pictures[0], pictures[1]);
    EXPECT_EQ(pictures[0], pictures[2]);
    EXPECT_NE(pictures[0], pictures[3]);
    EXPECT_GT(Picture(pictures[0]).Dark(0, 0, 200, 20), 20) << "the text is drawn";
}

// The picture is a fair preview: group titles, tab names and check and radio states are drawn; the
// dialog is as large as its items; widths in characters use the text metric; OK and Cancel sit in
// a row at the bottom right.
TEST_F(SimDialogWindowsTest, ThePictureShowsTitlesTabsAndStates) {
    const int32_t d = KorvaneSim::LoadDialogLayout(
        "<layout title=\"P\">"
        "<item kind=\"groupBox\" id=\"3\" text=\"Options\">"
        "  <item kind=\"checkBox\" id=\"4\" text=\"On\" value=\"1\"/>"
        "  <item kind=\"checkBox\" id=\"5\" text=\"On\" below=\"4\"/>"
        "  <item kind=\"radioButton\" id=\"6\" text=\"On\" value=\"1\" below=\"5\"/>"
        "  <item kind=\"radioButton\" id=\"7\" text=\"On\" below=\"6\"/>"
        "</item>"
        "<item kind=\"groupBox\" id=\"8\" text=\"\" below=\"3\"/>"
        "<item kind=\"tabControl\" id=\"10\" below=\"8\">"
        "  <item kind=\"groupBox\" id=\"11\" text=\"First\"/>"
        "  <item kind=\"groupBox\" id=\"12\" text=\"Second\"/>"
        "</item>"
        "<item kind=\"editText\" id=\"13\" width=\"10\" height=\"1\" below=\"10\"/>"
        "</layout>",
        "p.xml");
    ASSERT_NE(d, 0);
    SimDialog& dialog = *Engine().Find(d);
    const KorvaneSim::SimDialogLayout layout = KorvaneSim::LayoutDialog(dialog);
    const auto& r = layout.rects;
    EXPECT_EQ(r.at(13).right - r.at(13).left, 70) << "ten characters of 7 pixels";
    // OK and Cancel: a row at the bottom right, below every item; the dialog just holds them.
    EXPECT_EQ(KorvaneSim::DialogSize(dialog), std::make_pair(static_cast<int16_t>(layout.width), static_cast<int16_t>(layout.height)));
    EXPECT_EQ(r.at(1).right + 8, r.at(2).left);
    EXPECT_EQ(r.at(2).right + 8, layout.width);
    EXPECT_EQ(r.at(2).bottom + 8, layout.height);
    EXPECT_GE(r.at(1).top, r.at(13).bottom + 8);
    const Picture picture(KorvaneSim::DialogSnapshotPng(dialog));
    ASSERT_TRUE(picture.Valid());
    EXPECT_EQ(picture.Width(), layout.width);
    EXPECT_EQ(picture.Height(), layout.height);
    // The group's title band: "Options" is drawn, an empty title draws nothing but the frame.
    const Win::RECT group = r.at(3), empty = r.at(8);
    EXPECT_GT(picture.Dark(group.left + 8, group.top, group.left + 8 + 7 * 7, group.top + 20), 30);
    EXPECT_EQ(picture.Dark(empty.left + 8, empty.top, empty.left + 8 + 7 * 7, empty.top + 9), 0);
    // Checked and unchecked boxes differ only by the mark: the checked one is darker.
    auto box = [&](int32_t id) { return picture.Dark(r.at(id).left, r.at(id).top, r.at(id).left + 16, r.at(id).bottom); };
    EXPECT_GT(box(4), box(5) + 10);
    EXPECT_GT(box(6), box(7) + 10);
    // Each pane's name on its tab.
    const Win::RECT tabs = r.at(10);
    EXPECT_GT(picture.Dark(tabs.left + 8, tabs.top + 2, tabs.left + 8 + 5 * 7, tabs.top + 24), 20);
    EXPECT_GT(picture.Dark(tabs.left + 5 * 7 + 16 + 8, tabs.top + 2, tabs.left + 5 * 7 + 16 + 8 + 6 * 7, tabs.top + 24), 20);
}

}  // namespace
