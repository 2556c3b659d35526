// The simulated host's dialog engine through the module's own wrappers: dialogs and items,
// misuse, scripted runs, typed text on every route back to the module, the script text form and
// layout files.
#include <gtest/gtest.h>

#include "TestFiles.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimDialogLayouts.h"
#include "SimDialogWindows.h"
#include "SimDialogs.h"
#include "SimDrawing.h"
#include "korvane/ISDK.h"
#include "sdk/HXDialogs.h"
#include "sdk/HXListBrowser.h"
#include "sdk/HXMemory.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"
#include "win/TextCodec.h"

namespace {

using KorvaneSim::SimDialog;
using KorvaneSim::SimDialogScript;
namespace fs = std::filesystem;

class SimDialogsTest : public HostFixture {
protected:
    KorvaneSim::SimDialogs& Engine() { return KorvaneSim::GetDialogs(); }
    int32_t MakeLayout(const char* cancel = "Cancel") {
        const TXString title("T"), ok("OK"), no(cancel);
        return HX_CreateLayout(Callback(), &title, 0, &ok, &no);
    }
};

// A run's callback that records the events it sees and leaves the item as the host sent it.
struct Recorder {
    std::vector<std::pair<int32_t, int32_t>> events;  // item, first data value
    static void Callback(int32_t, int32_t* item, void* data, void* user) {
        auto* self = static_cast<Recorder*>(user);
        self->events.emplace_back(*item, static_cast<int32_t*>(data)[0]);
        if (*item != 1 && *item != 2) *item = 0;
    }
};

TEST_F(SimDialogsTest, DialogIdsAndButtons) {
    const int32_t first = MakeLayout();
    const int32_t second = MakeLayout("");
    EXPECT_EQ(first, 100000);
    EXPECT_EQ(second, 100001);
    EXPECT_NE(Engine().Find(first)->Find(2), nullptr);
    EXPECT_EQ(Engine().Find(second)->Find(2), nullptr);  // empty Cancel text: no item 2
    EXPECT_TRUE(HX_VerifyLayout(Callback(), first));
    EXPECT_FALSE(HX_VerifyLayout(Callback(), 5));
    Recorder recorder;
    Engine().QueueScript(SimDialogScript().Ok());
    EXPECT_EQ(gSDK->RunLayoutDialog(first, &Recorder::Callback, &recorder, "c"), 1);
    EXPECT_FALSE(HX_VerifyLayout(Callback(), first));  // it has run
    EXPECT_EQ(recorder.events, (std::vector<std::pair<int32_t, int32_t>>{{-12605, 0}, {1, 0}, {-12607, 0}}));
    // Its state stays readable; calls naming it answer the row default and are misuse.
    EXPECT_EQ(Engine().Find(first)->result, 1);
    EXPECT_FALSE(HX_IsItemEnabled(Callback(), first, 1));
    EXPECT_EQ(MakeLayout(), 100002);  // never reused
    HX_EnableItem(Callback(), 4711, 1, 0);
    HX_EnableItem(Callback(), second, 99, 0);
    EXPECT_EQ(Engine().TakeMisuse(), (std::vector<std::string>{"selector 1383: dialog 100000 is closed",
                                                               "selector 601: unknown dialog 4711",
                                                               "selector 601: dialog 100001 has no item 99"}));
}

// A dialog is as large as its items need (here OK and Cancel: 8 + 64 + 8 + 64 + 8 wide, 8 + 22 +
// 8 high); a size set on a resizable side holds, up to the largest dialog.
TEST_F(SimDialogsTest, SizingOnlyInResizableDirections) {
    const TXString title("T"), ok("OK"), no("Cancel");
    const int32_t fixed = HX_CreateLayout(Callback(), &title, 0, &ok, &no);
    const int32_t wide = HX_CreateResizableLayout(Callback(), &title, 0, &ok, &no, 1, 0);
    for (int32_t d : {fixed, wide}) HX_SetLayoutDialogSize(Callback(), d, 600, 500);
    auto size = [&](int32_t d) {
        int16_t w = 0, h = 0;
        HX_GetLayoutDialogSize(Callback(), d, &w, &h);
        return std::make_pair(w, h);
    };
    EXPECT_EQ(size(fixed), std::make_pair(int16_t{152}, int16_t{38}));
    EXPECT_EQ(size(wide), std::make_pair(int16_t{600}, int16_t{38}));
    int16_t l = 0, t = 0, r = 0, b = 0;
    EXPECT_TRUE(HX_GetLayoutDialogPosition(Callback(), wide, &l, &t, &r, &b));
    EXPECT_EQ((std::array<int16_t, 4>{l, t, r, b}), (std::array<int16_t, 4>{100, 100, 700, 138}));
    HX_SetLayoutDialogSize(Callback(), wide, 30000, 500);
    EXPECT_EQ(size(wide).first, 2000);
    HX_SetLayoutDialogSize(Callback(), wide, 0, 500);  // back to what the items need
    EXPECT_EQ(size(wide).first, 152);
}

TEST_F(SimDialogsTest, ScriptedClicksAndEventData) {
    const int32_t d = MakeLayout();
    const TXString a("A"), b("B"), c("C");
    HX_CreateCheckBox(Callback(), d, 3, &a);
    HX_CreateRadioButton(Callback(), d, 4, &a);
    HX_CreateRadioButton(Callback(), d, 5, &b);
    HX_CreateListBox(Callback(), d, 6, 50, 5);
    for (const TXString* t : {&a, &b, &c}) HX_AddChoice(Callback(), d, 6, t, -1);
    HX_CreateListBrowser(Callback(), d, 7, 50, 5);
    HX_CreateEditText(Callback(), d, 8, &a, 50, 1);
    HX_EnableItem(Callback(), d, 8, 0);
    Recorder recorder;
    Engine().QueueScript(SimDialogScript()
                             .Click(3)
                             .Click(4)
                             .Click(5)
                             .Expect(4, "checked", "false")
                             .Click(6, 2)
                             .Click(7, 4)
                             .Raw(7, {-51})
                             .Double(3)
                             .Type(8, "no")
                             .Ok());
    EXPECT_EQ(gSDK->RunLayoutDialog(d, &Recorder::Callback, &recorder, ""), 2);
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {-12605, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 4}, {7, -51}, {-3, 0}, {2, 0}, {-12607, 0}};
    EXPECT_EQ(recorder.events, expected);
    auto failures = Engine().TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].ToString(), "(code):0: step 'type 8 \"no\"' failed: item 8 is disabled");
    EXPECT_EQ(Engine().Find(d)->Find(6)->selectedChoice, 2);
}

