/*
 * Gives the simulated host a progress dialog and a light progress indicator that record what a
 * module does with them. Each dialog shares its SimProgressRecord with GetProgress().windows, so a
 * test can read the record after the module has released the dialog. GetCancelState answers from
 * two test switches in the shared state. The indicator only appends text lines to indicatorCalls.
 * InstallProgress resets the switches and records and provides both interfaces.
 */
#include "SimProgress.h"

#include "SimHost.h"
#include "SimRefCounted.h"
#include "korvane/IProgressDialog.h"
#include "korvane/IProgressIndicator.h"
#include "sdk/TXString.h"

namespace KorvaneSim {
namespace {

class SimProgressDialog final : public SimRefCounted<Korvane::IProgressDialog> {
public:
    // The record is shared, so it outlives the dialog; it is listed as shown from the moment the
    // dialog is made.
    SimProgressDialog() : SimRefCounted(&GetProgress().liveObjects), fRecord(std::make_shared<SimProgressRecord>()) {
        fRecord->shown = true;
        GetProgress().windows.push_back(fRecord);
    }
    void SetTitle(const TXString& title) override { fRecord->title = title.GetCharPtr(); }
    void SetConstructionValue(int32_t value) override {
        fRecord->constructionValue = value;
        fRecord->constructionValueSet = true;
    }
    void Close() override {
        fRecord->shown = false;
        fRecord->closed = true;
    }
    void SetCanCancel(bool canCancel) override { fRecord->canCancel = canCancel; }
    void SetRange(uint16_t range) override { fRecord->ranges.push_back(range); }
    void SetTextLine1(const TXString& text) override { fRecord->textLine1 = text.GetCharPtr(); }
    void SetTextLine2(const TXString& text) override { fRecord->textLine2 = text.GetCharPtr(); }
    void SetMessage(const TXString& text) override { fRecord->message = text.GetCharPtr(); }
    // The query counter counts every call, even one with a null `cancelled`, and it is shared by
    // all windows. With cancelAfterAdvances 3, this window answers cancel once it has three
    // advances, and 0 cancels at once. With cancelFromQuery 2, the first query overall answers no
    // and each later one answers yes.
    void GetCancelState(bool* cancelled) override {
        SimProgressState& state = GetProgress();
        const int32_t after = state.cancelAfterAdvances;
        const int32_t query = ++state.cancelQueries;
        if (cancelled)
            *cancelled = (after >= 0 && fRecord->advances.size() >= static_cast<size_t>(after)) ||
                         (state.cancelFromQuery > 0 && query >= state.cancelFromQuery);
    }
    void Refresh() override { ++fRecord->refreshes; }
    void Advance(uint16_t units) override { fRecord->advances.push_back(units); }

private:
    // Releasing a dialog that is still shown closes it, so `closed` is set on either path;
    // `released` marks that the last reference went.
    void OnLastRelease() override {
        if (fRecord->shown) Close();
        fRecord->released = true;
    }
    std::shared_ptr<SimProgressRecord> fRecord;
};

class SimProgressIndicator final : public SimRefCounted<Korvane::IProgressIndicator> {
public:
    SimProgressIndicator() : SimRefCounted(&GetProgress().liveObjects) {}
    // Every indicator call answers 0 and affects nothing but the log; the title is logged as its
    // char pointer's text.
    int32_t Start(const TXString& title, uint16_t range) override {
        GetProgress().indicatorCalls.push_back("start " + std::string(title.GetCharPtr()) + " " + std::to_string(range));
        return 0;
    }
    int32_t Step(uint16_t count) override {
        GetProgress().indicatorCalls.push_back("step " + std::to_string(count));
        return 0;
    }
    int32_t End() override {
        GetProgress().indicatorCalls.push_back("end");
        return 0;
    }
};

}  // namespace

SimProgressState& GetProgress() {
    static SimProgressState state;
    return state;
}

void InstallProgress(SimHost& host) {
    SimProgressState& state = GetProgress();
    state.windows.clear();
    // -1 turns both cancel switches off; liveObjects is not reset, so counts of live objects carry
    // across installs.
    state.cancelAfterAdvances = -1;
    state.cancelFromQuery = -1;
    state.cancelQueries = 0;
    state.indicatorCalls.clear();
    host.ProvideInterface(Korvane::IID_ProgressIndicator, [](void** out) {
        *out = static_cast<Korvane::IProgressIndicator*>(new SimProgressIndicator());
        return 0;
    });
    host.ProvideInterface(Korvane::IID_ProgressDialog, [](void** out) {
        *out = static_cast<Korvane::IProgressDialog*>(new SimProgressDialog());
        return 0;
    });
}

}  // namespace KorvaneSim
