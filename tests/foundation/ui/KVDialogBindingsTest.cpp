// The dialog's variable bindings run on the dialog engine: one table over the 26 kinds in both
// directions, without a selection support and with a parameter that is the same, mixed, and
// mixed but changed. What a control shows is read from the host's item model, never from the
// module's wrappers; the user's edit is made in the model, without an event, so that only the
// selection state decides whether the variable takes it at OK.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimControlModels.h"
#include "SimDialogs.h"
#include "SimDocument.h"
#include "SimResources.h"
#include "TestFiles.h"
#include "foundation/tools/CRGBColor.h"
#include "foundation/tools/KVSelectionSupport.h"
#include "foundation/ui/KVDialog.h"
#include "foundation/ui/KVDialogControls.h"
#include "sdk/TXStringArray.h"

namespace {

using namespace KVFC::KVUI;
using KVFC::Tools::CRGBColor;
using KVFC::Tools::KVSelectionSupport;
using KorvaneSim::GetControlModels;
using KorvaneSim::GetDialogs;
using KorvaneSim::SimControlModel;
using KorvaneSim::SimDialog;
using KorvaneSim::SimDialogItem;
using KorvaneSim::SimDialogScript;

// Each test builds a KindsDialog, puts its bindings in addBindings, queues a SimDialogScript that
// reads or edits the shown items and host models and then presses OK or Cancel, and only then
// calls RunLayoutDialog and checks the bound variables. Str, Num and Rgb turn values into
// std::string, so every expectation is a plain text comparison that prints readably on failure.
// The first test crosses the 26 rows of Cases() with the four Mode values. The others check which
// bindings are passed over, a pattern popup bound without a back colour, and the selection queries
// of one binding.
std::string Str(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }
// "%g" drops trailing zeros, so 2.5 gives "2.5", 0.75 gives "0.75" and 8.0 gives "8". That is why
// the expectations below can be written as "8" rather than "8.000000". 32 bytes is more than any
// %g output needs.
std::string Num(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
// Joins the three 16-bit channels, so kRed gives "65535,0,0".
std::string Rgb(const RGBColor& c) { return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue); }

// Full-scale 16-bit channels. Colour popups read back as exactly these values, so Rgb comparisons
// match.
constexpr RGBColor kRed{65535, 0, 0};
constexpr RGBColor kBlue{0, 0, 65535};
constexpr RGBColor kWhite{65535, 65535, 65535};
constexpr RGBColor kBlack{0, 0, 0};
// Palette indices that the host model shows for the colours above. For example, kind 17 expects
// colorIndex kRedIndex while its variable holds kRed.
constexpr int16_t kRedIndex = 180, kBlueIndex = 5, kWhiteIndex = 215, kBlackIndex = 0;

// Inserts tests/data/dialogs at the front of the host's resource roots and keeps the existing
// roots after it, so layout 131 and the "Kinds" dialog can be loaded from the test data.
void TestLayoutsFirst() {
    auto roots = KorvaneSim::GetResources().Roots();
    roots.insert(roots.begin(), std::filesystem::path(SourcePath("tests/data/dialogs")));
    KorvaneSim::GetResources().SetRoots(roots);
}

// Every variable a binding kind can hold.
struct Variables {
    // Every default here is what the control must show at start and what the variable must still
    // hold when it is not read back. The initial strings in Cases() are written against these
    // values.
    TXString label = "Label";
    bool check = true;
    Boolean checkByte = 1;
    // Three-state value 1 shows as model threeState 1 ("on/1"). Model threeState 2 reads back as
    // -1, as kind 3 expects.
    int16_t threeState = 1;
    bool checkGroup = true;
    RGBColor colorButton = kRed;
    int32_t integer = 42;
    double real = 2.5;
    TXString text = "Text";
    int32_t slider = 30;
    bool radio = true;
    Boolean radioByte = 1;
    bool radioGroup = true;
    // Index 1 selects "Two" among the three items that OnInitializeContent adds.
    int16_t pulldownIndex = 1;
    // Matched by item text: "Two" is choice 1. After the edit to choice 0, it reads back as "One".
    TXString pulldownText = "Two";
    // Matched by item value: 30 is the third item, so the look is "2". Choice 0 reads back as 10.
    int32_t pulldownValue = 30;
    // Index 2 selects "c" in list 26.
    int16_t listIndex = 2;
    CRGBColor colorPopup{kRed};
    // A palette index, not an RGB value. The model shows it unchanged, and an edit to 7 reads back
    // as 7.
    Uint16 colorIndex = kBlueIndex;
    int16_t pattern = 3;
    CRGBColor fore{kRed}, back{kBlue};
    int16_t lineStyle = 2, lineWeight = 7;
    int16_t styleOnly = 4;
    int16_t weightOnly = 9;
    // The expected look "5/0.5/2" shows that style, firstValue and thirdValue come from this
    // initializer as 5, 0.5 and 2.
    SMarkerPopupValue marker{5, 1, 0.5, 0.25, 0, 2};
    TXString className = "None";
    // Kind 24 shows this -1 as choice 0 and reads back "None/0" when read at OK.
    int16_t classSelection = -1;
    double function = 1.5;
};

// The dialog of layout 131: control 10 + kind per kind.
class KindsDialog : public KVDialog {
public:
    // Called from OnDDXInitialize, so the bindings are added during RunLayoutDialog. Lambdas
    // capture locals by reference, so those locals must outlive the run.
    std::function<void(KindsDialog&)> addBindings;

protected:
    // Layout 131 has one control per kind at id 10 + kind. Later tests reuse ids 11, 13, 16, 17,
    // 18 and 29, which are kinds 1, 3, 6, 7, 8 and 19.
    bool CreateDialogLayout() override { return CreateDialogLayoutFromRsrc(131); }
    void OnInitializeContent() override {
        // Ids 23, 24 and 25 are kinds 13, 14 and 15. They share the same three items so that
        // index, text and value bindings can each be checked against them.
        for (int32_t id : {23, 24, 25}) {
            KVPullDownMenuCtrl* menu = GetPullDownMenuCtrlByID(id);
            // The values 10, 20 and 30 are what kind 15 matches its int32_t against.
            menu->AddItem("One", -1, 10);
            menu->AddItem("Two", -1, 20);
            menu->AddItem("Three", -1, 30);
        }
        // Control 26 is kind 16.
        KVListBoxCtrl* list = GetListBoxCtrlByID(26);
        for (const char* text : {"a", "b", "c"}) list->AddItem(text);
    }
    void OnDDXInitialize() override {
        // Only the bindings that addBindings adds are exchanged. With no addBindings, nothing is
        // bound.
        ClearDDX();
        if (addBindings) addBindings(*this);
    }
};

// One kind: its adder, what its control shows (read from the host), the user's edit in the
// host's model, and the variable as text.
struct KindCase {
    // Also sets the control id (10 + kind) and the selection parameter name ("P" + kind).
    int32_t kind;
    // Receives the parameter name. Kind 24 ignores it, so that control is never tied to a
    // parameter.
    std::function<void(KindsDialog&, Variables&, int32_t id, const TXString& name)> add;
    // Reads only the host's item and model, so a wrapper that caches a value cannot hide a missing
    // write to the host.
    std::function<std::string(const SimDialogItem&, const SimControlModel&)> look;
    // shown is the look with no mixed parameter. mixed is the look when the parameter differs and
    // is not changed. An empty mixed means a blanked text field.
    std::string shown, mixed;
    // Writes straight into the item or model without raising an event, so whether a change is
    // taken depends only on the selection state.
    std::function<void(SimDialogItem&, SimControlModel&)> edit;
    std::function<std::string(const Variables&)> value;
    // initial is the variable's text when it is not read back at OK; edited is its text when it
    // is. Kind 0 has both equal to "Label".
    std::string initial, edited;
};

// The rows are in kind order 0 to 25, so looks[i] and cases[i] refer to the same control.
std::vector<KindCase> Cases() {
    // Shared by kinds 1 to 4. It returns the check state and the model's threeState, for example
    // "on/1" for a set box and "off/2" for a mixed one.
    auto checkLook = [](const SimDialogItem& item, const SimControlModel& model) {
        return std::string(item.checked ? "on" : "off") + "/" + std::to_string(model.threeState);
    };
    // Each row holds, in order: kind, adder, look, shown, mixed, edit, value, initial, edited.
    return {
        {0, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_StaticText(id, &v.label, n); },
         [](const SimDialogItem& i, const SimControlModel&) { return i.text; }, "Label", "",
         [](SimDialogItem& i, SimControlModel&) { i.text = "Edited"; },
         [](const Variables& v) { return Str(v.label); }, "Label", "Label"},
        {1, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_CheckButton(id, &v.check, n); },
         checkLook, "on/1", "off/2", [](SimDialogItem& i, SimControlModel& m) { i.checked = false, m.threeState = 0; },
         [](const Variables& v) { return std::to_string(v.check); }, "1", "0"},
        {2, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_CheckButton(id, &v.checkByte, n); },
         checkLook, "on/1", "off/2", [](SimDialogItem& i, SimControlModel& m) { i.checked = false, m.threeState = 0; },
         [](const Variables& v) { return std::to_string(v.checkByte); }, "1", "0"},
        {3, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_CheckButton(id, &v.threeState, n); },
         checkLook, "on/1", "off/2", [](SimDialogItem& i, SimControlModel& m) { i.checked = false, m.threeState = 2; },
         [](const Variables& v) { return std::to_string(v.threeState); }, "1", "-1"},
        {4, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_CheckGroupBox(id, &v.checkGroup, n); },
         checkLook, "on/1", "off/2", [](SimDialogItem& i, SimControlModel& m) { i.checked = false, m.threeState = 0; },
         [](const Variables& v) { return std::to_string(v.checkGroup); }, "1", "0"},
        {5, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_ColorButton(id, &v.colorButton, n); },
         [](const SimDialogItem&, const SimControlModel& m) {
             // Compares only the red and blue 8-bit channels. kRed shows "255,0", and the edit to
             // {0,0,255} reads back as the 16-bit blue 0,0,65535.
             return m.textColor ? std::to_string((*m.textColor)[0]) + "," + std::to_string((*m.textColor)[2]) : std::string("none");
         },
         "255,0", "255,0", [](SimDialogItem&, SimControlModel& m) { m.textColor = std::array<uint8_t, 3>{0, 0, 255}; },
         [](const Variables& v) { return Rgb(v.colorButton); }, Rgb(kRed), Rgb(kBlue)},
        {6, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_EditInteger(id, &v.integer, n); },
         [](const SimDialogItem& i, const SimControlModel&) { return i.text; }, "42", "",
         [](SimDialogItem& i, SimControlModel&) { i.text = "17"; },
         [](const Variables& v) { return std::to_string(v.integer); }, "42", "17"},
        {7, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_EditReal(id, &v.real, KVEditRealCtrl::kEditControlReal, n); },
         [](const SimDialogItem& i, const SimControlModel&) { return i.text; }, "2.5", "",
         [](SimDialogItem& i, SimControlModel&) { i.text = "0.75"; },
         [](const Variables& v) { return Num(v.real); }, "2.5", "0.75"},
        {8, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_EditText(id, &v.text, false, n); },
         [](const SimDialogItem& i, const SimControlModel&) { return i.text; }, "Text", "",
         [](SimDialogItem& i, SimControlModel&) { i.text = "Typed"; },
         [](const Variables& v) { return Str(v.text); }, "Text", "Typed"},
        {9, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_Slider(id, &v.slider, n); },
         [](const SimDialogItem&, const SimControlModel& m) { return std::to_string(m.sliderValue); }, "30", "30",
         [](SimDialogItem&, SimControlModel& m) { m.sliderValue = 70; },
         [](const Variables& v) { return std::to_string(v.slider); }, "30", "70"},
        {10, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_RadioButton(id, &v.radio, n); },
         [](const SimDialogItem& i, const SimControlModel&) { return std::string(i.checked ? "on" : "off"); }, "on", "off",
         [](SimDialogItem& i, SimControlModel&) { i.checked = !i.checked; },
         [](const Variables& v) { return std::to_string(v.radio); }, "1", "0"},
        {11, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_RadioButton(id, &v.radioByte, n); },
         [](const SimDialogItem& i, const SimControlModel&) { return std::string(i.checked ? "on" : "off"); }, "on", "off",
         [](SimDialogItem& i, SimControlModel&) { i.checked = !i.checked; },
         [](const Variables& v) { return std::to_string(v.radioByte); }, "1", "0"},
        {12, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_RadioGroupBox(id, &v.radioGroup, n); },
         [](const SimDialogItem& i, const SimControlModel&) { return std::string(i.mixed ? "mixed" : i.checked ? "on" : "off"); },
         "on", "mixed", [](SimDialogItem& i, SimControlModel&) { i.checked = false, i.mixed = false; },
         [](const Variables& v) { return std::to_string(v.radioGroup); }, "1", "0"},
        {13, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_PulldownMenu(id, &v.pulldownIndex, n); },
         [](const SimDialogItem& i, const SimControlModel&) { return std::to_string(i.selectedChoice); }, "1", "-1",
         [](SimDialogItem& i, SimControlModel& m) { i.selectedChoice = 2, m.selected = {2}, m.engineSelection = 2; },
         [](const Variables& v) { return std::to_string(v.pulldownIndex); }, "1", "2"},
        {14, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_PulldownMenu(id, &v.pulldownText, n); },
         [](const SimDialogItem& i, const SimControlModel&) { return std::to_string(i.selectedChoice); }, "1", "-1",
         [](SimDialogItem& i, SimControlModel& m) { i.selectedChoice = 0, m.selected = {0}, m.engineSelection = 0; },
         [](const Variables& v) { return Str(v.pulldownText); }, "Two", "One"},
        {15, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_PulldownMenu(id, &v.pulldownValue, n); },
         [](const SimDialogItem& i, const SimControlModel&) { return std::to_string(i.selectedChoice); }, "2", "-1",
         [](SimDialogItem& i, SimControlModel& m) { i.selectedChoice = 0, m.selected = {0}, m.engineSelection = 0; },
         [](const Variables& v) { return std::to_string(v.pulldownValue); }, "30", "10"},
        {16, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_ListBox(id, &v.listIndex, n); },
         [](const SimDialogItem& i, const SimControlModel&) { return std::to_string(i.selectedChoice); }, "2", "-1",
         [](SimDialogItem& i, SimControlModel& m) { i.selectedChoice = 0, m.selected = {0}, m.engineSelection = 0; },
         [](const Variables& v) { return std::to_string(v.listIndex); }, "2", "0"},
        {17, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_ColorPopup(id, &v.colorPopup, false, n); },
         [](const SimDialogItem& i, const SimControlModel& m) { return i.mixed ? std::string("mixed") : std::to_string(m.colorIndex); },
         std::to_string(kRedIndex), "mixed", [](SimDialogItem&, SimControlModel& m) { m.colorIndex = kWhiteIndex; },
         [](const Variables& v) { return Rgb(v.colorPopup.GetRGBColor()); }, Rgb(kRed), Rgb(kWhite)},
        {18, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_ColorPopupCustom(id, &v.colorIndex, n); },
         [](const SimDialogItem& i, const SimControlModel& m) { return i.mixed ? std::string("mixed") : std::to_string(m.colorIndex); },
         std::to_string(kBlueIndex), "mixed", [](SimDialogItem&, SimControlModel& m) { m.colorIndex = 7; },
         [](const Variables& v) { return std::to_string(v.colorIndex); }, std::to_string(kBlueIndex), "7"},
        {19, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_PatternPopup(id, &v.pattern, &v.fore, &v.back, n); },
         [](const SimDialogItem& i, const SimControlModel& m) {
             // "3/180/5" means pattern 3 with foreground kRedIndex and background kBlueIndex,
             // taken from fore and back.
             return i.mixed ? std::string("mixed")
                            : std::to_string(m.pattern) + "/" + std::to_string(m.foreIndex) + "/" + std::to_string(m.backIndex);
         },
         "3/180/5", "mixed", [](SimDialogItem&, SimControlModel& m) { m.pattern = 6, m.foreIndex = kBlackIndex, m.backIndex = kWhiteIndex; },
         [](const Variables& v) { return std::to_string(v.pattern) + "/" + Rgb(v.fore.GetRGBColor()) + "/" + Rgb(v.back.GetRGBColor()); },
         "3/" + Rgb(kRed) + "/" + Rgb(kBlue), "6/" + Rgb(kBlack) + "/" + Rgb(kWhite)},
        {20, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) {
             // A second parameter name, "Weight", is given only when a style name is passed. The
             // weight half then uses the "Weight" parameter that the first test adds to the
             // support.
             d.AddDDX_LineAttribsPopup(id, &v.lineStyle, &v.lineWeight, n, n.GetLength() ? TXString("Weight") : TXString());
         },
         [](const SimDialogItem& i, const SimControlModel& m) {
             // Style and weight are both reported, so the edit "1/3" must reach two variables.
             return i.mixed ? std::string("mixed") : std::to_string(m.lineStyle) + "/" + std::to_string(m.lineWeight);
         },
         "2/7", "mixed", [](SimDialogItem&, SimControlModel& m) { m.lineStyle = 1, m.lineWeight = 3; },
         [](const Variables& v) { return std::to_string(v.lineStyle) + "/" + std::to_string(v.lineWeight); }, "2/7", "1/3"},
        {21, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_LineStylePopup(id, &v.styleOnly, n); },
         [](const SimDialogItem& i, const SimControlModel& m) { return i.mixed ? std::string("mixed") : std::to_string(m.lineStyle); },
         "4", "mixed", [](SimDialogItem&, SimControlModel& m) { m.lineStyle = 6; },
         [](const Variables& v) { return std::to_string(v.styleOnly); }, "4", "6"},
        {22, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_LineWeightPopup(id, &v.weightOnly, n); },
         [](const SimDialogItem& i, const SimControlModel& m) { return i.mixed ? std::string("mixed") : std::to_string(m.lineWeight); },
         "9", "mixed", [](SimDialogItem&, SimControlModel& m) { m.lineWeight = 11; },
         [](const Variables& v) { return std::to_string(v.weightOnly); }, "9", "11"},
        {23, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) { d.AddDDX_MarkerPopup(id, &v.marker, n); },
         [](const SimDialogItem& i, const SimControlModel& m) {
             // The model's first and third fields correspond to the variable's firstValue and
             // thirdValue.
             return i.mixed ? std::string("mixed") : std::to_string(m.marker.style) + "/" + Num(m.marker.first) + "/" + Num(m.marker.third);
         },
         "5/0.5/2", "mixed", [](SimDialogItem&, SimControlModel& m) { m.marker.style = 8, m.marker.first = 1.25, m.marker.third = 4; },
         [](const Variables& v) { return std::to_string(v.marker.style) + "/" + Num(v.marker.firstValue) + "/" + Num(v.marker.thirdValue); },
         "5/0.5/2", "8/1.25/4"},
        {24, [](KindsDialog& d, Variables& v, int32_t id, const TXString&) { d.AddDDX_ChooseClassPopup(id, &v.className, &v.classSelection); },
         [](const SimDialogItem& i, const SimControlModel&) { return i.mixed ? std::string("mixed") : std::to_string(i.selectedChoice); },
         "0", "0", [](SimDialogItem&, SimControlModel&) {},
         [](const Variables& v) { return Str(v.className) + "/" + std::to_string(v.classSelection); }, "None/-1", "None/0"},
        {25, [](KindsDialog& d, Variables& v, int32_t id, const TXString& n) {
             // The formatter shows 1.5 as "1.5 mm". The parser doubles atof of the text, so the
             // edit "4 mm" gives 4 × 2 = 8, the expected "8".
             d.AddDDX_Functions(id, &v.function, [](double value, TXString& out) { out.Format("%.1f mm", value); },
                                [](const TXString& text) { return std::atof(text.GetCharPtr()) * 2; }, false, n);
         },
         [](const SimDialogItem& i, const SimControlModel&) { return i.text; }, "1.5 mm", "",
         [](SimDialogItem& i, SimControlModel&) { i.text = "4 mm"; },
         [](const Variables& v) { return Num(v.function); }, "1.5", "8"},
    };
}

