// The entries of the HTML reference's category pages: header bar, Dravel declaration, Python
// signature, notes, description, parameters, result, example with linked names and See Also.
// Every text of the reference is escaped before it goes into a page.
#include <string>

#include "sdk/TextSplitting.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/ParamModes.h"
#include "tools/function_reference/data/TextQuoting.h"

namespace DVFR::Data {
namespace {

constexpr char kCRLF[] = "\r\n";
constexpr char kFace[] = "FACE = \"Arial\",\"Helvetica\",\"sans-serif\"";

// A text to quote as EscapeHTML quotes it, where it is joined.
struct SEscaped {
    const TXString& text;
};

bool IsQuotedInHTML(uint32_t unit) { return unit == '&' || unit == '<' || unit == '>' || unit == '"'; }

// Whether EscapeHTML would give the text as it stands: none of its characters is quoted, in the
// form EscapeHTML reads (the exact UTF-16 where the text holds one, else its bytes).
bool HasNothingToQuote(const TXString& text) {
    if (const char16_t* wide = text.PeekWideString()) {
        for (; *wide; ++wide)
            if (IsQuotedInHTML(*wide)) return false;
        return true;
    }
    const char* bytes = text.GetCharPtr();
    for (size_t i = 0, n = text.GetLength(); i < n; ++i)
        if (IsQuotedInHTML(static_cast<unsigned char>(bytes[i]))) return false;
    return true;
}

// Joins pieces of narrow page text once.
class CPageText {
public:
    // A text with nothing to quote joins as it stands, with no quoted copy made.
    CPageText& operator<<(const SEscaped& escaped) {
        if (HasNothingToQuote(escaped.text)) return *this << escaped.text;
        return *this << CDVExport::EscapeHTML(escaped.text);
    }
    CPageText& operator<<(const char* text) {
        fBytes += text;
        return *this;
    }
    CPageText& operator<<(const TXString& text) {
        fBytes.append(text.GetCharPtr(), text.GetLength());
        return *this;
    }
    TXString Take() const {
        TXString text;
        text.AssignChars(fBytes.data(), fBytes.size());
        return text;
    }
    // Ends the text as a line of the page: the writer takes the bytes, with no text made for them.
    void WriteLineTo(CStdFileWrapper& file) const { file.WriteLine(fBytes.data(), fBytes.size()); }

private:
    std::string fBytes;
};

TXString Escape(const TXString& text) { return CDVExport::EscapeHTML(text); }

struct SComponent {
    const char* suffix;
    int32_t type;
};

// The components a parameter type is shown as; none for a type shown whole.
std::vector<SComponent> ComponentsOf(int32_t code) {
    constexpr int32_t kLong = 32, kReal = 35, kRealVar = 36;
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
        default: return {};
    }
}

bool IsIdentifierStart(char c) { return IsLetter(c) || c == '_'; }

}  // namespace

void CDVExport::WriteEntryHeader(CStdFileWrapper& file, const TXString& face, const TXString& name,
                                 const TXString& category, const TXString& version, const TXString& obsoleteLabel,
                                 const TXString& oldVersion) {
    const SEscaped escapedName{name};
    for (int i = 0; i < 3; ++i) file.WriteLine("");
    (CPageText() << "<!-- " << CleanCommentText(name) << " -->").WriteLineTo(file);
    file.WriteLine("");
    file.WriteLine("");
    (CPageText() << "<A name = \"" << escapedName
                 << "\"><br><TABLE BORDER = \"0\" CELLSPACING = \"0\" CELLPADDING = \"6\" WIDTH = \"100%\">")
        .WriteLineTo(file);
    file.WriteLine("<TR BGCOLOR = \"#CCCCFF\">");
    (CPageText() << "<TD><FONT " << face << "><FONT size = \"+2\">").WriteLineTo(file);
    (CPageText() << "<b>&nbsp;&nbsp;" << escapedName << "</b></FONT></FONT></TD>").WriteLineTo(file);
    CPageText cell;
    cell << "<TD align = right><FONT " << face << "><i>" << SEscaped{category} << "&nbsp;";
    if (version.GetLength() > 0) {
        cell << "<br>" << FormatProductVersion(version);
        if (oldVersion.GetLength() > 0)
            cell << " - " << SEscaped{obsoleteLabel} << " " << FormatProductVersion(oldVersion);
    }
    cell << "</i></FONT></TD>";
    cell.WriteLineTo(file);
    file.WriteLine("</TR></TABLE></A>");
}

