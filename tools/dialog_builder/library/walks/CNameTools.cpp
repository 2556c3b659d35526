#include "tools/dialog_builder/library/walks/CNameTools.h"

#include "sdk/TXStringBuilder.h"
#include "sdk/TextSplitting.h"
#include "tools/dialog_builder/controls/CDBControl.h"

namespace RavidiDorodur::Library {

bool CNameTools::HasDollarPrefix() const { return fText.GetLength() > 1 && fText.GetCharPtr()[0] == '$'; }

bool CNameTools::HasHashPrefix() const { return fText.GetLength() > 1 && fText.GetCharPtr()[0] == '#'; }

TXString CNameTools::GetTextInParentheses() const {
    const int64_t open = fText.FindChar('(');
    if (open < 0) return TXString();
    const size_t start = static_cast<size_t>(open) + 1;
    const int64_t close = fText.FindChar(')', start);
    return close < 0 ? fText.Mid(start) : fText.Mid(start, static_cast<size_t>(close) - start);
}

TXString CNameTools::GetIdentifier() const {
    TXStringBuilder out;
    const char* chars = fText.GetCharPtr();
    for (size_t i = 0; i < fText.GetLength() && chars[i] != '('; ++i)
        if (IsIdentifierChar(chars[i])) out.Add(chars[i]);
    return out.Make();
}

TXString CNameTools::ChosenText() const { return HasDollarPrefix() ? GetTextInParentheses() : fText; }

TXString CNameTools::GetQuotedText() const {
    TXString out = ChosenText();
    out.Replace("'", "''");
    return out;
}

const char* CNameTools::GetQuotedTextChars() const {
    fQuoted = GetQuotedText();
    return fQuoted.GetCharPtr();
}

// The backslash goes first, so that the escapes added after it stay single.
TXString CNameTools::GetEscapedText() const {
    TXString out = ChosenText();
    out.Replace("\\", "\\\\");
    out.Replace("\"", "\\\"");
    out.Replace("\r", "\\r");
    out.Replace("\n", "\\n");
    out.Replace("\t", "\\t");
    return out;
}

TXString CNameTools::GetVariableName() const {
    if (HasDollarPrefix()) return fText.Mid(1);
    if (HasHashPrefix()) return TXString("_grpWidth_") + fText.Mid(1);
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
