// The conversion of a layout of the earlier generation's "ZE5" objects (menu item 6): every
// control kind becomes a control object at the same place with its fields read by parameter
// index, the dialog window becomes the layer's layout record, and the old objects go.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "LayoutCommandFixture.h"
#include "foundation/objects/KVParametricObj.h"
#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/controls/CLayoutData.h"
#include "tools/dialog_builder/library/xml/LegacyConversion.h"
#include "ChildProcess.h"
#include "SimChoosers.h"
#include "SimDocument.h"
#include "SimPluginObjects.h"
#include "TestFiles.h"
#include "tools/dialog_builder/library/cpp/CKVFCExporter.h"

namespace {

using RavidiDorodur::Controls::CControlData;

// Each entry describes one legacy kind: the parameter values to place it with, the control type it
// must become, and the fields expected after conversion.
struct KindCase {
    const char* kind;
    std::map<int16_t, std::string> values;
    const char* type;
    // Expected fields: label, value, ctrlWidth, ctrlLinesCnt, realEditType, sizeToText.
    const char* label;
    const char* value;
    const char* width;
    const char* lines;
    int32_t realEditType;
    bool sizeToText;
    // firstPoint is the parameter index where the control points begin; threePoints marks the kind
    // that also carries a third point.
    int16_t firstPoint;
    bool threePoints;
};

// The function fills 2*count parameters starting at first with 10.5, 11.5 and so on. With first 19
// and count 2, indices 19 to 22 get 10.5, 11.5, 12.5 and 13.5.
std::map<int16_t, std::string> Points(int16_t first, int count, std::map<int16_t, std::string> values) {
    for (int i = 0; i < 2 * count; ++i) values[static_cast<int16_t>(first + i)] = std::to_string(10 + i) + ".5";
    return values;
}

std::vector<KindCase> Cases() {
    return {
        {"ZE5 Static Text", Points(19, 2, {{2, "Caption"}, {15, "True"}, {16, "120"}}), "kStaticText", "Caption", "",
         "120", "", 0, true, 19, false},
        {"ZE5 Push Button", Points(17, 2, {{2, "Press"}}), "kPushButton", "Press", "", "", "", 0, false, 17, false},
        {"ZE5 Check Box", Points(18, 2, {{2, "Check"}}), "kCheckBox", "Check", "", "", "", 0, false, 18, false},
        {"ZE5 Radio Button", Points(18, 2, {{2, "Radio"}}), "kRadioButton", "Radio", "", "", "", 0, false, 18, false},
        {"ZE5 Edit Integer", Points(18, 2, {{17, "40"}}), "kEditIntegerBox", "", "", "40", "", 0, false, 18, false},
        {"ZE5 Edit Real", Points(19, 2, {{17, "30"}, {18, "angle"}}), "kEditRealBox", "", "", "30", "", 1, false, 19,
         false},
        {"ZE5 Edit Text", Points(19, 2, {{17, "25"}, {18, "3"}}), "kEditTextBox", "", "", "25", "3", 0, false, 19, false},
        {"ZE5 List Box", Points(27, 2, {{17, "50"}, {18, "6"}, {19, "List Browser"}}), "kListBrowser", "", "", "50", "6",
         0, false, 27, false},
        {"ZE5 Pulldown Menu", Points(19, 2, {{17, "22"}, {18, "color popup"}}), "kColorPopup", "", "", "22", "", 0, false,
         19, false},
        {"ZE5 Image Popup", Points(17, 2, {}), "kImagePopup", "", "", "", "", 0, false, 17, false},
        {"ZE5 Slider", Points(17, 2, {{2, "42"}}), "kSlider", "None", "42", "", "", 0, false, 17, false},
        {"ZE5 Gradient Slider", Points(17, 2, {{2, "7"}}), "kGradientSlider", "None", "7", "", "", 0, false, 17, false},
        {"ZE5 Group Box", Points(19, 3, {{2, "Group"}, {30, "Tab Control"}}), "kTabControl", "Group", "", "", "", 0,
         false, 19, true},
        {"ZE5 Image Panel", Points(19, 2, {}), "kImagePanel", "", "", "", "", 0, false, 19, false},
    };
}

class LegacyConversionTest : public LayoutCommandTest {};

TEST_F(LegacyConversionTest, EveryKindBecomesAControlAndTheLaterWindowTheRecord) {
    const std::vector<KindCase> cases = Cases();
    double x = 0;
    for (const KindCase& c : cases) {
        std::map<int16_t, std::string> values = c.values;
        // The id is the x position plus 3. Case i sits at x = 10*i, so its id is 10*i + 3, which
        // is what the later check expects.
        values[0] = std::to_string(static_cast<int>(x) + 3);
        // The constName is "k" put in front of the type name, so the check below compares against
        // the same form.
        values[1] = std::string("k") + c.type;
        values[3] = "help";
        values[4] = "5";
        values[5] = "6";
        values[6] = "0";
        values[11] = "kFixed";
        values[14] = "kProp";
        ASSERT_NE(PlaceLegacy(c.kind, x, 1.0, values), nullptr) << c.kind;
        x += 10;
    }
    // The static text with an alignment group and two dialog windows, the later one winning.
    PlaceLegacy("ZE5 Static Text", 200, 0, {{0, "90"}, {6, "3"}, {7, "kLeft"}, {8, "kShift"}});
    PlaceLegacy("ZE5 Dialog Window", 300, 0, {{0, "First"}, {1, "First title"}});
    // Both dialog windows are placed, and the fields of the later one are the ones the layout
    // record must show.
    PlaceLegacy("ZE5 Dialog Window", 310, 0,
                {{0, "Second"}, {1, "Title"}, {2, "OK!"}, {3, "ok help"}, {4, "Stop"}, {5, "stop help"}, {6, "True"},
                 {12, "700"}});
    // The system color and the unknown widget have no control kind, so the conversion must leave
    // them in place.
    const QNObjectHandle color = PlaceLegacy("ZE5 System Color", 400, 0, {});
    const QNObjectHandle unknown = PlaceLegacy("ZE5 Unknown Widget", 410, 0, {});
    // A record made before: the conversion replaces it whole.
    RavidiDorodur::Controls::CLayoutData before;
    // A prefix is saved beforehand so the test can show that the conversion replaces the record
    // whole and does not merge into it.
    before.kControlsPrefix = "kPre";
    before.SaveToLayer(Layer());

    // The conversion as menu item 6 runs it; its resets stay queued until the host's message ends,
    // so the records read here are what the conversion wrote.
    RavidiDorodur::Library::ConvertLegacyObjects();

    const std::vector<QNObjectHandle> made = ObjectsNamed("RavidiDorodurControl");
    // One control for each case, plus one for the extra static text.
    ASSERT_EQ(made.size(), cases.size() + 1);
    for (size_t i = 0; i < cases.size(); ++i) {
        const KindCase& c = cases[i];
        SCOPED_TRACE(c.kind);
        CControlData data;
        data.Load(made[i]);
        EXPECT_EQ(Str(data.type), c.type);
        EXPECT_EQ(data.id, i * 10 + 3);
        EXPECT_EQ(Str(data.constName), std::string("k") + c.type);
        EXPECT_EQ(Str(data.label), c.label);
        // An empty expected string means the case makes no claim about that field.
        if (c.value[0]) {
            EXPECT_EQ(Str(data.value), c.value);
        }
        EXPECT_EQ(Str(data.helpText), "help");
        EXPECT_EQ(Str(data.horzOffset), "5");
        EXPECT_EQ(Str(data.vertOffset), "6");
        EXPECT_TRUE(data.alignments.empty());
        EXPECT_EQ(data.bindLeft, 1);
        EXPECT_EQ(data.bindBottom, 2);
        EXPECT_EQ(data.bindTop, 0);
        if (c.width[0]) {
            EXPECT_EQ(Str(data.ctrlWidth), c.width);
        }
        if (c.lines[0]) {
            EXPECT_EQ(Str(data.ctrlLinesCnt), c.lines);
        }
        EXPECT_EQ(data.realEditType, c.realEditType);
        if (c.sizeToText) {
            EXPECT_TRUE(data.sizeToText);
        }
        // The points come from Points(), so every case's first two points read 10.5, 11.5, 12.5
        // and 13.5, whatever index they start at.
        EXPECT_DOUBLE_EQ(data.controlPoint0.x, 10.5);
        EXPECT_DOUBLE_EQ(data.controlPoint0.y, 11.5);
        EXPECT_DOUBLE_EQ(data.controlPoint1.x, 12.5);
        EXPECT_DOUBLE_EQ(data.controlPoint1.y, 13.5);
        if (c.threePoints) {
            EXPECT_DOUBLE_EQ(data.controlPoint2.x, 14.5);
            EXPECT_DOUBLE_EQ(data.controlPoint2.y, 15.5);
        }
        const KVFC::Math::KVPoint2D at = KVFC::KVObjects::KVParametricObj(made[i]).GetInsertPoint();
        // Each control is inserted at the old object's place, x = 10*i and y = 1.
        EXPECT_DOUBLE_EQ(at.x, static_cast<double>(i) * 10);
        EXPECT_DOUBLE_EQ(at.y, 1.0);
    }
    CControlData aligned;
    aligned.Load(made.back());
    ASSERT_EQ(aligned.alignments.size(), 1u);
    EXPECT_EQ(Str(aligned.alignments[0].group), "3");
    EXPECT_EQ(aligned.alignments[0].edge, 2);
    EXPECT_EQ(aligned.alignments[0].mode, 1);

    // All the converted kinds and both dialog windows are gone, while the two objects with no
    // control kind are kept.
    for (const KindCase& c : cases) EXPECT_TRUE(ObjectsNamed(c.kind).empty()) << c.kind;
    EXPECT_TRUE(ObjectsNamed("ZE5 Dialog Window").empty());
    EXPECT_EQ(ObjectsNamed("ZE5 System Color"), std::vector<QNObjectHandle>{color});
    EXPECT_EQ(ObjectsNamed("ZE5 Unknown Widget"), std::vector<QNObjectHandle>{unknown});

    // Every new control is computed from its parameters once the resets are sent.
    Drain();
    // Each control is recalculated exactly once, after the drain.
    for (QNObjectHandle control : made) EXPECT_EQ(KorvaneSim::GetPluginObjects().Find(control)->recalculations, 1);
    const RavidiDorodur::Controls::CLayoutData layout = LayerLayout();
    EXPECT_EQ(Str(layout.kNameID), "Second");
    EXPECT_EQ(Str(layout.kTitleID), "Title");
    EXPECT_EQ(Str(layout.kOKTextID), "OK!");
    EXPECT_EQ(Str(layout.kOKHelpID), "ok help");
    EXPECT_EQ(Str(layout.kCancelTextID), "Stop");
    EXPECT_EQ(Str(layout.kCancelHelpID), "stop help");
    EXPECT_TRUE(layout.kHasHelpBoxID);
    EXPECT_EQ(layout.kHelpStrStartID, 700u);
    // The prefix equals that of a newly made record, so the "kPre" saved beforehand did not
    // survive.
    EXPECT_EQ(Str(layout.kControlsPrefix), Str(RavidiDorodur::Controls::CLayoutData().kControlsPrefix));
}

// The old objects go in the order of the walk, each deleted with the flag true; what is left is
// a layer of controls whose C++ dialog class compiles.
TEST_F(LegacyConversionTest, TheOldObjectsAreDeletedWithTheFlagAndTheLayerExportsCompilingCpp) {
    std::vector<QNObjectHandle> old;
    double y = 0;
    for (const KindCase& c : Cases()) {
        std::map<int16_t, std::string> values = c.values;
        // The objects go down 30 units at a time from 0, so -y/30 + 4 gives ids 4, 5, 6 and on.
        values[0] = std::to_string(static_cast<int>(-y / 30) + 4);
        // c.type + 1 skips the leading 'k', and the index makes each name unique: the first case
        // gets "k" + "StaticText" + "0".
        values[1] = std::string("k") + (c.type + 1) + std::to_string(old.size());
        old.push_back(PlaceLegacy(c.kind, 0, y, values));
        ASSERT_NE(old.back(), nullptr) << c.kind;
        y -= 30;
    }
    old.push_back(PlaceLegacy("ZE5 Dialog Window", 300, 0, {{0, "Converted"}, {1, "Converted"}}));
    const QNObjectHandle color = PlaceLegacy("ZE5 System Color", 400, 0, {});
    const QNObjectHandle unknown = PlaceLegacy("ZE5 Unknown Widget", 410, 0, {});
    // The record of host calls is cleared, so only calls made by the conversion and the drain are
    // checked.
    KorvaneSim::GetDocument().passCalls.clear();

    RavidiDorodur::Library::ConvertLegacyObjects();
    Drain();

    // The host's record of deletes (object, flag), the old objects' among the new controls' own.
    std::vector<std::vector<int64_t>> deletes;
    for (const KorvaneSim::SimPassCall& call : KorvaneSim::GetDocument().CallsOf(81))
        if (std::find(old.begin(), old.end(), reinterpret_cast<QNObjectHandle>(call.values[0])) != old.end())
            deletes.push_back(call.values);
    std::vector<std::vector<int64_t>> expected;
    for (QNObjectHandle object : old) expected.push_back({reinterpret_cast<int64_t>(object), 1});
    EXPECT_EQ(deletes, expected);
    for (QNObjectHandle object : old) EXPECT_TRUE(KorvaneSim::GetDocument().IsTombstone(object));
    // The objects with no control kind are not deleted.
    EXPECT_FALSE(KorvaneSim::GetDocument().IsTombstone(color));
    EXPECT_FALSE(KorvaneSim::GetDocument().IsTombstone(unknown));
    ASSERT_EQ(ObjectsNamed("RavidiDorodurControl").size(), Cases().size());

    const std::string folder = MakeTemporaryFolder("legacy-cpp");
    ASSERT_FALSE(folder.empty());
    KorvaneSim::QueueChooserPath(folder + "/Converted.cpp");
    RavidiDorodur::Library::KVFCExporter::CKVFCExporter().ExportFiles();
    const std::string source = ReadFileBytes(folder + "/Converted.cpp");
    EXPECT_NE(source.find("CreateDialogLayout"), std::string::npos) << source;
    // The generated source is compiled as a child process, and its exit code decides the test.
    // Failure output shows the source, the header and the compiler messages.
    const ChildProcessResult compile = RunChildProcess(
        GeneratedCppCheckCommand({folder + "/Converted.cpp"}));
    EXPECT_EQ(compile.exitCode, 0) << source << "\n" << ReadFileBytes(folder + "/Converted.h") << compile.output;
    // The temporary folder is removed after the compile check.
    std::filesystem::remove_all(folder);
}

TEST_F(LegacyConversionTest, SelectionsByTextIgnoreCaseAndKeepTheValueOtherwise) {
    struct Case {
        const char* kind;
        int16_t index;
        const char* text;
        const char* type;
        int32_t realEditType;
    };
    // Matching ignores case. Text that matches no known selection keeps the kind's default: "List
    // Browsers" gives kListBox, "nothing" gives kStaticTextGroup, and "Distance" gives
    // realEditType 0.
    const Case cases[] = {
        {"ZE5 Edit Real", 18, "Distance", "kEditRealBox", 0},
        {"ZE5 Edit Real", 18, "Y-COORDINATE", "kEditRealBox", 4},
        {"ZE5 List Box", 19, "list browser", "kListBrowser", 0},
        {"ZE5 List Box", 19, "LIST BROWSER", "kListBrowser", 0},
        {"ZE5 List Box", 19, "List Browsers", "kListBox", 0},
        {"ZE5 Pulldown Menu", 18, "Pie Popup", "kTextPopup", 0},
        {"ZE5 Pulldown Menu", 18, "line weight popup", "kLWPopup", 0},
        {"ZE5 Group Box", 30, "nothing", "kStaticTextGroup", 0},
        {"ZE5 Group Box", 30, "swap pane", "kSwapPane", 0},
    };
    double x = 0;
    // x is increased inside the call, so the objects sit at 10, 20 and so on.
    for (const Case& c : cases) PlaceLegacy(c.kind, x += 10, 0, {{c.index, c.text}});
    // Menu(6) runs the same conversion the other tests call directly.
    Menu(6);
    const std::vector<QNObjectHandle> made = ObjectsNamed("RavidiDorodurControl");
    ASSERT_EQ(made.size(), std::size(cases));
    for (size_t i = 0; i < made.size(); ++i) {
        CControlData data;
        data.Load(made[i]);
        EXPECT_EQ(Str(data.type), cases[i].type) << cases[i].text;
        EXPECT_EQ(data.realEditType, cases[i].realEditType) << cases[i].text;
    }
}

TEST_F(LegacyConversionTest, ALayerWithoutLegacyObjectsIsLeftAlone) {
    const QNObjectHandle control = Place("kCheckBox", 0, 0);
    const std::string before = KorvaneSim::GetDocument().Dump();
    Menu(6);
    // With no legacy object on the layer, the document dump must not change at all.
    EXPECT_EQ(KorvaneSim::GetDocument().Dump(), before);
    EXPECT_EQ(ObjectsNamed("RavidiDorodurControl"), std::vector<QNObjectHandle>{control});
}

}  // namespace
