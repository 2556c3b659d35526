// Control wrappers, the control registry and the alerts against the dialog engine.
#include <gtest/gtest.h>

#include <string>

#include "HostFixture.h"
#include "SimDialogs.h"
#include "foundation/ui/KVAlerts.h"
#include "foundation/ui/KVDialog.h"
#include "foundation/ui/KVEditTextCtrl.h"
#include "foundation/ui/KVListBoxCtrl.h"
#include "foundation/ui/KVPaneCtrl.h"
#include "foundation/ui/KVTabCtrl.h"
#include "sdk/HXDialogs.h"
#include "sdk/HXListBrowser.h"
#include "sdk/HXMemory.h"

namespace {

using namespace KVFC::KVUI;

// Copies by length, so the result does not stop at an embedded NUL.
std::string Str(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

// A dialog made from texts and never run: its items are reached directly.
class PlainDialog : public KVDialog {
public:
    // Builds the items without running the dialog. Tests call it directly, and CreateDialogLayout
    // reuses it.
    bool Make() { return CreateDialogLayoutFromTexts("Plain", "OK", "Cancel", false); }

protected:
    bool CreateDialogLayout() override { return Make(); }
    void OnDDXInitialize() override {}
};

class KVControlTest : public HostFixture {
protected:
    KorvaneSim::SimDialogs& Engine() { return KorvaneSim::GetDialogs(); }
    // Item records of the most recently made dialog in the simulated engine.
    KorvaneSim::SimDialogItem& Item(int32_t id) { return *Engine().Last()->Find(id); }
    // Counts host calls of a selector by the dispatcher.
    uint64_t Calls(int32_t selector) { return Host().DispatchCount(selector); }
};

TEST_F(KVControlTest, WrapperWithoutADialogMakesNoHostCall) {
    KVEditTextCtrl edit(5);
    KVTabCtrl tab(6);
    KVSwapCtrl swap(7);
    KVListBoxCtrl list(8);
    KVCheckGroupBoxCtrl check(9);
    KVGroupBoxCtrl group(10);
    // Preset so the test can show that the unattached reads leave output arguments untouched.
    TXString text("kept");
    // Sums the dispatch counts of a fixed set of selectors. The test only needs this sum unchanged
    // after every call below.
    const uint64_t before = Calls(601) + Calls(1383) + Calls(598) + Calls(599) + Calls(840) + Calls(1048) + Calls(607) +
                            Calls(602) + Calls(591);
    // Without a dialog, IsEnabled and IsVisible both report false whatever was set.
    edit.Enable(false);
    EXPECT_FALSE(edit.IsEnabled());
    EXPECT_FALSE(edit.IsVisible());
    edit.SetEditText("x");
    edit.GetEditText(text);
    edit.GetMultilineEditText(text);
    edit.SetMultilineEditText("y");
    EXPECT_EQ(Str(text), "kept");
    EXPECT_EQ(Str(edit.GetText()), "");
    EXPECT_EQ(tab.GetSelectedPaneID(), -1);
    EXPECT_EQ(swap.GetSelectedPane(), -1);
    EXPECT_EQ(list.GetSelectedIndex(), -1);
    EXPECT_FALSE(check.IsChecked());
    // With no item, AlignControl reports failure and QueryItem answers 0.
    EXPECT_FALSE(edit.AlignControl(1, 0));
    EXPECT_EQ(edit.QueryItem(), 0);
    // Giving an unattached group box a first control must also make no host call.
    group.SetFirstControl(&edit);
    EXPECT_EQ(Calls(601) + Calls(1383) + Calls(598) + Calls(599) + Calls(840) + Calls(1048) + Calls(607) + Calls(602) +
                  Calls(591),
              before);
}

TEST_F(KVControlTest, ControlsReachTheirItems) {
    PlainDialog dialog;
    ASSERT_TRUE(dialog.Make());
    KVEditTextCtrl edit(3);
    edit.CreateControl(&dialog, "start", 120, 1);
    dialog.SetFirstControl(&edit);
    edit.SetHelpText("help me");
    edit.Show(false);
    EXPECT_FALSE(edit.IsVisible());
    edit.Show(true);
    edit.Enable(false);
    EXPECT_FALSE(edit.IsEnabled());
    // Both alignment forms report success. The item keeps the last call's record, whose second and
    // third entries are the 2 and 3 passed to AlignControlD.
    EXPECT_TRUE(edit.AlignControl(1, 0));
    EXPECT_EQ(edit.AlignControlD(2, 3), 1);
    EXPECT_EQ(Item(3).alignment, (std::array<int32_t, 3>{1263, 2, 3}));
    // Checked through Item(3).state further down.
    edit.SetItemState(true);
    // 300 characters: the single-line field keeps the first 255, the multi-line one all.
    const std::string long300(300, 'a');
    edit.SetEditText(long300.c_str());
    EXPECT_EQ(Item(3).text.size(), 255u);
    edit.SetMultilineEditText(long300.c_str());
    EXPECT_EQ(Item(3).text, long300);
    TXString read;
    edit.GetMultilineEditText(read);
    EXPECT_EQ(Str(read), long300);
    EXPECT_EQ(Str(edit.GetText()), long300);
    EXPECT_EQ(Item(3).help, "help me");
    EXPECT_TRUE(Item(3).state);

    // A radio group box above 65535 is made with the low 16 bits of its id.
    KVRadioGroupBoxCtrl radio(0x10007);
    radio.CreateControl(&dialog, "Mode", true);
    ASSERT_NE(Engine().Last()->Find(7), nullptr);
    EXPECT_EQ(Item(7).kind, "radioGroupBox");
}

TEST_F(KVControlTest, MultiLineTextThroughHostHandles) {
    PlainDialog dialog;
    ASSERT_TRUE(dialog.Make());
    KVEditTextCtrl edit(3);
    edit.CreateControl(&dialog, "", 100, 5);
    // Multi-line text goes through host handles. The handle count before and after shows each read
    // and write releases its handle.
    const size_t handlesBefore = Host().LiveHandles();
    edit.SetMultilineEditText("line 1\nline 2");
    TXString read;
    edit.GetMultilineEditText(read);
    EXPECT_EQ(Str(read), "line 1\nline 2");
    EXPECT_EQ(Host().LiveHandles(), handlesBefore);  // no read or write leaves a handle behind

    // The host gives no handle: the output text stays, and a write sets nothing.
    Host().Remove(375);
    // A marker value, so the test can show the failed read leaves the output alone.
    read = "unchanged";
    edit.GetMultilineEditText(read);
    EXPECT_EQ(Str(read), "unchanged");
    edit.SetMultilineEditText("lost");
    EXPECT_EQ(Item(3).text, "line 1\nline 2");
}

TEST_F(KVControlTest, RegistryHandsOutOneWrapperPerIdAndFreesOnlyOwnedOnes) {
    // Counts its destructions into an int owned by the test. The test uses this to show the dialog
    // never deletes a wrapper it does not own.
    struct Counted : KVEditTextCtrl {
        Counted(int32_t id, int& count) : KVEditTextCtrl(id), fCount(count) {}
        ~Counted() override { ++fCount; }
        int& fCount;
    };
    int destroyed = 0;
    Counted borrowed(4, destroyed);
    {
        PlainDialog dialog;
        ASSERT_TRUE(dialog.Make());
        // Id 5 exists on the text-made dialog. The first lookup makes a wrapper attached to the
        // dialog, and repeated lookups must return that same object.
        KVEditTextCtrl* first = dialog.GetEditTextCtrlByID(5);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetDialog(), &dialog);
        EXPECT_EQ(dialog.GetEditTextCtrlByID(5), first);
        EXPECT_EQ(dialog.GetTabCtrlByID(5), nullptr);  // another class: empty, no second wrapper
        EXPECT_EQ(dialog.FindControlByID(5), first);
        // This wrapper lives outside the dialog's scope. Once created on the dialog, it is what
        // the lookup by id 4 returns.
        borrowed.CreateControl(&dialog, "", 10, 1);
        dialog.SetFirstControl(&borrowed);
        EXPECT_EQ(dialog.GetEditTextCtrlByID(4), &borrowed);
        // A pane is registered as not owned and attached.
        KVTabPaneCtrl pane(9);
        dialog.RegisterPane(&pane);
        EXPECT_EQ(pane.GetDialog(), &dialog);
        EXPECT_EQ(dialog.GetTabPaneCtrlByID(9), &pane);
        EXPECT_EQ(dialog.GetSwapPaneCtrlByID(9), nullptr);
    }
    // The count is checked before borrowed itself goes out of scope, so 0 means the dialog did not
    // delete it.
    EXPECT_EQ(destroyed, 0);  // the borrowed wrapper outlives the dialog
}

TEST_F(KVControlTest, ListBoxSelection) {
    PlainDialog dialog;
    ASSERT_TRUE(dialog.Make());
    // The list box and its choices are made through direct host calls, so the wrapper below comes
    // from the registry, not from CreateControl.
    HX_CreateListBox(gCurrentHostCallback, dialog.GetDialogID(), 6, 100, 5);
    for (const char* choice : {"a", "b", "c"}) {
        const TXString text(choice);
        HX_AddChoice(gCurrentHostCallback, dialog.GetDialogID(), 6, &text, -1);
    }
    KVListBoxCtrl* list = dialog.GetListBoxCtrlByID(6);
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    list->SelectIndex(2);
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    list->SelectIndex(-1);
    EXPECT_EQ(list->GetSelectedIndex(), -1);
}

TEST_F(KVControlTest, EventArguments) {
    int32_t data[8] = {-51, 0, 0, 0, 0, 0, 0, 0};
    // From the negative item id -7, the control id reads as 7 and HasNegativeItemID is true. The
    // first data word, -51, is the event data.
    KVDialogEventArgs args(100000, -7, data);
    EXPECT_EQ(args.GetControlID(), 7);
    EXPECT_TRUE(args.HasNegativeItemID());
    EXPECT_TRUE(args.IsDataMinus51());
    EXPECT_EQ(args.GetEventData(), -51);
    // With no data pointer, GetEventData answers 0 and GetEventDataOrMinus1 answers -1.
    KVDialogEventArgs empty(100000, 3, nullptr);
    EXPECT_EQ(empty.GetEventData(), 0);
    EXPECT_EQ(empty.GetEventDataOrMinus1(), -1);
    EXPECT_FALSE(empty.IsDataMinus51());
    // A list browser event of kind -4 with a negative row reads as no event.
    Host().Install<hx::rows::GetListBrowserEventInfo>([](int32_t, int32_t, int32_t* kind, int32_t* row, int32_t* column) -> uint8_t {
        *kind = -4;
        *row = -1;
        *column = 2;
        return 1;
    });
    // Preset to 9 so the test can show the wrapper zeroes both outputs, even though the host
    // reported column 2.
    int32_t row = 9, column = 9;
    EXPECT_EQ(args.GetListBrowserEventInfo(row, column), 0);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 0);
}

