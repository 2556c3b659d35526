// The node data dialog run by the simulated host: its rows for each kind of node and the edits a
// double click makes, written into the document through the object wrappers; its alerts; and the
// reset button reaching the host's reset of the node.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../../foundation/plugin_support/TestExtensionEntry.h"
#include "HostFixture.h"
#include "NodeViewerFixture.h"
#include "SimListBrowserModel.h"
#include "SimPluginObjects.h"
#include "foundation/math/KVPoint2D.h"
#include "foundation/objects/KVParametricObj.h"
#include "foundation/plugin_support/KVExtensionParametric.h"
#include "foundation/plugin_support/KVParametric_EventSink.h"
#include "sdk/HXMemory.h"
#include "tools/node_viewer/CNodeDataDlg.h"

namespace {

using DebugListView::UI::CNodeDataDlg;
using KorvaneSim::SimDialog;
using KorvaneSim::SimDialogScript;
using Lines = std::vector<std::string>;

// A plug-in object of the test's own with two parameters.
const KVFC::PluginSupport::SParametricDefinitionByID kDefinition = {10000, 1, 0, 1, 0, 1, 0, 1, 0};
const KVFC::PluginSupport::SParamDefinitionByID kParams[] = {
    {"Count", 10000, 1, "3", "3", 1, 0},
    {"Label", 10000, 2, "abc", "abc", 4, 0},
    {nullptr, 0, 0, nullptr, nullptr, 0, 0},
};

class NodeObject : public KVFC::PluginSupport::KVExtensionParametric {
public:
    static constexpr KVIID kClassID = "{A0000037-0000-0000-0000-000000000001}"_kviid;
    static constexpr KVIID kKind = Korvane::kKindParametric;
    explicit NodeObject(HostCallbackPtr callback) : KVExtensionParametric(callback, kDefinition, kParams, nullptr) {}
    TXString& GetUniversalName() override {
        fName = "NodeObject";
        return fName;
    }
    int32_t QueryExtensionValue() override { return 1; }
    Korvane::Extension::IParametricEventSink* CreateParametricEventSink(IKVUnknown* parent) override {
        return new KVFC::PluginSupport::KVParametric_EventSink(parent);
    }

private:
    TXString fName;
};

class NodeDataDialogTest : public NodeViewerFixture {
protected:
    void SetUp() override {
        NodeViewerFixture::SetUp();
        OpenDocument("standard.kvx");
    }
    static QNObjectHandle UserData(uint32_t tag) { return Doc().FindAuxData(Doc().Header(), tag); }
    // The rows of list browser 3 as shown: "field|value|type".
    static Lines Rows(SimDialog& dialog) {
        Lines out;
        KorvaneSim::SimListBrowser& list = *dialog.Find(CNodeDataDlg::kList)->listBrowser;
        for (int32_t r = 0; r < list.RowCount(); ++r) {
            std::string line;
            for (int32_t c = 0; c < list.ColumnCount(); ++c)
                line += (c ? "|" : "") + (list.Cell(r, c) ? list.Cell(r, c)->text : std::string());
            out.push_back(line);
        }
        return out;
    }
    // Runs the dialog of a node with the steps of a script text (then Close), answering the
    // rows as they stood after the steps.
    Lines Run(QNObjectHandle node, const std::string& steps = "", CNodeDataDlg** running = nullptr) {
        CNodeDataDlg dialog(node);
        if (running) *running = &dialog;
        Lines rows;
        Engine().QueueScript(Script(steps).Inspect([&](SimDialog& d) { rows = Rows(d); }).Ok());
        EXPECT_EQ(dialog.RunLayoutDialog("ListView_ShowNode"), 1);
        if (running) *running = nullptr;
        return rows;
    }
    // Queues the one-text dialog of an edit: types the text and presses OK (or Cancel).
    static void QueueEdit(const std::string& text, bool ok = true) {
        SimDialogScript script = Script("type 5 \"" + text + "\"\n");
        script.Context("NodeDataList");
        if (ok) script.Ok();
        else script.Cancel();
        Engine().QueueScript(script);
    }
    // The alert log's lines.
    static std::string Alerts() { return Engine().AlertLog(); }
    // Script text: a double click on row `row`.
    static std::string Edit(int row) { return "lbdouble 3 " + std::to_string(row) + " 1\n"; }
    // A plug-in object of NodeObject at (10, 20); the test releases the definitions at its end.
    QNObjectHandle MakeNodeObject() {
        KorvaneSim::SimModule* module = Host().AttachModule(&TestExtensionEntry<NodeObject>::Entry);
        Host().RegisterModule(module);
        SetCurrentHostCallback(Callback());
        QNObjectHandle object = nullptr;
        {
            KVFC::KVObjects::KVParametricObj made(TXString("NodeObject"), KVFC::Math::KVPoint2D(10, 20), 0);
            object = made.GetHandle();
        }
        KorvaneSim::GetPluginObjects().DrainRecalculations();
        return object;
    }
    static size_t CriticalAlerts() {
        size_t count = 0;
        for (const auto& alert : Engine().Alerts()) count += alert.kind == KorvaneSim::SimAlert::Kind::Critical;
        return count;
    }
};

TEST_F(NodeDataDialogTest, FieldTypeNames) {
    struct Case {
        int32_t type;
        const char* name;
    } cases[] = {{1, "kFieldLongInt"}, {2, "kFieldBoolean"}, {4, "kFieldText"},      {11, "kFieldCoordLocY"},
                 {12, "Unknown"},      {13, "Unknown"},      {14, "kFieldStaticText"}, {22, "kFieldVolume"},
                 {0, "Unknown"},       {23, "Unknown"}};
    for (const Case& c : cases) EXPECT_STREQ(CNodeDataDlg::GetFieldTypeName(c.type).GetCharPtr(), c.name) << c.type;
}

TEST_F(NodeDataDialogTest, RecordFormatsAndRecordsListTheirFields) {
    EXPECT_EQ(Run(Named("Door")), (Lines{"Format Record Name|Door|", "Localized Name|Door|", "Is Parametric|False|",
                                         "Is Visible|True|", "===================||", "Width|1|kFieldReal",
                                         "Label|a|kFieldText", "Open|False|kFieldBoolean"}));
    // No fields: five rows, the separator among them.
    EXPECT_EQ(Run(Named("Empty")).size(), 5u);
    const QNObjectHandle record = Doc().Peek(Named("Outline"))->auxFirst->Handle();
    EXPECT_EQ(Run(record), (Lines{"Record Name|Door|", "Localized Name|Door|", "Is Parametric|False|",
                                  "===================||", "Width|2.5|kFieldReal", "Label|left|kFieldText",
                                  "Open|True|kFieldBoolean"}));
}

// "TRUE" and "1" make the format visible, "yes" does not, and the row shows what the host then
// holds; a field's default takes the text; a row that stands for nothing answers "Cannot edit the
// value.".
TEST_F(NodeDataDialogTest, FormatEditsVisibilityAndDefaults) {
    KorvaneSim::SimDrawObject* format = Doc().Peek(Named("Empty"));
    struct Case {
        const char* text;
        bool visible;
    } cases[] = {{"TRUE", true}, {"yes", false}, {"1", true}, {"0", false}};
    for (const Case& c : cases) {
        QueueEdit(c.text);
        const Lines rows = Run(Named("Empty"), Edit(3));
        EXPECT_EQ(format->formatData.visible, c.visible) << c.text;
        EXPECT_EQ(rows[3], std::string("Is Visible|") + (c.visible ? "True" : "False") + "|");
    }
    QueueEdit("7.5");
    QueueEdit("Door B");
    QueueEdit("x", false);
    const Lines rows = Run(Named("Door"), Edit(5) + Edit(0) + Edit(6));
    EXPECT_EQ(Doc().Peek(Named("Door"))->formatData.fields[0].defaultValue.realValue, 7.5);
    EXPECT_EQ(rows[5], "Width|7.5|kFieldReal");
    EXPECT_EQ(rows[0], "Format Record Name|Door|") << "the name row is not edited";
    EXPECT_EQ(Doc().Peek(Named("Door"))->formatData.fields[1].defaultValue.text, "a") << "cancelled";
    EXPECT_EQ(Alerts(), "critical \"Cannot edit the value.\" \"\"\n");
}

TEST_F(NodeDataDialogTest, RecordEditsSetTheRecordsValues) {
    const QNObjectHandle record = Doc().Peek(Named("Outline"))->auxFirst->Handle();
    QueueEdit("right");
    const Lines rows = Run(record, Edit(5));
    EXPECT_EQ(Doc().Peek(record)->values[1].text, "right");
    EXPECT_EQ(rows[5], "Label|right|kFieldText");
    // A real row takes blanks around the number, as an integer row does; a text row keeps them.
    const struct {
        const char* typed;
        double value;
        const char* shown;
    } reals[] = {{" 1", 1.0, "1"}, {"2.5 ", 2.5, "2.5"}, {"\t-3e2\t", -300.0, "-300"}, {"  0.125  ", 0.125, "0.125"}};
    for (const auto& c : reals) {
        SCOPED_TRACE(c.typed);
        QueueEdit(c.typed);
        const Lines edited = Run(record, Edit(4));
        EXPECT_EQ(Doc().Peek(record)->values[0].realValue, c.value);
        EXPECT_EQ(edited[4], std::string("Width|") + c.shown + "|kFieldReal");
    }
    QueueEdit(" right ");
    EXPECT_EQ(Run(record, Edit(5))[5], "Label| right |kFieldText");
    EXPECT_EQ(Alerts(), "");
}

TEST_F(NodeDataDialogTest, UserDataRowsByWhatTheDataAre) {
    struct Case {
        uint32_t tag;
        Lines rows;
    } cases[] = {
        // Text up to its zero; text without a zero up to the node's end, never past it.
        {0x54455854, {"Data Tag|'TXET'|", "Value|hello world|"}},
        {0x4E4F5A45, {"Data Tag|'EZON'|", "Value|Hello|"}},
        // No data; data beginning below 20; 1024 bytes and more: no value row.
        {0x4E4F4E45, {"Data Tag|'ENON'|"}},
        {0x00414243, {"Data Tag|'CBA.'|"}},
        {0x4C4F4E47, {"Data Tag|'GNOL'|"}},
    };
    for (const Case& c : cases) {
        Lines rows = Run(UserData(c.tag));
        for (std::string& row : rows) row.pop_back();  // no type texts: the last "|"
        for (std::string& row : rows) row += "|";
        EXPECT_EQ(rows, c.rows) << std::hex << c.tag;
    }
}

// A serializer stream: its groups as "-"-separated paths, groups of one id in a row numbered.
TEST_F(NodeDataDialogTest, SerializerStreamsShowAsHierarchicalRows) {
    CNodeDataDlg dialog(UserData(0x444D4454));
    Lines shown, fields;
    Engine().QueueScript(SimDialogScript()
                             .Inspect([&](SimDialog& d) {
                                 shown = Rows(d);
                                 for (const auto& [field, where] : dialog.GetValueMap()) fields.push_back(field.GetCharPtr());
                             })
                             .Lb(3, 2, 0)
                             .Inspect([&](SimDialog& d) { shown = Rows(d); })
                             .Ok());
    EXPECT_EQ(dialog.RunLayoutDialog("ListView_ShowNode"), 1);
    EXPECT_EQ(fields, (Lines{"0x1100 (Gr1100)-0x10 (Gr10) [1]-Values-0", "0x1100 (Gr1100)-0x10 (Gr10) [2]-0x20 (Gr20)-Values-0",
                             "0x1100 (Gr1100)-0x10 (Gr10)-Values-0", "0x1100 (Gr1100)-0x11 (Gr11)-Values-0",
                             "0x1100 (Gr1100)-Values-0", "0x1100 (Gr1100)-Values-1", "0x1100 (Gr1100)-Values-2"}));
    // The path column folds: after opening the group, its values and children show.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0], "Data Tag|'TDMD'|");
    EXPECT_EQ(shown[1], "===================||");
    const std::string all = testing::PrintToString(shown);
    EXPECT_NE(all.find("0x1100 (Gr1100)-Values"), std::string::npos) << all;
}

// A stream of more values than the host's list holds: the dialog writes the first 32,767 rows
// (the tag and separator rows among them) and one alert says how many it could not show.
TEST_F(NodeDataDialogTest, RowsPastTheHostsLimitAreCountedInOneAlert) {
    struct Case {
        int32_t rows;
        Lines alerts;
    } cases[] = {{32767, {}},
                 {32768, {"The list holds at most 32,767 rows: 1 could not be shown."}},
                 {100000, {"The list holds at most 32,767 rows: 67,233 could not be shown."}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        KVFC::Tools::KVDataSerializer stream("");
        KVFC::Tools::KVDataSerializer::CGroup* group = nullptr;
        for (int32_t v = 0; v + 2 < c.rows; ++v) {  // after the tag and separator rows: one row a value
            if (v % 1000 == 0) group = stream.AddGroup(0x100 + v / 1000);
            group->SetValue(KVFC::Tools::KVDataSerializer::CValue(stream.GetContext(), static_cast<int32_t>(v)));
        }
        std::vector<char> bytes(stream.GetDataSize());
        ASSERT_EQ(stream.SaveToMemory(bytes.data()), bytes.size());
        const QNObjectHandle node = Doc().NewAuxData(Doc().Header(), 0x4C4F4E47 + static_cast<uint32_t>(c.rows), 76 + bytes.size());
        ASSERT_NE(node, nullptr);
        std::memcpy(*reinterpret_cast<HXHandle>(node) + 76, bytes.data(), bytes.size());
        const size_t alertsBefore = Engine().Alerts().size();
        int32_t written = -1;
        CNodeDataDlg dialog(node);
        Engine().QueueScript(Script("")
                                 .Inspect([&](SimDialog& d) {
                                     // Unfolded, the list shows every row the dialog wrote.
                                     KorvaneSim::SimListBrowser& list = *d.Find(CNodeDataDlg::kList)->listBrowser;
                                     list.SetRowMode(false);
                                     written = list.RowCount();
                                 })
                                 .Ok());
        EXPECT_EQ(dialog.RunLayoutDialog("ListView_ShowNode"), 1);
        EXPECT_EQ(written, std::min(c.rows, 32767));
        Lines alerts;
        for (size_t i = alertsBefore; i < Engine().Alerts().size(); ++i) alerts.push_back(Engine().Alerts()[i].text);
        EXPECT_EQ(alerts, c.alerts);
    }
}

// Of a user data node only the "Value" row is edited, after the question: yes writes the text and
// its zero after the host's 76 bytes; no leaves it; a handle that cannot grow is not written.
TEST_F(NodeDataDialogTest, UserDataValueIsWrittenAfterTheQuestion) {
    const QNObjectHandle node = UserData(0x54455854);
    auto bytes = [&] {
        const auto handle = reinterpret_cast<HXHandle>(node);
        return std::string(*handle + 76, KorvaneSim::SimHost::Get().HandleSize(handle) - 76);
    };
    QueueEdit("bye");
    Engine().QueueAnswer(2);
    QueueEdit("bye");
    Engine().QueueAnswer(1);
    const Lines rows = Run(node, Edit(1) + Edit(1));
    EXPECT_EQ(bytes(), std::string("bye\0", 4));
    EXPECT_EQ(rows[1], "Value|bye|");
    EXPECT_NE(Alerts().find("question \"Setting data into User Data Node that appears to be text might corrupt the data\""),
              std::string::npos) << Alerts();
    EXPECT_EQ(Alerts().find("critical"), std::string::npos);
    // A locked handle cannot grow: "Cannot edit the value." and the bytes as they were.
    HX_SetHandleLock(Callback(), reinterpret_cast<HXHandle>(node), 1);
    QueueEdit("a longer text");
    Engine().QueueAnswer(1);
    const Lines after = Run(node, Edit(1));
    HX_SetHandleLock(Callback(), reinterpret_cast<HXHandle>(node), 0);
    EXPECT_EQ(bytes(), std::string("bye\0", 4));
    EXPECT_EQ(after[1], "Value|bye|");
    EXPECT_NE(Alerts().find("critical \"Cannot edit the value.\""), std::string::npos) << Alerts();
}

TEST_F(NodeDataDialogTest, PolygonRowsAndEditsKeepTheVertexKind) {
    const QNObjectHandle outline = Named("Outline");
    const Lines rows = Run(outline);
    ASSERT_EQ(rows.size(), 4u + 4 * 7);
    EXPECT_EQ(rows[0], "Is Polyline|False|");
    EXPECT_EQ(rows[1], "Vertex Count|4|");
    EXPECT_EQ(rows[2], "Is Closed|True|");
    EXPECT_EQ(Lines(rows.begin() + 11, rows.begin() + 18),
              (Lines{"Vertex: 1||", "   x|100.000000|", "   y|0.000000|", "   Visible|True|", "   Radius|5.000000|",
                     "   Max Radius|5.000000|", "   Type|Arc|"}));
    // x of the arc vertex: still an arc of radius 5; closed off with "false".
    QueueEdit("90");
    QueueEdit("false");
    QueueEdit("no");
    Run(outline, Edit(12) + Edit(2) + Edit(14));
    const KorvaneSim::SimDrawObject* o = Doc().Peek(outline);
    EXPECT_EQ(o->vertices[1].point.x, 90.0);
    EXPECT_EQ(o->vertices[1].kind, 3);
    EXPECT_EQ(o->vertices[1].radius, 5.0);
    EXPECT_FALSE(o->closed);
    EXPECT_FALSE(o->vertices[1].visible);

    // A 3D polygon: x moves its vertex; y is not edited.
    const QNObjectHandle solid = Doc().LiveObjectsOfType(25).front()->Handle();
    QueueEdit("4");
    QueueEdit("4");
    const Lines solidRows = Run(solid, Edit(4) + Edit(5));
    EXPECT_EQ(solidRows[0], "Is Polyline|False|");
    EXPECT_EQ(Doc().Peek(solid)->vertices3[0].x, 4.0);
    EXPECT_EQ(Doc().Peek(solid)->vertices3[0].y, 0.0);
    EXPECT_NE(Alerts().find("Cannot edit the value."), std::string::npos);
}

// Row values name the vertex in 16 bits: a vertex past 65535 gets no row value another vertex's
// row would share.
TEST(NodeDataRowValuesTest, VerticesPast65535AreNotEditable) {
    EXPECT_EQ(CNodeDataDlg::GetVertexRowValue(1, 0), 0x10000);
    EXPECT_EQ(CNodeDataDlg::GetVertexRowValue(6, 65535), 0x6FFFF);
    EXPECT_EQ(CNodeDataDlg::GetVertexRowValue(1, 65536), -1);
    EXPECT_EQ(CNodeDataDlg::GetVertexRowValue(3, 131073), -1);
}

// Texts are made through the host: the simulated host is set up for each test, so that none
// leans on one run before it.
class NodeDataValueTextTest : public HostFixture {};

// The "Value" text never reads past the node's bytes: every buffer below goes on with non-zero
// bytes after the size the node has.
TEST_F(NodeDataValueTextTest, ReadsAtMostTheNodesBytesUpToAZero) {
    const std::string longText(1024, 'a');
    struct Case {
        const char* bytes;
        uint64_t size;
        bool shown;
        std::string text;
    } cases[] = {
        {"HelloXXXXXXXX", 5, true, "Hello"},
        {"Hello world!XXXX", 12, true, "Hello world!"},
        {"Hi\0thereXXXX", 9, true, "Hi"},
        {"AXXXX", 1, true, "A"},
        {"XXXX", 0, false, ""},
        {"\x13" "abcXXXX", 4, false, ""},
        {"\x80" "abcXXXX", 4, false, ""},
        {longText.c_str(), 1024, false, ""},
        {longText.c_str(), 1023, true, longText.substr(0, 1023)},
    };
    for (const Case& c : cases) {
        TXString text;
        EXPECT_EQ(CNodeDataDlg::GetUserDataValueText(c.bytes, c.size, text), c.shown) << c.bytes << " " << c.size;
        if (c.shown) {
            EXPECT_EQ(std::string(text.GetCharPtr()), c.text) << c.size;
        }
    }
    TXString none;
    EXPECT_FALSE(CNodeDataDlg::GetUserDataValueText(nullptr, 5, none));
}

TEST_F(NodeDataDialogTest, PluginObjectsShowTheirMatrixAndParametersAndResetReachesTheHost) {
    KorvaneSim::SimModule* module = Host().AttachModule(&TestExtensionEntry<NodeObject>::Entry);
    Host().RegisterModule(module);
    SetCurrentHostCallback(Callback());
    QNObjectHandle object = nullptr;
    {
        KVFC::KVObjects::KVParametricObj made(TXString("NodeObject"), KVFC::Math::KVPoint2D(10, 20), 0);
        object = made.GetHandle();
    }
    KorvaneSim::GetPluginObjects().DrainRecalculations();
    ASSERT_NE(object, nullptr);
    const Lines rows = Run(object);
    ASSERT_EQ(rows.size(), 6u + 12 + 1 + 2);
    EXPECT_EQ(rows[0], "Universal Name|NodeObject|");
    EXPECT_EQ(rows[1], "Has Path Group|No|");
    EXPECT_EQ(rows[5], "Transform Matrix:||");
    EXPECT_EQ(rows[15], "    pos.x|10.000000|");
    EXPECT_EQ(rows[17], "    pos.z|0.000000|");
    EXPECT_EQ(rows[19], "Count|3|kFieldLongInt");
    EXPECT_EQ(rows[20], "Label|abc|kFieldText");
    // pos.z moves it along z; a parameter takes its text; the universal name is not edited.
    QueueEdit("12.5");
    QueueEdit("7");
    QueueEdit("Other");
    Run(object, Edit(17) + Edit(19) + Edit(0));
    EXPECT_EQ(Doc().Peek(object)->matrix.zOff, 12.5);
    EXPECT_EQ(Doc().Peek(object)->matrix.xOff, 10.0);
    KVFC::KVObjects::KVParametricObj again(object);
    EXPECT_EQ(again.GetParamLong(static_cast<int16_t>(0)), 7);
    EXPECT_EQ(Alerts(), "critical \"Cannot edit the value.\" \"\"\n");
    // "Reset Object": the host's reset of the node (selector 153), and the dialog closes as OK.
    const uint64_t resets = Host().DispatchCount(153);
    CNodeDataDlg dialog(object);
    Engine().QueueScript(SimDialogScript().Click(CNodeDataDlg::kResetButton));
    EXPECT_EQ(dialog.RunLayoutDialog("ListView_ShowNode"), 1);
    EXPECT_EQ(Host().DispatchCount(153), resets + 1);
    KorvaneSim::GetPluginObjects().DrainRecalculations();
    Host().ReleaseDefinitions();
}

// A row of a number takes only a finite number: NaN, infinity, a number out of range and a text
// that is no number end with "Cannot edit the value." and leave the matrix and the vertices.
TEST_F(NodeDataDialogTest, NumberRowsTakeOnlyFiniteNumbers) {
    const QNObjectHandle object = MakeNodeObject();
    ASSERT_NE(object, nullptr);
    const QNObjectHandle outline = Named("Outline");
    const QNObjectHandle solid = Doc().LiveObjectsOfType(25).front()->Handle();
    const double solidX = Doc().Peek(solid)->vertices3[0].x;
    for (const char* text : {"nan", "-NaN", "1e400", "-1e999", "-inf", "infinity", "abc", "", "12abc", "1,5"}) {
        SCOPED_TRACE(text);
        const size_t before = CriticalAlerts();
        QueueEdit(text);
        const Lines rows = Run(object, Edit(17));
        QueueEdit(text);
        const Lines outlineRows = Run(outline, Edit(12));
        QueueEdit(text);
        Run(solid, Edit(4));
        EXPECT_EQ(Doc().Peek(object)->matrix.zOff, 0.0);
        EXPECT_EQ(rows[17], "    pos.z|0.000000|");
        EXPECT_EQ(Doc().Peek(outline)->vertices[1].point.x, 100.0);
        EXPECT_EQ(outlineRows[12], "   x|100.000000|");
        EXPECT_EQ(Doc().Peek(solid)->vertices3[0].x, solidX);
        EXPECT_EQ(CriticalAlerts(), before + 3);
    }
    EXPECT_EQ(Engine().AlertLog().find("Cannot edit the value.") != std::string::npos, true);
    // A finite number goes in, blanks around it aside, and the row shows it as the host holds it.
    QueueEdit(" -2.5 ");
    QueueEdit("1e-3");
    const Lines rows = Run(object, Edit(17) + Edit(15));
    EXPECT_EQ(Doc().Peek(object)->matrix.zOff, -2.5);
    EXPECT_EQ(Doc().Peek(object)->matrix.xOff, 0.001);
    EXPECT_EQ(rows[17], "    pos.z|-2.500000|");
    EXPECT_EQ(rows[15], "    pos.x|0.001000|");
    KorvaneSim::GetPluginObjects().DrainRecalculations();
    Host().ReleaseDefinitions();
}

// After an edit the row shows what the host holds: a value it refuses leaves the old one shown,
// one it keeps in a form of its own shows in that form.
TEST_F(NodeDataDialogTest, AnEditedRowShowsWhatTheHostHolds) {
    const QNObjectHandle object = MakeNodeObject();
    ASSERT_NE(object, nullptr);
    QueueEdit("abc");
    QueueEdit("Other");
    const Lines rows = Run(object, Edit(19) + Edit(20));
    KVFC::KVObjects::KVParametricObj again(object);
    EXPECT_EQ(again.GetParamLong(static_cast<int16_t>(0)), 3);
    EXPECT_EQ(rows[19], "Count|3|kFieldLongInt");
    EXPECT_EQ(rows[20], "Label|Other|kFieldText");
    QueueEdit("90");
    QueueEdit("FALSE");
    const Lines polygon = Run(Named("Outline"), Edit(12) + Edit(2));
    EXPECT_EQ(polygon[12], "   x|90.000000|");
    EXPECT_EQ(polygon[2], "Is Closed|False|");
    KorvaneSim::GetPluginObjects().DrainRecalculations();
    Host().ReleaseDefinitions();
}

}  // namespace
