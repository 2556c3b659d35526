// Layouts whose links share targets or form cycles: a two-column form, a grid linked right and
// down, a ring, and random link graphs. Every script export creates each reached control once and
// writes each link once, the Dravel and test scripts run in the host's interpreter, the Python
// script runs under the host's dv module with the same calls, and each export stays fast.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ExportFixture.h"
#include "Sanitizers.h"
#include "SimDialogScript.h"
#include "SimDialogs.h"
#include "SimDravel.h"
#include "SimFolders.h"
#include "TestFiles.h"
#include "tools/dialog_builder/library/scripts/CExportTestScript.h"
#include "sdk/HXTraversal.h"
#include "win/WallClock.h"

namespace {

// Controls 0..n-1; right[i] and below[i] name a control or -1. Control 0 is the layout's first.
struct LinkGraph {
    std::vector<int> right, below;
    size_t Size() const { return right.size(); }
};

LinkGraph Form(int rows) {
    // Labels 0..rows-1 linked down, fields rows..2*rows-1 linked down, each label's right its field.
    LinkGraph g{std::vector<int>(2 * rows, -1), std::vector<int>(2 * rows, -1)};
    for (int r = 0; r < rows; ++r) {
        g.right[r] = rows + r;
        if (r + 1 < rows) {
            g.below[r] = r + 1;
            g.below[rows + r] = rows + r + 1;
        }
    }
    return g;
}

LinkGraph Grid(int side) {
    LinkGraph g{std::vector<int>(side * side, -1), std::vector<int>(side * side, -1)};
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            if (c + 1 < side) g.right[r * side + c] = r * side + c + 1;
            if (r + 1 < side) g.below[r * side + c] = (r + 1) * side + c;
        }
    return g;
}

LinkGraph Ring(int n) {
    LinkGraph g{std::vector<int>(n), std::vector<int>(n)};
    for (int i = 0; i < n; ++i) {
        g.right[i] = (i + 1) % n;
        g.below[i] = (i + 2) % n;
    }
    return g;
}

std::set<int> Reached(const LinkGraph& g) {
    std::set<int> seen{0};
    std::vector<int> open{0};
    while (!open.empty()) {
        const int i = open.back();
        open.pop_back();
        for (int next : {g.right[i], g.below[i]})
            if (next >= 0 && seen.insert(next).second) open.push_back(next);
    }
    return seen;
}

// The links that lead back to a control the walk from control 0 came through (right first, then
// the below chain): the host refuses a control placed beside or below itself, so the exports
// leave them out. "right 3 1" is the right link of control 3 to control 1.
std::set<std::string> LinksBackOnThePath(const LinkGraph& g) {
    std::set<std::string> back;
    std::set<int> seen, onPath;
    const std::function<void(int)> walk = [&](int node) {
        std::vector<int> chain;
        for (; node >= 0 && seen.insert(node).second; node = g.below[node]) {
            chain.push_back(node);
            onPath.insert(node);
            if (onPath.count(g.right[node])) back.insert("right " + std::to_string(node) + " " + std::to_string(g.right[node]));
            if (onPath.count(g.below[node])) back.insert("below " + std::to_string(node) + " " + std::to_string(g.below[node]));
            walk(g.right[node]);
        }
        for (int passed : chain) onPath.erase(passed);
    };
    walk(0);
    return back;
}

// Item ids of the Create calls of a call log, each with its count; and the relation calls.
struct CallCounts {
    std::map<int, int> created;
    std::map<std::string, int> relations;
};

CallCounts Count(const std::string& log) {
    CallCounts counts;
    static const std::regex create("\\{\"call\":\"Create\\w+\",\"args\":\\[\\d+,(\\d+)");
    static const std::regex relation("\\{\"call\":\"(Set(?:Right|Below)Item)\",\"args\":\\[\\d+,(\\d+),(\\d+)");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), create); it != std::sregex_iterator(); ++it)
        ++counts.created[std::stoi((*it)[1])];
    for (auto it = std::sregex_iterator(log.begin(), log.end(), relation); it != std::sregex_iterator(); ++it)
        ++counts.relations[(*it)[1].str() + " " + (*it)[2].str() + " " + (*it)[3].str()];
    return counts;
}

