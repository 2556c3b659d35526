// The window stand-in: one process-wide table of windows, device contexts and icons, the
// keyboard and cursor state, leave tracking and the tooltip class. Handles are slot numbers, so a
// destroyed window's handle is the next one handed out, as the platform may do.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "win/Gdi.h"
#include "win/Input.h"
#include "win/Window.h"
#include "win/WindowStandIn.h"

namespace Win {
namespace {

// Each kind of handle counts up from its own base in steps of 0x10, starting one step above it:
// the first window is 0x10010, the first device context 0x20010. With at most 0xF00 slots the last
// window handle is 0x10000 + 0xF00 × 0x10 = 0x1F000, below kDCBase, so the three ranges never
// overlap and a handle of one kind is never found in another kind's table.
constexpr uintptr_t kWindowBase = 0x10000;
constexpr uintptr_t kDCBase = 0x20000;
constexpr uintptr_t kIconBase = 0x30000;
constexpr uintptr_t kHandleStep = 0x10;
constexpr size_t kMaxHandles = 0xF00;

// Declared ahead because Window::DropSurface, below, gives its bytes back through it.
void CountSurfaceBytes(int64_t change);

// Owned by its slot in State::windows, so removing the slot runs DropSurface through the
// destructor.
struct Window {
    HWND parent = nullptr;
    int32_t id = 0;
    RECT bounds{};  // in the parent's client area (screen for top windows)
    WNDPROC proc = nullptr;
    LONG_PTR style = 0;
    LONG_PTR userData = 0;
    // Tooltips start hidden; hidden windows are skipped by hit testing.
    bool visible = true;
    cairo_surface_t* surface = nullptr;
    size_t ownBytes = 0;  // pixels of a surface of its own (0 for a part of the parent's)
    // Non-null only for tooltip windows: their messages go to TooltipMessage, and they stay out of
    // children, topWindows and hit testing.
    std::unique_ptr<StandIn::TooltipState> tooltip;
    // Unlike handles, ages are not reused until Reset, so they are unique keys that keep creation
    // order.
    uint64_t age = 0;  // its place in the order of creation
    // Its children (tooltips aside) by age, and by id then age for GetDlgItem.
    std::map<uint64_t, HWND> children;
    // Keyed by id and age, so several children may share an id; GetDlgItem answers the oldest of
    // them.
    std::map<std::pair<int32_t, uint64_t>, HWND> childrenByID;
    // Releases this window's reference to its surface and gives back only ownBytes, which is 0 for
    // a view into the parent's pixels, so shared pixels are counted once.
    void DropSurface() {
        if (surface) cairo_surface_destroy(surface);
        surface = nullptr;
        CountSurfaceBytes(-static_cast<int64_t>(ownBytes));
        ownBytes = 0;
    }
    ~Window() { DropSurface(); }
};

// Holds its own reference to the surface, dropped in the destructor, so a context keeps its
// surface alive after the window's surface is replaced or the window is destroyed.
struct DeviceContext {
    HWND window = nullptr;  // null: the screen or an off-screen surface
    cairo_surface_t* surface = nullptr;
    ~DeviceContext() {
        if (surface) cairo_surface_destroy(surface);
    }
};

struct Icon {
    cairo_surface_t* picture = nullptr;
    ~Icon() {
        if (picture) cairo_surface_destroy(picture);
    }
};

// A table whose handles are slot numbers; the lowest free slot is reused first.
template <class T, class H>
class HandleTable {
public:
    explicit HandleTable(uintptr_t base) : fBase(base) {}
    // Fills the lowest free slot, else appends one: with slots [A, empty, C], Add fills slot 1 and
    // answers base + 2 × 0x10. With all 0xF00 slots taken it answers null, and the item is
    // destroyed as the argument goes out of scope.
    H Add(std::unique_ptr<T> item) {
        size_t index = fSlots.size();
        if (!fFree.empty()) {
            index = *fFree.begin();
        } else {
            if (fSlots.size() >= kMaxHandles) return nullptr;
            fSlots.push_back(nullptr);
        }
        fSlots[index] = std::move(item);
        fFree.erase(index);
        return reinterpret_cast<H>(fBase + (index + 1) * kHandleStep);
    }
    // Inverts Add: 0x10030 in the window table is slot 0x30 / 0x10 - 1 = 2. Null for the base or
    // below, values off the 0x10 step, slots past the end and emptied slots.
    T* Find(H handle) const {
        uintptr_t value = reinterpret_cast<uintptr_t>(handle);
        if (value <= fBase || (value - fBase) % kHandleStep != 0) return nullptr;
        size_t index = (value - fBase) / kHandleStep - 1;
        return index < fSlots.size() ? fSlots[index].get() : nullptr;
    }
    // Unknown or already removed handles change nothing; resetting the slot destroys the item at
    // once.
    void Remove(H handle) {
        if (!Find(handle)) return;
        const size_t index = (reinterpret_cast<uintptr_t>(handle) - fBase) / kHandleStep - 1;
        fFree.insert(index);
        fSlots[index].reset();
    }
    std::vector<H> Handles() const {
        std::vector<H> out;
        for (size_t i = 0; i < fSlots.size(); ++i)
            if (fSlots[i]) out.push_back(reinterpret_cast<H>(fBase + (i + 1) * kHandleStep));
        return out;
    }
    size_t Live() const { return static_cast<size_t>(std::count_if(fSlots.begin(), fSlots.end(), [](auto& s) { return s != nullptr; })); }
    // Destroys every item; the next Add starts at slot 0 again.
    void Clear() {
        fSlots.clear();
        fFree.clear();
    }

private:
    uintptr_t fBase;
    std::vector<std::unique_ptr<T>> fSlots;
    std::set<size_t> fFree;  // empty slots below the last
};

struct State {
    HandleTable<Window, HWND> windows{kWindowBase};
    HandleTable<DeviceContext, HDC> dcs{kDCBase};
    HandleTable<Icon, HICON> icons{kIconBase};
    std::map<uint64_t, HWND> topWindows;  // windows without a parent (tooltips aside) by age
    uint64_t nextAge = 0;
    std::map<int32_t, bool> keys;
    POINT cursor{0, 0};
    int32_t dpi = 96;
    HWND focus = nullptr;
    // Windows armed for WM_MOUSELEAVE, each at most once, in the order they were armed.
    std::vector<HWND> leaveTracked;
    uint64_t trackCalls = 0;
    bool failCreation = false;
    // A 1×1 white surface for GetDC(null), made on first use and kept across Reset.
    cairo_surface_t* screen = nullptr;
    std::function<void(const std::string&)> observer;
};

// Outside the state, whose windows give their pixels back as it is destroyed.
size_t gSurfaceBytes = 0;
size_t gPeakSurfaceBytes = 0;

State& S() {
    static State state;
    return state;
}

// The peak only rises here; ResetPeakSurfaceBytes and Reset lower it to the current count.
void CountSurfaceBytes(int64_t change) {
    gSurfaceBytes = static_cast<size_t>(static_cast<int64_t>(gSurfaceBytes) + change);
    gPeakSurfaceBytes = std::max(gPeakSurfaceBytes, gSurfaceBytes);
}

// Sizes below 1 become 1, so a window of zero width or height still has a surface.
cairo_surface_t* WhiteSurface(int32_t width, int32_t height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    return surface;
}

// Bounds no wider or taller than the largest window.
RECT CappedBounds(const RECT& bounds) {
    // The arithmetic is 64-bit so to - from cannot overflow. Example: {10, 0, 5000, -3} becomes
    // {10, 0, 4106, 0}, the width 4990 cut to 4096 and the negative height to 0.
    auto side = [](int32_t from, int32_t to) {
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{to} - from, 0, StandIn::kMaxWindowSide));
    };
    return RECT{bounds.left, bounds.top, static_cast<int32_t>(bounds.left + side(bounds.left, bounds.right)),
                static_cast<int32_t>(bounds.top + side(bounds.top, bounds.bottom))};
}

