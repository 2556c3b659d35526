// The layout XML export and import with the n-th allocation of the host partition failing, n swept
// over every allocation each makes: the export gives the clean text or reports failure, the import
// is complete or shows its failure alert, and nothing leaks.
#include <gtest/gtest.h>

#include <string>

#include "AllocationSweep.h"
#include "BuilderFixture.h"
#include "SimChoosers.h"
#include "SimDialogs.h"
#include "TestFiles.h"
#include "foundation/objects/KVLayerObj.h"
#include "kvmm/KVMM.h"
#include "sdk/HXTraversal.h"
#include "tools/dialog_builder/controls/CLayoutData.h"
#include "tools/dialog_builder/library/xml/CXMLSerializator.h"

namespace {

using KorvaneSim::GetDocument;
using RavidiDorodur::Library::Serializator::CXMLSerializator;

// Every test here builds one layout and then replays an export or an import many times, each run
// with a different allocation number n set to fail in the host's main partition.
class LayoutXMLAllocationTest : public BuilderTest {
protected:
    // Two controls with texts longer than a string's own room, and a string table.
    void BuildLayout() {
        // The layout record is saved to the layer before any control is placed, so the export
        // holds a record with a table as well as the two controls.
        RavidiDorodur::Controls::CLayoutData layout;
        layout.kNameID = "Sweep";
        layout.fPrecodeEdit = std::string(120, 'p').c_str();
        RavidiDorodur::Controls::SStringTable table;
        table.TableID = 4;
        table.TableName = "Strings";
        table.strings = {{std::string(90, 's').c_str(), "kS"}};
        layout.SetTables({table});
        layout.SaveToLayer(Layer());
        const QNObjectHandle a = Place("kStaticText", 0, 0);
        const QNObjectHandle b = Place("kEditTextBox", 60, 0);
        SetText(a, "label", std::string(150, 'l'));
        SetText(b, "helpText", std::string(200, 'h'));
        // Setting a's right link to b's UUID gives the export a cross-reference between controls
        // to write and rebuild.
        SetText(a, "__RightUUID", Text(b, "__UUID"));
        Recalculate(a);
        Recalculate(b);
    }
    // An empty string stands for a failed export; the tests assert the first, unfailed export is
    // not empty, so the two outcomes cannot be confused.
    static std::string Export() {
        TXString text;
        return CXMLSerializator().ExportToString(text) ? Str(text) : std::string();
    }
    // This is a running total of alerts, so a test compares it before and after a run and does not
    // read it as a count for that run alone.
    size_t Alerts() const { return KorvaneSim::GetDialogs().Alerts().size(); }
};

TEST_F(LayoutXMLAllocationTest, ExportGivesTheCleanTextOrFails) {
    BuildLayout();
    KVMM::Partition* partition = Host().MainPartition();
    const std::string clean = Export();
    ASSERT_FALSE(clean.empty());
    // The baseline is taken after the first export, so anything that export leaves allocated is
    // part of the baseline, and every swept run must come back to exactly this count.
    const size_t blocks = partition->LiveBlocks();
    // The lambda returns whether the run made at least n allocations, so the sweep can tell a run
    // in which the failure really happened from one that ended first.
    SweepAllocationFailures([&](uint64_t n) -> bool {
        SCOPED_TRACE("allocation " + std::to_string(n) + " fails");
        // The difference in the partition's counter measures only this run: with first at 100 and
        // a run that makes 7 allocations, n = 7 gives reached true and n = 8 gives false.
        const uint64_t first = partition->AllocationCount();
        partition->FailNthAllocation(n);
        TXString text;
        const bool ok = CXMLSerializator().ExportToString(text);
        // The failure is set back to 0 before any check, so the string comparison and the block
        // count below are never hit by the injected failure.
        partition->FailNthAllocation(0);
        const bool reached = partition->AllocationCount() - first >= n;
        if (ok) {
            EXPECT_EQ(Str(text), clean);
        } else {
            // A failed export must leave the caller's text empty, not half written.
            EXPECT_EQ(text.GetLength(), 0u);
        }
        // The text's buffer is released before the blocks are counted, so storage this test itself
        // still holds is not counted as a leak.
        text.Clear();
        text.FreeBuffer();
        EXPECT_EQ(partition->LiveBlocks(), blocks) << "no leak";
        return reached;
    });
}

TEST_F(LayoutXMLAllocationTest, ImportIsCompleteOrAlerts) {
    BuildLayout();
    KVMM::Partition* partition = Host().MainPartition();
    const std::string clean = Export();
    const std::string folder = MakeTemporaryFolder("xmlsweep");
    const std::string path = folder + "/layout.xml";
    // The clean text is written to a file once, and every run imports that same file.
    ASSERT_TRUE(WriteFileBytes(path, clean));
    // The original layer is kept so it can be made active again after each run's layer is deleted.
    const QNObjectHandle home = Layer();
    const size_t blocks = partition->LiveBlocks();
    SweepAllocationFailures([&](uint64_t n) -> bool {
        SCOPED_TRACE("allocation " + std::to_string(n) + " fails");
        // Each run imports into its own new layer, so one run's partial import cannot affect the
        // next run's result or its leak count.
        const QNObjectHandle layer = KVFC::KVObjects::KVLayerObj(TXString("Sweep")).GetHandle();
        GetDocument().SetActiveLayer(layer);
        // When the alert count has grown after the import, the import reported its failure; when
        // it has not, the import must be complete.
        const size_t alerts = Alerts();
        KorvaneSim::QueueChooserPath(path);
        const uint64_t first = partition->AllocationCount();
        partition->FailNthAllocation(n);
        CXMLSerializator().ImportFromFile();
        // Drain runs while the failure is still armed, so pending work the import leaves behind
        // also falls inside the sweep.
        Drain();
        partition->FailNthAllocation(0);
        const bool reached = partition->AllocationCount() - first >= n;
        if (Alerts() == alerts) {
            // The export reads the run's layer, which is still the active one, so an import that
            // raised no alert must reproduce the clean text exactly.
            EXPECT_EQ(Export(), clean) << "an import without its alert is complete";
        }
        EXPECT_EQ(GetDocument().CheckTree(), "");
        // The run's layer is deleted with its contents before the blocks are counted, so only real
        // leaks remain in the count.
        HX_DeleteObject(Callback(), layer, true);
        GetDocument().SetActiveLayer(home);
        EXPECT_EQ(partition->LiveBlocks(), blocks) << "no leak";
        return reached;
    }, 5000);
}

}  // namespace
