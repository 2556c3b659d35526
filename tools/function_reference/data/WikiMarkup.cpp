#include "tools/function_reference/data/WikiMarkup.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "sdk/HashFNV1a.h"
#include "win/TextCodec.h"

namespace DVFR::Data {

namespace {

// Room kept below kMaxWikiTitleBytes for "~" and the digest and for a distinguishing " (n)".
constexpr size_t kWholeTitleBytes = 220;
constexpr size_t kTitleHeadBytes = 180;

template <class Char>
uint32_t Code(Char c) {
    return static_cast<std::make_unsigned_t<Char>>(c);
}

template <class Char>
bool IsASCIIAlnum(Char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Whether the "&" at `at` begins a character reference the wiki would read: "&name;", "&#123;" or
// "&#x1F;". Each letter is looked at by one ampersand only, so a text costs its length.
template <class Char>
bool BeginsReference(std::basic_string_view<Char> text, size_t at) {
    size_t i = at + 1;
    if (i < text.size() && text[i] == '#') {
        ++i;
        if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) ++i;
    }
    const size_t start = i;
    while (i < text.size() && IsASCIIAlnum(text[i])) ++i;
    return i > start && i < text.size() && text[i] == ';';
}

// Spelled by hand: it runs once for each quoted character, and a formatted print of it cost more
// than the rest of the quoting of a long run of mark-up.
template <class Char>
void AppendReference(unsigned code, std::basic_string<Char>& out) {
    Char digits[12];
    size_t count = 0;
    do {
        digits[count++] = static_cast<Char>('0' + code % 10);
        code /= 10;
    } while (code != 0);
    out += static_cast<Char>('&');
    out += static_cast<Char>('#');
    while (count > 0) out += digits[--count];
    out += static_cast<Char>(';');
}

// Units a character spans from `at`: two for a double-byte character or a surrogate pair.
// Texts are walked from their start, so a lead byte at a character's start is one.
size_t CharUnits(std::string_view text, size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    return byte >= 0x80 && at + 1 < text.size() && Win::IsDBCSLeadByteEx(Win::GetACP(), byte) ? 2 : 1;
}
size_t CharUnits(std::u16string_view text, size_t at) {
    return at + 1 < text.size() && text[at] >= 0xD800 && text[at] < 0xDC00 && text[at + 1] >= 0xDC00 &&
                   text[at + 1] < 0xE000
               ? 2
               : 1;
}

// The most UTF-8 bytes the character can take once the line is written as UTF-8.
size_t UTF8Bytes(std::string_view text, size_t at, size_t) {
    return static_cast<unsigned char>(text[at]) < 0x80 ? 1 : 3;
}
size_t UTF8Bytes(std::u16string_view text, size_t at, size_t units) {
    return units == 2 ? 4 : text[at] < 0x80 ? 1 : text[at] < 0x800 ? 2 : 3;
}

template <class Char>
void AppendQuoted(std::basic_string_view<Char> text, size_t begin, size_t end, std::basic_string<Char>& out) {
    end = std::min(end, text.size());
    if (begin >= end) return;
    out.reserve(out.size() + (end - begin));
    for (size_t i = begin; i < end;) {
        const size_t units = CharUnits(text, i);
        if (units == 2) {
            out.append(text.substr(i, 2));
            i += 2;
            continue;
        }
        const Char c = text[i];
        bool quote = false;
        switch (c) {
            case '[': case ']': case '{': case '}': case '|': case '<': case '>': case '\'':
                quote = true;
                break;
            case '&':
                quote = BeginsReference(text, i);
                break;
            case '_':
                quote = i > 0 && text[i - 1] == '_';
                break;
            case '*': case '#': case ':': case ';': case '=': case '-': case ' ':
                // At the start of the text or of a line within it.
                quote = i == 0 || text[i - 1] == '\n' || text[i - 1] == '\r';
                break;
            default:
                break;
        }
        if (quote) AppendReference(Code(c), out);
        else out += c;
        ++i;
    }
}

// Control characters, a lone surrogate half and U+FFFE, U+FFFF too: the XML layer drops them
// from every text, so a title that kept one would meet the title of the same text without it.
template <class Char>
bool IsTitleIllegal(Char c) {
    const uint32_t code = Code(c);
    switch (code) {
        case '#': case '<': case '>': case '[': case ']': case '{': case '|': case '}': case 0x7F:
        case 0xFFFE: case 0xFFFF:
            return true;
        default:
            return code < 0x20 || (code >= 0xD800 && code < 0xE000);
    }
}

constexpr size_t kDigestDigits = 16;

// Whether the text ends the way a digest title does ("~" and the digest's hex digits): such a
// text cannot be its own title, or it could be the title of another, longer text.
template <class Char>
bool EndsLikeADigest(const std::basic_string<Char>& text) {
    if (text.size() < kDigestDigits + 1 || text[text.size() - kDigestDigits - 1] != '~') return false;
    for (size_t i = text.size() - kDigestDigits; i < text.size(); ++i)
        if (!((text[i] >= '0' && text[i] <= '9') || (text[i] >= 'a' && text[i] <= 'f'))) return false;
    return true;
}

}  // namespace

// What a title has read so far: the digest, the UTF-8 size, whether every character was legal,
// the legal head, and the whole text while it is short enough to be the title.
template <class Char>
struct SWikiTitleState {
    uint64_t digest = HashFNV1a::kBasis;
    size_t bytes = 0;
    bool legal = true;
    bool headFull = false;
    std::basic_string<Char> head;
    std::basic_string<Char> whole;

