// Owner-drawn dialog items: subclassing, message dispatch and tooltips.
#include "foundation/ui/KVCustomCtrl.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>

#include "foundation/ui/KVDialog.h"
#include "korvane/ICursorSupport.h"
#include "sdk/HXDialogs.h"
#include "sdk/HostBoundary.h"
#include "sdk/HostCallback.h"
#include "sdk/KCOM.h"
#include "sdk/TXUniString.h"
#include "win/Gdi.h"
#include "win/Input.h"
#include "win/Window.h"

namespace KVFC::KVUI {
namespace {

// This bit is OR-ed into the item window's style when the window is subclassed.
constexpr Win::LONG_PTR kSubclassedStyle = 0x100;
// The 16-bit pattern of -1. A scroll origin that comes back as this value is treated as 0.
constexpr int16_t kNoOrigin = static_cast<int16_t>(0xFFFF);

// Item window -> control; one entry per subclassed window.
std::map<Win::HWND, KVCustomCtrl*>& WindowMap() {
    static std::map<Win::HWND, KVCustomCtrl*> map;
    return map;
}

// The last mouse position any custom control saw.
ShortPoint sLastMouse{0, 0};

// Coordinates come from lParam, and Shift and Ctrl from the wParam key flags. Alt is read from the
// live keyboard state, because the mouse key flags carry no Alt bit.
KVCustomCtrl::SMouseEvent MouseEventOf(Win::WPARAM wParam, Win::LPARAM lParam) {
    KVCustomCtrl::SMouseEvent event;
    event.x = Win::GetXLParam(lParam);
    event.y = Win::GetYLParam(lParam);
    event.shift = (wParam & Win::MK_SHIFT) != 0;
    event.control = (wParam & Win::MK_CONTROL) != 0;
    event.alt = Win::GetKeyState(Win::VK_MENU) < 0;
    return event;
}

// A rectangle with no area is kept as a fallback tooltip region, not as a hit area.
bool IsNonEmpty(const ShortRect& r) { return r.top < r.bottom && r.left < r.right; }
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

KVCustomCtrl::KVCustomCtrl(int32_t controlID, bool paintOverHost) : KVControl(controlID), fPaintOverHost(paintOverHost) {
    void* out = nullptr;
    // Without this interface the control still works; only custom cursors are skipped. The
    // reference taken here is released in the destructor.
    if (KCOMQueryInterface(Korvane::IID_CursorSupport, &out) == kKCOMOk)
        fCursorSupport = static_cast<Korvane::ICursorSupport*>(out);
}

KVCustomCtrl::~KVCustomCtrl() {
    // A window that outlives its control gets its own procedure back, and the map never leads to
    // a destroyed control.
    if (fItemWindow) {
        // The procedure is restored only if it is still WindowProc, so a later subclass installed
        // over this one is not cut out.
        if (Win::IsWindow(fItemWindow) &&
            Win::GetWindowLongPtrW(fItemWindow, Win::GWLP_WNDPROC) == reinterpret_cast<Win::LONG_PTR>(&WindowProc))
            Win::SetWindowLongPtrW(fItemWindow, Win::GWLP_WNDPROC, reinterpret_cast<Win::LONG_PTR>(fPreviousProc));
        auto it = WindowMap().find(fItemWindow);
        // The entry is erased only if it still names this control, since a newer control may have
        // registered the same window.
        if (it != WindowMap().end() && it->second == this) WindowMap().erase(it);
    }
    if (fTooltipWindow) Win::DestroyWindow(fTooltipWindow);
    if (fCursorSupport) fCursorSupport->Release();
}

int32_t KVCustomCtrl::HostDialogID() const { return fDialog ? fDialog->GetDialogID() : fHostDialogID; }

void KVCustomCtrl::OnAttachToDialog() {
    const int32_t dialogID = HostDialogID();
    fDialogWindow = reinterpret_cast<Win::HWND>(HX_GetDialogWindow(gCurrentHostCallback, dialogID, fControlID, 0));
    // The host dialog id must be known first; the item window is then found by control id inside
    // the dialog window.
    Win::HWND item = Win::GetDlgItem(fDialogWindow, fControlID);
    if (!item) return;
    // The old procedure is read before WindowProc replaces it; HandlePaint calls it for a control
    // that paints over the host.
    fPreviousProc = reinterpret_cast<Win::WNDPROC>(Win::GetWindowLongPtrW(item, Win::GWLP_WNDPROC));
    Win::SetWindowLongPtrW(item, Win::GWLP_WNDPROC, reinterpret_cast<Win::LONG_PTR>(&WindowProc));
    Win::SetWindowLongPtrW(item, Win::GWL_STYLE, Win::GetWindowLongPtrW(item, Win::GWL_STYLE) | kSubclassedStyle);
    fItemWindow = item;
    WindowMap()[item] = this;  // a new registration of a window replaces the old one
    OnSubclassed();
}

bool KVCustomCtrl::CreateControl(KVDialog* dialog, int16_t width, int16_t height) {
    // The id is remembered so that HostDialogID works before an attached dialog, and without one;
    // it is 0 for a null dialog.
    fHostDialogID = dialog ? dialog->GetControlID() : 0;
    HX_CreateCustomControl(gCurrentHostCallback, fHostDialogID, fControlID, width, height);
    AttachDialog(dialog);
    return true;
}

bool KVCustomCtrl::Refresh() { return HX_RedrawControl(gCurrentHostCallback, HostDialogID(), fControlID); }

void KVCustomCtrl::AttachToDialogID(int32_t hostDialogID) {
    fHostDialogID = hostDialogID;
    OnAttachToDialog();
}

void KVCustomCtrl::GetScrollOrigin(int16_t& horizontal, int16_t& vertical) const {
    HX_GetControlOrigin(gCurrentHostCallback, HostDialogID(), fControlID, &horizontal, &vertical);
}

void KVCustomCtrl::SetScrollData(int32_t extentWidth, int32_t extentHeight, int32_t originH, int32_t originV,
                                 int32_t step, uint8_t flag1, uint8_t flag2, uint8_t flag3) {
    const int32_t dialogID = HostDialogID();
    if (dialogID == 0) return;
    HX_SetCustomControlData(gCurrentHostCallback, dialogID, fControlID, extentWidth, extentHeight, originH, originV,
                            step, flag1, flag2, flag3);
}

int32_t KVCustomCtrl::GetClientWidth() const {
    Win::RECT r{};
    // Returns 0 when GetClientRect fails, for instance when there is no item window yet.
    return Win::GetClientRect(fItemWindow, &r) ? r.right - r.left : 0;
}

int32_t KVCustomCtrl::GetClientHeight() const {
    Win::RECT r{};
    return Win::GetClientRect(fItemWindow, &r) ? r.bottom - r.top : 0;
}

void KVCustomCtrl::SetCursor(const TXString& cursor) {
    fCursor = cursor;
    if (fCursorSupport) fCursorSupport->SetCursor(fCursor);
}

// ---- default operations -------------------------------------------------------------------------

bool KVCustomCtrl::OnFilterMessage(SMessage&) { return false; }
void KVCustomCtrl::OnMouseMove(SMouseEvent&) {}
// The default handlers turn clicks into dialog events. Left, right and middle clicks raise kinds
// 0, 1 and 2. Left and right double clicks raise 10 and 11, and the middle double click reuses 2.
// A left button press raises -1.
void KVCustomCtrl::OnLeftButtonDown(SMouseEvent& event) { RaiseDialogEvent(-1, event, false); }
void KVCustomCtrl::OnLeftButtonUp(SMouseEvent&) {}
void KVCustomCtrl::OnLeftClick(SMouseEvent& event) { RaiseDialogEvent(0, event, false); }
void KVCustomCtrl::OnLeftDoubleClick(SMouseEvent& event) { RaiseDialogEvent(10, event, true); }
void KVCustomCtrl::OnRightButtonDown(SMouseEvent&) {}
void KVCustomCtrl::OnRightButtonUp(SMouseEvent&) {}
void KVCustomCtrl::OnRightClick(SMouseEvent& event) { RaiseDialogEvent(1, event, false); }
void KVCustomCtrl::OnRightDoubleClick(SMouseEvent& event) { RaiseDialogEvent(11, event, true); }
void KVCustomCtrl::OnMiddleButtonDown(SMouseEvent&) {}
void KVCustomCtrl::OnMiddleButtonUp(SMouseEvent&) {}
void KVCustomCtrl::OnMiddleClick(SMouseEvent& event) { RaiseDialogEvent(2, event, false); }
void KVCustomCtrl::OnMiddleDoubleClick(SMouseEvent& event) { RaiseDialogEvent(2, event, true); }
void KVCustomCtrl::OnMouseWheel(SMouseEvent&, int32_t, int32_t) {}
void KVCustomCtrl::OnMouseEnter(SMouseEvent&) {}
void KVCustomCtrl::OnMouseLeave(SMouseEvent&) {}
void KVCustomCtrl::OnKeyDown(SKeyEvent) {}
void KVCustomCtrl::OnKeyUp(SKeyEvent) {}
void KVCustomCtrl::OnChar(SKeyEvent) {}
bool KVCustomCtrl::OnTooltipQuery(int64_t, const SStoredTooltipRegion&) { return true; }

void KVCustomCtrl::RaiseDialogEvent(int32_t kind, const SMouseEvent& event, bool negated) {
    if (!fDialog) return;
    // Double clicks send the negated id, for example -12 for control 12. The coordinates are
    // stored as 16-bit unsigned patterns, so x = -1 arrives as 65535; the other five slots are
    // zero.
    int32_t item = negated ? -fControlID : fControlID;
    // {kind, x, y} in the engine's 32-byte event block.
    int32_t data[8] = {kind, static_cast<uint16_t>(event.x), static_cast<uint16_t>(event.y)};
    fDialog->DispatchDialogEvent(&item, data);
}

int32_t KVCustomCtrl::KeyCodeOf(int32_t virtualKey) {
    static const std::map<int32_t, int32_t> codes = {
        {Win::VK_SHIFT, 1},  {Win::VK_CONTROL, 2}, {Win::VK_MENU, 3},  {Win::VK_SPACE, 4},  {Win::VK_RETURN, 5},
        {Win::VK_ESCAPE, 6}, {Win::VK_INSERT, 7},  {Win::VK_DELETE, 8}, {Win::VK_BACK, 9},  {Win::VK_HOME, 10},
        {Win::VK_END, 11},   {Win::VK_PRIOR, 12},  {Win::VK_NEXT, 13},  {Win::VK_TAB, 14},  {Win::VK_LEFT, 15},
        {Win::VK_RIGHT, 16}, {Win::VK_UP, 17},     {Win::VK_DOWN, 18},
    };
    // F1 through F12 map to 19 through 30, so F3 gives 21. Keys not in the table give 0.
    if (virtualKey >= Win::VK_F1 && virtualKey <= Win::VK_F12) return 19 + (virtualKey - Win::VK_F1);
    auto it = codes.find(virtualKey);
    return it == codes.end() ? 0 : it->second;
}

// ---- messages -----------------------------------------------------------------------------------

KVCustomCtrl* KVCustomCtrl::FromWindow(Win::HWND window) {
    auto it = WindowMap().find(window);
    return it == WindowMap().end() ? nullptr : it->second;
}

// Called by the host's window system: no exception goes back through it. Inside its dialog's run
// a failure is kept by the dialog, which cancels and throws it once the run has returned.
Win::LRESULT KVCustomCtrl::WindowProc(Win::HWND window, Win::UINT message, Win::WPARAM wParam, Win::LPARAM lParam) {
    // A window with no map entry, such as one whose control has been destroyed, gets default
    // handling.
    KVCustomCtrl* control = FromWindow(window);
    if (!control) return Win::DefWindowProcW(window, message, wParam, lParam);
    auto handle = [&] { return control->HandleMessage(window, message, wParam, lParam); };
    // With a dialog the handler runs through the dialog's CallInsideRun, otherwise through
    // CallFromHost. Both calls get the same entry tag and a zero LRESULT.
    if (KVDialog* dialog = control->GetDialog()) return dialog->CallInsideRun(HostEntry::kWindowProc, Win::LRESULT{0}, handle);
    return CallFromHost(HostEntry::kWindowProc, Win::LRESULT{0}, handle);
}

Win::LRESULT KVCustomCtrl::HandleMessage(Win::HWND window, Win::UINT message, Win::WPARAM wParam, Win::LPARAM lParam) {
    SMessage filtered{window, message, wParam, lParam, 0};
    // The filter sees every message first. By returning true it replaces all the handling below
    // with its own result.
    if (OnFilterMessage(filtered)) return filtered.result;
    SMouseEvent event = MouseEventOf(wParam, lParam);
    switch (message) {
    case Win::WM_PAINT:
        return HandlePaint(window, message, wParam, lParam);
    case Win::WM_ERASEBKGND:
    case Win::WM_GETDLGCODE:
        return 0;
    case Win::WM_SETCURSOR:
        // Returning 1 stops further cursor processing. With no cursor set, or no cursor support,
        // Windows chooses the cursor.
        if (fCursor.GetLength() > 0 && fCursorSupport) {
            fCursorSupport->SetCursor(fCursor);
            return 1;
        }
        return Win::DefWindowProcW(window, message, wParam, lParam);
    case Win::WM_KEYDOWN:
        // Key events carry both the engine key code and the raw virtual key; WM_CHAR passes the
        // character with key code 0.
        OnKeyDown(SKeyEvent{KeyCodeOf(static_cast<int32_t>(wParam)), static_cast<int32_t>(wParam)});
        return 0;
    case Win::WM_KEYUP:
        OnKeyUp(SKeyEvent{KeyCodeOf(static_cast<int32_t>(wParam)), static_cast<int32_t>(wParam)});
        return 0;
    case Win::WM_CHAR:
        OnChar(SKeyEvent{0, static_cast<int32_t>(wParam)});
        return 0;
    case Win::WM_COMMAND: {
        // Forwarded to the window lParam names, never to nothing or back to this window.
        Win::HWND target = reinterpret_cast<Win::HWND>(lParam);
        if (target && target != window) Win::SendMessageW(target, message, wParam, lParam);
        return 0;
    }
    case Win::WM_LBUTTONDOWN:
    case Win::WM_RBUTTONDOWN:
    case Win::WM_MBUTTONDOWN:
        if (message == Win::WM_LBUTTONDOWN) OnLeftButtonDown(event);
        else if (message == Win::WM_RBUTTONDOWN) OnRightButtonDown(event);
        else OnMiddleButtonDown(event);
        // Focus moves to the item window on any press, so later key messages come to this control.
        Win::SetFocus(fItemWindow);
        return 0;
    case Win::WM_LBUTTONUP:
        OnLeftButtonUp(event);
        // A release always counts as a click, after the up handler has run; no matching press is
        // checked.
        OnLeftClick(event);
        return 0;
    case Win::WM_RBUTTONUP:
        OnRightButtonUp(event);
        OnRightClick(event);
        return 0;
    case Win::WM_MBUTTONUP:
        OnMiddleButtonUp(event);
        OnMiddleClick(event);
        return 0;
    case Win::WM_LBUTTONDBLCLK:
    case Win::WM_RBUTTONDBLCLK:
    case Win::WM_MBUTTONDBLCLK:
        if (message == Win::WM_LBUTTONDBLCLK) OnLeftDoubleClick(event);
        else if (message == Win::WM_RBUTTONDBLCLK) OnRightDoubleClick(event);
        else OnMiddleDoubleClick(event);
        Win::SetFocus(fItemWindow);
        return 0;
    case Win::WM_MOUSEWHEEL:
        // Only whole wheel notches are passed on, with 0 for the horizontal part: a delta of 240
        // gives 2, -120 gives -1, and 60 gives 0.
        OnMouseWheel(event, 0, Win::GetWheelDeltaWParam(wParam) / Win::WHEEL_DELTA);
        return 0;
    case Win::WM_MOUSEMOVE:
        HandleMouseMove(window, event);
        return 0;
    case Win::WM_MOUSELEAVE:
        HandleMouseLeave();
        return 0;
    default:
        return Win::DefWindowProcW(window, message, wParam, lParam);
    }
}

Win::LRESULT KVCustomCtrl::HandlePaint(Win::HWND window, Win::UINT message, Win::WPARAM wParam, Win::LPARAM lParam) {
    Win::LRESULT result = 0;
    Win::PAINTSTRUCT paint{};
    Win::HDC dc = nullptr;
    if (fPaintOverHost) {
        // When painting over the host, the previous procedure paints first, this control then
        // draws on a plain DC, and the previous procedure's result is returned. Otherwise this
        // control does the whole paint and returns 0.
        result = Win::CallWindowProcW(fPreviousProc, window, message, wParam, lParam);
        dc = Win::GetDC(window);
    } else {
        dc = Win::BeginPaint(window, &paint);
    }
    // The paint is ended however the drawing leaves, so the window is not left mid-paint.
    struct PaintEnd {
        bool overHost;
        Win::HWND window;
        Win::HDC dc;
        Win::PAINTSTRUCT& paint;
        ~PaintEnd() {
            if (overHost) Win::ReleaseDC(window, dc);
            else Win::EndPaint(window, &paint);
        }
    } end{fPaintOverHost, window, dc, paint};
    {
        KVCustomCtrlDC context(window, dc, 0, 0);
        Win::RECT client{};
        Win::GetClientRect(window, &client);
        // ShortRect takes top, left, bottom, right. Client rectangles start at 0,0, so a client
        // 200 wide and 80 high gives {0, 0, 80, 200}.
        fPaintRect = ShortRect{static_cast<int16_t>(client.top), static_cast<int16_t>(client.left),
                               static_cast<int16_t>(client.bottom), static_cast<int16_t>(client.right)};
        context.EraseRect(fPaintRect);
        OnPaint(context);
    }
    OnAfterPaint();
    return result;
}

void KVCustomCtrl::HandleMouseMove(Win::HWND window, SMouseEvent& event) {
    // The first move after a leave raises OnMouseEnter ahead of OnMouseMove.
    if (fEnterPending) {
        OnMouseEnter(event);
        fEnterPending = false;
    }
    OnMouseMove(event);
    bool moved = false;
    // Tooltip regions are checked again only when the position differs from sLastMouse, which all
    // custom controls share; ShortPoint holds v, then h.
    if (fTooltipsEnabled && fToolInfo && (event.x != sLastMouse.h || event.y != sLastMouse.v)) {
        moved = true;
        sLastMouse = ShortPoint{event.y, event.x};
        int16_t originH = 0, originV = 0;
        GetScrollOrigin(originH, originV);
        if (originH == kNoOrigin) originH = 0;
        if (originV == kNoOrigin) originV = 0;
        // Region tests use content coordinates: a mouse at x 30 with a horizontal origin of 100
        // tests h 130.
        const ShortPoint point{static_cast<int16_t>(event.y + originV), static_cast<int16_t>(event.x + originH)};
        // Leaving a non-empty current region drops it and hides the tip; a current region with an
        // empty area is never left this way.
        if (fCurrentRegion && IsNonEmpty(fCurrentRegion->area) && !fCurrentRegion->area.ContainsPoint(point)) {
            ClearRegion();
            HideTooltip();
        }
        const SStoredTooltipRegion* found = FindRegion(point);
        // With no current region, the lookup result is taken even if it is the empty-area fallback
        // or null. An existing current region is replaced only by one that really contains the
        // point.
        if (!fCurrentRegion || (found && found->area.ContainsPoint(point)))
            fCurrentRegion = const_cast<SStoredTooltipRegion*>(found);
    }
    if (fCurrentRegion) {
        // Regions that follow the mouse, or have no anchor, are placed 10 to the right of and 20
        // above the pointer: a mouse at (50, 40) gives anchorH 60 and anchorV 20.
        if (fCurrentRegion->followMouse || fCurrentRegion->anchorV < 0 || fCurrentRegion->anchorH < 0) {
            fCurrentRegion->anchorV = static_cast<int16_t>(event.y - 20);
            fCurrentRegion->anchorH = static_cast<int16_t>(event.x + 10);
        }
        if (fToolInfo && OnTooltipQuery(fCurrentRegion->index, *fCurrentRegion)) {
            const TXUniString wide(fCurrentRegion->text);
            // The text is cut to kTooltipTextUnits - 1 units, leaving room for the terminator
            // written after the copy.
            size_t units = std::min(wide.GetLength(), kTooltipTextUnits - 1);
            // A cut never leaves the first half of a surrogate pair without its second.
            if (units < wide.GetLength() && units > 0 && IsHighSurrogate(wide.GetData()[units - 1])) --units;
            std::memcpy(fToolText.get(), wide.GetData(), units * sizeof(char16_t));
            fToolText[units] = 0;
            Win::SendMessageW(fTooltipWindow, Win::TTM_SETTOOLINFOW, 0, reinterpret_cast<Win::LPARAM>(fToolInfo.get()));
            Win::SendMessageW(fTooltipWindow, Win::TTM_SETMAXTIPWIDTH, 0, kTooltipMaxWidth);
            // The anchor is in item client coordinates and is turned into screen coordinates for
            // the absolute tracking position.
            Win::POINT anchor{fCurrentRegion->anchorH, fCurrentRegion->anchorV};
            Win::ClientToScreen(fItemWindow, &anchor);
            Win::SendMessageW(fTooltipWindow, Win::TTM_TRACKPOSITION, 0, Win::MakeLParam(anchor.x, anchor.y));
        }
    }
    bool justArmed = false;
    // TME_LEAVE tracking ends after each leave notice, so it is armed again on the first move
    // afterwards; HandleMouseLeave clears the flag.
    if (!fLeaveTracking) {
        Win::TRACKMOUSEEVENT track{sizeof(Win::TRACKMOUSEEVENT), Win::TME_LEAVE, fItemWindow ? fItemWindow : window, 0};
        Win::TrackMouseEvent(&track);
        fLeaveTracking = true;
        justArmed = true;
    }
    // The tip is shown only after a real move or when tracking was just armed, so repeated moves
    // to the same point don't resend it.
    if (fCurrentRegion && (moved || justArmed)) ShowTooltip();
}

void KVCustomCtrl::HandleMouseLeave() {
    Win::POINT cursor{0, 0};
    Win::GetCursorPos(&cursor);
    Win::POINT origin{0, 0};
    Win::ClientToScreen(fItemWindow, &origin);
    SMouseEvent event;
    // WM_MOUSELEAVE carries no position, so the cursor is read from the screen and made relative
    // to the item's client origin. The modifier keys come from the keyboard state.
    event.x = static_cast<int16_t>(cursor.x - origin.x);
    event.y = static_cast<int16_t>(cursor.y - origin.y);
    event.control = Win::GetKeyState(Win::VK_CONTROL) < 0;
    event.shift = Win::GetKeyState(Win::VK_SHIFT) < 0;
    event.alt = Win::GetKeyState(Win::VK_MENU) < 0;
    OnMouseLeave(event);
    fEnterPending = true;
    // A leave onto the tooltip window itself keeps both the region and the tip.
    if (fTooltipsEnabled && Win::WindowFromPoint(cursor) != fTooltipWindow) {
        ClearRegion();
        HideTooltip();
    }
    fLeaveTracking = false;
}

// ---- tooltips -----------------------------------------------------------------------------------

void KVCustomCtrl::HideTooltip() {
    if (fTooltipWindow && fToolInfo)
        Win::SendMessageW(fTooltipWindow, Win::TTM_TRACKACTIVATE, 0, reinterpret_cast<Win::LPARAM>(fToolInfo.get()));
}

void KVCustomCtrl::ShowTooltip() {
    if (fTooltipWindow && fToolInfo)
        Win::SendMessageW(fTooltipWindow, Win::TTM_TRACKACTIVATE, 1, reinterpret_cast<Win::LPARAM>(fToolInfo.get()));
}

void KVCustomCtrl::ClearRegion() {
    // A fixed anchor survives. Other anchors go back to -1, so the next move places them at the
    // pointer again.
    if (fCurrentRegion && !fCurrentRegion->fixedAnchor) {
        fCurrentRegion->anchorV = -1;
        fCurrentRegion->anchorH = -1;
    }
    fCurrentRegion = nullptr;
}

void KVCustomCtrl::ClearCurrentTooltip() { ClearRegion(); }

const KVCustomCtrl::SStoredTooltipRegion* KVCustomCtrl::FindRegion(const ShortPoint& point) {
    // The first non-empty region that contains the point wins. If none does, the last empty-area
    // region is returned, or null.
    const SStoredTooltipRegion* fallback = nullptr;
    for (const SStoredTooltipRegion& region : fRegions) {
        if (IsNonEmpty(region.area)) {
            if (region.area.ContainsPoint(point)) return &region;
        } else {
            fallback = &region;
        }
    }
    return fallback;
}

void KVCustomCtrl::EnableTooltips(bool enable) {
    fTooltipsEnabled = enable;
    // The tooltip window and the tool info are made once, on the first call, whether that call
    // enables or disables.
    if (!fToolInfo) {
        auto info = std::make_unique<Win::TOOLINFOW>();
        std::memset(info.get(), 0, sizeof(Win::TOOLINFOW));
        fTooltipWindow = Win::CreateWindowExW(Win::WS_EX_TOPMOST, Win::TOOLTIPS_CLASSW, nullptr,
                                              Win::WS_POPUP | Win::TTS_NOPREFIX | Win::TTS_ALWAYSTIP,
                                              Win::CW_USEDEFAULT, Win::CW_USEDEFAULT, Win::CW_USEDEFAULT,
                                              Win::CW_USEDEFAULT, fDialogWindow, nullptr, nullptr, nullptr);
        // If window creation fails, fToolInfo stays null: no tooltip message is sent, and the next
        // call tries again.
        if (fTooltipWindow) {
            fToolText = std::make_unique<char16_t[]>(kTooltipTextUnits);
            fToolText[0] = 0;
            info->cbSize = sizeof(Win::TOOLINFOW);
            // The tool covers the dialog window, identified by its handle, and is positioned by
            // hand through tracking messages.
            info->uFlags = Win::TTF_IDISHWND | Win::TTF_SUBCLASS | Win::TTF_TRACK | Win::TTF_ABSOLUTE |
                           Win::TTF_TRANSPARENT;
            info->hwnd = fDialogWindow;
            info->uId = reinterpret_cast<uint64_t>(fDialogWindow);
            Win::GetClientRect(fDialogWindow, &info->rect);
            info->lpszText = fToolText.get();
            fToolInfo = std::move(info);
            Win::SendMessageW(fTooltipWindow, Win::TTM_ADDTOOLW, 0, reinterpret_cast<Win::LPARAM>(fToolInfo.get()));
        }
    }
    if (!enable) {
        ClearRegion();
        // The delays come from the double-click time: 500 ms gives an initial delay of 500, an
        // auto-pop of 5000 and a reshow of 100.
        const int32_t time = static_cast<int32_t>(Win::GetDoubleClickTime());
        if (fTooltipWindow) {
            Win::SendMessageW(fTooltipWindow, Win::TTM_SETDELAYTIME, Win::TTDT_INITIAL, Win::MakeLParam(time, 0));
            Win::SendMessageW(fTooltipWindow, Win::TTM_SETDELAYTIME, Win::TTDT_AUTOPOP, Win::MakeLParam(time * 10, 0));
            Win::SendMessageW(fTooltipWindow, Win::TTM_SETDELAYTIME, Win::TTDT_RESHOW, Win::MakeLParam(time / 5, 0));
            Win::SendMessageW(fTooltipWindow, Win::TTM_SETMAXTIPWIDTH, 0, kTooltipMaxWidth);
        }
        HideTooltip();
        fLeaveTracking = false;
    }
}

int64_t KVCustomCtrl::AddTooltipRegion(const STooltipRegion& region) {
    SStoredTooltipRegion stored;
    static_cast<STooltipRegion&>(stored) = region;
    // Non-empty areas grow by one on every side, so {10, 20, 30, 40} becomes {9, 19, 31, 41}.
    // Empty areas stay as they are, as fallback regions.
    if (IsNonEmpty(stored.area)) {
        stored.area.top = static_cast<int16_t>(stored.area.top - 1);
        stored.area.left = static_cast<int16_t>(stored.area.left - 1);
        stored.area.bottom = static_cast<int16_t>(stored.area.bottom + 1);
        stored.area.right = static_cast<int16_t>(stored.area.right + 1);
    }
    // An anchor given with both parts non-negative is fixed and survives ClearRegion.
    stored.fixedAnchor = region.anchorV >= 0 && region.anchorH >= 0;
    // The index is the count before the push, which is the region's position when it was added;
    // OnTooltipQuery receives this index.
    stored.index = static_cast<int64_t>(fRegions.size());
    stored.text.ConvertToWindows();
    fRegions.push_back(std::move(stored));
    return fRegions.back().index;
}

void KVCustomCtrl::RemoveTooltipRegion(int64_t index) {
    // Indexes outside the stored regions are ignored; the index is taken as a position in fRegions
    // at the time of removal.
    if (index < 0 || static_cast<size_t>(index) >= fRegions.size()) return;
    auto it = std::next(fRegions.begin(), index);
    if (&*it == fCurrentRegion) ClearRegion();
    fRegions.erase(it);
    // The current pointer points into fRegions, so it is dropped after any removal, not only when
    // its own region went.
    fCurrentRegion = nullptr;
}

void KVCustomCtrl::RemoveAllTooltipRegions() {
    ClearRegion();
    fRegions.clear();
}

}  // namespace KVFC::KVUI