// Cairo tells user data apart by the key's address, so this one object is the key for the parent
// reference.
const cairo_user_data_key_t kParentSurfaceKey{};

// The window's surface: its own white one for a top window (or a child of a window without one),
// else the part of the parent's surface it covers, which keeps the parent's surface alive.
void MakeSurface(Window& w) {
    // The old surface and its bytes go first, so the count does not hold both.
    w.DropSurface();
    const int32_t width = w.bounds.right - w.bounds.left, height = w.bounds.bottom - w.bounds.top;
    Window* parent = S().windows.Find(w.parent);
    cairo_surface_t* under = parent ? parent->surface : nullptr;
    // Only ARGB32 pixels are shared, as the offset below counts 4 bytes per pixel; otherwise the
    // window gets pixels of its own.
    if (!under || cairo_image_surface_get_format(under) != CAIRO_FORMAT_ARGB32) {
        w.surface = WhiteSurface(width, height);
        // Counted as stride × height, the bytes cairo allocated, which may exceed width × 4 ×
        // height.
        w.ownBytes = static_cast<size_t>(cairo_image_surface_get_stride(w.surface)) *
                     static_cast<size_t>(cairo_image_surface_get_height(w.surface));
        CountSurfaceBytes(static_cast<int64_t>(w.ownBytes));
        return;
    }
    // Flushed so pending drawing reaches the raw pixels the view will share.
    cairo_surface_flush(under);
    const int32_t underWidth = cairo_image_surface_get_width(under), underHeight = cairo_image_surface_get_height(under);
    // The covered part is clamped to the parent. Example: a 200×100 parent and child bounds {150,
    // -10, 250, 40} give columns 150 to 200 and rows 0 to 40, a 50×40 view from row 0, column 150,
    // with device offset (0, -10), so the child's client point (0, 10) lands on the parent's (150,
    // 0).
    const int32_t left = std::clamp(w.bounds.left, 0, underWidth), right = std::clamp(w.bounds.right, left, underWidth);
    const int32_t top = std::clamp(w.bounds.top, 0, underHeight), bottom = std::clamp(w.bounds.bottom, top, underHeight);
    const int stride = cairo_image_surface_get_stride(under);
    unsigned char* data = cairo_image_surface_get_data(under) + static_cast<ptrdiff_t>(top) * stride + left * 4;
    w.surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, right - left, bottom - top, stride);
    // The view holds a reference to the parent's surface, released with the view, so its pixel
    // memory stays valid after the parent's surface is replaced.
    cairo_surface_set_user_data(w.surface, &kParentSurfaceKey, cairo_surface_reference(under),
                                [](void* p) { cairo_surface_destroy(static_cast<cairo_surface_t*>(p)); });
    // Drawing at the child's client coordinates lands where the covered part begins.
    cairo_surface_set_device_offset(w.surface, w.bounds.left - left, w.bounds.top - top);
}

