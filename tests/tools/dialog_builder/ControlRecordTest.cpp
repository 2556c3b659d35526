// The control object's definition as the host reads it, and the control record that loads,
// normalises and saves a control's parameters.
#include "tools/dialog_builder/controls/CControlData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "BuilderFixture.h"
#include "SimParametricDefinitions.h"
#include "SimRecordTextForms.h"
#include "tools/dialog_builder/controls/DBControlTables.h"

namespace {

using RavidiDorodur::Controls::CControlData;
using RavidiDorodur::Controls::AlignmentsEqual;
using RavidiDorodur::Controls::SControlAlignment;
namespace Forms = KorvaneSim::TextForms;

// Adds nothing to BuilderTest, so each test starts from the fixture's host state; the calls such
// as PlaceUnrecalculated, Text and SetText used below come from the fixture or its included
// headers.
class ControlRecordTest : public BuilderTest {};

// Reads the control's parametric definition from the host and checks its shape: 52 fields, the
// field types of ten named parameters, and that choice lists and their display names agree field
// by field.
TEST_F(ControlRecordTest, TheHostReadsFiftyTwoParametersAndTenChoiceListsOf131Choices) {
    const KorvaneSim::SimParametricDefinition* definition =
        KorvaneSim::CurrentParametricDefinitions()->Find("RavidiDorodurControl");
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->localizedName, "Dialog Control");
    ASSERT_EQ(definition->format.size(), 52u);
    // Only these ten names have their field type checked; every other field is held only by the
    // per-field rules in the loop.
    const std::map<std::string, int32_t> styles = {
        {"__UUID", 4}, {"type", 8}, {"id", 1}, {"bValue", 2}, {"ControlPoint00X", 10}, {"ControlPoint02Y", 11},
        {"__savedHandleBottomY", 7}, {"__fVisControlWidth", 3}, {"popupResourceType", 8}, {"hasFrame", 2}};
    // Keyed by the whole vector of choice names, so two fields that carry an identical list count
    // once.
    std::map<std::vector<std::string>, size_t> lists;  // distinct choice lists and their sizes
    for (const KorvaneSim::SimParameterField& field : definition->format) {
        SCOPED_TRACE(field.universalName);
        EXPECT_FALSE(field.localizedName.empty());
        EXPECT_EQ(field.defaultImperial, field.defaultMetric);
        if (auto it = styles.find(field.universalName); it != styles.end()) {
            EXPECT_EQ(field.fieldType, it->second);
        }
        // A field has choices exactly when its type is 8: a type-8 field with no names, or names
        // on any other type, fails here.
        EXPECT_EQ(field.fieldType == 8, !field.choiceNames.empty());
        ASSERT_EQ(field.choiceNames.size(), field.choiceDisplayNames.size());
        for (const std::string& display : field.choiceDisplayNames) EXPECT_FALSE(display.empty());
        // A repeated list overwrites its own key with the same size, so shared lists are not
        // counted twice toward the total below.
        if (!field.choiceNames.empty()) lists[field.choiceNames] = field.choiceNames.size();
    }
    size_t choices = 0;
    for (const auto& [names, count] : lists) choices += count;
    // Ten distinct lists whose sizes sum to 131, the same count the choice table must hold below,
    // so the table carries each distinct list once.
    EXPECT_EQ(lists.size(), 10u);
    EXPECT_EQ(choices, 131u);
    // Indexes are positions in the definition's field order, so moving a field breaks these
    // checks; field 15's first choice is stored as "KRight" with a capital K and is compared as
    // exact text.
    EXPECT_EQ(definition->format[2].choiceNames[3], "kStyledStaticText");
    EXPECT_EQ(definition->format[15].choiceNames[0], "KRight");

