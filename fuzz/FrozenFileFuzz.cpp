// Frozen-document files: the standard document asserted against any bytes never crashes, leaks
// or reads what was never written; with and without an asserter the answer is the same, an
// answer of true reports nothing, and a walk stops at its first difference.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzHost.h"
#include "SimFiles.h"
#include "StandardDocument.h"
#include "foundation/tools/CDocumentFreezer.h"
#include "kvmm/KVMM.h"
#include "korvane/IFileIdentifier.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace {

class CountingAsserter : public KVFC::Tools::IDocumentFreezerAsserter {
public:
    void ReportFailure(const TXString& message, const char* sourceUnit, int32_t) override {
        if (!sourceUnit || message.GetLength() == 0) std::abort();
        ++failures;
    }
    void ReportMessage(const TXString&, const char*, int32_t) override { std::abort(); }
    int failures = 0;
};

std::string InputPath() {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/qb-frozen-fuzz-" + std::to_string(::getpid()) + ".frz";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorvaneSim::SimHost& host = ResetFuzzHost();
    BuildStandardDocument();
    const std::string path = InputPath();
    if (!KorvaneSim::WriteWholeFile(path, std::string(reinterpret_cast<const char*>(data), size))) std::abort();
    const size_t blocks = host.MainPartition()->LiveBlocks();
    {
        KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
        if (!file || file->SetFromFullPath(TXString(path.c_str())) != 0) std::abort();
        CountingAsserter asserter;
        int32_t level = 5;
        const bool matched = KVFC::Tools::CDocumentFreezer().AssertDocument(file.Get(), level, &asserter);
        int32_t silentLevel = 5;
        const bool silent = KVFC::Tools::CDocumentFreezer().AssertDocument(file.Get(), silentLevel, nullptr);
        if (matched != silent || level != silentLevel) std::abort();
        if (matched && asserter.failures != 0) std::abort();
        // The first difference ends the walk; only the texture check reports a second, its count
        // being read after a begin tag that did not match.
        if (asserter.failures > 2) std::abort();
    }
    ::unlink(path.c_str());
    if (host.MainPartition()->LiveBlocks() != blocks || KorvaneSim::GetFileState().liveObjects != 0) std::abort();
    CheckFuzzHost();
    return 0;
}
