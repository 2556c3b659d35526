// The dialog's plug-in style buttons in scripted runs: in style mode a click flips a button and
// recomputes its group, a group button sets its whole group, and the states go into the style's
// 'PSMP' record; in instance mode the buttons only show and govern their controls.
#include <gtest/gtest.h>

#include <string>

#include "../tools/SelectionTestObjects.h"
#include "SimControlModels.h"
#include "SimDialogs.h"
#include "foundation/tools/KVStyleSupport.h"
#include "foundation/ui/KVDialog.h"
#include "foundation/ui/KVDialogControls.h"
#include "sdk/TXResStr.h"

namespace {

using namespace KVFC::KVUI;
using namespace SelectionObjects;
using KVFC::Tools::KVStyleSupport;
using KorvaneSim::GetControlModels;
using KorvaneSim::GetDialogs;
using KorvaneSim::SimDialog;
using KorvaneSim::SimDialogScript;

// Edit field IDs, laid out top to bottom in the order Name, Count, Width, Extra by
// CreateDialogLayout.
constexpr int32_t kNameField = 4, kCountField = 5, kWidthField = 6, kExtraField = 7;
// Style button IDs. DispatchEvent treats every ID from kCountButton to kExtraButton as a style
// button, so these four must stay one contiguous range.
constexpr int32_t kCountButton = 20, kWidthButton = 21, kNameButton = 22, kExtraButton = 23;
constexpr int32_t kGroupButton = 30, kGroupLabel = 31;

// Fields with a style button to their right; Count and Width form group 1 with a group button,
// Name (which also governs Shape) and Extra group 2 without one.
class StyleDialog : public KVDialog {
public:
    // In style mode (styleMode true) clicks change the button states and OK stores them. In
    // instance mode the buttons only show the modes already held by support.
    StyleDialog(KVStyleSupport* support, bool styleMode) { SetPluginStyleContext(support, styleMode); }
    // When set, the Name field is hidden before its button is bound. The instance-mode test relies
    // on this to show that a hidden field is left enabled even when its button says by style.
    bool hideName = false;

protected:
    // Stacks the four edit fields, then the four style buttons below the last field, then the
    // group button with its label to the right. A failed control creation aborts the layout.
    bool CreateDialogLayout() override {
        if (!CreateDialogLayoutFromTexts("Styles", "OK", "Cancel", false)) return false;
        KVControl* previous = nullptr;
        for (int32_t field : {kNameField, kCountField, kWidthField, kExtraField}) {
            KVEditTextCtrl* edit = GetEditTextCtrlByID(field);
            if (!edit->CreateControl(this, "", 20, 1)) return false;
            if (previous) SetBelowItem(previous, edit, 0, 0);
            else SetFirstControl(edit);
            previous = edit;
        }
        for (int32_t id : {kCountButton, kWidthButton, kNameButton, kExtraButton}) {
            KVStyleButtonCtrl* button = GetStyleButtonCtrlByID(id);
            if (!button->CreateControl(this, 0)) return false;
            SetBelowItem(previous, button, 0, 0);
            previous = button;
        }
        KVStyleGroupButtonCtrl* group = GetStyleGroupButtonCtrlByID(kGroupButton);
        if (!group->CreateControl(this, 0)) return false;
        SetBelowItem(previous, group, 0, 0);
        KVStaticTextCtrl* label = GetStaticTextCtrlByID(kGroupLabel);
        if (!label->CreateControl(this, "Sizes", -1)) return false;
        SetRightItem(group, label, 0, 0);
        return true;
    }
    // Binds each button to its group, its parameter name and the field it governs. Buttons must be
    // bound before RefreshStyleButtonStates, or the refresh has nothing to show.
    void OnInitializeContent() override {
        if (hideName) ShowControl(kNameField, false);
        AddStyleButton(kCountButton, 1, "Count", kCountField, 0, 0);
        AddStyleButton(kWidthButton, 1, "Width", kWidthField, 0, 0);
        AddStyleButton(kNameButton, 2, "Name", kNameField, 0, 0);
        // Gives the Name button a second parameter, Shape, whose stored mode follows the button at
        // OK.
        AddStyleButtonParamName(kNameButton, "Shape");
        AddStyleButtonParamName(kNameButton, "");
        AddStyleButton(kExtraButton, 2, "Extra", kExtraField, 0, 0);
        // Only group 1 (Count and Width) gets a group button, so nothing summarises group 2.
        AddStyleGroupButton(kGroupButton, 1, kGroupLabel);
        RefreshStyleButtonStates();
    }
    void OnDDXInitialize() override {}
    // The dialog base does not route style clicks itself here: each click is passed on according
    // to its ID range.
    void DispatchEvent(int32_t id, KVDialogEventArgs&) override {
        if (id == kGroupButton) OnStyleGroupButtonClicked(id);
        else if (id >= kCountButton && id <= kExtraButton) OnStyleButtonClicked(id);
    }
    // The base OK handling runs first. StoreStyleButtonStates then writes the button states into
    // the support, which the test saves afterwards.
    void OnDefaultButtonEvent() override {
        KVDialog::OnDefaultButtonEvent();
        StoreStyleButtonStates();
    }
};

// Looks up a string by key in the plug-in style strings, so the expected help texts come from the
// same table the dialog uses.
std::string Text(const char* key) {
    TXPathResStr text("Korvane/Strings/PluginStyles.kvstrings", key, 2);
    return std::string(text.GetCharPtr(), text.GetLength());
}

// The image path the simulated control model holds for a control, which is how a button's
// by-instance, by-style or mixed state shows.
std::string Image(const SimDialog& dialog, int32_t id) { return GetControlModels().Model(dialog.id, id).image; }

// Answers -1, with a failed expectation naming the parameter, when the support has no mode for it.
int16_t Mode(const KVStyleSupport& support, const char* name) {
    int16_t mode = -1;
    EXPECT_TRUE(support.GetParamStyleMode(name, mode)) << name;
    return mode;
}

class KVDialogStyleButtonsTest : public SelectionFixture {};

TEST_F(KVDialogStyleButtonsTest, InStyleModeClicksFlipButtonsAndGroupsAndTheStatesAreStored) {
    const QNObjectHandle style = MakeStyle("Style");
    KVStyleSupport support;
    ASSERT_TRUE(support.SetStyle(style));
    // Extra is not in the style yet; the test checks that storing at OK adds it.
    ASSERT_FALSE(support.HasStyleParam("Extra"));
    StyleDialog dialog(&support, true);
    const std::string byInst = "KVMiscSmallImages/ByInst.png", byStyle = "KVMiscSmallImages/ByStyle.png",
                      byMixed = "KVMiscSmallImages/ByMixed.png";
    // The group's state shows three ways: the group button's image, the group button's help text
    // and the label's help text.
    auto expectGroup = [&](const SimDialog& shown, const std::string& image, const char* key) {
        EXPECT_EQ(Image(shown, kGroupButton), image);
        EXPECT_EQ(shown.Find(kGroupButton)->help, Text(key));
        EXPECT_EQ(shown.Find(kGroupLabel)->help, Text(key));
    };
    GetDialogs().QueueScript(
        SimDialogScript()
            .Inspect([&](SimDialog& shown) {
                for (int32_t id : {kCountButton, kWidthButton, kNameButton, kExtraButton}) {
                    EXPECT_EQ(Image(shown, id), byInst) << id;
                    EXPECT_EQ(shown.Find(id)->help, Text("StyleButtonHelp")) << id;
                    EXPECT_TRUE(shown.Find(id)->enabled) << "style mode leaves the buttons enabled";
                }
                expectGroup(shown, byInst, "StyleGroupAllByInstance");
            })
            .Click(kCountButton)
            .Inspect([&](SimDialog& shown) {
                // Count is now by style while Width is still by instance, so the group shows
                // mixed.
                EXPECT_EQ(Image(shown, kCountButton), byStyle);
                expectGroup(shown, byMixed, "StyleGroupMixed");
            })
            .Click(kGroupButton)  // mixed: the whole group goes by style
            .Inspect([&](SimDialog& shown) {
                EXPECT_EQ(Image(shown, kCountButton), byStyle);
                EXPECT_EQ(Image(shown, kWidthButton), byStyle);
                expectGroup(shown, byStyle, "StyleGroupAllByStyle");
            })
            .Click(kGroupButton)  // all by style: the whole group goes by instance
            .Inspect([&](SimDialog& shown) {
                EXPECT_EQ(Image(shown, kWidthButton), byInst);
                expectGroup(shown, byInst, "StyleGroupAllByInstance");
            })
            .Click(kWidthButton)
            .Click(kNameButton)
            .Ok());
    ASSERT_EQ(dialog.RunLayoutDialog("Styles"), 1);
    EXPECT_TRUE(support.HasStyleParam("Extra")) << "an unknown parameter is added with mode 0";
    ASSERT_TRUE(support.Save());

    KVStyleSupport fresh;
    ASSERT_TRUE(fresh.SetStyle(style));
    // Count: flipped to style, then by style through the first group click, then by instance
    // through the second group click, so 0. Width: style, then instance, then flipped by its own
    // click, so 1.
    EXPECT_EQ(Mode(fresh, "Count"), 0);
    EXPECT_EQ(Mode(fresh, "Width"), 1);
    EXPECT_EQ(Mode(fresh, "Name"), 1);
    EXPECT_EQ(Mode(fresh, "Shape"), 1) << "an extra name follows its button";
    EXPECT_EQ(Mode(fresh, "Extra"), 0);
    // Flags has no button in this dialog and keeps mode 0.
    EXPECT_EQ(Mode(fresh, "Flags"), 0);
}

TEST_F(KVDialogStyleButtonsTest, InInstanceModeButtonsOnlyShowAndGovernTheirControls) {
    const QNObjectHandle style = MakeStyle("Style");
    KVStyleSupport support;
    ASSERT_TRUE(support.SetStyle(style));
    // Width and Name start by style. Count and Extra start by instance.
    support.SetParamStyleMode("Width", 1);
    support.SetParamStyleMode("Name", 1);
    StyleDialog dialog(&support, false);
    dialog.hideName = true;
    GetDialogs().QueueScript(
        SimDialogScript()
            .Inspect([&](SimDialog& shown) {
                for (int32_t id : {kCountButton, kWidthButton, kNameButton, kExtraButton})
                    EXPECT_FALSE(shown.Find(id)->enabled) << "instance mode disables the buttons";
                EXPECT_EQ(shown.Find(kWidthButton)->help, Text("StyleButtonByStyle"));
                EXPECT_EQ(shown.Find(kCountButton)->help, Text("StyleButtonByInstance"));
                EXPECT_TRUE(shown.Find(kCountField)->enabled);
                EXPECT_FALSE(shown.Find(kWidthField)->enabled) << "by style: the value comes from the style";
                // Name is by style but hidden, so its field keeps its enabled state.
                EXPECT_TRUE(shown.Find(kNameField)->enabled) << "a hidden control is not governed";
                // A click in instance mode changes nothing.
                dialog.OnStyleButtonClicked(kWidthButton);
                EXPECT_EQ(Image(shown, kWidthButton), "KVMiscSmallImages/ByStyle.png");
                // Group buttons work in both modes; the disabled field follows its button again.
                dialog.OnStyleGroupButtonClicked(kGroupButton);
                dialog.OnStyleGroupButtonClicked(kGroupButton);
                dialog.RefreshStyleButtonStates();
                EXPECT_EQ(Image(shown, kWidthButton), "KVMiscSmallImages/ByInst.png");
                EXPECT_TRUE(shown.Find(kWidthField)->enabled);
            })
            .Ok());
    ASSERT_EQ(dialog.RunLayoutDialog("Styles"), 1);
    // The group clicks changed the buttons only; the support still holds Width by style.
    EXPECT_EQ(Mode(support, "Width"), 1) << "instance mode stores nothing";
}

}  // namespace
