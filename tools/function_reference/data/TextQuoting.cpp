#include "tools/function_reference/data/TextQuoting.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "sdk/BidiControls.h"
#include "win/TextCodec.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace DVFR::Data {
namespace {

char FoldASCII(char c, bool ignoreCase) { return ignoreCase && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The rules of one rewrite with their lengths measured once, when first tried, rather than at
// every place they are tried; a text that no rule can start in measures none.
class CMeasuredRules {
public:
    CMeasuredRules(const STextRewrite* rules, size_t count) : fRules(rules), fCount(count) {}
    size_t Count() const { return fCount; }
    const STextRewrite& Rule(size_t r) const { return fRules[r]; }
    size_t FindLength(size_t r) {
        if (r >= kMeasured) return std::strlen(fRules[r].find);
        MeasureUpTo(r);
        return fFindLengths[r];
    }
    size_t ReplacementLength(size_t r) {
        if (r >= kMeasured) return std::strlen(fRules[r].replacement);
        MeasureUpTo(r);
        return fReplacementLengths[r];
    }

private:
    static constexpr size_t kMeasured = 64;
    void MeasureUpTo(size_t r) {
        for (; fMeasured <= r; ++fMeasured) {
            fFindLengths[fMeasured] = std::strlen(fRules[fMeasured].find);
            fReplacementLengths[fMeasured] = std::strlen(fRules[fMeasured].replacement);
        }
    }
    const STextRewrite* fRules;
    size_t fCount;
    size_t fMeasured = 0;
    size_t fFindLengths[kMeasured];
    size_t fReplacementLengths[kMeasured];
};

constexpr size_t kNoRule = static_cast<size_t>(-1);

// The index of the rule that matches at `at`, or kNoRule. Units are bytes or UTF-16 units; rules
// are ASCII.
template <class Unit>
size_t RuleAt(const Unit* text, size_t length, size_t at, CMeasuredRules& rules, bool ignoreCase) {
    for (size_t r = 0; r < rules.Count(); ++r) {
        const char* find = rules.Rule(r).find;
        const size_t n = rules.FindLength(r);
        if (n == 0 || n > length - at) continue;
        size_t k = 0;
        for (; k < n; ++k) {
            const auto unit = static_cast<uint32_t>(text[at + k]);
            if (unit >= 0x80 || FoldASCII(static_cast<char>(unit), ignoreCase) != FoldASCII(find[k], ignoreCase)) break;
        }
        if (k == n) return r;
    }
    return kNoRule;
}

bool RewriteWide(const TXString& text, const char16_t* wide, const STextRewrite* rules, size_t count, bool ignoreCase,
                 TXString& out) {
    const size_t length = std::char_traits<char16_t>::length(wide);
    // The units a rule can start with (rules are ASCII), so the scan passes every other unit in runs.
    bool starts[128] = {};
    for (size_t r = 0; r < count; ++r) {
        const auto first = static_cast<unsigned char>(rules[r].find[0]);
        if (first == 0 || first >= 128) continue;
        starts[first] = true;
        if (ignoreCase && first >= 'A' && first <= 'Z') starts[first + 32] = true;
        if (ignoreCase && first >= 'a' && first <= 'z') starts[first - 32] = true;
    }
    CMeasuredRules measured(rules, count);
    std::u16string result;
    result.reserve(length + length / 8);
    size_t run = 0;
    for (size_t i = 0; i < length;) {
        const char16_t unit = wide[i];
        if (unit >= 128 || !starts[unit]) {
            ++i;
            continue;
        }
        const size_t r = RuleAt(wide, length, i, measured, ignoreCase);
        if (r != kNoRule) {
            result.append(wide + run, i - run);
            for (const char* p = rules[r].replacement; *p; ++p) result += static_cast<char16_t>(static_cast<unsigned char>(*p));
            i += measured.FindLength(r);
            run = i;
        } else {
            ++i;
        }
    }
    if (run == 0 && result.empty()) return CopyText(out, text);  // nothing to rewrite
    result.append(wide + run, length - run);
    // Made in place: AssignWide changes nothing unless it takes everything, and the text it
    // holds is checked.
    out.AssignWide(result.c_str(), text.GetEncoding());
    const char16_t* check = out.PeekWideString();
    return check && result == check;
}

// The code page a text's bytes, or bytes tagged `encoding`, are read in (defined below).
uint32_t CodePageOf(int32_t encoding);
uint32_t CodePageOf(const TXString& text);

// What a narrow rewrite looks up at each byte, made once for a set of rules.
struct SRuleTable {
    SRuleTable(const STextRewrite* rules, size_t count, bool ignoreCase) {
        // The bytes a rule can start with, and the zero byte, so the scan passes every other byte
        // in runs.
        starts[0] = true;
        for (size_t r = 0; r < count; ++r) {
            const auto first = static_cast<unsigned char>(rules[r].find[0]);
            if (first == 0) continue;
            starts[first] = true;
            if (ignoreCase) starts[static_cast<unsigned char>(FoldASCII(static_cast<char>(first), true))] = true;
            if (ignoreCase && first >= 'a' && first <= 'z') starts[first - 32] = true;
        }
        // Where the first rule a byte can start is one byte long, it is the rule that applies
        // there, with no other rule tried.
        std::fill(std::begin(single), std::end(single), kNoRule);
        bool seen[256] = {};
        for (size_t r = 0; r < count; ++r) {
            const auto first = static_cast<unsigned char>(rules[r].find[0]);
            if (first == 0 || first >= 0x80) continue;  // a rule that is not ASCII never applies
            for (const unsigned char b :
                 {first, static_cast<unsigned char>(FoldASCII(static_cast<char>(first), true)),
                  static_cast<unsigned char>(first >= 'a' && first <= 'z' ? first - 32 : first)}) {
                if (seen[b] || (!ignoreCase && b != first)) continue;
                seen[b] = true;
                if (rules[r].find[1] == 0) single[b] = r;
            }
        }
    }
    bool starts[256] = {};
    size_t single[256];
};

// The narrow rewrite of `length` bytes appended to `result`, never inside a double-byte
// character of `codePage`. Answers whether a rule applied; `hasZero` tells whether a zero byte
// lies in the bytes (a text holds none whole, so the caller fails or falls back).
bool RewriteBytes(const char* bytes, size_t length, uint32_t codePage, const STextRewrite* rules, size_t count,
                  const SRuleTable& table, bool ignoreCase, std::string& result, bool& hasZero) {
    const bool doubleByte = Win::IsDBCSLeadByteEx(codePage, 0x81) || Win::IsDBCSLeadByteEx(codePage, 0xE0);
    CMeasuredRules measured(rules, count);
    const bool* starts = table.starts;
    const size_t* single = table.single;
    hasZero = false;
    bool matched = false;
    size_t run = 0;  // the start of the bytes not yet copied
    for (size_t i = 0; i < length;) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (doubleByte && byte >= 0x80 && i + 1 < length && Win::IsDBCSLeadByteEx(codePage, byte)) {
            hasZero = hasZero || bytes[i + 1] == '\0';
            i += 2;  // a double-byte character holds no rule's text
            continue;
        }
        if (!starts[byte]) {
            ++i;
            continue;
        }
        if (byte == 0) {
            hasZero = true;
            ++i;
            continue;
        }
        const size_t r = single[byte] != kNoRule ? single[byte] : RuleAt(bytes, length, i, measured, ignoreCase);
        if (r != kNoRule) {
            if (!matched) result.reserve(result.size() + length + length / 8);
            matched = true;
            result.append(bytes + run, i - run);
            result.append(rules[r].replacement, measured.ReplacementLength(r));
            i += measured.FindLength(r);
            run = i;
        } else {
            ++i;
        }
    }
    if (matched) result.append(bytes + run, length - run);
    return matched;
}

}  // namespace

