// The node viewer's search: number texts, the depth-first search by each criterion, find through
// the find dialog (the hit revealed and centred), locate of the host's reference node, and the
// filter that keeps only the paths to every hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "NodeViewerFixture.h"
#include "SimDrawing.h"
#include "tools/node_viewer/CFindObjDlg.h"
#include "tools/node_viewer/CListViewDlg.h"

namespace {

using DebugListView::UI::CListViewDlg;
using DebugListView::UI::NodePath;
using DebugListView::UI::ParseSearchNumber;
using DebugListView::UI::SNodeSearchSettings;
using KorvaneSim::SimDialog;
using KorvaneSim::SimDialogScript;
using Item = CListViewDlg::CDataItem;
using Lines = std::vector<std::string>;

const int kRow = 2 * KorvaneSim::TextWidth(u"W", 12);  // twice the width of "W" in the list's font

std::string Str(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

TEST(ParseSearchNumberTest, HexadecimalAfter0xElseTheDecimalReading) {
    struct Case {
        const char* text;
        uint64_t value;
    } cases[] = {
        {"0X1f", 31}, {"0x1F", 31}, {"0x1G", 1}, {"0x", 0}, {"0xg", 0}, {"31", 31}, {" 42", 42}, {"7z", 7},
        {"abc", 0}, {"", 0}, {"-1", UINT64_MAX}, {"0x7fffffffffffffff", INT64_MAX},
        // Past 64 bits both readings saturate.
        {"0x1FFFFFFFFFFFFFFFF", UINT64_MAX}, {"18446744073709551616", UINT64_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseSearchNumber(TXString(c.text)), c.value) << c.text;
}

class NodeSearchTest : public NodeViewerFixture {
protected:
    void SetUp() override {
        NodeViewerFixture::SetUp();
        OpenDocument("standard.kvx");
    }
    static int32_t Index(const char* name) { return Doc().FindByName(name)->internalIndex; }
    // The rows as shown (a hidden row hides what is below it), one line each: indentation by
    // depth, then the node's name, "#" and its index, or the list's text.
    static Lines Tree(std::vector<Item>& rows) {
        Lines out;
        std::function<void(std::vector<Item>&)> walk = [&](std::vector<Item>& list) {
            for (Item& row : list) {
                if (!row.IsShown()) continue;
                std::string text = std::string(static_cast<size_t>(row.GetDepth()) * 2, ' ');
                const KorvaneSim::SimDrawObject* node = Doc().Peek(row.GetNode());
                if (row.GetKind() != Item::kNodeRow) text += Str(row.GetRowText());
                else if (row.GetNode() == Doc().Header()) text += "header";
                else text += node->name.empty() ? "#" + std::to_string(node->internalIndex) : node->name;
                out.push_back(text);
                walk(row.GetLoadedChildren());
            }
        };
        walk(rows);
        return out;
    }
    // Queues the find dialog's script: the steps, then OK (or Cancel).
    static void QueueFind(const std::string& steps, bool ok = true) {
        SimDialogScript script = Script(steps);
        script.Context("ListViewFindObject");
        if (ok) script.Ok();
        else script.Cancel();
        Engine().QueueScript(script);
    }
    void RunViewer(CListViewDlg& viewer, const std::string& steps, const std::function<void(SimDialog&)>& inspect = {}) {
        SimDialogScript script = Script(steps);
        if (inspect) script.Inspect(inspect);
        script.Ok();
        Engine().QueueScript(script);
        EXPECT_EQ(viewer.RunLayoutDialog("MenuDebugListView"), 1);
    }
};

TEST_F(NodeSearchTest, SearchByEachCriterionDepthFirstAuxBeforeFirst) {
    struct Case {
        int32_t kind;
        int16_t type;
        const char* name;
        int32_t index;
        QNObjectHandle handle;
        QNObjectHandle reference;
        QNObjectHandle hit;
    } cases[] = {
        // The aux list of each node comes before its members: the header's user data first.
        {SNodeSearchSettings::kByType, 76, "", 0, nullptr, nullptr, Doc().FindAuxData(Doc().Header(), 0x444D4454)},
        {SNodeSearchSettings::kByType, 21, "", 0, nullptr, nullptr, Doc().Peek(Named("Outline"))->next->Handle()},
        {SNodeSearchSettings::kByName, 0, "layer-2", 0, nullptr, nullptr, Named("Layer-2")},
        {SNodeSearchSettings::kByIndex, 0, "", Index("Far"), nullptr, nullptr, Named("Far")},
        {SNodeSearchSettings::kByHandle, 0, "", 0, Named("Right"), nullptr, Named("Right")},
        {SNodeSearchSettings::kReferenceNode, 0, "", 0, nullptr, Named("Left"), Named("Left")},
        // The start node itself is never tested: the header's type finds nothing.
        {SNodeSearchSettings::kByType, 32, "", 0, nullptr, nullptr, nullptr},
        {SNodeSearchSettings::kByName, 0, "nowhere", 0, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SNodeSearchSettings settings;
        settings.kind = c.kind;
        settings.type = c.type;
        settings.name = c.name;
        settings.index = c.index;
        settings.handle = c.handle;
        settings.referenceNode = c.reference;
        NodePath path{Doc().Header()};
        const bool found = CListViewDlg::SearchNodes(Doc().Header(), settings, path, false);
        EXPECT_EQ(found, c.hit != nullptr) << c.kind << " " << c.type << " " << c.name;
        if (!found) continue;
        EXPECT_EQ(settings.handle, c.hit);
        // The path leads from the root to the hit's owner.
        EXPECT_EQ(path.front(), Doc().Header());
        EXPECT_EQ(Doc().Peek(c.hit)->owner->Handle(), path.back());
    }
    // Collecting: every hit's path, the search answering false.
    SNodeSearchSettings settings;
    settings.kind = SNodeSearchSettings::kByType;
    settings.type = 5;
    NodePath path{Doc().Header()};
    EXPECT_FALSE(CListViewDlg::SearchNodes(Doc().Header(), settings, path, true));
    ASSERT_EQ(settings.matchPaths.size(), 3u);
    EXPECT_EQ(settings.matchPaths[0], (NodePath{Doc().Header(), Named("Layer-1"), Named("Outline")}));
    EXPECT_EQ(settings.matchPaths[2], (NodePath{Doc().Header(), Named("Layer-1"), Named("Group A"), Named("Right")}));
    EXPECT_EQ(settings.handle, Named("Right"));
}

TEST_F(NodeSearchTest, FindRevealsTheHitAndTheDialogKeepsTheLastChoice) {
    CListViewDlg viewer;
    QueueFind("click 5\ntype 9 \"far\"\n");
    RunViewer(viewer, "paint 4\nclick 9\n");
    EXPECT_EQ(viewer.GetCurrentNode(), Named("Far"));
    EXPECT_NE(Str(viewer.GetInfoText()).find("SysName: Far("), std::string::npos);
    EXPECT_EQ(Tree(viewer.GetRows()), (Lines{"header", "  AUX->", "  FIRST->", "    Layer-1", "      FIRST->",
                                             "    Layer-2", "      FIRST->", "        Far", "        Curve"}));
    const SNodeSearchSettings& settings = viewer.GetSearchSettings();
    EXPECT_EQ(settings.kind, SNodeSearchSettings::kByName);
    EXPECT_EQ(settings.handle, Named("Far"));

    // The next find starts from that choice: by index, "0X1a" in hexadecimal, case of "X" ignored.
    ASSERT_EQ(Index("Far"), 0x1A);
    CListViewDlg again;
    QueueFind("expect 5 checked \"true\"\nexpect 9 text \"far\"\nclick 6\ntype 10 \"0X1a\"\n");
    again.GetSearchSettings() = settings;
    RunViewer(again, "paint 4\nclick 9\n");
    EXPECT_EQ(again.GetCurrentNode(), Named("Far"));
    EXPECT_EQ(again.GetSearchSettings().index, 26);
}

TEST_F(NodeSearchTest, FindByTypeAndByHandleAndACancelledFindChangesNothing) {
    CListViewDlg viewer;
    // The type list names each type from 0 to 127; item 25 is the 3D polygon.
    QueueFind("click 4\nexpect 8 count \"128\"\nselect 8 25\n");
    char handle[40];
    std::snprintf(handle, sizeof handle, "0x%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(Named("Right"))));
    QueueFind(std::string("click 7\ntype 11 \"") + handle + "\"\n");
    QueueFind("click 5\ntype 9 \"Outline\"\n", false);
    std::vector<QNObjectHandle> current;
    auto note = [&](SimDialog&) { current.push_back(viewer.GetCurrentNode()); };
    Engine().QueueScript(Script("paint 4\nclick 9\n")
                             .Inspect(note)
                             .Inspect([&](SimDialog& d) { (void)d; })
                             .Click(9)
                             .Inspect(note)
                             .Click(9)
                             .Inspect(note)
                             .Ok());
    EXPECT_EQ(viewer.RunLayoutDialog("MenuDebugListView"), 1);
    const QNObjectHandle solid = Doc().LiveObjectsOfType(25).front()->Handle();
    EXPECT_EQ(current, (std::vector<QNObjectHandle>{solid, Named("Right"), Named("Right")}));
}

// A found row outside the shown band is centred; one inside it leaves the band where it is; one
// near the top centres no higher than the top.
TEST_F(NodeSearchTest, AFoundRowIsCentredWhenItLayOutsideTheBand) {
    for (int i = 0; i < 60; ++i) Doc().Create(KorvaneSim::SimType::kPolygon, Named("Layer-2"));
    const KorvaneSim::SimDrawObject* last = Doc().Peek(Named("Layer-2"))->last;
    const int32_t lastIndex = last->internalIndex;
    const int32_t inBand = last->prev->prev->prev->prev->prev->prev->prev->internalIndex;
    CListViewDlg viewer;
    QueueFind("click 6\ntype 10 \"" + std::to_string(lastIndex) + "\"\n");
    QueueFind("click 6\ntype 10 \"" + std::to_string(inBand) + "\"\n");
    QueueFind("click 5\ntype 9 \"Layer-2\"\n");
    std::vector<int32_t> origins;
    auto origin = [&](SimDialog&) { origins.push_back(viewer.GetListControl().GetVerticalScroll()); };
    Engine().QueueScript(Script("paint 4\nclick 9\n").Inspect(origin).Click(9).Inspect(origin).Click(9).Inspect(origin).Ok());
    EXPECT_EQ(viewer.RunLayoutDialog("MenuDebugListView"), 1);
    EXPECT_EQ(viewer.GetCurrentNode(), Named("Layer-2"));
    // Rows: header, AUX, FIRST, Layer-1, its FIRST, Layer-2, its FIRST, 62 members: the last
    // member's row ends at row 69, the content 69 rows high.
    const int32_t content = 69 * kRow;
    EXPECT_EQ(origins, (std::vector<int32_t>{std::min(content - 360 / 2, content - 360), content - 360, 0}));
}

TEST_F(NodeSearchTest, LocateFindsTheHostsReferenceNode) {
    KorvaneSim::GetNodeMarks().referenceNode = Named("Right");
    CListViewDlg viewer;
    RunViewer(viewer, "paint 4\nclick 8\n");
    EXPECT_EQ(viewer.GetCurrentNode(), Named("Right"));
    EXPECT_EQ(viewer.GetSearchSettings().handle, Named("Right"));
    EXPECT_EQ(viewer.GetSearchSettings().type, 4);
    const Lines tree = Tree(viewer.GetRows());
    EXPECT_NE(std::find(tree.begin(), tree.end(), "            Right"), tree.end()) << testing::PrintToString(tree);
    // No reference node: nothing current, nothing revealed.
    KorvaneSim::GetNodeMarks().referenceNode = nullptr;
    CListViewDlg none;
    RunViewer(none, "paint 4\nclick 8\n");
    EXPECT_EQ(none.GetCurrentNode(), nullptr);
    EXPECT_EQ(Tree(none.GetRows()).size(), 3u);
}

// The filter keeps the paths to all hits: two hits in one list both stay, their other siblings
// go, and so do the hits' own lists. The last hit is current.
TEST_F(NodeSearchTest, FilterKeepsOnlyThePathsToEveryHit) {
    CListViewDlg viewer;
    QueueFind("click 4\nselect 8 5\n");
    RunViewer(viewer, "paint 4\nclick 10\n");
    EXPECT_TRUE(viewer.IsFilterOn());
    EXPECT_EQ(Tree(viewer.GetRows()), (Lines{"header", "  FIRST->", "    Layer-1", "      FIRST->", "        Outline",
                                             "        Group A", "          FIRST->", "            Left",
                                             "            Right"}));
    EXPECT_EQ(viewer.GetCurrentNode(), Named("Right"));
    EXPECT_NE(Str(viewer.GetInfoText()).find("SysName: Right("), std::string::npos);
}

// The last hit is revealed in the pruned tree: pruning moves rows within their lists, so the row
// is found again after it.
TEST_F(NodeSearchTest, FilterRevealsTheLastHitAfterPruning) {
    for (int i = 0; i < 60; ++i) Doc().Create(KorvaneSim::SimType::kPolygon, Named("Layer-2"));
    CListViewDlg viewer;
    QueueFind("click 4\nselect 8 5\n");
    int32_t origin = -1;
    RunViewer(viewer, "paint 4\nclick 10\n", [&](SimDialog&) { origin = viewer.GetListControl().GetVerticalScroll(); });
    // Kept: the header, its FIRST, Layer-1 with its FIRST, Outline, Group A with its FIRST, Left
    // and Right, Layer-2 with its FIRST and the 60 polygons: 71 rows.
    const Lines tree = Tree(viewer.GetRows());
    ASSERT_EQ(tree.size(), 71u);
    EXPECT_EQ(viewer.GetCurrentNode(), Doc().Peek(Named("Layer-2"))->last->Handle());
    EXPECT_EQ(origin, 71 * kRow - 360);
}

TEST_F(NodeSearchTest, FilterWithoutHitsLeavesTheRootAloneAndCancelLeavesTheTree) {
    CListViewDlg viewer;
    QueueFind("click 4\nselect 8 127\n");
    QueueFind("click 4\nselect 8 5\n", false);
    std::vector<Lines> trees;
    auto note = [&](SimDialog&) { trees.push_back(Tree(viewer.GetRows())); };
    // Tick: no hits. Find while ticked: the filter's dialog, cancelled. Untick: the whole tree.
    Engine().QueueScript(Script("paint 4\nclick 10\n")
                             .Inspect(note)
                             .Click(9)
                             .Inspect(note)
                             .Expect(10, "checked", "true")
                             .Click(10)
                             .Inspect(note)
                             .Ok());
    EXPECT_EQ(viewer.RunLayoutDialog("MenuDebugListView"), 1);
    ASSERT_EQ(trees.size(), 3u);
    EXPECT_EQ(trees[0], (Lines{"header"}));
    EXPECT_EQ(trees[1], trees[0]);
    EXPECT_EQ(trees[2], (Lines{"header", "  AUX->", "  FIRST->"}));
    EXPECT_FALSE(viewer.IsFilterOn());
    EXPECT_EQ(viewer.GetCurrentNode(), nullptr);
}

}  // namespace
