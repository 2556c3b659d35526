// Whole exported scripts: every Dravel form runs in the host's interpreter, every Python form
// passes the Python checks and runs under the host's dv module, and the test run shows the
// dialog with its handler.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "ExportFixture.h"
#include "Sanitizers.h"
#include "SimDialogScript.h"
#include "SimDialogs.h"
#include "SimDravel.h"
#include "ChildProcess.h"
#include "TestFiles.h"
#include "SimFolders.h"
#include "foundation/objects/KVParametricObj.h"
#include "sdk/Random15.h"
#include "tools/dialog_builder/library/xml/CXMLSerializator.h"
#include "tools/dialog_builder/controls/CLayerControlIndex.h"
#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/controls/CLayoutData.h"
#include "tools/dialog_builder/library/scripts/CExportTestScript.h"
#include "tools/dialog_builder/library/walks/CGeneratedNames.h"
#include "win/WallClock.h"
#include <regex>
#include <sys/stat.h>

namespace {

class ScriptRunTest : public ExportTest {
protected:
    // A small dialog of every kind of line: a group with a conditional item, a tab control with
    // two panes, popups, a list browser, a width group, alignments, bindings and variables.
    void MakePlainLayout() {
        const QNObjectHandle title = Control("kStaticText", "Title", 4, 0, 0);
        SetText(title, "label", "It's \"quoted\" C:\\dir");
        SetText(title, "helpText", "Two\r\nlines");
        const QNObjectHandle name = Control("kEditTextBox", "Name", 5, 0, -20);
        SetText(name, "ctrlWidth", "#a");
        const QNObjectHandle color = Control("kTextPopup", "Color", 8, 0, -40);
        SetText(color, "value", "Red;;Blue;");
        SetText(color, "ctrlWidth", "#a");
        SetText(color, "createCondition", "showColor > 0");
        const QNObjectHandle check = Control("kCheckBox", "Check", 9, 60, -40);
        Bool(check, "bValue", true);
        Bool(check, "enabled", false);
        SetText(check, "label", "$checkText(Check it)");
        Below(title, name);
        Below(name, color);
        Right(color, check);
        fLayout.kHelpStrInTableID = false;
        std::vector<RavidiDorodur::Controls::SPlatformVariable> variables(2);
        variables[0].Name = "checkText";
        variables[0].Type = "STRING";
        variables[0].WinValue = "'Check it'";
        variables[0].MacValue = "'Check it'";
        variables[1].Name = "showColor";
        variables[1].Type = "INTEGER";
        variables[1].WinValue = "1";
        fLayout.SetVariables(variables);
        SaveLayout();
    }
};

// The Python form of a mode run through the host's dv module with CreateDialog called; its call
// log, empty when a check failed.
std::string RunPython(const std::string& script, const std::string& folder, std::string* failure) {
    const std::string path = folder + "/run.py";
    const std::string log = folder + "/calls.jsonl";
    std::filesystem::remove(log);
    WriteFileBytes(path, script + "\nCreateDialog()\n");
    const bool checks = !LeftToThePlainRun("py_compile and pyflakes on the Python export (the run stays: its calls are compared)");
    for (const std::vector<std::string>& check :
         {std::vector<std::string>{"python3", "-m", "py_compile", path}, std::vector<std::string>{"pyflakes3", path}}) {
        if (!checks) break;
        const ChildProcessResult result = RunChildProcess(check);
        if (result.exitCode != 0) {
            *failure = check[0] + " " + check[1] + ": " + result.output;
            return std::string();
        }
    }
    const ChildProcessResult run =
        RunChildProcess({"python3", SourcePath("platform/korvane/sim/script/python/run_script.py"), path, folder + "/values.json"},
                        {{"DV_CALL_LOG", log}, {"PYTHONPATH", SourcePath("platform/korvane/sim/script/python")}});
    if (run.exitCode != 0) {
        *failure = "run: " + run.output;
        return std::string();
    }
    return ReadFileBytes(log);
}

TEST_F(ScriptRunTest, EveryFormRunsAndBothLanguagesMakeTheSameCalls) {
    MakePlainLayout();
    struct Mode {
        const char* name;
        bool numbered, include, embed;
    } modes[] = {{"separate numbered", true, false, false},
                 {"separate keyed", false, false, false},
                 {"include", true, true, false},
                 {"embed", true, false, true}};
    for (const Mode& mode : modes) {
        fLayout.kExportIndexedResource = mode.numbered;
        SaveLayout();
        const std::string dravel = DravelScript(mode.include, mode.embed);
        KorvaneSim::GetDravel().Reset();
        KorvaneSim::GetDialogs().Reset();
        ASSERT_EQ(RunDravel(dravel), "") << mode.name << "\n" << dravel;
        const std::string dravelCalls = KorvaneSim::GetDravel().CallLogText();
        EXPECT_NE(dravelCalls.find("CreateCheckBox"), std::string::npos);
        std::string failure;
        const std::string python = PythonScript(mode.include, mode.embed);
        const std::string pythonCalls = RunPython(python, fFolder, &failure);
        EXPECT_EQ(failure, "") << mode.name << "\n" << python;
        EXPECT_EQ(pythonCalls, dravelCalls) << mode.name;
    }
}

TEST_F(ScriptRunTest, EveryDravelFormRunsInTheInterpreter) {
    MakePlainLayout();
    for (int mode = 0; mode < 3; ++mode) {
        const std::string script = DravelScript(mode == 1, mode == 2);
        ASSERT_FALSE(script.empty());
        EXPECT_EQ(RunDravel(script), "") << mode << "\n" << script;
    }
}

// The Python include export of the largest layout a layer holds compiles and runs: its texts
// stand in one table, each found by its number. The controls form one chain of below links, so
// the script creates every one.
TEST_F(ScriptRunTest, PythonIncludeExportOfTheLargestLayoutCompilesAndRuns) {
    // The size is for Python's compiler, which gave up on a long export. Under the sanitizers the
    // Python run is left out, and a tenth of the controls runs the same export code.
    const bool sanitized = LeftToThePlainRun(
        "the 10,000-control layout (1,000 run the same export), and py_compile, pyflakes and the Python run of its export");
    const size_t n = sanitized ? 1000 : RavidiDorodur::Controls::kMaxLayerControls;
    std::string xml = "<RavidiDorodur><LayoutData><Name>Big</Name></LayoutData><Controls>";
    for (size_t i = 0; i < n; ++i)
        xml += "<Control name=\"RavidiDorodurControl\" x=\"" + std::to_string(i % 10 * 60) + "\" y=\"-" +
               std::to_string(i / 10 * 20) + "\"><Parameter Name=\"type\">kStaticText</Parameter>" +
               "<Parameter Name=\"constName\">c" + std::to_string(i) + "</Parameter><Parameter Name=\"id\">" +
               std::to_string(4 + i) + "</Parameter><Parameter Name=\"label\">label " + std::to_string(i) +
               "</Parameter><Parameter Name=\"helpText\">help " + std::to_string(i) + "</Parameter>" +
               "<Parameter Name=\"__UUID\">{u" + std::to_string(i) + "}</Parameter>" +
               (i + 1 < n ? "<Parameter Name=\"__BottomUUID\">{u" + std::to_string(i + 1) + "}</Parameter>" : "") +
               "</Control>";
    xml += "</Controls></RavidiDorodur>";
    ASSERT_TRUE(RavidiDorodur::Library::Serializator::CXMLSerializator().ImportFromString(TXString(xml.c_str()), TXString()));
    Drain();
    ASSERT_EQ(ObjectsNamed("RavidiDorodurControl").size(), n);
    const std::string python = PythonScript(true);
    if (sanitized) return;
    std::string failure;
    const std::string calls = RunPython(python, fFolder, &failure);
    ASSERT_EQ(failure, "");
    // The texts of the first, the last and one between, each found by its number.
    for (const std::string& text : {std::string("label 0"), "label " + std::to_string(n - 1), std::string("label 4321")})
        EXPECT_NE(calls.find("\"" + text + "\""), std::string::npos) << text;
}

// A layout or control named with a word a target reserves gets a name of its own in every
// export: the Dravel script runs and the Python one passes its checks and runs.
TEST_F(ScriptRunTest, NamesThatAreReservedWordsStillRun) {
    const char* const words[] = {"End", "begin", "PROCEDURE", "Run", "downto", "class", "None", "while"};
    for (const char* word : words) {
        SCOPED_TRACE(word);
        for (QNObjectHandle control : ObjectsNamed("RavidiDorodurControl")) KorvaneSim::GetDocument().Delete(control);
        const QNObjectHandle first = Control("kPushButton", word, 4, 0, 0);
        const QNObjectHandle second = Control("kCheckBox", std::string(word) + "Box", 5, 0, -20);
        Below(first, second);
        fLayout.kNameID = TXString(word);
        fLayout.kControlsPrefix = TXString();
        SaveLayout();
        const std::string dravel = DravelScript();
        KorvaneSim::GetDravel().Reset();
        EXPECT_EQ(RunDravel(dravel), "") << dravel;
        std::string failure;
        const std::string python = PythonScript();
        RunPython(python, fFolder, &failure);
        EXPECT_EQ(failure, "") << python;
    }
}

// Control, layout and variable names that meet the names the exports define themselves (the
// resource-string constants of the C++ export among them), words the targets predeclare, or each
// other once the name form drops a character: every export still runs, the C++ class compiles,
// and the Python constants name each control once, with its own id.
TEST_F(ScriptRunTest, NamesMeetingTheExportsOwnNamesStayApart) {
    struct SCase {
        const char* prefix;
        const char* layout;
        std::vector<std::string> controls;
        const char* variable;
        std::vector<std::pair<TXString, TXString>> strings;  // a table's (name, constant) pairs
    };
    const SCase cases[] = {
        {"k", "PageMargins", {"Top", "Left", "Right", "Bottom", "OK", "Cancel", "TextStrTableID", "Str_Title"}, "nLines",
         {{TXString("Title"), TXString()}}},
        {"", "TRUE", {"dv", "dialog", "NULL", "TRUE", "CreateDialogLayout", "Len", "GetStr", "cnt", "kStr_Help"}, "platform",
         {{TXString("Some help"), TXString("Help")}}},
        {"", "FALSE", {"a-b", "ab", "AB", "kOK", "f", "On", "EXIT_SUCCESS"}, "v\"; x", {}},
        {"k", "Names", {"\xE5\x90\x8D\xE5\x89\x8D", "\xE5\x90\x8D \xE5\x89\x8D", "_u540D_u524D"}, "ab", {}},
        // Identifiers C++ keeps to its implementation, some predefined by the compiler.
        {"", "__Layout", {"__GNUC__", "__x86_64__", "_WIN32", "_MSC_VER", "__cplusplus"}, "_Var", {}},
    };
    const std::regex constant("^(\\w+) += (\\d+)");
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.layout);
        for (QNObjectHandle control : ObjectsNamed("RavidiDorodurControl")) KorvaneSim::GetDocument().Delete(control);
        QNObjectHandle above = nullptr;
        for (size_t i = 0; i < c.controls.size(); ++i) {
            const QNObjectHandle control =
                Control("kCheckBox", c.controls[i], static_cast<int32_t>(4 + i), 0, -20.0 * static_cast<double>(i));
            SetText(control, "label", "$" + std::string(c.variable) + "(x)");
            if (above) Below(above, control);
            above = control;
        }
        fLayout.kNameID = TXString(c.layout);
        fLayout.kControlsPrefix = TXString(c.prefix);
        fLayout.SetVariables({{TXString(c.variable), TXString("STRING"), TXString("'a'"), TXString("'b'")}});
        RavidiDorodur::Controls::SStringTable table;
        table.TableID = 300;
        table.TableName = "Strings";
        table.strings = c.strings;
        fLayout.SetTables(c.strings.empty() ? std::vector<RavidiDorodur::Controls::SStringTable>{}
                                            : std::vector<RavidiDorodur::Controls::SStringTable>{table});
        fLayout.UseUTF8Texts();
        SaveLayout();
        EXPECT_EQ(CppExportFailure("Names"), "");
        const std::string dravel = DravelScript();
        KorvaneSim::GetDravel().Reset();
        EXPECT_EQ(RunDravel(dravel), "") << dravel;
        const std::string test = TestScript();
        KorvaneSim::GetDravel().Reset();
        EXPECT_EQ(RunDravel(test), "") << test;
        std::string failure;
        const std::string python = PythonScript();
        RunPython(python, fFolder, &failure);
        EXPECT_EQ(failure, "") << python;
        std::map<std::string, int> ids;
        std::set<std::string> folded;
        for (const std::string& line : Lines(python)) {
            std::smatch m;
            if (!std::regex_search(line, m, constant)) continue;
            std::string key = m[1];
            for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_TRUE(folded.insert(key).second) << "named twice: " << m[1] << "\n" << python;
            ids[m[1]] = std::stoi(m[2]);
        }
        // kOK, kCancel, the six alignment constants and one per control, each control's id its own.
        EXPECT_EQ(ids.size(), 8 + c.controls.size()) << python;
        std::set<int> controlIDs;
        for (const auto& [name, id] : ids)
            if (id >= 4) controlIDs.insert(id);
        EXPECT_EQ(controlIDs.size(), c.controls.size()) << python;
    }
}

