// The layout XML export of a layer of n controls (CXMLSerializator::ExportToString: the host's XML
// document built and written into a text) beside libxml2 building the same tree directly from the
// same parameters, read through the same host calls, and writing it into memory; and the import
// of n controls into an empty layer, objects made, parameters set and every object reset. On a
// two-column form of n controls (labels, each related to an edit box on its right and to the next
// label below), the arrangement and the renumbering of the imported form, each of which has every
// control regenerated, beside the import of the same form.
//
// ratio: BM_LayoutXMLExport_CXMLSerializator / BM_LayoutXMLExport_LibXml2Tree <= 3 @ 1000
// growth: BM_LayoutXMLImportGrowth_CXMLSerializator <= 4 @ 1000,3000
// ratio: BM_LayoutFormArrange / BM_LayoutFormImport <= 3 @ 1000,3000
// ratio: BM_LayoutFormRenumber / BM_LayoutFormImport <= 3 @ 1000,3000
// growth: BM_LayoutFormArrange <= 4 @ 1000,3000
// growth: BM_LayoutFormRenumber <= 4 @ 1000,3000
// Heap policy: the default allocator, as glibc starts it, for every row (nothing set).
#include <benchmark/benchmark.h>
#include <libxml/tree.h>

#include <strings.h>

#include <cstring>
#include <map>
#include <new>
#include <string>

#include "BenchHost.h"
#include "FormLayoutGenerator.h"
#include "SimDocument.h"
#include "SimPluginObjects.h"
#include "foundation/objects/KVLayerObj.h"
#include "foundation/objects/KVObjectIterator.h"
#include "foundation/objects/KVParametricObj.h"
#include "korvane/ModuleEntry.h"
#include "sdk/HXTraversal.h"
#include "sdk/HXVertices.h"
#include "tools/dialog_builder/CExtObjLink.h"
#include "tools/dialog_builder/controls/CExtObjDBControl.h"
#include "tools/dialog_builder/controls/CLayoutData.h"
#include "tools/dialog_builder/library/walks/CControlArranger.h"
#include "tools/dialog_builder/library/xml/CXMLSerializator.h"

