// The SDK page's parameters block: any definition gives a block whose texts are escaped (no "<",
// ">" or lone "&" from the definition survives) and a page whose placeholders are all filled.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzHost.h"
#include "tools/function_reference/data/CLegacyImport.h"

using namespace DVFR::Data;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetFuzzHost();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    bytes.resize(std::char_traits<char>::length(bytes.c_str()));
    {
        const SSdkMethod method{"Method", bytes.c_str()};
        const TXString block = FormatSdkParamsBlock(method);
        const std::string text(block.GetCharPtr(), block.GetLength());
        if (text.find('<') != std::string::npos || text.find('>') != std::string::npos) std::abort();
        for (size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at + 1)) {
            const size_t end = text.find(';', at);
            if (end == std::string::npos || end - at > 5) std::abort();
        }
        const TXString page = FormatSdkWikiPage(method);
        const std::string pageText(page.GetCharPtr(), page.GetLength());
        if (bytes.find('%') == std::string::npos &&
            (pageText.find("%PARAMETERS%") != std::string::npos || pageText.find("%NAME%") != std::string::npos))
            std::abort();
    }
    CheckFuzzHost();
    return 0;
}
