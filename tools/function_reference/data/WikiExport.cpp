// The wiki exports of the hub: the page file in the MediaWiki export form 0.3, the category table
// and the table of obsolete functions. The page file is UTF-8 throughout: every text goes out
// from its UTF-16 (the exact text a locale file gave, else its code page), less the characters
// XML cannot carry.
#include <map>
#include <string>

#include "korvane/IFileChooser.h"
#include "sdk/TextSplitting.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/ParamModes.h"
#include "tools/function_reference/data/TextQuoting.h"
#include "tools/function_reference/ui/CInfoDialog.h"
#include "win/WallClock.h"

namespace DVFR::Data {
namespace {

constexpr char kCRLF[] = "\r\n";

bool IsChosen(const std::vector<TXString>& names, const CItemData& entry) {
    return entry.GetImplemented() && (entry.GetType() == kProcedure || entry.GetType() == kFunction) &&
           CDVExport::IsSelectedItem(names, entry);
}

// A text to quote as EscapeHTML quotes it, where it is joined.
struct SEscaped {
    const TXString& text;
};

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
    CWideText& operator<<(const SEscaped& escaped) {
        // A text held as UTF-16 is quoted in that form, as EscapeHTML would, without a text made.
        const char16_t* wide = escaped.text.PeekWideString();
        if (!wide) return *this << CDVExport::EscapeHTML(escaped.text);
        AppendQuotedHTML(wide, std::char_traits<char16_t>::length(wide), fUnits);
        return *this;
    }
    TXString Take() const {
        TXString text;
        text.AssignWide(fUnits.c_str(), kEncodingFromWide);
        return text;
    }
    // One line of the page file: the units as UTF-8 straight away, as ToXMLUTF8 makes them of
    // the joined text; with `quoteHTML` quoted first, as EscapeHTML quotes the joined text.
    void WriteXMLLine(CStdFileWrapper& file, bool quoteHTML) const {
        std::string bytes;
        bytes.reserve(fUnits.size() + fUnits.size() / 4);
        if (!AppendXMLUTF8(fUnits.data(), fUnits.size(), quoteHTML, bytes)) bytes.clear();
        file.WriteLine(bytes.data(), bytes.size());
    }

private:
    std::u16string fUnits;
};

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

    const TXString rule = TXString('-', 107);
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        if (!IsChosen(chosenNames, entry)) continue;
        const TXString& name = entry.GetName();
        auto converted = [&](const TXString& text) { return ConvertEscapedDocLinks(provider, entry, text, true, true); };
        auto localizedOr = [&](const TXString& localized, const TXString& own) {
            return locale != 0 && localized.GetLength() > 0 ? localized : own;
        };

        file.WriteLine("  <page>");
        CWideText title;
        title << "    <title>DV:" << SEscaped{name};
        if (code.GetLength() > 0) title << "/" << SEscaped{code};
        title << "</title>";
        title.WriteXMLLine(file, false);
        file.WriteLine("    <revision>");
        file.WriteLine(timestamp);
        file.WriteLine("      <text>");
        if (code.GetLength() > 0) {
            CWideText location;
            location << "{{LocationMain|category=LocationDV/" << SEscaped{code} << "|specific=}}";
            location.WriteXMLLine(file, false);
        } else {
            file.WriteLine("{{LocationMain|category=LocationDV|specific=}}");
        }
        file.WriteLine("__TOC__");
        file.WriteLine("&lt;kvDoc&gt;");
        file.WriteLine("");

        // Each block goes out as one line, quoted as a whole.
        const TXString description = localizedOr(entry.GetLocalizedDescription(), entry.GetDescription());
        if (description.GetLength() > 0)
            (CWideText() << rule << kCRLF << "<desc>" << kCRLF << converted(description) << "</desc>" << kCRLF)
                .WriteXMLLine(file, true);

        CWideText definition;
        definition << rule << kCRLF << "<def>" << kCRLF << "<funcDef lang=\"dv\">" << kCRLF
                   << (entry.GetType() == kFunction ? "FUNCTION " : "PROCEDURE ") << name;
        if (entry.GetParamCount() > 0) {
            definition << "(";
            for (size_t p = 0; p < entry.GetParamCount(); ++p) {
                const SParamData& param = entry.GetParamAt(p);
                if (p > 0) definition << "; ";
                if (IsVarMode(param.Type)) definition << "VAR ";
                definition << param.Name << ":" << GetScriptTypeName(param.Type, false);
            }
            definition << ")";
        }
        if (entry.GetType() == kFunction) definition << " : " << entry.GetReturnType();
        TXString returnPart;
        const TXString inputs = BuildPythonParamList(entry, returnPart);
        definition << ";" << kCRLF << "</funcDef>" << kCRLF << "<funcDef lang=\"py\">" << kCRLF << "def dv." << name
                   << "(" << inputs << "):" << kCRLF << "    return "
                   << (returnPart.GetLength() > 0 ? returnPart : TXString("None")) << kCRLF << "</funcDef>" << kCRLF
                   << "</def>" << kCRLF;
        definition.WriteXMLLine(file, true);