// A caption "$name(text)" names a variable of the layout whose name holds characters outside the
// code page: bidirectional controls alone, beside letters, beside a character the name form drops
// ("\u202E*" came up in a random layout), and CJK. On every kind of control that takes a caption,
// in the column and inside each kind of group box, each export passes the variable's own name:
// every Dravel form runs in the host's interpreter, every Python form passes its checks and makes
// the Dravel form's calls, the test run's script runs and the C++ class compiles.
TEST_F(ScriptRunTest, CaptionsNamingAVariableOutsideTheCodePageKeepItsNameInEveryExport) {
    const std::u16string names[] = {u"\u202E*", u"\u202E", u"a\u202Eb", u"\u200FOK", u"\u2066x\u2069", u"\u2067dv\u2068",
                                    u"\u540D\u524D"};
    const char* const captioned[] = {"kStaticText", "kCenteredStaticText", "kStyledStaticText", "kPushButton",
                                     "kCheckBox", "kThreeStateCheckBox", "kRadioButton"};
    const char* const groups[] = {"kStaticTextGroup", "kCheckGroup", "kRadioGroup"};
    for (const std::u16string& name : names) {
        const std::string form = Str(RavidiDorodur::Library::CGeneratedNames::Form(TXString(name.c_str())));
        SCOPED_TRACE(form);
        for (QNObjectHandle control : ObjectsNamed("RavidiDorodurControl")) KorvaneSim::GetDocument().Delete(control);
        const TXString caption((u"$" + name + u"(\u202Eshown)").c_str());
        auto add = [&](const char* type, int32_t id, double x, double y, double w, double h) {
            const QNObjectHandle control = Control(type, "C" + std::to_string(id), id, x, y, w, h);
            KVFC::KVObjects::KVParametricObj object(control);
            RavidiDorodur::Controls::WriteExactText(object, TXString("label"), caption);
            return control;
        };
        int32_t id = 4;
        double y = 0;
        QNObjectHandle above = nullptr;
        auto chain = [&](QNObjectHandle control) {
            if (above) Below(above, control);
            above = control;
        };
        for (const char* type : captioned) {
            chain(add(type, id++, 0, y, 40, 10));
            y -= 20;
        }
        // Each group box holds a static text and a check box, the first nearest its corner.
        for (const char* type : groups) {
            chain(add(type, id++, 0, y, 150, 60));
            const QNObjectHandle first = add("kStaticText", id++, 5, y - 5, 40, 10);
            Below(first, add("kCheckBox", id++, 5, y - 25, 40, 10));
            y -= 80;
        }
        const size_t captions = std::size(captioned) + 3 * std::size(groups);
        fLayout.SetVariables({{TXString(name.c_str()), TXString("STRING"), TXString("'Held'"), TXString("'Held'")}});
        SaveLayout();
        for (int mode = 0; mode < 3; ++mode) {
            SCOPED_TRACE(mode == 0 ? "separate" : mode == 1 ? "include" : "embed");
            const std::string dravel = DravelScript(mode == 1, mode == 2);
            size_t naming = 0;
            for (const std::string& line : Lines(dravel))
                if (line.rfind("    Create", 0) == 0 &&
                    (line.find(", " + form + ",") != std::string::npos || line.find(", " + form + " )") != std::string::npos))
                    ++naming;
            EXPECT_EQ(naming, captions) << dravel;
            KorvaneSim::GetDravel().Reset();
            KorvaneSim::GetDialogs().Reset();
            EXPECT_EQ(RunDravel(dravel), "") << dravel;
            const std::string dravelCalls = KorvaneSim::GetDravel().CallLogText();
            std::string failure;
            const std::string python = PythonScript(mode == 1, mode == 2);
            EXPECT_EQ(RunPython(python, fFolder, &failure), dravelCalls) << python;
            EXPECT_EQ(failure, "") << python;
        }
        KorvaneSim::GetDravel().Reset();
        KorvaneSim::GetDialogs().Reset();
        const std::string test = TestScript();
        EXPECT_EQ(RunDravel(test), "") << test;
        EXPECT_EQ(CppExportFailure("Captions"), "");
    }
}

