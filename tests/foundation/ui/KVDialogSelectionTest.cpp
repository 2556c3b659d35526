// A dialog that edits three selected plug-in objects at once, run on the dialog engine: values
// that differ show mixed, only what the user touched is written back, bit groups are written
// exactly, radio parameters of one group count as edited together, and a colour popup bound
// with the swap flag exchanges black and white while the host asks for it.
#include <gtest/gtest.h>

#include <string>

#include "../tools/SelectionTestObjects.h"
#include "SimControlModels.h"
#include "SimDialogs.h"
#include "SimDocument.h"
#include "SimRecordTextForms.h"
#include "SimResources.h"
#include "TestFiles.h"
#include "foundation/tools/CRGBColor.h"
#include "foundation/tools/KVSelectionSupport.h"
#include "foundation/ui/KVDialog.h"
#include "foundation/ui/KVDialogControls.h"

namespace {

using namespace KVFC::KVUI;
using namespace SelectionObjects;
using KVFC::KVObjects::KVParametricObj;
using KVFC::Tools::CRGBColor;
using KVFC::Tools::KVSelectionSupport;
using KorvaneSim::GetControlModels;
using KorvaneSim::GetDialogs;
using KorvaneSim::SimDialog;
using KorvaneSim::SimDialogScript;
namespace Forms = KorvaneSim::TextForms;

constexpr uint32_t kBit3 = 0x8, kChoiceLow = 0x2, kChoiceHigh = 0x4;
const std::vector<uint32_t> kGroups = {0x1, 0x6, 0x8};

// The dialog of layout 132 over the parameters of the selected objects, its variables taken
// from the first object and written back into it at OK.
class SelectionDialog : public KVDialog {
public:
    explicit SelectionDialog(QNObjectHandle first) : fFirst(first) {
        KVParametricObj object(first);
        name = object.GetParamString(TXString("Name"));
        count = object.GetParamLong(TXString("Count"));
        width = object.GetParamReal(TXString("Width"));
        const int32_t flags = object.GetParamLong(TXString("Flags"));
        bit3 = (flags & kBit3) != 0;
        choiceLow = (flags & kChoiceLow) != 0;
        choiceHigh = (flags & kChoiceHigh) != 0;
        alignLeft = object.GetParamBool(TXString("AlignLeft"));
        alignRight = object.GetParamBool(TXString("AlignRight"));
        lineStyle = static_cast<int16_t>(object.GetParamLong(TXString("LineStyle")));
        lineWeight = static_cast<int16_t>(object.GetParamLong(TXString("LineWeight")));
    }

    TXString name;
    int32_t count = 0;
    double width = 0;
    bool bit3 = false, choiceLow = false, choiceHigh = false;
    bool alignLeft = false, alignRight = false;
    int16_t lineStyle = 0, lineWeight = 0;
    CRGBColor tint{RGBColor{65535, 65535, 65535}};

protected:
    bool CreateDialogLayout() override { return CreateDialogLayoutFromRsrc(132); }
    void OnDDXInitialize() override {
        ClearDDX();
        AddDDX_EditText(4, &name, false, "Name");
        AddDDX_EditInteger(5, &count, "Count");
        AddDDX_EditReal(6, &width, KVEditRealCtrl::kEditControlReal, "Width");
        AddDDX_CheckButton(7, &bit3, kBit3, "Flags");
        AddDDX_CheckButton(8, &choiceLow, kChoiceLow, "Flags");
        AddDDX_CheckButton(9, &choiceHigh, kChoiceHigh, "Flags");
        AddDDX_RadioButton(10, &alignLeft, "AlignLeft");
        AddDDX_RadioButton(11, &alignRight, "AlignRight");
        AddDDX_LineAttribsPopup(12, &lineStyle, &lineWeight, "LineStyle", "LineWeight");
        AddDDX_ColorPopup(13, &tint, true);
    }
    // The caller's part at OK: the edited values go into the first object.
    void OnDefaultButtonEvent() override {
        KVDialog::OnDefaultButtonEvent();
        KVParametricObj object(fFirst);
        object.SetParamString(TXString("Name"), name);
        object.SetParamLong(TXString("Count"), count);
        object.SetParamReal(TXString("Width"), width);
        int32_t flags = object.GetParamLong(TXString("Flags"));
        flags = (flags & ~static_cast<int32_t>(kBit3 | kChoiceLow | kChoiceHigh)) | (bit3 ? kBit3 : 0) |
                (choiceLow ? kChoiceLow : 0) | (choiceHigh ? kChoiceHigh : 0);
        object.SetParamLong(TXString("Flags"), flags);
        object.SetParamBool(TXString("AlignLeft"), alignLeft);
        object.SetParamBool(TXString("AlignRight"), alignRight);
        object.SetParamLong(TXString("LineStyle"), lineStyle);
        object.SetParamLong(TXString("LineWeight"), lineWeight);
    }

private:
    QNObjectHandle fFirst;
};

class KVDialogSelectionTest : public SelectionFixture {
protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        auto roots = KorvaneSim::GetResources().Roots();
        roots.insert(roots.begin(), std::filesystem::path(SourcePath("tests/data/dialogs")));
        KorvaneSim::GetResources().SetRoots(roots);
        // Names differing only in case; Count differs on the third; the two-bit choice (bits 1
        // and 2) on the middle one only; bit 3 on the third; the radio pair and the line weight
        // on the middle one.
        const char* names[] = {"Label", "LABEL", "label"};
        const char* counts[] = {"3", "3", "9"};
        const char* flags[] = {"5", "3", "13"};
        for (size_t i = 0; i < 3; ++i) {
            SetHostParam(fObjects[i], kName, names[i]);
            SetHostParam(fObjects[i], kCount, counts[i]);
            SetHostParam(fObjects[i], kFlags, flags[i]);
        }
        SetHostParam(fObjects[1], kAlignLeft, "False");
        SetHostParam(fObjects[1], kAlignRight, "True");
        SetHostParam(fObjects[1], kLineWeight, "5");
    }
    void Select(KVSelectionSupport& support) {
        ASSERT_TRUE(support.SetFirstObject(fObjects[0]));
        ASSERT_TRUE(support.SetBitField(fObjects[0], "Flags", kGroups));
        ASSERT_TRUE(support.AddObject(fObjects[1]));
        ASSERT_TRUE(support.AddObject(fObjects[2]));
    }
    // The caller's part after OK: the first object's values recorded and written into the others.
    std::array<bool, 2> WriteBack(KVSelectionSupport& support) {
        EXPECT_TRUE(support.ReadValues(fObjects[0]));
        return {support.WriteChangedValues(fObjects[1]), support.WriteChangedValues(fObjects[2])};
    }
};

