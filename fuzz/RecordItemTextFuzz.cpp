// The simulated host's parsing of field values from text, per field type: the first byte picks
// the type, the rest is the text. Whatever parses is shown in the host's display form, which
// parses again to the same display form; text kinds keep their bytes. Through a record item the
// module sees the same answers.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "FuzzHost.h"
#include "SimRecordTextForms.h"
#include "SimFiles.h"
#include "SimRecords.h"
#include "foundation/objects/TRecordItem.h"
#include "sdk/TXString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int32_t type = data[0] % 24;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    using KorvaneSim::SimFieldValue;
    const auto parsed = SimFieldValue::FromText(type, text);
    if (parsed) {
        const std::string shown = parsed->DisplayText();
        const auto again = SimFieldValue::FromText(type, shown);
        if (!again || again->DisplayText() != shown) std::abort();
        if (KorvaneSim::TextForms::KindOfFieldType(type) == KorvaneSim::TextForms::ValueKind::kText && shown != text)
            std::abort();
    }
    ResetFuzzHost();
    {
        TRecordItem item(type);
        const TXString given(text.data(), text.size());
        // The host parses the string's text read through its encoding (the code page's bytes
        // become their characters), which ends at its first zero.
        std::string held;
        const bool readable = KorvaneSim::ToExactUTF8(given, held);
        held.resize(std::min(held.size(), held.find('\0')));
        const auto expected = readable ? SimFieldValue::FromText(type, held) : std::nullopt;
        const bool set = item.SetFromText(given);
        if (set != expected.has_value()) std::abort();
        TXString shown;
        if (set && (!item.GetAsText(shown) || KorvaneSim::ToUTF8(shown) != expected->DisplayText()))
            std::abort();
    }
    CheckFuzzHost();
    return 0;
}
