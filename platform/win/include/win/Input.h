// Mouse and keyboard state as the module reads it: key states from a table the simulated host
// keeps, the cursor position, leave tracking and the double-click time.
#pragma once

#include "win/WinTypes.h"

namespace Win {

// High bit set (negative) while the key is down.
WIN_API int16_t GetKeyState(int32_t virtualKey);
WIN_API int16_t GetAsyncKeyState(int32_t virtualKey);
WIN_API BOOL GetCursorPos(POINT* point);
// Records the request; with TME_LEAVE the stand-in sends WM_MOUSELEAVE once the cursor leaves
// the window, then forgets the request.
WIN_API BOOL TrackMouseEvent(TRACKMOUSEEVENT* request);
// 500 milliseconds.
WIN_API UINT GetDoubleClickTime();

}  // namespace Win
