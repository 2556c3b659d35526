/*
 * Turns the earlier generation's plug-in objects on the active layer into the builder's own
 * records. Each object's universal name is looked up in kKinds. A dialog window becomes the
 * layer's layout record, and every other known kind becomes a new "RavidiDorodurControl" object at
 * the same insert point, filled by reading the old object's parameters at fixed indexes. All old
 * objects are deleted and all new ones reset only after the walk, so the walk sees only objects
 * that were there before it started.
 */
#include "tools/dialog_builder/library/xml/LegacyConversion.h"

#include <cstdio>
#include <vector>

#include "foundation/objects/KVLayerObj.h"
#include "foundation/objects/KVObjectIterator.h"
#include "foundation/objects/KVParametricObj.h"
#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/controls/CLayoutData.h"
#include "tools/dialog_builder/controls/ControlTextForms.h"

namespace RavidiDorodur::Library {

namespace {

using Controls::CControlData;
using KVFC::KVObjects::KVParametricObj;
using KVFC::Math::KVPoint2D;

enum class Kind {
    DialogWindow, StaticText, PushButton, CheckBox, RadioButton, EditInteger, EditReal, EditText, ListBox,
    PulldownMenu, ImagePopup, Slider, GradientSlider, GroupBox, ImagePanel, Other
};

// One legacy kind: the universal name it is found by, its kind, the new type and where its control
// points start.
struct KindRow {
    const char* name;
    Kind kind;
    const char* type;         // the new control's type, before any selection by text
    // Dialog Window is the only row with -1, and it never reaches ReadKindFields, so -1 is never
    // used as an index.
    int16_t firstPoint;       // the index of the first control-point real; -1: none
};

// In the order the universal name is tested.
const KindRow kKinds[] = {
    {"ZE5 Dialog Window", Kind::DialogWindow, "", -1},
    {"ZE5 Static Text", Kind::StaticText, "kStaticText", 19},
    {"ZE5 Push Button", Kind::PushButton, "kPushButton", 17},
    {"ZE5 Check Box", Kind::CheckBox, "kCheckBox", 18},
    {"ZE5 Radio Button", Kind::RadioButton, "kRadioButton", 18},
    {"ZE5 Edit Integer", Kind::EditInteger, "kEditIntegerBox", 18},
    {"ZE5 Edit Real", Kind::EditReal, "kEditRealBox", 19},
    {"ZE5 Edit Text", Kind::EditText, "kEditTextBox", 19},
    {"ZE5 List Box", Kind::ListBox, "kListBox", 27},
    {"ZE5 Pulldown Menu", Kind::PulldownMenu, "kTextPopup", 19},
    {"ZE5 Image Popup", Kind::ImagePopup, "kImagePopup", 17},
    {"ZE5 Slider", Kind::Slider, "kSlider", 17},
    {"ZE5 Gradient Slider", Kind::GradientSlider, "kGradientSlider", 17},
    {"ZE5 Group Box", Kind::GroupBox, "kStaticTextGroup", 19},
    {"ZE5 Image Panel", Kind::ImagePanel, "kImagePanel", 19},
};

struct TextChoice {
    const char* text;
    const char* value;
};

// Pulldown Menu objects pick one of these types by the text in their parameter 18, otherwise they
// stay kTextPopup.
const TextChoice kPopupTypes[] = {
    {"Marker Popup", "kMarkerPopup"},       {"Pattern Popup", "kPatternPopup"},
    {"Line Weight Popup", "kLWPopup"},      {"Line Style Popup", "kLSPopup"},
    {"Line Attribute Popup", "kLineAttrPopup"}, {"Color Popup", "kColorPopup"},
};

// Group Box objects pick one of these types by the text in their parameter 30, otherwise they stay
// kStaticTextGroup.
const TextChoice kGroupTypes[] = {
    {"Static Text", "kStaticTextGroup"}, {"Check Box", "kCheckGroup"}, {"Radio Button", "kRadioGroup"},
    {"Tab Control", "kTabControl"},      {"Tab Pane", "kTabPane"},     {"Swap Control", "kSwapControl"},
    {"Swap Pane", "kSwapPane"},
};

// A value's position in this array becomes the new realEditType, so "Angle" gives 1 and
// "Y-Coordinate" gives 4.
const char* const kLegacyRealEditTypes[] = {"RealNumber", "Angle", "Dimension", "X-Coordinate", "Y-Coordinate"};

// Null when no row matches, ignoring case, and the caller then skips the object.
const KindRow* FindKind(const TXString& universalName) {
    for (const KindRow& row : kKinds)
        if (universalName.EqualNoCase(row.name)) return &row;
    return nullptr;
}

// Holds any int32 in decimal, which is at most 11 characters plus the terminator. For example,
// -2147483648 becomes "-2147483648".
TXString DecimalText(int32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return TXString(buffer);
}

// The value of the row whose text matches, ignoring case; `current` when none does.
template <size_t N>
TXString SelectByText(const TextChoice (&rows)[N], const TXString& text, const TXString& current) {
    for (const TextChoice& row : rows)
        if (text.EqualNoCase(row.text)) return TXString(row.value);
    return current;
}

void ReadCommonFields(const KVParametricObj& old, Kind kind, CControlData& data) {
    // Going through int64 sign-extends the long, so a stored -1 becomes the all-ones uint64.
    data.id = static_cast<uint64_t>(static_cast<int64_t>(old.GetParamLong(int16_t{0})));
    data.constName = old.GetParamString(int16_t{1});
    // A slider's caption is not carried over: its number is the value.
    if (kind == Kind::Slider || kind == Kind::GradientSlider)
        data.value = DecimalText(old.GetParamLong(int16_t{2}));
    else
        data.label = old.GetParamString(int16_t{2});
    data.helpText = old.GetParamString(int16_t{3});
    data.horzOffset = DecimalText(old.GetParamLong(int16_t{4}));
    data.vertOffset = DecimalText(old.GetParamLong(int16_t{5}));
    // The legacy group number is 0 when the control has no alignment group. Clearing "0" makes
    // that case empty, so an alignment entry is added only for a nonzero group, with its edge and
    // mode read from the texts in parameters 7 and 8.
    TXString group = DecimalText(old.GetParamLong(int16_t{6}));
    if (group.EqualNoCase("0")) group.Clear();
    if (group.GetLength() != 0)
        data.alignments.push_back(Controls::SControlAlignment{group, Controls::AlignEdgeFromText(old.GetParamString(int16_t{7})),
                                                              Controls::AlignModeFromText(old.GetParamString(int16_t{8}))});
    // Parameters 9 and 10 are not read, and the four bindings follow at 11 to 14.
    data.bindLeft = Controls::BindingFromText(old.GetParamString(int16_t{11}));
    data.bindRight = Controls::BindingFromText(old.GetParamString(int16_t{12}));
    data.bindTop = Controls::BindingFromText(old.GetParamString(int16_t{13}));
    data.bindBottom = Controls::BindingFromText(old.GetParamString(int16_t{14}));
}

// The parameter indexes of kind-specific fields differ by kind; kinds with no case here only get
// their control points.
void ReadKindFields(const KVParametricObj& old, const KindRow& row, CControlData& data) {
    switch (row.kind) {
        case Kind::StaticText:
            data.sizeToText = old.GetParamBool(int16_t{15});
            data.ctrlWidth = DecimalText(old.GetParamLong(int16_t{16}));
            break;
        case Kind::EditInteger:
            data.ctrlWidth = DecimalText(old.GetParamLong(int16_t{17}));
            break;
        case Kind::EditReal: {
            data.ctrlWidth = DecimalText(old.GetParamLong(int16_t{17}));
            const TXString editType = old.GetParamString(int16_t{18});
            // Every entry is tested, so the last match wins. When none matches, realEditType keeps
            // its default.
            for (int32_t i = 0; i < 5; ++i)
                if (editType.EqualNoCase(kLegacyRealEditTypes[i])) data.realEditType = i;
            break;
        }
        case Kind::EditText:
        case Kind::ListBox:
            data.ctrlWidth = DecimalText(old.GetParamLong(int16_t{17}));
            data.ctrlLinesCnt = DecimalText(old.GetParamLong(int16_t{18}));
            break;
        case Kind::PulldownMenu:
            data.ctrlWidth = DecimalText(old.GetParamLong(int16_t{17}));
            break;
        default:
            break;
    }
    // The control points are consecutive reals starting at the row's firstPoint. A List Box (27)
    // reads 27 to 30, and a Group Box (19) also reads 23 and 24 into controlPoint2.
    const int16_t n = row.firstPoint;
    data.controlPoint0 = KVPoint2D(old.GetParamReal(n), old.GetParamReal(static_cast<int16_t>(n + 1)));
    data.controlPoint1 = KVPoint2D(old.GetParamReal(static_cast<int16_t>(n + 2)), old.GetParamReal(static_cast<int16_t>(n + 3)));
    if (row.kind == Kind::GroupBox)
        data.controlPoint2 = KVPoint2D(old.GetParamReal(static_cast<int16_t>(n + 4)), old.GetParamReal(static_cast<int16_t>(n + 5)));
}

// The type comes from the row, except for the three kinds whose legacy objects hold a subtype as
// text.
TXString NewControlType(const KVParametricObj& old, const KindRow& row) {
    const TXString type(row.type);
    switch (row.kind) {
        case Kind::ListBox:
            // A List Box becomes kListBrowser only when parameter 19 reads "List Browser",
            // ignoring case.
            return old.GetParamString(int16_t{19}).EqualNoCase("List Browser") ? TXString("kListBrowser") : type;
        case Kind::PulldownMenu:
            return SelectByText(kPopupTypes, old.GetParamString(int16_t{18}), type);
        case Kind::GroupBox:
            return SelectByText(kGroupTypes, old.GetParamString(int16_t{30}), type);
        default:
            return type;
    }
}

// The dialog window becomes the layer's record at once; every other setting keeps its default.
void ConvertDialogWindow(const KVParametricObj& old, QNObjectHandle layer) {
    Controls::CLayoutData layout;
    layout.kNameID = old.GetParamString(int16_t{0});
    layout.kTitleID = old.GetParamString(int16_t{1});
    layout.kOKTextID = old.GetParamString(int16_t{2});
    layout.kOKHelpID = old.GetParamString(int16_t{3});
    layout.kCancelTextID = old.GetParamString(int16_t{4});
    layout.kCancelHelpID = old.GetParamString(int16_t{5});
    layout.kHasHelpBoxID = old.GetParamBool(int16_t{6});
    // Parameters 7 to 11 are not read.
    layout.kHelpStrStartID = static_cast<uint32_t>(old.GetParamLong(int16_t{12}));
    layout.SaveToLayer(layer);
}

}  // namespace

void ConvertLegacyObjects() {
    // All conversion goes to the active layer, and the layout record is saved there too.
    const QNObjectHandle layer = KVFC::KVObjects::KVLayerObj::GetActiveLayer();
    // Every plug-in object of the layer, before anything is made or deleted.
    std::vector<QNObjectHandle> found, toDelete, toReset;
    // Handles are collected first so that objects made or deleted later do not change the walk.
    for (KVFC::KVObjects::KVObjectIterator it = KVFC::KVObjects::KVLayerObj(layer).GetMemberIterator(); *it; ++it)
        if (KVParametricObj::IsParametricObject(*it)) found.push_back(*it);

    for (QNObjectHandle handle : found) {
        const KVParametricObj old(handle);
        const KindRow* row = FindKind(old.GetUniversalName());
        if (!row) continue;
        // A second dialog window overwrites the layout record saved by the first.
        if (row->kind == Kind::DialogWindow) {
            ConvertDialogWindow(old, layer);
            toDelete.push_back(handle);
            continue;
        }
        CControlData data;
        // The insert point is read before the old object is queued for deletion.
        const KVPoint2D where = old.GetInsertPoint();
        data.type = NewControlType(old, *row);
        ReadCommonFields(old, row->kind, data);
        ReadKindFields(old, *row, data);
        // The old object is queued before the new one is made, so it is deleted even when making
        // the new one yields no handle.
        toDelete.push_back(handle);
        KVParametricObj made(TXString("RavidiDorodurControl"), where, 0.0);
        if (!made.GetHandle()) continue;
        data.Save(made.GetHandle());
        // The type is written both into the saved record and into the object's "type" parameter.
        made.SetParamString(TXString("type"), data.type);
        toReset.push_back(made.GetHandle());
    }
    // Deleting comes first and resetting second, both after every object has been read.
    for (QNObjectHandle handle : toDelete) KVFC::KVObjects::KVObject::DeleteObject(handle, true);
    for (QNObjectHandle handle : toReset) KVFC::KVObjects::KVObject::ResetObject(handle);
}

}  // namespace RavidiDorodur::Library