TXString CDVExport::FormatParameterCell(const TXString& name, int32_t type, bool tableForm, bool newRow, bool notLast) {
    const TXString typeName = GetScriptTypeName(type, false);
    const bool isVar = IsVarMode(type);
    CPageText cell;
    if (tableForm) {
        if (newRow) cell << "<TR><td valign=\"bottom\"><FONT size=\"4\">&nbsp;</font></td>" << kCRLF;
        cell << (isVar ? "<td valign=\"bottom\"><font size=\"4\" color=\"#800000\">VAR&nbsp;</font></td>"
                       : "<td valign=\"bottom\"><font size=\"4\" color=\"#800000\">&nbsp;</font></td>")
             << kCRLF;
        cell << "<td align=\"right\" valign=\"bottom\"><FONT size=\"4\">" << SEscaped{name} << "</font></td>" << kCRLF;
        cell << "<td valign=\"bottom\"><FONT size=\"4\">:<font  color=\"#800000\">" << typeName << "</font></font>";
        if (notLast) cell << "<FONT size=\"4\">;</font>";
        cell << "</td>" << kCRLF << "</TR>" << kCRLF;
    } else {
        if (newRow) cell << "<FONT size=\"4\">(&nbsp;";
        if (isVar) cell << "<font color=\"#800000\">VAR&nbsp;</font>";
        cell << SEscaped{name} << ":<font color=\"#800000\">" << typeName << "</font>&nbsp;)</font>" << kCRLF;
    }
    return cell.Take();
}

TXString CDVExport::FormatParameter(const SParamData& param, bool tableForm, bool newRow, bool notLast) {
    const std::vector<SComponent> components = ComponentsOf(param.Type);
    if (components.empty()) return FormatParameterCell(param.Name, param.Type, tableForm, newRow, notLast);
    TXString text;
    for (size_t k = 0; k < components.size(); ++k) {
        TXString name = param.Name;
        AppendText(name, components[k].suffix);
        AppendText(text, FormatParameterCell(name, components[k].type, tableForm, k == 0 ? newRow : true,
                                             k + 1 < components.size() ? true : notLast));
    }
    return text;
}

TXString CDVExport::FormatExample(const LinkMap& links, const TXString& text, const std::vector<TXString>& boldNames) {
    TXString work = text;
    work.Replace("[[BR]]", kCRLF);
    work.Replace("<BR>", kCRLF);
    const char* bytes = work.GetCharPtr();
    const size_t length = work.GetLength();
    CPageText out;
    for (size_t i = 0; i < length;) {
        size_t end = i + 1;
        if (IsIdentifierStart(bytes[i])) {
            while (end < length && IsIdentifierChar(bytes[end])) ++end;
        } else if (bytes[i] == '&') {
            // An entity of the escaped text ("&lt;") stays one piece: a name inside it is no call.
            size_t k = i + 1;
            while (k < length && IsIdentifierChar(bytes[k])) ++k;
            if (k > i + 1 && k < length && bytes[k] == ';') {
                out << TXString(bytes + i, k + 1 - i);
                i = k + 1;
                continue;
            }
        }
        const TXString token(bytes + i, end - i);
        i = end;
        if (!IsIdentifierChar(token.GetCharPtr()[0])) {
            out << token;
            continue;
        }
        bool bold = false;
        for (const TXString& name : boldNames) bold = bold || (name.GetLength() > 0 && token.CompareNoCase(name.GetCharPtr()) == 0);
        if (bold) {
            out << "<B>" << token << "</B>";
            continue;
        }
        const TXString link = FindEntryLink(links, token);
        if (link.GetLength() > 0) out << "<A HREF = \"" << link << "\">" << token << "</A>";
        else out << token;
    }
    return out.Take();
}

namespace {

// A documentation text as a page shows it: escaped, its link mark-up converted.
TXString PageText(CDVExport& hub, const CItemsProvider& provider, const CItemData& entry, const TXString& text) {
    return hub.ConvertEscapedDocLinks(provider, entry, text, true, true);
}

// The three tags a description may use.
TXString RestoreTags(TXString text) {
    text.Replace("&lt;I&gt;", "<I>", true);
    text.Replace("&lt;/I&gt;", "</I>", true);
    text.Replace("&lt;P&gt;", "<P>", true);
    return text;
}

}  // namespace

