/*
 * Shows the host document's node tree as an owner-drawn list of CDataItem rows. Node rows stand
 * for a node, and list rows ("AUX->", "FIRST->") stand for a node's aux and member lists, whose
 * node rows load on first count. Each row carries its subtree's byte size, drawn as text and as a
 * bar scaled to the root's size. A click either toggles a row's children or makes its node
 * current, which fills the info text and marks its bounds in the drawing. Find and locate search
 * the host tree depth first and expand rows along the path found; the filter collects every match,
 * keeps the rows on each path and prunes the rest.
 */
#include "tools/node_viewer/CListViewDlg.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "foundation/objects/KVParametricObj.h"
#include "foundation/objects/KVRecordFormatObj.h"
#include "foundation/objects/KVRecordObj.h"
#include "korvane/IImage.h"
#include "tools/node_viewer/CFindObjDlg.h"
#include "tools/node_viewer/CNodeDataDlg.h"
#include "tools/node_viewer/CUtils.h"
#include "tools/node_viewer/NodeHost.h"

namespace DebugListView::UI {
namespace {

namespace Host = Data::NodeHost;
using KVFC::KVUI::KVCustomCtrlDC;

// Nodes of this type are shown with the name of class 0 instead of their own class index's name.
constexpr int16_t kColorPaletteNode = 80;
constexpr uint32_t kTagDMDT = 0x444D4454;  // 'DMDT'
constexpr const char* kSelectedMark = "(selected)";
// Pixel width of the size bar. The size text is drawn 52 pixels after the bar's start, just past
// its end.
constexpr int32_t kBarWidth = 50;

// One byte of a four-character code as the row shows it: control bytes (a zero would end the
// text) as ".".
char CodeChar(uint32_t code, int shift) {
    const auto c = static_cast<unsigned char>((code >> shift) & 0xFF);
    return c < 0x20 ? '.' : static_cast<char>(c);
}

// The process-wide mark flag: a click showed a box in the drawing.
bool sBoxMarked = false;

// The bar's filled width for a size against the whole document, clamped to the bar.
int32_t BarFill(uint64_t size, uint64_t rootSize) {
    // A zero root size draws no fill rather than dividing by zero.
    if (rootSize == 0) return 0;
    const double ratio = std::clamp(static_cast<double>(size) / static_cast<double>(rootSize), 0.0, 1.0);
    // A size of 250 against a root of 1000 gives 50 × 0.25 = 12.5, truncated to 12 pixels; the
    // clamp keeps a larger size within the frame.
    return static_cast<int32_t>(std::trunc(kBarWidth * ratio));
}

ShortRect Rect(int32_t top, int32_t left, int32_t bottom, int32_t right) {
    return ShortRect{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(bottom),
                     static_cast<int16_t>(right)};
}

ShortPoint Point(int32_t v, int32_t h) { return ShortPoint{static_cast<int16_t>(v), static_cast<int16_t>(h)}; }

}  // namespace

// ---- rows ---------------------------------------------------------------------------------------

CListViewDlg::CDataItem::CDataItem(CListViewDlg* owner, int16_t depth, bool shown, QNObjectHandle node)
    : fOwner(owner), fDepth(depth), fNode(node), fKind(kNodeRow), fShown(shown ? 1 : 0) {
    // A node row counts the node's own handle size plus the full recursive size of both of its
    // lists.
    const QNObjectHandle firstAux = Host::GetFirstAux(node);
    const QNObjectHandle firstMember = Host::GetFirstMember(node);
    const uint64_t auxSize = GetListSize(firstAux);
    const uint64_t firstSize = GetListSize(firstMember);
    fSize = Host::GetHandleSize(node) + firstSize + auxSize;
    MakeTexts();
    const auto childDepth = static_cast<int16_t>(depth + 1);
    // Only non-empty lists get a row, aux before members. These list rows reuse the sizes measured
    // above instead of walking the lists again.
    if (firstAux) fChildren.push_back(CDataItem(owner, childDepth, node, kAuxListRow, auxSize));
    if (firstMember) fChildren.push_back(CDataItem(owner, childDepth, node, kFirstListRow, firstSize));
}

CListViewDlg::CDataItem::CDataItem(CListViewDlg* owner, int16_t depth, bool shown, QNObjectHandle node, bool aux)
    : CDataItem(owner, depth, node, aux ? kAuxListRow : kFirstListRow,
                GetListSize(aux ? Host::GetFirstAux(node) : Host::GetFirstMember(node))) {
    // The delegated constructor always shows the row, so the caller's choice is applied
    // afterwards.
    fShown = shown ? 1 : 0;
}

// A list row whose size its node row has measured already.
CListViewDlg::CDataItem::CDataItem(CListViewDlg* owner, int16_t depth, QNObjectHandle node, int32_t kind, uint64_t size)
    : fOwner(owner), fDepth(depth), fNode(node), fSize(size), fKind(kind), fShown(1), fNotLoaded(1) {
    // fNotLoaded makes the first GetChildCount read this list's nodes from the host.
    MakeTexts();
}

// The row and size texts are copied while the children vector is moved, which keeps the children's
// own storage in place. Only the moved row itself changes address.
CListViewDlg::CDataItem::CDataItem(CDataItem&& other) noexcept
    : fOwner(other.fOwner), fDepth(other.fDepth), fRowText(other.fRowText), fSizeText(other.fSizeText),
      fNode(other.fNode), fSize(other.fSize), fKind(other.fKind), fShown(other.fShown), fNotLoaded(other.fNotLoaded),
      fKept(other.fKept), fChildren(std::move(other.fChildren)) {}

CListViewDlg::CDataItem& CListViewDlg::CDataItem::operator=(CDataItem&& other) noexcept {
    if (this == &other) return *this;
    fOwner = other.fOwner;
    fDepth = other.fDepth;
    fRowText = other.fRowText;
    fSizeText = other.fSizeText;
    fNode = other.fNode;
    fSize = other.fSize;
    fKind = other.fKind;
    fShown = other.fShown;
    fNotLoaded = other.fNotLoaded;
    fKept = other.fKept;
    fChildren = std::move(other.fChildren);
    return *this;
}

void CListViewDlg::CDataItem::MakeTexts() {
    // A row without an owner gets an empty row text; list rows have fixed labels.
    if (fKind == kNodeRow) fRowText = fOwner ? fOwner->MakeRowText(fNode) : TXString();
    else fRowText = fKind == kAuxListRow ? "AUX->" : "FIRST->";
    fSizeText = FormatSize(fSize);
}

void CListViewDlg::CDataItem::SetNode(QNObjectHandle node) {
    // Only the size and size text are refreshed; the row text still describes the node from
    // construction time.
    fNode = node;
    fSize = Host::GetHandleSize(node) + GetListSize(Host::GetFirstMember(node)) + GetListSize(Host::GetFirstAux(node));
    fSizeText = FormatSize(fSize);
}

size_t CListViewDlg::CDataItem::GetChildCount() {
    // On the first call, a not-yet-loaded row replaces its children with one hidden node row per
    // member of its list: the aux list for an aux row, the member list otherwise. Later calls
    // return the cached count.
    if (fNotLoaded) {
        fNotLoaded = 0;
        fChildren.clear();
        const auto childDepth = static_cast<int16_t>(fDepth + 1);
        QNObjectHandle member = fKind == kAuxListRow ? Host::GetFirstAux(fNode) : Host::GetFirstMember(fNode);
        for (; member; member = Host::GetNext(member)) fChildren.emplace_back(fOwner, childDepth, false, member);
    }
    return fChildren.size();
}

void CListViewDlg::CDataItem::ClearKept() {
    // Clears the kept flag on every loaded descendant but not on this row, and loads nothing.
    for (CDataItem& child : fChildren) {
        child.fKept = 0;
        child.ClearKept();
    }
}

void CListViewDlg::CDataItem::SetDescendantsShown(bool shown) {
    // Applies to loaded descendants only, never to this row.
    for (CDataItem& child : fChildren) {
        child.SetShown(shown);
        child.SetDescendantsShown(shown);
    }
}

// Layout from left: an indent of one icon width per depth plus 2, the expander icon, the row text,
// the size bar, then the size text. At depth 2 with 16-pixel icons and at.h 0, the icon sits at 34
// and the text at 51.
int32_t CListViewDlg::CDataItem::DrawRow(KVCustomCtrlDC& dc, const ShortPoint& at) {
    CListViewDlg& owner = *fOwner;
    const int32_t v = at.v;
    const int32_t r = owner.fList.GetRowHeight();
    const int32_t w = owner.fIconWidth;
    int32_t x = at.h + w * fDepth + 2;
    // Counting children loads them, so drawing a list row reads its members from the host.
    if (GetChildCount() > 0) {
        // The expanded icon is chosen from the first child alone, since a toggle flips every child
        // together.
        Korvane::IImage* icon = fChildren.front().IsShown() ? owner.fExpandedIcon : owner.fCollapsedIcon;
        if (icon) dc.DrawIcon(Point(v - r, x), icon);
    }
    x = x + w + 1;
    const int32_t textStart = x;
    const int32_t tw = dc.GetTextWidth(fRowText);
    const int32_t sw = dc.GetTextWidth(fSizeText);
    const KVFC::KVUI::KVCustomCtrlPen remembered = dc.GetPen();
    const bool current = fKind == kNodeRow && fNode && fNode == owner.fCurrentNode;
    if (fKind == kNodeRow) {
        if (current) {
            dc.SetBrush(owner.fCurrentRowBrush);
            // The highlight spans the text, the bar and the size text: tw + 58 + sw pixels.
            dc.PaintRect(Rect(v - r, x, v + 1, x + tw + 58 + sw));
            dc.SetPen(owner.fCurrentRowPen);
        }
        const int64_t mark = fRowText.Find(kSelectedMark);
        // The mark is highlighted only if the row text still carries it and the host still reports
        // the node as selected.
        if (mark >= 0 && Host::GetStates(fNode).selected) {
            const int32_t before = x + dc.GetTextWidth(fRowText.Left(static_cast<size_t>(mark)));
            dc.SetBrush(owner.fSelectedMarkBrush);
            dc.PaintRect(Rect(v - r, before, v + 1, before + dc.GetTextWidth(TXString(kSelectedMark))));
        }
    }
    dc.DrawText(Point(v - 3, x + 1), fRowText);
    x = x + 1 + tw + 3;
    dc.SetBrush(owner.fSizeBarBrush);
    dc.SetPen(owner.fSizeBarPen);
    dc.FrameRect(Rect(v - r + 7, x, v - 4, x + kBarWidth));
    dc.PaintRect(Rect(v - r + 7, x, v - 4, x + BarFill(fSize, owner.GetRootSize())));
    // The size text takes the highlight pen on the current row; the pen saved before drawing is
    // restored after it.
    dc.SetPen(current ? owner.fCurrentRowPen : remembered);
    dc.DrawText(Point(v - 3, x + 52), fSizeText);
    dc.SetPen(remembered);
    // This is the right edge of the size text. For the example above it is 51 + tw + sw + 56.
    return textStart + tw + sw + 56;
}

void CListViewDlg::CDataItem::OnRowClick(const KVFC::KVUI::KVCustomCtrl::SMouseEvent& event, bool doubleClick) {
    CListViewDlg& owner = *fOwner;
    Host::ClearMarks();
    // List rows always toggle. A node row toggles only when the click falls in its indent-and-icon
    // zone, and otherwise makes its node current.
    bool toggle = fKind != kNodeRow;
    bool boxShown = false;
    if (fKind == kNodeRow) {
        const int32_t scroll = owner.fList.GetHorizontalScroll();
        const int32_t limit = (fDepth + 1) * owner.fIconWidth + 2;
        // Depth 1 with 16-pixel icons and no scroll gives a limit of 34: a click at x 20 toggles,
        // one at x 40 selects. Once the scroll reaches the limit, the zone is off screen and the
        // row never toggles.
        toggle = limit > scroll && event.x < limit - scroll;
        WorldRect box = Host::StartBox();
        // The bounds start from the host's start box; only a node whose bounds can be read is
        // marked and shown.
        if (Host::GetBounds(fNode, box)) {
            Host::MarkNode(fNode);
            Host::ShowBox(box);
            sBoxMarked = true;
            boxShown = true;
        }
    }
    if (toggle) {
        const size_t count = GetChildCount();
        for (size_t i = 0; i < count; ++i) {
            CDataItem& child = fChildren[i];
            // Each child is flipped on its own. With Alt held, its whole loaded subtree follows
            // the child's new state.
            child.SetShown(!child.IsShown());
            if (event.alt) child.SetDescendantsShown(child.IsShown());
        }
    } else {
        owner.fCurrentNode = fNode;
        owner.RefreshInfoText();
        if (doubleClick) owner.ShowNodeData("ListView_DataItemType");
    }
    owner.fList.RefreshRows();
    // If this click showed no box but an earlier one did, the view goes back to the start box and
    // the flag is cleared.
    if (!boxShown && sBoxMarked) {
        sBoxMarked = false;
        Host::ShowBox(Host::StartBox());
    }
}

// ---- the dialog ---------------------------------------------------------------------------------

CListViewDlg::CListViewDlg() : fList(kTreeList, &fRows) {
    SetSavedSettingsTag("Quillbox::CListViewDlg");
    fCollapsedIcon = Host::CreateImage("Korvane/Images/DVDebugger/Expandable.png");
    fExpandedIcon = Host::CreateImage("Korvane/Images/DVDebugger/Expanded.png");
    // The icon width used for indentation and toggle zones comes from the collapsed image only.
    if (fCollapsedIcon) fCollapsedIcon->GetSize(&fIconWidth, &fIconHeight);
    fRoot = Host::GetRoot();
    fCurrentNode = nullptr;
    // The dialog starts with a single shown row for the document root.
    fRows.emplace_back(this, 0, true, fRoot);
}

CListViewDlg::~CListViewDlg() {
    // Releases the images acquired in the constructor.
    if (fCollapsedIcon) fCollapsedIcon->Release();
    if (fExpandedIcon) fExpandedIcon->Release();
}

// The flag is shared by every dialog in the process, so the mark from one viewer is known to the
// next.
bool CListViewDlg::IsBoxMarked() { return sBoxMarked; }
void CListViewDlg::SetBoxMarked(bool marked) { sBoxMarked = marked; }

bool CListViewDlg::CreateDialogLayout() { return CreateDialogLayoutFromRsrc(kLayoutID); }

void CListViewDlg::OnDDXInitialize() {
    AddDDX_EditText(kInfoText, &fInfoText, true);
    // The owner-drawn list is attached to the dialog and registered before its own attach handler
    // runs.
    fList.AttachDialog(this);
    RegisterControl(&fList, false);
    fList.OnAttachToDialog();
    AddDDX_CheckButton(kFilterCheck, &fFilter);
}

void CListViewDlg::OnUpdateUI() {
    KVDialog::OnUpdateUI();
    EnableControl(kNodeDataButton, fCurrentNode != nullptr);
}

void CListViewDlg::DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs&) {
    switch (controlID) {
    case kInfoText:
        // An event from the info field rebuilds its text from the current node.
        RefreshInfoText();
        break;
    case kNodeDataButton:
        ShowNodeData("ListView_ShowNode");
        break;
    case kLocateButton:
        LocateHostNode();
        break;
    case kFindButton:
        FindNode();
        break;
    case kFilterCheck:
        ApplyFilter();
        break;
    default:
        break;
    }
}

