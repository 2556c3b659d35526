// The node viewer run by the simulated host's dialog engine: its tree list painted through the
// surface log (rows, icons, the current row, the selected mark, size bars), the clicks that open
// lists and make a node current, the marks and box shown in the drawing, the wheel, a revealed
// row, the clicks that hit nothing, the double click that opens the node data, and the same paint
// as a PNG checked by pngcheck and a python3 pixel probe.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "ChildProcess.h"
#include "NodeViewerFixture.h"
#include "SimDialogWindows.h"
#include "SimDrawing.h"
#include "SimListBrowserModel.h"
#include "tools/node_viewer/CListViewDlg.h"

namespace {

using DebugListView::UI::CListViewDlg;
using KorvaneSim::SimDialog;
using KorvaneSim::SimDialogScript;
using Lines = std::vector<std::string>;

// The host's measure of ASCII text in the list's font (12 points).
int Width(const std::string& text) { return KorvaneSim::TextWidth(std::u16string(text.begin(), text.end()).c_str(), 12); }
const int kRow = 2 * Width("W");  // twice the width of "W" at 12 points

std::string Str(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

// Script text of a click at (x, y) of the tree list.
std::string Click(int x, int y, bool alt = false) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    return "mouse 4 down " + at + "\nmouse 4 up " + at + (alt ? " left alt" : "") + "\n";
}
// A click on the text of the row at a 0-based position of the shown band.
std::string ClickRow(int row) { return Click(200, row * kRow + kRow / 2); }

// The lines of the log that draw texts, as "x,y text".
Lines Texts(const Lines& log) {
    Lines out;
    std::string at;
    for (const std::string& line : log) {
        if (line.rfind("moveto ", 0) == 0) at = line.substr(7);
        if (line.rfind("text \"", 0) == 0) out.push_back(at + " " + line.substr(6, line.size() - 7));
    }
    return out;
}

bool Has(const Lines& log, const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); }

class NodeViewerRunTest : public NodeViewerFixture {
protected:
    void SetUp() override {
        NodeViewerFixture::SetUp();
        OpenDocument("standard.kvx");
        CListViewDlg::SetBoxMarked(false);
        KorvaneSim::GetNodeMarks().calls.clear();
    }
    // Runs the viewer with a script; `inspect` sees the dialog and the viewer while it runs.
    void Run(CListViewDlg& viewer, const std::string& steps, const std::function<void(SimDialog&)>& inspect = {}) {
        SimDialogScript script = Script(steps);
        if (inspect) script.Inspect(inspect);
        script.Ok();
        Engine().QueueScript(script);
        EXPECT_EQ(viewer.RunLayoutDialog("MenuDebugListView"), 1);
    }
    // Shows the members of Layer-1: the header's "FIRST->" (row 2), then Layer-1's (row 4).
    static std::string OpenLayer1() { return "paint 4\n" + ClickRow(2) + ClickRow(4); }
    // The row text of a node of the standard document as the viewer writes it.
    static std::string RowOf(CListViewDlg& viewer, const char* name) { return Str(viewer.MakeRowText(Named(name))); }
};

TEST_F(NodeViewerRunTest, PaintDrawsRowsWithIconsSizeBarsAndSizes) {
    CListViewDlg viewer;
    Lines log;
    Run(viewer, "paint 4\n", [&](SimDialog&) { log = TakeDrawLog(); });
    const std::string root = "Drawing Header (" + Hex(Doc().Header()) + ")";
    const int tw = Width(root);
    const std::string size = Str(CListViewDlg::FormatSize(viewer.GetRootSize()));
    // Root row: icon at {v - r, w x 0 + 2}, text at {v - 3, x + 1}, a full bar and the size beside it.
    const int x = 2 + 12 + 1;
    EXPECT_TRUE(Has(log, "DrawStateW icon=yes at 2,0 flags=3")) << "the expanded icon of the root";
    EXPECT_TRUE(Has(log, "moveto 16," + std::to_string(kRow - 3)));
    EXPECT_TRUE(Has(log, "text \"" + root + "\""));
    const int bar = x + 1 + tw + 3;
    const std::string barRect = "7," + std::to_string(bar) + "," + std::to_string(kRow - 4) + "," + std::to_string(bar + 50);
    EXPECT_TRUE(Has(log, "frame " + barRect));
    EXPECT_TRUE(Has(log, "paint " + barRect)) << "the whole document fills the bar";
    EXPECT_TRUE(Has(log, "moveto " + std::to_string(bar + 52) + "," + std::to_string(kRow - 3)));
    EXPECT_TRUE(Has(log, "select width=1 fore=128,0,0 back=255,255,255 pattern=2 -1"));
    // "AUX->" above "FIRST->", one level in, each with its share of the bar.
    const Lines texts = Texts(log);
    ASSERT_EQ(texts.size(), 6u) << testing::PrintToString(log);
    EXPECT_EQ(texts[2], "28," + std::to_string(2 * kRow - 3) + " AUX->");
    EXPECT_EQ(texts[4], "28," + std::to_string(3 * kRow - 3) + " FIRST->");
    const auto& rows = viewer.GetRows().front().GetLoadedChildren();
    const int auxFill = static_cast<int>(50.0 * static_cast<double>(rows[0].GetSize()) / static_cast<double>(viewer.GetRootSize()));
    const int auxBar = 12 + 2 + 12 + 1 + 1 + Width("AUX->") + 3;
    EXPECT_TRUE(Has(log, "paint " + std::to_string(kRow + 7) + "," + std::to_string(auxBar) + "," + std::to_string(2 * kRow - 4) +
                             "," + std::to_string(auxBar + auxFill)));
    // One off-screen copy and the scroll data: content 3 rows high.
    EXPECT_TRUE(Has(log, "copy 0,0,360,640 -> 0,0,360,640 mode=0"));
}

