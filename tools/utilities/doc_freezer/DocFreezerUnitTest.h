// The document freezer's unit test: every host document (".kvx") of the test folder
// "UnitTests/DocFreezer" is opened as the active document and asserted against its frozen twin
// (".bin") beside it. A document whose file name holds ".NOT", in any case, is expected to fail:
// its differences are kept quiet, and a match is the failure. Nothing in the module hands the test
// to the host; a caller runs DocFreezerUnitTest with the environment it reports into.
#pragma once

#include <cstdint>

#include "foundation/tools/IDocumentFreezerAsserter.h"
#include "korvane/IFolderContentListener.h"
#include "korvane/IUnitTest.h"
#include "sdk/HostBoundary.h"
#include "sdk/TXString.h"

namespace Korvane {
class IFileIdentifier;
class IFolderLocation;
}  // namespace Korvane

namespace TesterFreezer {

// What a run of the test is given: the environment it reports into (borrowed).
struct SUnitTestContext {
    Korvane::Debug::IUnitTestEnvironment* environment = nullptr;
};

void DocFreezerUnitTest(SUnitTestContext& test);

// Points `folder` at the test folder: "../<name>" below base folder 2 (flag true), else <name>
// below base folder 1; a folder found in neither is a message, and the test goes on.
void LocateTestFolder(const TXString& folderName, Korvane::IFolderLocation* folder, SUnitTestContext& test);

class CSketchUpTestFolderListener : public Korvane::Filing::IFolderContentListener,
                                    public KVFC::Tools::IDocumentFreezerAsserter {
public:
    explicit CSketchUpTestFolderListener(SUnitTestContext& test);
    ~CSketchUpTestFolderListener() override;
    CSketchUpTestFolderListener(const CSketchUpTestFolderListener&) = delete;
    CSketchUpTestFolderListener& operator=(const CSketchUpTestFolderListener&) = delete;

    // False when the host gave no file identifier for the frozen twin: nothing can be asserted.
    bool IsReady() const { return fFrozenFile != nullptr; }

    int32_t OnFolder(Korvane::IFolderLocation* folder) override;
    // Asserts one document of the folder; other files are skipped. Answers 0.
    int32_t OnFile(Korvane::IFileIdentifier* file) override;
    // Throws what a callback of the last walk threw (after the walk has returned).
    void RethrowIfFailed() { fWalk.RethrowIfFailed(); }

    // To the environment's failure report, unless the document is expected to fail.
    void ReportFailure(const TXString& message, const char* sourceFile, int32_t line) override;
    void ReportMessage(const TXString& message, const char* sourceFile, int32_t line) override;

private:
    static constexpr int32_t kStopWalk = 1;
    int32_t TakeFile(Korvane::IFileIdentifier* file);
    HostCallTunnel fWalk;
    SUnitTestContext& fTest;
    Korvane::IFileIdentifier* fFrozenFile = nullptr;
    bool fExpectFailure = false;
};

}  // namespace TesterFreezer
