// The wiki exports of the hub: the page file in the MediaWiki export form 0.3, the category table
// and the table of obsolete functions. The page file is UTF-8 throughout: every text goes out
// from its UTF-16 (the exact text a locale file gave, else its code page), less the characters
// XML cannot carry.
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/IFileChooser.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/CPageText.h"
#include "tools/function_reference/data/ParamModes.h"
#include "tools/function_reference/data/TextQuoting.h"
#include "tools/function_reference/data/WikiMarkup.h"
#include "tools/function_reference/ui/CInfoDialog.h"
#include "win/WallClock.h"

namespace DVFR::Data {
namespace {


bool IsChosen(const CDVExport::CChosenNames& names, const CItemData& entry) {
    return IsPublishedItem(entry) && names.Contains(entry);
}

// Joins texts, keeping every piece's exact UTF-16.
class CWideText {
public:
    CWideText& operator<<(const char* ascii) {
        for (; *ascii; ++ascii) fUnits += static_cast<char16_t>(static_cast<unsigned char>(*ascii));
        return *this;
    }
    CWideText& operator<<(const TXString& text) {
        fUnits += text.GetWideString();
        return *this;
    }
    TXString Take() const {
        TXString text;
        text.AssignWide(fUnits.c_str(), kEncodingFromWide);
        return text;
    }

private:
    std::u16string fUnits;
};

// Texts and marks that are the same on many pages, as the page file's bytes: as they stand and
// quoted. Pieces are converted one by one; none holds half a surrogate pair or a NUL, so the
// bytes are those of the joined pieces.
struct SWikiPiece {
    SWikiPiece() = default;
    explicit SWikiPiece(const TXString& text) { Add(text); }
    // The text's UTF-16.
    SWikiPiece& Add(const TXString& text) {
        const char16_t* wide = text.GetWideString();
        const size_t length = std::char_traits<char16_t>::length(wide);
        AppendXMLUTF8(wide, length, false, plain);
        AppendXMLUTF8(wide, length, true, quoted);
        return *this;
    }
    // Each byte a unit, as a joined C string is read.
    SWikiPiece& Add(const char* mark) {
        AppendXMLUTF8(mark, std::strlen(mark), false, plain);
        AppendXMLUTF8(mark, std::strlen(mark), true, quoted);
        return *this;
    }
    void Clear() {
        plain.clear();
        quoted.clear();
    }
    std::string plain;
    std::string quoted;
};

// The marks around the texts of a page, each run of them between two texts made once.
struct SPageMarks {
    explicit SPageMarks(const TXString& rule) {
        auto opening = [&](const char* tag) { return SWikiPiece().Add(rule).Add(kCRLF).Add(tag); };
        descOpen = opening("<desc>\r\n");
        defOpen = opening("<def>\r\n<funcDef lang=\"dv\">\r\n");
        paramsOpen = opening("<params>\r\n<lineList ident=1>\r\n");
        returnOpen = opening("<return>\r\n");
        remarkOpen = opening("<remark>");
        sampleOpen = opening("<sample>");
        seeAlsoOpen = opening("<seeAlso>");
        versionOpen = opening("<version>\r\n");
    }
    SWikiPiece descOpen, defOpen, paramsOpen, returnOpen, remarkOpen, sampleOpen, seeAlsoOpen, versionOpen;
    const SWikiPiece descClose = SWikiPiece().Add("</desc>\r\n");
    const SWikiPiece pythonOpen = SWikiPiece().Add(";\r\n</funcDef>\r\n<funcDef lang=\"py\">\r\ndef dv.");
    const SWikiPiece pythonReturn = SWikiPiece().Add("):\r\n    return ");
    const SWikiPiece defClose = SWikiPiece().Add("\r\n</funcDef>\r\n</def>\r\n");
    const SWikiPiece lineOpen = SWikiPiece().Add("<line>\r\n");
    const SWikiPiece lineClose = SWikiPiece().Add("\r\n</line>\r\n");
    const SWikiPiece paramsClose = SWikiPiece().Add("</lineList>\r\n</params>\r\n");
    const SWikiPiece returnClose = SWikiPiece().Add("</return>\r\n");
    const SWikiPiece remarkClose = SWikiPiece().Add("</remark>\r\n");
    const SWikiPiece codeOpen = SWikiPiece().Add("\r\n<code lang='dv'>\r\n");
    const SWikiPiece codeClose = SWikiPiece().Add("</code>\r\n");
    const SWikiPiece sampleClose = SWikiPiece().Add("</sample>\r\n");
    const SWikiPiece linkClose = SWikiPiece().Add(" \r\n");
    const SWikiPiece seeAlsoClose = SWikiPiece().Add("</seeAlso>\r\n");
    const SWikiPiece obsoleteClose = SWikiPiece().Add("<P>\r\n\r\n\r\n");
    const SWikiPiece versionClose = SWikiPiece().Add("\r\n\r\n</version>\r\n");
    const SWikiPiece categoryOpen = SWikiPiece().Add("\r\n[[Category:DV Function Reference|");
    const SWikiPiece categoryClose = SWikiPiece().Add("]]\r\n\r\n");
};

// One page of the page file as its UTF-8 bytes, built in one buffer whose room is kept from page
// to page, and handed to the file at once. A line is quoted or not as a whole, as EscapeHTML
// quotes the joined line, every text goes in as its UTF-16 (GetWideString) and what XML cannot
// carry is dropped: what ToXMLUTF8 makes of the joined line. Every text stands between ASCII
// marks, so a surrogate pair never spans two pieces and each piece converts on its own.
class CWikiPage {
public:
    void Clear() { fBytes.clear(); }
    // A line of bytes as they stand.
    void AddRawLine(const char* bytes, size_t count) {
        fBytes.append(bytes, count);
        fBytes += kCRLF;
    }
    template <size_t N>
    void AddRawLine(const char (&literal)[N]) {
        AddRawLine(literal, N - 1);
    }
    CWikiPage& BeginLine(bool quoteHTML) {
        fQuote = quoteHTML;
        return *this;
    }
    void EndLine() { fBytes += kCRLF; }

