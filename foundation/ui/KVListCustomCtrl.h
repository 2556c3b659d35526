// KVListCustomCtrl: an owner-drawn list of nested rows held in a vector that belongs to someone
// else. The control lays the shown rows out one row height apart in display order (each row,
// then its children when it is shown, depth first), scrolls through the host's scroll data of
// custom controls, paints through one off-screen context and turns clicks into row clicks; each
// row draws itself and reacts to its own clicks. The host's origin is 16-bit: rows below the
// band it can scroll to are counted, never laid out, and the owner says how many there are.
//
// A row type provides:
//   bool IsShown() const;
//   size_t GetChildCount();             // may read the children first
//   TRow& GetChildAt(size_t index);
//   int32_t DrawRow(KVCustomCtrlDC& dc, const ShortPoint& at);  // at: {row bottom, left}; answers its width
//   void OnRowClick(const KVCustomCtrl::SMouseEvent& event, bool doubleClick);
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/ui/KVCustomCtrl.h"
#include "foundation/ui/KVCustomCtrlDC.h"
#include "foundation/ui/KVCustomCtrlFont.h"
#include "foundation/ui/KVCustomCtrlPen.h"
#include "foundation/ui/KVListBrowserCtrl.h"

namespace KVFC::KVUI {

template <class TRow>
class KVListCustomCtrl : public KVCustomCtrl {
public:
    KVListCustomCtrl(int32_t controlID, std::vector<TRow>* rows)
        : KVCustomCtrl(controlID), fFont("Arial", 12, false, false, false), fPen(0, 0, 0, 1), fRows(rows) {}
    ~KVListCustomCtrl() override = default;

    void OnPaint(KVCustomCtrlDC& dc) override;
    void OnLeftClick(SMouseEvent& event) override {
        KVCustomCtrl::OnLeftClick(event);
        ClickAt(event, false);
    }
    void OnLeftDoubleClick(SMouseEvent& event) override {
        KVCustomCtrl::OnLeftDoubleClick(event);
        ClickAt(event, true);
    }
    // `notches` is positive when the wheel turns away from the user.
    void OnMouseWheel(SMouseEvent& event, int32_t horizontalStep, int32_t notches) override {
        (void)event, (void)horizontalStep;
        const int64_t y = GetVerticalScroll() - static_cast<int64_t>(notches) * fRowHeight;
        fForcedVertical = static_cast<int32_t>(std::max<int64_t>(0, y));
        Refresh();
    }

    // The host's scroll origin; none counts as 0.
    int32_t GetHorizontalScroll() const { return Origin().first; }
    int32_t GetVerticalScroll() const { return Origin().second; }
    int16_t GetRowHeight() const { return fRowHeight; }
    // Scrolled into view (centred) by the next paint when it lies outside the shown band.
    void SetRowToReveal(TRow* row) { fRowToReveal = row; }
    void SetForcedVerticalScroll(int32_t y) { fForcedVertical = y; }
    void SetForcedHorizontalScroll(int32_t x) { fForcedHorizontal = x; }
    // The client size taken at the last paint.
    int16_t GetPaintedClientWidth() const { return fClientWidth; }
    int16_t GetPaintedClientHeight() const { return fClientHeight; }
    // The shown rows the host's origin can reach with the client height of the last paint.
    int64_t GetRowsShownAtMost() const {
        return fRowHeight > 0 ? (int64_t{kMaxScrollOrigin} + fClientHeight) / fRowHeight : 0;
    }
    // Redraws after a change of which rows are shown. When the rows have just outgrown the band
    // the host's origin reaches, says how many could not be shown: once, until they fit again.
    void RefreshRows();

private:
    std::pair<int32_t, int32_t> Origin() const {
        int16_t h = 0, v = 0;
        GetScrollOrigin(h, v);
        // 16-bit offsets; 0xFFFF means the host has none.
        const int32_t x = static_cast<uint16_t>(h) > kMaxScrollOrigin ? 0 : static_cast<uint16_t>(h);
        const int32_t y = static_cast<uint16_t>(v) > kMaxScrollOrigin ? 0 : static_cast<uint16_t>(v);
        return {x, y};
    }

    // Adds the row and its shown descendants to the count of rows, noting the bottom of the row
    // to reveal when it is reached.
    void CountRow(TRow& row, int64_t& bottom, int64_t& revealBottom);
    // Draws the row and its shown descendants whose bottom lies in [y, y + client height].
    void DrawRow(KVCustomCtrlDC& dc, TRow& row, int64_t& bottom, int64_t y, int32_t x, int32_t& widest);
    // The row under a click (rows are walked as the paint walks them); null when none. `stop`
    // is set once a row lies below the band.
    TRow* HitRow(TRow& row, int64_t& bottom, int64_t y, int32_t clickY, bool& stop);
    void ClickAt(SMouseEvent& event, bool doubleClick);

