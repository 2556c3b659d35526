// Windows of running dialogs, the host's plain item look, custom-control data and snapshots.
#include "SimDialogWindows.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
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

// The gap around the dialog's content, inside containers, and between items placed side by side.
constexpr int32_t kMargin = 8;
// The room left above a container's contents for its title.
constexpr int32_t kTitleHeight = 20;
// The room left above the panes of a tab or swap control.
constexpr int32_t kTabHeight = 24;
// The height of one line of a text item.
constexpr int32_t kLineHeight = 20;
constexpr int32_t kTextSize = 12;
// The origin GetControlOrigin answers for an item that has no custom-control data.
constexpr int16_t kNoOrigin = static_cast<int16_t>(0xFFFF);

// Data stored by SetCustomControlData for an item; ScrollItem and GetControlOrigin use it only
// when set is true.
struct CustomData {
    bool set = false;
    std::array<int32_t, 5> values{};  // extent width, extent height, origin h, origin v, step
    std::array<uint8_t, 3> flags{};
};

// The top window of one running dialog and its child windows, keyed by item id.
struct RunWindows {
    Win::HWND top = nullptr;
    std::map<int32_t, Win::HWND> items;
};

// All state of this file in one instance, replaced as a whole by InstallDialogWindows; owners lets
// ItemProc find the dialog and item behind a window handle.
struct Store {
    std::map<int32_t, RunWindows> runs;                              // by dialog id
    std::map<Win::HWND, std::pair<int32_t, int32_t>> owners;         // item window -> (dialog, item)
    std::map<std::pair<int32_t, int32_t>, CustomData> customData;   // (dialog, item)
    // The file that the next DestroyRunWindows of any dialog writes a snapshot to; snapshotWritten
    // holds that write's result and stays empty until then.
    std::string snapshotAtClose;
    std::optional<bool> snapshotWritten;
};

Store& S() {
    static Store store;
    return store;
}

// Containers hold other items; Compose draws only a frame for them.
bool IsContainer(const std::string& kind) {
    return kind == "groupBox" || kind == "checkGroupBox" || kind == "radioGroupBox" || kind == "tabControl" ||
           kind == "swapControl" || kind == "tabPane" || kind == "swapPane";
}
bool IsPaneHolder(const std::string& kind) { return kind == "tabControl" || kind == "swapControl"; }
// Pixel-sized items take their width and height in pixels, not in text columns and lines; any kind
// containing "icture" counts.
bool IsPixelSized(const std::string& kind) { return kind == "customControl" || kind.find("icture") != std::string::npos; }

// The pane of a tab or swap control that shows: by id for tabs, by index for swap controls.
int32_t ShownPane(const SimDialogItem& holder) {
    if (holder.panes.empty()) return 0;
    // For a swap control shownPane is an index, and an index out of range falls back to the first
    // pane: with panes {5, 7}, a shownPane of 1 shows 7.
    if (holder.kind == "swapControl")
        return holder.shownPane >= 0 && holder.shownPane < static_cast<int32_t>(holder.panes.size())
                   ? holder.panes[static_cast<size_t>(holder.shownPane)]
                   : holder.panes[0];
    // For a tab control shownPane must be one of the pane ids: with panes {5, 7}, a shownPane of 1
    // shows 5.
    return std::find(holder.panes.begin(), holder.panes.end(), holder.shownPane) != holder.panes.end() ? holder.shownPane
                                                                                                      : holder.panes[0];
}

// Computes a rectangle for every item in dialog coordinates, walking the containers recursively
// and placing each container's items in dialog order; the results gather in fRects by item id.
class Layout {
public:
    explicit Layout(const SimDialog& dialog) : fDialog(dialog) {}

    std::map<int32_t, Win::RECT> Run() {
        // Top-level items have parent 0 and start one margin in from the dialog's corner.
        PlaceContents(0, kMargin, kMargin);
        return fRects;
    }

private:
    // Items whose parent is the container, in dialog order; that order decides what counts as the
    // previous item and which anchors are already placed.
    std::vector<const SimDialogItem*> Contents(int32_t container) const {
        std::vector<const SimDialogItem*> out;
        for (const SimDialogItem& item : fDialog.items)
            if (item.parent == container) out.push_back(&item);
        return out;
    }