    void Read(std::basic_string_view<Char> piece) {
        for (size_t i = 0; i < piece.size();) {
            const size_t units = CharUnits(piece, i);
            const size_t size = UTF8Bytes(piece, i, units);
            for (size_t k = 0; k < units; ++k) {
                digest = HashFNV1a::Mix(digest, Code(piece[i + k]));
            }
            const bool illegal = units == 1 && IsTitleIllegal(piece[i]);
            legal = legal && !illegal;
            if (!headFull && bytes + size > kTitleHeadBytes) headFull = true;
            if (!headFull) {
                if (illegal) head += Char('_');
                else head.append(piece.substr(i, units));
            }
            bytes += size;
            i += units;
        }
        if (bytes <= kWholeTitleBytes) whole.append(piece);
        else whole.clear();
    }
    std::basic_string<Char> Title() const {
        if (legal && bytes <= kWholeTitleBytes && !EndsLikeADigest(whole)) return whole;
        std::basic_string<Char> title = head;
        char digits[24];
        const int length = std::snprintf(digits, sizeof digits, "~%0*llx", static_cast<int>(kDigestDigits),
                                         static_cast<unsigned long long>(digest));
        for (int i = 0; i < length; ++i) title += static_cast<Char>(digits[i]);
        return title;
    }
};


void AppendWikiText(std::string_view text, std::string& out) { AppendQuoted(text, 0, text.size(), out); }

void AppendWikiText(std::u16string_view text, std::u16string& out) { AppendQuoted(text, 0, text.size(), out); }

void AppendWikiText(std::string_view text, size_t begin, size_t end, std::string& out) {
    AppendQuoted(text, begin, end, out);
}

std::string QuoteWikiText(std::string_view text) {
    std::string out;
    AppendQuoted(text, 0, text.size(), out);
    return out;
}

CWikiTitleMaker::CWikiTitleMaker(std::initializer_list<std::string_view> head)
    : fState(std::make_shared<SWikiTitleState<char>>()) {
    for (std::string_view piece : head) fState->Read(piece);
}

std::string CWikiTitleMaker::Make(std::initializer_list<std::string_view> tail) const {
    if (tail.size() == 0) return fState->Title();
    SWikiTitleState<char> state = *fState;
    for (std::string_view piece : tail) state.Read(piece);
    return state.Title();
}

std::string MakeWikiTitle(std::initializer_list<std::string_view> pieces) { return CWikiTitleMaker(pieces).Make({}); }

std::u16string MakeWikiTitle(std::u16string_view text) {
    SWikiTitleState<char16_t> state;
    state.Read(text);
    return state.Title();
}

void MakeWikiTitlesDistinct(std::vector<std::string>& titles) {
    std::unordered_set<std::string> held(titles.begin(), titles.end());
    std::unordered_set<std::string> seen;
    std::unordered_map<std::string, size_t> nextNumber;  // per title, where the search goes on
    for (std::string& title : titles) {
        if (seen.insert(title).second) continue;
        size_t& n = nextNumber.try_emplace(title, 2).first->second;
        for (;; ++n) {
            std::string candidate = title + " (" + std::to_string(n) + ")";
            if (held.count(candidate) || seen.count(candidate)) continue;
            title = std::move(candidate);
            seen.insert(title);
            break;
        }
    }
}

}  // namespace DVFR::Data
