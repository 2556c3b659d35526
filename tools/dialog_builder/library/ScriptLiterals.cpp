/*
 * Turns texts into quoted literals for several script forms and into identifiers and control names
 * that start with a letter or underscore. Each literal is built byte by byte in a std::string and
 * copied back into a TXString, and a copy whose length differs from the bytes built counts as
 * failure.
 */
#include "tools/dialog_builder/library/ScriptLiterals.h"

#include <cstdio>
#include <string>

#include "tools/dialog_builder/library/CNameTools.h"
#include "tools/function_reference/data/TextQuoting.h"

namespace RavidiDorodur::Library::DVExporter {

namespace {

// Only ASCII letters count, so a name starting with a byte above 127 or a digit gets an
// underscore.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Python quotes with a single quote and the other forms that reach here with a double quote.
// Backslash, CR, LF and tab are escaped in every such form.
void AppendEscaped(std::string& out, unsigned char c, ELiteralForm form) {
    const char quote = (form == ELiteralForm::kPython) ? '\'' : '"';
    switch (c) {
    case '\\': out += "\\\\"; return;
    case '\r': out += "\\r"; return;
    case '\n': out += "\\n"; return;
    case '\t': out += "\\t"; return;
    default: break;
    }
    if (c == static_cast<unsigned char>(quote)) {
        out.push_back('\\');
        out.push_back(static_cast<char>(c));
        return;
    }
    // Other control bytes and DEL become two lowercase hex digits in Python only, so 0x1B becomes
    // \x1b. The other forms copy them raw.
    if ((c < 0x20 || c == 0x7F) && form == ELiteralForm::kPython) {
        char code[8];
        std::snprintf(code, sizeof code, "\\x%02x", c);
        out += code;
        return;
    }
    out.push_back(static_cast<char>(c));
}

}  // namespace

bool QuoteLiteral(const TXString& text, ELiteralForm form, TXString& out) {
    // C++ shares the code export's forms, so both tools write one C++ literal and one comment.
    if (form == ELiteralForm::kCpp) return DVFR::Data::QuoteCppString(text, out);
    std::string body;
    if (form == ELiteralForm::kCppComment) {
        std::string clean;
        if (!DVFR::Data::AppendCleanComment(text, clean)) return false;
        // A "*/" would end a block comment early, and a "/*" in one is warned of.
        for (size_t i = 0; i < clean.size(); ++i) {
            body.push_back(clean[i]);
            const bool pair = i + 1 < clean.size() && ((clean[i] == '*' && clean[i + 1] == '/') ||
                                                       (clean[i] == '/' && clean[i + 1] == '*'));
            if (pair) body.push_back(' ');
        }
        // A TXString shorter than the bytes given is reported as failure rather than handed back
        // cut short.
        TXString line(body.data(), body.size());
        if (line.GetLength() != body.size()) return false;
        out = line;
        return true;
    }
    body.reserve(text.GetLength() + 8);
    const char* chars = text.GetCharPtr();
    for (size_t i = 0; i < text.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(chars[i]);
        // This form escapes nothing but the single quote, which is doubled, so it's becomes it''s.
        if (form == ELiteralForm::kDravel) {
            body.push_back(static_cast<char>(c));
            if (c == '\'') body.push_back('\'');
        } else {
            AppendEscaped(body, c, form);
        }
    }
    TXString made(body.data(), body.size());
    if (made.GetLength() != body.size()) return false;
    out = made;
    return out.GetLength() == body.size();
}

// When CNameTools reports a dollar prefix, the shown text is what it finds in parentheses. Any
// other text comes back unchanged.
TXString DisplayedText(const TXString& text) {
    CNameTools tools(text);
    return tools.HasDollarPrefix() ? tools.GetTextInParentheses() : text;
}

// An empty identifier becomes "_", and one beginning with a digit gains a leading underscore, so
// 3D becomes _3D.
TXString MakeIdentifier(const TXString& text) {
    TXString identifier = CNameTools(text).GetIdentifier();
    const char first = identifier.GetLength() ? identifier.GetCharPtr()[0] : '\0';
    if (!IsLetter(first) && first != '_') identifier.Insert(0, "_");
    return identifier;
}

// The letter rule applies to the joined name only: prefix k with 3D gives k3D, but an empty prefix
// gives _3D.
TXString MakeControlName(const TXString& prefix, const TXString& constName) {
    TXString name = CNameTools(prefix).GetIdentifier();
    name += CNameTools(constName).GetIdentifier().GetCharPtr();
    const char first = name.GetLength() ? name.GetCharPtr()[0] : '\0';
    if (!IsLetter(first) && first != '_') name.Insert(0, "_");
    return name;
}

}  // namespace RavidiDorodur::Library::DVExporter
