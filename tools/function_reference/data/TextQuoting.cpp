#include "tools/function_reference/data/TextQuoting.h"

#include <cstring>
#include <string>

#include "win/TextCodec.h"

namespace DVFR::Data {
namespace {

char FoldASCII(char c, bool ignoreCase) { return ignoreCase && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The rule that matches at `at`, or null. Units are bytes or UTF-16 units; rules are ASCII.
template <class Unit>
const STextRewrite* RuleAt(const Unit* text, size_t length, size_t at, const STextRewrite* rules, size_t count,
                           bool ignoreCase) {
    for (size_t r = 0; r < count; ++r) {
        const char* find = rules[r].find;
        const size_t n = std::strlen(find);
        if (n == 0 || n > length - at) continue;
        size_t k = 0;
        for (; k < n; ++k) {
            const auto unit = static_cast<uint32_t>(text[at + k]);
            if (unit >= 0x80 || FoldASCII(static_cast<char>(unit), ignoreCase) != FoldASCII(find[k], ignoreCase)) break;
        }
        if (k == n) return &rules[r];
    }
    return nullptr;
}

bool RewriteWide(const TXString& text, const char16_t* wide, const STextRewrite* rules, size_t count, bool ignoreCase,
                 TXString& out) {
    const size_t length = std::char_traits<char16_t>::length(wide);
    std::u16string result;
    result.reserve(length);
    for (size_t i = 0; i < length;) {
        if (const STextRewrite* rule = RuleAt(wide, length, i, rules, count, ignoreCase)) {
            for (const char* p = rule->replacement; *p; ++p) result += static_cast<char16_t>(static_cast<unsigned char>(*p));
            i += std::strlen(rule->find);
        } else {
            result += wide[i++];
        }
    }
    TXString made;
    made.AssignWide(result.c_str(), text.GetEncoding());
    const char16_t* check = made.PeekWideString();
    if (!check || result != check) return false;
    return CopyText(out, made);
}

bool RewriteNarrow(const TXString& text, const STextRewrite* rules, size_t count, bool ignoreCase, TXString& out) {
    const char* bytes = text.GetCharPtr();
    const size_t length = text.GetLength();
    uint32_t codePage = GetCodePageForEncoding(text.GetEncoding());
    if (codePage == 0) codePage = Win::GetACP();
    std::string result;
    result.reserve(length);
    for (size_t i = 0; i < length;) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80 && i + 1 < length && Win::IsDBCSLeadByteEx(codePage, byte)) {
            result.append(bytes + i, 2);  // a double-byte character holds no rule's text
            i += 2;
        } else if (const STextRewrite* rule = RuleAt(bytes, length, i, rules, count, ignoreCase)) {
            result += rule->replacement;
            i += std::strlen(rule->find);
        } else {
            result += bytes[i++];
        }
    }
    TXString made = text.Left(0);  // keeps the text's encoding tag
    made.AssignChars(result.data(), result.size());
    if (made.GetLength() != result.size()) return false;
    return CopyText(out, made);
}

const STextRewrite kHTMLRules[] = {{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}};
const STextRewrite kLFRules[] = {{"\r\n", "\n"}};
const STextRewrite kCRLFRules[] = {{"\r\n", "\r\n"}, {"\n", "\r\n"}};

}  // namespace

bool RewriteText(const TXString& text, const STextRewrite* rules, size_t ruleCount, bool ignoreCase, TXString& out) {
    if (const char16_t* wide = text.PeekWideString()) return RewriteWide(text, wide, rules, ruleCount, ignoreCase, out);
    return RewriteNarrow(text, rules, ruleCount, ignoreCase, out);
}

bool QuoteHTML(const TXString& text, TXString& out) {
    return RewriteText(text, kHTMLRules, sizeof kHTMLRules / sizeof kHTMLRules[0], false, out);
}

