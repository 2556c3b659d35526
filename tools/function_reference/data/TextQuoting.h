// The reference tool's one layer for rewriting texts: every escape the tool applies (HTML and XML
// entities, Python string literals) and every line-end conversion goes through the one replacement
// routine here. A text that holds an exact UTF-16 form (texts read through the host's XML do) is
// rewritten in that form, so characters its narrow code page cannot hold survive; other texts are
// rewritten byte by byte, never inside a double-byte character. Each operation answers false,
// leaving the output untouched, when the host partition has no room for the result.
#pragma once

#include <cstddef>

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

// True when both hold the same bytes and, where either holds an exact UTF-16 form, the same
// UTF-16 text: what a copy that got its room produces.
bool IsSameText(const TXString& a, const TXString& b);
// Copies `from` into `to`; false, and `to` as it was, when the copy could not get its room.
bool CopyText(TXString& to, const TXString& from);
// Appends `piece`; where either holds an exact UTF-16 form the result holds both exactly. False,
// and `text` as it was, when there was no room.
bool AppendText(TXString& text, const TXString& piece);

}  // namespace DVFR::Data