void CListViewDlg::ShowNodeData(const char* runName) {
    // Without a current node nothing opens; runName is passed to the node data dialog's run.
    if (!fCurrentNode) return;
    CNodeDataDlg dialog(fCurrentNode);
    dialog.RunLayoutDialog(runName);
}

// ---- sizes and texts ----------------------------------------------------------------------------

uint64_t CListViewDlg::GetListSize(QNObjectHandle first) {
    uint64_t size = 0;
    // The walk ends at the host's list end and recurses into every member, so a row's size costs a
    // walk of its whole subtree.
    for (QNObjectHandle member = first; !Host::IsListEnd(member); member = Host::GetNext(member))
        size += GetFullSize(member);
    return size;
}

uint64_t CListViewDlg::GetFullSize(QNObjectHandle node) {
    // The node's own handle size plus the recursive size of its member list and its aux list.
    return Host::GetHandleSize(node) + GetListSize(Host::GetFirstMember(node)) + GetListSize(Host::GetFirstAux(node));
}

TXString CListViewDlg::FormatSize(uint64_t size) {
    TXString text;
    // Up to 1023 the exact count is shown; beyond that, one decimal unit step per factor of 1024.
    // For example, 1536 gives "1.50 KB", and sizes of 1024 GB and above stay in GB.
    if (size <= 1023) {
        text.Format("%d bytes", static_cast<int32_t>(size));
        return text;
    }
    double value = static_cast<double>(size) / 1024.0;
    if (value < 1024.0) {
        text.Format("%.2f KB", value);
        return text;
    }
    value /= 1024.0;
    if (value < 1024.0) {
        text.Format("%.2f MB", value);
        return text;
    }
    text.Format("%.2f GB", value / 1024.0);
    return text;
}

