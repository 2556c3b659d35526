// Windows as the module's custom controls use them: looking up a dialog's item window,
// subclassing through the window longs, sending and forwarding messages, geometry of the client
// area, and creating and destroying the tooltip window. Windows themselves are stand-ins made by
// the simulated host (WindowStandIn.h); handles of destroyed windows are handed out again.
#pragma once

#include "win/WinTypes.h"

namespace Win {

// The child of `dialog` whose control id is `id`; null when there is none.
WIN_API HWND GetDlgItem(HWND dialog, int32_t id);
// GWLP_WNDPROC, GWLP_ID, GWL_STYLE, GWLP_USERDATA; 0 for another index or a dead window.
WIN_API LONG_PTR GetWindowLongPtrW(HWND window, int32_t index);
// Stores the value and answers the previous one (0 for another index or a dead window).
WIN_API LONG_PTR SetWindowLongPtrW(HWND window, int32_t index, LONG_PTR value);
WIN_API LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The platform's default handling: 0 for every message the stand-in knows.
WIN_API LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window's procedure (the tooltip class serves its own messages); 0 for a dead window.
WIN_API LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WIN_API BOOL IsWindow(HWND window);
// Destroys the window's children first, then sends it WM_DESTROY and frees its handle.
WIN_API BOOL DestroyWindow(HWND window);
// {0, 0, width, height}; false for a dead window.
WIN_API BOOL GetClientRect(HWND window, RECT* rect);
WIN_API BOOL ClientToScreen(HWND window, POINT* point);
// The deepest visible window under a screen point; null over the bare screen.
WIN_API HWND WindowFromPoint(POINT point);
// Answers the window that had the focus.
WIN_API HWND SetFocus(HWND window);
WIN_API HWND GetFocus();
// Only the tooltip class ("tooltips_class32") is registered; another class gives null.
WIN_API HWND CreateWindowExW(uint32_t exStyle, const char16_t* className, const char16_t* windowName, uint32_t style,
                             int32_t x, int32_t y, int32_t width, int32_t height, HWND parent, void* menu,
                             HINSTANCE instance, void* param);

}  // namespace Win