// Same and MixedChanged set the third and fourth AddParam arguments respectively. Mixed sets
// neither, so its parameters differ and are unchanged. NoSupport never calls SetSelectionSupport.
enum class Mode { NoSupport, Same, Mixed, MixedChanged };

class KVDialogBindingsTest : public HostFixture {
protected:
    void SetUp() override {
        // The host is set up before its resource roots are changed.
        HostFixture::SetUp();
        TestLayoutsFirst();
    }
};

TEST_F(KVDialogBindingsTest, EveryKindInBothDirectionsWithAndWithoutSelection) {
    const std::vector<KindCase> cases = Cases();
    // The later index loop and the looks count rely on exactly 26 rows.
    ASSERT_EQ(cases.size(), 26u);
    for (Mode mode : {Mode::NoSupport, Mode::Same, Mode::Mixed, Mode::MixedChanged}) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)));
        // A fresh support for each mode, so no parameter's changed flag carries over from the
        // previous mode.
        KVSelectionSupport support;
        for (const KindCase& c : cases) {
            const TXString name = ("P" + std::to_string(c.kind)).c_str();
            support.AddParam(name, "x", mode == Mode::Same, mode == Mode::MixedChanged);
        }
        // Serves the weight half of kind 20, which is bound under "Weight".
        support.AddParam("Weight", "x", mode == Mode::Same, mode == Mode::MixedChanged);
        // Fresh defaults for each mode, so initial values are checked against an untouched
        // variable.
        Variables variables;
        KindsDialog dialog;
        if (mode != Mode::NoSupport) dialog.SetSelectionSupport(&support);
        // By-reference capture of variables and cases. Both live until the end of this loop
        // iteration.
        dialog.addBindings = [&](KindsDialog& d) {
            for (const KindCase& c : cases) c.add(d, variables, 10 + c.kind, ("P" + std::to_string(c.kind)).c_str());
        };
        std::vector<std::string> looks;
        GetDialogs().QueueScript(SimDialogScript()
                                     .Inspect([&](SimDialog& shown) {
                                         // Each look is recorded before that control is edited, so
                                         // looks hold exactly what the dialog initialized.
                                         for (const KindCase& c : cases) {
                                             SimDialogItem* item = shown.Find(10 + c.kind);
                                             ASSERT_NE(item, nullptr) << c.kind;
                                             // Models are keyed by the shown dialog's id and the
                                             // control id.
                                             SimControlModel& model = GetControlModels().Model(shown.id, 10 + c.kind);
                                             looks.push_back(c.look(*item, model));
                                             c.edit(*item, model);
                                         }
                                     })
                                     .Ok());
        // OK returns 1. The read back into variables happens before this returns.
        ASSERT_EQ(dialog.RunLayoutDialog("Kinds"), 1);
        ASSERT_EQ(looks.size(), cases.size());
        for (size_t i = 0; i < cases.size(); ++i) {
            const KindCase& c = cases[i];
            SCOPED_TRACE("kind " + std::to_string(c.kind));
            // Kinds 5 and 9 ignore the selection; kind 24 is never tied to a parameter here.
            const bool ignores = c.kind == 5 || c.kind == 9 || c.kind == 24;
            // Only an unchanged, differing parameter shows as mixed. In MixedChanged, the control
            // shows the variable's value.
            const bool mixed = mode == Mode::Mixed && !ignores;
            EXPECT_EQ(looks[i], mixed ? c.mixed : c.shown);
            // Back from the controls only when changed: always without a support.
            const bool changed = mode == Mode::NoSupport || mode == Mode::MixedChanged || ignores;
            // For example, kind 6 in Mode::Same keeps "42" because the edit to "17" is not taken,
            // while in MixedChanged it reads "17".
            const bool reads = c.kind != 0 && changed;
            EXPECT_EQ(c.value(variables), reads ? c.edited : c.initial);
        }
    }
}

}  // namespace