// An item never contains itself: placing an item in itself, in one of its contents, or below an
// item of its own contents is misuse and changes nothing, and the dialog still draws and dumps.
TEST_F(SimDialogsTest, SelfOrCyclicContainmentIsMisuse) {
    const int32_t d = MakeLayout();
    const TXString text("G");
    for (int32_t id : {3, 4}) HX_CreateGroupBox(Callback(), d, id, &text, 0);
    HX_CreateCheckBox(Callback(), d, 5, &text);
    ASSERT_TRUE(HX_SetFirstLayoutItem(Callback(), d, 3));
    ASSERT_TRUE(HX_SetFirstGroupItem(Callback(), d, 3, 4));  // 3 holds 4
    ASSERT_TRUE(HX_SetFirstGroupItem(Callback(), d, 4, 5));  // 4 holds 5
    EXPECT_FALSE(HX_SetFirstGroupItem(Callback(), d, 3, 3));
    EXPECT_FALSE(HX_SetFirstGroupItem(Callback(), d, 4, 3));
    EXPECT_FALSE(HX_SetFirstGroupItem(Callback(), d, 5, 3));
    EXPECT_FALSE(HX_SetBelowItem(Callback(), d, 5, 4, 0, 0));  // 4 would join its own contents
    EXPECT_FALSE(HX_SetRightItem(Callback(), d, 5, 3, 0, 0));
    EXPECT_EQ(Engine().TakeMisuse(), (std::vector<std::string>{"selector 591: item 3 would contain itself",
                                                               "selector 591: item 3 would contain itself",
                                                               "selector 591: item 3 would contain itself",
                                                               "selector 593: item 4 would contain itself",
                                                               "selector 592: item 3 would contain itself"}));
    const SimDialog& dialog = *Engine().Find(d);
    EXPECT_EQ(dialog.Find(3)->parent, 0);
    EXPECT_EQ(dialog.Find(4)->parent, 3);
    EXPECT_EQ(dialog.Find(5)->parent, 4);
    // The dump, the placement and a snapshot of the dialog all end.
    const std::string dump = Engine().Dump(dialog);
    EXPECT_NE(dump.find("      checkBox 5 \"G\" firstIn=4"), std::string::npos) << dump;
    Recorder recorder;
    const std::string png = ::testing::TempDir() + "qb_cycle.png";
    Engine().QueueScript(SimDialogScript().Inspect([&](SimDialog& running) {
        EXPECT_TRUE(KorvaneSim::WriteDialogSnapshot(running, png));
    }).Ok());
    EXPECT_EQ(gSDK->RunLayoutDialog(d, &Recorder::Callback, &recorder, ""), 1);
    std::remove(png.c_str());
}

