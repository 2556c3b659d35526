#include "tools/function_reference/data/CStdFileWrapper.h"

#include <string>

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
    if (fLineOpen) fLines.Last() += text.GetCharPtr();
    else fLines.Add(text);
    fLineOpen = false;
}

void CStdFileWrapper::Write(const TXString& text) {
    if (!fLineOpen) {
        fLines.AddEmpty();
        fLineOpen = true;
    }
    fLines.Last() += text.GetCharPtr();
}

void CStdFileWrapper::EndLine() {
    if (!fLineOpen) fLines.AddEmpty();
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
            const uint64_t refusals = TXString::FailedBlockRequests();
            bool lost = false;
            fLines.ForEach([&](const TXString& line) {
                if (lost) return;
                if (line.GetLength() == 0) {
                    ok = fTextFile->WriteEndOfLine() == 0 && ok;
                } else if (line.PeekWideString()) {
                    // A text read as UTF-16 goes out as it was read.
                    ok = fTextFile->WriteLineUnicode(line) == 0 && ok;
                } else {
                    const TXUniString wide(line);
                    const TXString text(wide.GetData());
                    // A line that lost its block is no write at all: the file must not close on it.
                    lost = TXString::FailedBlockRequests() != refusals;
                    if (!lost) ok = fTextFile->WriteLineUnicode(text) == 0 && ok;
                }
            });
            if (lost) {
                Discard();
                return false;
            }
        } else {
            // Narrow lines go out as their bytes and the file's CR LF: joined into blocks, so a file
            // of many lines costs a few host calls, not two a line.
            constexpr size_t kBlockSize = 64 * 1024;
            std::string block;
            block.reserve(kBlockSize + 256);
            bool built = true;
            auto flush = [&] {
                if (block.empty() || !built) return;
                TXString text;
                text.AssignChars(block.data(), block.size());
                // A block without room is no write at all: the file must not close on it.
                built = text.GetLength() == block.size();
                ok = built && fTextFile->WriteString(text) == 0 && ok;
                block.clear();
            };
            fLines.ForEach([&](const TXString& line) {
                block.append(line.GetCharPtr(), line.GetLength());
                block += "\r\n";
                if (block.size() >= kBlockSize) flush();
            });
            flush();
            if (!built) {
                // Left unclosed, the file keeps what it held.
                fTextFile.Query(Korvane::IID_TextFile);
                fLines.Clear();
                fLineOpen = false;
                return false;
            }
        }
        ok = fTextFile->Close() == 0 && ok;
    }
    fLines.Clear();
    fLineOpen = false;
    return ok;
}

std::vector<TXString> CStdFileWrapper::GetLines() const {
    std::vector<TXString> lines;
    fLines.ForEach([&](const TXString& line) { lines.push_back(line); });
    return lines;
}

void CStdFileWrapper::Discard() {
    fLines.Clear();
    fLineOpen = false;
    fTextFile.Query(Korvane::IID_TextFile);  // releases the open one first
}

}  // namespace DVFR::Data
