// Name patterns of the entry filter: the first line of the input is the pattern, the rest a name.
// An entry passes exactly when some alternative between bars is empty or found in its name,
// ignoring ASCII case, as a plain search over the texts tells.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzHost.h"
#include "tools/function_reference/data/CFunctionFilter.h"
#include "tools/function_reference/data/CItemData.h"

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetFuzzHost();
    std::string input(reinterpret_cast<const char*>(data), size);
    input.resize(std::char_traits<char>::length(input.c_str()));
    const size_t newline = input.find('\n');
    const std::string pattern = input.substr(0, newline);
    const std::string name = newline == std::string::npos ? std::string() : input.substr(newline + 1);

    DVFR::Data::CFunctionFilter filter;
    filter.SetNameOn(true);
    filter.SetNamePattern(pattern.c_str());
    DVFR::Data::CItemData entry(nullptr);
    entry.SetName(name.c_str());
    const bool matched = filter.Match(entry);

    // The same rule over std::string: pieces end at every bar, a last empty piece is dropped.
    const std::string filtered = Lower(entry.GetName().GetCharPtr());
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : pattern) {
        if (c == '|') {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) pieces.push_back(piece);
    bool expected = false;
    for (const std::string& p : pieces) expected = expected || p.empty() || filtered.find(Lower(p)) != std::string::npos;
    if (matched != expected) std::abort();
    return 0;
}