bool AssignNarrowBytes(TXString& out, const std::string& bytes, const TXString& tagged) {
    if (!out.Reserve(bytes.size())) return false;
    // The room is there: emptying and tagging takes no block, so nothing fails from here on.
    out = tagged.Left(0);
    std::memcpy(out.GetCharPtr(), bytes.data(), bytes.size());
    out.SetLength(bytes.size());
    return out.GetLength() == bytes.size();
}

namespace {

bool RewriteNarrow(const TXString& text, const STextRewrite* rules, size_t count, bool ignoreCase, TXString& out) {
    std::string result;
    bool hasZero = false;
    if (!RewriteBytes(text.GetCharPtr(), text.GetLength(), CodePageOf(text), rules, count,
                      SRuleTable(rules, count, ignoreCase), ignoreCase, result, hasZero))
        return CopyText(out, text);  // nothing to rewrite
    // A text ends at its first zero byte, so the rewritten bytes could not all be taken.
    if (hasZero) return false;
    return AssignNarrowBytes(out, result, text);
}

const STextRewrite kHTMLRules[] = {{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}};
const STextRewrite kLFRules[] = {{"\r\n", "\n"}};
const STextRewrite kCRLFRules[] = {{"\r\n", "\r\n"}, {"\n", "\r\n"}};

// ---- the escapes of the generated sources, as rules of single units ----
// Each rule looks at the ASCII unit at `at` (of `length`), and when its escape applies there
// writes the replacement (ASCII, at most 7 bytes) and answers the units it replaces; 0 keeps the
// unit. The same rule rewrites bytes and UTF-16 units.

// The escape letter of backslash, CR, LF, tab and the literal's own quote; 0 for other units.
char CommonEscape(uint32_t c, char quote) {
    switch (c) {
        case '\\': return '\\';
        case '\r': return 'r';
        case '\n': return 'n';
        case '\t': return 't';
        default: return c == static_cast<uint32_t>(quote) ? quote : 0;
    }
}

// A control character of a single unit (0x01 to 0x1f, 0x7f).
bool IsControlUnit(uint32_t c) { return c != 0 && (c < 0x20 || c == 0x7f); }

// The two bytes of a backslash escape for one unit.
size_t BackslashEscape(char letter, char* replacement, size_t& count) {
    replacement[0] = '\\';
    replacement[1] = letter;
    count = 2;
    return 1;
}

constexpr auto CppStringRule = [](const auto* units, size_t at, size_t, char* replacement, size_t& count) -> size_t {
    // A question mark as "\?", so no "??" can start a trigraph in an older dialect; other control
    // characters as three-digit octal escapes.
    const auto c = static_cast<uint32_t>(units[at]);
    const char letter = c == '?' ? '?' : CommonEscape(c, '"');
    if (letter) return BackslashEscape(letter, replacement, count);
    if (!IsControlUnit(c)) return 0;
    replacement[0] = '\\';
    replacement[1] = static_cast<char>('0' + (c >> 6));
    replacement[2] = static_cast<char>('0' + ((c >> 3) & 7));
    replacement[3] = static_cast<char>('0' + (c & 7));
    count = 4;
    return 1;
};

constexpr auto CommentRule = [](const auto* units, size_t at, size_t length, char* replacement, size_t& count) -> size_t {
    // No line break, and no "??" that an older dialect would read as a trigraph ("??/" is a
    // backslash there).
    const auto c = static_cast<uint32_t>(units[at]);
    if (c == '\r' || c == '\n') {
        replacement[0] = ' ';
        count = 1;
        return 1;
    }
    if (c == '?' && at + 1 < length && static_cast<uint32_t>(units[at + 1]) == '?') {
        replacement[0] = '?';
        replacement[1] = ' ';
        count = 2;
        return 2;
    }
    return 0;
};

constexpr auto DocstringRule = [](const auto* units, size_t at, size_t length, char* replacement, size_t& count) -> size_t {
    const auto c = static_cast<uint32_t>(units[at]);
    if (c == '\\') return BackslashEscape('\\', replacement, count);
    if (c == '\'' && at + 2 < length && static_cast<uint32_t>(units[at + 1]) == '\'' &&
        static_cast<uint32_t>(units[at + 2]) == '\'') {
        std::memcpy(replacement, "''\\'", 4);
        count = 4;
        return 3;
    }
    return 0;
};

constexpr auto PythonStringRule = [](const auto* units, size_t at, size_t, char* replacement, size_t& count) -> size_t {
    // The backslash and the quote escaped, other control characters as \xNN; nothing else changes.
    static const char kHex[] = "0123456789abcdef";
    const auto c = static_cast<uint32_t>(units[at]);
    if (const char letter = CommonEscape(c, '\'')) return BackslashEscape(letter, replacement, count);
    if (!IsControlUnit(c)) return 0;
    replacement[0] = '\\';
    replacement[1] = 'x';
    replacement[2] = kHex[c >> 4];
    replacement[3] = kHex[c & 15];
    count = 4;
    return 1;
};

template <class Out>
void PutASCII(Out& out, const char* ascii, size_t count) {
    if constexpr (sizeof(typename Out::value_type) == 1) {
        out.append(ascii, count);
    } else {
        for (size_t i = 0; i < count; ++i) out += static_cast<char16_t>(static_cast<unsigned char>(ascii[i]));
    }
}

// The one scan of those rules: units from the left, each rule tried at an ASCII unit, the scan
// going on after what a rule replaced; in a double-byte code page (`doubleBytePage` not 0) a
// double-byte character passes whole. Appends the rewritten units to `out`; answers whether a
// rule applied.
template <class Unit, class Out, class Rule>
bool RewriteUnits(const Unit* units, size_t length, uint32_t doubleBytePage, Out& out, Rule rule) {
    using Unsigned = std::conditional_t<sizeof(Unit) == 1, unsigned char, char16_t>;
    char replacement[8];
    size_t run = 0;
    bool changed = false;
    for (size_t i = 0; i < length;) {
        const auto unit = static_cast<Unsigned>(units[i]);
        if (unit >= 0x80) {
            const bool pair = doubleBytePage != 0 && i + 1 < length &&
                              Win::IsDBCSLeadByteEx(doubleBytePage, static_cast<unsigned char>(unit));
            i += pair ? 2 : 1;
            continue;
        }
        size_t count = 0;
        const size_t taken = rule(units, i, length, replacement, count);
        if (taken == 0) {
            ++i;
            continue;
        }
        out.append(units + run, i - run);
        PutASCII(out, replacement, count);
        i += taken;
        run = i;
        changed = true;
    }
    out.append(units + run, length - run);
    return changed;
}

// The code page whose double-byte characters a narrow text's scan passes whole, or 0.
uint32_t DoubleBytePageOf(int32_t encoding) {
    uint32_t codePage = GetCodePageForEncoding(encoding);
    if (codePage == 0) codePage = Win::GetACP();
    // Asked for every text: the answer for the last code page is kept.
    thread_local uint32_t lastPage = 0, lastAnswer = 0;
    if (codePage != lastPage) {
        const bool doubleByte = Win::IsDBCSLeadByteEx(codePage, 0x81) || Win::IsDBCSLeadByteEx(codePage, 0xE0);
        lastAnswer = doubleByte ? codePage : 0;
        lastPage = codePage;
    }
    return lastAnswer;
}

// The rule over a narrow text's bytes, appended.
template <class Rule>
bool AppendRewrittenBytes(const TXString& text, Rule rule, std::string& out) {
    return RewriteUnits(text.GetCharPtr(), CopiedLength(text), DoubleBytePageOf(text.GetEncoding()), out, rule);
}

// The rule over the text into `out`: over its exact UTF-16 form when it holds one, else over its
// bytes; a text the rule leaves alone is copied. False, `out` as it was, without room.
template <class Rule>
bool RewriteByRule(const TXString& text, Rule rule, TXString& out) {
    if (const char16_t* wide = text.PeekWideString()) {
        std::u16string result;
        const size_t length = std::char_traits<char16_t>::length(wide);
        result.reserve(length + length / 8);
        if (!RewriteUnits(wide, length, 0, result, rule)) return CopyText(out, text);
        // Made in place: AssignWide changes nothing unless it takes everything, and the text it
        // holds is checked.
        out.AssignWide(result.c_str(), text.GetEncoding());
        const char16_t* check = out.PeekWideString();
        return check && result == check;
    }
    std::string result;
    result.reserve(text.GetLength() + text.GetLength() / 8);
    if (!AppendRewrittenBytes(text, rule, result)) return CopyText(out, text);
    TXString made = text.Left(0);  // keeps the text's encoding tag
    made.AssignChars(result.data(), result.size());
    if (made.GetLength() != result.size()) return false;
    return CopyText(out, made);
}

// The bytes RewriteByRule's text holds, appended without the text made when nothing changes or
// the text is narrow. False, nothing appended, without room.
template <class Rule>
bool AppendByRule(const TXString& text, Rule rule, std::string& out) {
    const char16_t* wide = text.PeekWideString();
    if (!wide) {
        AppendRewrittenBytes(text, rule, out);
        return true;
    }
    thread_local std::u16string result;
    result.clear();
    if (!RewriteUnits(wide, std::char_traits<char16_t>::length(wide), 0, result, rule)) {
        AppendCopiedBytes(text, out);
        return true;
    }
    // The bytes the text made of the units would hold, without the text made.
    return AppendNarrowOfWide(result.c_str(), text.GetEncoding(), out);
}

}  // namespace

