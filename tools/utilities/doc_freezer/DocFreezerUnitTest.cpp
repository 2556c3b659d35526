/*
 * Runs the freezer's unit test over a folder of documents. DocFreezerUnitTest points a folder
 * location at the test folder with LocateTestFolder and walks it with a listener; each file
 * reaches TakeFile through the fWalk tunnel, which opens a matching document, asserts it against
 * its ".bin" twin and then ends it. Reports pass through the listener to the environment, with
 * failures dropped while fExpectFailure is set, and an exception thrown in a callback is rethrown
 * once the walk has returned.
 */
#include "tools/utilities/doc_freezer/DocFreezerUnitTest.h"

#include "foundation/tools/CDocumentFreezer.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/IFolderContentService.h"
#include "korvane/IFolderLocation.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"

namespace TesterFreezer {

namespace {
// The source name and fixed line numbers attached to the test's own reports.
constexpr const char* kSourceFile = "Source\\TesterFreezer\\DocFreezerUnitTest";
constexpr int32_t kFolderNotFoundLine = 122;
constexpr int32_t kExpectedToFailLine = 79;

bool FolderExists(Korvane::IFolderLocation* folder) {
    bool exists = false;
    return folder->ExistsOnDisk(&exists) == 0 && exists;
}

// The last part of a path, after its last separator of either kind.
TXString FileNameOf(const TXString& path) {
    // A negative result means there is no separator: "a/b\x.NOT.kvx" gives "x.NOT.kvx", and
    // "x.kvx" stays whole.
    const int64_t separator = path.ReverseFindOneOf("/\\");
    return separator < 0 ? path : path.Mid(static_cast<size_t>(separator) + 1);
}
}  // namespace

void LocateTestFolder(const TXString& folderName, Korvane::IFolderLocation* folder, SUnitTestContext& test) {
    KCOMPtr<Korvane::IPluginFolderService> service(Korvane::IID_PluginFolderService);
    if (!service) return;
    // Each try sets the location, hands it to the service and then checks the disk; the second try
    // replaces the first.
    folder->SetInBaseFolder(2, true, TXString("../") + folderName);
    service->SetFolder(folder);
    if (FolderExists(folder)) return;
    folder->SetInBaseFolder(1, false, folderName);
    service->SetFolder(folder);
    if (FolderExists(folder)) return;
    if (!test.environment) return;
    test.environment->ReportMessage(TXString("The SketchUp unit test files folder not found: ") + folderName, kSourceFile,
                                    kFolderNotFoundLine);
}

void DocFreezerUnitTest(SUnitTestContext& test) {
    KCOMPtr<Korvane::IFolderLocation> folder(Korvane::IID_FolderLocation);
    if (!folder) return;
    KCOMPtr<Korvane::IPluginFolderService> service(Korvane::IID_PluginFolderService);
    if (!service) return;
    // Here the service only has to exist; LocateTestFolder obtains its own.
    service.Release();
    LocateTestFolder("UnitTests/DocFreezer", folder.Get(), test);
    CSketchUpTestFolderListener listener(test);
    if (!listener.IsReady()) return;
    folder->WalkContent(&listener, 0);
    listener.RethrowIfFailed();
}

CSketchUpTestFolderListener::CSketchUpTestFolderListener(SUnitTestContext& test) : fTest(test) {
    // One identifier is reused for every file's twin; Detach moves its reference into fFrozenFile,
    // which the destructor releases.
    KCOMPtr<Korvane::IFileIdentifier> frozen(Korvane::IID_FileIdentifier);
    fFrozenFile = frozen.Detach();
}

CSketchUpTestFolderListener::~CSketchUpTestFolderListener() {
    if (fFrozenFile) fFrozenFile->Release();
}

int32_t CSketchUpTestFolderListener::OnFolder(Korvane::IFolderLocation*) { return 0; }

// Called by the host during the walk: a failure stops the walk and is kept for the caller.
int32_t CSketchUpTestFolderListener::OnFile(Korvane::IFileIdentifier* file) {
    return fWalk.Call(HostEntry::kFolderWalk, kStopWalk, [this, file] { return TakeFile(file); });
}

int32_t CSketchUpTestFolderListener::TakeFile(Korvane::IFileIdentifier* file) {
    if (!file || !fFrozenFile || !gSDK) return 0;
    TXString extension;
    if (file->GetFileExtension(extension) != 0 || !extension.EqualNoCase("kvx")) return 0;
    TXString path;
    if (file->GetFullPath(path) != 0) return 0;
    fFrozenFile->SetFromFullPath(path);
    // The twin has the same path with the extension swapped: ".../Door.kvx" becomes
    // ".../Door.bin".
    fFrozenFile->SetExtension("bin");
    // Only the file's own name may mark it: a folder such as "x.Notes" above it must not.
    TXString name = FileNameOf(path);
    name.MakeUpper();
    // Set before the assert so that ReportFailure filters this file's differences: "wall.not.kvx"
    // matches, while "notes.kvx" does not because ".NOT" needs the dot.
    fExpectFailure = name.Find(".NOT") >= 0;
    path.MakeUpper();
    ReportMessage(TXString("Asserting file: ") + path, nullptr, 0);
    if (!gSDK->OpenDocumentFileAsActive(file, 0)) {
        // Nothing was opened: no assert, and no end, which would close the user's document.
        TXString shown;
        file->GetFullPath(shown);
        if (fTest.environment)
            fTest.environment->ReportFailure(TXString("Cannot open test document: ") + shown, kSourceFile, 0);
        return 0;
    }
    KVFC::Tools::CDocumentFreezer freezer;
    int32_t level = 0;
    // A true answer on a file expected to fail is itself reported as a failure.
    if (freezer.AssertDocument(fFrozenFile, level, this) && fExpectFailure && fTest.environment)
        fTest.environment->ReportFailure("File expected to fail", kSourceFile, kExpectedToFailLine);
    // Ends the document opened above before the walk moves on to the next file.
    gSDK->EndOpenedDocument();
    return 0;
}

void CSketchUpTestFolderListener::ReportFailure(const TXString& message, const char* sourceFile, int32_t line) {
    // The open failure in TakeFile reports straight to the environment, so this filter never
    // quiets it.
    if (fExpectFailure || !fTest.environment) return;
    fTest.environment->ReportFailure(message, sourceFile ? sourceFile : "", line);
}

void CSketchUpTestFolderListener::ReportMessage(const TXString& message, const char* sourceFile, int32_t line) {
    if (!fTest.environment) return;
    fTest.environment->ReportMessage(message, sourceFile ? sourceFile : "", line);
}

}  // namespace TesterFreezer
