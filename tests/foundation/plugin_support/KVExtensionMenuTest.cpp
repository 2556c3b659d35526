// Menu command extensions and their event sinks, driven by the simulated host through test
// extensions of their own.

#include "foundation/plugin_support/KVExtensionMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HostFixture.h"
#include "SimExtensions.h"
#include "SimResources.h"
#include "TestFiles.h"
#include "TestExtensionEntry.h"
#include "apps/kvhost/CommandLayer.h"
#include "foundation/plugin_support/KVMenu_EventSink.h"
#include "korvane/ModuleEntry.h"

namespace {

using namespace KVFC::PluginSupport;
using namespace Korvane::Extension;
using KorvaneSim::SimExtension;

// What the test sinks saw, and how they answer.
struct MenuScript {
    int executed = 0;
    int enabledAsked = 0;
    int notifications = 0;
    int others = 0;
    bool enabled = true;
    int32_t result = 0;
    int16_t lastItem = -1;
    int refusals = 0;  // factory answers null this many times first
    int sinksMade = 0;
    bool sinkDeleted = false;
};
MenuScript gScript;

class TestMenuSink : public KVMenu_EventSink {
public:
    using KVMenu_EventSink::KVMenu_EventSink;
    ~TestMenuSink() override { gScript.sinkDeleted = true; }
    void OnExecute() override {
        ++gScript.executed;
        gScript.lastItem = GetChunkInfo() ? GetChunkInfo()->chosenItem : -1;
        if (gScript.result) SetResult(gScript.result);
    }
    bool QueryEnabled() override {
        ++gScript.enabledAsked;
        return gScript.enabled;
    }
    void OnNotification(MenuMessage*) override { ++gScript.notifications; }
    int32_t OnOtherEvent(MenuMessage* message) override {
        ++gScript.others;
        return message->kind * 10;
    }
};

// The strings file the test menus read (written by the fixture into a resource folder of its own).
constexpr char kStrings[] =
    "\"Title\" = \"Menu title\";\n\"Category\" = \"Tools\";\n\"Help\" = \"Menu help\";\n"
    "\"Item\" = \"Item one\";\n\"ItemHelp\" = \"Item help\";\n\"Dash\" = \"-\";\n";

const SMenuDefinitionByName kByName = {1, 2, "MenuTest", "Title", "MenuTest", "Category", "MenuTest", "Help",
                                       22, 23, 24, "help.command"};
// An item, a separator (its help is never looked up) and an item whose text is missing.
const SMenuItemDefinitionByName kItems[] = {
    {"MenuTest", "Item", "MenuTest", "ItemHelp", "help.first"},
    {"MenuTest", "Dash", "MenuTest", "SeparatorHelp", nullptr},
    {"MenuTest", "Missing", "MenuTest", "ItemHelp", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

class NamedMenu : public KVExtensionMenu {
public:
    static constexpr KVIID kClassID = "{A0000001-0000-0000-0000-000000000001}"_kviid;
    static constexpr KVIID kKind = Korvane::kKindMenuCommand;
    explicit NamedMenu(HostCallbackPtr callback) : KVExtensionMenu(callback, kByName, kItems, 0) {}
    TXString& GetUniversalName() override {
        fName = "NamedMenu";
        return fName;
    }
    int32_t QueryExtensionValue() override { return 1; }
    IMenuEventSink* CreateMenuEventSink(IKVUnknown* parent) override {
        if (gScript.refusals > 0) {
            --gScript.refusals;
            return nullptr;
        }
        ++gScript.sinksMade;
        return new TestMenuSink(parent);
    }

private:
    TXString fName;
};

const SMenuDefinitionByID kByID = {0, 0, 10000, 1, 10000, 2, -1, 16, 0, 0, nullptr};

class PlainMenu : public KVExtensionMenu {
public:
    static constexpr KVIID kClassID = "{A0000001-0000-0000-0000-000000000002}"_kviid;
    static constexpr KVIID kKind = Korvane::kKindMenuCommand;
    explicit PlainMenu(HostCallbackPtr callback) : KVExtensionMenu(callback, kByID, nullptr, 0) {}
    TXString& GetUniversalName() override {
        fName = "PlainMenu";
        return fName;
    }
    int32_t QueryExtensionValue() override { return 1; }
    IMenuEventSink* CreateMenuEventSink(IKVUnknown* parent) override { return new KVMenu_EventSink(parent); }
    // An extra sink for one id; it gives none the first time it is asked.
    static constexpr KVIID kExtraID = "{A0000001-0000-0000-0000-0000000000EE}"_kviid;
    bool QueryExtraEventSinkIID(KVIID& iid) override {
        ++extraIDQueries;
        iid = kExtraID;
        return true;
    }
    IEventSink* CreateExtraEventSink() override {
        ++extraMade;
        return nullptr;
    }
    int extraIDQueries = 0;
    int extraMade = 0;

private:
    TXString fName;
};

class KVExtensionMenuTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        gScript = MenuScript();
        // A folder of the test's own, removed when the run ends: runs side by side share none.
        fResources = MakeTemporaryFolder("menu-resources");
        std::filesystem::create_directories(fResources / "Quillbox" / "Strings");
        std::ofstream(fResources / "Quillbox" / "Strings" / "MenuTest.kvstrings") << kStrings;
        auto roots = KorvaneSim::SimResources::DefaultRoots();
        roots.insert(roots.begin(), fResources);
        KorvaneSim::GetResources().SetRoots(roots);
        fModule = Host().AttachModule(&TestExtensionEntry<NamedMenu, PlainMenu>::Entry);
        Host().RegisterModule(fModule);
    }
    void TearDown() override {
        EXPECT_EQ(Host().LiveObjects(), 0u);
        EXPECT_EQ(Host().UnknownReleases(), 0u);
        HostFixture::TearDown();
    }
    KorvaneSim::SimModule* fModule = nullptr;
    std::filesystem::path fResources;
};

std::string Text(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

TEST_F(KVExtensionMenuTest, AnswersItsDefinitionFromTheResources) {
    SimExtension host(Host(), NamedMenu::kClassID);
    ASSERT_TRUE(host.Valid());
    auto* menu = static_cast<IExtensionMenu*>(host.Extension());
    EXPECT_EQ(Text(menu->GetTitle()), "Menu title");
    EXPECT_EQ(Text(menu->GetCategory()), "Tools");
    EXPECT_EQ(Text(menu->GetHelpText()), "Menu help");
    int16_t needs = 0, needsNot = 0, created = 0, modified = 0, retired = 0;
    menu->GetNeedsFlags(&needs, &needsNot);
    menu->GetVersionInfo(&created, &modified, &retired);
    EXPECT_EQ(needs, 1);
    EXPECT_EQ(needsNot, 2);
    EXPECT_EQ(created, 22);
    EXPECT_EQ(modified, 23);
    EXPECT_EQ(retired, 24);
    // The item's help id below the count, the command's own for -1 and for the count.
    EXPECT_EQ(Text(menu->GetContextualHelp(0)), "help.first");
    EXPECT_EQ(Text(menu->GetContextualHelp(1)), "");
    EXPECT_EQ(Text(menu->GetContextualHelp(-1)), "help.command");
    EXPECT_EQ(Text(menu->GetContextualHelp(3)), "help.command");
    EXPECT_EQ(host.MenuItems(), (std::vector<std::string>{"Item one", "-", ""}));

    auto* chunk = static_cast<IMenuChunk2Provider*>(host.AskSink(IID_MenuChunkProvider));
    EXPECT_EQ(Text(chunk->GetItemHelpText(0)), "Item help");
    EXPECT_EQ(Text(chunk->GetItemHelpText(1)), "") << "a separator has no help";
    for (const auto& request : KorvaneSim::GetResources().StringRequests()) {
        EXPECT_NE(request.key, "SeparatorHelp") << "the separator's help is never looked up";
        EXPECT_EQ(request.mode, 2);
    }
}

TEST_F(KVExtensionMenuTest, ByIDTakesListTextsAndNoHelpForANonPositiveID) {
    SimExtension host(Host(), PlainMenu::kClassID);
    auto* menu = static_cast<IExtensionMenu*>(host.Extension());
    EXPECT_EQ(Text(menu->GetTitle()), "First");
    EXPECT_EQ(Text(menu->GetCategory()), "Second");
    EXPECT_EQ(Text(menu->GetHelpText()), "");
    EXPECT_TRUE(KorvaneSim::GetResources().HandleRequests().empty()) << "help id -1 loads nothing";
    // No items and chunk type 0: no chunk provider.
    EXPECT_EQ(host.AskSink(IID_MenuChunkProvider), nullptr);
    EXPECT_EQ(host.AskSink(IID_MenuChunkProvider), nullptr);
}

// The sink is made once; later requests give the same object without a reference; the chunk
// provider gets one reference per request.
TEST_F(KVExtensionMenuTest, SinkIsMadeOnceAndChunkProviderCountsRequests) {
    SimExtension host(Host(), NamedMenu::kClassID);
    auto* extension = static_cast<KVExtensionMenu*>(host.Extension());
    IEventSink* sink = host.AskSink(IID_MenuEventSink);
    ASSERT_NE(sink, nullptr);
    auto* menuSink = dynamic_cast<KVMenu_EventSink*>(sink);
    ASSERT_NE(menuSink, nullptr);
    EXPECT_EQ(menuSink->GetRefCount(), 1);
    EXPECT_EQ(Text(menuSink->GetUniversalName()), "NamedMenu");
    EXPECT_EQ(extension->GetRefCount(), 2) << "the host's and the sink's";
    EXPECT_EQ(host.AskSink(IID_MenuEventSink), sink);
    EXPECT_EQ(menuSink->GetRefCount(), 1);
    EXPECT_EQ(gScript.sinksMade, 1);

    auto* chunk = static_cast<IMenuChunk2Provider*>(host.AskSink(IID_MenuChunkProvider));
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(host.AskSink(IID_MenuChunkProvider), chunk);
    EXPECT_EQ(static_cast<KVExtensionMenu::CMenuChunk*>(chunk)->GetRefCount(), 2);
    EXPECT_EQ(chunk->GetItemCount(), 3u);
    EXPECT_EQ(chunk->GetChunkType(), 0);

    // Replacing the items marks the chunk changed until the host clears it.
    EXPECT_FALSE(chunk->GetChunkChanged());
    std::vector<SMenuItem> items;
    extension->GetItems(items);
    items.pop_back();
    extension->SetItems(items);
    EXPECT_TRUE(chunk->GetChunkChanged());
    EXPECT_EQ(chunk->GetItemCount(), 2u);
    chunk->ClearChunkChanged();
    EXPECT_FALSE(chunk->GetChunkChanged());

    // The host's index is checked: past the items, and below them, each text is empty.
    EXPECT_EQ(Text(chunk->GetItemText(1)), Text(items[1].text));
    for (const int64_t index : {int64_t{2}, int64_t{-1}, int64_t{1} << 40}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Text(chunk->GetItemText(index)), "");
        EXPECT_EQ(Text(chunk->GetItemHelpText(index)), "");
        EXPECT_EQ(Text(chunk->GetItemContextualHelp(index)), "");
    }

    EXPECT_EQ(host.AskSink(KVIID()), nullptr) << "an unknown id";
}

// The extension's last reference ends the cached sinks; a sink released early stays cached.
TEST_F(KVExtensionMenuTest, SinksEndWithTheExtension) {
    {
        SimExtension host(Host(), NamedMenu::kClassID);
        IEventSink* sink = host.AskSink(IID_MenuEventSink);
        ASSERT_NE(sink, nullptr);
        // Further releases leave the count at 0 and release nothing more.
        sink->AddRef();
        EXPECT_EQ(sink->Release(), 1);
        EXPECT_FALSE(gScript.sinkDeleted);
    }
    EXPECT_TRUE(gScript.sinkDeleted);
}

TEST_F(KVExtensionMenuTest, AFactoryThatGivesNothingIsAskedAgain) {
    gScript.refusals = 1;
    SimExtension host(Host(), NamedMenu::kClassID);
    EXPECT_EQ(host.AskSink(IID_MenuEventSink), nullptr);
    EXPECT_NE(host.AskSink(IID_MenuEventSink), nullptr);
    EXPECT_EQ(gScript.sinksMade, 1);
}

// The extra id is asked for once; a factory that gives nothing drops the id for good.
TEST_F(KVExtensionMenuTest, ExtraSinkIdIsDroppedWhenNothingIsMade) {
    SimExtension host(Host(), PlainMenu::kClassID);
    auto* menu = dynamic_cast<PlainMenu*>(host.Extension());
    EXPECT_EQ(host.AskSink(PlainMenu::kExtraID), nullptr);
    EXPECT_EQ(host.AskSink(PlainMenu::kExtraID), nullptr);
    EXPECT_NE(host.AskSink(IID_MenuEventSink), nullptr);
    EXPECT_EQ(menu->extraIDQueries, 1);
    EXPECT_EQ(menu->extraMade, 1);
}

// Every message kind through the host's sink.
TEST_F(KVExtensionMenuTest, EventDispatchByKind) {
    SimExtension host(Host(), NamedMenu::kClassID);
    MenuChunkInfo execute(kMenuExecute, 2);
    EXPECT_EQ(host.SendMenu(execute), 0);
    EXPECT_EQ(gScript.executed, 1);
    EXPECT_EQ(gScript.lastItem, 2);

    MenuChunkInfo query(kMenuQueryEnabled, 1);
    EXPECT_EQ(host.SendMenu(query), kMenuItemEnabled);
    gScript.enabled = false;
    EXPECT_EQ(host.SendMenu(query), kMenuItemDisabled);

    for (int32_t kind : {kMenuNotifyA, kMenuNotifyB}) {
        MenuMessage note(kind);
        EXPECT_EQ(host.SendMenu(note), 0);
    }
    EXPECT_EQ(gScript.notifications, 2);

    MenuMessage ignored(kMenuIgnored);
    EXPECT_EQ(host.SendMenu(ignored), 0);
    MenuMessage other(8);
    EXPECT_EQ(host.SendMenu(other), 80);
    EXPECT_EQ(gScript.others, 1);
    EXPECT_EQ(gScript.enabledAsked, 2);

    // A result set once is answered from then on, also for the enable query.
    gScript.result = 5;
    EXPECT_EQ(host.SendMenu(execute), 5);
    EXPECT_EQ(host.SendMenu(query), 5);
    EXPECT_EQ(gScript.enabledAsked, 3);

    // A plain message of kind 3 executes without chunk info.
    MenuMessage plain(kMenuExecute);
    EXPECT_EQ(host.SendMenu(plain), 5);
    EXPECT_EQ(gScript.lastItem, -1);
}

// The host's protocol: ask, and execute only what is enabled.
TEST_F(KVExtensionMenuTest, TheHostRunsOnlyEnabledCommands) {
    SimExtension host(Host(), NamedMenu::kClassID);
    auto run = host.RunMenuCommand(1);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->enabledAnswer, kMenuItemEnabled);
    EXPECT_EQ(run->executeAnswer, 0);
    gScript.enabled = false;
    run = host.RunMenuCommand(1);
    EXPECT_EQ(run->enabledAnswer, kMenuItemDisabled);
    EXPECT_FALSE(run->executeAnswer);
    EXPECT_EQ(gScript.executed, 1);
}

