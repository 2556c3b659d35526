// CStdFileWrapper: the one text output of every generator and publisher of the reference tool. It
// gathers a file's lines in memory (a line may be built piecewise and then ended) and hands them
// to the host's text file only at Close, narrow or wide, so a generator stopped half-way decides
// whether what it gathered is written. A wrapper destroyed without Close writes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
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
    // Appends to the open line, opening a new one when none is open.
    void Write(const TXString& text);
    // Ends the open line, or adds an empty one.
    void EndLine();
    void WriteLines(const std::vector<TXString>& lines);
    // Writes every line through the host and closes the file; the lines are gone afterwards. False
    // when the host refused a step.
    bool Close();
    // Forgets the lines and lets the host's file go unclosed, so the file keeps what it held;
    // the wrapper can be opened again.
    void Discard();

    std::vector<TXString> GetLines() const;
    uint8_t GetMode() const { return fMode; }

private:
    uint8_t fMode = 0;
    KCOMPtr<Korvane::ITextFile> fTextFile;
    // A file's lines, kept where they were added, in segments of a fixed room: one vector that
    // grew would copy every line gathered so far (a line is a string with room of its own), and a
    // block for each line would ask the heap once a line.
    class CLines {
    public:
        void Add(const TXString& line) { Room().push_back(line); }
        void AddEmpty() { Room().emplace_back(); }
        TXString& Last() { return fSegments.back().back(); }
        void Clear() { fSegments.clear(); }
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
    CLines fLines;
    bool fLineOpen = false;
};

}  // namespace DVFR::Data