    // Places the contents of a container from (x, y); answers the bounding box (or an empty one).
    Win::RECT PlaceContents(int32_t container, int32_t x, int32_t y) {
        // The box starts empty at (x, y), so a container with no contents answers a zero-sized
        // box.
        Win::RECT box{x, y, x, y};
        const Win::RECT* previous = nullptr;
        for (const SimDialogItem* item : Contents(container)) {
            int32_t left = x, top = y;
            // The anchor is looked up among the rectangles placed so far; an anchor not yet placed
            // falls back to stacking under the previous item.
            auto anchor = fRects.find(item->anchor);
            using R = SimDialogItem::Relation;
            // Below: the anchor's left plus the indent, spacing under its bottom. Right: a margin
            // past the anchor's right, level with its top. Otherwise directly under the previous
            // item, and the first item at (x, y).
            if (item->relation == R::Below && anchor != fRects.end()) {
                left = anchor->second.left + item->indent;
                top = anchor->second.bottom + item->spacing;
            } else if (item->relation == R::Right && anchor != fRects.end()) {
                left = anchor->second.right + kMargin;
                top = anchor->second.top;
            } else if (previous) {
                left = previous->left;
                top = previous->bottom;
            }
            Win::RECT r = PlaceItem(*item, left, top);
            fRects[item->id] = r;
            // Pointers into a std::map stay valid when the nested placement inserts more
            // rectangles, so previous still refers to this item's rectangle.
            previous = &fRects[item->id];
            box.right = std::max(box.right, r.right);
            box.bottom = std::max(box.bottom, r.bottom);
        }
        return box;
    }

    Win::RECT PlaceItem(const SimDialogItem& item, int32_t left, int32_t top) {
        if (IsPaneHolder(item.kind)) {
            // Every pane is laid out in the same place; only the shown one is drawn.
            Win::RECT inner{left + kMargin, top + kTabHeight, left + kMargin, top + kTabHeight};
            for (const SimDialogItem* pane : Contents(item.id)) {
                Win::RECT paneBox = PlaceContents(pane->id, left + kMargin, top + kTabHeight);
                // A pane's rectangle runs from the holder's left edge to its own contents plus a
                // margin.
                fRects[pane->id] = Win::RECT{left, top + kTabHeight, paneBox.right + kMargin, paneBox.bottom + kMargin};
                inner.right = std::max(inner.right, paneBox.right);
                inner.bottom = std::max(inner.bottom, paneBox.bottom);
            }
            // At least 100 pixels wide: a holder at left 10 whose panes reach 60 spans max(68,
            // 110), which gives right 110.
            return Win::RECT{left, top, std::max(inner.right + kMargin, left + 100), inner.bottom + kMargin};
        }
        if (IsContainer(item.kind)) {
            Win::RECT inner = PlaceContents(item.id, left + kMargin, top + kTitleHeight);
            // Other containers are at least 100 pixels wide and 40 tall.
            return Win::RECT{left, top, std::max(inner.right + kMargin, left + 100), std::max(inner.bottom + kMargin, top + 40)};
        }
        if (IsPixelSized(item.kind))
            return Win::RECT{left, top, left + (item.width > 0 ? item.width : 40), top + (item.height > 0 ? item.height : 20)};
        // Text items are measured in columns: the given width, or else the text length plus 2, so
        // "OK" takes 4 columns of TextAdvance(12) each; only editText reads its height as a line
        // count.
        const int32_t columns = item.width > 0 ? item.width : static_cast<int32_t>(item.text.size()) + 2;
        const int32_t lines = item.kind == "editText" && item.height > 0 ? item.height : 1;
        return Win::RECT{left, top, left + std::max(columns, 2) * TextAdvance(kTextSize), top + lines * kLineHeight};
    }

    const SimDialog& fDialog;
    std::map<int32_t, Win::RECT> fRects;
};

// Items that show: visible, and not inside a pane that is not the shown one. The walk up the
// containers takes at most one step per item.
bool Shows(const SimDialog& dialog, const SimDialogItem& item) {
    // steps bounds the walk up the parents: more steps than there are items means the parents form
    // a cycle, and the item then counts as not shown.
    size_t steps = 0;
    for (const SimDialogItem* at = &item; at; at = at->parent ? dialog.Find(at->parent) : nullptr) {
        if (++steps > dialog.items.size()) return false;
        if (!at->visible) return false;
        if (at->parent) {
            const SimDialogItem* holder = dialog.Find(at->parent);
            // An item directly inside a tab or swap control shows only when it is the holder's
            // shown pane; the holder's own visibility is checked on the next step up.
            if (holder && IsPaneHolder(holder->kind) && ShownPane(*holder) != at->id) return false;
        }
    }
    return true;
}