namespace {

TEST_F(KVDialogBindingsTest, FiltersMissingWrappersAndVariablesAndBoundTexts) {
    // onCheckBox is bound to control 11, whose wrapper is a check button, so its exchange is
    // skipped.
    int32_t integer = 5, onCheckBox = 8;
    bool check = true;
    TXString text = "abc";
    double real = 0.5;
    int16_t threeState = -1;
    KindsDialog dialog;
    dialog.addBindings = [&](KindsDialog& d) {
        d.AddDDX_CheckButton(11, &check);
        d.AddDDX_EditInteger(11, &onCheckBox);  // the control's wrapper is a check button: passed over
        d.AddDDX_EditInteger(16, &integer);
        d.AddDDX_EditInteger(16, nullptr);      // no variable: passed over
        d.AddDDX_EditText(18, &text, false);
        d.AddDDX_EditReal(17, &real, KVEditRealCtrl::kEditControlReal);
        d.AddDDX_CheckButton(13, &threeState);
    };
    // Expect checks that control 16 shows the integer 5 as text when the dialog appears.
    GetDialogs().QueueScript(SimDialogScript()
                                 .Expect(16, "text", "5")
                                 .Inspect([&](SimDialog& shown) {
                                     EXPECT_EQ(GetControlModels().Model(shown.id, 13).threeState, 2) << "-1 shows mixed";
                                     TXString bound;
                                     ASSERT_TRUE(dialog.GetBoundValueText(11, bound));
                                     EXPECT_EQ(Str(bound), "8") << "the first binding of kind 6, 7, 8 or 25";
                                     ASSERT_TRUE(dialog.GetBoundValueText(17, bound));
                                     // The real is shown with six decimals here, not in %g form.
                                     EXPECT_EQ(Str(bound), "0.500000");
                                     ASSERT_TRUE(dialog.GetBoundValueText(18, bound));
                                     EXPECT_EQ(Str(bound), "abc");
                                     // Control 13 has only a check-button binding, so it has no
                                     // bound text.
                                     EXPECT_FALSE(dialog.GetBoundValueText(13, bound));
                                     // Host-side edits with no events. Whether they are read
                                     // depends only on the exchange calls that follow.
                                     shown.Find(16)->text = "6";
                                     shown.Find(18)->text = "xyz";
                                     shown.Find(11)->checked = false;
                                     // false is the control-to-variable direction: text and check
                                     // take the edits, while control 16 is skipped.
                                     dialog.ExchangeDDXExceptControl(false, 16);
                                     EXPECT_EQ(integer, 5) << "control 16 is left out";
                                     EXPECT_EQ(Str(text), "xyz");
                                     EXPECT_FALSE(check);
                                     EXPECT_EQ(threeState, -1) << "a mixed box reads as -1";
                                     // Reads only control 16, so integer now takes its "6".
                                     dialog.ExchangeDDXForControl(false, 16);
                                     EXPECT_EQ(integer, 6);
                                 })
                                 .Cancel());
    // Cancel returns 2. No OK read-back follows.
    EXPECT_EQ(dialog.RunLayoutDialog("Kinds"), 2);
    // The binding that was passed over never wrote its variable, in either exchange.
    EXPECT_EQ(onCheckBox, 8);
}

TEST_F(KVDialogBindingsTest, APatternPopupWithoutBackColourKeepsTheControlsOwn) {
    int16_t pattern = 4;
    CRGBColor fore{kRed};
    KindsDialog dialog;
    dialog.addBindings = [&](KindsDialog& d) {
        // Gives the control its own back colour (blue) before the binding, which is bound with no
        // back variable.
        d.GetPatternPopupCtrlByID(29)->SetPattern(1, CRGBColor(kBlack), CRGBColor(kBlue));
        d.AddDDX_PatternPopup(29, &pattern, &fore);
    };
    GetDialogs().QueueScript(SimDialogScript()
                                 .Inspect([&](SimDialog& shown) {
                                     SimControlModel& model = GetControlModels().Model(shown.id, 29);
                                     EXPECT_EQ(model.pattern, 4);
                                     EXPECT_EQ(model.foreIndex, kRedIndex);
                                     EXPECT_EQ(model.backIndex, kBlueIndex) << "the back colour stays the control's";
                                     // Only pattern and foreground are edited. At OK they read
                                     // back into pattern and fore.
                                     model.pattern = 7;
                                     model.foreIndex = kWhiteIndex;
                                 })
                                 .Ok());
    EXPECT_EQ(dialog.RunLayoutDialog("Kinds"), 1);
    EXPECT_EQ(pattern, 7);
    // kWhiteIndex reads back as the full-scale kWhite.
    EXPECT_EQ(Rgb(fore.GetRGBColor()), Rgb(kWhite));
}

TEST_F(KVDialogBindingsTest, SelectionQueriesOfABinding) {
    KVSelectionSupport support;
    // Count is bound below. Its false, false arguments make it differ and leave it unchanged.
    support.AddParam("Count", "1", false, false);
    support.AddParam("Other", "1", true, true);
    int32_t integer = 1;
    KindsDialog dialog;
    // Fails while no support is set, even before any binding exists.
    EXPECT_FALSE(dialog.SetDDXSelectionParam(16, "Count")) << "no selection support";
    dialog.SetSelectionSupport(&support);
    dialog.addBindings = [&](KindsDialog& d) {
        d.AddDDX_EditInteger(16, &integer);
        // A binding not tied to a parameter counts as changed, so it is always read back at OK.
        EXPECT_FALSE(d.IsControlValueMixed(16)) << "not tied to a parameter";
        EXPECT_TRUE(d.IsControlValueChanged(16));
        // An empty name and an unknown name are both rejected, and the binding stays untied.
        EXPECT_FALSE(d.SetDDXSelectionParam(16, ""));
        EXPECT_FALSE(d.SetDDXSelectionParam(16, "Unknown"));
        EXPECT_FALSE(d.SetDDXSelectionParam(99, "Count")) << "no binding of that control";
        // "count" matches the parameter "Count", so the name lookup ignores case here.
        EXPECT_TRUE(d.SetDDXSelectionParam(16, "count"));
        EXPECT_TRUE(d.IsControlValueMixed(16));
        // Once tied to Count, the binding takes Count's state: mixed and not changed.
        EXPECT_FALSE(d.IsControlValueChanged(16));
    };
    // The mixed integer shows as an empty field. Type then enters "3" with an event, which marks
    // the control changed.
    GetDialogs().QueueScript(SimDialogScript().Expect(16, "text", "").Type(16, "3").Ok());
    EXPECT_EQ(dialog.RunLayoutDialog("Kinds"), 1);
    EXPECT_EQ(integer, 3) << "the control that fired is marked changed before the read-back";
    // The change also sets the changed flag of the support's parameter.
    EXPECT_TRUE(support.GetParamChanged("Count"));
    EXPECT_TRUE(dialog.IsControlValueChanged(16));
    EXPECT_TRUE(dialog.IsControlValueMixed(16)) << "the objects still differ until the values are written";
}

}  // namespace
