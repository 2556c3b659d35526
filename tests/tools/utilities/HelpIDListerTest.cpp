// The help-ID lister: the line scanner's cases as a table, and the command run through its sink
// over a fixture tree and over the project's own tools/ folder, its list compared byte for byte
// with what help_id_records.py computes from the same trees; the alerts, request 522, a cancelled
// chooser, an output file that cannot be made, and every refused host block.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "AllocationSweep.h"
#include "ChildProcess.h"
#include "SimChoosers.h"
#include "SimFolders.h"
#include "SimHostRequests.h"
#include "UtilityTestSupport.h"
#include "tools/utilities/help_ids/CDialogUniversalNameLocator.h"

namespace {

using KorvaneSim::GetDialogs;

// One row of the scanner table: a source line, the name FindReference must give for it, and its
// kind; a null name means the line must yield no record, and then neither name nor kind is
// compared.
struct LineCase {
    const char* line;
    const char* name;  // null: no record
    const char* kind;
};

// Read from the rows: among the dialog calls, the first present decides, and its name is the last
// quoted text inside its parentheses. A dialog call without quoted text leaves the line to the
// help calls. So "RunDialog(kNameless); AddWhatIsThisWnd(item, \"WhatIsThis\")" gives WhatIsThis,
// kind Special, while "RunLayoutDialog(kID); RunDialog(\"Later\")" gives nothing.
TEST(HelpIDLineScanner, FindsTheLastQuotedTextOfTheFirstCallPresent) {
    // A 300-character name shows the scanner keeps long names whole rather than cutting them.
    const std::string longName(300, 'x');
    const std::string longLine = "RunLayoutDialog(id, \"" + longName + "\");";
    const LineCase cases[] = {
        {"    dialog.RunLayoutDialog(\"MainDialog\");", "MainDialog", "Dialog"},
        {"x.RunDialog(\"First\", \"Second\");", "Second", "Dialog"},
        {"RunLayoutDialog(kID,", nullptr, nullptr},  // ")" on the next line
        {"RunDialog(kNameless); AddWhatIsThisWnd(item, \"WhatIsThis\");", "WhatIsThis", "Special"},
        {"DisplayContextualHelp(this, 'Topic');", "Topic", "Unknown"},
        {"RunNamedDialog(Wrap(\"Inner\"), \"Outer\")", "Outer", "Dialog"},
        {"RunDialogLayout(\"a(b)\")", "a(b)", "Dialog"},
        {"RunLayoutDialog(\"\")", "", "Dialog"},
        {"RunDialog(\"mixed')", nullptr, nullptr},  // one quote of each kind
        {"RunDialog\"Quoted\"", nullptr, nullptr},   // no parenthesis
        // The first dialog call present decides; without an identifier the line goes on to help.
        {"RunLayoutDialog(kID); RunDialog(\"Later\");", nullptr, nullptr},
        {"RunLayoutDialog(kID); DisplayContextualHelp(\"Help\")", "Help", "Unknown"},
        {"AddWhatIsThisWnd(\"Special\"); DisplayContextualHelp(\"Unknown\")", "Special", "Special"},
        {"int RunDialogs = 0;", nullptr, nullptr},
        {longLine.c_str(), longName.c_str(), "Dialog"},  // kept whole
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        std::string name = "(none)";
        const char* kind = nullptr;
        const bool found = CDialogUniversalNameLocator::FindReference(c.line, name, kind);
        // A record must be found exactly when the row names one.
        ASSERT_EQ(found, c.name != nullptr);
        if (!found) continue;
        EXPECT_EQ(name, c.name);
        EXPECT_STREQ(kind, c.kind);
    }
}

// MakeLineReference rewrites its argument in place, turning each tab, including one inside the
// quotes, into a blank, and returns "Line N:" followed by the rewritten line and "\n".
TEST(HelpIDLineScanner, TheLineReferenceTurnsTabsIntoBlanksAndEndsWithItsLineEnd) {
    std::string line = "\tRunDialog(\"a\tb\");";
    EXPECT_EQ(CDialogUniversalNameLocator::MakeLineReference(line, 12), "Line 12: RunDialog(\"a b\");\n");
    EXPECT_EQ(line, " RunDialog(\"a b\");");
    // FormatRecord joins "d_" plus the name, the file, the kind and the line reference with tabs;
    // no extra line end is added because the reference already carries one.
    const SDialogReference reference{"a b", "/src/x.cpp", "Dialog", "Line 12: RunDialog(\"a b\");\n"};
    EXPECT_EQ(CDialogUniversalNameLocator::FormatRecord(reference),
              "d_a b\t/src/x.cpp\tDialog\tLine 12: RunDialog(\"a b\");\n");
}

// The accepted extensions are cpp, px, inl, h, cp and c, in any case; "cppx", "hpp" and the empty
// string are refused, so an extension must match whole, not by prefix.
TEST(HelpIDLineScanner, ScansTheSixExtensionsInAnyCase) {
    for (const char* extension : {"cpp", "CPP", "Px", "inl", "h", "H", "cp", "c"})
        EXPECT_TRUE(CDialogUniversalNameLocator::IsScannedExtension(extension)) << extension;
    for (const char* extension : {"hpp", "cc", "rc", "", "cppx", "txt"})
        EXPECT_FALSE(CDialogUniversalNameLocator::IsScannedExtension(extension)) << extension;
}

// The fixture tree: the application folder four levels below the root, so that "../../../Source"
// and "../../../../IP Source" lie at a/Source and at the root.
class HelpIDListerTest : public UtilityTesting::UtilityFixture {
protected:
    // Both trees are resolved from the same folder that is given to SetBaseFolder. For
    // root/a/b/c/d, three levels up is root/a and four levels up is root.
    void SetUp() override {
        UtilityFixture::SetUp();
        fApplication = InFolder("root/a/b/c/d");
        std::filesystem::create_directories(fApplication);
        KorvaneSim::SetBaseFolder(1, false, fApplication);
        fSource = KorvaneSim::ResolveBelow(fApplication, "../../../Source");
        fIPSource = KorvaneSim::ResolveBelow(fApplication, "../../../../IP Source");
    }
    void Write(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(WriteFileBytes(path, bytes)) << path;
    }
    // Each file covers one case: a call split over two lines, CRLF line ends, an overlong line, a
    // last line without a line end, a file with nothing to find, an upper-case name, extensions
    // that are not scanned, nested folders, a linked folder, and the second root.
    void WriteFixtureTree() {
        const std::string longLine =
            "    RunLayoutDialog(kLong, \"" + std::string(560, 'L') + "\");  // the end";
        ASSERT_GT(longLine.size(), 599u);
        Write(fSource + "/main.cpp",
              "void Show() {\n"
              "\tdialog.RunLayoutDialog(\"MainDialog\");\n"
              "    RunLayoutDialog(kID,\n"
              "                    \"Split\");\n"
              "    x.RunDialog(\"First\", \"Second\");\n"
              "    RunDialog(kNameless); AddWhatIsThisWnd(item, \"WhatIsThis\");\n"
              "    DisplayContextualHelp(this, 'Topic');\n"
              "    RunNamedDialog(Wrap(\"Inner\"), \"Outer\");\n"
              "}\n");
        Write(fSource + "/crlf.h", "RunLayoutDialog(\"CrlfOne\");\r\n\r\nRunLayoutDialog(\"CrlfTwo\");\r\n");
        Write(fSource + "/long.px", "// long\n" + longLine + "\nRunDialog(\"AfterLong\");\n");
        Write(fSource + "/noend.c", "int a;\nRunDialogLayout(\"NoEnd\")");
        Write(fSource + "/nothing.cp", "int b;\n");
        Write(fSource + "/UPPER.CPP", "RunLayoutDialog(\"Upper\");\n");
        Write(fSource + "/skipped.hpp", "RunLayoutDialog(\"Hpp\");\n");
        Write(fSource + "/dialogs.rc", "RunLayoutDialog(\"Rc\");\n");
        Write(fSource + "/Makefile", "RunLayoutDialog(\"Make\");\n");
        Write(fSource + "/sub/inner.inl", "AddWhatIsThisWnd(w, \"Inner\");\n");
        Write(fSource + "/sub/deeper/x.c", "DisplayContextualHelp(\"Deep\");\n");
        Write(fSource + "/sub/z.h", "RunDialog(\"AfterDeeper\");\n");
        Write(InFolder("elsewhere/linked.cpp"), "RunLayoutDialog(\"Linked\");\n");
        // The linked folder's file must not appear in the list (d_Linked is checked absent).
        ASSERT_EQ(::symlink(InFolder("elsewhere").c_str(), (fSource + "/linked").c_str()), 0);
        Write(fIPSource + "/ip.cp", "RunLayoutDialog(\"IP\");\n");
    }
    // What help_id_records.py computes over the two trees.
    std::string PythonRecords(const std::vector<std::string>& roots) {
        // Each root is passed as an argument; the script's output is the expected list, and a
        // non-zero exit is reported along with that output.
        std::vector<std::string> command{Python3Interpreter(), SourcePath("tests/tools/utilities/help_id_records.py")};
        command.insert(command.end(), roots.begin(), roots.end());
        const ChildProcessResult child = RunChildProcess(command, {}, false);
        EXPECT_EQ(child.exitCode, 0) << child.output;
        return child.output;
    }
    // Queues the path that the save chooser will return, runs the command, and reads back whatever
    // it wrote there.
    std::string RunLister(const std::string& output) {
        KorvaneSim::QueueChooserPath(output);
        EXPECT_EQ(RunMenu("ListHelpIDs"), 0);
        return ReadFileBytes(output);
    }
    std::string fApplication, fSource, fIPSource;
};

// std::getline drops the final "\n" without producing an empty last element, so there is one entry
// per record.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(HelpIDListerTest, ListsTheFixtureTreeAsPythonComputesIt) {
    WriteFixtureTree();
    const std::string output = InFolder("out/HelpIDs.txt");
    std::filesystem::create_directories(InFolder("out"));
    const std::string list = RunLister(output);
    // Compared byte for byte, so record order and line ends must also match the script.
    EXPECT_EQ(list, PythonRecords({fSource, fIPSource}));