// The host's own drawing of an item: white, a grey frame, its text.
Win::LRESULT ItemProc(Win::HWND window, Win::UINT message, Win::WPARAM, Win::LPARAM) {
    // Only WM_PAINT does anything; every other message is answered 0.
    if (message != Win::WM_PAINT) return 0;
    auto owner = S().owners.find(window);
    cairo_surface_t* surface = Win::StandIn::WindowSurface(window);
    // Windows no longer in owners, after their run was destroyed, are not painted.
    if (owner == S().owners.end() || !surface) return 0;
    SimDialog* dialog = GetDialogs().Find(owner->second.first);
    const SimDialogItem* item = dialog ? dialog->Find(owner->second.second) : nullptr;
    if (!item) return 0;
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, width - 1, height - 1);
    cairo_stroke(cr);
    if (!item->text.empty()) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        // Each byte of the text becomes one UTF-16 unit.
        std::u16string wide(item->text.begin(), item->text.end());
        // The baseline sits at 4 plus the ascent, so the text starts 4 pixels inside the frame.
        DrawTextAt(cr, wide.c_str(), 4, 4 + TextAscent(kTextSize), kTextSize);
    }
    cairo_destroy(cr);
    // Flushed so that the pixels are current when Compose copies the surface.
    cairo_surface_flush(surface);
    return 0;
}

// Paints at once through the item's window procedure; a null window is ignored, so callers pass
// ItemWindow's answer without checking it.
void Paint(Win::HWND window) {
    if (window) Win::SendMessageW(window, Win::WM_PAINT, 0, 0);
}

// Null when no data was ever set for that item.
CustomData* DataOf(int32_t dialog, int32_t item) {
    auto it = S().customData.find({dialog, item});
    return it == S().customData.end() ? nullptr : &it->second;
}

// Paints the shown items and draws them onto a surface of the rectangle `area` of the dialog.
cairo_surface_t* Compose(SimDialog& dialog, const Win::RECT& area, int32_t only) {
    // The layout is computed anew on each call. Rectangles are in dialog coordinates and are
    // shifted by the area's top-left corner; the surface is at least 1 by 1.
    const std::map<int32_t, Win::RECT> rects = LayoutDialog(dialog);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, static_cast<int>(area.right - area.left)),
                                                      std::max(1, static_cast<int>(area.bottom - area.top)));
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_paint(cr);
    for (const SimDialogItem& item : dialog.items) {
        // A nonzero only draws that one item alone; 0 draws every shown item.
        if ((only && item.id != only) || !Shows(dialog, item)) continue;
        Win::HWND window = ItemWindow(dialog.id, item.id);
        auto rect = rects.find(item.id);
        if (!window || rect == rects.end()) continue;
        // Containers are framed behind their contents.
        Paint(window);
        cairo_surface_t* surface = Win::StandIn::WindowSurface(window);
        cairo_surface_flush(surface);
        // A container's window surface is not copied: only its frame is stroked.
        if (IsContainer(item.kind)) {
            cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
            cairo_set_line_width(cr, 1);
            cairo_rectangle(cr, rect->second.left - area.left + 0.5, rect->second.top - area.top + 0.5,
                            rect->second.right - rect->second.left - 1, rect->second.bottom - rect->second.top - 1);
            cairo_stroke(cr);
            continue;
        }
        cairo_set_source_surface(cr, surface, rect->second.left - area.left, rect->second.top - area.top);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    return out;
}

