#include "SimItemText.h"

#include "SimDrawing.h"
#include "SimFiles.h"
#include "SimTextBytes.h"
#include "sdk/TXString.h"
#include "win/TextCodec.h"

namespace KorvaneSim {

void AssignItemText(TXString* out, const std::string& text, int32_t encoding) {
    if (!out) return;
    if (GetCodePageForEncoding(encoding) == Win::kCodePageAnsi) return AssignText(out, text);
    const std::u16string wide = HostWideText(text.data(), text.size(), encoding);
    if (!AssignKeptText(*out, HostUtf8(wide.c_str()))) *out = "";
}

}  // namespace KorvaneSim
