// Free text helpers over TXString and single characters: splitting at delimiter characters or
// into lines, ASCII character classes and case changes (bytes of 128 and above belong to no class
// and never change), escaping non-identifier characters as "%XX" and back, printf-style formatting
// into a new string, capitalising words and finding the last occurrence of a substring.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sdk/TXString.h"

// Empties `pieces`, then adds the text's pieces between delimiter characters; empty pieces count,
// except a last one.
void SplitStringAtChars(const TXString& text, std::vector<TXString>& pieces, const char* delimiters, size_t count);
// As SplitStringAtChars at CR and LF, with CR LF and LF CR counting as one break.
void SplitStringIntoLines(const TXString& text, std::vector<TXString>& lines);

bool IsWhiteSpace(char c);  // blank, tab, LF, CR
bool IsDigit(char c);
bool IsLetter(char c);
bool IsIdentifierChar(char c);  // letter, digit or "_"
char ToLowerASCII(char c);
char ToUpperASCII(char c);
char ToggleCaseASCII(char c);

// A digit first, or after one leading "-", "+" or ".".
bool StartsWithNumber(const TXString& text);
// Letters, digits and "_" stay; every other byte becomes "%" and two upper-case hex digits.
TXString EscapeNonIdentifierChars(const TXString& text);
// "%" and two hex digits become that byte (a zero byte is dropped); an incomplete escape at the
// end stays as it is.
TXString UnescapeHexChars(const TXString& text);
// printf-style formatting with the Windows conversions, no length limit; empty for a null format or
// a bad one.
TXString FormatToString(const char* format, ...);
// The first letter after white space upper-cased, the rest of each word lower-cased.
TXString CapitalizeWords(const TXString& text);
// 0-based index of the last non-overlapping occurrence found from the start; -1 when none.
int64_t ReverseFindString(const TXString& text, const TXString& pattern);