// Takes the surface and destroys it whether or not the write succeeds.
bool WritePng(cairo_surface_t* surface, const std::string& file) {
    const bool ok = WriteSurfacePng(surface, file);
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

std::map<int32_t, Win::RECT> LayoutDialog(const SimDialog& dialog) { return Layout(dialog).Run(); }

// Any earlier run of the same dialog is destroyed first, which also writes a pending close
// snapshot. Every laid-out item gets a child window with its id as the control id; hidden items
// get one too, made invisible.
void CreateRunWindows(SimDialog& dialog) {
    DestroyRunWindows(dialog);
    RunWindows& run = S().runs[dialog.id];
    run.top = Win::StandIn::CreateStandInWindow(
        nullptr, 0, Win::RECT{dialog.left, dialog.top, dialog.left + dialog.width, dialog.top + dialog.height}, nullptr);
    const std::map<int32_t, Win::RECT> rects = LayoutDialog(dialog);
    for (const SimDialogItem& item : dialog.items) {
        auto rect = rects.find(item.id);
        if (rect == rects.end()) continue;
        Win::HWND window = Win::StandIn::CreateStandInWindow(run.top, item.id, rect->second, &ItemProc, Win::WS_CHILD);
        Win::StandIn::SetWindowVisible(window, Shows(dialog, item));
        run.items[item.id] = window;
        S().owners[window] = {dialog.id, item.id};
    }
}

// The next DestroyRunWindows writes it; the earlier result is cleared so no result shows until
// that write.
void SnapshotAtClose(std::string file) {
    S().snapshotAtClose = std::move(file);
    S().snapshotWritten.reset();
}

std::optional<bool> SnapshotAtCloseWritten() { return S().snapshotWritten; }

// The snapshot is composed before the windows go, since Compose paints through the item windows.
void DestroyRunWindows(SimDialog& dialog) {
    auto it = S().runs.find(dialog.id);
    if (it == S().runs.end()) return;
    if (!S().snapshotAtClose.empty()) {
        S().snapshotWritten = WriteDialogSnapshot(dialog, S().snapshotAtClose);
        S().snapshotAtClose.clear();
    }
    // Removing the owners entries makes ItemProc ignore the old handles.
    for (auto& [id, window] : it->second.items) S().owners.erase(window);
    Win::DestroyWindow(it->second.top);
    S().runs.erase(it);
}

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

// Moves the origin by the delta and clamps it to [0, extent]: origin 90, extent 100 and dh 25 give
// 100; a negative extent counts as 0. False when no data was set.
bool ScrollItem(SimDialog& dialog, int32_t item, int32_t dh, int32_t dv) {
    CustomData* data = DataOf(dialog.id, item);
    if (!data || !data->set) return false;
    // Summed in 64 bits: an origin near the extent plus any 32-bit delta cannot overflow.
    auto clamp = [](int64_t value, int32_t extent) {
        return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::max(extent, 0)));
    };
    data->values[2] = clamp(int64_t{data->values[2]} + dh, data->values[0]);
    data->values[3] = clamp(int64_t{data->values[3]} + dv, data->values[1]);
    Paint(ItemWindow(dialog.id, item));
    return true;
}

bool WriteDialogSnapshot(SimDialog& dialog, const std::string& file) {
    return WritePng(Compose(dialog, Win::RECT{0, 0, dialog.width, dialog.height}, 0), file);
}

// Draws only that item, over the area of its own rectangle; false when the item has no rectangle
// in the layout.
bool WriteItemSnapshot(SimDialog& dialog, int32_t item, const std::string& file) {
    const std::map<int32_t, Win::RECT> rects = LayoutDialog(dialog);
    auto rect = rects.find(item);
    if (rect == rects.end()) return false;
    return WritePng(Compose(dialog, rect->second, item), file);
}

namespace {

// Maps key names to virtual keys: named keys first, then a single capital letter or digit as its
// own character code, then F1 to F12; anything else is 0, which RunWindowStep reports as unknown.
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
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) return name[0];
    if (name.size() >= 2 && name[0] == 'F') {
        const int n = std::atoi(name.c_str() + 1);
        // The rebuilt name must match, so "F01" or "F3x" is refused even though atoi reads 1 and
        // 3.
        if (n >= 1 && n <= 12 && name == "F" + std::to_string(n)) return Win::VK_F1 + n - 1;
    }
    return 0;
}

}  // namespace

