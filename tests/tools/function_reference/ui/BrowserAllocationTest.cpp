// The tool's whole command, scripted (an edit, the code export, OK), with the host partition
// refusing its N-th block, for every N the run reaches: nothing crashes, nothing leaks, the
// reference, the locales and the generated sources keep their old bytes or hold those of a run
// with memory (with the edit or without it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "AllocationSweep.h"
#include "BrowserTestSupport.h"
#include "SimChoosers.h"
#include "SimDialogs.h"
#include "SimScriptRunner.h"
#include "tools/function_reference/ui/CDVFRDlg.h"
#include "win/WallClock.h"

namespace {

using namespace ReferenceTesting;
using DVFR::UI::CDVFRDlg;
using KorvaneSim::GetDialogs;
using KorvaneSim::SimDialogScript;

class BrowserAllocationTest : public BrowserFixture {
protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        Win::UseFixedWallClock(1400679900, 0);
        EnableInternalTools();
        // The edit script is only recorded: the sweep is about this process's memory.
        KorvaneSim::GetScripts().recordOnly = true;
        std::filesystem::create_directories(InFolder("Source/SDKLib/Include"));
        std::filesystem::create_directories(InFolder("Korvane.kvr/Strings"));
        for (const char* file : {"Source/CoreDravel/Source/Pascal.Execute.Defs.h", "Source/CoreDravel/Source/Pascal.ProcCalls.Defs.h",
                                 "Source/CoreDravel/Source/Pascal.ProcCallsInit.Defs.cpp",
                                 "Source/CoreDravel/Source/Pascal.ProcCallsSwitch.Defs.cpp",
                                 "Source/CoreDravel/Source/Python.ProcCalls.cpp", "Source/SDKLib/Include/dv.py",
                                 "Korvane.kvr/Strings/ScriptingHelp.kvstrings"})
            WriteFileBytes(InFolder(file), "old\n");
        // A small reference: every refusal of the run is tried, so the run is kept short.
        WriteFileBytes(fReference,
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n"
                       "  <Item>\n    <Name>CreatePolygon</Name>\n    <ChangedDate>2014:05:21T13:45:00</ChangedDate>\n"
                       "    <Version>2010</Version>\n    <Category>Objects</Category>\n    <Type>Function</Type>\n"
                       "    <ReturnType>HANDLE</ReturnType>\n    <Description>Creates a polygon.&#13;\nSecond line.</Description>\n"
                       "    <ShortDesc>Creates a polygon.</ShortDesc>\n    <ID>1</ID>\n    <IDName>funcCreatePolygon</IDName>\n"
                       "    <InternalFunctionName>MP_CreatePolygon</InternalFunctionName>\n    <Implemented>True</Implemented>\n"
                       "    <Params>\n      <Param>\n        <Name>count</Name>\n        <Type>intMode</Type>\n"
                       "        <Desc>How many</Desc>\n      </Param>\n    </Params>\n  </Item>\n"
                       "  <Item>\n    <Name>MaxLayers</Name>\n    <Version>0952</Version>\n    <Category>Constants</Category>\n"
                       "    <Type>Constant</Type>\n    <ReturnType>INTEGER</ReturnType>\n    <ID>2</ID>\n"
                       "    <IDName>kMaxLayers</IDName>\n    <Implemented>True</Implemented>\n  </Item>\n"
                       "  <Note>\n    <Tag>intro</Tag>\n    <Text>An introduction.</Text>\n  </Note>\n</DravelReference>\n");
        std::filesystem::remove(InFolder("locales/Dravel Reference.ja.xml"));
    }
    void TearDown() override {
        Win::UseSystemWallClock();
        BrowserFixture::TearDown();
    }
    // The run: a new short description (unless `edit` is false), the code export, OK.
    void QueueRun(bool edit = true) {
        SimDialogScript browser = SimDialogScript().Context("DVFunctionReference");
        if (edit) browser.Type(CDVFRDlg::kShortDesc, "Edited");
        GetDialogs().QueueScript(browser.Click(CDVFRDlg::kExportCode).Ok());
        GetDialogs().QueueScript(
            SimDialogScript().Context("PerforceConnectionInfo").Type(5, "p:1").Type(7, "jo").Type(9, "ws").Ok());
        GetDialogs().QueueScript(SimDialogScript().Context("DVFRExportCode").Ok());
    }
    // Whatever a cut-short run left in the host's queues and logs.
    static void DrainHost() {
        GetDialogs().TakeScripts();
        GetDialogs().TakeFailures();
        GetDialogs().TakeMisuse();
        while (GetDialogs().QueuedAnswers() != 0) GetDialogs().AnswerQuestion({});
        KorvaneSim::GetChoosers().queue.clear();
    }
    void Restore(const std::map<std::string, std::string>& files) {
        for (const auto& [path, bytes] : files) WriteFileBytes(InFolder(path), bytes);
    }

