#include "tools/function_reference/data/CStdFileWrapper.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "sdk/TXUniString.h"

namespace DVFR::Data {

CStdFileWrapper::CStdFileWrapper() { fTextFile.Query(Korvane::IID_TextFile); }

CStdFileWrapper::~CStdFileWrapper() = default;

int32_t CStdFileWrapper::Open(Korvane::IFileIdentifier* file, uint8_t mode) {
    fMode = mode;
    UseStoreOfMode();
    // The mode is the writer's: the host's open takes the file alone, and Close writes the lines
    // in the mode's form.
    const int32_t result = fTextFile ? fTextFile->Open(file) : kKCOMNoEntry;
    if (file) file->Release();
    return result;
}

void CStdFileWrapper::UseStoreOfMode() {
    const bool narrow = fMode != 1;
    if (narrow == fNarrowStore) return;
    if (narrow) {
        TakeOpenWideLine();
        size_t left = 0;
        fLines.ForEach([&](const TXString&) { ++left; });
        fLines.ForEach([&](const TXString& line) {
            const char* bytes = line.GetCharPtr();
            fNarrowLines.Add(bytes, strnlen(bytes, line.GetLength()));
            if (--left != 0 || !fLineOpen) fNarrowLines.End();
        });
        fLines.Clear();
    } else {
        for (size_t i = 0; i < fNarrowLines.Count(); ++i) {
            const bool ended = i + 1 < fNarrowLines.Count() || !fLineOpen;
            const std::string_view line = fNarrowLines.Line(i);
            if (ended) fLines.Add(TXString(line.data(), line.size() - 2));
            else fOpenWideLine.assign(line.data(), line.size());
        }
        fNarrowLines.Clear();
    }
    fNarrowStore = narrow;
}

void CStdFileWrapper::WriteLine(const TXString& text) {
    if (fNarrowStore) {
        // Up to a zero byte, as a copy of the text would hold it.
        const char* bytes = text.GetCharPtr();
        WriteLine(bytes, text.GetLength());
        return;
    }
    if (fLineOpen) {
        fOpenWideLine += text.GetCharPtr();
        TakeOpenWideLine();
    } else {
        fLines.Add(text);
    }
    fLineOpen = false;
}

void CStdFileWrapper::WriteLine(const char* bytes, size_t count) {
    count = strnlen(bytes, count);
    if (!fNarrowStore) {
        WriteLine(TXString(bytes, count));
        return;
    }
    if (fLineOpen) {
        fNarrowLines.Append(bytes, count);
        fNarrowLines.End();
    } else {
        fNarrowLines.AddLine(bytes, count);
    }
    fLineOpen = false;
}

void CStdFileWrapper::WriteLine(const char16_t* units, int32_t encoding) {
    if (fNarrowStore || fLineOpen) {
        TXString text;
        text.AssignWide(units, encoding);
        WriteLine(text);
        return;
    }
    fLines.AddEmpty();
    fLines.Last().AssignWide(units, encoding);
}

void CStdFileWrapper::Write(const TXString& text) {
    if (fNarrowStore) {
        const char* bytes = text.GetCharPtr();
        const size_t count = strnlen(bytes, text.GetLength());
        if (fLineOpen) fNarrowLines.Append(bytes, count);
        else fNarrowLines.Add(bytes, count);
        fLineOpen = true;
        return;
    }
    if (!fLineOpen) {
        fOpenWideLine.clear();
        fLineOpen = true;
    }
    fOpenWideLine += text.GetCharPtr();
}

void CStdFileWrapper::TakeOpenWideLine() {
    if (!fLineOpen || fNarrowStore) return;
    fLines.AddEmpty();
    fLines.Last().AssignChars(fOpenWideLine.data(), fOpenWideLine.size());
    fOpenWideLine.clear();
}

void CStdFileWrapper::EndLine() {
    if (fNarrowStore) {
        if (!fLineOpen) fNarrowLines.Add("", 0);
        fNarrowLines.End();
    } else if (fLineOpen) {
        TakeOpenWideLine();
    } else {
        fLines.AddEmpty();
    }
    fLineOpen = false;
}

void CStdFileWrapper::WriteLines(const std::vector<TXString>& lines) {
    for (const TXString& line : lines) WriteLine(line);
}

bool CStdFileWrapper::Close() {
    bool ok = static_cast<bool>(fTextFile);
    UseStoreOfMode();
    if (fTextFile) {
        ok = fTextFile->SetMode(1) == 0;
        if (fMode == 1) {
            TakeOpenWideLine();
            ok = fTextFile->BeginUnicode() == 0 && ok;
            // Wide lines go out as their UTF-16 and the file's CR LF, joined in blocks that end at a
            // line's end, as narrow lines do. A text read as UTF-16 goes out as it was read.
            constexpr size_t kBlockUnits = 32 * 1024;
            const uint64_t refusals = TXString::FailedBlockRequests();
            bool lost = false;
            std::u16string block;
            block.reserve(kBlockUnits + kBlockUnits / 4);
            auto flush = [&] {
                if (block.empty() || lost) return;
                TXString text;
                text.AssignWide(block.c_str(), kEncodingFromWide);
                // A block without room is no write at all: the file must not close on it. The
                // block holds no zero, so a text that got its room holds it and its end whole.
                const char16_t* held = text.PeekWideString();
                lost = !held || std::memcmp(held, block.c_str(), (block.size() + 1) * sizeof(char16_t)) != 0;
                if (!lost) ok = fTextFile->WriteStringUnicode(text) == 0 && ok;
                block.clear();
            };
            fLines.ForEach([&](const TXString& line) {
                if (lost) return;
                // An empty line is the line end alone.
                if (const char16_t* units = line.GetLength() > 0 ? line.PeekWideString() : nullptr) {
                    block += units;
                } else if (line.GetLength() > 0) {
                    const TXUniString wide(line);
                    // A line that lost its block is no write at all.
                    lost = TXString::FailedBlockRequests() != refusals;
                    block += wide.GetData();
                }
                block += u"\r\n";
                if (block.size() >= kBlockUnits) flush();
            });
            flush();
            if (lost) {
                Discard();
                return false;
            }
        } else {
            // Narrow lines go out as their bytes and the file's CR LF, already joined: in the
            // blocks they were gathered in, which end at a line's end, so a file of many lines
            // costs a few host calls, not two a line.
            if (fLineOpen) fNarrowLines.End();
            bool built = true;
            // One text for every block, its room kept: a text that could not grow keeps the
            // length it had, and one of the same length needs no more room, so the length alone
            // tells a block that was not built.
            TXString text;
            for (size_t b = 0; b < fNarrowLines.BlockCount(); ++b) {
                const std::string_view block = fNarrowLines.Block(b);
                if (block.empty()) continue;
                text.AssignChars(block.data(), block.size());
                // A block without room is no write at all: the file must not close on it.
                built = text.GetLength() == block.size();
                if (!built) break;
                ok = fTextFile->WriteString(text) == 0 && ok;
            }
            if (!built) {
                // Left unclosed, the file keeps what it held.
                Discard();
                return false;
            }
        }
        ok = fTextFile->Close() == 0 && ok;
    }
    ClearLines();
    return ok;
}

std::vector<TXString> CStdFileWrapper::GetLines() const {
    std::vector<TXString> lines;
    fLines.ForEach([&](const TXString& line) { lines.push_back(line); });
    if (fLineOpen && !fNarrowStore) lines.emplace_back(fOpenWideLine.data(), fOpenWideLine.size());
    for (size_t i = 0; i < fNarrowLines.Count(); ++i) {
        const bool ended = i + 1 < fNarrowLines.Count() || !fLineOpen;
        const std::string_view line = fNarrowLines.Line(i);
        lines.emplace_back(line.data(), line.size() - (ended ? 2 : 0));
    }
    return lines;
}

std::string_view CStdFileWrapper::CNarrowLines::Line(size_t index) const {
    // The block holding the line's start holds all of it.
    const size_t start = fStarts[index];
    const size_t block = static_cast<size_t>(std::upper_bound(fBlockStarts.begin(), fBlockStarts.end(), start) -
                                             fBlockStarts.begin()) - 1;
    const size_t end = index + 1 < fStarts.size() ? std::min(fStarts[index + 1], fBlockStarts[block] + fBlocks[block].size)
                                                  : fSize;
    return Block(block).substr(start - fBlockStarts[block], end - start);
}

void CStdFileWrapper::ClearLines() {
    fLines.Clear();
    fNarrowLines.Clear();
    fOpenWideLine.clear();
    fLineOpen = false;
}

void CStdFileWrapper::Discard() {
    ClearLines();
    fTextFile.Query(Korvane::IID_TextFile);  // releases the open one first
}

}  // namespace DVFR::Data