    // Each list stands together in the table, which ends after 131 entries.
    std::set<int16_t> closed;
    // Starts at 0, the value that also ends the table, so the first change away from 0 is never
    // taken for a split.
    int16_t current = 0;
    size_t entries = 0;
    // The table ends at the first entry whose choiceList is 0; entries counts the rows before it.
    for (const auto* c = RavidiDorodur::GetControlObjectChoices(); c->choiceList != 0; ++c, ++entries) {
        if (c->choiceList != current) {
            // On each change of list number the list being left is closed; a failed insert means
            // that number was left before, which is allowed only for the starting 0.
            EXPECT_TRUE(closed.insert(current).second || current == 0);
            // For the sequence 1,1,2,1: leaving 1 closes it, leaving 2 closes 2, and the final 1
            // is found in closed, reported as list 1 split.
            EXPECT_EQ(closed.count(c->choiceList), 0u) << "list " << c->choiceList << " is split";
            current = c->choiceList;
        }
    }
    EXPECT_EQ(entries, 131u);
}

TEST_F(ControlRecordTest, ANewObjectLoadsTheReadingsOfItsDefaults) {
    const QNObjectHandle object = PlaceUnrecalculated("kStaticText", 0, 0);
    // The host holds these as display texts; Load below turns both into the number 0.
    EXPECT_EQ(Text(object, "renderMode"), "Wireframe");
    EXPECT_EQ(Text(object, "viewMode"), "Top/Plan");
    CControlData data;
    // Load reads values as they are: id stays 0 and __UUID is not filled until Normalize runs.
    data.Load(object);
    EXPECT_EQ(Str(data.type), "kStaticText");
    EXPECT_EQ(data.id, 0u);
    EXPECT_EQ(Str(data.constName), "Unnamed");
    EXPECT_EQ(Str(data.label), "None");
    EXPECT_EQ(data.renderMode, 0);  // kWireframe
    EXPECT_EQ(data.viewMode, 0);    // kTopPlan
    EXPECT_EQ(data.realEditType, 0);
    // With no __arrAlignments text and the default group, no alignment entry is built.
    EXPECT_TRUE(data.alignments.empty());
    EXPECT_TRUE(data.hasFrame);
    EXPECT_FALSE(data.isLeftCtrl);
    EXPECT_EQ(Str(data.staticTextColor), "0:0:0");
    // Normalize raises the loaded id 0 to 4 and gives the record a 38-character __UUID, the braced
    // length used by the texts elsewhere in these tests.
    data.Normalize();
    EXPECT_EQ(data.id, 4u);
    EXPECT_EQ(data.__UUID.GetLength(), 38u);
}