bool RewriteText(const TXString& text, const STextRewrite* rules, size_t ruleCount, bool ignoreCase, TXString& out) {
    if (const char16_t* wide = text.PeekWideString()) return RewriteWide(text, wide, rules, ruleCount, ignoreCase, out);
    return RewriteNarrow(text, rules, ruleCount, ignoreCase, out);
}

bool QuoteHTML(const TXString& text, TXString& out) {
    return RewriteText(text, kHTMLRules, sizeof kHTMLRules / sizeof kHTMLRules[0], false, out);
}

void AppendQuotedHTML(const TXString& text, std::string& out) {
    const auto quoted = [](uint32_t c) { return c == '&' || c == '<' || c == '>' || c == '"'; };
    const char* bytes = text.GetCharPtr();
    // What a copy of the text holds: its bytes up to the first zero.
    const size_t copied = strnlen(bytes, text.GetLength());
    if (const char16_t* wide = text.PeekWideString()) {
        // Quoted in the UTF-16 form, whose conversion gives the bytes, as QuoteHTML makes its text.
        const char16_t* at = wide;
        while (*at && !quoted(*at)) ++at;
        if (!*at) {
            out.append(bytes, copied);
            return;
        }
        const size_t length = static_cast<size_t>(at - wide) + std::char_traits<char16_t>::length(at);
        std::u16string units;
        units.reserve(length + length / 8);
        AppendQuotedHTML(wide, length, units);
        if (!AppendNarrowOfWide(units.c_str(), text.GetEncoding(), out)) out.append(bytes, copied);
        return;
    }
    // A text with no byte to quote (nor a zero inside) is its bytes.
    const size_t length = text.GetLength();
    size_t at = 0;
    while (at < length && bytes[at] != '\0' && !quoted(static_cast<unsigned char>(bytes[at]))) ++at;
    if (at == length) {
        out.append(bytes, length);
        return;
    }
    static const SRuleTable kTable(kHTMLRules, sizeof kHTMLRules / sizeof kHTMLRules[0], false);
    const size_t start = out.size();
    bool hasZero = false;
    if (!RewriteBytes(bytes, length, CodePageOf(text), kHTMLRules, sizeof kHTMLRules / sizeof kHTMLRules[0], kTable,
                      false, out, hasZero) ||
        hasZero) {
        out.resize(start);
        out.append(bytes, copied);
    }
}

bool AppendNarrowOfWide(const char16_t* wide, int32_t encoding, std::string& out) {
    const size_t length = std::char_traits<char16_t>::length(wide);
    if (length + 1 > INT32_MAX) return false;
    const auto units = static_cast<int32_t>(length + 1);
    const uint32_t codePage = GetCodePageForEncoding(encoding);
    const size_t start = out.size();
    // No code page takes more than three bytes a unit, so one conversion into that room does.
    const bool once = units <= INT32_MAX / 3;
    const int32_t room = once ? units * 3 : Win::WideCharToMultiByte(codePage, 0, wide, units, nullptr, 0);
    if (room <= 0) return false;
    out.resize(start + static_cast<size_t>(room));
    const int32_t size = Win::WideCharToMultiByte(codePage, 0, wide, units, &out[start], room);
    if (size <= 0 || (!once && size != room)) {
        out.resize(start);
        return false;
    }
    // A text takes the bytes up to the first zero, the converted terminator at the latest.
    out.resize(start + strnlen(&out[start], static_cast<size_t>(size)));
    return true;
}

bool QuotePythonString(const TXString& text, TXString& out) {
    // The quotes around the body: a body with an exact UTF-16 form stays exact.
    TXString literal = text.Left(0);
    if (const char16_t* wide = text.PeekWideString()) {
        std::u16string quoted = u"'";
        RewriteUnits(wide, std::char_traits<char16_t>::length(wide), 0, quoted, PythonStringRule);
        quoted += u'\'';
        literal.AssignWide(quoted.c_str(), text.GetEncoding());
        const char16_t* check = literal.PeekWideString();
        if (!check || quoted != check) return false;
    } else {
        std::string quoted = "'";
        AppendRewrittenBytes(text, PythonStringRule, quoted);
        quoted += '\'';
        literal.AssignChars(quoted.data(), quoted.size());
        if (literal.GetLength() != quoted.size()) return false;
    }
    return CopyText(out, literal);
}

bool ConvertToLF(const TXString& text, TXString& out) { return RewriteText(text, kLFRules, 1, false, out); }

bool ConvertToCRLF(const TXString& text, TXString& out) { return RewriteText(text, kCRLFRules, 2, false, out); }

// The wrappers return one named string, which is built in the caller's place rather than copied.
TXString QuoteHTML(const TXString& text) {
    TXString out;
    if (!QuoteHTML(text, out)) out = text;
    return out;
}

