// The drawing context of owner-drawn controls, checked through the simulated surface's call log
// and, where it matters, the pixels it drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "CustomCtrlTestSupport.h"
#include "foundation/ui/DisplayFactor.h"
#include "foundation/ui/KVCustomCtrlDC.h"
#include "korvane/IDrawContext.h"
#include "korvane/IImage.h"
#include "sdk/TXString.h"

namespace {

using KVFC::KVUI::KVCustomCtrlBrush;
using KVFC::KVUI::KVCustomCtrlDC;
using KVFC::KVUI::KVCustomCtrlFont;
using KVFC::KVUI::KVCustomCtrlPen;
using Lines = std::vector<std::string>;

// Each context is attached to the fixture's window and device context with the given origin.
// TakeLog empties the log, so a case sees only its own calls.
class KVCustomCtrlDCTest : public CustomCtrlFixture {
protected:
    // A context on the test window; the log starts after the attachment.
    std::unique_ptr<KVCustomCtrlDC> WindowContext(int16_t originH = 0, int16_t originV = 0) {
        auto dc = std::make_unique<KVCustomCtrlDC>(fWindow, fDC, originH, originV);
        EXPECT_TRUE(dc->HasSurface());
        TakeLog();
        return dc;
    }
};

TEST_F(KVCustomCtrlDCTest, DefaultsOfPenBrushAndFont) {
    // The default pen is width 1, with red and blue at 255.
    KVCustomCtrlPen pen;
    EXPECT_EQ(pen.GetWidth(), 1);
    EXPECT_EQ(pen.GetColor().red, 255);
    EXPECT_EQ(pen.GetColor().blue, 255);
    KVCustomCtrlBrush brush;
    EXPECT_EQ(brush.GetForeColor().green, 0);
    EXPECT_EQ(brush.GetBackColor().green, 255);
    EXPECT_EQ(brush.GetPattern(), 0);
    KVCustomCtrlFont font;
    EXPECT_STREQ(font.GetFaceName().GetCharPtr(), "Arial");
    EXPECT_EQ(font.GetSize(), 12);

    // Pattern 72 is stored as 0. SetPattern refuses 72 and accepts 71.
    KVCustomCtrlBrush patterned(72, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(patterned.GetPattern(), 0);
    EXPECT_FALSE(patterned.SetPattern(72));
    EXPECT_TRUE(patterned.SetPattern(71));
    EXPECT_EQ(patterned.GetPattern(), 71);
}

// Every drawing call selects its state: the pen for lines and frames, the brush for paints, and
// the pen again after a paint. Pattern 0 (also 72, stored as 0) is applied as 2.
TEST_F(KVCustomCtrlDCTest, PensAndBrushesAsSelected) {
    struct Case {
        const char* name;
        std::function<void(KVCustomCtrlDC&)> draw;
        Lines log;
    };
    const std::vector<Case> cases = {
        {"default pen frames",
         [](KVCustomCtrlDC& dc) { dc.FrameRect(ShortRect{1, 2, 3, 4}); },
         {"select width=1 fore=255,255,255 back=255,255,255 pattern=2 -1", "frame 1,2,3,4"}},
        {"coloured pen of width 3 draws a line",
         [](KVCustomCtrlDC& dc) {
             // SetPen is what logs "native dc", so cases that only set a brush or draw directly
             // have no such line. Point {5,6} is logged as "moveto 6,5": the first field is
             // vertical, and the log prints horizontal first.
             dc.SetPen(KVCustomCtrlPen(10, 20, 30, 3));
             dc.DrawLine(ShortPoint{5, 6}, ShortPoint{7, 8});
         },
         {"native dc", "select width=3 fore=10,20,30 back=10,20,30 pattern=2 -1", "moveto 6,5", "lineto 8,7"}},
        {"brush with pattern 72 paints with 2, then the pen comes back",
         [](KVCustomCtrlDC& dc) {
             // After the paint, the blue pen is selected again with fore and back both 0,0,255.
             dc.SetPen(KVCustomCtrlPen(0, 0, 255));
             dc.SetBrush(KVCustomCtrlBrush(72, 200, 100, 50, 1, 2, 3));
             dc.PaintRect(ShortRect{0, 0, 10, 20});
         },
         {"native dc", "select width=1 fore=200,100,50 back=1,2,3 pattern=2 -1", "paint 0,0,10,20",
          "select width=1 fore=0,0,255 back=0,0,255 pattern=2 -1"}},
        {"brush with pattern 5 keeps it",
         [](KVCustomCtrlDC& dc) {
             // Only SetBrush is called, so no "native dc" appears. The pen selected after the
             // paint is the default white one.
             dc.SetBrush(KVCustomCtrlBrush(5, 1, 1, 1, 9, 9, 9));
             dc.PaintRect(ShortRect{0, 0, 8, 8});
         },
         {"select width=1 fore=1,1,1 back=9,9,9 pattern=5 -1", "paint 0,0,8,8",
          "select width=1 fore=255,255,255 back=255,255,255 pattern=2 -1"}},
        {"erase selects nothing", [](KVCustomCtrlDC& dc) { dc.EraseRect(ShortRect{1, 1, 2, 2}); }, {"erase 1,1,2,2"}},
    };
    // A fresh context for each case, so no pen or brush carries over.
    for (const Case& c : cases) {
        auto dc = WindowContext();
        c.draw(*dc);
        EXPECT_EQ(TakeLog(), c.log) << c.name;
    }
}

TEST_F(KVCustomCtrlDCTest, PathsStrokeOnlyJoinedRunsAndFillInEitherOrder) {
    const std::string pen = "select width=1 fore=255,255,255 back=255,255,255 pattern=2 -1";
    // The default brush as selected for a fill: black fore on white back.
    const std::string brush = "select width=1 fore=0,0,0 back=255,255,255 pattern=2 -1";
    struct Case {
        const char* name;
        std::function<void(KVCustomCtrlDC&)> build;
        std::function<void(KVCustomCtrlDC&)> draw;
        Lines log;
    };
    // Four points with a move in the middle. A frame strokes two separate runs, while a fill uses
    // all four points as one polygon.
    auto triangleWithBreak = [](KVCustomCtrlDC& dc) {
        dc.PathMoveTo(0, 0);
        dc.PathLineTo(10, 0);
        dc.PathMoveTo(10, 10);  // breaks the run: no stroke from (10, 0)
        dc.PathLineTo(0, 10);
    };
    const std::vector<Case> cases = {
        {"one point draws nothing", [](KVCustomCtrlDC& dc) { dc.PathLineTo(3, 3); },
         [](KVCustomCtrlDC& dc) { dc.FramePath(); }, {}},
        {"a move breaks the stroke run", triangleWithBreak, [](KVCustomCtrlDC& dc) { dc.FramePath(); },
         {pen, "moveto 0,0", "lineto 10,0", pen, "moveto 10,10", "lineto 0,10"}},
        {"fill alone", triangleWithBreak, [](KVCustomCtrlDC& dc) { dc.FillPath(); },
         {"polygon open -> 1", "vertex 1 0,0", "vertex 1 10,0", "vertex 1 10,10", "vertex 1 0,10", brush,
          "polygon fill 1", "polygon dispose 1", pen}},
        {"fill, then frame", triangleWithBreak, [](KVCustomCtrlDC& dc) { dc.FillAndFramePath(); },
         {"polygon open -> 1", "vertex 1 0,0", "vertex 1 10,0", "vertex 1 10,10", "vertex 1 0,10", brush,
          "polygon fill 1", "polygon dispose 1", pen, pen, "moveto 0,0", "lineto 10,0", pen, "moveto 10,10",
          "lineto 0,10"}},
        {"frame, then fill", triangleWithBreak, [](KVCustomCtrlDC& dc) { dc.FrameAndFillPath(); },
         {"polygon open -> 1", "vertex 1 0,0", "vertex 1 10,0", pen, "moveto 0,0", "lineto 10,0", "vertex 1 10,10",
          "vertex 1 0,10", pen, "moveto 10,10", "lineto 0,10", brush, "polygon fill 1", "polygon dispose 1", pen}},
        {"cleared path draws nothing",
         [&](KVCustomCtrlDC& dc) {
             // The cleared path must frame to nothing, even though four points were added.
             triangleWithBreak(dc);
             dc.ClearPath();
         },
         [](KVCustomCtrlDC& dc) { dc.FramePath(); }, {}},
    };
    for (const Case& c : cases) {
        auto dc = WindowContext();
        c.build(*dc);
        c.draw(*dc);
        EXPECT_EQ(TakeLog(), c.log) << c.name;
    }
}

TEST_F(KVCustomCtrlDCTest, NarrowAndWideTextWithTheColouredForms) {
    // The black pen that the loop sets. Coloured text forms select their colour and then restore
    // this pen.
    const std::string pen = "select width=1 fore=0,0,0 back=0,0,0 pattern=2 -1";
    struct Case {
        const char* name;
        std::function<void(KVCustomCtrlDC&)> draw;
        Lines log;
    };
    const std::vector<Case> cases = {
        {"narrow", [](KVCustomCtrlDC& dc) { dc.DrawText(ShortPoint{20, 3}, TXString("Abc")); },
         {pen, "moveto 3,20", "text \"Abc\""}},
        {"narrow coloured",
         [](KVCustomCtrlDC& dc) { dc.DrawText(ShortPoint{20, 3}, TXString("Abc"), 255, 0, 0); },
         {"select width=1 fore=255,0,0 back=0,0,0 pattern=2 -1", "moveto 3,20", "text \"Abc\"", pen}},
        {"wide", [](KVCustomCtrlDC& dc) { dc.DrawTextWide(ShortPoint{1, 2}, u"\u00e9t\u00e9"); },
         {pen, "moveto 2,1", "textw \"\u00e9t\u00e9\""}},
        {"wide coloured", [](KVCustomCtrlDC& dc) { dc.DrawTextWide(ShortPoint{1, 2}, u"x", 0, 128, 0); },
         {"select width=1 fore=0,128,0 back=0,0,0 pattern=2 -1", "moveto 2,1", "textw \"x\"", pen}},
        {"narrow text drawn wide: from the Mac encoding to the ANSI code page",
         [](KVCustomCtrlDC& dc) { dc.DrawTextWide(ShortPoint{1, 2}, TXString("caf\x8e")); },
         {pen, "moveto 2,1", "textw \"caf\u00e9\""}},
        {"narrow text drawn wide, coloured",
         [](KVCustomCtrlDC& dc) { dc.DrawTextWide(ShortPoint{1, 2}, TXString("ok"), 1, 2, 3); },
         {"select width=1 fore=1,2,3 back=0,0,0 pattern=2 -1", "moveto 2,1", "textw \"ok\"", pen}},
    };
    // Each case starts by setting the black pen, so its own log begins after "native dc".
    for (const Case& c : cases) {
        auto dc = WindowContext();
        dc->SetPen(KVCustomCtrlPen(0, 0, 0));  // asks the surface for its device context
        EXPECT_EQ(TakeLog(), Lines{"native dc"});
        c.draw(*dc);
        EXPECT_EQ(TakeLog(), c.log) << c.name;
    }
    // Widths are the host's measure of the text in the font it draws in, at the default size.
    auto dc = WindowContext();
    // Both widths must equal the simulator's measure at size 12, the default font size.
    EXPECT_EQ(dc->GetTextWidth(TXString("abcd")), KorvaneSim::TextWidth(u"abcd", 12));
    EXPECT_EQ(dc->GetTextWidthWide(u"ab"), KorvaneSim::TextWidth(u"ab", 12));
    EXPECT_GT(dc->GetTextWidthWide(u"ab"), 0);
    // A context with no surface measures every text as 0.
    KVCustomCtrlDC none;
    EXPECT_EQ(none.GetTextWidth(TXString("abcd")), 0);
}

TEST_F(KVCustomCtrlDCTest, CopyFromWithAPointOrARectangle) {
    // Constructing with two sizes creates an offscreen surface and erases it, as the log below
    // shows.
    KVCustomCtrlDC source(int16_t{40}, int16_t{30});
    ASSERT_TRUE(source.HasSurface());
    EXPECT_EQ(TakeLog(), (Lines{"create 0,0,30,40 flags=0 -> 0", "erase 0,0,30,40"}));
    source.SetBrush(KVCustomCtrlBrush(0, 255, 0));
    source.PaintRect(ShortRect{0, 0, 30, 40});
    // Origin h=5, v=7. The TakeLog right after it is redundant with the one inside WindowContext.
    auto dc = WindowContext(5, 7);
    TakeLog();
    // The point form copies an area of the target's size; only the target is offset.
    dc->CopyFrom(ShortRect{10, 20, 20, 50}, source, ShortPoint{2, 3}, 0);
    // The point form takes the source area from the target's size. Target {10,20,20,50} is 10 by
    // 30, so source point {2,3} gives 2,3,12,33. The target is offset by v 7 and h 5 to
    // 17,25,27,55; the rectangle form gives 7,5,12,10 the same way.
    dc->CopyFrom(ShortRect{0, 0, 5, 5}, source, ShortRect{1, 2, 3, 4}, 7);
    EXPECT_EQ(TakeLog(), (Lines{"copy 2,3,12,33 -> 17,25,27,55 mode=0", "copy 1,2,3,4 -> 7,5,12,10 mode=7"}));
    cairo_surface_t* surface = Win::StandIn::WindowSurface(fWindow);
    // One pixel inside the copied area reads green. One outside reads the window's white.
    EXPECT_EQ(Pixel(surface, 30, 20), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(surface, 60, 20), (std::vector<int>{255, 255, 255, 255}));
    // Without a surface on either side nothing is called.
    KVCustomCtrlDC none;
    // No surface on either side means no call is logged.
    dc->CopyFrom(ShortRect{0, 0, 5, 5}, none, ShortPoint{0, 0}, 0);
    none.CopyFrom(ShortRect{0, 0, 5, 5}, source, ShortPoint{0, 0}, 0);
    EXPECT_TRUE(Log().empty());
}

TEST_F(KVCustomCtrlDCTest, DrawIconAndDrawImage) {
    Korvane::IImage* image = KorvaneSim::CreateImageFromResource("Korvane/Standard Images/Checkmark.png");
    ASSERT_NE(image, nullptr);
    uint64_t pngSize = 0, second = 0;
    // The size query with null buffers gives the PNG length, which appears in the expected load
    // line.
    ASSERT_TRUE(image->GetEncodedData(nullptr, &pngSize, nullptr, &second));
    // Origin 100,100, yet neither image call is offset by it.
    auto dc = WindowContext(100, 100);
    dc->DrawIcon(ShortPoint{4, 3}, image);    // at x = h, y = v, not offset by the origin
    dc->DrawImage(ShortPoint{20, 40}, image);  // position passed unchanged
    // Null images draw nothing and log nothing.
    dc->DrawIcon(ShortPoint{0, 0}, nullptr);
    dc->DrawImage(ShortPoint{0, 0}, nullptr);
    EXPECT_EQ(TakeLog(), (Lines{"native dc", "DrawStateW icon=yes at 3,4 flags=3",
                                "imagedata load " + std::to_string(pngSize) + "+0 kind=2", "imagedata valid -> 1",
                                "image at 40,20 decoded"}));
    cairo_surface_t* surface = Win::StandIn::WindowSurface(fWindow);
    // Pixels at a fixed offset inside each drawn image read the checkmark's green. This shows both
    // calls drew at their logged positions.
    EXPECT_EQ(Pixel(surface, 3 + 2, 4 + 8), (std::vector<int>{0, 160, 0, 255}));
    EXPECT_EQ(Pixel(surface, 40 + 2, 20 + 8), (std::vector<int>{0, 160, 0, 255}));
    image->Release();
    // After Release, no simulated image remains.
    EXPECT_EQ(KorvaneSim::GetDrawing().liveImages, 0);
}

// An image of hostile blocks: absurd sizes, a host that claims to have written more than it was
// given room for, bytes that do not decode. Nothing is drawn and nothing escapes.
class HostileImage final : public Korvane::IImage {
public:
    HostileImage(uint64_t askedFirst, uint64_t askedSecond, uint64_t filledFirst, std::string bytes)
        : fAskedFirst(askedFirst), fAskedSecond(askedSecond), fFilledFirst(filledFirst), fBytes(std::move(bytes)) {}
    // The reference count is fixed at 1, so the stack object is never deleted through Release.
    int32_t AddRef() override { return 1; }
    int32_t Release() override { return 1; }
    bool HoldsImage() override { return true; }
    void GetSize(int16_t* width, int16_t* height) override { *width = *height = 16; }
    // A query with a null first buffer reports the configured sizes. A fill copies at most the
    // room given, then reports fFilledFirst, which may exceed that room.
    bool GetEncodedData(void* first, uint64_t* firstSize, void* second, uint64_t* secondSize) override {
        if (!first) {
            *firstSize = fAskedFirst;
            *secondSize = fAskedSecond;
            return true;
        }
        std::memcpy(first, fBytes.data(), std::min<uint64_t>(fBytes.size(), *firstSize));
        (void)second;
        *firstSize = fFilledFirst;
        *secondSize = 0;
        return true;
    }
    int32_t GetNativeIcon(Win::HICON*) override { return 1; }

private:
    uint64_t fAskedFirst, fAskedSecond, fFilledFirst;
    std::string fBytes;
};

TEST_F(KVCustomCtrlDCTest, DrawImageRefusesHostileBlocks) {
    struct Case {
        const char* name;
        uint64_t askedFirst, askedSecond, filledFirst;
        std::string bytes;
        Lines log;
    };
    // Absurd sizes and an overclaimed fill must stop before anything is logged. Bytes that fail to
    // decode, and empty blocks, get as far as the load and fail validation.
    const std::vector<Case> cases = {
        {"absurd first size", ~0ull, 0, 4, "\x89PNG", {}},
        {"absurd second size", 4, 1ull << 40, 4, "\x89PNG", {}},
        {"claims more than it was given", 4, 0, 400, "\x89PNG", {}},
        {"bytes that do not decode", 4, 0, 4, "\x89PNG", {"imagedata load 4+0 kind=2", "imagedata valid -> 0"}},
        {"empty blocks", 0, 0, 0, "", {"imagedata load 0+0 kind=2", "imagedata valid -> 0"}},
    };
    for (const Case& c : cases) {
        HostileImage image(c.askedFirst, c.askedSecond, c.filledFirst, c.bytes);
        auto dc = WindowContext();
        dc->DrawImage(ShortPoint{0, 0}, &image);
        EXPECT_EQ(TakeLog(), c.log) << c.name;
    }
}

// Style word: bit 0 = flag 2, bit 1 = flag 1, bit 2 = flag 3; flags 4 and 5 never travel.
TEST_F(KVCustomCtrlDCTest, FontRecordBitsAndExtras) {
    struct Case {
        bool flags[5];
        uint32_t style;
    };
    const std::vector<Case> cases = {
        {{false, false, false, false, false}, 0}, {{true, false, false, false, false}, 2},
        {{false, true, false, false, false}, 1},  {{false, false, true, false, false}, 4},
        {{true, true, true, true, true}, 7},      {{false, false, false, true, true}, 0},
    };
    // Each case sets a font and reads it back. Flags 4 and 5 always come back false, whatever was
    // set.
    for (const Case& c : cases) {
        auto dc = WindowContext();
        KVCustomCtrlFont font(TXString("Courier"), 10, c.flags[0], c.flags[1], c.flags[2], c.flags[3], c.flags[4]);
        font.SetExtraValue(1.5);
        font.SetExtraCode(0x1FF);  // cut to a byte
        dc->SetFont(font);
        EXPECT_EQ(TakeLog(), (Lines{"native dc", "font \"Courier\" 0 size=10 style=" + std::to_string(c.style),
                                    "font extras 1.500000 255"}));
        // GetFont asks the host for the font and then its extras. The style word comes back as the
        // first three flags.
        KVCustomCtrlFont back = dc->GetFont();
        EXPECT_EQ(TakeLog(), (Lines{"get font", "get font extras", "native dc"}));
        EXPECT_STREQ(back.GetFaceName().GetCharPtr(), "Courier");
        EXPECT_EQ(back.GetSize(), 10);
        EXPECT_EQ(back.GetStyleFlag1(), c.flags[0]);
        EXPECT_EQ(back.GetStyleFlag2(), c.flags[1]);
        EXPECT_EQ(back.GetStyleFlag3(), c.flags[2]);
        EXPECT_FALSE(back.GetStyleFlag4());
        EXPECT_FALSE(back.GetStyleFlag5());
        EXPECT_EQ(back.GetExtraValue(), 1.5);
        EXPECT_EQ(back.GetExtraCode(), 255);
    }
    // Without a surface: nothing is sent, and the default font comes back.
    KVCustomCtrlDC none;
    // Without a surface the font is not kept, and GetFont returns the default Arial.
    none.SetFont(KVCustomCtrlFont(TXString("Courier"), 30));
    EXPECT_STREQ(none.GetFont().GetFaceName().GetCharPtr(), "Arial");
    EXPECT_TRUE(Log().empty());
}

// The record holds 63 bytes of face: a longer name is cut where a character ends.
TEST_F(KVCustomCtrlDCTest, LongFaceNamesAreCutAtACharacterBoundary) {
    // 62 'a' plus two 'é' is 66 UTF-8 bytes. The first 'é' fills bytes 63 and 64, so it cannot fit
    // and the face is cut to the 62 'a'.
    std::u16string wideFace(62, u'a');
    wideFace += u"\u00e9\u00e9";  // in UTF-8 the first two-byte character straddles byte 63
    TXString face(wideFace.c_str(), kEncodingUTF8);
    ASSERT_EQ(face.GetLength(), 66u);
    std::string ansiFace(70, 'b');
    struct Case {
        TXString face;
        std::string sent;
    };
    const std::vector<Case> cases = {
        {face, std::string(62, 'a')},
        {TXString(ansiFace.c_str()), std::string(63, 'b')},
        {TXString(std::string(63, 'c').c_str()), std::string(63, 'c')},
    };
    for (const Case& c : cases) {
        auto dc = WindowContext();
        dc->SetFont(KVCustomCtrlFont(c.face, 9));
        // Entry 0 is "native dc", so the font line is entry 1.
        ASSERT_GE(Log().size(), 2u);
        EXPECT_EQ(Log()[1], "font \"" + c.sent + "\" 0 size=9 style=0");
        EXPECT_STREQ(dc->GetFont().GetFaceName().GetCharPtr(), c.sent.c_str());
        TakeLog();
    }
}

TEST_F(KVCustomCtrlDCTest, OriginOffsetsEveryCoordinateButTheIcon) {
    auto dc = WindowContext(10, -5);
    EXPECT_EQ(dc->GetOriginH(), 10);
    EXPECT_EQ(dc->GetOriginV(), -5);
    dc->DrawLine(ShortPoint{0, 0}, ShortPoint{5, 6});
    dc->FrameRect(ShortRect{1, 2, 3, 4});
    dc->EraseRect(ShortRect{1, 2, 3, 4});
    dc->DrawText(ShortPoint{7, 8}, TXString("t"));
    dc->PathMoveTo(1, 1);
    dc->PathLineTo(2, 2);
    dc->FramePath();
    const std::string pen = "select width=1 fore=255,255,255 back=255,255,255 pattern=2 -1";
    // Origin h=10, v=-5. Line {0,0}→{5,6} becomes moveto 10,-5 and lineto 16,0. Rect {1,2,3,4}
    // becomes -4,12,-2,14. The path point 1,1 becomes 11,-4.
    EXPECT_EQ(TakeLog(), (Lines{pen, "moveto 10,-5", "lineto 16,0", pen, "frame -4,12,-2,14", "erase -4,12,-2,14", pen,
                                "moveto 18,2", "text \"t\"", pen, "moveto 11,-4", "lineto 12,-3"}));
}

// The display factor is 1.0 in this process (96 DPI): sizes pass unchanged, and it is never
// asked of the platform again.
TEST_F(KVCustomCtrlDCTest, ScalingAtFactorOne) {
    auto dc = WindowContext();
    // The first query fixes the factor for the process.
    EXPECT_EQ(KVFC::KVUI::GetDisplayFactor(nullptr), 1.0f);
    // Set after the first query, so the next queries still return 1.0.
    Win::StandIn::SetScreenDpi(192);  // too late: the factor stays cached
    for (uint16_t width : {0, 1, 2, 7}) {
        // At factor 1, each width comes back unchanged, including 0.
        dc->SetPen(KVCustomCtrlPen(1, 2, 3, width));
        EXPECT_EQ(dc->GetPen().GetWidth(), width);
    }
    dc->SetFont(KVCustomCtrlFont(TXString("F"), 11));
    EXPECT_EQ(dc->GetFont().GetSize(), 11);
    EXPECT_EQ(KVFC::KVUI::ScaleToDisplay(nullptr, uint16_t{9}), 9);
    EXPECT_EQ(KVFC::KVUI::GetDisplayFactor(fWindow), 1.0f);
}

// At 120 DPI the factor is 1.25. The factor is cached per process, so this runs in a child of
// ScalingAt120Dpi; it is registered only there, so test discovery never lists it.
class ScalingAt120DpiChild : public KVCustomCtrlDCTest {
public:
    void TestBody() override;
};

// The child test is registered only when QB_DPI_CHILD is set. A plain run never sees it, and
// ScalingAt120Dpi sets the variable for the child.
[[maybe_unused]] const bool kScalingChildRegistered =
    std::getenv("QB_DPI_CHILD") != nullptr &&
    ::testing::RegisterTest("KVCustomCtrlDCTest", "ScalingAt120DpiInAChild", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> KVCustomCtrlDCTest* { return new ScalingAt120DpiChild; }) != nullptr;

void ScalingAt120DpiChild::TestBody() {
    // Must come before any factor query in this process, or the cached value would stay at 1.0.
    Win::StandIn::SetScreenDpi(120);
    auto dc = WindowContext();
    EXPECT_EQ(KVFC::KVUI::GetDisplayFactor(nullptr), 1.25f);
    dc->SetPen(KVCustomCtrlPen(0, 0, 0, 1));
    EXPECT_EQ(dc->GetPen().GetWidth(), 0);  // 1 x 1.25 + 0.5 -> 1, read back as 0.8 -> 0
    dc->SetPen(KVCustomCtrlPen(0, 0, 0, 4));
    EXPECT_EQ(dc->GetPen().GetWidth(), 4);  // 5.5 -> 5, 4.0 -> 4
    dc->FrameRect(ShortRect{0, 0, 1, 1});
    dc->SetFont(KVCustomCtrlFont(TXString("F"), 12));
    const Lines log = TakeLog();
    auto has = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
    // Width 4 is sent scaled: 4 × 1.25 + 0.5 = 5.5, cut to 5.
    EXPECT_TRUE(has("select width=5 fore=0,0,0 back=0,0,0 pattern=2 -1"));
    // Size 12 is sent as 15 but read back as 12.
    EXPECT_TRUE(has("font \"F\" 0 size=15 style=0"));
    EXPECT_EQ(dc->GetFont().GetSize(), 12);
    EXPECT_EQ(KVFC::KVUI::ScaleToDisplay(nullptr, uint32_t{100}), 125u);
}

TEST_F(KVCustomCtrlDCTest, ScalingAt120Dpi) {
    char self[4096] = {};
    // The buffer is zeroed and readlink gets one byte less than its size, so the path stays
    // NUL-terminated.
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
    // Runs this same executable, filtered to the child test, with the variable that registers it.
    const ChildProcessResult child = RunChildProcess(
        {self, "--gtest_filter=KVCustomCtrlDCTest.ScalingAt120DpiInAChild"}, {{"QB_DPI_CHILD", "1"}});
    ASSERT_TRUE(child.started);
    EXPECT_EQ(child.exitCode, 0) << child.output;
    // Exit code 0 alone is not enough: the output must report that exactly one test passed, so a
    // filter matching nothing fails here.
    EXPECT_NE(child.output.find("[  PASSED  ] 1 test"), std::string::npos) << child.output;
}

// Every allocation of DrawTextWide and SetFont failing in turn: nothing crashes, nothing leaks
// (the fixture counts the partition's blocks).
TEST_F(KVCustomCtrlDCTest, FailingAllocationsInTextAndFont) {
    auto dc = WindowContext();
    TXString text("caf\xe9 au lait");
    KVCustomCtrlFont font(TXString("Some Face Name"), 10, true, false, true);
    for (uint64_t n = 1; n <= 8; ++n) {
        // Each round fails the nth allocation separately for the plain text draw, the coloured
        // text draw and the font set.
        Partition()->FailNthAllocation(n);
        dc->DrawTextWide(ShortPoint{1, 1}, text);
        Partition()->FailNthAllocation(n);
        dc->DrawTextWide(ShortPoint{1, 1}, text, 1, 2, 3);
        Partition()->FailNthAllocation(n);
        dc->SetFont(font);
        Partition()->FailNthAllocation(0);
    }
    // Runs with failures off (0), so it must succeed and read back size 10.
    dc->SetFont(font);
    EXPECT_EQ(dc->GetFont().GetSize(), 10);
}

TEST_F(KVCustomCtrlDCTest, NoSurfaceMeansNoCalls) {
    // With the drawing interface withdrawn, neither the offscreen nor the window context gets a
    // surface.
    KorvaneSim::SimHost::Get().WithdrawInterface(Korvane::IID_DrawContext);
    KVCustomCtrlDC offscreen(int16_t{10}, int16_t{10});
    KVCustomCtrlDC onWindow(fWindow, fDC, 0, 0);
    for (KVCustomCtrlDC* dc : {&offscreen, &onWindow}) {
        EXPECT_FALSE(dc->HasSurface());
        dc->PaintRect(ShortRect{0, 0, 1, 1});
        dc->DrawTextWide(ShortPoint{0, 0}, TXString("x"));
        dc->PathLineTo(1, 1);
        dc->FillPath();
        EXPECT_EQ(dc->GetNativeDC(), nullptr);
    }
    EXPECT_TRUE(Log().empty());
}

TEST_F(KVCustomCtrlDCTest, FailedAttachmentOrCreationLeavesNoSurface) {
    // A zero size makes creation fail. The log shows the create attempt and its result.
    KVCustomCtrlDC zeroSized(int16_t{0}, int16_t{10});
    EXPECT_FALSE(zeroSized.HasSurface());
    // A window handle that does not exist: the attach is tried, fails, and leaves no surface.
    KVCustomCtrlDC deadWindow(reinterpret_cast<Win::HWND>(0x999990), nullptr, 0, 0);
    EXPECT_FALSE(deadWindow.HasSurface());
    EXPECT_EQ(TakeLog(), (Lines{"create 0,0,10,0 flags=0 -> 1", "attach -> 1"}));
}

TEST_F(KVCustomCtrlDCTest, HostDrawPassesItsValuesThrough) {
    auto dc = WindowContext();
    int marker = 0;
    // Each call answers 0. The recorded call keeps the surface, the first value, the pointer and
    // the last number unchanged.
    EXPECT_EQ(dc->HostDraw(7, &marker, 3, -4), 0);
    // The trailing pointer argument is recorded as secondPointer. The first call, which omitted
    // it, records null.
    EXPECT_EQ(dc->HostDraw(8, nullptr, 1, 2, &marker), 0);
    const auto& calls = KorvaneSim::GetDrawing().hostDrawCalls;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[0].surface, nullptr);
    EXPECT_EQ(calls[0].value, 7);
    EXPECT_EQ(calls[0].pointer, &marker);
    EXPECT_EQ(calls[0].second, -4);
    EXPECT_EQ(calls[0].secondPointer, nullptr);
    EXPECT_EQ(calls[1].secondPointer, &marker);
}

}  // namespace
