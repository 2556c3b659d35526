/*
 * Turns layout texts into the bodies of script and source literals, and layout names into
 * identifiers. QuoteLiteral passes C++ literals to the code export's shared quoting, rewrites
 * comments so they cannot close early, doubles quotes for Dravel, and escapes the other forms byte
 * by byte through AppendEscaped. Every path checks that the built text kept its full length. Names
 * pass through CNameTools and get a leading "_" where one is needed. MakeControlName also adds a
 * trailing "_" when the name matches a reserved word of any target.
 */
#include "tools/dialog_builder/library/walks/ScriptLiterals.h"

#include <strings.h>

#include <cstdio>
#include <set>
#include <string>

#include "sdk/TextSplitting.h"
#include "tools/dialog_builder/library/walks/CNameTools.h"
#include "tools/function_reference/data/TextQuoting.h"

namespace RavidiDorodur::Library::DVExporter {

namespace {

// Orders strings without regard to case, so the Dravel set matches "BEGIN", "Begin" and "begin"
// alike.
struct SNoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

// A word one of the targets reserves: Dravel's in any case, Python's and C++'s as written.
bool IsReservedWord(const TXString& name) {
    static const std::set<std::string, SNoCaseLess> kDravel = {
        "and",  "array", "begin",  "case",   "const", "div",       "do",      "downto", "else",   "end",
        "file", "for",   "function", "goto", "if",    "in",        "label",   "mod",    "nil",    "not",
        "of",   "or",    "packed", "procedure", "program", "record", "repeat", "run",   "set",    "then",
        "to",   "type",  "until",  "var",    "while", "with"};
    static const std::set<std::string> kExact = {
        // Python
        "False", "None", "True", "as", "assert", "async", "await", "break", "class", "continue", "def", "del",
        "elif", "except", "finally", "from", "global", "import", "is", "lambda", "nonlocal", "pass", "raise",
        "return", "try", "yield",
        // C++ (its words Dravel or Python reserve too stand above)
        "alignas", "alignof", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "catch", "char", "char8_t",
        "char16_t", "char32_t", "compl", "concept", "consteval", "constexpr", "constinit", "const_cast", "co_await",
        "co_return", "co_yield", "decltype", "default", "delete", "double", "dynamic_cast", "enum", "explicit",
        "export", "extern", "false", "float", "friend", "inline", "int", "long", "mutable", "namespace", "new",
        "noexcept", "not_eq", "nullptr", "operator", "or_eq", "private", "protected", "public", "register",
        "reinterpret_cast", "requires", "short", "signed", "sizeof", "static", "static_assert",
        "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true", "typedef",
        "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "xor",
        "xor_eq"};
    const std::string word(name.GetCharPtr(), name.GetLength());
    // For example, "Begin" is reserved through the Dravel set. "class" is reserved but "Class" is
    // not, and "TRUE" is in neither set.
    return kDravel.count(word) != 0 || kExact.count(word) != 0;
}

// "_" in front of a name unless it starts with a letter or "_".
TXString StartName(TXString name) {
    // An empty name reads as '\0' here, so it becomes "_". Any name whose first character IsLetter
    // rejects, other than "_", gets "_" in front.
    const char first = name.GetLength() ? name.GetCharPtr()[0] : '\0';
    if (!IsLetter(first) && first != '_') name.Insert(0, "_");
    return name;
}

void AppendEscaped(std::string& out, unsigned char c, ELiteralForm form) {
    // The quote that gets escaped is the one that delimits the form's literal: ' for Python and "
    // for kStrings and kRez. The other kind of quote passes through as it is.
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
    // Only Python turns the remaining control bytes and DEL into \xNN, so byte 1 becomes "\x01";
    // kStrings and kRez pass them raw. Bytes from 0x80 up pass unchanged, so UTF-8 sequences stay
    // whole.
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
    // C++ shares the code export's forms (bidirectional controls escaped in a literal, left out of
    // a comment), so both tools write one C++ literal and one comment.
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
        TXString line(body.data(), body.size());
        // A length that differs from the built bytes means the text did not get its memory. In
        // that case `out` keeps its old value and the call returns false.
        if (line.GetLength() != body.size()) return false;
        out = line;
        return true;
    }
    body.reserve(text.GetLength() + 8);
    const char* chars = text.GetCharPtr();
    for (size_t i = 0; i < text.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(chars[i]);
        // Dravel needs only the quote doubled, so "it's" becomes "it''s"; CR, LF and tab stay raw.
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

TXString DisplayedText(const TXString& text) {
    CNameTools tools(text);
    // Whether the "$name(text)" form applies is decided by CNameTools; any other text is returned
    // whole.
    return tools.HasDollarPrefix() ? tools.GetTextInParentheses() : text;
}

const char* TruthLiteral(bool on, bool python) {
    if (python) return on ? "True" : "False";
    return on ? "TRUE" : "FALSE";
}

// Unlike MakeControlName, this adds no "_" behind a reserved word.
TXString MakeIdentifier(const TXString& text) { return StartName(CNameTools(text).GetIdentifier()); }

TXString MakeControlName(const TXString& prefix, const TXString& constName) {
    TXString name = CNameTools(prefix).GetIdentifier();
    name += CNameTools(constName).GetIdentifier().GetCharPtr();
    name = StartName(name);
    // A name that stands alone must not be a word of the language it stands in.
    if (IsReservedWord(name)) name += "_";
    return name;
}

}  // namespace RavidiDorodur::Library::DVExporter
