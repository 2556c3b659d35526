// The module inspector's dialog on this module and the foreign fixture module: the four lists
// with universal names, braced class ids and module paths (beyond ASCII too), the property list
// of each kind of extension, and the export button's question on the tools pane.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GoldenFile.h"
#include "ModuleInspectorTestSupport.h"
#include "SimDialogScript.h"
#include "SimExtensions.h"
#include "SimListBrowserModel.h"
#include "ForeignExtensions.h"
#include "tools/utilities/module_inspector/CExtMenuShowModules.h"
#include "tools/utilities/module_inspector/CShowModulesDlg.h"

namespace {

using KorvaneSim::GetDialogs;
using KorvaneSim::SimDialog;
using KorvaneSim::SimDialogScript;
using ShowModules::CShowModulesDlg;

class CShowModulesDlgTest : public ModuleInspectorFixture {
protected:
    // Runs the inspector with the steps, keeping the dump of every dialog as it stood when its
    // script's last step ran.
    std::string RunInspector(SimDialogScript script) {
        std::string dump;
        script.Inspect([&dump](SimDialog& d) { dump += GetDialogs().Dump(d); }).Cancel();
        GetDialogs().QueueScript(std::move(script.Context("MenuShowModules")));
        CShowModulesDlg dialog;
        dialog.RunLayoutDialog("MenuShowModules");
        return dump;
    }
    // The property dialog of a row: its dump.
    std::string Properties(int32_t list, int32_t row, const char* runName) {
        std::string dump;
        GetDialogs().QueueScript(SimDialogScript()
                                     .Context(runName)
                                     .Inspect([&dump](SimDialog& d) { dump = GetDialogs().Dump(d); })
                                     .Ok());
        RunInspector(SimDialogScript().Lb(list, row, 0).Double(list));
        return dump;
    }
    // The row of the named extension in the list of the inspector's dump; -1 when it has none.
    static int32_t RowOf(const std::string& lists, int32_t list, const std::string& name) {
        const size_t at = lists.find("listBrowser " + std::to_string(list) + " ");
        const size_t end = lists.find("listBrowser", at + 1);
        int32_t row = 0;
        for (size_t p = lists.find("\n", at); p < end; p = lists.find("\n", p + 1)) {
            const size_t line = p + 1;
            if (lists.compare(line, 10, "      row ") != 0) continue;
            if (lists.find("\"" + name + "\"", line) < lists.find("\n", line)) return row;
            ++row;
        }
        return -1;
    }
};

TEST_F(CShowModulesDlgTest, ListsEveryModulesExtensionsWithIdsAndPaths) {
    AttachModules();
    // The host's register of plug-in object definitions holds objects of its own.
    const int32_t held = ForeignFixture::LiveForeignObjects();
    EXPECT_TRUE(MatchesGolden("module_inspector/lists.txt", RunInspector(SimDialogScript())));
    EXPECT_EQ(ForeignFixture::LiveForeignObjects(), held) << "every object is let go after its row";
}

TEST_F(CShowModulesDlgTest, AKindWithoutClassesKeepsItsColumns) {
    AttachModules(false);
    const std::string dump = RunInspector(SimDialogScript());
    const size_t functions = dump.find("listBrowser 17");
    ASSERT_NE(functions, std::string::npos) << dump;
    const std::string list = dump.substr(functions, dump.find("pushButton 12605") - functions);
    EXPECT_NE(list.find("column 2 \"Module path\""), std::string::npos) << list;
    EXPECT_EQ(list.find(" row "), std::string::npos) << list;
}

TEST_F(CShowModulesDlgTest, PropertyListsOfEachKind) {
    AttachModules();
    const int32_t held = ForeignFixture::LiveForeignObjects();
    // Rows of the foreign module follow this module's: find them by name in the lists.
    const std::string lists = RunInspector(SimDialogScript());
    auto rowOf = [&lists](int32_t list, const std::string& name) { return RowOf(lists, list, name); };
    std::string all;
    const struct {
        int32_t list;
        const char* name;
        const char* run;
    } rows[] = {
        {4, "ForeignChunkMenu", "ShowModuleMenuListBrowser"},
        {4, "ForeignFirstChunkMenu", "ShowModuleMenuListBrowser"},
        {4, "ForeignPlainMenu", "ShowModuleMenuListBrowser"},
        {15, "ForeignParamObject", "ShowModuleParamListBrowser"},
        {16, "ForeignBoxTool", "ShowModuleToolListBrowser"},
        {16, "ForeignPointTool", "ShowModuleToolListBrowser"},
        {17, "ForeignLibrary", "ShowModuleDVFuncListBrowser"},
    };
    for (const auto& entry : rows) {
        const int32_t row = rowOf(entry.list, entry.name);
        ASSERT_GE(row, 0) << entry.name << "\n" << lists;
        all += std::string("== ") + entry.name + "\n" + Properties(entry.list, row, entry.run);
    }
    EXPECT_TRUE(MatchesGolden("module_inspector/properties.txt", all));
    EXPECT_EQ(ForeignFixture::LiveForeignObjects(), held);
}

TEST_F(CShowModulesDlgTest, OnlyAnActivatedRowOpensItsProperties) {
    AttachModules();
    // A plain click selects; a double click without a selection finds no class id.
    RunInspector(SimDialogScript().Lb(4, 0, 0).Double(15));
    EXPECT_EQ(GetDialogs().Dialogs().size(), 1u);
}

TEST_F(CShowModulesDlgTest, ExportButtonAsksOnlyOnTheToolsPane) {
    AttachModules();
    // Tools pane: Cancel (the host's answer 0) does nothing, not even a chooser.
    RunInspector(SimDialogScript().Pane(18, 22).Answer(0).Click(12605));
    EXPECT_TRUE(KorvaneSim::GetChoosers().runs.empty());
    ASSERT_EQ(GetDialogs().Alerts().size(), 1u);
    const auto& question = GetDialogs().Alerts()[0];
    EXPECT_EQ(question.text, "Export Tools list or Tools images?");
    EXPECT_EQ(question.buttons, (std::vector<std::string>{"Export List", "Cancel", "Export Images", ""}));
    // "Export List" and "Export Images" lead to their choosers; another pane goes straight to
    // the list export.
    Cancel();
    Cancel();
    Cancel();
    RunInspector(SimDialogScript().Pane(18, 22).Answer(1).Click(12605).Answer(2).Click(12605).Pane(18, 21).Click(12605));
    const auto& runs = KorvaneSim::GetChoosers().runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].title, "Select output text file");
    EXPECT_EQ(runs[0].defaultName, "ToolModulesList");
    EXPECT_EQ(runs[1].title, "Export tool icon images");
    EXPECT_EQ(runs[2].defaultName, "ParamModulesList");
}

