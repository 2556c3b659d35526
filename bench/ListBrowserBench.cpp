// Filling a list browser of four columns with n rows and walking its selection (every third row
// selected), through the module's wrapper and the simulated host's selectors, against the same
// work done directly on the simulated list browser. The counter "per_row" is the time of one
// row; the growth from n to 10 n bounds it at 1.5 times (15 for ten times the rows).
//
// ratio: BM_WrapperFillAndWalk / BM_DirectFillAndWalk <= 2 growth <= 15
#include <benchmark/benchmark.h>

#include <memory>

#include "SimDialogs.h"
#include "SimHost.h"
#include "SimListBrowserModel.h"
#include "foundation/ui/KVDialog.h"
#include "foundation/ui/KVListBrowserCtrl.h"
#include "sdk/KCOM.h"

namespace {

using KVFC::KVUI::KVListBrowserCtrl;

class BenchDialog : public KVFC::KVUI::KVDialog {
public:
    bool Make() { return CreateDialogLayoutFromTexts("Bench", "OK", "Cancel", false); }

protected:
    bool CreateDialogLayout() override { return Make(); }
    void OnDDXInitialize() override {}
};

void ResetHost() {
    auto& host = KorvaneSim::SimHost::Get();
    host.Reset();
    InitializeHostSDK(host.Callback());
    gSDK = host.SDK();
}

void PerRow(benchmark::State& state) {
    state.counters["per_row"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
}

void BM_WrapperFillAndWalk(benchmark::State& state) {
    const int32_t rows = static_cast<int32_t>(state.range(0));
    const TXString text("cell text"), first("row");
    int64_t walked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetHost();
        auto dialog = std::make_unique<BenchDialog>();
        dialog->Make();
        KVListBrowserCtrl list(3);
        list.CreateControl(dialog.get(), 200, 100);
        for (int c = 0; c < 4; ++c) list.AddColumn("Column", 80);
        state.ResumeTiming();
        for (int32_t r = 0; r < rows; ++r) {
            const int32_t row = list.AddRow(first, r);
            for (int16_t c = 1; c < 4; ++c) list.GetItem(row, c).SetItemText(text);
        }
        for (int32_t r = 0; r < rows; r += 3) list.SelectRow(r, true);
        for (int32_t row = list.GetFirstSelectedRow(); row != -1;) {
            ++walked;
            if (!list.GetNextSelectedRow(row)) break;
        }
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(walked);
    PerRow(state);
}

void BM_DirectFillAndWalk(benchmark::State& state) {
    const int32_t rows = static_cast<int32_t>(state.range(0));
    const std::string text("cell text"), first("row");
    int64_t walked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<KorvaneSim::SimListBrowser>();
        for (int c = 0; c < 4; ++c) model->InsertColumn(-1, "Column", 80);
        state.ResumeTiming();
        for (int32_t r = 0; r < rows; ++r) {
            const int32_t row = model->InsertRow(model->RowCount(), first);
            for (int32_t c = 1; c < 4; ++c) model->Cell(row, c)->text = text;
        }
        for (int32_t r = 0; r < rows; r += 3) model->SetSelection(r, r, true);
        for (int32_t row = 0; row < model->RowCount(); ++row)
            if (model->IsSelected(row)) ++walked;
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(walked);
    PerRow(state);
}

BENCHMARK(BM_WrapperFillAndWalk)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectFillAndWalk)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
