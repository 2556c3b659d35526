#include "tools/function_reference/data/CStdFileWrapper.h"

#include "sdk/TXUniString.h"

namespace DVFR::Data {

CStdFileWrapper::CStdFileWrapper() { fTextFile.Query(Korvane::IID_TextFile); }

CStdFileWrapper::~CStdFileWrapper() = default;

int32_t CStdFileWrapper::Open(Korvane::IFileIdentifier* file, uint8_t mode) {
    fMode = mode;
    // The mode is the writer's: the host's open takes the file alone, and Close writes the lines
    // in the mode's form.
    const int32_t result = fTextFile ? fTextFile->Open(file) : kKCOMNoEntry;
    if (file) file->Release();
    return result;
}

void CStdFileWrapper::WriteLine(const TXString& text) {
    if (fLineOpen) fLines.back() += text.GetCharPtr();
    else fLines.push_back(text);
    fLineOpen = false;
}

void CStdFileWrapper::Write(const TXString& text) {
    if (!fLineOpen) {
        fLines.emplace_back();
        fLineOpen = true;
    }
    fLines.back() += text.GetCharPtr();
}

void CStdFileWrapper::EndLine() {
    if (!fLineOpen) fLines.emplace_back();
    fLineOpen = false;
}

void CStdFileWrapper::WriteLines(const std::vector<TXString>& lines) {
    for (const TXString& line : lines) WriteLine(line);
}

bool CStdFileWrapper::Close() {
    bool ok = static_cast<bool>(fTextFile);
    if (fTextFile) {
        ok = fTextFile->SetMode(1) == 0;
        if (fMode == 1) {
            ok = fTextFile->BeginUnicode() == 0 && ok;
            for (const TXString& line : fLines) {
                if (line.GetLength() == 0) {
                    ok = fTextFile->WriteEndOfLine() == 0 && ok;
                } else if (line.PeekWideString()) {
                    // A text read as UTF-16 goes out as it was read.
                    ok = fTextFile->WriteLineUnicode(line) == 0 && ok;
                } else {
                    const TXUniString wide(line);
                    ok = fTextFile->WriteLineUnicode(TXString(wide.GetData())) == 0 && ok;
                }
            }
        } else {
            for (const TXString& line : fLines) {
                if (line.GetLength() == 0) ok = fTextFile->WriteEndOfLine() == 0 && ok;
                else ok = fTextFile->WriteLine(line) == 0 && ok;
            }
        }
        ok = fTextFile->Close() == 0 && ok;
    }
    fLines.clear();
    fLineOpen = false;
    return ok;
}

}  // namespace DVFR::Data
