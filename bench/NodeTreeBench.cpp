// The node viewer's walks beside libxml2 walking a DOM of the same shape. The full size of a
// 100,000-node document (nesting at most 40 deep, members and auxiliary lists) summed through the
// host's node queries, as the viewer sums the size of the drawing header, against the DOM's
// elements summing a size attribute, each read in place as a user of libxml2 reads it at its best.
// Opening a "FIRST->" list of n members (reading the members and building their rows) and one
// paint of n shown rows, each against the DOM walk of a list of n elements, grow linearly.
//
// ratio: BM_FullSize_Viewer / BM_FullSize_LibxmlDom <= 5 @ 100000
// ratio: BM_OpenFirstList_Viewer / BM_ListWalk_LibxmlDom growth <= 12
// ratio: BM_Paint_Viewer / BM_ListWalk_LibxmlDom growth <= 12
// Heap policy: freed memory stays with the process and no block is mapped apart (KeepFreedMemory),
// set before main, the same for every row.
#include <benchmark/benchmark.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BenchHost.h"
#include "SimDialogScript.h"
#include "SimDialogWindows.h"
#include "SimDialogs.h"
#include "SimDocument.h"
#include "SimDrawing.h"
#include "SimHost.h"
#include "sdk/KCOM.h"
#include "tools/node_viewer/CListViewDlg.h"

