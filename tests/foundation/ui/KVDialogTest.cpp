// The dialog base run on the simulated host's dialog engine: the order of its virtual operations
// and pane hooks, closing, nesting, special events and saved settings.
#include <gtest/gtest.h>

#include "TestFiles.h"

#include <memory>
#include <string>
#include <vector>

#include "GoldenFile.h"
#include "HostFixture.h"
#include "SimDialogs.h"
#include "SimResources.h"
#include "SimSavedSettings.h"
#include "foundation/ui/KVAlerts.h"
#include "foundation/ui/KVDialog.h"
#include "foundation/ui/KVEditTextCtrl.h"
#include "foundation/ui/KVPaneCtrl.h"
#include "foundation/ui/KVTabCtrl.h"
#include "sdk/HXDialogs.h"
#include "sdk/HXTraversal.h"

namespace {

using namespace KVFC::KVUI;
using KorvaneSim::SimDialogScript;
using Log = std::vector<std::string>;

// Copies exactly GetLength characters of the TXString into a std::string, for comparisons in
// expectations.
std::string Str(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

// Wraps any pane type so that each hook appends "pane <id> <hook>" to the dialog's shared log. The
// log records the order in which the dialog calls its panes.
template <class Base>
class LoggingPane : public Base {
public:
    LoggingPane(int32_t id, Log& log) : Base(id), fLog(log) {}
    void OnPaneSetUp() override { Note("SetUp"); }
    void OnPaneSetDown() override { Note("SetDown"); }
    void OnPaneUpdateUI() override { Note("UpdateUI"); }
    // Setting valid to false makes this pane fail validation, which leaves the dialog's OK button
    // disabled.
    bool OnPaneValidate() override {
        Note("Validate");
        return valid;
    }
    void OnPaneDDXInitialize() override { Note("DDXInitialize"); }
    void OnPaneInitializeContent() override { Note("InitializeContent"); }
    bool valid = true;

protected:
    // this-> is needed because GetControlID belongs to a dependent base of the template.
    void Note(const std::string& hook) { fLog.push_back("pane " + std::to_string(this->GetControlID()) + " " + hook); }
    Log& fLog;
};

// Only tab panes log control events, which matches kTypeInName: swap panes are not sent them.
class LoggingTabPane : public LoggingPane<KVTabPaneCtrl> {
public:
    using LoggingPane::LoggingPane;
    void OnPaneControlEvent(int32_t id, KVDialogEventArgs&) override { Note("ControlEvent " + std::to_string(id)); }
};
using LoggingSwapPane = LoggingPane<KVSwapPaneCtrl>;

// The dialog of the event-order tests: an edit field, a group box holding a check and a radio
// group box, a tab control with two panes and a swap control with two panes. Built in code, or
// loaded from the layout resource 128 of the test resources.
class OrderDialog : public KVDialog {
public:
    // Registers the member wrappers before any layout exists, so the same objects serve whether
    // the layout comes from code or from the resource.
    explicit OrderDialog(bool fromFile) : fFromFile(fromFile) {
        // The members are this dialog's wrappers whether the layout comes from code or a file.
        for (KVControl* control : std::initializer_list<KVControl*>{&fName, &fEdit12, &fEdit14, &fEdit22, &fEdit24,
                                                                   &fOptions, &fEnabled, &fMode, &fTabs, &fSwap,
                                                                   &fSwapPane2}) {
            control->AttachDialog(this);
            // fSwapPane2 is registered as a plain control, not as a pane. So pane 23 never appears
            // among the pane hooks in kSetUp, kPaneUpdates or kSetDown.
            RegisterControl(control, false);
        }
        RegisterPane(&fTabPane1);
        RegisterPane(&fTabPane2);
        RegisterPane(&fSwapPane1);
    }

    // Declared before the panes at the bottom of the class, so it is constructed before they take
    // a reference to it.
    Log log;
    // Optional hook run from DispatchEvent, which lets a test close or retitle the dialog from
    // inside an event handler.
    std::function<void(int32_t, KVDialogEventArgs&)> onEvent;
    // When true, the OK override skips the base call, and the test shows that the dialog then
    // stays open.
    bool keepOpenOnOK = false;

protected:
    // Resource 128 and this code must give the same layout: the event-order test compares the
    // engine dumps of both.
    bool CreateDialogLayout() override {
        log.push_back("CreateDialogLayout");
        if (fFromFile) return CreateDialogLayoutFromRsrc(128);
        if (!CreateDialogLayoutFromTexts("Event order", "OK", "Cancel", false, true, true)) return false;
        fName.CreateControl(this, "Name", 200, 1);
        SetFirstControl(&fName);
        fOptions.CreateControl(this, "Options", false);
        SetBelowItem(&fName, &fOptions, 0, 0);
        fEnabled.CreateControl(this, "Enabled", false);
        // The check group box is the first control inside the Options group box, and the radio
        // group box sits below it inside the same group.
        fOptions.SetFirstControl(&fEnabled);
        fMode.CreateControl(this, "Mode", false);
        SetBelowItem(&fEnabled, &fMode, 0, 0);
        fTabs.CreateControl(this);
        // The tab control goes below the whole Options group.
        SetBelowItem(&fOptions, &fTabs, 0, 4);
        fTabPane1.CreateControl(this, "First", false);
        fTabs.AddPane(&fTabPane1);
        fEdit12.CreateControl(this, "", 100, 1);
        fTabPane1.SetFirstControl(&fEdit12);
        fTabPane2.CreateControl(this, "Second", false);
        fTabs.AddPane(&fTabPane2);
        fEdit14.CreateControl(this, "", 100, 1);
        fTabPane2.SetFirstControl(&fEdit14);
        fSwap.CreateControl(this);
        SetBelowItem(&fTabs, &fSwap, 0, 0);
        fSwapPane1.CreateControl(this, false);
        fSwap.AddPane(&fSwapPane1);
        fEdit22.CreateControl(this, "", 100, 1);
        fSwapPane1.SetFirstControl(&fEdit22);
        fSwapPane2.CreateControl(this, false);
        fSwap.AddPane(&fSwapPane2);
        fEdit24.CreateControl(this, "", 100, 1);
        fSwapPane2.SetFirstControl(&fEdit24);
        SetHelpText(3, "Type a name");
        fName.SetEdgeBinding(true, true, false, false);
        return true;
    }
    void OnDDXInitialize() override { log.push_back("OnDDXInitialize"); }
    void OnInitializeContent() override { log.push_back("OnInitializeContent"); }
    void OnBeforeInitializeContent() override { log.push_back("OnBeforeInitializeContent"); }
    void OnUpdateUI() override { log.push_back("OnUpdateUI"); }
    void OnDialogClosing(bool accepted) override { log.push_back(accepted ? "OnDialogClosing(true)" : "OnDialogClosing(false)"); }
    void OnSetUpEvent() override {
        log.push_back("OnSetUpEvent");
        KVDialog::OnSetUpEvent();
    }
    void OnSetDownEvent() override {
        log.push_back("OnSetDownEvent");
        KVDialog::OnSetDownEvent();
    }
    // The call is logged before the base call, so the log shows the OK even when the dialog
    // refuses to close.
    void OnDefaultButtonEvent() override {
        log.push_back("OnDefaultButtonEvent");
        if (!keepOpenOnOK) KVDialog::OnDefaultButtonEvent();
    }
    void OnCancelButtonEvent() override {
        log.push_back("OnCancelButtonEvent");
        KVDialog::OnCancelButtonEvent();
    }
    void OnBeforeControlEvent(KVControl* control) override {
        log.push_back("OnBeforeControlEvent " + std::to_string(control->GetControlID()));
    }
    void OnControlEvent(int32_t id, KVDialogEventArgs&) override { log.push_back("OnControlEvent " + std::to_string(id)); }
    void OnHostEvent12612() override { log.push_back("OnHostEvent12612"); }
    // Adds " negative" to the entry when the event arrived through a negative item number, which
    // SpecialItemsReachTheirHooks counts.
    void DispatchEvent(int32_t id, KVDialogEventArgs& args) override {
        log.push_back("DispatchEvent " + std::to_string(id) + (args.HasNegativeItemID() ? " negative" : ""));
        if (onEvent) onEvent(id, args);
    }

public:
    // These overrides are public and only log before forwarding to the base, so the dialog behaves
    // as without them.
    void ExchangeDDX(bool toControls) override {
        log.push_back(toControls ? "ExchangeDDX(true)" : "ExchangeDDX(false)");
        KVDialog::ExchangeDDX(toControls);
    }
    void EnableDefaultButton(bool on) override {
        log.push_back(on ? "EnableDefaultButton(true)" : "EnableDefaultButton(false)");
        KVDialog::EnableDefaultButton(on);
    }
    void SetDialogPosition(int16_t x, int16_t y) override {
        log.push_back("SetDialogPosition " + std::to_string(x) + "," + std::to_string(y));
        KVDialog::SetDialogPosition(x, y);
    }
    void SetDialogSize(int16_t w, int16_t h) override {
        log.push_back("SetDialogSize " + std::to_string(w) + "x" + std::to_string(h));
        KVDialog::SetDialogSize(w, h);
    }

    // Pane IDs: 11 and 13 belong to the tab control (10), 21 and 23 to the swap control (20).
    LoggingTabPane fTabPane1{11, log}, fTabPane2{13, log};
    LoggingSwapPane fSwapPane1{21, log}, fSwapPane2{23, log};

private:
    bool fFromFile;
    KVEditTextCtrl fName{3}, fEdit12{12}, fEdit14{14}, fEdit22{22}, fEdit24{24};
    KVGroupBoxCtrl fOptions{4};
    KVCheckGroupBoxCtrl fEnabled{5};
    KVRadioGroupBoxCtrl fMode{6};
    KVTabCtrl fTabs{10};
    KVSwapCtrl fSwap{20};
};

class KVDialogTest : public HostFixture {
protected:
    // Puts the test dialog folder first among the resource roots, so layout resources such as 128
    // are found there before any other root.
    void SetUp() override {
        HostFixture::SetUp();
        auto roots = KorvaneSim::GetResources().Roots();
        roots.insert(roots.begin(), std::filesystem::path(SourcePath("tests/data/dialogs")));
        KorvaneSim::GetResources().SetRoots(roots);
    }
    KorvaneSim::SimDialogs& Engine() { return KorvaneSim::GetDialogs(); }
    // Tab selections restored at set-up show as host calls of selector 1049 in the same log.
    void LogShowTabPane(Log& log) {
        // Logs the restored tab selection into the dialog's own log. It also records the pane on
        // the simulated item, so later expectations on the pane see it.
        Host().Install<hx::rows::ShowTabPane>([&log](int32_t d, int32_t tab, int32_t pane) {
            log.push_back("ShowTabPane " + std::to_string(pane));
            if (auto* item = KorvaneSim::GetDialogs().ItemFor(d, tab, "selector 1049")) item->shownPane = pane;
        });
    }
    // Replaces everything before the first space found from position 7 onward with "dialog N", so
    // the engine-assigned dialog ID cannot make otherwise equal dumps differ.
    std::string DumpWithoutID(const KorvaneSim::SimDialog& dialog) {
        std::string dump = Engine().Dump(dialog);
        return "dialog N" + dump.substr(dump.find(' ', 7));
    }
};

// After every update, each registered pane is updated and then validated, in registration order.
const Log kPaneUpdates = {"pane 11 UpdateUI", "pane 11 Validate", "pane 13 UpdateUI", "pane 13 Validate",
                          "pane 21 UpdateUI", "pane 21 Validate"};

Log Concat(std::initializer_list<Log> parts) {
    Log all;
    for (const Log& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The set-up of a dialog with a saved position and size and a saved tab: position, pane set-up,
// content, selections, pane content, bindings, pane bindings, exchange, update, validation and
// the default button.
const Log kSetUp = Concat({{"OnSetUpEvent", "SetDialogPosition 120,80", "SetDialogSize 500x350", "pane 11 SetUp",
                            "pane 13 SetUp", "pane 21 SetUp", "OnBeforeInitializeContent", "OnInitializeContent",
                            "ShowTabPane 13", "pane 11 InitializeContent", "pane 13 InitializeContent",
                            "pane 21 InitializeContent", "OnDDXInitialize", "pane 11 DDXInitialize",
                            "pane 13 DDXInitialize", "pane 21 DDXInitialize", "ExchangeDDX(true)", "OnUpdateUI"},
                           kPaneUpdates,
                           {"EnableDefaultButton(true)"}});
// A control event of item 3: only tab panes hear it, after the dialog.
const Log kTypeInName = Concat({{"ExchangeDDX(false)", "OnBeforeControlEvent 3", "OnControlEvent 3", "DispatchEvent 3",
                                 "pane 11 ControlEvent 3", "pane 13 ControlEvent 3", "OnUpdateUI"},
                                kPaneUpdates,
                                {"EnableDefaultButton(true)"}});
// OK reads the controls before the OK handler runs. Closing is reported after the handler.
const Log kOK = {"ExchangeDDX(false)", "OnDefaultButtonEvent", "OnDialogClosing(true)"};
// Unlike OK, Cancel reads no controls.
const Log kCancel = {"OnCancelButtonEvent", "OnDialogClosing(false)"};
// The dialog's set-down runs before each pane's set-down.
const Log kSetDown = {"OnSetDownEvent", "pane 11 SetDown", "pane 13 SetDown", "pane 21 SetDown"};

TEST_F(KVDialogTest, EventOrderIsTheSameForACodeBuiltAndAFileLoadedDialog) {
    std::string dumps[2];
    for (bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "from the layout file" : "built in code");
        auto& settings = KorvaneSim::GetSavedSettings();
        settings.Clear();
        // Category "Order/Eventorder" is the tag plus the title "Event order" with its space
        // dropped, as SavedSettingsCategories shows for other titles.
        for (auto [key, value] : {std::pair{"x", "120"}, {"y", "80"}, {"width", "500"}, {"height", "350"}})
            settings.Set("Order/Eventorder", key, value);
        settings.Set("Order/Eventorder", "tab", "13");
        OrderDialog dialog(fromFile);
        dialog.SetSavedSettingsTag("Order");
        dialog.AddSavedTabSelection(10, "tab");
        LogShowTabPane(dialog.log);
        // Types into item 3, switches tab 10 to pane 11, then presses OK.
        Engine().QueueScript(SimDialogScript().Type(3, "Ada").Pane(10, 11).Ok());
        EXPECT_EQ(dialog.RunLayoutDialog("EventOrder"), 1);
        const Log tabEvent = Concat({{"ExchangeDDX(false)", "OnBeforeControlEvent 10", "OnControlEvent 10",
                                      "DispatchEvent 10", "pane 11 ControlEvent 10", "pane 13 ControlEvent 10",
                                      "OnUpdateUI"},
                                     kPaneUpdates,
                                     {"EnableDefaultButton(true)"}});
        EXPECT_EQ(dialog.log, Concat({{"CreateDialogLayout"}, kSetUp, kTypeInName, tabEvent, kOK, kSetDown}));
        // The tab's new pane is saved with the control event, the position and size at set-down.
        EXPECT_EQ(*settings.Find("Order/Eventorder", "tab"), "11");
        EXPECT_EQ(*settings.Find("Order/Eventorder", "width"), "500");
        // The bool indexes the array: 0 for the built dialog, 1 for the loaded one.
        dumps[fromFile] = DumpWithoutID(*Engine().Last());
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_TRUE(MatchesGolden("dialogs/EventOrder.txt", dumps[0]));
}

TEST_F(KVDialogTest, CancelReadsNoControlsAndSetDownFollows) {
    OrderDialog dialog(false);
    Engine().QueueScript(SimDialogScript().Cancel());
    // A run answers 2 for Cancel, 1 for OK, and 0 when the layout cannot be made.
    EXPECT_EQ(dialog.RunLayoutDialog("X"), 2);
    ASSERT_GE(dialog.log.size(), kCancel.size() + kSetDown.size());
    // Only the tail of the log is compared, because everything before the cancel is the usual
    // set-up.
    EXPECT_EQ(Log(dialog.log.end() - static_cast<long>(kCancel.size() + kSetDown.size()), dialog.log.end()),
              Concat({kCancel, kSetDown}));
}

TEST_F(KVDialogTest, SpecialItemsReachTheirHooks) {
    OrderDialog dialog(true);
    // -12612 goes only to its own hook and never reaches DispatchEvent. -5 and -12627 are
    // dispatched with the negative flag, and item 5 also reaches tab pane 11.
    Engine().QueueScript(SimDialogScript().Raw(-12612).Raw(-5).Raw(-12627).Raw(-1).Raw(-2).Cancel());
    EXPECT_EQ(dialog.RunLayoutDialog("X"), 2);
    auto count = [&](const std::string& entry) { return std::count(dialog.log.begin(), dialog.log.end(), entry); };
    EXPECT_EQ(count("OnHostEvent12612"), 1);
    EXPECT_EQ(count("DispatchEvent 12612"), 0);
    EXPECT_EQ(count("DispatchEvent 5 negative"), 1);
    EXPECT_EQ(count("pane 11 ControlEvent 5"), 1);
    EXPECT_EQ(count("DispatchEvent 12627 negative"), 1);
    // -1 and -2 are control events of items 1 and 2: the dialog hears them, no pane does, and
    // they close nothing.
    EXPECT_EQ(count("DispatchEvent 1 negative"), 1);
    EXPECT_EQ(count("DispatchEvent 2 negative"), 1);
    EXPECT_EQ(count("pane 11 ControlEvent 1"), 0);
    EXPECT_EQ(count("pane 11 ControlEvent 2"), 0);
    // The only cancel is the final scripted one: -1 and -2 did not trigger it.
    EXPECT_EQ(count("OnCancelButtonEvent"), 1);
}

TEST_F(KVDialogTest, ClosingFromHandlersAndRefusingOK) {
    {
        OrderDialog dialog(true);
        dialog.onEvent = [&](int32_t id, KVDialogEventArgs&) {
            // Closing from inside the handler ends the run with 2 at once, so the queued Expect is
            // never evaluated.
            if (id == 3) dialog.CloseDialog(false);
        };
        Engine().QueueScript(SimDialogScript().Type(3, "x").Expect(3, "text", "never read"));
        EXPECT_EQ(dialog.RunLayoutDialog("X"), 2);
    }
    {
        // An OK override that does not call the base keeps the dialog open.
        OrderDialog dialog(true);
        dialog.keepOpenOnOK = true;
        // The Expect on the title proves the dialog is still shown after OK. The Cancel then
        // closes it with 2.
        Engine().QueueScript(SimDialogScript().Ok().Expect(0, "title", "Event order").Cancel());
        EXPECT_EQ(dialog.RunLayoutDialog("X"), 2);
        EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "OnDefaultButtonEvent"), 1);
    }
    {
        // A pane that fails validation disables OK: the scripted ok fails and is not delivered.
        OrderDialog dialog(true);
        dialog.fTabPane1.valid = false;
        Engine().QueueScript(SimDialogScript().Expect(1, "enabled", "false").Ok());
        EXPECT_EQ(dialog.RunLayoutDialog("X"), 2);
        auto failures = Engine().TakeFailures();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].step, "ok");
        EXPECT_EQ(failures[0].reason, "item 1 is disabled");
        EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "OnDefaultButtonEvent"), 0);
        // Validation stops at the first failing pane, so pane 13 is updated once at set-up but
        // never validated.
        EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "pane 13 Validate"), 0);
        EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "pane 13 UpdateUI"), 1);
    }
}

