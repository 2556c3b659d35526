// The export hub's text helpers for the documentation publishers: HTML escapes, page names and
// links of categories, and the texts of version codes ("1410" is 14.1.0, shown as a year from
// 13.0 on).
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/TextQuoting.h"

namespace DVFR::Data {

TXString CDVExport::EscapeHTML(const TXString& text) { return QuoteHTML(text); }

TXString CDVExport::MakePageFileName(const TXString& category) {
    static const STextRewrite kRemoved[] = {{"\t", ""}, {" ", ""}, {"-", ""}, {"/", ""},
                                            {":", ""},  {"<", ""}, {">", ""}, {"\\", ""}};
    TXString name;
    if (!RewriteText(category, kRemoved, sizeof kRemoved / sizeof kRemoved[0], false, name)) name = category;
    name += ".html";
    return name;
}

TXString CDVExport::MakeEntryLink(const TXString& category, const TXString& name) {
    TXString link = MakePageFileName(category);
    link += "#";
    link += name.GetCharPtr();
    return link;
}

TXString CDVExport::FormatVersionNumber(const TXString& code) {
    const size_t n = code.GetLength();
    // No number part to split: the code stands for itself.
    if (n < 2) return code;
    const char* digits = code.GetCharPtr();
    const int32_t value = code.ToInt();
    TXString text;
    if (value < 1300) {
        text = code.Left(n - 2);
        text.AppendChar('.');
        text.AppendChar(digits[n - 2]);
    } else {
        text.Format(" %d", value / 100 + 1995);
        if (digits[n - 2] != '0') {
            text.AppendChar('.');
            text.AppendChar(digits[n - 2]);
        }
    }
    if (digits[n - 1] != '0') {
        text.AppendChar('.');
        text.AppendChar(digits[n - 1]);
    }
    return text;
}

TXString CDVExport::FormatProductVersion(const TXString& code) {
    const int32_t value = code.ToInt();
    if (value == 100) return "Quarnel";
    TXString text = value >= 101 && value <= 799 ? "Quarnel" : "Korvane";
    text += FormatVersionNumber(code).GetCharPtr();
    return text;
}

void CDVExport::SplitVersion(const TXString& code, uint8_t& major, uint8_t& minor, uint8_t& revision) {
    major = minor = revision = 0;
    const size_t n = code.GetLength();
    if (n == 0 || code.ToInt() == 100) return;
    const char* digits = code.GetCharPtr();
    if (n >= 2) {
        major = static_cast<uint8_t>(code.Left(n - 2).ToInt());
        minor = static_cast<uint8_t>(TXString(digits + n - 2, 1).ToInt());
    }
    if (digits[n - 1] != '0') revision = static_cast<uint8_t>(TXString(digits + n - 1, 1).ToInt());
}

}  // namespace DVFR::Data
