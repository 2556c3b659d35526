// What the freezer tests share: files in a folder of their own, the host's file identifiers, an
// asserter that records what it hears, the frozen-file checker, and freezing and asserting the
// document through the freezer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "foundation/tools/CDocumentFreezer.h"
#include "korvane/IFileIdentifier.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

struct FreezerFailure {
    std::string message;
    std::string unit;
    int32_t line = 0;
};

class RecordingAsserter : public KVFC::Tools::IDocumentFreezerAsserter {
public:
    void ReportFailure(const TXString& message, const char* sourceUnit, int32_t line) override {
        failures.push_back({std::string(message.GetCharPtr(), message.GetLength()), sourceUnit ? sourceUnit : "", line});
    }
    void ReportMessage(const TXString&, const char*, int32_t) override { ++messages; }
    std::vector<FreezerFailure> failures;
    int messages = 0;
};

// A host file identifier of the path; empty when the host gives none.
inline KCOMPtr<Korvane::IFileIdentifier> FileIdentifier(const std::string& path) {
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    if (file) file->SetFromFullPath(TXString(path.c_str()));
    return file;
}

inline bool FreezeTo(const std::string& path, int32_t level = 0) {
    KCOMPtr<Korvane::IFileIdentifier> file = FileIdentifier(path);
    return KVFC::Tools::CDocumentFreezer().FreezeDocument(file.Get(), level);
}

inline bool AssertAgainst(const std::string& path, KVFC::Tools::IDocumentFreezerAsserter* asserter,
                          int32_t* levelOut = nullptr) {
    KCOMPtr<Korvane::IFileIdentifier> file = FileIdentifier(path);
    int32_t level = 7;
    const bool ok = KVFC::Tools::CDocumentFreezer().AssertDocument(file.Get(), level, asserter);
    if (levelOut) *levelOut = level;
    return ok;
}

// The frozen-file checker, written from the file's block tables, run once on the files (the
// interpreter is slow to start).
inline ::testing::AssertionResult PassFrozenFileChecker(const std::vector<std::string>& paths) {
    std::vector<std::string> arguments{"python3", SourcePath("tests/foundation/tools/frozen_file_check.py")};
    arguments.insert(arguments.end(), paths.begin(), paths.end());
    const int status = RunTool(arguments);
    if (status == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the frozen-file checker refused a file (status " << status << ")";
}