std::vector<HWND> ChildrenOf(HWND parent);

// After a window's surface changed, its children draw into the new one.
void RemakeChildSurfaces(HWND window, int depth = 0) {
    if (depth > 64) return;
    for (HWND child : ChildrenOf(window))
        if (Window* c = S().windows.Find(child)) {
            MakeSurface(*c);
            RemakeChildSurfaces(child, depth + 1);
        }
}

cairo_surface_t* ScreenSurface() {
    if (!S().screen) S().screen = WhiteSurface(1, 1);
    return S().screen;
}

// Adds up bounds origins along the parent chain: a top window at (100, 50) with a child at (10,
// 20) gives (110, 70) for the child. A top window's bounds are already on the screen, so the walk
// stops there.
POINT ScreenOrigin(HWND handle) {
    POINT origin{0, 0};
    for (Window* w = S().windows.Find(handle); w; w = S().windows.Find(w->parent)) {
        origin.x += w->bounds.left;
        origin.y += w->bounds.top;
        if (!w->parent) break;
    }
    return origin;
}

// The client rectangle is half-open: a 100-pixel-wide window at screen x 0 holds x 0 to 99. Hidden
// windows and tooltips are not hit.
bool Contains(HWND handle, POINT screen) {
    Window* w = S().windows.Find(handle);
    if (!w || !w->visible || w->tooltip) return false;
    POINT origin = ScreenOrigin(handle);
    return screen.x >= origin.x && screen.y >= origin.y && screen.x < origin.x + (w->bounds.right - w->bounds.left) &&
           screen.y < origin.y + (w->bounds.bottom - w->bounds.top);
}

