// The builder's menu "DBMenu": its nine item texts, and one table over the items, each chosen on a
// prepared layer with the effect it must have; item numbers outside 1 to 9 do nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LayoutCommandFixture.h"
#include "SimDialogs.h"
#include "SimChoosers.h"
#include "SimPluginObjects.h"
#include "TestFiles.h"
#include "tools/dialog_builder/CExtMenuDBMenu.h"

namespace {

using KorvaneSim::GetDialogs;
using KorvaneSim::GetDocument;
using KorvaneSim::GetPluginObjects;

// A plain fixture used only for the item-count test.
class BuilderMenuTest : public LayoutCommandTest {};

TEST_F(BuilderMenuTest, TheCommandOffersNineItems) {
    KorvaneSim::SimExtension menu(Host(), *RavidiDorodur::CExtMenuDBMenu::GetClassID());
    ASSERT_TRUE(menu.Valid());
    EXPECT_EQ(menu.UniversalName(), "DBMenu");
    const std::vector<std::string> items = menu.MenuItems();
    // Nine items are required, but only the first and last texts are checked.
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0], "Test Run Layout");
    EXPECT_EQ(items[8], "Alert Tester...");
}

// A null prepare is skipped; a null check means the item must leave the document dump and the
// dialog count as they were.
struct ItemCase {
    int16_t item;
    const char* effect;
    std::function<void(LayoutCommandTest&)> prepare;
    std::function<void(LayoutCommandTest&, QNObjectHandle control)> check;
};

// The table's lambdas capture nothing, so the item-7 cancel case and the file cases reach the
// running fixture and the temporary folder through these.
LayoutCommandTest* gCurrent = nullptr;
std::string gFolder;

// Makes the fixture's protected helpers public so the non-member lambdas can call them after a
// static_cast.
class MenuItems : public LayoutCommandTest {
public:
    using LayoutCommandTest::PlaceLegacy;
    using LayoutCommandTest::Queue;
    using LayoutCommandTest::ObjectsNamed;
};