TEST_F(CShowModulesDlgTest, TheMenuCommandRunsTheInspector) {
    AttachModules(false);
    KorvaneSim::SimExtension extension(Host(), *ShowModules::CExtMenuShowModules::GetClassID());
    ASSERT_TRUE(extension.Valid());
    auto* menu = static_cast<Korvane::Extension::IExtensionMenu*>(extension.Extension());
    EXPECT_EQ(menu->GetTitle().CompareCString("Show Modules..."), 0);
    EXPECT_EQ(menu->GetCategory().CompareCString("Developer"), 0);
    EXPECT_NE(menu->GetHelpText().GetLength(), 0u);
    EXPECT_EQ(menu->GetContextualHelp(-1).GetLength(), 0u);
    int16_t created = 0, modified = 0, retired = 0;
    menu->GetVersionInfo(&created, &modified, &retired);
    EXPECT_EQ(created, 16);
    GetDialogs().QueueScript(SimDialogScript().Context("MenuShowModules").Cancel());
    ASSERT_TRUE(extension.RunMenuCommand(0).has_value());
    EXPECT_EQ(GetDialogs().Dialogs().size(), 1u);
}

}  // namespace

// A module of many tool classes, each object answering its own name: the tool list holds what
// the host's list can, and the rest are counted in one alert.
namespace ManyTools {

// The classes the next module attached registers: ids gFirst to gFirst + gCount - 1.
int32_t gFirst = 0;
int32_t gCount = 0;
constexpr uint32_t kFirstID = 0x5A000000;

KVIID ClassID(int32_t i) { return KVIID(kFirstID + static_cast<uint32_t>(i), 0, 0, 0, 0, 0, 0, 0, 0, 0, 1); }

class CNamedTool : public KCOMImmediateImpl<Korvane::Extension::IExtension> {
public:
    explicit CNamedTool(uint32_t index) { fName.Format("Tool%u", index); }
    TXString& GetUniversalName() override { return fName; }
    int32_t QueryExtensionValue() override { return 0; }
    Korvane::Extension::IEventSink* GetEventSink(const KVIID&) override { return nullptr; }

private:
    TXString fName;
};

int32_t Entry(int32_t action, void* moduleInfo, const KVIID* classID, IKVUnknown** iface, HostCallbackPtr callback) {
    InitializeHostSDK(callback);
    SetCurrentHostCallback(callback);
    switch (action) {
        case Korvane::kActionQueryVersion:
            return 32;
        case Korvane::kActionRegister:
            for (int32_t i = gFirst; i < gFirst + gCount; ++i) KCOMRegisterClass(ClassID(i), Korvane::kKindTool, moduleInfo, 1);
            return Korvane::kEntryOk;
        case Korvane::kActionCreate:
            if (!classID || !iface) return Korvane::kEntryFailed;
            *iface = new CNamedTool(classID->data1 - kFirstID);
            return Korvane::kEntryOk;
        case Korvane::kActionRelease:
            if (!iface || !*iface) return Korvane::kEntryFailed;
            delete *iface;
            return Korvane::kEntryOk;
        default:
            return Korvane::kEntryOk;
    }
}

}  // namespace ManyTools

