// Windows of running dialogs, the host's plain item look, custom-control data and snapshots.
#include "SimDialogWindows.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "SimDialogs.h"
#include "SimDrawing.h"
#include "SimHost.h"
#include "sdk/HXDialogs.h"
#include "win/Gdi.h"
#include "win/Window.h"
#include "win/WindowStandIn.h"

namespace KorvaneSim {
namespace {

// The layout's measures, in pixels at 96 DPI.
constexpr int32_t kMargin = 8;
// Containers place their contents this far below their top. Group box frames start at half this
// height, so the title sits on the frame's top line.
constexpr int32_t kTitleHeight = 20;
// The strip of tabs above a tab control's panes; swap controls have no strip, so their panes start
// at the control's top.
constexpr int32_t kTabHeight = 24;
// One text line. Edit fields and lists with a height count that height in these lines; every other
// text item is one line tall.
constexpr int32_t kLineHeight = 20;
constexpr int32_t kTextSize = 12;
constexpr int32_t kBoxRoom = 16;          // a check box or radio button before its text
constexpr int32_t kButtonMinWidth = 64;
constexpr int32_t kButtonHeight = 22;
constexpr int32_t kDefaultColumns = 10;   // a control without text or width
// Place clamps coordinates to ±1048576. Sums of an anchor edge and an indent or spacing are formed
// in 64 bits first, so they always come back into 32 bits.
constexpr int32_t kFar = 1 << 20;         // placements stay within this distance of the origin
// The bit pattern 0xFFFF, which reads as -1 in 16 bits. GetControlOrigin answers it for an item
// that never had custom data set.
constexpr int16_t kNoOrigin = static_cast<int16_t>(0xFFFF);
// The host answers its scroll origin in 16 bits with 0xFFFF for none: it scrolls no further.
constexpr int32_t kMaxOrigin = 0xFFFE;

// What SetCustomControlData stored for one custom control. `set` tells such an entry from a
// default one. ScrollItem moves values[2] and values[3] within the bounds given by values[0] and
// values[1].
struct CustomData {
    bool set = false;
    std::array<int32_t, 5> values{};  // extent width, extent height, origin h, origin v, step
    std::array<uint8_t, 3> flags{};
};

// The windows of one dialog: its top window, and one child window per item, keyed by item id.
struct RunWindows {
    Win::HWND top = nullptr;
    std::map<int32_t, Win::HWND> items;
};

// All state of this file, replaced as a whole by InstallDialogWindows. `owners` leads from a
// window back to its dialog and item for ItemProc and Paint, so it must lose a window's entry when
// that window goes.
struct Store {
    std::map<int32_t, RunWindows> runs;                              // by dialog id
    std::map<Win::HWND, std::pair<int32_t, int32_t>> owners;         // item window -> (dialog, item)
    std::map<std::pair<int32_t, int32_t>, CustomData> customData;   // (dialog, item)
    // A file name armed by SnapshotAtClose. DestroyRunWindows writes it once and clears it;
    // snapshotWritten stays empty until that write has happened.
    std::string snapshotAtClose;
    std::optional<bool> snapshotWritten;
};

// A function-local static: one Store per process, created on first use.
Store& S() {
    static Store store;
    return store;
}

// Kinds whose contents are laid out inside them. PlaceItem tests IsPaneHolder first, so tab and
// swap controls take the pane branch.
bool IsContainerKind(const std::string& kind) {
    return kind == "groupBox" || kind == "checkGroupBox" || kind == "radioGroupBox" || kind == "tabControl" ||
           kind == "swapControl" || kind == "tabPane" || kind == "swapPane";
}
bool IsPaneHolder(const std::string& kind) { return kind == "tabControl" || kind == "swapControl"; }
// Sizes in pixels rather than characters. This matches any kind whose name contains "icture", with
// either case of its first letter.
bool IsPixelSized(const std::string& kind) { return kind == "customControl" || kind.find("icture") != std::string::npos; }
bool IsDialogButton(const std::string& kind) { return kind == "ok" || kind == "cancel"; }
bool IsButton(const std::string& kind) { return IsDialogButton(kind) || kind == "pushButton" || kind == "imageButton"; }
bool IsList(const std::string& kind) { return kind == "listBox" || kind == "listBrowser" || kind == "treeControl"; }
bool IsPopup(const std::string& kind) {
    // Any kind whose name contains "Popup" counts, besides the pull-down menu.
    return kind == "pullDownMenu" || kind == "classPopup" || kind.find("Popup") != std::string::npos;
}

// The item's text as the host reads it.
std::u16string WideText(const SimDialogItem& item) {
    return HostWideText(item.text.data(), item.text.size(), item.textEncoding);
}

// Both take 64-bit values, so a sum computed before the clamp cannot wrap. Side keeps a length
// within 0..kMaxItemSide; Place keeps a position within ±kFar.
int32_t Side(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, kMaxItemSide)); }
int32_t Place(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, -kFar, kFar)); }

// The pane of a tab or swap control that shows: by id for tabs, by index for swap controls.
int32_t ShownPane(const SimDialogItem& holder) {
    // With no panes the answer is 0, which matches no entry of `panes`.
    if (holder.panes.empty()) return 0;
    // Swap controls keep an index; one out of range falls back to the first pane. For panes {12,
    // 15}, shownPane 1 gives 15 and shownPane 5 gives 12.
    if (holder.kind == "swapControl")
        return holder.shownPane >= 0 && holder.shownPane < static_cast<int32_t>(holder.panes.size())
                   ? holder.panes[static_cast<size_t>(holder.shownPane)]
                   : holder.panes[0];
    // Tab controls keep a pane id; an id not in the list falls back to the first pane. For panes
    // {12, 15}, shownPane 15 gives 15 and shownPane 1 gives 12.
    return std::find(holder.panes.begin(), holder.panes.end(), holder.shownPane) != holder.panes.end() ? holder.shownPane
                                                                                                      : holder.panes[0];
}

// Items by container, in creation order.
std::map<int32_t, std::vector<const SimDialogItem*>> ContentsOf(const SimDialog& dialog) {
    // Key 0 collects the top-level items. The pointers point into dialog.items, so the map holds
    // only while that vector is unchanged.
    std::map<int32_t, std::vector<const SimDialogItem*>> contents;
    for (const SimDialogItem& item : dialog.items) contents[item.parent].push_back(&item);
    return contents;
}

