// The entries of the HTML reference's category pages: header bar, Dravel declaration, Python
// signature, notes, description, parameters, result, example with linked names and See Also.
// Every text of the reference is escaped before it goes into a page.
#include <cstring>
#include <string>

#include "sdk/TextSplitting.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/CPageText.h"
#include "tools/function_reference/data/ParamModes.h"
#include "tools/function_reference/data/TextQuoting.h"

namespace DVFR::Data {
namespace {


struct SComponent {
    const char* suffix;
    int32_t type;
};

// The components a parameter type is shown as; none for a type shown whole.
std::vector<SComponent> ComponentsOf(int32_t code) {
    // The codes each component is shown as; AppendParameterCell turns them into a type name
    // through GetScriptTypeName and into the VAR mark through IsVarMode.
    constexpr int32_t kLong = 32, kReal = 35, kRealVar = 36;
    // Each case gives the name suffixes and their codes in display order: a parameter "p" of code
    // 23 becomes two cells, "pX" and "pY", both of code kReal, and codes 21, 22, 24 and 25 share
    // one list.
    switch (code) {
        case 12: return {{"R", kLong}, {"G", kLong}, {"B", kLong}};
        case 42: return {{"DX", kReal}, {"DY", kReal}};
        case 23: return {{"X", kReal}, {"Y", kReal}};
        case 24:
        case 25:
        case 21:
        case 22: return {{"X", kRealVar}, {"Y", kRealVar}};
        case 14: return {{"X", kReal}, {"Y", kReal}, {"Z", kReal}};
        case 15: return {{"X", kRealVar}, {"Y", kRealVar}, {"Z", kRealVar}};
        // An empty list tells AppendParameter to show the parameter whole, under its own name and
        // code.
        default: return {};
    }
}

// In FormatExample a word starts only where this holds; any other byte that opens no tag or entity
// is taken alone as a one-byte token.
bool IsIdentifierStart(char c) { return IsLetter(c) || c == '_'; }

}  // namespace

// Writes the anchor that heads an entry: three blank lines, an HTML comment holding the name, then
// an anchor named by the escaped name around a one-row table with the name on the left and the
// category and versions on the right.
void CDVExport::WriteEntryHeader(CStdFileWrapper& file, const TXString& face, const TXString& name,
                                 const TXString& category, const TXString& version, const TXString& obsoleteLabel,
                                 const TXString& oldVersion) {
    // Escaped once and used twice: as the anchor's name and as the bold title.
    const SEscaped escapedName{name};
    // One buffer serves every line; each use starts with Clear so no text of the previous line is
    // written again.
    CPageText line;  // each line in turn
    for (int i = 0; i < 3; ++i) file.WriteLine("");
    (line.Clear() << "<!-- " << CleanCommentText(name) << " -->").WriteLineTo(file);
    file.WriteLine("");
    file.WriteLine("");
    (line.Clear() << "<A name = \"" << escapedName
                 << "\"><br><TABLE BORDER = \"0\" CELLSPACING = \"0\" CELLPADDING = \"6\" WIDTH = \"100%\">")
        .WriteLineTo(file);
    file.WriteLine("<TR BGCOLOR = \"#CCCCFF\">");
    (line.Clear() << "<TD><FONT " << face << "><FONT size = \"+2\">").WriteLineTo(file);
    (line.Clear() << "<b>&nbsp;&nbsp;" << escapedName << "</b></FONT></FONT></TD>").WriteLineTo(file);
    // The cell is a reference to the cleared buffer, so the appends below build one line, written
    // at once.
    CPageText& cell = line.Clear();
    cell << "<TD align = right><FONT " << face << "><i>" << SEscaped{category} << "&nbsp;";
    // The version line appears only for a non-empty version, and the obsolete part only when
    // oldVersion is non-empty as well; an oldVersion without a version shows nothing here.
    if (version.GetLength() > 0) {
        // A version that is no number stands for itself: it is the file's text.
        cell << "<br>" << SEscaped{FormatProductVersion(version)};
        // With version V and oldVersion W this adds "<br>" + V formatted, then " - ", the label, "
        // " and W formatted.
        if (oldVersion.GetLength() > 0)
            cell << " - " << SEscaped{obsoleteLabel} << " " << SEscaped{FormatProductVersion(oldVersion)};
    }
    cell << "</i></FONT></TD>";
    cell.WriteLineTo(file);
    // Closes the table and the anchor opened by the line written just before the row.
    file.WriteLine("</TR></TABLE></A>");
}

namespace {

// The cell of FormatParameterCell, appended.
void AppendParameterCell(CPageText& cell, const TXString& name, int32_t type, bool tableForm, bool newRow,
                         bool notLast) {
    const TXString typeName = GetScriptTypeName(type, false);
    const bool isVar = IsVarMode(type);
    // Table form gives each cell its own row of four columns: a spacer, the VAR mark, the
    // right-aligned name, and the colon with the type.
    if (tableForm) {
        // Without newRow the cells continue the row the caller opened; in WriteCategoryEntry that
        // row's first column holds "(", so only later rows need the spacer.
        if (newRow) cell << "<TR><td valign=\"bottom\"><FONT size=\"4\">&nbsp;</font></td>" << kCRLF;
        cell << (isVar ? "<td valign=\"bottom\"><font size=\"4\" color=\"#800000\">VAR&nbsp;</font></td>"
                       : "<td valign=\"bottom\"><font size=\"4\" color=\"#800000\">&nbsp;</font></td>")
             << kCRLF;
        cell << "<td align=\"right\" valign=\"bottom\"><FONT size=\"4\">" << SEscaped{name} << "</font></td>" << kCRLF;
        cell << "<td valign=\"bottom\"><FONT size=\"4\">:<font  color=\"#800000\">" << typeName << "</font></font>";
        // The ";" separates this cell from the next one; the last cell of the list gets none.
        if (notLast) cell << "<FONT size=\"4\">;</font>";
        // Each cell closes its row, so whatever follows it must open a new one.
        cell << "</td>" << kCRLF << "</TR>" << kCRLF;
    } else {
        // The inline form always ends with ")", so it holds a single cell; WriteCategoryEntry uses
        // it only when the expanded parameter name holds no comma.
        if (newRow) cell << "<FONT size=\"4\">(&nbsp;";
        if (isVar) cell << "<font color=\"#800000\">VAR&nbsp;</font>";
        cell << SEscaped{name} << ":<font color=\"#800000\">" << typeName << "</font>&nbsp;)</font>" << kCRLF;
    }
}

// The cells of FormatParameter, appended.
void AppendParameter(CPageText& page, const SParamData& param, bool tableForm, bool newRow, bool notLast) {
    const std::vector<SComponent> components = ComponentsOf(param.Type);
    if (components.empty()) {
        AppendParameterCell(page, param.Name, param.Type, tableForm, newRow, notLast);
        return;
    }
    // The first component keeps the caller's newRow and later ones always open a row; every
    // component but the last gets ";", and the last gets the caller's notLast. For a code-14
    // parameter "P" that is last and continues a row: PX continues with ";", PY opens a row with
    // ";", PZ opens a row without one.
    for (size_t k = 0; k < components.size(); ++k) {
        // The component's name is made as a text, so it is escaped as one.
        TXString name = param.Name;
        AppendText(name, components[k].suffix);
        AppendParameterCell(page, name, components[k].type, tableForm, k == 0 ? newRow : true,
                            k + 1 < components.size() ? true : notLast);
    }
}

}  // namespace

// Builds the same cell in a buffer of its own and takes its text.
TXString CDVExport::FormatParameterCell(const TXString& name, int32_t type, bool tableForm, bool newRow, bool notLast) {
    CPageText cell;
    AppendParameterCell(cell, name, type, tableForm, newRow, notLast);
    return cell.Take();
}

// The same cells as AppendParameter writes into a page, returned as one text.
TXString CDVExport::FormatParameter(const SParamData& param, bool tableForm, bool newRow, bool notLast) {
    CPageText text;
    AppendParameter(text, param, tableForm, newRow, notLast);
    return text.Take();
}

// Splits the text into words, tags, entities and single bytes; a word matching a bold name in any
// case is bolded, otherwise it is linked when FindEntryLink finds a target, otherwise copied
// unchanged.
TXString CDVExport::FormatExample(const LinkMap& links, const TXString& text, const std::vector<TXString>& boldNames) {
    TXString work = text;
    // Both break marks become line ends; WriteCategoryEntry removes them first, so on that path
    // these replacements find nothing.
    work.Replace("[[BR]]", kCRLF);
    work.Replace("<BR>", kCRLF);
    const char* bytes = work.GetCharPtr();
    const size_t length = work.GetLength();
    CPageText out;
    // Every pass moves i forward by at least one byte, so the loop ends on any input.
    for (size_t i = 0; i < length;) {
        size_t end = i + 1;
        if (bytes[i] == '<') {
            // Mark-up the link conversion wrote (a figure's tags): the text is escaped, so every
            // "<" opens a tag of ours, and a word inside it is no call to link.
            const char* close = static_cast<const char*>(std::memchr(bytes + i, '>', length - i));
            // A "<" with no ">" after it takes the rest of the text as its tag.
            const size_t tagEnd = close ? static_cast<size_t>(close - bytes) + 1 : length;
            out << TXString(bytes + i, tagEnd - i);
            i = tagEnd;
            continue;
        }
        if (IsIdentifierStart(bytes[i])) {
            while (end < length && IsIdentifierChar(bytes[end])) ++end;
        } else if (bytes[i] == '&') {
            // An entity of the escaped text ("&lt;") stays one piece: a name inside it is no call.
            size_t k = i + 1;
            while (k < length && IsIdentifierChar(bytes[k])) ++k;
            // Only "&", one or more identifier bytes and ";" form an entity: "&lt;" is copied
            // whole, while "&" followed by a space or with no ";" falls through as the one-byte
            // token "&".
            if (k > i + 1 && k < length && bytes[k] == ';') {
                out << TXString(bytes + i, k + 1 - i);
                i = k + 1;
                continue;
            }
        }
        const TXString token(bytes + i, end - i);
        i = end;
        // A token that does not start with an identifier byte is punctuation or space and is
        // copied unchanged.
        if (!IsIdentifierChar(token.GetCharPtr()[0])) {
            out << token;
            continue;
        }
        bool bold = false;
        // Empty names never match, so an entry without a modern name bolds only its own name;
        // "MoveTo" in the list also bolds "moveto".
        for (const TXString& name : boldNames) bold = bold || (name.GetLength() > 0 && token.CompareNoCase(name.GetCharPtr()) == 0);
        if (bold) {
            out << "<B>" << token << "</B>";
            continue;
        }
        // A word without a link target is written as it is.
        const TXString link = FindEntryLink(links, token);
        if (link.GetLength() > 0) out << "<A HREF = \"" << link << "\">" << token << "</A>";
        else out << token;
    }
    return out.Take();
}

namespace {

// A documentation text as a page shows it: escaped, its link mark-up converted; with
// `restoreTags` the three tags a description may use made tags again.
struct SDocumentationText {
    // The hub does the escaping and link conversion; the struct holds only references, so it is
    // built and streamed within one expression.
    CDVExport& hub;
    const CItemsProvider& provider;
    const CItemData& entry;
    const TXString& text;
    // Only descriptions pass true; parameter, result and localized result texts keep their tags
    // escaped.
    bool restoreTags = false;
};

// Whether the bytes may hold a tag that is restored: "&lt;", then "I", "/I" or "P" in any case,
// then "&gt;".
bool HoldsEscapedTag(const char* bytes, size_t length) {
    // A cheap scan over the appended bytes, so texts without such a tag skip the copy and the
    // three replacements.
    const char* end = bytes + length;
    for (const char* p = bytes; (p = static_cast<const char*>(std::memchr(p, '&', end - p))) != nullptr;) {
        ++p;
        // Letters are compared in any case through "| 0x20", while ";" must match exactly; the
        // 7-byte minimum is a rough bound, and the check below is exact.
        if (end - p < 7 || (p[0] | 0x20) != 'l' || (p[1] | 0x20) != 't' || p[2] != ';') continue;
        const char* tag = p[3] == '/' ? p + 4 : p + 3;
        const char letter = static_cast<char>(*tag | 0x20);
        // "p" counts only without a slash, matching the three replacements: "&lt;/P&gt;" is not
        // restored.
        if (letter != 'i' && (letter != 'p' || tag != p + 3)) continue;
        // The letter must be followed at once by "&gt;", which needs five bytes from the letter
        // on.
        if (end - tag >= 5 && tag[1] == '&' && (tag[2] | 0x20) == 'g' && (tag[3] | 0x20) == 't' && tag[4] == ';')
            return true;
    }
    return false;
}

// Converts straight into the page's bytes, then, only when restoring, copies the appended part
// out, replaces the tags in the copy, cuts the page back and appends the copy.
CPageText& operator<<(CPageText& page, const SDocumentationText& piece) {
    std::string& bytes = page.Bytes();
    // Marks where this piece starts, so only its own bytes are scanned and rewritten and the
    // page's earlier content stays untouched.
    const size_t start = bytes.size();
    piece.hub.AppendEscapedDocLinks(piece.provider, piece.entry, piece.text, true, true, bytes);
    // Most texts hold no tag to restore, and then the text made for the replacements is not made.
    if (!piece.restoreTags || !HoldsEscapedTag(bytes.data() + start, bytes.size() - start)) return page;
    TXString text;
    text.AssignChars(bytes.data() + start, bytes.size() - start);
    text.Replace("&lt;I&gt;", "<I>", true);
    text.Replace("&lt;/I&gt;", "</I>", true);
    text.Replace("&lt;P&gt;", "<P>", true);
    // The cut comes first so the replaced text takes the place of the original instead of
    // following it.
    bytes.resize(start);
    return page << text;
}

// A heading of a localized text: the locale's own, escaped, or else the fallback.
struct SHeading {
    const TXString& text;
    const char* fallback;
};

CPageText& operator<<(CPageText& page, const SHeading& heading) {
    // An empty locale heading falls back to the literal text, written without escaping.
    if (heading.text.GetLength() > 0) return page << SEscaped{heading.text};
    return page << heading.fallback;
}

}  // namespace

// Writes one entry's sections in order: header, declaration, Python signature, then notes,
// descriptions, parameters, results, example and See Also, each only when its text is non-empty,
// and last the closing line.
void CDVExport::WriteCategoryEntry(const CItemsProvider& provider, CStdFileWrapper& file, const LinkMap& links,
                                   const CItemData& entry, const SLocaleInfo& info, const TXString& obsoleteLabel) {
    const bool isFunction = entry.GetType() == kFunction;
    // A non-zero locale adds the localized description and result and a third parameter column,
    // which is why the parameter table widens from 375 to 675.
    const bool localized = provider.GetLocale() != 0;
    const TXString& name = entry.GetName();
    const SEscaped escapedName{name};
    WriteEntryHeader(file, kFace, name, entry.GetCategory(), entry.GetVersion(), obsoleteLabel, entry.GetOldVersion());

    // Every line in turn in the hub's room.
    CPageText line(fPageRoom);
    // Opens the entry's outer BLOCKQUOTE, closed by the last line written, and the declaration's
    // left cell with the keyword and the name.
    line << "<BLOCKQUOTE>" << kCRLF << "<h3>Dravel Declaration:</h3>" << kCRLF << "<BLOCKQUOTE>" << kCRLF
         << "<div align=\"left\"><table border=\"0\">" << kCRLF << "<TR>" << kCRLF
         << "<TD align=\"right\" valign=\"top\">" << kCRLF << "<TABLE border=\"0\" cellpadding=\"2\"><TR><TD NOWRAP>"
         << kCRLF << "<FONT size=\"4\"><FONT color=\"#800000\">" << kCRLF << (isFunction ? "FUNCTION" : "PROCEDURE")
         << kCRLF << "</FONT>&nbsp;&nbsp;<STRONG>" << escapedName << "</STRONG></FONT>" << kCRLF
         << "</TD></TR></TABLE>" << kCRLF;
    line.WriteLineTo(file);
    // The right cell holds the parameter list, the return type and the closing ";".
    file.WriteLine("</TD>");
    file.WriteLine("<TD valign=\"top\">");

    CPageText& body = line.Clear();
    body << "<TABLE border=\"0\" cellpadding=\"2\">" << kCRLF << "<TR><TD valign=\"bottom\">" << kCRLF;
    const size_t count = entry.GetParamCount();
    // One parameter whose expanded name has no comma is shown inline as "( name:type )"; otherwise
    // a table with "(" in its first row's first cell and ")" in a last row spanning the four
    // columns. With no parameters, only the return type and ";" follow.
    if (count == 1 && ExpandParamName(entry.GetParamAt(0).Name, entry.GetParamAt(0).Type, false).FindChar(',') < 0) {
        AppendParameter(body, entry.GetParamAt(0), false, true, false);
    } else if (count > 0) {
        body << "<FONT size=\"4\">(</font></td>" << kCRLF;
        // For parameters a and b: a's cells continue the "(" row with ";", and b opens a new row
        // and gets no ";".
        for (size_t i = 0; i < count; ++i) AppendParameter(body, entry.GetParamAt(i), true, i > 0, i + 1 < count);
        // The ")" cell stays open: the return type and ";" follow inside it, and the closing line
        // below ends it.
        body << "<tr><td valign=\"bottom\" colspan=\"4\">)" << kCRLF;
    }
    if (isFunction)
        body << "<FONT size=\"4\">:<font color=\"#800000\">" << SEscaped{entry.GetReturnType()} << "</font></font>"
             << kCRLF;
    body << "<FONT size=\"4\">;</font>" << kCRLF << "</TD></TR></TABLE>" << kCRLF << "</TD></TR>" << kCRLF
         << "</font></table></div>" << kCRLF << "</BLOCKQUOTE>" << kCRLF;
    body.WriteLineTo(file);

    TXString returnPart;
    // Fills returnPart as well; an empty returnPart is shown as "None".
    const TXString inputs = BuildPythonParamList(entry, returnPart);
    line.Clear() << "<h3>Python:</h3>" << kCRLF << "<BLOCKQUOTE>" << kCRLF << "<div align=\"left\">" << kCRLF;
    // Marks where the Python row begins, so the array rewrite below touches only this part of the
    // line.
    const size_t pythonStart = line.Bytes().size();
    line << "<TR>" << kCRLF << "<TD align=\"right\" valign=\"top\">" << kCRLF
         << "<TABLE border=\"0\" cellpadding=\"2\"><TR><TD NOWRAP>" << kCRLF
         << "<FONT size=\"4\"><FONT color=\"#800000\">" << kCRLF << "def"
         << "</FONT>&nbsp;&nbsp;dv.<STRONG>" << escapedName << "</STRONG></FONT>"
         << "(" << SEscaped{inputs} << "):" << kCRLF << "</TD></TR></TABLE>" << kCRLF << "</TD>"
         << "&emsp;&emsp;&emsp;<FONT size=\"4\"><FONT color=\"#800000\">return</FONT></FONT> ";
    if (returnPart.GetLength() > 0) line << SEscaped{returnPart};
    else line << "<FONT size=\"4\"><FONT color=\"#800000\">None</FONT></FONT>";
    // A parameter list holding "DYNARRAY[] of CHAR" is shown with "DYNARRAY of CHAR".
    if (line.Bytes().find("DYNARRAY[]", pythonStart) != std::string::npos) {
        // The Python part as a text of its own, its array marks replaced there.
        TXString python;
        python.AssignChars(line.Bytes().data() + pythonStart, line.Bytes().size() - pythonStart);
        python.Replace("DYNARRAY[]", "DYNARRAY");
        // The cut comes before the append, so the rewritten part replaces the original.
        line.Bytes().resize(pythonStart);
        line << python;
    }
    line << "</TD></TR>"
         << "</TABLE>" << kCRLF << "</TD>"
         << "</TR>" << kCRLF << "</table>"
         << "</div>" << kCRLF << "</BLOCKQUOTE>" << kCRLF;
    line.WriteLineTo(file);

    // The note appears only for entries with an old version, that is, obsolete ones.
    if (entry.GetOldVersion().GetLength() > 0)
        (line.Clear() << "<h3>Special Notes:</h3>" << kCRLF << "<BLOCKQUOTE>" << kCRLF << escapedName
                     << " is obsolete as of " << SEscaped{FormatProductVersion(entry.GetOldVersion())} << "<P>"
                     << kCRLF << "</BLOCKQUOTE>" << kCRLF).WriteLineTo(file);

    if (entry.GetDescription().GetLength() > 0)
        (line.Clear() << "<h3>Description:</h3>" << kCRLF << "<BLOCKQUOTE>" << kCRLF
                     << SDocumentationText{*this, provider, entry, entry.GetDescription(), true}
                     << "</BLOCKQUOTE>" << kCRLF).WriteLineTo(file);
    // Shown only under a locale and with a non-empty localized text; the heading is the locale's,
    // or the fallback.
    if (localized) {
        const TXString localizedDescription = entry.GetLocalizedDescription();
        if (localizedDescription.GetLength() > 0)
            (line.Clear() << "<h3>"
                         << SHeading{info.Description, "Localized Description:"}
                         << "</h3>" << kCRLF << "<BLOCKQUOTE>" << kCRLF
                         << SDocumentationText{*this, provider, entry, localizedDescription, true}
                         << "</BLOCKQUOTE>" << kCRLF).WriteLineTo(file);
    }

    // The whole parameter table is built first but written only when at least one parameter has a
    // description; parameters without one get no row.
    CPageText& params = line.Clear();
    params << "<h3>Parameters:</h3>" << kCRLF << "<BLOCKQUOTE>" << kCRLF
           << (localized ? "<table border=\"0\" cellpadding=\"3\" cellspacing=\"4\" width=\"675\">"
                         : "<table border=\"0\" cellpadding=\"3\" cellspacing=\"4\" width=\"375\">")
           << kCRLF;
    bool rows = false;
    for (size_t i = 0; i < count; ++i) {
        const SParamData& param = entry.GetParamAt(i);
        if (param.Desc.GetLength() == 0) continue;
        rows = true;
        params << "<tr>" << kCRLF << "<td align=\"right\" valign=\"top\" width = \"75\" nowrap>" << kCRLF
               << "<strong>" << SEscaped{param.Name} << "</strong></td>" << kCRLF << "<td width = \"300\">"
               << SDocumentationText{*this, provider, entry, param.Desc} << "</td>" << kCRLF;
        // The localized column is written for every row, even when the localized text is empty.
        if (localized)
            params << "<td width = \"300\" valign=\"top\" nowrap=\"\" align=\"left\">"
                   << SDocumentationText{*this, provider, entry, entry.GetLocalizedParam(i).Desc} << "</td>" << kCRLF;
        params << "</tr>" << kCRLF;
    }
    params << "</table>" << kCRLF << "</BLOCKQUOTE>" << kCRLF;
    if (rows) params.WriteLineTo(file);

    if (entry.GetResult().GetLength() > 0)
        (line.Clear() << "<h3>Result:</h3>" << kCRLF << "<BLOCKQUOTE>" << kCRLF
                     << SDocumentationText{*this, provider, entry, entry.GetResult()} << "</BLOCKQUOTE>" << kCRLF)
            .WriteLineTo(file);
    if (localized) {
        const TXString localizedResult = entry.GetLocalizedResult();
        if (localizedResult.GetLength() > 0)
            (line.Clear() << "<h3>"
                         << SHeading{info.Result, "Localized Result:"}
                         << "</h3>" << kCRLF << "<BLOCKQUOTE>" << kCRLF
                         << SDocumentationText{*this, provider, entry, localizedResult} << "</BLOCKQUOTE>" << kCRLF)
                .WriteLineTo(file);
    }

    // Links are converted first; the break marks are then removed rather than turned into line
    // ends, so inside PRE only the text's own line ends break lines.
    if (entry.GetExample().GetLength() > 0) {
        TXString example = ConvertEscapedDocLinks(provider, entry, entry.GetExample(), true, true);
        example.Replace("[[BR]]", "");
        example.Replace("<BR>", "");
        (line.Clear() << "<h3>Example:</h3>" << kCRLF << "<BLOCKQUOTE><PRE>" << kCRLF
                     << FormatExample(links, example, {name, entry.GetModernName()})
                     << "</PRE></BLOCKQUOTE>" << kCRLF).WriteLineTo(file);
    }

    const TXString seeAlso = entry.GetSeeAlso();
    if (seeAlso.GetLength() > 0) {
        CPageText& see = line.Clear();
        see << "<h3>See Also:</h3>" << kCRLF << "<BLOCKQUOTE>" << kCRLF;
        std::vector<TXString> pieces;
        // Each piece is looked up on its own; SplitStringAtChars splits the field at "," and ";".
        SplitStringAtChars(seeAlso, pieces, ",;", 2);
        for (const TXString& piece : pieces) {
            // A piece without a link target is left out of the page and posted as a message
            // instead.
            const TXString link = FindEntryLink(links, piece);
            if (link.GetLength() > 0) {
                see << "<A href = \"" << link << "\">" << SEscaped{piece} << "</A>&nbsp;&nbsp;" << kCRLF;
            } else {
                TXString text;
                text.Format("could not find \"%s\" (in See Also field)", piece.GetCharPtr());
                AddMessage(false, entry, text);
            }
        }
        see << "</BLOCKQUOTE>" << kCRLF;
        see.WriteLineTo(file);
    }
    // Closes the outer BLOCKQUOTE the declaration opened.
    file.WriteLine("</BLOCKQUOTE><br><br>");
}

}  // namespace DVFR::Data
