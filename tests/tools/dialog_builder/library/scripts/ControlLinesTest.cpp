// The per-control lines of the exported scripts: creation, constants, alignments, bindings,
// width groups and relations, each in its Dravel and its Python form.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ExportFixture.h"

namespace {

// One control to create and the lines its creation must write. set applies the case's settings.
// indexed picks which export the lines are looked for in: true means the numbered one, made with
// kExportIndexedResource on, and false means the keyed one. Every "Ctl" in the expected lines
// stands for the control's name, so "kCtl" becomes "kC4" for the first case.
struct CreationCase {
    const char* type;
    std::function<void(QNObjectHandle)> set;
    bool indexed;
    std::vector<std::string> dravel;
    std::vector<std::string> python;
};

class CreationLinesTest : public ExportTest {};

// The cases expect these arguments: a "$btnOK(OK)" label passes the variable btnOK; a plain label
// in the keyed export passes GetStr('kC5') by key; a bare "$" passes GetStr(kC6). A "$" line count
// with a "$" width writes a branch on the line count. A left control writes a fixed number in
// place of its constant, with the constant kept as a comment in both forms.
TEST_F(CreationLinesTest, EachTypeAndFormWritesItsLine) {
    const CreationCase cases[] = {
        {"kPushButton", [](QNObjectHandle o) { SetText(o, "label", "$btnOK(OK)"); }, true,
         {"    CreatePushButton( dialog, kCtl, btnOK );"}, {"    dv.CreatePushButton( dialog, kCtl, btnOK )"}},
        {"kPushButton", [](QNObjectHandle o) { SetText(o, "label", "OK"); }, false,
         {"    CreatePushButton( dialog, kCtl, GetStr('kCtl') );"}, {"    dv.CreatePushButton( dialog, kCtl, GetStr('kCtl') )"}},
        {"kPushButton", [](QNObjectHandle o) { SetText(o, "label", "$"); }, true,
         {"    CreatePushButton( dialog, kCtl, GetStr(kCtl) );"}, {"    dv.CreatePushButton( dialog, kCtl, GetStr(kCtl) )"}},
        {"kStaticText", [](QNObjectHandle o) { Bool(o, "sizeToText", true); SetText(o, "staticTextColor", "255:0:0"); }, true,
         {"    CreateStaticText( dialog, kCtl, GetStr(kCtl), -1 );", "    SetStaticTextColor( dialog, kCtl, 255, 0, 0);"},
         {"    dv.CreateStaticText( dialog, kCtl, GetStr(kCtl), -1 )", "    dv.SetStaticTextColor( dialog, kCtl, 255, 0, 0)"}},
        {"kCenteredStaticText", [](QNObjectHandle o) { SetText(o, "ctrlWidth", "-3"); }, true,
         {"    CreateCenteredStaticText( dialog, kCtl, GetStr(kCtl), 5 );"},
         {"    dv.CreateCenteredStaticText( dialog, kCtl, GetStr(kCtl), 5 )"}},
        {"kEditTextBox", [](QNObjectHandle o) { SetText(o, "ctrlLinesCnt", "3"); SetText(o, "ctrlWidth", "#grp1"); }, true,
         {"    CreateEditTextBox( dialog, kCtl, GetStr(kCtl), _grpWidth_grp1, 3 );"},
         {"    dv.CreateEditTextBox( dialog, kCtl, GetStr(kCtl), _grpWidth_grp1, 3 )"}},
        {"kEditTextBox", [](QNObjectHandle o) { SetText(o, "ctrlLinesCnt", "$nLines"); SetText(o, "ctrlWidth", "$w"); }, true,
         {"    IF (nLines) = 1 THEN BEGIN", "        CreateEditText( dialog, kCtl, GetStr(kCtl), w );", "    END ELSE",
          "        CreateEditTextBox( dialog, kCtl, GetStr(kCtl), w, nLines );"},
         {"    if (nLines) == 1:", "        dv.CreateEditText( dialog, kCtl, GetStr(kCtl), w )", "    else:",
          "        dv.CreateEditTextBox( dialog, kCtl, GetStr(kCtl), w, nLines )"}},
        {"kSymbolDisplayControl", [](QNObjectHandle o) { SetText(o, "renderMode", "kOpenGL"); SetText(o, "viewMode", "kFront"); }, true,
         {"    CreateSymbolDisplayControl( dialog, kCtl, '', 16, 16, 1, 11, 3 );"},
         {"    dv.CreateSymbolDisplayControl( dialog, kCtl, '', 16, 16, 1, 11, 3 )"}},
        {"kImageControlPath", [](QNObjectHandle o) { SetText(o, "value", "C:\\img\\it's.png"); Bool(o, "sizeToText", true); }, true,
         {"    CreateImageControl2( dialog, kCtl, 0, 0, 'C:\\img\\it''s.png' );"},
         {"    dv.CreateImageControl2( dialog, kCtl, 0, 0, 'C:\\\\img\\\\it\\'s.png' )"}},
        {"kImagePanel", [](QNObjectHandle o) { Bool(o, "sizeToText", false); SetText(o, "ctrlHeight", "30"); }, true,
         {"    CreateImageControl( dialog, kCtl, 30, 16, NIL );"}, {"    dv.CreateImageControl( dialog, kCtl, 30, 16, None )"}},
        {"kCheckGroup", [](QNObjectHandle o) { Bool(o, "hasFrame", false); }, true,
         {"    CreateCheckBoxGroupBox( dialog, kCtl, GetStr(kCtl), FALSE );"},
         {"    dv.CreateCheckBoxGroupBox( dialog, kCtl, GetStr(kCtl), False )"}},
        {"kPushButton", [](QNObjectHandle o) { Bool(o, "isLeftCtrl", true); SetText(o, "label", "L"); }, true,
         {"    CreatePushButton( dialog, 12605\t{kCtl} , GetStr(kCtl) );"},
         {"    dv.CreatePushButton( dialog, 12605, GetStr(kCtl) )  # kCtl"}},
    };
    // One control a case, all on one layer, named C<n>; the scripts are made in both numberings.
    // Chained one below the other, so the walk in relation order reaches every one.
    int32_t id = 4;
    // Below(above, control) marks each new control as the one under the previous, so the twelve
    // controls form one chain from C4 down to C15.
    QNObjectHandle above = nullptr;
    for (const CreationCase& c : cases) {
        // x is 0 and y is -20 times the id, so C4 sits at y -80 and each later control 20 lower.
        const QNObjectHandle control = Control(c.type, "C" + std::to_string(id), id, 0, -20.0 * id);
        c.set(control);
        if (above) Below(above, control);
        above = control;
        ++id;
    }
    std::string dravel[2], python[2];
    // The record is saved before each export because the fixture's exporters read it back from the
    // layer. Index 0 holds the keyed scripts and index 1 the numbered ones, which is what
    // c.indexed selects.
    for (int numbered = 0; numbered < 2; ++numbered) {
        fLayout.kExportIndexedResource = numbered == 1;
        SaveLayout();
        dravel[numbered] = DravelScript();
        python[numbered] = PythonScript();
    }
    // The names are rebuilt in the same order as above, so id restarts at 4 for case k to match
    // control C(4+k).
    id = 4;
    for (const CreationCase& c : cases) {
        auto named = [&](std::string line) {
            const std::string name = "C" + std::to_string(id);
            // Every occurrence is replaced, e.g. "GetStr('kCtl')" becomes "GetStr('kC5')" for the
            // second case; the name holds no "Ctl", so the loop ends.
            for (size_t at; (at = line.find("Ctl")) != std::string::npos;) line.replace(at, 3, name);
            return line;
        };
        // The Dravel failure message also prints the whole script, to show what was written
        // instead.
        for (const std::string& line : c.dravel)
            EXPECT_TRUE(HasLine(dravel[c.indexed], named(line))) << c.type << ": " << named(line) << "\n" << dravel[c.indexed];
        for (const std::string& line : c.python)
            EXPECT_TRUE(HasLine(python[c.indexed], named(line))) << c.type << ": " << named(line);
        ++id;
    }
}

// Fixture for the lines written after creation; it adds only the Align helper.
class ListenerLinesTest : public ExportTest {
protected:
    // The alignments as the record keeps them: the list, and its first entry in the three fields.
    static void Align(QNObjectHandle object, const std::string& list, const std::string& group, const char* edge, const char* mode) {
        SetText(object, "__arrAlignments", list);
        SetText(object, "alignGroup", group);
        SetText(object, "alignEdge", edge);
        SetText(object, "alignMode", mode);
    }
};

// Names are padded to the longest constant name. With only kOkBtn, each name fills 22 columns
// before "= ". Adding the 26-character kAVeryLongControlName_25ch widens every name to 27 columns,
// kOK included. The Python constants take the same width at the start of the line.
TEST_F(ListenerLinesTest, ConstantNamesArePaddedToTheLongestName) {
    Control("kPushButton", "OkBtn", 4, 0, 0);
    std::string dravel = DravelScript();
    EXPECT_TRUE(HasLine(dravel, "    kOkBtn                = 4;")) << dravel;
    EXPECT_TRUE(HasLine(dravel, "    kOK                   = 1;"));
    Control("kPushButton", "AVeryLongControlName_25ch", 5, 0, 20);
    dravel = DravelScript();
    EXPECT_TRUE(HasLine(dravel, "    kOkBtn                     = 4;")) << dravel;
    EXPECT_TRUE(HasLine(dravel, "    kOK                        = 1;"));
    EXPECT_TRUE(HasLine(PythonScript(), "kOK                        = 1"));
}

// Expected order: A's width-group entry "#3" comes first. The numbered groups then follow in
// ascending order 1, 2, 10 (C, B, A), so 10 sorts as a number after 2, not as text before it. A
// blank line follows each call.
TEST_F(ListenerLinesTest, AlignmentsSortByGroupNumberAndBindingsNameTheirSides) {
    const QNObjectHandle a = Control("kPushButton", "A", 4, 0, 0);
    const QNObjectHandle b = Control("kPushButton", "B", 5, 0, 20);
    const QNObjectHandle c = Control("kPushButton", "C", 6, 0, 40);
    // One column from the top, so the script creates (and may address) all three.
    Below(c, b);
    Below(b, a);
    Align(a, "10|0|0;#3|2|1;", "10", "kRight", "kResize");
    Align(b, "2|1|0;", "2", "kBottom", "kResize");
    Align(c, "1|3|1;", "1", "kColumn", "kShift");
    // A's width group is 3, which the expected alignment line writes as _grpWidth_3.
    SetText(a, "ctrlWidth", "#3");
    // Left proportional and top fixed give the two binding lines below. The edge binding is TRUE
    // for left and top, and the proportional binding is TRUE for left only.
    SetText(a, "bindLeft", "kProp");
    SetText(a, "bindTop", "kFixed");
    fLayout.kResizableWidthID = true;
    SaveLayout();
    const std::vector<std::string> lines = Lines(DravelScript());
    std::vector<std::string> section;
    // Only lines strictly between the alignments header and the help-strings header are kept. The
    // bindings header lies between them, so it is part of the expected list.
    bool in = false;
    for (const std::string& line : lines) {
        if (line == "    {set alignments}") in = true;
        else if (line == "    {set help strings}") in = false;
        else if (in) section.push_back(line);
    }
    const std::vector<std::string> expected = {
        "    AlignItemEdge( dialog, kA, kLeft, _grpWidth_3, kShift );",
        "",
        "    AlignItemEdge( dialog, kC, kColumn, 1, kShift );",
        "",
        "    AlignItemEdge( dialog, kB, kBottom, 2, kResize );",
        "",
        "    AlignItemEdge( dialog, kA, kRight, 10, kResize );",
        "",
        "    {set bindings}",
        "    SetEdgeBinding        ( dialog, kA, TRUE, FALSE, TRUE, FALSE );",
        "    SetProportionalBinding( dialog, kA, TRUE, FALSE, FALSE, FALSE );",
        "",
    };
    EXPECT_EQ(section, expected);
    EXPECT_TRUE(HasLine(PythonScript(), "    dv.SetEdgeBinding        ( dialog, kA, True, False, True, False )"));
}

TEST_F(ListenerLinesTest, WidthGroupsAreDeclaredOnceAndKeyedByTheNumberingSetting) {
    // For "W1" to "W3", name[1]-'1' gives ids 4, 5 and 6, and name[1]-'0' gives y 10, 20 and 30.
    // All three share width group "a" and are not chained.
    for (const char* name : {"W1", "W2", "W3"}) SetText(Control("kPushButton", name, 4 + (name[1] - '1'), 0, 10.0 * (name[1] - '0')), "ctrlWidth", "#a");
    fLayout.kResourceRoot = "Root";
    fLayout.kExportIndexedResource = true;
    SaveLayout();
    std::string dravel = DravelScript();
    size_t declarations = 0;
    // Each match adds 1 through the bool's conversion, so the count shows the group's variable is
    // declared once for three members.
    for (const std::string& line : Lines(dravel)) declarations += line == "    _grpWidth_a    : INTEGER;";
    EXPECT_EQ(declarations, 1u);
    // The first member sets the width and each later one raises it only if its text is longer, so
    // the variable ends at the longest length.
    EXPECT_TRUE(HasLine(dravel, "    _grpWidth_a := Len( GetStr(kW1) );")) << dravel;
    EXPECT_TRUE(HasLine(dravel, "    IF _grpWidth_a < Len( GetStr(kW3) ) THEN _grpWidth_a := Len( GetStr(kW3) );"));
    const std::string python = PythonScript();
    EXPECT_TRUE(HasLine(python, "    _grpWidth_a = len( GetStr(kW1) )")) << python;
    EXPECT_TRUE(HasLine(python, "    if _grpWidth_a < len( GetStr(kW2) ): _grpWidth_a = len( GetStr(kW2) )"));
    // Keyed strings are asked for by key, whatever the resource root says.
    fLayout.kExportIndexedResource = false;
    // Both settings are changed and saved together. The keyed line expected afterwards asks for
    // the constant as a quoted key.
    fLayout.kResourceRoot = "";
    SaveLayout();
    EXPECT_TRUE(HasLine(DravelScript(), "    _grpWidth_a := Len( GetStr('kW1') );"));
}

TEST_F(ListenerLinesTest, ConditionsGuardRelationsAndHandTheFirstItemOn) {
    const QNObjectHandle group = Control("kStaticTextGroup", "Grp", 4, 0, 0, 200, 100);
    // Opt and Next lie inside the group's 200 by 100 box; Opt is chained to Next and is the only
    // one with a condition.
    const QNObjectHandle opt = Control("kCheckBox", "Opt", 5, 10, -10);
    const QNObjectHandle next = Control("kCheckBox", "Next", 6, 60, -10);
    SetText(opt, "createCondition", "bShow");
    SetText(next, "horzOffset", "$h");
    SetText(next, "vertOffset", "2");
    Right(opt, next);
    std::string dravel = DravelScript();
    // Expected in order: Opt's condition guards both its place as first item and its relation to
    // Next. The negated condition then makes Next the first item when Opt is not created.
    const std::vector<std::string> expected = {"    IF bShow THEN SetFirstGroupItem( dialog, kGrp, kOpt );",
                                               "    IF bShow THEN SetRightItem( dialog, kOpt, kNext, h, 2 );",
                                               "    IF NOT (bShow) THEN SetFirstGroupItem( dialog, kGrp, kNext );"};
    std::vector<std::string> lines = Lines(dravel);
    auto at = std::find(lines.begin(), lines.end(), expected[0]);
    ASSERT_NE(at, lines.end()) << dravel;
    // The three lines must stand together in this order, from the first one found.
    EXPECT_EQ(std::vector<std::string>(at, at + 3), expected);
    EXPECT_TRUE(HasLine(PythonScript(), "    if ((bShow) == False): dv.SetFirstGroupItem( dialog, kGrp, kNext )"));
    // The same condition in any letter case hands the condition on instead.
    SetText(next, "createCondition", "BSHOW");
    // With "BSHOW" on Next, the negated first-item line is no longer written.
    dravel = DravelScript();
    EXPECT_FALSE(HasLine(dravel, expected[2])) << dravel;
    (void)group;
}

TEST_F(ListenerLinesTest, PanesAttachToTheirControl) {
    // Both panes lie inside the tab control's box and are chained by Right; each is expected to be
    // created against kTabs.
    const QNObjectHandle tabs = Control("kTabControl", "Tabs", 4, 0, 0, 300, 200);
    const QNObjectHandle pane1 = Control("kTabPane", "Pane1", 5, 10, -10, 100, 100);
    const QNObjectHandle pane2 = Control("kTabPane", "Pane2", 6, 150, -10, 100, 100);
    Right(pane1, pane2);
    const std::string dravel = DravelScript();
    EXPECT_TRUE(HasLine(dravel, "    CreateTabPane( dialog, kTabs, kPane1 );")) << dravel;
    EXPECT_TRUE(HasLine(dravel, "    CreateTabPane( dialog, kTabs, kPane2 );"));
    (void)tabs;
}

}  // namespace