// In the keyed strings file a control's label takes its constant as key and its help the constant
// + "_help", beside the keys of the dialog's own texts: a control named after another's help key,
// or after one of those keys without a prefix, gets a key of its own, so every text reads back as
// itself. Each key is asked for once by the Dravel script and runs in the host's interpreter.
TEST_F(ScriptRunTest, KeyedStringsGiveEveryTextAKeyOfItsOwn) {
    const struct {
        const char* prefix;
        std::vector<std::string> controls;
    } cases[] = {
        {"k", {"ab", "ab_help", "AB_HELP_help"}},
        {"", {"ok_button", "cancel_button", "dialog_title", "ok", "ok_button_help"}},
    };
    const std::regex key("GetStr\\('([^']*)'\\)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.controls[0]);
        for (QNObjectHandle control : ObjectsNamed("RavidiDorodurControl")) KorvaneSim::GetDocument().Delete(control);
        QNObjectHandle above = nullptr;
        for (size_t i = 0; i < c.controls.size(); ++i) {
            const QNObjectHandle control =
                Control("kCheckBox", c.controls[i], static_cast<int32_t>(4 + i), 0, -20.0 * static_cast<double>(i));
            SetText(control, "helpText", "Help of " + c.controls[i]);
            if (above) Below(above, control);
            above = control;
        }
        fLayout.kControlsPrefix = TXString(c.prefix);
        fLayout.kResourceRoot = "Root";
        fLayout.kExportIndexedResource = false;
        SaveLayout();
        const std::string dravel = DravelScript(false, false);
        std::map<std::string, int> asked;
        for (std::sregex_iterator it(dravel.begin(), dravel.end(), key), end; it != end; ++it) ++asked[(*it)[1]];
        // The dialog's title, OK and Cancel and their help, a label and a help a control.
        EXPECT_EQ(asked.size(), 5 + 2 * c.controls.size()) << dravel;
        for (const auto& [name, count] : asked) EXPECT_EQ(count, 1) << name << "\n" << dravel;
        KorvaneSim::GetDravel().Reset();
        EXPECT_EQ(RunDravel(dravel), "") << dravel;
    }
}