TEST_F(KVDialogTest, TitleIsCutTo255Characters) {
    OrderDialog dialog(true);
    const std::string title(300, 't');
    // Each event sets a 300-character title; after the typed event the host shows only 255 of
    // them.
    dialog.onEvent = [&](int32_t, KVDialogEventArgs&) { dialog.SetDialogTitle(title.c_str()); };
    Engine().QueueScript(SimDialogScript().Type(3, "x").Expect(0, "title", std::string(255, 't')).Ok());
    EXPECT_EQ(dialog.RunLayoutDialog("X"), 1);
}

// A dialog with one push button that runs a nested dialog and asks a question when clicked.
class NestingDialog : public KVDialog {
public:
    // Both values stay -1 until the Nest button's handler runs.
    int32_t nestedResult = -1;
    int16_t answer = -1;

protected:
    bool CreateDialogLayout() override {
        if (!CreateDialogLayoutFromTexts("Outer", "OK", "Cancel", false)) return false;
        const TXString button("Nest");
        // The push button is made with a host call, not a wrapper, so the dialog only sees its
        // events through DispatchEvent.
        HX_CreatePushButton(gCurrentHostCallback, GetDialogID(), 3, &button);
        return true;
    }
    void OnDDXInitialize() override {}
    void DispatchEvent(int32_t id, KVDialogEventArgs&) override {
        if (id != 3) return;
        OrderDialog nested(true);
        // The nested dialog runs inside the outer dialog's handler and consumes the script queued
        // under the "Nested" context.
        nestedResult = nested.RunLayoutDialog("Nested");
        answer = AlertQuestion("Go on?", "", kAlertOK, "Yes", "No", "", "");
    }
};

