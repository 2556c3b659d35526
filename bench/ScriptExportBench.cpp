// The Python export's XML block (every "#" as "%NUM", every line break a new comment line) on 1 MB
// and 4 MB of layout XML with 50,000 "#" and line breaks a megabyte, beside one pass over
// std::string that copies the runs between them and makes the same text (checked); and the Include export of a layout of 1,000 controls
// beside the same export of 250, which it may take at most 4.5 times as long as; and both without
// the layout XML block.
//
// ratio: BM_PythonXMLBlock / BM_PythonXMLBlockStdString <= 2
// ratio: BM_IncludeExport1000 / BM_IncludeExport250 <= 4.5
// ratio: BM_IncludeScriptOnly1000 / BM_IncludeScriptOnly250 <= 4.5
// Heap policy: the default allocator, as glibc starts it, for every row (nothing set).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <new>
#include <string>

#include "BenchHost.h"
#include "SimDocument.h"
#include "SimPluginObjects.h"
#include "foundation/objects/KVParametricObj.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/ModuleEntry.h"
#include "sdk/HXObjectOperations.h"
#include "tools/dialog_builder/CExtObjLink.h"
#include "tools/dialog_builder/controls/CExtObjDBControl.h"
#include "tools/dialog_builder/library/scripts/CExportDVScript.h"
#include "tools/dialog_builder/library/walks/CLayerTraverser.h"

