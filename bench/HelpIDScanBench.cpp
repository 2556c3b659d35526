// The help-ID lister over a generated source tree of 20 MB (320 files of C++ in nested folders, a
// call with a quoted identifier on about one line in eighty) beside GNU grep -rn for the six call
// names over the same tree. Ours runs the menu command through its sink as the host does: the
// chooser, the host's walk with its alert per file, the scan and the list file. The peer starts
// grep with its output in a file and waits for it. grep runs in a process of its own, so both are
// timed by the wall clock.
//
// ratio: BM_ListHelpIDs / BM_GrepCallNames <= 3 wall
// Heap policy: freed memory stays with the process and no block is mapped apart (KeepFreedMemory),
// set before main, the same for every row.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "GateSandbox.h"
#include "SimChoosers.h"
#include "SimDialogs.h"
#include "SimExtensions.h"
#include "SimFolders.h"
#include "SimHostRequests.h"
#include "sdk/InternalToolsGateTesting.h"
#include "sdk/ModuleEntry.h"

extern char** environ;

namespace {

// Rows free blocks of megabytes and fill them again; they stay with the process, as in a host that
// has run a while, rather than faulting in again at every iteration.
[[maybe_unused]] const bool kHeapPolicy = KeepFreedMemory();

constexpr size_t kTreeBytes = 20 * 1024 * 1024;
constexpr int kFolders = 16;
constexpr int kFilesPerFolder = 20;

// A small generator of our own, so the tree is the same on every machine.
struct Lcg {
    uint64_t state;
    uint32_t Next() {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<uint32_t>(state >> 33);
    }
};

const char* const kPlainLines[] = {
    "    const int32_t count = list.GetNumRows();",
    "    for (int32_t row = 0; row < count; ++row) total += Measure(row, column);",
    "    if (!fDialog || fDialog->GetDialogID() == 0) return false;",
    "\tTXString name = entry.GetName();  // the name shown in the list",
    "    // Every texture of the document gets its part and values back.",
    "    KVFC::KVUI::AlertInform(text, \"\", false);",
    "}",
    "",
    "bool CLayoutExporter::WriteLine(const TXString& line, int32_t indent) {",
    "    fLines.push_back(std::string(static_cast<size_t>(indent), ' ') + line.GetCharPtr());",
};
const char* const kCalls[] = {"RunLayoutDialog", "RunDialogLayout", "RunNamedDialog", "RunDialog", "AddWhatIsThisWnd",
                              "DisplayContextualHelp"};

struct Tree {
    std::string root;         // the application folder's parent tree
    std::string application;  // base folder kind 1
    std::string source;
};

const Tree& GeneratedTree() {
    static Tree tree = [] {
        std::string pattern = "/tmp/qb-helpid-bench-XXXXXX";
        Tree t;
        t.root = ::mkdtemp(pattern.data()) ? pattern : std::string();
        t.application = t.root + "/app/a/b/c/d";
        t.source = t.root + "/app/a/Source";
        std::filesystem::create_directories(t.application);
        Lcg random{42};
        const size_t perFile = kTreeBytes / (kFolders * kFilesPerFolder);
        for (int folder = 0; folder < kFolders; ++folder) {
            const std::string dir = t.source + "/module" + std::to_string(folder / 4) + "/part" + std::to_string(folder);
            std::filesystem::create_directories(dir);
            for (int file = 0; file < kFilesPerFolder; ++file) {
                std::string text;
                text.reserve(perFile + 200);
                while (text.size() < perFile) {
                    const uint32_t pick = random.Next();
                    if (pick % 80 == 0) {
                        text += "    dialog.";
                        text += kCalls[(pick / 80) % 6];
                        text += "(kDialogID, \"Help" + std::to_string(pick % 100000) + "\");\n";
                    } else {
                        text += kPlainLines[pick % (sizeof kPlainLines / sizeof kPlainLines[0])];
                        text += '\n';
                    }
                }
                std::ofstream(dir + "/File" + std::to_string(file) + (file % 2 ? ".cpp" : ".h"), std::ios::binary) << text;
            }
        }
        // Not through this static, which is gone before handlers registered while it was made.
        RemoveAtExit(t.root);
        return t;
    }();
    return tree;
}

// The module attached with the internal tools on, and the tree as the application's.
KorvaneSim::SimHost& ConnectLister(const Tree& tree) {
    static GateSandbox* gate = [] {
        auto* sandbox = new GateSandbox();
        RemoveAtExit(sandbox->Root());
        sandbox->WriteMarker(InternalToolsGate::kEnableToken);
        InternalToolsGateTesting::ResetDecision();
        return sandbox;
    }();
    (void)gate;
    KorvaneSim::SimHost& host = ConnectBenchHost();
    host.RegisterModule(host.AttachModule(&plugin_module_main, "/opt/Korvane/Plug-ins/Quillbox.kvx"));
    KorvaneSim::SetBaseFolder(1, false, tree.application);
    return host;
}

void BM_ListHelpIDs(benchmark::State& state) {
    const Tree& tree = GeneratedTree();
    KorvaneSim::SimHost& host = ConnectLister(tree);
    const std::string output = tree.root + "/HelpIDs.txt";
    {
        KorvaneSim::SimExtension lister(host, KorvaneSim::FindMenuCommand(host, "ListHelpIDs")->classID);
        for (auto _ : state) {
            state.PauseTiming();
            KorvaneSim::GetDialogs().Reset();
            KorvaneSim::GetHostRequests().Reset();
            KorvaneSim::QueueChooserPath(output);
            state.ResumeTiming();
            lister.RunMenuCommand(0);
        }
        if (KorvaneSim::GetDialogs().Alerts().empty() || KorvaneSim::GetDialogs().Alerts().back().text != "Done")
            state.SkipWithError("the lister wrote no list");
    }
    host.ReleaseDefinitions();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kTreeBytes));
}

void BM_GrepCallNames(benchmark::State& state) {
    const Tree& tree = GeneratedTree();
    const std::string output = tree.root + "/grep.txt";
    std::vector<std::string> words{"grep", "-rn"};
    for (const char* call : kCalls) {
        words.push_back("-e");
        words.push_back(call);
    }
    words.push_back(tree.source);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t child = 0;
        const int started = posix_spawnp(&child, "grep", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (started != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("grep did not run");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kTreeBytes));
}

BENCHMARK(BM_ListHelpIDs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrepCallNames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
