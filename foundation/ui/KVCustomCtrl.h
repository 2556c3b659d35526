// The base of owner-drawn dialog items. It subclasses the item's platform window, turns window
// messages into virtual operations (paint, mouse, wheel, keys, characters, leave), draws through
// a KVCustomCtrlDC, reports clicks to the dialog as events {kind, x, y}, and shows tooltips for
// rectangular regions of its drawing. The host keeps the drawing's scroll origin and extent.
#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "foundation/ui/KVControl.h"
#include "foundation/ui/KVCustomCtrlDC.h"
#include "sdk/ShortGeometry.h"
#include "sdk/TXString.h"
#include "win/WinTypes.h"

namespace Korvane {
class ICursorSupport;
}

namespace KVFC::KVUI {

class KVCustomCtrl : public KVControl {
public:
    // A tooltip region as callers give it; an empty area is a fallback for points outside every
    // other region. Anchors are in client coordinates of the item window; -1 follows the mouse.
    struct STooltipRegion {
        TXString text;
        ShortRect area{0, 0, 0, 0};
        bool followMouse = false;
        int16_t anchorV = -1;
        int16_t anchorH = -1;
    };
    struct SStoredTooltipRegion : STooltipRegion {
        int64_t index = 0;
        bool fixedAnchor = false;
    };
    struct SMouseEvent {
        int16_t x = 0;
        int16_t y = 0;
        bool shift = false;
        bool control = false;
        bool alt = false;
    };
    struct SKeyEvent {
        int32_t keyCode = 0;  // the table of KeyCodeOf
        int32_t virtualKey = 0;  // or the character
    };
    struct SMessage {
        Win::HWND window = nullptr;
        uint32_t message = 0;
        Win::WPARAM wParam = 0;
        Win::LPARAM lParam = 0;
        int32_t result = 0;
    };

    // Texts of a tooltip: 1023 UTF-16 units and the terminator.
    static constexpr size_t kTooltipTextUnits = 1024;
    static constexpr int32_t kTooltipMaxWidth = 300;

    KVCustomCtrl(int32_t controlID, bool paintOverHost = false);
    ~KVCustomCtrl() override;                                                  // 0
    void OnAttachToDialog() override;                                          // 3: subclasses the item
    virtual bool CreateControl(KVDialog* dialog, int16_t width, int16_t height);  // 4
    virtual bool Refresh();                                                    // 5
    virtual void OnSubclassed() {}                                             // 6
    virtual bool OnFilterMessage(SMessage& message);                           // 7
    virtual void OnPaint(KVCustomCtrlDC& dc) = 0;                              // 8
    virtual void OnAfterPaint() {}                                             // 9
    virtual void OnMouseMove(SMouseEvent& event);                              // 10
    virtual void OnLeftButtonDown(SMouseEvent& event);                         // 11: event kind -1
    virtual void OnLeftButtonUp(SMouseEvent& event);                           // 12
    virtual void OnLeftClick(SMouseEvent& event);                              // 13: kind 0
    virtual void OnLeftDoubleClick(SMouseEvent& event);                        // 14: kind 10, negated id
    virtual void OnRightButtonDown(SMouseEvent& event);                        // 15
    virtual void OnRightButtonUp(SMouseEvent& event);                          // 16
    virtual void OnRightClick(SMouseEvent& event);                             // 17: kind 1
    virtual void OnRightDoubleClick(SMouseEvent& event);                       // 18: kind 11, negated id
    virtual void OnMiddleButtonDown(SMouseEvent& event);                       // 19
    virtual void OnMiddleButtonUp(SMouseEvent& event);                         // 20
    virtual void OnMiddleClick(SMouseEvent& event);                            // 21: kind 2
    virtual void OnMiddleDoubleClick(SMouseEvent& event);                      // 22: kind 2, negated id
    virtual void OnMouseWheel(SMouseEvent& event, int32_t horizontalStep, int32_t notches);  // 23
    virtual void OnMouseEnter(SMouseEvent& event);                             // 24
    virtual void OnMouseLeave(SMouseEvent& event);                             // 25
    virtual void OnKeyDown(SKeyEvent event);                                   // 26
    virtual void OnKeyUp(SKeyEvent event);                                     // 27
    virtual void OnChar(SKeyEvent event);                                      // 28
    virtual bool OnTooltipQuery(int64_t index, const SStoredTooltipRegion& region);  // 29

