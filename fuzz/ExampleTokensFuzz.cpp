// The example formatter of the HTML pages: any text comes back with only its line-break marks
// turned into line ends and its names wrapped in bold or link mark-up, never anything lost,
// doubled or opened without being closed.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzHost.h"
#include "tools/function_reference/data/CDVExport.h"

using namespace DVFR::Data;

namespace {

void RemoveAll(std::string& text, const std::string& piece, const std::string& replacement = "") {
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + replacement.size()))
        text.replace(at, piece.size(), replacement);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetFuzzHost();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    bytes.resize(std::char_traits<char>::length(bytes.c_str()));
    // Markers of the wrapping would be ambiguous in the input itself.
    if (bytes.find("<B>") != std::string::npos || bytes.find("</B>") != std::string::npos ||
        bytes.find("<A HREF") != std::string::npos || bytes.find("</A>") != std::string::npos)
        return 0;
    {
        CDVExport::LinkMap links;
        links["FOO"] = "Page.html#Foo";
        links["LT"] = "Page.html#Lt";
        const TXString out = CDVExport::FormatExample(links, bytes.c_str(), {"Self", ""});
        std::string text(out.GetCharPtr(), out.GetLength());
        RemoveAll(text, "<B>");
        RemoveAll(text, "</B>");
        RemoveAll(text, "<A HREF = \"Page.html#Foo\">");
        RemoveAll(text, "<A HREF = \"Page.html#Lt\">");
        RemoveAll(text, "</A>");
        std::string expected = bytes;
        RemoveAll(expected, "[[BR]]", "\r\n");
        RemoveAll(expected, "<BR>", "\r\n");
        if (text != expected) std::abort();
    }
    CheckFuzzHost();
    return 0;
}
