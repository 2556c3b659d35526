// The platform's window, input and drawing vocabulary as the module uses it: handle types,
// message numbers, virtual keys, MK_ flags, wParam/lParam packing and the fixed-layout records
// (RECT, POINT, PAINTSTRUCT, TRACKMOUSEEVENT, TOOLINFOW) that cross between module and platform.
// Integer widths are those of the 64-bit platform; UTF-16 text is char16_t.
#pragma once

#include <cstddef>
#include <cstdint>

// Gives the functions it marks default symbol visibility, so they are exported from the shared
// library even when the rest is built with hidden visibility.
#define WIN_API __attribute__((visibility("default")))

namespace Win {

// Opaque handles; the stand-in gives out small numbers dressed as pointers, never addresses.
struct HWND__;
// Each handle kind points to its own declared-only type, so passing an HDC where an HWND is
// expected does not compile.
struct HDC__;
struct HICON__;
struct HBRUSH__;
struct HINSTANCE__;
using HWND = HWND__*;
using HDC = HDC__*;
using HICON = HICON__*;
using HBRUSH = HBRUSH__*;
using HINSTANCE = HINSTANCE__*;

using LRESULT = int64_t;
using WPARAM = uint64_t;
using LPARAM = int64_t;
using LONG_PTR = int64_t;
using UINT = uint32_t;
using BOOL = int32_t;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct POINT {
    int32_t x;
    int32_t y;
};
// The asserts pin each record to the 64-bit layout both sides expect; a changed field type fails
// the build instead of shifting later fields.
static_assert(sizeof(POINT) == 8);

struct RECT {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
static_assert(sizeof(RECT) == 16);

// Offsets: hdc 0, fErase 8, rcPaint 12 to 28, fRestore 28, fIncUpdate 32, rgbReserved 36 to 68;
// the pointer's alignment pads 68 to 72.
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    uint8_t rgbReserved[32];
};
static_assert(sizeof(PAINTSTRUCT) == 72);

// cbSize must be 24, the size of this record, or TrackMouseEvent refuses the request; hwndTrack
// sits at 8 after two 32-bit fields, and dwHoverTime at 16 is padded to 24.
struct TRACKMOUSEEVENT {
    uint32_t cbSize;
    uint32_t dwFlags;
    HWND hwndTrack;
    uint32_t dwHoverTime;
};
static_assert(sizeof(TRACKMOUSEEVENT) == 24 && offsetof(TRACKMOUSEEVENT, hwndTrack) == 8);

// Offsets: hwnd 8, uId 16, rect 24 to 40, hinst 40, lpszText 48, lParam 56, lpReserved 64. The
// tooltip copies lpszText at TTM_ADDTOOLW and TTM_SETTOOLINFOW, so it must be a terminated string
// or null.
struct TOOLINFOW {
    uint32_t cbSize;
    uint32_t uFlags;
    HWND hwnd;
    uint64_t uId;
    RECT rect;
    HINSTANCE hinst;
    char16_t* lpszText;
    LPARAM lParam;
    void* lpReserved;
};
static_assert(sizeof(TOOLINFOW) == 72 && offsetof(TOOLINFOW, rect) == 24 && offsetof(TOOLINFOW, lpszText) == 48);

// ---- messages -----------------------------------------------------------------------------
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_USER = 0x0400;

// Tooltip control messages and their arguments.
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_TRACKACTIVATE = WM_USER + 17;
constexpr UINT TTM_TRACKPOSITION = WM_USER + 18;
constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
constexpr UINT TTM_ADDTOOLW = WM_USER + 50;
constexpr UINT TTM_SETTOOLINFOW = WM_USER + 54;
constexpr WPARAM TTDT_RESHOW = 1;
constexpr WPARAM TTDT_AUTOPOP = 2;
constexpr WPARAM TTDT_INITIAL = 3;
constexpr uint32_t TTF_IDISHWND = 0x0001;
constexpr uint32_t TTF_SUBCLASS = 0x0010;
constexpr uint32_t TTF_TRACK = 0x0020;
constexpr uint32_t TTF_ABSOLUTE = 0x0080;
constexpr uint32_t TTF_TRANSPARENT = 0x0100;
constexpr uint32_t TTS_ALWAYSTIP = 0x01;
constexpr uint32_t TTS_NOPREFIX = 0x02;
constexpr char16_t TOOLTIPS_CLASSW[] = u"tooltips_class32";

// Window styles and creation defaults.
constexpr uint32_t WS_POPUP = 0x80000000u;
constexpr uint32_t WS_CHILD = 0x40000000u;
constexpr uint32_t WS_EX_TOPMOST = 0x00000008u;
// The bit pattern 0x80000000 read as a signed 32-bit value, that is -2147483648.
constexpr int32_t CW_USEDEFAULT = static_cast<int32_t>(0x80000000u);

// Window long indexes.
constexpr int32_t GWLP_WNDPROC = -4;
constexpr int32_t GWLP_ID = -12;
constexpr int32_t GWL_STYLE = -16;
constexpr int32_t GWLP_USERDATA = -21;

// ---- input ----------------------------------------------------------------------------------
constexpr uint32_t TME_LEAVE = 0x00000002;
// Bits of a mouse message's wParam telling which buttons and modifier keys are down; they combine
// with |, so MK_LBUTTON | MK_CONTROL is 0x9.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;
// One notch of the wheel; GetWheelDeltaWParam answers multiples of it, negative for the other
// direction.
constexpr int16_t WHEEL_DELTA = 120;

constexpr int32_t VK_LBUTTON = 0x01;
constexpr int32_t VK_RBUTTON = 0x02;
constexpr int32_t VK_MBUTTON = 0x04;
constexpr int32_t VK_BACK = 0x08;
constexpr int32_t VK_TAB = 0x09;
constexpr int32_t VK_RETURN = 0x0D;
constexpr int32_t VK_SHIFT = 0x10;
constexpr int32_t VK_CONTROL = 0x11;
constexpr int32_t VK_MENU = 0x12;
constexpr int32_t VK_ESCAPE = 0x1B;
constexpr int32_t VK_SPACE = 0x20;
constexpr int32_t VK_PRIOR = 0x21;
constexpr int32_t VK_NEXT = 0x22;
constexpr int32_t VK_END = 0x23;
constexpr int32_t VK_HOME = 0x24;
constexpr int32_t VK_LEFT = 0x25;
constexpr int32_t VK_UP = 0x26;
constexpr int32_t VK_RIGHT = 0x27;
constexpr int32_t VK_DOWN = 0x28;
constexpr int32_t VK_INSERT = 0x2D;
constexpr int32_t VK_DELETE = 0x2E;
constexpr int32_t VK_F1 = 0x70;
constexpr int32_t VK_F12 = 0x7B;

// ---- drawing --------------------------------------------------------------------------------
constexpr int32_t LOGPIXELSY = 90;
// DrawStateW compares the low four bits of its flags with this value.
constexpr UINT DST_ICON = 0x0003;

// ---- packing --------------------------------------------------------------------------------
constexpr uint16_t LoWord(uint64_t value) { return static_cast<uint16_t>(value & 0xFFFF); }
// Both ignore everything above bit 31: HiWord takes bits 16 to 31 only.
constexpr uint16_t HiWord(uint64_t value) { return static_cast<uint16_t>((value >> 16) & 0xFFFF); }
// Signed coordinates of a mouse lParam.
constexpr int16_t GetXLParam(LPARAM value) { return static_cast<int16_t>(LoWord(static_cast<uint64_t>(value))); }
// The words are read as signed, so positions left of or above the window come out negative: lParam
// 0xFFFF0005 gives x 5 and y -1.
constexpr int16_t GetYLParam(LPARAM value) { return static_cast<int16_t>(HiWord(static_cast<uint64_t>(value))); }
// Signed wheel delta in the high word of wParam.
constexpr int16_t GetWheelDeltaWParam(WPARAM value) { return static_cast<int16_t>(HiWord(value)); }
// Packs the low 16 bits of each argument and zero-extends the 32-bit pattern, so the result is
// never negative: MakeLParam(0, -1) is 0xFFFF0000, and GetYLParam turns it back into -1.
constexpr LPARAM MakeLParam(int32_t low, int32_t high) {
    return static_cast<LPARAM>(static_cast<uint32_t>((static_cast<uint32_t>(high) & 0xFFFF) << 16 |
                                                     (static_cast<uint32_t>(low) & 0xFFFF)));
}
// The same bits as MakeLParam as an unsigned wParam: MakeWParam(0, 120) puts a wheel delta of 120
// in the high word.
constexpr WPARAM MakeWParam(int32_t low, int32_t high) {
    return static_cast<WPARAM>(static_cast<uint64_t>(static_cast<uint64_t>(MakeLParam(low, high))));
}

}  // namespace Win