// One pass that computes each item's rectangle in 96-DPI pixels, in creation order. An anchor is
// only found if it was placed before the item that names it.
class Layout {
public:
    explicit Layout(const SimDialog& dialog) : fContents(ContentsOf(dialog)) {}

    SimDialogLayout Run() {
        // Top-level contents start one margin in from the corner; OK and Cancel are skipped there
        // and placed below.
        const Win::RECT box = PlaceContents(0, kMargin, kMargin, 0);
        // An empty dialog answers the box (8, 8, 8, 8), so `content` is false and the button row
        // starts at the top margin.
        const bool content = box.right > kMargin || box.bottom > kMargin;
        // OK and Cancel: a row at the bottom right, OK first.
        std::vector<const SimDialogItem*> buttons;
        // The kind loop is outside, so every OK button comes before every Cancel, whatever their
        // creation order.
        for (const char* kind : {"ok", "cancel"})
            for (const SimDialogItem* item : Contents(0))
                if (item->kind == kind) buttons.push_back(item);
        int32_t rowWidth = 0;
        // Widths joined by one margin each. Two buttons 64 wide give 64 + 8 + 64 = 136.
        for (const SimDialogItem* button : buttons) rowWidth += (rowWidth ? kMargin : 0) + ButtonWidth(*button);
        const int32_t rowTop = content ? box.bottom + kMargin : kMargin;
        SimDialogLayout out;
        // Wide enough for the contents and for the button row, plus a right margin. Contents
        // reaching x = 200 with a row of 136 give max(200, 144) + 8 = 208.
        out.width = std::clamp(std::max(box.right, kMargin + rowWidth) + kMargin, 1, kMaxDialogSide);
        out.height = std::clamp(rowTop + (buttons.empty() ? 0 : kButtonHeight) + kMargin, 1, kMaxDialogSide);
        // The row ends where the widest of content and row ends. With 200 and 136, left is 64, so
        // the buttons cover 64..128 and 136..200.
        int32_t left = std::max(box.right, kMargin + rowWidth) - rowWidth;
        for (const SimDialogItem* button : buttons) {
            const int32_t width = ButtonWidth(*button);
            fRects[button->id] = Win::RECT{left, rowTop, left + width, rowTop + kButtonHeight};
            left += width + kMargin;
        }
        // The rectangles are moved out, so Run is meant to be called once per Layout, as
        // LayoutDialog does.
        out.rects = std::move(fRects);
        return out;
    }

private:
    // A static empty vector stands in for containers without items, so callers always get a
    // reference.
    const std::vector<const SimDialogItem*>& Contents(int32_t container) const {
        static const std::vector<const SimDialogItem*> none;
        auto it = fContents.find(container);
        return it == fContents.end() ? none : it->second;
    }

    static int32_t TextWidth(const SimDialogItem& item) { return KorvaneSim::TextWidth(WideText(item).c_str(), kTextSize); }
    static int32_t ButtonWidth(const SimDialogItem& item) {
        // At least 64 pixels, else the text plus a margin on each side, clamped to an item's
        // largest side.
        return Side(std::max(kButtonMinWidth, TextWidth(item) + 2 * kMargin));
    }

    // Places the contents of a container from (x, y); answers their bounding box (or an empty
    // one at (x, y)). OK and Cancel of the dialog itself are placed last, by Run.
    Win::RECT PlaceContents(int32_t container, int32_t x, int32_t y, int depth) {
        // An empty box at (x, y). Past kMaxLayoutDepth nothing more is placed, and those items get
        // no rectangle.
        Win::RECT box{x, y, x, y};
        if (depth > kMaxLayoutDepth) return box;
        const Win::RECT* previous = nullptr;
        for (const SimDialogItem* item : Contents(container)) {
            // Only at the top level; an OK or Cancel inside a container is laid out like any other
            // item.
            if (container == 0 && IsDialogButton(item->kind)) continue;
            int32_t left = x, top = y;
            // An item anchored to itself, or to an item not placed yet, is treated as unanchored.
            auto anchor = item->anchor != item->id ? fRects.find(item->anchor) : fRects.end();
            using R = SimDialogItem::Relation;
            // Below puts the item under its anchor, shifted right by `indent` and down by
            // `spacing`. Right puts it one margin right of the anchor with the same top. Otherwise
            // it goes straight under the previous sibling with no gap; the first item sits at (x,
            // y).
            if (item->relation == R::Below && anchor != fRects.end()) {
                left = Place(int64_t{anchor->second.left} + item->indent);
                top = Place(int64_t{anchor->second.bottom} + item->spacing);
            } else if (item->relation == R::Right && anchor != fRects.end()) {
                left = Place(int64_t{anchor->second.right} + kMargin);
                top = anchor->second.top;
            } else if (previous) {
                left = previous->left;
                top = previous->bottom;
            }
            const Win::RECT r = PlaceItem(*item, left, top, depth);
            fRects[item->id] = r;
            // The pointer points into fRects; std::map keeps element references valid while later
            // items are inserted.
            previous = &fRects[item->id];
            box.right = std::max(box.right, r.right);
            box.bottom = std::max(box.bottom, r.bottom);
        }
        return box;
    }