// kvhost runs a command as the host does, and one that answers it is disabled never executed: the
// node and tool commands say so rather than print what an unrun dialog left.
TEST_F(KVExtensionMenuTest, KvhostRefusesACommandThatDidNotExecute) {
    using KvhostCommand::ExecuteMenuCommand;
    using KvhostCommand::RunToolMenuCommand;
    EXPECT_EQ(ExecuteMenuCommand(Host(), "NamedMenu"), "");
    EXPECT_EQ(gScript.executed, 1);
    gScript.enabled = false;
    EXPECT_EQ(ExecuteMenuCommand(Host(), "NamedMenu"), "'NamedMenu' is disabled and did not run");
    EXPECT_EQ(RunToolMenuCommand(Host(), "NamedMenu"), "'NamedMenu' is disabled and did not run");
    EXPECT_EQ(gScript.executed, 1);
    gScript.enabled = true;
    gScript.refusals = 1;
    EXPECT_EQ(ExecuteMenuCommand(Host(), "NamedMenu"), "'NamedMenu' gives no event sink");
    EXPECT_EQ(ExecuteMenuCommand(Host(), "Unknown"), "no menu command named 'Unknown'");
    EXPECT_EQ(RunToolMenuCommand(Host(), "Unknown"), "no menu command named 'Unknown' (is the internal-tools gate on?)");
}

