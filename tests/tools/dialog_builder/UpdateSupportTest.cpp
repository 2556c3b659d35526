// The update support as the host drives it: after the user selects, the host sends 'SELC' until
// the selection settles. A lone live link becomes its parent control, links leave a selection of
// several objects, and nothing changes for a dead link or on a layer without a layout.
#include "tools/dialog_builder/CDBUpdateSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "BuilderFixture.h"
#include "SimUpdateSupports.h"
#include "foundation/objects/KVObject.h"
#include "tools/dialog_builder/controls/CLayoutData.h"

namespace {

using KorvaneSim::SelectedObjects;
using KorvaneSim::UserSelect;
using Handles = std::vector<QNObjectHandle>;

class UpdateSupportTest : public BuilderTest {
protected:
    // Two controls, a with b as its right neighbour, and the link between them.
    void MakeLayout(bool withLayoutData) {
        if (withLayoutData) RavidiDorodur::Controls::CLayoutData().SaveToLayer(Layer());
        a = Place("kStaticText", 0, 0);
        b = Place("kEditTextBox", 100, 0);
        SetText(a, "__RightUUID", Text(b, "__UUID"));
        Recalculate(a);
        const Handles links = ObjectsNamed("Ravidi Dorodur Link");
        ASSERT_EQ(links.size(), 1u);
        link = links[0];
        ASSERT_EQ(Text(link, "ParentObj"), Text(a, "__UUID"));
    }
    QNObjectHandle a = nullptr, b = nullptr, link = nullptr;
};

TEST_F(UpdateSupportTest, LoneLiveLinkSelectsItsParentAndTheSelectionSettles) {
    MakeLayout(true);
    EXPECT_EQ(KorvaneSim::GetUpdateSupportState().supports, 1u);
    const int64_t before = KorvaneSim::GetUpdateSupportState().deliveries;
    UserSelect({link});
    EXPECT_EQ(SelectedObjects(), (Handles{a}));
    // Once for the user's selection, once for the handler's own change, which changes nothing more.
    EXPECT_EQ(KorvaneSim::GetUpdateSupportState().deliveries - before, 2);
    EXPECT_FALSE(KorvaneSim::GetUpdateSupportState().runaway);
    EXPECT_FALSE(KorvaneSim::GetDocument().CallsOf(170).empty());
    EXPECT_FALSE(KorvaneSim::GetDocument().CallsOf(176).empty());
}

TEST_F(UpdateSupportTest, ParentUUIDMatchesIgnoringCase) {
    MakeLayout(true);
    std::string lower = Text(a, "__UUID");
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_NE(lower, Text(link, "ParentObj"));
    SetText(a, "__UUID", lower);  // the object keeps its name, so the link's ends stay live
    UserSelect({link});
    EXPECT_EQ(SelectedObjects(), (Handles{a}));
}

TEST_F(UpdateSupportTest, LinksLeaveASelectionOfSeveralObjects) {
    MakeLayout(true);
    UserSelect({a, b, link});
    EXPECT_EQ(SelectedObjects(), (Handles{a, b}));
}

TEST_F(UpdateSupportTest, LoneDeadLinkStaysSelected) {
    MakeLayout(true);
    SetText(link, "RelatedObj", "{no such object}");
    UserSelect({link});
    EXPECT_EQ(SelectedObjects(), (Handles{link}));
}

TEST_F(UpdateSupportTest, LayerWithoutLayoutDataIsLeftAlone) {
    MakeLayout(false);
    // The controls' recalculations keep a layout record on their layer; this layer loses it.
    for (QNObjectHandle block : KorvaneSim::GetDocument().AuxDataOf(Layer()))
        KVFC::KVObjects::KVObject(Layer()).DeleteAuxObject(block);
    ASSERT_FALSE(RavidiDorodur::Controls::CLayoutData::HasLayoutData(Layer()));
    UserSelect({link});
    EXPECT_EQ(SelectedObjects(), (Handles{link}));
    UserSelect({a, link});
    EXPECT_EQ(SelectedObjects(), (Handles{a, link}));
}

}  // namespace
