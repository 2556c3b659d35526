// Name cleaning and the other forms of generated sources: any text becomes a C++ and a Python
// identifier that is no keyword, a C++ literal body without a raw quote or line break, a comment
// without a line break or a continuing backslash, and a docstring line that cannot end the
// docstring.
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
        if (std::string(doc.GetCharPtr(), doc.GetLength()).find("'''") != std::string::npos) std::abort();
    }
    CheckFuzzHost();
    return 0;
}
