#include "tools/dialog_builder/library/walks/CNameTools.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "sdk/TXStringBuilder.h"
#include "sdk/TextSplitting.h"
#include "tools/dialog_builder/controls/CDBControl.h"

namespace RavidiDorodur::Library {

bool CNameTools::HasDollarPrefix() const { return fText.GetLength() > 1 && fText.GetCharPtr()[0] == '$'; }

bool CNameTools::HasHashPrefix() const { return fText.GetLength() > 1 && fText.GetCharPtr()[0] == '#'; }

namespace {

// A text whose code page lacks some of its characters holds "?" for each in its bytes and the
// characters only in its UTF-16 copy, which a cut or change of the bytes drops. Such a text is cut
// and changed in that copy and made again in its own encoding; any other text, by its bytes.

// The characters of the text from `from` up to the first `stop` after them (or the end; no stop
// when `stop` is 0), after `lead`.
TXString CutText(const TXString& text, size_t from, char stop, const char* lead = "") {
    if (const char16_t* wide = text.PeekWideString()) {
        const std::u16string_view chars(wide);
        std::u16string part(lead, lead + std::strlen(lead));
        if (from <= chars.size()) {
            const size_t end = stop ? chars.find(static_cast<char16_t>(stop), from) : std::u16string_view::npos;
            part += chars.substr(from, end == std::u16string_view::npos ? end : end - from);
        }
        return TXString(part.c_str(), text.GetEncoding());
    }
    if (from > text.GetLength()) return TXString(lead);
    const int64_t end = stop ? text.FindChar(stop, from) : -1;
    const TXString part = end < 0 ? text.Mid(from) : text.Mid(from, static_cast<size_t>(end) - from);
    return *lead ? TXString(lead) + part : part;
}

// The position of the first `c` in the units CutText counts, or -1.
int64_t FindInText(const TXString& text, char c) {
    if (const char16_t* wide = text.PeekWideString()) {
        const size_t at = std::u16string_view(wide).find(static_cast<char16_t>(c));
        return at == std::u16string_view::npos ? -1 : static_cast<int64_t>(at);
    }
    return text.FindChar(c);
}

struct SReplacement {
    const char* pattern;
    const char* replacement;
};

// Each pattern replaced in turn at every match from the start; what a replacement inserted is
// never matched again by the same pattern.
TXString ReplacedInText(const TXString& text, std::initializer_list<SReplacement> replacements) {
    const char16_t* wide = text.PeekWideString();
    if (!wide) {
        TXString out = text;
        for (const SReplacement& r : replacements) out.Replace(r.pattern, r.replacement);
        return out;
    }
    std::u16string chars(wide);
    for (const SReplacement& r : replacements) {
        const std::u16string pattern(r.pattern, r.pattern + std::strlen(r.pattern));
        const std::u16string replacement(r.replacement, r.replacement + std::strlen(r.replacement));
        std::u16string out;
        size_t at = 0;
        for (size_t found = chars.find(pattern); found != std::u16string::npos; found = chars.find(pattern, at)) {
            out.append(chars, at, found - at);
            out += replacement;
            at = found + pattern.size();
        }
        out.append(chars, at, std::u16string::npos);
        chars = std::move(out);
    }
    return TXString(chars.c_str(), text.GetEncoding());
}

}  // namespace

TXString CNameTools::GetTextInParentheses() const {
    const int64_t open = FindInText(fText, '(');
    return open < 0 ? TXString() : CutText(fText, static_cast<size_t>(open) + 1, ')');
}

TXString CNameTools::GetIdentifier() const {
    TXStringBuilder out;
    const char* chars = fText.GetCharPtr();
    for (size_t i = 0; i < fText.GetLength() && chars[i] != '('; ++i)
        if (IsIdentifierChar(chars[i])) out.Add(chars[i]);
    return out.Make();
}

TXString CNameTools::ChosenText() const { return HasDollarPrefix() ? GetTextInParentheses() : fText; }

TXString CNameTools::GetQuotedText() const { return ReplacedInText(ChosenText(), {{"'", "''"}}); }

const char* CNameTools::GetQuotedTextChars() const {
    fQuoted = GetQuotedText();
    return fQuoted.GetCharPtr();
}

// The backslash goes first, so that the escapes added after it stay single.
TXString CNameTools::GetEscapedText() const {
    return ReplacedInText(ChosenText(), {{"\\", "\\\\"}, {"\"", "\\\""}, {"\r", "\\r"}, {"\n", "\\n"}, {"\t", "\\t"}});
}

TXString CNameTools::GetVariableName() const {
    if (HasDollarPrefix()) return CutText(fText, 1, 0);
    if (HasHashPrefix()) return CutText(fText, 1, 0, "_grpWidth_");
    return fText;
}

void CNameMaxLenListener::OnElement(Controls::CDBControl* control) {
    const Controls::CControlData* data = control ? control->GetData() : nullptr;
    if (data && data->constName.GetLength() > fMaxLen) fMaxLen = data->constName.GetLength();
}

TXString CNameMaxLenListener::PadToMaxLen(const TXString& text) const {
    if (text.GetLength() >= fMaxLen) return text;
    return text + TXString(' ', fMaxLen - text.GetLength());
}

}  // namespace RavidiDorodur::Library