TXString CListViewDlg::MakeRowText(QNObjectHandle node) const {
    TXString text;
    // A null node gives an empty text and the root a fixed header; all other nodes get type,
    // detail, class, name, index, flags and address.
    if (!node) return text;
    if (node == fRoot) {
        text.Format("Drawing Header (%IX)", reinterpret_cast<uintptr_t>(node));
        return text;
    }
    const int16_t type = Host::GetType(node);
    TXString detail;
    // The bracketed detail depends on the type: the parametric name, the user data tag (with the
    // secondary code for 'DMDT'), a format or record name, or otherwise the name of the node's
    // definition, if there is one.
    if (type == Host::kParametricNode) {
        detail.Format(" [%s]", KVFC::KVObjects::KVParametricObj(node).GetUniversalName().GetCharPtr());
    } else if (type == Host::kUserDataNode) {
        const uint32_t tag = Host::GetUserDataTag(node);
        if (tag == kTagDMDT) {
            const uint32_t code = Host::GetUserDataSecondaryCode(node);
            detail.Format(" [%c%c%c%c '%c%c%c%c']", CodeChar(tag, 24), CodeChar(tag, 16), CodeChar(tag, 8),
                          CodeChar(tag, 0), CodeChar(code, 24), CodeChar(code, 16), CodeChar(code, 8), CodeChar(code, 0));
        } else {
            detail.Format(" [%c%c%c%c]", CodeChar(tag, 24), CodeChar(tag, 16), CodeChar(tag, 8), CodeChar(tag, 0));
        }
    } else if (type == Host::kFormatNode) {
        detail.Format(" [%s]", KVFC::KVObjects::KVRecordFormatObj(node, false).GetFormatName().GetCharPtr());
    } else if (type == Host::kRecordNode) {
        detail.Format(" [%s]", KVFC::KVObjects::KVRecordObj(node, false).GetRecordName().GetCharPtr());
    } else if (QNObjectHandle definition = Host::GetDefinition(node)) {
        detail.Format(" [%s]", Host::GetName(definition).GetCharPtr());
    }
    const int32_t classIndex = Host::GetClassIndex(node);
    const TXString className = Host::GetClassName(type == kColorPaletteNode ? 0 : classIndex);
    const Host::SStates states = Host::GetStates(node);
    // Upper case means the state is set: a visible, selected, unlocked node shows "lVS".
    const char flags[4] = {states.locked ? 'L' : 'l', states.visible ? 'V' : 'v', states.selected ? 'S' : 's', 0};
    // A selected node's text ends in the mark that DrawRow highlights.
    text.Format("%s(%d)%s Class: %s(%d) SysName: %s(%d) [%s] (%IX)%s",
                Data::CUtils::Instance().GetTypeName(type).GetCharPtr(), type, detail.GetCharPtr(),
                className.GetCharPtr(), classIndex, Host::GetName(node).GetCharPtr(), Host::GetInternalIndex(node),
                flags, reinterpret_cast<uintptr_t>(node), states.selected ? kSelectedMark : "");
    return text;
}

