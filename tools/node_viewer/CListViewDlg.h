// CListViewDlg: the node viewer's dialog. It shows the open document's node structure as an
// indented tree: the drawing header at the top and, below each node, the two lists the host keeps
// for it ("AUX->" and "FIRST->"); each row shows a node's type, class, name, flags, handle and its
// size with everything below it, with a bar against the whole document. Below the tree an info
// pane describes the current node. The dialog finds nodes, locates the host's reference node,
// filters the tree down to the paths of all hits and opens the node data dialog.
//
// CDataItem is one row: a node row, or a list row whose members are read from the host only when
// its children are first needed.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/ui/KVCustomCtrl.h"
#include "foundation/ui/KVCustomCtrlBrush.h"
#include "foundation/ui/KVCustomCtrlPen.h"
#include "foundation/ui/KVDialog.h"
#include "foundation/ui/KVListCustomCtrl.h"
#include "korvane/HostRecords.h"
#include "sdk/TXString.h"
#include "tools/node_viewer/SNodeSearchSettings.h"

namespace Korvane {
class IImage;
}

namespace DebugListView::UI {

class CListViewDlg : public KVFC::KVUI::KVDialog {
public:
    static constexpr int32_t kTreeList = 4;
    static constexpr int32_t kInfoText = 5;
    static constexpr int32_t kNodeDataButton = 7;
    static constexpr int32_t kLocateButton = 8;
    static constexpr int32_t kFindButton = 9;
    static constexpr int32_t kFilterCheck = 10;
    static constexpr int16_t kLayoutID = 24002;

    class CDataItem {
    public:
        static constexpr int32_t kNodeRow = 0;
        static constexpr int32_t kFirstListRow = 1;
        static constexpr int32_t kAuxListRow = 2;

        // A node row with its list rows.
        CDataItem(CListViewDlg* owner, int16_t depth, bool shown, QNObjectHandle node);
        // A single list row of `node`'s aux list (`aux`) or first list.
        CDataItem(CListViewDlg* owner, int16_t depth, bool shown, QNObjectHandle node, bool aux);

        QNObjectHandle GetNode() const { return fNode; }
        // Sets the node and recomputes the size (own size and both lists) and the size text.
        void SetNode(QNObjectHandle node);
        uint64_t GetSize() const { return fSize; }
        int32_t GetKind() const { return fKind; }
        int16_t GetDepth() const { return fDepth; }
        const TXString& GetRowText() const { return fRowText; }
        const TXString& GetSizeText() const { return fSizeText; }
        bool IsShown() const { return fShown != 0; }
        void SetShown(bool shown) { fShown = shown ? 1 : 0; }
        bool IsKept() const { return fKept != 0; }
        void SetKept(bool kept) { fKept = kept ? 1 : 0; }
        bool IsLoaded() const { return fNotLoaded == 0; }
        // The children, read from the host first when this is a list row not read yet.
        size_t GetChildCount();
        CDataItem& GetChildAt(size_t index) { return fChildren[index]; }
        // The children as they stand, never read from the host.
        std::vector<CDataItem>& GetLoadedChildren() { return fChildren; }
        // Clears the kept flag of every loaded descendant.
        void ClearKept();
        // Every loaded descendant takes `shown`.
        void SetDescendantsShown(bool shown);

        // Draws the row with its bottom at at.v and its left edge at at.h; answers where it ends.
        int32_t DrawRow(KVFC::KVUI::KVCustomCtrlDC& dc, const ShortPoint& at);
        void OnRowClick(const KVFC::KVUI::KVCustomCtrl::SMouseEvent& event, bool doubleClick);

    private:
        CDataItem(CListViewDlg* owner, int16_t depth, QNObjectHandle node, int32_t kind, uint64_t size);
        void MakeTexts();

        CListViewDlg* fOwner;
        int16_t fDepth;
        TXString fRowText;
        TXString fSizeText;
        QNObjectHandle fNode;
        uint64_t fSize = 0;
        int32_t fKind;
        uint8_t fShown;
        uint8_t fNotLoaded = 0;
        uint8_t fKept = 0;
        std::vector<CDataItem> fChildren;
    };

    CListViewDlg();
    ~CListViewDlg() override;