void CDVExport::WriteCategoryEntry(const CItemsProvider& provider, CStdFileWrapper& file, const LinkMap& links,
                                   const CItemData& entry, const SLocaleInfo& info, const TXString& obsoleteLabel) {
    const bool isFunction = entry.GetType() == kFunction;
    const bool localized = provider.GetLocale() != 0;
    const TXString& name = entry.GetName();
    const SEscaped escapedName{name};
    WriteEntryHeader(file, kFace, name, entry.GetCategory(), entry.GetVersion(), obsoleteLabel, entry.GetOldVersion());

    CPageText head;
    head << "<BLOCKQUOTE>" << kCRLF << "<h3>Dravel Declaration:</h3>" << kCRLF << "<BLOCKQUOTE>" << kCRLF
         << "<div align=\"left\"><table border=\"0\">" << kCRLF << "<TR>" << kCRLF
         << "<TD align=\"right\" valign=\"top\">" << kCRLF << "<TABLE border=\"0\" cellpadding=\"2\"><TR><TD NOWRAP>"
         << kCRLF << "<FONT size=\"4\"><FONT color=\"#800000\">" << kCRLF << (isFunction ? "FUNCTION" : "PROCEDURE")
         << kCRLF << "</FONT>&nbsp;&nbsp;<STRONG>" << escapedName << "</STRONG></FONT>" << kCRLF
         << "</TD></TR></TABLE>" << kCRLF;
    head.WriteLineTo(file);
    file.WriteLine("</TD>");
    file.WriteLine("<TD valign=\"top\">");

    CPageText body;
    body << "<TABLE border=\"0\" cellpadding=\"2\">" << kCRLF << "<TR><TD valign=\"bottom\">" << kCRLF;
    const size_t count = entry.GetParamCount();
    if (count == 1 && ExpandParamName(entry.GetParamAt(0).Name, entry.GetParamAt(0).Type, false).FindChar(',') < 0) {
        body << FormatParameter(entry.GetParamAt(0), false, true, false);
    } else if (count > 0) {
        body << "<FONT size=\"4\">(</font></td>" << kCRLF;
        for (size_t i = 0; i < count; ++i) body << FormatParameter(entry.GetParamAt(i), true, i > 0, i + 1 < count);
        body << "<tr><td valign=\"bottom\" colspan=\"4\">)" << kCRLF;
    }
    if (isFunction)
        body << "<FONT size=\"4\">:<font color=\"#800000\">" << SEscaped{entry.GetReturnType()} << "</font></font>"
             << kCRLF;
    body << "<FONT size=\"4\">;</font>" << kCRLF << "</TD></TR></TABLE>" << kCRLF << "</TD></TR>" << kCRLF
         << "</font></table></div>" << kCRLF << "</BLOCKQUOTE>" << kCRLF;
    body.WriteLineTo(file);

    TXString returnPart;
    const TXString inputs = BuildPythonParamList(entry, returnPart);
    CPageText pythonPart;
    pythonPart << "<TR>" << kCRLF << "<TD align=\"right\" valign=\"top\">" << kCRLF
               << "<TABLE border=\"0\" cellpadding=\"2\"><TR><TD NOWRAP>" << kCRLF
               << "<FONT size=\"4\"><FONT color=\"#800000\">" << kCRLF << "def"
               << "</FONT>&nbsp;&nbsp;dv.<STRONG>" << escapedName << "</STRONG></FONT>"
               << "(" << SEscaped{inputs} << "):" << kCRLF << "</TD></TR></TABLE>" << kCRLF << "</TD>"
               << "&emsp;&emsp;&emsp;<FONT size=\"4\"><FONT color=\"#800000\">return</FONT></FONT> ";
    if (returnPart.GetLength() > 0) pythonPart << SEscaped{returnPart};
    else pythonPart << "<FONT size=\"4\"><FONT color=\"#800000\">None</FONT></FONT>";
    TXString python = pythonPart.Take();
    python.Replace("DYNARRAY[]", "DYNARRAY");
    CPageText pythonLine;
    pythonLine << "<h3>Python:</h3>" << kCRLF << "<BLOCKQUOTE>" << kCRLF << "<div align=\"left\">" << kCRLF << python
               << "</TD></TR>"
               << "</TABLE>" << kCRLF << "</TD>"
               << "</TR>" << kCRLF << "</table>"
               << "</div>" << kCRLF << "</BLOCKQUOTE>" << kCRLF;
    pythonLine.WriteLineTo(file);

    if (entry.GetOldVersion().GetLength() > 0)
        (CPageText() << "<h3>Special Notes:</h3>" << kCRLF << "<BLOCKQUOTE>" << kCRLF << escapedName
                     << " is obsolete as of " << FormatProductVersion(entry.GetOldVersion()) << "<P>"
                     << kCRLF << "</BLOCKQUOTE>" << kCRLF).WriteLineTo(file);

    if (entry.GetDescription().GetLength() > 0)
        (CPageText() << "<h3>Description:</h3>" << kCRLF << "<BLOCKQUOTE>" << kCRLF
                     << RestoreTags(PageText(*this, provider, entry, entry.GetDescription()))
                     << "</BLOCKQUOTE>" << kCRLF).WriteLineTo(file);
    if (localized) {
        const TXString localizedDescription = entry.GetLocalizedDescription();
        if (localizedDescription.GetLength() > 0)
            (CPageText() << "<h3>"
                         << (info.Description.GetLength() > 0 ? Escape(info.Description)
                                                           : TXString("Localized Description:"))
                         << "</h3>" << kCRLF << "<BLOCKQUOTE>" << kCRLF
                         << RestoreTags(PageText(*this, provider, entry, localizedDescription))
                         << "</BLOCKQUOTE>" << kCRLF).WriteLineTo(file);
    }

    CPageText params;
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
               << PageText(*this, provider, entry, param.Desc) << "</td>" << kCRLF;
        if (localized)
            params << "<td width = \"300\" valign=\"top\" nowrap=\"\" align=\"left\">"
                   << PageText(*this, provider, entry, entry.GetLocalizedParam(i).Desc) << "</td>" << kCRLF;
        params << "</tr>" << kCRLF;
    }
    params << "</table>" << kCRLF << "</BLOCKQUOTE>" << kCRLF;
    if (rows) params.WriteLineTo(file);

    if (entry.GetResult().GetLength() > 0)
        (CPageText() << "<h3>Result:</h3>" << kCRLF << "<BLOCKQUOTE>" << kCRLF
                     << PageText(*this, provider, entry, entry.GetResult()) << "</BLOCKQUOTE>" << kCRLF)
            .WriteLineTo(file);
    if (localized) {
        const TXString localizedResult = entry.GetLocalizedResult();
        if (localizedResult.GetLength() > 0)
            (CPageText() << "<h3>"
                         << (info.Result.GetLength() > 0 ? Escape(info.Result)
                                                           : TXString("Localized Result:"))
                         << "</h3>" << kCRLF << "<BLOCKQUOTE>" << kCRLF
                         << PageText(*this, provider, entry, localizedResult) << "</BLOCKQUOTE>" << kCRLF)
                .WriteLineTo(file);
    }

    if (entry.GetExample().GetLength() > 0) {
        TXString example = PageText(*this, provider, entry, entry.GetExample());
        example.Replace("[[BR]]", "");
        example.Replace("<BR>", "");
        (CPageText() << "<h3>Example:</h3>" << kCRLF << "<BLOCKQUOTE><PRE>" << kCRLF
                     << FormatExample(links, example, {name, entry.GetModernName()})
                     << "</PRE></BLOCKQUOTE>" << kCRLF).WriteLineTo(file);
    }

    const TXString seeAlso = entry.GetSeeAlso();
    if (seeAlso.GetLength() > 0) {
        CPageText see;
        see << "<h3>See Also:</h3>" << kCRLF << "<BLOCKQUOTE>" << kCRLF;
        std::vector<TXString> pieces;
        SplitStringAtChars(seeAlso, pieces, ",;", 2);
        for (const TXString& piece : pieces) {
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
    file.WriteLine("</BLOCKQUOTE><br><br>");
}

}  // namespace DVFR::Data
