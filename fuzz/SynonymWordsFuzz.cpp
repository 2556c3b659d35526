// The synonym cutter: any name gives words of two characters or more that stand in the name in
// order, never overlapping, never holding an underscore that separated them.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzHost.h"
#include "tools/function_reference/data/CDVExport.h"

using namespace DVFR::Data;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetFuzzHost();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    bytes.resize(std::char_traits<char>::length(bytes.c_str()));
    {
        std::vector<TXString> words;
        CDVExport::CutNameIntoWords(bytes.c_str(), words);
        size_t at = 0;
        for (const TXString& word : words) {
            const std::string text(word.GetCharPtr(), word.GetLength());
            if (text.size() < 2) std::abort();
            const size_t found = bytes.find(text, at);
            if (found == std::string::npos) std::abort();
            at = found + text.size();
        }
    }
    CheckFuzzHost();
    return 0;
}