    KVCustomCtrlFont fFont;
    KVCustomCtrlPen fPen;
    int16_t fRowHeight = 0;
    int16_t fClientWidth = 0;
    int16_t fClientHeight = 0;
    std::vector<TRow>* fRows;
    TRow* fRowToReveal = nullptr;
    int32_t fForcedVertical = -1;
    int32_t fForcedHorizontal = -1;
    int64_t fToldNotShown = 0;  // the count last told, 0 while the rows fit
};

template <class TRow>
void KVListCustomCtrl<TRow>::CountRow(TRow& row, int64_t& bottom, int64_t& revealBottom) {
    if (!row.IsShown()) return;
    bottom += fRowHeight;
    if (&row == fRowToReveal) revealBottom = bottom;
    const size_t count = row.GetChildCount();
    for (size_t i = 0; i < count; ++i) CountRow(row.GetChildAt(i), bottom, revealBottom);
}

template <class TRow>
void KVListCustomCtrl<TRow>::DrawRow(KVCustomCtrlDC& dc, TRow& row, int64_t& bottom, int64_t y, int32_t x,
                                     int32_t& widest) {
    if (!row.IsShown()) return;
    bottom += fRowHeight;
    if (bottom >= y && bottom - y <= fClientHeight) {
        const ShortPoint at{static_cast<int16_t>(bottom - y), static_cast<int16_t>(-x)};
        widest = std::max(widest, row.DrawRow(dc, at));
    }
    const size_t count = row.GetChildCount();
    for (size_t i = 0; i < count; ++i) DrawRow(dc, row.GetChildAt(i), bottom, y, x, widest);
}

template <class TRow>
void KVListCustomCtrl<TRow>::OnPaint(KVCustomCtrlDC& dc) {
    fClientWidth = static_cast<int16_t>(GetClientWidth());
    fClientHeight = static_cast<int16_t>(GetClientHeight());
    KVCustomCtrlDC offscreen(fClientWidth, fClientHeight);
    offscreen.SetFont(fFont);
    offscreen.SetPen(fPen);
    if (fRowHeight == 0) fRowHeight = static_cast<int16_t>(2 * offscreen.GetTextWidth(TXString("W")));

    auto [x, originY] = Origin();
    int64_t y = originY;
    if (fForcedVertical != -1) y = fForcedVertical;
    if (fForcedHorizontal != -1) x = fForcedHorizontal;

    int64_t contentHeight = 0;
    int64_t revealBottom = -1;
    if (fRows)
        for (TRow& row : *fRows) CountRow(row, contentHeight, revealBottom);
    // Only the rows that end within the band the host's origin reaches are laid out.
    contentHeight = std::min(contentHeight, GetRowsShownAtMost() * fRowHeight);
    if (revealBottom > contentHeight) revealBottom = -1;
    if (fRowToReveal && revealBottom >= 0 && (revealBottom < y || revealBottom > y + fClientHeight))
        y = revealBottom - fClientHeight / 2;
    // A revealed row near the top would otherwise ask for a scroll above the content.
    if (y < 0) y = 0;
    if (y > 0) y = contentHeight < fClientHeight ? 0 : std::min<int64_t>(y, contentHeight - fClientHeight);

    int32_t widest = 0;
    if (fRows) {
        int64_t bottom = 0;
        for (TRow& row : *fRows) {
            if (row.IsShown() && bottom + fRowHeight - y > fClientHeight) break;
            DrawRow(offscreen, row, bottom, y, x, widest);
        }
    }
    dc.CopyFrom(ShortRect{0, 0, fClientHeight, fClientWidth}, offscreen, ShortPoint{0, 0}, 0);
    const int64_t contentWidth = static_cast<int64_t>(widest) + fClientWidth / 4;
    SetScrollData(static_cast<int32_t>(contentWidth), static_cast<int32_t>(contentHeight), x, static_cast<int32_t>(y),
                  fRowHeight, 1, 0, 1);
    fRowToReveal = nullptr;
    fForcedVertical = -1;
    fForcedHorizontal = -1;
}

template <class TRow>
void KVListCustomCtrl<TRow>::RefreshRows() {
    Refresh();
    if (!fRows || fRowHeight == 0) return;  // nothing laid out yet
    int64_t contentHeight = 0, revealBottom = -1;
    for (TRow& row : *fRows) CountRow(row, contentHeight, revealBottom);
    const int64_t notShown = std::max<int64_t>(0, contentHeight / fRowHeight - GetRowsShownAtMost());
    if (notShown > 0 && fToldNotShown == 0) KVListBrowserCtrl::AlertRowsNotShown(notShown, GetRowsShownAtMost());
    fToldNotShown = notShown;
}

template <class TRow>
TRow* KVListCustomCtrl<TRow>::HitRow(TRow& row, int64_t& bottom, int64_t y, int32_t clickY, bool& stop) {
    if (!row.IsShown()) return nullptr;
    bottom += fRowHeight;
    if (bottom >= y) {
        if (bottom - y > fClientHeight) {
            stop = true;
            return nullptr;
        }
        if (clickY >= bottom - y - fRowHeight && clickY < bottom - y) return &row;
    }
    const size_t count = row.GetChildCount();
    for (size_t i = 0; i < count && !stop; ++i)
        if (TRow* hit = HitRow(row.GetChildAt(i), bottom, y, clickY, stop)) return hit;
    return nullptr;
}

template <class TRow>
void KVListCustomCtrl<TRow>::ClickAt(SMouseEvent& event, bool doubleClick) {
    if (!fRows || fRowHeight == 0) return;
    const int64_t y = Origin().second;
    int64_t bottom = 0;
    bool stop = false;
    for (TRow& row : *fRows) {
        if (TRow* hit = HitRow(row, bottom, y, event.y, stop)) {
            hit->OnRowClick(event, doubleClick);
            return;
        }
        if (stop) return;
    }
}

}  // namespace KVFC::KVUI