TXString ToLF(const TXString& text) {
    TXString out;
    if (!ConvertToLF(text, out)) out = text;
    return out;
}

TXString ToCRLF(const TXString& text) {
    TXString out;
    if (!ConvertToCRLF(text, out)) out = text;
    return out;
}

// ---- forms of the generated sources and pages ----

namespace {

bool IsInList(const TXString& word, const char* const* list, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (word.CompareCString(list[i]) == 0) return true;
    return false;
}

bool IsIdentifierByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Letters, digits and "_" stay, every other byte (each byte of a character of several) is "_";
// a leading digit gets "_" before it.
void AppendIdentifierBytes(const char* bytes, size_t count, std::string& out) {
    if (count > 0 && bytes[0] >= '0' && bytes[0] <= '9') out += '_';
    const size_t start = out.size();
    out.append(bytes, count);
    for (size_t i = start; i < out.size(); ++i)
        if (!IsIdentifierByte(out[i])) out[i] = '_';
}

TXString IdentifierBytes(const TXString& text) {
    std::string name;
    AppendIdentifierBytes(text.GetCharPtr(), text.GetLength(), name);
    return TXString(name.c_str());
}

constexpr std::string_view kPythonKeywords[] = {"False", "None",   "True",    "and",    "as",       "assert", "async",
                                       "await", "break",  "class",   "continue", "def",    "del",    "elif",
                                       "else",  "except", "finally", "for",    "from",     "global", "if",
                                       "import", "in",    "is",      "lambda", "nonlocal", "not",    "or",
                                       "pass",  "raise",  "return",  "try",    "while",    "with",   "yield"};

// The lengths of the keywords by their first byte, one bit each.
struct SKeywordLengths {
    uint32_t byFirstByte[256];
    constexpr SKeywordLengths() : byFirstByte() {
        for (const std::string_view keyword : kPythonKeywords)
            byFirstByte[static_cast<unsigned char>(keyword[0])] |= uint32_t{1} << keyword.size();
    }
    bool MayBeKeyword(std::string_view name) const {
        return name.size() < 32 && (byFirstByte[static_cast<unsigned char>(name[0])] >> name.size() & 1) != 0;
    }
};
constexpr SKeywordLengths kKeywordLengths;

// The end of the longest head of `length` units of at most `maxUnits` that splits no character.
size_t NarrowCut(const char* bytes, size_t length, size_t maxUnits, uint32_t codePage) {
    if (length <= maxUnits) return length;
    size_t end = 0;
    for (size_t i = 0; i < length;) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const size_t size = byte >= 0x80 && i + 1 < length && Win::IsDBCSLeadByteEx(codePage, byte) ? 2 : 1;
        if (i + size > maxUnits) break;
        i += size;
        end = i;
    }
    return end;
}

size_t WideCut(const std::u16string& text, size_t maxUnits) {
    if (text.size() <= maxUnits) return text.size();
    size_t end = maxUnits;
    if (end > 0 && text[end - 1] >= 0xD800 && text[end - 1] <= 0xDBFF) --end;  // a pair stays whole
    return end;
}

uint32_t CodePageOf(int32_t encoding) {
    const uint32_t codePage = GetCodePageForEncoding(encoding);
    return codePage == 0 ? Win::GetACP() : codePage;
}

uint32_t CodePageOf(const TXString& text) { return CodePageOf(text.GetEncoding()); }

}  // namespace

namespace {

// A compiler refuses the bidirectional controls raw, so no generated line holds one.
using BidiControls::IsBidiControl;

// The text's characters as UTF-16, read from a copy: a narrow text keeps no UTF-16 form of its
// own, so the forms above still scan its bytes.
std::u16string UnitsOf(const TXString& text) {
    if (const char16_t* wide = text.PeekWideString()) return wide;
    const TXString copy = text;
    return copy.GetWideString();
}

bool HasBidiControl(const TXString& text) {
    // Every such character is beyond ASCII: a text of ASCII bytes holds none.
    if (IsASCIIBytes(std::string_view(text.GetCharPtr(), CopiedLength(text)))) return false;
    for (const char16_t unit : UnitsOf(text))
        if (IsBidiControl(unit)) return true;
    return false;
}

bool WithoutBidiControls(const TXString& text, TXString& out) {
    std::u16string units;
    for (const char16_t unit : UnitsOf(text))
        if (!IsBidiControl(unit)) units.push_back(unit);
    out.AssignWide(units.c_str(), text.GetEncoding());
    const char16_t* check = out.PeekWideString();
    return check && units == check;
}

// The pieces between the controls in the literal's form, each control as "\uXXXX"; the result is
// in the text's own encoding, as the form leaves it.
bool QuoteCppWithBidi(const TXString& text, TXString& out) {
    std::u16string body, piece;
    auto flush = [&] {
        if (piece.empty()) return true;
        TXString quoted;
        if (!RewriteByRule(TXString(piece.c_str(), text.GetEncoding()), CppStringRule, quoted)) return false;
        body += quoted.GetWideString();
        piece.clear();
        return true;
    };
    for (const char16_t unit : UnitsOf(text)) {
        if (!IsBidiControl(unit)) {
            piece.push_back(unit);
            continue;
        }
        if (!flush()) return false;
        char code[8];
        std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(unit));
        for (const char* c = code; *c; ++c) body.push_back(static_cast<char16_t>(*c));
    }
    if (!flush()) return false;
    TXString made;
    made.AssignWide(body.c_str(), text.GetEncoding());
    const char16_t* check = made.PeekWideString();
    return check && body == check && CopyText(out, made);
}

}  // namespace

bool QuoteCppString(const TXString& text, TXString& out) {
    if (HasBidiControl(text)) return QuoteCppWithBidi(text, out);
    return RewriteByRule(text, CppStringRule, out);
}

bool AppendQuotedCpp(const TXString& text, std::string& out) {
    if (!HasBidiControl(text)) return AppendByRule(text, CppStringRule, out);
    TXString quoted;
    if (!QuoteCppWithBidi(text, quoted)) return false;
    AppendCopiedBytes(quoted, out);
    return true;
}

void AppendQuotedCpp(const char* bytes, size_t count, std::string& out) {
    RewriteUnits(bytes, count, DoubleBytePageOf(kEncodingUnstated), out, CppStringRule);
}

TXString QuoteCppString(const TXString& text) {
    TXString out;
    return QuoteCppString(text, out) ? out : TXString();
}

namespace {

// A backslash at the end, even with blanks after it, would carry the comment onto the next line.
bool EndsComment(char c) { return c == ' ' || c == '\t' || c == '\\'; }

}  // namespace

TXString CleanCommentText(const TXString& given) {
    // A bidirectional control has no escape in a comment: it is left out.
    TXString cleared;
    const bool bidi = HasBidiControl(given);
    if (bidi && !WithoutBidiControls(given, cleared)) return TXString();
    const TXString& text = bidi ? cleared : given;
    TXString out;
    if (!RewriteByRule(text, CommentRule, out)) return TXString();
    size_t end = out.GetLength();
    const char* bytes = out.GetCharPtr();
    while (end > 0 && EndsComment(bytes[end - 1])) --end;
    if (end == out.GetLength()) return out;
    if (const char16_t* wide = out.PeekWideString()) {
        // The same characters are ASCII at the end of the UTF-16 form.
        std::u16string units = wide;
        size_t wideEnd = units.size();
        while (wideEnd > 0 && units[wideEnd - 1] < 0x80 && EndsComment(static_cast<char>(units[wideEnd - 1]))) --wideEnd;
        units.resize(wideEnd);
        TXString cut;
        cut.AssignWide(units.c_str(), out.GetEncoding());
        return cut;
    }
    return out.Left(end);
}