// The children of a window (the top windows for null), tooltips aside, oldest first.
std::vector<HWND> ChildrenOf(HWND parent) {
    // Copies the handles out, so callers may destroy windows while walking the result, as
    // DestroyWindow does; an unknown parent gives none.
    const std::map<uint64_t, HWND>* children = &S().topWindows;
    if (parent) {
        Window* w = S().windows.Find(parent);
        if (!w) return {};
        children = &w->children;
    }
    std::vector<HWND> out;
    out.reserve(children->size());
    for (const auto& [age, child] : *children) out.push_back(child);
    return out;
}

// Adds a window to the table and to its parent's children; null when the table is full.
HWND AddWindow(std::unique_ptr<Window> w) {
    // The age is taken even when the table is full, so later ages only skip a number.
    w->age = S().nextAge++;
    HWND handle = S().windows.Add(std::move(w));
    if (!handle) return nullptr;  // the table was full and the window is gone
    const Window& added = *S().windows.Find(handle);
    // Tooltips stay out of every child list and topWindows, so hit tests and DestroyWindow of
    // their owner do not reach them.
    if (added.tooltip) return handle;
    if (Window* parent = S().windows.Find(added.parent)) {
        parent->children.emplace(added.age, handle);
        parent->childrenByID.emplace(std::make_pair(added.id, added.age), handle);
    } else {
        S().topWindows.emplace(added.age, handle);
    }
    return handle;
}

// Takes a window out of its parent's children, before it goes.
void UnlinkWindow(const Window& w) {
    // Ages are unique, so each erase removes only this window's entry.
    if (Window* parent = S().windows.Find(w.parent)) {
        parent->children.erase(w.age);
        parent->childrenByID.erase(std::make_pair(w.id, w.age));
    } else {
        S().topWindows.erase(w.age);
    }
}

// The deepest visible window at a screen point below `handle`, newest first as the platform's
// z-order puts later siblings on top.
HWND DeepestAt(HWND handle, POINT screen) {
    // Siblings are tried newest first, so where they overlap the later-created one wins; a child
    // is reached only through a parent that itself contains the point.
    std::vector<HWND> children = ChildrenOf(handle);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Contains(*it, screen)) return DeepestAt(*it, screen);
    return handle;
}

LRESULT TooltipMessage(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
    StandIn::TooltipState& tip = *w.tooltip;
    // Copies the record, text included, null text becoming empty; a null record changes nothing
    // and reports false.
    auto takeTool = [&](const TOOLINFOW* info) {
        if (!info) return false;
        tip.toolFlags = info->uFlags;
        tip.toolWindow = info->hwnd;
        tip.toolId = info->uId;
        tip.toolRect = info->rect;
        tip.text = info->lpszText ? std::u16string(info->lpszText) : std::u16string();
        return true;
    };
    switch (message) {
    case TTM_ADDTOOLW:
        tip.toolAdded = takeTool(reinterpret_cast<const TOOLINFOW*>(lParam));
        return tip.toolAdded ? 1 : 0;
    case TTM_SETTOOLINFOW:
        // Updates the tool even when none was added.
        takeTool(reinterpret_cast<const TOOLINFOW*>(lParam));
        return 0;
    case TTM_TRACKACTIVATE:
        tip.active = wParam != 0;
        // Counts every activation, repeated ones while already active included.
        if (tip.active) ++tip.showCount;
        return 0;
    case TTM_TRACKPOSITION:
        // Coordinates are signed 16-bit: MakeLParam(-5, 300) records (-5, 300).
        tip.trackPosition = POINT{GetXLParam(lParam), GetYLParam(lParam)};
        ++tip.trackPositionCount;
        return 0;
    case TTM_SETMAXTIPWIDTH: {
        // Answers the previous width, -1 before the first call.
        int32_t previous = tip.maxWidth;
        tip.maxWidth = static_cast<int32_t>(lParam);
        return previous;
    }
    case TTM_SETDELAYTIME: {
        // The delay is the low word read as signed, so 0xFFFF is recorded as -1; other wParam
        // values are ignored.
        int32_t value = static_cast<int16_t>(LoWord(static_cast<uint64_t>(lParam)));
        if (wParam == TTDT_INITIAL) tip.initialDelay = value;
        else if (wParam == TTDT_AUTOPOP) tip.autoPopDelay = value;
        else if (wParam == TTDT_RESHOW) tip.reshowDelay = value;
        return 0;
    }
    default:
        return 0;
    }
}

}  // namespace