std::string RunWindowStep(SimDialog& dialog, const SimDialogScript::Step& step) {
    using Op = SimDialogScript::Step::Op;
    // Snapshots are handled before the window lookup, since a whole-dialog snapshot names no item.
    if (step.op == Op::Snapshot) {
        const bool ok = step.property == "dialog" ? WriteDialogSnapshot(dialog, step.text)
                                                  : WriteItemSnapshot(dialog, step.item, step.text);
        return ok ? "" : "cannot write " + step.text;
    }
    Win::HWND window = ItemWindow(dialog.id, step.item);
    if (!window) return "item " + std::to_string(step.item) + " has no window";
    // Turns client coordinates into screen coordinates for the cursor.
    auto screen = [&](int32_t x, int32_t y) {
        Win::POINT p{x, y};
        Win::ClientToScreen(window, &p);
        return p;
    };
    switch (step.op) {
    case Op::Mouse: {
        const int32_t x = step.values[0], y = step.values[1];
        // values holds x, y, shift, control and alt; alt is held as key state around the messages,
        // not put in wParam.
        Win::WPARAM keys = (step.values[2] ? Win::MK_SHIFT : 0) | (step.values[3] ? Win::MK_CONTROL : 0);
        Win::UINT down = Win::WM_LBUTTONDOWN, up = Win::WM_LBUTTONUP, dbl = Win::WM_LBUTTONDBLCLK;
        Win::WPARAM button = Win::MK_LBUTTON;
        // The left button is the default; the text "right" or "middle" switches all three messages
        // and the button flag.
        if (step.text == "right") down = Win::WM_RBUTTONDOWN, up = Win::WM_RBUTTONUP, dbl = Win::WM_RBUTTONDBLCLK, button = Win::MK_RBUTTON;
        if (step.text == "middle") down = Win::WM_MBUTTONDOWN, up = Win::WM_MBUTTONUP, dbl = Win::WM_MBUTTONDBLCLK, button = Win::MK_MBUTTON;
        Win::StandIn::MoveCursor(screen(x, y));
        if (step.values[4]) Win::StandIn::SetKeyDown(Win::VK_MENU, true);
        const Win::LPARAM at = Win::MakeLParam(x, y);
        // Any property other than move, down or up sends a full double click: down, up,
        // double-click, up.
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
        const Win::POINT p = screen(step.values[1], step.values[2]);
        Win::StandIn::MoveCursor(p);
        // The wheel delta goes in the high word of wParam, and lParam takes screen coordinates,
        // unlike the button messages.
        Win::SendMessageW(window, Win::WM_MOUSEWHEEL, Win::MakeWParam(0, step.values[0]), Win::MakeLParam(p.x, p.y));
        return "";
    }
    case Op::Key: {
        const int32_t key = VirtualKeyOf(step.text);
        if (!key) return "unknown key " + step.text;
        // Any property other than "down" sends a key-up.
        Win::SendMessageW(window, step.property == "down" ? Win::WM_KEYDOWN : Win::WM_KEYUP, static_cast<Win::WPARAM>(key), 0);
        return "";
    }
    case Op::Char:
        // Only the first byte of the text is sent; an empty text sends 0.
        Win::SendMessageW(window, Win::WM_CHAR, static_cast<uint8_t>(step.text[0]), 0);
        return "";
    case Op::Leave:
        Win::StandIn::MoveCursor(Win::POINT{-30000, -30000});
        return "";
    case Op::Scroll:
        return ScrollItem(dialog, step.item, step.values[0], step.values[1]) ? "" : "item " + std::to_string(step.item) + " has no scroll data";
    case Op::Paint:
        Paint(window);
        return "";
    // Any other op is answered with this text.
    default:
        return "not a platform step";
    }
}

void InstallDialogWindows(SimHost& host) {
    // Destroys the windows of every run left over, then resets all state, custom data and any
    // pending snapshot included.
    for (auto& [id, run] : S().runs) Win::DestroyWindow(run.top);
    S() = Store{};
    using namespace hx::rows;
    // The top window's handle as an integer, 0 when the dialog has no run; the other arguments are
    // ignored.
    host.Install<GetDialogWindow>([](int32_t dialog, int32_t, uint64_t) -> int64_t {
        return reinterpret_cast<int64_t>(DialogWindow(dialog));
    });
    // Answers 1 even when the item has no window.
    host.Install<RedrawControl>([](int32_t dialog, int32_t item) -> uint8_t {
        Paint(ItemWindow(dialog, item));
        return 1;
    });
    host.Install<SetCustomControlData>([](int32_t dialog, int32_t item, int32_t width, int32_t height, int32_t originH,
                                          int32_t originV, int32_t step, uint8_t a, uint8_t b, uint8_t c) {
        // Creates or overwrites the item's entry; entries outlive the run windows until the next
        // install.
        CustomData& data = S().customData[{dialog, item}];
        data.set = true;
        data.values = {width, height, originH, originV, step};
        data.flags = {a, b, c};
    });
    host.Install<GetControlOrigin>([](int32_t dialog, int32_t item, int16_t* h, int16_t* v) {
        const CustomData* data = DataOf(dialog, item);
        // The origin is narrowed to 16 bits; items with no data set answer kNoOrigin.
        if (h) *h = data && data->set ? static_cast<int16_t>(data->values[2]) : kNoOrigin;
        if (v) *v = data && data->set ? static_cast<int16_t>(data->values[3]) : kNoOrigin;
    });
}

}  // namespace KorvaneSim
