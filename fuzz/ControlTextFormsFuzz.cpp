// Text forms of control values: the list-text escape codes give back what they were given and
// agree with the eleven replacements made in turn; the alignment list, the list and the list
// browser texts are fixed points of parse, write, parse.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzHost.h"
#include "sdk/TXString.h"
#include "tools/dialog_builder/controls/ControlTextForms.h"
#include "tools/dialog_builder/ui/PresentationValues.h"

namespace {

using namespace RavidiDorodur::Controls;
using namespace RavidiDorodur::UI;

// Builds the string from pointer and length, so comparisons run byte by byte over the whole text.
std::string Str(const TXString& t) { return std::string(t.GetCharPtr(), t.GetLength()); }

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement is never rescanned. For
    // example, "&AMPUPL" becomes "&UPL" and stops there.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Order matters here: &AMP comes last, so "&AMPUPL" decodes to "&UPL" and not "&|". DecodeListText
// must match this order.
std::string DecodeInTurn(std::string t) {
    const char* pairs[][2] = {{"&UPL", "|"}, {"&UND", "_"}, {"&DDT", ":"}, {"&DCM", ";"}, {"&OSB", "("}, {"&CSB", ")"},
                              {"&OAB", "["}, {"&CAB", "]"}, {"&DOT", "."}, {"&CMA", ","}, {"&AMP", "&"}};
    for (auto& p : pairs) t = ReplaceAll(t, p[0], p[1]);
    return t;
}

// Compares the group bytes, the edge and the mode of each alignment in turn; lists of different
// lengths differ.
bool SameAlignments(const std::vector<SControlAlignment>& a, const std::vector<SControlAlignment>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Str(a[i].group) != Str(b[i].group) || a[i].edge != b[i].edge || a[i].mode != b[i].mode) return false;
    return true;
}

// Compares both flags, then each column's name, width, kind and items field by field.
bool SameBrowser(const SListBrowserValues& a, const SListBrowserValues& b) {
    if (a.firstFlag != b.firstFlag || a.secondFlag != b.secondFlag || a.columns.size() != b.columns.size()) return false;
    for (size_t c = 0; c < a.columns.size(); ++c) {
        const SListBrowserColumn &x = a.columns[c], &y = b.columns[c];
        if (Str(x.name) != Str(y.name) || x.width != y.width || x.kind != y.kind || x.items.size() != y.items.size())
            return false;
        for (size_t i = 0; i < x.items.size(); ++i)
            if (Str(x.items[i].name) != Str(y.items[i].name) || x.items[i].flag != y.items[i].flag ||
                x.items[i].firstValue != y.items[i].firstValue || x.items[i].secondValue != y.items[i].secondValue)
                return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetFuzzHost();
    // A text ends at its first zero byte.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    bytes.resize(bytes.find('\0') == std::string::npos ? bytes.size() : bytes.find('\0'));
    const TXString text(bytes.c_str());
    if (Str(text) != bytes) return 0;  // a text the string cannot hold

    // Encoding and then decoding must return the input byte for byte.
    if (Str(DecodeListText(EncodeListText(text))) != bytes) std::abort();
    // Decoding raw input, even text that was never encoded, must equal the replacements applied
    // one after another.
    if (Str(DecodeListText(text)) != DecodeInTurn(bytes)) std::abort();

    std::vector<SControlAlignment> first, second;
    ParseAlignments(text, first);
    // Parsing raw text may drop or change parts. Only the formatted result has to read back to the
    // same alignments.
    ParseAlignments(FormatAlignments(first), second);
    if (!SameAlignments(first, second)) std::abort();

    const std::vector<TXString> choices = ParseListText(text);
    // The same fixed-point rule applies to list choices: the formatted choices must parse back to
    // an equal list.
    const std::vector<TXString> again = ParseListText(FormatListText(choices));
    if (choices.size() != again.size()) std::abort();
    for (size_t i = 0; i < choices.size(); ++i)
        if (Str(choices[i]) != Str(again[i])) std::abort();

    const SListBrowserValues browser = ParseListBrowserText(text);
    const TXString written = FormatListBrowserText(browser);
    const SListBrowserValues reread = ParseListBrowserText(written);
    // Besides equal values, formatting the reread values must reproduce the written text, so the
    // written form is itself stable.
    if (!SameBrowser(browser, reread) || Str(FormatListBrowserText(reread)) != Str(written)) std::abort();
    CheckFuzzHost();
    return 0;
}