namespace {

void AppendCleanedBytes(const char* bytes, size_t count, uint32_t doubleBytePage, std::string& out) {
    const size_t start = out.size();
    RewriteUnits(bytes, count, doubleBytePage, out, CommentRule);
    size_t end = out.size();
    while (end > start && EndsComment(out[end - 1])) --end;
    out.resize(end);
}

}  // namespace

void AppendCleanComment(const char* bytes, size_t count, std::string& out) {
    AppendCleanedBytes(bytes, count, DoubleBytePageOf(kEncodingUnstated), out);
}

bool AppendCleanComment(const TXString& text, std::string& out) {
    if (HasBidiControl(text)) {
        AppendCopiedBytes(CleanCommentText(text), out);
        return true;
    }
    if (!text.PeekWideString()) {
        AppendCleanedBytes(text.GetCharPtr(), CopiedLength(text), DoubleBytePageOf(text.GetEncoding()), out);
        return true;
    }
    // A text with its UTF-16 form is cleaned in that form, then cut there; one that needs neither
    // is its bytes.
    thread_local std::u16string units;
    units.clear();
    const char16_t* wide = text.PeekWideString();
    if (!RewriteUnits(wide, std::char_traits<char16_t>::length(wide), 0, units, CommentRule)) {
        const size_t length = CopiedLength(text);
        if (length == 0 || !EndsComment(text.GetCharPtr()[length - 1])) {
            out.append(text.GetCharPtr(), length);
            return true;
        }
    }
    AppendCopiedBytes(CleanCommentText(text), out);
    return true;
}

namespace {

// The strings-value escape of one unit below 128 that has one, else null: backslash and double
// quote escaped, LF ("\\r" when `lineFeedAsReturn`), CR and tab by letter, other control
// characters (0x01 to 0x1f, 0x7f) as \\u00XX.
const char* StringsEscapeOf(uint32_t unit, bool lineFeedAsReturn, char (&control)[8]) {
    switch (unit) {
        case '\\': return "\\\\";
        case '"': return "\\\"";
        case '\n': return lineFeedAsReturn ? "\\r" : "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        default: break;
    }
    if (unit == 0 || (unit >= 0x20 && unit != 0x7f)) return nullptr;
    static constexpr char kHex[] = "0123456789ABCDEF";
    const char escape[8] = {'\\', 'u', '0', '0', kHex[(unit >> 4) & 15], kHex[unit & 15], '\0', '\0'};
    std::memcpy(control, escape, sizeof escape);
    return control;
}

// The size of the piece of an escaped value at `i`: an escape (two units, six for \\uXXXX) or a
// character (one unit, two for a double-byte character or a surrogate pair).
size_t StringsPieceAt(const char* bytes, size_t length, size_t i, uint32_t codePage) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '\\') return i + 1 < length && bytes[i + 1] == 'u' ? 6 : 2;
    return byte >= 0x80 && i + 1 < length && Win::IsDBCSLeadByteEx(codePage, byte) ? 2 : 1;
}
size_t StringsPieceAt(const char16_t* units, size_t length, size_t i, uint32_t) {
    if (units[i] == u'\\') return i + 1 < length && units[i + 1] == u'u' ? 6 : 2;
    return units[i] >= 0xD800 && units[i] <= 0xDBFF ? 2 : 1;
}

// The end of the whole pieces of an escaped value, from the start, that fit in `maxUnits` (a
// piece that runs past the end is no piece).
template <class Unit>
size_t StringsValueEnd(const Unit* units, size_t length, size_t maxUnits, uint32_t codePage) {
    size_t end = 0;
    while (end < length) {
        const size_t size = StringsPieceAt(units, length, end, codePage);
        if (end + size > maxUnits || end + size > length) break;
        end += size;
    }
    return end;
}

// The index of the first byte from `i` that an escape may concern: a control, a double quote,
// a backslash, DEL or a byte above ASCII; `length` when there is none.
size_t SkipPlainStringsBytes(const char* bytes, size_t i, size_t length) {
#ifdef __SSE2__
    // Compared as signed bytes, every byte above ASCII is below the blank.
    const __m128i blank = _mm_set1_epi8(' '), tilde = _mm_set1_epi8('~');
    const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\');
    for (; i + 16 <= length; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const __m128i outside = _mm_or_si128(_mm_cmplt_epi8(block, blank), _mm_cmpgt_epi8(block, tilde));
        const __m128i quoted = _mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash));
        const int found = _mm_movemask_epi8(_mm_or_si128(outside, quoted));
        if (found != 0) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(found)));
    }
#endif
    for (; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x20 || byte > 0x7e || byte == '"' || byte == '\\') break;
    }
    return i;
}

// A narrow text's bytes escaped onto `out`, never inside a double-byte character; answers
// whether anything was escaped. As a narrow text holds them, the bytes after a NUL of an escaped
// value are zeros.
bool AppendEscapedStringsBytes(const char* bytes, size_t length, uint32_t codePage, bool lineFeedAsReturn,
                               std::string& out) {
    // Asked at the first byte above ASCII.
    int doubleByte = -1;
    const size_t start = out.size();
    char control[8];
    bool escaped = false;
    size_t run = 0;  // the start of the bytes not yet copied
    for (size_t i = SkipPlainStringsBytes(bytes, 0, length); i < length; i = SkipPlainStringsBytes(bytes, i, length)) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80) {
            if (doubleByte < 0)
                doubleByte = Win::IsDBCSLeadByteEx(codePage, 0x81) || Win::IsDBCSLeadByteEx(codePage, 0xE0) ? 1 : 0;
            i += doubleByte == 1 && i + 1 < length && Win::IsDBCSLeadByteEx(codePage, byte) ? 2 : 1;
            continue;
        }
        const char* escape = StringsEscapeOf(byte, lineFeedAsReturn, control);
        ++i;
        if (!escape) continue;
        out.append(bytes + run, i - 1 - run).append(escape);
        run = i;
        escaped = true;
    }
    out.append(bytes + run, length - run);
    if (escaped) {
        const size_t zero = out.find('\0', start);
        if (zero != std::string::npos) std::fill(out.begin() + static_cast<std::ptrdiff_t>(zero), out.end(), '\0');
    }
    return escaped;
}

// The index of the first unit from `i` that an escape may concern: a control, a double quote, a
// backslash or DEL; `length` when there is none.
size_t SkipPlainStringsUnits(const char16_t* units, size_t i, size_t length) {
#ifdef __SSE2__
    // Compared as signed units, every unit from U+8000 is negative, and no control.
    const __m128i blank = _mm_set1_epi16(' '), negative = _mm_set1_epi16(-1), del = _mm_set1_epi16(0x7f);
    const __m128i quote = _mm_set1_epi16('"'), backslash = _mm_set1_epi16('\\');
    for (; i + 8 <= length; i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        const __m128i control = _mm_and_si128(_mm_cmplt_epi16(block, blank), _mm_cmpgt_epi16(block, negative));
        const __m128i quoted = _mm_or_si128(_mm_cmpeq_epi16(block, quote), _mm_cmpeq_epi16(block, backslash));
        const int found = _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(control, quoted), _mm_cmpeq_epi16(block, del)));
        if (found != 0) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(found))) / 2;
    }
