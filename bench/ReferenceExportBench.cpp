// The reference tool's exports of 500 and 5,000 synthetic entries, each with a progress window,
// beside a std::string writer that builds and writes the very bytes the export wrote (read back
// once from its files): the code export (seven files), the HTML export (every page) and the wiki
// page file. And the HTML escape and the documentation link conversion of 1 MiB of text beside a
// one-pass std::string escape and a one-pass std::string link conversion of the same text that
// jumps from "[" to "[" (its bytes checked equal to ours); and the same conversion of 1 MiB that
// holds every kind of link, figures and notes too, beside a one-pass conversion that handles them
// all.
// Both sides of a pair write their files the same way: each iteration writes every file anew.
//
// ratio: BM_CodeExport / BM_CodeExportStdString <= 10 @ 500,5000 growth <= 13
// ratio: BM_HTMLExport / BM_HTMLExportStdString <= 10 @ 500,5000 growth <= 13
// ratio: BM_WikiExport / BM_WikiExportStdString <= 10 @ 500,5000 growth <= 13
// ratio: BM_EscapeHTML / BM_EscapeStdString <= 2
// ratio: BM_ConvertDocLinks / BM_DocLinksStdString <= 2
// ratio: BM_ConvertAllDocLinks / BM_AllDocLinksStdString <= 2
// Heap policy: freed memory stays with the process and no block is mapped apart (KeepFreedMemory),
// set before main, the same for every row.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BenchCheck.h"
#include "BenchHost.h"
#include "GateSandbox.h"
#include "ReferenceGenerator.h"
#include "SimChoosers.h"
#include "SimFiles.h"
#include "SimFolders.h"
#include "SimScriptRunner.h"
#include "korvane/IProgressDialog.h"
#include "sdk/InternalToolsGateTesting.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/CItemsProvider.h"

namespace {

// Rows free blocks of megabytes and fill them again; they stay with the process, as in a host that
// has run a while, rather than faulting in again at every iteration.
[[maybe_unused]] const bool kHeapPolicy = KeepFreedMemory();

using namespace DVFR::Data;

const char* const kCodeFiles[] = {
    "Source/CoreDravel/Source/Pascal.Execute.Defs.h",      "Source/CoreDravel/Source/Pascal.ProcCalls.Defs.h",
    "Source/CoreDravel/Source/Pascal.ProcCallsInit.Defs.cpp", "Source/CoreDravel/Source/Pascal.ProcCallsSwitch.Defs.cpp",
    "Korvane.kvr/Strings/ScriptingHelp.kvstrings",         "Source/CoreDravel/Source/Python.ProcCalls.cpp",
    "Source/SDKLib/Include/dv.py"};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a file as a writer would have them, each with its end.
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return lines;
}

// The peer: the same lines appended into one std::string and written in one go.
void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

// One folder of its own per process: the source tree, the help folder, the wiki file.
struct SBenchWorld {
    std::string folder;
    std::map<int64_t, std::unique_ptr<CItemsProvider>> references;
};

SBenchWorld& World() {
    static SBenchWorld* world = [] {
        auto* made = new SBenchWorld();
        const char* tmp = std::getenv("TMPDIR");
        made->folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/qb-export-bench-" + std::to_string(::getpid());
        RemoveAtExit(made->folder);
        auto* gate = new GateSandbox();
        RemoveAtExit(gate->Root());
        gate->WriteMarker(InternalToolsGate::kDisableToken);
        InternalToolsGateTesting::ResetDecision();
        return made;
    }();
    return *world;
}

// A fresh host with the world's folders, and the reference of that size read in full.
CItemsProvider& Prepare(int64_t count) {
    SBenchWorld& world = World();
    ConnectBenchHost();
    KorvaneSim::GetScripts().recordOnly = true;
    std::filesystem::create_directories(world.folder + "/app/a/b");
    std::filesystem::create_directories(world.folder + "/help");
    KorvaneSim::SetBaseFolder(1, false, world.folder + "/app/a/b");
    for (const char* file : kCodeFiles) {
        std::filesystem::create_directories(std::filesystem::path(world.folder + "/" + file).parent_path());
        if (!std::filesystem::exists(world.folder + "/" + file)) std::ofstream(world.folder + "/" + file) << "old";
    }
    auto& reference = world.references[count];
    const std::string path = world.folder + "/reference" + std::to_string(count) + ".xml";
    if (!std::filesystem::exists(path))
        std::ofstream(path, std::ios::binary) << ReferenceGenerator::Generate(7, static_cast<uint32_t>(count));
    // Read anew for each host: the provider keeps host objects.
    reference = std::make_unique<CItemsProvider>();
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    TXString text;
    KorvaneSim::AssignUTF8(text, path);
    file->SetFromFullPath(text);
    reference->SetFileIdentifier(file.Detach());
    reference->Read(nullptr);
    // Every entry a wiki page.
    for (size_t i = 0; i < reference->GetCount(); ++i) reference->GetItem(i).SetVersion("1900");
    return *reference;
}

