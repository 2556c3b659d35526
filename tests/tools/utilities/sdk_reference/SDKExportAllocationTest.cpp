// The host partition's N-th allocation failing, for every N, through the header analysis, both
// exports of the SDK reference and the inspector's list export: no crash, no block left behind,
// and no success alert for an output that is not the whole output.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AllocationSweep.h"
#include "ForeignModuleHost.h"
#include "SDKReferenceTestSupport.h"
#include "SimChoosers.h"
#include "SimDialogScript.h"
#include "SimListBrowserModel.h"
#include "tools/utilities/module_inspector/ModuleListExport.h"
#include "tools/utilities/sdk_reference/CExporter.h"
#include "tools/utilities/sdk_reference/SDKClassDlg.h"
#include "win/WallClock.h"

namespace {

using KorvaneSim::GetDialogs;
using KorvaneSim::SimDialog;
using KorvaneSim::SimDialogScript;

class SDKExportAllocationTest : public SDKReferenceFixture {
protected:
    void SetUp() override {
        SDKReferenceFixture::SetUp();
        Win::UseFixedWallClock(1772600767);
        ForeignFixture::AttachForeignModule(Host());
        fHeader = ReadFileBytes(SourcePath("tests/tools/utilities/sdk_reference/data/IFixture.h"));
    }
    void TearDown() override {
        Win::UseSystemWallClock();
        Host().ReleaseDefinitions();
        SDKReferenceFixture::TearDown();
    }
    // Analyses the fixture, exports its wiki pages and C# methods through the dialog, and the
    // menu list; the alerts shown.
    std::vector<KorvaneSim::SimAlert> RunAll() {
        for (const char* name : {"w.xml", "m.cs", "mProxy_Def.cpp", "mProxy.cpp", "mProxy.h", "l.txt"})
            std::filesystem::remove(Path(name));
        SDKFR::DotNetExporter::ResetUnnamedParameterCounter();
        SDKFR::Data::CSDKDefinition definition;
        if (Analyse(fHeader, definition) && definition.GetClassCount() != 0) {
            Choose(Path("w.xml"));
            Choose(Path("m.cs"));
            GetDialogs().QueueScript(SimDialogScript()
                                         .Lb(6, 0, 0)
                                         .Inspect([](SimDialog& d) {
                                             auto& list = *d.Find(6)->listBrowser;
                                             list.SetSelection(0, list.RowCount() - 1, true);
                                         })
                                         .Click(12)
                                         .Click(14)
                                         .Cancel());
            SDKFR::UI::SDKClassDlg dialog(&definition, 0);
            dialog.fExportInterfacePage = true;
            dialog.RunLayoutDialog("SDKFunctionReference");
        }
        Choose(Path("l.txt"));
        ShowModules::ExportModuleLists(0);
        std::vector<KorvaneSim::SimAlert> alerts = GetDialogs().Alerts();
        // What a broken run left queued goes: scripts, answers, misuse of a half-made dialog.
        GetDialogs().Reset();
        KorvaneSim::GetChoosers().queue.clear();
        KorvaneSim::GetChoosers().runs.clear();
        return alerts;
    }
    std::string fHeader;
};

TEST_F(SDKExportAllocationTest, EveryFailedAllocationEndsCleanly) {
    const auto clean = RunAll();
    ASSERT_EQ(clean.size(), 2u);
    const std::string wiki = ReadFileBytes(Path("w.xml")), methods = ReadFileBytes(Path("m.cs")),
                      list = ReadFileBytes(Path("l.txt"));
    ASSERT_FALSE(wiki.empty());
    ASSERT_FALSE(methods.empty());
    KVMM::Partition* partition = Host().MainPartition();
    uint64_t failedRuns = 0;
    SweepAllocationFailures([&](uint64_t n) -> bool {
        const size_t liveBefore = partition->LiveBlocks();
        const uint64_t before = partition->AllocationCount();
        partition->FailNthAllocation(n);
        const auto alerts = RunAll();
        const bool reached = partition->AllocationCount() >= before + n;
        partition->FailNthAllocation(0);
        for (const auto& alert : alerts) {
            if (alert.text.rfind("Make sure the export XML", 0) == 0) {
                EXPECT_EQ(ReadFileBytes(Path("w.xml")), wiki) << n;
            }
            if (alert.text == "Done") {
                EXPECT_EQ(ReadFileBytes(Path("l.txt")), list) << n;
            }
        }
        // The C# files have no alert of their own: they are whole or not there.
        if (std::filesystem::exists(Path("m.cs"))) {
            EXPECT_EQ(ReadFileBytes(Path("m.cs")), methods) << n;
        } else {
            ++failedRuns;
        }
        EXPECT_EQ(partition->LiveBlocks(), liveBefore) << "leak at allocation " << n;
        return reached;
    });
    EXPECT_GT(failedRuns, 0u) << "some failure reached the exports";
}

}  // namespace
