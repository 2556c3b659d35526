// The C++ dialog class the builder exports for its reference layout, compiled into this program
// from its golden source, run on the simulated host. Its layout is the Dravel script the
// builder's Separate export writes for the same layout, found by the class's own route: a
// numbered layout resource, or a path below the layout's resource root. The user's edits reach
// the bound members at OK, and a push button's click reaches its handler through the dispatch map.
//
// The golden source is compiled with -finstrument-functions: each of its functions reports its
// entry to the hook below, so the handlers' empty bodies are seen to run without a line of the
// generated code changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "KVFCReferenceFixture.h"
#include "SimChoosers.h"
#include "SimDialogScript.h"
#include "SimDialogs.h"
#include "SimResources.h"
#include "TestFiles.h"
#include "tools/dialog_builder/library/scripts/CExportDVScript.h"
#include "tools/dialog_builder/library/cpp/CKVFCExporter.h"

// The generated class as a plug-in project compiles it: its precompiled header first.
#include "StdAfx.h"
#include QB_GOLDEN_DIALOG_HEADER

namespace {

// Entries into the functions being watched, by slot.
constexpr int kWatched = 2;
void* gWatchedEntry[kWatched] = {};
int gEntries[kWatched] = {};

}  // namespace

extern "C" __attribute__((no_instrument_function)) void __cyg_profile_func_enter(void* function, void*) {
    for (int i = 0; i < kWatched; ++i)
        if (function == gWatchedEntry[i]) ++gEntries[i];
}

extern "C" __attribute__((no_instrument_function)) void __cyg_profile_func_exit(void*, void*) {}

namespace {

namespace fs = std::filesystem;

// The constants of the golden source the steps name (it keeps its #defines to itself).
constexpr int32_t kNameItem = 5, kEnabledItem = 7, kColorItem = 11, kApplyItem = 22;

// The generated class as a plug-in uses it: members set before the run (the generated
// constructor leaves them to the plug-in), the popup's choices added where the class leaves its
// TODO, the bound members read after the run.
class CMyDialogRun : public CMyDialog {
public:
    CMyDialogRun() {
        fEnabled = false;
        fChoice = false;
        fCount = 0;
        fAngle = 0;
        fColor = 0;
        fFillIndex = 0;
        fLineLineStyle = 0;
        fLineLineWeight = 0;
        fLevel = 0;
        fOptions = false;
        fModes = false;
        fLayerSelection = 0;
        fWeight = 0;
        fStyle = 0;
    }

    using CMyDialog::fColor;
    using CMyDialog::fEnabled;
    using CMyDialog::fMy_Name;

    // Where the handlers' code starts, as the instrumentation reports it.
    void* ApplyEntry() { return EntryOf(&CMyDialogRun::OnApply); }
    void* ResetEntry() { return EntryOf(&CMyDialogRun::OnReset); }

protected:
    void OnInitializeContent() override {
        CMyDialog::OnInitializeContent();
        KVPullDownMenuCtrl* colors = GetPullDownMenuCtrlByID(kColorItem);
        ASSERT_NE(colors, nullptr);
        for (const char* color : {"Red", "Green", "Blue"}) colors->AddItem(TXString(color));
    }

private:
    using Handler = void (CMyDialog::*)(Sint32, KVDialogEventArgs&);
    // GCC's conversion of a bound member function to the address of its code.
    void* EntryOf(Handler handler) {
        using Entry = void (*)(CMyDialog*, Sint32, KVDialogEventArgs&);
        return reinterpret_cast<void*>(reinterpret_cast<Entry>(this->*handler));
    }
};

class GeneratedDialogRun : public KVFCReferenceTest {
protected:
    void SetUp() override {
        KVFCReferenceTest::SetUp();
        fRoot = MakeTemporaryFolder("generated-dialog");
        ASSERT_FALSE(fRoot.empty());
        auto roots = KorvaneSim::GetResources().Roots();
        roots.insert(roots.begin(), fs::path(fRoot));
        KorvaneSim::GetResources().SetRoots(roots);
        for (int i = 0; i < kWatched; ++i) gEntries[i] = 0;
    }
    void TearDown() override {
        for (void*& entry : gWatchedEntry) entry = nullptr;
        fs::remove_all(fRoot);
        KVFCReferenceTest::TearDown();
    }