    // Every record: four tab-separated fields and its own line end.
    ASSERT_FALSE(list.empty());
    // noend.c's last line has no line end in its source, yet its record must still end with one.
    EXPECT_EQ(list.back(), '\n');
    const std::vector<std::string> records = Lines(list);
    for (const std::string& record : records)
        EXPECT_EQ(std::count(record.begin(), record.end(), '\t'), 3) << record;
    auto has = [&](const std::string& record) {
        return std::find(records.begin(), records.end(), record) != records.end();
    };
    EXPECT_TRUE(has("d_MainDialog\t" + fSource + "/main.cpp\tDialog\tLine 2: dialog.RunLayoutDialog(\"MainDialog\");"));
    EXPECT_TRUE(has("d_Second\t" + fSource + "/main.cpp\tDialog\tLine 5:    x.RunDialog(\"First\", \"Second\");"));
    EXPECT_TRUE(has("d_WhatIsThis\t" + fSource + "/main.cpp\tSpecial\tLine 6:    RunDialog(kNameless); "
                    "AddWhatIsThisWnd(item, \"WhatIsThis\");"));
    EXPECT_TRUE(has("d_CrlfTwo\t" + fSource + "/crlf.h\tDialog\tLine 3:RunLayoutDialog(\"CrlfTwo\");"));
    EXPECT_TRUE(has("d_AfterLong\t" + fSource + "/long.px\tDialog\tLine 3:RunDialog(\"AfterLong\");"));
    EXPECT_TRUE(has("d_" + std::string(560, 'L') + "\t" + fSource + "/long.px\tDialog\tLine 2:    RunLayoutDialog(kLong, \"" +
                    std::string(560, 'L') + "\");  // the end"));
    EXPECT_TRUE(has("d_NoEnd\t" + fSource + "/noend.c\tDialog\tLine 2:RunDialogLayout(\"NoEnd\")"));
    EXPECT_TRUE(has("d_Upper\t" + fSource + "/UPPER.CPP\tDialog\tLine 1:RunLayoutDialog(\"Upper\");"));
    EXPECT_TRUE(has("d_IP\t" + fIPSource + "/ip.cp\tDialog\tLine 1:RunLayoutDialog(\"IP\");"));
    // "Split" sits on the line after its call, and lines are scanned one at a time, so it yields
    // no record.
    EXPECT_EQ(list.find("Split"), std::string::npos);
    EXPECT_EQ(list.find('\r'), std::string::npos);
    for (const char* absent : {"d_Hpp", "d_Rc", "d_Make", "d_Linked"}) EXPECT_EQ(list.find(absent), std::string::npos) << absent;
    // Sub-folders are walked right after their own entry, depth first.
    EXPECT_LT(list.find("d_Deep"), list.find("d_Inner"));
    EXPECT_LT(list.find("d_Inner"), list.find("d_AfterDeeper"));