namespace {

// Lines of layout XML to the size, with about 50,000 "#" and line breaks (a CR LF counted once) a
// megabyte; every fifth line ends in CR LF.
std::string LayoutXML(size_t megabytes) {
    static const char* const kLines[] = {"    <Parameter Name=\"ctrlWidth\">#g</Parameter>",
                                         "    <Parameter Name=\"label\">Item #2 of #5</Parameter>",
                                         "  <Parameter Name=\"helpText\">#</Parameter>",
                                         "  <Parameter Name=\"ctrlHeight\">#h</Parameter>"};
    std::string text;
    const size_t size = megabytes << 20;
    for (size_t i = 0; text.size() < size; ++i) {
        text += kLines[i % 4];
        text += (i % 5 == 0) ? "\r\n" : "\n";
    }
    return text;
}

// The "#" and line breaks a megabyte of the text holds.
double SpecialsPerMegabyte(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '#' || text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++count;
    return static_cast<double>(count) * (1 << 20) / static_cast<double>(text.size());
}

// The peer: one pass that copies the runs between the bytes it rewrites in one append each.
std::string PythonBlockStdString(const std::string& xml) {
    std::string out = "#";
    out.reserve(xml.size() + xml.size() / 8);
    const char* at = xml.data();
    const char* const end = at + xml.size();
    const char* run = at;
    for (; at < end; ++at) {
        const char c = *at;
        if (c != '#' && c != '\r' && c != '\n') continue;
        out.append(run, static_cast<size_t>(at - run));
        if (c == '#') {
            out += "%NUM";
        } else {
            if (c == '\r' && at + 1 < end && at[1] == '\n') ++at;
            out += "\r\n# ";
        }
        run = at + 1;
    }
    out.append(run, static_cast<size_t>(end - run));
    return out;
}

void BM_PythonXMLBlockStdString(benchmark::State& state) {
    const std::string xml = LayoutXML(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(PythonBlockStdString(xml));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
    state.counters["specials_per_MB"] = SpecialsPerMegabyte(xml);
}

void BM_PythonXMLBlock(benchmark::State& state) {
    ConnectBenchHost();
    const std::string bytes = LayoutXML(static_cast<size_t>(state.range(0)));
    const TXString xml(bytes.c_str());
    TXString out;
    // Both sides make the same bytes.
    if (!RavidiDorodur::Library::DVExporter::EscapeXMLForPython(xml, out) ||
        std::string(out.GetCharPtr(), out.GetLength()) != PythonBlockStdString(bytes)) {
        state.SkipWithError("the XML block differs from the peer's");
        return;
    }
    for (auto _ : state) {
        RavidiDorodur::Library::DVExporter::EscapeXMLForPython(xml, out);
        benchmark::DoNotOptimize(out.GetLength());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.GetLength()));
    state.counters["specials_per_MB"] = SpecialsPerMegabyte(bytes);
}

int32_t BuilderEntry(int32_t action, void* moduleInfo, const KVIID* classID, IKVUnknown** iface, HostCallbackPtr callback) {
    InitializeHostSDK(callback);
    SetCurrentHostCallback(callback);
    using RavidiDorodur::CExtObjDBControl;
    using RavidiDorodur::CExtObjLink;
    if (action == Korvane::kActionRegister) {
        KCOMRegisterClass(*CExtObjDBControl::GetClassID(), Korvane::kKindParametric, moduleInfo, 1);
        KCOMRegisterClass(*CExtObjLink::GetClassID(), Korvane::kKindParametric, moduleInfo, 1);
    } else if (action == Korvane::kActionCreate) {
        if (*classID == *CExtObjDBControl::GetClassID()) *iface = new (std::nothrow) CExtObjDBControl(callback);
        if (*classID == *CExtObjLink::GetClassID()) *iface = new (std::nothrow) CExtObjLink(callback);
        return *iface ? Korvane::kEntryOk : Korvane::kEntryFailed;
    } else if (action == Korvane::kActionRelease) {
        delete *iface;
    }
    return Korvane::kEntryOk;
}

// A column of n controls, each below the one before, written with its strings into one script.
void IncludeExport(benchmark::State& state, int64_t n, bool withXML) {
    KorvaneSim::SimHost& host = ConnectBenchHost();
    host.RegisterModule(host.AttachModule(&BuilderEntry));
    SetCurrentHostCallback(host.Callback());
    static const char* kTypes[] = {"kStaticText", "kPushButton", "kCheckBox", "kEditTextBox", "kTextPopup"};
    for (int64_t k = 0; k < n; ++k) {
        KVFC::KVObjects::KVParametricObj object(TXString("RavidiDorodurControl"), KVFC::Math::KVPoint2D(0, -40.0 * k), 0);
        object.SetParamString(TXString("type"), TXString(kTypes[k % 5]));
        object.SetParamLong(TXString("id"), static_cast<int32_t>(k + 4));
        std::string name = "Control" + std::to_string(k);
        object.SetParamString(TXString("constName"), TXString(name.c_str()));
    }
    const std::string path = (std::filesystem::temp_directory_path() / "qb-bench-include.dv").string();
    for (auto _ : state) {
        RavidiDorodur::Library::DVExporter::CExportDVScript exporter;
        const QNObjectHandle layer = KorvaneSim::GetDocument().ActiveLayer();
        exporter.Context().layout.LoadFromLayer(layer);
        exporter.Context().layout.Normalize();
        exporter.Context().layout.kExportIndexedResource = true;
        exporter.Context().layout.SetExportXMLInScript(withXML);
        RavidiDorodur::Library::CLayerTraverser traverser(layer);
        KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
        file->SetFromFullPath(TXString(path.c_str()));
        exporter.WriteScriptFile(file.Get(), traverser, true, false);
    }
    std::filesystem::remove(path);
    host.ReleaseDefinitions();
    KorvaneSim::GetDocument().CloseAuxData();
}

void BM_IncludeExport250(benchmark::State& state) { IncludeExport(state, 250, true); }
void BM_IncludeExport1000(benchmark::State& state) { IncludeExport(state, 1000, true); }
// The same without the layout XML block, whose serializer is measured apart by this difference.
void BM_IncludeScriptOnly250(benchmark::State& state) { IncludeExport(state, 250, false); }
void BM_IncludeScriptOnly1000(benchmark::State& state) { IncludeExport(state, 1000, false); }

BENCHMARK(BM_PythonXMLBlockStdString)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PythonXMLBlock)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IncludeExport250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncludeExport1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncludeScriptOnly250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncludeScriptOnly1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
