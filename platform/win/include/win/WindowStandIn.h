// The simulated host's side of the window stand-in: what the platform would do on its own
// (make windows with their backing surfaces, move the cursor, press keys, keep the screen DPI)
// and what tests inspect (tooltip state, leave tracking, drawing surfaces). Module code never
// includes this header; it calls Window.h, Input.h and Gdi.h as it would call the platform.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "win/WinTypes.h"

namespace Win::StandIn {

// What a tooltip window received.
struct TooltipState {
    HWND owner = nullptr;
    uint32_t style = 0;
    bool toolAdded = false;
    uint32_t toolFlags = 0;
    HWND toolWindow = nullptr;
    uint64_t toolId = 0;
    RECT toolRect{};
    std::u16string text;  // copied at TTM_ADDTOOLW and TTM_SETTOOLINFOW
    int32_t maxWidth = -1;
    int32_t initialDelay = -1;
    int32_t autoPopDelay = -1;
    int32_t reshowDelay = -1;
    POINT trackPosition{-1, -1};
    bool active = false;
    uint32_t trackPositionCount = 0;  // TTM_TRACKPOSITION messages received
    uint32_t showCount = 0;           // TTM_TRACKACTIVATE with true received
};

// No window is wider or taller than this many pixels: larger bounds are cut to it.
constexpr int32_t kMaxWindowSide = 4096;

// A child window at `bounds` in the parent's client coordinates, or a top window at `bounds` on
// the screen when `parent` is null. A top window has a white backing surface of its client size;
// a child window draws into its parent's surface, as on a screen: its surface is the part of the
// parent's that it covers (pixel (0, 0) is the child's client origin; a part outside the parent
// is not drawn), so the pixels of a dialog and its items are held once.
WIN_API HWND CreateStandInWindow(HWND parent, int32_t id, const RECT& bounds, WNDPROC proc, uint32_t style = 0);
// Moves and resizes a window; a top window of a new size gets a new white surface, and the
// surfaces of its children follow.
WIN_API void MoveStandInWindow(HWND window, const RECT& bounds);
WIN_API void SetWindowVisible(HWND window, bool visible);
WIN_API bool IsWindowVisible(HWND window);
WIN_API HWND GetParent(HWND window);
// The window's backing surface (borrowed), null for a dead window.
WIN_API cairo_surface_t* WindowSurface(HWND window);
// Children of a window in creation order.
WIN_API std::vector<HWND> ChildWindows(HWND window);
// The window position of a window's client origin in its parent's client area (screen for tops).
WIN_API POINT WindowPosition(HWND window);

// Moves the cursor to a screen point; every window tracked for leave that is no longer under it
// gets WM_MOUSELEAVE, once.
WIN_API void MoveCursor(POINT screenPoint);
WIN_API void SetKeyDown(int32_t virtualKey, bool down);
WIN_API void SetScreenDpi(int32_t dpi);
WIN_API int32_t ScreenDpi();
// The windows with an armed leave request, and the number of TrackMouseEvent calls received.
WIN_API std::vector<HWND> LeaveTrackedWindows();
WIN_API uint64_t TrackMouseEventCalls();

// Null for a window that is not a tooltip.
WIN_API const TooltipState* Tooltip(HWND window);
// While set, CreateWindowExW answers null.
WIN_API void FailWindowCreation(bool fail);

// An icon handle showing `picture` (a reference is taken), for DrawStateW.
WIN_API HICON CreateIconFromSurface(cairo_surface_t* picture);
WIN_API void DestroyIcon(HICON icon);
// A device context over an off-screen surface (a reference is taken); WindowFromDC gives null.
WIN_API HDC CreateSurfaceDC(cairo_surface_t* surface);
WIN_API void DeleteSurfaceDC(HDC dc);
// The surface a device context draws on (borrowed), null for an unknown one.
WIN_API cairo_surface_t* SurfaceOfDC(HDC dc);

// Receives one readable line per platform drawing call (DrawStateW), or nothing when empty.
WIN_API void SetDrawObserver(std::function<void(const std::string&)> observer);

// Bytes of pixels that windows hold now, and the most they held since the last reset of the peak.
WIN_API size_t SurfaceBytes();
WIN_API size_t PeakSurfaceBytes();
WIN_API void ResetPeakSurfaceBytes();

// Counts of what is alive, for leak checks.
WIN_API size_t LiveWindows();
WIN_API size_t LiveDeviceContexts();
WIN_API size_t LiveIcons();
// Destroys every window, context and icon and restores every default (cursor (0, 0), no key down,
// 96 DPI, no focus, no tracking). Handles start from the lowest again.
WIN_API void Reset();

}  // namespace Win::StandIn