// Nor is an item placed to the right of or below itself, directly or through a cycle of right and
// below placements: misuse that changes nothing, and the dialog still dumps and draws.
TEST_F(SimDialogsTest, SelfOrCyclicRightAndBelowPlacementIsMisuse) {
    const int32_t d = MakeLayout();
    const TXString text("C");
    for (int32_t id : {3, 4, 5, 6}) HX_CreateCheckBox(Callback(), d, id, &text);
    ASSERT_TRUE(HX_SetFirstLayoutItem(Callback(), d, 3));
    ASSERT_TRUE(HX_SetRightItem(Callback(), d, 3, 4, 0, 0));  // 4 right of 3
    ASSERT_TRUE(HX_SetBelowItem(Callback(), d, 4, 5, 0, 0));  // 5 below 4
    struct Case {
        const char* name;
        bool right;
        int32_t anchor, item;
        const char* misuse;
    };
    const Case cases[] = {
        {"right of itself", true, 6, 6, "selector 592: item 6 would be placed beside or below itself"},
        {"below itself", false, 6, 6, "selector 593: item 6 would be placed beside or below itself"},
        {"a right cycle through one", true, 4, 3, "selector 592: item 3 would be placed beside or below itself"},
        {"a below cycle through two", false, 5, 3, "selector 593: item 3 would be placed beside or below itself"},
        {"a right cycle through two", true, 5, 4, "selector 592: item 4 would be placed beside or below itself"},
    };
    for (const Case& c : cases) {
        const bool placed = c.right ? HX_SetRightItem(Callback(), d, c.anchor, c.item, 0, 0)
                                    : HX_SetBelowItem(Callback(), d, c.anchor, c.item, 0, 0);
        EXPECT_FALSE(placed) << c.name;
        EXPECT_EQ(Engine().TakeMisuse(), std::vector<std::string>{c.misuse}) << c.name;
    }
    const SimDialog& dialog = *Engine().Find(d);
    using R = KorvaneSim::SimDialogItem::Relation;
    EXPECT_EQ(dialog.Find(3)->relation, R::FirstLayoutItem);
    EXPECT_EQ(dialog.Find(6)->relation, R::None);
    EXPECT_EQ(dialog.Find(4)->anchor, 3);
    const std::string dump = Engine().Dump(dialog);
    EXPECT_EQ(dump.find("rightOf=6"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("below=6"), std::string::npos) << dump;
    // A placement after an item outside its chain is no cycle.
    EXPECT_TRUE(HX_SetRightItem(Callback(), d, 5, 6, 0, 0));
    EXPECT_TRUE(Engine().TakeMisuse().empty());
    Recorder recorder;
    const std::string png = ::testing::TempDir() + "qb_placement_cycle.png";
    Engine().QueueScript(SimDialogScript().Inspect([&](SimDialog& running) {
        EXPECT_TRUE(KorvaneSim::WriteDialogSnapshot(running, png));
    }).Ok());
    EXPECT_EQ(gSDK->RunLayoutDialog(d, &Recorder::Callback, &recorder, ""), 1);
    std::remove(png.c_str());
}

// Long chains place in time linear in the chain: 20,000 items each below or right of the one
// before, and 20,000 groups each inside the one before, well within the deadline (a walk of the
// chain at each placement took minutes); the check at the end of each chain still finds the
// cycle that closing it would make, through every link.
TEST_F(SimDialogsTest, LongChainsPlaceInLinearTimeAndStillRefuseCycles) {
    constexpr int32_t kChain = 20000;
    const TXString text("c");
    enum class Link { Below, Right, Inside };
    auto place = [this](Link link, int32_t d, int32_t anchor, int32_t item) {
        switch (link) {
            case Link::Below: return HX_SetBelowItem(Callback(), d, anchor, item, 0, 0) != 0;
            case Link::Right: return HX_SetRightItem(Callback(), d, anchor, item, 0, 0) != 0;
            case Link::Inside: return HX_SetFirstGroupItem(Callback(), d, anchor, item) != 0;
        }
        return false;
    };
    struct Case {
        const char* name;
        Link link;
        const char* misuse;
    };
    const Case cases[] = {
        {"below", Link::Below, "selector 593: item 3 would be placed beside or below itself"},
        {"right", Link::Right, "selector 592: item 3 would be placed beside or below itself"},
        {"nested groups", Link::Inside, "selector 591: item 3 would contain itself"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t d = MakeLayout();
        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + std::chrono::seconds(3);
        int32_t placed = 0;
        for (int32_t id = 3; id < 3 + kChain && std::chrono::steady_clock::now() < deadline; ++id, ++placed) {
            HX_CreateGroupBox(Callback(), d, id, &text, 0);
            const bool ok = id == 3 ? HX_SetFirstLayoutItem(Callback(), d, id) != 0 : place(c.link, d, id - 1, id);
            ASSERT_TRUE(ok) << id;
        }
        EXPECT_EQ(placed, kChain) << "placed before the deadline";
        EXPECT_TRUE(Engine().TakeMisuse().empty());
        EXPECT_FALSE(place(c.link, d, 2 + placed, 3));
        EXPECT_EQ(Engine().TakeMisuse(), std::vector<std::string>{c.misuse});
        // A placement that breaks the chain in the middle leaves the items beyond free to close it.
        ASSERT_TRUE(HX_SetFirstLayoutItem(Callback(), d, 3 + placed / 2));
        EXPECT_TRUE(place(c.link, d, 2 + placed, 3));
        EXPECT_TRUE(Engine().TakeMisuse().empty());
    }
}

TEST_F(SimDialogsTest, ScriptEndingOpenAndCallbackLimit) {
    const int32_t d = MakeLayout();
    Recorder recorder;
    Engine().QueueScript(SimDialogScript().Raw(5));
    EXPECT_EQ(gSDK->RunLayoutDialog(d, &Recorder::Callback, &recorder, ""), 2);
    auto failures = Engine().TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].reason, "the script ended with its dialog open");
    EXPECT_EQ(recorder.events.back(), std::make_pair(-12607, 0));
    EXPECT_EQ(recorder.events[recorder.events.size() - 2], std::make_pair(2, 0));

    // A handler that causes events without end is stopped after 10,000 callbacks.
    const int32_t loop = MakeLayout();
    SimDialogScript script;
    for (int i = 0; i < 10001; ++i) script.Raw(9);
    Engine().QueueScript(script);
    Recorder many;
    EXPECT_EQ(gSDK->RunLayoutDialog(loop, &Recorder::Callback, &many, ""), 2);
    EXPECT_EQ(many.events.size(), 10001u);  // 10,000 plus set-down
    EXPECT_EQ(Engine().TakeFailures().size(), 1u);
}

