// Names and literals of generated code, derived from the texts users type into control parameters.
// A text "$name(text)" carries a script variable and a text, a width "#group" names a width group.
// CNameTools works on one caller's text and never changes it; the parts and forms it gives keep
// the text's encoding and every character, those its code page lacks among them.
// CNameMaxLenListener finds the longest constant name of a layout and pads names to it, so
// constant columns line up.
#pragma once

#include <cstddef>

#include "sdk/TXString.h"
#include "tools/dialog_builder/library/walks/ILayoutListeners.h"

namespace RavidiDorodur::Library {

class CNameTools {
public:
    explicit CNameTools(const TXString& text) : fText(text) {}
    virtual ~CNameTools() = default;

    bool HasDollarPrefix() const;
    bool HasHashPrefix() const;
    // After the first "(" up to the next ")" (or the end); empty without "(".
    TXString GetTextInParentheses() const;
    // The letters, digits and "_" of the text up to its first "(".
    TXString GetIdentifier() const;
    // The text (the part in parentheses for a "$" form) with every "'" doubled.
    TXString GetQuotedText() const;
    // The same as character data, valid until the next call on this object.
    const char* GetQuotedTextChars() const;
    // The same choice of text with "\" first, then the double quote, CR, LF and tab escaped as
    // \\ \" \r \n \t.
    TXString GetEscapedText() const;
    // The text after "$", "_grpWidth_" and the text after "#", or the whole text.
    TXString GetVariableName() const;

private:
    TXString ChosenText() const;

    const TXString& fText;
    mutable TXString fQuoted;
};

class CNameMaxLenListener : public IElementsListener {
public:
    CNameMaxLenListener() = default;
    explicit CNameMaxLenListener(size_t startMaximum) : fMaxLen(startMaximum) {}

    void OnElement(Controls::CDBControl* control) override;
    size_t GetMaxLen() const { return fMaxLen; }
    // A copy of the text followed by blanks up to the maximum.
    TXString PadToMaxLen(const TXString& text) const;

private:
    size_t fMaxLen = 0;
};

}  // namespace RavidiDorodur::Library
