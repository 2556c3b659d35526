/*
 * Hands an item's stored text to the module. Text tagged with the ANSI code page goes back as its
 * own bytes. Any other text is first widened through its encoding tag and made UTF-8, then either
 * kept exact or reduced to the code page.
 */
#include "SimItemText.h"

#include "SimDrawing.h"
#include "SimFiles.h"
#include "SimTextBytes.h"
#include "sdk/TXString.h"
#include "win/TextCodec.h"

namespace KorvaneSim {

namespace {

bool InCodePage(int32_t encoding) { return GetCodePageForEncoding(encoding) == Win::kCodePageAnsi; }

std::string AsUTF8(const std::string& text, int32_t encoding) {
    return HostUtf8(HostWideText(text.data(), text.size(), encoding).c_str());
}

}  // namespace

void AssignItemText(TXString* out, const std::string& text, int32_t encoding) {
    if (!out) return;
    if (InCodePage(encoding)) return AssignText(out, text);
    // If AssignKeptText cannot take the UTF-8 text, the module gets an empty string rather than
    // partial bytes.
    if (!AssignKeptText(*out, AsUTF8(text, encoding))) *out = "";
}

std::string ItemTextInCodePage(const std::string& text, int32_t encoding) {
    return InCodePage(encoding) ? text : UTF8ToCodePage(AsUTF8(text, encoding));
}

}  // namespace KorvaneSim