TEST_F(NodeViewerRunTest, CurrentRowIsBlueWithWhiteTextsAndTheSelectedMarkIsYellow) {
    CListViewDlg viewer;
    Lines log;
    // Row 5 is Outline, the first member of Layer-1, selected in the host.
    Run(viewer, OpenLayer1() + ClickRow(5) + "paint 4\n", [&](SimDialog&) { log = TakeDrawLog(); });
    EXPECT_EQ(viewer.GetCurrentNode(), Named("Outline"));
    const std::string text = RowOf(viewer, "Outline");
    const int v = 6 * kRow, x = 12 * 4 + 2 + 12 + 1;  // depth 4
    const int tw = Width(text);
    const std::string size = Str(CListViewDlg::FormatSize(FullSize(Named("Outline"))));
    const int sw = Width(size);
    // From the last paint only.
    const auto last = std::find(log.rbegin(), log.rend(), "erase 0,0,360,640").base();
    const Lines paint(last, log.end());
    const auto blue = std::find(paint.begin(), paint.end(), "select width=1 fore=51,153,255 back=255,255,255 pattern=2 -1");
    ASSERT_NE(blue, paint.end()) << testing::PrintToString(paint);
    EXPECT_EQ(*(blue + 1), "paint " + std::to_string(v - kRow) + "," + std::to_string(x) + "," + std::to_string(v + 1) + "," +
                               std::to_string(x + tw + 58 + sw));
    const int before = Width(text.substr(0, text.find("(selected)")));
    const auto yellow = std::find(paint.begin(), paint.end(), "select width=1 fore=255,242,0 back=255,255,255 pattern=2 -1");
    ASSERT_NE(yellow, paint.end());
    EXPECT_EQ(*(yellow + 1), "paint " + std::to_string(v - kRow) + "," + std::to_string(x + before) + "," +
                                 std::to_string(v + 1) + "," + std::to_string(x + before + Width("(selected)")));
    // Both texts of the current row are drawn white.
    const auto textAt = std::find(paint.begin(), paint.end(), "text \"" + text + "\"");
    ASSERT_NE(textAt, paint.end());
    EXPECT_EQ(*(textAt - 2), "select width=1 fore=255,255,255 back=255,255,255 pattern=2 -1");
    const auto sizeAt = std::find(textAt, paint.end(), "text \"" + size + "\"");
    ASSERT_NE(sizeAt, paint.end());
    EXPECT_EQ(*(sizeAt - 2), "select width=1 fore=255,255,255 back=255,255,255 pattern=2 -1");
    // The node data button follows the current node; the info pane shows it.
    EXPECT_NE(Str(viewer.GetInfoText()).find("kPolygonNode(5)"), std::string::npos);
}