// ---- windows ------------------------------------------------------------------------------------

HWND GetDlgItem(HWND dialog, int32_t id) {
    Window* d = S().windows.Find(dialog);
    if (!d) return nullptr;
    // The pair (id, 0) sorts before every child with that id, so lower_bound finds the oldest:
    // with id 7 at ages 3 and 5 the answer is the window of age 3.
    auto first = d->childrenByID.lower_bound(std::make_pair(id, uint64_t{0}));
    return first != d->childrenByID.end() && first->first.first == id ? first->second : nullptr;
}

LONG_PTR GetWindowLongPtrW(HWND window, int32_t index) {
    Window* w = S().windows.Find(window);
    if (!w) return 0;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_ID: return w->id;
    case GWL_STYLE: return w->style;
    case GWLP_USERDATA: return w->userData;
    default: return 0;
    }
}

LONG_PTR SetWindowLongPtrW(HWND window, int32_t index, LONG_PTR value) {
    Window* w = S().windows.Find(window);
    if (!w) return 0;
    // The previous value is read before the switch; an unknown index answers 0 and changes
    // nothing.
    LONG_PTR previous = GetWindowLongPtrW(window, index);
    switch (index) {
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWLP_ID:
        // Re-keys the parent's id index under the same age, so GetDlgItem finds the window by its
        // new id and still in creation order; tooltips and top windows have no such index.
        if (Window* parent = w->tooltip ? nullptr : S().windows.Find(w->parent)) {
            parent->childrenByID.erase(std::make_pair(w->id, w->age));
            parent->childrenByID.emplace(std::make_pair(static_cast<int32_t>(value), w->age), window);
        }
        w->id = static_cast<int32_t>(value);
        break;
    case GWL_STYLE: w->style = value; break;
    case GWLP_USERDATA: w->userData = value; break;
    default: return 0;
    }
    return previous;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(window, message, wParam, lParam) : 0;
}

