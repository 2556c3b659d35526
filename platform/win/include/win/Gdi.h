// Device contexts over the stand-in windows' drawing surfaces: fetching and releasing them,
// painting brackets, the window of a context, the screen's vertical DPI and state drawing of an
// icon. A null window means the screen.
#pragma once

#include "win/WinTypes.h"

namespace Win {

WIN_API HDC GetDC(HWND window);
WIN_API int32_t ReleaseDC(HWND window, HDC dc);
// The paint structure names the whole client area.
WIN_API HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
WIN_API BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// Null for the screen and for contexts over off-screen surfaces.
WIN_API HWND WindowFromDC(HDC dc);
// LOGPIXELSY answers the screen DPI (96 unless the host set another); other indexes 0.
WIN_API int32_t GetDeviceCaps(HDC dc, int32_t index);
// With DST_ICON draws the icon handle `data` at (x, y) in its own size; false otherwise.
WIN_API BOOL DrawStateW(HDC dc, HBRUSH brush, void* callback, LPARAM data, WPARAM wData, int32_t x, int32_t y,
                        int32_t width, int32_t height, UINT flags);

}  // namespace Win