TEST_F(SimDialogsTest, ScriptChoiceByContextTitleOrNeither) {
    Engine().QueueScript(SimDialogScript().Context("Other").Cancel());
    Engine().QueueScript(SimDialogScript().Ok());
    Engine().QueueScript(SimDialogScript().Title("T").Expect(0, "title", "T").Ok());
    Recorder recorder;
    EXPECT_EQ(gSDK->RunLayoutDialog(MakeLayout(), &Recorder::Callback, &recorder, "Mine"), 1);  // by title
    EXPECT_EQ(Engine().QueuedScripts(), 2u);
    EXPECT_EQ(gSDK->RunLayoutDialog(MakeLayout(), &Recorder::Callback, &recorder, "Mine"), 1);  // names neither
    EXPECT_EQ(gSDK->RunLayoutDialog(MakeLayout(), &Recorder::Callback, &recorder, "Other"), 2);
}

TEST_F(SimDialogsTest, TextFormGivesTheBuilderSteps) {
    const char* text =
        "# a comment\n"
        "type 4 \"a \\\"quoted\\\" \\\\ text\\n\\x01\"  # trailing\n"
        "click 5\n"
        "click 6 2\n"
        "double 7\n"
        "pane 10 13\n"
        "raw -12612\n"
        "raw 7 -51 0 3\n"
        "move 10 20\n"
        "size 300 200\n"
        "answer 1\n"
        "expect 0 title \"T\"\n"
        "ok\n"
        "dialog context \"Nested\"\n"
        "cancel\n";
    std::string error;
    auto scripts = SimDialogScript::Parse(text, "s.txt", &error);
    ASSERT_TRUE(scripts) << error;
    ASSERT_EQ(scripts->size(), 2u);
    SimDialogScript built;
    built.Type(4, "a \"quoted\" \\ text\n\x01")
        .Click(5)
        .Click(6, 2)
        .Double(7)
        .Pane(10, 13)
        .Raw(-12612)
        .Raw(7, {-51, 0, 3})
        .Move(10, 20)
        .Size(300, 200)
        .Answer(1)
        .Expect(0, "title", "T")
        .Ok();
    EXPECT_EQ((*scripts)[0].Steps(), built.Steps());
    EXPECT_EQ((*scripts)[0].Steps()[0].line, 2u);
    EXPECT_EQ(*(*scripts)[1].HelpContext(), "Nested");
    // Each step's text form reads back as the same step.
    for (const auto& step : built.Steps()) {
        auto again = SimDialogScript::Parse(step.ToString(), "x", &error);
        ASSERT_TRUE(again) << step.ToString() << ": " << error;
        EXPECT_EQ((*again)[0].Steps()[0], step);
    }
    struct Bad {
        const char* text;
        const char* error;
    };
    for (Bad bad : {Bad{"click\n", "line 1: click: wrong arguments"}, Bad{"ok\nfly 3\n", "line 2: unknown step 'fly'"},
                    Bad{"type 3 \"open\n", "line 1: unterminated text"}, Bad{"type 3 \"\\q\"", "line 1: unknown escape \\q"},
                    Bad{"raw 3 x\n", "line 1: raw: 'x' is not a number"}, Bad{"", "line 1: no step"}}) {
        EXPECT_FALSE(SimDialogScript::Parse(bad.text, "b", &error));
        EXPECT_EQ(error, bad.error);
    }
}