// Shows how Load joins __arrAlignments with alignGroup, alignEdge and alignMode: a group other
// than empty or "0" becomes the first entry with the edge and mode of the single parameters (kLeft
// reads as 2, kResize as 0), replacing the list's first piece, as P becomes R in the first case,
// or standing alone when the list is empty; a group of "0" or empty yields no entries even when
// the list holds valid pieces.
TEST_F(ControlRecordTest, AlignmentParametersJoinTheListText) {
    struct Case {
        const char* list;
        const char* group;
        const char* edge;
        std::vector<std::tuple<std::string, int32_t, int32_t>> entries;
    };
    const Case cases[] = {
        {"P|0|1;Q|2|0;", "R", "kLeft", {{"R", 2, 0}, {"Q", 2, 0}}},
        {"A|0|1;", "0", "kLeft", {}},
        {"", "G", "KRight", {{"G", 0, 0}}},
        {"X|1;B|1|1;", "", "kBottom", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const QNObjectHandle object = PlaceUnrecalculated("kCheckBox", 0, 0);
        SetText(object, "__arrAlignments", c.list);
        SetText(object, "alignGroup", c.group);
        SetText(object, "alignEdge", c.edge);
        SetText(object, "alignMode", "kResize");
        CControlData data;
        data.Load(object);
        // ASSERT stops this case before indexing past a short alignments vector.
        ASSERT_EQ(data.alignments.size(), c.entries.size());
        for (size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(Str(data.alignments[i].group), std::get<0>(c.entries[i]));
            EXPECT_EQ(data.alignments[i].edge, std::get<1>(c.entries[i]));
            EXPECT_EQ(data.alignments[i].mode, std::get<2>(c.entries[i]));
        }
    }
}

// The object is placed at (10.7, -3.2) turned by 30 degrees, whose sine gives the 0.5 checked in
// the matrix.
TEST_F(ControlRecordTest, LoadingStraightensATurnedObjectOntoWholeUnits) {
    const QNObjectHandle object = PlaceUnrecalculated("kPushButton", 10.7, -3.2, 30);
    EXPECT_NEAR(MatrixOf(object).a01, 0.5, 1e-12);
    CControlData data;
    data.Load(object);
    // Fractions are dropped toward zero: 10.7 gives 10 and -3.2 gives -3.
    EXPECT_EQ(data.position.x, 10);
    EXPECT_EQ(data.position.y, -3);
    // Load changes the object itself, not only the record: it is left unturned at the whole-unit
    // position.
    ExpectUnturnedAt(object, 10, -3);
}

// Save compares with the loaded values, and this shows the comparison per field: label, constName,
// helpText and the alignment group count a change of letter case as a change and are written,
// while __UUID and a choice name such as staticTextStyle count it as equal, so the stored texts
// stay.
TEST_F(ControlRecordTest, TextsChangedOnlyInLetterCaseAreWrittenButIdentifiersAndNamesOfChoicesAreNot) {
    const QNObjectHandle object = PlaceUnrecalculated("kStaticText", 0, 0);
    SetText(object, "__UUID", "{ABCDEF00-0000-1000-8000-000000000001}");
    SetText(object, "label", "Width");
    SetText(object, "constName", "kWidth");
    SetText(object, "helpText", "the width");
    SetText(object, "staticTextStyle", "kBoldStyle");
    SetText(object, "__arrAlignments", "grp|0|0;");
    SetText(object, "alignGroup", "grp");
    CControlData data;
    data.Load(object);
    data.label = "WIDTH";
    data.constName = "kWIDTH";
    data.helpText = "The width";
    data.__UUID = "{abcdef00-0000-1000-8000-000000000001}";
    data.staticTextStyle = "KBOLDSTYLE";
    data.alignments[0].group = "GRP";
    data.Save(object);
    EXPECT_EQ(Text(object, "label"), "WIDTH");
    EXPECT_EQ(Text(object, "constName"), "kWIDTH");
    EXPECT_EQ(Text(object, "helpText"), "The width");
    EXPECT_EQ(Text(object, "alignGroup"), "GRP");
    // The alignment group is written both to alignGroup and inside the list text.
    EXPECT_EQ(Text(object, "__arrAlignments"), "GRP|0|0;");
    EXPECT_EQ(Text(object, "__UUID"), "{ABCDEF00-0000-1000-8000-000000000001}");
    EXPECT_EQ(Text(object, "staticTextStyle"), "kBoldStyle");
}

// __RightUUID equals the object's own __UUID when letter case is ignored (A against a), so Load
// clears it; __BottomUUID ends in B and is kept.
TEST_F(ControlRecordTest, ALinkToItselfIsDroppedAndSavedEmpty) {
    const QNObjectHandle object = PlaceUnrecalculated("kStaticText", 0, 0);
    SetText(object, "__UUID", "{00000000-0000-1000-8000-00000000000A}");
    SetText(object, "__RightUUID", "{00000000-0000-1000-8000-00000000000a}");
    SetText(object, "__BottomUUID", "{00000000-0000-1000-8000-00000000000B}");
    CControlData data;
    data.Load(object);
    EXPECT_EQ(Str(data.__RightUUID), "");
    EXPECT_EQ(Str(data.__BottomUUID), "{00000000-0000-1000-8000-00000000000B}");
    // The record now holds an empty text where a non-empty one was loaded, so Save writes the
    // empty text.
    data.Save(object);
    EXPECT_EQ(Text(object, "__RightUUID"), "");
}

// A staticStyleType that does not read as a number loads as 0; Save then sees no change against
// the loaded 0 and leaves "abc", and only the changed value 105 is written, as decimal text.
TEST_F(ControlRecordTest, AStyleTypeThatIsNoNumberLoadsAsZeroAndStaysUntilChanged) {
    const QNObjectHandle object = PlaceUnrecalculated("kStyledStaticText", 0, 0);
    SetText(object, "staticStyleType", "abc");
    CControlData data;
    data.Load(object);
    EXPECT_EQ(data.staticStyleType, 0);
    data.Save(object);
    EXPECT_EQ(Text(object, "staticStyleType"), "abc");
    data.staticStyleType = 105;
    data.Save(object);
    EXPECT_EQ(Text(object, "staticStyleType"), "105");
}

// Load keeps the negative id -5 as read; Normalize raises it to 4, the same value it gave a loaded
// 0.
TEST_F(ControlRecordTest, NormalizeRaisesNegativeIdsAndCleansTheName) {
    const QNObjectHandle object = PlaceUnrecalculated("kStaticText", 0, 0);
    SetLong(object, "id", -5);
    // Normalize trims the whitespace at both ends and turns each inner tab or space into an
    // underscore, giving "my_long_name".
    SetText(object, "constName", " \tmy\tlong name \t");
    CControlData data;
    data.Load(object);
    EXPECT_EQ(static_cast<int64_t>(data.id), -5);
    data.Normalize();
    EXPECT_EQ(data.id, 4u);
    EXPECT_EQ(Str(data.constName), "my_long_name");
    // A name of only spaces trims to nothing and falls back to the default name.
    data.constName = "  ";
    data.Normalize();
    EXPECT_EQ(Str(data.constName), "Unnamed");  // the builder's default name
    data.Save(object);
    EXPECT_EQ(Long(object, "id"), 4);
}

// A record nobody loaded has no values to compare with: it writes every parameter it holds.
TEST_F(ControlRecordTest, ARecordThatWasNeverLoadedWritesEveryParameter) {
    // With no loaded values Save writes every field, so each value set on the object just before
    // is overwritten by the record's: margin 7 becomes 1, id 9 becomes 0, the angle edit type
    // becomes the type numbered 0, enabled becomes the false text and ControlPoint02X 5 becomes 0.
    const QNObjectHandle object = PlaceUnrecalculated("kEditTextBox", 0, 0);
    CControlData data;  // the constructor's values
    data.__UUID = "{00000000-0000-1000-8000-0000000000C1}";
    data.constName = "kName";
    data.bValue = false;
    data.enabled = false;
    data.id = 0;
    data.realEditType = 0;
    data.margin = "1";
    data.controlPoint2.SetPoint(0, 0);
    SetText(object, "margin", "7");
    SetLong(object, "id", 9);
    SetText(object, "realEditType", "kEditRealType_Angle");
    SetText(object, "enabled", "True");
    SetReal(object, "ControlPoint02X", 5);
    data.Save(object);
    EXPECT_EQ(Text(object, "__UUID"), "{00000000-0000-1000-8000-0000000000C1}");
    EXPECT_EQ(Text(object, "constName"), "kName");
    EXPECT_EQ(Text(object, "margin"), "1");
    EXPECT_EQ(Long(object, "id"), 0);
    EXPECT_EQ(Text(object, "realEditType"), "kEditRealType_RealNumber");
    EXPECT_EQ(Text(object, "enabled"), Forms::BoolText(false));
    EXPECT_EQ(Real(object, "ControlPoint02X"), 0);
    // The record's alignments are empty, and Save writes the group "0" for that, the text Load
    // reads back as no alignment.
    EXPECT_EQ(Text(object, "alignGroup"), "0");
}

// Each field of a loaded record, changed alone, writes its own parameters and no other; the type
// and the lock are read but never written. A field Load or Save skips, or one written under
// another field's name, shows here.
TEST_F(ControlRecordTest, EachFieldChangedAloneWritesItsOwnParametersOnly) {
    // Each case changes one field of a loaded record and names the exact set of parameters whose
    // text must change; the final case, with an empty set, changes only the type and the lock.
    struct Case {
        std::set<std::string> written;
        void (*change)(CControlData&);
    };
    const Case cases[] = {
        {{"__UUID"}, [](CControlData& d) { d.__UUID = "{00000000-0000-1000-8000-0000000000F1}"; }},
        {{"id"}, [](CControlData& d) { d.id = 77; }},
        {{"constName"}, [](CControlData& d) { d.constName = "kOther"; }},
        {{"label"}, [](CControlData& d) { d.label = "Other"; }},
        {{"value"}, [](CControlData& d) { d.value = "v"; }},
        {{"bValue"}, [](CControlData& d) { d.bValue = !d.bValue; }},
        {{"helpText"}, [](CControlData& d) { d.helpText = "help"; }},
        {{"horzOffset"}, [](CControlData& d) { d.horzOffset = "5"; }},
        {{"vertOffset"}, [](CControlData& d) { d.vertOffset = "6"; }},
        {{"visible"}, [](CControlData& d) { d.visible = !d.visible; }},
        {{"enabled"}, [](CControlData& d) { d.enabled = !d.enabled; }},
        {{"bindLeft"}, [](CControlData& d) { d.bindLeft = 1; }},
        {{"bindRight"}, [](CControlData& d) { d.bindRight = 2; }},
        {{"bindTop"}, [](CControlData& d) { d.bindTop = 1; }},
        {{"bindBottom"}, [](CControlData& d) { d.bindBottom = 2; }},
        {{"ctrlWidth"}, [](CControlData& d) { d.ctrlWidth = "40"; }},
        {{"ctrlHeight"}, [](CControlData& d) { d.ctrlHeight = "41"; }},
        {{"ctrlLinesCnt"}, [](CControlData& d) { d.ctrlLinesCnt = "3"; }},
        {{"__RightUUID"}, [](CControlData& d) { d.__RightUUID = "{00000000-0000-1000-8000-0000000000F2}"; }},
        {{"__BottomUUID"}, [](CControlData& d) { d.__BottomUUID = "{00000000-0000-1000-8000-0000000000F3}"; }},
        {{"__arrAlignments", "alignGroup", "alignEdge", "alignMode"},
         [](CControlData& d) { d.alignments = {SControlAlignment{TXString("G"), 2, 1}}; }},
        {{"ControlPoint00X", "ControlPoint00Y"}, [](CControlData& d) { d.controlPoint0.SetPoint(3, 4); }},
        {{"ControlPoint01X", "ControlPoint01Y"}, [](CControlData& d) { d.controlPoint1.SetPoint(5, 6); }},
        {{"ControlPoint02X", "ControlPoint02Y"}, [](CControlData& d) { d.controlPoint2.SetPoint(7, 8); }},
        {{"__savedHandleRightX", "__savedHandleRightY"}, [](CControlData& d) { d.savedHandleRight.SetPoint(9, 10); }},
        {{"__savedHandleBottomX", "__savedHandleBottomY"}, [](CControlData& d) { d.savedHandleBottom.SetPoint(11, 12); }},
        {{"realEditType"}, [](CControlData& d) { d.realEditType = 2; }},
        {{"imagePICT"}, [](CControlData& d) { d.imagePICT = !d.imagePICT; }},
        {{"multiSelect"}, [](CControlData& d) { d.multiSelect = !d.multiSelect; }},
        {{"sizeToText"}, [](CControlData& d) { d.sizeToText = !d.sizeToText; }},
        {{"__fVisControlWidth"}, [](CControlData& d) { d.__fVisControlWidth = 77; }},
        {{"__fVisControlHeight"}, [](CControlData& d) { d.__fVisControlHeight = 78; }},
        {{"margin"}, [](CControlData& d) { d.margin = "4"; }},
        {{"renderMode"}, [](CControlData& d) { d.renderMode = 3; }},
        {{"viewMode"}, [](CControlData& d) { d.viewMode = 4; }},
        {{"hasFrame"}, [](CControlData& d) { d.hasFrame = !d.hasFrame; }},
        {{"isLeftCtrl"}, [](CControlData& d) { d.isLeftCtrl = !d.isLeftCtrl; }},
        {{"createCondition"}, [](CControlData& d) { d.createCondition = "a > 1"; }},
        {{"staticStyleType"}, [](CControlData& d) { d.staticStyleType = 3; }},
        {{"staticTextColor"}, [](CControlData& d) { d.staticTextColor = "1:2:3"; }},
        {{"staticTextStyle"}, [](CControlData& d) { d.staticTextStyle = "kItalicStyle"; }},
        {{"popupResourceType"}, [](CControlData& d) { d.popupResourceType = 1; }},
        {{}, [](CControlData& d) {
             d.type = "kPushButton";
             d.__locked = !d.__locked;
         }},
    };
    const KorvaneSim::SimParametricDefinition* definition =
        KorvaneSim::CurrentParametricDefinitions()->Find("RavidiDorodurControl");
    ASSERT_NE(definition, nullptr);
    // Reads every parameter of the definition, not only those the record knows, so a write under a
    // wrong name shows as an unexpected change.
    const auto parameters = [&](QNObjectHandle object) {
        std::map<std::string, std::string> values;
        for (const KorvaneSim::SimParameterField& field : definition->format)
            values[field.universalName] = Text(object, field.universalName);
        return values;
    };
    for (const Case& c : cases) {
        // Labels the case by the first name of its set, or "read only" for the type and lock case.
        SCOPED_TRACE(c.written.empty() ? "read only" : *c.written.begin());
        // A new object for each case keeps an earlier case's save from changing the baseline.
        const QNObjectHandle object = PlaceUnrecalculated("kStaticText", 0, 0);
        SetText(object, "__UUID", "{00000000-0000-1000-8000-0000000000F0}");
        CControlData data;
        data.Load(object);
        const std::map<std::string, std::string> before = parameters(object);
        c.change(data);
        data.Save(object);
        const std::map<std::string, std::string> after = parameters(object);
        std::set<std::string> written;
        // Both maps come from the same definition, so at() always finds the name.
        for (const auto& [name, value] : after)
            if (before.at(name) != value) written.insert(name);
        EXPECT_EQ(written, c.written);
        // What was written reads back as the record holds it.
        CControlData again;
        again.Load(object);
        // A sample of fields is compared after a fresh Load; for the alignment case the four
        // written parameters read back into the single entry G, 2, 1.
        EXPECT_TRUE(again.__UUID.Compare(data.__UUID) == 0 && again.id == data.id && again.label.Compare(data.label) == 0 &&
                    again.bindRight == data.bindRight && again.realEditType == data.realEditType &&
                    again.controlPoint1.x == data.controlPoint1.x && again.controlPoint1.y == data.controlPoint1.y &&
                    again.__fVisControlWidth == data.__fVisControlWidth && again.staticStyleType == data.staticStyleType &&
                    again.popupResourceType == data.popupResourceType && again.imagePICT == data.imagePICT &&
                    AlignmentsEqual(again.alignments, data.alignments));
    }
}

// Needs no object: the defaults come only from the width and height fields.
TEST_F(ControlRecordTest, HandleDefaultsAreTheMiddlesOfTheRightAndBottomEdges) {
    CControlData data;
    data.__fVisControlWidth = 25;
    data.__fVisControlHeight = 13;
    // The right handle sits at x = width and y = -(13 / 2) = -6 with the half truncated; the
    // bottom handle sits at x = 25 / 2 = 12 and y = -height = -13.
    EXPECT_EQ(data.GetRightHandleDefault().x, 25);
    EXPECT_EQ(data.GetRightHandleDefault().y, -6);
    EXPECT_EQ(data.GetBottomHandleDefault().x, 12);
    EXPECT_EQ(data.GetBottomHandleDefault().y, -13);
}

}  // namespace
