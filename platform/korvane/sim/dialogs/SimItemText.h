// Text of dialog items and list browser cells handed to the module. The host holds each text with
// the encoding tag of the string it came in (what the user types is UTF-8): bytes of the ANSI code
// page go back as they stand; any other text goes back as the code page's bytes where they hold it
// exactly, else as its exact UTF-16 beside the code page's bytes, so that nothing typed reaches
// the module as bytes read in the wrong code page.
#pragma once

#include <cstdint>
#include <string>

class TXString;

namespace KorvaneSim {

// Nothing for a null string.
void AssignItemText(TXString* out, const std::string& text, int32_t encoding);
// The text as bytes of the ANSI code page, for the routes whose bytes can hold nothing else (the
// handles of multi-line texts): what the code page lacks becomes "?".
std::string ItemTextInCodePage(const std::string& text, int32_t encoding);

}  // namespace KorvaneSim
