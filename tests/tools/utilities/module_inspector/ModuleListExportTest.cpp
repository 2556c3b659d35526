// The inspector's list export of each kind (golden, read back by python3's csv module with ids
// and paths checked against the host's registrations) and its icon export (files compared with
// the resources byte for byte and checked by pngcheck, the two texts, hostile specs kept inside
// the folder), with the failures that end an export without "Done".
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "GoldenFile.h"
#include "ModuleInspectorTestSupport.h"
#include "SimFolderContentService.h"
#include "korvane/IModuleFunctionList.h"
#include "korvane/ModuleEntry.h"
#include "tools/utilities/module_inspector/ModuleListExport.h"

namespace {

using KorvaneSim::GetDialogs;

// Sorted so that comparisons do not depend on the order the directory iterator yields; only the
// folder's own entries are listed, without descending into subfolders.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class ModuleListExportTest : public ModuleInspectorFixture {
protected:
    // Exports the kind's list; the python reader's rows.
    std::string ExportAndRead(int32_t kind, const std::string& name) {
        // The chooser answer must be queued before the export runs, because the export's chooser
        // takes the next answer from the queue.
        Choose(Out(name));
        ShowModules::ExportModuleLists(kind);
        // The reader gets the file and the kind number; a nonzero exit is reported with its
        // output, and its printed rows are what the callers search.
        const ChildProcessResult read = RunChildProcess(
            {Python3Interpreter(), SourcePath("tests/tools/utilities/module_inspector/check_module_list.py"), Out(name),
             std::to_string(kind)});
        EXPECT_EQ(read.exitCode, 0) << read.output;
        return read.output;
    }
};

TEST_F(ModuleListExportTest, EachKindsListReadsBackWithItsCells) {
    AttachModules();
    // Both arrays follow the kind numbers 0 to 3 given to ExportModuleLists, so kind 2 is the tool
    // kind, written to tools.txt.
    const KVIID* kinds[] = {&Korvane::kKindMenuCommand, &Korvane::kKindParametric, &Korvane::kKindTool,
                            &Korvane::kModuleFunctionsCategory};
    const char* names[] = {"menus.txt", "objects.txt", "tools.txt", "functions.txt"};
    for (int32_t kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        const std::string rows = ExportAndRead(kind, names[kind]);
        EXPECT_TRUE(MatchesGolden(std::string("module_inspector/") + names[kind], ReadFileBytes(Out(names[kind]))));
        // Every registered class with an object has a line with its id and its module's path.
        for (const auto& registration : Host().RegistrationsOfKind(*kinds[kind])) {
            // This class is registered without an object, so it gets no line and is skipped.
            if (registration.classID == ForeignFixture::kNoObjectMenu) continue;
            std::string id = registration.classID.ToString();
            // Drops the first and last characters of the id text, the braces, so it matches the
            // reader's unbraced cell.
            id = id.substr(1, id.size() - 2);
            const size_t at = rows.find("[\"SDK\", \"" + id + "\"");
            ASSERT_NE(at, std::string::npos) << id << "\n" << rows;
            // The line runs up to the next newline, so the module path must sit on the same row as
            // its id.
            const std::string line = rows.substr(at, rows.find('\n', at) - at);
            EXPECT_NE(line.find("\"" + registration.module->path + "\""), std::string::npos) << line;
        }
    }
    // The script plug-ins found in folder kind 2 must not appear among the functions.
    EXPECT_EQ(ReadFileBytes(Out("functions.txt")).find("Script"), std::string::npos);
    // Each of the four exports ends in one "Done" alert with empty advice.
    EXPECT_EQ(AlertTexts(), "Done | \nDone | \nDone | \nDone | \n");
    // Request 4136 for the item whose help id reads as a negative number, 4137 for the tool's.
    const auto& requests = KorvaneSim::GetFolderServices().helpTextRequests;
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].code, 4136);
    EXPECT_EQ(requests[0].input, "-12");
    EXPECT_EQ(requests[1].code, 4137);
    EXPECT_EQ(requests[1].input, "-7");
    // The walk of the plug-in folder and the folder service, queried and let go.
    EXPECT_EQ(KorvaneSim::GetFolderServices().walkedKinds, (std::vector<int32_t>{2, 2, 2, 2}));
    // Each export walks folder kind 2 once and makes one plug-in folder service, so four runs give
    // four of each.
    EXPECT_EQ(KorvaneSim::GetFolderServices().pluginFolderServicesMade, 4);
}

// Each cancel queues an empty answer, so both exports stop at their choosers.
TEST_F(ModuleListExportTest, ACancelledChooserWritesNothing) {
    AttachModules(false);
    Cancel();
    ShowModules::ExportModuleLists(0);
    Cancel();
    ShowModules::ExportToolIcons();
    EXPECT_EQ(FolderEntries(fOutput), std::vector<std::string>{});
    EXPECT_EQ(AlertTexts(), "");
}

TEST_F(ModuleListExportTest, AListFileThatCannotBeOpenedIsAnAlertAndNothingElse) {
    AttachModules(false);
    ASSERT_TRUE(WriteFileBytes(Out("locked.txt"), "old"));
    // The file is made read-only so that opening it for writing fails and its old bytes must
    // survive.
    chmod(Out("locked.txt").c_str(), 0444);
    Choose(Out("locked.txt"));
    ShowModules::ExportModuleLists(1);
    EXPECT_EQ(ReadFileBytes(Out("locked.txt")), "old");
    EXPECT_EQ(AlertTexts(), "Cannot open the file for writing | \n");
}

