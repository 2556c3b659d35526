// libFuzzer target: the simulated host's layout file reader. Any input gives a dialog or a
// message, never a crash, a leak or a read of another file; a dialog that loads is run to a
// picture, and the windows of the run may hold no more pixels than the largest dialog has
// (kMaxDialogSide squared, 4 bytes each), whatever sizes the file asks for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "SimDialogLayouts.h"
#include "SimDialogWindows.h"
#include "SimDialogs.h"
#include "SimHost.h"
#include "win/WindowStandIn.h"

namespace {

constexpr size_t kPictureLimit = size_t{KorvaneSim::kMaxDialogSide} * KorvaneSim::kMaxDialogSide * 4;

// OK and Cancel close the dialog; every other event keeps it open.
void CloseOnButtons(int32_t, int32_t* item, void*, void*) {
    if (*item != 1 && *item != 2) *item = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static KorvaneSim::SimHost& host = KorvaneSim::SimHost::Get();
    (void)host;
    KorvaneSim::SimDialogs& dialogs = KorvaneSim::GetDialogs();
    const int32_t dialog =
        KorvaneSim::LoadDialogLayout(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xml");
    if (dialog) {
        Win::StandIn::ResetPeakSurfaceBytes();
        const size_t before = Win::StandIn::SurfaceBytes();
        std::string png;
        dialogs.QueueScript(KorvaneSim::SimDialogScript()
                                .Inspect([&png](KorvaneSim::SimDialog& running) { png = KorvaneSim::DialogSnapshotPng(running); })
                                .Cancel());
        dialogs.Run(dialog, &CloseOnButtons, nullptr, "fuzz");
        if (png.empty() || Win::StandIn::PeakSurfaceBytes() - before > kPictureLimit ||
            Win::StandIn::SurfaceBytes() != before)
            std::abort();
    }
    dialogs.Reset();
    return 0;
}