// ---- layout files -----------------------------------------------------------------------------

const fs::path kDataDir = fs::path(SourcePath("tests/data/dialogs"));

TEST_F(SimDialogsTest, InvalidLayoutsGiveNoDialogAndSayWhere) {
    struct Case {
        const char* xml;
        const char* message;
    };
    const Case cases[] = {
        {"<layout><item kind=\"knob\" id=\"3\"/></layout>", "t.xml:1: unknown kind 'knob'"},
        {"<layout>\n<item kind=\"pushButton\" id=\"3\"/>\n<item kind=\"pushButton\" id=\"3\" below=\"3\"/></layout>",
         "t.xml:3: duplicate id 3"},
        {"<layout><item kind=\"pushButton\" id=\"1\"/></layout>", "t.xml:1: duplicate id 1"},
        {"<layout><item kind=\"pushButton\" id=\"3\"/><item kind=\"pushButton\" id=\"4\" below=\"9\"/></layout>",
         "t.xml:1: item 4 is placed relative to 9, which is not an earlier item"},
        {"<layout><item kind=\"pushButton\" id=\"3\"/><item kind=\"pushButton\" id=\"4\"/></layout>",
         "t.xml:1: item 4 needs below or rightOf"},
        {"<layout><help id=\"8\">x</help></layout>", "t.xml:1: <help> names no item 8"},
        {"<layout><item kind=\"pushButton\" id=\"3\" colour=\"red\"/></layout>", "t.xml:1: <item> has no attribute colour"},
        {"<layout><item kind=\"editInteger\" id=\"3\" value=\"x\"/></layout>", "t.xml:1: value is not a whole number: x"},
        {"<layout><item kind=\"customControl\" id=\"3\" width=\"8000\" height=\"8000\" visible=\"false\"/></layout>",
         "t.xml:1: attribute width is not from 0 to 2000: 8000"},
        {"<layout><item kind=\"editText\" id=\"3\" height=\"-1\"/></layout>", "t.xml:1: attribute height is not from 0 to 2000: -1"},
        {"<dialog/>", "t.xml:1: the root must be <layout>, not <dialog>"},
        {"<layout>\n<item", "t.xml:2: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(KorvaneSim::LoadDialogLayout(c.xml, "t.xml"), 0);
        auto messages = Engine().TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].rfind(c.message, 0), 0u) << messages[0];
    }
    // Nesting: 32 levels load, 33 do not.
    for (int depth : {32, 33}) {
        std::string xml = "<layout>";
        for (int i = 0; i < depth; ++i) xml += "<item kind=\"groupBox\" id=\"" + std::to_string(10 + i) + "\">";
        for (int i = 0; i < depth; ++i) xml += "</item>";
        xml += "</layout>";
        const int32_t id = KorvaneSim::LoadDialogLayout(xml, "deep.xml");
        EXPECT_EQ(id != 0, depth == 32);
        auto messages = Engine().TakeMessages();
        EXPECT_EQ(messages.size(), depth == 32 ? 0u : 1u);
    }
    EXPECT_TRUE(Engine().Dialogs().size() == 1u);  // only the valid one was made
}