TEST_F(ModuleListExportTest, ToolIconsAndScriptImagesLandInTheFolder) {
    AttachModules();
    const std::string icons = Out("icons");
    std::filesystem::create_directory(icons);
    // For the icon export, the chooser answer is the folder itself.
    Choose(icons);
    ShowModules::ExportToolIcons();
    EXPECT_EQ(AlertTexts(), "Done | \n");
    const auto& runs = KorvaneSim::GetChoosers().runs;
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].title, "Export tool icon images");
    EXPECT_EQ(runs[0].prompt, "Select output folder");

    std::string listing;
    for (const std::string& name : FolderEntries(icons)) listing += name + "\n";
    EXPECT_TRUE(MatchesGolden("module_inspector/icons.txt", listing));
    // Nothing beside the folder: the hostile spec and title stay inside it.
    EXPECT_EQ(FolderEntries(fOutput), std::vector<std::string>{"icons"});

    // Ends in a slash because resource names are appended directly.
    const std::string images = SourcePath("tests/fixtures/foreign_module/resources/QuillboxFixture/Images/");
    const std::pair<const char*, const char*> same[] = {
        {"Tools-Box.png", "Box.png"},
        {"Tools-Box@2x.png", "Box@2x.png"},
        {"_ForeignRetinaTool(Box).png", "Box.png"},
        {"_ForeignRetinaTool(Box)@2x.png", "Box@2x.png"},
        {"Tools-Point.png", "Point.png"},
        {"Scripts-Script Object.png", "Box.png"},
        {"Scripts-Script Object@2x.png", "Box@2x.png"},
        {"_ScriptTool(ScriptTool)@2x.png", "Box@2x.png"},
    };
    for (const auto& [written, resource] : same) {
        SCOPED_TRACE(written);
        // cmp exits 0 only for identical bytes, and pngcheck -q exits 0 only for a valid PNG.
        EXPECT_EQ(RunTool({"cmp", icons + "/" + written, images + resource}), 0);
        EXPECT_EQ(RunTool({"pngcheck", "-q", icons + "/" + written}), 0);
    }
    EXPECT_EQ(ReadFileBytes(icons + "/OddTools-NoIcon.txt"), "Missing icon spec");
    // Each of these specs fails to give an image, so a text file saying "Resource Error" is
    // written instead.
    for (const char* text : {"Tools-Missing.txt", "_ForeignHostileIconTool(....Evil).txt", "Tools-NoSlash.txt",
                             "Scripts-Imageless.txt"})
        EXPECT_EQ(ReadFileBytes(icons + "/" + text), "Resource Error") << text;
}

TEST_F(ModuleListExportTest, AnIconThatCannotBeWrittenEndsTheExportWithItsName) {
    AttachModules();
    const std::string icons = Out("icons");
    std::filesystem::create_directory(icons);
    // A read-only file already in place makes the first tool icon unwritable.
    ASSERT_TRUE(WriteFileBytes(icons + "/Tools-Box.png", "old"));
    chmod((icons + "/Tools-Box.png").c_str(), 0444);
    Choose(icons);
    ShowModules::ExportToolIcons();
    // The alert's advice names the file that stopped the export.
    EXPECT_EQ(AlertTexts(), "Cannot open the file for writing | Tools-Box.png\n");
    EXPECT_EQ(ReadFileBytes(icons + "/Tools-Box.png"), "old");
    // The walk stopped there: neither the later tools' files nor the script images.
    EXPECT_FALSE(std::filesystem::exists(icons + "/Tools-Missing.txt"));
    EXPECT_FALSE(std::filesystem::exists(icons + "/Scripts-Script Object.png"));
}

TEST_F(ModuleListExportTest, CellsAndContextualHelpIDs) {
    // Only letters, digits and underscores survive: "Foreign Topic-Menu! _9" becomes
    // "ForeignTopicMenu_9".
    EXPECT_EQ(ShowModules::KeepIdentifierChars("Foreign Topic-Menu! _9").GetCharPtr(), std::string("ForeignTopicMenu_9"));
    struct Case {
        const char* name;
        const char* helpID;
        const char* cell;
    } cases[] = {
        {"A b", "http://x y", "http://x y"}, {"A b", "HTTP:up", "HTTP:up"}, {"A b", "./x", "./x"},
        {"A-b!", "topic with blanks", "Ab"}, {"A b", "", "Ab"},            {"A b", "http", "Ab"},
    };
    // A help id starting "http:", "HTTP:" or "./" is kept as it is; otherwise the cell is the
    // name's identifier characters, so "A-b!" gives "Ab" even with a help id of "http".
    for (const Case& c : cases)
        EXPECT_EQ(ShowModules::MakeContextualHelpID(c.name, c.helpID).GetCharPtr(), std::string(c.cell)) << c.helpID;
    EXPECT_EQ(ShowModules::MakeIconBaseName("Tools", "Box", "U").GetCharPtr(), std::string("Tools-Box"));
    // An empty first part gives the form "_U(Box)" instead of "Tools-Box".
    EXPECT_EQ(ShowModules::MakeIconBaseName("", "Box", "U").GetCharPtr(), std::string("_U(Box)"));
    // Slashes and backslashes are removed from both parts before joining, so "a/b" and "c\d" give
    // "ab-cd".
    EXPECT_EQ(ShowModules::MakeIconBaseName("a/b", "c\\d", "U").GetCharPtr(), std::string("ab-cd"));
}

}  // namespace