    // The reference layout in the variant of the golden pair, exported as the user does: the
    // C++ pair (it must be the golden pair compiled here) and the Separate Dravel export into the
    // resource folder `folder` below the host's first root; that folder's path.
    std::string ExportReference(const std::function<void(RavidiDorodur::Controls::CLayoutData&)>& variant,
                                const std::string& golden, const std::string& folder) {
        PlaceReference();
        RavidiDorodur::Controls::CLayoutData layout = ReferenceLayout();
        variant(layout);
        SaveLayout(layout);

        fs::create_directories(fRoot + "/cpp");  // the C++ export makes no folder
        KorvaneSim::QueueChooserPath(fRoot + "/cpp/" + golden + ".cpp");
        RavidiDorodur::Library::KVFCExporter::CKVFCExporter().ExportFiles();
        for (const char* extension : {".h", ".cpp"})
            EXPECT_EQ(ReadFileBytes(fRoot + "/cpp/" + golden + extension),
                      ReadFileBytes(SourcePath("tests/golden/builder/cpp/" + golden + extension)))
                << golden << extension << " is not what the layout exports";

        constexpr int16_t kSeparate = 1;  // the mode question's first button
        KorvaneSim::GetDialogs().QueueAnswer(kSeparate);
        KorvaneSim::QueueChooserPath(fRoot + "/" + folder);
        RavidiDorodur::Library::DVExporter::CExportDVScript().Export();
        EXPECT_EQ(KorvaneSim::GetDialogs().Alerts().size(), 1u) << "the mode question only";
        return fRoot + "/" + folder;
    }

    // Runs the class as the user does: a name typed, the check box clicked, the third colour
    // chosen, Apply clicked, OK.
    void RunTheUsersSession() {
        CMyDialogRun dialog;
        gWatchedEntry[0] = dialog.ApplyEntry();
        gWatchedEntry[1] = dialog.ResetEntry();
        ASSERT_NE(gWatchedEntry[0], gWatchedEntry[1]);
        int applyBeforeClick = -1;
        KorvaneSim::GetDialogs().QueueScript(KorvaneSim::SimDialogScript()
                                                 // The texts come from the exported strings file.
                                                 .Expect(0, "title", "Dialog")
                                                 .Expect(kNameItem, "help", "Help text.")
                                                 .Expect(kEnabledItem, "checked", "false")
                                                 .Type(kNameItem, "Ada Lovelace")
                                                 .Click(kEnabledItem)
                                                 .Select(kColorItem, 2)
                                                 .Inspect([&](KorvaneSim::SimDialog&) { applyBeforeClick = gEntries[0]; })
                                                 .Click(kApplyItem)
                                                 .Ok());
        EXPECT_EQ(dialog.RunLayoutDialog("MyDialog"), 1);
        EXPECT_TRUE(KorvaneSim::GetDialogs().TakeFailures().empty());

        EXPECT_EQ(std::string(dialog.fMy_Name.GetCharPtr()), "Ada Lovelace");
        EXPECT_TRUE(dialog.fEnabled);
        EXPECT_EQ(dialog.fColor, 2);
        EXPECT_EQ(applyBeforeClick, 0);
        EXPECT_EQ(gEntries[0], 1) << "Apply's click reaches OnApply once";
        EXPECT_EQ(gEntries[1], 0) << "no other handler runs";
    }

    std::string fRoot;
};

#if defined(QB_GOLDEN_NUMBERED)
// CreateDialogLayoutFromRsrc( kDialogID ): the module's numbered layout resource.
TEST_F(GeneratedDialogRun, NumberedClassRunsOnItsLayoutResource) {
    const std::string folder = ExportReference([](auto& l) { l.kExportIndexedResource = true; }, "numbered", "Quillbox");
    ASSERT_TRUE(fs::exists(folder + "/DialogLayout/129 MyDialog.dv"));
    RunTheUsersSession();
}
#elif defined(QB_GOLDEN_ROOTED_KEYED)
// CreateDialogLayoutFromKVR( "MyPlugin/DialogLayout/MyDialog.dv" ): a path below the root.
TEST_F(GeneratedDialogRun, RootedClassRunsOnItsLayoutPath) {
    const std::string folder = ExportReference([](auto& l) { l.kResourceRoot = "MyPlugin"; }, "rooted_keyed", "MyPlugin");
    ASSERT_TRUE(fs::exists(folder + "/DialogLayout/MyDialog.dv"));
    RunTheUsersSession();
}
#else
#error "QB_GOLDEN_NUMBERED or QB_GOLDEN_ROOTED_KEYED names the golden pair"
#endif

}  // namespace
