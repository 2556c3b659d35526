/*
 * Phased progress in the host's progress window. Open and OpenIndeterminate create the window at
 * once. The Delayed variants only record the settings, and CheckPendingOpening creates the window
 * once the delay has passed; BeginPhase, Step and EndPhase call it. BeginPhase fixes a phase's
 * share of units and its step count. Step adds steps and sends the host only the growth in whole
 * units. EndPhase sends what is left and resets the phase. Texts are kept in fields so a window
 * opened late still receives them, and refreshes from Step are throttled through one tick shared
 * by every instance.
 */
#include "foundation/tools/CProgressDlg.h"

#include "win/TickCount.h"

namespace KVFC::Tools {

uint32_t& CProgressDlg::LastRefreshTick() {
    static uint32_t tick = 0;
    return tick;
}

CProgressDlg::~CProgressDlg() { Close(); }

void CProgressDlg::OpenNow(const TXString& title, bool canCancel, bool indeterminate) {
    fTitle = title;
    fCanCancel = canCancel;
    fIndeterminate = indeterminate;
    // Closes and releases any window already shown before a new one is queried, and clears a
    // pending delayed opening so it cannot open a second window later.
    Close();
    fOpeningPending = false;
    fWindow.Query(Korvane::IID_ProgressDialog);
    if (!fWindow) return;
    fWindow->SetConstructionValue(fConstructionValue);
    fWindow->SetTitle(fTitle);
    fWindow->SetCanCancel(fCanCancel);
    // A determinate window spans kRange = 100 units, the total that the phase shares are meant to
    // add up to.
    fWindow->SetRange(fIndeterminate ? kIndeterminateRange : kRange);
}

void CProgressDlg::Open(const TXString& title, bool canCancel) { OpenNow(title, canCancel, false); }

void CProgressDlg::OpenIndeterminate(const TXString& title, bool canCancel) { OpenNow(title, canCancel, true); }

void CProgressDlg::ArmDelayed(const TXString& title, bool canCancel, uint32_t delay, bool indeterminate) {
    fTitle = title;
    fCanCancel = canCancel;
    fDelay = delay;
    fIndeterminate = indeterminate;
    fOpeningPending = true;
    // The delay counts from the first CheckPendingOpening after arming, not from this call.
    fFirstTick = 0;
    fFirstTickTaken = false;
}

void CProgressDlg::OpenDelayed(const TXString& title, bool canCancel, uint32_t delay) {
    ArmDelayed(title, canCancel, delay, false);
}

void CProgressDlg::OpenIndeterminateDelayed(const TXString& title, bool canCancel, uint32_t delay) {
    ArmDelayed(title, canCancel, delay, true);
}

void CProgressDlg::Close() {
    if (!fWindow) return;
    fWindow->Close();
    fWindow.Release();
}

void CProgressDlg::SetTextLine1(const TXString& text) {
    fTextLine1 = text;
    if (fWindow) fWindow->SetTextLine1(fTextLine1);
}

void CProgressDlg::SetTextLine2(const TXString& text) {
    fTextLine2 = text;
    if (fWindow) fWindow->SetTextLine2(fTextLine2);
}

void CProgressDlg::SetMessage(const TXString& text) {
    fMessage = text;
    if (fWindow) fWindow->SetMessage(fMessage);
}

bool CProgressDlg::WasCancelled() {
    bool cancelled = false;
    if (fWindow) fWindow->GetCancelState(&cancelled);
    return cancelled;
}

void CProgressDlg::Refresh() {
    if (fWindow) fWindow->Refresh();
}

// Whole units earned so far in the phase, truncated. Example: share 40, 8 steps, 3 done gives 3 /
// 8 * 40 = 15 units.
uint16_t CProgressDlg::UnitsFor(int32_t done) const {
    if (fPhaseSteps <= 0 || done <= 0) return 0;
    // Divided first, as the units have always been counted; saturated, never overflowing.
    const double units = static_cast<double>(done) / fPhaseSteps * fPhaseShare;
    if (!(units > 0.0)) return 0;
    if (units >= 65535.0) return 65535;
    return static_cast<uint16_t>(units);
}

void CProgressDlg::BeginPhase(double share, int32_t stepCount) {
    // Beginning a phase while one is open ends it first, which sends its remaining units.
    if (fPhaseOpen) EndPhase();
    // EndPhase resets share and steps to 0, so a phase begun after it with a negative share or no
    // steps keeps 0 and reports no units.
    if (share >= 0.0) fPhaseShare = share;
    if (stepCount > 0) fPhaseSteps = stepCount;
    fPhaseOpen = true;
    fStepsDone = 0;
    fUnitsReported = 0;
    CheckPendingOpening();
}

void CProgressDlg::Step(int32_t steps) {
    CheckPendingOpening();
    fStepsDone += steps;
    // Steps beyond the phase's count send no further units, but the refresh below still runs.
    if (fStepsDone <= fPhaseSteps) {
        const uint16_t units = UnitsFor(fStepsDone);
        // Units go to the host only as increases. fUnitsReported grows even without a window or in
        // indeterminate mode, so a window opened late catches up with a single Advance.
        if (units > fUnitsReported) {
            if (fWindow && !fIndeterminate) fWindow->Advance(static_cast<uint16_t>(units - fUnitsReported));
            fUnitsReported = units;
        }
    }
    if (!fWindow) return;
    const uint32_t now = Win::GetTickCount();
    uint32_t& last = LastRefreshTick();
    // The first refresh check with a window only starts the clock, so that call never refreshes.
    if (last == 0) last = now;
    const uint32_t interval = fIndeterminate ? kIndeterminateRefreshInterval : kRefreshInterval;
    // Elapsed time as an unsigned difference, so the 49.7-day wrap changes nothing.
    if (static_cast<uint32_t>(now - last) > interval) {
        fWindow->Refresh();
        last = now;
    }
}

void CProgressDlg::EndPhase() {
    const uint16_t units = UnitsFor(fStepsDone);
    // Sends whatever whole units the steps done are worth beyond those already sent; nothing is
    // sent when they add no unit.
    if (units > fUnitsReported) {
        CheckPendingOpening();
        if (fWindow) {
            if (!fIndeterminate) fWindow->Advance(static_cast<uint16_t>(units - fUnitsReported));
            fWindow->Refresh();
        }
    }
    // Cleared to zeros, which is what a later BeginPhase keeps when given a negative share or no
    // steps.
    fPhaseShare = 0.0;
    fPhaseSteps = 0;
    fStepsDone = 0;
    fUnitsReported = 0;
    fPhaseOpen = false;
}

void CProgressDlg::CheckPendingOpening() {
    if (!fOpeningPending) return;
    const uint32_t now = Win::GetTickCount();
    if (!fFirstTickTaken) {
        fFirstTick = now;
        fFirstTickTaken = true;
    }
    // Example: delay 500 with the first tick at 1000. Calls at 1400 return here; a call at 1600
    // (600 > 500) opens the window.
    if (static_cast<uint32_t>(now - fFirstTick) <= fDelay) return;
    if (!fWindow) {
        fWindow.Query(Korvane::IID_ProgressDialog);
        if (fWindow) {
            fWindow->SetTitle(fTitle);
            fWindow->SetCanCancel(fCanCancel);
            if (fIndeterminate) {
                fWindow->SetRange(kIndeterminateRange);
            } else {
                fWindow->SetRange(kRange);
                // Catches the new window up with the units counted while it was hidden.
                fWindow->Advance(fUnitsReported);
            }
            fWindow->Refresh();
            if (fTextLine1.GetLength()) fWindow->SetTextLine1(fTextLine1);
            if (fTextLine2.GetLength()) fWindow->SetTextLine2(fTextLine2);
            if (fMessage.GetLength()) fWindow->SetMessage(fMessage);
        }
    }
    // Cleared even when the query failed, so a delayed opening is tried only once.
    fOpeningPending = false;
    fFirstTick = now;
}

}  // namespace KVFC::Tools