    // Each byte a unit, as a joined C string is read.
    CWikiPage& operator<<(const char* ascii) {
        AppendXMLUTF8(ascii, std::strlen(ascii), fQuote, fBytes);
        return *this;
    }
    CWikiPage& operator<<(const SWikiPiece& text) {
        fBytes += fQuote ? text.quoted : text.plain;
        return *this;
    }
    CWikiPage& operator<<(const TXString& text) { return *this << std::u16string_view(text.GetWideString()); }
    // UTF-16 units cut from a text at ASCII marks, so no surrogate pair is split.
    CWikiPage& operator<<(std::u16string_view units) {
        AppendXMLUTF8(units.data(), units.size(), fQuote, fBytes);
        return *this;
    }
    CWikiPage& operator<<(const SEscaped& escaped) {
        // A text held as UTF-16 is quoted in that form, as EscapeHTML would, without a text made.
        const char16_t* wide = escaped.text.PeekWideString();
        if (!wide) return *this << CDVExport::EscapeHTML(escaped.text);
        const size_t length = std::char_traits<char16_t>::length(wide);
        if (!fQuote) {
            AppendXMLUTF8(wide, length, true, fBytes);
        } else {
            fScratch.clear();
            AppendQuotedHTML(wide, length, fScratch);
            AppendXMLUTF8(fScratch.data(), fScratch.size(), true, fBytes);
        }
        return *this;
    }

