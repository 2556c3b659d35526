// The node viewer's row model over the standard fixture document, without a dialog run: the root
// row and its list rows, sizes against the host's own count, the row and info texts of each kind
// of node, size texts, and the lazy reading of a list's members counted in host calls.
#include <gtest/gtest.h>

#include <string>

#include "NodeViewerFixture.h"
#include "sdk/KCOM.h"
#include "tools/node_viewer/CListViewDlg.h"

namespace {

using DebugListView::UI::CListViewDlg;
using Item = CListViewDlg::CDataItem;

std::string Str(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

class NodeViewerTreeTest : public NodeViewerFixture {
protected:
    void SetUp() override {
        NodeViewerFixture::SetUp();
        OpenDocument("standard.kvx");
    }
    static int32_t Index(const char* name) { return Doc().FindByName(name)->internalIndex; }
    uint64_t ListCalls() {
        return SDK().CallCount(943) + SDK().CallCount(951) + SDK().CallCount(255) + SDK().CallCount(673);
    }
    // The loaded node row of a node among the rows below `row`.
    static Item* Find(Item& row, QNObjectHandle node) {
        if (row.GetKind() == Item::kNodeRow && row.GetNode() == node) return &row;
        for (Item& child : row.GetLoadedChildren())
            if (Item* found = Find(child, node)) return found;
        return nullptr;
    }
};

TEST_F(NodeViewerTreeTest, RootRowShowsAuxAboveFirstWithTheSizesOfEverything) {
    CListViewDlg dialog;
    ASSERT_EQ(dialog.GetRows().size(), 1u);
    Item& root = dialog.GetRows().front();
    EXPECT_EQ(root.GetDepth(), 0);
    EXPECT_TRUE(root.IsShown());
    EXPECT_EQ(Str(root.GetRowText()), "Drawing Header (" + Hex(Doc().Header()) + ")");
    const KorvaneSim::SimDrawObject* header = Doc().Peek(Doc().Header());
    EXPECT_EQ(root.GetSize(), FullSize(header));
    ASSERT_EQ(root.GetLoadedChildren().size(), 2u);
    Item& aux = root.GetLoadedChildren()[0];
    Item& first = root.GetLoadedChildren()[1];
    EXPECT_EQ(Str(aux.GetRowText()), "AUX->");
    EXPECT_EQ(Str(first.GetRowText()), "FIRST->");
    EXPECT_TRUE(aux.IsShown() && first.IsShown());
    EXPECT_EQ(aux.GetDepth(), 1);
    EXPECT_EQ(root.GetSize(), header->record.size() + aux.GetSize() + first.GetSize());
    EXPECT_EQ(first.GetSize(), FullSize(Named("Layer-1")) + FullSize(Named("Layer-2")));
    EXPECT_EQ(Str(aux.GetSizeText()), CListViewDlg::FormatSize(aux.GetSize()).GetCharPtr());

    // A node without lists has no children; list members start hidden.
    ASSERT_EQ(first.GetChildCount(), 2u);
    Item& layer = first.GetChildAt(0);
    EXPECT_FALSE(layer.IsShown());
    EXPECT_EQ(layer.GetDepth(), 2);
    ASSERT_EQ(layer.GetChildCount(), 1u) << "a layer with members only";
    Item& members = layer.GetChildAt(0);
    ASSERT_EQ(members.GetChildCount(), 7u);
    Item& line = members.GetChildAt(1);
    EXPECT_EQ(line.GetChildCount(), 0u);
    Item& outline = members.GetChildAt(0);
    ASSERT_EQ(outline.GetChildCount(), 1u);
    EXPECT_EQ(outline.GetChildAt(0).GetKind(), Item::kAuxListRow);
}

TEST_F(NodeViewerTreeTest, SizeTexts) {
    struct Case {
        uint64_t size;
        const char* text;
    } cases[] = {
        {0, "0 bytes"},          {1023, "1023 bytes"},     {1024, "1.00 KB"},           {1536, "1.50 KB"},
        {1048575, "1024.00 KB"}, {1048576, "1.00 MB"},     {1073741824, "1.00 GB"},     {5ull << 40, "5120.00 GB"},
    };
    for (const Case& c : cases) EXPECT_EQ(Str(CListViewDlg::FormatSize(c.size)), c.text) << c.size;
}

// A list is read from the host when its row's children are first needed, once: showing, hiding
// and showing them again reads no member again.
TEST_F(NodeViewerTreeTest, ListMembersAreReadOnce) {
    CListViewDlg dialog;
    Item& first = dialog.GetRows().front().GetLoadedChildren()[1];
    EXPECT_FALSE(first.IsLoaded());
    const uint64_t firstCalls = SDK().CallCount(943), nextCalls = SDK().CallCount(951);
    ASSERT_EQ(first.GetChildCount(), 2u);
    EXPECT_TRUE(first.IsLoaded());
    // The list once (first member, then next until null), and the member rows' own sizes.
    EXPECT_GT(SDK().CallCount(943), firstCalls);
    EXPECT_GE(SDK().CallCount(951), nextCalls + 2);
    const uint64_t loaded = ListCalls();
    for (int i = 0; i < 3; ++i) {
        for (size_t c = 0; c < first.GetChildCount(); ++c) first.GetChildAt(c).SetShown(i % 2 == 0);
        EXPECT_EQ(first.GetChildCount(), 2u);
    }
    EXPECT_EQ(ListCalls(), loaded);
}

TEST_F(NodeViewerTreeTest, RowTextsOfEachKindOfNode) {
    CListViewDlg dialog;
    const std::string walls = std::to_string(Index("Walls"));
    const std::string none = std::to_string(Index("None"));
    auto handle = [](QNObjectHandle node) { return " (" + Hex(node) + ")"; };
    auto record = [&] { return Doc().Peek(Named("Outline"))->auxFirst->Handle(); };
    auto palette = [&] {
        for (auto* a = Doc().Peek(Doc().Header())->auxFirst; a; a = a->next)
            if (a->type == 80) return a;
        return static_cast<KorvaneSim::SimDrawObject*>(nullptr);
    };
    auto userData = [&](uint32_t tag) { return Doc().FindAuxData(Doc().Header(), tag); };
    struct Case {
        QNObjectHandle node;
        std::string text;
    } cases[] = {
        // A selected node's flags and mark.
        {Named("Outline"), "kPolygonNode(5) Class: Walls(" + walls + ") SysName: Outline(" +
                               std::to_string(Index("Outline")) + ") [lVS]" + handle(Named("Outline")) + "(selected)"},
        // A symbol shows its definition; a hidden, unlocked node "lvs".
        {Named("Chair-1"), "kSymbolNode(15) [Chair] Class: None(" + none + ") SysName: Chair-1(" +
                               std::to_string(Index("Chair-1")) + ") [lvs]" + handle(Named("Chair-1"))},
        {Named("Door"), "kFormatNode(47) [Door] Class: (0) SysName: Door(" + std::to_string(Index("Door")) + ") [lVs]" +
                            handle(Named("Door"))},
        // A record shows its format's name.
        {record(), "kRecordNode(48) [Door] Class: (0) SysName: (" + std::to_string(Doc().Peek(record())->internalIndex) +
                       ") [lVs]" + handle(record())},
        // The palette names class 0 beside its own class.
        {palette()->Handle(), "kColorPaletteNode(80) Class: (" + walls + ") SysName: (" +
                                  std::to_string(palette()->internalIndex) + ") [lVs]" + handle(palette()->Handle())},
        {userData(0x444D4454), "kUserDataNode(76) [DMDT 'PICT'] Class: (0) SysName: (" +
                                   std::to_string(Doc().Peek(userData(0x444D4454))->internalIndex) + ") [lVs]" +
                                   handle(userData(0x444D4454))},
        // A control byte of a tag shows as ".": a zero would end the text there.
        {userData(0x00414243), "kUserDataNode(76) [.ABC] Class: (0) SysName: (" +
                                   std::to_string(Doc().Peek(userData(0x00414243))->internalIndex) + ") [lVs]" +
                                   handle(userData(0x00414243))},
        {nullptr, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Str(dialog.MakeRowText(c.node)), c.text);
}

TEST_F(NodeViewerTreeTest, InfoTextsOfNodes) {
    CListViewDlg dialog;
    const QNObjectHandle chair = Named("Chair-1");
    const auto* attributes = &Doc().Peek(chair)->attributes;
    char colours[160];
    std::snprintf(colours, sizeof colours,
                  "\r\nLine Style: %d Pen: %d Fill: %dColor: (fillFore: %d, fillBack: %d, penFore: %d, penBack: %d)",
                  attributes->penPattern, attributes->value185, attributes->fillPattern, attributes->colors.fillFore,
                  attributes->colors.fillBack, attributes->colors.penFore, attributes->colors.penBack);
    EXPECT_EQ(Str(dialog.MakeInfoText(chair)),
              "kSymbolNode(15)\r\nAddress: 0x" + Hex(chair) + " Handle Size: 160 bytes\r\nTagSel: \r\nClass: None(" +
                  std::to_string(Index("None")) + ") SysName: Chair-1(" + std::to_string(Index("Chair-1")) +
                  ")\r\nUuid: {0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}" + colours +
                  "\r\nBox: (point x: 0.00, y: 0.00)\r\nPlanarRefID: 0x0012");
    const std::string outline = Str(dialog.MakeInfoText(Named("Outline")));
    EXPECT_NE(outline.find("\r\nTagSel: vis,sel,\r\n"), std::string::npos) << outline;
    EXPECT_NE(outline.find("\r\nBox: (L: 0.00, T: 50.00, R: 100.00, B: 0.00)\r\n"), std::string::npos) << outline;
    EXPECT_EQ(outline.find("Uuid"), std::string::npos);
    EXPECT_NE(Str(dialog.MakeInfoText(Named("Outline"))).find("Handle Size: 400 bytes"), std::string::npos);
    // A box of one point.
    Doc().Peek(Named("Right"))->vertices.assign(3, KorvaneSim::SimVertex{WorldPt{2, 3}});
    EXPECT_NE(Str(dialog.MakeInfoText(Named("Right"))).find("\r\nBox: (point x: 3.00, y: 2.00)\r\n"), std::string::npos);
    // A node without a box.
    EXPECT_NE(Str(dialog.MakeInfoText(Doc().FindAuxData(Doc().Header(), 0x54455854))).find("\r\nBox: <empty>\r\n"),
              std::string::npos);
    // Nothing for the root and for no node.
    EXPECT_EQ(Str(dialog.MakeInfoText(Doc().Header())), "");
    EXPECT_EQ(Str(dialog.MakeInfoText(nullptr)), "");
}

// Without a document there is no root: its row is there with an empty text.
TEST_F(NodeViewerTreeTest, NoDocumentGivesAnEmptyRootRow) {
    Korvane::ISDK* sdk = gSDK;
    gSDK = nullptr;
    {
        CListViewDlg dialog;
        ASSERT_EQ(dialog.GetRows().size(), 1u);
        EXPECT_EQ(Str(dialog.GetRows().front().GetRowText()), "");
        EXPECT_EQ(dialog.GetRows().front().GetChildCount(), 0u);
        EXPECT_EQ(dialog.GetRootSize(), 0u);
    }
    gSDK = sdk;
}

}  // namespace