    Win::RECT PlaceItem(const SimDialogItem& item, int32_t left, int32_t top, int depth) {
        if (IsPaneHolder(item.kind)) {
            // Every pane is laid out in the same place; only the shown one is drawn.
            const bool tabs = item.kind == "tabControl";
            // Panes start below the tab strip for tab controls and at the top for swap controls.
            const int32_t paneTop = top + (tabs ? kTabHeight : 0);
            // The holder is at least 100 pixels wide and one margin high below the pane top, even
            // with no panes.
            int32_t right = left + 100, bottom = paneTop + kMargin;
            int32_t tabsRight = left;
            std::vector<int32_t> panes;
            for (const SimDialogItem* pane : Contents(item.id)) {
                // Depth grows by two, one level for the pane and one for its contents, which is
                // why TreeOrder allows kMaxLayoutDepth + 2.
                const Win::RECT inner = PlaceContents(pane->id, left + kMargin, paneTop + kMargin, depth + 2);
                right = std::max(right, inner.right + kMargin);
                bottom = std::max(bottom, inner.bottom + kMargin);
                tabsRight += TabWidth(*pane);
                panes.push_back(pane->id);
            }
            // A tab control is also wide enough for all its tabs side by side, plus a margin.
            if (tabs) right = std::max(right, tabsRight + kMargin);
            right = std::min(right, left + kMaxItemSide);
            bottom = std::min(bottom, top + kMaxItemSide);
            // Every pane gets the same rectangle under the strip, so pane windows overlap; Shows
            // keeps all but the shown one hidden.
            for (int32_t pane : panes) fRects[pane] = Win::RECT{left, paneTop, right, bottom};
            return Win::RECT{left, top, right, bottom};
        }
        if (IsContainerKind(item.kind)) {
            const Win::RECT inner = PlaceContents(item.id, left + kMargin, top + kTitleHeight, depth + 1);
            // Room for the title: its text, a box for check or radio group boxes, and three
            // margins. A check group box with text 50 wide needs 50 + 16 + 24 = 90, so the item is
            // max(inner right + 8, left + 90, left + 100) wide.
            const int32_t title = TextWidth(item) + (item.kind == "groupBox" ? 0 : kBoxRoom) + 3 * kMargin;
            const int32_t right = std::max({inner.right + kMargin, left + title, left + 100});
            // At least 40 pixels tall, even when empty.
            const int32_t bottom = std::max(inner.bottom + kMargin, top + 40);
            return Win::RECT{left, top, std::min(right, left + kMaxItemSide), std::min(bottom, top + kMaxItemSide)};
        }
        // Pixel-sized items keep their own width and height, or 40 × 20 if none is given.
        if (IsPixelSized(item.kind))
            return Win::RECT{left, top, left + (item.width > 0 ? Side(item.width) : 40),
                             top + (item.height > 0 ? Side(item.height) : 20)};
        const int32_t advance = AverageCharWidth(kTextSize);
        int64_t width = 0;
        // If the average advance were 6, an edit field of width 20 would be 120 pixels wide.
        if (item.width > 0) width = int64_t{item.width} * advance;  // given in characters
        else if (IsButton(item.kind)) width = ButtonWidth(item);
        else if (item.text.empty() && !IsToggle(item.kind) && !IsRadio(item.kind)) width = kDefaultColumns * advance;
        else width = TextWidth(item) + 2 * advance + (IsToggle(item.kind) || IsRadio(item.kind) ? kBoxRoom : 0);
        // Edit fields and lists take `height` as a count of lines; with height 3 they are 60
        // pixels tall. Every other kind gets one line, except buttons, which get 22 pixels.
        const bool lines = (item.kind == "editText" || IsList(item.kind)) && item.height > 0;
        const int64_t height = IsButton(item.kind) ? kButtonHeight : int64_t{lines ? item.height : 1} * kLineHeight;
        // Never narrower than two characters.
        return Win::RECT{left, top, left + Side(std::max<int64_t>(width, 2 * advance)), top + Side(height)};
    }

    static int32_t TabWidth(const SimDialogItem& pane) { return TextWidth(pane) + 2 * kMargin; }

    std::map<int32_t, std::vector<const SimDialogItem*>> fContents;
    std::map<int32_t, Win::RECT> fRects;
};

// Items that show: visible, and not inside a pane that is not the shown one. The walk up the
// containers takes at most one step per item.
bool Shows(const SimDialog& dialog, const SimDialogItem& item) {
    // A parent chain longer than the item count must loop, so the walk stops there and answers
    // "does not show".
    size_t steps = 0;
    for (const SimDialogItem* at = &item; at; at = at->parent ? dialog.Find(at->parent) : nullptr) {
        if (++steps > dialog.items.size()) return false;
        if (!at->visible) return false;
        if (at->parent) {
            const SimDialogItem* holder = dialog.Find(at->parent);
            // A pane shows only while it is its holder's shown pane; everything inside a hidden
            // pane inherits that through the walk.
            if (holder && IsPaneHolder(holder->kind) && ShownPane(*holder) != at->id) return false;
        }
    }
    return true;
}

// ---- the host's look of items -----------------------------------------------------------------

constexpr double kDialogGrey = 0.93;

// A DPI below 1 counts as 1. 96 DPI gives 1.0; 144 gives 1.5.
double Scale() { return std::max(1, Win::StandIn::ScreenDpi()) / 96.0; }
// Rounds to the nearest pixel. A rectangle's edges are scaled one by one, so a scaled width can
// differ by one from the width scaled alone.
int32_t Scaled(int64_t value, double scale) { return static_cast<int32_t>(std::lround(static_cast<double>(value) * scale)); }
Win::RECT Scaled(const Win::RECT& r, double scale) {
    return Win::RECT{Scaled(r.left, scale), Scaled(r.top, scale), Scaled(r.right, scale), Scaled(r.bottom, scale)};
}