    // One minor alert a scanned file, then the two closing ones; request 522 names the list.
    const auto& alerts = GetDialogs().Alerts();
    // Ten scanned files: nine under Source (nothing.cp counts even though it yields no record)
    // plus ip.cp.
    ASSERT_EQ(alerts.size(), 10u + 2u);
    for (const auto& alert : alerts) {
        EXPECT_EQ(alert.kind, KorvaneSim::SimAlert::Kind::Inform);
        EXPECT_TRUE(alert.minor) << alert.text;
        EXPECT_EQ(alert.advice, "");
    }
    // UPPER.CPP comes first because names are compared byte by byte, and 'U' sorts before every
    // lower-case initial.
    EXPECT_EQ(alerts[0].text, fSource + "/UPPER.CPP");
    EXPECT_EQ(alerts[alerts.size() - 2].text, "Scanning plug-ins");
    EXPECT_EQ(alerts.back().text, "Done");
    const auto& requests = KorvaneSim::GetHostRequests().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, 522);
    EXPECT_EQ(requests[0].texts, std::vector<std::string>{output});

    // The chooser proposes HelpIDs.txt inside the Source folder, filtered to text files.
    const KorvaneSim::SimChooserRun& run = KorvaneSim::GetChoosers().runs.at(0);
    EXPECT_EQ(run.kind, "save");
    EXPECT_EQ(run.title, "Select output file");
    EXPECT_EQ(run.defaultName, "HelpIDs.txt");
    EXPECT_EQ(run.folder, fSource);
    ASSERT_EQ(run.filters.size(), 1u);
    EXPECT_EQ(run.filters[0].extensions, "txt");
    EXPECT_EQ(run.filters[0].description, "Text Files");
}

