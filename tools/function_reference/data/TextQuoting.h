// The reference tool's one layer for rewriting texts: every escape the tool applies (HTML and XML
// entities, Python string literals) and every line-end conversion goes through the one replacement
// routine here. A text that holds an exact UTF-16 form (texts read through the host's XML do) is
// rewritten in that form, so characters its narrow code page cannot hold survive; other texts are
// rewritten byte by byte, never inside a double-byte character. Each operation answers false,
// leaving the output untouched, when the host partition has no room for the result.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "sdk/TXString.h"

namespace DVFR::Data {

// One rewrite rule: every occurrence of `find` (ASCII, not empty) becomes `replacement`.
struct STextRewrite {
    const char* find;
    const char* replacement;
};

// Rewrites `text` into `out` in one pass from the left: at each place the first rule that matches
// there applies, and the scan goes on after the matched text, so nothing a rule wrote is read
// again. With `ignoreCase` the ASCII letters of `find` match either case.
bool RewriteText(const TXString& text, const STextRewrite* rules, size_t ruleCount, bool ignoreCase, TXString& out);

// "&", "<", ">" and the double quote as HTML entities; single quotes stay.
bool QuoteHTML(const TXString& text, TXString& out);
// The bytes of QuoteHTML(text) below (the text as it stands where it cannot be quoted), appended,
// with no text made for them.
void AppendQuotedHTML(const TXString& text, std::string& out);
// The bytes a text tagged `encoding` holds once AssignWide gave it the UTF-16 `wide` (up to its
// zero unit), appended; false, with nothing appended, when no text could be made of it.
bool AppendNarrowOfWide(const char16_t* wide, int32_t encoding, std::string& out);
// A Python string literal in single quotes that reads back as the text: backslash, quote and
// every control character escaped; other characters as they stand.
bool QuotePythonString(const TXString& text, TXString& out);
// Every CR LF becomes LF.
bool ConvertToLF(const TXString& text, TXString& out);
// Every line end (CR LF, or LF alone) becomes CR LF.
bool ConvertToCRLF(const TXString& text, TXString& out);

// The same, answering the result; on failure the input comes back unchanged.
TXString QuoteHTML(const TXString& text);
TXString ToLF(const TXString& text);
TXString ToCRLF(const TXString& text);

// ---- forms of the generated sources and pages ----

// The body of a C++ string literal that reads back as the text: backslash, double quote, CR and
// LF escaped, other control characters as three-digit octal escapes.
bool QuoteCppString(const TXString& text, TXString& out);
TXString QuoteCppString(const TXString& text);
// The text of a "//" comment line: CR and LF become blanks, and the line ends in neither a
// backslash nor blanks before one, so it never continues onto the next line.
TXString CleanCommentText(const TXString& text);
// The body of a strings-file value: backslash and double quote escaped, LF, CR and tab as \n,
// \r and \t, other control characters as \uXXXX; cut to at most `maxUnits` (bytes of a narrow
// text, UTF-16 units of a text held as UTF-16) without splitting a character or an escape.
// With `lineFeedAsReturn` a line feed is written "\r", as the scripting help has always shown it.
bool QuoteStringsValue(const TXString& text, size_t maxUnits, TXString& out, bool lineFeedAsReturn = false);
// The cut of QuoteStringsValue alone, on a value that is escaped already.
TXString CutStringsValue(const TXString& escaped, size_t maxUnits);
// The length in the units of the cuts above.
size_t CountTextUnits(const TXString& text);
// The longest head of at most `maxUnits` (as above) that splits no character.
TXString CutAtCharBoundary(const TXString& text, size_t maxUnits);
// QuoteStringsValue's value appended in the text's own units: its exact UTF-16 onto `wide` when
// the text holds that form (true), else its bytes onto `narrow` (false).
bool AppendStringsValue(const TXString& text, size_t maxUnits, std::string& narrow, std::u16string& wide,
                        bool lineFeedAsReturn = false);
// QuoteStringsValue's value of `length` bytes read in the code page of `encoding`, appended:
// the narrow half of AppendStringsValue for bytes that are no text.
void AppendStringsValue(const char* bytes, size_t length, int32_t encoding, size_t maxUnits, std::string& narrow,
                        bool lineFeedAsReturn = false);
// CutStringsValue's cut appended the same way.
bool AppendCutStringsValue(const TXString& escaped, size_t maxUnits, std::string& narrow, std::u16string& wide);
// A C++ identifier made of the text: every byte that is not a letter, digit or "_" becomes "_",
// a leading digit gets "_" before it, an empty text becomes "param".
TXString MakeCppIdentifierBase(const TXString& text);
// The base above, with "param" after a C++ keyword and after any case of "class" and "default".
TXString MakeCppParamName(const TXString& text);
bool IsCppKeyword(const TXString& word);
// A Python identifier made of the text: other bytes "_", "_" before a leading digit, "_" after a
// keyword, an empty text "_".
TXString MakePythonIdentifier(const TXString& text);
bool IsPythonKeyword(const TXString& word);
// One line inside a docstring of three single quotes: backslashes doubled and every run of three
// quotes broken by a backslash.
TXString QuoteDocstringLine(const TXString& line);
// The body of a single-quoted Python string: backslash and quote escaped, control characters as
// escapes.
TXString QuotePythonStringBody(const TXString& text);

// Append forms of the above for lines built as bytes: each appends to `out` the bytes the text
// form's result holds (up to its first zero byte), with no text made for a narrow text or for one
// the form leaves unchanged. False, nothing appended, when a text could not get its room.
bool AppendQuotedCpp(const TXString& text, std::string& out);
bool AppendCleanComment(const TXString& text, std::string& out);
bool AppendQuotedDocstringLine(const TXString& line, std::string& out);
bool AppendPythonStringBody(const TXString& text, std::string& out);
// The same for `count` bytes of a narrow text in the ANSI code page (no zero byte among them).
void AppendQuotedCpp(const char* bytes, size_t count, std::string& out);
void AppendCleanComment(const char* bytes, size_t count, std::string& out);
void AppendQuotedDocstringLine(const char* bytes, size_t count, std::string& out);
void AppendPythonStringBody(const char* bytes, size_t count, std::string& out);
// MakePythonIdentifier of `count` bytes, appended.
void AppendPythonIdentifier(const char* bytes, size_t count, std::string& out);
// A link target with "%", "#", "?", the double quote, "&" and the blank percent-encoded.
TXString EncodeHref(const TXString& link);
// The text's UTF-16 (GetWideString: its exact form, else its code page) as UTF-8 bytes tagged
// UTF-8, every character XML 1.0 cannot carry (control characters but tab, LF and CR; lone
// surrogates; U+FFFE and U+FFFF) dropped. False when there was no room.
bool ToXMLUTF8(const TXString& text, TXString& out);
TXString ToXMLUTF8(const TXString& text);
// The same for `count` UTF-16 units, appended to `out` as bytes; with `quoteHTML` the units are
// first quoted as QuoteHTML quotes a text held as UTF-16. Units after a NUL are not read.
bool AppendXMLUTF8(const char16_t* units, size_t count, bool quoteHTML, std::string& out);
// The same for `count` bytes, each byte read as the unit of its value (ASCII and Latin-1 alike),
// as a C string joined into UTF-16 text is read.
void AppendXMLUTF8(const char* bytes, size_t count, bool quoteHTML, std::string& out);
// The units QuoteHTML makes of a text held as UTF-16, appended.
void AppendQuotedHTML(const char16_t* units, size_t count, std::u16string& out);

// The length of the bytes a copy of the text holds: up to its first zero byte.
size_t CopiedLength(const TXString& text);
// Those bytes, appended.
void AppendCopiedBytes(const TXString& text, std::string& out);
// Those bytes with ASCII letters lowered, appended: two such runs compare as CompareNoCase
// compares the texts.
void AppendLoweredBytes(const TXString& text, std::string& out);

// The text's characters appended as bytes, when each is ASCII (1 to 127) and both the text's code
// page and the ANSI code page read and write every such byte as that character: its exact UTF-16
// form where it holds one, else its bytes up to the first NUL. A join (CTextJoin, AppendText) of
// such texts and C strings of ASCII then holds exactly these bytes, narrow or as UTF-16, one unit
// a byte, and a file writes them as these bytes. False, and `out` unchanged, otherwise.
bool AppendPlainASCII(const TXString& text, std::string& out);
// The same test for bytes that go into such a join as a C string, which is read in the ANSI code
// page.
bool AppendPlainASCII(const char* bytes, size_t count, std::string& out);

// `bytes` into `out` in one copy, tagged as `tagged` is and without a UTF-16 form; false, and
// `out` as it was, when the room could not be had.
bool AssignNarrowBytes(TXString& out, const std::string& bytes, const TXString& tagged);

// Whether every byte is below 0x80.
bool IsASCIIBytes(std::string_view bytes);

// True when both hold the same bytes and, where either holds an exact UTF-16 form, the same
// UTF-16 text: what a copy that got its room produces.
bool IsSameText(const TXString& a, const TXString& b);
// Copies `from` into `to`; false, and `to` as it was, when the copy could not get its room.
bool CopyText(TXString& to, const TXString& from);
// Appends `piece`; where either holds an exact UTF-16 form the result holds both exactly. False,
// and `text` as it was, when there was no room.
bool AppendText(TXString& text, const TXString& piece);

// Joins texts as a run of AppendText calls on the first would, with the same result, but converts
// the UTF-16 form to bytes once at the end rather than at every piece. `first` outlives the join.
class CTextJoin {
public:
    explicit CTextJoin(const TXString& first);
    CTextJoin& Add(const TXString& piece);
    // As adding the C string made a text (a null pointer is empty), without making one.
    CTextJoin& Add(const char* piece);
    // The joined text into `out`; false when any step got no room, and then `out` is as the
    // appends that could be made left it.
    bool Take(TXString& out);

private:
    const TXString* fFirst;  // until a piece is added
    TXString fNarrow;  // while neither the text nor a piece held an exact UTF-16 form
    std::u16string fWide;
    int32_t fEncoding = kEncodingUnstated;
    bool fIsWide = false;
    bool fOk = true;
};

}  // namespace DVFR::Data