class Painter {
public:
    // Text size at this scale, at least one pixel: 12 at scale 1.5 gives 18.
    Painter(cairo_t* cr, double scale) : fCr(cr), fScale(scale), fSize(std::max(1, Scaled(kTextSize, scale))) {}
    int32_t px(double v) const { return static_cast<int32_t>(std::lround(v * fScale)); }
    int32_t size() const { return fSize; }
    void Grey(double v) { cairo_set_source_rgb(fCr, v, v, v); }
    void Fill(double x, double y, double w, double h, double grey) {
        Grey(grey);
        cairo_rectangle(fCr, x, y, w, h);
        cairo_fill(fCr);
    }
    // A one-pixel (or thicker) frame inside the rectangle.
    void Frame(double x, double y, double w, double h, double grey, double width = 1) {
        Grey(grey);
        cairo_set_line_width(fCr, width);
        // Cairo strokes on both sides of the path, so insetting by half the width keeps the whole
        // line inside the rectangle.
        cairo_rectangle(fCr, x + width / 2, y + width / 2, w - width, h - width);
        cairo_stroke(fCr);
    }
    void Line(double x0, double y0, double x1, double y1, double width) {
        cairo_set_line_width(fCr, width);
        cairo_move_to(fCr, x0, y0);
        cairo_line_to(fCr, x1, y1);
        cairo_stroke(fCr);
    }
    // Text with its top at y, in black unless another colour is set after Grey.
    void Text(const std::u16string& text, double x, double y, double grey = 0) {
        if (text.empty()) return;
        Grey(grey);
        // DrawTextAt takes a baseline, so adding the ascent puts the text's top at y.
        DrawTextAt(fCr, text.c_str(), x, y + TextAscent(fSize), fSize);
    }
    double TextWidth(const std::u16string& text) const { return KorvaneSim::TextWidth(text.c_str(), fSize); }
    // A check box at (x, y) of the text's size; checked draws a tick, mixed a filled square.
    void Box(double x, double y, bool checked, bool mixed) {
        // The box is as tall as the text, so it lines up with a label drawn at the same y.
        const double side = fSize;
        Fill(x, y, side, side, 1);
        Frame(x, y, side, side, 0.3);
        Grey(0);
        if (mixed) {
            Fill(x + side * 0.25, y + side * 0.25, side * 0.5, side * 0.5, 0.2);
        } else if (checked) {
            cairo_set_line_width(fCr, std::max(1.5, side / 6));
            cairo_move_to(fCr, x + side * 0.2, y + side * 0.5);
            cairo_line_to(fCr, x + side * 0.42, y + side * 0.75);
            cairo_line_to(fCr, x + side * 0.8, y + side * 0.22);
            cairo_stroke(fCr);
        }
    }
    void Radio(double x, double y, bool checked) {
        const double r = fSize / 2.0;
        // Starting a new path keeps the arc from being joined by a line to an earlier current
        // point.
        cairo_new_path(fCr);
        cairo_arc(fCr, x + r, y + r, r - 0.5, 0, 2 * std::numbers::pi);
        Grey(1);
        // fill_preserve keeps the circle's path so the outline can be stroked on the same shape.
        cairo_fill_preserve(fCr);
        Grey(0.3);
        cairo_set_line_width(fCr, 1);
        cairo_stroke(fCr);
        if (checked) {
            cairo_arc(fCr, x + r, y + r, r * 0.45, 0, 2 * std::numbers::pi);
            Grey(0);
            cairo_fill(fCr);
        }
    }
    // The small arrow of a popup, at the right end.
    void Arrow(double w, double h) {
        // At scale 1: a triangle 8 wide and 4 tall, with its right corner 6 pixels in from the
        // window's edge, centred vertically.
        const double a = px(4);
        Grey(0.2);
        cairo_move_to(fCr, w - px(6) - 2 * a, h / 2 - a / 2);
        cairo_line_to(fCr, w - px(6), h / 2 - a / 2);
        cairo_line_to(fCr, w - px(6) - a, h / 2 + a / 2);
        cairo_close_path(fCr);
        cairo_fill(fCr);
    }

private:
    cairo_t* fCr;
    double fScale;
    int32_t fSize;
};