    // ---- the row model ---------------------------------------------------------------------
    std::vector<CDataItem>& GetRows() { return fRows; }
    QNObjectHandle GetRootNode() const { return fRoot; }
    QNObjectHandle GetCurrentNode() const { return fCurrentNode; }
    void SetCurrentNode(QNObjectHandle node) { fCurrentNode = node; }
    const TXString& GetInfoText() const { return fInfoText; }
    KVFC::KVUI::KVListCustomCtrl<CDataItem>& GetListControl() { return fList; }
    SNodeSearchSettings& GetSearchSettings() { return fSettings; }
    bool IsFilterOn() const { return fFilter; }
    void SetFilterOn(bool on) { fFilter = on; }
    int16_t GetIconWidth() const { return fIconWidth; }
    int16_t GetIconHeight() const { return fIconHeight; }
    // The size of the first top-level row: the whole document.
    uint64_t GetRootSize() const { return fRows.empty() ? 0 : fRows.front().GetSize(); }

    // ---- texts of nodes --------------------------------------------------------------------
    // The node's size with everything on its lists, recursively.
    static uint64_t GetFullSize(QNObjectHandle node);
    // The sum of the full sizes of a list's members, from its first member.
    static uint64_t GetListSize(QNObjectHandle first);
    static TXString FormatSize(uint64_t size);
    TXString MakeRowText(QNObjectHandle node) const;
    TXString MakeInfoText(QNObjectHandle node) const;
    // Rebuilds the info text for the current node and pushes it to the controls.
    void RefreshInfoText();

    // ---- search ----------------------------------------------------------------------------
    // Depth first below `start` (aux list before first list at every node); the start itself is
    // never tested. Without `collect` true at the first hit, with `path` leading to it; with
    // `collect` every hit's path goes into the settings' match paths and the answer is false.
    static bool SearchNodes(QNObjectHandle start, SNodeSearchSettings& settings, NodePath& path, bool collect);
    // Expands the rows along the path to `node` (built from the host's parents when `path` is
    // empty); the deepest row whose node lies on it, or null.
    CDataItem* RevealPath(QNObjectHandle node, const NodePath& path);
    // The filter's form: marks the rows along the path as kept.
    CDataItem* MarkPath(QNObjectHandle node, const NodePath& path);
    void FindNode();
    void LocateHostNode();
    void ApplyFilter();

    // Runs the node data dialog of the current node under a run name.
    void ShowNodeData(const char* runName);

    // Whether a click showed a box in the drawing that a later click must clear; one for the
    // whole process.
    static bool IsBoxMarked();
    static void SetBoxMarked(bool marked);

protected:
    bool CreateDialogLayout() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) override;

private:
    friend class CDataItem;

    NodePath PathTo(QNObjectHandle node, const NodePath& path) const;
    bool RevealRow(CDataItem& row, const NodePath& path, size_t depth, CDataItem*& deepest);
    bool MarkRow(CDataItem& row, const NodePath& path, size_t depth, CDataItem*& deepest);
    void ResetRows();
    void PruneUnkept();
    // The loaded node row of a node, or null.
    static CDataItem* FindNodeRow(std::vector<CDataItem>& rows, QNObjectHandle node);
    // Runs the find dialog on the settings; true after OK.
    bool RunFindDialog();

    std::vector<CDataItem> fRows;
    TXString fInfoText;
    KVFC::KVUI::KVListCustomCtrl<CDataItem> fList;
    bool fFilter = false;
    SNodeSearchSettings fSettings;
    QNObjectHandle fRoot = nullptr;
    QNObjectHandle fCurrentNode = nullptr;
    Korvane::IImage* fCollapsedIcon = nullptr;
    Korvane::IImage* fExpandedIcon = nullptr;
    int16_t fIconWidth = 0;
    int16_t fIconHeight = 0;
    KVFC::KVUI::KVCustomCtrlBrush fCurrentRowBrush{51, 153, 255};
    KVFC::KVUI::KVCustomCtrlPen fCurrentRowPen{255, 255, 255};
    KVFC::KVUI::KVCustomCtrlBrush fSizeBarBrush{128, 0, 0};
    KVFC::KVUI::KVCustomCtrlPen fSizeBarPen{128, 0, 0};
    KVFC::KVUI::KVCustomCtrlBrush fSelectedMarkBrush{255, 242, 0};
};

}  // namespace DebugListView::UI
