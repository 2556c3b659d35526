// CProgressDlg: phased progress in the host's progress window. The caller splits the work into
// phases, each worth a share of 100 units and a number of steps, and reports steps; whole units
// go to the host and the window is refreshed at a limited rate (shared by every instance). The
// window can open only after a delay, and an indeterminate mode passes no units at all.
#pragma once

#include <cstdint>

#include "korvane/IProgressDialog.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace KVFC::Tools {

class CProgressDlg {
public:
    static constexpr uint16_t kRange = 100;
    static constexpr uint16_t kIndeterminateRange = 65535;
    static constexpr uint32_t kRefreshInterval = 1000;
    static constexpr uint32_t kIndeterminateRefreshInterval = 500;

    CProgressDlg() = default;
    explicit CProgressDlg(int32_t constructionValue) : fConstructionValue(constructionValue) {}
    CProgressDlg(const CProgressDlg&) = delete;
    CProgressDlg& operator=(const CProgressDlg&) = delete;
    // Closes a window still shown.
    virtual ~CProgressDlg();

    void Open(const TXString& title, bool canCancel);
    void OpenIndeterminate(const TXString& title, bool canCancel);
    // Shows the window only once `delay` ms have passed at a phase or step call.
    void OpenDelayed(const TXString& title, bool canCancel, uint32_t delay);
    void OpenIndeterminateDelayed(const TXString& title, bool canCancel, uint32_t delay);
    void Close();

    void SetTextLine1(const TXString& text);
    void SetTextLine2(const TXString& text);
    void SetMessage(const TXString& text);
    bool WasCancelled();
    void Refresh();

    // A negative share or a step count of 0 or less keeps the previous one.
    void BeginPhase(double share, int32_t stepCount);
    void Step(int32_t steps = 1);
    void EndPhase();

    bool IsShown() const { return static_cast<bool>(fWindow); }
    // The tick of the last refresh, shared by every instance; 0 before the first.
    static uint32_t& LastRefreshTick();

private:
    void OpenNow(const TXString& title, bool canCancel, bool indeterminate);
    void ArmDelayed(const TXString& title, bool canCancel, uint32_t delay, bool indeterminate);
    void CheckPendingOpening();
    uint16_t UnitsFor(int32_t done) const;

    KCOMPtr<Korvane::IProgressDialog> fWindow;
    bool fIndeterminate = false;
    int32_t fConstructionValue = 0;
    bool fPhaseOpen = false;
    double fPhaseShare = 0.0;
    int32_t fPhaseSteps = 0;
    int32_t fStepsDone = 0;
    uint16_t fUnitsReported = 0;
    bool fOpeningPending = false;
    uint32_t fDelay = 0;
    uint32_t fFirstTick = 0;
    bool fFirstTickTaken = false;
    TXString fTitle;
    bool fCanCancel = false;
    TXString fTextLine1;
    TXString fTextLine2;
    TXString fMessage;
};

}  // namespace KVFC::Tools
