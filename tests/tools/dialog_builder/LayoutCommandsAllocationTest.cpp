// The builder's conversion (menu item 6) and the renumbering tool's pick completion with the n-th
// allocation of the host partition failing, n swept over every allocation they make: nothing
// crashes, leaks or throws into the host, the drawing stays sound, and every control's number
// ends either as it was or as a clean completion leaves it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationSweep.h"
#include "LayoutCommandFixture.h"
#include "SimDialogs.h"
#include "SimDocument.h"
#include "SimToolRun.h"
#include "foundation/objects/KVLayerObj.h"
#include "sdk/HXTraversal.h"
#include "tools/dialog_builder/CExtToolDBRenumber.h"

namespace {

using KorvaneSim::GetDocument;

// Gives each sweep pass its own scratch layer. Everything a pass places goes on that layer, so
// deleting it in Finish removes the pass's objects before the leak check.
class LayoutCommandsAllocationTest : public LayoutCommandTest {
protected:
    void NewLayer() {
        fLayer = KVFC::KVObjects::KVLayerObj(TXString("Sweep")).GetHandle();
        GetDocument().SetActiveLayer(fLayer);
    }
    void Finish() {
        HX_DeleteObject(Callback(), fLayer, true);
        // The active layer goes back to the fixture's layer only while the document still has a
        // header; otherwise it is cleared.
        GetDocument().SetActiveLayer(GetDocument().Header() ? Layer() : nullptr);
        // Resetting the dialogs keeps one pass's scripts and alerts out of the next pass.
        KorvaneSim::GetDialogs().Reset();
    }
    // Places two legacy controls and one legacy dialog window, which is why a clean conversion
    // yields exactly two builder controls.
    void PlaceLegacyLayout() {
        PlaceLegacy("ZE5 Static Text", 0, 0, {{0, "4"}, {1, "kCaption"}, {2, std::string(300, 'c')}, {6, "2"},
                                              {7, "kLeft"}, {8, "kShift"}});
        PlaceLegacy("ZE5 Edit Text", 0, -30, {{0, "5"}, {1, "kName"}, {3, std::string(260, 'h')}, {17, "30"}});
        PlaceLegacy("ZE5 Dialog Window", 50, 0, {{0, "Sweep"}, {1, std::string(280, 't')}});
    }
    QNObjectHandle fLayer = nullptr;
};

// A clean run first measures how many allocations the conversion makes. It also records the
// live-block count after Finish, which is the baseline every failing pass must return to.
TEST_F(LayoutCommandsAllocationTest, AConversionSurvivesEveryFailingAllocation) {
    KVMM::Partition* partition = Host().MainPartition();
    NewLayer();
    PlaceLegacyLayout();
    const uint64_t start = partition->AllocationCount();
    Menu(6);
    const uint64_t clean = partition->AllocationCount() - start;
    EXPECT_EQ(ObjectsNamed("RavidiDorodurControl").size(), 2u);
    Finish();
    const size_t blocks = partition->LiveBlocks();
    // Requiring more than 20 allocations keeps the sweep from passing trivially on a conversion
    // that allocates almost nothing.
    ASSERT_GT(clean, 20u);

    uint64_t attempts = 0;
    SweepAllocationFailures([&](uint64_t n) -> bool {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(clean) + " fails");
        NewLayer();
        PlaceLegacyLayout();
        const uint64_t first = partition->AllocationCount();
        // The failure is armed just before the menu command and disarmed with 0 right after. The
        // drain and the cleanup then allocate normally.
        partition->FailNthAllocation(n);
        Menu(6);
        partition->FailNthAllocation(0);
        Drain();
        // This is true when the command made at least n allocations, meaning the armed failure
        // actually fired during this pass.
        const bool reached = partition->AllocationCount() - first >= n;
        // An empty string from CheckTree is the expected result for a sound drawing.
        EXPECT_EQ(GetDocument().CheckTree(), "");
        Finish();
        EXPECT_EQ(partition->LiveBlocks(), blocks) << "no leak";
        ++attempts;
        return reached;
    });
    // The sweep must have tried at least one pass for each allocation the clean run made.
    EXPECT_GE(attempts, clean);
}

TEST_F(LayoutCommandsAllocationTest, APickCompletionSurvivesEveryFailingAllocation) {
    KVMM::Partition* partition = Host().MainPartition();
    // The baseline is taken before any control exists, so both the clean run and every pass must
    // return to it.
    const size_t blocks = partition->LiveBlocks();
    // Gives the three controls ids 40, 41 and 42, plus a 300-character help text. The drain runs
    // before any pick.
    auto prepare = [&]() {
        NewLayer();
        std::vector<QNObjectHandle> controls = {Place("kCheckBox", 0, 0), Place("kPushButton", 0, -30),
                                                Place("kEditTextBox", 0, -60)};
        for (size_t i = 0; i < controls.size(); ++i) {
            SetLong(controls[i], "id", 40 + static_cast<int32_t>(i));
            SetText(controls[i], "helpText", std::string(300, 'h'));
        }
        Drain();
        return controls;
    };
    auto pickAll = [&](KorvaneSim::SimToolRun& run, const std::vector<QNObjectHandle>& controls) {
        run.SetUp(false);
        run.ChooseMode(0, 1);
        // Picks the controls last to first, so a clean completion numbers control 2 as 4, control
        // 1 as 5 and control 0 as 6.
        for (auto it = controls.rbegin(); it != controls.rend(); ++it) run.ClickOn(0, 0, *it);
    };
    uint64_t clean = 0;
    {
        std::vector<QNObjectHandle> controls = prepare();
        KorvaneSim::SimExtension tool(Host(), *RavidiDorodur::CExtToolDBRenumber::GetClassID());
        KorvaneSim::SimToolRun run(tool);
        pickAll(run, controls);
        const uint64_t start = partition->AllocationCount();
        run.Complete();
        Drain();
        clean = partition->AllocationCount() - start;
        EXPECT_EQ(Long(controls[0], "id"), 6);
        EXPECT_EQ(Long(controls[2], "id"), 4);
        Finish();
    }
    EXPECT_EQ(partition->LiveBlocks(), blocks);
    ASSERT_GT(clean, 5u);

    SweepAllocationFailures([&](uint64_t n) -> bool {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(clean) + " fails");
        std::vector<QNObjectHandle> controls = prepare();
        bool reached = false;
        {
            KorvaneSim::SimExtension tool(Host(), *RavidiDorodur::CExtToolDBRenumber::GetClassID());
            KorvaneSim::SimToolRun run(tool);
            pickAll(run, controls);
            const uint64_t first = partition->AllocationCount();
            partition->FailNthAllocation(n);
            run.Complete();
            partition->FailNthAllocation(0);
            Drain();
            reached = partition->AllocationCount() - first >= n;
            // After a failure, each control must hold either its old id (40 + i) or its picked id
            // (6 - i). For example, control 1 may hold 41 or 5, and nothing else.
            for (size_t i = 0; i < controls.size(); ++i) {
                const int32_t id = Long(controls[i], "id");
                const int32_t picked = 6 - static_cast<int32_t>(i);
                EXPECT_TRUE(id == 40 + static_cast<int32_t>(i) || id == picked) << "control " << i << ": " << id;
            }
            EXPECT_EQ(GetDocument().CheckTree(), "");
        }
        Finish();
        EXPECT_EQ(partition->LiveBlocks(), blocks) << "no leak";
        return reached;
    });
}

}  // namespace
