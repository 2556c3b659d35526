// CPageText: the bytes of a piece of an HTML reference page, joined once in a std::string and
// handed to the page's writer as they stand, with the texts of the reference escaped as
// EscapeHTML escapes them while they are joined, and no text made for a piece.
#pragma once

#include <string>

#include "sdk/TXString.h"
#include "tools/function_reference/data/CStdFileWrapper.h"
#include "tools/function_reference/data/TextQuoting.h"

namespace DVFR::Data {

// The font of the pages' FONT tags.
inline constexpr char kFace[] = "FACE = \"Arial\",\"Helvetica\",\"sans-serif\"";

// A text to join as EscapeHTML quotes it.
struct SEscaped {
    const TXString& text;
};

class CPageText {
public:
    CPageText() : fBytes(fOwn) {}
    // Builds in `room`, emptied first, whose capacity stays with it for the next text built there.
    explicit CPageText(std::string& room) : fBytes(room) { room.clear(); }
    CPageText(const CPageText&) = delete;
    CPageText& operator=(const CPageText&) = delete;

    CPageText& operator<<(const SEscaped& escaped) {
        AppendQuotedHTML(escaped.text, fBytes);
        return *this;
    }
    CPageText& operator<<(const char* text) {
        fBytes += text;
        return *this;
    }
    CPageText& operator<<(const TXString& text) {
        fBytes.append(text.GetCharPtr(), text.GetLength());
        return *this;
    }
    // The joined bytes as a text (up to a zero byte, as a text is made of them).
    TXString Take() const {
        TXString text;
        text.AssignChars(fBytes.data(), fBytes.size());
        return text;
    }
    bool Empty() const { return fBytes.empty(); }
    std::string& Bytes() { return fBytes; }
    // Ends the text as a line of the page: the writer takes the bytes.
    void WriteLineTo(CStdFileWrapper& file) const { file.WriteLine(fBytes.data(), fBytes.size()); }
    // Empties the text for the next line; its room stays.
    CPageText& Clear() {
        fBytes.clear();
        return *this;
    }

private:
    std::string fOwn;
    std::string& fBytes;
};

}  // namespace DVFR::Data