bool QuotePythonString(const TXString& text, TXString& out) {
    // Control characters as \xNN; the backslash and the quote escaped; nothing else changes.
    static const STextRewrite rules[] = {
        {"\\", "\\\\"}, {"'", "\\'"},   {"\n", "\\n"},   {"\r", "\\r"},   {"\t", "\\t"},   {"\x01", "\\x01"},
        {"\x02", "\\x02"}, {"\x03", "\\x03"}, {"\x04", "\\x04"}, {"\x05", "\\x05"}, {"\x06", "\\x06"}, {"\x07", "\\x07"},
        {"\x08", "\\x08"}, {"\x0b", "\\x0b"}, {"\x0c", "\\x0c"}, {"\x0e", "\\x0e"}, {"\x0f", "\\x0f"}, {"\x10", "\\x10"},
        {"\x11", "\\x11"}, {"\x12", "\\x12"}, {"\x13", "\\x13"}, {"\x14", "\\x14"}, {"\x15", "\\x15"}, {"\x16", "\\x16"},
        {"\x17", "\\x17"}, {"\x18", "\\x18"}, {"\x19", "\\x19"}, {"\x1a", "\\x1a"}, {"\x1b", "\\x1b"}, {"\x1c", "\\x1c"},
        {"\x1d", "\\x1d"}, {"\x1e", "\\x1e"}, {"\x1f", "\\x1f"}, {"\x7f", "\\x7f"}};
    TXString body;
    if (!RewriteText(text, rules, sizeof rules / sizeof rules[0], false, body)) return false;
    // The quotes around it: the body's exact UTF-16, when it has one, stays exact.
    TXString literal = body.Left(0);
    if (const char16_t* wide = body.PeekWideString()) {
        std::u16string quoted = u"'";
        quoted += wide;
        quoted += u"'";
        literal.AssignWide(quoted.c_str(), body.GetEncoding());
        const char16_t* check = literal.PeekWideString();
        if (!check || quoted != check) return false;
    } else {
        literal.AssignChars("'", 1);
        literal.AppendCString(body.GetCharPtr());
        literal.AppendChar('\'');
        if (literal.GetLength() != body.GetLength() + 2) return false;
    }
    return CopyText(out, literal);
}

bool ConvertToLF(const TXString& text, TXString& out) { return RewriteText(text, kLFRules, 1, false, out); }

bool ConvertToCRLF(const TXString& text, TXString& out) { return RewriteText(text, kCRLFRules, 2, false, out); }

TXString QuoteHTML(const TXString& text) {
    TXString out;
    return QuoteHTML(text, out) ? out : text;
}

TXString ToLF(const TXString& text) {
    TXString out;
    return ConvertToLF(text, out) ? out : text;
}

TXString ToCRLF(const TXString& text) {
    TXString out;
    return ConvertToCRLF(text, out) ? out : text;
}

bool IsSameText(const TXString& a, const TXString& b) {
    if (a.GetLength() != b.GetLength() || std::memcmp(a.GetCharPtr(), b.GetCharPtr(), a.GetLength()) != 0) return false;
    const char16_t* wa = a.PeekWideString();
    const char16_t* wb = b.PeekWideString();
    if (!wa && !wb) return true;
    if (!wa || !wb) return false;
    return std::char_traits<char16_t>::compare(wa, wb, std::char_traits<char16_t>::length(wa) + 1) == 0;
}

bool CopyText(TXString& to, const TXString& from) {
    if (&to == &from) return true;
    to = from;
    return IsSameText(to, from);
}

bool AppendText(TXString& text, const TXString& piece) {
    if (!text.PeekWideString() && !piece.PeekWideString()) {
        const size_t length = text.GetLength();
        text.AppendCString(piece.GetCharPtr());
        return text.GetLength() == length + piece.GetLength();
    }
    std::u16string joined = text.GetWideString();
    joined += piece.GetWideString();
    TXString made;
    made.AssignWide(joined.c_str(), text.PeekWideString() ? text.GetEncoding() : piece.GetEncoding());
    const char16_t* check = made.PeekWideString();
    if (!check || joined != check) return false;
    return CopyText(text, made);
}

}  // namespace DVFR::Data
