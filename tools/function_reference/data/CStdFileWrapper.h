// CStdFileWrapper: the one text output of every generator and publisher of the reference tool. It
// gathers a file's lines in memory (a line may be built piecewise and then ended) and hands them
// to the host's text file only at Close, narrow or wide, so a generator stopped half-way decides
// whether what it gathered is written. A wrapper destroyed without Close writes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "korvane/ITextFile.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace DVFR::Data {

class CStdFileWrapper {
public:
    // Mode 0, no lines; queries the host's text file.
    CStdFileWrapper();
    CStdFileWrapper(const CStdFileWrapper&) = delete;
    CStdFileWrapper& operator=(const CStdFileWrapper&) = delete;
    virtual ~CStdFileWrapper();

    // Keeps `mode` (0 narrow lines, 1 wide lines) and opens the file for writing; takes over the
    // caller's reference to `file`. 0 on success, the host's code (or 15 without a text file)
    // otherwise.
    int32_t Open(Korvane::IFileIdentifier* file, uint8_t mode);
    // Appends to the open line, or adds the text as a line, and ends it.
    void WriteLine(const TXString& text);
    // The same for `count` bytes (up to a zero byte), without a text made for them.
    void WriteLine(const char* bytes, size_t count);
    // The same for the text AssignWide makes of `units` (up to their zero) in `encoding`, made
    // where a wide file keeps it.
    void WriteLine(const char16_t* units, int32_t encoding);
    // Appends to the open line, opening a new one when none is open.
    void Write(const TXString& text);
    // Ends the open line, or adds an empty one.
    void EndLine();
    void WriteLines(const std::vector<TXString>& lines);
    // Room for about `bytes` of a narrow file's lines, taken at once rather than as they grow.
    void Reserve(size_t bytes);
    // Writes every line through the host and closes the file; the lines are gone afterwards. False
    // when the host refused a step.
    bool Close();
    // Forgets the lines and lets the host's file go unclosed, so the file keeps what it held;
    // the wrapper can be opened again.
    void Discard();

    std::vector<TXString> GetLines() const;
    uint8_t GetMode() const { return fMode; }

private:
    // Moves the gathered lines to the store of the mode, as they would have been written.
    void UseStoreOfMode();

    uint8_t fMode = 0;
    KCOMPtr<Korvane::ITextFile> fTextFile;
    // Lines of a wide file, kept as texts where they were added, in segments of a fixed room:
    // their encoding and exact UTF-16 form decide what the file gets. One vector that grew would
    // copy every line gathered so far, and a block for each line would ask the heap once a line.
    class CLines {
    public:
        void Add(const TXString& line) { Room().push_back(line); }
        void AddEmpty() { Room().emplace_back(); }
        TXString& Last() { return fSegments.back().back(); }
        void Clear() { fSegments.clear(); }
        bool Empty() const { return fSegments.empty(); }
        template <class Visit>
        void ForEach(Visit visit) const {
            for (const std::vector<TXString>& segment : fSegments)
                for (const TXString& line : segment) visit(line);
        }

    private:
        static constexpr size_t kSegmentLines = 512;
        std::vector<TXString>& Room() {
            if (fSegments.empty() || fSegments.back().size() == kSegmentLines) {
                fSegments.emplace_back();
                fSegments.back().reserve(kSegmentLines);
            }
            return fSegments.back();
        }
        std::vector<std::vector<TXString>> fSegments;
    };
    // Lines of a narrow file are only their bytes: kept as the file will hold them, each ended
    // line followed by CR LF, so a line costs an append, not a string of its own, and Close
    // writes the bytes as they stand.
    class CNarrowLines {
    public:
        void Add(const char* bytes, size_t count) {
            fStarts.push_back(fBytes.size());
            fBytes.append(bytes, count);
        }
        void Append(const char* bytes, size_t count) { fBytes.append(bytes, count); }
        void End() { fBytes += "\r\n"; }
        void Reserve(size_t bytes) {
            fBytes.reserve(bytes);
            fStarts.reserve(bytes / 24);
        }
        void Clear() {
            fBytes.clear();
            fStarts.clear();
        }
        bool Empty() const { return fStarts.empty(); }
        size_t Count() const { return fStarts.size(); }
        size_t Start(size_t index) const { return index < fStarts.size() ? fStarts[index] : fBytes.size(); }
        const std::string& Bytes() const { return fBytes; }
        std::string& Bytes() { return fBytes; }

    private:
        std::string fBytes;
        std::vector<size_t> fStarts;
    };
    CLines fLines;
    CNarrowLines fNarrowLines;
    // Set by opening in mode 0: lines gathered before a file is open keep their texts.
    bool fNarrowStore = false;
    bool fLineOpen = false;
};

}  // namespace DVFR::Data