// The host's plain look of one item in a window of w x h pixels.
void DrawItem(cairo_t* cr, const SimDialog& dialog, const SimDialogItem& item, double w, double h, double scale) {
    Painter p(cr, scale);
    const std::u16string text = WideText(item);
    const std::string& kind = item.kind;
    // Where one line of text sits when centred in the item's height.
    const double lineTop = (h - p.size()) / 2;  // a single line, centred
    // A pane's own window draws nothing; its tab and frame belong to the holder's look.
    if (item.relation == SimDialogItem::Relation::Pane) return;  // the tab or swap control draws it
    if (IsButton(kind)) {
        p.Fill(0, 0, w, h, 0.98);
        // OK is marked as default by a darker frame two pixels wide.
        p.Frame(0, 0, w, h, kind == "ok" ? 0.1 : 0.45, kind == "ok" ? 2 : 1);
        p.Text(text, std::max(0.0, (w - p.TextWidth(text)) / 2), lineTop);
    } else if (IsToggle(kind) || IsRadio(kind)) {
        const bool group = kind == "checkGroupBox" || kind == "radioGroupBox";
        // A group box's title is centred in the title strip; a plain check box or radio is centred
        // in the item.
        const double titleTop = group ? (p.px(kTitleHeight) - p.size()) / 2.0 : lineTop;
        if (group) {
            p.Fill(0, 0, w, h, kDialogGrey);
            p.Frame(0, p.px(kTitleHeight) / 2, w, h - p.px(kTitleHeight) / 2, 0.55);
            // The grey patch behind the box and title cuts the frame's top line where the title
            // sits.
            p.Fill(p.px(6), 0, p.px(kBoxRoom) + p.TextWidth(text) + p.px(4), p.px(kTitleHeight), kDialogGrey);
        } else {
            p.Fill(0, 0, w, h, kDialogGrey);
        }
        const double x = group ? p.px(kMargin) : p.px(2);
        if (IsRadio(kind)) p.Radio(x, titleTop, item.checked);
        else p.Box(x, titleTop, item.checked, item.mixed);
        p.Text(text, x + p.px(kBoxRoom), titleTop);
    } else if (kind == "groupBox") {
        p.Fill(0, 0, w, h, kDialogGrey);
        p.Frame(0, p.px(kTitleHeight) / 2, w, h - p.px(kTitleHeight) / 2, 0.55);
        if (!text.empty()) {
            p.Fill(p.px(6), 0, p.TextWidth(text) + p.px(4), p.px(kTitleHeight), kDialogGrey);
            p.Text(text, p.px(kMargin), (p.px(kTitleHeight) - p.size()) / 2.0);
        }
    } else if (kind == "tabControl") {
        p.Fill(0, 0, w, h, kDialogGrey);
        // Tabs run from two pixels down to the strip's bottom, where the pane's frame begins.
        const double tabTop = p.px(2), tabBottom = p.px(kTabHeight);
        p.Frame(0, tabBottom - 1, w, h - tabBottom + 1, 0.45);
        double x = 0;
        const int32_t shown = ShownPane(item);
        for (int32_t id : item.panes) {
            const SimDialogItem* pane = dialog.Find(id);
            const std::u16string name = pane ? WideText(*pane) : std::u16string();
            const double tab = p.TextWidth(name) + p.px(2 * kMargin);
            // The shown tab is one pixel taller and in dialog grey; the others are darker.
            p.Fill(x, tabTop, tab, tabBottom - tabTop + (id == shown ? 1 : 0), id == shown ? kDialogGrey : 0.82);
            p.Frame(x, tabTop, tab, tabBottom - tabTop + (id == shown ? 1 : 0), 0.45);
            // Paints over the frame's line under the shown tab, so it joins its pane.
            if (id == shown) p.Fill(x + 1, tabBottom - 1, tab - 2, 2, kDialogGrey);
            p.Text(name, x + p.px(kMargin), tabTop + (tabBottom - tabTop - p.size()) / 2);
            x += tab;
        }
    } else if (kind == "swapControl") {
        p.Fill(0, 0, w, h, kDialogGrey);
    } else if (kind == "staticText") {
        p.Fill(0, 0, w, h, kDialogGrey);
        p.Text(text, 0, lineTop);
    } else if (HoldsTypedText(kind)) {
        p.Fill(0, 0, w, h, 1);
        p.Frame(0, 0, w, h, 0.5);
        // Line by line; a field of one line shows the text up to its first line break.
        double y = h > p.px(kLineHeight) * 1.5 ? p.px(4) : lineTop;
        size_t from = 0;
        // `from <= size` gives an empty text, or a text ending in a break, one more pass; Text
        // draws nothing for it.
        while (from <= text.size() && y < h) {
            size_t to = text.find_first_of(u"\r\n", from);
            if (to == std::u16string::npos) to = text.size();
            p.Text(text.substr(from, to - from), p.px(4), y);
            // CR LF counts as one break, and a lone CR or LF as one. For "a\r\nb" the first line
            // ends at 1 and the next starts at 3.
            from = to + (to + 1 < text.size() && text[to] == u'\r' && text[to + 1] == u'\n' ? 2 : 1);
            y += p.px(kLineHeight);
        }
    } else if (IsList(kind)) {
        p.Fill(0, 0, w, h, 1);
        p.Frame(0, 0, w, h, 0.5);
        for (size_t i = 0; i < item.choices.size(); ++i) {
            // Rows start two pixels down, one line each; rows past the bottom are not drawn.
            const double y = p.px(2) + static_cast<double>(i) * p.px(kLineHeight);
            if (y >= h) break;
            // Only selectedChoice is highlighted, in blue with white text; selections held
            // elsewhere do not show here.
            const bool selected = static_cast<int32_t>(i) == item.selectedChoice;
            if (selected) {
                cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
                cairo_rectangle(cr, 1, y, w - 2, p.px(kLineHeight));
                cairo_fill(cr);
            }
            // Choices are read with the unstated encoding, not the item's textEncoding.
            p.Text(HostWideText(item.choices[i].data(), item.choices[i].size(), kEncodingUnstated), p.px(4),
                   y + (p.px(kLineHeight) - p.size()) / 2.0, selected ? 1 : 0);
        }
    } else if (IsPopup(kind)) {
        p.Fill(0, 0, w, h, 0.98);
        p.Frame(0, 0, w, h, 0.45);
        // The text shows only for an index within the choices; -1 leaves the field blank.
        if (item.selectedChoice >= 0 && static_cast<size_t>(item.selectedChoice) < item.choices.size()) {
            const std::string& choice = item.choices[static_cast<size_t>(item.selectedChoice)];
            p.Text(HostWideText(choice.data(), choice.size(), kEncodingUnstated), p.px(4), lineTop);
        }
        p.Arrow(w, h);
    } else if (kind == "slider") {
        // A slider draws its groove and a thumb in the middle; its value does not move the thumb
        // here.
        p.Fill(0, 0, w, h, kDialogGrey);
        p.Grey(0.45);
        p.Line(p.px(4), h / 2, w - p.px(4), h / 2, 2);
        p.Fill(w / 2 - p.px(3), h / 2 - p.px(6), p.px(6), p.px(12), 0.6);
    } else {
        // Every other kind is a white framed box with its text at the top left.
        p.Fill(0, 0, w, h, 1);
        p.Frame(0, 0, w, h, 0.5);
        p.Text(text, p.px(4), p.px(4));
    }
}

// The host's own window procedure of an item: on paint, the item's plain look.
Win::LRESULT ItemProc(Win::HWND window, Win::UINT message, Win::WPARAM, Win::LPARAM) {
    // Only WM_PAINT is handled; every other message answers 0.
    if (message != Win::WM_PAINT) return 0;
    auto owner = S().owners.find(window);
    cairo_surface_t* surface = Win::StandIn::WindowSurface(window);
    // A window no longer in `owners`, or one without a surface, is not drawn.
    if (owner == S().owners.end() || !surface) return 0;
    SimDialog* dialog = GetDialogs().Find(owner->second.first);
    const SimDialogItem* item = dialog ? dialog->Find(owner->second.second) : nullptr;
    Win::RECT client{};
    // The client size becomes the drawing size; a window of zero width or height is skipped.
    if (!item || !Win::GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) return 0;
    cairo_t* cr = cairo_create(surface);
    DrawItem(cr, *dialog, *item, client.right, client.bottom, Scale());
    cairo_destroy(cr);
    // Flushes so that readers of the surface, such as Picture, see the drawn pixels.
    cairo_surface_flush(surface);
    return 0;
}

// A paint message to an item's window, as the platform sends it: only to a window that shows.
void Paint(Win::HWND window) {
    // A null window, or one this file does not own, gets no message.
    auto owner = window ? S().owners.find(window) : S().owners.end();
    if (owner == S().owners.end()) return;
    SimDialog* dialog = GetDialogs().Find(owner->second.first);
    const SimDialogItem* item = dialog ? dialog->Find(owner->second.second) : nullptr;
    // Items that are hidden, by their own flag or by an unshown pane, get no paint message.
    if (item && Shows(*dialog, *item)) Win::SendMessageW(window, Win::WM_PAINT, 0, 0);
}

// Null when SetCustomControlData was never called for this dialog and item.
CustomData* DataOf(int32_t dialog, int32_t item) {
    auto it = S().customData.find({dialog, item});
    return it == S().customData.end() ? nullptr : &it->second;
}

// The top window's rectangle on the screen and each item's in its client area, at the screen's DPI.
Win::RECT TopBounds(const SimDialog& dialog, double scale) {
    // The layout's size is scaled to the screen's DPI; the dialog's position is used as it stands.
    const auto [width, height] = DialogSize(dialog);
    return Win::RECT{dialog.left, dialog.top, dialog.left + Scaled(width, scale), dialog.top + Scaled(height, scale)};
}

