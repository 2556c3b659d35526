// Filling a list browser of four columns with n rows and walking its selection (every third row
// selected), through the module's wrapper and the simulated host's selectors, against the same
// host operations called directly on the simulated list browser. The counter "per_row" is the time of one
// row; the growth from n to 10 n bounds it at 1.5 times (15 for ten times the rows), fixed: the
// peer is the simulated host, whose rows have a growth limit of their own.
//
// ratio: BM_WrapperFillAndWalk / BM_DirectFillAndWalk <= 2 growth <= 15 fixed
// growth: BM_DirectFillAndWalk <= 15 @ 1000,10000
// growth: BM_DirectFillAndWalk <= 15 @ 3000,30000
// Heap policy: freed memory stays with the process and no block is mapped apart (KeepFreedMemory),
// set before main, the same for every row.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchHost.h"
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
    SetCurrentHostCallback(host.Callback());
    gSDK = host.SDK();
}

void PerRow(benchmark::State& state) {
    state.counters["per_row"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
}

// Rows are emptied between iterations and their memory stays with the process, so that both
// sides measure the fill and the walk rather than the system's paging.
[[maybe_unused]] const bool kHeapPolicy = KeepFreedMemory();

void BM_WrapperFillAndWalk(benchmark::State& state) {
    const int32_t rows = static_cast<int32_t>(state.range(0));
    const TXString text("cell text"), first("row");
    int64_t walked = 0;
    ResetHost();
    BenchDialog dialog;
    dialog.Make();
    KVListBrowserCtrl list(3);
    list.CreateControl(&dialog, 200, 100);
    for (int c = 0; c < 4; ++c) list.AddColumn("Column", 80);
    for (auto _ : state) {
        state.PauseTiming();
        list.DeleteAllRows();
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
    }
    if (list.GetNumRows() != rows || walked != static_cast<int64_t>(state.iterations()) * ((rows + 2) / 3))
        state.SkipWithError("the list browser did not fill");
    PerRow(state);
}

void BM_DirectFillAndWalk(benchmark::State& state) {
    const int32_t rows = static_cast<int32_t>(state.range(0));
    const std::string text("cell text"), first("row");
    int64_t walked = 0;
    KorvaneSim::SimListBrowser model;
    for (int c = 0; c < 4; ++c) model.InsertColumn(-1, "Column", 80);
    for (auto _ : state) {
        state.PauseTiming();
        model.DeleteAllRows();
        state.ResumeTiming();
        // The host operations the wrapper's calls reach, one for one, without the wrapper and
        // the dispatcher: the row count before each insert and each cell, the inserts, the cell
        // texts, the selection, and the walk that re-reads the count after each selected row.
        for (int32_t r = 0; r < rows; ++r) {
            const int32_t row = model.InsertRow(model.RowCount(), first);
            for (int32_t c = 1; c < 4; ++c) {
                benchmark::DoNotOptimize(model.RowCount());
                model.Cell(row, c)->text = text;
            }
        }
        for (int32_t r = 0; r < rows; r += 3) model.SetSelection(r, r, true);
        int32_t row = 0;
        while (row < model.RowCount() && !model.IsSelected(row)) ++row;
        while (row < model.RowCount()) {
            ++walked;
            ++row;
            while (row < model.RowCount() && !model.IsSelected(row)) ++row;
        }
    }
    if (model.RowCount() != rows || walked != static_cast<int64_t>(state.iterations()) * ((rows + 2) / 3))
        state.SkipWithError("the list browser did not fill");
    PerRow(state);
}

BENCHMARK(BM_WrapperFillAndWalk)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectFillAndWalk)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
