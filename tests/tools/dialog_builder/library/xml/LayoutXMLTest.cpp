// The layout XML: a reference layout against a golden file and the schema beside the tests,
// export-import-export fixed points (also in code page 932), texts that differ only in case,
// handwritten script blocks, the import's alerts, a control the host cannot make, an imported UUID
// that a control on the layer already holds, and the file export's refusals.
#include "tools/dialog_builder/library/xml/CXMLSerializator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "BuilderFixture.h"
#include "GoldenFile.h"
#include "SimChoosers.h"
#include "SimDialogs.h"
#include "SimProgress.h"
#include "TestFiles.h"
#include "foundation/objects/KVLayerObj.h"
#include "foundation/objects/KVParametricObj.h"
#include "tools/dialog_builder/controls/CLayoutData.h"
#include "win/TextCodec.h"

namespace {

using RavidiDorodur::Controls::CLayoutData;
using RavidiDorodur::Controls::SPlatformVariable;
using RavidiDorodur::Controls::SStringTable;
using RavidiDorodur::Library::Serializator::CXMLSerializator;

// Each test gets its own temporary folder, and the fixture tracks how many alerts had already been
// seen so a check can look at new alerts only.
class LayoutXMLTest : public BuilderTest {
protected:
    void SetUp() override {
        BuilderTest::SetUp();
        // The folder holds the files written for import and for the schema checks; the test stops
        // here when no folder could be made.
        fFolder = MakeTemporaryFolder("layoutxml");
        ASSERT_FALSE(fFolder.empty());
    }

    std::string Export() {
        CXMLSerializator serializer;
        TXString text;
        // EXPECT rather than ASSERT: a failed export still returns text, empty in that case, and
        // the later comparisons fail against it.
        EXPECT_TRUE(serializer.ExportToString(text));
        return Str(text);
    }
    // Writes the bytes to a file of that name and imports it through the chooser.
    void ImportFile(const std::string& name, const std::string& bytes) {
        const std::string path = fFolder + "/" + name;
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        // The path is queued before the import, so the chooser the import opens returns this file
        // without any user input.
        KorvaneSim::QueueChooserPath(path);
        CXMLSerializator().ImportFromFile();
        // Drain runs after each import, so the checks see the state the import leaves once pending
        // work has run.
        Drain();
    }
    // A new empty design layer, made the active one.
    void NewActiveLayer(const char* name) {
        KVFC::KVObjects::KVLayerObj layer{TXString(name)};
        // Later exports, imports and Layer() calls act on the active layer, so making the new
        // layer active moves every later step of the test onto it.
        KorvaneSim::GetDocument().SetActiveLayer(layer.GetHandle());
    }
    static void SaveLayout(const CLayoutData& data) {
        data.SaveToLayer(KVFC::KVObjects::KVLayerObj::GetActiveLayer());
    }
    // The alerts shown since the last mark.
    void MarkAlerts() { fSeenAlerts = KorvaneSim::GetDialogs().Alerts().size(); }
    // The vector holds the alerts from index fSeenAlerts to the end. With 3 alerts marked and 4 in
    // total, it holds one. The total must not be smaller than the mark.
    std::vector<KorvaneSim::SimAlert> Alerts() const {
        const auto& all = KorvaneSim::GetDialogs().Alerts();
        return std::vector<KorvaneSim::SimAlert>(all.begin() + static_cast<std::ptrdiff_t>(fSeenAlerts), all.end());
    }
    // xmllint runs twice on the same file, first to check that the text is well formed and then to
    // check it against the RELAX NG schema. --nonet stops it from fetching anything over the
    // network.
    static void ExpectValid(const std::string& xml, const std::string& folder) {
        const std::string file = folder + "/check.xml";
        ASSERT_TRUE(WriteFileBytes(file, xml));
        EXPECT_EQ(RunTool({"xmllint", "--noout", "--nonet", file}), 0) << xml;
        EXPECT_EQ(RunTool({"xmllint", "--noout", "--nonet", "--relaxng", SourcePath("tests/data/builder/layout.rng"), file}), 0)
            << xml;
    }