TXString CListViewDlg::MakeInfoText(QNObjectHandle node) const {
    TXString info;
    // The root and a null node have no info text.
    if (!node || node == fRoot) return info;
    TXString line;
    const int16_t type = Host::GetType(node);
    info.Format("%s(%d)", Data::CUtils::Instance().GetTypeName(type).GetCharPtr(), type);
    line.Format("\r\nAddress: 0x%IX Handle Size: %d bytes", reinterpret_cast<uintptr_t>(node),
                static_cast<int32_t>(Host::GetHandleSize(node)));
    info.AppendCString(line.GetCharPtr());
    const Host::SStates states = Host::GetStates(node);
    line.Format("\r\nTagSel: %s%s%s", states.locked ? "locked," : "", states.visible ? "vis," : "",
                states.selected ? "sel," : "");
    info.AppendCString(line.GetCharPtr());
    const int32_t classIndex = Host::GetClassIndex(node);
    line.Format("\r\nClass: %s(%d) SysName: %s(%d)",
                Host::GetClassName(type == kColorPaletteNode ? 0 : classIndex).GetCharPtr(), classIndex,
                Host::GetName(node).GetCharPtr(), Host::GetInternalIndex(node));
    info.AppendCString(line.GetCharPtr());
    const TXString uuid = Host::GetUUIDText(node);
    if (uuid.GetLength() > 0) {
        line.Format("\r\nUuid: %s", uuid.GetCharPtr());
        info.AppendCString(line.GetCharPtr());
    }
    const Host::SLineStylePenFill style = Host::GetLineStylePenFill(node);
    const ObjectColorRecord colors = Host::GetColors(node);
    line.Format("\r\nLine Style: %d Pen: %d Fill: %dColor: (fillFore: %d, fillBack: %d, penFore: %d, penBack: %d)",
                style.lineStyle, style.pen, style.fill, static_cast<uint16_t>(colors.fillFore),
                static_cast<uint16_t>(colors.fillBack), static_cast<uint16_t>(colors.penFore),
                static_cast<uint16_t>(colors.penBack));
    info.AppendCString(line.GetCharPtr());
    const WorldRect start = Host::StartBox();
    WorldRect box = start;
    // If GetBounds leaves the box at the start value, or the box comes back inverted, it is
    // reported as empty; equal corners are shown as a point.
    Host::GetBounds(node, box);
    const bool untouched = box.top == start.top && box.left == start.left && box.bottom == start.bottom &&
                           box.right == start.right;
    if (box.top < box.bottom || box.right < box.left || untouched)
        line = "\r\nBox: <empty>";
    else if (box.bottom == box.top && box.left == box.right)
        line.Format("\r\nBox: (point x: %.2f, y: %.2f)", box.left, box.top);
    else
        line.Format("\r\nBox: (L: %.2f, T: %.2f, R: %.2f, B: %.2f)", box.left, box.top, box.right, box.bottom);
    info.AppendCString(line.GetCharPtr());
    line.Format("\r\nPlanarRefID: 0x%.4X", static_cast<uint32_t>(Host::GetPlanarReferenceID(node)));
    info.AppendCString(line.GetCharPtr());
    return info;
}

