// Loading the script function reference through the host's XML document beside parsing the same
// file with libxml2 and with pugixml directly, for generated references of 500, 5,000 and 50,000
// entries. The index pass (every entry's name, the rest left for later) is set beside a parse
// plus a walk that reads each entry's name; the full load (the index pass, then every entry read
// in full) beside a parse plus a walk that copies every field of every entry into std::string.
// Each side reads the file from disk and builds its tree anew in every iteration.
//
// ratio: BM_IndexPass / BM_LibxmlIndexWalk <= 1.3
// ratio: BM_FullLoad / BM_LibxmlFullWalk <= 2
// ratio: BM_IndexPass / BM_PugiIndexWalk
// ratio: BM_FullLoad / BM_PugiFullWalk
// Heap policy: freed memory stays with the process and no block is mapped apart (KeepFreedMemory),
// set before main, the same for every row.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "GateSandbox.h"
#include "ReferenceGenerator.h"
#include "SimFiles.h"
#include "sdk/InternalToolsGateTesting.h"
#include "tools/function_reference/data/CItemsProvider.h"

namespace {

// Rows free blocks of megabytes and fill them again; they stay with the process, as in a host that
// has run a while, rather than faulting in again at every iteration.
[[maybe_unused]] const bool kHeapPolicy = KeepFreedMemory();

using DVFR::Data::CItemsProvider;

// The generated reference of each size, written once per process.
const std::string& ReferencePath(int64_t count) {
    static std::map<int64_t, std::string> paths;
    auto& path = paths[count];
    if (path.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        path = std::string(tmp && *tmp ? tmp : "/tmp") + "/qb-reference-bench-" + std::to_string(::getpid()) + "-" +
               std::to_string(count) + ".xml";
        RemoveAtExit(path);
        std::ofstream(path, std::ios::binary) << ReferenceGenerator::Generate(42, static_cast<uint32_t>(count));
    }
    return path;
}

// The internal tools off without asking the network, and a fresh host.
void ConnectHost() {
    static GateSandbox* gate = [] {
        auto* sandbox = new GateSandbox();
        RemoveAtExit(sandbox->Root());
        sandbox->WriteMarker(InternalToolsGate::kDisableToken);
        InternalToolsGateTesting::ResetDecision();
        return sandbox;
    }();
    (void)gate;
    ConnectBenchHost();
}

Korvane::IFileIdentifier* FileAt(const std::string& path) {
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    TXString text;
    KorvaneSim::AssignUTF8(text, path);
    file->SetFromFullPath(text);
    return file.Detach();
}

void BM_IndexPass(benchmark::State& state) {
    ConnectHost();
    const std::string& path = ReferencePath(state.range(0));
    CItemsProvider provider;
    provider.SetFileIdentifier(FileAt(path));
    for (auto _ : state) {
        if (!provider.Read(nullptr)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(provider.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FullLoad(benchmark::State& state) {
    ConnectHost();
    const std::string& path = ReferencePath(state.range(0));
    CItemsProvider provider;
    provider.SetFileIdentifier(FileAt(path));
    for (auto _ : state) {
        if (!provider.Read(nullptr)) state.SkipWithError("read failed");
        for (size_t i = 0; i < provider.GetCount(); ++i) benchmark::DoNotOptimize(&provider.GetItem(i));
    }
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

void BM_LibxmlIndexWalk(benchmark::State& state) {
    const std::string& path = ReferencePath(state.range(0));
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
        std::vector<std::string> names;
        for (xmlNodePtr item = xmlDocGetRootElement(doc)->children; item; item = item->next) {
            if (!NameIs(item, "Item")) continue;
            for (xmlNodePtr child = item->children; child; child = child->next)
                if (NameIs(child, "Name")) {
                    names.push_back(Content(child));
                    break;
                }
        }
        benchmark::DoNotOptimize(names.data());
        xmlFreeDoc(doc);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Every element's text of every entry, parameters included, into strings.
struct Entry {
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<std::vector<std::string>> params;
};

void BM_LibxmlFullWalk(benchmark::State& state) {
    const std::string& path = ReferencePath(state.range(0));
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
        std::vector<Entry> entries;
        for (xmlNodePtr item = xmlDocGetRootElement(doc)->children; item; item = item->next) {
            if (!NameIs(item, "Item")) continue;
            Entry& entry = entries.emplace_back();
            for (xmlNodePtr child = item->children; child; child = child->next) {
                if (child->type != XML_ELEMENT_NODE) continue;
                if (!NameIs(child, "Params")) {
                    entry.fields.emplace_back(reinterpret_cast<const char*>(child->name), Content(child));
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
        benchmark::DoNotOptimize(entries.data());
        xmlFreeDoc(doc);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ---- pugixml ----

void BM_PugiIndexWalk(benchmark::State& state) {
    const std::string& path = ReferencePath(state.range(0));
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_file(path.c_str());
        std::vector<std::string> names;
        for (pugi::xml_node item : doc.document_element().children("Item")) names.emplace_back(item.child_value("Name"));
        benchmark::DoNotOptimize(names.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PugiFullWalk(benchmark::State& state) {
    const std::string& path = ReferencePath(state.range(0));
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_file(path.c_str());
        std::vector<Entry> entries;
        for (pugi::xml_node item : doc.document_element().children("Item")) {
            Entry& entry = entries.emplace_back();
            for (pugi::xml_node child : item.children()) {
                if (std::strcmp(child.name(), "Params") != 0) {
                    entry.fields.emplace_back(child.name(), child.child_value());
                    continue;
                }
                for (pugi::xml_node param : child.children("Param")) {
                    auto& values = entry.params.emplace_back();
                    for (pugi::xml_node field : param.children()) values.emplace_back(field.child_value());
                }
            }
        }
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_IndexPass)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibxmlIndexWalk)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugiIndexWalk)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullLoad)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibxmlFullWalk)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugiFullWalk)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