// A layout of 10,000 items, each below the one before, loads, runs and dumps in a few seconds at
// most (a walk of the chain at each placement took minutes), in file order.
TEST_F(SimDialogsTest, ALayoutOfTenThousandChainedItemsLoadsRunsAndDumps) {
    constexpr int32_t kChain = 10000;
    std::string xml = "<layout title=\"Chain\">\n<item kind=\"checkBox\" id=\"3\" text=\"c\"/>\n";
    for (int32_t id = 4; id < 3 + kChain; ++id)
        xml += "<item kind=\"checkBox\" id=\"" + std::to_string(id) + "\" text=\"c\" below=\"" + std::to_string(id - 1) + "\"/>\n";
    xml += "</layout>\n";
    const auto start = std::chrono::steady_clock::now();
    const int32_t d = KorvaneSim::LoadDialogLayout(xml, "chain.xml");
    ASSERT_NE(d, 0) << ::testing::PrintToString(Engine().TakeMessages());
    Recorder recorder;
    Engine().QueueScript(SimDialogScript().Cancel());
    EXPECT_EQ(gSDK->RunLayoutDialog(d, &Recorder::Callback, &recorder, ""), 2);
    const std::string dump = Engine().Dump(*Engine().Find(d));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(Engine().TakeMisuse().empty());
    std::istringstream lines(dump);
    std::string line;
    for (int i = 0; i < 3; ++i) std::getline(lines, line);  // the dialog's header, OK and Cancel
    for (int32_t id = 3; id < 3 + kChain; ++id) {
        ASSERT_TRUE(std::getline(lines, line)) << id;
        const std::string head = "  checkBox " + std::to_string(id) + " ";
        ASSERT_EQ(line.rfind(head, 0), 0u) << line;
        if (id > 3) {
            EXPECT_NE(line.find(" below=" + std::to_string(id - 1) + " "), std::string::npos) << line;
        }
    }
}

// A layout whose bytes do not decode in the encoding it declares is refused in one message that
// names the encoding error and where it stands, and libxml2 prints nothing of it. The message is
// one line though libxml2's may hold several, and names the first fatal error, the cause, rather
// than those that follow from it.
TEST_F(SimDialogsTest, UndecodableLayoutsAreRefusedInOneLineAndPrintNothing) {
    const std::string shiftJIS = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n";
    struct Case {
        const char* name;
        std::string xml;
        const char* message;  // the start of the one message
    };
    const Case cases[] = {
        {"in a title", shiftJIS + "<layout title=\"\x82\xA0\x85\xFF\xFE\"/>\n", "sj.xml:2: input conversion failed"},
        {"after the root", shiftJIS + "<layout/>\n\x81\x20", "sj.xml:3: input conversion failed"},
        {"not UTF-8", "<layout title=\"\xFF\xFE\"/>", "sj.xml:1: Input is not proper UTF-8"},
        {"a value too long", "<layout title=\"" + std::string(11 << 20, 'x') + "\"/>", "sj.xml:1: AttValue length too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        const int32_t dialog = KorvaneSim::LoadDialogLayout(c.xml, "sj.xml");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(dialog, 0);
        const auto messages = Engine().TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].rfind(c.message, 0), 0u) << messages[0].substr(0, 200);
        EXPECT_EQ(messages[0].find_first_of("\r\n"), std::string::npos) << messages[0];
    }
    EXPECT_TRUE(Engine().Dialogs().empty());
}

