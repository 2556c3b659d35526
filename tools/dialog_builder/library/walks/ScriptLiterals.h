// The quoting layer and the name form every exporter shares. A text goes into generated source
// only through QuoteLiteral, which gives what stands between the quotes of the target's literal
// (the line templates carry the quotes themselves). Controls, variables and the layout are named
// through the export's CGeneratedNames table; MakeControlName serves the names of string tables.
#pragma once

#include "sdk/TXString.h"

namespace RavidiDorodur::Library::DVExporter {

enum class ELiteralForm {
    kDravel,   // '...': "'" doubled; line breaks and tabs may stand in a Dravel text
    kPython,   // '...': "\" "'" CR LF tab escaped, other control characters as \xNN
    kStrings,  // "..." of a strings file: "\" '"' CR LF tab escaped
    kRez,      // "..." of a resource file: as kStrings
    kCpp,      // "..." of C++: the code export's form ("\" '"' "?" CR LF tab escaped, other control
               // characters as octal)
    kCppComment,  // the text of a "//" or "/* */" comment: one line that neither ends in a
                  // backslash nor closes the comment
};

// What stands between the quotes of a literal of `form` holding `text` as it is. False, `out`
// unchanged, when the memory cannot be had.
bool QuoteLiteral(const TXString& text, ELiteralForm form, TXString& out);

// The text a control shows of a label or help text: the part in parentheses of "$name(text)",
// else the whole text.
TXString DisplayedText(const TXString& text);

// A boolean constant of a script: "True"/"False" in Python, "TRUE"/"FALSE" in Dravel.
const char* TruthLiteral(bool on, bool python);

// The name of a control in generated source: the identifier characters of the prefix up to its
// first "(" + those of constName, with "_" in front unless the result starts with a letter or "_",
// and "_" behind it when it is a word a target reserves (Dravel's in any case, Python's and C++'s
// as written), so one name serves every target. Every identifier a layout's names make
// (constants, class and procedure names) takes this form; a name standing alone takes it with an
// empty prefix.
TXString MakeControlName(const TXString& prefix, const TXString& constName);

// The name form without a prefix (its identifier characters, "_" in front unless it starts with a
// letter or "_"), for names a template puts behind a prefix of its own.
TXString MakeIdentifier(const TXString& text);

}  // namespace RavidiDorodur::Library::DVExporter