// Brings the windows of a dialog in line with its layout now: sizes, places and visibility.
void PlaceWindows(SimDialog& dialog, RunWindows& run, const SimDialogLayout& layout, double scale) {
    // The top window and each child are placed again, so a layout changed by the run shows before
    // painting.
    Win::StandIn::MoveStandInWindow(run.top, TopBounds(dialog, scale));
    for (auto& [id, window] : run.items) {
        const SimDialogItem* item = dialog.Find(id);
        auto rect = layout.rects.find(id);
        // Items without a rectangle get an empty one and stay hidden.
        Win::StandIn::MoveStandInWindow(window, rect == layout.rects.end() ? Win::RECT{} : Scaled(rect->second, scale));
        Win::StandIn::SetWindowVisible(window, item && rect != layout.rects.end() && Shows(dialog, *item));
    }
}

// Makes one child window per item, including items the layout did not place; those stay hidden.
void MakeItemWindows(SimDialog& dialog, RunWindows& run, const SimDialogLayout& layout, double scale) {
    for (const SimDialogItem& item : dialog.items) {
        auto rect = layout.rects.find(item.id);
        Win::HWND window = Win::StandIn::CreateStandInWindow(
            run.top, item.id, rect == layout.rects.end() ? Win::RECT{} : Scaled(rect->second, scale), &ItemProc,
            Win::WS_CHILD);
        // An item whose window cannot be made has none; window steps for it report "has no
        // window".
        if (!window) continue;
        Win::StandIn::SetWindowVisible(window, rect != layout.rects.end() && Shows(dialog, item));
        run.items[item.id] = window;
        S().owners[window] = {dialog.id, item.id};
    }
}

// The items in tree order (a container before its contents), no deeper than the layout goes.
void TreeOrder(const std::map<int32_t, std::vector<const SimDialogItem*>>& contents, int32_t container, int depth,
               std::vector<const SimDialogItem*>& out) {
    // The depth limit matches the deepest nesting the layout reaches, since pane holders add two
    // levels.
    auto it = contents.find(container);
    if (depth > kMaxLayoutDepth + 2 || it == contents.end()) return;
    for (const SimDialogItem* item : it->second) {
        out.push_back(item);
        TreeOrder(contents, item->id, depth + 1, out);
    }
}

// Paints the dialog into its top window: the background, then every item that shows, containers
// before their contents. Answers the top window, or null. A dialog without windows gets them for
// the picture (`made` then names them, for RemovePictureWindows).
Win::HWND PaintDialog(SimDialog& dialog, bool& made) {
    const double scale = Scale();
    const SimDialogLayout layout = LayoutDialog(dialog);
    made = false;
    auto found = S().runs.find(dialog.id);
    // A dialog not running gets windows just for this picture. `made` tells Picture to remove them
    // afterwards.
    if (found == S().runs.end()) {
        RunWindows& run = S().runs[dialog.id];
        run.top = Win::StandIn::CreateStandInWindow(nullptr, 0, TopBounds(dialog, scale), nullptr);
        MakeItemWindows(dialog, run, layout, scale);
        made = true;
        // operator[] above inserted the entry, so `found` now points at it.
        found = S().runs.find(dialog.id);
    }
    RunWindows& run = found->second;
    PlaceWindows(dialog, run, layout, scale);
    cairo_surface_t* surface = Win::StandIn::WindowSurface(run.top);
    if (!surface) return nullptr;
    cairo_t* cr = cairo_create(surface);
    // Fills the whole top surface first, so places without items show the dialog's grey.
    cairo_set_source_rgb(cr, kDialogGrey, kDialogGrey, kDialogGrey);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::vector<const SimDialogItem*> order;
    TreeOrder(ContentsOf(dialog), 0, 0, order);
    // Containers come before their contents, so a container's fill never covers what it holds.
    for (const SimDialogItem* item : order) {
        auto window = run.items.find(item->id);
        // Items without a rectangle are skipped; Paint also skips items that do not show.
        if (window != run.items.end() && layout.rects.count(item->id)) Paint(window->second);
    }
    cairo_surface_flush(surface);
    return run.top;
}

void RemovePictureWindows(SimDialog& dialog) {
    auto it = S().runs.find(dialog.id);
    if (it == S().runs.end()) return;
    // Owner entries go first, so ItemProc and Paint no longer find this dialog's item windows.
    for (auto& [id, window] : it->second.items) S().owners.erase(window);
    Win::DestroyWindow(it->second.top);
    S().runs.erase(it);
}

// The part `area` (device pixels) of the dialog's picture as an opaque surface, or null.
cairo_surface_t* Picture(SimDialog& dialog, const std::optional<Win::RECT>& area) {
    bool made = false;
    Win::HWND top = PaintDialog(dialog, made);
    cairo_surface_t* surface = top ? Win::StandIn::WindowSurface(top) : nullptr;
    cairo_surface_t* out = nullptr;
    if (surface) {
        const Win::RECT whole{0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
        const Win::RECT r = area.value_or(whole);
        // Clamps the area into the surface, with right never left of left. An area {-5, 10, 50,
        // 10000} on a 200 × 100 surface becomes {0, 10, 50, 100}.
        const int32_t left = std::clamp(r.left, 0, whole.right), top_ = std::clamp(r.top, 0, whole.bottom);
        const int32_t right = std::clamp(r.right, left, whole.right), bottom = std::clamp(r.bottom, top_, whole.bottom);
        // At least 1 × 1, so an empty area still gives a surface.
        out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, right - left), std::max(1, bottom - top_));
        cairo_t* cr = cairo_create(out);
        // Grey first, then the window's pixels shifted so the area's corner lands at (0, 0).
        cairo_set_source_rgb(cr, kDialogGrey, kDialogGrey, kDialogGrey);
        cairo_paint(cr);
        cairo_set_source_surface(cr, surface, -left, -top_);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(out);
    }
    // Only windows made for this picture are removed; a running dialog keeps its own.
    if (made) RemovePictureWindows(dialog);
    return out;
}

