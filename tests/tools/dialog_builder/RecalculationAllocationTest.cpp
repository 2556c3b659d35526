// A recalculation of three controls (one attaching its right handle to another through a link)
// with the n-th allocation of the host partition failing, n swept over every allocation it makes:
// nothing crashes, leaks or throws into the host, the layer keeps one layout record, and every
// parameter ends either as it was or as a clean recalculation leaves it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationSweep.h"
#include "BuilderFixture.h"
#include "foundation/objects/KVLayerObj.h"
#include "kvmm/KVMM.h"
#include "sdk/HXTraversal.h"
#include "tools/dialog_builder/controls/CLayoutData.h"
#include "win/Guid.h"

namespace {

using KorvaneSim::GetDocument;

class RecalculationAllocationTest : public BuilderTest {
protected:
    void TearDown() override {
        Win::UseSystemUuids();
        BuilderTest::TearDown();
    }
    // Every parameter's display text, control by control.
    static std::vector<std::string> Snapshot(const std::vector<QNObjectHandle>& controls) {
        std::vector<std::string> values;
        for (QNObjectHandle control : controls) {
            const QNObjectHandle record = KorvaneSim::GetPluginObjects().ParameterRecord(control);
            for (const KorvaneSim::SimFieldValue& value : GetDocument().Peek(record)->values)
                values.push_back(value.DisplayText());
        }
        return values;
    }
    // A fresh layer with a layout record and three controls the host has yet to recalculate.
    std::vector<QNObjectHandle> Prepare() {
        Win::UseFixedUuidSequence(0x1000);
        fLayer = KVFC::KVObjects::KVLayerObj(TXString("Sweep")).GetHandle();
        GetDocument().SetActiveLayer(fLayer);
        RavidiDorodur::Controls::CLayoutData layout;
        layout.kNameID = "Sweep";
        layout.SaveToLayer(fLayer);
        std::vector<QNObjectHandle> controls = {PlaceUnrecalculated("kCheckBox", 0, 0),
                                                PlaceUnrecalculated("kEditTextBox", 200, 0),
                                                PlaceUnrecalculated("kListBox", 0, -100)};
        // Names and ids of their own, so that what one control's event does depends on no other's.
        for (size_t i = 0; i < controls.size(); ++i) {
            SetText(controls[i], "constName", "kControl" + std::to_string(i));
            SetLong(controls[i], "id", static_cast<int32_t>(4 + i));
        }
        SetText(controls[1], "__UUID", "{00000000-0000-1000-8000-000000000777}");
        SetText(controls[0], "__RightUUID", "{00000000-0000-1000-8000-000000000777}");
        SetText(controls[2], "value", "one;two;three;four;five;six;seven;eight;nine;ten;eleven;twelve;");
        // Texts longer than a string's own room take blocks of the host partition.
        SetText(controls[1], "value", std::string(300, 'v'));
        SetText(controls[2], "helpText", std::string(250, 'h'));
        SetText(controls[0], "label", std::string(200, 'l'));
        // A control reads only the name, UUID and id of its siblings: each takes blocks for its own texts.
        SetText(controls[0], "helpText", std::string(250, 'i'));
        SetText(controls[1], "label", std::string(200, 'm'));
        SetText(controls[1], "helpText", std::string(250, 'j'));
        SetText(controls[2], "label", std::string(200, 'n'));
        return controls;
    }
    size_t LayoutBlocks() {
        size_t count = 0;
        for (QNObjectHandle block : GetDocument().AuxDataOf(fLayer))
            if (GetDocument().Peek(block)->auxTag == RavidiDorodur::Controls::kLayoutDataTag) ++count;
        return count;
    }
    void Finish() {
        HX_DeleteObject(Callback(), fLayer, true);
        GetDocument().SetActiveLayer(GetDocument().Header() ? Layer() : nullptr);
    }
    QNObjectHandle fLayer = nullptr;
};

TEST_F(RecalculationAllocationTest, EveryFailingAllocationLeavesASoundDrawing) {
    KVMM::Partition* partition = Host().MainPartition();
    const size_t blocks = partition->LiveBlocks();

    // The clean run gives the new values.
    std::vector<QNObjectHandle> controls = Prepare();
    const std::vector<std::string> before = Snapshot(controls);
    const uint64_t start = partition->AllocationCount();
    Drain();
    const uint64_t clean = partition->AllocationCount() - start;
    const std::vector<std::string> after = Snapshot(controls);
    ASSERT_NE(before, after);
    EXPECT_EQ(ObjectsNamed("Ravidi Dorodur Link").size(), 1u);
    Finish();
    EXPECT_EQ(partition->LiveBlocks(), blocks);
    ASSERT_GT(clean, 20u);

    uint64_t attempts = 0;
    SweepAllocationFailures([&](uint64_t n) -> bool {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(clean) + " fails");
        controls = Prepare();
        const uint64_t first = partition->AllocationCount();
        partition->FailNthAllocation(n);
        Drain();
        partition->FailNthAllocation(0);
        const bool reached = partition->AllocationCount() - first >= n;
        const std::vector<std::string> values = Snapshot(controls);
        for (size_t i = 0; i < values.size(); ++i)
            if (values[i] != before[i] && values[i] != after[i])
                ADD_FAILURE() << "parameter " << i % 52 << " of control " << i / 52 << " is \"" << values[i]
                              << "\", neither \"" << before[i] << "\" nor \"" << after[i] << "\"";
        EXPECT_EQ(LayoutBlocks(), 1u);
        EXPECT_EQ(GetDocument().CheckTree(), "");
        Finish();
        EXPECT_EQ(partition->LiveBlocks(), blocks) << "no leak";
        ++attempts;
        return reached;
    });
    EXPECT_GE(attempts, clean);
}

}  // namespace