void CListViewDlg::RefreshInfoText() {
    fInfoText = MakeInfoText(fCurrentNode);
    // Before the dialog is set up, only the field value changes.
    if (IsSetUp()) ExchangeDDX(true);
}

// ---- search -------------------------------------------------------------------------------------

bool CListViewDlg::SearchNodes(QNObjectHandle start, SNodeSearchSettings& settings, NodePath& path, bool collect) {
    // The walk is depth first and pre-order, aux list before member list, and start itself is
    // never tested. path holds the chain from the root to the current member's parent. On a first
    // hit, it returns at once with that chain and with settings.handle set to the hit.
    if (!start) return false;
    const QNObjectHandle lists[2] = {Host::GetFirstAux(start), Host::GetFirstMember(start)};
    for (QNObjectHandle first : lists) {
        for (QNObjectHandle member = first; member; member = Host::GetNext(member)) {
            bool hit = false;
            switch (settings.kind) {
            case SNodeSearchSettings::kByType:
                hit = Host::GetType(member) == settings.type;
                break;
            case SNodeSearchSettings::kByName:
                hit = Host::GetName(member).CompareNoCase(settings.name.GetCharPtr()) == 0;
                break;
            case SNodeSearchSettings::kByIndex:
                hit = Host::GetInternalIndex(member) == settings.index;
                break;
            case SNodeSearchSettings::kByHandle:
                hit = member == settings.handle;
                break;
            case SNodeSearchSettings::kReferenceNode:
                hit = member == settings.referenceNode;
                break;
            default:
                break;
            }
            if (hit) {
                settings.handle = member;
                // In collect mode every hit is recorded as its full path and the walk goes on.
                // Nothing returns true then, so the whole tree is visited, and settings.handle
                // ends as the last hit.
                if (!collect) return true;
                NodePath found = path;
                found.push_back(member);
                settings.matchPaths.push_back(std::move(found));
            }
            const size_t length = path.size();
            path.push_back(member);
            if (SearchNodes(member, settings, path, collect)) return true;
            // A subtree that found nothing gives back the path it appended.
            path.resize(length);
        }
    }
    return false;
}