TEST_F(CShowModulesDlgTest, TheToolListStopsAtTheHostsLimit) {
    struct Case {
        int32_t classes;
        std::vector<std::string> alerts;
    } cases[] = {{32767, {}},
                 {32768, {"The list holds at most 32,767 rows: 1 could not be shown."}},
                 {100000, {"The list holds at most 32,767 rows: 67,233 could not be shown."}}};
    // Each case attaches one more module with the classes that make up its count.
    int32_t registered = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classes);
        ManyTools::gFirst = registered;
        ManyTools::gCount = c.classes - registered;
        registered = c.classes;
        const std::string path = "/opt/Korvane/Plug-ins/ManyTools" + std::to_string(c.classes) + ".kvx";
        Host().RegisterModule(Host().AttachModule(&ManyTools::Entry, path));
        const size_t alertsBefore = GetDialogs().Alerts().size();
        int32_t shown = -1;
        SimDialogScript script;
        script.Inspect([&](SimDialog& d) {
                  KorvaneSim::SimListBrowser& list = *d.Find(CShowModulesDlg::kToolList)->listBrowser;
                  shown = list.RowCount();
              })
            .Cancel();
        GetDialogs().QueueScript(std::move(script.Context("MenuShowModules")));
        CShowModulesDlg dialog;
        dialog.RunLayoutDialog("MenuShowModules");
        EXPECT_EQ(shown, std::min(c.classes, 32767));
        std::vector<std::string> alerts;
        for (size_t i = alertsBefore; i < GetDialogs().Alerts().size(); ++i) alerts.push_back(GetDialogs().Alerts()[i].text);
        EXPECT_EQ(alerts, c.alerts);
        EXPECT_EQ(Host().LiveObjects(), 0u) << "every object is let go after its row";
    }
}

// A library whose properties outgrow the host's list (20 rows a repeat of its two functions, after
// the count): the list shows what fits and one alert says how many rows it could not show.
TEST_F(CShowModulesDlgTest, APropertyListPastTheHostsLimitSaysWhatItCouldNotShow) {
    AttachModules();
    const std::string lists = RunInspector(SimDialogScript());
    const int32_t row = RowOf(lists, 17, "ForeignLibrary");
    ASSERT_GE(row, 0) << lists;
    const struct {
        int32_t repeats;
        std::vector<std::string> alerts;
    } cases[] = {{1638, {}}, {1639, {"The list holds at most 32,767 rows: 14 could not be shown."}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repeats);
        ForeignFixture::SetLibraryRepeats(c.repeats);
        const size_t alertsBefore = GetDialogs().Alerts().size();
        const std::string dump = Properties(17, row, "ShowModuleDVFuncListBrowser");
        ForeignFixture::SetLibraryRepeats(1);
        std::vector<std::string> alerts;
        for (size_t i = alertsBefore; i < GetDialogs().Alerts().size(); ++i)
            alerts.push_back(GetDialogs().Alerts()[i].text);
        EXPECT_EQ(alerts, c.alerts);
        EXPECT_NE(dump.find("\"FunctionsCount\""), std::string::npos);
    }
}
