// The reference tool's menu command as its users run it, in process, on generated references of
// 500 and 5,000 entries: the browser's set-up (the reference and the locales read, the list and
// the category menu filled, the browser closed with Cancel) and the documentation export from the
// browser (the help pages of every entry written, then Cancel). Each beside libxml2 reading the
// same reference (every field of every entry copied into std::string, the rows' names sorted as
// the list shows them) and, for the export, writing the very bytes the export wrote (read back
// once from its files). Each iteration reads the reference from disk and writes every page anew.
//
// ratio: BM_BrowserSetUp / BM_BrowserSetUpLibxml <= 10 @ 500,5000 growth <= 12
// ratio: BM_DocumentationExport / BM_DocumentationExportLibxml <= 10 @ 500,5000 growth <= 12
// Heap policy: freed memory stays with the process and no block is mapped apart (KeepFreedMemory),
// set before main, the same for every row.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "GateSandbox.h"
#include "ReferenceGenerator.h"
#include "SimChoosers.h"
#include "SimDialogs.h"
#include "SimExtensions.h"
#include "SimFolders.h"
#include "SimScriptRunner.h"
#include "korvane/ModuleEntry.h"
#include "sdk/InternalToolsGateTesting.h"
#include "sdk/ModuleEntry.h"
#include "tools/function_reference/CDVFuntionReferenceApp.h"

