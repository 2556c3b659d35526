// The platform windows of a running dialog: a top window (what selector 1318 answers during the
// run) and one child window per item, placed by the layout relations, made before set-up and
// destroyed after set-down. The items' default window procedure plays the host: on paint it draws
// the item's plain look (frame and text). Also the custom-control selectors (1269 redraw, 1374
// scroll data, 1375 scroll origin) and the dialog snapshot as PNG.
//
// Placement: the first item is at (8, 8); "below" puts an item under its anchor at the anchor's
// left plus the indent, the spacing further down; "right" puts it 8 pixels right of its anchor;
// an item with no relation goes below the previous one; a group or pane encloses its contents
// (8 pixels around, 20 above for the title); a tab control shows its current pane only. Text
// items are sized in columns of the surface metric at 12 points (7 pixels) and lines of 20
// pixels; custom controls and pictures in pixels.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "SimDialogScript.h"
#include "win/WinTypes.h"

namespace KorvaneSim {

class SimHost;
struct SimDialog;
struct SimDialogItem;

// Item rectangles of a dialog in its client area, by item id.
std::map<int32_t, Win::RECT> LayoutDialog(const SimDialog& dialog);

void CreateRunWindows(SimDialog& dialog);
void DestroyRunWindows(SimDialog& dialog);
// The top window of a running dialog, null otherwise; an item's window, null when none.
Win::HWND DialogWindow(int32_t dialog);
Win::HWND ItemWindow(int32_t dialog, int32_t item);

// Moves a custom control's scroll origin by (dh, dv), clamped to its extent, and repaints it.
bool ScrollItem(SimDialog& dialog, int32_t item, int32_t dh, int32_t dv);
// Paints every shown item into its window and composes the dialog (or one item) into a PNG.
bool WriteDialogSnapshot(SimDialog& dialog, const std::string& file);
bool WriteItemSnapshot(SimDialog& dialog, int32_t item, const std::string& file);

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
