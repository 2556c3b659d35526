// The host's one quoting of texts for its dumps, scripts and messages: "..." with \" \\ \n \t \r
// and \xHH for the other control bytes, the escapes its script splitter reads back.
#pragma once

#include <string>
#include <string_view>

namespace KorvaneSim {

std::string QuoteText(std::string_view text);
// The same added to `out` in place, with room made once: a cell may hold megabytes.
void AppendQuotedText(std::string& out, std::string_view text);

}  // namespace KorvaneSim