TEST_F(KVDialogTest, NestedDialogAndAlertInsideAHandler) {
    NestingDialog outer;
    // Answer(2) supplies the host's reply to the question the click handler asks.
    Engine().QueueScript(SimDialogScript().Context("Outer").Answer(2).Click(3).Ok());
    Engine().QueueScript(SimDialogScript().Context("Nested").Type(3, "inner").Ok());
    EXPECT_EQ(outer.RunLayoutDialog("Outer"), 1);
    EXPECT_EQ(outer.nestedResult, 1);
    EXPECT_EQ(outer.answer, kAlertFirstExtra);  // the host's 2 is the first additional button
    EXPECT_EQ(Engine().AlertLog(),
              "question \"Go on?\" \"\" default=1 buttons=\"Yes\",\"No\",\"\",\"\" answer=2\n");
    // The nested dialog is the second one recorded, and its item 3 holds the text typed by its own
    // script.
    ASSERT_EQ(Engine().Dialogs().size(), 2u);
    EXPECT_EQ(Engine().Dialogs()[1]->Find(3)->text, "inner");
}

TEST_F(KVDialogTest, SpecialHostEventsNeedTheirData) {
    class Special : public OrderDialog {
    public:
        Special() : OrderDialog(true) {}
        int calls12625 = 0;
        int32_t value12625 = 0;

    protected:
        // With data {1, 2, 0}, 1 + 2 == 3, so the dispatch writes the true result, 1, into
        // data[2].
        bool OnHostEvent12631(int32_t a, int32_t b) override { return a + b == 3; }
        void OnHostEvent12625(int32_t value, void*) override {
            ++calls12625;
            value12625 = value;
        }
    } dialog;
    // The inner record's first int, 77, is the value expected to reach OnHostEvent12625. Its byte
    // 24 holds 9, which the test expects to find at byte 16 of the outer record after dispatch.
    int32_t inner[8] = {77, 0, 0, 0, 0, 0, 0, 0};
    reinterpret_cast<uint8_t*>(inner)[24] = 9;
    int32_t* innerPtr = inner;
    dialog.log.clear();
    // The layout is made without running the dialog, so the dialog is never set up.
    dialog.CreateDialogLayoutFromRsrc(128);
    std::array<int32_t, 8> data{1, 2, 0};
    int32_t item = -12631;
    dialog.DispatchDialogEvent(&item, data.data());
    EXPECT_EQ(data[2], 1);
    item = -12631;
    // Without data there is nowhere to read the operands or write the result, so nothing happens.
    dialog.DispatchDialogEvent(&item, nullptr);  // no data: ignored
    // -12625: a second record behind byte 8; without it (null) the event is ignored.
    std::array<uint8_t, 32> bytes{};
    item = -12625;
    // All bytes are zero, so the pointer read at byte 8 is null and the hook is not called.
    dialog.DispatchDialogEvent(&item, bytes.data());
    EXPECT_EQ(dialog.calls12625, 0);
    // Stores the inner record's address at byte 8, where the dispatch reads it.
    std::memcpy(bytes.data() + 8, &innerPtr, sizeof innerPtr);
    dialog.DispatchDialogEvent(&item, bytes.data());
    EXPECT_EQ(dialog.calls12625, 1);
    EXPECT_EQ(dialog.value12625, 77);
    EXPECT_EQ(bytes[16], 9);
    // Control events before set-up are ignored.
    item = 3;
    // The dialog was never set up, so an ordinary control event logs nothing at all.
    dialog.DispatchDialogEvent(&item, nullptr);
    EXPECT_TRUE(dialog.log.empty());
}