// A node row opens and closes its lists when clicked left of (depth + 1) x icon width + 2 in
// control coordinates, the horizontal scroll taken off; elsewhere the click makes it current.
TEST_F(NodeViewerRunTest, ToggleZoneFollowsTheHorizontalScroll) {
    struct Case {
        int scroll;
        int x;
        bool toggles;
    } cases[] = {{0, 37, true}, {0, 38, false}, {20, 17, true}, {20, 18, false}, {40, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scroll) + " " + std::to_string(c.x));
        CListViewDlg viewer;
        bool layerListShown = false;
        // Row 3 is Layer-1 at depth 2: the zone ends at 3 x 12 + 2 = 38.
        Run(viewer, "paint 4\n" + ClickRow(2) + "scroll 4 " + std::to_string(c.scroll) + " 0\n" + Click(c.x, 3 * kRow + 5),
            [&](SimDialog&) {
                auto& layer = viewer.GetRows().front().GetLoadedChildren()[1].GetChildAt(0);
                layerListShown = layer.GetChildAt(0).IsShown();
            });
        EXPECT_EQ(layerListShown, !c.toggles);
        EXPECT_EQ(viewer.GetCurrentNode() == Named("Layer-1"), !c.toggles);
    }
}

// A click with Alt gives every loaded row below each child the child's new state.
TEST_F(NodeViewerRunTest, AltClickCarriesTheStateDownToLoadedRows) {
    CListViewDlg viewer;
    Run(viewer, OpenLayer1() + Click(200, 2 * kRow + 5, true), [&](SimDialog&) {
        auto& first = viewer.GetRows().front().GetLoadedChildren()[1];
        ASSERT_EQ(first.GetChildCount(), 2u);
        EXPECT_FALSE(first.GetChildAt(0).IsShown());
        EXPECT_FALSE(first.GetChildAt(0).GetChildAt(0).IsShown());
        EXPECT_FALSE(first.GetChildAt(0).GetChildAt(0).GetChildAt(0).IsShown()) << "Outline, two levels down";
    });
}

TEST_F(NodeViewerRunTest, ClicksMarkTheNodeAndShowItsBoxUntilAClickWithoutOne) {
    KorvaneSim::SimNodeMarks& marks = KorvaneSim::GetNodeMarks();
    {
        CListViewDlg viewer;
        Run(viewer, OpenLayer1() + ClickRow(5));
        ASSERT_TRUE(marks.shownBox.has_value());
        EXPECT_EQ(marks.marked, std::vector<QNObject*>{Named("Outline")});
        EXPECT_EQ(marks.calls.back(), "box 50 0 0 100");
        EXPECT_TRUE(CListViewDlg::IsBoxMarked());
    }
    // The flag outlives the dialog: the next click that shows no box clears the drawing's box.
    marks.calls.clear();
    CListViewDlg viewer;
    Run(viewer, "paint 4\n" + ClickRow(1) + ClickRow(2));  // "AUX->" opens, then the class "None"
    EXPECT_FALSE(marks.shownBox.has_value());
    EXPECT_EQ(marks.calls, (Lines{"clear", "box none", "clear"}));
    EXPECT_FALSE(CListViewDlg::IsBoxMarked());
}

// The wheel moves by rows and stops at the top; at the bottom the paint clamps the position to
// the content less the client height.
TEST_F(NodeViewerRunTest, WheelStopsAtTheTopAndTheBottom) {
    // Sixty more members of Layer-2, opened: more rows than the band holds.
    for (int i = 0; i < 60; ++i) Doc().Create(KorvaneSim::SimType::kPolygon, Named("Layer-2"));
    CListViewDlg viewer;
    std::vector<int32_t> origins;
    auto origin = [&](SimDialog&) { origins.push_back(viewer.GetListControl().GetVerticalScroll()); };
    Engine().QueueScript(Script("paint 4\n" + ClickRow(2) + ClickRow(6) + "wheel 4 120 10 10\n")
                             .Inspect(origin)
                             .Inspect([&](SimDialog& d) {
                                 // Each turn, then the origin it left.
                                 for (const char* turn : {"wheel 4 -240 10 10\n", "wheel 4 -12000 10 10\n",
                                                          "wheel 4 120 10 10\n"}) {
                                     EXPECT_EQ(KorvaneSim::RunWindowStep(d, Script(turn).Steps()[0]), "");
                                     origin(d);
                                 }
                             })
                             .Ok());
    EXPECT_EQ(viewer.RunLayoutDialog("MenuDebugListView"), 1);
    // Rows: root, AUX, FIRST, Layer-1, its FIRST, Layer-2, its FIRST, the 62 members.
    const int content = (7 + 62) * kRow;
    EXPECT_EQ(origins, (std::vector<int32_t>{0, 2 * kRow, content - 360, content - 360 - kRow}));
}