    // A layout with a table, variables, every kind of text and one control of each listed type.
    void BuildReference() {
        CLayoutData data;
        data.kNameID = "Reference Dialog";
        // The title holds every character that needs escaping in XML, plus braces and a hash.
        data.kTitleID = "Quotes \" ' & <tags> {braces} # hash";
        data.kOKTextID = "Gr\xFC\xDF" "e";  // non-ASCII in the ANSI code page
        data.kControlsPrefix = "K";                     // differs from the default in case only
        data.kStrStartID = 11000;
        data.kHasHelpBoxID = false;
        // The precode has CRLF line ends and braces, so the export must carry both unchanged.
        data.fPrecodeEdit = "a = 1;\r\nb = {2};";
        SStringTable table;
        table.TableID = 3;
        table.TableName = "Main & more";
        // The second string has an empty key, so an empty value is part of the round trip.
        table.strings = {{"First \"one\"", "kFirst"}, {"Second", ""}};
        data.SetTables({table});
        // Only the REAL variable has no name, and it is the one the export drops, so "REAL" must
        // not appear in the export at all.
        data.SetVariables({SPlatformVariable{"v_width", "INTEGER", "10", ""}, SPlatformVariable{"", "REAL", "", ""},
                           SPlatformVariable{"v_name", "STRING", "", "mac"}});
        SaveLayout(data);
        const char* types[] = {"kCheckBox",    "kEditTextBox", "kStaticTextGroup", "kImagePanel", "kImagePopup",
                               "kListBrowser", "kTextPopup",   "kPushButton",      "kRadioButton", "kSlider",
                               "kStaticText",  "kSwapPane",    "kTabPane",         "kEditRealBox", "kListBox"};
        // id is increased after it is set and before the UUID is built. The first control gets id
        // 4 and a UUID ending in 5; the fifteenth gets id 18 and a UUID ending in 19.
        int32_t id = 4;
        double y = 0;
        for (const char* type : types) {
            // Each control sits 20.9 below the one before it at x = 12.7. The second control, at y
            // = -20.9, is the one the later check finds written as x="12" y="-20".
            const QNObjectHandle control = Place(type, 12.7, y);
            SetText(control, "constName", std::string("c_") + type);
            SetLong(control, "id", id++);
            SetText(control, "__UUID", "{00000000-0000-0000-0000-0000000000" + std::to_string(id) + "}");
            y -= 20.9;
        }
        const QNObjectHandle odd = ObjectsNamed("RavidiDorodurControl").front();
        SetText(odd, "label", "NONE");
        SetText(odd, "alignEdge", "KRight");
        // The help text puts quotes, an ampersand, braces, a hash, a byte above 0x7F and a CRLF
        // into one parameter.
        SetText(odd, "helpText", "Say \"hi\" & {bye} #1 \x80\r\nnext line");
        SetText(odd, "value", "a#b");
        // Recalculate follows the text changes, so the control reflects its new parameters before
        // the export reads it.
        Recalculate(odd);
    }