namespace {

// Rows free blocks of megabytes and fill them again; they stay with the process, as in a host that
// has run a while, rather than faulting in again at every iteration.
[[maybe_unused]] const bool kHeapPolicy = KeepFreedMemory();

using KorvaneSim::SimDialogScript;

constexpr char kReferenceFile[] = "Source/CoreDravel/Source/Pascal.ProcCalls.Defs.xml";
constexpr char kHelpFolder[] = "a/KVHelp/Script Reference";
constexpr int32_t kExportDocumentation = 97;  // the browser's documentation button
constexpr int32_t kHTMLReference = 3;          // the documentation choice: the help pages

// One source tree per size, in a folder of this process: the application folder three levels
// below it, the reference, the help base and the shipped locales.
std::string Root(int64_t count) {
    static GateSandbox* gate = [] {
        auto* sandbox = new GateSandbox();
        RemoveAtExit(sandbox->Root());
        sandbox->WriteMarker(InternalToolsGate::kEnableToken);
        InternalToolsGateTesting::ResetDecision();
        return sandbox;
    }();
    static std::map<int64_t, std::string> roots;
    std::string& root = roots[count];
    if (root.empty()) {
        namespace fs = std::filesystem;
        root = gate->Root() + "/browser-bench-" + std::to_string(count);
        for (const char* folder : {"a/b/c", "locales", "userlocales", "Source/CoreDravel/Source"})
            fs::create_directories(root + "/" + folder);
        fs::create_directories(root + "/" + kHelpFolder + "/Graphics");
        std::ofstream(root + "/" + kReferenceFile, std::ios::binary)
            << ReferenceGenerator::Generate(11, static_cast<uint32_t>(count));
    }
    return root;
}

// A fresh host with the module registered and the tree's folders; the tool's scripts are only
// recorded (no version control runs here).
KorvaneSim::SimHost& PrepareHost(const std::string& root) {
    KorvaneSim::SimHost& host = ConnectBenchHost();
    KorvaneSim::GetScripts().recordOnly = true;
    KorvaneSim::SetBaseFolder(1, false, root + "/a/b/c");
    KorvaneSim::SetBaseFolder(3, false, root + "/locales");
    KorvaneSim::SetBaseFolder(3, true, root + "/userlocales");
    host.RegisterModule(host.AttachModule(&plugin_module_main));
    return host;
}

// The menu command with the scripts queued; whatever the run left in the queues is dropped.
void RunMenuCommand(KorvaneSim::SimHost& host, benchmark::State& state) {
    {
        KorvaneSim::SimExtension extension(host, *DVFR::CDVFuntionReferenceApp::GetClassID());
        if (!extension.RunMenuCommand(0).has_value()) state.SkipWithError("the menu command did not run");
    }
    KorvaneSim::SimDialogs& dialogs = KorvaneSim::GetDialogs();
    if (!dialogs.TakeFailures().empty() || !dialogs.TakeMisuse().empty()) state.SkipWithError("a script step failed");
    dialogs.TakeScripts();
    while (dialogs.QueuedAnswers() != 0) dialogs.AnswerQuestion({});
    host.ReleaseDefinitions();
}

// Open, then Cancel (and yes to leaving).
void QueueSetUp() {
    KorvaneSim::SimDialogs& dialogs = KorvaneSim::GetDialogs();
    dialogs.QueueScript(SimDialogScript().Context("DVFunctionReference").Cancel());
    dialogs.QueueAnswer(1);
}

// The help pages of every entry, then Cancel. The connection is confirmed as the profile gives
// it; the dialogs listing new pages and warnings are closed.
void QueueDocumentation() {
    KorvaneSim::SimDialogs& dialogs = KorvaneSim::GetDialogs();
    dialogs.QueueScript(SimDialogScript().Context("DVFunctionReference").Click(kExportDocumentation).Cancel());
    dialogs.QueueScript(SimDialogScript().Context("PerforceConnectionInfo").Type(5, "p:1").Type(7, "jo").Type(9, "ws").Ok());
    dialogs.QueueScript(SimDialogScript().Context("").Click(kHTMLReference));
    dialogs.QueueScript(SimDialogScript().Context("DVExportHTMLNewPage").Ok());
    dialogs.QueueScript(SimDialogScript().Context("DVFRExportHTMLRef").Ok());
    dialogs.QueueAnswer(1);
}

void BM_BrowserSetUp(benchmark::State& state) {
    const std::string root = Root(state.range(0));
    KorvaneSim::SimHost& host = PrepareHost(root);
    for (auto _ : state) {
        QueueSetUp();
        RunMenuCommand(host, state);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DocumentationExport(benchmark::State& state) {
    const std::string root = Root(state.range(0));
    KorvaneSim::SimHost& host = PrepareHost(root);
    for (auto _ : state) {
        QueueDocumentation();
        RunMenuCommand(host, state);
    }
    if (!std::filesystem::exists(root + "/" + kHelpFolder + "/Pages")) state.SkipWithError("no pages written");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ---- libxml2 ----

bool NameIs(xmlNodePtr node, const char* name) {
    return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

std::string Content(xmlNodePtr node) {
    std::unique_ptr<xmlChar, void (*)(void*)> text(xmlNodeGetContent(node), [](void* p) { xmlFree(p); });
    return text ? reinterpret_cast<const char*>(text.get()) : "";
}

struct Entry {
    std::string name;
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<std::vector<std::string>> params;
};

// The reference read into strings, the rows' names sorted as the list shows them.
// The file is read into memory first: the simulated host's dialog layouts refuse every external
// entity, the file's own path included, for the whole process.
std::vector<Entry> ReadWithLibxml(const std::string& path) {
    std::vector<Entry> entries;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), path.c_str(), nullptr, XML_PARSE_NONET);
    if (!doc) return entries;
    for (xmlNodePtr item = xmlDocGetRootElement(doc)->children; item; item = item->next) {
        if (!NameIs(item, "Item")) continue;
        Entry& entry = entries.emplace_back();
        for (xmlNodePtr child = item->children; child; child = child->next) {
            if (child->type != XML_ELEMENT_NODE) continue;
            if (!NameIs(child, "Params")) {
                entry.fields.emplace_back(reinterpret_cast<const char*>(child->name), Content(child));
                if (NameIs(child, "Name")) entry.name = entry.fields.back().second;
                continue;
            }
            for (xmlNodePtr param = child->children; param; param = param->next) {
                if (!NameIs(param, "Param")) continue;
                auto& values = entry.params.emplace_back();
                for (xmlNodePtr field = param->children; field; field = field->next)
                    if (field->type == XML_ELEMENT_NODE) values.push_back(Content(field));
            }
        }
    }
    xmlFreeDoc(doc);
    std::vector<const std::string*> rows;
    rows.reserve(entries.size());
    for (const Entry& entry : entries) rows.push_back(&entry.name);
    std::stable_sort(rows.begin(), rows.end(), [](const std::string* a, const std::string* b) {
        return strcasecmp(a->c_str(), b->c_str()) < 0;
    });
    benchmark::DoNotOptimize(rows.data());
    return entries;
}

void BM_BrowserSetUpLibxml(benchmark::State& state) {
    const std::string path = Root(state.range(0)) + "/" + kReferenceFile;
    for (auto _ : state) {
        std::vector<Entry> entries = ReadWithLibxml(path);
        if (entries.empty()) state.SkipWithError(("libxml2 did not read " + path).c_str());
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_DocumentationExportLibxml(benchmark::State& state) {
    const std::string root = Root(state.range(0));
    {
        KorvaneSim::SimHost& host = PrepareHost(root);
        QueueDocumentation();
        RunMenuCommand(host, state);
    }
    // The pages as the export wrote them, written anew in each iteration.
    std::vector<std::pair<std::string, std::string>> pages;
    std::error_code error;
    for (const auto& page : std::filesystem::directory_iterator(root + "/" + kHelpFolder + "/Pages", error))
        pages.emplace_back(page.path().string(), ReadAll(page.path().string()));
    if (pages.empty()) state.SkipWithError("no pages written");
    for (auto _ : state) {
        std::vector<Entry> entries = ReadWithLibxml(root + "/" + kReferenceFile);
        if (entries.empty()) state.SkipWithError("libxml2 did not read the reference");
        benchmark::DoNotOptimize(entries.data());
        for (const auto& [path, bytes] : pages)
            std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_BrowserSetUp)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowserSetUpLibxml)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentationExport)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentationExportLibxml)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