// A click below the last row, or on the bottom row that sticks out of the control, hits nothing.
TEST_F(NodeViewerRunTest, ClicksBelowTheLastRowOrOnTheCutBottomRowDoNothing) {
    {
        CListViewDlg viewer;
        Run(viewer, "paint 4\n" + Click(100, 3 * kRow + 2) + Click(5, 3 * kRow + 2));
        EXPECT_EQ(viewer.GetCurrentNode(), nullptr);
        EXPECT_TRUE(viewer.GetRows().front().GetLoadedChildren()[0].IsShown());
    }
    // 360 pixels hold 360 / kRow whole rows; the next one is cut, or wholly below the control
    // when the rows fill it exactly.
    const int whole = 360 / kRow;
    for (int i = 0; i < 40; ++i) Doc().Create(KorvaneSim::SimType::kPolygon, Named("Layer-2"));
    CListViewDlg viewer;
    Run(viewer, "paint 4\n" + ClickRow(2) + ClickRow(6) + Click(200, whole * kRow + 5) + Click(200, (whole - 1) * kRow + 5));
    EXPECT_NE(viewer.GetCurrentNode(), nullptr) << "the last whole row is hit";
    const QNObjectHandle hit = viewer.GetCurrentNode();
    CListViewDlg again;
    Run(again, "paint 4\n" + ClickRow(2) + ClickRow(6) + Click(200, whole * kRow + 5));
    EXPECT_EQ(again.GetCurrentNode(), nullptr);
    EXPECT_NE(hit, Doc().Header());
}

TEST_F(NodeViewerRunTest, DoubleClickOnANodeRowShowsItsData) {
    CListViewDlg viewer;
    int32_t rows = 0;
    // Row 3 of the opened "AUX->" list is the format "Door".
    Engine().QueueScript(
        SimDialogScript().Context("ListView_DataItemType").Inspect([&](SimDialog& d) {
            rows = d.Find(3)->listBrowser->RowCount();
        }).Ok());
    Run(viewer, "paint 4\n" + ClickRow(1) + "mouse 4 double 200 " + std::to_string(5 * kRow + 5) + "\n");
    EXPECT_EQ(viewer.GetCurrentNode(), Named("Door"));
    EXPECT_EQ(rows, 8) << "five rows and the three fields";
}

// The size bar: a row larger than the document (read after the document grew) fills the bar and
// no more; a document of no bytes fills none.
TEST_F(NodeViewerRunTest, SizeBarsStayInsideTheirOutline) {
    {
        CListViewDlg viewer;
        Doc().Peek(Named("Layer-2"))->record.resize(1 << 20);
        Lines log;
        Run(viewer, "paint 4\n" + ClickRow(2), [&](SimDialog&) { log = TakeDrawLog(); });
        const std::string text = RowOf(viewer, "Layer-2");
        const int bar = 2 * 12 + 2 + 12 + 1 + 1 + Width(text) + 3;
        // Layer-2 is the 6th row.
        const std::string top = std::to_string(5 * kRow + 7) + "," + std::to_string(bar) + "," + std::to_string(6 * kRow - 4);
        EXPECT_TRUE(Has(log, "frame " + top + "," + std::to_string(bar + 50)));
        EXPECT_TRUE(Has(log, "paint " + top + "," + std::to_string(bar + 50))) << testing::PrintToString(log);
    }
    Doc().ResetBare();
    Doc().Peek(Doc().Header())->record.clear();
    CListViewDlg viewer;
    EXPECT_EQ(viewer.GetRootSize(), 0u);
    Lines log;
    Run(viewer, "paint 4\n", [&](SimDialog&) { log = TakeDrawLog(); });
    const int bar = 2 + 12 + 1 + 1 + Width(Str(viewer.GetRows().front().GetRowText())) + 3;
    EXPECT_TRUE(Has(log, "paint 7," + std::to_string(bar) + "," + std::to_string(kRow - 4) + "," + std::to_string(bar)))
        << testing::PrintToString(log);
}