// Over the project's own tools/ folder (as the Source tree): every one-line call of
// RunLayoutDialog with a quoted identifier is listed, and the whole list is python's.
TEST_F(HelpIDListerTest, ListsEveryQuotedRunLayoutDialogCallOfTheToolsFolder) {
    // Here the Source root itself is a link, and it is read even though a linked subfolder is not.
    ASSERT_EQ(::symlink(SourcePath("tools").c_str(), fSource.c_str()), 0);
    const std::string output = InFolder("HelpIDs.txt");
    const std::string list = RunLister(output);
    EXPECT_EQ(list, PythonRecords({fSource}));

    // `call` takes the first RunLayoutDialog( on a line, up to the first ")" with no nested
    // parentheses; `quoted` takes the quoted text that ends those arguments. Lines failing either
    // match are skipped.
    const std::regex call(R"re(RunLayoutDialog\(([^()]*)\))re");
    const std::regex quoted(R"re(["']([^"']*)["']\s*$)re");
    size_t calls = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourcePath("tools"))) {
        const std::string ext = entry.path().extension().string();
        // Only .cpp and .h files, in lower case, are checked, which is a subset of what the lister
        // scans.
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string relative = std::filesystem::relative(entry.path(), SourcePath("tools")).string();
        std::istringstream in(ReadFileBytes(entry.path().string()));
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::smatch m, q;
            if (!std::regex_search(line, m, call)) continue;
            const std::string arguments = m[1].str();
            if (!std::regex_search(arguments, q, quoted)) continue;
            ++calls;
            // The expected record is checked only up to "Line N:", because the quoted source line
            // follows that prefix.
            const std::string record = "d_" + q[1].str() + "\t" + fSource + "/" + relative + "\tDialog\tLine " +
                                       std::to_string(number) + ":";
            EXPECT_NE(list.find(record), std::string::npos) << record;
        }
    }
    // At least three matching calls, so the check above cannot pass with nothing found.
    EXPECT_GE(calls, 3u);
}