    // Sweeps the run, refusing the 1st, (1 + stride)-th... block; the reference and the locales
    // are always checked, the generated sources with `checkSources`.
    void SweepTheRun(bool checkSources, uint64_t stride);
};

TEST_F(BrowserAllocationTest, EveryRefusedBlockOfARunLeavesTheDataWholeAndNoLeak) { SweepTheRun(false, 1); }

// A text a refused block cut short never reaches a generated source: each one is old or as a run
// with memory writes it (with the edit or without it), never "const short funcCreatePolygon = ;".
// Every third refusal: the sweep above tries each one, and a test program shard must end in time
// under the sanitizers too.
TEST_F(BrowserAllocationTest, EveryRefusedBlockOfARunWritesSourcesFromWholeTexts) { SweepTheRun(true, 3); }

void BrowserAllocationTest::SweepTheRun(bool checkSources, uint64_t stride) {
    const auto before = Snapshot();
    QueueRun();
    RunCommand();
    DrainHost();
    const auto finished = Snapshot();
    ASSERT_NE(finished.at(fReferenceInFolder), before.at(fReferenceInFolder));
    ASSERT_NE(finished.at("Source/CoreDravel/Source/Pascal.Execute.Defs.h"), "old\n");
    // A refused edit is lost as a whole: the run then exports the entry as it was.
    Restore(before);
    QueueRun(false);
    RunCommand();
    DrainHost();
    const auto unedited = Snapshot();

    KVMM::Partition* partition = Host().MainPartition();
    uint64_t refusals = 0;
    const char* only = std::getenv("QB_SWEEP_ONLY");
    SweepAllocationFailures([&](uint64_t n) -> bool {
        if (only && n != std::strtoull(only, nullptr, 10)) return n < std::strtoull(only, nullptr, 10);
        if ((n - 1) % stride != 0) return true;
        Restore(before);
        const size_t liveBefore = partition->LiveBlocks();
        const size_t objectsBefore = Host().LiveObjects();
        QueueRun();
        const uint64_t start = partition->AllocationCount();
        partition->FailNthAllocation(n);
        try {
            RunCommand();
        } catch (const std::bad_alloc&) {
            // A refused block of a host-allocated container ends the command.
        }
        const bool reached = partition->AllocationCount() >= start + n;
        partition->FailNthAllocation(0);
        refusals += reached;
        DrainHost();
        EXPECT_EQ(partition->LiveBlocks(), liveBefore) << "blocks left after refusal " << n;
        EXPECT_EQ(Host().LiveObjects(), objectsBefore) << n;
        for (const auto& [path, bytes] : Snapshot()) {
            auto old = before.find(path);
            auto done = finished.find(path);
            auto plain = unedited.find(path);
            bool whole = (old != before.end() && bytes == old->second) || (done != finished.end() && bytes == done->second) ||
                         (plain != unedited.end() && bytes == plain->second);
            // The reference and the locales are always checked; the generated sources with
            // `checkSources`.
            const bool data = path.size() > 4 && path.compare(path.size() - 4, 4, ".xml") == 0;
            if (!whole && !data) whole = !checkSources;
            EXPECT_TRUE(whole) << path << " after refusal " << n << "\n" << (done == finished.end() ? "(a file of its own)" : Differences({{path, done->second}}, {{path, bytes}}));
        }
        return reached;
    }, 40000);
    EXPECT_GT(refusals, 10u);
}

}  // namespace