TEST_F(MenuItems, EachItemRunsItsCommand) {
    gCurrent = this;
    // An empty folder name means the folder could not be made, and the file cases would write
    // nowhere.
    gFolder = MakeTemporaryFolder("menu");
    ASSERT_FALSE(gFolder.empty());
    // Order matters: the item-8 case writes menu.xml, and the item-7 case after it imports that
    // file.
    const ItemCase cases[] = {
        {1, "the test run shows the layout's dialog",
         [](LayoutCommandTest& t) { static_cast<MenuItems&>(t).Queue("dialog\nok\n"); },
         [](LayoutCommandTest&, QNObjectHandle) { EXPECT_EQ(GetDialogs().Dialogs().size(), 1u); }},
        {2, "the layout properties dialog runs",
         [](LayoutCommandTest& t) { static_cast<MenuItems&>(t).Queue("dialog\ncancel\n"); },
         [](LayoutCommandTest&, QNObjectHandle) { EXPECT_FALSE(GetDialogs().Dialogs().empty()); }},
        {3, "every control is reset", nullptr,
         [](LayoutCommandTest&, QNObjectHandle control) {
             EXPECT_EQ(GetPluginObjects().Find(control)->recalculations, 2);
         }},
        {5, "the control-ID dialog runs",
         [](LayoutCommandTest& t) {
             // The script names the dialog context, expects control 4 to read "true", then presses
             // OK.
             static_cast<MenuItems&>(t).Queue("dialog context \"KVFCExporterShowCPPCtrlIDs\"\nexpect 4 checked \"true\"\nok\n");
         },
         [](LayoutCommandTest&, QNObjectHandle) { EXPECT_EQ(GetDialogs().Dialogs().back()->title, "C++ Control IDs"); }},
        {6, "legacy objects are converted",
         [](LayoutCommandTest& t) { static_cast<MenuItems&>(t).PlaceLegacy("ZE5 Check Box", 50, 0, {{0, "9"}}); },
         [](LayoutCommandTest& t, QNObjectHandle) {
             // The fresh check box and the converted legacy object make two controls, and no
             // object under the legacy name is left.
             EXPECT_EQ(static_cast<MenuItems&>(t).ObjectsNamed("RavidiDorodurControl").size(), 2u);
             EXPECT_TRUE(static_cast<MenuItems&>(t).ObjectsNamed("ZE5 Check Box").empty());
         }},
        {9, "the alert tester runs",
         [](LayoutCommandTest& t) {
             static_cast<MenuItems&>(t).Queue("dialog context \"MenuDBShowAlert\"\nclick 10\nok\n");
         },
         [](LayoutCommandTest&, QNObjectHandle) { EXPECT_EQ(GetDialogs().Alerts().size(), 1u); }},
        {4, "the layout is arranged",
         [](LayoutCommandTest&) {},
         [](LayoutCommandTest&, QNObjectHandle control) {
             // Arranging may recalculate the control more than once, so only a lower bound is
             // checked.
             EXPECT_GE(GetPluginObjects().Find(control)->recalculations, 2);
         }},
        {7, "a cancelled import clears the selection and changes nothing else",
         [](LayoutCommandTest&) {
             // Every control is selected first, so the check can show that the cancelled import
             // cleared the selection.
             KorvaneSim::QueueChooserCancel();
             for (QNObjectHandle object : static_cast<MenuItems&>(*gCurrent).ObjectsNamed("RavidiDorodurControl"))
                 GetDocument().Peek(object)->selected = true;
         },
         [](LayoutCommandTest& t, QNObjectHandle control) {
             EXPECT_EQ(GetDocument().FirstSelected(), nullptr);
             EXPECT_EQ(static_cast<MenuItems&>(t).ObjectsNamed("RavidiDorodurControl"),
                       std::vector<QNObjectHandle>{control});
         }},
        {8, "the layout is written as XML",
         [](LayoutCommandTest&) { KorvaneSim::QueueChooserPath(gFolder + "/menu.xml"); },
         [](LayoutCommandTest&, QNObjectHandle) {
             EXPECT_NE(ReadFileBytes(gFolder + "/menu.xml").find("<Control"), std::string::npos);
         }},
        {7, "the written layout comes back beside the control there",
         [](LayoutCommandTest&) { KorvaneSim::QueueChooserPath(gFolder + "/menu.xml"); },
         [](LayoutCommandTest& t, QNObjectHandle) {
             EXPECT_EQ(static_cast<MenuItems&>(t).ObjectsNamed("RavidiDorodurControl").size(), 2u);
         }},
        {0, "nothing", nullptr, nullptr},
        {10, "nothing", nullptr, nullptr},
        {-1, "nothing", nullptr, nullptr},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + ": " + c.effect);
        // Each case starts from a layer holding one freshly placed check box.
        for (QNObjectHandle object : ObjectsNamed("RavidiDorodurControl")) GetPluginObjects().Delete(object);
        const QNObjectHandle control = Place("kCheckBox", 0, 0);
        if (c.prepare) c.prepare(*this);
        const size_t dialogs = GetDialogs().Dialogs().size();
        const std::string before = GetDocument().Dump();
        // The menu has to answer for every number, including those outside the range.
        ASSERT_TRUE(Menu(c.item).has_value());
        if (c.check) {
            c.check(*this, control);
        } else {
            EXPECT_EQ(GetDocument().Dump(), before);
            EXPECT_EQ(GetDialogs().Dialogs().size(), dialogs);
        }
        // Dialog and alert lists start empty for each case; the item-1 and item-9 checks count
        // exactly one.
        GetDialogs().Reset();
    }
    // Removes the written XML along with the folder.
    std::filesystem::remove_all(gFolder);
}

}  // namespace
