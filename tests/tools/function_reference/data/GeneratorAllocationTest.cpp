// The source generators with the host partition refusing their N-th block, for every N an export
// reaches: a string that does not get its block keeps less than it was given, so each target is
// either as it was or byte for byte what the export writes with memory, never a file made of cut
// texts; an export that lost a text says so with the memory alert.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AllocationSweep.h"
#include "GeneratorTestSupport.h"

namespace {

using namespace GeneratorTesting;

// The exact text MemoryAlerts counts; an alert with any other text never counts as the memory
// alert in the checks below.
constexpr char kMemoryAlert[] = "The export stopped: there was not enough memory for its texts, so its files were not written.";
// The one target of the method-definitions case: SetUp puts "old" at this name in the test's
// folder, and the case queues the same folder joined with this name as the chooser's answer.
constexpr char kMethodDefsFile[] = "StandardMethodDefs.def";

// Small, so every block of an export is refused once; every field the generators copy is set.
constexpr char kSmallReference[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n  <Item>\n    <Name>MoveObjectBy</Name>\n"
    "    <Category>Objects</Category>\n    <Type>Function</Type>\n    <ReturnType>BOOLEAN</ReturnType>\n"
    "    <Version>2010</Version>\n    <Description>Moves [[p:1]] by the distances given.&#13;\nSecond line.</Description>\n"
    "    <ShortDesc>Moves \"it\" by a vector.</ShortDesc>\n    <ID>1</ID>\n    <IDName>funcMoveObjectBy</IDName>\n"
    "    <InternalFunctionName>MP_MoveObjectBy</InternalFunctionName>\n    <Implemented>True</Implemented>\n"
    "    <Params>\n      <Param>\n        <Name>objectHandle</Name>\n        <Type>handleMode</Type>\n"
    "        <Desc>The object to move</Desc>\n      </Param>\n      <Param>\n        <Name>distance</Name>\n"
    "        <Type>ePointVarMode</Type>\n      </Param>\n    </Params>\n  </Item>\n  <Item>\n"
    "    <Name>SetLayerName</Name>\n    <Category>Layers</Category>\n    <Type>Procedure</Type>\n    <Version>0952</Version>\n"
    "    <Description>Names the layer.</Description>\n    <ShortDesc>Names a layer.</ShortDesc>\n    <ID>2</ID>\n"
    "    <IDName>procSetLayerName</IDName>\n    <InternalFunctionName>MP_SetLayerName</InternalFunctionName>\n"
    "    <Implemented>True</Implemented>\n    <Params>\n      <Param>\n        <Name>layerName</Name>\n"
    "        <Type>strVarMode</Type>\n      </Param>\n    </Params>\n  </Item>\n  <Item>\n"
    "    <Name>MaxLayerCount</Name>\n    <Category>Constants</Category>\n    <Type>Constant</Type>\n"
    "    <ReturnType>INTEGER</ReturnType>\n    <ID>3</ID>\n    <IDName>kMaxLayerCount</IDName>\n"
    "    <Implemented>True</Implemented>\n  </Item>\n</DravelReference>\n";

// One export under test: its name for the trace, the relative paths it writes (each checked to be
// "old" or whole), and a callable that starts it on a given hub.
struct ExportCase {
    const char* name;
    std::vector<std::string> targets;
    std::function<void(CDVExport&, CItemsProvider&, const std::string& folder)> run;
};

// Built once, on the first call, and reused for every case; the code and interface callables
// ignore the folder argument, only the method-definitions one uses it.
const std::vector<ExportCase>& Cases() {
    static const std::vector<ExportCase> cases = {
        {"code", kCodeFiles, [](CDVExport& hub, CItemsProvider& provider, const std::string&) { hub.ExportCodeFiles(provider, nullptr); }},
        {"interface", kInterfaceFiles,
         [](CDVExport& hub, CItemsProvider& provider, const std::string&) { hub.ExportInterface(provider, nullptr); }},
        {"method definitions", {kMethodDefsFile},
         [](CDVExport& hub, CItemsProvider& provider, const std::string& folder) {
             // The path is queued before the export asks its chooser for a file; RunExport clears
             // whatever is left unused.
             KorvaneSim::QueueChooserPath(folder + "/" + kMethodDefsFile);
             hub.ExportMethodDefs(provider, nullptr);
         }},
    };
    return cases;
}

class GeneratorAllocationTest : public GeneratorFixture {
protected:
    // Every code and interface target holds "old" after MakeSourceTree, and the method-definitions
    // file gets "old" here too, so every case starts from the same marker.
    void SetUp() override {
        GeneratorFixture::SetUp();
        MakeSourceTree();
        WriteFileBytes(InFolder(kMethodDefsFile), "old");
    }
    // A fresh hub each run, so no state or message of an earlier refusal carries over; the chooser
    // queue is cleared afterwards because a run cut short before it asks would leave its path for
    // the next run to take.
    void RunExport(const ExportCase& exportCase, CItemsProvider& provider) {
        CDVExport hub(SPerforceConnection("p", "u", "c"));
        exportCase.run(hub, provider, fFolder);
        KorvaneSim::GetChoosers().queue.clear();
    }
    // Counts over every alert recorded so far, so callers compare a count taken before a run with
    // one taken after it.
    size_t MemoryAlerts() const {
        size_t count = 0;
        for (const auto& alert : KorvaneSim::GetDialogs().Alerts()) count += alert.text == kMemoryAlert;
        return count;
    }
};

TEST_F(GeneratorAllocationTest, EveryRefusedBlockLeavesEachTargetOldOrWholeAndAlerts) {
    auto provider = LoadReferenceText(kSmallReference);
    KVMM::Partition* partition = Host().MainPartition();
    for (const ExportCase& exportCase : Cases()) {
        SCOPED_TRACE(exportCase.name);
        const size_t alertsBeforeCase = MemoryAlerts();
        RunExport(exportCase, *provider);
        // The run with all its memory must post no memory alert.
        ASSERT_EQ(MemoryAlerts(), alertsBeforeCase);
        std::map<std::string, std::string> whole;
        for (const std::string& target : exportCase.targets) {
            // Each target's bytes from the unrefused run; none may still be "old", otherwise an
            // unwritten target could not be told from a whole one.
            whole[target] = Output(target);
            ASSERT_NE(whole[target], "old") << target;
        }
        size_t alerted = 0;
        SweepAllocationFailures([&](uint64_t n) {
            // Every refusal starts from the same marker in each target, so what a run writes can
            // be judged on its own.
            for (const std::string& target : exportCase.targets) WriteFileBytes(InFolder(target), "old");
            const size_t liveBefore = partition->LiveBlocks();
            const size_t alertsBefore = MemoryAlerts();
            const uint64_t refusalsBefore = TXString::FailedBlockRequests();
            const uint64_t start = partition->AllocationCount();
            // Refusal of the n-th block counted from here; for example, with start 500 and n 3,
            // reached below holds only when AllocationCount is at least 503.
            partition->FailNthAllocation(n);
            try {
                RunExport(exportCase, *provider);
            } catch (const std::bad_alloc&) {
                // A refused block of a host-allocated container ends the export.
            }
            const bool reached = partition->AllocationCount() >= start + n;
            // Reset to 0 before the checks, so the reads and the next iteration's writes run under
            // no pending refusal.
            partition->FailNthAllocation(0);
            // A change in the string refusal count means some text kept less than it was given
            // during this run.
            const bool lostText = TXString::FailedBlockRequests() != refusalsBefore;
            const bool alert = MemoryAlerts() != alertsBefore;
            alerted += alert;
            // Equal live blocks before and after mean the refused run left no block behind.
            EXPECT_EQ(partition->LiveBlocks(), liveBefore) << "blocks left after refusal " << n;
            bool anyOld = false;
            for (const std::string& target : exportCase.targets) {
                const std::string bytes = Output(target);
                anyOld = anyOld || bytes == "old";
                EXPECT_TRUE(bytes == "old" || bytes == whole[target]) << target << " after refusal " << n << ":\n" << bytes;
            }
            // A text lost on the way is told; a run that did not lose one writes every target.
            EXPECT_TRUE(alert || !lostText || !anyOld) << "no alert after refusal " << n;
            // The converse: no memory alert unless a text really was lost.
            EXPECT_TRUE(lostText || !alert) << "an alert without a lost text after refusal " << n;
            // Tells SweepAllocationFailures whether this run made at least n block requests.
            return reached;
        });
        // At least one refusal in each case must end in the memory alert.
        EXPECT_GT(alerted, 0u);
    }
}

}  // namespace