class SharedLinksTest : public ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        KorvaneSim::SetStandardFolder(2, true, fFolder);
        RavidiDorodur::Library::DVExporter::SetLastTestSeed(0);
        Win::UseFixedWallClock(12345);
    }
    void TearDown() override {
        Win::UseSystemWallClock();
        RavidiDorodur::Library::DVExporter::SetLastTestSeed(0);
        ExportTest::TearDown();
    }

    // Control i is "c<i>" with id 4 + i, a label or a one-line field, laid out in rows of ten so
    // that control 0 is nearest the layout's corner.
    void Build(const LinkGraph& g) {
        for (QNObjectHandle object : ObjectsNamed("RavidiDorodurControl")) HX_DeleteObject(Callback(), object, true);
        Drain();
        std::vector<QNObjectHandle> objects;
        for (size_t i = 0; i < g.Size(); ++i) {
            static const char* const types[] = {"kStaticText", "kEditTextBox", "kCheckBox", "kPushButton"};
            objects.push_back(Control(types[i % 4], "c" + std::to_string(i), static_cast<int32_t>(4 + i),
                                      100.0 * static_cast<double>(i % 10), -50.0 * static_cast<double>(i / 10)));
        }
        for (size_t i = 0; i < g.Size(); ++i) {
            if (g.right[i] >= 0) Right(objects[i], objects[g.right[i]]);
            if (g.below[i] >= 0) Below(objects[i], objects[g.below[i]]);
        }
    }

    // Each reached control created once, no other, and each link of a reached control set once,
    // but for a link back to a control on the walk's path.
    static void ExpectEachOnce(const LinkGraph& g, const CallCounts& counts, const std::string& what) {
        const std::set<int> reached = Reached(g);
        const std::set<std::string> back = LinksBackOnThePath(g);
        std::map<int, int> expected;
        std::map<std::string, int> links;
        for (int i : reached) {
            expected[4 + i] = 1;
            const std::string from = std::to_string(i) + " ";
            if (g.right[i] >= 0 && !back.count("right " + from + std::to_string(g.right[i])))
                links["SetRightItem " + std::to_string(4 + i) + " " + std::to_string(4 + g.right[i])] = 1;
            if (g.below[i] >= 0 && !back.count("below " + from + std::to_string(g.below[i])))
                links["SetBelowItem " + std::to_string(4 + i) + " " + std::to_string(4 + g.below[i])] = 1;
        }
        EXPECT_EQ(counts.created, expected) << what;
        EXPECT_EQ(counts.relations, links) << what;
    }

    // The Dravel script run in the interpreter; its call log.
    std::string RunDravelExport(std::string* failure) {
        const std::string script = DravelScript();
        KorvaneSim::GetDravel().Reset();
        KorvaneSim::GetDialogs().Reset();
        *failure = RunDravel(script);
        return KorvaneSim::GetDravel().CallLogText();
    }

    // The test run's script run in the interpreter with the dialog cancelled; its call log.
    std::string RunTestScript(std::string* failure) {
        KorvaneSim::GetDravel().Reset();
        KorvaneSim::GetDialogs().Reset();
        KorvaneSim::GetDialogs().QueueScript(KorvaneSim::SimDialogScript().Cancel());
        RavidiDorodur::Library::DVExporter::CExportTestScript().Run(0);
        failure->clear();
        // The one informing alert lists the controls no link reaches; any other alert fails.
        fInforms = 0;
        for (const auto& alert : KorvaneSim::GetDialogs().Alerts()) {
            if (alert.kind == KorvaneSim::SimAlert::Kind::Inform) ++fInforms;
            else *failure += alert.text + "\n";
        }
        for (const std::string& error : KorvaneSim::GetDravel().Errors()) *failure += error + "\n";
        if (KorvaneSim::GetDravel().Runs().empty()) *failure += "no run\n";
        const std::string log = KorvaneSim::GetDravel().CallLogText();
        KorvaneSim::GetDialogs().Reset();
        return log;
    }

    // The Python script run under the host's dv module (checked by py_compile and pyflakes3 when
    // asked); its call log, empty with the failure set when a step failed.
    std::string RunPythonExport(bool check, std::string* failure) {
        const std::string path = Path("run.py");
        const std::string log = Path("calls.jsonl");
        std::filesystem::remove(log);
        WriteFileBytes(path, PythonScript() + "\nCreateDialog()\n");
        failure->clear();
        if (check && !LeftToThePlainRun("py_compile and pyflakes on the Python export (the run stays: its calls are compared)")) {
            for (const std::vector<std::string>& tool : {std::vector<std::string>{"python3", "-m", "py_compile", path},
                                                         std::vector<std::string>{"pyflakes3", path}}) {
                const ChildProcessResult result = RunChildProcess(tool);
                if (result.exitCode != 0) {
                    *failure = tool[0] + ": " + result.output;
                    return std::string();
                }
            }
        }
        const ChildProcessResult run =
            RunChildProcess({"python3", SourcePath("platform/korvane/sim/script/python/run_script.py"), path, Path("values.json")},
                            {{"DV_CALL_LOG", log}, {"PYTHONPATH", SourcePath("platform/korvane/sim/script/python")}});
        if (run.exitCode != 0) {
            *failure = "run: " + run.output;
            return std::string();
        }
        return ReadFileBytes(log);
    }

    // Python: 0 not run, 1 run, 2 run after the checks.
    void ExpectEveryExportOnce(const LinkGraph& g, const std::string& what, int python) {
        std::string failure;
        const std::string dravel = RunDravelExport(&failure);
        EXPECT_EQ(failure, "") << what;
        ExpectEachOnce(g, Count(dravel), what + " Dravel");
        if (python > 0) {
            EXPECT_EQ(RunPythonExport(python == 2, &failure), dravel) << what << " Python";
            EXPECT_EQ(failure, "") << what;
        }
        const std::string test = RunTestScript(&failure);
        EXPECT_EQ(failure, "") << what;
        EXPECT_EQ(fInforms, Reached(g).size() < g.right.size() ? 1 : 0) << what;
        ExpectEachOnce(g, Count(test), what + " test script");
    }

    int fInforms = 0;  // informing alerts of the last test run
};