TEST_F(KVDialogSelectionTest, MixedValuesShowMixedAndOnlyEditsAreWrittenBack) {
    KVSelectionSupport support;
    Select(support);
    SelectionDialog dialog(fObjects[0]);
    dialog.SetSelectionSupport(&support);
    dialog.SetRadioParamGroup("AlignLeft", 1);
    dialog.SetRadioParamGroup("alignright", 1);
    uint8_t swap = 1;
    KorvaneSim::GetDocument().SetProgramVariable(16, &swap);

    GetDialogs().QueueScript(
        SimDialogScript()
            .Expect(4, "text", "Label")  // differing only in case: one value
            .Expect(5, "text", "")       // differs on the third object
            .Inspect([](SimDialog& shown) {
                EXPECT_EQ(GetControlModels().Model(shown.id, 7).threeState, 2) << "bit 3 differs";
                EXPECT_EQ(GetControlModels().Model(shown.id, 8).threeState, 2) << "the two-bit group differs";
                EXPECT_EQ(GetControlModels().Model(shown.id, 9).threeState, 2);
                EXPECT_TRUE(shown.Find(12)->mixed) << "the line weight, its second name, differs";
                EXPECT_EQ(GetControlModels().Model(shown.id, 13).colorIndex, 0) << "white shown as black";
                // The user picks a style and a weight in the mixed popup.
                KorvaneSim::SimControlModel& pen = GetControlModels().Model(shown.id, 12);
                pen.lineStyle = 3;
                pen.lineWeight = 4;
            })
            .Raw(12)
            .Type(6, "7.5")
            .Click(8)  // the choice becomes binary 01: low bit on (a mixed box turns on) ...
            .Click(9)
            .Click(9)  // ... high bit off
            .Click(10)
            .Ok());
    ASSERT_EQ(dialog.RunLayoutDialog("Selection"), 1);
    EXPECT_EQ(CRGBColor(dialog.tint).GetRGBColor().red, 65535) << "black read back as white";
    EXPECT_FALSE(dialog.bit3) << "untouched, the mixed bit keeps the first object's value";
    EXPECT_TRUE(dialog.choiceLow);
    EXPECT_FALSE(dialog.choiceHigh);

    const auto written = WriteBack(support);
    EXPECT_TRUE(written[0]);
    EXPECT_TRUE(written[1]);
    for (QNObjectHandle object : fObjects) {
        EXPECT_EQ(HostParam(object, kWidth), Forms::RealText(7.5)) << "typed by the user: reaches all three";
        EXPECT_EQ(HostParam(object, kAlignLeft), "True") << "the radio choice";
        EXPECT_EQ(HostParam(object, kAlignRight), "False") << "the other radio of its group, edited together";
        EXPECT_EQ(HostParam(object, kLineStyle), "3");
        EXPECT_EQ(HostParam(object, kLineWeight), "4") << "both names of the line popup";
    }
    // Untouched: every object keeps its own count and its own bit 3; the two-bit group is
    // written exactly (01), not with every bit of the group set.
    EXPECT_EQ(HostParam(fObjects[0], kCount), "3");
    EXPECT_EQ(HostParam(fObjects[1], kCount), "3");
    EXPECT_EQ(HostParam(fObjects[2], kCount), "9");
    EXPECT_EQ(HostParam(fObjects[0], kFlags), "3");   // 0011
    EXPECT_EQ(HostParam(fObjects[1], kFlags), "3");   // 0011
    EXPECT_EQ(HostParam(fObjects[2], kFlags), "11");  // 1011: bit 3 its own
}

TEST_F(KVDialogSelectionTest, RewritingOnlyBitFieldsAnswersFalse) {
    KVSelectionSupport support;
    Select(support);
    SelectionDialog dialog(fObjects[0]);
    dialog.SetSelectionSupport(&support);
    GetDialogs().QueueScript(SimDialogScript().Click(8).Ok());
    ASSERT_EQ(dialog.RunLayoutDialog("Selection"), 1);
    const auto written = WriteBack(support);
    EXPECT_FALSE(written[0]);
    EXPECT_FALSE(written[1]);
    // The low bit of the two-bit group went to the others: the group is the first object's 11.
    EXPECT_EQ(HostParam(fObjects[1], kFlags), "7");   // 0111
    EXPECT_EQ(HostParam(fObjects[2], kFlags), "15");  // 1111
}

}  // namespace