TEST_F(KVControlTest, AlertCodesBothWays) {
    struct Row {
        int16_t module;
        int16_t host;
    };
    // The module and host codes map both ways: 1↔1, 2↔0, 3↔2, 4↔3. Unknown codes such as 9 and 7
    // become 0.
    for (Row row : {Row{1, 1}, Row{2, 0}, Row{3, 2}, Row{4, 3}}) {
        EXPECT_EQ(AlertButtonToHost(row.module), row.host);
        EXPECT_EQ(AlertButtonFromHost(row.host), row.module);
    }
    EXPECT_EQ(AlertButtonToHost(9), 0);
    EXPECT_EQ(AlertButtonFromHost(7), 0);

    AlertCritical("Broken", "Try again");
    AlertInform("Done", "");
    // The default goes out in host codes; an unanswered question takes its default.
    EXPECT_EQ(AlertQuestion("Export?", "", kAlertCancel, "Export List", "Cancel", "Export Images", ""), kAlertCancel);
    // Host answer 2 maps to module 3, the same code that kAlertFirstExtra is logged as
    // (default=2).
    Engine().QueueAnswer(2);
    EXPECT_EQ(AlertQuestion("Export?", "", kAlertFirstExtra, "Export List", "Cancel", "Export Images", ""),
              kAlertFirstExtra);
    EXPECT_EQ(Engine().AlertLog(),
              "critical \"Broken\" \"Try again\"\n"
              "inform \"Done\" \"\"\n"
              "question \"Export?\" \"\" default=0 buttons=\"Export List\",\"Cancel\",\"Export Images\",\"\" answer=0\n"
              "question \"Export?\" \"\" default=2 buttons=\"Export List\",\"Cancel\",\"Export Images\",\"\" answer=2\n");
    // Without the host's question alert the answer is 0, not Cancel.
    Host().Remove(993);
    // The raw 0 comes back, not the mapped kAlertCancel.
    EXPECT_EQ(AlertQuestion("Gone?", "", kAlertOK, "", "", "", ""), 0);
}

}  // namespace
