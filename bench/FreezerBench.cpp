// Freezing and asserting documents of 10^3, 10^4 and 10^5 loci and lines beside writing and
// reading the same number of items straight through the host's file of typed items: the
// freezer's time per object stays the same across sizes (growth from n to 10 n at most 15), and
// so does the host's file of typed items, on growth lines of its own: the freezer's limit is fixed,
// not widened by the file's growth.
//
// ratio: BM_FreezeDocument / BM_WriteItemsDirectly growth <= 15 fixed
// ratio: BM_AssertDocument / BM_ReadItemsDirectly growth <= 15 fixed
// growth: BM_WriteItemsDirectly <= 15 @ 1000,10000
// growth: BM_WriteItemsDirectly <= 15 @ 10000,100000
// growth: BM_ReadItemsDirectly <= 15 @ 1000,10000
// growth: BM_ReadItemsDirectly <= 15 @ 10000,100000
// Heap policy: the default allocator, as glibc starts it, for every row (nothing set).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchHost.h"
#include "SimDocument.h"
#include "foundation/tools/CDocumentFreezer.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/ITextFile.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace {

std::string BenchPath() {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/qb-freezer-bench-" + std::to_string(::getpid()) +
           ".frz";
}

// A fresh host whose active layer holds `count` objects, loci and lines in turn.
void FillDocument(int64_t count) {
    ConnectBenchHost();
    KorvaneSim::SimDocument& doc = KorvaneSim::GetDocument();
    for (int64_t i = 0; i < count; ++i) {
        KorvaneSim::SimDrawObject object;
        const double v = static_cast<double>(i);
        if (i % 2 == 0) {
            object.type = KorvaneSim::SimType::kLocus2D;
            object.point = WorldPt{-v, v};
        } else {
            object.type = KorvaneSim::SimType::kLine;
            object.start = WorldPt{0.0, v};
            object.end = WorldPt{v, 0.0};
        }
        doc.Add(object);
    }
}

KCOMPtr<Korvane::IFileIdentifier> Identifier(const std::string& path) {
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    file->SetFromFullPath(TXString(path.c_str()));
    return file;
}

// The items (lines) of a frozen file.
int64_t ItemsOf(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    int64_t lines = 0;
    for (int c; f && (c = std::fgetc(f)) != EOF;)
        if (c == '\n') ++lines;
    if (f) std::fclose(f);
    return lines;
}

// A document of `count` objects frozen into the benchmark's file: the file, its identifier and the
// number of items it holds; the file goes when the setup ends.
struct FrozenSetup {
    explicit FrozenSetup(int64_t count) : path(BenchPath()) {
        FillDocument(count);
        file = Identifier(path);
        KVFC::Tools::CDocumentFreezer().FreezeDocument(file.Get(), 0);
        items = ItemsOf(path);
    }
    ~FrozenSetup() { ::unlink(path.c_str()); }
    std::string path;
    KCOMPtr<Korvane::IFileIdentifier> file;
    int64_t items = 0;
};

void BM_FreezeDocument(benchmark::State& state) {
    FrozenSetup setup(state.range(0));
    for (auto _ : state)
        if (!KVFC::Tools::CDocumentFreezer().FreezeDocument(setup.file.Get(), 0)) state.SkipWithError("freeze failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AssertDocument(benchmark::State& state) {
    FrozenSetup setup(state.range(0));
    for (auto _ : state) {
        int32_t level = 0;
        if (!KVFC::Tools::CDocumentFreezer().AssertDocument(setup.file.Get(), level, nullptr))
            state.SkipWithError("assert failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// As many items as the freezer's file holds, written as texts and reals alone.
void BM_WriteItemsDirectly(benchmark::State& state) {
    FrozenSetup setup(state.range(0));
    const TXString tag("Lc2D:B");
    for (auto _ : state) {
        KCOMPtr<Korvane::ITextFile> out(Korvane::IID_TextFile);
        out->Open(setup.file.Get());
        for (int64_t i = 0; i < setup.items; ++i) {
            const double value = static_cast<double>(i);
            if (i % 2 == 0) out->WriteText(tag, 1);
            else out->WriteReal(sizeof value, &value);
        }
        out->Close();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The freezer's file read item by item, each read trying the kinds until one fits.
void BM_ReadItemsDirectly(benchmark::State& state) {
    FrozenSetup setup(state.range(0));
    for (auto _ : state) {
        KCOMPtr<Korvane::ITextFile> in(Korvane::IID_TextFile);
        in->OpenRead(setup.file.Get(), 0);
        TXString text;
        for (int64_t i = 0; i < setup.items; ++i) {
            double value = 0;
            uint64_t size = sizeof value;
            uint8_t byte = 0;
            int16_t s = 0;
            uint64_t count = 0;
            int32_t n = 0;
            if (in->ReadText(text) != 0 && in->ReadReal(&size, &value) != 0 && in->ReadByte(&byte) != 0 &&
                in->ReadShort(&s) != 0 && in->ReadCount(&count) != 0)
                in->ReadInt(&n);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_FreezeDocument)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssertDocument)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteItemsDirectly)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadItemsDirectly)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