NodePath CListViewDlg::PathTo(QNObjectHandle node, const NodePath& path) const {
    NodePath full;
    // With no path given, the chain is built from the node up through its parents and reversed, so
    // the root comes first.
    if (path.empty()) {
        for (QNObjectHandle n = node; n; n = Host::GetParent(n)) full.push_back(n);
        std::reverse(full.begin(), full.end());
        return full;
    }
    full = path;
    full.push_back(node);
    return full;
}

bool CListViewDlg::RevealRow(CDataItem& row, const NodePath& path, size_t depth, CDataItem*& deepest) {
    if (depth >= path.size()) return false;
    auto showChildren = [&row]() {
        for (CDataItem& child : row.GetLoadedChildren()) child.SetShown(true);
    };
    // A node row must match path[depth] to go one level deeper. List rows are passed through at
    // the same depth, because paths hold only nodes.
    if (row.GetNode() == path[depth] && row.GetKind() == CDataItem::kNodeRow) {
        deepest = &row;
        const size_t count = row.GetChildCount();
        if (depth + 1 == path.size() || count == 0) {
            // At the target, or at a matching row with no children, its children are shown so the
            // target's contents can be seen.
            showChildren();
            return true;
        }
        for (size_t i = 0; i < count; ++i)
            if (RevealRow(row.GetChildAt(i), path, depth + 1, deepest)) {
                // On the way back, each row on the path shows all its loaded children, the
                // siblings of the path included.
                showChildren();
                return true;
            }
        return false;
    }
    if (row.GetKind() == CDataItem::kNodeRow) return false;
    const size_t count = row.GetChildCount();
    for (size_t i = 0; i < count; ++i)
        if (RevealRow(row.GetChildAt(i), path, depth, deepest)) {
            showChildren();
            return true;
        }
    return false;
}