// The items a call log addresses in the first dialog that none of its Create calls made; OK and
// Cancel are the dialog's own.
std::set<int> AddressedButNotCreated(const std::string& log) {
    static const std::regex call("\\{\"call\":\"(\\w+)\",\"args\":\\[100000,(-?\\d+)");
    std::set<int> created = {1, 2}, addressed;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, call)) continue;
        (m[1].str().rfind("Create", 0) == 0 ? created : addressed).insert(std::stoi(m[2]));
    }
    std::set<int> stray;
    for (int id : addressed)
        if (!created.count(id)) stray.insert(id);
    return stray;
}

// Controls no link reaches are not created, so no export addresses them: the Dravel script runs in
// the host's interpreter and the test run shows its dialog, both addressing only items they made;
// the Python script makes the Dravel script's calls under the host's dv module; the C++ class
// compiles and binds or dispatches none of them. Each export says once which controls it leaves out.
TEST_F(ScriptRunTest, UnreachedControlsAreNeitherCreatedNorAddressedInAnyExport) {
    struct SItem {
        const char* type;
        const char* name;
        int32_t id;
        double x, y, w, h;
        int below = -1, right = -1;  // the index of the linked item
        bool left = false;
        const char16_t* wideName = nullptr;  // the name as UTF-16 characters, when set
    };
    struct SCase {
        const char* what;
        std::vector<SItem> items;
        const char* unreached;  // as the message lists them
    };
    const SCase cases[] = {
        {"a control beside the column",
         {{"kCheckBox", "First", 4, 0, 0, 40, 10, 1}, {"kPushButton", "Second", 5, 0, -20, 40, 10},
          {"kCheckBox", "Stray", 6, 200, 0, 40, 10}},
         "Stray"},
        {"the largest id, past holes",
         {{"kCheckBox", "First", 4, 0, 0, 40, 10, 1}, {"kEditTextBox", "Second", 7, 0, -20, 40, 10},
          {"kCheckBox", "Stray", 9, 200, -40, 40, 10}},
         "Stray"},
        {"a group item its first item does not link",
         {{"kCheckBox", "First", 4, 0, 0, 40, 10, 1}, {"kStaticTextGroup", "Box", 5, 0, -20, 150, 60},
          {"kCheckBox", "Inner", 6, 5, -25, 40, 10}, {"kEditTextBox", "Stray", 7, 80, -25, 40, 10}},
         "Stray"},
        {"a group box no link reaches, with its content",
         {{"kCheckBox", "First", 4, 0, 0, 40, 10, 1}, {"kPushButton", "Second", 5, 0, -20, 40, 10},
          {"kStaticTextGroup", "Loose", 6, 300, 0, 100, 60}, {"kCheckBox", "Boxed", 7, 305, -5, 40, 10}},
         "Loose, Boxed"},
        {"a left control",
         {{"kCheckBox", "First", 4, 0, 0, 40, 10, 1}, {"kPushButton", "Second", 5, 0, -20, 40, 10},
          {"kStaticText", "Side", 6, 200, 0, 40, 10, -1, -1, true}},
         "Side"},
        {"a name holding a right-to-left override, shown rather than obeyed",
         {{"kCheckBox", "First", 4, 0, 0, 40, 10, 1}, {"kPushButton", "Second", 5, 0, -20, 40, 10},
          {"kCheckBox", "Stray", 6, 200, 0, 40, 10, -1, -1, false, u"Stray\u202Etxt"}},
         "Stray<U+202E>txt"},
        {"a name outside the code page holding an isolate",
         {{"kCheckBox", "First", 4, 0, 0, 40, 10, 1}, {"kPushButton", "Second", 5, 0, -20, 40, 10},
          {"kCheckBox", "Wide", 6, 200, 0, 40, 10, -1, -1, false, u"\u540D\u2066x\u200F"}},
         "\xE5\x90\x8D<U+2066>x<U+200F>"},
    };
    const std::string message = "No link reaches these controls, so the exported scripts neither create nor address them: ";
    auto informs = [] {
        std::vector<std::string> texts;
        for (const auto& alert : KorvaneSim::GetDialogs().Alerts())
            if (alert.kind == KorvaneSim::SimAlert::Kind::Inform) texts.push_back(alert.text);
        return texts;
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (QNObjectHandle control : ObjectsNamed("RavidiDorodurControl")) KorvaneSim::GetDocument().Delete(control);
        std::vector<QNObjectHandle> objects;
        for (const SItem& item : c.items) {
            const QNObjectHandle object = Control(item.type, item.name, item.id, item.x, item.y, item.w, item.h);
            if (item.wideName) {
                ASSERT_TRUE(KVFC::KVObjects::KVParametricObj(object).SetParamValue(TXString("constName"), TXString(item.wideName)));
            }
            // Every line that addresses a control: a help text, bindings, an alignment, item states.
            SetText(object, "helpText", std::string("Help of ") + item.name);
            SetText(object, "bindLeft", "kProp");
            SetText(object, "bindTop", "kFixed");
            SetText(object, "__arrAlignments", "1|3|0;");
            SetText(object, "alignGroup", "1");
            SetText(object, "alignEdge", "kColumn");
            SetText(object, "alignMode", "kResize");
            Bool(object, "enabled", false);
            Bool(object, "bValue", true);
            Bool(object, "isLeftCtrl", item.left);
            objects.push_back(object);
        }
        for (size_t i = 0; i < c.items.size(); ++i) {
            if (c.items[i].below >= 0) Below(objects[i], objects[static_cast<size_t>(c.items[i].below)]);
            if (c.items[i].right >= 0) Right(objects[i], objects[static_cast<size_t>(c.items[i].right)]);
        }
        fLayout.kResizableWidthID = true;
        for (bool numbered : {true, false}) {
            SCOPED_TRACE(numbered ? "numbered" : "keyed");
            fLayout.kExportIndexedResource = numbered;
            SaveLayout();
            const std::string dravel = DravelScript();
            KorvaneSim::GetDravel().Reset();
            KorvaneSim::GetDialogs().Reset();
            ASSERT_EQ(RunDravel(dravel), "") << dravel;
            const std::string dravelCalls = KorvaneSim::GetDravel().CallLogText();
            EXPECT_EQ(AddressedButNotCreated(dravelCalls), std::set<int>()) << dravelCalls;
            std::string failure;
            const std::string python = PythonScript();
            EXPECT_EQ(RunPython(python, fFolder, &failure), dravelCalls) << python;
            EXPECT_EQ(failure, "");
        }
        KorvaneSim::GetDravel().Reset();
        KorvaneSim::GetDialogs().Reset();
        const std::string test = TestScript();
        EXPECT_EQ(informs(), std::vector<std::string>{message + c.unreached});
        EXPECT_EQ(RunDravel(test), "") << test;
        EXPECT_EQ(AddressedButNotCreated(KorvaneSim::GetDravel().CallLogText()), std::set<int>()) << test;

        KorvaneSim::GetDialogs().Reset();
        std::string header, source;
        EXPECT_EQ(CppExportFailure("Unreached", &header, &source), "");
        EXPECT_EQ(informs(), std::vector<std::string>{message + c.unreached});
        // An unreached control keeps its constant, and nothing else names it.
        for (const SItem& item : c.items) {
            if (std::string(c.unreached).find(item.name) == std::string::npos) continue;
            const std::regex named(std::string("\\b(k|f|On)") + item.name + "\\b");
            for (const std::string& line : Lines(header + source))
                EXPECT_TRUE(line.rfind("#define", 0) == 0 || !std::regex_search(line, named)) << line;
        }
    }
}

