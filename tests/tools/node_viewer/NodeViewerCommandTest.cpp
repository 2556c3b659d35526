// The menu command "DebugListViewEx": its definition from string list and TEXT 24000, its sink
// running the viewer; the type name table; a bad allocation stopped at the sink; and every
// allocation of a viewer run and of a node data run failing in turn, leaving no block, object,
// surface or image behind.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "AllocationSweep.h"
#include "NodeViewerFixture.h"
#include "SimExtensions.h"
#include "../../foundation/plugin_support/TestExtensionEntry.h"
#include "korvane/Extension.h"
#include "korvane/ExtensionMessages.h"
#include "kvmm/KVMM.h"
#include "tools/node_viewer/CExtMenuDebugListView.h"
#include "tools/node_viewer/CListViewDlg.h"
#include "tools/node_viewer/CNodeDataDlg.h"
#include "tools/node_viewer/CUtils.h"

namespace {

using DebugListView::Data::CUtils;
using KorvaneSim::SimDialogScript;

// Copies exactly GetLength() characters from the TXString's buffer, so the result does not rely on
// a terminating null and compares as a std::string in EXPECT_EQ.
std::string Str(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

// Gives the viewer command the class ID and kind that the extension is later created by; the
// constructors are inherited unchanged.
class ViewerCommand : public DebugListView::CExtMenuDebugListView {
public:
    static constexpr KVIID kClassID = "{95FCE1E5-ECAA-4499-B671-240B9DDA7073}"_kviid;
    static constexpr KVIID kKind = Korvane::kKindMenuCommand;
    using CExtMenuDebugListView::CExtMenuDebugListView;
};

class NodeViewerCommandTest : public NodeViewerFixture {
protected:
    // Definitions are released before the live objects are counted, so a count of zero means the
    // command's definition and every object it made are gone; the fixture's surface and image
    // checks run afterwards.
    void TearDown() override {
        Host().ReleaseDefinitions();
        EXPECT_EQ(Host().LiveObjects(), 0u);
        NodeViewerFixture::TearDown();
    }
};

TEST(CUtilsTest, TypeNamesBothWays) {
    const CUtils& utils = CUtils::Instance();
    struct Case {
        int16_t type;
        const char* name;
    } cases[] = {{0, "kTermNode"},       {1, "kUnusedNode1"},   {13, "rBoxNode"},         {31, "kLayerNode"},
                 {53, "kUnusedNode53"},  {76, "kUserDataNode"}, {79, "pixPatListNode"},   {80, "kColorPaletteNode"},
                 {127, "kWallStyleNode"}, {128, ""},            {-1, ""}};
    // The table covers types 0 through 127; 128 and -1 fall outside it and give an empty name.
    for (const Case& c : cases) EXPECT_EQ(Str(utils.GetTypeName(c.type)), c.name) << c.type;
    // Name lookup ignores case, as the upper-case and lower-case spellings show; an unknown name
    // gives 0, the same number as kTermNode.
    EXPECT_EQ(utils.GetTypeNumber("KWALLSTYLENODE"), 127);
    EXPECT_EQ(utils.GetTypeNumber("rboxnode"), 13);
    EXPECT_EQ(utils.GetTypeNumber("kNoSuchNode"), 0);
    // Each name maps back to its own number across the whole table, so no two types share a name.
    for (int16_t type = 0; type < 128; ++type) EXPECT_EQ(utils.GetTypeNumber(utils.GetTypeName(type)), type);
}

TEST_F(NodeViewerCommandTest, DefinitionComesFromItsResourcesAndTheSinkRunsTheViewer) {
    // The module is attached from the test entry point and registered before the extension is
    // created by kClassID, which ASSERT_TRUE then requires to be valid.
    KorvaneSim::SimModule* module = Host().AttachModule(&TestExtensionEntry<ViewerCommand>::Entry);
    Host().RegisterModule(module);
    KorvaneSim::SimExtension extension(Host(), ViewerCommand::kClassID);
    ASSERT_TRUE(extension.Valid());
    auto* menu = static_cast<Korvane::Extension::IExtensionMenu*>(extension.Extension());
    EXPECT_EQ(Str(menu->GetTitle()), "Document Nodes...");
    EXPECT_EQ(Str(menu->GetCategory()), "Developer");
    EXPECT_EQ(Str(menu->GetHelpText()),
              "Shows the document's node lists as a tree with sizes, finds nodes and edits the fields of a node.");
    EXPECT_EQ(Str(menu->GetContextualHelp(-1)), " ");
    // Each output starts at a value the call must overwrite for the checks to pass: -1 where 0 is
    // expected, 0 where 16 is expected.
    int16_t needs = -1, needsNot = -1, created = 0, modified = -1, retired = -1;
    menu->GetNeedsFlags(&needs, &needsNot);
    menu->GetVersionInfo(&created, &modified, &retired);
    EXPECT_EQ(needs, 0);
    EXPECT_EQ(needsNot, 0);
    EXPECT_EQ(created, 16);
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(retired, 0);
    bool ran = false;
    // Queued before the run, the script meets the dialog of context "MenuDebugListView", and
    // Cancel closes it; ran becomes true only if that dialog opened with the expected title.
    Engine().QueueScript(SimDialogScript().Context("MenuDebugListView").Inspect([&](KorvaneSim::SimDialog& d) {
        ran = d.title == "Document Nodes";
    }).Cancel());
    // ASSERT_TRUE requires a result before its executeAnswer is read; 0 is the answer expected
    // after the cancelled dialog.
    auto run = extension.RunMenuCommand(0);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->executeAnswer, 0);
    EXPECT_TRUE(ran);
}

// No exception reaches the host: the sink answers a failure code (an enable query: disabled).
TEST_F(NodeViewerCommandTest, ABadAllocationStopsAtTheSink) {
    // A counting parent shows the references the sink takes on it; a final count of 0 means each
    // one was given back.
    struct Parent : IKVUnknown {
        int32_t count = 0;
        int32_t AddRef() override { return ++count; }
        int32_t Release() override { return --count; }
    } parent;
    struct Throwing : KVFC::PluginSupport::KVMenu_EventSink {
        using KVMenu_EventSink::KVMenu_EventSink;
        void OnExecute() override { throw std::bad_alloc(); }
        bool QueryEnabled() override { throw std::bad_alloc(); }
    };
    {
        Throwing sink(&parent);
        Korvane::Extension::MenuMessage execute(Korvane::Extension::kMenuExecute);
        Korvane::Extension::MenuMessage enabled(Korvane::Extension::kMenuQueryEnabled);
        // The same bad_alloc gives each message its own failure value: kEventOutOfMemory for
        // execute, kMenuItemDisabled for the enable query.
        EXPECT_EQ(sink.Event(&execute), KVFC::PluginSupport::KVMenu_EventSink::kEventOutOfMemory);
        EXPECT_EQ(sink.Event(&enabled), Korvane::Extension::kMenuItemDisabled);
        // Called inside the block, before the sink leaves scope, so its release of the parent is
        // what brings the count back to 0.
        sink.OnRefCountZero();
    }
    EXPECT_EQ(parent.count, 0);
}

// Every allocation from the host partition fails in turn, through a viewer run that opens lists,
// finds, filters and shows a node's data, and through a node data run with an edit.
TEST_F(NodeViewerCommandTest, EveryAllocationOfAViewerAndANodeDataRunMayFail) {
    OpenDocument("standard.kvx");
    KVMM::Partition* partition = Host().MainPartition();
    // Looked up once before the sweep, so every pass opens the node data of the same aux node.
    const QNObjectHandle text = Doc().FindAuxData(Doc().Header(), 0x54455854);
    uint64_t attempts = 0;
    // The lambda answers whether allocation n was reached in this pass; false means both runs made
    // fewer than n allocations.
    SweepAllocationFailures([&](uint64_t n) -> bool {
        attempts = n;
        // Blocks and images are counted before the dialogs are built, so anything a failing pass
        // leaves behind shows as a difference.
        const size_t blocks = partition->LiveBlocks();
        const int32_t images = KorvaneSim::GetDrawing().liveImages;
        bool reached = false;
        {
            DebugListView::UI::CListViewDlg viewer;
            Engine().QueueScript(SimDialogScript().Context("ListViewFindObject").Click(5).Type(9, "right").Ok());
            Engine().QueueScript(SimDialogScript().Context("ListView_ShowNode").Inspect([](KorvaneSim::SimDialog&) {}).Ok());
            Engine().QueueScript(SimDialogScript().Context("NodeDataList").Type(5, "some text").Ok());
            Engine().QueueAnswer(1);
            // Counting starts here, so n numbers only the allocations that follow: queuing the
            // last script and both runs.
            const uint64_t before = partition->AllocationCount();
            partition->FailNthAllocation(n);
            Engine().QueueScript(Script("paint 4\nmouse 4 down 200 35\nmouse 4 up 200 35\nclick 9\nclick 7\n").Ok());
            viewer.RunLayoutDialog("MenuDebugListView");
            {
                DebugListView::UI::CNodeDataDlg data(text);
                Engine().QueueScript(Script("lbdouble 3 1 1\n").Ok());
                data.RunLayoutDialog("ListView_ShowNode");
            }
            // With before at 1000 and n at 30, a count of 1030 or more shows the 30th allocation
            // was reached and failed.
            reached = partition->AllocationCount() >= before + n;
            // Failing is turned off before the block closes, so the viewer's destructor allocates
            // normally.
            partition->FailNthAllocation(0);
        }
        // Whatever failed, every dialog closed and every script and answer was used or dropped.
        Engine().TakeFailures();
        Engine().TakeMisuse();
        Engine().DropQueuedScripts();
        Engine().DropQueuedAnswers();
        EXPECT_EQ(partition->LiveBlocks(), blocks) << "leak at allocation " << n;
        EXPECT_EQ(KorvaneSim::GetDrawing().liveImages, images) << n;
        EXPECT_EQ(KorvaneSim::GetDrawing().liveContexts, 0) << n;
        return reached;
    });
    // attempts keeps the last n tried; a value above 50 shows the sweep went past 50 allocations.
    EXPECT_GT(attempts, 50u) << "the runs allocate from the host partition";
}

}  // namespace