// ---- saved settings -------------------------------------------------------------------------

class TitledDialog : public KVDialog {
public:
    explicit TitledDialog(std::string title) : fTitle(std::move(title)) {}

protected:
    bool CreateDialogLayout() override { return CreateDialogLayoutFromTexts(fTitle.c_str(), "OK", "Cancel", false); }
    void OnDDXInitialize() override {}
    std::string fTitle;
};

// Each case checks how a category is built from the tag and the title or name.
// "Quillbox::CNodeDataDlg" loses its colons, "9Lives" becomes "Lives", "0123" becomes "123", and a
// given name replaces the title with its space and "!" dropped.
TEST_F(KVDialogTest, SavedSettingsCategories) {
    struct Case {
        const char* tag;
        const char* name;
        const char* title;
        const char* category;
    };
    const Case cases[] = {
        {"Quillbox::CNodeDataDlg", "", "Node Data (1)", "QuillboxCNodeDataDlg/NodeData1"},
        {"9Lives", "", "Cat", "Lives/Cat"},
        {"Tag9", "Name 2!", "ignored", "Tag9/Name2"},
        {"0123", "", "x", "123/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        TitledDialog dialog(c.title);
        // An empty name selects the one-argument form, so the category falls back to the title.
        if (*c.name) dialog.SetSavedSettingsTag(c.tag, c.name);
        else dialog.SetSavedSettingsTag(c.tag);
        Engine().QueueScript(SimDialogScript().Ok());
        EXPECT_EQ(dialog.RunLayoutDialog("X"), 1);
        EXPECT_EQ(Str(dialog.GetSavedSettingsCategory()), c.category);
        // Written at set-down through selector 1009, read through slot 1001.
        TXString x;
        EXPECT_TRUE(gSDK->GetSavedSetting(dialog.GetSavedSettingsCategory(), "x", x));
        // "100" is the x where the host placed the dialog, saved at set-down even without a move.
        EXPECT_EQ(Str(x), "100");
    }
}

TEST_F(KVDialogTest, PositionSizeAndTabComeBackOnASecondRun) {
    OrderDialog dialog(true);
    dialog.SetSavedSettingsTag("Order");
    dialog.AddSavedTabSelection(10, "tab");
    // Moves and resizes the dialog and selects pane 13 before OK, so all three are saved at
    // set-down.
    Engine().QueueScript(SimDialogScript().Move(150, 60).Size(520, 330).Pane(10, 13).Ok());
    EXPECT_EQ(dialog.RunLayoutDialog("X"), 1);
    // The tab went through slot 1016, the position through selector 1009: one store.
    TXString tab;
    const TXString category("Order/Eventorder"), tabKey("tab"), xKey("x");
    ASSERT_TRUE(gSDK->GetSavedSetting(category, tabKey, tab));
    EXPECT_EQ(Str(tab), "13");
    TXString x;
    // Reads the same store through the host call directly rather than through gSDK.
    ASSERT_TRUE(HX_GetSavedSetting(gCurrentHostCallback, &category, &xKey, &x));
    EXPECT_EQ(Str(x), "150");
    // The second run must come up where the first one left off.
    Engine().QueueScript(SimDialogScript()
                             .Expect(0, "x", "150")
                             .Expect(0, "y", "60")
                             .Expect(0, "width", "520")
                             .Expect(0, "height", "330")
                             .Expect(10, "pane", "13")
                             .Ok());
    EXPECT_EQ(dialog.RunLayoutDialog("X"), 1);
}

TEST_F(KVDialogTest, IncompleteOrOutOfRangeSavedPositionCountsAsMissing) {
    // Each case has a missing, empty, non-numeric or out-of-16-bit-range value. Any one of these
    // discards the whole saved position and size.
    const std::vector<std::vector<std::pair<std::string, std::string>>> cases = {
        {{"x", "10"}, {"y", "20"}, {"width", "500"}},                      // no height
        {{"x", "70000"}, {"y", "20"}, {"width", "500"}, {"height", "300"}},  // x beyond 16 bits
        {{"x", "10"}, {"y", "20"}, {"width", "500"}, {"height", "-40000"}},
        {{"x", "abc"}, {"y", "20"}, {"width", "500"}, {"height", "300"}},  // no number: not 0
        {{"x", "10"}, {"y", " -"}, {"width", "500"}, {"height", "300"}},
        {{"x", "10"}, {"y", "20"}, {"width", ""}, {"height", "300"}},
        {{"x", "10"}, {"y", "20"}, {"width", "500"}, {"height", "99999999999999999999999"}},
    };
    for (const auto& values : cases) {
        auto& settings = KorvaneSim::GetSavedSettings();
        settings.Clear();
        for (const auto& [key, value] : values) settings.Set("Order/Eventorder", key, value);
        OrderDialog dialog(true);
        dialog.SetSavedSettingsTag("Order");
        // Where the host puts it, as large as its items need.
        Engine().QueueScript(SimDialogScript().Expect(0, "x", "100").Expect(0, "width", "1416").Cancel());
        EXPECT_EQ(dialog.RunLayoutDialog("X"), 2);
        EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "SetDialogSize 500x300"), 0);
    }
}