class TestRunTest : public ScriptRunTest {
protected:
    void SetUp() override {
        ScriptRunTest::SetUp();
        KorvaneSim::SetStandardFolder(2, true, fFolder);
        RavidiDorodur::Library::DVExporter::SetLastTestSeed(0);
        Win::UseFixedWallClock(12345);
    }
    void TearDown() override {
        Win::UseSystemWallClock();
        RavidiDorodur::Library::DVExporter::SetLastTestSeed(0);
        ScriptRunTest::TearDown();
    }
    // A test run in the mode, the dialog cancelled; the script it ran.
    std::string RunTest(int32_t mode) {
        KorvaneSim::GetDialogs().QueueScript(KorvaneSim::SimDialogScript().Cancel());
        RavidiDorodur::Library::DVExporter::CExportTestScript().Run(mode);
        const auto& runs = KorvaneSim::GetDravel().Runs();
        return runs.empty() ? std::string() : runs.back().text;
    }
    std::vector<std::string> AlertTexts() {
        std::vector<std::string> texts;
        for (const auto& alert : KorvaneSim::GetDialogs().Alerts()) texts.push_back(alert.text);
        return texts;
    }
    // The texts the script's string function gives for the numbers from `base` + 4 on.
    static std::vector<std::string> ControlTexts(const std::string& script, int base) {
        std::vector<std::string> texts;
        const std::regex entry("ELSE IF ndx = (\\d+) THEN\t\tGetPlugInString := '((?:[^']|'')*)'");
        for (const std::string& line : Lines(script)) {
            std::smatch m;
            if (std::regex_search(line, m, entry) && std::stoi(m[1]) > base + 3 && std::stoi(m[1]) < base + 1000)
                texts.push_back(m[2]);
        }
        return texts;
    }
};

