// The platform windows of a running dialog: a top window (what selector 1318 answers during the
// run) and one child window per item, placed by the layout relations, made before set-up and
// destroyed after set-down. The items' default window procedure plays the host: on paint it draws
// the item's plain look (frames, texts decoded from their code pages, group titles, tab names,
// check and radio states, the selected choice). Also the custom-control selectors (1269 redraw,
// 1374 scroll data, 1375 scroll origin) and the dialog snapshot as PNG.
//
// Placement, in pixels at 96 DPI (scaled by the screen's DPI on the windows): the first item is at
// (8, 8); "below" puts an item under its anchor at the anchor's left plus the indent, the spacing
// further down; "right" puts it 8 pixels right of its anchor; an item with no relation goes below
// the previous one; a group encloses its contents (8 pixels around, 20 above for the title); a
// tab control has a row of tabs named after its panes and shows its current pane, a swap control
// its current pane. Text items are sized by their text as the host's font measures it at 12
// pixels, a width given in characters by the font's average character (7 pixels), and in lines
// of 20 pixels; custom controls and pictures in pixels. OK and Cancel sit in a row at the bottom right, and the dialog is as large
// as its items need unless a size was set on a resizable side. No item and no dialog side is
// larger than kMaxItemSide and kMaxDialogSide (SimDialogs.h); the host cuts larger sizes.
//
// The items draw into the top window's surface (a child window draws into its parent's), so a
// dialog's pixels are held once, whatever its items ask for.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "SimDialogScript.h"
#include "win/WinTypes.h"

namespace KorvaneSim {

class SimHost;
struct SimDialog;
struct SimDialogItem;

// Where the items of a dialog go, at 96 DPI: their rectangles in the client area by item id (an
// item nested deeper than kMaxLayoutDepth has none) and the client size they need.
struct SimDialogLayout {
    int32_t width = 0, height = 0;
    std::map<int32_t, Win::RECT> rects;
};
inline constexpr int kMaxLayoutDepth = 64;
SimDialogLayout LayoutDialog(const SimDialog& dialog);
// The dialog's client size at 96 DPI: the size set on a resizable side, else what its items need.
std::pair<int16_t, int16_t> DialogSize(const SimDialog& dialog);

void CreateRunWindows(SimDialog& dialog);
void DestroyRunWindows(SimDialog& dialog);
// The top window of a running dialog, null otherwise; an item's window, null when none.
Win::HWND DialogWindow(int32_t dialog);
Win::HWND ItemWindow(int32_t dialog, int32_t item);

// Moves a custom control's scroll origin by (dh, dv), clamped to its extent, and repaints it.
bool ScrollItem(SimDialog& dialog, int32_t item, int32_t dh, int32_t dv);
// Paints every shown item into its window and writes the dialog (or the part one item covers)
// as a PNG, at the screen's DPI. A dialog that is not running gets windows for the picture only.
bool WriteDialogSnapshot(SimDialog& dialog, const std::string& file);
bool WriteItemSnapshot(SimDialog& dialog, int32_t item, const std::string& file);
// The same picture of the whole dialog as PNG bytes; empty when it cannot be made.
std::string DialogSnapshotPng(SimDialog& dialog);

// Writes a PNG of the next dialog whose run ends, as it stands when it closes (kvhost --png); the
// answer tells whether one was written, nothing while none has closed.
void SnapshotAtClose(std::string file);
std::optional<bool> SnapshotAtCloseWritten();

// Runs a platform step of a script (mouse, wheel, key, char, leave, scroll, paint, snapshot) on
// a running dialog; an empty answer, or why it failed.
std::string RunWindowStep(SimDialog& dialog, const SimDialogScript::Step& step);

// Serves selectors 1318, 1269, 1374 and 1375. Called by the dialog engine's install.
void InstallDialogWindows(SimHost& host);

}  // namespace KorvaneSim