namespace {

// The allocator keeps what the rows give back, as in a host that has run a while: without this,
// glibc maps a fresh block for every row vector past its threshold and the system's page faults
// (not the rows' work) set the time of the large sizes only.
[[maybe_unused]] const bool kHeapPolicy = KeepFreedMemory();

using DebugListView::UI::CListViewDlg;
using KorvaneSim::SimDrawObject;

constexpr int kMaxDepth = 40;

void FreshHost() {
    KorvaneSim::SimHost& host = KorvaneSim::SimHost::Get();
    host.Reset();
    ConnectModuleGlobals(host.Callback(), host.SDK());
    KorvaneSim::GetDrawing().logEnabled = false;
}

// A small generator of our own: the same tree on every run.
uint32_t Next(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

// The DOM's text of a node and everything below it: one element a node, its size an attribute,
// its auxiliary list first, then its members.
void AppendXml(const SimDrawObject* o, std::string& out) {
    out += "<n size=\"" + std::to_string(o->record.size()) + "\">";
    for (const SimDrawObject* a = o->auxFirst; a; a = a->next) AppendXml(a, out);
    for (const SimDrawObject* m = o->first; m; m = m->next) AppendXml(m, out);
    out += "</n>";
}

xmlDocPtr ParseDom(const std::string& text) {
    return xmlReadMemory(text.data(), static_cast<int>(text.size()), "bench.xml", nullptr,
                         XML_PARSE_NONET | XML_PARSE_HUGE);
}

// The document of `count` nodes below the active layer, nesting at most kMaxDepth deep: every
// fifth node a group, each node placed in a group chosen among those drawn so far; every tenth
// node carries an auxiliary node. Sizes vary from node to node. The shape is drawn first, then
// the nodes are made in the order of the walk, as reading the document's file makes them (and as
// libxml2 makes the DOM's elements from its text).
struct Tree {
    int count = 0;
    xmlDocPtr dom = nullptr;
};

struct Shape {
    bool group = false;
    uint32_t size = 0;
    bool aux = false;
    std::vector<int> members;
};

void Make(const std::vector<Shape>& shapes, int index, QNObjectHandle container) {
    KorvaneSim::SimDocument& doc = KorvaneSim::GetDocument();
    const Shape& shape = shapes[static_cast<size_t>(index)];
    const QNObjectHandle made =
        doc.Create(shape.group ? KorvaneSim::SimType::kGroup : KorvaneSim::SimType::kPolygon, container);
    SimDrawObject* o = doc.Peek(made);
    o->record.resize(shape.size);
    o->master = o->record.data();
    if (shape.aux) {
        SimDrawObject aux;
        aux.type = KorvaneSim::SimType::kLocus2D;
        doc.AddAux(aux, o);
    }
    for (int member : shape.members) Make(shapes, member, made);
}

// The host holds one document at a time: the one a benchmark needs is made again when another
// ran in between.
std::pair<char, int>& LoadedDocument() {
    static std::pair<char, int> loaded{' ', 0};
    return loaded;
}

Tree& DeepTree(int count) {
    static std::map<int, Tree> trees;
    Tree& tree = trees[count];
    if (LoadedDocument() == std::pair<char, int>{'d', count}) return tree;
    LoadedDocument() = {'d', count};
    FreshHost();
    KorvaneSim::SimDocument& doc = KorvaneSim::GetDocument();
    // Nodes of the layer: index -1 stands for the layer itself.
    std::vector<Shape> shapes;
    std::vector<int> layerMembers;
    struct Group {
        int index;
        int depth;
    };
    std::vector<Group> groups{{-1, 2}};
    uint32_t state = 7;
    for (int made = 3; made < count;) {
        const Group parent = groups[Next(state) % groups.size()];
        Shape shape;
        shape.group = shapes.size() % 5 == 0 && parent.depth < kMaxDepth;
        shape.size = 64 + Next(state) % 200;
        shape.aux = shapes.size() % 10 == 9;
        const int index = static_cast<int>(shapes.size());
        shapes.push_back(shape);
        made += shape.aux ? 2 : 1;
        (parent.index < 0 ? layerMembers : shapes[static_cast<size_t>(parent.index)].members).push_back(index);
        if (shape.group) groups.push_back({index, parent.depth + 1});
    }
    for (int member : layerMembers) Make(shapes, member, doc.ActiveLayer());
    if (!tree.dom) {
        std::string text;
        AppendXml(doc.Peek(doc.Header()), text);
        tree.dom = ParseDom(text);
    }
    tree.count = count;
    return tree;
}

uint64_t SizeOf(xmlNodePtr element) {
    for (xmlAttrPtr a = element->properties; a; a = a->next)
        if (a->name[0] == 's' && std::strcmp(reinterpret_cast<const char*>(a->name), "size") == 0 && a->children)
            return std::strtoull(reinterpret_cast<const char*>(a->children->content), nullptr, 10);
    return 0;
}

uint64_t DomFullSize(xmlNodePtr element) {
    uint64_t size = SizeOf(element);
    for (xmlNodePtr child = element->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE) size += DomFullSize(child);
    return size;
}

void BM_FullSize_Viewer(benchmark::State& state) {
    DeepTree(static_cast<int>(state.range(0)));
    const QNObjectHandle header = KorvaneSim::GetDocument().Header();
    for (auto _ : state) benchmark::DoNotOptimize(CListViewDlg::GetFullSize(header));
}

void BM_FullSize_LibxmlDom(benchmark::State& state) {
    const Tree& tree = DeepTree(static_cast<int>(state.range(0)));
    xmlNodePtr root = xmlDocGetRootElement(tree.dom);
    for (auto _ : state) benchmark::DoNotOptimize(DomFullSize(root));
}

// ---- one list of n members ----------------------------------------------------------------------

struct FlatList {
    xmlDocPtr dom = nullptr;
    QNObjectHandle layer = nullptr;
};

// The active layer holding n polygons; made for each size afresh (the host holds one document).
FlatList& Flat(int count) {
    static std::map<int, FlatList> lists;
    FlatList& list = lists[count];
    if (LoadedDocument() == std::pair<char, int>{'f', count}) return list;
    LoadedDocument() = {'f', count};
    FreshHost();
    KorvaneSim::SimDocument& doc = KorvaneSim::GetDocument();
    std::string text = "<list>";
    for (int i = 0; i < count; ++i) {
        doc.Create(KorvaneSim::SimType::kPolygon);
        text += "<n size=\"136\"/>";
    }
    text += "</list>";
    if (!list.dom) list.dom = ParseDom(text);
    list.layer = doc.ActiveLayer();
    return list;
}

void BM_ListWalk_LibxmlDom(benchmark::State& state) {
    const FlatList& list = Flat(static_cast<int>(state.range(0)));
    xmlNodePtr root = xmlDocGetRootElement(list.dom);
    for (auto _ : state) benchmark::DoNotOptimize(DomFullSize(root));
}

void BM_OpenFirstList_Viewer(benchmark::State& state) {
    const FlatList& list = Flat(static_cast<int>(state.range(0)));
    CListViewDlg owner;
    // One open before the timed ones: the heap grows to the rows' size once, as in a viewer that
    // has opened lists before, instead of the first timed open paying the system for fresh pages.
    {
        CListViewDlg::CDataItem row(&owner, 1, true, list.layer, false);
        benchmark::DoNotOptimize(row.GetChildCount());
    }
    for (auto _ : state) {
        state.PauseTiming();
        CListViewDlg::CDataItem row(&owner, 1, true, list.layer, false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(row.GetChildCount());
    }
}

// One paint of the viewer with the layer's n members shown: the viewer runs in the host's dialog
// engine and the benchmark's loop paints its tree list.
void BM_Paint_Viewer(benchmark::State& state) {
    Flat(static_cast<int>(state.range(0)));
    CListViewDlg viewer;
    std::string error;
    // "FIRST->" of the header (row 2), then of the layer (row 4).
    auto scripts = KorvaneSim::SimDialogScript::Parse(
        "paint 4\nmouse 4 down 200 35\nmouse 4 up 200 35\nmouse 4 down 200 63\nmouse 4 up 200 63\n", "bench", &error);
    KorvaneSim::SimDialogScript script = (*scripts)[0];
    auto paint = KorvaneSim::SimDialogScript::Parse("paint 4\n", "bench", &error);
    const KorvaneSim::SimDialogScript::Step step = (*paint)[0].Steps()[0];
    script.Inspect([&](KorvaneSim::SimDialog& dialog) {
        for (auto _ : state) KorvaneSim::RunWindowStep(dialog, step);
    });
    script.Ok();
    KorvaneSim::GetDialogs().QueueScript(script);
    viewer.RunLayoutDialog("MenuDebugListView");
    if (viewer.GetRows().front().GetLoadedChildren()[1].GetChildAt(0).GetChildAt(0).GetChildCount() !=
        static_cast<size_t>(state.range(0)))
        state.SkipWithError("the layer's members were not shown");
}

BENCHMARK(BM_FullSize_Viewer)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullSize_LibxmlDom)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWalk_LibxmlDom)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFirstList_Viewer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint_Viewer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