LRESULT DefWindowProcW(HWND, UINT, WPARAM, LPARAM) { return 0; }

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = S().windows.Find(window);
    if (!w) return 0;
    // Tooltips answer through TooltipMessage even if GWLP_WNDPROC was set on them.
    if (w->tooltip) return TooltipMessage(*w, message, wParam, lParam);
    return w->proc ? w->proc(window, message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

BOOL IsWindow(HWND window) { return S().windows.Find(window) ? 1 : 0; }

BOOL DestroyWindow(HWND window) {
    Window* w = S().windows.Find(window);
    if (!w) return 0;
    // Children go first, depth first and oldest first, so each gets WM_DESTROY before its parent,
    // and the procedure still finds its own window alive.
    for (HWND child : ChildrenOf(window)) DestroyWindow(child);
    if (!w->tooltip && w->proc) w->proc(window, WM_DESTROY, 0, 0);
    // Leave tracking and focus are dropped so a new window reusing this handle inherits neither.
    std::erase(S().leaveTracked, window);
    if (S().focus == window) S().focus = nullptr;
    if (!w->tooltip) UnlinkWindow(*w);
    S().windows.Remove(window);
    return 1;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    Window* w = S().windows.Find(window);
    if (!w || !rect) return 0;
    *rect = RECT{0, 0, w->bounds.right - w->bounds.left, w->bounds.bottom - w->bounds.top};
    return 1;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    if (!S().windows.Find(window) || !point) return 0;
    POINT origin = ScreenOrigin(window);
    point->x += origin.x;
    point->y += origin.y;
    return 1;
}

HWND WindowFromPoint(POINT point) {
    // Top windows are tried newest first, then DeepestAt descends into the one hit.
    std::vector<HWND> tops = ChildrenOf(nullptr);
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (Contains(*it, point)) return DeepestAt(*it, point);
    return nullptr;
}

HWND SetFocus(HWND window) {
    HWND previous = S().focus;
    // A dead non-null handle fails with null and keeps the focus; null clears it and answers the
    // previous focus.
    if (window && !S().windows.Find(window)) return nullptr;
    S().focus = window;
    return previous;
}

HWND GetFocus() { return S().focus; }

HWND CreateWindowExW(uint32_t, const char16_t* className, const char16_t*, uint32_t style, int32_t, int32_t, int32_t,
                     int32_t, HWND parent, void*, HINSTANCE, void*) {
    // Only the tooltip class is made; position, size and names are ignored, and the parent is
    // recorded only as the owner.
    if (S().failCreation || !className || std::u16string(className) != TOOLTIPS_CLASSW) return nullptr;
    auto w = std::make_unique<Window>();
    w->parent = nullptr;  // a popup: owned by `parent`, not its child
    w->style = style;
    w->visible = false;
    w->tooltip = std::make_unique<StandIn::TooltipState>();
    w->tooltip->owner = parent;
    w->tooltip->style = style;
    return AddWindow(std::move(w));
}

// ---- input --------------------------------------------------------------------------------------

int16_t GetKeyState(int32_t virtualKey) {
    auto it = S().keys.find(virtualKey);
    // Only the high bit 0x8000 is set, so a key that is down reads as negative; keys never set
    // read 0.
    return it != S().keys.end() && it->second ? static_cast<int16_t>(0x8000) : 0;
}

int16_t GetAsyncKeyState(int32_t virtualKey) { return GetKeyState(virtualKey); }

BOOL GetCursorPos(POINT* point) {
    if (!point) return 0;
    *point = S().cursor;
    return 1;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* request) {
    // Refuses a null request, a cbSize other than 24 and a dead window; only accepted calls are
    // counted, and a window already armed is not added twice.
    if (!request || request->cbSize != sizeof(TRACKMOUSEEVENT) || !S().windows.Find(request->hwndTrack)) return 0;
    ++S().trackCalls;
    if (request->dwFlags & TME_LEAVE) {
        if (std::find(S().leaveTracked.begin(), S().leaveTracked.end(), request->hwndTrack) == S().leaveTracked.end())
            S().leaveTracked.push_back(request->hwndTrack);
    }
    return 1;
}

UINT GetDoubleClickTime() { return 500; }

// ---- drawing ------------------------------------------------------------------------------------

HDC GetDC(HWND window) {
    cairo_surface_t* surface = nullptr;
    // A null window draws on the screen surface; a dead window gets no context.
    if (window) {
        Window* w = S().windows.Find(window);
        if (!w) return nullptr;
        surface = w->surface;
    } else {
        surface = ScreenSurface();
    }
    auto dc = std::make_unique<DeviceContext>();
    dc->window = window;
    // The context holds the surface as it is now: a later MakeSurface for the window does not
    // redirect a context already open.
    dc->surface = cairo_surface_reference(surface);
    return S().dcs.Add(std::move(dc));
}

int32_t ReleaseDC(HWND, HDC dc) {
    if (!S().dcs.Find(dc)) return 0;
    S().dcs.Remove(dc);
    return 1;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    if (!paint) return nullptr;
    // Zeroed first, so on failure hdc is null; rcPaint is the whole client area.
    std::memset(paint, 0, sizeof(*paint));
    if (!S().windows.Find(window)) return nullptr;
    paint->hdc = GetDC(window);
    GetClientRect(window, &paint->rcPaint);
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (!paint) return 0;
    ReleaseDC(window, paint->hdc);
    return 1;
}

HWND WindowFromDC(HDC dc) {
    DeviceContext* d = S().dcs.Find(dc);
    // Null for contexts over off-screen surfaces and for those whose window is gone.
    return d && S().windows.Find(d->window) ? d->window : nullptr;
}

int32_t GetDeviceCaps(HDC dc, int32_t index) {
    if (!S().dcs.Find(dc)) return 0;
    // Every context reports the screen DPI for LOGPIXELSY and 0 for any other index.
    return index == LOGPIXELSY ? S().dpi : 0;
}

BOOL DrawStateW(HDC dc, HBRUSH, void*, LPARAM data, WPARAM, int32_t x, int32_t y, int32_t, int32_t, UINT flags) {
    DeviceContext* d = S().dcs.Find(dc);
    Icon* icon = S().icons.Find(reinterpret_cast<HICON>(data));
    // The observer hears every call, even ones that then fail.
    if (S().observer)
        S().observer("DrawStateW icon=" + std::string(icon ? "yes" : "no") + " at " + std::to_string(x) + "," +
                     std::to_string(y) + " flags=" + std::to_string(flags));
    // Only DST_ICON in the low four bits is drawn; the icon is painted at its own size with its
    // top left at (x, y), and the size arguments and brush are ignored.
    if (!d || !icon || (flags & 0xF) != DST_ICON) return 0;
    cairo_t* cr = cairo_create(d->surface);
    cairo_set_source_surface(cr, icon->picture, x, y);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Flushed so tests reading the raw pixels see the icon.
    cairo_surface_flush(d->surface);
    return 1;
}

// ---- the host's side ------------------------------------------------------------------------------

namespace StandIn {

HWND CreateStandInWindow(HWND parent, int32_t id, const RECT& bounds, WNDPROC proc, uint32_t style) {
    // A dead parent gives null; a null parent makes a top window.
    if (parent && !S().windows.Find(parent)) return nullptr;
    auto w = std::make_unique<Window>();
    w->parent = parent;
    w->id = id;
    w->bounds = CappedBounds(bounds);
    w->proc = proc;
    w->style = style;
    // Made before the window enters the table; for a child it reads the parent's surface through
    // w->parent.
    MakeSurface(*w);
    return AddWindow(std::move(w));
}

void MoveStandInWindow(HWND window, const RECT& bounds) {
    Window* w = S().windows.Find(window);
    if (!w || w->tooltip) return;
    const RECT capped = CappedBounds(bounds);
    const bool resized = capped.right - capped.left != w->bounds.right - w->bounds.left ||
                         capped.bottom - capped.top != w->bounds.bottom - w->bounds.top;
    const bool moved = capped.left != w->bounds.left || capped.top != w->bounds.top;
    w->bounds = capped;
    // A top window keeps its pixels when it only moves; a child covers another part of its parent.
    if (resized || (moved && w->ownBytes == 0)) {
        // A top window moved at the same size keeps its surface; a child moved at the same size
        // gets a new view of its parent; any resize makes a new surface (a white one for a top
        // window, whose old pixels are lost), and then every descendant's view is remade.
        MakeSurface(*w);
        RemakeChildSurfaces(window);
    }
}

void SetWindowVisible(HWND window, bool visible) {
    if (Window* w = S().windows.Find(window)) w->visible = visible;
}

bool IsWindowVisible(HWND window) {
    Window* w = S().windows.Find(window);
    return w && w->visible;
}

HWND GetParent(HWND window) {
    Window* w = S().windows.Find(window);
    return w ? w->parent : nullptr;
}

cairo_surface_t* WindowSurface(HWND window) {
    Window* w = S().windows.Find(window);
    return w ? w->surface : nullptr;
}

// A null window gives no windows here, not the top windows.
std::vector<HWND> ChildWindows(HWND window) { return window ? ChildrenOf(window) : std::vector<HWND>{}; }

POINT WindowPosition(HWND window) {
    Window* w = S().windows.Find(window);
    return w ? POINT{w->bounds.left, w->bounds.top} : POINT{0, 0};
}

void MoveCursor(POINT screenPoint) {
    S().cursor = screenPoint;
    // Only the deepest window under the point counts as under it, so a tracked dialog whose item
    // is under the cursor is sent WM_MOUSELEAVE too.
    HWND under = WindowFromPoint(screenPoint);
    // Each leave is sent once; the list may change while a window handles its leave.
    std::vector<HWND> leaving;
    for (HWND tracked : S().leaveTracked)
        if (tracked != under) leaving.push_back(tracked);
    for (HWND tracked : leaving) {
        // Looked up again because an earlier handler may have destroyed a window, which takes it
        // off the list; the entry goes before the message, so a handler that arms leave tracking
        // again stays armed.
        auto it = std::find(S().leaveTracked.begin(), S().leaveTracked.end(), tracked);
        if (it == S().leaveTracked.end()) continue;
        S().leaveTracked.erase(it);
        SendMessageW(tracked, WM_MOUSELEAVE, 0, 0);
    }
}

void SetKeyDown(int32_t virtualKey, bool down) { S().keys[virtualKey] = down; }
void SetScreenDpi(int32_t dpi) { S().dpi = dpi; }
int32_t ScreenDpi() { return S().dpi; }
std::vector<HWND> LeaveTrackedWindows() { return S().leaveTracked; }
uint64_t TrackMouseEventCalls() { return S().trackCalls; }

const TooltipState* Tooltip(HWND window) {
    Window* w = S().windows.Find(window);
    return w ? w->tooltip.get() : nullptr;
}

void FailWindowCreation(bool fail) { S().failCreation = fail; }

HICON CreateIconFromSurface(cairo_surface_t* picture) {
    if (!picture) return nullptr;
    auto icon = std::make_unique<Icon>();
    // The icon takes its own reference; the caller still owns theirs.
    icon->picture = cairo_surface_reference(picture);
    return S().icons.Add(std::move(icon));
}

void DestroyIcon(HICON icon) { S().icons.Remove(icon); }

HDC CreateSurfaceDC(cairo_surface_t* surface) {
    if (!surface) return nullptr;
    auto dc = std::make_unique<DeviceContext>();
    dc->surface = cairo_surface_reference(surface);
    return S().dcs.Add(std::move(dc));
}

void DeleteSurfaceDC(HDC dc) { S().dcs.Remove(dc); }

cairo_surface_t* SurfaceOfDC(HDC dc) {
    DeviceContext* d = S().dcs.Find(dc);
    return d ? d->surface : nullptr;
}

void SetDrawObserver(std::function<void(const std::string&)> observer) { S().observer = std::move(observer); }

size_t SurfaceBytes() { return gSurfaceBytes; }
size_t PeakSurfaceBytes() { return gPeakSurfaceBytes; }
// The peak starts over from what windows hold now, not from zero.
void ResetPeakSurfaceBytes() { gPeakSurfaceBytes = gSurfaceBytes; }

size_t LiveWindows() { return S().windows.Live(); }
size_t LiveDeviceContexts() { return S().dcs.Live(); }
size_t LiveIcons() { return S().icons.Live(); }

void Reset() {
    State& s = S();
    s.leaveTracked.clear();
    // Clearing destroys windows without WM_DESTROY; views hold references to their parents'
    // surfaces, so the order of destruction does not matter, and the destructors give back the
    // bytes before the peak is set to what remains.
    s.windows.Clear();
    s.dcs.Clear();
    s.icons.Clear();
    s.topWindows.clear();
    s.nextAge = 0;
    s.keys.clear();
    s.cursor = POINT{0, 0};
    s.dpi = 96;
    s.focus = nullptr;
    s.trackCalls = 0;
    s.failCreation = false;
    s.observer = nullptr;
    gPeakSurfaceBytes = gSurfaceBytes;
}

}  // namespace StandIn
}  // namespace Win