// The loader never reads another file: a refusing entity loader is installed, and entities are
// neither substituted nor fetched.
TEST_F(SimDialogsTest, HostileLayoutsAreRefused) {
    const fs::path marker = fs::temp_directory_path() / "qb_layout_secret.txt";
    std::ofstream(marker) << "secret";
    const std::string external = "<?xml version=\"1.0\"?>\n<!DOCTYPE layout [<!ENTITY x SYSTEM \"file://" +
                                 marker.string() + "\">]>\n<layout title=\"&x;\"/>";
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE layout [<!ENTITY a \"aaaaaaaaaa\">";
    for (char c = 'b'; c <= 'k'; ++c) {
        std::string entity = "<!ENTITY " + std::string(1, c) + " \"";
        for (int i = 0; i < 10; ++i) entity += std::string("&") + static_cast<char>(c - 1) + ";";
        laughs += entity + "\">";
    }
    laughs += "]>\n<layout title=\"&k;\"/>";
    std::string deep = "<layout>";
    for (int i = 0; i < 5000; ++i) deep += "<item kind=\"groupBox\" id=\"" + std::to_string(10 + i) + "\">";
    for (int i = 0; i < 5000; ++i) deep += "</item>";
    deep += "</layout>";
    const std::string remote = "<?xml version=\"1.0\"?>\n<!DOCTYPE layout SYSTEM \"http://127.0.0.1:9/x.dtd\">\n<layout/>";
    for (const std::string& xml : {external, laughs, deep, remote}) {
        EXPECT_EQ(KorvaneSim::LoadDialogLayout(xml, "hostile.xml"), 0);
        auto messages = Engine().TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].find("secret"), std::string::npos);
    }
    EXPECT_TRUE(Engine().Dialogs().empty());
    fs::remove(marker);
    // The same files kept in the repository are refused as well.
    for (const auto& entry : fs::directory_iterator(kDataDir / "refused")) {
        EXPECT_EQ(KorvaneSim::LoadDialogLayoutFile(entry.path()), 0) << entry.path();
        EXPECT_EQ(Engine().TakeMessages().size(), 1u);
    }
}

// The loader and the schema agree on the largest item: 2000 passes both, 2001 and -1 neither.
TEST_F(SimDialogsTest, TheLoaderAndTheSchemaCapItemSizesAlike) {
    const std::string schema = SourcePath("platform/korvane/sim/dialogs/DialogLayout.rng");
    const std::string folder = MakeTemporaryFolder("layout_caps");
    ASSERT_FALSE(folder.empty());
    for (const char* size : {"0", "2000", "2001", "32767", "-1"}) {
        for (const char* attribute : {"width", "height"}) {
            SCOPED_TRACE(std::string(attribute) + "=" + size);
            const std::string xml = std::string("<layout><item kind=\"customControl\" id=\"3\" ") + attribute + "=\"" +
                                    size + "\"/></layout>";
            const std::string file = folder + "/caps.xml";
            WriteFileBytes(file, xml);
            const bool fits = std::atoi(size) >= 0 && std::atoi(size) <= 2000;
            EXPECT_EQ(RunTool({"xmllint", "--noout", "--nonet", "--relaxng", schema, file}) == 0, fits);
            EXPECT_EQ(KorvaneSim::LoadDialogLayout(xml, "caps.xml") != 0, fits);
            EXPECT_EQ(Engine().TakeMessages().size(), fits ? 0u : 1u);
        }
    }
    fs::remove_all(folder);
}