#endif
    for (; i < length; ++i)
        if (units[i] < 0x20 || units[i] == '"' || units[i] == '\\' || units[i] == 0x7f) break;
    return i;
}

void AppendEscapedStringsUnits(const char16_t* units, size_t length, bool lineFeedAsReturn, std::u16string& out) {
    char control[8];
    size_t run = 0;
    for (size_t i = SkipPlainStringsUnits(units, 0, length); i < length; i = SkipPlainStringsUnits(units, i + 1, length)) {
        const char* escape = StringsEscapeOf(units[i], lineFeedAsReturn, control);
        if (!escape) continue;
        out.append(units + run, i - run);
        for (; *escape; ++escape) out += static_cast<char16_t>(*escape);
        run = i + 1;
    }
    out.append(units + run, length - run);
}

}  // namespace

bool AppendStringsValue(const TXString& text, size_t maxUnits, std::string& narrow, std::u16string& wide,
                        bool lineFeedAsReturn) {
    if (const char16_t* units = text.PeekWideString()) {
        const size_t start = wide.size();
        AppendEscapedStringsUnits(units, std::char_traits<char16_t>::length(units), lineFeedAsReturn, wide);
        wide.resize(start + StringsValueEnd(wide.data() + start, wide.size() - start, maxUnits, 0));
        return true;
    }
    AppendStringsValue(text.GetCharPtr(), text.GetLength(), text.GetEncoding(), maxUnits, narrow, lineFeedAsReturn);
    return false;
}

void AppendStringsValue(const char* bytes, size_t length, int32_t encoding, size_t maxUnits, std::string& narrow,
                        bool lineFeedAsReturn) {
    const size_t start = narrow.size();
    const uint32_t codePage = CodePageOf(encoding);
    AppendEscapedStringsBytes(bytes, length, codePage, lineFeedAsReturn, narrow);
    // An escaped value is whole pieces, so one that fits needs no cut.
    if (narrow.size() - start > maxUnits)
        narrow.resize(start + StringsValueEnd(narrow.data() + start, narrow.size() - start, maxUnits, codePage));
}

bool AppendCutStringsValue(const TXString& escaped, size_t maxUnits, std::string& narrow, std::u16string& wide) {
    if (const char16_t* units = escaped.PeekWideString()) {
        const size_t length = std::char_traits<char16_t>::length(units);
        wide.append(units, StringsValueEnd(units, length, maxUnits, 0));
        return true;
    }
    const char* bytes = escaped.GetCharPtr();
    narrow.append(bytes, StringsValueEnd(bytes, escaped.GetLength(), maxUnits, CodePageOf(escaped)));
    return false;
}

TXString CutStringsValue(const TXString& escaped, size_t maxUnits) {
    std::string narrow;
    std::u16string wide;
    const bool isWide = AppendCutStringsValue(escaped, maxUnits, narrow, wide);
    if (isWide ? wide.size() == std::char_traits<char16_t>::length(escaped.PeekWideString())
               : narrow.size() == escaped.GetLength())
        return escaped;
    if (!isWide) return escaped.Left(narrow.size());
    TXString cut;
    cut.AssignWide(wide.c_str(), escaped.GetEncoding());
    return cut;
}

bool QuoteStringsValue(const TXString& text, size_t maxUnits, TXString& out, bool lineFeedAsReturn) {
    std::string narrow;
    std::u16string wide;
    if (AppendStringsValue(text, maxUnits, narrow, wide, lineFeedAsReturn)) {
        if (wide == text.PeekWideString()) return CopyText(out, text);  // nothing escaped or cut
        // Made in place: AssignWide changes nothing unless it takes everything, and the text it
        // holds is checked.
        TXString made = text.Left(0);
        made.AssignWide(wide.c_str(), text.GetEncoding());
        const char16_t* check = made.PeekWideString();
        return check && wide == check && CopyText(out, made);
    }
    if (narrow.size() == text.GetLength() && narrow.compare(0, narrow.size(), text.GetCharPtr(), text.GetLength()) == 0)
        return CopyText(out, text);  // nothing escaped or cut
    TXString made = text.Left(0);  // keeps the text's encoding tag
    made.AssignChars(narrow.data(), narrow.size());
    return made.GetLength() == narrow.size() && CopyText(out, made);
}

size_t CountTextUnits(const TXString& text) {
    if (const char16_t* wide = text.PeekWideString()) return std::char_traits<char16_t>::length(wide);
    return text.GetLength();
}

TXString CutAtCharBoundary(const TXString& text, size_t maxUnits) {
    if (const char16_t* wide = text.PeekWideString()) {
        std::u16string units = wide;
        const size_t end = WideCut(units, maxUnits);
        if (end == units.size()) return text;
        units.resize(end);
        TXString cut;
        cut.AssignWide(units.c_str(), text.GetEncoding());
        return cut;
    }
    return text.Left(NarrowCut(text.GetCharPtr(), text.GetLength(), maxUnits, CodePageOf(text)));
}

bool IsCppKeyword(const TXString& word) {
    static const char* const kWords[] = {
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
        "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
        "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
        "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
        "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
        "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
        "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
        "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename",
        "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq"};
    return IsInList(word, kWords, sizeof kWords / sizeof kWords[0]);
}

TXString MakeCppIdentifierBase(const TXString& text) {
    TXString name = IdentifierBytes(text);
    if (name.GetLength() == 0) name = "param";
    return name;
}

TXString MakeCppParamName(const TXString& text) {
    TXString name = MakeCppIdentifierBase(text);
    if (IsCppKeyword(name) || name.CompareNoCase("CLASS") == 0 || name.CompareNoCase("DEFAULT") == 0) name += "param";
    return name;
}

bool IsPythonKeyword(const TXString& word) {
    for (const std::string_view keyword : kPythonKeywords)
        if (word.CompareCString(keyword.data()) == 0) return true;
    return false;
}

void AppendPythonIdentifier(const char* bytes, size_t count, std::string& out) {
    const size_t start = out.size();
    AppendIdentifierBytes(bytes, count, out);
    const std::string_view name(out.data() + start, out.size() - start);
    if (name.empty()) {
        out += '_';
        return;
    }
    // Asked for every name of the help stubs: most have no keyword of their first byte and length.
    if (!kKeywordLengths.MayBeKeyword(name)) return;
    for (const std::string_view keyword : kPythonKeywords) {
        if (name == keyword) {
            out += '_';
            return;
        }
    }
}

TXString MakePythonIdentifier(const TXString& text) {
    std::string name;
    AppendPythonIdentifier(text.GetCharPtr(), text.GetLength(), name);
    return TXString(name.c_str());
}

TXString QuoteDocstringLine(const TXString& line) {
    TXString out;
    return RewriteByRule(line, DocstringRule, out) ? out : TXString();
}

bool AppendQuotedDocstringLine(const TXString& line, std::string& out) { return AppendByRule(line, DocstringRule, out); }

void AppendQuotedDocstringLine(const char* bytes, size_t count, std::string& out) {
    RewriteUnits(bytes, count, DoubleBytePageOf(kEncodingUnstated), out, DocstringRule);
}

