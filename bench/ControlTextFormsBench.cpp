// The control record's list-text escape codes on 100 KB of list text beside a single-pass coder over
// std::string that does the same replacements; and a layout built of 100 alike-named controls
// placed one after the other, counting how often a placement reads each control already there.
//
// ratio: BM_EncodeListText / BM_EncodeStdString <= 2
// ratio: BM_DecodeListText / BM_DecodeStdString <= 2
// Heap policy: freed memory stays with the process and no block is mapped apart (KeepFreedMemory),
// set before main, the same for every row.
#include <benchmark/benchmark.h>

#include <new>
#include <string>

#include "BenchCheck.h"
#include "BenchHost.h"
#include "SimDocument.h"
#include "SimPluginObjects.h"
#include "SimRecords.h"
#include "foundation/objects/KVParametricObj.h"
#include "korvane/ModuleEntry.h"
#include "sdk/HXObjectOperations.h"
#include "tools/dialog_builder/CExtObjLink.h"
#include "tools/dialog_builder/controls/CExtObjDBControl.h"
#include "tools/dialog_builder/controls/ControlTextForms.h"

namespace {

// Rows free blocks of megabytes and fill them again; they stay with the process, as in a host that
// has run a while, rather than faulting in again at every iteration.
[[maybe_unused]] const bool kHeapPolicy = KeepFreedMemory();

// 100 KB of list choices: words with every separator now and then.
std::string ListText() {
    static const char* kWords[] = {"Red", "a;b", "size_x", "1.5", "(note)", "[x]", "p|q", "k:v", "one,two", "A&B", "plain"};
    std::string text;
    for (size_t i = 0; text.size() < 100 * 1024; ++i) {
        text += kWords[i % 11];
        text += ' ';
    }
    return text;
}

std::string EncodeStdString(const std::string& in) {
    std::string out;
    out.reserve(in.size() + in.size() / 4);
    for (char c : in) {
        switch (c) {
            case '&': out += "&AMP"; break;
            case '_': out += "&UND"; break;
            case ':': out += "&DDT"; break;
            case ';': out += "&DCM"; break;
            case '(': out += "&OSB"; break;
            case ')': out += "&CSB"; break;
            case '[': out += "&OAB"; break;
            case ']': out += "&CAB"; break;
            case '.': out += "&DOT"; break;
            case ',': out += "&CMA"; break;
            case '|': out += "&UPL"; break;
            default: out += c; break;
        }
    }
    return out;
}

char Plain(const char* p) {
    switch (p[1]) {
        case 'A': return p[2] == 'M' && p[3] == 'P' ? '&' : 0;
        case 'U': return p[2] == 'N' && p[3] == 'D' ? '_' : p[2] == 'P' && p[3] == 'L' ? '|' : 0;
        case 'D': return p[2] == 'D' && p[3] == 'T' ? ':' : p[2] == 'C' && p[3] == 'M' ? ';' : p[2] == 'O' && p[3] == 'T' ? '.' : 0;
        case 'O': return p[2] == 'S' && p[3] == 'B' ? '(' : p[2] == 'A' && p[3] == 'B' ? '[' : 0;
        case 'C': return p[2] == 'S' && p[3] == 'B' ? ')' : p[2] == 'A' && p[3] == 'B' ? ']' : p[2] == 'M' && p[3] == 'A' ? ',' : 0;
        default: return 0;
    }
}

std::string DecodeStdString(const std::string& in) {
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '&' && i + 3 < in.size()) {
            if (const char c = Plain(in.data() + i)) {
                out += c;
                i += 3;
                continue;
            }
        }
        out += in[i];
    }
    return out;
}

std::string BytesOf(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

// Ours and the peer make the same bytes of the same list text, both ways; checked once, outside
// any timing.
bool BothCodeAlike() {
    static const bool same = [] {
        ConnectBenchHost();
        const std::string plain = ListText(), coded = EncodeStdString(plain);
        return BytesOf(RavidiDorodur::Controls::EncodeListText(TXString(plain.c_str()))) == coded &&
               BytesOf(RavidiDorodur::Controls::DecodeListText(TXString(coded.c_str()))) == DecodeStdString(coded) &&
               DecodeStdString(coded) == plain;
    }();
    return same;
}

bool CheckCoding(benchmark::State& state) {
    return SameResultOrSkip(state, BothCodeAlike(), "ours and the std::string coder make different text");
}

void BM_EncodeStdString(benchmark::State& state) {
    if (!CheckCoding(state)) return;
    const std::string text = ListText();
    for (auto _ : state) benchmark::DoNotOptimize(EncodeStdString(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_EncodeListText(benchmark::State& state) {
    if (!CheckCoding(state)) return;
    ConnectBenchHost();
    const TXString text(ListText().c_str());
    for (auto _ : state) benchmark::DoNotOptimize(RavidiDorodur::Controls::EncodeListText(text).GetLength());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.GetLength()));
}

void BM_DecodeStdString(benchmark::State& state) {
    if (!CheckCoding(state)) return;
    const std::string text = EncodeStdString(ListText());
    for (auto _ : state) benchmark::DoNotOptimize(DecodeStdString(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_DecodeListText(benchmark::State& state) {
    if (!CheckCoding(state)) return;
    ConnectBenchHost();
    const TXString text(EncodeStdString(ListText()).c_str());
    for (auto _ : state) benchmark::DoNotOptimize(RavidiDorodur::Controls::DecodeListText(text).GetLength());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.GetLength()));
}

// The builder's two plug-in objects, registered as the module entry registers them.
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

// 100 controls of one default name, each placed and recalculated in turn: the k-th takes the
// name with the number k - 1 after meeting every name before it.
void BM_AlikeNamedPlacements(benchmark::State& state) {
    const int64_t n = state.range(0);
    uint64_t siblingReads = 0, siblings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KorvaneSim::SimHost& host = ConnectBenchHost();
        host.RegisterModule(host.AttachModule(&BuilderEntry));
        SetCurrentHostCallback(host.Callback());
        std::vector<QNObjectHandle> placed;
        state.ResumeTiming();
        for (int64_t k = 0; k < n; ++k) {
            KVFC::KVObjects::KVParametricObj object(TXString("RavidiDorodurControl"), KVFC::Math::KVPoint2D(0, -40.0 * k), 0);
            object.SetParamString(TXString("type"), TXString("kStaticText"));
            state.PauseTiming();
            std::vector<uint64_t> before;
            for (QNObjectHandle sibling : placed)
                before.push_back(KorvaneSim::GetRecords().FieldReads(KorvaneSim::GetPluginObjects().ParameterRecord(sibling), 5));
            state.ResumeTiming();
            HX_ResetObject(host.Callback(), object.GetHandle());
            KorvaneSim::GetPluginObjects().DrainRecalculations();
            state.PauseTiming();
            for (size_t i = 0; i < placed.size(); ++i)
                siblingReads += KorvaneSim::GetRecords().FieldReads(KorvaneSim::GetPluginObjects().ParameterRecord(placed[i]), 5) - before[i];
            siblings += placed.size();
            placed.push_back(object.GetHandle());
            state.ResumeTiming();
        }
        state.PauseTiming();
        host.ReleaseDefinitions();
        KorvaneSim::GetDocument().CloseAuxData();
        state.ResumeTiming();
    }
    // Reads of an earlier control's record per placement that had it as a sibling: 1.
    state.counters["sibling_reads_per_placement"] = siblings ? static_cast<double>(siblingReads) / static_cast<double>(siblings) : 0;
}

BENCHMARK(BM_EncodeStdString)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeListText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeStdString)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeListText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AlikeNamedPlacements)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