// Owns the surface: destroys it whether or not the write succeeds. A null surface answers false.
bool WritePng(cairo_surface_t* surface, const std::string& file) {
    const bool ok = surface && WriteSurfacePng(surface, file);
    if (surface) cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

SimDialogLayout LayoutDialog(const SimDialog& dialog) { return Layout(dialog).Run(); }

std::pair<int16_t, int16_t> DialogSize(const SimDialog& dialog) {
    // A side comes from the dialog only when the dialog is resizable in that direction and the
    // side is positive. The layout is computed only when a side still needs it.
    const bool setWidth = dialog.resizableWidth && dialog.width > 0, setHeight = dialog.resizableHeight && dialog.height > 0;
    SimDialogLayout layout;
    if (!setWidth || !setHeight) layout = LayoutDialog(dialog);
    // Clamped to 1..kMaxDialogSide, then narrowed to the host's 16 bits.
    auto side = [](int32_t value) { return static_cast<int16_t>(std::clamp(value, 1, kMaxDialogSide)); };
    return {side(setWidth ? dialog.width : layout.width), side(setHeight ? dialog.height : layout.height)};
}

void CreateRunWindows(SimDialog& dialog) {
    // Removing the old windows first keeps a second run from leaving a window behind, and it also
    // writes a snapshot armed by SnapshotAtClose.
    DestroyRunWindows(dialog);
    const double scale = Scale();
    RunWindows& run = S().runs[dialog.id];
    run.top = Win::StandIn::CreateStandInWindow(nullptr, 0, TopBounds(dialog, scale), nullptr);
    MakeItemWindows(dialog, run, LayoutDialog(dialog), scale);
}

void SnapshotAtClose(std::string file) {
    // Arms a new snapshot and forgets the result of the last one.
    S().snapshotAtClose = std::move(file);
    S().snapshotWritten.reset();
}

std::optional<bool> SnapshotAtCloseWritten() { return S().snapshotWritten; }

void DestroyRunWindows(SimDialog& dialog) {
    auto it = S().runs.find(dialog.id);
    if (it == S().runs.end()) return;
    // Written while the run windows still exist, so PaintDialog reuses them and removes nothing.
    if (!S().snapshotAtClose.empty()) {
        S().snapshotWritten = WriteDialogSnapshot(dialog, S().snapshotAtClose);
        S().snapshotAtClose.clear();
    }
    RemovePictureWindows(dialog);
}

// Null when the dialog has no run windows.
Win::HWND DialogWindow(int32_t dialog) {
    auto it = S().runs.find(dialog);
    return it == S().runs.end() ? nullptr : it->second.top;
}

Win::HWND ItemWindow(int32_t dialog, int32_t item) {
    auto it = S().runs.find(dialog);
    if (it == S().runs.end()) return nullptr;
    auto found = it->second.items.find(item);
    return found == it->second.items.end() ? nullptr : found->second;
}

bool ScrollItem(SimDialog& dialog, int32_t item, int32_t dh, int32_t dv) {
    CustomData* data = DataOf(dialog.id, item);
    // Without custom data, nothing moves and nothing is repainted.
    if (!data || !data->set) return false;
    // Summed in 64 bits: an origin near the extent plus any 32-bit delta cannot overflow.
    auto clamp = [](int64_t value, int32_t extent) {
        // The origin stays within 0 and the extent, and the extent itself within 0..0xFFFE. With
        // extent 1000 and origin 900, a delta of 500 gives 1000 and -2000 gives 0; an extent of
        // 100000 caps at 65534.
        return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::clamp(extent, 0, kMaxOrigin)));
    };
    data->values[2] = clamp(int64_t{data->values[2]} + dh, data->values[0]);
    data->values[3] = clamp(int64_t{data->values[3]} + dv, data->values[1]);
    // Repaints only when the item's window shows.
    Paint(ItemWindow(dialog.id, item));
    return true;
}

bool WriteDialogSnapshot(SimDialog& dialog, const std::string& file) { return WritePng(Picture(dialog, std::nullopt), file); }

// The item's 96-DPI rectangle is scaled the same way as its window. Items the layout did not place
// answer false.
bool WriteItemSnapshot(SimDialog& dialog, int32_t item, const std::string& file) {
    const SimDialogLayout layout = LayoutDialog(dialog);
    auto rect = layout.rects.find(item);
    if (rect == layout.rects.end()) return false;
    return WritePng(Picture(dialog, Scaled(rect->second, Scale())), file);
}

// The PNG in memory; any write error answers an empty string.
std::string DialogSnapshotPng(SimDialog& dialog) {
    cairo_surface_t* surface = Picture(dialog, std::nullopt);
    std::string bytes;
    if (!surface) return bytes;
    const cairo_status_t status = cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            // Cairo hands the PNG over in chunks; each chunk is appended to the string passed as
            // the closure.
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) bytes.clear();
    return bytes;
}

namespace {

// Maps key names to Windows virtual-key codes, or 0 for a name not known.
int32_t VirtualKeyOf(const std::string& name) {
    static const std::map<std::string, int32_t> keys = {
        {"Shift", Win::VK_SHIFT},   {"Control", Win::VK_CONTROL}, {"Alt", Win::VK_MENU},     {"Space", Win::VK_SPACE},
        {"Enter", Win::VK_RETURN},  {"Escape", Win::VK_ESCAPE},   {"Insert", Win::VK_INSERT}, {"Delete", Win::VK_DELETE},
        {"Backspace", Win::VK_BACK}, {"Home", Win::VK_HOME},      {"End", Win::VK_END},       {"PageUp", Win::VK_PRIOR},
        {"PageDown", Win::VK_NEXT}, {"Tab", Win::VK_TAB},         {"Left", Win::VK_LEFT},     {"Right", Win::VK_RIGHT},
        {"Up", Win::VK_UP},         {"Down", Win::VK_DOWN},
    };
    auto it = keys.find(name);
    if (it != keys.end()) return it->second;
    // For A–Z and 0–9 the virtual-key code equals the ASCII code; lowercase letters are not
    // accepted.
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) return name[0];
    if (name.size() >= 2 && name[0] == 'F') {
        // The name must be exactly "F" plus 1..12. "F5" gives VK_F1 + 4; "F01" parses as 1 but
        // does not match "F1", so it answers 0.
        const int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 12 && name == "F" + std::to_string(n)) return Win::VK_F1 + n - 1;
    }
    return 0;
}

}  // namespace

