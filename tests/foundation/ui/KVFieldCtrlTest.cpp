// The wrappers of check boxes, static texts, numeric fields, colour controls, thumbnail popups,
// style buttons, attribute popups, sliders and pictures against the simulated host: one table
// per class, the byte layout of the control-data records, and scripted runs of the edge cases.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ControlTableSupport.h"
#include "SimDrawing.h"
#include "foundation/ui/KVAttributePopups.h"
#include "foundation/ui/KVCheckButtonCtrl.h"
#include "foundation/ui/KVColorCtrls.h"
#include "foundation/ui/KVEditNumberCtrl.h"
#include "foundation/ui/KVPictureCtrl.h"
#include "foundation/ui/KVSliderCtrl.h"
#include "foundation/ui/KVStaticTextCtrl.h"
#include "foundation/ui/KVStyleButtonCtrl.h"
#include "foundation/ui/KVThumbnailPopupCtrl.h"
#include "sdk/HXDialogs.h"

namespace {

using namespace KVFC::KVUI;
using namespace control_tests;
using KorvaneSim::GetControlModels;
using KorvaneSim::SimDialogScript;
using KVFC::Tools::CRGBColor;

// Renders a flag the way the expected strings in the case tables spell it, as "true" or "false".
std::string Bool(bool value) { return value ? "true" : "false"; }
// Joins the three channels with commas and no spaces, so CRGBColor(10, 20, 30) becomes "10,20,30".
std::string Rgb(const CRGBColor& c) {
    return std::to_string(c.GetRed()) + "," + std::to_string(c.GetGreen()) + "," + std::to_string(c.GetBlue());
}

// A fresh dialog with one check box at item 40 and one radio button at item 41. Each case works on
// its own environment, so state set by one case never reaches the next.
struct CheckEnv {
    TableDialog dialog;
    KVCheckButtonCtrl check{40};
    KVRadioButtonCtrl radio{41};
    CheckEnv() {
        check.CreateControl(&dialog, "Check");
        radio.CreateControl(&dialog, "Radio");
    }
};

TEST_F(ControlTableTest, CheckAndRadioButtonOperations) {
    // Several lambdas use the comma operator to run a setter and then return the read-back value
    // as a string, so one expression checks both directions.
    RunCases<CheckEnv>({
        {"IsChecked", 602, 2, [](CheckEnv& e) { return e.check.SetChecked(true), Bool(e.check.IsChecked()); }, "true", "false"},
        {"GetThreeState", SlotCall(497), 2, [](CheckEnv& e) { return e.check.SetThreeState(2), std::to_string(e.check.GetThreeState()); },
         "2", "0"},
        {"a three-state box reads checked in state 1 only", 602, 4,
         [](CheckEnv& e) {
             // State 1 is the only three-state value expected to read as checked; state 2, checked
             // next, must read as unchecked.
             e.check.SetThreeState(1);
             const bool one = e.check.IsChecked();
             e.check.SetThreeState(2);
             return Bool(one) + " " + Bool(e.check.IsChecked());
         },
         "true false", "false false"},
        {"a plain set ends the mixed state", SlotCall(497), 3,
         [](CheckEnv& e) {
             // After the box is put into state 2, a plain SetChecked(false) is expected to bring
             // GetThreeState back to 0 rather than leave it at 2.
             e.check.SetThreeState(2);
             e.check.SetChecked(false);
             return std::to_string(e.check.GetThreeState());
         },
         "0", "0"},
        {"radio IsChecked", 602, 2, [](CheckEnv& e) { return e.radio.SetChecked(true), Bool(e.radio.IsChecked()); }, "true", "false"},
    });
}

// Builds a static text at item 50 with width 80 and reads its appearance back from the simulated
// control model.
struct TextEnv {
    TableDialog dialog;
    KVStaticTextCtrl text{50};
    TextEnv() { text.CreateControl(&dialog, "Label", 80); }
    // Formats the first three entries of the model's text colour, or returns "none" when no model
    // exists or no colour was ever set. Cases can therefore tell a colour that never arrived from
    // a black one.
    std::string Color() {
        auto* model = GetControlModels().Find(dialog.GetDialogID(), 50);
        if (!model || !model->textColor) return "none";
        const auto& c = *model->textColor;
        return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
    }
};

TEST_F(ControlTableTest, StaticTextOperations) {
    RunCases<TextEnv>({
        {"SetTextStyle widens the 16-bit style", SlotCall(1221), 1,
         [](TextEnv& e) {
             // -2 is expected to arrive in the model unchanged, as -2, so the style survives being
             // widened from 16 bits with its sign intact.
             const int32_t answer = e.text.SetTextStyle(-2);
             auto* model = GetControlModels().Find(e.dialog.GetDialogID(), 50);
             return std::to_string(answer) + " " + (model && model->textStyle ? std::to_string(*model->textStyle) : "none");
         },
         "1 -2", "0 none"},
        {"SetTextColor direct", SlotCall(1222), 1,
         [](TextEnv& e) {
             // The second argument picks the route. With true, the colour goes through the direct
             // entry; with false, as in the next case, it goes through a control-data record. Both
             // routes must leave the same 10,20,30 in the model.
             const int32_t answer = e.text.SetTextColor(CRGBColor(10, 20, 30), true);
             return std::to_string(answer) + " " + e.Color();
         },
         "1 10,20,30", "0 none"},
        {"SetTextColor through the control-data record", SlotCall(541), 1,
         [](TextEnv& e) {
             const int32_t answer = e.text.SetTextColor(CRGBColor(10, 20, 30), false);
             return std::to_string(answer) + " " + e.Color();
         },
         "1 10,20,30", "0 none"},
        {"SetTextFlag", SlotCall(1223), 1, [](TextEnv& e) { return std::to_string(e.text.SetTextFlag(true)); }, "1", "0"},
    });
}

// An integer field at item 60, created with value 5 and width 40, and a real field at item 61,
// created with 2.5, width 80 and the angle kind.
struct EditEnv {
    TableDialog dialog;
    KVEditIntegerCtrl integer{60};
    KVEditRealCtrl real{61};
    EditEnv() {
        integer.CreateControl(&dialog, 5, 40);
        real.CreateControl(&dialog, 2.5, 80, KVEditRealCtrl::kEditControlAngle);
    }
};

TEST_F(ControlTableTest, NumericEditOperations) {
    RunCases<EditEnv>({
        {"integer GetValue", 704, 1, [](EditEnv& e) { return HostItem(e.dialog, 60).text = "12", std::to_string(e.integer.GetValue()); },
         "12", "0"},
        {"integer text that is no number leaves the value", 704, 1,
         [](EditEnv& e) {
             HostItem(e.dialog, 60).text = "12abc";
             // Value is preset to 7 so the case can show that a failed parse writes nothing:
             // "12abc" must return false and leave the 7.
             int32_t value = 7;
             return Bool(e.integer.GetValue(value)) + " " + std::to_string(value);
         },
         "false 7", "false 7"},
        {"integer SetValue", 706, 1, [](EditEnv& e) { return e.integer.SetValue(-3), HostItem(e.dialog, 60).text; }, "-3", "5"},
        {"real GetValue reads the C locale", 705, 1,
         [](EditEnv& e) {
             // Exponent notation is expected to parse, so "2.5e1" reads as 25.
             HostItem(e.dialog, 61).text = "2.5e1";
             return std::to_string(e.real.GetValue(KVEditRealCtrl::kEditControlAngle));
         },
         "25.000000", "0.000000"},
        {"real text with a decimal comma is no number", 705, 1,
         [](EditEnv& e) {
             // Under the C locale, "1,5" is not a number. The call must fail and leave the preset
             // 9 in place.
             HostItem(e.dialog, 61).text = "1,5";
             double value = 9;
             return Bool(e.real.GetValue(KVEditRealCtrl::kEditControlReal, value)) + " " + std::to_string(value);
         },
         "false 9.000000", "false 9.000000"},
        {"real CreateControl sends kind, value and width", 703, 1,
         [](EditEnv& e) {
             // A second field, 62, is created here so the case can inspect what CreateControl sent
             // to the host. The angle kind shows up as editKind 2, the value as the text "2.5",
             // and the width as 80.
             KVEditRealCtrl other(62);
             other.CreateControl(&e.dialog, 2.5, 80, KVEditRealCtrl::kEditControlAngle);
             auto* item = KorvaneSim::GetDialogs().Find(e.dialog.GetDialogID())->Find(62);
             return item ? std::to_string(*item->editKind) + " " + item->text + " " + std::to_string(item->width) : "none";
         },
         "2 2.5 80", "none"},
    });
}

struct ColorEnv {
    TableDialog dialog;
    KVColorButtonCtrl button{70};
    KVColorPopupCtrl popup{71};
    KVColorPopupCustomCtrl custom{72};
    ColorEnv() {
        button.CreateControl(&dialog);
        popup.CreateControl(&dialog);
        custom.CreateControl(&dialog);
    }
};

TEST_F(ControlTableTest, ColorControlOperations) {
    RunCases<ColorEnv>({
        {"colour button", 831, 2,
         [](ColorEnv& e) {
             // These are 16-bit channel values: 0x1111, 0x2222 and 0x3333 read back in decimal as
             // 4369, 8738 and 13107.
             e.button.SetColor(RGBColor{0x1111, 0x2222, 0x3333});
             const RGBColor c = e.button.GetColor();
             return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
         },
         "4369,8738,13107", "0,0,0"},
        {"colour popup passes through a colour index", 1071, 4,
         [](ColorEnv& e) {
             e.popup.SetColor(CRGBColor(255, 0, 0));
             // The output starts as 1,2,3 so a GetColor that writes nothing would show up. It must
             // come back as 255,0,0, which is the full round trip through the colour index.
             CRGBColor out(1, 2, 3);
             e.popup.GetColor(out);
             return Rgb(out);
         },
         "255,0,0", "0,0,0"},
        {"custom colour popup keeps the raw index", 1071, 2,
         [](ColorEnv& e) { return e.custom.SetColorIndex(215), std::to_string(e.custom.GetColorIndex()); }, "215", "0"},
        {"popup flag", SlotCall(1389), 2, [](ColorEnv& e) { return e.popup.SetPopupFlag(true), Bool(e.popup.TestPopupFlag()); },
         "true", "false"},
        {"popup request", SlotCall(1388), 1, [](ColorEnv& e) { return std::to_string(e.popup.SendPopupRequest()); }, "1", "0"},
    });
}

// A thumbnail popup at item 80, created with 3 and filled with the values 100, 200 and 300.
struct ThumbEnv {
    TableDialog dialog;
    KVThumbnailPopupCtrl thumbs{80};
    ThumbEnv() {
        thumbs.CreateControl(&dialog, 3);
        for (int32_t v : {100, 200, 300}) thumbs.AddItem(v);
    }
    // Relies on the constructor's CreateControl having given item 80 a model, because the found
    // pointer is dereferenced without a check.
    KorvaneSim::SimControlModel& Model() { return *GetControlModels().Find(dialog.GetDialogID(), 80); }
    // Joins the model's values with commas and no leading comma; the initial fill gives
    // "100,200,300".
    std::string Values() {
        std::string out;
        for (int64_t v : Model().values) out += (out.empty() ? "" : ",") + std::to_string(v);
        return out;
    }
};

TEST_F(ControlTableTest, ThumbnailPopupOperations) {
    RunCases<ThumbEnv>({
        {"GetItemCount", 818, 1, [](ThumbEnv& e) { return std::to_string(e.thumbs.GetItemCount()); }, "3", "-1"},
        {"InsertItem at index + 1", 1046, 1, [](ThumbEnv& e) { return e.thumbs.InsertItem(150, 1), e.Values(); }, "100,150,200,300",
         "100,200,300"},
        {"RemoveItem", 814, 1,
         [](ThumbEnv& e) {
             const bool removed = e.thumbs.RemoveItem(0);
             return Bool(removed) + " " + e.Values();
         },
         "true 200,300", "false 100,200,300"},
        {"SelectIndex then GetSelectedIndex", 820, 2, [](ThumbEnv& e) { return e.thumbs.SelectIndex(0), std::to_string(e.thumbs.GetSelectedIndex()); },
         "0", "-1"},
        {"FindValue", 817, 2,
         [](ThumbEnv& e) {
             // Indexes returned to the caller are zero-based: 300 is found at 2, and a value that
             // is absent, 999, gives -1.
             const int32_t found = e.thumbs.FindValue(300);
             return std::to_string(found) + " " + std::to_string(e.thumbs.FindValue(999));
         },
         "2 -1", "-1 -1"},
        {"SelectByValue", 819, 3,
         [](ThumbEnv& e) {
             // Value 200 sits at wrapper index 1, yet the model records selection 2. The host's
             // selection position is one-based, and the GetSelectedItem case agrees: host position
             // 3 yields 300.
             const bool selected = e.thumbs.SelectByValue(200);
             return Bool(selected) + " " + std::to_string(e.Model().selection);
         },
         "true 2", "false 0"},
        {"GetItem", 815, 1, [](ThumbEnv& e) { return std::to_string(e.thumbs.GetItem(1)); }, "200", "0"},
        {"GetSelectedItem keeps the host's position", 815, 2,
         [](ThumbEnv& e) { return e.Model().selection = 3, std::to_string(e.thumbs.GetSelectedItem()); }, "300", "0"},
        {"RemoveAllItems", 816, 1, [](ThumbEnv& e) {
             const bool removed = e.thumbs.RemoveAllItems();
             return Bool(removed) + " " + std::to_string(e.Model().values.size());
         },
         "true 0", "false 3"},
    });
}

// This checks the guard in SelectByValue. The host is made to report index 2 for a popup that
// holds only one item, so the select must fail, and the unchanged dispatch count for entry 819
// proves no select request was sent.
TEST_F(ControlTableTest, ThumbnailSelectByValueBeyondTheCountSelectsNothing) {
    TableDialog dialog;
    KVThumbnailPopupCtrl thumbs(80);
    thumbs.CreateControl(&dialog, 0);
    thumbs.AddItem(100);
    // This stub replaces the host's item-index lookup for the rest of the test and answers 2
    // whatever it is asked.
    Host().Install<hx::rows::GetThumbnailPopupItemIndex>([](int32_t, int32_t, int32_t) -> int16_t { return 2; });
    const uint64_t selects = Host().DispatchCount(819);
    EXPECT_FALSE(thumbs.SelectByValue(100));
    EXPECT_EQ(Host().DispatchCount(819), selects);
}

// A style button at item 90 and a group style button at item 91, whose label is the static text at
// item 92.
struct StyleEnv {
    TableDialog dialog;
    KVStyleButtonCtrl button{90};
    KVStyleGroupButtonCtrl group{91};
    KVStaticTextCtrl label{92};
    StyleEnv() {
        button.CreateControl(&dialog, 0);
        group.CreateControl(&dialog, 0);
        label.CreateControl(&dialog, "Group", 60);
        group.SetLabelItem(92);
        group.SetLabelItem(0);  // kept: 0 is no label
    }
    std::string Image(int32_t id) { return GetControlModels().Model(dialog.GetDialogID(), id).image; }
};

TEST_F(ControlTableTest, StyleButtonOperations) {
    RunCases<StyleEnv>({
        {"SetState(1) shows the style image", SlotCall(1447), 1, [](StyleEnv& e) { return e.button.SetState(1), e.Image(90); },
         "KVMiscSmallImages/ByStyle.png", ""},
        {"SetState(0) shows the instance image", SlotCall(1447), 1, [](StyleEnv& e) { return e.button.SetState(0), e.Image(90); },
         "KVMiscSmallImages/ByInst.png", ""},
        {"UpdateControls by style disables the governed controls", SlotCall(419), 3,
         [](StyleEnv& e) {
             // Both items 92 and 91 are governed. With the style state (1), UpdateControls must
             // disable both of them.
             e.button.AddControl(92);
             e.button.AddControl(91);
             e.button.SetState(1);
             e.button.UpdateControls();
             return Bool(HostItem(e.dialog, 92).enabled) + " " + Bool(HostItem(e.dialog, 91).enabled);
         },
         "false false", "true true"},
        {"SetGroupState(2) shows the mixed image and help text on button and label", SlotCall(551), 4,
         [](StyleEnv& e) {
             // The help text is expected on the group button, 91, and also on its label, 92. This
             // shows that the earlier SetLabelItem(0) left label 92 in place.
             e.group.SetGroupState(2);
             return e.Image(91) + " | " + HostItem(e.dialog, 91).help + " | " + HostItem(e.dialog, 92).help;
         },
         "KVMiscSmallImages/ByMixed.png | Some values of this group come from the style | Some values of this group come from "
         "the style",
         "KVMiscSmallImages/ByMixed.png | Some values of this group come from the style | "},
    });
}

// With no governed controls added, UpdateControls must not reach the host at all. The test
// compares the total host-call count before and after, then checks the empty defaults: first
// control ID 0 and an empty extra name at 0.
TEST_F(ControlTableTest, StyleButtonWithoutGovernedControlsCallsNothing) {
    TableDialog dialog;
    KVStyleButtonCtrl button(90);
    button.CreateControl(&dialog, 0);
    const uint64_t before = HostCalls();
    button.UpdateControls();
    EXPECT_EQ(HostCalls(), before);
    EXPECT_EQ(button.GetFirstControlID(), 0);
    EXPECT_EQ(Str(button.GetExtraName(0)), "");
}

// One control of each remaining kind, items 100 to 106. The slider starts at 7, and the picture is
// created with 1 and 2.
struct PopupEnv {
    TableDialog dialog;
    KVPatternPopupCtrl pattern{100};
    KVLineAttributePopupCtrl line{101};
    KVLineStylePopupCtrl style{102};
    KVLineWeightPopupCtrl weight{103};
    KVMarkerPopupCtrl marker{104};
    KVSliderCtrl slider{105};
    KVPictureCtrl picture{106};
    PopupEnv() {
        pattern.CreateControl(&dialog);
        line.CreateControl(&dialog);
        style.CreateControl(&dialog);
        weight.CreateControl(&dialog);
        marker.CreateControl(&dialog);
        slider.CreateControl(&dialog, 7);
        picture.CreateControl(&dialog, 1, 2);
    }
};

TEST_F(ControlTableTest, AttributePopupSliderAndPictureOperations) {
    RunCases<PopupEnv>({
        {"a pattern colour outside the table comes back as the nearest entry", 1068, 6,
         [](PopupEnv& e) {
             // The foreground 250,10,10 is not a table colour. It must come back as the nearest
             // entry, 255,0,0, while pattern 3 and the white background come back unchanged.
             e.pattern.SetPattern(3, CRGBColor(250, 10, 10), CRGBColor(255, 255, 255));
             // All outputs are preset to values the setter never uses (9 and 1,1,1), so any field
             // the getter leaves unwritten is visible in the result. The line and marker cases
             // that follow use 9 in the same way.
             int16_t pattern = 9;
             CRGBColor fore(1, 1, 1), back(1, 1, 1);
             e.pattern.GetPattern(pattern, fore, back);
             return std::to_string(pattern) + " " + Rgb(fore) + " " + Rgb(back);
         },
         "3 255,0,0 255,255,255", "0 0,0,0 0,0,0"},
        {"line attributes", 1065, 2,
         [](PopupEnv& e) {
             e.line.SetLineAttributes(2, 14);
             int16_t s = 9, w = 9;
             e.line.GetLineAttributes(s, w);
             return std::to_string(s) + " " + std::to_string(w);
         },
         "2 14", "0 0"},
        {"line style", 1060, 2, [](PopupEnv& e) { return e.style.SetLineStyle(-3), std::to_string(e.style.GetLineStyle()); }, "-3", "0"},
        {"line weight", 1057, 2, [](PopupEnv& e) { return e.weight.SetLineWeight(20), std::to_string(e.weight.GetLineWeight()); }, "20",
         "0"},
        {"marker fields in order", 1074, 2,
         [](PopupEnv& e) {
             // The six fields are given distinct values, so a swap of any two during the round
             // trip would change the expected string.
             e.marker.SetMarker(SMarkerPopupValue{5, 1, 1.5, 2.5, 1, 3.5});
             SMarkerPopupValue v{9, 9, 9, 9, 9, 9};
             e.marker.GetMarker(v);
             return std::to_string(v.style) + " " + std::to_string(v.flag) + " " + std::to_string(v.firstValue) + " " +
                    std::to_string(v.secondValue) + " " + std::to_string(v.secondFlag) + " " + std::to_string(v.thirdValue);
         },
         "5 1 1.500000 2.500000 1 3.500000", "0 0 0.000000 0.000000 0 0.000000"},
        {"marker flag", SlotCall(1390), 1, [](PopupEnv& e) { return std::to_string(e.marker.SetPopupFlag(true)); }, "1", "0"},
        {"slider GetValue", SlotCall(446), 1, [](PopupEnv& e) { return std::to_string(e.slider.GetValue()); }, "7", "0"},
        {"slider SetValue", SlotCall(541), 2, [](PopupEnv& e) { return e.slider.SetValue(-9), std::to_string(e.slider.GetValue()); }, "-9",
         "7"},
        {"slider flag", SlotCall(1224), 1, [](PopupEnv& e) { return std::to_string(e.slider.SetSliderFlag(true)); }, "1", "0"},
        {"picture SetImage", SlotCall(1445), 1, [](PopupEnv& e) { return std::to_string(e.picture.SetImage(12)); }, "1", "0"},
    });
}

// The host reads control-data records by their bytes: the kind at 16, the payload from 24.
TEST(ControlRecordsTest, PayloadsSitAtTheHostsOffsets) {
    // The slider record's payload is a 32-bit value, 0x11223344. The static-text record carries
    // three byte-sized payload fields, 1, 2 and 3, expected at offsets 24 to 26.
    const SControlData_Slider slider(0x11223344);
    const SControlData_StaticText text(1, 2, 3);
    // Copying 32 bytes requires each record to be at least that large; offsets 16 and 24 lie
    // inside that span.
    unsigned char bytes[32];
    std::memcpy(bytes, static_cast<const void*>(&slider), sizeof bytes);
    EXPECT_EQ(bytes[16], 1);
    int32_t value = 0;
    // The value is read back with memcpy in native byte order, the same order it was stored in, so
    // 0x11223344 matches whatever the platform's endianness.
    std::memcpy(&value, bytes + 24, 4);
    EXPECT_EQ(value, 0x11223344);
    std::memcpy(bytes, static_cast<const void*>(&text), sizeof bytes);
    EXPECT_EQ(bytes[16], 0);
    EXPECT_EQ(bytes[24], 1);
    EXPECT_EQ(bytes[25], 2);
    EXPECT_EQ(bytes[26], 3);
}

// ---- scripted runs ------------------------------------------------------------------------------

class FieldDialog : public KVDialog {
public:
    // The item IDs repeat those used in the table tests. Each control event appends one line to
    // log, which holds a snapshot of every wrapper at that moment.
    KVCheckButtonCtrl check{40};
    KVEditRealCtrl real{61};
    KVColorPopupCtrl color{71};
    KVThumbnailPopupCtrl thumbs{80};
    KVPictureCtrl picture{106};
    std::vector<std::string> log;

protected:
    bool CreateDialogLayout() override {
        if (!CreateDialogLayoutFromTexts("Fields", "OK", "Cancel", false)) return false;
        // All five controls are registered with the dialog before any of them is created.
        for (KVControl* c : std::initializer_list<KVControl*>{&check, &real, &color, &thumbs, &picture}) RegisterControl(c, false);
        check.CreateControl(this, "Mixed");
        real.CreateControl(this, 1.0, 60, KVEditRealCtrl::kEditControlReal);
        color.CreateControl(this);
        thumbs.CreateControl(this, 0);
        picture.CreateControl(this, 0, 0);
        return true;
    }
    void OnDDXInitialize() override {}
    // Runs after the layout exists. It fills the thumbnails with 11, 22 and 33 and hands the
    // picture an image made from a resource.
    void OnInitializeContent() override {
        for (int32_t v : {11, 22, 33}) thumbs.AddItem(v);
        KCOMPtr<Korvane::IImage> image;
        image.Adopt(KorvaneSim::CreateImageFromResource("Korvane/Standard Images/Checkmark.png"));
        picture.SetImageObject(std::move(image));
    }
    void OnControlEvent(int32_t id, KVDialogEventArgs&) override {
        // A default colour is filled in by GetColor; before the script sets the popup, it reads
        // 0,0,0.
        CRGBColor c;
        color.GetColor(c);
        double value = 0;
        // A failed read logs "none" instead of the unchanged 0. This is how the "1,5" step shows
        // up in the log.
        const bool read = real.GetValue(KVEditRealCtrl::kEditControlReal, value);
        log.push_back(std::to_string(id) + ": three=" + std::to_string(check.GetThreeState()) + " real=" + (read ? std::to_string(value) : "none") +
                      " color=" + Rgb(c) + " thumb=" + std::to_string(thumbs.GetSelectedIndex()) + "/" + std::to_string(thumbs.GetSelectedItem()));
    }
};

class FieldRunTest : public HostFixture {};

TEST_F(FieldRunTest, ScriptedValuesReachTheWrappersAndThePictureLetsGoAtTheEnd) {
    FieldDialog dialog;
    const int32_t imagesBefore = KorvaneSim::GetDrawing().liveImages;
    // The script gives the check box state 2 and the real field first "1,5", then "0.25". It sets
    // the colour popup to index 215, selects host position 2 in the thumbnails, and then presses
    // OK.
    auto scripts = SimDialogScript::Parse("set 40 2\nset 61 \"1,5\"\nset 61 \"0.25\"\nset 71 215\nselect 80 2\nok\n", "fields", nullptr);
    ASSERT_TRUE(scripts);
    KorvaneSim::GetDialogs().QueueScript(scripts->front());
    // The script's "ok" is expected to end the run with result 1.
    EXPECT_EQ(dialog.RunLayoutDialog(""), 1);
    // There is one entry per set or select step; OK adds none. After the select, host position 2
    // reads back as index 1 and item 22. The 215 step shows the popup reading 255,255,255.
    EXPECT_EQ(dialog.log, (std::vector<std::string>{
                              "40: three=2 real=1.000000 color=0,0,0 thumb=-1/0",
                              "61: three=2 real=none color=0,0,0 thumb=-1/0",
                              "61: three=2 real=0.250000 color=0,0,0 thumb=-1/0",
                              "71: three=2 real=0.250000 color=255,255,255 thumb=-1/0",
                              "80: three=2 real=0.250000 color=255,255,255 thumb=1/22",
                          }));
    // The host held the picture's image while the dialog ran and let it go when it ended.
    EXPECT_EQ(KorvaneSim::GetDrawing().liveImages, imagesBefore);
}

}  // namespace