    std::string fFolder;
    size_t fSeenAlerts = 0;
};

TEST_F(LayoutXMLTest, EmptyLayerWritesTheSettingsAndAnEmptyControlList) {
    const std::string xml = Export();
    EXPECT_NE(xml.find("<LayoutData>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<Controls/>"), std::string::npos) << xml;
    // With no tables and no variables, neither element is written, yet the text must still pass
    // the schema below.
    EXPECT_EQ(xml.find("ResTables"), std::string::npos);
    EXPECT_EQ(xml.find("<Vars"), std::string::npos);
    ExpectValid(xml, fFolder);
}

TEST_F(LayoutXMLTest, ReferenceLayoutMatchesGoldenAndSchemaAndSurvivesARoundTrip) {
    BuildReference();
    const std::string first = Export();
    ExpectValid(first, fFolder);
    EXPECT_TRUE(MatchesGolden("builder/reference_layout.xml", first));
    // Case-only differences: "K" and "NONE" are written, "KRight" is not.
    EXPECT_NE(first.find("<ControlPrefix>K</ControlPrefix>"), std::string::npos);
    EXPECT_NE(first.find("<Parameter Name=\"label\">NONE</Parameter>"), std::string::npos);
    EXPECT_EQ(first.find("KRight"), std::string::npos);
    // Positions truncated toward zero; the variable without a name is left out.
    EXPECT_NE(first.find("x=\"12\" y=\"-20\""), std::string::npos);
    EXPECT_EQ(first.find("REAL"), std::string::npos);

    // The import goes into a new layer. On the same layer the imported UUIDs would collide with
    // the originals and be renamed, as the UUID test below shows, and the second export would
    // differ from the first.
    NewActiveLayer("Imported");
    ImportFile("reference.xml", first);
    EXPECT_TRUE(Alerts().empty());
    const std::string second = Export();
    // Exporting what was imported must give the same text again, byte for byte.
    EXPECT_EQ(second, first);
    CLayoutData read;
    read.LoadFromLayer(Layer());
    EXPECT_EQ(Str(read.kControlsPrefix), "K");
    // The file name has no number before "_dialog" and the file is plain .xml, so the indexed flag
    // stays false. Compare the 11000_dialog.dv case below.
    EXPECT_FALSE(read.kExportIndexedResource);
    EXPECT_EQ(Text(ObjectsNamed("RavidiDorodurControl").front(), "label"), "NONE");
}

TEST_F(LayoutXMLTest, JapaneseLabelSurvivesARoundTripUnderCodePage932) {
    // Code page 932 is set for this test and set back to 1252 at its end, so later tests run under
    // 1252 again.
    ASSERT_TRUE(Win::SetAnsiCodePage(932));
    const QNObjectHandle control = Place("kStaticText", 0, 0);
    // "日本語" in code page 932.
    SetText(control, "label", "\x93\xFA\x96\x7B\x8C\xEA");
    Recalculate(control);
    const std::string first = Export();
    ExpectValid(first, fFolder);
    // The export must hold the label in UTF-8, not as the code-page bytes it was set with.
    EXPECT_NE(first.find("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"), std::string::npos) << first;
    NewActiveLayer("Imported");
    ImportFile("japanese.xml", first);
    EXPECT_EQ(Export(), first);
    // After the import, the label is stored in code-page bytes again, the same bytes that were
    // set.
    EXPECT_EQ(Text(ObjectsNamed("RavidiDorodurControl").front(), "label"), "\x93\xFA\x96\x7B\x8C\xEA");
    Win::SetAnsiCodePage(1252);
}

TEST_F(LayoutXMLTest, HandwrittenScriptBlocksImport) {
    struct Case {
        const char* file;
        std::string text;
        const char* label;
        bool indexed;
    };
    // Each case wraps this body in a different script-comment form: braces with CRLF, "#" lines
    // with CRLF, and "#" lines with LF only.
    const std::string body =
        "<RavidiDorodur><LayoutData><StringsStartID>11000</StringsStartID></LayoutData><Controls>"
        "<Control name=\"RavidiDorodurControl\" x=\"5\" y=\"-7\"><Parameter Name=\"label\">";
    const std::vector<Case> cases = {
        {"11000_dialog.dv",
         "x = 1;\r\n\r\n{XML defintion of the layout}\r\n{<BEGIN_XML>\r\n<?xml version=\"1.0\"?>\r\n" + body +
             "%LBa%RB &amp; b</Parameter></Control></Controls></RavidiDorodur>\r\n<END_XML>}\r\n",
         "{a} & b", true},
        {"dialog.py",
         "\r\n# XML defintion of the layout\r\n#\r\n# <BEGIN_XML>\r\n#<?xml version=\"1.0\"?>\r\n# " + body +
             "line %NUM1\r\n# line 2</Parameter></Control>\r\n# </Controls></RavidiDorodur>\r\n# <END_XML>\r\n",
         "line #1\nline 2", false},
        {"11001_dialog.py",
         "# <BEGIN_XML>\n#" + body + "a\n# b</Parameter></Control></Controls></RavidiDorodur>\n# <END_XML>\n",
         "a\nb", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case uses its own new layer, so the check for exactly one control is not thrown off
        // by earlier cases.
        NewActiveLayer(c.file);
        ImportFile(c.file, c.text);
        EXPECT_TRUE(Alerts().empty());
        const std::vector<QNObjectHandle> controls = ObjectsNamed("RavidiDorodurControl");
        ASSERT_EQ(controls.size(), 1u);
        EXPECT_EQ(Text(controls[0], "label"), c.label);
        EXPECT_EQ(MatrixOf(controls[0]).xOff, 5);
        EXPECT_EQ(MatrixOf(controls[0]).yOff, -7);
        CLayoutData read;
        read.LoadFromLayer(Layer());
        // Of these three cases, only 11000_dialog.dv sets the indexed flag; the numbered .py file
        // does not.
        EXPECT_EQ(read.kExportIndexedResource, c.indexed);
        // The mark moves at the end of each case, so the next case's no-alert check sees only its
        // own alerts.
        MarkAlerts();
    }
}

TEST_F(LayoutXMLTest, FailedImportsAlertAndLeaveTheLayerAsItWas) {
    struct Case {
        const char* file;
        std::string text;
    };
    // Every case fails in its own way: a wrong root, no LayoutData, truncated XML, a script file
    // without markers, a start marker with no end, an end marker before the start, an empty block,
    // or an extension the import does not take.
    const std::vector<Case> cases = {
        {"wrong_root.xml", "<Other><LayoutData/><Controls/></Other>"},
        {"no_layout.xml", "<RavidiDorodur><Controls/></RavidiDorodur>"},
        {"broken.xml", "<RavidiDorodur><LayoutData>"},
        {"no_markers.dv", "x = 1;"},
        {"no_end.dv", "{<BEGIN_XML> <RavidiDorodur/>"},
        {"end_first.dv", "<END_XML>} {<BEGIN_XML>\r\n<RavidiDorodur><LayoutData/></RavidiDorodur>"},
        {"end_at_start.py", "<END_XML> <BEGIN_XML>"},
        {"no_element.dv", "{<BEGIN_XML>\r\nnothing here\r\n<END_XML>}"},
        {"empty_block.py", "# <BEGIN_XML><END_XML>"},
        {"layout.txt", "<RavidiDorodur><LayoutData/></RavidiDorodur>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MarkAlerts();
        // The state before the import is saved so the test can show that a failed import changes
        // nothing.
        const std::string before = Export();
        ImportFile(c.file, c.text);
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(Alerts()[0].kind, KorvaneSim::SimAlert::Kind::Critical);
        // The alert names the full path of the file, so the expected text is built from the folder
        // and the case's file name.
        EXPECT_EQ(Alerts()[0].text, "The layout could not be imported from " + fFolder + "/" + c.file);
        EXPECT_EQ(Export(), before);
        // No case ever succeeds on this layer, so no layout record may appear on it at any point.
        EXPECT_FALSE(CLayoutData::HasLayoutData(Layer()));
    }
    MarkAlerts();
}

TEST_F(LayoutXMLTest, CancelledImportStillClearsTheSelectionAndTurnsUpdatesBackOn) {
    const QNObjectHandle control = Place("kStaticText", 0, 0);
    KorvaneSim::GetDocument().Find(control)->selected = true;
    // A cancelled chooser must still undo what the import set up: the selection is cleared,
    // document updates are on again, and no progress window is left open.
    KorvaneSim::QueueChooserCancel();
    CXMLSerializator().ImportFromFile();
    EXPECT_FALSE(KorvaneSim::GetDocument().Find(control)->selected);
    EXPECT_TRUE(KorvaneSim::GetDocument().documentUpdates);
    EXPECT_TRUE(KorvaneSim::GetProgress().windows.empty());
}

TEST_F(LayoutXMLTest, UnknownPluginNameMidFileShiftsNoParameters) {
    // The second control names an object that does not exist, and the third has no name attribute.
    // The third must still become a control with its own parameters, and its CONSTNAME parameter,
    // which differs only in case, is ignored.
    ImportFile("unknown.xml",
               "<RavidiDorodur><LayoutData/><Controls>"
               "<Control name=\"RavidiDorodurControl\" x=\"0\" y=\"0\"><Parameter Name=\"constName\">first</Parameter></Control>"
               "<Control name=\"No Such Object\" x=\"0\" y=\"-20\"><Parameter Name=\"constName\">lost</Parameter></Control>"
               "<Control x=\"0\" y=\"-40\"><Parameter Name=\"constName\">third</Parameter>"
               "<Parameter Name=\"CONSTNAME\">ignored</Parameter></Control>"
               "</Controls></RavidiDorodur>");
    EXPECT_TRUE(Alerts().empty());
    const std::vector<QNObjectHandle> controls = ObjectsNamed("RavidiDorodurControl");
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(Text(controls[0], "constName"), "first");
    EXPECT_EQ(Text(controls[1], "constName"), "third");
    // The third control keeps its own position, -40, so the skipped control took nothing from it.
    EXPECT_EQ(MatrixOf(controls[1]).yOff, -40);
    // The import opens exactly one progress window, with the title checked below.
    ASSERT_EQ(KorvaneSim::GetProgress().windows.size(), 1u);
    EXPECT_EQ(KorvaneSim::GetProgress().windows[0]->title, "Importing Layout");
}

// Names outside the code page keep every character through the blank rule and the uniqueness rule;
// two names that differ only there stay two names.
TEST_F(LayoutXMLTest, ControlNamesOutsideTheCodePageKeepEveryCharacter) {
    struct Case {
        std::string imported;
        std::string kept;
    };
    // 名前 and an emoji (a surrogate pair in UTF-16), in UTF-8.
    const std::string name = "\xE5\x90\x8D\xE5\x89\x8D";
    const std::string emoji = "\xF0\x9F\x98\x80";
    const Case cases[] = {
        {name, name},
        {" \xE5\x90\x8D \xE5\x89\x8D\t", "\xE5\x90\x8D_\xE5\x89\x8D"},  // blanks inside become _, outside go
        {emoji, emoji},
        {name, name + "1"},  // a repeated name takes a number
        {"a b", "a_b"},
        {"a_b", "a_b1"},  // equal after the blank rule
    };
    // The file is built by hand, with each control 20 units lower than the one before it.
    std::string xml = "<RavidiDorodur><LayoutData/><Controls>";
    int y = 0;
    for (const Case& c : cases) {
        xml += "<Control name=\"RavidiDorodurControl\" x=\"0\" y=\"" + std::to_string(y) +
               "\"><Parameter Name=\"constName\">" + c.imported + "</Parameter></Control>";
        y -= 20;
    }
    xml += "</Controls></RavidiDorodur>";
    ImportFile("names.xml", xml);
    EXPECT_TRUE(Alerts().empty());
    ASSERT_EQ(ObjectsNamed("RavidiDorodurControl").size(), std::size(cases));
    const std::string exported = Export();
    ExpectValid(exported, fFolder);
    // Which of two equal names takes the number follows the order the host regenerates in.
    std::multiset<std::string> kept, expected;
    for (const Case& c : cases) expected.insert(c.kept);
    const std::string open = "<Parameter Name=\"constName\">";
    // Each search starts after the previous match, and a name runs up to the next '<'. The names
    // go into a multiset because the order in which numbers are assigned is not fixed.
    for (size_t at = exported.find(open); at != std::string::npos; at = exported.find(open, at)) {
        at += open.size();
        kept.insert(exported.substr(at, exported.find('<', at) - at));
    }
    EXPECT_EQ(kept, expected) << exported;
    // Nothing after the declaration's closing "?>" may be a '?', so no name character was turned
    // into one.
    EXPECT_EQ(exported.find('?', exported.find("?>") + 2), std::string::npos) << exported;
    // Read back: the names are already unique and already follow the blank rule.
    NewActiveLayer("Imported");
    ImportFile("names-again.xml", exported);
    // The second import finds nothing to change, so its export equals the first.
    EXPECT_EQ(Export(), exported);
}

// The layout's name takes the blank rule on its characters too: a name with a blank and characters
// its code page lacks keeps them.
TEST_F(LayoutXMLTest, LayoutNamesOutsideTheCodePageKeepEveryCharacter) {
    const struct {
        std::string imported;
        std::string kept;
    } cases[] = {
        {"\xE5\x90\x8D \xE5\x89\x8D", "\xE5\x90\x8D_\xE5\x89\x8D"},                           // 名 前
        {"A\t\xE2\x80\xAE\xF0\x9F\x98\x80", "A_\xE2\x80\xAE\xF0\x9F\x98\x80"},             // a bidi control, an emoji
        {"Gr\xC3\xB6\xC3\x9F" "e x", "Gr\xC3\xB6\xC3\x9F" "e_x"},                               // in the code page
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        // run is increased for the first layer of each pass and read again for the second. The
        // first pass makes "Layout name 0" and then "Layout name again 1", so no two layers share
        // a name.
        NewActiveLayer(("Layout name " + std::to_string(run++)).c_str());
        ImportFile("name.xml", "<RavidiDorodur><LayoutData><Name>" + c.imported +
                                   "</Name></LayoutData><Controls><Control name=\"RavidiDorodurControl\" x=\"0\" "
                                   "y=\"0\"><Parameter Name=\"constName\">a</Parameter></Control></Controls></RavidiDorodur>");
        const std::string exported = Export();
        // The export must hold the name after the blank rule: each blank or tab becomes "_", and
        // every other character is kept.
        EXPECT_NE(exported.find("<Name>" + c.kept + "</Name>"), std::string::npos) << exported;
        NewActiveLayer(("Layout name again " + std::to_string(run)).c_str());
        ImportFile("name-again.xml", exported);
        EXPECT_EQ(Export(), exported);
    }
}

TEST_F(LayoutXMLTest, ImportedUUIDAlreadyOnTheLayerIsRenamedWithItsReferences) {
    const QNObjectHandle a = Place("kStaticText", 0, 0);
    const QNObjectHandle b = Place("kEditTextBox", 50, 0);
    SetText(a, "constName", "a");
    SetText(b, "constName", "b");
    SetText(a, "__RightUUID", Text(b, "__UUID"));
    // Both controls are recalculated after their texts change, so the export reads their current
    // parameters.
    Recalculate(a);
    Recalculate(b);
    const std::string uuidA = Text(a, "__UUID");
    const std::string uuidB = Text(b, "__UUID");
    const std::string xml = Export();

    // Into the same layer: both imported controls collide.
    ImportFile("again.xml", xml);
    // The collision is settled without any alert.
    EXPECT_TRUE(Alerts().empty());
    const std::vector<QNObjectHandle> controls = ObjectsNamed("RavidiDorodurControl");
    ASSERT_EQ(controls.size(), 4u);
    // The original controls keep their UUIDs and their link.
    EXPECT_EQ(Text(a, "__UUID"), uuidA);
    EXPECT_EQ(Text(b, "__UUID"), uuidB);
    EXPECT_EQ(Text(a, "__RightUUID"), uuidB);
    // The imported controls are taken to follow the two originals in the list ObjectsNamed
    // returns.
    const QNObjectHandle newA = controls[2];
    const QNObjectHandle newB = controls[3];
    EXPECT_NE(Text(newA, "__UUID"), uuidA);
    EXPECT_NE(Text(newB, "__UUID"), uuidB);
    // The imported a's right link is rewritten to the imported b's new UUID, so it does not point
    // back at the original b.
    EXPECT_EQ(Text(newA, "__RightUUID"), Text(newB, "__UUID"));
    // The imported links name the imported controls.
    for (QNObjectHandle link : ObjectsNamed("Ravidi Dorodur Link")) {
        const std::string parent = Text(link, "ParentObj");
        // Every link's parent is either the original a or the new a, so no imported link is left
        // naming an original control.
        EXPECT_TRUE(parent == uuidA || parent == Text(newA, "__UUID")) << parent;
    }

    // Into an empty layer nothing is renamed.
    NewActiveLayer("Empty");
    ImportFile("empty.xml", xml);
    const std::vector<QNObjectHandle> fresh = ObjectsNamed("RavidiDorodurControl");
    ASSERT_EQ(fresh.size(), 2u);
    // On an empty layer there is nothing to collide with, so both UUIDs come through unchanged.
    EXPECT_EQ(Text(fresh[0], "__UUID"), uuidA);
    EXPECT_EQ(Text(fresh[1], "__UUID"), uuidB);
}

TEST_F(LayoutXMLTest, FileExportWritesRefusesReadOnlyAndReportsFailure) {
    BuildReference();
    const std::string target = fFolder + "/out.xml";
    KorvaneSim::QueueChooserPath(target);
    CXMLSerializator().ExportToFile();
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].kind, KorvaneSim::SimAlert::Kind::Inform);
    // The file must hold exactly the bytes that ExportToString gives.
    EXPECT_EQ(ReadFileBytes(target), Export());
    const KorvaneSim::SimChooserRun& run = KorvaneSim::GetChoosers().runs.back();
    EXPECT_EQ(run.kind, "save");
    // The default file name is the layout name "Reference Dialog" with its blank replaced by "_".
    EXPECT_EQ(run.defaultName, "Reference_Dialog");
    EXPECT_EQ(run.defaultExtension, "xml");
    ASSERT_EQ(run.filters.size(), 1u);
    EXPECT_EQ(run.filters[0].extensions, "xml");
    EXPECT_EQ(run.flag, std::optional<bool>(false));

    // Mode 0444 makes the file read-only, so the second export must refuse with its own message.
    ASSERT_EQ(chmod(target.c_str(), 0444), 0);
    MarkAlerts();
    KorvaneSim::QueueChooserPath(target);
    CXMLSerializator().ExportToFile();
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].text, "The layout cannot be exported: the file is read-only: " + target);

    MarkAlerts();
    // None of the folders in this path exist, so writing fails and the failure is reported with
    // the full path.
    const std::string missing = fFolder + "/no/such/folder/out.xml";
    KorvaneSim::QueueChooserPath(missing);
    CXMLSerializator().ExportToFile();
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].text, "The layout could not be exported to " + missing);
    MarkAlerts();
}

}  // namespace