void RunCodeExport(CItemsProvider& reference) {
    CDVExport hub(SPerforceConnection("p", "u", "c"));
    KCOMPtr<Korvane::IProgressDialog> progress(Korvane::IID_ProgressDialog);
    hub.ExportCodeFiles(reference, progress.Detach());
}

void RunHTMLExport(CItemsProvider& reference) {
    KorvaneSim::QueueChooserPath(World().folder + "/help");
    CDVExport hub(SPerforceConnection("p", "u", "c"));
    KCOMPtr<Korvane::IProgressDialog> progress(Korvane::IID_ProgressDialog);
    hub.ExportHTML(reference, progress.Detach());
}

void RunWikiExport(CItemsProvider& reference) {
    KorvaneSim::QueueChooserPath(World().folder + "/dv.wiki.xml");
    CDVExport hub(SPerforceConnection("p", "u", "c"));
    hub.ExportWikiPages(reference, {});
}

// The files an export wrote, by path, as lines.
std::map<std::string, std::vector<std::string>> FilesOf(const std::vector<std::string>& paths) {
    std::map<std::string, std::vector<std::string>> files;
    for (const std::string& path : paths) files[path] = SplitLines(ReadAll(path));
    return files;
}

std::vector<std::string> PagesOf() {
    std::vector<std::string> paths;
    for (const auto& item : std::filesystem::directory_iterator(World().folder + "/help/Pages"))
        paths.push_back(item.path().string());
    return paths;
}