// Runs one platform step against the item's window. The answer is empty on success, else a
// message.
std::string RunWindowStep(SimDialog& dialog, const SimDialogScript::Step& step) {
    using Op = SimDialogScript::Step::Op;
    if (step.op == Op::Snapshot) {
        // The property "dialog" selects the whole dialog; anything else selects the item's
        // rectangle.
        const bool ok = step.property == "dialog" ? WriteDialogSnapshot(dialog, step.text)
                                                  : WriteItemSnapshot(dialog, step.item, step.text);
        return ok ? "" : "cannot write " + step.text;
    }
    Win::HWND window = ItemWindow(dialog.id, step.item);
    if (!window) return "item " + std::to_string(step.item) + " has no window";
    // Converts a point in the item's client area to screen coordinates.
    auto screen = [&](int32_t x, int32_t y) {
        Win::POINT p{x, y};
        Win::ClientToScreen(window, &p);
        return p;
    };
    switch (step.op) {
    case Op::Mouse: {
        // Expects values x, y, shift, ctrl, alt, in that order.
        const int32_t x = step.values[0], y = step.values[1];
        // Shift and Control travel as wParam flags; Alt has no such flag, so it is held down in
        // the key state for the duration of the step.
        Win::WPARAM keys = (step.values[2] ? Win::MK_SHIFT : 0) | (step.values[3] ? Win::MK_CONTROL : 0);
        Win::UINT down = Win::WM_LBUTTONDOWN, up = Win::WM_LBUTTONUP, dbl = Win::WM_LBUTTONDBLCLK;
        Win::WPARAM button = Win::MK_LBUTTON;
        if (step.text == "right") down = Win::WM_RBUTTONDOWN, up = Win::WM_RBUTTONUP, dbl = Win::WM_RBUTTONDBLCLK, button = Win::MK_RBUTTON;
        if (step.text == "middle") down = Win::WM_MBUTTONDOWN, up = Win::WM_MBUTTONUP, dbl = Win::WM_MBUTTONDBLCLK, button = Win::MK_MBUTTON;
        // The cursor moves before any message, so a handler that asks for it sees (x, y).
        Win::StandIn::MoveCursor(screen(x, y));
        if (step.values[4]) Win::StandIn::SetKeyDown(Win::VK_MENU, true);
        const Win::LPARAM at = Win::MakeLParam(x, y);
        if (step.property == "move") {
            Win::SendMessageW(window, Win::WM_MOUSEMOVE, keys, at);
        } else if (step.property == "down") {
            Win::SendMessageW(window, down, keys | button, at);
        } else if (step.property == "up") {
            Win::SendMessageW(window, up, keys, at);
        } else {
            Win::SendMessageW(window, down, keys | button, at);
            Win::SendMessageW(window, up, keys, at);
            Win::SendMessageW(window, dbl, keys | button, at);
            Win::SendMessageW(window, up, keys, at);
        }
        if (step.values[4]) Win::StandIn::SetKeyDown(Win::VK_MENU, false);
        return "";
    }
    case Op::Wheel: {
        // WM_MOUSEWHEEL carries the delta in wParam's high word and a screen position in lParam.
        const Win::POINT p = screen(step.values[1], step.values[2]);
        Win::StandIn::MoveCursor(p);
        Win::SendMessageW(window, Win::WM_MOUSEWHEEL, Win::MakeWParam(0, step.values[0]), Win::MakeLParam(p.x, p.y));
        return "";
    }
    case Op::Key: {
        const int32_t key = VirtualKeyOf(step.text);
        if (!key) return "unknown key " + step.text;
        Win::SendMessageW(window, step.property == "down" ? Win::WM_KEYDOWN : Win::WM_KEYUP, static_cast<Win::WPARAM>(key), 0);
        return "";
    }
    case Op::Char:
        // Only the first byte of the text is sent, as an unsigned value; the step needs a
        // non-empty text.
        Win::SendMessageW(window, Win::WM_CHAR, static_cast<uint8_t>(step.text[0]), 0);
        return "";
    case Op::Leave:
        // The cursor moves far off the screen; the window itself gets no message.
        Win::StandIn::MoveCursor(Win::POINT{-30000, -30000});
        return "";
    case Op::Scroll:
        return ScrollItem(dialog, step.item, step.values[0], step.values[1]) ? "" : "item " + std::to_string(step.item) + " has no scroll data";
    case Op::Paint:
        // Repaints only when the item shows.
        Paint(window);
        return "";
    default:
        // Steps handled elsewhere answer this message.
        return "not a platform step";
    }
}

void InstallDialogWindows(SimHost& host) {
    // Top windows of an earlier install are destroyed before the Store is reset, which also drops
    // custom data and any armed snapshot.
    for (auto& [id, run] : S().runs) Win::DestroyWindow(run.top);
    S() = Store{};
    using namespace hx::rows;
    host.Install<GetDialogWindow>([](int32_t dialog, int32_t, uint64_t) -> int64_t {
        // The window handle as a number, or 0 for a dialog without windows.
        return reinterpret_cast<int64_t>(DialogWindow(dialog));
    });
    host.Install<RedrawControl>([](int32_t dialog, int32_t item) -> uint8_t {
        // Answers 1 even when no paint was sent.
        Paint(ItemWindow(dialog, item));
        return 1;
    });
    host.Install<SetCustomControlData>([](int32_t dialog, int32_t item, int32_t width, int32_t height, int32_t originH,
                                          int32_t originV, int32_t step, uint8_t a, uint8_t b, uint8_t c) {
        CustomData& data = S().customData[{dialog, item}];
        data.set = true;
        // An origin beyond what the host can answer stops at its furthest.
        data.values = {width, height, std::min(originH, kMaxOrigin), std::min(originV, kMaxOrigin), step};
        data.flags = {a, b, c};
    });
    host.Install<GetControlOrigin>([](int32_t dialog, int32_t item, int16_t* h, int16_t* v) {
        const CustomData* data = DataOf(dialog, item);
        // Narrowed to 16 bits: 0xFFFE reads back as -2, and a control without data gets -1
        // (0xFFFF). A null h or v is skipped.
        if (h) *h = data && data->set ? static_cast<int16_t>(data->values[2]) : kNoOrigin;
        if (v) *v = data && data->set ? static_cast<int16_t>(data->values[3]) : kNoOrigin;
    });
}

}  // namespace KorvaneSim