TEST_F(SharedLinksTest, FormGridAndRingExportEachControlAndLinkOnce) {
    struct Case {
        const char* name;
        LinkGraph graph;
    } cases[] = {{"form", Form(5)}, {"grid", Grid(10)}, {"ring", Ring(50)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.graph);
        const auto start = std::chrono::steady_clock::now();
        ExpectEveryExportOnce(c.graph, c.name, 2);
        // The exports themselves are quick; the limit leaves the checkers' start-up room.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        const std::string script = DravelScript();
        EXPECT_LT(script.size(), 200000u);
    }
}

// Random link graphs of three families: trees, graphs whose links share targets, and graphs with
// cycles. The Dravel and test scripts of each, and the Python script of every sixth, create each
// reached control once and run.
TEST_F(SharedLinksTest, RandomLinkGraphsCreateEachControlOnceAndRun) {
    constexpr uint32_t kSeed = 20261214;
    constexpr int kCases = 120;
    std::mt19937 random(kSeed);
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < kCases; ++n) {
        const int family = n % 3;  // 0 tree, 1 shared targets, 2 cycles
        const int size = 1 + static_cast<int>(random() % 16);
        LinkGraph g{std::vector<int>(size, -1), std::vector<int>(size, -1)};
        std::vector<bool> taken(size, false);
        for (int i = 0; i < size; ++i)
            for (std::vector<int>* links : {&g.right, &g.below}) {
                if (random() % 4 == 0) continue;
                int target = -1;
                if (family == 2) {
                    target = static_cast<int>(random() % size);
                } else if (i + 1 < size) {
                    target = i + 1 + static_cast<int>(random() % (size - i - 1));
                    if (family == 0 && taken[target]) target = -1;
                }
                if (target == i) target = -1;
                if (target >= 0) taken[target] = true;
                (*links)[i] = target;
            }
        SCOPED_TRACE("case " + std::to_string(n) + " of seed " + std::to_string(kSeed));
        Build(g);
        // The Python interpreter's start-up dominates, so one graph in six runs there too.
        ExpectEveryExportOnce(g, "case " + std::to_string(n), n % 6 == 0 ? 1 : 0);
        if (HasFatalFailure() || HasNonfatalFailure()) break;
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("seconds", std::to_string(seconds));
    std::printf("%d random link graphs of seed %u in %.2f s\n", kCases, kSeed, seconds);
}

}  // namespace