    // The page as lines of the file: its bytes but the last line end, which the file adds.
    void WriteTo(CStdFileWrapper& file) const {
        if (fBytes.size() >= 2) file.WriteLine(fBytes.data(), fBytes.size() - 2);
    }

private:
    std::string fBytes;
    std::u16string fScratch;
    bool fQuote = false;
};

// The texts made from a few keys (type codes, version codes), each converted once an export.
template <class Key>
class CPageTextMemo {
public:
    template <class Make>
    const SWikiPiece& Get(const Key& key, Make make) {
        auto it = fMade.find(key);
        if (it == fMade.end()) it = fMade.emplace(key, SWikiPiece(make())).first;
        return it->second;
    }

private:
    std::map<Key, SWikiPiece> fMade;
};

// Rewrites of a page's texts, made on their UTF-16 units so that no character is lost to the code
// page. Their marks are ASCII, which never stands inside a character of a code page's bytes, so
// each cuts where the narrow rewrite of the same name cut.
// The text less its leading and trailing blanks and tabs, as TrimLeft and TrimRight leave it.
std::u16string_view TrimBlanks(std::u16string_view text) {
    size_t start = 0;
    size_t end = text.size();
    while (start < end && IsBlank(text[start])) ++start;
    while (end > start && IsBlank(text[end - 1])) --end;
    return text.substr(start, end - start);
}

// The text with every "<BR>" removed, as Replace("<BR>", "") leaves it: the text itself when it
// holds none, else the result built in `scratch`.
std::u16string_view WithoutBreakTags(std::u16string_view text, std::u16string& scratch) {
    constexpr std::u16string_view kBreak = u"<BR>";
    size_t at = text.find(kBreak);
    if (at == std::u16string_view::npos) return text;
    scratch.clear();
    size_t from = 0;
    for (; at != std::u16string_view::npos; at = text.find(kBreak, from)) {
        scratch.append(text.substr(from, at - from));
        from = at + kBreak.size();
    }
    scratch.append(text.substr(from));
    return scratch;
}

// The pieces between the delimiters, as SplitStringAtChars cuts them: empty pieces between
// delimiters kept, none after a last delimiter.
void SplitUnitsAt(std::u16string_view text, std::u16string_view delimiters, std::vector<std::u16string_view>& pieces) {
    pieces.clear();
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (delimiters.find(text[i]) == std::u16string_view::npos) continue;
        pieces.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    if (start < text.size()) pieces.push_back(text.substr(start));
}

// A name as the wiki reads it, through the one wiki quoting layer: as a page title, as that title
// where wiki text names it (a link's target: quoted as text too, so that no magic word forms in
// it), and as text (what a link or a sort key shows), so that no name breaks out of its link.
TXString FromUnits(const std::u16string& units) {
    TXString text;
    text.AssignWide(units.c_str(), kEncodingFromWide);
    return text;
}
TXString WikiTitleOf(std::u16string_view text) { return FromUnits(MakeWikiTitle(text)); }
TXString WikiTextOf(std::u16string_view text) {
    std::u16string quoted;
    AppendWikiText(text, quoted);
    return FromUnits(quoted);
}
TXString WikiTextOf(const TXString& text) { return WikiTextOf(std::u16string_view(text.GetWideString())); }
TXString WikiLinkTargetOf(std::u16string_view text) { return WikiTextOf(MakeWikiTitle(text)); }
// The link "[[DV:<title>]]" to a function's page, the name shown when the title is not the name.
std::u16string FunctionLink(std::u16string_view name) {
    std::u16string link = u"[[DV:";
    const std::u16string title = MakeWikiTitle(name);
    AppendWikiText(title, link);
    if (title != name) {
        link += u'|';
        AppendWikiText(name, link);
    }
    return link + u"]]";
}

TXString Label(const TXString& localized, const char* english) {
    return localized.GetLength() > 0 ? localized : TXString(english);
}

}  // namespace

TXString CDVExport::GetWikiTimestamp() {
    Win::SYSTEMTIME now{};
    Win::GetSystemTime(&now);
    TXString text;
    text.Format("<timestamp>%.4d-%.2d-%.2dT%.2d:%.2d:%.2dZ</timestamp>", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
    return text;
}

void CDVExport::ExportWikiPages(CItemsProvider& reference, const std::vector<TXString>& chosenNames) {
    ClearMessages();
    KCOMPtr<Korvane::IFileChooser> chooser(Korvane::IID_FileChooser);
    if (!chooser) return;
    chooser->SetTitle("Export WIKI pages");
    chooser->SetDefaultFileName("dv.wiki.xml");
    chooser->AddFilter("xml", "XML file");
    chooser->EndFilters();
    if (chooser->RunSaveDialog() != 0) return;
    Korvane::IFileIdentifier* chosen = nullptr;
    if (chooser->GetSelectedFile(0, &chosen) != 0 || !chosen) return;
    KCOMPtr<Korvane::IFileIdentifier> file;
    file.Adopt(chosen);
    CItemsProvider provider(reference, SOrderedView{});
    WriteWikiPages(provider, file.Get(), chosenNames);
}

void CDVExport::WriteWikiPages(CItemsProvider& provider, Korvane::IFileIdentifier* fileId,
                               const std::vector<TXString>& chosenNames) {
    const CChosenNames chosen(chosenNames);
    const int32_t locale = provider.GetLocale();
    const SLocaleInfo info = locale != 0 ? provider.GetLocalesManager().GetInfo(locale) : SLocaleInfo();
    TXString code;
    if (locale != 0)
        if (const SLanguage* language = CLocalesManager::FindLanguage(locale)) code = language->code;
    const TXString timestamp = GetWikiTimestamp();
    provider.Sort(kSortByCategoryAndName);

    CStdFileWrapper file;
    if (fileId) fileId->AddRef();
    file.Open(fileId, 0);
    file.WriteLine("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>");
    file.WriteLine(
        "<mediawiki xmlns=\"http://www.mediawiki.org/xml/export-0.3/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"http://www.mediawiki.org/xml/export-0.3/ "
        "http://www.mediawiki.org/xml/export-0.3.xsd\" version=\"0.3\" xml:lang=\"en\">");

    // Texts that are the same on many pages, converted once.
    const SPageMarks marks(TXString('-', 107));
    const SWikiPiece none(TXString("None"));
    // The labels are any text of a locale file and the names any text of the reference: every
    // one goes onto the page through the wiki quoting, as do the Python texts joined of names.
    // The type names are the vocabulary's own and go as they stand.
    const SWikiPiece seeAlsoLabel(WikiTextOf(Label(info.SeeAlsoDVFunctions, "DV Functions:")));
    const SWikiPiece obsoleteLabel(WikiTextOf(Label(info.ObsoleteFrom, "is obsolete as of")));
    const SWikiPiece availableLabel(WikiTextOf(Label(info.AvailableFrom, "Availability: from")));
    CPageTextMemo<int32_t> typeNames;
    CPageTextMemo<std::u16string> versions;
    auto typeName = [&](int32_t type) -> const SWikiPiece& {
        return typeNames.Get(type, [&] { return GetScriptTypeName(type, false); });
    };
    // A version is any text of the reference: keyed by its UTF-16, shown through the wiki quoting.
    auto productVersion = [&](const TXString& version) -> const SWikiPiece& {
        return versions.Get(version.GetWideString(), [&] { return WikiTextOf(FormatProductVersion(version)); });
    };
    CWikiPage page;
    SWikiPiece nameText;
    std::u16string scratch;
    std::vector<std::u16string_view> seeAlsoNames;
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        if (!IsChosen(chosen, entry)) continue;
        const TXString& name = entry.GetName();
        auto converted = [&](const TXString& text) {
            return ConvertEscapedDocLinksUnits(provider, entry, text, true, true);
        };
        const std::u16string_view nameUnits = name.GetWideString();
        const TXString title = WikiTitleOf(nameUnits);
        const TXString sortKey = WikiTextOf(nameUnits);
        nameText.Clear();
        nameText.Add(sortKey);

        page.Clear();
        page.AddRawLine("  <page>");
        page.BeginLine(false) << "    <title>DV:" << SEscaped{title};
        if (code.GetLength() > 0) page << "/" << SEscaped{code};
        page << "</title>";
        page.EndLine();
        page.AddRawLine("    <revision>");
        page.AddRawLine(timestamp.GetCharPtr(), CopiedLength(timestamp));
        page.AddRawLine("      <text>");
        if (code.GetLength() > 0) {
            page.BeginLine(false) << "{{LocationMain|category=LocationDV/" << SEscaped{code} << "|specific=}}";
            page.EndLine();
        } else {
            page.AddRawLine("{{LocationMain|category=LocationDV|specific=}}");
        }
        page.AddRawLine("__TOC__");
        page.AddRawLine("&lt;kvDoc&gt;");
        page.AddRawLine("");

        // Each block is one line, quoted as a whole. The localized texts are read only for a
        // locale: without one they are the entry's own.
        TXString localized;
        if (locale != 0) localized = entry.GetLocalizedDescription();
        const TXString& description = localized.GetLength() > 0 ? localized : entry.GetDescription();
        if (description.GetLength() > 0) {
            page.BeginLine(true) << marks.descOpen << converted(description) << marks.descClose;
            page.EndLine();
        }

        page.BeginLine(true) << marks.defOpen << (entry.GetType() == kFunction ? "FUNCTION " : "PROCEDURE ")
                             << nameText;
        if (entry.GetParamCount() > 0) {
            page << "(";
            for (size_t p = 0; p < entry.GetParamCount(); ++p) {
                const SParamData& param = entry.GetParamAt(p);
                if (p > 0) page << "; ";
                if (IsVarMode(param.Type)) page << "VAR ";
                page << WikiTextOf(param.Name) << ":" << typeName(param.Type);
            }
            page << ")";
        }
        if (entry.GetType() == kFunction) page << " : " << WikiTextOf(entry.GetReturnType());
        TXString returnPart;
        const TXString inputs = BuildPythonParamList(entry, returnPart);
        page << marks.pythonOpen << nameText << "(" << WikiTextOf(inputs) << marks.pythonReturn;
        if (returnPart.GetLength() > 0) page << WikiTextOf(returnPart);
        else page << none;
        page << marks.defClose;
        page.EndLine();

        if (entry.GetParamCount() > 0) {
            page.BeginLine(true) << marks.paramsOpen;
            for (size_t p = 0; p < entry.GetParamCount(); ++p) {
                const SParamData& param = entry.GetParamAt(p);
                localized.Clear();
                if (locale != 0) localized = entry.GetLocalizedParam(p).Desc;
                const TXString& desc = localized.GetLength() > 0 ? localized : param.Desc;
                page << marks.lineOpen << WikiTextOf(param.Name) << kCRLF << typeName(param.Type) << kCRLF << converted(desc)
                     << marks.lineClose;
            }
            page << marks.paramsClose;
            page.EndLine();
        }

        localized.Clear();
        if (locale != 0) localized = entry.GetLocalizedResult();
        const TXString& result = localized.GetLength() > 0 ? localized : entry.GetResult();
        if (result.GetLength() > 0) {
            page.BeginLine(true) << marks.returnOpen << converted(result) << marks.returnClose;
            page.EndLine();
        }

        page.BeginLine(true) << marks.remarkOpen;
        if (locale == 0 && entry.GetComments().GetLength() > 0) {
            const std::u16string comments = converted(entry.GetComments());
            page << kCRLF << TrimBlanks(comments);
        }
        page << marks.remarkClose;
        page.EndLine();

        page.BeginLine(true) << marks.sampleOpen;
        if (entry.GetExample().GetLength() > 0) {
            const std::u16string example = converted(entry.GetExample());
            page << marks.codeOpen << WithoutBreakTags(example, scratch) << marks.codeClose;
        }
        page << marks.sampleClose;
        page.EndLine();

        page.BeginLine(true) << marks.seeAlsoOpen;
        if (entry.GetSeeAlso().GetLength() > 0) {
            page << kCRLF << seeAlsoLabel << kCRLF;
            SplitUnitsAt(entry.GetSeeAlso().GetWideString(), u",;", seeAlsoNames);
            for (size_t p = 0; p < seeAlsoNames.size(); ++p) {
                if (p > 0) page << "| ";
                page << FunctionLink(TrimBlanks(seeAlsoNames[p])) << marks.linkClose;
            }
        }
        page << marks.seeAlsoClose;
        page.EndLine();

        page.BeginLine(true) << marks.versionOpen;
        if (entry.GetOldVersion().GetLength() > 0)
            page << nameText << " " << obsoleteLabel << " " << productVersion(entry.GetOldVersion())
                 << marks.obsoleteClose;
        page << availableLabel << " " << productVersion(entry.GetVersion()) << marks.versionClose;
        page.EndLine();

        page.AddRawLine("&lt;/kvDoc&gt;");
        std::u16string categoryPage = u"DV Function Reference:";
        categoryPage += entry.GetCategory().GetWideString();
        const TXString categoryTitle = WikiLinkTargetOf(categoryPage);
        page.BeginLine(false) << marks.categoryOpen << SEscaped{sortKey} << "]]\r\n[[Category:" << SEscaped{categoryTitle}
                              << "|" << SEscaped{sortKey} << marks.categoryClose;
        page.EndLine();
        page.AddRawLine("      </text>");
        page.AddRawLine("    </revision>");
        page.AddRawLine("  </page>");
        page.WriteTo(file);
    }
    file.WriteLine("</mediawiki>");
    file.Close();
}

void CDVExport::ExportWikiCategoryTable(CItemsProvider& reference, const std::vector<TXString>& chosenNames) {
    CItemsProvider provider(reference, SOrderedView{});
    provider.Sort(kSortByCategory);
    fMessages.reserve(fMessages.size() + provider.GetCount() + 2);
    fMessages.push_back("<listCategoryTable indent=\"1\" cols=\"4\">");
    const CChosenNames chosen(chosenNames);
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        if (!IsChosen(chosen, entry)) continue;
        CWideText line;
        const std::u16string_view name = entry.GetName().GetWideString();
        line << "[[" << WikiTextOf(entry.GetCategory()) << "|DV:" << WikiLinkTargetOf(name) << "|"
             << WikiTextOf(name) << "]]";
        fMessages.push_back(line.Take());
    }
    fMessages.push_back("</listCategoryTable>");
}