TXString QuotePythonStringBody(const TXString& text) {
    TXString literal;
    if (!QuotePythonString(text, literal) || literal.GetLength() < 2) return TXString();
    return literal.Mid(1, literal.GetLength() - 2);
}

bool AppendPythonStringBody(const TXString& text, std::string& out) {
    if (!text.PeekWideString()) {
        AppendRewrittenBytes(text, PythonStringRule, out);
        return true;
    }
    // The UTF-16 form is quoted whole and then made bytes, as the literal is.
    TXString literal;
    if (!QuotePythonString(text, literal) || literal.GetLength() < 2) return false;
    out.append(literal.GetCharPtr() + 1, literal.GetLength() - 2);
    return true;
}

void AppendPythonStringBody(const char* bytes, size_t count, std::string& out) {
    RewriteUnits(bytes, count, DoubleBytePageOf(kEncodingUnstated), out, PythonStringRule);
}

TXString EncodeHref(const TXString& link) {
    static const STextRewrite kRules[] = {{"%", "%25"}, {"#", "%23"}, {"?", "%3F"},
                                          {"\"", "%22"}, {"&", "%26"}, {" ", "%20"}};
    TXString out;
    return RewriteText(link, kRules, sizeof kRules / sizeof kRules[0], false, out) ? out : TXString();
}

namespace {

// Appends the units XML 1.0 can carry: control characters but tab, LF and CR, lone surrogates,
// U+FFFE and U+FFFF are dropped. Stops at a zero unit.
void KeepXMLChars(const char16_t* wide, size_t count, std::u16string& kept) {
    for (size_t i = 0; i < count && wide[i]; ++i) {
        const char16_t c = wide[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            // A pair is kept whole; a lone half is dropped.
            if (i + 1 < count && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
                kept += c;
                kept += wide[++i];
            }
            continue;
        }
        if (c >= 0xDC00 && c <= 0xDFFF) continue;
        if ((c < 0x20 && c != 0x9 && c != 0xA && c != 0xD) || c == 0xFFFE || c == 0xFFFF) continue;
        kept += c;
    }
}

}  // namespace

void AppendQuotedHTML(const char16_t* units, size_t count, std::u16string& out) {
    // The rules of QuoteHTML are single characters, so one pass over the units applies them.
    size_t run = 0;
    for (size_t i = 0; i < count; ++i) {
        const char* replacement;
        switch (units[i]) {
            case u'&': replacement = "&amp;"; break;
            case u'<': replacement = "&lt;"; break;
            case u'>': replacement = "&gt;"; break;
            case u'"': replacement = "&quot;"; break;
            default: continue;
        }
        out.append(units + run, i - run);
        for (; *replacement; ++replacement) out += static_cast<char16_t>(*replacement);
        run = i + 1;
    }
    out.append(units + run, count - run);
}

