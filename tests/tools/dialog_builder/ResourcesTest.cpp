// Every string list entry and dialog layout the control objects and their editors name is in the
// module's resources, and each layout has the items the dialogs work on, of the kinds they expect.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "BuilderFixture.h"
#include "SimDialogs.h"
#include "korvane/ISDK.h"
#include "sdk/TXResStr.h"
#include "tools/dialog_builder/controls/DBControlTables.h"

namespace {

// Shares the builder fixture unchanged; the two tests only read the module's resources and the
// layouts built from them.
class ResourcesTest : public BuilderTest {};

TEST_F(ResourcesTest, EveryStringListEntryTheBuilderNamesExists) {
    // Maps each string list ID to the indexes in it that must hold text; a set per list means an
    // index named by several places is checked once.
    std::map<short, std::set<short>> used = {
        {13000, {1}},
        {13100, {1, 3, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 35, 38, 66}},
        {13150, {1}},
        {13151, {1, 2, 3}},
        {13161, {1, 2, 3, 4, 5, 6}},
        {13221, {}},
    };
    // List 13221 starts empty and is filled here with indexes 1 through 20.
    for (short i = 1; i <= 20; ++i) used[13221].insert(i);
    // Walks the parameter table up to the entry whose universalName is null, adding each
    // parameter's name list and index; the choice table below ends the same way at a null
    // choiceList.
    for (const auto* p = RavidiDorodur::GetControlObjectParams(); p->universalName; ++p) used[p->nameListID].insert(p->nameIndex);
    for (const auto* c = RavidiDorodur::GetControlObjectChoices(); c->choiceList; ++c) used[c->displayListID].insert(c->displayIndex);
    // Pins how many distinct indexes the tables name in lists 13001 and 13002. If a table stops
    // naming a list, operator[] adds an empty set here and the count fails.
    EXPECT_EQ(used[13001].size(), 52u);
    EXPECT_EQ(used[13002].size(), 131u);
    for (const auto& [list, indexes] : used)
        for (short index : indexes) {
            TXString text;
            // An entry that cannot be loaded leaves the text empty, so a zero length marks it as
            // missing.
            LoadResourceStringInto(text, list, index, 2);
            EXPECT_NE(text.GetLength(), 0u) << "string list " << list << " index " << index;
        }
}

TEST_F(ResourcesTest, EveryLayoutHasTheItemsItsDialogUses) {
    // One item a layout must contain, found by its ID.
    struct Item {
        int32_t id;
        const char* kind;  // empty: any kind
    };
    const std::map<short, std::vector<Item>> layouts = {
        {13110, {{8, "editInteger"}, {10, "editText"}, {12, "editText"}, {14, "editText"}, {16, "editText"},
                 {18, "editText"}, {20, "listBrowser"}, {21, "pushButton"}, {22, "pushButton"}, {23, "pushButton"},
                 {24, "pushButton"}, {25, "pushButton"}, {32, "pullDownMenu"}, {34, "pullDownMenu"},
                 {36, "pullDownMenu"}, {38, "pullDownMenu"}, {41, ""}}},
        {13120, {{5, "editText"}, {7, "pullDownMenu"}, {9, "pullDownMenu"}}},
        {13160, {{4, "listBox"}, {5, "pushButton"}, {6, "pushButton"}, {7, "pushButton"}, {8, "pushButton"},
                 {9, "pushButton"}}},
        {13220, {{4, "checkBox"}, {5, "checkBox"}, {7, "listBox"}, {8, "pushButton"}, {9, "pushButton"},
                 {10, "pushButton"}, {11, "pushButton"}, {12, "pushButton"}, {13, ""}, {14, "editInteger"}, {15, ""},
                 {16, "pullDownMenu"}, {17, ""}, {18, "listBox"}, {19, "pushButton"}, {20, "pushButton"},
                 {21, "pushButton"}, {22, "pushButton"}, {23, "pushButton"}, {24, "checkBox"}, {25, ""},
                 {26, "pullDownMenu"}, {27, ""}, {28, "pullDownMenu"}}},
    };
    // ASSERT_NE below leaves the whole test at the first layout whose dialog cannot be found;
    // SCOPED_TRACE names that layout in the failure.
    for (const auto& [id, items] : layouts) {
        SCOPED_TRACE(id);
        const TXString path = MakeDialogLayoutPath(id);
        const int32_t dialogID = gSDK->CreateLayoutFromResourcePath(path.GetCharPtr());
        KorvaneSim::SimDialog* dialog = KorvaneSim::GetDialogs().Find(dialogID);
        ASSERT_NE(dialog, nullptr);
        for (const Item& item : items) {
            const KorvaneSim::SimDialogItem* found = dialog->Find(item.id);
            ASSERT_NE(found, nullptr) << "item " << item.id;
            // An empty kind only checks that the item exists.
            if (*item.kind) {
                EXPECT_EQ(found->kind, item.kind) << "item " << item.id;
            }
        }
    }
}

}  // namespace
