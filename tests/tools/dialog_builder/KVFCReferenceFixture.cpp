#include "KVFCReferenceFixture.h"

#include "sdk/TXString.h"

using RavidiDorodur::Controls::CLayoutData;

QNObjectHandle KVFCReferenceTest::Control(const std::string& type, const std::string& name, int32_t id, double x, double y) {
    const QNObjectHandle object = PlaceUnrecalculated(type, x, y);
    SetText(object, "constName", name);
    SetLong(object, "id", id);
    return object;
}

void KVFCReferenceTest::PlaceReference() {
    Control("kStaticText", "Caption", 3, 0, 0);
    Control("kEditTextBox", "My_Name(2)", 4, 0, -20);
    SetText(Control("kEditTextBox", "Notes", 5, 0, -40), "ctrlLinesCnt", "3");
    Control("kCheckBox", "Enabled", 6, 0, -60);
    Control("kRadioButton", "Choice", 7, 0, -80);
    Control("kEditIntegerBox", "Count", 8, 0, -100);
    SetText(Control("kEditRealBox", "Angle", 9, 0, -120), "realEditType", "kEditRealType_Angle");
    Control("kTextPopup", "Color", 10, 0, -140);
    Control("kPatternPopup", "Fill", 11, 0, -160);
    Control("kLineAttrPopup", "Line", 12, 0, -180);
    Control("kColorPopup", "Tint", 13, 0, -200);
    Control("kSlider", "Level", 14, 0, -220);
    Control("kCheckGroup", "Options", 15, 0, -240);
    Control("kRadioGroup", "Modes", 16, 0, -260);
    Control("kClassPopup", "Layer", 17, 0, -280);
    Control("kMarkerPopup", "Marker", 18, 0, -300);
    Control("kLWPopup", "Weight", 19, 0, -320);
    Control("kLSPopup", "Style", 20, 0, -340);
    Control("kPushButton", "Apply", 21, 0, -360);
    Control("kPushButton", "Reset(all)", 22, 0, -380);
    Control("kListBox", "Items", 23, 0, -400);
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
    messages.strings = {{TXString("Hello there"), TXString("Hello")}, {TXString("Name(1)"), TXString()}};
    RavidiDorodur::Controls::SStringTable errors;
    errors.TableID = 301;
    errors.TableName = "Errors";
    errors.strings = {{TXString("Failed"), TXString("Failed_Text")}};
    layout.SetTables({messages, errors});
    return layout;
}