TEST_F(KVDialogTest, WithoutATagNothingIsSaved) {
    OrderDialog dialog(true);
    Engine().QueueScript(SimDialogScript().Ok());
    EXPECT_EQ(dialog.RunLayoutDialog("X"), 1);
    EXPECT_EQ(KorvaneSim::GetSavedSettings().Count(), 0u);
    // Without a tag GetSavedValue has no category and answers the fallback.
    EXPECT_EQ(Str(dialog.GetSavedValue("key", "fallback")), "fallback");
}

TEST_F(KVDialogTest, LayoutThatCannotBeMadeRunsNothing) {
    class Missing : public KVDialog {
        // No layout 999 exists among the resource roots.
        bool CreateDialogLayout() override { return CreateDialogLayoutFromRsrc(999); }
        void OnDDXInitialize() override {}
    } dialog;
    EXPECT_EQ(dialog.RunLayoutDialog("X"), 0);
    // The failure reports exactly one message and shows no dialog.
    EXPECT_EQ(Engine().TakeMessages().size(), 1u);
    EXPECT_TRUE(Engine().Dialogs().empty());
}

TEST_F(KVDialogTest, TextRequestAndAnnouncedFolder) {
    OrderDialog dialog(true);
    // The extra folder name is announced, followed by "Quillbox".
    ASSERT_TRUE(dialog.CreateDialogLayoutFromRsrc(128, "Extra"));
    const auto& announced = KorvaneSim::GetResources().Announcements();
    ASSERT_GE(announced.size(), 2u);
    EXPECT_EQ(announced[announced.size() - 2], "Extra");
    EXPECT_EQ(announced.back(), "Quillbox");
    dialog.SendDialogTextRequest("hello");
    ASSERT_EQ(Engine().TextRequests().size(), 1u);
    // A text request is recorded against the dialog's own ID, even though the dialog was made but
    // never run.
    EXPECT_EQ(Engine().TextRequests()[0], std::make_pair(dialog.GetDialogID(), std::string("hello")));
    // The dialog was made but never run: that is no misuse.
}

}  // namespace