// The picture of a row whose node is selected in the host, not current: black text over white, its
// "(selected)" mark yellow behind the end of the text, then the size bar. Read from the PNG, the
// drawn text ends where the mark ends, and the bar starts just after it: what the viewer placed
// from the host's measures is where the host drew the text.
TEST_F(NodeViewerRunTest, TheSelectedMarkAndTheSizeBarMeetTheDrawnText) {
    CListViewDlg viewer;
    const std::string folder = MakeTemporaryFolder("node-viewer-mark");
    const std::string file = folder + "/marked.png";
    Run(viewer, OpenLayer1(), [&](SimDialog& d) {
        ASSERT_TRUE(KorvaneSim::WriteItemSnapshot(d, CListViewDlg::kTreeList, file));
    });
    ASSERT_NE(RowOf(viewer, "Outline").find("(selected)"), std::string::npos);
    ASSERT_NE(viewer.GetCurrentNode(), Named("Outline"));
    cairo_surface_t* picture = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(picture);
    const auto rgb = [&](int x, int y) {
        const unsigned char* row = cairo_image_surface_get_data(picture) + y * cairo_image_surface_get_stride(picture);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    };
    const auto dark = [&](int x, int y) {
        const uint32_t p = rgb(x, y);
        return (p >> 16) < 100 && ((p >> 8) & 0xFF) < 100 && (p & 0xFF) < 100;
    };
    // Outline is the 6th row: v - r to v, v = 6 x kRow.
    const int top = 5 * kRow, v = 6 * kRow;
    int markStart = -1, markEnd = -1;
    for (int x = 0; x < width; ++x)
        if (rgb(x, top + 1) == 0xFFF200) {
            if (markStart < 0) markStart = x;
            markEnd = x;
        }
    ASSERT_GE(markStart, 0) << "no yellow mark";
    int barStart = -1;
    for (int x = markEnd; x < width && barStart < 0; ++x)
        if (rgb(x, v - 6) == 0x800000) barStart = x;
    ASSERT_GT(barStart, markEnd) << "no size bar after the mark";
    int lastInk = -1, inkAfterMarkStart = -1;
    for (int x = 0; x < barStart; ++x)
        for (int y = top; y < v; ++y)
            if (dark(x, y)) {
                lastInk = x;
                if (x >= markStart && inkAfterMarkStart < 0) inkAfterMarkStart = x;
            }
    cairo_surface_destroy(picture);
    EXPECT_EQ(markEnd - markStart + 1, Width("(selected)"));
    // The "(" of the mark's text starts at the mark, its ")" ends the text at the mark's end.
    EXPECT_LE(inkAfterMarkStart - markStart, 3) << markStart;
    EXPECT_LE(std::abs(lastInk - markEnd), 2) << "the text ends at " << lastInk << ", its mark at " << markEnd;
    // The bar stands 3 pixels after the text's advance: a glyph's bearing or two from its ink.
    EXPECT_GE(barStart - lastInk, 2) << "the bar starts at " << barStart << ", the text ends at " << lastInk;
    EXPECT_LE(barStart - lastInk, 6) << "the bar starts at " << barStart << ", the text ends at " << lastInk;
    std::filesystem::remove_all(folder);
}

// A check tool's output, or "FAILED ..." when it does not exit with 0.
std::string RunCheck(const std::vector<std::string>& arguments) {
    const ChildProcessResult child = RunChildProcess(arguments);
    if (!child.started) return "cannot run";
    return child.exitCode == 0 ? child.output : "FAILED " + child.output;
}

TEST_F(NodeViewerRunTest, PaintAsPngPassesPngcheckAndAPixelProbe) {
    CListViewDlg viewer;
    const std::string folder = MakeTemporaryFolder("node-viewer-png");
    const std::string file = folder + "/tree.png";
    // Outline current: its row (6th) is blue, the root's bar dark red, the rest white.
    Run(viewer, OpenLayer1() + ClickRow(5), [&](SimDialog& d) {
        ASSERT_TRUE(KorvaneSim::WriteItemSnapshot(d, CListViewDlg::kTreeList, file));
    });
    const std::string check = RunCheck({"pngcheck", file});
    EXPECT_EQ(check.rfind("OK", 0), 0u) << check;
    const std::string script = folder + "/probe.py";
    std::ofstream(script) << "import png,sys\n"
                             "w,h,rows,info=png.Reader(filename=sys.argv[1]).asRGB8()\n"
                             "rows=[list(r) for r in rows]\n"
                             "px=lambda x,y: tuple(rows[y][3*x:3*x+3])\n"
                             "print(w,h,px(int(sys.argv[2]),int(sys.argv[4])),px(int(sys.argv[3]),8),px(630,350),px(3,3))\n";
    const std::string root = "Drawing Header (" + Hex(Doc().Header()) + ")";
    const int rootBar = 2 + 12 + 1 + 1 + Width(root) + 3;
    EXPECT_EQ(RunCheck({"/usr/bin/python3", script, file, "70", std::to_string(rootBar + 10), std::to_string(5 * kRow + kRow / 2 + 1)}),
              "640 360 (51, 153, 255) (128, 0, 0) (255, 255, 255) (64, 64, 64)\n");
}

}  // namespace