namespace {

using KVFC::KVObjects::KVParametricObj;
using RavidiDorodur::Library::Serializator::CXMLSerializator;

template <class T>
void HandleEntry(int32_t action, void* info, const KVIID* id, IKVUnknown** iface, HostCallbackPtr cb, int32_t& result) {
    if (action == Korvane::kActionRegister) {
        KCOMRegisterClass(*T::GetClassID(), Korvane::kKindParametric, info, 1);
    } else if (action == Korvane::kActionCreate && *id == *T::GetClassID()) {
        *iface = new (std::nothrow) T(cb);
        if (!*iface) result = Korvane::kEntryFailed;
    } else if (action == Korvane::kActionRelease && *id == *T::GetClassID()) {
        delete dynamic_cast<T*>(*iface);
    }
}

int32_t BuilderEntry(int32_t action, void* info, const KVIID* id, IKVUnknown** iface, HostCallbackPtr cb) {
    InitializeHostSDK(cb);
    SetCurrentHostCallback(cb);
    int32_t result = Korvane::kEntryOk;
    HandleEntry<RavidiDorodur::CExtObjDBControl>(action, info, id, iface, cb, result);
    HandleEntry<RavidiDorodur::CExtObjLink>(action, info, id, iface, cb, result);
    return result;
}

// A fresh host with n controls of mixed types on the active layer, each with its own name, id,
// UUID and label.
void MakeLayer(int64_t n) {
    KorvaneSim::SimHost& host = ConnectBenchHost();
    host.RegisterModule(host.AttachModule(&BuilderEntry, "(bench)"));
    ConnectModuleGlobals(host.Callback(), host.SDK());
    RavidiDorodur::Controls::CLayoutData layout;
    layout.kNameID = "Bench";
    layout.SaveToLayer(KVFC::KVObjects::KVLayerObj::GetActiveLayer());
    static const char* const kTypes[] = {"kStaticText", "kPushButton", "kEditTextBox", "kCheckBox"};
    for (int64_t i = 0; i < n; ++i) {
        KVParametricObj control(TXString("RavidiDorodurControl"),
                                KVFC::Math::KVPoint2D(static_cast<double>(i % 10) * 60, -static_cast<double>(i / 10) * 20), 0);
        TXString text;
        control.SetParamString(TXString("type"), TXString(kTypes[i % 4]));
        text.Format("control%d", static_cast<int32_t>(i));
        control.SetParamString(TXString("constName"), text);
        text.Format("Label & <%d>", static_cast<int32_t>(i));
        control.SetParamString(TXString("label"), text);
        control.SetParamLong(TXString("id"), static_cast<int32_t>(4 + i));
        text.Format("{00000000-0000-0000-0000-%012d}", static_cast<int32_t>(i));
        control.SetParamString(TXString("__UUID"), text);
    }
}

void BM_LayoutXMLExport_CXMLSerializator(benchmark::State& state) {
    MakeLayer(state.range(0));
    for (auto _ : state) {
        TXString text;
        if (!CXMLSerializator().ExportToString(text)) state.SkipWithError("the export failed");
        benchmark::DoNotOptimize(text.GetLength());
    }
    state.SetComplexityN(state.range(0));
}

// The same tree through libxml2's own calls, with the same values left out.
void BM_LayoutXMLExport_LibXml2Tree(benchmark::State& state) {
    MakeLayer(state.range(0));
    static const std::map<std::string, std::string> kDefaults = {
        {"__locked", "false"}, {"type", "kStaticText"}, {"label", ""}, {"value", ""}, {"bValue", "false"},
        {"helpText", ""}, {"horzOffset", "0"}, {"vertOffset", "0"}, {"alignGroup", "0"}, {"alignEdge", "kRight"},
        {"alignMode", "kResize"}, {"visible", "true"}, {"enabled", "true"}, {"sizeToText", "true"},
        {"ctrlWidth", "16"}, {"ctrlHeight", "16"}, {"ctrlLinesCnt", "1"}, {"multiSelect", "false"},
        {"margin", "1"}, {"hasFrame", "false"}, {"isLeftCtrl", "false"}, {"__RightUUID", ""},
        {"__BottomUUID", ""}, {"__arrAlignments", ""}, {"imagePICT", "false"}, {"createCondition", ""},
        {"staticStyleType", "0"}, {"staticTextStyle", "kRegStyle"}, {"staticTextColor", "0:0:0"},
        {"popupResourceType", "Generic"}};
    const QNObjectHandle layer = KVFC::KVObjects::KVLayerObj::GetActiveLayer();
    for (auto _ : state) {
        RavidiDorodur::Controls::CLayoutData data;
        data.LoadFromLayer(layer);
        xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
        xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "RavidiDorodur");
        xmlDocSetRootElement(doc, root);
        xmlNodePtr layoutData = xmlNewChild(root, nullptr, BAD_CAST "LayoutData", nullptr);
        xmlNewTextChild(layoutData, nullptr, BAD_CAST "Name", BAD_CAST data.kNameID.GetCharPtr());
        xmlNodePtr controls = xmlNewChild(root, nullptr, BAD_CAST "Controls", nullptr);
        for (KVFC::KVObjects::KVObjectIterator it = KVFC::KVObjects::KVLayerObj(layer).GetMemberIterator(); *it; ++it) {
            if (!KVParametricObj::IsParametricObject(*it)) continue;
            KVParametricObj object(*it);
            xmlNodePtr control = xmlNewChild(controls, nullptr, BAD_CAST "Control", nullptr);
            TransformMatrix matrix{};
            HX_GetEntityMatrix(gCurrentHostCallback, *it, &matrix);
            xmlNewProp(control, BAD_CAST "name", BAD_CAST object.GetUniversalName().GetCharPtr());
            xmlNewProp(control, BAD_CAST "x", BAD_CAST std::to_string(static_cast<int32_t>(matrix.xOff)).c_str());
            xmlNewProp(control, BAD_CAST "y", BAD_CAST std::to_string(static_cast<int32_t>(matrix.yOff)).c_str());
            const int16_t count = object.GetParamCount();
            for (int16_t i = 0; i < count; ++i) {
                const TXString name = object.GetParamName(i);
                const TXString value = object.GetParamValue(i);
                auto found = kDefaults.find(name.GetCharPtr());
                if (found != kDefaults.end() && strcasecmp(found->second.c_str(), value.GetCharPtr()) == 0) continue;
                xmlNodePtr parameter = xmlNewTextChild(control, nullptr, BAD_CAST "Parameter", BAD_CAST value.GetCharPtr());
                xmlNewProp(parameter, BAD_CAST "Name", BAD_CAST name.GetCharPtr());
            }
        }
        xmlChar* bytes = nullptr;
        int size = 0;
        xmlDocDumpFormatMemoryEnc(doc, &bytes, &size, "UTF-8", 1);
        benchmark::DoNotOptimize(size);
        xmlFree(bytes);
        xmlFreeDoc(doc);
    }
    state.SetComplexityN(state.range(0));
}