TEST_F(TestRunTest, TheDialogRunsWithItsHandlersInitialState) {
    MakePlainLayout();
    const std::string script = RunTest(0);
    ASSERT_FALSE(script.empty());
    EXPECT_TRUE(AlertTexts().empty());
    EXPECT_EQ(script.substr(script.size() - 27), "\r\nRUN( RUN_DB6TestDialog );");
    const std::string dump = KorvaneSim::GetDialogs().DumpAll();
    EXPECT_NE(dump.find("choices=[\"Red\",\"\",\"Blue\"]"), std::string::npos) << dump;
    EXPECT_NE(dump.find("checkBox 9 \"Check it\" help=\"Help text.\" disabled checked"), std::string::npos) << dump;
}

TEST_F(TestRunTest, SeedModesReplaceTextsByRepeatableLetterRuns) {
    MakePlainLayout();
    SeedRandom15(7);
    const std::string plain = RunTest(0);
    const int32_t next = Random15();
    SeedRandom15(7);
    EXPECT_EQ(Random15(), next) << "mode 0 leaves the generator alone";
    EXPECT_EQ(RavidiDorodur::Library::DVExporter::GetLastTestSeed(), 0);
    EXPECT_EQ(ControlTexts(plain, 1000)[0], "It''s \"quoted\" C:\\dir");

    const std::string first = RunTest(1);
    EXPECT_EQ(RavidiDorodur::Library::DVExporter::GetLastTestSeed(), 12345);
    const std::vector<std::string> labels = ControlTexts(first, 1000), helps = ControlTexts(first, 2000);
    ASSERT_EQ(labels.size(), 4u);
    ASSERT_EQ(helps.size(), 4u);
    for (const std::string& label : labels) {
        EXPECT_TRUE(std::regex_match(label, std::regex("[a-y]{2,28}:"))) << label;
        EXPECT_EQ(label.substr(0, 2), "ab");
    }
    for (const std::string& help : helps) EXPECT_TRUE(std::regex_match(help, std::regex("a{3,99}"))) << help;
    EXPECT_TRUE(HasLine(first, "    ELSE IF ndx = 1003 THEN\t\tGetPlugInString := 'Sample Dialog'"));
    // Mode 2 repeats the runs of the last mode-1 test.
    EXPECT_EQ(RunTest(2), first);
}

