// The one line builder of the script and source exporters: lines are formatted printf-style into
// a text that grows to any length (no fixed buffer, so a long help text is never cut and a line
// is never repeated), and written to the host's text file as narrow bytes, as UTF-8 or as wide
// text. A failure to get memory or to write is kept: every later line is skipped, and the export
// asks Failed() at the end to release its files unclosed, so their targets keep the old bytes.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

#include "sdk/TXString.h"

namespace Korvane {
class ITextFile;
}

namespace RavidiDorodur::Library::DVExporter {

// printf-style formatting (%s takes a C string, %d an int32_t; %u, %lld, %llu, %c, %% as usual)
// into `out`, whatever its length. False, `out` unchanged, when the memory cannot be had.
bool FormatLine(TXString& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
bool FormatLineV(TXString& out, const char* format, va_list args) __attribute__((format(printf, 2, 0)));

// Lines are UTF-8: the exports build them from the UTF-8 form of every text (UseUTF8Texts), so
// no character outside the code page is lost on the way.
enum class ELineEncoding {
    kNarrow,  // the line's bytes as they stand (Dravel scripts, resource files, C++ sources)
    kUTF8,    // the same UTF-8 bytes; a line that is not UTF-8 is read in its code page (Python
              // scripts)
    kWide,    // the line's characters as UTF-16 through WriteLineUnicode (strings files; the
              // caller begins Unicode)
};

class CScriptLineWriter {
public:
    // Takes a reference on the file (null: every write fails).
    explicit CScriptLineWriter(Korvane::ITextFile* file, ELineEncoding encoding = ELineEncoding::kNarrow);
    CScriptLineWriter(const CScriptLineWriter&) = delete;
    CScriptLineWriter& operator=(const CScriptLineWriter&) = delete;
    virtual ~CScriptLineWriter();

    // One formatted line.
    void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // One line as it stands.
    void Text(const TXString& line);
    void Empty() { Text(TXString()); }

    // Keeps a failure found outside the writer (a text that could not be made).
    void MarkFailed() { fFailed = true; }
    // From now on a string anywhere that did not get its memory after `lostTexts` (the count of
    // TXString::FailedBlockRequests when the export began) counts as a failure too: some text the
    // lines were made from may have come out short.
    void WatchLostTextsSince(uint64_t lostTexts) {
        fWatching = true;
        fLostTextsAtStart = lostTexts;
    }
    bool Failed() const;
    Korvane::ITextFile* File() const { return fFile; }
    ELineEncoding Encoding() const { return fEncoding; }
    void SetEncoding(ELineEncoding encoding) { fEncoding = encoding; }
    // From now on every line written goes to `copy` too, each with CR LF after it: the text the
    // file holds, where a reading by lines could not tell a line break inside a text from a line
    // end. Narrow lines only.
    void KeepCopyIn(std::string* copy) { fCopy = copy; }

private:
    Korvane::ITextFile* fFile;
    std::string* fCopy = nullptr;
    ELineEncoding fEncoding;
    bool fFailed = false;
    bool fWatching = false;
    uint64_t fLostTextsAtStart = 0;
};

// The text's characters as UTF-8, read in the text's own code page. False when the memory
// cannot be had.
bool ConvertToUTF8(const TXString& text, TXString& out);
// True when the line's bytes are well-formed UTF-8 (an empty line is).
bool IsWellFormedUTF8(const TXString& line);
// A line of UTF-8 bytes as a text holding its characters exactly (its UTF-16 kept); bytes that
// are not well-formed UTF-8 stay as they are.
TXString TextOfUTF8Line(const TXString& line);

}  // namespace RavidiDorodur::Library::DVExporter