// Each iteration imports the XML into a new empty layer, resets included, then deletes the layer.
void ImportEachIteration(benchmark::State& state, const TXString& xml) {
    KorvaneSim::SimDocument& document = KorvaneSim::GetDocument();
    const QNObjectHandle home = document.ActiveLayer();
    for (auto _ : state) {
        const QNObjectHandle layer = KVFC::KVObjects::KVLayerObj(TXString("Import")).GetHandle();
        document.SetActiveLayer(layer);
        if (!CXMLSerializator().ImportFromString(xml, TXString())) state.SkipWithError("the import failed");
        KorvaneSim::GetPluginObjects().DrainRecalculations();
        state.PauseTiming();
        document.SetActiveLayer(home);
        HX_DeleteObject(gCurrentHostCallback, layer, true);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// The import of n controls of mixed types, exported from a layer first.
void BM_LayoutXMLImport_CXMLSerializator(benchmark::State& state) {
    MakeLayer(state.range(0));
    TXString xml;
    if (!CXMLSerializator().ExportToString(xml)) state.SkipWithError("the export failed");
    ImportEachIteration(state, xml);
}

BENCHMARK(BM_LayoutXMLExport_CXMLSerializator)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutXMLExport_LibXml2Tree)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutXMLImport_CXMLSerializator)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same import at 1,000 and 3,000 controls: three times the controls, at most four times the time.
void BM_LayoutXMLImportGrowth_CXMLSerializator(benchmark::State& state) { BM_LayoutXMLImport_CXMLSerializator(state); }
BENCHMARK(BM_LayoutXMLImportGrowth_CXMLSerializator)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(2);

// A fresh host with an empty active layer; the form's XML for n controls.
TXString StartForm(int64_t n) {
    MakeLayer(0);
    return TXString(FormLayoutGenerator::TwoColumnFormLayout(static_cast<size_t>(n)).c_str());
}

void BM_LayoutFormImport(benchmark::State& state) { ImportEachIteration(state, StartForm(state.range(0))); }

// Runs the command on the imported form again and again: each run moves or numbers every control
// and has the host regenerate it.
template <void (*Command)(QNObjectHandle)>
void RunOnForm(benchmark::State& state) {
    const TXString xml = StartForm(state.range(0));
    if (!CXMLSerializator().ImportFromString(xml, TXString())) state.SkipWithError("the import failed");
    KorvaneSim::GetPluginObjects().DrainRecalculations();
    const QNObjectHandle layer = KorvaneSim::GetDocument().ActiveLayer();
    for (auto _ : state) {
        Command(layer);
        KorvaneSim::GetPluginObjects().DrainRecalculations();
    }
    state.SetComplexityN(state.range(0));
}

void Arrange(QNObjectHandle layer) { RavidiDorodur::Library::CControlArranger(layer).Arrange(); }
void Renumber(QNObjectHandle layer) { RavidiDorodur::Library::CControlArranger(layer).Renumber(4); }
void BM_LayoutFormArrange(benchmark::State& state) { RunOnForm<&Arrange>(state); }
void BM_LayoutFormRenumber(benchmark::State& state) { RunOnForm<&Renumber>(state); }

BENCHMARK(BM_LayoutFormImport)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LayoutFormArrange)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LayoutFormRenumber)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
