// The builder menu's reset (item 3) on a layer of n controls, beside the host regenerating each
// control object in turn, which is the work the reset asks for. A regeneration the host sends on
// its own reads its siblings' records once (unique names and ids), so that side grows with n
// squared; the menu's reset keeps them unique through one index of the layer for the whole reset.
// The host's regeneration is the module's own code, so its growth is no measure of the machine:
// ours is held to a fixed n log n growth (the index is ordered), not to the peer's.
//
// ratio: BM_MenuReset / BM_HostResetEach <= 1.5 @ 100,300,1000 growth nlogn fixed
// The time per control at 300 at most 4 times that at 100: t(300) / t(100) <= 3 x 4.
// growth: BM_MenuReset <= 12 @ 100,300
// Heap policy: the default allocator, as glibc starts it, for every row (nothing set).
#include <benchmark/benchmark.h>

#include <new>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "SimDocument.h"
#include "SimExtensions.h"
#include "SimPluginObjects.h"
#include "foundation/objects/KVParametricObj.h"
#include "korvane/ModuleEntry.h"
#include "sdk/HXObjectOperations.h"
#include "tools/dialog_builder/CExtMenuDBMenu.h"
#include "tools/dialog_builder/CExtObjLink.h"
#include "tools/dialog_builder/controls/CExtObjDBControl.h"

namespace {

using RavidiDorodur::CExtMenuDBMenu;
using RavidiDorodur::CExtObjDBControl;
using RavidiDorodur::CExtObjLink;

int32_t BuilderEntry(int32_t action, void* moduleInfo, const KVIID* classID, IKVUnknown** iface, HostCallbackPtr callback) {
    InitializeHostSDK(callback);
    SetCurrentHostCallback(callback);
    if (action == Korvane::kActionRegister) {
        KCOMRegisterClass(*CExtObjDBControl::GetClassID(), Korvane::kKindParametric, moduleInfo, 1);
        KCOMRegisterClass(*CExtObjLink::GetClassID(), Korvane::kKindParametric, moduleInfo, 1);
        KCOMRegisterClass(*CExtMenuDBMenu::GetClassID(), Korvane::kKindMenuCommand, moduleInfo, 1);
    } else if (action == Korvane::kActionCreate) {
        if (*classID == *CExtObjDBControl::GetClassID()) *iface = new (std::nothrow) CExtObjDBControl(callback);
        if (*classID == *CExtObjLink::GetClassID()) *iface = new (std::nothrow) CExtObjLink(callback);
        if (*classID == *CExtMenuDBMenu::GetClassID()) *iface = new (std::nothrow) CExtMenuDBMenu(callback);
        return *iface ? Korvane::kEntryOk : Korvane::kEntryFailed;
    } else if (action == Korvane::kActionRelease) {
        delete *iface;
    }
    return Korvane::kEntryOk;
}

// A fresh host with n recalculated controls of their own names and ids on the active layer.
std::vector<QNObjectHandle> PlaceControls(int64_t n) {
    KorvaneSim::SimHost& host = ConnectBenchHost();
    host.RegisterModule(host.AttachModule(&BuilderEntry));
    SetCurrentHostCallback(host.Callback());
    const char* types[] = {"kStaticText", "kEditTextBox", "kCheckBox", "kPushButton"};
    std::vector<QNObjectHandle> controls;
    for (int64_t k = 0; k < n; ++k) {
        KVFC::KVObjects::KVParametricObj object(TXString("RavidiDorodurControl"), KVFC::Math::KVPoint2D(0, -30.0 * k), 0);
        object.SetParamString(TXString("type"), TXString(types[k % 4]));
        object.SetParamString(TXString("constName"), TXString(("Control" + std::to_string(k)).c_str()));
        object.SetParamLong(TXString("id"), static_cast<int32_t>(4 + k));
        controls.push_back(object.GetHandle());
    }
    KorvaneSim::GetPluginObjects().DrainRecalculations();
    return controls;
}

void Finish(KorvaneSim::SimHost& host) {
    host.ReleaseDefinitions();
    KorvaneSim::GetDocument().CloseAuxData();
}

void BM_MenuReset(benchmark::State& state) {
    const std::vector<QNObjectHandle> controls = PlaceControls(state.range(0));
    KorvaneSim::SimHost& host = KorvaneSim::SimHost::Get();
    {
        KorvaneSim::SimExtension menu(host, *CExtMenuDBMenu::GetClassID());
        // The host sends the recalculations due when the menu's message returns.
        for (auto _ : state) benchmark::DoNotOptimize(menu.RunMenuCommand(3));
    }
    state.counters["per_control_us"] = benchmark::Counter(
        static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(state.range(0));
    Finish(host);
}

void BM_HostResetEach(benchmark::State& state) {
    const std::vector<QNObjectHandle> controls = PlaceControls(state.range(0));
    KorvaneSim::SimHost& host = KorvaneSim::SimHost::Get();
    for (auto _ : state) {
        for (QNObjectHandle control : controls) HX_ResetObject(host.Callback(), control);
        KorvaneSim::GetPluginObjects().DrainRecalculations();
    }
    state.counters["per_control_us"] = benchmark::Counter(
        static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(state.range(0));
    Finish(host);
}

BENCHMARK(BM_MenuReset)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostResetEach)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