CListViewDlg::CDataItem* CListViewDlg::RevealPath(QNObjectHandle node, const NodePath& path) {
    const NodePath full = PathTo(node, path);
    CDataItem* deepest = nullptr;
    for (CDataItem& row : fRows)
        if (RevealRow(row, full, 0, deepest)) {
            row.SetShown(true);
            break;
        }
    return deepest;
}

bool CListViewDlg::MarkRow(CDataItem& row, const NodePath& path, size_t depth, CDataItem*& deepest) {
    if (depth >= path.size()) return false;
    // Unlike RevealRow, every child is tried and each child on a successful route is flagged kept,
    // which is what PruneUnkept relies on.
    const bool matches = row.GetNode() == path[depth] && row.GetKind() == CDataItem::kNodeRow;
    if (!matches && row.GetKind() == CDataItem::kNodeRow) return false;
    size_t next = depth;
    if (matches) {
        deepest = &row;
        if (depth + 1 == path.size()) {
            for (CDataItem& child : row.GetLoadedChildren()) child.SetShown(true);
            return true;
        }
        next = depth + 1;
    }
    const size_t count = row.GetChildCount();
    // A matching node that is not the target but has no children fails the path.
    if (count == 0) return false;
    bool any = false;
    for (size_t i = count; i-- > 0;) {
        CDataItem& child = row.GetChildAt(i);
        if (MarkRow(child, path, next, deepest)) {
            child.SetKept(true);
            any = true;
        }
    }
    if (!any) return false;
    for (CDataItem& child : row.GetLoadedChildren()) child.SetShown(true);
    return true;
}

CListViewDlg::CDataItem* CListViewDlg::MarkPath(QNObjectHandle node, const NodePath& path) {
    const NodePath full = PathTo(node, path);
    CDataItem* deepest = nullptr;
    // Only the first top row is searched, and it is kept too, so the root row survives pruning.
    if (!fRows.empty() && MarkRow(fRows.front(), full, 0, deepest)) {
        fRows.front().SetShown(true);
        fRows.front().SetKept(true);
    }
    return deepest;
}