// Item tables by id: a row of zeros ends them, also as the first row.
TEST_F(KVExtensionMenuTest, ByIDItemTablesEndAtARowOfZeros) {
    static const SMenuItemDefinitionByID items[] = {{10000, 1, 10000, "a"}, {0, 0, 0, nullptr}, {10000, 2, 0, nullptr}};
    static const SMenuItemDefinitionByID none[] = {{0, 0, 0, nullptr}, {10000, 2, 0, nullptr}};
    struct Menu : KVExtensionMenu {
        Menu(HostCallbackPtr callback, const SMenuItemDefinitionByID* table)
            : KVExtensionMenu(callback, kByID, table, 0) {}
        TXString& GetUniversalName() override { return fName; }
        int32_t QueryExtensionValue() override { return 1; }
        IMenuEventSink* CreateMenuEventSink(IKVUnknown*) override { return nullptr; }
        std::vector<SMenuItem> Items() const {
            std::vector<SMenuItem> out;
            GetItems(out);
            return out;
        }
        TXString fName;
    };
    Menu withItem(Callback(), items);
    ASSERT_EQ(withItem.Items().size(), 1u);
    EXPECT_EQ(Text(withItem.Items()[0].text), "First");
    EXPECT_EQ(Text(withItem.Items()[0].contextualHelpID), "a");
    EXPECT_EQ(Text(withItem.Items()[0].helpText), "Text resource\nof two lines.");
    Menu empty(Callback(), none);
    EXPECT_TRUE(empty.Items().empty());
}

}  // namespace
