// TXString beside std::string: construction, assignment, appending, comparison and search over
// texts of 8, 100 and 10,000 characters. Each pair of benchmarks does the same work, so the
// ratio of their times is what matters.
//
// ratio: BM_Construct_TXString / BM_Construct_StdString
// ratio: BM_Assign_TXString / BM_Assign_StdString
// ratio: BM_Append_TXString / BM_Append_StdString
// ratio: BM_AppendPieces_TXString / BM_AppendPieces_StdString
// ratio: BM_Compare_TXString / BM_Compare_StdString
// ratio: BM_Find_TXString / BM_Find_StdString
// Heap policy: the default allocator, as glibc starts it, for every row (nothing set).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kvmm/KVMM.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace {

// Letters without the search pattern's letters, so a search runs to the pattern at the end.
std::string MakeText(size_t length) {
    std::string text;
    for (size_t i = 0; text.size() < length; ++i) text.push_back(static_cast<char>('a' + i % 23));
    return text;
}

// The same text as a terminated C string on the heap. A short std::string keeps its characters
// inside itself on the stack, next to the string under test, and the stores of one then stall
// the loads of the other in ways that depend only on the frame layout.
std::vector<char> MakeCText(size_t length) {
    const std::string text = MakeText(length);
    return std::vector<char>(text.c_str(), text.c_str() + length + 1);
}

const char* kPattern = "xyz";

std::string TextWithPatternAtEnd(size_t length) {
    std::string text = MakeText(length);
    text.replace(length - 3, 3, kPattern);
    return text;
}

// ---- construct ----

void BM_Construct_TXString(benchmark::State& state) {
    const std::vector<char> text = MakeCText(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        TXString s(text.data());
        benchmark::DoNotOptimize(s.GetCharPtr());
    }
}

void BM_Construct_StdString(benchmark::State& state) {
    const std::vector<char> text = MakeCText(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        std::string s(text.data());
        benchmark::DoNotOptimize(s.data());
    }
}

// ---- assign (into a string that already has room) ----

void BM_Assign_TXString(benchmark::State& state) {
    const TXString source(MakeText(static_cast<size_t>(state.range(0))).c_str());
    TXString target;
    for (auto _ : state) {
        target = source;
        benchmark::DoNotOptimize(target.GetCharPtr());
        benchmark::ClobberMemory();
    }
}

void BM_Assign_StdString(benchmark::State& state) {
    const std::string source = MakeText(static_cast<size_t>(state.range(0)));
    std::string target;
    for (auto _ : state) {
        target = source;
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}

// ---- append (a C string onto a fresh string) ----

void BM_Append_TXString(benchmark::State& state) {
    const std::vector<char> text = MakeCText(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        TXString s;
        s.AppendCString(text.data());
        benchmark::DoNotOptimize(s.GetCharPtr());
    }
}

void BM_Append_StdString(benchmark::State& state) {
    const std::vector<char> text = MakeCText(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        std::string s;
        s.append(text.data());
        benchmark::DoNotOptimize(s.data());
    }
}

// ---- append in 8-character pieces until the text is built ----

void BM_AppendPieces_TXString(benchmark::State& state) {
    const size_t length = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        TXString s;
        while (s.GetLength() < length) s.AppendCString("abcdefgh");
        benchmark::DoNotOptimize(s.GetCharPtr());
    }
}

void BM_AppendPieces_StdString(benchmark::State& state) {
    const size_t length = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        std::string s;
        while (s.size() < length) s.append("abcdefgh");
        benchmark::DoNotOptimize(s.data());
    }
}

// ---- compare (equal texts: the whole text is read) ----

void BM_Compare_TXString(benchmark::State& state) {
    const std::string text = MakeText(static_cast<size_t>(state.range(0)));
    const TXString a(text.c_str());
    const TXString b(text.c_str());
    for (auto _ : state) benchmark::DoNotOptimize(a.Compare(b));
}

void BM_Compare_StdString(benchmark::State& state) {
    const std::string a = MakeText(static_cast<size_t>(state.range(0)));
    const std::string b = a;
    for (auto _ : state) benchmark::DoNotOptimize(a.compare(b));
}

// ---- find (the pattern sits at the end) ----

void BM_Find_TXString(benchmark::State& state) {
    const TXString text(TextWithPatternAtEnd(static_cast<size_t>(state.range(0))).c_str());
    for (auto _ : state) benchmark::DoNotOptimize(text.Find(kPattern));
}

void BM_Find_StdString(benchmark::State& state) {
    const std::string text = TextWithPatternAtEnd(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(text.find(kPattern));
}

#define QB_STRING_BENCH(name) BENCHMARK(name)->Arg(8)->Arg(100)->Arg(10000)

QB_STRING_BENCH(BM_Construct_TXString);
QB_STRING_BENCH(BM_Construct_StdString);
QB_STRING_BENCH(BM_Assign_TXString);
QB_STRING_BENCH(BM_Assign_StdString);
QB_STRING_BENCH(BM_Append_TXString);
QB_STRING_BENCH(BM_Append_StdString);
QB_STRING_BENCH(BM_AppendPieces_TXString);
QB_STRING_BENCH(BM_AppendPieces_StdString);
QB_STRING_BENCH(BM_Compare_TXString);
QB_STRING_BENCH(BM_Compare_StdString);
QB_STRING_BENCH(BM_Find_TXString);
QB_STRING_BENCH(BM_Find_StdString);

}  // namespace

int main(int argc, char** argv) {
    // Long texts live in the host partition, as they do once the host has called the module.
    gMainPartition = KVMM::Partition::GetPartitionByIdentifier("KVMainPartition", true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