void BM_CodeExport(benchmark::State& state) {
    CItemsProvider& reference = Prepare(state.range(0));
    for (auto _ : state) RunCodeExport(reference);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CodeExportStdString(benchmark::State& state) {
    CItemsProvider& reference = Prepare(state.range(0));
    RunCodeExport(reference);
    std::vector<std::string> paths;
    for (const char* file : kCodeFiles) paths.push_back(World().folder + "/" + file);
    const auto files = FilesOf(paths);
    for (auto _ : state)
        for (const auto& [path, lines] : files) WriteLines(path, lines);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_HTMLExport(benchmark::State& state) {
    CItemsProvider& reference = Prepare(state.range(0));
    std::filesystem::remove_all(World().folder + "/help/Pages");
    // The first run lists its new pages in a dialog; later runs write the same pages again.
    RunHTMLExport(reference);
    for (auto _ : state) RunHTMLExport(reference);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_HTMLExportStdString(benchmark::State& state) {
    CItemsProvider& reference = Prepare(state.range(0));
    std::filesystem::remove_all(World().folder + "/help/Pages");
    RunHTMLExport(reference);
    const auto files = FilesOf(PagesOf());
    for (auto _ : state)
        for (const auto& [path, lines] : files) WriteLines(path, lines);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WikiExport(benchmark::State& state) {
    CItemsProvider& reference = Prepare(state.range(0));
    for (auto _ : state) RunWikiExport(reference);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WikiExportStdString(benchmark::State& state) {
    CItemsProvider& reference = Prepare(state.range(0));
    RunWikiExport(reference);
    const auto files = FilesOf({World().folder + "/dv.wiki.xml"});
    for (auto _ : state)
        for (const auto& [path, lines] : files) WriteLines(path, lines);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// 1 MiB of prose with the characters an escape replaces and the link mark-up of entries.
std::string MakeText() {
    static const char* const kPieces[] = {"The polygon ", "<b>bold</b> ", "A & B ", "\"quoted\" ", "[[name]] ",
                                          "see [[p:1]] ", "[[BR]]", "plain words here ", "x < y > z "};
    std::string text;
    for (size_t i = 0; text.size() < (1u << 20); ++i) text += kPieces[(i * 7) % 9];
    return text;
}

// The peer's escape: one pass, each special character replaced by its entity.
std::string EscapeStdString(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// Ours and the peer escape the text to the same bytes; checked once, outside any timing.
bool CheckEscapes(benchmark::State& state) {
    static const bool same = [] {
        ConnectBenchHost();
        const TXString escaped = CDVExport::EscapeHTML(TXString(MakeText().c_str()));
        return std::string(escaped.GetCharPtr(), escaped.GetLength()) == EscapeStdString(MakeText());
    }();
    return SameResultOrSkip(state, same, "the escaped text differs from the peer's");
}

void BM_EscapeHTML(benchmark::State& state) {
    if (!CheckEscapes(state)) return;
    ConnectBenchHost();
    const TXString text(MakeText().c_str());
    for (auto _ : state) {
        const TXString escaped = CDVExport::EscapeHTML(text);
        benchmark::DoNotOptimize(escaped.GetCharPtr());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.GetLength()));
}

void BM_EscapeStdString(benchmark::State& state) {
    if (!CheckEscapes(state)) return;
    const std::string text = MakeText();
    for (auto _ : state) {
        const std::string escaped = EscapeStdString(text);
        benchmark::DoNotOptimize(escaped.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// The peer: one pass that jumps from "[" to "[" and copies the runs between the links, putting
// in the name, the parameter and the line break and leaving out figures and notes (neither is
// resolved); a text with a line break link loses the blanks and tabs at both ends, as the
// conversion's last step trims it.
std::string DocLinksStdString(const std::string& text) {
    std::string converted;
    converted.reserve(text.size() + text.size() / 8);
    bool breaks = false;
    const char* at = text.data();
    const char* const end = at + text.size();
    const char* run = at;
    while (const void* found = std::memchr(at, '[', static_cast<size_t>(end - at))) {
        const char* open = static_cast<const char*>(found);
        const std::string_view rest(open, static_cast<size_t>(end - open));
        std::string_view insert;
        size_t length = 0;
        if (rest.substr(0, 8) == "[[name]]") {
            insert = "Polygon", length = 8;
        } else if (rest.substr(0, 7) == "[[p:1]]") {
            insert = "h", length = 7;
        } else if (rest.substr(0, 6) == "[[BR]]") {
            insert = "<BR>\r\n", length = 6, breaks = true;
        } else if (rest.substr(0, 6) == "[[fig:" || rest.substr(0, 7) == "[[note:") {
            const size_t close = rest.find("]]");
            if (close == std::string_view::npos) break;
            length = close + 2;
        } else {
            at = open + 1;
            continue;
        }
        converted.append(run, static_cast<size_t>(open - run));
        converted += insert;
        at = run = open + length;
    }
    converted.append(run, static_cast<size_t>(end - run));
    if (breaks) {
        const size_t first = converted.find_first_not_of(" \t");
        const size_t last = converted.find_last_not_of(" \t");
        converted = first == std::string::npos ? std::string() : converted.substr(first, last + 1 - first);
    }
    return converted;
}

// Ours on the text: the hub's conversion of an entry "Polygon" with one parameter "h", figures and
// notes not resolved, its bytes checked equal to the peer's first.
void ConvertDocLinksRow(benchmark::State& state, const std::string& bytes) {
    ConnectBenchHost();
    const TXString text(bytes.c_str());
    CItemsProvider provider;
    CItemData entry(nullptr);
    entry.SetNameAndType("Polygon", kFunction);
    entry.AddParam({"h", 26, ""});
    {
        CDVExport hub(SPerforceConnection("p", "u", "c"));
        const TXString converted = hub.ConvertDocLinks(provider, entry, text, false, false);
        if (!SameResultOrSkip(state, std::string(converted.GetCharPtr(), converted.GetLength()) == DocLinksStdString(bytes),
                              "the converted text differs from the peer's"))
            return;
    }
    for (auto _ : state) {
        CDVExport hub(SPerforceConnection("p", "u", "c"));
        const TXString converted = hub.ConvertDocLinks(provider, entry, text, false, false);
        benchmark::DoNotOptimize(converted.GetCharPtr());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.GetLength()));
}

void DocLinksPeerRow(benchmark::State& state, const std::string& text) {
    for (auto _ : state) benchmark::DoNotOptimize(DocLinksStdString(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_ConvertDocLinks(benchmark::State& state) { ConvertDocLinksRow(state, MakeText()); }

void BM_DocLinksStdString(benchmark::State& state) { DocLinksPeerRow(state, MakeText()); }

// 1 MiB of the same prose with figure and note links among the others.
std::string MakeTextOfAllLinks() {
    static const char* const kPieces[] = {"The polygon ", "<b>bold</b> ", "A & B ", "\"quoted\" ", "[[name]] ",
                                          "see [[p:1]] ", "[[BR]]", "plain words here ", "x < y > z ",
                                          "[[fig:a.gif]] ", "[[note:Tip]] "};
    std::string text;
    for (size_t i = 0; text.size() < (1u << 20); ++i) text += kPieces[(i * 7) % 11];
    return text;
}

void BM_ConvertAllDocLinks(benchmark::State& state) { ConvertDocLinksRow(state, MakeTextOfAllLinks()); }

void BM_AllDocLinksStdString(benchmark::State& state) { DocLinksPeerRow(state, MakeTextOfAllLinks()); }

BENCHMARK(BM_CodeExport)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeExportStdString)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HTMLExport)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HTMLExportStdString)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WikiExport)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WikiExportStdString)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscapeHTML)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscapeStdString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertDocLinks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocLinksStdString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertAllDocLinks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllDocLinksStdString)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
