// Name cleaning and the other forms of generated sources: any text becomes a C++ and a Python
// identifier that is no keyword, a C++ literal body without a raw quote or line break, a comment
// without a line break or a continuing backslash, and a docstring line that cannot end the
// docstring and that Python reads back as the text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzHost.h"
#include "tools/function_reference/data/TextQuoting.h"

using namespace DVFR::Data;

namespace {

void CheckIdentifier(const TXString& name, bool python) {
    const std::string text(name.GetCharPtr(), name.GetLength());
    if (text.empty() || (text[0] >= '0' && text[0] <= '9')) std::abort();
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) std::abort();
    if (python ? IsPythonKeyword(name) : IsCppKeyword(name)) std::abort();
}

// Python's reading of source text: every line break ("\r\n", "\r" or "\n") reads as "\n".
std::string UniversalNewlines(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

// Reads an escaped line followed by a line break inside a docstring of three single quotes the
// way Python's tokenizer does: a backslash takes the next character with it, and three unescaped
// quotes in a row end the string. Aborts when the line would end the docstring or holds an
// escape the quoting never writes; answers the value Python gives the line (the escapes the
// quoting writes are "\\" and "\'").
std::string ReadDocstringLine(const std::string& escaped) {
    const std::string line = UniversalNewlines(escaped) + '\n';
    std::string value;
    size_t quotes = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\') {
            quotes = 0;
            if (i + 1 >= line.size() || (line[i + 1] != '\\' && line[i + 1] != '\'')) std::abort();
            value += line[++i];
            continue;
        }
        quotes = c == '\'' ? quotes + 1 : 0;
        if (quotes == 3) std::abort();
        value += c;
    }
    value.pop_back();  // the line break that follows the line
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetFuzzHost();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    bytes.resize(std::char_traits<char>::length(bytes.c_str()));
    {
        const TXString text = bytes.c_str();
        CheckIdentifier(MakeCppParamName(text), false);
        CheckIdentifier(MakePythonIdentifier(text), true);
        const TXString literal = QuoteCppString(text);
        const std::string body(literal.GetCharPtr(), literal.GetLength());
        for (size_t i = 0; i < body.size(); ++i) {
            if (body[i] == '\r' || body[i] == '\n') std::abort();
            if (body[i] == '\\') ++i;  // the escaped character
            else if (body[i] == '"') std::abort();
        }
        const TXString comment = CleanCommentText(text);
        const std::string line(comment.GetCharPtr(), comment.GetLength());
        if (line.find('\r') != std::string::npos || line.find('\n') != std::string::npos) std::abort();
        if (!line.empty() && line.back() == '\\') std::abort();
        if (line.find("??") != std::string::npos) std::abort();
        const TXString doc = QuoteDocstringLine(text);
        const std::string read = ReadDocstringLine(std::string(doc.GetCharPtr(), doc.GetLength()));
        if (read != UniversalNewlines(std::string(text.GetCharPtr(), text.GetLength()))) std::abort();
    }
    CheckFuzzHost();
    return 0;
}
