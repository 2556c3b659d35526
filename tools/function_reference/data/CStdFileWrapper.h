// CStdFileWrapper: the one text output of every generator and publisher of the reference tool. It
// gathers a file's lines in memory (a line may be built piecewise and then ended) and hands them
// to the host's text file only at Close, narrow or wide, so a generator stopped half-way decides
// whether what it gathered is written. A wrapper destroyed without Close writes nothing.
#pragma once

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

    const std::vector<TXString>& GetLines() const { return fLines; }
    uint8_t GetMode() const { return fMode; }

private:
    uint8_t fMode = 0;
    KCOMPtr<Korvane::ITextFile> fTextFile;
    std::vector<TXString> fLines;
    bool fLineOpen = false;
};

}  // namespace DVFR::Data