namespace {

// What AppendXMLUTF8 does with an ASCII unit: kKeep goes out as it stands, kDrop is a character
// XML cannot carry, kEntity one that quoting replaces, kEnd the NUL after which nothing is read.
enum EXMLUnitKind : uint8_t { kKeep, kDrop, kEntity, kEnd };

struct SXMLUnitKinds {
    EXMLUnitKind plain[128];
    EXMLUnitKind quoted[128];
    constexpr SXMLUnitKinds() : plain(), quoted() {
        for (int c = 0; c < 128; ++c) {
            const bool dropped = c < 0x20 && c != 0x9 && c != 0xA && c != 0xD;
            plain[c] = quoted[c] = c == 0 ? kEnd : dropped ? kDrop : kKeep;
        }
        for (char c : {'&', '<', '>', '"'}) quoted[static_cast<int>(c)] = kEntity;
    }
};
constexpr SXMLUnitKinds kXMLUnitKinds;

const char* EntityOf(unsigned c, size_t& length) {
    switch (c) {
        case '&': length = 5; return "&amp;";
        case '<': length = 4; return "&lt;";
        case '>': length = 4; return "&gt;";
        default: length = 6; return "&quot;";
    }
}

// One pass over the units, with no quoted or kept copy made: quoted as AppendQuotedHTML quotes,
// kept as KeepXMLChars keeps (up to a NUL), and the kept characters, all well formed, as UTF-8.
// Runs of units that go out as they stand are found first and copied at once.
template <class Unit>
void AppendXMLUnits(const Unit* units, size_t count, bool quoteHTML, std::string& out) {
    const EXMLUnitKind* kinds = quoteHTML ? kXMLUnitKinds.quoted : kXMLUnitKinds.plain;
    size_t i = 0;
    while (i < count) {
        size_t end = i;
        while (end < count && static_cast<uint32_t>(units[end]) < 0x80 && kinds[units[end]] == kKeep) ++end;
        if (end > i) {
            const size_t at = out.size();
            out.resize(at + (end - i));
            char* to = &out[at];
            for (size_t k = i; k < end; ++k) *to++ = static_cast<char>(units[k]);
            i = end;
            if (i == count) break;
        }
        const uint32_t c = static_cast<uint32_t>(units[i]);
        char bytes[6];
        size_t length = 0;
        if (c < 0x80) {
            if (kinds[c] == kEnd) return;
            if (kinds[c] == kEntity) {
                const char* entity = EntityOf(c, length);
                out.append(entity, length);
            }
            ++i;
            continue;
        }
        if (c < 0x800) {
            bytes[length++] = static_cast<char>(0xC0 | (c >> 6));
            bytes[length++] = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDBFF) {
            // A pair is kept whole; a lone half is dropped.
            if (i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
                const uint32_t code = 0x10000 + ((c - 0xD800) << 10) + (static_cast<uint32_t>(units[++i]) - 0xDC00);
                bytes[length++] = static_cast<char>(0xF0 | (code >> 18));
                bytes[length++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
                bytes[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                bytes[length++] = static_cast<char>(0x80 | (code & 0x3F));
            }
        } else if ((c >= 0xDC00 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF) {
            // dropped
        } else {
            bytes[length++] = static_cast<char>(0xE0 | (c >> 12));
            bytes[length++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes[length++] = static_cast<char>(0x80 | (c & 0x3F));
        }
        out.append(bytes, length);
        ++i;
    }
}

}  // namespace

bool AppendXMLUTF8(const char16_t* units, size_t count, bool quoteHTML, std::string& out) {
    AppendXMLUnits(units, count, quoteHTML, out);
    return true;
}

void AppendXMLUTF8(const char* bytes, size_t count, bool quoteHTML, std::string& out) {
    AppendXMLUnits(reinterpret_cast<const unsigned char*>(bytes), count, quoteHTML, out);
}

bool ToXMLUTF8(const TXString& text, TXString& out) {
    const char16_t* wide = text.GetWideString();
    std::u16string kept;
    const size_t length = std::char_traits<char16_t>::length(wide);
    kept.reserve(length);
    KeepXMLChars(wide, length, kept);
    // Tagged UTF-8, the bytes are the UTF-8 form of the kept characters; made in place, as
    // AssignWide changes nothing unless it takes everything.
    out.AssignWide(kept.c_str(), kEncodingUTF8);
    const char16_t* check = out.PeekWideString();
    return check && kept == check;
}

TXString ToXMLUTF8(const TXString& text) {
    TXString out;
    return ToXMLUTF8(text, out) ? out : TXString();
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
    // Made in place: AssignWide changes nothing unless it takes everything.
    text.AssignWide(joined.c_str(), text.PeekWideString() ? text.GetEncoding() : piece.GetEncoding());
    const char16_t* check = text.PeekWideString();
    return check && joined == check;
}

CTextJoin::CTextJoin(const TXString& first) : fFirst(nullptr) {
    if (const char16_t* wide = first.PeekWideString()) {
        fFirst = &first;
        fWide = wide;
        fEncoding = first.GetEncoding();
        fIsWide = true;
    } else {
        fOk = CopyText(fNarrow, first);
    }
}

CTextJoin& CTextJoin::Add(const TXString& piece) {
    fFirst = nullptr;
    if (!fIsWide) {
        if (!piece.PeekWideString()) {
            const size_t length = fNarrow.GetLength();
            fNarrow.AppendCString(piece.GetCharPtr());
            fOk = fNarrow.GetLength() == length + piece.GetLength() && fOk;
            return *this;
        }
        // From here on the text holds its UTF-16 form. AppendText reads the text's form first, which
        // the text then keeps, so the text's own encoding is the one that stays.
        fWide = fNarrow.GetWideString();
        fEncoding = fNarrow.PeekWideString() ? fNarrow.GetEncoding() : piece.GetEncoding();
        fIsWide = true;
    }
    fWide += piece.GetWideString();
    return *this;
}

CTextJoin& CTextJoin::Add(const char* piece) {
    if (!piece) piece = "";
    if (!fIsWide) {
        // A C string holds no UTF-16 form, so the text stays narrow.
        fFirst = nullptr;
        const size_t length = fNarrow.GetLength();
        const size_t count = std::strlen(piece);
        fNarrow.AppendCString(piece);
        fOk = fNarrow.GetLength() == length + count && fOk;
        return *this;
    }
    // Converted as the text's own wide copy would be (the ANSI code page of an untagged text),
    // on the stack when it is short.
    char16_t units[256];
    const size_t bytes = std::strlen(piece) + 1;
    const uint32_t codePage = GetCodePageForEncoding(kEncodingUnstated);
    const auto room = static_cast<int32_t>(sizeof units / sizeof units[0]);
    const int32_t made = bytes <= sizeof units / sizeof units[0]
                             ? Win::MultiByteToWideChar(codePage, Win::kMultiBytePrecomposed, piece,
                                                        static_cast<int32_t>(bytes), units, room)
                             : 0;
    if (made <= 0) return Add(TXString(piece));
    fFirst = nullptr;
    fWide.append(units, static_cast<size_t>(made) - 1);
    return *this;
}

bool CTextJoin::Take(TXString& out) {
    // A text with its UTF-16 form that nothing was added to is a copy, as an assignment makes it.
    if (fFirst) return CopyText(out, *fFirst) && fOk;
    if (!fIsWide) return CopyText(out, fNarrow) && fOk;
    out.AssignWide(fWide.c_str(), fEncoding);
    const char16_t* check = out.PeekWideString();
    return check && fWide == check && fOk;
}

namespace {

// Whether the code page reads every ASCII byte (1 to 127) as that character and writes each such
// character back as that byte; asked once a code page and thread.
bool KeepsASCII(uint32_t codePage) {
    struct SAnswer {
        uint32_t codePage;
        bool keeps;
    };
    thread_local SAnswer answers[8];
    thread_local size_t answered = 0;
    // Mostly the one asked last.
    thread_local size_t last = 0;
    if (last < answered && answers[last].codePage == codePage) return answers[last].keeps;
    for (size_t i = 0; i < answered; ++i) {
        if (answers[i].codePage != codePage) continue;
        last = i;
        return answers[i].keeps;
    }
    constexpr int32_t kCount = 127;
    char bytes[kCount], back[kCount];
    char16_t units[kCount];
    for (int32_t i = 0; i < kCount; ++i) bytes[i] = static_cast<char>(i + 1);
    if (Win::MultiByteToWideChar(codePage, 0, bytes, kCount, units, kCount) != kCount) return false;
    bool keeps = true;
    for (int32_t i = 0; i < kCount; ++i) keeps = keeps && units[i] == static_cast<char16_t>(i + 1);
    if (keeps && Win::WideCharToMultiByte(codePage, 0, units, kCount, back, kCount) != kCount) return false;
    keeps = keeps && std::memcmp(bytes, back, sizeof bytes) == 0;
    if (answered < sizeof answers / sizeof answers[0]) answers[answered++] = {codePage, keeps};
    return keeps;
}

// The units up to the first NUL (at most `count`) appended as bytes, checked as they are copied,
// so a text is read once; false, and `out` as it was, at a unit beyond ASCII, or at a NUL before
// `count` when `stopAtNul` is false.
template <class Unit>
bool AppendIfASCII(const Unit* units, size_t count, bool stopAtNul, std::string& out) {
    const size_t start = out.size();
    out.resize(start + count);
    // Written through a plain pointer, which a store cannot move.
    char* to = out.data() + start;
    size_t i = 0;
#ifdef __SSE2__
    if constexpr (sizeof(Unit) == 1) {
        // Compared as signed bytes, a zero and every byte above ASCII are below 1: blocks without
        // one are copied whole, and the first with one is read byte by byte below.
        const __m128i one = _mm_set1_epi8(1);
        for (; i + 16 <= count; i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
            if (_mm_movemask_epi8(_mm_cmplt_epi8(block, one)) != 0) break;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), block);
        }
    }
#endif
    for (; i < count; ++i) {
        const auto unit = static_cast<std::make_unsigned_t<Unit>>(units[i]);
        if (unit == 0 && stopAtNul) {
            out.resize(start + i);
            return true;
        }
        if (unit == 0 || unit >= 0x80) {
            out.resize(start);
            return false;
        }
        to[i] = static_cast<char>(unit);
    }
    return true;
}

}  // namespace

bool AppendPlainASCII(const TXString& text, std::string& out) {
    const uint32_t codePage = CodePageOf(text), ansi = Win::GetACP();
    if (!KeepsASCII(ansi) || (codePage != ansi && !KeepsASCII(codePage))) return false;
    if (const char16_t* wide = text.PeekWideString())
        return AppendIfASCII(wide, std::char_traits<char16_t>::length(wide), false, out);
    return AppendIfASCII(text.GetCharPtr(), text.GetLength(), true, out);
}

bool AppendPlainASCII(const char* bytes, size_t count, std::string& out) {
    return KeepsASCII(Win::GetACP()) && AppendIfASCII(bytes, count, false, out);
}

bool IsASCIIBytes(std::string_view bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

size_t CopiedLength(const TXString& text) { return strnlen(text.GetCharPtr(), text.GetLength()); }

void AppendCopiedBytes(const TXString& text, std::string& out) { out.append(text.GetCharPtr(), CopiedLength(text)); }

void AppendLoweredBytes(const TXString& text, std::string& out) {
    const size_t count = CopiedLength(text);
    const size_t start = out.size();
    out.resize(start + count);
    // Lowered on the way in, through plain pointers: a store through the string's own element
    // access could change its pointer, so each byte would read it again.
    const char* from = text.GetCharPtr();
    char* to = out.data() + start;
    for (size_t i = 0; i < count; ++i) {
        const char c = from[i];
        to[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
    }
}

}  // namespace DVFR::Data