TEST_F(TestRunTest, AKeyedLayoutTestRunsNumberedAndKeepsItsSetting) {
    MakePlainLayout();
    fLayout.kExportIndexedResource = false;
    SaveLayout();
    const std::string script = RunTest(0);
    EXPECT_TRUE(HasLine(script, "    CreatePushButton( dialog, kTitle, GetStr(kTitle) );") ||
                HasLine(script, "    CreateStaticText( dialog, kTitle, GetStr(kTitle), -1 );"))
        << script;
    RavidiDorodur::Controls::CLayoutData stored;
    stored.LoadFromLayer(Layer());
    EXPECT_FALSE(stored.kExportIndexedResource);
}

// A caption and a help text run in the test dialog exactly as the Dravel export writes them:
// every LF, CR LF and lone CR as it stands.
TEST_F(TestRunTest, LineBreaksInTextsRunAsTheDravelExportWritesThem) {
    MakePlainLayout();
    const std::string label = "lf\nthen crlf\r\nthen cr\rend";
    const std::string help = "\nhelp\r\r\n\nend\r";
    const QNObjectHandle title = ObjectsNamed("RavidiDorodurControl").front();
    SetText(title, "label", label);
    SetText(title, "helpText", help);
    Recalculate(title);
    const std::string dravel = DravelScript(true);
    const std::string run = RunTest(0);
    ASSERT_FALSE(run.empty());
    for (const std::string& text : {label, help}) {
        const std::string literal = "GetPlugInString := '" + text + "'";
        EXPECT_NE(dravel.find(literal), std::string::npos) << dravel;
        EXPECT_NE(run.find(literal), std::string::npos) << run;
    }
}

TEST_F(TestRunTest, FailuresAreReportedAndAStaleFileIsNeverRun) {
    MakePlainLayout();
    KorvaneSim::GetDravel().FailCall("CreateLayout", 9);
    RunTest(0);
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{"Test dialog Dravel execution failed!"});

    // A file an earlier test left, which cannot be written now.
    KorvaneSim::GetDialogs().Reset();
    KorvaneSim::GetDravel().Reset();
    const std::string stale = Path("_RavidiDorodur6Test.dv");
    ASSERT_TRUE(WriteFileBytes(stale, "PROCEDURE RUN_DB6TestDialog;\r\nBEGIN\r\nEND;\r\n"));
    ASSERT_EQ(::chmod(stale.c_str(), 0444), 0);
    KorvaneSim::GetDialogs().QueueScript(KorvaneSim::SimDialogScript().Cancel());
    RavidiDorodur::Library::DVExporter::CExportTestScript().Run(0);
    EXPECT_TRUE(KorvaneSim::GetDravel().Runs().empty());
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{"Test dialog export failed"});
    KorvaneSim::GetDialogs().Reset();
    ::chmod(stale.c_str(), 0644);
}

TEST_F(TestRunTest, AnIdNoScriptCanAddressStopsEveryExport) {
    MakePlainLayout();
    SetLong(Control("kPushButton", "TooFar", 40000, 100, 0), "id", 40000);
    RunTest(0);
    EXPECT_TRUE(KorvaneSim::GetDravel().Runs().empty());
    const std::vector<std::string> alerts = AlertTexts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("32767"), std::string::npos);
    EXPECT_EQ(alerts[0].substr(alerts[0].size() - 6), "TooFar");
    KorvaneSim::GetDialogs().Reset();
}

}  // namespace