// Every layout file in the repository passes the schema with the real tool.
TEST_F(SimDialogsTest, EveryLayoutFilePassesTheSchema) {
    const fs::path schema = fs::path(SourcePath("platform/korvane/sim/dialogs/DialogLayout.rng"));
    int checked = 0;
    for (const fs::path& root : {fs::path(SourcePath("resources")), kDataDir / "Quillbox"}) {
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string folderName = entry.path().parent_path().filename().string();
            if (entry.path().extension() != ".xml" || (folderName != "DialogLayout" && folderName != "kvhost")) continue;
            EXPECT_EQ(RunTool({"xmllint", "--noout", "--nonet", "--relaxng", schema.string(), entry.path().string()}), 0)
                << entry.path();
            EXPECT_NE(KorvaneSim::LoadDialogLayoutFile(entry.path()), 0) << entry.path();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// Text the user types reaches the module exactly on every route that hands an item's or a cell's
// text back in a string: as the code page's bytes where they hold it, else with its exact UTF-16
// beside the bytes the code page has for it. A route of bare bytes gives those bytes. Never the
// typed UTF-8 read in the code page.
// Items: 4 an edit text typed into, 5 a static text set, 6 a list browser whose cell 0, 0 is edited.
struct TypedRoute {
    const char* name;
    bool exact;  // a string that holds the exact text; false: bare bytes of the code page
    std::function<void(int32_t dialog, TXString& out)> read;
};

struct TypedReads {
    const std::vector<TypedRoute>* routes;
    std::vector<TXString> texts;
    static void Callback(int32_t dialog, int32_t* item, void*, void* user) {
        auto* self = static_cast<TypedReads*>(user);
        if (*item != 1) return;
        for (const TypedRoute& route : *self->routes) {
            TXString out;
            route.read(dialog, out);
            self->texts.push_back(out);
        }
    }
};

TEST_F(SimDialogsTest, TypedTextReachesTheModuleExactlyOnEveryRoute) {
    struct AnsiCodePage {
        ~AnsiCodePage() { Win::SetAnsiCodePage(1252); }
    } restore;
    const std::vector<TypedRoute> routes = {
        {"edit text, typed, selector 599", true,
         [](int32_t d, TXString& out) { HX_GetItemText(gCurrentHostCallback, d, 4, &out); }},
        {"edit text, typed, multi-line handle of selector 840", false,
         [](int32_t d, TXString& out) {
             HXHandle handle = HX_GetMultilineText(gCurrentHostCallback, d, 4);
             ASSERT_NE(handle, nullptr);
             uint64_t size = 0;
             HX_GetHandleSize(gCurrentHostCallback, handle, &size);
             out = TXString(*handle, size);
             HX_DisposeHandle(gCurrentHostCallback, handle);
         }},
        {"edit text, typed, slot 456", true, [](int32_t d, TXString& out) { gSDK->GetItemText(d, 4, out); }},
        {"static text, set, selector 599", true,
         [](int32_t d, TXString& out) { HX_GetItemText(gCurrentHostCallback, d, 5, &out); }},
        {"static text, set, slot 456", true, [](int32_t d, TXString& out) { gSDK->GetItemText(d, 5, out); }},
        {"list browser cell, edited, selector GetListBrowserItemInfo", true,
         [](int32_t d, TXString& out) {
             int16_t image = 0;
             HX_GetListBrowserItemInfo(gCurrentHostCallback, d, 6, 0, 0, &out, &image);
         }},
        {"list browser cell, edited, slot 477", true,
         [](int32_t d, TXString& out) { gSDK->GetListBrowserCellText(d, 6, 0, 0, out, nullptr); }},
    };
    const std::u16string texts[] = {u"Quill 42", u"Z\u00FCrich \u20AC", u"\u65E5\u672C\u8A9E", u"\U0001F600 smile"};
    for (const uint32_t codePage : {1252u, 932u}) {
        ASSERT_TRUE(Win::SetAnsiCodePage(codePage));
        for (const std::u16string& wide : texts) {
            const std::string utf8 = KorvaneSim::HostUtf8(wide.c_str());
            // What the code page has for the text: its own bytes, "?" where it lacks a character.
            const int32_t length = static_cast<int32_t>(wide.size());
            std::string bytes(static_cast<size_t>(Win::WideCharToMultiByte(Win::kCodePageAnsi, 0, wide.data(), length, nullptr, 0)), '\0');
            Win::WideCharToMultiByte(Win::kCodePageAnsi, 0, wide.data(), length, bytes.data(), static_cast<int32_t>(bytes.size()));
            const std::u16string inCodePage = TXString(bytes.c_str()).GetWideString();

            const int32_t d = MakeLayout();
            const TXString empty(""), header("H");
            HX_CreateEditText(Callback(), d, 4, &empty, 50, 1);
            HX_CreateStaticText(Callback(), d, 5, &empty, 50);
            HX_CreateListBrowser(Callback(), d, 6, 200, 100);
            HX_InsertListBrowserColumn(Callback(), d, 6, -1, &header, 50);
            HX_InsertListBrowserItem(Callback(), d, 6, -1, &empty);
            SimDialogScript script;
            script.Type(4, utf8).Set(5, utf8).LbEdit(6, 0, 0, utf8).Ok();
            Engine().QueueScript(std::move(script));
            TypedReads reads{&routes, {}};
            EXPECT_EQ(gSDK->RunLayoutDialog(d, &TypedReads::Callback, &reads, ""), 1);
            EXPECT_TRUE(Engine().TakeFailures().empty());
            ASSERT_EQ(reads.texts.size(), routes.size());
            for (size_t r = 0; r < routes.size(); ++r) {
                SCOPED_TRACE(std::string(routes[r].name) + ", code page " + std::to_string(codePage) + ", " + utf8);
                EXPECT_EQ(std::string(reads.texts[r].GetCharPtr(), reads.texts[r].GetLength()), bytes);
                EXPECT_EQ(std::u16string(reads.texts[r].GetWideString()), routes[r].exact ? wide : inCodePage);
            }
        }
    }
}

}  // namespace