std::vector<TXString> CDVExport::BuildWikiObsoleteTable(CItemsProvider& provider) {
    provider.Sort(kSortByOldVersion);
    std::map<TXString, std::vector<std::pair<TXString, EObsoleteMode>>, LessNoCase> byVersion;
    std::vector<TXString> versions;
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        if (!entry.GetImplemented() || (entry.GetType() != kProcedure && entry.GetType() != kFunction)) continue;
        const TXString old = entry.GetOldVersion();
        if (old.GetLength() == 0) continue;
        auto& list = byVersion[old];
        if (list.empty()) versions.push_back(old);
        list.emplace_back(entry.GetName(), entry.GetObsoleteMode());
    }
    std::vector<TXString> lines = {"<div id=\"location-source\">",
                                   ".Korvane Scripting|Scripting",
                                   "..Python|Python Scripting",
                                   "..Dravel|Dravel",
                                   "..DV:Function Reference|Function Reference",
                                   "..DV:Function_Reference_Appendix|Appendix",
                                   "</div>",
                                   "<div class=\"rightmenu\">",
                                   "__TOC__",
                                   "</div>",
                                   "",
                                   "Label:<br/>",
                                   "<font color=black><b>1</b></font> - No Warning or Error Generated<br/>",
                                   "<font color=red><b>2</b></font> - Generate a Warning<br/>",
                                   "<font color=darkred><b>3</b></font> - Generate an Error<br/>",
                                   "<br/>",
                                   "Table of obsolete versions:<br/>",
                                   "{| border=1"};
    CWideText heading;
    heading << "! ";
    for (size_t v = 0; v < versions.size(); ++v) {
        if (v > 0) heading << " !! ";
        heading << WikiTextOf(FormatProductVersion(versions[v]));
    }
    lines.push_back(heading.Take());
    const size_t n = versions.size();
    for (size_t v = 0; v < n; ++v) {
        lines.emplace_back("|-");
        lines.emplace_back("|");
        for (size_t k = 0; k < v; ++k) lines.emplace_back(" || ");
        for (const auto& [name, mode] : byVersion[versions[v]]) {
            const char* mark = mode == kObsoleteAsWarning ? "<font color=red><b>2</b></font>"
                               : mode == kObsoleteAsError ? "<font color=darkred><b>3</b></font>"
                                                          : "<font color=black><b>1</b></font>";
            const std::u16string_view units = name.GetWideString();
            TXString line = "[[DV:";
            AppendText(line, WikiLinkTargetOf(units));
            AppendText(line, "|");
            AppendText(line, WikiTextOf(units));
            AppendText(line, "]] <sup>");
            AppendText(line, mark);
            AppendText(line, "</sup><br/>");
            lines.push_back(line);
        }
        for (size_t k = v + 1; k < n; ++k) lines.emplace_back(" || ");
    }
    lines.emplace_back("|}");
    return lines;
}

void CDVExport::ExportWikiObsoleteTable(CItemsProvider& reference) {
    CItemsProvider provider(reference, SOrderedView{});
    const std::vector<TXString> lines = BuildWikiObsoleteTable(provider);
    DVFR::UI::CInfoDialog dialog("DV Export Wiki Obsolete Table", lines);
    dialog.RunLayoutDialog("DVExportWikiObsoleteTable");
}

}  // namespace DVFR::Data