        if (entry.GetParamCount() > 0) {
            CWideText params;
            params << rule << kCRLF << "<params>" << kCRLF << "<lineList ident=1>" << kCRLF;
            for (size_t p = 0; p < entry.GetParamCount(); ++p) {
                const SParamData& param = entry.GetParamAt(p);
                params << "<line>" << kCRLF << param.Name << kCRLF << GetScriptTypeName(param.Type, false) << kCRLF
                       << converted(localizedOr(entry.GetLocalizedParam(p).Desc, param.Desc)) << kCRLF << "</line>"
                       << kCRLF;
            }
            params << "</lineList>" << kCRLF << "</params>" << kCRLF;
            params.WriteXMLLine(file, true);
        }

        const TXString result = localizedOr(entry.GetLocalizedResult(), entry.GetResult());
        if (result.GetLength() > 0)
            (CWideText() << rule << kCRLF << "<return>" << kCRLF << converted(result) << "</return>" << kCRLF)
                .WriteXMLLine(file, true);

        CWideText remark;
        remark << rule << kCRLF << "<remark>";
        if (locale == 0 && entry.GetComments().GetLength() > 0) {
            TXString comments = converted(entry.GetComments());
            comments.TrimLeft();
            comments.TrimRight();
            remark << kCRLF << comments;
        }
        remark << "</remark>" << kCRLF;
        remark.WriteXMLLine(file, true);

        CWideText sample;
        sample << rule << kCRLF << "<sample>";
        if (entry.GetExample().GetLength() > 0) {
            TXString example = converted(entry.GetExample());
            example.Replace("<BR>", "");
            sample << kCRLF << "<code lang='dv'>" << kCRLF << example << "</code>" << kCRLF;
        }
        sample << "</sample>" << kCRLF;
        sample.WriteXMLLine(file, true);

        CWideText see;
        see << rule << kCRLF << "<seeAlso>";
        if (entry.GetSeeAlso().GetLength() > 0) {
            see << kCRLF << Label(info.SeeAlsoDVFunctions, "DV Functions:") << kCRLF;
            std::vector<TXString> pieces;
            SplitStringAtChars(entry.GetSeeAlso(), pieces, ",;", 2);
            for (size_t p = 0; p < pieces.size(); ++p) {
                TXString piece = pieces[p];
                piece.TrimLeft();
                piece.TrimRight();
                if (p > 0) see << "| ";
                see << "[[DV:" << piece << "]] " << kCRLF;
            }
        }
        see << "</seeAlso>" << kCRLF;
        see.WriteXMLLine(file, true);

        CWideText version;
        version << rule << kCRLF << "<version>" << kCRLF;
        if (entry.GetOldVersion().GetLength() > 0)
            version << name << " " << Label(info.ObsoleteFrom, "is obsolete as of") << " "
                    << FormatProductVersion(entry.GetOldVersion()) << "<P>" << kCRLF << kCRLF << kCRLF;
        version << Label(info.AvailableFrom, "Availability: from") << " " << FormatProductVersion(entry.GetVersion())
                << kCRLF << kCRLF << "</version>" << kCRLF;
        version.WriteXMLLine(file, true);

        file.WriteLine("&lt;/kvDoc&gt;");
        (CWideText() << kCRLF << "[[Category:DV Function Reference|" << name << "]]" << kCRLF
                     << "[[Category:DV Function Reference:" << SEscaped{entry.GetCategory()} << "|" << name << "]]"
                     << kCRLF << kCRLF)
            .WriteXMLLine(file, false);
        file.WriteLine("      </text>");
        file.WriteLine("    </revision>");
        file.WriteLine("  </page>");
    }
    file.WriteLine("</mediawiki>");
    file.Close();
}

void CDVExport::ExportWikiCategoryTable(CItemsProvider& reference, const std::vector<TXString>& chosenNames) {
    CItemsProvider provider(reference, SOrderedView{});
    provider.Sort(kSortByCategory);
    fMessages.reserve(fMessages.size() + provider.GetCount() + 2);
    fMessages.push_back("<listCategoryTable indent=\"1\" cols=\"4\">");
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        if (!IsChosen(chosenNames, entry)) continue;
        CWideText line;
        line << "[[" << EscapeHTML(entry.GetCategory()) << "|DV:" << entry.GetName() << "|" << entry.GetName() << "]]";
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
    std::string heading = "! ";
    for (size_t v = 0; v < versions.size(); ++v) {
        if (v > 0) heading += " !! ";
        heading += FormatProductVersion(versions[v]).GetCharPtr();
    }
    lines.emplace_back(heading.c_str());
    const size_t n = versions.size();
    for (size_t v = 0; v < n; ++v) {
        lines.emplace_back("|-");
        lines.emplace_back("|");
        for (size_t k = 0; k < v; ++k) lines.emplace_back(" || ");
        for (const auto& [name, mode] : byVersion[versions[v]]) {
            const char* mark = mode == kObsoleteAsWarning ? "<font color=red><b>2</b></font>"
                               : mode == kObsoleteAsError ? "<font color=darkred><b>3</b></font>"
                                                          : "<font color=black><b>1</b></font>";
            TXString line = "[[DV:";
            AppendText(line, name);
            AppendText(line, "|");
            AppendText(line, name);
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
