/*
 * Builds the export tests' reference drawing and layout record. PlaceReference places 21 controls
 * with ids 3 to 23 in one column, 20 units apart, through Control, which sets each control's name
 * and id right after placing it. LinkColumn then chains the controls by UUID. ReferenceLayout
 * builds the layout record on its own, without touching the document; a test can change it and
 * store it with SaveLayout.
 */
#include "KVFCReferenceFixture.h"

#include <vector>

#include "sdk/TXString.h"

using RavidiDorodur::Controls::CLayoutData;

// Nothing is drained here. The UUIDs and links come later, in LinkColumn's drains.
QNObjectHandle KVFCReferenceTest::Control(const std::string& type, const std::string& name, int32_t id, double x, double y) {
    const QNObjectHandle object = PlaceUnrecalculated(type, x, y);
    SetText(object, "constName", name);
    SetLong(object, "id", id);
    return object;
}

void KVFCReferenceTest::PlaceReference() {
    std::vector<QNObjectHandle> column;
    column.push_back(Control("kStaticText", "Caption", 3, 0, 0));
    column.push_back(Control("kEditTextBox", "My_Name(2)", 4, 0, -20));
    column.push_back(Control("kEditTextBox", "Notes", 5, 0, -40));
    // Notes and Angle differ from the other controls only in the one extra text each is given
    // after placement.
    SetText(column.back(), "ctrlLinesCnt", "3");
    column.push_back(Control("kCheckBox", "Enabled", 6, 0, -60));
    column.push_back(Control("kRadioButton", "Choice", 7, 0, -80));
    column.push_back(Control("kEditIntegerBox", "Count", 8, 0, -100));
    column.push_back(Control("kEditRealBox", "Angle", 9, 0, -120));
    SetText(column.back(), "realEditType", "kEditRealType_Angle");
    column.push_back(Control("kTextPopup", "Color", 10, 0, -140));
    column.push_back(Control("kPatternPopup", "Fill", 11, 0, -160));
    column.push_back(Control("kLineAttrPopup", "Line", 12, 0, -180));
    column.push_back(Control("kColorPopup", "Tint", 13, 0, -200));
    column.push_back(Control("kSlider", "Level", 14, 0, -220));
    column.push_back(Control("kCheckGroup", "Options", 15, 0, -240));
    column.push_back(Control("kRadioGroup", "Modes", 16, 0, -260));
    column.push_back(Control("kClassPopup", "Layer", 17, 0, -280));
    column.push_back(Control("kMarkerPopup", "Marker", 18, 0, -300));
    column.push_back(Control("kLWPopup", "Weight", 19, 0, -320));
    column.push_back(Control("kLSPopup", "Style", 20, 0, -340));
    column.push_back(Control("kPushButton", "Apply", 21, 0, -360));
    // The two push buttons keep the controls' order. "Reset(all)" is the name holding parentheses,
    // next to "My_Name(2)".
    column.push_back(Control("kPushButton", "Reset(all)", 22, 0, -380));
    column.push_back(Control("kListBox", "Items", 23, 0, -400));
    LinkColumn(column);
}

void KVFCReferenceTest::LinkColumn(const std::vector<QNObjectHandle>& column) {
    Drain();  // the controls get their UUIDs
    // The loop stops one short of the end, so the last control, Items, has no link below it. A
    // column of 21 gets 20 links, and an empty column gets none.
    for (size_t i = 0; i + 1 < column.size(); ++i) SetText(column[i], "__BottomUUID", Text(column[i + 1], "__UUID"));
    // The second drain processes the link edits made after the first drain gave the controls their
    // UUIDs.
    Drain();
}

CLayoutData KVFCReferenceTest::ReferenceLayout() {
    CLayoutData layout;
    layout.kNameID = "MyDialog";
    layout.kStrStartID = 129;
    layout.kResConstPrefix = "kStr";
    layout.kResourceRoot = "";
    RavidiDorodur::Controls::SStringTable messages;
    messages.TableID = 300;
    messages.TableName = "Messages";
    // The second Messages entry pairs "Name(1)" with a default-constructed TXString, so the tables
    // hold one entry whose second text is empty.
    messages.strings = {{TXString("Hello there"), TXString("Hello")}, {TXString("Name(1)"), TXString()}};
    RavidiDorodur::Controls::SStringTable errors;
    errors.TableID = 301;
    errors.TableName = "Errors";
    errors.strings = {{TXString("Failed"), TXString("Failed_Text")}};
    layout.SetTables({messages, errors});
    return layout;
}