bool CListViewDlg::RunFindDialog() {
    CFindObjDlg dialog(fSettings);
    // The settings change only when the dialog returns 1.
    if (dialog.RunLayoutDialog("ListViewFindObject") != 1) return false;
    dialog.GetSearchSettings(fSettings);
    return true;
}

void CListViewDlg::FindNode() {
    // While the filter is on, Find runs the filter instead of a single search.
    if (fFilter) {
        ApplyFilter();
        return;
    }
    if (!RunFindDialog()) return;
    fCurrentNode = nullptr;
    NodePath path{fRoot};
    // path starts at the root, so for a hit B under root → A the search leaves {root, A}, and
    // PathTo appends B.
    if (SearchNodes(fRoot, fSettings, path, false)) {
        fCurrentNode = fSettings.handle;
        fList.SetRowToReveal(RevealPath(fCurrentNode, path));
        fList.RefreshRows();
    }
    // A miss leaves no current node, so the info text is emptied.
    RefreshInfoText();
}

void CListViewDlg::LocateHostNode() {
    fCurrentNode = nullptr;
    SNodeSearchSettings local;
    local.kind = SNodeSearchSettings::kReferenceNode;
    local.referenceNode = Host::GetReferenceNode();
    NodePath path{fRoot};
    if (SearchNodes(fRoot, local, path, false)) {
        // The next find dialog preselects type 4 in its list.
        fSettings.handle = local.handle;
        fSettings.type = 4;
        fCurrentNode = local.handle;
        fList.SetRowToReveal(RevealPath(fCurrentNode, path));
        fList.RefreshRows();
    }
    RefreshInfoText();
}

void CListViewDlg::ResetRows() {
    // The reveal pointer points into the rows about to be destroyed, so it is cleared first.
    fList.SetRowToReveal(nullptr);
    fRows.clear();
    fRows.emplace_back(this, 0, true, fRoot);
}

void CListViewDlg::PruneUnkept() {
    // Post-order: each list's children are pruned before unkept rows are erased from the list
    // itself. Top rows are never erased.
    std::function<void(std::vector<CDataItem>&)> prune = [&prune](std::vector<CDataItem>& rows) {
        for (CDataItem& row : rows) prune(row.GetLoadedChildren());
        std::erase_if(rows, [](const CDataItem& row) { return !row.IsKept(); });
    };
    for (CDataItem& top : fRows) prune(top.GetLoadedChildren());
}

void CListViewDlg::ApplyFilter() {
    // Turning the filter off rebuilds the full tree from the root. A cancelled dialog leaves the
    // filtered rows as they were.
    if (!fFilter) {
        ResetRows();
        fList.RefreshRows();
        return;
    }
    if (!RunFindDialog()) {
        fList.RefreshRows();
        return;
    }
    fCurrentNode = nullptr;
    NodePath path{fRoot};
    fSettings.matchPaths.clear();
    // Collects every match from a fresh path; match order follows the depth-first walk.
    SearchNodes(fRoot, fSettings, path, true);
    ResetRows();
    QNObjectHandle reveal = nullptr;
    for (const NodePath& match : fSettings.matchPaths) {
        // Each match becomes current in turn, so the last one stays current and sets the info
        // text. Only the last successful mark decides which row to reveal.
        fCurrentNode = match.back();
        // match starts at the root, so dropping its last node gives PathTo the ancestors it
        // extends back to the full path.
        const NodePath above(match.begin(), match.end() - 1);
        if (CDataItem* row = MarkPath(fCurrentNode, above)) reveal = row->GetNode();
        RefreshInfoText();
    }
    PruneUnkept();
    // Pruning moves rows within their lists: the row to reveal is found again after it.
    if (reveal) fList.SetRowToReveal(FindNodeRow(fRows, reveal));
    fList.RefreshRows();
}

CListViewDlg::CDataItem* CListViewDlg::FindNodeRow(std::vector<CDataItem>& rows, QNObjectHandle node) {
    // Searches loaded rows only, depth first, and returns the first node row for the node.
    for (CDataItem& row : rows) {
        if (row.GetKind() == CDataItem::kNodeRow && row.GetNode() == node) return &row;
        if (CDataItem* found = FindNodeRow(row.GetLoadedChildren(), node)) return found;
    }
    return nullptr;
}

}  // namespace DebugListView::UI