TEST_F(HelpIDListerTest, ACancelledChooserOrAnOutputThatCannotBeMadeWritesNothing) {
    WriteFixtureTree();
    KorvaneSim::QueueChooserCancel();
    EXPECT_EQ(RunMenu("ListHelpIDs"), 0);
    KorvaneSim::QueueChooserPath(InFolder("no such folder/HelpIDs.txt"));
    EXPECT_EQ(RunMenu("ListHelpIDs"), 0);
    EXPECT_TRUE(GetDialogs().Alerts().empty());
    EXPECT_TRUE(KorvaneSim::GetHostRequests().Requests().empty());
    // The unmade output must not create its missing folder either.
    EXPECT_FALSE(std::filesystem::exists(InFolder("no such folder")));
}

// The host partition refuses its n-th block: the command ends without a crash or a leak, and
// either the whole list is written and announced, or there is no list and no closing alert.
TEST_F(HelpIDListerTest, EveryRefusedBlockLeavesTheWholeListOrNone) {
    WriteFixtureTree();
    const std::string output = InFolder("HelpIDs.txt");
    const std::string expected = PythonRecords({fSource, fIPSource});
    KVMM::Partition* partition = Host().MainPartition();
    bool failedOnce = false;
    SweepAllocationFailures([&](uint64_t n) {
        GetDialogs().Reset();
        KorvaneSim::GetHostRequests().Reset();
        std::filesystem::remove(output);
        KorvaneSim::QueueChooserPath(output);
        // Taken before the failure is armed, so a leak shows up as a change in live blocks.
        const size_t blocks = partition->LiveBlocks();
        const uint64_t before = partition->AllocationCount();
        partition->FailNthAllocation(n);
        const std::optional<int32_t> answer = RunMenu("ListHelpIDs");
        // True only if the run made at least n allocations, meaning the n-th allocation really was
        // refused. This result is what the lambda hands back to the sweep.
        const bool reached = partition->AllocationCount() >= before + n;
        // Zero disarms the failure so that later allocations in the test succeed.
        partition->FailNthAllocation(0);
        failedOnce = failedOnce || reached;
        // If the run ended before its chooser, the queued path would otherwise be consumed by the
        // next n.
        KorvaneSim::GetChoosers().queue.clear();  // a chooser the command never reached
        EXPECT_EQ(answer, 0) << n;
        EXPECT_EQ(partition->LiveBlocks(), blocks) << "blocks left after failure " << n;
        // "Done" as the last alert separates a complete run from one that stopped early; a
        // complete run must match the script's list and make exactly one request.
        const bool done = !GetDialogs().Alerts().empty() && GetDialogs().Alerts().back().text == "Done";
        if (done) {
            EXPECT_EQ(ReadFileBytes(output), expected) << n;
            EXPECT_EQ(KorvaneSim::GetHostRequests().Requests().size(), 1u) << n;
        } else {
            EXPECT_FALSE(std::filesystem::exists(output)) << n;
            EXPECT_TRUE(KorvaneSim::GetHostRequests().Requests().empty()) << n;
        }
        return reached;
    });
    // At least one injected failure must actually have been reached.
    EXPECT_TRUE(failedOnce);
    GetDialogs().Reset();
}

}  // namespace