    void AttachToDialogID(int32_t hostDialogID);
    // The host's scroll origin, 16-bit values as the host gives them (0xFFFF for none).
    void GetScrollOrigin(int16_t& horizontal, int16_t& vertical) const;
    // The furthest the host's 16-bit origin reaches: 0xFFFF stands for none.
    static constexpr int32_t kMaxScrollOrigin = 0xFFFE;
    void SetScrollData(int32_t extentWidth, int32_t extentHeight, int32_t originH, int32_t originV, int32_t step,
                       uint8_t flag1, uint8_t flag2, uint8_t flag3);
    int32_t GetClientWidth() const;
    int32_t GetClientHeight() const;
    ShortRect GetPaintRect() const { return fPaintRect; }
    Win::HWND GetDialogWindow() const { return fDialogWindow; }
    Win::HWND GetControlWindow() const { return fItemWindow; }
    void SetCursor(const TXString& cursor);

    void EnableTooltips(bool enable);
    int64_t AddTooltipRegion(const STooltipRegion& region);
    void RemoveTooltipRegion(int64_t index);
    void RemoveAllTooltipRegions();
    void ClearCurrentTooltip();
    Win::HWND GetTooltipWindow() const { return fTooltipWindow; }
    size_t GetTooltipRegionCount() const { return fRegions.size(); }
    const SStoredTooltipRegion* GetCurrentTooltipRegion() const { return fCurrentRegion; }

    // The procedure every subclassed item window gets.
    static Win::LRESULT WindowProc(Win::HWND window, Win::UINT message, Win::WPARAM wParam, Win::LPARAM lParam);
    // Platform virtual key -> key code (Shift 1 ... F12 30; any other 0).
    static int32_t KeyCodeOf(int32_t virtualKey);
    // The control a window is subclassed by, or null.
    static KVCustomCtrl* FromWindow(Win::HWND window);

protected:
    Win::LRESULT HandleMessage(Win::HWND window, Win::UINT message, Win::WPARAM wParam, Win::LPARAM lParam);
    // Sends the dialog event {kind, x, y} for the item (negated for double clicks).
    void RaiseDialogEvent(int32_t kind, const SMouseEvent& event, bool negated);
    int32_t HostDialogID() const;

private:
    Win::LRESULT HandlePaint(Win::HWND window, Win::UINT message, Win::WPARAM wParam, Win::LPARAM lParam);
    void HandleMouseMove(Win::HWND window, SMouseEvent& event);
    void HandleMouseLeave();
    void HideTooltip();
    void ShowTooltip();
    void ClearRegion();
    const SStoredTooltipRegion* FindRegion(const ShortPoint& point);

    int32_t fHostDialogID = 0;
    Korvane::ICursorSupport* fCursorSupport = nullptr;
    Win::WNDPROC fPreviousProc = nullptr;
    Win::HWND fDialogWindow = nullptr;
    Win::HWND fItemWindow = nullptr;
    std::unique_ptr<Win::TOOLINFOW> fToolInfo;
    std::unique_ptr<char16_t[]> fToolText;
    Win::HWND fTooltipWindow = nullptr;
    bool fLeaveTracking = false;
    bool fEnterPending = true;
    bool fPaintOverHost;
    ShortRect fPaintRect{0, 0, 0, 0};
    bool fTooltipsEnabled = false;
    // A list, so the current region stays valid while regions are added.
    std::list<SStoredTooltipRegion> fRegions;
    SStoredTooltipRegion* fCurrentRegion = nullptr;
    TXString fCursor;
};

}  // namespace KVFC::KVUI