namespace {

class XMLBlockTest : public ScriptRunTest {};

// The XML between the markers of a script, cut out by python3 as another tool would.
std::string CutXML(const std::string& scriptPath, bool python, const std::string& out) {
    const std::string program = python ? "import sys\n"
                                         "t = open(sys.argv[1], encoding='utf-8', newline='').read()\n"
                                         "b = t[t.index('<BEGIN_XML>') + 11:t.index('# <END_XML>')]\n"
                                         "b = b[b.index('<'):].replace('\\r\\n# ', '\\n').replace('%NUM', '#')\n"
                                         "open(sys.argv[2], 'w', encoding='utf-8', newline='').write(b)\n"
                                       : "import sys\n"
                                         "t = open(sys.argv[1], encoding='latin-1', newline='').read()\n"
                                         "b = t[t.index('{<BEGIN_XML>') + 13:t.index('<END_XML>}')]\n"
                                         "b = b[b.index('<'):].replace('%LB', '{').replace('%RB', '}')\n"
                                         "open(sys.argv[2], 'w', encoding='latin-1', newline='').write(b)\n";
    const ChildProcessResult result = RunChildProcess({"python3", "-c", program, scriptPath, out});
    return result.exitCode == 0 ? ReadFileBytes(out) : "cut failed: " + result.output;
}

TEST_F(XMLBlockTest, TheEmbeddedLayoutPassesTheSchemaAndReadsBackAsItWas) {
    MakePlainLayout();
    fLayout.fFunctionsEdit = "{ a comment } # not a number";
    SaveLayout();
    RavidiDorodur::Library::Serializator::CXMLSerializator serializator;
    TXString original;
    ASSERT_TRUE(serializator.ExportToString(original));
    for (bool python : {false, true}) {
        const std::string script = python ? PythonScript() : DravelScript();
        const std::string scriptPath = Path(python ? "block.py" : "block.dv");
        ASSERT_TRUE(WriteFileBytes(scriptPath, script));
        if (!python) {
            EXPECT_EQ(script.find("{ a comment }", script.find("{<BEGIN_XML>")), std::string::npos);
        }
        const std::string xml = CutXML(scriptPath, python, Path("cut.xml"));
        ASSERT_EQ(xml.find("cut failed"), std::string::npos) << xml;
        EXPECT_EQ(RunTool({"xmllint", "--noout", "--relaxng", SourcePath("tests/data/builder/layout.rng"), Path("cut.xml")}), 0)
            << xml;
        TXString block;
        ASSERT_TRUE(RavidiDorodur::Library::Serializator::CXMLSerializator::ExtractScriptBlock(TXString(script.c_str()), python, block));
        // The block ends with the script's own line end after the document, and the Python form
        // ends its lines as the script does (a CR inside a text stands as a character reference).
        std::string text;
        for (const char* c = block.GetCharPtr(); *c; ++c)
            if (*c != '\r') text.push_back(*c);
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
        EXPECT_EQ(text + "\n", std::string(original.GetCharPtr())) << python;
    }
}

}  // namespace

namespace {

class EmptyLayerTest : public ScriptRunTest {};

TEST_F(EmptyLayerTest, AnEmptyLayerGivesScriptsThatRun) {
    std::vector<RavidiDorodur::Controls::SPlatformVariable> variables(1);
    variables[0] = {TXString("count"), TXString("INTEGER"), TXString("1"), TXString()};
    fLayout.SetVariables(variables);
    SaveLayout();
    const std::string dravel = DravelScript();
    const std::vector<std::string> lines = Lines(dravel);
    const auto procedure = std::find(lines.begin(), lines.end(), "PROCEDURE Sample;");
    ASSERT_NE(procedure, lines.end()) << dravel;
    EXPECT_EQ(std::vector<std::string>(procedure, procedure + 4),
              (std::vector<std::string>{"PROCEDURE Sample;", "BEGIN", "END;", "RUN( Sample );"}));
    EXPECT_EQ(RunDravel(dravel), "");
    const std::string python = PythonScript();
    EXPECT_TRUE(HasLine(python, "    return None")) << python;
    EXPECT_TRUE(HasLine(python, "# Sample()"));
    // The script compiles, passes the checker and runs: a dialog without controls imports nothing.
    EXPECT_EQ(RunTool({"python3", "-m", "py_compile", Path("script.py")}), 0);
    std::string failure;
    RunPython(python, fFolder, &failure);
    EXPECT_EQ(failure, "") << python;
}

TEST_F(EmptyLayerTest, APlatformBranchWithoutValuesPasses) {
    Control("kPushButton", "Btn", 4, 0, 0);
    std::vector<RavidiDorodur::Controls::SPlatformVariable> variables(1);
    variables[0] = {TXString("count"), TXString("INTEGER"), TXString("1"), TXString()};
    fLayout.SetVariables(variables);
    fLayout.kExportIndexedResource = false;
    fLayout.fPrecodeEdit = "    count = count + 1";
    SaveLayout();
    const std::string python = PythonScript();
    const std::vector<std::string> lines = Lines(python);
    const auto mac = std::find(lines.begin(), lines.end(), "    if (platform == 1): # IsMac");
    ASSERT_NE(mac, lines.end()) << python;
    EXPECT_EQ(*(mac + 1), "      pass");
    // Keyed strings: the layout line asks for the keys.
    EXPECT_TRUE(HasLine(python, "    dialog = dv.CreateLayout( GetStr('dialog_title'), True, GetStr('ok_button'), GetStr('cancel_button') )"));
    std::string failure;
    RunPython(python, fFolder, &failure);
    EXPECT_EQ(failure, "");
}

}  // namespace
